#pragma once

#include <cstdint>
#include <string>

#include "board/game_view.h"

namespace sotomin {

// A view that shows nothing, for runs that only care about the state the rules leave.
class NullGameView : public GameView {
 public:
  void PaintCell(Cell) override {}
  void Repaint() override {}
  void ShowMinesLeft(const std::string&) override {}
  WindowAfterBox ShowMessage(const std::string&, const std::string&, MessageKind) override {
    return WindowAfterBox::Open;
  }
};

}  // namespace sotomin
