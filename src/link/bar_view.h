#pragma once
// The view of a window that shows its transfer in a progress bar and a
// count label beside it: the editor frame and the whole-radio dialogs.

#include "link/transfer_view.h"

class QLabel;
class QProgressBar;

class Bar_View : public Transfer_View {
public:
  // Made by the window among its own controls, before the engine shows
  // anything there.
  QProgressBar* ProgressBar1 = nullptr;
  QLabel* Label_tr_count = nullptr;

  void Show_Bar(int percent) override;
  void Hide_Bar() override;
  void Zero_Bar() override;
  void Set_Count(const QString& text) override;

protected:
  ~Bar_View() = default;
};
