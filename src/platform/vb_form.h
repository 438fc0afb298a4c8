#pragma once
// Windows of the program: one instance per window class, loaded, reloaded
// and unloaded by the main window's commands.
//
//  - load: create the window if it does not exist; otherwise nothing happens;
//  - reload: unload an existing instance, then create a fresh one;
//  - unload: end the window's open edits as their leave ends them, then run
//    the window's own unload handling and remove it. A leave that refuses
//    keeps the window, and whatever asked for the unload does not go on.
//
// An unloaded window is hidden and stopped at once, but destroyed only when
// no message box is open: a handler of that window may still be on the stack
// below the message box's event loop, and must find its object alive when the
// box returns. Such a handler checks Unloaded() after every message box.

#include <QMdiArea>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <map>
#include <typeindex>

class Vb_Form : public QWidget {
  Q_OBJECT
public:
  explicit Vb_Form(QWidget* parent = nullptr);
  ~Vb_Form() override;

  bool Unloaded() const { return unloaded_; }

  // Every way a window goes away comes here: its open edits end first, as
  // their leave ends them (End_Open_Edits), so what was typed is in the
  // image with the leave's own check and message. A refused leave keeps the
  // window, that box holding its text and its open edit: false, and the
  // caller does not go on. Otherwise runs Form_Unload, then hides the
  // window and frees it later: true, as for a window unloaded already.
  bool Unload();
  // Unloads the window without ending its open edits: what was typed and
  // not yet left is dropped, and nothing is asked. Only for tearing the
  // windows down once the program ends (Forms::Tear_Down_All).
  void Tear_Down();

  // The child window of the main frame that holds this form (nullptr when
  // the form is a top-level window).
  QWidget* Host() const;

  // A shown window comes to the front with the keyboard focus: a child
  // window becomes the main frame's active one (restored when it was
  // minimised), and its top-level window the active window. Nothing happens
  // to a window not shown yet.
  void Bring_To_Front();

protected:
  // Called once, right after construction, by the window registry.
  virtual void Form_Load() {}
  // The window's own unload handling: stop transfers, close ports.
  virtual void Form_Unload() {}
  // The user asked to close the window (its title-bar close button); return
  // false to keep it open. Asked once the window's open edits have ended:
  // a leave that refuses keeps the window open before this is asked.
  virtual bool Form_Query_Close() { return true; }
  // The window became the active window (for a child window: the active
  // child window of the main frame; the main frame becoming the active
  // window again activates no child window). The window system may report
  // one activation more than once, so a handler does what may be done again.
  // An activation is no leave: its redraw passes over a box that holds an
  // open edit (Keep_Open_Edits).
  virtual void Form_Activate() {}
  // The form itself got the keyboard focus, not one of its controls: only
  // a form that nothing inside it can take the focus from, or that the
  // program gives the focus to, ever does. Nothing, unless the window says.
  virtual void Form_GotFocus() {}

  // Shows the form as a child window of the main frame's MDI area, in
  // front (Bring_To_Front); one shown already only comes to the front.
  void Show_As_Child();
  // Shows the form as a top-level window, in front (Bring_To_Front), kept
  // above the main frame (Forms::Main) when there is one.
  void Show_Top_Level();

