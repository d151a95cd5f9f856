#include <cstdio>

#include <gtest/gtest.h>

// Windows buffers a console program's stdout fully: unbuffered, the output of a test that
// crashes is not lost.
int main(int argc, char** argv) {
  std::setvbuf(stdout, nullptr, _IONBF, 0);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
