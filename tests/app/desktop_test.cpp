// The main window and its first child window on a desktop: a window manager
// puts its frame around the main window only once it is mapped, maximises it
// after, and the user may restore it. The test command runs these on virtual
// X screens of both supported sizes under a window manager; the headless run
// skips them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTabBar>
#include <QScreen>
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "editors/alignment/frm_adj_txp.h"
#include "editors/channel/frm_chann.h"
#include "editors/editor_window.h"
#include "editors/options/frm_option.h"
#include "editors/signalling/frm_2tone.h"
#include "editors/signalling/frm_5tone.h"
#include "files/file_dialogs.h"
#include "platform/vb_grid.h"
#include "platform/vb_tabstrip.h"
#include "support/grid_input.h"
#include "link/transfer_dialogs.h"
#include "support/app_fixture.h"
#include "support/display.h"
#include "support/spin.h"
#include "support/title_bar.h"
#include "support/x_pointer.h"

namespace {
// How long a window manager may take to frame, maximise or restore a window
// on a heavily loaded machine, where it and the X server wait their turn
// behind every busy process; a window that settles ends the wait at once.
constexpr int kWm_Ms = 30000;

QRect Free_Area() { return QGuiApplication::primaryScreen()->availableGeometry(); }

std::string Rect_Text(const QRect& r) {
  return QString("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
}

// What the window manager itself reports about a window, read from the X
// server: the toolkit's own idea of the frame may lag behind it.
xcb_connection_t* X() {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 ? x11->connection() : nullptr;
}

xcb_atom_t Atom(const char* name) {
  xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(X(), xcb_intern_atom(X(), 0, strlen(name), name), nullptr);
  const xcb_atom_t a = r ? r->atom : xcb_atom_t{XCB_ATOM_NONE};
  free(r);
  return a;
}

std::vector<uint32_t> Property(xcb_window_t win, const char* name, xcb_atom_t type) {
  std::vector<uint32_t> v;
  xcb_get_property_reply_t* r =
      xcb_get_property_reply(X(), xcb_get_property(X(), 0, win, Atom(name), type, 0, 1024), nullptr);
  if (r && r->format == 32) {
    const auto* d = static_cast<const uint32_t*>(xcb_get_property_value(r));
    v.assign(d, d + xcb_get_property_value_length(r) / 4);
  }
  free(r);
  return v;
}
std::vector<uint32_t> Property(const QWidget* w, const char* name, xcb_atom_t type) {
  return Property(static_cast<xcb_window_t>(w->winId()), name, type);
}

// The window's inside on the screen as the X server has it now.
QRect X_Inside(const QWidget* w) {
  const auto win = static_cast<xcb_window_t>(w->winId());
  QRect r;
  xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(X(), xcb_get_geometry(X(), win), nullptr);
  if (g) {
    xcb_translate_coordinates_reply_t* t =
        xcb_translate_coordinates_reply(X(), xcb_translate_coordinates(X(), win, g->root, 0, 0), nullptr);
    if (t) r = QRect(t->dst_x, t->dst_y, g->width, g->height);
    free(t);
  }
  free(g);
  return r;
}

// The whole window, the frame the window manager reports around its inside
// included; empty while it reports none.
QRect Wm_Frame(const QWidget* w) {
  const std::vector<uint32_t> e = Property(w, "_NET_FRAME_EXTENTS", XCB_ATOM_CARDINAL);
  const QRect inside = X_Inside(w);
  if (e.size() != 4 || inside.isEmpty()) return QRect();
  return inside.marginsAdded(QMargins(int(e[0]), int(e[2]), int(e[1]), int(e[3])));
}

bool Wm_Maximised(const QWidget* w) {
  const std::vector<uint32_t> state = Property(w, "_NET_WM_STATE", XCB_ATOM_ATOM);
  const auto has = [&](const char* a) { return std::find(state.begin(), state.end(), Atom(a)) != state.end(); };
  return has("_NET_WM_STATE_MAXIMIZED_VERT") && has("_NET_WM_STATE_MAXIMIZED_HORZ");
}

// The program started on the whole screen, as a user starts it.
class Desktop : public ::testing::Test {
protected:
  void SetUp() override {
    NEED_ON_DISPLAY(QGuiApplication::platformName() == "xcb" && X(), "X display");
    No_Serial_Ports();
    w = Start_Program(QGuiApplication::primaryScreen()->geometry().size());
    const bool framed = Spin_Until([&] { return !Wm_Frame(w.get()).isEmpty(); }, kWm_Ms);
    NEED_ON_DISPLAY(framed, "window manager frames");
    screen = QString("%1 x %2").arg(Free_Area().width()).arg(Free_Area().height()).toStdString();
  }
  void TearDown() override {
    Stop_Program(w);
    Lang_Flag = 0;
  }
  // Waits until the window manager reports the main window in the state,
  // (when asked to) with another inside than before, its whole frame filling
  // the free area of the screen, and the program's own idea of the inside
  // and of the state caught up with the X server's. The state and the frame
  // change in separate steps, and the program learns of each only later:
  // the next step's "before" must be the inside this one ended with, and a
  // request for the next state is compared with the program's own state: one
  // made while that still differs from the window manager's may be taken for
  // no change and never reach it.
  bool Settled(bool maximised, QRect before = QRect()) {
    return Spin_Until(
        [&] {
          const QRect inside = X_Inside(w.get());
          return Wm_Maximised(w.get()) == maximised && w->isMaximized() == maximised && inside != before &&
                 w->geometry() == inside && Wm_Frame(w.get()) == Free_Area();
        },
        kWm_Ms);
  }
  std::string State() const {
    return std::string(Wm_Maximised(w.get()) ? "maximised" : "not maximised") + ", frame " +
           Rect_Text(Wm_Frame(w.get())) + ", inside " + Rect_Text(X_Inside(w.get())) + " (program: " +
           Rect_Text(w->geometry()) + "), screen " + Rect_Text(Free_Area());
  }
  Msg_Recorder rec;
  std::unique_ptr<MDImain> w;
  std::string screen;
};
}  // namespace

// Maximised and restored, again and again, the whole main window, title bar
// included, lies on the screen and fills its free area.
TEST_F(Desktop, MainWindowFrameStaysOnTheScreenMaximisedAndRestored) {
  const struct Step {
    const char* name;
    bool maximised;
  } steps[] = {{"after start-up", true}, {"restored", false}, {"maximised again", true}, {"restored again", false}};
  for (const Step& s : steps) {
    const std::string at = std::string(s.name) + " on " + screen;
    const QRect before = w->geometry();
    const bool first = std::string(s.name) == "after start-up";
    if (!first) w->setWindowState(s.maximised ? Qt::WindowMaximized : Qt::WindowNoState);
    EXPECT_TRUE(Settled(s.maximised, first ? QRect() : before)) << at << ": " << State();
  }
}

// The channel editor the start-up opens stands in the middle of the client
// area the main window ends with, as one opened later does, in either
// language; restoring the main window keeps it whole in the client area.
TEST_F(Desktop, StartUpChannelEditorIsCentredInTheFinalClientArea) {
  ASSERT_TRUE(Settled(true)) << screen << ": " << State();
  QWidget* area = Forms::Mdi_Area()->viewport();
  const auto off_centre = [&](QWidget* host) {
    return host->geometry().center() - area->rect().center();
  };
  const auto centred = [&](QWidget* host) {
    const QPoint d = off_centre(host);
    return std::abs(d.x()) <= 1 && std::abs(d.y()) <= 1;
  };
  for (const char* how : {"at start-up", "reopened in English", "reopened in Chinese"}) {
    const std::string at = std::string(how) + " on " + screen;
    if (std::string(how) != "at start-up") {
      Lang_Flag = std::string(how) == "reopened in Chinese" ? -1 : 0;
      w->Toolbar1_ButtonClick("edit_chann");
    }
    frm_chann* c = Forms::Find<frm_chann>();
    ASSERT_NE(c, nullptr) << at;
    ASSERT_NE(c->Host(), nullptr) << at;
    EXPECT_TRUE(Spin_Until([&] { return centred(c->Host()); }, kWm_Ms))
        << at << ": " << off_centre(c->Host()).x() << ", " << off_centre(c->Host()).y() << " px off centre ("
        << Rect_Text(c->Host()->geometry()) << " in " << area->width() << " x " << area->height() << ")";
  }
  const QRect maximised = w->geometry();
  w->setWindowState(Qt::WindowNoState);
  ASSERT_TRUE(Settled(false, maximised)) << screen << ": " << State();
  QWidget* host = Forms::Find<frm_chann>()->Host();
  EXPECT_TRUE(Spin_Until([&] { return area->rect().contains(host->geometry()); }, kWm_Ms))
      << "restored on " << screen << ": " << Rect_Text(host->geometry()) << " in " << area->width() << " x "
      << area->height();
}

namespace {
// Waits, as long as a window manager may take, until host is the main
// frame's active child window, the main window being the active window.
bool Becomes_Active(const MDImain* w, const QWidget* host) {
  return Spin_Until([&] { return w->isActiveWindow() && Forms::Mdi_Area()->activeSubWindow() == host; }, kWm_Ms);
}

// Whether a child window is the one in front, the main frame's active one,
// and holds the keyboard focus, the main window being the active window.
bool In_Front_With_The_Focus(const QWidget* host) {
  QMdiArea* area = Forms::Mdi_Area();
  const QList<QMdiSubWindow*> stack = area->subWindowList(QMdiArea::StackingOrder);
  const QWidget* focus = QApplication::focusWidget();
  return !stack.isEmpty() && stack.last() == host && area->activeSubWindow() == host &&
         host->window()->isActiveWindow() && focus && host->isAncestorOf(focus);
}
}  // namespace

// The port dialog, left open behind an editor the user went on with, comes
// to the front with the focus when Communication asks for it again.
TEST_F(Desktop, ADialogAskedForAgainComesToTheFrontWithTheFocus) {
  ASSERT_TRUE(Settled(true)) << screen << ": " << State();
  w->proc_setup_Click();
  auto* setup = Forms::Find<Form_setup>();
  ASSERT_NE(setup, nullptr);
  ASSERT_TRUE(Spin_Until([&] { return In_Front_With_The_Focus(setup->Host()); }, kWm_Ms)) << screen;
  QWidget* editor = Forms::Find<frm_chann>()->Host();
  Forms::Mdi_Area()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(editor));
  ASSERT_TRUE(Spin_Until([&] { return In_Front_With_The_Focus(editor); }, kWm_Ms)) << screen;
  w->proc_setup_Click();
  EXPECT_EQ(Forms::Find<Form_setup>(), setup) << "the same dialog, not a new one";
  EXPECT_TRUE(Spin_Until([&] { return In_Front_With_The_Focus(setup->Host()); }, kWm_Ms)) << screen;
}

