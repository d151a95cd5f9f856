/*
 * Runs one session on the given backend: initialise, build the main window, then loop on it.
 */
#include "app/startup.h"

#include <exception>
#include <memory>

namespace sotomin {

int RunProgram(ui::Application& application, const SystemServices& services) {
  try {
    application.Initialize();
    application.SetTitle(ApplicationTitle);
    const std::unique_ptr<TfmMain> window = TfmMain::Create(application, services);
    if (window == nullptr) {
      return 1;
    }
    application.Run(window->Form());
  } catch (const std::exception& error) {
    // Unwinding has already destroyed the window here; the exit code is still 0.
    application.ShowException(error.what());
  }
  return 0;
}

}  // namespace sotomin
