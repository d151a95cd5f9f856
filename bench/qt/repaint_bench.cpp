// Times the painting of the real main window (Qt backend), inside the application's own message
// loop:
//
// - the whole-window repaint of the Hard board: the buffer erased, every cell painted into it and
//   the window shown, before Repaint returns. Beside it, the floor: the window's buffer erased,
//   the same polygons and polylines drawn into it at the device pixel ratio in force with the
//   same pens and brushes, and the window shown with the one update that the repaint takes.
// - a first open that floods the largest board that fits the screen, with one mine, from the
//   release to the end of its painting, when the game asks for its win box: every opened cell is
//   on the screen as its opening ends. Beside it, the same game's drawing into the window's
//   buffer alone: the same rules on the same board, the first open, its flood and the win,
//   painting the same cells and whole boards with the same canvas, without a window update. And
//   the paint events that the flood made the window take, and the time of the two whole-window
//   updates that the game asks for at the first open and at the win.
//
// A zero timer started before the loop runs the measurements and then closes the window. The
// game's message boxes are not shown: the application notes when one is asked for. Prints
// figures only.
//
// Usage: qt_repaint_bench [repetitions] [floods]   (on a display, or with
// QT_QPA_PLATFORM=offscreen)
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/main.h"
#include "app/startup.h"
#include "bench/board_shapes.h"
#include "bench/flood_board.h"
#include "bench/noting_application.h"
#include "board/game_view.h"
#include "board/geometry.h"
#include "board/rules.h"
#include "canvas/raster_canvas.h"
#include "tests/qt/paint_counter.h"
#include "ui/qt/qt_application.h"
#include "ui/qt/qt_form.h"
#include "view/painter.h"
#include "view/screen_geometry.h"

namespace sotomin {
namespace {

using Clock = std::chrono::steady_clock;
using NotingApplication = bench::NotingApplication<Clock::time_point>;

int repetitions = 500;
int floods = 5;

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 != 0 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Each measurement begins once the display has taken what came before it: a window update that
// it is still taking would otherwise hold up the next one, and be counted to it.
void WaitForTheDisplay() {
  QGuiApplication::sync();
}

// The two works by turns, so that both meet the same load of the machine.
template <typename First, typename Second>
std::pair<std::vector<double>, std::vector<double>> Times(First first, Second second) {
  // A few runs first, so that the glyphs and the painter's buffers are in the caches.
  for (int i = 0; i < 10; ++i) {
    first();
    second();
  }
  std::pair<std::vector<double>, std::vector<double>> times;
  const auto time = [](auto work, std::vector<double>& into) {
    WaitForTheDisplay();
    const Clock::time_point start = Clock::now();
    work();
    into.push_back(std::chrono::duration<double>(Clock::now() - start).count());
  };
  for (int i = 0; i < repetitions; ++i) {
    time(first, times.first);
    time(second, times.second);
  }
  return times;
}

void Print(const char* what, const std::vector<double>& times) {
  std::printf("  %-34s median %.3f ms (fastest %.3f ms, slowest %.3f ms)\n", what,
              Median(times) * 1e3, *std::min_element(times.begin(), times.end()) * 1e3,
              *std::max_element(times.begin(), times.end()) * 1e3);
}

// The window's buffer erased and the shapes drawn into it, and the window shown.
void DrawFloor(ui::qt::QtForm& native, const std::vector<bench::BoardShape>& shapes) {
  auto& buffer = dynamic_cast<RasterCanvas&>(native.Canvas());
  buffer.Erase();
  for (const bench::BoardShape& shape : shapes) {
    buffer.SetPenWidth(shape.penWidth);
    buffer.SetPenColor(shape.penColor);
    buffer.SetBrushColor(shape.brushColor);
    if (shape.polygon) {
      buffer.Polygon(shape.points);
    } else {
      buffer.Polyline(shape.points);
    }
  }
  native.ClientArea().repaint();
}

void WaitUntilExposed(QWindow& window) {
  QElapsedTimer waited;
  waited.start();
  while (!window.isExposed() && waited.elapsed() < 10000) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }
}

void Measure(TfmMain& window) {
  window.mmiHardClick();
  ui::Form& form = window.Form();
  ui::qt::QtForm& native = ui::qt::QtFormOf(form);
  WaitUntilExposed(*native.Window().windowHandle());
  const std::vector<bench::BoardShape> shapes = bench::BoardShapes(window);
  const auto polygons = static_cast<std::size_t>(std::count_if(
      shapes.begin(), shapes.end(), [](const bench::BoardShape& shape) { return shape.polygon; }));
  const auto [repaints, floor] =
      Times([&] { window.Repaint(); }, [&] { DrawFloor(native, shapes); });

  const std::int32_t cells = CellCount(window.state.boardSize);
  std::printf(
      "Hard board (n = %d, %d cells, client area %d x %d, device pixel ratio %.2f), %d "
      "repetitions:\n",
      window.state.boardSize, cells, form.ClientWidth(), form.ClientHeight(),
      native.ClientArea().devicePixelRatioF(), repetitions);
  Print("whole-window repaint", repaints);
  std::printf("  %-34s %.2f us per cell\n", "", Median(repaints) * 1e6 / cells);
  Print("floor: the same shapes, shown", floor);
  std::printf("  %-34s into the erased buffer, one window update\n", "");
  std::printf("  %zu polygons and %zu polylines; repaint / floor = %.2f\n", polygons,
              shapes.size() - polygons, Median(repaints) / Median(floor));
}

// The game's view but for the window: its drawing goes into the window's buffer alone.
class BufferView final : public GameView {
 public:
  BufferView(TfmMain& window, RasterCanvas& canvas) : window_(window), canvas_(canvas) {}

