// The Win32 backend at the screen's resolution: 96 pixels per inch in the suites' prefix, and 120,
// 144 and 192 (a display scaled to 125, 150 and 200 %) in prefixes of their own. At the ratio r
// of the resolution to 96 the window is the design's times r, on the device pixels where the
// shared raster puts a client pixel (the ratio times its place, halves rounding up): its client
// area, its controls and their font; the pointer arrives in client pixels; a new resolution lays
// the window out again.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/custom.h"
#include "app/main.h"
#include "board/geometry.h"
#include "painted_board.h"
#include "tests/support/board_picture.h"
#include "tests/support/neighbours.h"
#include "tests/support/played_game.h"
#include "tests/support/shapes_canvas.h"
#include "ui/win32/win32_handles.h"
#include "view/screen_geometry.h"
#include "win32_test_support.h"

namespace sotomin::ui::win32::testing {
namespace {

using sotomin::testing::DevicePixel;

UINT ScreenDpi() {
  const HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
  ReleaseDC(nullptr, screen);
  return static_cast<UINT>(dpi);
}

// The device rectangle of a client one: its corners where the ratio puts them.
RECT DeviceRect(double ratio, Rect client) {
  return {DevicePixel(ratio, client.left), DevicePixel(ratio, client.top),
          DevicePixel(ratio, client.left + client.width),
          DevicePixel(ratio, client.top + client.height)};
}

RECT ClientRectOf(HWND window) {
  RECT client{};
  GetClientRect(window, &client);
  return client;
}

// A control's rectangle in its form's client area.
RECT ControlRect(HWND control) {
  RECT rect{};
  GetWindowRect(control, &rect);
  MapWindowPoints(HWND_DESKTOP, GetParent(control), reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

bool Inside(const RECT& inner, const RECT& outer) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

std::string Describe(const RECT& rect) {
  return "(" + std::to_string(rect.left) + ", " + std::to_string(rect.top) + ") to (" +
         std::to_string(rect.right) + ", " + std::to_string(rect.bottom) + ")";
}

LOGFONTW FontOf(HWND control) {
  LOGFONTW font{};
  GetObjectW(reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)), sizeof(font), &font);
  return font;
}

// The height of the characters of the control's font, without the internal leading.
LONG CharacterHeightOf(HWND control) {
  const HDC dc = GetDC(control);
  const HGDIOBJ previous =
      SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  SelectObject(dc, previous);
  ReleaseDC(control, dc);
  return metrics.tmHeight - metrics.tmInternalLeading;
}

class ScaleTest : public Win32Test {
 protected:
  void SetUp() override {
    Win32Test::SetUp();
    dpi_ = ScreenDpi();
    ratio_ = dpi_ / 96.0;
  }

  std::int32_t Device(std::int32_t client) const { return DevicePixel(ratio_, client); }

  // The custom-size dialog with its controls as designed.
  std::unique_ptr<Form> CustomDialog() {
    auto dialog = CreateForm(DialogDesign());
    dialog->AddLabel({.bounds = {11, 8, 56, 13}, .caption = "Размерчик"});
    dialog->AddLabel({.bounds = {11, 43, 57, 13}, .caption = "Кол-во мин"});
    dialog->AddEdit({.bounds = {105, 5, 121, 21}, .text = "10"});
    dialog->AddEdit({.bounds = {106, 40, 121, 21}, .text = "43"});
    dialog->AddButton({.bounds = {90, 73, 75, 25}, .caption = "OK", .isDefault = true});
    return dialog;
  }

  // The design's face, which Wine has at 13, 16 and 20 pixels, and at 192 pixels per inch, where
  // the nearest is 4 pixels short of 22, the face of the system's dialogs.
  std::wstring ExpectedFace() const { return dpi_ == 192 ? L"MS Shell Dlg" : L"MS Sans Serif"; }

