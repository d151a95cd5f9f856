#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "board/game_state.h"
#include "board/game_view.h"

namespace sotomin::testing {

// Records every view call as one line of text, with the state the view would draw from, so that
// a test compares whole sequences and a failure shows where they part.
class RecordingView : public GameView {
 public:
  explicit RecordingView(const GameState& state) : state_(state) {}

  void PaintCell(Cell cell) override {
    char line[48];
    std::snprintf(line, sizeof line, "paint %d,%d=%02X", cell.column, cell.row, state_.At(cell));
    events.emplace_back(line);
  }
  void Repaint() override {
    std::string line = "repaint";
    if (state_.firstMove) {
      line += " first";
    }
    if (state_.gameOver) {
      line += " over";
    }
    events.push_back(line);
    repaintedBoards.emplace_back(state_.cells.data(), state_.cells.data() + state_.cells.size());
  }
  void ShowMinesLeft(const std::string& caption) override { events.push_back("mines " + caption); }
  WindowAfterBox ShowMessage(const std::string& text, const std::string& caption,
                             MessageKind kind) override {
    events.push_back("message " + text + " | " + caption + " | " +
                     (kind == MessageKind::Error ? "error" : "plain"));
    return closeAtABox ? WindowAfterBox::Closed : WindowAfterBox::Open;
  }

  void Clear() {
    events.clear();
    repaintedBoards.clear();
  }

  bool closeAtABox = false;  // the player closes the window while a box is up
  std::vector<std::string> events;
  std::vector<std::vector<CellByte>> repaintedBoards;  // the cells as each repaint drew them

 private:
  const GameState& state_;
};

inline const std::string LossMessage = "message Кирдык | Облом... | error";
inline const std::string WinMessage = "message ПОБЕДА! | Поздравляем. | plain";

}  // namespace sotomin::testing
