// Whole games played on the real main window over the recording backend: arbitrary bytes become
// a clock, presses and releases of every button anywhere in and around the window, the Start
// button, the level menu, the custom dialog (boards up to side 20, so that runs stay fast) and a
// heap that refuses new boards on demand. After every event, and while every message box is up,
// the game must hold the invariants of its rules.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "app/custom.h"
#include "app/main.h"
#include "app/startup.h"
#include "board/cell.h"
#include "board/geometry.h"
#include "canvas/canvas.h"
#include "tests/fuzz/game_checks.h"
#include "tests/support/game_snapshot.h"
#include "tests/support/test_heap.h"
#include "ui/recording/recording_application.h"
#include "view/painter.h"
#include "view/screen_geometry.h"

namespace sotomin {
namespace {

constexpr std::int32_t LargestFuzzedSide = 20;
constexpr char HeapRefusedText[] = "Не хватает памяти для нового поля. Игра продолжается.";

using testing::TestHeap;

// The player's choice of a menu item and press of a button.
void Choose(ui::MenuItem& item) {
  dynamic_cast<ui::RecordingMenuItem&>(item).Click();
}

void Press(ui::Button& button) {
  dynamic_cast<ui::RecordingButton&>(button).Click();
}

class Session {
 public:
  explicit Session(FuzzedDataProvider& input) : input_(input) {}

  // The whole program from start-up; the player's session is the message loop.
  void Run() {
    TestHeap::refusing = input_.ConsumeIntegral<std::uint8_t>() == 0;
    const bool firstBoardRefused = TestHeap::refusing;
    now_ = input_.ConsumeIntegral<std::uint32_t>();
    application_.onShowModal = [this](ui::RecordingForm&) {
      fmCustom->edSize.SetText(customSize_);
      fmCustom->edNumMines.SetText(customMines_);
      Press(fmCustom->btCustomOk);
    };
    application_.onMessageBox = [this](const ui::RecordingApplication::MessageBoxCall& box) {
      if (window_ != nullptr) {
        CheckGame();
        CheckOutcome(window_->state, box.text);
      }
    };
    application_.onRun = [this](ui::RecordingForm&) { Play(); };
    const int exitCode = RunProgram(
        application_, {.clock = [this] { return now_; }, .reallocate = &TestHeap::Reallocate});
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
    Form().PaintedCanvas().KeepCalls(false);
    CheckGame();
    // Exit closes the main window, which ends the message loop and destroys the window, the
    // cell block with it.
    while (input_.remaining_bytes() > 0) {
      PlayEvent();
      if (Form().Destroyed()) {
        break;
      }
      CheckGame();
      CheckPainting(Form().PaintedCanvas().DrawnExtent(), Form().ClientWidth(),
                    Form().ClientHeight());
      Form().PaintedCanvas().Clear();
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
        const Point centre = CellCentre(window_->state, {index, row});
        return {centre.x + input_.ConsumeIntegralInRange(-12, 12),
                centre.y + input_.ConsumeIntegralInRange(-12, 12)};
      }
    }
  }

  MouseButton PickButton() { return static_cast<MouseButton>(input_.ConsumeIntegralInRange(0, 2)); }

  void Click(MouseButton button) {
    const Point at = PickPoint();
    Form().PressMouse(button, at.x, at.y);
    Form().ReleaseMouse(button, at.x, at.y);
  }

  // Both buttons pressed over one point and released in either order.
  void BothButtons() {
    const Point at = PickPoint();
    const bool leftFirst = input_.ConsumeBool();
    Form().PressMouse(MouseButton::Left, at.x, at.y);
    Form().PressMouse(MouseButton::Right, at.x, at.y);
    Form().ReleaseMouse(leftFirst ? MouseButton::Left : MouseButton::Right, at.x, at.y);
    Form().ReleaseMouse(leftFirst ? MouseButton::Right : MouseButton::Left, at.x, at.y);
  }

  void ChooseCustom() {
    customSize_ = std::to_string(input_.ConsumeIntegralInRange(-2, LargestFuzzedSide));
    customMines_ = input_.ConsumeBool() ? std::to_string(input_.ConsumeIntegral<std::int16_t>())
                                        : input_.ConsumeRandomLengthString(8);
    Choose(window_->mmiCustom);
  }

  void ChoosePreset() {
    ui::MenuItem* presets[] = {&window_->mmiEasy, &window_->mmiMedium, &window_->mmiHard};
    Choose(*presets[input_.ConsumeIntegralInRange(0, 2)]);
  }

  // A new game: a refused board must leave the game before it exactly as it was, and say so.
  template <typename Start>
  void StartNewGame(Start start) {
    const testing::GameSnapshot before = testing::TakeSnapshot(*window_);
    const std::size_t boxes = application_.MessageBoxes().size();
    start();
    const auto& shown = application_.MessageBoxes();
    const bool refused = shown.size() > boxes && shown.back().text == HeapRefusedText;
    if (refused) {
      Check(testing::TakeSnapshot(*window_) == before, "a refused board changed the game");
    } else {
      Check(window_->state.firstMove && shown.size() == boxes, "new game did not start afresh");
    }
  }

  void PlayEvent() {
    switch (input_.ConsumeIntegralInRange(0, 21)) {
      case 0:
        return Form().PressMouse(PickButton(), 0, 0);
      case 1: {
        const MouseButton button = PickButton();
        const Point at = PickPoint();
        return Form().ReleaseMouse(button, at.x, at.y);
      }
      case 2:
        return Click(PickButton());
      case 3:
      case 4:
        return BothButtons();
      case 5:
        return StartNewGame([this] { Press(window_->btStart); });
      case 6:
        return StartNewGame([this] { ChoosePreset(); });
      case 7:
        return StartNewGame([this] { ChooseCustom(); });
      case 8:
        TestHeap::refusing = !TestHeap::refusing;
        return;
      case 9:
        now_ += input_.ConsumeIntegralInRange(0, 2);
        return;
      case 10:
        return Choose(input_.ConsumeBool() ? window_->mmiAbout : window_->N2);
      case 11:
        // Rarely: it ends the session.
        if (input_.ConsumeIntegral<std::uint8_t>() < 16) {
          Choose(window_->mmiExit);
        }
        return;
      case 12:
      case 13:
        return Click(MouseButton::Right);
      default:
        return Click(MouseButton::Left);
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
