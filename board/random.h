#pragma once

#include <cstdint>

namespace sotomin {

// The game's own generator: a 64-bit linear congruential generator whose results are bits 32..62
// of the state. Its sequences are fixed, so a seed, a board side and a mine count fix a layout.
class RandomGenerator {
 public:
  void SeedRandom(std::uint32_t seed);
  std::int32_t NextRandom();

 private:
  std::uint64_t state_ = 0;
};

}  // namespace sotomin
