// A new board that the heap refuses, on the real main window: what the player sees of it. The
// state restored behind the window is the recording backend's tests' concern (tests/app).

#include <cstddef>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "app/main.h"
#include "app/startup.h"
#include "board/cell.h"
#include "board/geometry.h"
#include "tests/support/test_heap.h"
#include "view/screen_geometry.h"
#include "win32_test_support.h"

namespace sotomin::ui::win32::testing {
namespace {

using RefusingHeap = sotomin::testing::TestHeap;

std::wstring TextOf(HWND window) {
  std::wstring text(GetWindowTextLengthW(window) + 1, L'\0');
  text.resize(GetWindowTextW(window, text.data(), static_cast<int>(text.size())));
  return text;
}

RECT WindowRect(HWND window) {
  RECT rect{};
  GetWindowRect(window, &rect);
  return rect;
}

bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Different sizes give -1, which can't pass for "no difference" and keeps the loops from reading
// outside the smaller picture.
int DifferingPixels(const ClientPixels& a, const ClientPixels& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height()) {
    return -1;
  }
  int differing = 0;
  for (int y = 0; y < a.Height(); ++y) {
    for (int x = 0; x < a.Width(); ++x) {
      differing += a.At(x, y) != b.At(x, y) ? 1 : 0;
    }
  }
  return differing;
}

// Whether this thread still has a window with the caption: other test programs may be running.
bool ThreadHasWindow(const std::wstring& caption) {
  // The callback is a plain function pointer and can't capture, so the caption and the result
  // travel to it through the LPARAM.
  struct Search {
    const std::wstring& caption;
    bool found = false;
  } search{caption};
  // Visits the thread's top-level windows, hidden ones too, so a window that was only hidden still
  // counts as present.
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND window, LPARAM context) {
        auto& search = *reinterpret_cast<Search*>(context);
        // Once set, the result stays set: the enumeration runs on to the end, and later windows
        // must not clear it.
        search.found = search.found || TextOf(window) == search.caption;
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

bool IsChecked(const MenuItem& item) {
  const MenuItemPlace place = PlaceOf(item);
  return (GetMenuState(place.menu, place.position, MF_BYPOSITION) & MF_CHECKED) != 0;
}

// The player's choice of a menu item, as the menu sends it.
void Choose(HWND form, const MenuItem& item) {
  // A zero high word and a zero LPARAM mark the command as coming from a menu. As it is sent, the
  // call returns only after the handler is done, including any message box that the handler opens.
  const MenuItemPlace place = PlaceOf(item);
  SendMessageW(form, WM_COMMAND, MAKEWPARAM(GetMenuItemID(place.menu, place.position), 0), 0);
}

class HeapFailureTest : public Win32Test {
 protected:
  void SetUp() override {
    Win32Test::SetUp();
    RefusingHeap::Reset();
  }
  // The heap's refusing flag is static and outlasts the test that set it, so it is cleared here as
  // well as in SetUp.
  void TearDown() override { RefusingHeap::Reset(); }

  // The clock stands still, so nothing that depends on the time varies between runs. Memory comes
  // from the test heap, which a test can make refuse.
  static SystemServices Services() {
    return {.clock = [] { return std::time_t{1'000'000'000}; },
            .reallocate = &RefusingHeap::Reallocate};
  }

  // A press and a release at the centre of the cell's hexagon, as the mouse sends them.
  static void Click(HWND form, const TfmMain& window, Cell cell, UINT down, UINT up) {
    // The centre is worked out from the window's current state, so the click follows the board
    // wherever it lies.
    const Point centre = CellCentre(window.state, cell);
    SendMessageW(form, down, 0, MAKELPARAM(centre.x, centre.y));
    SendMessageW(form, up, 0, MAKELPARAM(centre.x, centre.y));
  }

  static Cell FirstCoveredSafeCell(const GameState& state) {
    // Rows differ in length, so the column limit is asked for each row anew.
    for (std::int32_t row = 0; row < RowCount(state.boardSize); ++row) {
      for (std::int32_t column = 0; column < RowLength(state.boardSize, row); ++column) {
        const Cell cell{column, row};
        if (state.IsCovered(cell) && !state.IsFlagged(cell) && !state.IsMine(cell)) {
          return cell;
        }
      }
    }
    // A function with a result can't use the fatal ASSERT macros. The failure is recorded and the
    // test goes on with cell (0, 0).
    ADD_FAILURE() << "no covered safe cell";
    return {};
  }
};

TEST_F(HeapFailureTest, RefusedBoardLeavesTheGameOnTheScreen) {
  std::unique_ptr<TfmMain> window = TfmMain::Create(*application_, Services());
  ASSERT_NE(window, nullptr);
  const HWND form = WindowOf(window->Form());
  ShowWindow(form, SW_SHOWNOACTIVATE);
  PumpWaiting();
  // Cell (9, 9) is the middle of the Medium board, whose middle row runs from column 0 to 18. This
  // opening and the right click after it give the game a state that a refused board could lose.
  Click(form, *window, {9, 9}, WM_LBUTTONDOWN, WM_LBUTTONUP);
  Click(form, *window, FirstCoveredSafeCell(window->state), WM_RBUTTONDOWN, WM_RBUTTONUP);
  // The later check that the game goes on would mean nothing if the opening click had already
  // ended it.
  ASSERT_FALSE(window->state.gameOver);
  const RECT sizeBefore = WindowRect(form);
  // Cells painted one by one overlap their neighbours' outlines otherwise than a whole repaint.
  InvalidateRect(form, nullptr, TRUE);
  const ClientPixels pixelsBefore(form);
  ASSERT_EQ(TextOf(WindowOf(window->pnMinesLeft)), L"42");
  // Set only now: the Medium board had to get its memory, and the Hard board is the one to be
  // refused.
  RefusingHeap::refusing = true;

  std::vector<SeenMessageBox> seen;
  {
    // Must be in place before the choice, because Choose doesn't return while the message box is
    // up. What it saw is copied out before the block destroys it.
    const MessageBoxCloser closer(form);
    Choose(form, window->mmiHard);
    seen = closer.Seen();
  }

  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].text, L"Не хватает памяти для нового поля. Игра продолжается.");
  EXPECT_EQ(seen[0].caption, L"Ошибка");
  EXPECT_TRUE(seen[0].hasOnlyOk);
  EXPECT_FALSE(seen[0].formEnabled) << "task-modal: the board takes no input while it is up";
  EXPECT_TRUE(IsWindowEnabled(form));
  EXPECT_TRUE(SameRect(WindowRect(form), sizeBefore)) << "the window keeps the old board's size";
  EXPECT_EQ(DifferingPixels(ClientPixels(form), pixelsBefore), 0) << "the old board is shown";
  EXPECT_EQ(TextOf(WindowOf(window->pnMinesLeft)), L"42");
  // The check mark has to agree with the board still in play, not with the refused choice.
  EXPECT_TRUE(IsChecked(window->mmiMedium));
  EXPECT_FALSE(IsChecked(window->mmiHard));

  RefusingHeap::refusing = false;
  // Flagged cells are passed over, so this isn't the cell that was right-clicked above.
  const Cell next = FirstCoveredSafeCell(window->state);
  Click(form, *window, next, WM_LBUTTONDOWN, WM_LBUTTONUP);
  EXPECT_FALSE(window->state.IsCovered(next)) << "the game goes on";
}

TEST_F(HeapFailureTest, RefusedFirstBoardEndsStartUpWithExitCodeOne) {
  // Set before the program starts, so already the first board is refused. TearDown clears it.
  RefusingHeap::refusing = true;
  std::vector<SeenMessageBox> seen;
  int exitCode = 0;
  {
    // Takes no form, as none exists yet: RunProgram creates the windows itself and is held up by
    // the box until it is closed.
    const MessageBoxCloser closer;
    exitCode = RunProgram(*application_, Services());
    seen = closer.Seen();
  }

  EXPECT_EQ(exitCode, 1);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].text, L"Не хватает памяти для игрового поля.");
  EXPECT_EQ(seen[0].caption, L"Ошибка");
  EXPECT_TRUE(seen[0].hasOnlyOk);
  EXPECT_FALSE(ThreadHasWindow(L"Выбор")) << "the dialog is gone";
  // The array's last element, its terminating null, is left out. With it the string would contain
  // a null that no window text has, and the check below would pass even with the window still
  // open.
  const std::wstring mainCaption =
      L"Сотомин (" + std::wstring(std::begin(AuthorAddress), std::end(AuthorAddress) - 1) + L")";
  EXPECT_FALSE(ThreadHasWindow(mainCaption)) << "the main window is gone";
}

}  // namespace
}  // namespace sotomin::ui::win32::testing