// The whole-radio read and write dialogs open in front of the editor the
// user works in, active or maximised, with the focus, at their own size; a
// maximised editor stays maximised behind them.
TEST_F(Desktop, TheReadAndWriteDialogsOpenInFrontOfTheEditor) {
  ASSERT_TRUE(Settled(true)) << screen << ": " << State();
  for (bool maximised : {false, true})
    for (const char* key : {"read", "write", "read"}) {
      const std::string at = std::string(key) + (maximised ? " over a maximised editor" : " over the active editor") +
                             " on " + screen;
      auto* editor = qobject_cast<QMdiSubWindow*>(Forms::Find<frm_chann>()->Host());
      Forms::Mdi_Area()->setActiveSubWindow(editor);
      if (maximised) editor->showMaximized();
      ASSERT_TRUE(Spin_Until([&] { return In_Front_With_The_Focus(editor) && editor->isMaximized() == maximised; },
                             kWm_Ms))
          << at;
      w->Toolbar1_ButtonClick(key);
      Vb_Form* d = std::string(key) == "read" ? static_cast<Vb_Form*>(Forms::Find<Form_Comm_Read>())
                                              : static_cast<Vb_Form*>(Forms::Find<Form_Comm_Write>());
      ASSERT_NE(d, nullptr) << at;
      EXPECT_TRUE(Spin_Until([&] { return In_Front_With_The_Focus(d->Host()); }, kWm_Ms)) << at;
      EXPECT_FALSE(d->Host()->isMaximized()) << at;
      EXPECT_EQ(editor->isMaximized(), maximised) << at;
    }
}

