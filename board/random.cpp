#include "board/random.h"

namespace sotomin {

namespace {

// 346 * 2^32 + 20021: a 64-bit multiplier, not the 32-bit 0x015A4E35 with the same digits.
constexpr std::uint64_t Multiplier = 0x0000015A00004E35;

}  // namespace

void RandomGenerator::SeedRandom(std::uint32_t seed) {
  state_ = seed;
}

std::int32_t RandomGenerator::NextRandom() {
  state_ = state_ * Multiplier + 1;
  return static_cast<std::int32_t>((state_ >> 32) & 0x7FFFFFFF);
}

}  // namespace sotomin
