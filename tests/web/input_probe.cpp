#include <cstdio>
#include <memory>

#include "ui/web/web_application.h"
#include "ui/widgets.h"

// A form that writes every mouse event it gets to the console, for a test that plays the real
// pointer on it: "down|up left|middle|right <x> <y>" in client pixels.
namespace {

const char* Name(sotomin::MouseButton button) {
  switch (button) {
    case sotomin::MouseButton::Left:
      return "left";
    case sotomin::MouseButton::Middle:
      return "middle";
    case sotomin::MouseButton::Right:
      return "right";
  }
  return "?";
}

}  // namespace

int main() {
  using namespace sotomin;
  ui::web::WebApplication application;
  ui::FormDesign design;
  design.caption = "Мышь";
  design.left = 100;
  design.top = 100;
  design.clientWidth = 200;
  design.clientHeight = 100;
  design.font = {.family = "MS Sans Serif", .pixelHeight = 11};
  const std::unique_ptr<ui::Form> form = application.CreateForm(design, nullptr);
  form->AddMenu("Игра").Add("Выход").onClick = [&form] { form->Close(); };
  const auto log = [](const char* what, MouseButton button, std::int32_t x, std::int32_t y) {
    std::printf("%s %s %d %d\n", what, Name(button), x, y);
  };
  form->onMouseDown = [&](MouseButton button, std::int32_t x, std::int32_t y) {
    log("down", button, x, y);
  };
  form->onMouseUp = [&](MouseButton button, std::int32_t x, std::int32_t y) {
    log("up", button, x, y);
  };
  std::printf("ready\n");
  application.Run(*form);
  ui::web::ShowProgramEnded(0);
  return 0;
}