namespace {
// Where a part of a child window's title bar lies on the screen.
QPoint On_Screen(const QWidget* host, QStyle::SubControl part) {
  return host->mapToGlobal(Title_Bar_Part(host, part));
}

// The mouse as the user moves it, through the X server, each step waited
// for until the program has been handed it.
class Mouse : public QObject {
public:
  Mouse() { qApp->installEventFilter(this); }
  ~Mouse() override { qApp->removeEventFilter(this); }

  // The pointer moved onto p, from beside it: a move onto the place the
  // pointer already is reaches no window.
  bool Move_To(QPoint p) {
    for (QPoint step : {p + QPoint(3, 0), p}) {
      x_pointer::Move(X(), step.x(), step.y());
      if (!Spin_Until([&] { return moved_to_ == step; }, kWm_Ms)) return false;
    }
    return true;
  }
  // The left button pressed where the pointer is, dragged through the
  // points, and released.
  // The wheel turned down by notches where the pointer is, each notch
  // waited for until the program has been handed it.
  bool Wheel_Down(int notches) { return Wheel(notches, &x_pointer::Wheel_Down); }
  bool Wheel_Up(int notches) { return Wheel(notches, &x_pointer::Wheel_Up); }
  bool Press_Drag_Release(const std::vector<QPoint>& through = {}) {
    x_pointer::Press(X());
    for (QPoint p : through) {
      x_pointer::Move(X(), p.x(), p.y());
      if (!Spin_Until([&] { return moved_to_ == p; }, kWm_Ms)) return false;
    }
    const int before = releases_;
    x_pointer::Release(X());
    return Spin_Until([&] { return releases_ > before; }, kWm_Ms);
  }

protected:
  bool Wheel(int notches, void (*turn)(xcb_connection_t*)) {
    for (int k = 0; k < notches; ++k) {
      const int before = wheels_;
      turn(X());
      if (!Spin_Until([&] { return wheels_ > before; }, kWm_Ms)) return false;
    }
    return true;
  }
  bool eventFilter(QObject* o, QEvent* e) override {
    if (!o->isWidgetType()) return false;
    if (e->type() == QEvent::MouseMove) moved_to_ = static_cast<QMouseEvent*>(e)->globalPosition().toPoint();
    if (e->type() == QEvent::MouseButtonRelease) ++releases_;
    // One wheel event reaches each widget it is handed on to: the window
    // system's own is the one counted.
    if (e->type() == QEvent::Wheel && e->spontaneous()) ++wheels_;
    return false;
  }

private:
  int wheels_ = 0;
  QPoint moved_to_{-1, -1};
  int releases_ = 0;
};
}  // namespace

