/*
 * Checks how CellStore keeps its size, block and bytes when the heap grants or refuses memory. The
 * fixture's store gets its memory through TestHeap::Reallocate, and a test sets the shared counter
 * grantsLeft to 0 to make the heap refuse from then on. The last test builds a store without
 * naming a heap.
 */
#include "board/cell_store.h"

#include <gtest/gtest.h>

#include "tests/support/test_heap.h"

namespace sotomin {
namespace {

using testing::TestHeap;

class CellStoreTest : public ::testing::Test {
 protected:
  // The counter is static and outlives a test, so one that left it at 0 would starve the next
  // without this reset.
  void SetUp() override { TestHeap::grantsLeft = 1000; }
  CellStore store_{&TestHeap::Reallocate};
};

void Fill(CellStore& store, CellByte first) {
  for (std::int32_t i = 0; i < store.size(); ++i) {
    store[i] = static_cast<CellByte>(first + i);
  }
}

TEST_F(CellStoreTest, StartsEmpty) {
  EXPECT_TRUE(store_.empty());
  EXPECT_EQ(store_.size(), 0);
}

TEST_F(CellStoreTest, GrowingKeepsTheOldBytes) {
  ASSERT_TRUE(store_.Resize(7));
  Fill(store_, 1);
  ASSERT_TRUE(store_.Resize(61));
  EXPECT_EQ(store_.size(), 61);
  for (std::int32_t i = 0; i < 7; ++i) {
    EXPECT_EQ(store_[i], i + 1);
  }
}

TEST_F(CellStoreTest, RefusedResizeKeepsBlockSizeAndBytes) {
  ASSERT_TRUE(store_.Resize(61));
  Fill(store_, 3);
  const CellByte* before = store_.data();
  TestHeap::grantsLeft = 0;
  EXPECT_FALSE(store_.Resize(29701));
  // A store that let go of its old block on a refusal would lose the 61 bytes.
  EXPECT_EQ(store_.data(), before);
  EXPECT_EQ(store_.size(), 61);
  for (std::int32_t i = 0; i < 61; ++i) {
    EXPECT_EQ(store_[i], static_cast<CellByte>(3 + i));
  }
}

TEST_F(CellStoreTest, RefusedFirstResizeLeavesTheStoreEmpty) {
  TestHeap::grantsLeft = 0;
  EXPECT_FALSE(store_.Resize(7));
  EXPECT_TRUE(store_.empty());
  EXPECT_EQ(store_.size(), 0);
}

TEST_F(CellStoreTest, SameSizeKeepsTheBlock) {
  ASSERT_TRUE(store_.Resize(469));
  const CellByte* before = store_.data();
  TestHeap::grantsLeft = 0;
  // Success with no grants left shows that an equal size needs nothing from the heap.
  EXPECT_TRUE(store_.Resize(469));
  EXPECT_EQ(store_.data(), before);
}

TEST_F(CellStoreTest, ReleaseEmptiesAndAllowsANewBlock) {
  ASSERT_TRUE(store_.Resize(61));
  store_.Release();
  EXPECT_TRUE(store_.empty());
  EXPECT_EQ(store_.size(), 0);
  ASSERT_TRUE(store_.Resize(7));
  EXPECT_EQ(store_.size(), 7);
}

// The heap is never asked for zero bytes, which it may answer by freeing the block.
TEST_F(CellStoreTest, ResizeToNothingReleasesTheBlock) {
  ASSERT_TRUE(store_.Resize(61));
  TestHeap::grantsLeft = 0;
  EXPECT_TRUE(store_.Resize(0));
  EXPECT_TRUE(store_.empty());
  EXPECT_EQ(store_.size(), 0);
}

TEST(CellStoreDefaultHeapTest, ResizesWithTheStandardHeap) {
  CellStore store;
  ASSERT_TRUE(store.Resize(271));
  EXPECT_FALSE(store.empty());
  EXPECT_EQ(store.size(), 271);
}

}  // namespace
}  // namespace sotomin
