#pragma once

#include <cstdint>
#include <string>

#include "board/game_state.h"
#include "canvas/recording_canvas.h"

// What the play fuzzer checks after every event. Built without the fuzzer's coverage
// instrumentation: the checks' own loops and comparisons would only be noise to it.
namespace sotomin {

// Reports a broken invariant and aborts, which the fuzzer records as a crash.
[[noreturn]] void Fail(const char* what);
void Check(bool holds, const char* what);

// The invariants of the rules, after any event or while any message box is up: the byte values
// the stage allows, the counters, the neighbour counts and gameOver.
void CheckBoard(const GameState& state);
// The loss box only with a mine open; the win box only on a cleared board without one.
void CheckOutcome(const GameState& state, const std::string& boxText);
// Everything painted lies inside the client area.
void CheckPainting(const RecordingCanvas::Extent& painted, std::int32_t clientWidth,
                   std::int32_t clientHeight);

}  // namespace sotomin