// A click on an editor's own title bar, a drag of the editor by it, its
// minimise button, and its maximise button with the restore button after,
// with a box left open in it, leave no box: nothing is stored and nothing
// said, no redraw passes over the box (the 2-tone decode tones sit beside
// three other tone boxes whose leave redraws them all), the box keeps its
// text, its edit and, but for the minimise, the focus, and a later leave
// ends that edit as ever. A value the box's leave would refuse holds
// neither the move, the minimise nor the maximise up.
TEST_F(Desktop, TheEditorsOwnFrameIsNoLeaveOfItsBox) {
  NEED_ON_DISPLAY(x_pointer::Available(X()), "pointer test extension");
  ASSERT_TRUE(Settled(true)) << screen << ": " << State();
  struct Box {
    const char* name;
    Vb_Form* (*open)();
    Vb_Text* (*box)(Vb_Form*);
    const char* typed;
    std::function<bool()> stored;  // the typed value is in the image
    QString leave_says;            // what the leave says, once
  };
  const Box boxes[] = {
      {"VFO frequency", []() -> Vb_Form* { return Forms::Load<frm_option>(); },
       [](Vb_Form* f) { return static_cast<frm_option*>(f)->Text_Freq_a; }, "145.125",
       [] {
         const int digits[8] = {1, 4, 5, 1, 2, 5, 0, 0};
         for (int k = 0; k < 8; ++k)
           if (Radio_Image[240][k] != digits[k]) return false;
         return true;
       },
       {}},
      {"band limit out of range", []() -> Vb_Form* { return Forms::Load<frm_Adj_Txp>(); },
       [](Vb_Form* f) { return static_cast<frm_Adj_Txp*>(f)->Text_Freq_H[0]; }, "200", [] { return false; },
       "Receive frequency of upper limit can't more than the highest of work frequency. "},
      {"2-tone decode tone",
       []() -> Vb_Form* {
         auto* t = Forms::Load<frm_2tone>();
         t->TabStrip1->Click_Tab(2);
         return t;
       },
       [](Vb_Form* f) { return static_cast<frm_2tone*>(f)->Text_A; }, "1500",
       [] { return Radio_Image[752][0] == 0xDC && Radio_Image[752][1] == 0x05; }, {}}};
  enum class Act { Title_Click, Drag, Minimise, Maximise };
  const std::pair<const char*, Act> acts[] = {
      {"a click on the title bar", Act::Title_Click}, {"a drag by the title bar", Act::Drag},
      {"the minimise button", Act::Minimise}, {"the maximise button", Act::Maximise}};
  const Image_Table radio_start = Radio_Image;
  const Adj_Table adj_start = Adj_Image;
  Mouse mouse;
  int clicks = 0;
  for (const Box& b : boxes)
    for (const auto& [act_name, act] : acts) {
      const std::string at = std::string(b.name) + ", " + act_name + " on " + screen;
      Radio_Image = radio_start;
      Adj_Image = adj_start;
      Vb_Form* f = b.open();
      Vb_Text* box = b.box(f);
      auto* host = qobject_cast<QMdiSubWindow*>(f->Host());
      ASSERT_NE(host, nullptr) << at;
      ASSERT_TRUE(Becomes_Active(w.get(), host)) << at;
      Let_Events_Run();  // the activation's redraw comes before the typing
      box->setFocus(Qt::MouseFocusReason);
      ASSERT_TRUE(Spin_Until([&] { return box->hasFocus(); }, kWm_Ms)) << at;
      ASSERT_TRUE(Type_Over(box, b.typed)) << at;
      ASSERT_FALSE(b.stored()) << at;
      const Image_Table radio_typed = Radio_Image;
      const Adj_Table adj_typed = Adj_Image;
      rec.Clear();

      // Each click on the title bar somewhere else: two in one place would
      // be a double click, which maximises the window.
      const QPoint title = On_Screen(host, QStyle::SC_TitleBarLabel) + QPoint(20 * clicks++, 0);
      const QPoint from = host->pos();
      switch (act) {
        case Act::Title_Click:
          ASSERT_TRUE(mouse.Move_To(title) && mouse.Press_Drag_Release()) << at;
          break;
        case Act::Drag:
          ASSERT_TRUE(mouse.Move_To(title) &&
                      mouse.Press_Drag_Release({title + QPoint(20, 10), title + QPoint(40, 20), title + QPoint(60, 30)}))
              << at;
          EXPECT_EQ(host->pos(), from + QPoint(60, 30)) << at << ": the window moved with the pointer";
          break;
        case Act::Minimise:
          ASSERT_TRUE(mouse.Move_To(On_Screen(host, QStyle::SC_TitleBarMinButton)) && mouse.Press_Drag_Release())
              << at;
          EXPECT_TRUE(host->isMinimized()) << at;
          break;
        case Act::Maximise:
          ASSERT_TRUE(mouse.Move_To(On_Screen(host, QStyle::SC_TitleBarMaxButton)) && mouse.Press_Drag_Release())
              << at;
          ASSERT_TRUE(host->isMaximized()) << at;
          Let_Events_Run();
          EXPECT_EQ(box->text(), b.typed) << at << ": maximised";
          EXPECT_TRUE(box->Edit_Open()) << at << ": maximised";
          EXPECT_TRUE(box->hasFocus()) << at << ": maximised";
          // Restored by its button, which the menu bar shows meanwhile.
          {
            QWidget* controls = w->menuBar()->cornerWidget(Qt::TopRightCorner);
            ASSERT_TRUE(controls && controls->isVisible()) << at;
            ASSERT_TRUE(mouse.Move_To(controls->mapToGlobal(Mdi_Controls_Part(controls, QStyle::SC_MdiNormalButton))) &&
                        mouse.Press_Drag_Release())
                << at;
          }
          EXPECT_FALSE(host->isMaximized()) << at;
          break;
      }
      Let_Events_Run();
      EXPECT_TRUE(rec.calls.empty()) << at << ": " << rec.Texts().join(" | ").toStdString();
      EXPECT_TRUE(Radio_Image == radio_typed && Adj_Image == adj_typed) << at << ": nothing is stored";
      if (act == Act::Minimise) host->showNormal();
      Let_Events_Run();

      EXPECT_EQ(box->text(), b.typed) << at;
      EXPECT_TRUE(box->Edit_Open()) << at;
      if (act != Act::Minimise) {
        EXPECT_TRUE(box->hasFocus()) << at;
      }
      // The edit the frame left open ends as its leave ends it.
      EXPECT_EQ(End_Open_Edits(f), b.leave_says.isEmpty()) << at;
      EXPECT_EQ(rec.Texts(), b.leave_says.isEmpty() ? QStringList() : QStringList{b.leave_says}) << at;
      if (b.leave_says.isEmpty()) {
        EXPECT_TRUE(b.stored()) << at;
      }
      f->Tear_Down();
      Let_Events_Run();
    }
}

