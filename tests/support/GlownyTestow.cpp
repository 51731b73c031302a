#include <clocale>

#include <gtest/gtest.h>

// Like a window toolkit, take the process locale from the environment: ctest runs every core test
// binary under C and under pl_PL.UTF-8, so a locale-dependent parse or format cannot hide.
int main(int argc, char** argv) {
  std::setlocale(LC_ALL, "");
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
