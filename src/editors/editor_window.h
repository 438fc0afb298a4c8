#pragma once
// The frame every editor window is built on (Editor_Window): its engine,
// the six command buttons (Read, Write, Default, Open, Save, Close) with
// their refusals while a transfer runs, the close box's question, the
// unload, the file dialogs Open, Save and Close work on, the read/write
// password box and the file-request poll. Each editor supplies only what
// sets it apart: its controls, its engine's profile, its factory defaults
// and their redraw, its texts (Editor_Rules). Beside it,
// what the windows do alike around their transfer: the progress bar,
// refusals while busy, locking the controls, serving the file requests that
// the file dialogs leave for them.

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <cstdint>
#include <functional>

#include "data/factory_codes.h"
#include "link/bar_view.h"
#include "link/link_engine.h"
#include "link/link_texts.h"
#include "link/password_box.h"
#include "platform/vb_controls.h"
#include "platform/vb_form.h"
#include "platform/vb_grid.h"
#include "platform/vb_timer.h"

namespace editor_text {
// The close warning of the DTMF, option and alignment editors, and the
// close box's of the channel and FM editors (no blank before its last
// comma, unlike link_text::Close_Refused, their Close button's).
constexpr Zh_En Close_Busy{"正在进行读写操作,请勿关窗口 ！,", "Read-write operating，don't close the window.,"};
// The Clear button's refusal of the channel and FM editors.
constexpr Zh_En Clear_Busy{"正在进行读写操作,请勿进行清除操作 ！,",
                           "Read-write operating，don't clear operate .,"};
}  // namespace editor_text

// Wires the six command buttons every editor window has (read, write,
// default, open, save, close) to their handlers.
template <class Window>
void Connect_Commands(Window* w) {
  QObject::connect(w->Command_read, &QPushButton::clicked, w, [w] { w->Command_read_Click(); });
  QObject::connect(w->Command_Write, &QPushButton::clicked, w, [w] { w->Command_Write_Click(); });
  QObject::connect(w->Command_def, &QPushButton::clicked, w, [w] { w->Command_def_Click(); });
  QObject::connect(w->Command_open, &QPushButton::clicked, w, [w] { w->Command_open_Click(); });
  QObject::connect(w->Command_save, &QPushButton::clicked, w, [w] { w->Command_save_Click(); });
  QObject::connect(w->Command_close, &QPushButton::clicked, w, [w] { w->Command_close_Click(); });
}

// The bar a window's transfer shows its progress in: 0..100, no text.
QProgressBar* New_Transfer_Bar(QWidget* parent);

// A command refused while the window's transfer runs: when busy, text goes
// up in a warning box and the result is true (the command stops there).
bool Refuse_While_Busy(bool busy, const Zh_En& text = link_text::Busy);

// The window's editing controls (text boxes, lists, check boxes, option
// buttons, grids) take no edit while a transfer of its rows runs, whichever
// window runs it (engine.Area_Busy()): disabled from the moment it begins,
// given back as the window left them once it has ended for good, done,
// failed or stopped. Its buttons stay, with their own refusals.
void Lock_Area_While_Busy(QWidget* window, Link_Engine& engine);

// Default and Clear, which change the window's rows, refused with text while
// a transfer of those rows runs (engine.Area_Busy()): true when refused.
bool Refuse_Edit_While_Busy(const Link_Engine& engine, const Zh_En& text = link_text::Busy);

// A file dialog an editor asks for: loaded when it is not, a loaded one
// kept with the name typed into it and the folder chosen; shown, restored
// when minimised, and brought to the front.
template <class Dialog>
void Show_File_Dialog() {
  if (Dialog* d = Forms::Load<Dialog>()) d->Show_Dialog();
}

// The file dialogs of an editor: those its Open and Save buttons show, and
// those its Close unloads after the window.
struct Editor_Files {
  void (*open)();
  void (*save)();
  void (*close)();
};

template <class Open, class Save, class Close_Open, class Close_Save>
constexpr Editor_Files Files_Of() {
  return {&Show_File_Dialog<Open>, &Show_File_Dialog<Save>, [] {
            Forms::Unload<Close_Open>();
            Forms::Unload<Close_Save>();
          }};
}

// How often a window's file-request poll looks for a request.
constexpr int File_Poll_Ms = 500;

// What sets one editor's commands apart from another's.
struct Editor_Rules {
  // The refusal of the Close button while a transfer runs, and the close
  // box's.
  Zh_En close_refused;
  Zh_En close_box_refused;
  // Default first hides the transfer's bar and empties its count.
  bool default_clears_transfer;
  Editor_Files files;
};

