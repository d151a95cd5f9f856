/*
 * Checks how ReadLevel turns the checked level items and two typed texts into a board side and a
 * number of mines, and how StrToIntDef reads a number or gives its fallback. Tables of cases cover
 * the custom texts and the conversions; plain tests cover presets, precedence and the bound on the
 * custom side.
 */
#include "board/level.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

namespace sotomin {
namespace {

constexpr LevelChecks Custom{.custom = true};

struct CustomCase {
  std::string sizeText;
  std::string numMinesText;
  std::int32_t boardSize;
  std::int32_t numMines;
};

void PrintTo(const CustomCase& custom, std::ostream* out) {
  *out << '"' << custom.sizeText << "\", \"" << custom.numMinesText << '"';
}

class ReadLevelCustomTest : public ::testing::TestWithParam<CustomCase> {};

TEST_P(ReadLevelCustomTest, ClampsAndWritesBack) {
  const CustomCase& c = GetParam();
  const LevelSettings level = ReadLevel(Custom, c.sizeText, c.numMinesText, MaxBoardSize);
  EXPECT_EQ(level.boardSize, c.boardSize);
  EXPECT_EQ(level.numMines, c.numMines);
  // The texts return the numbers in force in plain decimal: "$10" comes back as "16" and "abc" as
  // "2".
  EXPECT_EQ(level.sizeText, std::to_string(c.boardSize));
  EXPECT_EQ(level.numMinesText, std::to_string(c.numMines));
}

// Mines end between 1 and half the cells, rounded down: side 5 has 61 cells, so 31 mines become
// 30, and 0 or -7 become 1. Sides below 2 become 2, whose 7 cells hold at most 3 mines. Text that
// is no number, such as "7 " with its trailing blank, also ends as the smallest side.
INSTANTIATE_TEST_SUITE_P(
    Texts, ReadLevelCustomTest,
    ::testing::Values(
        CustomCase{"10", "43", 10, 43}, CustomCase{"5", "31", 5, 30}, CustomCase{"5", "30", 5, 30},
        CustomCase{"5", "0", 5, 1}, CustomCase{"5", "-7", 5, 1}, CustomCase{"3", "10", 3, 9},
        CustomCase{"1", "43", 2, 3}, CustomCase{"-5", "43", 2, 3}, CustomCase{"", "", 2, 1},
        CustomCase{"abc", "4", 2, 3}, CustomCase{"7 ", "4", 2, 3}, CustomCase{"$10", "4", 16, 4},
        CustomCase{"100", "100000", 100, 14850},
        // 61 cells div 21 mines is 2, not below it: 21 is under half of the cells and stays.
        CustomCase{"5", "21", 5, 21},
        // Sides beyond the largest board are lowered to it
        // before the mines are clamped.
        CustomCase{"101", "14851", 100, 14850}, CustomCase{"100000", "5", 100, 5},
        CustomCase{"2147483647", "2147483647", 100, 14850}, CustomCase{"$FFFFFFFF", "2", 2, 2}));

TEST(ReadLevelTest, Presets) {
  struct Preset {
    LevelChecks checks;
    std::int32_t boardSize;
    std::int32_t numMines;
  };
  // The typed "3" and "1" match no preset, so the results show that a preset ignores and
  // overwrites them.
  for (const Preset& preset : {Preset{{.easy = true}, 5, 10}, Preset{{.medium = true}, 10, 43},
                               Preset{{.hard = true}, 13, 99}}) {
    const LevelSettings level = ReadLevel(preset.checks, "3", "1", MaxBoardSize);
    EXPECT_EQ(level.boardSize, preset.boardSize);
    EXPECT_EQ(level.numMines, preset.numMines);
    EXPECT_EQ(level.sizeText, std::to_string(preset.boardSize));
    EXPECT_EQ(level.numMinesText, std::to_string(preset.numMines));
  }
}

// The order is custom, easy, medium, hard, and the last one checked wins: easy beats custom with
// side 5 instead of 20, and hard beats them all with 99 mines.
TEST(ReadLevelTest, LaterCheckedItemsOverrideEarlierOnes) {
  EXPECT_EQ(ReadLevel({.easy = true, .custom = true}, "20", "20", MaxBoardSize).boardSize, 5);
  EXPECT_EQ(ReadLevel({.easy = true, .medium = true}, "", "", MaxBoardSize).boardSize, 10);
  EXPECT_EQ(
      ReadLevel({.easy = true, .medium = true, .hard = true, .custom = true}, "", "", MaxBoardSize)
          .numMines,
      99);
}

// The screen bounds the custom side alone: a preset keeps its board on any screen.
TEST(ReadLevelTest, CustomSideIsLoweredToTheScreensBound) {
  // Side 30 has 2611 cells, half of which is 1305. Clamped to the typed side 100 instead, the 5000
  // mines would have stayed.
  const LevelSettings custom = ReadLevel(Custom, "100", "5000", 30);
  EXPECT_EQ(custom.boardSize, 30);
  EXPECT_EQ(custom.numMines, 1305) << "the mines clamp to the board in force";
  EXPECT_EQ(custom.sizeText, "30");
  EXPECT_EQ(ReadLevel(Custom, "29", "20", 30).boardSize, 29);
  EXPECT_EQ(ReadLevel(Custom, "7", "5", 2).boardSize, 2);
  EXPECT_EQ(ReadLevel({.hard = true}, "", "", 2).boardSize, 13);
  EXPECT_EQ(ReadLevel({.easy = true}, "", "", 2).numMines, 10);
}

TEST(ReadLevelTest, NothingCheckedGivesTheSmallestBoard) {
  const LevelSettings level = ReadLevel({}, "10", "43", MaxBoardSize);
  EXPECT_EQ(level.boardSize, 2);
  EXPECT_EQ(level.numMines, 1);
}

// A value of -99 marks a refused text; no case converts to a real -99, which would look the same.
struct ConversionCase {
  std::string text;
  std::int32_t value;  // with the fallback -99
};

void PrintTo(const ConversionCase& conversion, std::ostream* out) {
  *out << '"' << conversion.text << '"';
}

class StrToIntDefTest : public ::testing::TestWithParam<ConversionCase> {};

TEST_P(StrToIntDefTest, Converts) {
  EXPECT_EQ(StrToIntDef(GetParam().text, -99), GetParam().value) << '"' << GetParam().text << '"';
}

// Leading blanks and one sign are accepted, but not a tab, a blank after the sign or anything
// after the digits. Values outside 32 bits give the fallback instead of wrapping.
INSTANTIATE_TEST_SUITE_P(
    Decimal, StrToIntDefTest,
    ::testing::Values(ConversionCase{"0", 0}, ConversionCase{"42", 42}, ConversionCase{"007", 7},
                      ConversionCase{"+5", 5}, ConversionCase{" +5", 5},
                      ConversionCase{"   -12", -12}, ConversionCase{"2147483647", 2147483647},
                      ConversionCase{"-2147483648", -2147483647 - 1},
                      ConversionCase{"2147483648", -99}, ConversionCase{"-2147483649", -99},
                      ConversionCase{"99999999999999999999", -99}, ConversionCase{"", -99},
                      ConversionCase{"   ", -99}, ConversionCase{"+", -99},
                      ConversionCase{"-", -99}, ConversionCase{"+ 5", -99},
                      ConversionCase{"5 ", -99}, ConversionCase{"5x", -99},
                      ConversionCase{"12abc", -99}, ConversionCase{"\t5", -99},
                      ConversionCase{"1.5", -99}, ConversionCase{"--5", -99}));

// The prefixes $, x and 0x allow no sign. The digits fill 32 bits, so $80000000 is the lowest
// integer and $FFFFFFFF is -1. Leading zeros do not count towards that limit: $0000000010 gives
// 16, while $100000000 needs 33 bits and is refused.
INSTANTIATE_TEST_SUITE_P(
    Hexadecimal, StrToIntDefTest,
    ::testing::Values(
        ConversionCase{"$10", 16}, ConversionCase{"x1f", 31}, ConversionCase{"X1F", 31},
        ConversionCase{"0x10", 16}, ConversionCase{"0XaB", 171}, ConversionCase{"  $ff", 255},
        ConversionCase{"$7FFFFFFF", 2147483647}, ConversionCase{"$80000000", -2147483647 - 1},
        ConversionCase{"$FFFFFFFF", -1}, ConversionCase{"$0000000010", 16},
        ConversionCase{"$100000000", -99}, ConversionCase{"$", -99}, ConversionCase{"0x", -99},
        ConversionCase{"x", -99}, ConversionCase{"-$5", -99}, ConversionCase{"+$5", -99},
        ConversionCase{"-0x5", -99}, ConversionCase{"$5 ", -99}, ConversionCase{"$ 5", -99},
        ConversionCase{"$g", -99}, ConversionCase{"0x0x5", -99}));

}  // namespace
}  // namespace sotomin
