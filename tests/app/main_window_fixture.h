#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "app/custom.h"
#include "app/main.h"
#include "board/cell.h"
#include "board/geometry.h"
#include "canvas/canvas.h"
#include "tests/support/neighbours.h"
#include "tests/support/test_heap.h"
#include "ui/recording/recording_application.h"
#include "view/painter.h"
#include "view/screen_geometry.h"

namespace sotomin {

using testing::ForEachNeighbour;
using testing::TestHeap;

// The message boxes' looks, as the program shows them.
inline constexpr ui::MessageStyle PlainOk{};
inline constexpr ui::MessageStyle PlainError{.icon = ui::MessageIcon::Error};
inline constexpr ui::MessageStyle TaskModalOk{.taskModal = true};
inline constexpr ui::MessageStyle TaskModalError{.icon = ui::MessageIcon::Error, .taskModal = true};
inline constexpr ui::MessageStyle TaskModalInformation{.icon = ui::MessageIcon::Information,
                                                       .taskModal = true};

// The user's choice of a menu item and press of a button.
inline void Choose(ui::MenuItem& item) {
  dynamic_cast<ui::RecordingMenuItem&>(item).Click();
}

inline void Press(ui::Button& button) {
  dynamic_cast<ui::RecordingButton&>(button).Click();
}

// The main window on the recording backend, on the screen, with a clock that stands still until
// a test moves it.
class MainWindowTest : public ::testing::Test {
 public:
  void SetUp() override {
    TestHeap::Reset();
    window = TfmMain::Create(application, Services());
    ASSERT_NE(window, nullptr);
    MainForm().Show();
  }

  void TearDown() override { TestHeap::Reset(); }

  SystemServices Services() {
    return {.clock = [this] { return now; }, .reallocate = &TestHeap::Reallocate};
  }

  ui::RecordingForm& MainForm() { return dynamic_cast<ui::RecordingForm&>(window->Form()); }
  static ui::RecordingForm& Dialog() { return dynamic_cast<ui::RecordingForm&>(fmCustom->Form()); }

  // Chooses Custom and types the two texts into the dialog before pressing OK.
  void ChooseCustom(std::string sizeText, std::string numMinesText) {
    application.onShowModal = [=](ui::RecordingForm&) {
      fmCustom->edSize.SetText(sizeText);
      fmCustom->edNumMines.SetText(numMinesText);
      Press(fmCustom->btCustomOk);
    };
    Choose(window->mmiCustom);
  }

  std::vector<bool> CheckMarks() const {
    return {window->mmiEasy.Checked(), window->mmiMedium.Checked(), window->mmiHard.Checked(),
            window->mmiCustom.Checked()};
  }

  std::vector<CellByte> Cells() const {
    const CellStore& cells = window->state.cells;
    return {cells.data(), cells.data() + cells.size()};
  }

  // The pixel at the centre of a cell's hexagon, where a click surely lands on it.
  Point CellCentre(Cell cell) const { return sotomin::CellCentre(window->state, cell); }

  void Click(MouseButton button, Cell cell) {
    const Point at = CellCentre(cell);
    MainForm().PressMouse(button, at.x, at.y);
    MainForm().ReleaseMouse(button, at.x, at.y);
  }

  void Open(Cell cell) { Click(MouseButton::Left, cell); }
  void Flag(Cell cell) { Click(MouseButton::Right, cell); }

  // Every cell of the board in store order.
  std::vector<Cell> BoardCells() const {
    std::vector<Cell> cells;
    const std::int32_t n = window->state.boardSize;
    for (std::int32_t row = 0; row < RowCount(n); ++row) {
      for (std::int32_t column = 0; column < RowLength(n, row); ++column) {
        cells.push_back({column, row});
      }
    }
    return cells;
  }

  template <typename Predicate>
  Cell FirstCellWhere(Predicate predicate) const {
    for (Cell cell : BoardCells()) {
      if (predicate(window->state, cell)) {
        return cell;
      }
    }
    ADD_FAILURE() << "no such cell on the board";
    return {};
  }

  static bool IsMine(const GameState& state, Cell cell) { return state.IsMine(cell); }
  // A cell an open request opens without losing.
  static bool IsCoveredSafe(const GameState& state, Cell cell) {
    return state.IsCovered(cell) && !state.IsFlagged(cell) && !state.IsMine(cell);
  }

  std::time_t now = 1'000'000'000;
  ui::RecordingApplication application;
  std::unique_ptr<TfmMain> window;
};

}  // namespace sotomin
