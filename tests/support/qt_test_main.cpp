// Test entry point: a QApplication on the offscreen platform, so widget and
// timer tests run without a display.
#include <gtest/gtest.h>

#include <QApplication>

#include "platform/msg_box_window.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // A test that installs no handler of its own meets the real box.
  Msg_Use_Real_Boxes();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
