#pragma once
// The FM preset editor: the 16 broadcast presets in a grid, edited through a
// text box floated over the cell, with Read/Write of the radio's FM area
// through the window's own transfer engine (password enforced), Clear,
// Default and the image-file dialogs.

#include "editors/channel/fm_edit.h"
#include "editors/editor_window.h"
#include "link/fm_link.h"

class Vb_Grid;
class Vb_Text;

class frm_FM : public Editor_Window {
  Q_OBJECT
public:
  explicit frm_FM(const Link_Profile& profile = Fm_Link_Profile());

  Fm_Link* Engine() const { return static_cast<Fm_Link*>(Editor_Window::Engine()); }

  Vb_Grid* MSF_Chann = nullptr;
  Vb_Text* Text_Edit = nullptr;
  QPushButton* Command_Clear = nullptr;

  Fm_Edit Edit;  // the edited cell and whether leaving it commits

  // Redraw of every preset row (r = 1..16) or one row from the image.
  void FM_Show();
  void FM_Row_Show(int r);
  // Writes preset r - 1 from the row's two cells; the spare row writes nothing.
  void FM_Row_Save(int r);

  void MSF_Chann_Click();
  void MSF_Chann_LeaveCell();
  void Command_Clear_Click();

protected:
  void Form_Load() override;
  void Form_Activate() override;
  void Form_GotFocus() override;
  void Default_Area() override;
  void Show_Image() override { FM_Show(); }

private:
  void Cell_Edit();
  // Hides the text box and forgets its text: the cells under it were redrawn.
  void Edit_Drop();
  void Lay_Out();
};