  UINT dpi_ = 96;
  double ratio_ = 1;
};

class ScaledClientAreaTest : public ScaleTest, public ::testing::WithParamInterface<OuterSize> {};

// The sizes a new game gives the main window, from the smallest board to Hard: their client
// areas, in client pixels, read back as at 96 pixels per inch (under Wine the fixed frame is 3
// pixels and the caption and the menu bar are 19 pixels each there), and are the ratio times as
// many device pixels; the window stays at its design's place, the ratio times it.
TEST_P(ScaledClientAreaTest, ClientAreaIsTheClassicOneTimesTheRatio) {
  auto form = CreateForm(MainFormDesign());
  form->AddMenu("Игра");
  const OuterSize size = GetParam();

  form->SetSize(size.width, size.height);

  EXPECT_EQ(form->Width(), size.width);
  EXPECT_EQ(form->Height(), size.height);
  EXPECT_EQ(form->ClientWidth(), size.width - 6);
  EXPECT_EQ(form->ClientHeight(), size.height - 44);
  const RECT client = ClientRectOf(WindowOf(*form));
  EXPECT_EQ(client.right, Device(size.width - 6));
  EXPECT_EQ(client.bottom, Device(size.height - 44));
  RECT outer{};
  GetWindowRect(WindowOf(*form), &outer);
  EXPECT_EQ(outer.left, static_cast<LONG>(std::floor(ratio_ * 353)));
  EXPECT_EQ(outer.top, static_cast<LONG>(std::floor(ratio_ * 170)));
  std::printf("at %u pixels per inch the client area of %dx%d is %ldx%ld device pixels\n", dpi_,
              size.width - 6, size.height - 44, client.right, client.bottom);
}

INSTANTIATE_TEST_SUITE_P(Boards, ScaledClientAreaTest, ::testing::ValuesIn(BoardWindows), NameOf);

// The size of the control's text in its font.
SIZE TextSizeOf(HWND control) {
  std::wstring text(GetWindowTextLengthW(control) + 1, L'\0');
  text.resize(GetWindowTextW(control, text.data(), static_cast<int>(text.size())));
  const HDC dc = GetDC(control);
  const HGDIOBJ previous =
      SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
  SIZE size{};
  GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
  SelectObject(dc, previous);
  ReleaseDC(control, dc);
  return size;
}

// The dialog's labels, edits and button stand at the ratio times their design bounds, inside its
// client area, in the design's face at the ratio times its height; their bounds read back as
// designed. A label is as large as its text at least: the face the system has at that height may
// be wider, or taller, than the ratio times the design's.
TEST_F(ScaleTest, DialogControlsAreTheDesignTimesTheRatio) {
  auto dialog = CustomDialog();
  const HWND window = WindowOf(*dialog);
  const RECT client = ClientRectOf(window);
  EXPECT_EQ(client.right, Device(246));
  EXPECT_EQ(client.bottom, Device(101));
  struct Designed {
    Rect bounds;
    bool label;
  };
  const Designed designed[] = {{{11, 8, 56, 13}, true},
                               {{11, 43, 57, 13}, true},
                               {{105, 5, 121, 21}, false},
                               {{106, 40, 121, 21}, false},
                               {{90, 73, 75, 25}, false}};

  std::size_t index = 0;
  for (HWND control = GetWindow(window, GW_CHILD); control != nullptr;
       control = GetWindow(control, GW_HWNDNEXT), ++index) {
    ASSERT_LT(index, std::size(designed));
    const RECT place = ControlRect(control);
    RECT expected = DeviceRect(ratio_, designed[index].bounds);
    if (designed[index].label) {
      const SIZE text = TextSizeOf(control);
      expected.right = std::max(expected.right, expected.left + text.cx);
      expected.bottom = std::max(expected.bottom, expected.top + text.cy);
      std::printf("at %u pixels per inch a label's text is %ldx%ld device pixels, %dx%d designed\n",
                  dpi_, text.cx, text.cy, Device(designed[index].bounds.width),
                  Device(designed[index].bounds.height));
    }
    EXPECT_TRUE(EqualRect(&place, &expected))
        << "control " << index << " at " << Describe(place) << ", not " << Describe(expected);
    EXPECT_TRUE(Inside(place, client)) << "control " << index << " at " << Describe(place);
    const LOGFONTW font = FontOf(control);
    EXPECT_EQ(font.lfHeight, -Device(11)) << "control " << index;
    EXPECT_LE(std::abs(CharacterHeightOf(control) - Device(11)), 1) << "control " << index;
    EXPECT_EQ(std::wstring(font.lfFaceName), ExpectedFace()) << "control " << index;
  }
  EXPECT_EQ(index, std::size(designed));
  // The labels end left of the edits.
  EXPECT_LT(ControlRect(GetWindow(window, GW_CHILD)).right, Device(105));
}

// The main window's panel and Start button where a Medium game puts them.
TEST_F(ScaleTest, MovedControlsStandAtTheirBoundsTimesTheRatio) {
  auto form = CreateForm(MainFormDesign());
  form->AddMenu("Игра");
  form->SetSize(526, 446);
  Panel& panel = form->AddPanel(
      {.bounds = {32, 48, 64, 32}, .caption = "43", .loweredBevel = true, .hint = ""});
  Button& start = form->AddButton({.bounds = {240, 56, 64, 32}, .caption = "Поехали"});

  panel.SetPosition(2, 2);
  start.SetPosition(454, 2);

  EXPECT_EQ(panel.Bounds(), (Rect{2, 2, 64, 32}));
  EXPECT_EQ(start.Bounds(), (Rect{454, 2, 64, 32}));
  for (const auto& [control, bounds] : {std::pair{WindowOf(panel), Rect{2, 2, 64, 32}},
                                        std::pair{WindowOf(start), Rect{454, 2, 64, 32}}}) {
    const RECT place = ControlRect(control);
    const RECT expected = DeviceRect(ratio_, bounds);
    EXPECT_TRUE(EqualRect(&place, &expected)) << Describe(place) << ", not " << Describe(expected);
  }
}

// A device pixel of the client area arrives as the client pixel whose device pixels hold it, the
// presses and the releases alike, outside the client area too.
TEST_F(ScaleTest, PointerArrivesAtTheClientPixelThatHoldsTheDevicePixel) {
  auto form = CreateForm(MainFormDesign());
  Point pressed{};
  Point released{};
  form->onMouseDown = [&](MouseButton, std::int32_t x, std::int32_t y) { pressed = {x, y}; };
  form->onMouseUp = [&](MouseButton, std::int32_t x, std::int32_t y) { released = {x, y}; };
  const HWND window = WindowOf(*form);

  for (std::int32_t device = -7; device < 40; ++device) {
    const std::int32_t other = Device(300) + device;
    const LPARAM at = MAKELPARAM(static_cast<WORD>(device), static_cast<WORD>(other));
    SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageW(window, WM_LBUTTONUP, 0, at);

    for (const auto& [client, on] : {std::pair{pressed.x, device}, std::pair{released.x, device},
                                     std::pair{pressed.y, other}, std::pair{released.y, other}}) {
      EXPECT_LE(Device(client), on) << "device pixel " << on << " came as " << client;
      EXPECT_GT(Device(client + 1), on) << "device pixel " << on << " came as " << client;
    }
  }
}

// The side of a square icon's colour bitmap; 0 for no icon.
LONG IconSide(HICON icon) {
  ICONINFO info{};
  if (!GetIconInfo(icon, &info)) {
    return 0;
  }
  BITMAP colours{};
  GetObjectW(info.hbmColor, sizeof(colours), &colours);
  DeleteObject(info.hbmMask);
  DeleteObject(info.hbmColor);
  EXPECT_EQ(colours.bmWidth, colours.bmHeight);
  return colours.bmWidth;
}

// The window's title bar icons have the sizes of a large and a small icon at the resolution.
void ExpectIconsAt(HWND window, UINT dpi) {
  for (const auto& [kind, side] :
       {std::pair{ICON_BIG, GetSystemMetricsForDpi(SM_CXICON, dpi)},
        std::pair{ICON_SMALL, GetSystemMetricsForDpi(SM_CXSMICON, dpi)}}) {
    const auto icon = reinterpret_cast<HICON>(SendMessageW(window, WM_GETICON, kind, 0));
    EXPECT_EQ(IconSide(icon), side) << (kind == ICON_BIG ? "the large icon" : "the small icon");
  }
}

TEST_F(ScaleTest, TitleBarIconsHaveTheResolutionsSizes) {
  auto form = CreateForm(MainFormDesign());

  ExpectIconsAt(WindowOf(*form), dpi_);
}

// A window moved to a monitor of another resolution (which Wine never does by itself) takes the
// system's rectangle and lays itself out again at it: the same client area in client pixels, the
// new ratio times as many device pixels, the controls and their font with it.
TEST_F(ScaleTest, NewResolutionTakesTheSuggestedRectangleAndLaysTheWindowOut) {
  auto form = CreateForm(MainFormDesign());
  form->AddMenu("Игра");
  form->SetSize(526, 446);
  Button& start = form->AddButton({.bounds = {454, 2, 64, 32}, .caption = "Поехали"});
  const HWND window = WindowOf(*form);
  const UINT newDpi = dpi_ == 192 ? 96 : 192;
  const double newRatio = newDpi / 96.0;
  SIZE outer{};
  SendMessageW(window, WM_GETDPISCALEDSIZE, newDpi, reinterpret_cast<LPARAM>(&outer));
  const RECT suggested{40, 50, 40 + outer.cx, 50 + outer.cy};

  SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(newDpi, newDpi),
               reinterpret_cast<LPARAM>(&suggested));

