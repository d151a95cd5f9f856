#include <algorithm>
#include <chrono>
#include <cstdio>

#include "painted_board.h"
#include "ui/win32/gdi_object.h"

namespace sotomin::ui::win32::testing {
namespace {

// Every GDI object of the process: under Wine a handle's low word finds it whatever its
// generation (GetGuiResources is a stub there).
int LiveGdiHandles() {
  int live = 0;
  for (UINT_PTR index = 0; index < 0x10000; ++index) {
    live += GetObjectType(reinterpret_cast<HGDIOBJ>(index)) != 0 ? 1 : 0;
  }
  return live;
}

constexpr int Cells = 10000;
constexpr int Boards = 1000;

// The Hard board, with a count, a flag and an opened mine on it, so that every kind of cell is
// drawn: hexagons, texts and the empty text.
class HardBoardTest : public PaintedBoardTest {
 protected:
  void SetUp() override {
    PaintedBoardTest::SetUp();
    SetUpBoard(13);
    state_.At({0, 12}) = 3;
    state_.At({5, 5}) = CoveredBit | FlagBit;
    state_.At({6, 6}) = MineCode;
    PumpWaiting();
  }
};

// Once the board has been painted with every kind of cell, painting it again, whole or a cell at
// a time, keeps the same GDI objects: thousands of paints later as many are alive as after the
// first, in the widget layer's counts and in the process's handles alike.
TEST_F(HardBoardTest, LiveGdiObjectsStayFlatOverThousandsOfPaints) {
  form_->Repaint();
  PaintCell(form_->Canvas(), state_, colors_, {0, 12});
  const std::int64_t objectsAfterFirst = CountGdiObjects().Live();
  const int handlesAfterFirst = LiveGdiHandles();
  std::int64_t fewest = objectsAfterFirst;
  std::int64_t most = objectsAfterFirst;
  const auto start = std::chrono::steady_clock::now();

  for (int cell = 0; cell < Cells; ++cell) {
    if (cell % (Cells / Boards) == 0) {
      form_->Repaint();  // the whole board, in the paint event
    }
    // A cell as a rule paints it, outside the paint event.
    PaintCell(form_->Canvas(), state_, colors_, {cell % 25, 12});
    fewest = std::min(fewest, CountGdiObjects().Live());
    most = std::max(most, CountGdiObjects().Live());
  }

  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  std::printf("%d whole boards and %d cells alone painted in %.2f s\n", Boards, Cells,
              took.count());
  EXPECT_EQ(fewest, objectsAfterFirst);
  EXPECT_EQ(most, objectsAfterFirst);
  EXPECT_EQ(LiveGdiHandles(), handlesAfterFirst);
}

TEST_F(HardBoardTest, NoGdiObjectOutlivesTheForm) {
  form_->Repaint();
  PaintCell(form_->Canvas(), state_, colors_, {0, 12});

  form_.reset();

  EXPECT_EQ(CountGdiObjects().Live(), 0);
}

}  // namespace
}  // namespace sotomin::ui::win32::testing