class Editor_Window : public Vb_Form, public Bar_View {
  Q_OBJECT
public:
  // Made by the editor among its own controls, where it places them.
  QPushButton* Command_read = nullptr;
  QPushButton* Command_Write = nullptr;
  QPushButton* Command_def = nullptr;
  QPushButton* Command_open = nullptr;
  QPushButton* Command_save = nullptr;
  QPushButton* Command_close = nullptr;
  // The engine's view, ProgressBar1 and Label_tr_count (Bar_View), are
  // made by the editor too.
  // The read/write password box the transfer takes the typed password from,
  // and its label (Build_Password_Box); not every editor has one.
  QLabel* Label_PassWord = nullptr;
  Vb_Text* Text_PassWord = nullptr;

  Link_Engine* Engine() const { return engine_; }
  // The window's transfer runs (or waits to retry).
  bool Busy() const;

  // Read and Write: the engine's transfer of the window's area.
  void Command_read_Click();
  void Command_Write_Click();
  // Default, refused while a transfer of the window's rows runs: the
  // window's open edits end (End_Edits_For_Default), then the editor's
  // factory values, shown (Default_Area).
  void Command_def_Click();
  // Open and Save, refused while the transfer runs: the editor's dialog
  // (Show_File_Dialog).
  void Command_open_Click();
  void Command_save_Click();
  // Close, refused while the transfer runs: the window's open edits end as
  // their leave ends them (a refused leave keeps the window and its port),
  // the port is closed if it is open, the window unloaded, then the file
  // dialogs that go with it.
  void Command_close_Click();

protected:
  explicit Editor_Window(const Editor_Rules& rules);

  // Called by the editor once its buttons, bar and count exist: the engine
  // becomes the window's, shows its transfer there, the buttons run their
  // commands, the editing controls are locked while the window's rows are
  // being transferred, and the window is drawn again whenever its rows are
  // replaced from outside it (Show_Image). An editor that made no engine, or
  // not every one of the six buttons, the bar and the count, is a
  // programming error: the program stops there with a message naming the
  // window and what it lacks, in every build, rather than fail later at the
  // first command.
  void Attach_Engine(Link_Engine* engine);

  // Made by the editor among its own controls, where it places them: the
  // password box (New_Password_Box) holding the factory user password, so
  // that a radio that still has its factory passwords accepts the box as it
  // stands. Only the FM editor shows its box; the others' are never seen.
  void Build_Password_Box(Password_Shown shown = Password_Shown::No);

  // The editor's area set to its factory values, and shown.
  virtual void Default_Area() = 0;
  // Draws the whole window again from the image: rows it shows were
  // replaced from outside it (an image file loaded, a read from the radio by
  // another window). The frame calls it for every such change it hears of
  // (Image_Changes), at once, whether the window is active or not, so no
  // box goes on showing, and stores at its leave, what the image no longer
  // holds. Whatever replaced the rows has ended the window's open edits
  // first.
  virtual void Show_Image() = 0;
  // Whether the window shows any of the memory image's rows first_row ..
  // end_row - 1: by default, those its engine transfers.
  virtual bool Shows_Rows(int first_row, int end_row) const;
  // Before Default_Area: the edits open in the window are dropped unstored,
  // so that Default gives exactly the factory values and no box shows
  // afterwards what they replaced. An editor whose cells keep an edit of
  // their own forgets it here too.
  virtual void End_Edits_For_Default() { Drop_Open_Edits(this); }

  // The transfer's bar hidden at 0 and its count emptied: no transfer's
  // progress stands beside rows that no longer came from it.
  void Clear_Transfer_View();

  // Starts the window's file-request poll, which runs until the window
  // unloads: every File_Poll_Ms the window's handler of it (its
  // Timer4_Timer), which serves the requests (Serve_File_Requests below).
  void Start_File_Poll(std::function<void()> timer4_timer);
  // One tick of the poll: Serve_File_Requests with the two flags and the
  // window's load and save. A request waits while a transfer of the window's
  // rows runs: a file loaded during a read would be overwritten when the read
  // ends, and one loaded during a write would mix into the rows still to be
  // sent.
  void Serve_File_Requests(int16_t& open_flag, const std::function<void()>& load, int16_t& save_flag,
                           const std::function<void()>& save);

  // Closing by the close box is refused while the transfer runs.
  bool Form_Query_Close() override;
  // The file-request poll stops, then the transfer stops for good and the
  // port closes; the image keeps what it held, since a read changes it only
  // at its very end.
  void Form_Unload() override;

private:
  Editor_Rules rules_;
  Link_Engine* engine_ = nullptr;
  Vb_Timer* file_poll_ = nullptr;
};

// Shows the words a load or a save of a file gave beside its result (a
// cut-off save of the file found and completed), if it gave any.
void Tell_File_Note(const QString& note);

// One tick of a window's file-request poll: while no transfer runs, a
// pending open request (open_flag non-zero) is cleared and served by load,
// then, unless that unloaded the window, a pending save request by save.
void Serve_File_Requests(const Vb_Form& window, bool busy, int16_t& open_flag, const std::function<void()>& load,
                         int16_t& save_flag, const std::function<void()>& save);
