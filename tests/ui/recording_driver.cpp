/*
 * Carries out the contract tests' input on recorded widgets and works out pixel colours from
 * recorded canvas calls. Posted tasks wait in a queue that is drained when the application runs
 * and again whenever a modal form or message box opens. A callback given to WhenModalOpens runs
 * once, at the next such opening, after the queue.
 */
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "canvas/recording_canvas.h"
#include "tests/contract/widget_driver.h"
#include "ui/recording/recording_application.h"

// The widget contract on the recording backend: the user's hands are its click and mouse calls,
// and the screen is what its canvas recorded, filled in drawing order.
namespace sotomin::ui::contract {
namespace {

// The face colour of a form where nothing was drawn.
constexpr TColor ButtonFace = 0x00F5F5F5;

RecordingForm& Recorded(Form& form) {
  return dynamic_cast<RecordingForm&>(form);
}

// Whether the centre of pixel (x, y) lies inside the polygon, by the even-odd rule.
bool Covers(const std::vector<Point>& polygon, std::int32_t x, std::int32_t y) {
  const double px = x + 0.5;
  const double py = y + 0.5;
  bool inside = false;
  // j trails i and starts at the last vertex, so the closing edge is tested too. An empty polygon
  // never enters the loop and covers nothing.
  for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
    const Point a = polygon[i];
    const Point b = polygon[j];
    // The first test passes only for edges with ends on different sides of py, so a horizontal
    // edge never reaches the division. For pixel (2, 3) and an edge from (0, 0) to (10, 10), the
    // crossing is at x = 3.5; 2.5 lies left of it and flips the result.
    if ((a.y > py) != (b.y > py) && px < (b.x - a.x) * (py - a.y) / (b.y - a.y) + a.x) {
      inside = !inside;
    }
  }
  return inside;
}

class RecordingDriver final : public WidgetDriver {
 public:
  RecordingDriver() {
    application_.onRun = [this](RecordingForm&) { RunPosted(); };
    // Enter is pressed last, so the posted tasks and the callback run before the dialog gets its
    // answer.
    application_.onShowModal = [this](RecordingForm& form) {
      WhileModal();
      form.PressEnter();
    };
    application_.onMessageBox = [this](const RecordingApplication::MessageBoxCall&) {
      WhileModal();
    };
  }

  Application& App() override { return application_; }
  void Show(Form& form) override { Recorded(form).Show(); }
  void Post(std::function<void()> task) override { posted_.push_back(std::move(task)); }
  void WhenModalOpens(std::function<void()> whileOpen) override {
    whileModal_ = std::move(whileOpen);
  }

  void Press(Form& form, MouseButton button, std::int32_t x, std::int32_t y) override {
    Recorded(form).PressMouse(button, x, y);
  }
  void Release(Form& form, MouseButton button, std::int32_t x, std::int32_t y) override {
    Recorded(form).ReleaseMouse(button, x, y);
  }
  void Click(Button& button) override { dynamic_cast<RecordingButton&>(button).Click(); }
  void Choose(MenuItem& item) override { dynamic_cast<RecordingMenuItem&>(item).Click(); }
  void CloseBox(Form& form) override { Recorded(form).ClickCloseBox(); }
  bool RequestClose(Form& form) override {
    form.Close();
    return true;
  }

  TColor Pixel(Form& form, std::int32_t x, std::int32_t y) override {
    TColor pixel = ButtonFace;
    TColor brush = ButtonFace;
    // Later polygons overwrite earlier ones, each with the brush colour in force when it was
    // drawn; other calls, such as text, do not affect the result.
    for (const RecordingCanvas::Call& call : Recorded(form).PaintedCanvas().calls()) {
      if (call.op == RecordingCanvas::Op::BrushColor) {
        brush = static_cast<TColor>(call.value);
      } else if (call.op == RecordingCanvas::Op::Polygon && Covers(call.points, x, y)) {
        pixel = brush;
      }
    }
    return pixel;
  }

 private:
  void RunPosted() {
    while (!posted_.empty()) {
      // The task leaves the queue before it runs: it may post more tasks, or open a modal form
      // that drains the queue again, without being run twice.
      const std::function<void()> task = std::move(posted_.front());
      posted_.erase(posted_.begin());
      task();
    }
  }

  void WhileModal() {
    RunPosted();
    // Cleared before the call, so a modal form opened by the callback does not start it again.
    if (const std::function<void()> whileOpen = std::exchange(whileModal_, nullptr)) {
      whileOpen();
    }
  }

  RecordingApplication application_;
  std::vector<std::function<void()>> posted_;
  std::function<void()> whileModal_;
};

}  // namespace

std::unique_ptr<WidgetDriver> MakeWidgetDriver() {
  return std::make_unique<RecordingDriver>();
}

}  // namespace sotomin::ui::contract
