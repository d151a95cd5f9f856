// Times the painting of the real main window (Win32 backend) under Wine:
//
// - the whole-window repaint of the Hard board (invalidate and update, so every cell is painted
//   before Repaint returns), beside its floor: the same window repainted the same way with the
//   same polygons and polylines drawn straight with GDI, with the two pens and the brushes made
//   once. The two take turns, so that both see the same machine.
// - a first open that floods a side-100 board with one mine, built here directly: from the
//   release to the end of its painting, when the game asks for its win box.
//
// The window is shown by the application's own message loop; a timer started before the loop
// runs the measurements inside it and then closes the window. The game's message boxes are not
// shown: the application notes when one is asked for. Prints figures only.
//
// Usage: repaint_bench.exe [repaints, default 500] [floods, default 5]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/main.h"
#include "app/startup.h"
#include "bench/board_shapes.h"
#include "bench/flood_board.h"
#include "bench/noting_application.h"
#include "board/geometry.h"
#include "ui/win32/win32_application.h"
#include "ui/win32/win32_handles.h"
#include "ui/win32/windows_api.h"

namespace sotomin {
namespace {

int repaints = 500;
int floods = 5;
constexpr std::int32_t FloodBoardSize = 100;

LONGLONG Now() {
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  return now.QuadPart;
}

double Seconds(LONGLONG ticks) {
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  return static_cast<double>(ticks) / static_cast<double>(frequency.QuadPart);
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 != 0 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

void PrintTimes(const char* what, const std::vector<double>& times) {
  std::printf("  %-34s median %8.3f ms (fastest %.3f, slowest %.3f)\n", what, Median(times) * 1e3,
              *std::min_element(times.begin(), times.end()) * 1e3,
              *std::max_element(times.begin(), times.end()) * 1e3);
}

using NotingApplication = bench::NotingApplication<LONGLONG>;

NotingApplication* application = nullptr;

HWND WindowOf(TfmMain& window) {
  return ui::win32::WindowOf(window.Form());
}

// One shape of the board as the painting draws it, with the pen and brush it is drawn with.
struct Shape {
  bool filled = false;  // a polygon; a polyline otherwise
  std::vector<POINT> points;
  std::pair<std::int32_t, TColor> pen;
  TColor brush = 0;
};

// The floor: the board's shapes, drawn in the window's own paint with objects made once. It
// takes over the window's paint while it is installed; everything else goes to the game.
class Floor {
 public:
  explicit Floor(TfmMain& window) : window_(WindowOf(window)) {
    for (const bench::BoardShape& shape : bench::BoardShapes(window)) {
      AddShape(shape);
    }
  }
  ~Floor() {
    for (const auto& [key, pen] : pens_) {
      DeleteObject(pen);
    }
    for (const auto& [key, brush] : brushes_) {
      DeleteObject(brush);
    }
  }
  Floor(const Floor&) = delete;
  Floor& operator=(const Floor&) = delete;

  std::size_t Shapes() const { return shapes_.size(); }
  std::size_t Objects() const { return pens_.size() + brushes_.size(); }

  // Repaints the window with the floor's paint, as the game's Repaint does.
  void Repaint() {
    installed = this;
    const auto previous =
        SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Floor::Procedure));
    previous_ = reinterpret_cast<WNDPROC>(previous);
    InvalidateRect(window_, nullptr, TRUE);
    UpdateWindow(window_);
    SetWindowLongPtrW(window_, GWLP_WNDPROC, previous);
    installed = nullptr;
  }

 private:
  void AddShape(const bench::BoardShape& drawn) {
    const std::pair<std::int32_t, TColor> pen{drawn.penWidth, drawn.penColor};
    const TColor brush = drawn.brushColor;
    Shape shape{.filled = drawn.polygon, .points = {}, .pen = pen, .brush = brush};
    for (const Point& point : drawn.points) {
      shape.points.push_back({point.x, point.y});
    }
    if (!pens_.contains(pen)) {
      pens_[pen] = CreatePen(PS_SOLID, pen.first, pen.second);
    }
    if (shape.filled && !brushes_.contains(brush)) {
      brushes_[brush] = CreateSolidBrush(brush);
    }
    shapes_.push_back(std::move(shape));
  }

  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_PAINT) {
      return CallWindowProcW(installed->previous_, window, message, wParam, lParam);
    }
    PAINTSTRUCT paint;
    const HDC dc = BeginPaint(window, &paint);
    installed->Draw(dc);
    EndPaint(window, &paint);
    return 0;
  }

  void Draw(HDC dc) const {
    const HGDIOBJ oldPen = GetCurrentObject(dc, OBJ_PEN);
    const HGDIOBJ oldBrush = GetCurrentObject(dc, OBJ_BRUSH);
    for (const Shape& shape : shapes_) {
      SelectObject(dc, pens_.at(shape.pen));
      if (shape.filled) {
        SelectObject(dc, brushes_.at(shape.brush));
        ::Polygon(dc, shape.points.data(), static_cast<int>(shape.points.size()));
      } else {
        ::Polyline(dc, shape.points.data(), static_cast<int>(shape.points.size()));
      }
    }
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
  }

  static inline Floor* installed = nullptr;
  HWND window_;
  WNDPROC previous_ = nullptr;
  std::vector<Shape> shapes_;
  std::map<std::pair<std::int32_t, TColor>, HPEN> pens_;
  std::map<TColor, HBRUSH> brushes_;
};

