#include <gtest/gtest.h>

#include "framework/application.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  if (!GTEST_FLAG_GET(list_tests) && qEnvironmentVariableIsEmpty("DAVERIZE_PRIVATE_DESKTOP")) {
    std::cerr << "Run this through scripts/private-desktop, so that it cannot touch your own desktop and files.\n";
    return 2;
  }
  const framework::Application application(argc, argv);
  return RUN_ALL_TESTS();
}