  void closeEvent(QCloseEvent* e) override;
  bool event(QEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;

private:
  // The size the form's controls need: its layout's minimum, or the room up
  // to the far edges of the controls placed by position (hidden ones aside).
  // Invalid when there is no control.
  QSize Controls_Extent() const;
  // Once loaded, the form (and its child window) is kept at least as large
  // as its controls need.
  void Keep_Controls_Inside();
  // How much larger the form must be for its scroll areas to show their
  // contents whole (nothing when they do).
  QSize Scrolled_Lack() const;
  // Resizes the child window to hold a form of this size, about the given
  // centre, inside the main frame's client area.
  void Resize_Host(QSize form, QPoint centre);
  // Once loaded, a child window keeps the place its rule gave it relative
  // to the centre of the main frame's client area while that area changes
  // size (the main frame settles its size only after the first window has
  // opened), until the window is moved or sized otherwise.
  void Follow_Client_Area();
  void Client_Area_Resized();
  friend class Forms;
  bool unloaded_ = false;
  QPointer<QWidget> sub_;
  QSize frame_;  // what the child window adds around the form
  QRect placed_;     // where the rule, or the following, last put the child window
  QSize placed_in_;  // the size of the client area then
  bool following_ = false;
};

// The registry of loaded windows, one per class.
class Forms {
public:
  template <class T>
  static T* Find() {
    auto it = Table().find(std::type_index(typeid(T)));
    if (it == Table().end() || !it->second || it->second->Unloaded()) return nullptr;
    return static_cast<T*>(it->second.data());
  }

  // A window asked for while it is loaded comes to the front instead.
  template <class T, class... Args>
  static T* Load(Args&&... args) {
    if (T* t = Find<T>()) {
      static_cast<Vb_Form*>(t)->Bring_To_Front();
      return t;
    }
    T* t = new T(std::forward<Args>(args)...);
    Table()[std::type_index(typeid(T))] = t;
    static_cast<Vb_Form*>(t)->Form_Load();
    if (!t->Unloaded()) {
      static_cast<Vb_Form*>(t)->Keep_Controls_Inside();
      static_cast<Vb_Form*>(t)->Follow_Client_Area();
    }
    return t;
  }

  // nullptr when the loaded window's unload was refused (it stays as it is).
  template <class T, class... Args>
  static T* Reload(Args&&... args) {
    if (!Unload<T>()) return nullptr;
    return Load<T>(std::forward<Args>(args)...);
  }

  // False when the window's unload was refused (Vb_Form::Unload).
  template <class T>
  static bool Unload() {
    T* t = Find<T>();
    return !t || static_cast<Vb_Form*>(t)->Unload();
  }

  // Unloads every window (program exit): every open edit ends first, and a
  // refused leave keeps all of them (false).
  static bool Unload_All();
  // Unloads every window without ending its open edits (Vb_Form::Tear_Down):
  // the program's end, once its main window goes.
  static void Tear_Down_All();

  // Ends the open edits of every loaded window (End_Open_Edits), before the
  // whole image is read or replaced (an image file saved or loaded). False
  // when a leave refused.
  static bool End_All_Edits();

  // Where child windows live. A window that becomes the active one there
  // keeps its own size: a maximised one does not hand its state on, so a
  // dialog opens in front of a maximised editor as it opens anywhere else.
  static void Set_Mdi_Area(QMdiArea* area);
  static QMdiArea* Mdi_Area();

  // The main frame window, for the sizing rules of the other windows.
  static void Set_Main(QWidget* main);
  static QWidget* Main();

private:
  static std::map<std::type_index, QPointer<Vb_Form>>& Table();
};

// Ends every open edit inside root as its leave ends it, each grid's
// (Vb_Grid::End_Edit) and then each text box's (Vb_Text::End_Edit): what was
// typed goes into the image with the leave's own message. Whatever reads or
// replaces the image (a save, a load, a transfer) or ends the window asks
// this first, so it never works from a screen the image does not hold yet,
// and nothing typed before stays behind to be stored over it later. False
// when a leave refused: that grid's editor stays over its cell, that box
// keeps its text and its open edit (the other edits are in all the same),
// and the caller does not go ahead.
bool End_Open_Edits(const QWidget* root);

// Drops every open edit inside root, each grid's (Vb_Grid::Drop_Edit) and
// each text box's (Vb_Text::Drop_Edit): no leave runs, nothing typed is
// stored and nothing said. What replaces the window's rows with others
// (Default) asks this first, so that no box then shows text the image does
// not hold.
void Drop_Open_Edits(const QWidget* root);

// Destroys obj once no message box is open (at once when none is).
void Defer_Delete(QObject* obj);
