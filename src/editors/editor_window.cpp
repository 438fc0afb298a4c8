/*
 * Implements what every editor window shares: helpers that refuse commands while a transfer runs,
 * lock input through an Input_Lock driven by the engine busy hub, and serve pending file requests,
 * plus the Editor_Window frame that binds an engine. Attach_Engine must come after the editor has
 * made its buttons, bar and count. From then on the buttons reach the frame's handlers through
 * Connect_Commands, and rows replaced from any source other than the window's own engine redraw it
 * through Show_Image.
 */
#include "editors/editor_window.h"

#include <QPointer>
#include <utility>

#include "data/image_changes.h"
#include "platform/input_lock.h"
#include "platform/msg_box.h"

QProgressBar* New_Transfer_Bar(QWidget* parent) {
  auto* bar = new QProgressBar(parent);
  bar->setRange(0, 100);
  bar->setTextVisible(false);
  return bar;
}

bool Refuse_While_Busy(bool busy, const Zh_En& text) {
  if (!busy) return false;
  Msg_Box(text.Get(), Msg_Icon::Exclamation, link_text::Title_Lower.Get());
  return true;
}

void Lock_Area_While_Busy(QWidget* window, Link_Engine& engine) {
  auto* lock = new Input_Lock(window);
  // QPointer turns null once the engine is destroyed, so a later hub signal unlocks the controls
  // instead of asking a freed engine whether it is busy.
  const QPointer<Link_Engine> e(&engine);
  const auto apply = [lock, e] { lock->Set_Locked(e && e->Area_Busy()); };
  QObject::connect(Link_Engine::Busy_Hub(), &Link_Busy_Hub::Changed, lock, apply);
  // Applied once at once, so a window opened while a transfer of its rows already runs starts
  // locked.
  apply();
}

bool Refuse_Edit_While_Busy(const Link_Engine& engine, const Zh_En& text) {
  return Refuse_While_Busy(engine.Area_Busy(), text);
}

void Tell_File_Note(const QString& note) {
  if (!note.isEmpty()) Msg_Box(note, Msg_Icon::Exclamation, link_text::Title_Lower.Get());
}

void Serve_File_Requests(const Vb_Form& window, bool busy, int16_t& open_flag, const std::function<void()>& load,
                         int16_t& save_flag, const std::function<void()>& save) {
  if (busy) return;
  if (open_flag != 0) {
    // Each flag is cleared before its handler runs, so one request is served only once.
    open_flag = 0;
    load();
    // If the load unloaded the window, a pending save request is left unserved.
    if (window.Unloaded()) return;
  }
  if (save_flag != 0) {
    save_flag = 0;
    save();
  }
}

// ---- the frame --------------------------------------------------------------------

Editor_Window::Editor_Window(const Editor_Rules& rules) : rules_(rules) {}

void Editor_Window::Attach_Engine(Link_Engine* engine) {
  const std::pair<const char*, const QObject*> needed[] = {
      {"its engine", engine},           {"Command_read", Command_read},   {"Command_Write", Command_Write},
      {"Command_def", Command_def},     {"Command_open", Command_open},   {"Command_save", Command_save},
      {"Command_close", Command_close}, {"ProgressBar1", ProgressBar1}, {"Label_tr_count", Label_tr_count},
  };
  for (const auto& [name, made] : needed)
    if (!made) qFatal("%s: %s was not made before Attach_Engine", metaObject()->className(), name);
  engine_ = engine;
  engine_->Set_View(this);
  engine_->End_Window_Edits = [this] { return End_Open_Edits(this); };
  Connect_Commands(this);
  Lock_Area_While_Busy(this, *engine_);
  // The window's own read shows its rows itself.
  connect(Image_Changes(), &Image_Change_Hub::Rows_Replaced, this,
          [this](int first_row, int end_row, const QObject* source) {
            // Changes from this window's own engine are skipped because its read draws its rows
            // itself; an unloaded window redraws nothing.
            if (!Unloaded() && source != engine_ && Shows_Rows(first_row, end_row)) Show_Image();
          });
}

bool Editor_Window::Shows_Rows(int first_row, int end_row) const {
  for (const Link_Engine::Span& s : engine_->Spans())
    if (s.first < end_row * proto::Row_Len && first_row * proto::Row_Len < s.end) return true;
  return false;
}

void Editor_Window::Build_Password_Box(Password_Shown shown) {
  const Password_Box box = New_Password_Box(this, Factory::Adj_User_Password, shown);
  Label_PassWord = box.label;
  Text_PassWord = box.text;
}

bool Editor_Window::Busy() const { return engine_ && engine_->Busy(); }

void Editor_Window::Command_read_Click() { engine_->Command_read_Click(); }
void Editor_Window::Command_Write_Click() { engine_->Command_Write_Click(); }

void Editor_Window::Command_def_Click() {
  if (Refuse_Edit_While_Busy(*engine_)) return;
  if (rules_.default_clears_transfer) Clear_Transfer_View();
  // Edits end before the factory values go in, so no later leave of a cell stores an old value
  // over them.
  End_Edits_For_Default();
  Default_Area();
}

void Editor_Window::Clear_Transfer_View() {
  Hide_Bar();
  Label_tr_count->clear();
}

void Editor_Window::Command_open_Click() {
  if (Refuse_While_Busy(Busy())) return;
  rules_.files.open();
}

void Editor_Window::Command_save_Click() {
  if (Refuse_While_Busy(Busy())) return;
  rules_.files.save();
}

void Editor_Window::Command_close_Click() {
  if (Refuse_While_Busy(Busy(), rules_.close_refused)) return;
  // End_Open_Edits may refuse, or the window may already be unloaded by then; either way Close
  // stops here.
  if (!End_Open_Edits(this) || Unloaded()) return;
  if (engine_->MSC.Is_Open()) engine_->MSC.Close();
  // The file dialogs are unloaded only after the window itself has unloaded.
  if (!Unload()) return;
  rules_.files.close();
}

bool Editor_Window::Form_Query_Close() { return !Refuse_While_Busy(Busy(), rules_.close_box_refused); }

void Editor_Window::Start_File_Poll(std::function<void()> timer4_timer) {
  if (!file_poll_) file_poll_ = new Vb_Timer(this);
  file_poll_->On_Timer = std::move(timer4_timer);
  file_poll_->Arm(File_Poll_Ms);
}

void Editor_Window::Serve_File_Requests(int16_t& open_flag, const std::function<void()>& load, int16_t& save_flag,
                                        const std::function<void()>& save) {
  ::Serve_File_Requests(*this, engine_->Area_Busy(), open_flag, load, save_flag, save);
}

void Editor_Window::Form_Unload() {
  // The poll stops first, so no tick serves a file request while the engine shuts down.
  if (file_poll_) file_poll_->Set_Enabled(false);
  engine_->Shut_Down();
}
