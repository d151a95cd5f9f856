/*
 * Checks the translation of a MessageStyle into the system's message box flags as a plain function
 * call, with no box shown; each row of the table becomes a test named after its box.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

#include "ui/win32/win32_application.h"

namespace sotomin::ui::win32::testing {
namespace {

struct FlagsCase {
  const char* name;
  MessageStyle style;
  // The whole expected word, the sum of its parts: in the table an Error icon gives 0x0010 and
  // task-modal 0x2000, so both together give 0x2010.
  std::uint32_t flags;
};

// GoogleTest finds this by argument type and prints the name in place of the struct's bytes.
void PrintTo(const FlagsCase& box, std::ostream* out) {
  *out << box.name;
}

class MessageBoxFlagsOfTest : public ::testing::TestWithParam<FlagsCase> {};

TEST_P(MessageBoxFlagsOfTest, StyleGivesTheFlags) {
  EXPECT_EQ(MessageBoxFlags(GetParam().style), GetParam().flags);
}

// Every box the program shows, in the style the program gives it (tests/app checks which), with
// the flags it has always had.
INSTANTIATE_TEST_SUITE_P(
    ProgramBoxes, MessageBoxFlagsOfTest,
    ::testing::Values(
        FlagsCase{"Loss", {.icon = MessageIcon::Error, .taskModal = true}, 0x2010},
        FlagsCase{"Win", {.taskModal = true}, 0x2000},
        FlagsCase{"About", {.icon = MessageIcon::Information, .taskModal = true}, 0x2040},
        FlagsCase{"Advertisement", {.icon = MessageIcon::Information, .taskModal = true}, 0x2040},
        FlagsCase{"StartupFailure", {}, 0},
        FlagsCase{"NoMemoryForTheFirstBoard", {.icon = MessageIcon::Error}, 0x0010},
        FlagsCase{"NoMemoryForANewBoard", {.icon = MessageIcon::Error, .taskModal = true}, 0x2010}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sotomin::ui::win32::testing
