#pragma once
// The Channel Information editor window: the 200 channels in a grid, edited
// cell by cell through a text box or a list floated over the cell, with the
// factory channels, Clear, the image-file dialogs and the window's own
// transfer of the channel and name areas.

#include <memory>

#include "editors/channel/chann_record.h"
#include "editors/editor_window.h"

class Vb_Combo;
class Vb_Grid;
class Vb_Text;
class Chann_Link;

class frm_chann : public Editor_Window {
  Q_OBJECT
public:
  frm_chann();
  ~frm_chann() override;

  Vb_Grid* MSF_Chann = nullptr;
  Vb_Text* Text_Edit = nullptr;
  Vb_Combo* Combo_edit = nullptr;
  QPushButton* Command_Clear = nullptr;

  Chann_Link* Engine() const;
  // The edit state and the commit rules of the grid's cells.
  Chann_Edit& Edit() { return *edit_; }
  Chann_Cells& Cells() { return *cells_; }

  // Every row from the image (load, activation, Default, after a read).
  void Full_Redraw();
  void Row_Show(int r);

  // Handlers (the other buttons' are the frame's).
  void Command_Clear_Click();
  void MSF_Chann_Click();
  void MSF_Chann_LeaveCell();
  void Cell_Edit();
  void Combo_edit_Click();
  void Combo_edit_Change();
  void Combo_edit_GotFocus();
  void Combo_edit_KeyPress(int& key);
  void Text_Edit_KeyPress(int& key);

protected:
  void Form_Load() override;
  void Form_Activate() override;
  void Form_GotFocus() override;
  void Default_Area() override;
  void Show_Image() override { Full_Redraw(); }
  // Default drops the open cell edit, as every window's does, and the cell
  // forgets it, so that no later leave of the cell stores it over the
  // factory channels.
  void End_Edits_For_Default() override;

private:
  void Place_Editor(QWidget* w, bool full_height);
  void Widen_Columns();
  void Hide_Editors_And_Empty();

  std::unique_ptr<Chann_Cells> cells_;
  std::unique_ptr<Chann_Edit> edit_;
};