  RECT frame{};
  GetWindowRect(window, &frame);
  EXPECT_EQ(frame.left, suggested.left);
  EXPECT_EQ(frame.top, suggested.top);
  const RECT client = ClientRectOf(window);
  EXPECT_EQ(client.right, DevicePixel(newRatio, 520));
  EXPECT_EQ(client.bottom, DevicePixel(newRatio, 402));
  EXPECT_EQ(form->ClientWidth(), 520);
  EXPECT_EQ(form->ClientHeight(), 402);
  EXPECT_EQ(form->Width(), 526);
  EXPECT_EQ(form->Height(), 446);
  const RECT place = ControlRect(WindowOf(start));
  const RECT expected = DeviceRect(newRatio, {454, 2, 64, 32});
  EXPECT_TRUE(EqualRect(&place, &expected)) << Describe(place) << ", not " << Describe(expected);
  EXPECT_EQ(start.Bounds(), (Rect{454, 2, 64, 32}));
  EXPECT_EQ(FontOf(WindowOf(start)).lfHeight, -DevicePixel(newRatio, 11));
  EXPECT_LE(std::abs(CharacterHeightOf(WindowOf(start)) - DevicePixel(newRatio, 11)), 1);
}

// The device pixel in the middle of those of the client pixel.
std::int32_t MiddleDevicePixel(double ratio, std::int32_t client) {
  return (DevicePixel(ratio, client) + DevicePixel(ratio, client + 1) - 1) / 2;
}

// The Medium board's hit test on the pointer's releases in the window at the resolution.
class ScaledHitTest : public ScaleTest {
 protected:
  void SetUp() override {
    ScaleTest::SetUp();
    form_ = CreateForm(MainFormDesign());
    ASSERT_TRUE(sotomin::testing::SetUpCoveredBoard(state_, 10));
    form_->onMouseUp = [this](MouseButton, std::int32_t x, std::int32_t y) {
      hit_ = HitTest(state_, x, y);
    };
  }

