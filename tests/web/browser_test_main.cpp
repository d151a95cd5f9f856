#include <gtest/gtest.h>

extern "C" void driver_report(int result);

// GoogleTest in a page: its output goes to the console, and its result to the page, where the
// runner waits for it (the program is suspended while the page runs, so main returns late).
int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  const int result = RUN_ALL_TESTS();
  driver_report(result);
  return result;
}
