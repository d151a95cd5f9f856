// Whole games played on the real main window over the recording backend: arbitrary bytes become
// a clock, presses and releases of every button anywhere in and around the window, the Start
// button, the level menu, the custom dialog (boards up to side 20, so that runs stay fast) and a
// heap that refuses new boards on demand. After every event, and while every message box is up,
// the game must hold the invariants of its rules.

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "app/custom.h"
#include "app/main.h"
#include "app/startup.h"
#include "board/cell.h"
#include "board/geometry.h"
#include "ui/recording/recording_application.h"
#include "view/canvas.h"
#include "view/painter.h"
#include "view/recording_canvas.h"

namespace sotomin {
namespace {

constexpr std::int32_t LargestFuzzedSide = 20;
constexpr char HeapRefusedText[] = "Не хватает памяти для нового поля. Игра продолжается.";

// The heap of the cell block: it refuses every new size while `refusing` is set.
bool refusing = false;

void* FuzzedReallocate(void* block, std::size_t bytes) {
  return refusing ? nullptr : std::realloc(block, bytes);
}

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "invariant broken: %s\n", what);
  std::abort();
}

void Check(bool holds, const char* what) {
  if (!holds) {
    Fail(what);
  }
}

// The board as a grid in axial coordinates, read from the store's row-by-row order alone: column
// q along a row and s = row - (n - 1), the board being |q|, |s|, |q + s| <= n - 1. Neighbours are
// then the six offsets below, whatever the band, which checks the counts independently of the
// engine's neighbour table.
class AxialBoard {
 public:
  AxialBoard(std::int32_t boardSize, const CellStore& cells)
      : radius_(boardSize - 1), width_(2 * boardSize - 1), bytes_(width_ * width_, 0) {
    std::int32_t index = 0;
    for (std::int32_t s = -radius_; s <= radius_; ++s) {
      for (std::int32_t q = std::max(-radius_, -radius_ - s); q <= std::min(radius_, radius_ - s);
           ++q) {
        Check(index < cells.size(), "cell store smaller than the board");
        bytes_[Slot(q, s)] = cells[index++];
      }
    }
    Check(index == cells.size(), "cell store larger than the board");
  }

  void CheckCounts() const {
    for (std::int32_t s = -radius_; s <= radius_; ++s) {
      for (std::int32_t q = -radius_; q <= radius_; ++q) {
        if (OnBoard(q, s) && !IsMine(q, s)) {
          Check((bytes_[Slot(q, s)] & ContentMask) == MinesAround(q, s), "wrong neighbour count");
        }
      }
    }
  }

 private:
  bool OnBoard(std::int32_t q, std::int32_t s) const {
    return std::abs(q) <= radius_ && std::abs(s) <= radius_ && std::abs(q + s) <= radius_;
  }
  bool IsMine(std::int32_t q, std::int32_t s) const {
    return OnBoard(q, s) && (bytes_[Slot(q, s)] & ContentMask) == MineCode;
  }
  std::int32_t MinesAround(std::int32_t q, std::int32_t s) const {
    constexpr std::int32_t offsets[6][2] = {{0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}};
    std::int32_t mines = 0;
    for (const auto& [dq, ds] : offsets) {
      mines += IsMine(q + dq, s + ds) ? 1 : 0;
    }
    return mines;
  }
  std::size_t Slot(std::int32_t q, std::int32_t s) const {
    return static_cast<std::size_t>((s + radius_) * width_ + (q + radius_));
  }

  std::int32_t radius_;
  std::int32_t width_;
  std::vector<CellByte> bytes_;
};

bool AllowedInPlay(CellByte byte, bool gameOver) {
  const bool covered = byte >= 0x08 && byte <= 0x0F;
  const bool flagged = byte >= 0x18 && byte <= 0x1F;
  const bool openedSafe = byte <= 0x06;
  const bool openedMine = byte == MineCode && gameOver;
  return covered || flagged || openedSafe || openedMine;
}

void CheckBoard(const GameState& state) {
  const CellStore& cells = state.cells;
  Check(cells.size() == CellCount(state.boardSize), "cell store not sized for the board");
  std::int32_t mines = 0;
  std::int32_t flags = 0;
  std::int32_t coveredSafe = 0;
  std::int32_t openedMines = 0;
  for (std::int32_t i = 0; i < cells.size(); ++i) {
    const CellByte byte = cells[i];
    const bool mine = (byte & ContentMask) == MineCode;
    if (state.firstMove) {
      Check(byte == 0x00 || byte == MineCode,
            "cell byte other than bare safe or mine before the "
            "first open");
    } else {
      Check(AllowedInPlay(byte, state.gameOver), "cell byte not allowed in play");
    }
    mines += mine ? 1 : 0;
    flags += (byte & FlagBit) != 0 ? 1 : 0;
    coveredSafe += !mine && (byte & CoveredBit) != 0 ? 1 : 0;
    openedMines += byte == MineCode && !state.firstMove ? 1 : 0;
  }
  Check(mines == state.numMines, "mines on the board differ from numMines");
  Check(state.minesLeft == state.numMines - flags, "minesLeft is not numMines minus the flags");
  if (state.firstMove) {
    Check(!state.gameOver, "game over before the first open");
    Check(state.cellsLeft == cells.size() - state.numMines,
          "cellsLeft moved before the first open");
    return;
  }
  // Every opened cell, mine or safe, counted cellsLeft down once.
  Check(state.cellsLeft == coveredSafe - openedMines, "cellsLeft does not match the open cells");
  Check(state.gameOver == (openedMines > 0 || coveredSafe == 0),
        "gameOver not set exactly by a loss or a win");
  AxialBoard(state.boardSize, cells).CheckCounts();
}

