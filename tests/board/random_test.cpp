/*
 * Pins the generator to fixed draws for given seeds, so that a seed keeps standing for one board
 * layout.
 */
#include "board/random.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace sotomin {
namespace {

std::vector<std::int32_t> Draws(std::uint32_t seed, int count) {
  RandomGenerator random;
  random.SeedRandom(seed);
  std::vector<std::int32_t> draws;
  for (int i = 0; i < count; ++i) {
    draws.push_back(random.NextRandom());
  }
  return draws;
}

TEST(RandomTest, SequenceAfterSeedOne) {
  EXPECT_EQ(Draws(1, 7), (std::vector<std::int32_t>{346, 13854878, 1621890440, 816282396,
                                                    1778554774, 821126358, 1407482132}));
}

TEST(RandomTest, SequenceAfterSeedZero) {
  // A zero state does not stay stuck at zero: the second draw is already the 346 that seed 1 gives
  // first.
  EXPECT_EQ(Draws(0, 2), (std::vector<std::int32_t>{0, 346}));
}

// The seed fills all 32 low bits of the state; the high result bit is always masked off.
TEST(RandomTest, SequenceAfterTheLargestSeed) {
  EXPECT_EQ(Draws(0xFFFFFFFF, 3), (std::vector<std::int32_t>{19674, 386986254, 633379648}));
}

TEST(RandomTest, ReseedingRestartsTheSequence) {
  RandomGenerator random;
  random.SeedRandom(1);
  random.NextRandom();
  random.NextRandom();
  // Two draws have moved the state on, so 346 can only come back if seeding replaces that state
  // entirely.
  random.SeedRandom(1);
  EXPECT_EQ(random.NextRandom(), 346);
}

}  // namespace
}  // namespace sotomin
