#pragma once

#include <cstdint>
#include <string>

#include "board/cell.h"

namespace sotomin {

// The rules' message boxes all have no owner window and an OK button, and keep every window from
// input while they are up; they differ in their icon.
enum class MessageKind : std::uint8_t { Plain, Error };

// A window may be closed while one of its boxes is up (a disabled window still takes a close
// request), and its board goes with it.
enum class WindowAfterBox : std::uint8_t { Open, Closed };

// What the rules need from the window. Every call is synchronous: it has finished drawing (or
// the player has dismissed the box) when it returns.
class GameView {
 public:
  virtual ~GameView() = default;

  virtual void PaintCell(Cell cell) = 0;
  // Invalidates the whole window and paints it before returning.
  virtual void Repaint() = 0;
  virtual void ShowMinesLeft(const std::string& caption) = 0;
  // Returns when the player has dismissed the box, telling whether the window is still there.
  // Texts are UTF-8.
  [[nodiscard]] virtual WindowAfterBox ShowMessage(const std::string& text,
                                                   const std::string& caption,
                                                   MessageKind kind) = 0;
};

}  // namespace sotomin
