/*
 * Tests the application's dialogs through the Program_Test fixture: the About box, the
 * model-select dialog, and the Open and Save file dialogs of each editor. Each test drives the
 * forms by calling their click handlers or clicking their buttons. It then checks widget texts,
 * the shared globals Lang_Flag, Band_Type and Band_Limits, and the message boxes recorded in
 * rec.calls. Let_Events_Run is called between a click and the checks that depend on it.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <string>

#include "app/about_box.h"
#include "app/form_type.h"
#include "data/shared_state.h"
#include "editors/alignment/frm_adj_txp.h"
#include "editors/channel/frm_chann.h"
#include "editors/channel/frm_fm.h"
#include "editors/options/frm_option.h"
#include "editors/signalling/frm_2tone.h"
#include "editors/signalling/frm_5tone.h"
#include "editors/signalling/frm_dtmf.h"
#include "files/file_dialogs.h"
#include "support/app_fixture.h"

using FrameDialogs = Program_Test;

TEST_F(FrameDialogs, AboutBoxTextsFollowTheLanguageAndSysInfoIsUnavailableHere) {
  w->about_Click();
  frmAbout* a = Forms::Find<frmAbout>();
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->cmdOk->text(), "Confirm");
  EXPECT_EQ(a->cmdSysInfo->text(), "System Information(&S)...");
  EXPECT_EQ(a->lblTitle->text(), About_Text[0]);
  // System Information must raise exactly one message box, with no icon and only an OK button.
  a->cmdSysInfo_Click();
  ASSERT_EQ(rec.calls.size(), 1u);
  EXPECT_EQ(rec.calls[0].text, QString::fromUtf8("此时系统信息不可用"));
  EXPECT_EQ(rec.calls[0].icon, Msg_Icon::None);
  EXPECT_EQ(rec.calls[0].buttons, Msg_Buttons::Ok);
  a->cmdOk_Click();
  // Confirm closes the About box, so it can no longer be found.
  EXPECT_EQ(Forms::Find<frmAbout>(), nullptr);

  // The About box captions itself in the current language, whatever the
  // shared texts held before.
  Lang_Flag = -1;
  // With Lang_Flag at -1, reopening the box captions it in Chinese.
  w->about_Click();
  a = Forms::Find<frmAbout>();
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->cmdOk->text(), QString::fromUtf8("确定"));
  EXPECT_EQ(a->cmdSysInfo->text(), QString::fromUtf8("系统信息(&S)..."));
}

TEST_F(FrameDialogs, ModelDialogSetsTheFirstBandLimits) {
  // Band_Type 1 preselects combo index 1, whose band is 136 to 174, and loading the dialog already
  // writes those limits.
  Band_Type = 1;
  Form_type* t = Forms::Load<Form_type>();
  EXPECT_EQ(t->windowTitle(), "Model Select");
  EXPECT_EQ(t->Combo_type->count(), 7);
  // The list holds seven entries, and index 3 is blank.
  EXPECT_TRUE(t->Combo_type->itemText(3).isEmpty());
  EXPECT_EQ(t->Combo_type->currentIndex(), 1);
  EXPECT_EQ(t->Label_band->text(), "  136 --  174");
  EXPECT_EQ(Band_Limits[0], 136);
  EXPECT_EQ(Band_Limits[1], 174);
  // Picking index 6 and handling the click changes only the label. Band_Type and the first two
  // Band_Limits change only on Command_enter, which also closes the dialog.
  t->Combo_type->setCurrentIndex(6);
  t->Combo_type_Click();
  EXPECT_EQ(t->Label_band->text(), "  66 --  89");
  t->Command_enter_Click();
  EXPECT_EQ(Band_Type, 6);
  EXPECT_EQ(Band_Limits[0], 66);
  EXPECT_EQ(Band_Limits[1], 89);
  EXPECT_EQ(Band_Limits[2], 136) << "only the first pair changes";
  EXPECT_EQ(Forms::Find<Form_type>(), nullptr);

  Lang_Flag = 1;  // the model dialog is Chinese only for -1
  t = Forms::Load<Form_type>();
  EXPECT_EQ(t->windowTitle(), "Model Select");
  t->Combo_type->setCurrentIndex(0);
  t->Combo_type_Click();
  // Index 0 was picked before Cancel, so Band_Type staying at 6 shows that the pick was dropped.
  t->Command_Cancel_Click();
  EXPECT_EQ(Band_Type, 6) << "Cancel changes nothing";
  Lang_Flag = -1;
  t = Forms::Load<Form_type>();
  EXPECT_EQ(t->windowTitle(), QString::fromUtf8("机型选择"));
  EXPECT_EQ(t->Command_enter->text(), QString::fromUtf8("确 定"));
}

namespace {
// An editor, and the dialogs its Open and Save buttons bring up.
struct Editor_Dialogs {
  // Labels the SCOPED_TRACE output.
  const char* name;
  // Loads the editor's form.
  Editor_Window* (*open)();
  // Finds the loaded dialog and yields null when none is loaded.
  File_Dialog* (*open_dialog)();
  File_Dialog* (*save_dialog)();
};

// Open and Save default to the channel dialogs. Only the alignment editor passes its own.
template <class Window, class Open = Form_open_chann, class Save = Form_save_chann>
Editor_Dialogs Dialogs_Of(const char* name) {
  return {name, []() -> Editor_Window* { return Forms::Load<Window>(); },
          []() -> File_Dialog* { return Forms::Find<Open>(); }, []() -> File_Dialog* { return Forms::Find<Save>(); }};
}

// Whether the dialog is shown, not minimised, in front and active.
bool In_Front(File_Dialog* d) {
  // A dialog hosted in an MDI subwindow counts as in front when that subwindow is the active one.
  // A top-level dialog must instead be the application's active window.
  if (QWidget* host = d->Host())
    return host->isVisible() && !host->isMinimized() && Forms::Mdi_Area()->activeSubWindow() == host;
  return d->isVisible() && !d->isMinimized() && QApplication::activeWindow() == d;
}
}  // namespace

// Each editor's Open and Save bring one dialog up: pressed again, the same
// dialog comes back, holding the name typed into it and the folder chosen,
// in front; pressed while that dialog is minimised, it comes back restored.
TEST_F(FrameDialogs, EachEditorsOpenAndSaveKeepTheirDialogAndBringItBack) {
  const Editor_Dialogs editors[] = {
      Dialogs_Of<frm_chann>("channel"),  Dialogs_Of<frm_FM>("FM"),       Dialogs_Of<frm_option>("option"),
      Dialogs_Of<frm_dtmf>("DTMF"),      Dialogs_Of<frm_2tone>("2-tone"), Dialogs_Of<frm_5tone>("5-tone"),
      Dialogs_Of<frm_Adj_Txp, Form_open_adj, Form_save_adj>("alignment"),
  };
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // Seven editors times two buttons gives fourteen passes.
  for (const Editor_Dialogs& e : editors)
    for (bool open : {true, false}) {
      SCOPED_TRACE(std::string(e.name) + (open ? ", Open" : ", Save"));
      Editor_Window* editor = e.open();
      QPushButton* button = open ? editor->Command_open : editor->Command_save;
      const auto dialog = open ? e.open_dialog : e.save_dialog;
      button->click();
      Let_Events_Run();
      // The QPointer turns null if the dialog is destroyed, which the check after each later click
      // relies on.
      QPointer<File_Dialog> d = dialog();
      ASSERT_NE(d, nullptr);
      EXPECT_TRUE(In_Front(d));
      d->Set_Folder(dir.path());
      d->Text1->setText("typed.name");
      // Reactivating the editor's subwindow takes the dialog out of front, so the next click has
      // to bring it back.
      Forms::Mdi_Area()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(editor->Host()));
      for (const char* how : {"again", "while the dialog is minimised"}) {
        SCOPED_TRACE(how);
        if (std::string(how) != "again") {
          (d->Host() ? d->Host() : d.data())->showMinimized();
          Let_Events_Run();
        }
        button->click();
        Let_Events_Run();
        ASSERT_TRUE(d && !d->Unloaded()) << "the dialog is kept";
        EXPECT_EQ(dialog(), d.data());
        EXPECT_EQ(d->Text1->text(), "typed.name");
        EXPECT_EQ(d->Folder(), QDir(dir.path()).absolutePath());
        EXPECT_TRUE(In_Front(d));
      }
      // Nothing in the pass may raise a message box.
      EXPECT_TRUE(rec.calls.empty());
      // Unloading both forms makes the next pass start from fresh forms.
      d->Unload();
      editor->Unload();
      Let_Events_Run();
    }
}