void MeasureHardRepaint(TfmMain& window) {
  window.mmiHardClick();
  RECT outer{};
  GetWindowRect(WindowOf(window), &outer);
  Floor floor(window);
  // A few repaints of each first, so that the fonts and brushes are in the caches.
  for (int i = 0; i < 10; ++i) {
    window.Repaint();
    floor.Repaint();
  }
  std::vector<double> game;
  std::vector<double> floorTimes;
  for (int i = 0; i < repaints; ++i) {
    LONGLONG start = Now();
    window.Repaint();
    game.push_back(Seconds(Now() - start));
    start = Now();
    floor.Repaint();
    floorTimes.push_back(Seconds(Now() - start));
  }
  const std::int32_t cells = CellCount(window.state.boardSize);
  std::printf("Hard board (n = %d, %d cells, window %ld x %ld): whole-window repaint, %d of each\n",
              window.state.boardSize, cells, outer.right - outer.left, outer.bottom - outer.top,
              repaints);
  PrintTimes("the game", game);
  std::printf("  %-34s %.2f us a cell\n", "", Median(game) * 1e6 / cells);
  PrintTimes("floor (GDI, objects made once)", floorTimes);
  std::printf("  %-34s %zu shapes, %zu pens and brushes\n", "", floor.Shapes(), floor.Objects());
  std::printf("  ratio to the floor: %.2f\n", Median(game) / Median(floorTimes));
}

void MeasureFlood(TfmMain& window) {
  std::vector<double> times;
  for (int i = 0; i < floods; ++i) {
    if (!bench::SetUpFloodBoard(window, FloodBoardSize)) {
      std::printf("the side-%d board did not get its cells\n", FloodBoardSize);
      return;
    }
    const Point centre = CellCentre(window.state, {FloodBoardSize - 1, FloodBoardSize - 1});
    application->lastBox = {};
    window.FormMouseDown(MouseButton::Left, centre.x, centre.y);
    const LONGLONG release = Now();
    window.FormMouseUp(MouseButton::Left, centre.x, centre.y);
    if (application->lastBox.first != "Поздравляем.") {
      std::printf("the flood of the side-%d board did not win the game\n", FloodBoardSize);
      return;
    }
    times.push_back(Seconds(application->lastBox.second - release));
  }
  const std::int32_t cells = CellCount(FloodBoardSize);
  std::printf("First open flooding a side-%d board with one mine (%d cells), %d floods\n",
              FloodBoardSize, cells, floods);
  PrintTimes("release to the end of its painting", times);
  std::printf("  %-34s two whole boards and %d cells alone painted: %.2f us a cell\n", "",
              cells - 1, Median(times) * 1e6 / (3.0 * cells - 1));
}

void CALLBACK RunMeasurement(HWND, UINT, UINT_PTR timer, DWORD) {
  KillTimer(nullptr, timer);
  MeasureHardRepaint(*fmMain);
  MeasureFlood(*fmMain);
  fmMain->mmiExitClick();
}

int ArgumentOr(int argc, wchar_t** argv, int index, int otherwise) {
  return argc > index ? std::max(1, static_cast<int>(std::wcstol(argv[index], nullptr, 10)))
                      : otherwise;
}

}  // namespace
}  // namespace sotomin

int wmain(int argc, wchar_t** argv) {
  std::setvbuf(stdout, nullptr, _IONBF, 0);
  sotomin::repaints = sotomin::ArgumentOr(argc, argv, 1, sotomin::repaints);
  sotomin::floods = sotomin::ArgumentOr(argc, argv, 2, sotomin::floods);
  sotomin::NotingApplication application(sotomin::ui::CreateWin32Application(), sotomin::Now);
  sotomin::application = &application;
  application.Initialize();
  application.SetTitle(sotomin::ApplicationTitle);
  const std::unique_ptr<sotomin::TfmMain> window = sotomin::TfmMain::Create(application);
  if (window == nullptr) {
    std::fprintf(stderr, "the main window could not be created\n");
    return 1;
  }
  // The first message the loop takes after showing the window.
  SetTimer(nullptr, 0, 0, sotomin::RunMeasurement);
  application.Run(window->Form());
  return 0;
}