  // The cell that a release at the device pixel finds.
  std::optional<Cell> HitAt(std::int32_t x, std::int32_t y) {
    hit_.reset();
    SendMessageW(WindowOf(*form_), WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    return hit_;
  }

  std::unique_ptr<Form> form_;
  GameState state_;
  std::optional<Cell> hit_;
};

// Every cell of the Medium board, at the device pixels of its centre and of the points three
// client pixels inside its vertices towards the centre (as the page's board test looks for the
// inside of a cell), arrives where the hit test finds that cell.
TEST_F(ScaledHitTest, DevicePixelsOfEveryCellHitTheCell) {
  const auto rows = sotomin::testing::HexagonsByRow(state_);

  int clicks = 0;
  for (std::int32_t row = 0; row < RowCount(10); ++row) {
    for (std::int32_t column = 0; column < RowLength(10, row); ++column) {
      const Cell cell{column, row};
      const Point centre = CellCentre(state_, cell);
      std::vector<Point> points{centre};
      for (const Point& vertex : rows[row][column]) {
        const double dx = centre.x - vertex.x;
        const double dy = centre.y - vertex.y;
        const double length = std::hypot(dx, dy);
        points.push_back({static_cast<std::int32_t>(std::lround(vertex.x + 3 * dx / length)),
                          static_cast<std::int32_t>(std::lround(vertex.y + 3 * dy / length))});
      }
      for (const Point& point : points) {
        const std::int32_t x = MiddleDevicePixel(ratio_, point.x);
        const std::int32_t y = MiddleDevicePixel(ratio_, point.y);
        const std::optional<Cell> hit = HitAt(x, y);
        ++clicks;
        ASSERT_TRUE(hit.has_value()) << "device (" << x << ", " << y << ") is off the board";
        EXPECT_EQ(hit->column, column) << "device (" << x << ", " << y << ")";
        EXPECT_EQ(hit->row, row) << "device (" << x << ", " << y << ")";
      }
    }
  }
  EXPECT_EQ(clicks, 7 * CellCount(10));
}

// Every device pixel of the Medium board drawn in a cell's fill, clicked: a pixel more than the
// widest client pixel away from the fill's edge opens that cell, as it does at 96 pixels per
// inch; a pixel of the fill's edge, where the design's hit test and its truncated vertices part,
// goes where the hit test sends its client pixel at 96 too, to the cell or to a neighbour of it,
// or off the board.
TEST_F(ScaledHitTest, EveryPixelOfACellsFillHitsTheCellAsAt96) {
  // Each cell filled with a colour of its own, the pens as the board has them.
  sotomin::testing::ShapesCanvas fills(form_->Canvas(), 520, 402, ratio_, 0x00FFFFFF);
  std::vector<Cell> cells;
  sotomin::testing::ForEachCell(10, [&](Cell cell) {
    ColorTable colors = DefaultColors();
    colors[8] = 0x00100000 + static_cast<TColor>(cells.size());
    PaintCell(fills, state_, colors, cell);
    cells.push_back(cell);
  });
  const Raster& image = fills.Image();
  const auto cellAt = [&](std::int32_t x, std::int32_t y) -> std::optional<std::size_t> {
    if (x < 0 || y < 0 || x >= image.Width() || y >= image.Height()) {
      return std::nullopt;
    }
    const TColor colour = image.At(x, y);
    if (colour < 0x00100000 || colour >= 0x00100000 + cells.size()) {
      return std::nullopt;
    }
    return colour - 0x00100000;
  };
  const std::int32_t edge = static_cast<std::int32_t>(std::ceil(ratio_));
  const auto nearEdge = [&](std::int32_t x, std::int32_t y, std::size_t index) {
    for (std::int32_t dy = -edge; dy <= edge; ++dy) {
      for (std::int32_t dx = -edge; dx <= edge; ++dx) {
        if (cellAt(x + dx, y + dy) != index) {
          return true;
        }
      }
    }
    return false;
  };
  const auto besides = [](Cell cell, Cell other) {
    for (const Direction direction : sotomin::testing::VisitOrder) {
      if (sotomin::testing::Neighbour(10, cell, direction) == other) {
        return true;
      }
    }
    return false;
  };

  int filled = 0;
  int elsewhere = 0;
  for (std::int32_t y = 0; y < image.Height(); ++y) {
    for (std::int32_t x = 0; x < image.Width(); ++x) {
      const std::optional<std::size_t> index = cellAt(x, y);
      if (!index) {
        continue;
      }
      ++filled;
      const Cell cell = cells[*index];
      const std::optional<Cell> hit = HitAt(x, y);
      if (hit == cell) {
        continue;
      }
      ++elsewhere;
      ASSERT_TRUE(nearEdge(x, y, *index))
          << "device (" << x << ", " << y << ") inside cell " << *index << " hits elsewhere";
      EXPECT_TRUE(!hit || besides(cell, *hit)) << "device (" << x << ", " << y << ")";
    }
  }
  std::printf(
      "at %u pixels per inch %d of the %d device pixels of the cells' fills, all at their "
      "edges, go to a neighbour or off the board, as the design's hit test sends them\n",
      dpi_, elsewhere, filled);
}

// The game itself on the backend at the resolution, with a clock of its own.
class ScaledGameTest : public ScaleTest {
 protected:
  void SetUp() override {
    ScaleTest::SetUp();
    window_ = TfmMain::Create(
        *application_, {.clock = [] { return std::time_t{1'000'000'000}; }, .reallocate = {}});
    ASSERT_NE(window_, nullptr);
    form_ = WindowOf(window_->Form());
    ShowWindow(form_, SW_SHOWNOACTIVATE);
    PumpWaiting();
  }

  // The player's choice of a menu item, as the menu sends it.
  void Choose(const MenuItem& item) const {
    const MenuItemPlace place = PlaceOf(item);
    SendMessageW(form_, WM_COMMAND, MAKEWPARAM(GetMenuItemID(place.menu, place.position), 0), 0);
  }

  // A left click at the device pixel in the middle of the cell's centre, as the mouse sends it.
  void Click(Cell cell) const {
    const Point centre = CellCentre(window_->state, cell);
    const LPARAM at =
        MAKELPARAM(MiddleDevicePixel(ratio_, centre.x), MiddleDevicePixel(ratio_, centre.y));
    SendMessageW(form_, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageW(form_, WM_LBUTTONUP, 0, at);
  }

  std::unique_ptr<TfmMain> window_;
  HWND form_ = nullptr;
};

// Easy won by clicks at device coordinates: the first at the board's centre, then one on every
// covered safe cell, each opening the cell it was aimed at.
TEST_F(ScaledGameTest, EasyGameIsWonByClicksAtDeviceCoordinates) {
  Choose(window_->mmiEasy);
  ASSERT_EQ(window_->state.boardSize, 5);
  std::vector<SeenMessageBox> seen;
  {
    const MessageBoxCloser closer(form_);
    Click({4, 4});
    ASSERT_FALSE(window_->state.IsCovered({4, 4}));
    for (std::int32_t row = 0; row < RowCount(5); ++row) {
      for (std::int32_t column = 0; column < RowLength(5, row); ++column) {
        const Cell cell{column, row};
        if (window_->state.IsCovered(cell) && !window_->state.IsMine(cell)) {
          Click(cell);
          EXPECT_FALSE(window_->state.IsCovered(cell)) << column << ", " << row;
        }
      }
    }
    PumpUntil([&] { return !closer.Seen().empty(); });
    seen = closer.Seen();
  }

  EXPECT_TRUE(window_->state.gameOver);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].caption, L"Поздравляем.");
  EXPECT_EQ(seen[0].text, L"ПОБЕДА!");
}

// "100" and "5000" give the largest board whose window, with the frame and the menu bar the
// system draws at the resolution, fits the work area in device pixels.
TEST_F(ScaledGameTest, LargestCustomBoardFitsTheWorkAreaInDevicePixels) {
  MONITORINFO monitor{};
  monitor.cbSize = sizeof(monitor);
  GetMonitorInfoW(MonitorFromWindow(form_, MONITOR_DEFAULTTONEAREST), &monitor);
  const RECT& work = monitor.rcWork;
  RECT outer{};
  GetWindowRect(form_, &outer);
  const RECT client = ClientRectOf(form_);
  const LONG frameWidth = outer.right - outer.left - client.right;
  const LONG frameHeight = outer.bottom - outer.top - client.bottom;
  const auto fits = [&](std::int32_t side) {
    const BoardWindow board = sotomin::testing::DesignWindow(side);
    return Device(board.width - 6) + frameWidth <= work.right - work.left &&
           Device(board.height - 44) + frameHeight <= work.bottom - work.top;
  };
  std::int32_t largest = MinBoardSize;
  while (largest < MaxBoardSize && fits(largest + 1)) {
    ++largest;
  }
  fmCustom->edSize.SetText("100");
  fmCustom->edNumMines.SetText("5000");
  PostMessageW(WindowOf(fmCustom->edSize), WM_KEYDOWN, VK_RETURN, 1);
  PostMessageW(WindowOf(fmCustom->edSize), WM_KEYUP, VK_RETURN, 0xC0000001);

  Choose(window_->mmiCustom);

  EXPECT_EQ(window_->state.boardSize, largest);
  RECT shown{};
  GetWindowRect(form_, &shown);
  EXPECT_LE(shown.right - shown.left, work.right - work.left);
  EXPECT_LE(shown.bottom - shown.top, work.bottom - work.top);
  std::printf("at %u pixels per inch the largest side on a work area of %ldx%ld is %d\n", dpi_,
              work.right - work.left, work.bottom - work.top, window_->state.boardSize);
}

// The Medium board of a lost game on the window at the resolution: counts, flags and mines.
class ScaledBoardTest : public PaintedBoardTest {
 protected:
  void SetUp() override {
    PaintedBoardTest::SetUp();
    ratio_ = ScreenDpi() / 96.0;
    SetUpBoard(10);
    // Wholly on the screen, whose pixels alone the window keeps: at the design's place the
    // window reaches past the right edge at 192 pixels per inch.
    form_->SetPosition(0, 0);
    state_.numMines = 43;
    ASSERT_TRUE(sotomin::testing::PlayToALoss(state_));
    form_->Repaint();
  }

  double ratio_ = 1;
};

bool InAny(const std::vector<RECT>& rects, int x, int y) {
  const POINT point{x, y};
  return std::any_of(rects.begin(), rects.end(),
                     [&](const RECT& rect) { return PtInRect(&rect, point) != FALSE; });
}

std::vector<RECT> ControlRects(HWND form) {
  std::vector<RECT> controls;
  for (HWND child = GetWindow(form, GW_CHILD); child != nullptr;
       child = GetWindow(child, GW_HWNDNEXT)) {
    controls.push_back(ControlRect(child));
  }
  return controls;
}

// The window's client area against the shared raster at the ratio, outside the texts and the
// controls: how many device pixels were compared, how many differ, and the first that does.
struct RasterComparison {
  int compared = 0;
  int differing = 0;
  std::string first;
};

RasterComparison CompareWithTheRaster(Form& form, double ratio,
                                      const std::function<void(Canvas&)>& paint) {
  const HWND window = WindowOf(form);
  const ClientPixels pixels(window);
  sotomin::testing::ShapesCanvas shapes(form.Canvas(), form.ClientWidth(), form.ClientHeight(),
                                        ratio, GetSysColor(COLOR_BTNFACE),
                                        Raster::Order::BlueFirst);
  paint(shapes);
  RasterComparison comparison;
  if (pixels.Width() != shapes.Image().Width() || pixels.Height() != shapes.Image().Height()) {
    comparison.first = "none: the client area has another size than the raster's";
    comparison.differing = -1;
    return comparison;
  }
  std::vector<RECT> hidden = ControlRects(window);
  for (const Rect& text : shapes.TextBoxes()) {
    RECT around = DeviceRect(ratio, text);
    InflateRect(&around, 1, 1);
    hidden.push_back(around);
  }
  for (int y = 0; y < pixels.Height(); ++y) {
    for (int x = 0; x < pixels.Width(); ++x) {
      if (InAny(hidden, x, y)) {
        continue;
      }
      ++comparison.compared;
      if (pixels.At(x, y) != shapes.Image().At(x, y) && comparison.differing++ == 0) {
        comparison.first = "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
      }
    }
  }
  return comparison;
}

// The board on the window is the shared raster's at the ratio, pixel for pixel, outside the texts
// and the controls: the whole board and a cell painted alone over it, as the Linux program and
// the page draw them at the same ratio.
TEST_F(ScaledBoardTest, BoardIsTheSharedRastersAtTheRatio) {
  const Cell alone{9, 9};
  PaintCell(form_->Canvas(), state_, colors_, alone);

  const RasterComparison comparison = CompareWithTheRaster(*form_, ratio_, [&](Canvas& canvas) {
    PaintBoard(canvas, state_, colors_);
    PaintCell(canvas, state_, colors_, alone);
  });

  EXPECT_EQ(comparison.differing, 0) << "first at " << comparison.first;
  std::printf(
      "at %.4g pixels per inch %d of %d device pixels outside the texts differ from the "
      "shared raster's\n",
      96 * ratio_, comparison.differing, comparison.compared);
}

// At a new resolution the window draws the board anew at it, and its title bar's icons are that
// resolution's sizes.
TEST_F(ScaledBoardTest, NewResolutionDrawsTheBoardAnewAtIt) {
  const HWND window = WindowOf(*form_);
  const UINT newDpi = ratio_ == 2 ? 96 : 192;
  SIZE outer{};
  SendMessageW(window, WM_GETDPISCALEDSIZE, newDpi, reinterpret_cast<LPARAM>(&outer));
  const RECT suggested{0, 0, outer.cx, outer.cy};

  SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(newDpi, newDpi),
               reinterpret_cast<LPARAM>(&suggested));

  const RasterComparison comparison = CompareWithTheRaster(
      *form_, newDpi / 96.0, [&](Canvas& canvas) { PaintBoard(canvas, state_, colors_); });
  EXPECT_EQ(comparison.differing, 0) << "first at " << comparison.first;
  EXPECT_GT(comparison.compared, 0);
  ExpectIconsAt(window, newDpi);
}

// A count is drawn at the device's resolution, not as a classic glyph scaled: some client pixel
// of its box is inked on part of its device pixels only.
TEST_F(ScaledBoardTest, CountIsDrawnInItsBoxAtTheDevicesResolution) {
  if (ratio_ == 1) {
    GTEST_SKIP() << "a client pixel is a device pixel";
  }
  const Cell cell{1, 1};
  state_.At(cell) = 6;
  PaintCell(form_->Canvas(), state_, colors_, cell);
  const ClientPixels pixels(WindowOf(*form_));
  sotomin::testing::ShapesCanvas shapes(form_->Canvas(), form_->ClientWidth(),
                                        form_->ClientHeight(), ratio_, GetSysColor(COLOR_BTNFACE));
  PaintCell(shapes, state_, colors_, cell);
  ASSERT_EQ(shapes.TextBoxes().size(), 1u);
  const Rect box = shapes.TextBoxes()[0];

  int inked = 0;
  int split = 0;
  for (int y = box.top; y < box.top + box.height; ++y) {
    for (int x = box.left; x < box.left + box.width; ++x) {
      int ink = 0;
      int all = 0;
      for (int dy = DevicePixel(ratio_, y); dy < DevicePixel(ratio_, y + 1); ++dy) {
        for (int dx = DevicePixel(ratio_, x); dx < DevicePixel(ratio_, x + 1); ++dx) {
          ++all;
          ink += pixels.At(dx, dy) == RGB(0, 0, 0) ? 1 : 0;
        }
      }
      inked += ink > 0 ? 1 : 0;
      split += ink > 0 && ink < all ? 1 : 0;
    }
  }
  EXPECT_GT(inked, 10) << "the count is drawn";
  EXPECT_GT(split, 0) << "the count is a classic glyph scaled";
}

}  // namespace
}  // namespace sotomin::ui::win32::testing