// Everything painted lies inside the client area.
void CheckPainting(ui::RecordingForm& form) {
  for (const RecordingCanvas::Call& call : form.PaintedCanvas().calls()) {
    for (const Point& point : call.points) {
      Check(point.x >= 0 && point.x < form.ClientWidth() && point.y >= 0 &&
                point.y < form.ClientHeight(),
            "painted outside the client area");
    }
  }
  form.PaintedCanvas().Clear();
}

// What a refused new board must leave exactly as it was.
struct Observed {
  std::vector<CellByte> cells;
  std::int32_t boardSize, numMines, cellsLeft, minesLeft;
  float originX, originY;
  bool firstMove, gameOver, leftDown, rightDown;
  std::int32_t width, height;
  std::string minesLeftCaption, sizeText, numMinesText;
  std::vector<bool> marks;

  friend bool operator==(const Observed&, const Observed&) = default;
};

class Session {
 public:
  explicit Session(FuzzedDataProvider& input) : input_(input) {}

  // The whole program from start-up; the player's session is the message loop.
  void Run() {
    refusing = input_.ConsumeIntegral<std::uint8_t>() == 0;
    const bool firstBoardRefused = refusing;
    now_ = input_.ConsumeIntegral<std::uint32_t>();
    application_.onShowModal = [this](ui::RecordingForm&) {
      fmCustom->edSize.SetText(customSize_);
      fmCustom->edNumMines.SetText(customMines_);
      dynamic_cast<ui::RecordingButton&>(fmCustom->btCustomOk).Click();
    };
    application_.onMessageBox = [this](const ui::RecordingApplication::MessageBoxCall& box) {
      if (window_ != nullptr) {
        CheckGame();
        CheckOutcome(box.text);
      }
    };
    application_.onRun = [this](ui::RecordingForm&) { Play(); };
    const int exitCode = RunProgram(
        application_, {.clock = [this] { return now_; }, .reallocate = &FuzzedReallocate});
    Check(application_.Exceptions().empty(), "an exception escaped");
    if (firstBoardRefused) {
      Check(
          exitCode == 1 && application_.RunCount() == 0 && application_.MessageBoxes().size() == 1,
          "start-up without a board did not end with its message and exit code 1");
    } else {
      Check(exitCode == 0 && application_.RunCount() == 1, "the program did not run and end");
    }
    Check(application_.Forms().empty(), "a window outlived the program");
  }

 private:
  void Play() {
    window_ = fmMain;
    CheckGame();
    while (input_.remaining_bytes() > 0) {
      PlayEvent();
      CheckGame();
      CheckPainting(Form());
    }
    window_ = nullptr;
  }

  ui::RecordingForm& Form() { return dynamic_cast<ui::RecordingForm&>(window_->Form()); }

  void CheckGame() {
    const GameState& state = window_->state;
    CheckBoard(state);
    Check(window_->pnMinesLeft.Caption() == std::to_string(state.minesLeft),
          "panel does not show minesLeft");
    Check(fmCustom->edSize.Text() == std::to_string(state.boardSize) &&
              fmCustom->edNumMines.Text() == std::to_string(state.numMines),
          "dialog does not show the board in force");
  }

  // The loss box only with a mine open, the win box only with every safe cell open and none.
  void CheckOutcome(const std::string& text) {
    const CellStore& cells = window_->state.cells;
    const auto count = [&](auto predicate) {
      return std::count_if(cells.data(), cells.data() + cells.size(), predicate);
    };
    const auto openedMines = count([](CellByte byte) { return byte == MineCode; });
    const auto coveredSafe = count(
        [](CellByte byte) { return (byte & CoveredBit) != 0 && (byte & ContentMask) != MineCode; });
    if (text == "Кирдык") {
      Check(openedMines > 0, "loss announced with no mine open");
    }
    if (text == "ПОБЕДА!") {
      Check(openedMines == 0 && coveredSafe == 0, "win announced on a board not cleared");
    }
  }

  Observed Observe() {
    const GameState& state = window_->state;
    return {{state.cells.data(), state.cells.data() + state.cells.size()},
            state.boardSize,
            state.numMines,
            state.cellsLeft,
            state.minesLeft,
            state.originX,
            state.originY,
            state.firstMove,
            state.gameOver,
            state.leftDown,
            state.rightDown,
            Form().Width(),
            Form().Height(),
            window_->pnMinesLeft.Caption(),
            fmCustom->edSize.Text(),
            fmCustom->edNumMines.Text(),
            {window_->mmiEasy.Checked(), window_->mmiMedium.Checked(), window_->mmiHard.Checked(),
             window_->mmiCustom.Checked()}};
  }

