// Times the whole-window repaint of the Hard board on the real main window (Qt backend): the
// buffer erased, every cell painted into it and the window shown, before Repaint returns. Beside
// it, the floor: the same polygons and polylines drawn into an image of the client area's size by
// one painter, its pens and brush set once. The window is shown by the application's own message
// loop; a zero timer started before the loop runs the measurement inside it and then closes the
// window. Prints figures only.
//
// Usage: qt_repaint_bench [repetitions]   (on a display, or with QT_QPA_PLATFORM=offscreen)
#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QPolygon>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

#include "app/main.h"
#include "app/startup.h"
#include "board/geometry.h"
#include "canvas/recording_canvas.h"
#include "ui/qt/qt_application.h"
#include "ui/qt/qt_canvas.h"
#include "ui/qt/qt_form.h"
#include "view/painter.h"

namespace sotomin {
namespace {

using Clock = std::chrono::steady_clock;

int repetitions = 500;

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 != 0 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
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

// The shapes the board's painting draws, as the painter hands them to the canvas.
struct Shapes {
  std::vector<QPolygon> polygons;
  std::vector<QPolygon> polylines;
};

Shapes BoardShapes(const TfmMain& window) {
  RecordingCanvas recording;
  PaintBoard(recording, window.state, window.colors);
  Shapes shapes;
  for (const RecordingCanvas::Call& call : recording.calls()) {
    QPolygon polygon;
    for (const Point& point : call.points) {
      polygon << QPoint(point.x, point.y);
    }
    if (call.op == RecordingCanvas::Op::Polygon) {
      shapes.polygons.push_back(polygon);
    } else if (call.op == RecordingCanvas::Op::Polyline) {
      shapes.polylines.push_back(polygon);
    }
  }
  return shapes;
}

void DrawFloor(QImage& image, const Shapes& shapes) {
  QPainter painter(&image);
  painter.setPen(QPen(ui::qt::ToQColor(clGray), 2));
  painter.setBrush(ui::qt::ToQColor(0x00A0A0A0));
  for (const QPolygon& polygon : shapes.polygons) {
    painter.drawPolygon(polygon);
  }
  painter.setPen(QPen(ui::qt::ToQColor(clBlack), 1));
  for (const QPolygon& polyline : shapes.polylines) {
    painter.drawPolyline(polyline);
  }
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
  auto& form = dynamic_cast<ui::qt::QtForm&>(window.Form());
  WaitUntilExposed(*form.Window().windowHandle());
  const Shapes shapes = BoardShapes(window);
  QImage image(form.ClientArea().size(), QImage::Format_RGB32);
  const auto [repaints, floor] =
      Times([&] { window.Repaint(); }, [&] { DrawFloor(image, shapes); });

  const std::int32_t cells = CellCount(window.state.boardSize);
  std::printf("Hard board (n = %d, %d cells, client area %d x %d), %d repetitions:\n",
              window.state.boardSize, cells, form.ClientWidth(), form.ClientHeight(), repetitions);
  Print("whole-window repaint", repaints);
  std::printf("  %-34s %.2f us per cell\n", "", Median(repaints) * 1e6 / cells);
  Print("floor: the shapes into a QImage", floor);
  std::printf("  %zu polygons and %zu polylines; repaint / floor = %.2f\n", shapes.polygons.size(),
              shapes.polylines.size(), Median(repaints) / Median(floor));
}

}  // namespace
}  // namespace sotomin

int main(int argc, char** argv) {
  QApplication qtApplication(argc, argv);
  if (argc > 1) {
    sotomin::repetitions = std::max(1, std::atoi(argv[1]));
  }
  const std::unique_ptr<sotomin::ui::Application> application = sotomin::ui::CreateQtApplication();
  application->Initialize();
  application->SetTitle(sotomin::ApplicationTitle);
  const std::unique_ptr<sotomin::TfmMain> window = sotomin::TfmMain::Create(*application);
  if (window == nullptr) {
    std::fprintf(stderr, "the main window could not be created\n");
    return 1;
  }
  // The first event the loop takes after showing the window.
  QTimer::singleShot(0, [&] {
    sotomin::Measure(*window);
    window->mmiExitClick();
  });
  application->Run(window->Form());
  return 0;
}
