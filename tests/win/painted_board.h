#pragma once

#include <cstdint>
#include <memory>

#include "board/cell.h"
#include "board/game_state.h"
#include "board/geometry.h"
#include "view/painter.h"
#include "view/screen_geometry.h"
#include "win32_test_support.h"

namespace sotomin::ui::win32::testing {

// A main window with a board on it, painted by the view as the game paints it: the window's
// size, the panel and the Start button of a new game, the geometry of its board and every cell
// covered, as after the first open.
class PaintedBoardTest : public Win32Test {
 protected:
  void SetUpBoard(std::int32_t boardSize) {
    const BoardWindow layout =
        BoardWindowFor(boardSize, {.panelWidth = 64, .panelHeight = 32, .buttonWidth = 64});
    state_.halfWidth = HalfWidth;
    state_.cellSize = CellSize;
    state_.boardSize = boardSize;
    state_.originX = layout.originX;
    state_.originY = layout.originY;
    ASSERT_TRUE(state_.cells.Resize(CellCount(boardSize)));
    for (std::int32_t i = 0; i < state_.cells.size(); ++i) {
      state_.cells[i] = CoveredBit;
    }

    form_ = CreateForm(MainFormDesign());
    form_->AddMenu("Игра");
    panel_ = &form_->AddPanel({.bounds = {2, 2, 64, 32},
                               .caption = "43",
                               .loweredBevel = true,
                               .hint = "Number of mines"});
    form_->SetSize(layout.width, layout.height);
    form_->AddButton(
        {.bounds = {form_->Width() - 64 - 8, 2, 64, 32}, .caption = "Поехали", .isDefault = false});
    form_->onPaint = [this](Canvas& canvas) { PaintBoard(canvas, state_, colors_); };
    ShowWindow(WindowOf(*form_), SW_SHOWNOACTIVATE);
    form_->Repaint();
  }

  GameState state_;
  ColorTable colors_ = DefaultColors();
  std::unique_ptr<Form> form_;
  Panel* panel_ = nullptr;
};

}  // namespace sotomin::ui::win32::testing