  void PaintCell(Cell cell) override {
    sotomin::PaintCell(canvas_, window_.state, window_.colors, cell);
  }
  void Repaint() override {
    canvas_.Erase();
    PaintBoard(canvas_, window_.state, window_.colors);
  }
  void ShowMinesLeft(const std::string&) override {}
  WindowAfterBox ShowMessage(const std::string&, const std::string&, MessageKind) override {
    return WindowAfterBox::Open;
  }

 private:
  TfmMain& window_;
  RasterCanvas& canvas_;
};

void MeasureFlood(TfmMain& window, NotingApplication& application) {
  ui::Form& form = window.Form();
  const ui::Rect area = form.WorkArea();
  const std::int32_t side = LargestBoardFitting(area.width, area.height, bench::CornersOf(window));
  // At the top-left of the work area, the board that fits it is on the screen whole.
  form.SetPosition(area.left, area.top);
  const Cell last{side - 1, side - 1};
  std::vector<double> flood;
  std::vector<double> buffer;
  int paints = 0;
  for (int i = 0; i < floods; ++i) {
    if (!bench::SetUpFloodBoard(window, side)) {
      std::printf("the side-%d board did not get its cells\n", side);
      return;
    }
    const Point centre = CellCentre(window.state, last);
    application.lastBox = {};
    window.FormMouseDown(MouseButton::Left, centre.x, centre.y);
    const testing::PaintCounter counter(ui::qt::QtFormOf(form).ClientArea());
    WaitForTheDisplay();
    const Clock::time_point release = Clock::now();
    window.FormMouseUp(MouseButton::Left, centre.x, centre.y);
    if (application.lastBox.first != "Поздравляем.") {
      std::printf("the flood of the side-%d board did not win the game\n", side);
      return;
    }
    flood.push_back(std::chrono::duration<double>(application.lastBox.second - release).count());
    paints = counter.count;

    // The block has the board's size already: the heap is asked nothing.
    static_cast<void>(bench::SetUpFloodBoard(window, side));
    auto& canvas = dynamic_cast<RasterCanvas&>(form.Canvas());
    BufferView view(window, canvas);
    Rules rules(window.state, view);
    WaitForTheDisplay();
    const Clock::time_point start = Clock::now();
    {
      const RasterCanvas::Batch batch(canvas);
      rules.TryOpen(last);
      rules.CheckWin();
    }
    buffer.push_back(std::chrono::duration<double>(Clock::now() - start).count());
  }
  const std::int32_t cells = CellCount(side);
  std::printf(
      "First open flooding the largest board on the screen (n = %d, %d cells, client area"
      " %d x %d, device pixel ratio %.2f), %d floods:\n",
      side, cells, form.ClientWidth(), form.ClientHeight(),
      ui::qt::QtFormOf(form).ClientArea().devicePixelRatioF(), floods);
  Print("release to the end of its painting", flood);
  std::printf("  %-34s %d paint events, for two whole boards and %d cells alone\n", "", paints,
              cells - 1);
  Print("floor: the same into the buffer", buffer);
  std::printf("  flood / floor = %.2f\n", Median(flood) / Median(buffer));
  // The first open and the win each update the whole window at once, which the floor leaves out.
  std::vector<double> updates;
  for (int i = 0; i < floods; ++i) {
    WaitForTheDisplay();
    const Clock::time_point start = Clock::now();
    ui::qt::QtFormOf(form).ClientArea().repaint();
    updates.push_back(std::chrono::duration<double>(Clock::now() - start).count());
  }
  Print("a whole-window update alone", updates);
  std::printf("  flood / (floor + two whole-window updates) = %.2f\n",
              Median(flood) / (Median(buffer) + 2 * Median(updates)));
}

}  // namespace
}  // namespace sotomin

int main(int argc, char** argv) {
  QApplication qtApplication(argc, argv);
  if (argc > 1) {
    sotomin::repetitions = std::max(1, std::atoi(argv[1]));
  }
  if (argc > 2) {
    sotomin::floods = std::max(1, std::atoi(argv[2]));
  }
  sotomin::NotingApplication application(sotomin::ui::CreateQtApplication(), sotomin::Clock::now);
  application.Initialize();
  application.SetTitle(sotomin::ApplicationTitle);
  const std::unique_ptr<sotomin::TfmMain> window = sotomin::TfmMain::Create(application);
  if (window == nullptr) {
    std::fprintf(stderr, "the main window could not be created\n");
    return 1;
  }
  // The first event the loop takes after showing the window.
  QTimer::singleShot(0, [&] {
    sotomin::Measure(*window);
    sotomin::MeasureFlood(*window, application);
    window->mmiExitClick();
  });
  application.Run(window->Form());
  return 0;
}
