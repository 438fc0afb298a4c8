/*
 * Starts the program: prepares the process, creates the application, switches to real message
 * boxes, warns if GBK is missing, then loads the main window and runs the event loop.
 */
#include <QApplication>

#include "mdi_main.h"
#include "platform/code_page.h"
#include "platform/msg_box_window.h"
#include "process_setup.h"

int main(int argc, char** argv) {
  Prepare_Process();
  QApplication app(argc, argv);
  Msg_Use_Real_Boxes();
  QApplication::setApplicationName("CV-R47X");
  if (!Ansi_Available())
    qWarning("GBK code page not available: Chinese channel names cannot be shown or stored");
  auto* main_window = new MDImain;
  main_window->MDIForm_Load();
  const int rc = app.exec();
  delete main_window;
  return rc;
}
