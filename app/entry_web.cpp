#include "app/startup.h"
#include "ui/web/web_application.h"

// The page starts the program once it has loaded; the program runs until its main window closes,
// suspended whenever it waits for the player.
int main() {
  sotomin::ui::web::WebApplication application;
  const int exitCode = sotomin::RunProgram(application);
  sotomin::ui::web::ShowProgramEnded(exitCode);
  return exitCode;
}
