#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "main_window_fixture.h"

namespace sotomin {
namespace {

using Box = ui::RecordingApplication::MessageBoxCall;

const Box LossBox{"Кирдык", "Облом...", TaskModalError};
const Box WinBox{"ПОБЕДА!", "Поздравляем.", TaskModalOk};

// The main window closed while a box of the game is up, as the player's close box, the end of the
// session or a tool can close it: a disabled window still takes a close request. The board goes
// with the window, and nothing of the game may touch it or draw again when the box returns.
class WindowClosedDuringABoxTest : public MainWindowTest {
 protected:
  // Runs the message loop, in which the player makes `moves` and closes the window at the first
  // box; the canvas has recorded nothing after that.
  void PlayClosingAtTheFirstBox(const std::function<void()>& moves) {
    application.onMessageBox = [this](const Box&) {
      if (!MainForm().Destroyed()) {
        MainForm().ClickCloseBox();
        drawnAtClose = MainForm().PaintedCanvas().calls().size();
      }
    };
    application.onRun = [&](ui::RecordingForm&) { moves(); };
    application.Run(window->Form());

    EXPECT_TRUE(MainForm().Destroyed());
    EXPECT_TRUE(window->state.cells.empty()) << "the board goes with the window";
    EXPECT_EQ(MainForm().PaintedCanvas().calls().size(), drawnAtClose)
        << "nothing is drawn once the window is gone";
  }

  // Presses both buttons on `cell` and releases them: the neighbours' chord.
  void Chord(Cell cell) {
    const Point at = CellCentre(cell);
    MainForm().PressMouse(MouseButton::Left, at.x, at.y);
    MainForm().PressMouse(MouseButton::Right, at.x, at.y);
    MainForm().ReleaseMouse(MouseButton::Left, at.x, at.y);
    MainForm().ReleaseMouse(MouseButton::Right, at.x, at.y);
  }

  // The covered neighbours of `cell` in the order a chord opens them.
  std::vector<Cell> CoveredNeighbours(Cell cell) const {
    std::vector<Cell> covered;
    ForEachNeighbour(window->state.boardSize, cell, [&](Cell neighbour) {
      if (window->state.IsCovered(neighbour)) {
        covered.push_back(neighbour);
      }
    });
    return covered;
  }

  // How many of `cells` hold a mine, and whether a safe one comes after the first mine.
  struct MinesAmong {
    std::int32_t mines = 0;
    bool safeAfterFirstMine = false;
  };
  MinesAmong CountMines(const std::vector<Cell>& cells) const {
    MinesAmong found;
    for (Cell cell : cells) {
      if (window->state.IsMine(cell)) {
        ++found.mines;
      } else if (found.mines > 0) {
        found.safeAfterFirstMine = true;
      }
    }
    return found;
  }

  std::size_t drawnAtClose = 0;
};

TEST_F(WindowClosedDuringABoxTest, LossBoxOfAnOpenedMine) {
  PlayClosingAtTheFirstBox([&] {
    Open({9, 9});
    Open(FirstCellWhere(IsMine));
  });

  EXPECT_EQ(application.MessageBoxes(), std::vector<Box>{LossBox});
}

// The chord's walk meets a mine before covered cells it would still open, one of them a second
// mine: with the window open a second box follows; once it is gone the walk ends at the first.
TEST_F(WindowClosedDuringABoxTest, LossBoxOfAChordOverTwoMines) {
  Open({9, 9});
  const Cell centre = FirstCellWhere([&](const GameState& state, Cell cell) {
    if (!IsCoveredSafe(state, cell)) {
      return false;
    }
    const MinesAmong mines = CountMines(CoveredNeighbours(cell));
    return mines.mines >= 2 && mines.safeAfterFirstMine;
  });

  PlayClosingAtTheFirstBox([&] {
    Open(centre);
    Chord(centre);
  });

  EXPECT_EQ(application.MessageBoxes(), std::vector<Box>{LossBox});
}

TEST_F(WindowClosedDuringABoxTest, WinBox) {
  Open({9, 9});
  PlayClosingAtTheFirstBox([&] {
    for (Cell cell : BoardCells()) {
      if (!MainForm().Destroyed() && IsCoveredSafe(window->state, cell)) {
        Open(cell);
      }
    }
  });

  EXPECT_EQ(application.MessageBoxes(), std::vector<Box>{WinBox});
}

// The main window closed while «Выбор» is up: the dialog goes with it, and when its showing
// returns no new game follows, which would lay a board again after the window went.
TEST_F(MainWindowTest, WindowClosedWhileTheCustomDialogIsUp) {
  std::size_t drawnAtClose = 0;
  application.onShowModal = [&](ui::RecordingForm&) {
    MainForm().ClickCloseBox();
    drawnAtClose = MainForm().PaintedCanvas().calls().size();
  };
  application.onRun = [&](ui::RecordingForm&) { Choose(window->mmiCustom); };
  application.Run(window->Form());

  EXPECT_TRUE(MainForm().Destroyed());
  EXPECT_TRUE(window->state.cells.empty()) << "the board goes with the window";
  EXPECT_EQ(MainForm().PaintedCanvas().calls().size(), drawnAtClose)
      << "nothing is drawn once the window is gone";
}

}  // namespace
}  // namespace sotomin
