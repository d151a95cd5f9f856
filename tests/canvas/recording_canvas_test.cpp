/*
 * Checks text measuring with fixed metrics, then the log a recording canvas keeps: setters,
 * shapes, measurements, text output and flushes go into one list in call order, until Clear
 * empties it.
 */
#include "canvas/recording_canvas.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace sotomin {
namespace {

using Op = RecordingCanvas::Op;

TEST(RecordingCanvasTest, MeasuresTextAsThe13PixelSansSerif) {
  RecordingCanvas canvas;
  EXPECT_EQ(canvas.TextWidth(""), 0);
  EXPECT_EQ(canvas.TextWidth("X"), 6);
  // Seven letters at 6 pixels give 42; counting the 14 UTF-8 bytes would give 84.
  EXPECT_EQ(canvas.TextWidth("Сотомин"), 42);  // characters, not UTF-8 bytes
  EXPECT_EQ(canvas.TextHeight(""), 13);
  EXPECT_EQ(canvas.TextHeight("6"), 13);
}

TEST(RecordingCanvasTest, KeepsEveryCallInOrderWithItsArguments) {
  RecordingCanvas canvas;
  const std::array<Point, 3> points = {{{1, 2}, {3, 4}, {5, 6}}};
  canvas.SetPenWidth(2);
  canvas.SetPenColor(clGray);
  canvas.SetBrushColor(0x00A0A0A0);
  canvas.SetFontColor(clRed);
  canvas.Polygon(points);
  canvas.Polyline(points);
  canvas.TextWidth("42");
  canvas.TextHeight("42");
  canvas.TextOut(-7, 9, "42");
  canvas.Flush();

  const std::vector<Point> shape(points.begin(), points.end());
  const std::vector<RecordingCanvas::Call>& calls = canvas.calls();
  // Measuring and flushing are logged as well, so ten calls make ten entries. ASSERT stops the
  // test here, since a shorter list would be indexed past its end.
  ASSERT_EQ(calls.size(), 10u);
  EXPECT_EQ(calls[0].op, Op::PenWidth);
  EXPECT_EQ(calls[0].value, 2);
  EXPECT_EQ(calls[1].op, Op::PenColor);
  EXPECT_EQ(calls[1].value, clGray);
  EXPECT_EQ(calls[2].op, Op::BrushColor);
  EXPECT_EQ(calls[2].value, 0x00A0A0A0);
  EXPECT_EQ(calls[3].op, Op::FontColor);
  EXPECT_EQ(calls[3].value, clRed);
  EXPECT_EQ(calls[4].op, Op::Polygon);
  EXPECT_EQ(calls[4].points, shape);
  EXPECT_EQ(calls[5].op, Op::Polyline);
  EXPECT_EQ(calls[5].points, shape);
  EXPECT_EQ(calls[6].op, Op::TextWidth);
  // A measurement logs its result beside the text: two characters at 6 pixels make 12.
  EXPECT_EQ(calls[6].value, 12);
  EXPECT_EQ(calls[6].text, "42");
  EXPECT_EQ(calls[7].op, Op::TextHeight);
  EXPECT_EQ(calls[7].value, 13);
  EXPECT_EQ(calls[8].op, Op::TextOut);
  // The text's position is kept as a single point.
  EXPECT_EQ(calls[8].points, (std::vector<Point>{{-7, 9}}));
  EXPECT_EQ(calls[8].text, "42");
  EXPECT_EQ(calls[9].op, Op::Flush);

  canvas.Clear();
  EXPECT_TRUE(canvas.calls().empty());
}

}  // namespace
}  // namespace sotomin