  Point CellCentre(Cell cell) {
    const GameState& state = window_->state;
    const double x = state.cellSize * CellX(state, cell) + state.originX;
    const double y = state.cellSize * (CellY(cell) + 1) + state.originY;
    return {static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)};
  }

  // Mostly near a cell's centre, sometimes anywhere in or around the client area, sometimes far.
  Point PickPoint() {
    switch (input_.ConsumeIntegralInRange(0, 3)) {
      case 0:
        return {input_.ConsumeIntegral<std::int32_t>(), input_.ConsumeIntegral<std::int32_t>()};
      case 1:
        return {input_.ConsumeIntegralInRange(-8, Form().ClientWidth() + 8),
                input_.ConsumeIntegralInRange(-8, Form().ClientHeight() + 8)};
      default: {
        const std::int32_t n = window_->state.boardSize;
        std::int32_t index = input_.ConsumeIntegralInRange(0, CellCount(n) - 1);
        std::int32_t row = 0;
        while (index >= RowLength(n, row)) {
          index -= RowLength(n, row++);
        }
        const Point centre = CellCentre({index, row});
        return {centre.x + input_.ConsumeIntegralInRange(-12, 12),
                centre.y + input_.ConsumeIntegralInRange(-12, 12)};
      }
    }
  }

  ui::MouseButton PickButton() {
    return static_cast<ui::MouseButton>(input_.ConsumeIntegralInRange(0, 2));
  }

  void Click(ui::MouseButton button) {
    const Point at = PickPoint();
    Form().PressMouse(button, at.x, at.y);
    Form().ReleaseMouse(button, at.x, at.y);
  }

  // Both buttons pressed over one point and released in either order.
  void BothButtons() {
    const Point at = PickPoint();
    const bool leftFirst = input_.ConsumeBool();
    Form().PressMouse(ui::MouseButton::Left, at.x, at.y);
    Form().PressMouse(ui::MouseButton::Right, at.x, at.y);
    Form().ReleaseMouse(leftFirst ? ui::MouseButton::Left : ui::MouseButton::Right, at.x, at.y);
    Form().ReleaseMouse(leftFirst ? ui::MouseButton::Right : ui::MouseButton::Left, at.x, at.y);
  }

  void ChooseCustom() {
    customSize_ = std::to_string(input_.ConsumeIntegralInRange(-2, LargestFuzzedSide));
    customMines_ = input_.ConsumeBool() ? std::to_string(input_.ConsumeIntegral<std::int16_t>())
                                        : input_.ConsumeRandomLengthString(8);
    dynamic_cast<ui::RecordingMenuItem&>(window_->mmiCustom).Click();
  }

  void ChoosePreset() {
    ui::MenuItem* presets[] = {&window_->mmiEasy, &window_->mmiMedium, &window_->mmiHard};
    dynamic_cast<ui::RecordingMenuItem&>(*presets[input_.ConsumeIntegralInRange(0, 2)]).Click();
  }

  // A new game: a refused board must leave the game before it exactly as it was, and say so.
  template <typename Start>
  void StartNewGame(Start start) {
    const Observed before = Observe();
    const std::size_t boxes = application_.MessageBoxes().size();
    start();
    const auto& shown = application_.MessageBoxes();
    const bool refused = shown.size() > boxes && shown.back().text == HeapRefusedText;
    if (refused) {
      Check(Observe() == before, "a refused board changed the game");
    } else {
      Check(window_->state.firstMove && shown.size() == boxes, "new game did not start afresh");
    }
  }

  void PlayEvent() {
    switch (input_.ConsumeIntegralInRange(0, 19)) {
      case 0:
        return Form().PressMouse(PickButton(), 0, 0);
      case 1: {
        const ui::MouseButton button = PickButton();
        const Point at = PickPoint();
        return Form().ReleaseMouse(button, at.x, at.y);
      }
      case 2:
        return Click(PickButton());
      case 3:
      case 4:
        return BothButtons();
      case 5:
        return StartNewGame(
            [this] { dynamic_cast<ui::RecordingButton&>(window_->btStart).Click(); });
      case 6:
        return StartNewGame([this] { ChoosePreset(); });
      case 7:
        return StartNewGame([this] { ChooseCustom(); });
      case 8:
        refusing = !refusing;
        return;
      case 9:
        now_ += input_.ConsumeIntegralInRange(0, 2);
        return;
      case 10:
        return dynamic_cast<ui::RecordingMenuItem&>(input_.ConsumeBool() ? window_->mmiAbout
                                                                         : window_->N2)
            .Click();
      case 11:
      case 12:
        return Click(ui::MouseButton::Right);
      default:
        return Click(ui::MouseButton::Left);
    }
  }

  FuzzedDataProvider& input_;
  ui::RecordingApplication application_;
  std::time_t now_ = 0;
  TfmMain* window_ = nullptr;
  std::string customSize_;
  std::string customMines_;
};

}  // namespace
}  // namespace sotomin

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  sotomin::Session(input).Run();
  return 0;
}
