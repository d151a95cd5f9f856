#pragma once

#include <cstdint>
#include <vector>

#include "app/main.h"
#include "canvas/canvas.h"
#include "canvas/recording_canvas.h"
#include "view/painter.h"

namespace sotomin::bench {

// A shape of the board's painting, with the pen and the brush it is drawn with.
struct BoardShape {
  bool polygon = false;  // a polyline otherwise
  std::int32_t penWidth = 1;
  TColor penColor = clBlack;
  TColor brushColor = 0;
  std::vector<Point> points;
};

// The shapes that painting the window's board draws, in its order: what a repaint's floor draws.
inline std::vector<BoardShape> BoardShapes(const TfmMain& window) {
  RecordingCanvas recording;
  PaintBoard(recording, window.state, window.colors);
  std::vector<BoardShape> shapes;
  BoardShape pen;
  for (const RecordingCanvas::Call& call : recording.calls()) {
    switch (call.op) {
      case RecordingCanvas::Op::PenWidth:
        pen.penWidth = static_cast<std::int32_t>(call.value);
        break;
      case RecordingCanvas::Op::PenColor:
        pen.penColor = static_cast<TColor>(call.value);
        break;
      case RecordingCanvas::Op::BrushColor:
        pen.brushColor = static_cast<TColor>(call.value);
        break;
      case RecordingCanvas::Op::Polygon:
      case RecordingCanvas::Op::Polyline: {
        BoardShape& shape = shapes.emplace_back(pen);
        shape.polygon = call.op == RecordingCanvas::Op::Polygon;
        shape.points = call.points;
        break;
      }
      default:
        break;
    }
  }
  return shapes;
}

}  // namespace sotomin::bench