// The wheel turned over the option window's Relay Signal list on its way
// down the window changes neither the list nor its byte; once the list has
// the focus it turns under the wheel and stores its pick.
TEST_F(Desktop, TheWheelPassingOverAListChangesNothing) {
  NEED_ON_DISPLAY(x_pointer::Available(X()), "pointer test extension");
  ASSERT_TRUE(Settled(true)) << screen << ": " << State();
  auto* f = Forms::Load<frm_option>();
  auto* host = qobject_cast<QMdiSubWindow*>(f->Host());
  ASSERT_TRUE(Becomes_Active(w.get(), host));
  Let_Events_Run();
  Vb_Combo* relay = f->findChild<Vb_Combo*>("Combo_REP_S");
  ASSERT_NE(relay, nullptr);
  int16_t& byte = Radio_Image[0xE2][14];
  const int16_t stored = byte;
  const int shown = relay->List_Index();
  ASSERT_GE(shown, 0);
  ASSERT_LT(shown + 1, relay->List_Count());
  ASSERT_FALSE(relay->hasFocus());
  Mouse mouse;
  ASSERT_TRUE(mouse.Move_To(relay->mapToGlobal(relay->rect().center())) && mouse.Wheel_Down(3)) << screen;
  Let_Events_Run();
  EXPECT_EQ(relay->List_Index(), shown) << screen;
  EXPECT_EQ(byte, stored) << screen;
  EXPECT_FALSE(relay->hasFocus()) << screen;
  relay->setFocus(Qt::MouseFocusReason);
  ASSERT_TRUE(Spin_Until([&] { return relay->hasFocus(); }, kWm_Ms));
  ASSERT_TRUE(mouse.Move_To(relay->mapToGlobal(relay->rect().center())) && mouse.Wheel_Down(1)) << screen;
  Let_Events_Run();
  EXPECT_EQ(relay->List_Index(), shown + 1) << screen;
  EXPECT_EQ(byte, shown + 1) << screen;
}

namespace {
// The keys typed into the box that has the focus, over what it showed.
bool Type_Over(const QString& typed) {
  auto* box = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  if (!box) ADD_FAILURE() << "the focus is in " << Widget_Name(QApplication::focusWidget());
  return ::Type_Over(box, typed);
}

// A child window loaded, made the active one and settled.
template <class W>
W* Active(MDImain* w) {
  auto* f = Forms::Load<W>();
  auto* host = qobject_cast<QMdiSubWindow*>(f->Host());
  Forms::Mdi_Area()->setActiveSubWindow(host);
  if (!Becomes_Active(w, host)) return nullptr;
  Let_Events_Run();
  return f;
}
}  // namespace

