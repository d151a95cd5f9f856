#pragma once

#include <cstdint>
#include <string>

#include "board/cell.h"

namespace sotomin {

// Message box flags, with the values Windows gives them.
namespace message_flags {
inline constexpr std::uint32_t Ok = 0x0000;
inline constexpr std::uint32_t IconError = 0x0010;
inline constexpr std::uint32_t IconInformation = 0x0040;
inline constexpr std::uint32_t TaskModal = 0x2000;
}  // namespace message_flags

// What the rules need from the window. Every call is synchronous: it has finished drawing (or
// the player has dismissed the box) when it returns.
class GameView {
 public:
  virtual ~GameView() = default;

  virtual void PaintCell(Cell cell) = 0;
  // Invalidates the whole window and paints it before returning.
  virtual void Repaint() = 0;
  virtual void ShowMinesLeft(const std::string& caption) = 0;
  // A message box with no owner window; returns when it is dismissed. Texts are UTF-8.
  virtual void ShowMessage(const std::string& text, const std::string& caption,
                           std::uint32_t flags) = 0;
};

}  // namespace sotomin
