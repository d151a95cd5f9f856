/*
 * Checks how the hexagon board is drawn by painting on a RecordingCanvas and comparing the calls
 * it logs instead of pixels. Separate tests pin where the shapes land, which colours and text a
 * cell gets in each phase of the game, and that painting the board amounts to painting its cells
 * in turn. Describe turns a logged call into a short line that leaves out its points, so tests
 * that care about position compare the points on their own. The painting tests call SetUpBoard
 * first, because it zeroes the cells, and set bytes and phase flags after it.
 */
#include "view/painter.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "board/geometry.h"
#include "canvas/recording_canvas.h"
#include "test_board.h"

namespace sotomin {
namespace {

using Op = RecordingCanvas::Op;

// Colours without a case print as decimal numbers, so entry 8 of TestColors reads "brush 108". Its
// values must stay clear of the three named colours, or they would print as words.
std::string ColourName(std::int64_t colour) {
  switch (colour) {
    case clBlack:
      return "black";
    case clGray:
      return "gray";
    case clRed:
      return "red";
    default:
      return std::to_string(colour);
  }
}

std::string Describe(const RecordingCanvas::Call& call) {
  switch (call.op) {
    case Op::PenWidth:
      return "pen width " + std::to_string(call.value);
    case Op::PenColor:
      return "pen " + ColourName(call.value);
    case Op::BrushColor:
      return "brush " + ColourName(call.value);
    case Op::FontColor:
      return "font " + ColourName(call.value);
    case Op::Polygon:
      return "polygon";
    case Op::Polyline:
      return "polyline";
    case Op::TextWidth:
      return "text width '" + call.text + "'";
    case Op::TextHeight:
      return "text height '" + call.text + "'";
    case Op::TextOut:
      return "text out '" + call.text + "'";
    case Op::Flush:
      return "flush";
  }
  // Reached only by an op that has no case above. With no default in the switch, a compiler that
  // warns about unhandled enumerators can point out a new op.
  return "?";
}

// Keeps the order of the calls, so a failed comparison prints both sequences in readable form.
std::vector<std::string> Describe(const std::vector<RecordingCanvas::Call>& calls) {
  std::vector<std::string> lines;
  for (const RecordingCanvas::Call& call : calls) {
    lines.push_back(Describe(call));
  }
  return lines;
}

// Returns the first match in painting order, or null. That is enough after one PaintCell, which
// draws one polygon, one polyline and at most one text; after PaintBoard it would find only the
// first cell's. The result points into the canvas's list, so finish painting before looking up.
const RecordingCanvas::Call* FindCall(const RecordingCanvas& canvas, Op op) {
  for (const RecordingCanvas::Call& call : canvas.calls()) {
    if (call.op == op) {
      return &call;
    }
  }
  return nullptr;
}

// The order matters as much as the values, since the painter picks by index: 0 to 6 for an opened
// cell with that count, 7 for a mine, 8 for a covered cell.
TEST(DefaultColorsTest, FillsByCountThenMineThenCovered) {
  const ColorTable expected = {0x00A0FFFF, 0x009FF3FF, 0x009FE8FF, 0x009FDBFF, 0x009FCFFF,
                               0x009FB8FF, 0x009F9FFF, 0x000000FF, 0x00A0A0A0};
  EXPECT_EQ(DefaultColors(), expected);
}

// Rows lie 18 pixels apart, one and a half times the cell size of 12, below an origin at 34. Row 9
// on Medium thus has its top at 34 + 9 * 18 = 196, and its other vertices 6, 18 and 24 pixels
// lower, at 202, 214 and 220.
struct PlacementCase {
  const char* name;
  std::int32_t boardSize;
  Cell cell;
  std::array<Point, 6> vertices;  // top, upper left, lower left, bottom, lower right, upper right
  Point text;                     // a one-character text: 6 x 13 pixels
};

// The right-hand vertices show the two truncations (179, not 180, on Medium (0, 0)), the texts
// the single one (447, not 446, on Medium (18, 9)).
// clang-format off
const PlacementCase PlacementCases[] = {
    {"Medium first cell",          10, {0, 0},
     {{{169, 34}, {159, 40}, {159, 52}, {169, 58}, {179, 52}, {179, 40}}},       {166, 40}},
    {"Medium end of middle row",   10, {18, 9},
     {{{449, 196}, {439, 202}, {439, 214}, {449, 220}, {459, 214}, {459, 202}}}, {447, 202}},
    {"Medium start of middle row", 10, {0, 9},
     {{{76, 196}, {66, 202}, {66, 214}, {76, 220}, {86, 214}, {86, 202}}},       {73, 202}},
    {"Medium lower band",          10, {3, 15},
     {{{200, 304}, {189, 310}, {189, 322}, {200, 328}, {210, 322}, {210, 310}}}, {198, 310}},
    {"Easy centre",                 5, {4, 4},
     {{{158, 106}, {148, 112}, {148, 124}, {158, 130}, {168, 124}, {168, 112}}}, {156, 112}},
    {"Hard start of middle row",   13, {0, 12},
     {{{77, 250}, {66, 256}, {66, 268}, {77, 274}, {87, 268}, {87, 256}}},       {73, 256}},
};
// clang-format on

TEST(PaintCellTest, PlacesHexagonAndTextOnPresetBoards) {
  for (const PlacementCase& c : PlacementCases) {
    SCOPED_TRACE(c.name);
    GameState state;
    ASSERT_TRUE(SetUpBoard(state, c.boardSize));
    // The count must not be 0: an opened blank cell draws no text, and the TextOut lookup below
    // would give null.
    state.At(c.cell) = 1;  // opened, count 1
    RecordingCanvas canvas;
    PaintCell(canvas, state, DefaultColors(), c.cell);

    const RecordingCanvas::Call* polygon = FindCall(canvas, Op::Polygon);
    const RecordingCanvas::Call* polyline = FindCall(canvas, Op::Polyline);
    const RecordingCanvas::Call* text = FindCall(canvas, Op::TextOut);
    // These guard the dereferences below. A failed one ends the whole test, not just this case.
    ASSERT_NE(polygon, nullptr);
    ASSERT_NE(polyline, nullptr);
    ASSERT_NE(text, nullptr);
    const std::vector<Point> vertices(c.vertices.begin(), c.vertices.end());
    EXPECT_EQ(polygon->points, vertices);
    EXPECT_EQ(polyline->points, vertices);
    EXPECT_EQ(text->points, std::vector<Point>{c.text});
  }
}

// Distinct fills, so that the calls show which entry was taken.
const ColorTable TestColors = {100, 101, 102, 103, 104, 105, 106, 107, 108};

struct PhaseCase {
  const char* name;
  // As the cases use it, 0x08 means covered, 0x10 flagged, and the low three bits hold the count,
  // or 7 for a mine: 0x1F = 0x10 + 0x08 + 7 is a flagged mine.
  CellByte byte;
  // Overrides the byte: 0x07 has no covered bit, yet before the first open it is painted as
  // covered, with entry 108.
  bool firstMove;
  bool gameOver;
  // Brush calls in order. The last one is in force when the polygon is drawn, so a mine shown at
  // the end of the game ends up with 107 even where 108 was set first.
  std::vector<std::string> fill;
  // Empty means that text is not even measured. An opened mine after the end differs: it goes
  // through the same calls with an empty string.
  std::vector<std::string> text;
};

// The same in every phase. The polyline gets the polygon's six vertices and does not close itself,
// so the black line covers five edges and the one from upper right to top keeps the gray pen.
const std::vector<std::string> Outline = {"pen width 2", "pen gray",    "polygon",
                                          "pen black",   "pen width 1", "polyline"};

// Takes the fonts by value so that it can append to them. Both measurements come before the
// drawing, as the text's place depends on its size.
std::vector<std::string> TextCalls(std::vector<std::string> fonts, const std::string& text) {
  fonts.push_back("text width '" + text + "'");
  fonts.push_back("text height '" + text + "'");
  fonts.push_back("text out '" + text + "'");
  return fonts;
}

// clang-format off
const PhaseCase PhaseCases[] = {
    {"before first open, safe", 0x00, true,  false, {"brush 108"}, {}},
    {"before first open, mine", 0x07, true,  false, {"brush 108"}, {}},
    {"running, covered",        0x0B, false, false, {"brush 108"}, {}},
    {"running, covered mine",   0x0F, false, false, {"brush 108"}, {}},
    {"running, flagged",        0x1B, false, false, {"brush 108"},
     TextCalls({"font black", "font red"}, "X")},
    {"running, flagged mine",   0x1F, false, false, {"brush 108"},
     TextCalls({"font black", "font red"}, "X")},
    {"running, opened blank",   0x00, false, false, {"brush 100"}, {}},
    {"running, opened 1",       0x01, false, false, {"brush 101"},
     TextCalls({"font black"}, "1")},
    {"running, opened 6",       0x06, false, false, {"brush 106"},
     TextCalls({"font black"}, "6")},
    {"over, covered",           0x0C, false, true,  {"brush 108"}, {}},
    {"over, covered mine",      0x0F, false, true,  {"brush 108", "brush 107"}, {}},
    {"over, flagged",           0x1C, false, true,  {"brush 108"},
     TextCalls({"font black", "font red", "font black"}, "X")},
    {"over, flagged mine",      0x1F, false, true,  {"brush 108", "brush 107"},
     TextCalls({"font black", "font red", "font black"}, "X")},
    {"over, opened blank",      0x00, false, true,  {"brush 100"}, {}},
    {"over, opened 3",          0x03, false, true,  {"brush 103"},
     TextCalls({"font black", "font black"}, "3")},
    {"over, opened mine",       0x07, false, true,  {"brush 107", "brush 107"},
     TextCalls({"font black", "font black"}, "")},
};
// clang-format on

TEST(PaintCellTest, FillOutlineAndTextFollowTheCellAndThePhase) {
  for (const PhaseCase& c : PhaseCases) {
    SCOPED_TRACE(c.name);
    GameState state;
    ASSERT_TRUE(SetUpBoard(state, 5));
    state.firstMove = c.firstMove;
    state.gameOver = c.gameOver;
    const Cell cell{2, 3};
    state.At(cell) = c.byte;
    RecordingCanvas canvas;
    PaintCell(canvas, state, TestColors, cell);

    // Text comes last, or the filled polygon would cover it.
    std::vector<std::string> expected = c.fill;
    expected.insert(expected.end(), Outline.begin(), Outline.end());
    expected.insert(expected.end(), c.text.begin(), c.text.end());
    // Once drawn, the cell goes to the screen at once, in one window update.
    expected.push_back("flush");
    EXPECT_EQ(Describe(canvas.calls()), expected);
  }
}

TEST(PaintBoardTest, PaintsEveryCellOnceInStoreOrder) {
  GameState state;
  ASSERT_TRUE(SetUpBoard(state, 3));
  // Remainders 0 to 6 are all opened counts, never a mine. On side 3 the indices of touching cells
  // differ by 1, 3, 4 or 5, so no two of them share a remainder.
  for (std::int32_t i = 0; i < state.cells.size(); ++i) {
    state.cells[i] = static_cast<CellByte>(i % 7);  // a different text on neighbouring cells
  }
  RecordingCanvas board;
  PaintBoard(board, state, DefaultColors());

  RecordingCanvas cells;
  std::int32_t index = 0;
  for (const Cell cell : CellsInStoreOrder(state.boardSize)) {
    // Ties the helper's row by row order to CellIndex, so that "store order" here means the order
    // of the cell array itself.
    ASSERT_EQ(CellIndex(state.boardSize, cell), index++);
    PaintCell(cells, state, DefaultColors(), cell);
  }
  // Stops before the loop could index past the shorter list. PaintBoard may add no calls of its
  // own, not even a closing flush: each cell already brings one.
  ASSERT_EQ(board.calls().size(), cells.calls().size());
  for (std::size_t i = 0; i < board.calls().size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Describe(board.calls()[i]), Describe(cells.calls()[i]));
    EXPECT_EQ(board.calls()[i].points, cells.calls()[i].points);
  }
}

}  // namespace
}  // namespace sotomin
