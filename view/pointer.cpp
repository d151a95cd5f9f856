#include "view/pointer.h"

#include <optional>

#include "view/screen_geometry.h"

namespace sotomin {

namespace {

void ReleaseLeft(GameState& state, Rules& rules, Cell cell) {
  state.leftDown = false;
  if (state.rightDown) {
    rules.Chord(cell);
  } else if (!state.IsFlagged(cell)) {
    rules.TryOpen(cell);
  }
}

// False when the release does nothing at all, the win check included: a right release on a
// cell that is not covered.
bool ReleaseRight(GameState& state, Rules& rules, Cell cell) {
  state.rightDown = false;
  if (state.leftDown) {
    rules.Chord(cell);
    return true;
  }
  if (!state.IsCovered(cell)) {
    return false;
  }
  rules.ToggleFlag(cell);
  return true;
}

}  // namespace

void PointerDown(GameState& state, MouseButton button) {
  if (button == MouseButton::Left) {
    state.leftDown = true;
  }
  if (button == MouseButton::Right) {
    state.rightDown = true;
  }
}

// The held flags decide between a single action and a chord, whatever the buttons' real state:
// a flag left set by a release off the board makes the other button's next release a chord.
void PointerUp(GameState& state, Rules& rules, MouseButton button, std::int32_t x, std::int32_t y) {
  if (state.gameOver) {
    return;
  }
  const std::optional<Cell> cell = HitTest(state, x, y);
  if (!cell) {
    return;
  }
  switch (button) {
    case MouseButton::Left:
      ReleaseLeft(state, rules, *cell);
      break;
    case MouseButton::Right:
      if (!ReleaseRight(state, rules, *cell)) {
        return;
      }
      break;
    case MouseButton::Middle:
      break;
  }
  rules.CheckWin();
}

}  // namespace sotomin