// The wheel turned down and up over a window's tabs while they lack the
// focus turns no page: the 2-tone encode cell typed into before keeps its
// text for its leave, which stores it. Once the tabs have the focus, the
// wheel turns their pages.
TEST_F(Desktop, TheWheelOverTabsWithoutTheFocusTurnsNoPage) {
  NEED_ON_DISPLAY(x_pointer::Available(X()), "pointer test extension");
  ASSERT_TRUE(Settled(true)) << screen << ": " << State();
  struct Strip {
    const char* name;
    Vb_Form* (*open)(MDImain*);
    Vb_TabStrip* (*strip)(Vb_Form*);
    Vb_Grid* (*grid)(Vb_Form*);  // a cell typed into first, or none
    std::function<bool()> stored;
  } const strips[] = {
      {"2-tone", [](MDImain* m) -> Vb_Form* { return Active<frm_2tone>(m); },
       [](Vb_Form* f) { return static_cast<frm_2tone*>(f)->TabStrip1; },
       [](Vb_Form* f) { return static_cast<frm_2tone*>(f)->MSF_Encode; },
       [] { return Radio_Image[723][8] == 0xDC && Radio_Image[723][9] == 0x05; }},
      {"5-tone", [](MDImain* m) -> Vb_Form* { return Active<frm_5tone>(m); },
       [](Vb_Form* f) { return static_cast<frm_5tone*>(f)->TabStrip1; }, nullptr, nullptr},
      {"alignment", [](MDImain* m) -> Vb_Form* { return Active<frm_Adj_Txp>(m); },
       [](Vb_Form* f) { return static_cast<frm_Adj_Txp*>(f)->TabStrip1; }, nullptr, nullptr},
  };
  Mouse mouse;
  for (const Strip& s : strips) {
    const std::string at = std::string(s.name) + " on " + screen;
    Vb_Form* f = s.open(w.get());
    ASSERT_NE(f, nullptr) << at;
    rec.Clear();
    Vb_TabStrip* tabs = s.strip(f);
    // The focus on the page, as the user's work left it: a window that
    // opens gives it to its tabs first.
    if (s.grid) {
      Click_Grid_Cell(s.grid(f), 4, 2);
      ASSERT_TRUE(Type_Over("1500")) << at;
    } else {
      static_cast<Editor_Window*>(f)->Command_read->setFocus(Qt::MouseFocusReason);
    }
    const int page = tabs->Selected();
    int clicks = 0;
    const std::function<void()> click = tabs->Click;
    tabs->Click = [&] {
      ++clicks;
      click();
    };
    QTabBar* bar = tabs->Bar();
    ASSERT_FALSE(bar->hasFocus()) << at;
    ASSERT_TRUE(mouse.Move_To(bar->mapToGlobal(bar->rect().center()))) << at;
    ASSERT_TRUE(mouse.Wheel_Down(1)) << at;
    Let_Events_Run();
    EXPECT_EQ(tabs->Selected(), page) << at << ": down";
    ASSERT_TRUE(mouse.Wheel_Up(1)) << at;
    Let_Events_Run();
    EXPECT_EQ(tabs->Selected(), page) << at << ": up";
    EXPECT_EQ(clicks, 0) << at;
    EXPECT_FALSE(bar->hasFocus()) << at << ": the wheel gives no focus";
    if (s.grid) {
      EXPECT_TRUE(End_Open_Edits(f)) << at;
      EXPECT_TRUE(s.stored()) << at << ": the typed tone is stored at its leave";
    }
    bar->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(Spin_Until([&] { return bar->hasFocus(); }, kWm_Ms)) << at;
    ASSERT_TRUE(mouse.Wheel_Down(1) && mouse.Wheel_Up(1)) << at;
    Let_Events_Run();
    EXPECT_GE(clicks, 1) << at << ": with the focus the tabs turn";
    EXPECT_TRUE(rec.calls.empty()) << at << ": " << rec.Texts().join(" | ").toStdString();
    f->Tear_Down();
    Let_Events_Run();
  }
}

namespace {
// While it lives, the first real message box that comes up is answered as a
// user answers it: the mouse button still held from the click that brought
// it up is let go, then its OK button is clicked. Its text is kept.
class Real_Box_Answer {
public:
  explicit Real_Box_Answer(Mouse& mouse) : mouse_(mouse), handler_(Msg_Set_Handler({})) {
    timer_.setInterval(20);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Answer(); });
    timer_.start();
  }
  ~Real_Box_Answer() { Msg_Set_Handler(std::move(handler_)); }
  Real_Box_Answer(const Real_Box_Answer&) = delete;
  Real_Box_Answer& operator=(const Real_Box_Answer&) = delete;
  bool answered = false;
  QString text;

private:
  void Answer() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    timer_.stop();
    text = box->text();
    x_pointer::Release(X());
    QAbstractButton* ok = box->button(QMessageBox::Ok);
    answered = ok && Spin_Until([&] { return box->isActiveWindow(); }, kWm_Ms) &&
               mouse_.Move_To(ok->mapToGlobal(ok->rect().center())) && mouse_.Press_Drag_Release();
  }
  Mouse& mouse_;
  Msg_Handler handler_;  // the test's recorder, back once the box is answered
  QTimer timer_;
};
}  // namespace

