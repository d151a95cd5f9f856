#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "board/game_state.h"
#include "board/geometry.h"
#include "canvas/canvas.h"
#include "canvas/recording_canvas.h"
#include "view/painter.h"
#include "view/screen_geometry.h"

// Measures of a painted board's pixels, at whatever device pixel ratio it was painted: what the
// canvas suites, the Qt suites and the end-to-end tests hold a board's picture to.
namespace sotomin::testing {

// The window that the design's controls give a board of the side: its panel 64 x 32 and its
// button 64 wide.
inline BoardWindow DesignWindow(std::int32_t side) {
  return BoardWindowFor(side, {.panelWidth = 64, .panelHeight = 32, .buttonWidth = 64});
}

// A board of the side in its design window, every cell covered. False when the heap refuses it.
[[nodiscard]] inline bool SetUpCoveredBoard(GameState& state, std::int32_t side) {
  const BoardWindow window = DesignWindow(side);
  state.halfWidth = HalfWidth;
  state.cellSize = CellSize;
  state.boardSize = side;
  state.originX = window.originX;
  state.originY = window.originY;
  if (!state.cells.Resize(CellCount(side))) {
    return false;
  }
  for (std::int32_t i = 0; i < state.cells.size(); ++i) {
    state.cells[i] = CoveredBit;
  }
  return true;
}

// A picture of the client area in device pixels, read a pixel at a time.
struct Picture {
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::function<TColor(std::int32_t x, std::int32_t y)> at;
};

// The pixels in which two pictures of one size differ: how many, and the first, row by row, as
// "(x, y)" (empty when none).
struct PictureDifference {
  std::int32_t count = 0;
  std::string first;
};

inline PictureDifference DifferingPixels(const Picture& a, const Picture& b) {
  PictureDifference difference;
  for (std::int32_t y = 0; y < a.height; ++y) {
    for (std::int32_t x = 0; x < a.width; ++x) {
      if (a.at(x, y) != b.at(x, y) && difference.count++ == 0) {
        difference.first = "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
      }
    }
  }
  return difference;
}

// The device pixel that a client coordinate lands on at the ratio.
inline std::int32_t DevicePixel(double ratio, std::int32_t client) {
  return static_cast<std::int32_t>(std::floor(ratio * client + 0.5));
}

// The hexagons of the board's cells as its painting draws them, in client pixels, row by row.
inline std::vector<std::vector<std::vector<Point>>> HexagonsByRow(const GameState& state) {
  RecordingCanvas recording;
  PaintBoard(recording, state, DefaultColors());
  std::vector<std::vector<std::vector<Point>>> rows(RowCount(state.boardSize));
  std::size_t row = 0;
  for (const RecordingCanvas::Call& call : recording.calls()) {
    if (call.op != RecordingCanvas::Op::Polygon) {
      continue;
    }
    if (rows[row].size() == static_cast<std::size_t>(RowLength(state.boardSize, row))) {
      ++row;
    }
    rows[row].push_back(call.points);
  }
  return rows;
}

// Across the middle of each row's vertical sides, every black run is a side: the row's cells'
// left sides and its last cell's right side. Describes each row whose sides are not all
// `sideWidth` device pixels wide, or not all there, or not where the classic sides (a ratio of
// 1: the pixel right of each side's points) lie scaled, within a device pixel; empty when every
// row's are.
inline std::vector<std::string> UnevenSides(const Picture& picture, const GameState& state,
                                            double ratio, std::int32_t sideWidth) {
  std::vector<std::string> uneven;
  const auto rows = HexagonsByRow(state);
  for (std::size_t row = 0; row < rows.size(); ++row) {
    // Vertices 1 and 2 end the left side, 4 and 5 the right one.
    std::vector<std::int32_t> sides;
    for (const std::vector<Point>& hexagon : rows[row]) {
      sides.push_back(hexagon[1].x);
    }
    sides.push_back(rows[row].back()[4].x);
    const std::vector<Point>& first = rows[row].front();
    const std::int32_t y = (DevicePixel(ratio, first[1].y) + DevicePixel(ratio, first[2].y)) / 2;
    std::vector<std::int32_t> starts;
    std::vector<std::int32_t> widths;
    for (std::int32_t x = 0; x < picture.width; ++x) {
      const bool black = picture.at(x, y) == clBlack;
      if (black && (x == 0 || picture.at(x - 1, y) != clBlack)) {
        starts.push_back(x);
        widths.push_back(0);
      }
      if (black) {
        ++widths.back();
      }
    }
    bool even = widths.size() == sides.size();
    for (std::size_t i = 0; even && i < widths.size(); ++i) {
      const double middle = starts[i] + widths[i] / 2.0;
      even = widths[i] == sideWidth && std::abs(middle - ratio * (sides[i] + 0.5)) <= 1;
    }
    if (!even) {
      std::string described = "row " + std::to_string(row) + " at device y " + std::to_string(y) +
                              ": " + std::to_string(widths.size()) + " sides, at";
      for (std::size_t i = 0; i < widths.size(); ++i) {
        described += " " + std::to_string(starts[i]) + "+" + std::to_string(widths[i]);
      }
      uneven.push_back(described);
    }
  }
  return uneven;
}

// The pixels that either picture counts (the board's, or its black lines') and the other does
// not count within `reach` device pixels, once the classic picture (a ratio of 1) is scaled to
// the ratio: its pixel (x, y) covering the device pixels from (x, y) to (x + 1, y + 1) scaled.
// Counts them, and describes the first.
inline std::int32_t OffTheScaledPicture(const Picture& scaled, const Picture& classic, double ratio,
                                        const std::function<bool(TColor)>& counts,
                                        std::int32_t reach, std::string& first) {
  const std::int32_t width = scaled.width;
  const std::int32_t height = scaled.height;
  std::vector<bool> inClassic(static_cast<std::size_t>(width) * height);
  for (std::int32_t y = 0; y < classic.height; ++y) {
    for (std::int32_t x = 0; x < classic.width; ++x) {
      if (!counts(classic.at(x, y))) {
        continue;
      }
      for (std::int32_t dy = DevicePixel(ratio, y); dy < DevicePixel(ratio, y + 1); ++dy) {
        for (std::int32_t dx = DevicePixel(ratio, x); dx < DevicePixel(ratio, x + 1); ++dx) {
          if (dx < width && dy < height) {
            inClassic[static_cast<std::size_t>(dy) * width + dx] = true;
          }
        }
      }
    }
  }
  std::vector<bool> inScaled(inClassic.size());
  for (std::int32_t y = 0; y < height; ++y) {
    for (std::int32_t x = 0; x < width; ++x) {
      inScaled[static_cast<std::size_t>(y) * width + x] = counts(scaled.at(x, y));
    }
  }
  const auto within = [&](const std::vector<bool>& picture, std::int32_t x, std::int32_t y) {
    for (std::int32_t dy = std::max(y - reach, 0); dy <= std::min(y + reach, height - 1); ++dy) {
      for (std::int32_t dx = std::max(x - reach, 0); dx <= std::min(x + reach, width - 1); ++dx) {
        if (picture[static_cast<std::size_t>(dy) * width + dx]) {
          return true;
        }
      }
    }
    return false;
  };
  std::int32_t count = 0;
  const auto note = [&](const char* what, std::int32_t x, std::int32_t y) {
    if (count++ == 0) {
      first =
          std::string(what) + " at device (" + std::to_string(x) + ", " + std::to_string(y) + ")";
    }
  };
  for (std::int32_t y = 0; y < height; ++y) {
    for (std::int32_t x = 0; x < width; ++x) {
      const std::size_t at = static_cast<std::size_t>(y) * width + x;
      if (inScaled[at] && !within(inClassic, x, y)) {
        note("drawn, not in the classic picture", x, y);
      }
      if (inClassic[at] && !within(inScaled, x, y)) {
        note("in the classic picture, not drawn", x, y);
      }
    }
  }
  return count;
}

}  // namespace sotomin::testing
