// Test entry point for the parts without windows: a QCoreApplication, so
// their timers and serial events run, and nothing of Qt's GUI is linked.
#include <gtest/gtest.h>

#include <QCoreApplication>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