// A value typed into a band-limit box or a 2-tone encode cell, then a click
// on a tab of the window, the selected one or another, through the X
// server: the value is stored before the page is redrawn or turned. A value
// the box's leave refuses brings up its message box (a real one) while the
// button is still down: the tab stays where it was, and the next click on a
// tab turns it at once, as ever; a value its leave stores empty after its
// message turns the page once the message is answered.
TEST_F(Desktop, AClickOnATabStoresWhatTheOpenBoxHolds) {
  NEED_ON_DISPLAY(x_pointer::Available(X()), "pointer test extension");
  ASSERT_TRUE(Settled(true)) << screen << ": " << State();
  struct Case {
    const char* name;
    Vb_Form* (*open)(MDImain*);
    Vb_TabStrip* (*strip)(Vb_Form*);
    int page;  // the tab the box's page belongs to
    // Where to click to reach the box: the box itself, or a grid's cell.
    QPoint (*at)(Vb_Form*);
    const char* typed;
    int tab;  // the tab then clicked
    std::function<bool()> stored;
    QString says;  // the leave's message, shown by a real box
    bool turns;
  };
  const auto open_adj = [](MDImain* m) -> Vb_Form* { return Active<frm_Adj_Txp>(m); };
  const auto open_tone2 = [](MDImain* m) -> Vb_Form* { return Active<frm_2tone>(m); };
  const auto adj_strip = [](Vb_Form* f) { return static_cast<frm_Adj_Txp*>(f)->TabStrip1; };
  const auto tone2_strip = [](Vb_Form* f) { return static_cast<frm_2tone*>(f)->TabStrip1; };
  const auto from_box = [](Vb_Form* f) {
    QWidget* b = static_cast<frm_Adj_Txp*>(f)->Text_Freq_L[2];
    return b->mapToGlobal(b->rect().center());
  };
  const auto to_box = [](Vb_Form* f) {
    QWidget* b = static_cast<frm_Adj_Txp*>(f)->Text_Freq_H[0];
    return b->mapToGlobal(b->rect().center());
  };
  const auto encode_cell = [](Vb_Form* f) {
    Vb_Grid* g = static_cast<frm_2tone*>(f)->MSF_Encode;
    return g->mapToGlobal(g->Cell_Rect_At(5, 1).center());
  };
  const auto from_415 = [] { return Adj_Image[26][0] == 4 && Adj_Image[26][1] == 1 && Adj_Image[26][2] == 5; };
  const auto tone_1600 = [] { return Radio_Image[724][0] == 0x40 && Radio_Image[724][1] == 0x06; };
  const Case cases[] = {
      {"band limit, the selected tab", open_adj, adj_strip, 5, from_box, "415", 5, from_415, {}, true},
      {"band limit, another tab", open_adj, adj_strip, 5, from_box, "415", 4, from_415, {}, true},
      {"band limit out of range, another tab", open_adj, adj_strip, 5, to_box, "200", 4,
       [] { return Adj_Image[24][3] == 1 && Adj_Image[24][4] == 7 && Adj_Image[24][5] == 9; },
       "Receive frequency of upper limit can't more than the highest of work frequency. ", false},
      {"2-tone encode cell, the selected tab", open_tone2, tone2_strip, 1, encode_cell, "1600", 1, tone_1600, {},
       true},
      {"2-tone encode cell, another tab", open_tone2, tone2_strip, 1, encode_cell, "1600", 2, tone_1600, {}, true},
      {"2-tone encode cell out of range, the selected tab", open_tone2, tone2_strip, 1, encode_cell, "5000", 1,
       [] { return Radio_Image[724][0] == 0 && Radio_Image[724][1] == 0; }, "Frequency range 300Hz to 3000Hz",
       true},
  };
  Mouse mouse;
  const Image_Table radio_start = Radio_Image;
  const Adj_Table adj_start = Adj_Image;
  for (const Case& c : cases) {
    const std::string at = std::string(c.name) + " on " + screen;
    Radio_Image = radio_start;
    Adj_Image = adj_start;
    Vb_Form* f = c.open(w.get());
    ASSERT_NE(f, nullptr) << at;
    Vb_TabStrip* tabs = c.strip(f);
    QTabBar* bar = tabs->Bar();
    const auto tab_on_screen = [&](int i) { return bar->mapToGlobal(bar->tabRect(i - 1).center()); };
    ASSERT_TRUE(mouse.Move_To(tab_on_screen(c.page)) && mouse.Press_Drag_Release()) << at;
    ASSERT_TRUE(Spin_Until([&] { return tabs->Selected() == c.page; }, kWm_Ms)) << at;
    Let_Events_Run();
    ASSERT_TRUE(mouse.Move_To(c.at(f)) && mouse.Press_Drag_Release()) << at;
    ASSERT_TRUE(Spin_Until([&] { return qobject_cast<QLineEdit*>(QApplication::focusWidget()); }, kWm_Ms)) << at;
    QLineEdit* box = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_TRUE(Type_Over(c.typed)) << at;
    if (c.turns) {
      ASSERT_FALSE(c.stored()) << at;
    }
    rec.Clear();
    int clicks = 0;
    const std::function<void()> click = tabs->Click;
    tabs->Click = [&] {
      ++clicks;
      click();
    };
    ASSERT_TRUE(mouse.Move_To(tab_on_screen(c.tab))) << at;
    if (c.says.isEmpty()) {
      ASSERT_TRUE(mouse.Press_Drag_Release()) << at;
    } else {
      Real_Box_Answer answer(mouse);
      x_pointer::Press(X());
      ASSERT_TRUE(Spin_Until([&] { return answer.answered; }, kWm_Ms)) << at;
      EXPECT_EQ(answer.text, c.says) << at;
    }
    Let_Events_Run();
    EXPECT_TRUE(rec.calls.empty()) << at << ": " << rec.Texts().join(" | ").toStdString();
    EXPECT_TRUE(c.stored()) << at;
    EXPECT_EQ(tabs->Selected(), c.turns ? c.tab : c.page) << at;
    EXPECT_EQ(clicks, c.turns ? 1 : 0) << at;
    EXPECT_FALSE(bar->hasFocus()) << at << ": a click gives the tabs no focus";
    if (!c.turns) {
      EXPECT_EQ(box->text(), "179") << at << ": the leave put the band's bound back";
      EXPECT_TRUE(Spin_Until([&] { return box->hasFocus(); }, kWm_Ms)) << at;
    }
    // The next click on another tab turns the page at once, once.
    const int next = tabs->Selected() == 1 ? 2 : 1;
    clicks = 0;
    ASSERT_TRUE(mouse.Move_To(tab_on_screen(next)) && mouse.Press_Drag_Release()) << at;
    Let_Events_Run();
    EXPECT_EQ(tabs->Selected(), next) << at << ": then";
    EXPECT_EQ(clicks, 1) << at << ": then";
    EXPECT_TRUE(rec.calls.empty()) << at << ": then " << rec.Texts().join(" | ").toStdString();
    tabs->Click = click;
    f->Tear_Down();
    Let_Events_Run();
  }
}

