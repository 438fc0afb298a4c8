/*
 * Puts the engine's progress into the window's bar and count label. Hiding the bar also sets its
 * value back to zero.
 */
#include "link/bar_view.h"

#include <QLabel>
#include <QProgressBar>

void Bar_View::Show_Bar(int percent) {
  ProgressBar1->setVisible(true);
  ProgressBar1->setValue(percent);
}

void Bar_View::Hide_Bar() {
  ProgressBar1->setVisible(false);
  ProgressBar1->setValue(0);
}

void Bar_View::Zero_Bar() { ProgressBar1->setValue(0); }

void Bar_View::Set_Count(const QString& text) { Label_tr_count->setText(text); }