// The wheel turned down three notches and back up over the channel grid
// while a cell's box holds typed text: the text is stored as leaving the
// cell stores it, once, with the leave's one message for a frequency out
// of range; clicking the same cell again and then a channel number keeps
// it.
TEST_F(Desktop, TheWheelOverTheChannelGridKeepsWhatIsTypedInItsOpenCell) {
  NEED_ON_DISPLAY(x_pointer::Available(X()), "pointer test extension");
  ASSERT_TRUE(Settled(true)) << screen << ": " << State();
  using namespace chann_col;
  struct Cell {
    const char* name;
    int col;
    const char* typed;
    std::function<bool()> stored;  // for channel 5
    QStringList says;
  } const cells[] = {
      {"RX", Rx, "161.5",
       [] { return Radio_Image[5][0] == 0x00 && Radio_Image[5][1] == 0x00 && Radio_Image[5][2] == 0x15 &&
                   Radio_Image[5][3] == 0x16; },
       {}},
      {"name", Name, "abc",
       [] { return Radio_Image[261][0] == 'a' && Radio_Image[261][1] == 'b' && Radio_Image[261][2] == 'c'; }, {}},
      {"RX out of range, replaced by the lowest limit", Rx, "300",
       [] { return Radio_Image[5][0] == 0x00 && Radio_Image[5][1] == 0x00 && Radio_Image[5][2] == 0x60 &&
                   Radio_Image[5][3] == 0x13; },
       {"Over the range of receive frequency ."}},
  };
  Mouse mouse;
  const Image_Table start = Radio_Image;
  for (const Cell& c : cells) {
    const std::string at = std::string(c.name) + " on " + screen;
    Radio_Image = start;
    auto* f = Active<frm_chann>(w.get());
    ASSERT_NE(f, nullptr) << at;
    f->Full_Redraw();
    Vb_Grid* g = f->MSF_Chann;
    g->Set_Top_Row(1);
    rec.Clear();
    g->scrollTo(g->model()->index(5, c.col));
    Click_Grid_Cell(g, 6, c.col);
    ASSERT_TRUE(Type_Over(c.typed)) << at;
    ASSERT_FALSE(c.stored()) << at;
    ASSERT_TRUE(mouse.Move_To(g->viewport()->mapToGlobal(g->viewport()->rect().center()))) << at;
    ASSERT_TRUE(mouse.Wheel_Down(3)) << at;
    Let_Events_Run();
    ASSERT_GT(g->Top_Row(), 1) << at << ": the grid scrolled";
    ASSERT_TRUE(mouse.Wheel_Up(3)) << at;
    Let_Events_Run();
    ASSERT_EQ(g->Top_Row(), 1) << at;
    EXPECT_TRUE(c.stored()) << at << ": stored by the scroll";
    Click_Grid_Cell(g, 6, c.col);
    Click_Grid_Cell(g, 6, 0);
    Let_Events_Run();
    EXPECT_TRUE(c.stored()) << at;
    EXPECT_EQ(rec.Texts(), c.says) << at;
  }
}

// The top-level Save File dialog stays above the main window that opened
// it: a click on the main window does not bury it.
TEST_F(Desktop, TheSaveFileDialogStaysAboveTheMainWindow) {
  NEED_ON_DISPLAY(x_pointer::Available(X()), "pointer test extension");
  ASSERT_TRUE(Settled(true)) << screen << ": " << State();
  w->File_saveas_Click();
  auto* d = Forms::Find<Form_save_chann>();
  ASSERT_NE(d, nullptr);
  ASSERT_TRUE(Spin_Until([&] { return d->isVisible() && !Wm_Frame(d).isEmpty(); }, kWm_Ms)) << screen;
  const auto stacking = [&] {
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(X())).data->root;
    return Property(root, "_NET_CLIENT_LIST_STACKING", XCB_ATOM_WINDOW);  // bottom to top
  };
  const auto above = [&] {
    const std::vector<uint32_t> order = stacking();
    const auto main_at = std::find(order.begin(), order.end(), static_cast<uint32_t>(w->winId()));
    const auto dialog_at = std::find(order.begin(), order.end(), static_cast<uint32_t>(d->winId()));
    return main_at != order.end() && dialog_at != order.end() && dialog_at > main_at;
  };
  ASSERT_TRUE(Spin_Until(above, kWm_Ms)) << screen;
  EXPECT_EQ(Property(d, "WM_TRANSIENT_FOR", XCB_ATOM_WINDOW), std::vector<uint32_t>{static_cast<uint32_t>(w->winId())})
      << screen;
  Mouse mouse;
  QWidget* panel = w->Panel(1);
  ASSERT_TRUE(mouse.Move_To(panel->mapToGlobal(panel->rect().center())) && mouse.Press_Drag_Release()) << screen;
  ASSERT_TRUE(Spin_Until([&] { return w->isActiveWindow(); }, kWm_Ms)) << screen;
  Let_Events_Run();
  EXPECT_TRUE(Spin_Until(above, 2000)) << screen << ": the dialog stays above the main window";
  EXPECT_TRUE(above()) << screen;
}
