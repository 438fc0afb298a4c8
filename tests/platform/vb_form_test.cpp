#include <gtest/gtest.h>

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollArea>
#include <QPointer>
#include <QScrollBar>
#include <QVBoxLayout>
#include <functional>
#include <string>
#include <vector>

#include "platform/vb_controls.h"
#include "platform/vb_form.h"
#include "platform/vb_grid.h"

namespace {
// Activation counts outlive the windows (an unloaded window is freed).
int Activations[2];

template <int N>
struct Counting_Form : Vb_Form {
  bool loaded = false;
  void Form_Load() override {
    Show_As_Child();
    loaded = true;
  }
  void Form_Activate() override {
    EXPECT_TRUE(loaded) << "an activation comes after the load";
    ++Activations[N];
  }
};

// A window whose size rule leaves too little room for its controls: some
// placed before it is shown, one after (as windows do that place controls
// by their shown size), and one hidden far beyond.
template <bool Child>
struct Small_Rule_Form : Vb_Form {
  std::vector<QWidget*> controls;
  void Form_Load() override {
    resize(200, 100);
    const auto add = [this](QRect r) {
      auto* c = new QWidget(this);
      c->setGeometry(r);
      controls.push_back(c);
      return c;
    };
    add({8, 16, 385, 33});
    add({8, 56, 65, 33});
    add({0, 0, 900, 900})->hide();
    if (Child) {
      Show_As_Child();
      Host()->setGeometry(300, 200, 200, 100);  // the rule gives the outer size
    } else {
      Show_Top_Level();
    }
    add({280, 104, 65, 133})->show();
  }
};

// The room the controls above need: up to their far edges, with the margin
// they keep at the near ones.
const QSize Small_Rule_Need(393 + 8, 237 + 16);

template <bool Child>
void Expect_Controls_Inside(const char* what) {
  auto* f = Forms::Find<Small_Rule_Form<Child>>();
  ASSERT_NE(f, nullptr) << what;
  for (QWidget* c : f->controls)
    if (c->isVisibleTo(f)) {
      EXPECT_TRUE(f->rect().contains(c->geometry())) << what << ": a control is cut off";
    }
  if (Child) {
    EXPECT_TRUE(f->Host()->rect().contains(f->geometry())) << what << ": the child window cuts the form";
  }
  EXPECT_LT(f->width(), 900) << what << ": a hidden control takes no room";
}

template <bool Child>
void Check_Small_Rule() {
  Forms::Load<Small_Rule_Form<Child>>();
  QApplication::processEvents();
  auto* f = Forms::Find<Small_Rule_Form<Child>>();
  Expect_Controls_Inside<Child>("after the load");
  if (Child) {
    const QPoint centre = f->Host()->geometry().center();
    EXPECT_NEAR(centre.x(), 399, 1) << "the child window grew about the centre its rule gave it";
    EXPECT_NEAR(centre.y(), 249, 1);
  }
  // A later resize by the program or the user cannot cut them either.
  QWidget* outer = Child ? f->Host() : f;
  outer->resize(50, 50);
  QApplication::processEvents();
  Expect_Controls_Inside<Child>("after a resize to 50 x 50");
  EXPECT_EQ(f->size(), Small_Rule_Need);
}
// A window whose size rule is smaller than its controls, which it holds in
// a scroll area of its own.
struct Scrolling_Form : Vb_Form {
  QScrollArea* scroll = nullptr;
  void Form_Load() override {
    scroll = new QScrollArea(this);
    auto* content = new QWidget;
    content->setMinimumSize(600, 400);
    scroll->setWidgetResizable(true);
    scroll->setWidget(content);
    (new QVBoxLayout(this))->addWidget(scroll);
    resize(300, 200);
    Show_As_Child();
    Host()->setGeometry(350, 250, 300, 200);
  }
};
// A window its rule centres in the client area, as most are.
struct Centred_Form : Vb_Form {
  void Form_Load() override {
    resize(300, 200);
    Show_As_Child();
    const QSize room = Host()->parentWidget()->size();
    Host()->move((room.width() - Host()->width()) / 2, (room.height() - Host()->height()) / 2);
  }
};

QPoint Off_Centre(const QWidget* host) { return host->geometry().center() - host->parentWidget()->rect().center(); }
}  // namespace

// While the main frame settles its size after a window has opened, the
// window stays where its rule put it relative to the client area's centre;
// once the user has moved it, it stays where the user put it.
TEST(VbForm, AWindowFollowsTheClientAreasCentreUntilMoved) {
  QMdiArea area;
  area.resize(1000, 700);
  area.show();
  Forms::Set_Mdi_Area(&area);
  auto* f = Forms::Load<Centred_Form>();
  QApplication::processEvents();
  QWidget* host = f->Host();
  ASSERT_NE(host, nullptr);
  ASSERT_LE(Off_Centre(host).manhattanLength(), 2);
  for (QSize room : {QSize(1280, 702), QSize(1240, 650), QSize(1278, 760)}) {
    area.resize(room);
    QApplication::processEvents();
    EXPECT_LE(std::abs(Off_Centre(host).x()), 1) << room.width() << " x " << room.height();
    EXPECT_LE(std::abs(Off_Centre(host).y()), 1) << room.width() << " x " << room.height();
  }
  host->move(40, 30);  // the user's place
  area.resize(1000, 700);
  QApplication::processEvents();
  EXPECT_EQ(host->pos(), QPoint(40, 30)) << "a window the user has moved stays put";
  Forms::Unload_All();
  QApplication::processEvents();
  Forms::Set_Mdi_Area(nullptr);
}

TEST(VbForm, AWindowWithAScrollAreaOpensUnscrolledWhereTheClientAreaCanHoldIt) {
  for (QSize room : {QSize(1000, 700), QSize(500, 350)}) {
    QMdiArea area;
    area.resize(room);
    area.show();
    Forms::Set_Mdi_Area(&area);
    auto* f = Forms::Load<Scrolling_Form>();
    QApplication::processEvents();
    const bool fits = room.width() > 700;
    const QScrollArea* s = f->scroll;
    EXPECT_EQ(s->horizontalScrollBar()->isVisible(), !fits) << room.width();
    EXPECT_EQ(s->verticalScrollBar()->isVisible(), !fits) << room.width();
    EXPECT_TRUE(area.viewport()->rect().contains(f->Host()->geometry())) << room.width() << ": past the client area";
    if (fits) {
      EXPECT_GE(s->viewport()->width(), 600);
      EXPECT_GE(s->viewport()->height(), 400);
      EXPECT_NEAR(f->Host()->geometry().center().x(), 499, 1) << "it grew about the centre its rule gave it";
    }
    // A user may still make it smaller, and scroll.
    f->Host()->resize(200, 150);
    QApplication::processEvents();
    EXPECT_LT(f->Host()->width(), 300);
    Forms::Unload_All();
    QApplication::processEvents();
    Forms::Set_Mdi_Area(nullptr);
  }
}

TEST(VbForm, AWindowIsNeverSmallerThanItsControls) {
  QMdiArea area;
  area.resize(800, 600);
  area.show();
  Forms::Set_Mdi_Area(&area);
  Check_Small_Rule<true>();
  Forms::Unload_All();
  QApplication::processEvents();
  Forms::Set_Mdi_Area(nullptr);
  Check_Small_Rule<false>();
  Forms::Unload_All();
  QApplication::processEvents();
}

TEST(VbForm, ChildWindowActivationRaisesFormActivateAfterTheLoad) {
  Activations[0] = Activations[1] = 0;
  QMdiArea area;
  area.resize(800, 600);
  area.show();
  Forms::Set_Mdi_Area(&area);
  // The window system may report one activation more than once; a handler
  // that redraws does the same thing again.
  auto* a = Forms::Load<Counting_Form<0>>();
  QApplication::processEvents();
  EXPECT_GE(Activations[0], 1) << "opening a child window activates it";
  auto* b = Forms::Load<Counting_Form<1>>();
  QApplication::processEvents();
  EXPECT_GE(Activations[1], 1);
  const int a_before = Activations[0], b_before = Activations[1];
  area.setActiveSubWindow(qobject_cast<QMdiSubWindow*>(a->Host()));
  QApplication::processEvents();
  EXPECT_GT(Activations[0], a_before) << "switching to a child window activates it";
  EXPECT_EQ(Activations[1], b_before) << "the window left is not activated";
  // An unloaded window hears no more activations.
  const int a_unloaded = Activations[0];
  a->Unload();
  area.setActiveSubWindow(qobject_cast<QMdiSubWindow*>(b->Host()));
  QApplication::processEvents();
  EXPECT_GT(Activations[1], b_before);
  EXPECT_EQ(Activations[0], a_unloaded);
  Forms::Unload_All();
  QApplication::processEvents();
  Forms::Set_Mdi_Area(nullptr);
}

namespace {
struct Focus_Form : Vb_Form {
  int got_focus = 0;
  void Form_GotFocus() override { ++got_focus; }
};
}  // namespace

// Form_GotFocus is the form's own focus: the focus going to one of its
// controls is none.
TEST(VbForm, FormGotFocusRunsWhenTheFormItselfGetsTheFocusOnly) {
  Focus_Form f;
  auto* box = new QLineEdit(&f);
  QFocusEvent in(QEvent::FocusIn, Qt::OtherFocusReason);
  QApplication::sendEvent(box, &in);
  EXPECT_EQ(f.got_focus, 0) << "a control's focus";
  QApplication::sendEvent(&f, &in);
  EXPECT_EQ(f.got_focus, 1) << "the form's own";
}

// Every grid and every text box of a window with an open edit has it ended,
// grids first; the grid or box that refuses keeps its edit (the grid its box
// over its cell), and the answer says one refused. A box nobody typed into
// or entered runs no leave.
TEST(VbForm, EndingAWindowsEditsEndsEveryGridAndBoxAndTellsOfARefusal) {
  QWidget top;
  top.resize(800, 600);
  Vb_Grid a(&top), b(&top);
  for (Vb_Grid* g : {&a, &b}) {
    g->Set_Format_String("^No|RX");
    g->Set_Rows(4);
    g->Set_Row(2);
    g->Set_Col(1);
  }
  b.move(0, 300);
  QLineEdit cell_a(&top), cell_b(&top);
  a.Attach_Editor(&cell_a);
  b.Attach_Editor(&cell_b);
  Vb_Text typed(&top), refusing(&top), untouched(&top);
  top.show();
  a.Float_Editor(&cell_a, 2, 1, true);
  b.Float_Editor(&cell_b, 2, 1, true);
  cell_a.show();
  cell_b.show();
  QStringList log;
  bool refuse = true;
  a.LeaveCell = [&] { log << "a"; };
  b.LeaveCell = [&] {
    log << "b";
    if (refuse) b.Refuse_Leave();
  };
  typed.LostFocus = [&] { log << "typed"; };
  refusing.LostFocus = [&] {
    log << "refusing";
    if (refuse) refusing.Refuse_Leave();
  };
  untouched.LostFocus = [&] { log << "untouched"; };
  for (Vb_Text* box : {&typed, &refusing}) {
    QKeyEvent key(QEvent::KeyPress, Qt::Key_1, Qt::NoModifier, "1");
    QApplication::sendEvent(box, &key);
  }
  EXPECT_FALSE(End_Open_Edits(&top));
  EXPECT_EQ(log, (QStringList{"a", "b", "typed", "refusing"}));
  EXPECT_TRUE(cell_a.isHidden());
  EXPECT_FALSE(cell_b.isHidden()) << "the refusing grid's box stays over its cell";
  EXPECT_EQ(b.Row(), 2);
  EXPECT_EQ(b.Col(), 1);
  EXPECT_FALSE(typed.Edit_Open());
  EXPECT_TRUE(refusing.Edit_Open());
  refuse = false;
  log.clear();
  EXPECT_TRUE(End_Open_Edits(&top));
  EXPECT_EQ(log, (QStringList{"a", "b", "refusing"})) << "an ended edit is not ended again";
  EXPECT_TRUE(cell_b.isHidden());
  EXPECT_TRUE(End_Open_Edits(nullptr));
}

namespace {
// A window with one box that stores its text when it is left, or refuses
// it. What the leaves saw outlives the windows (an unloaded one is freed).
bool Refuses[2];
QStringList Left[2];
template <int N>
struct Box_Form : Vb_Form {
  Vb_Text* box = new Vb_Text(this);
  Box_Form() {
    box->LostFocus = [this] {
      Left[N] << box->Text();
      if (Refuses[N]) box->Refuse_Leave();
    };
  }
  void Type(const QString& text) {
    for (QChar ch : text) {
      QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
      QApplication::sendEvent(box, &key);
    }
  }
};
}  // namespace

// Every way a window is unloaded ends its open edit first, as its leave
// ends it; a refused leave holds the unload up: the window stays with its
// box's text and open edit, and whatever asked (a reload, the exit) does not
// go on. The exit ends every window's edits before any window goes. Only
// the program's end tears the windows down without asking.
TEST(VbForm, EveryUnloadEndsTheOpenEditsFirstAndARefusedLeaveHoldsItUp) {
  const std::pair<const char*, std::function<bool()>> ways[] = {
      {"Forms::Unload", [] { return Forms::Unload<Box_Form<0>>(); }},
      {"Forms::Reload",
       [] {
         auto* before = Forms::Find<Box_Form<0>>();
         auto* after = Forms::Reload<Box_Form<0>>();
         return after && after != before;
       }},
      {"the window's own Unload", [] { return Forms::Find<Box_Form<0>>()->Unload(); }},
      {"Forms::Unload_All", [] { return Forms::Unload_All(); }},
  };
  for (const auto& [name, unload] : ways)
    for (bool refuse : {true, false}) {
      SCOPED_TRACE(std::string(name) + (refuse ? ", refused" : ", accepted"));
      Refuses[0] = refuse;
      Left[0].clear();
      Left[1].clear();
      QPointer<Box_Form<0>> w = Forms::Load<Box_Form<0>>();
      QPointer<Box_Form<1>> other = Forms::Load<Box_Form<1>>();
      w->Type("12");
      other->Type("7");
      EXPECT_EQ(unload(), !refuse);
      EXPECT_EQ(Left[0], QStringList{"12"}) << "the leave ran once, with what was typed";
      if (refuse) {
        ASSERT_TRUE(w && !w->Unloaded());
        EXPECT_EQ(Forms::Find<Box_Form<0>>(), w.data());
        EXPECT_EQ(w->box->text(), "12");
        EXPECT_TRUE(w->box->Edit_Open());
      } else {
        EXPECT_TRUE(!w || w->Unloaded());
      }
      const bool exit = std::string(name) == "Forms::Unload_All";
      EXPECT_EQ(Left[1], exit ? QStringList{"7"} : QStringList()) << "the other window's edit";
      EXPECT_EQ(other && !other->Unloaded(), !exit || refuse) << "the other window";
      Forms::Tear_Down_All();
      QApplication::processEvents();
    }
  // The program's end asks nothing.
  Refuses[0] = true;
  Left[0].clear();
  QPointer<Box_Form<0>> w = Forms::Load<Box_Form<0>>();
  w->Type("12");
  Forms::Tear_Down_All();
  EXPECT_TRUE(Left[0].isEmpty());
  EXPECT_TRUE(!w || w->Unloaded());
  EXPECT_EQ(Forms::Find<Box_Form<0>>(), nullptr);
  Refuses[0] = false;
  QApplication::processEvents();
}

namespace {
// A window of two boxes beside a grid; whatever redraws it sets both boxes
// from what it calls the image.
struct Redrawn_Form : Vb_Form {
  Vb_Text* open = new Vb_Text(this);
  Vb_Text* other = new Vb_Text(this);
  Vb_Grid* grid = new Vb_Grid(this);
  QString image = "image";
  void Redraw() {
    open->Set_Text(image);
    other->Set_Text(image);
  }
  void Form_Activate() override { Redraw(); }
};
}  // namespace

// What another control's leave or the window's activation redraws passes
// over a box that holds an open edit: it keeps what was typed and its edit,
// and its own leave stores it after. The program's text replaces it
// anywhere else, and a dropped edit takes the redraw again.
TEST(VbForm, ARedrawPassesOverABoxThatHoldsAnOpenEdit) {
  Redrawn_Form f;
  f.resize(400, 300);
  f.grid->setGeometry(0, 100, 300, 150);
  f.grid->Set_Format_String("^No|RX");
  f.grid->Set_Rows(4);
  f.grid->Set_Row(1);
  f.grid->Set_Col(1);
  f.other->move(0, 40);
  f.other->LostFocus = [&] { f.Redraw(); };
  f.grid->LeaveCell = [&] { f.Redraw(); };
  QStringList stored;
  f.open->LostFocus = [&] { stored << f.open->Text(); };
  const std::pair<const char*, std::function<void()>> redraws[] = {
      {"another box's leave",
       [&] {
         f.other->Type_Text("x");
         ASSERT_TRUE(f.other->End_Edit());
       }},
      {"a grid cell's leave", [&] { f.grid->Set_Row(f.grid->Row() == 1 ? 2 : 1); }},
      {"the window's activation",
       [&] {
         QEvent activate(QEvent::WindowActivate);
         QApplication::sendEvent(&f, &activate);
       }},
  };
  for (const auto& [name, redraw] : redraws) {
    SCOPED_TRACE(name);
    f.Redraw();
    f.open->Type_Text("typed");
    ASSERT_TRUE(f.open->Edit_Open());
    stored.clear();
    redraw();
    EXPECT_EQ(f.open->text(), "imagetyped");
    EXPECT_TRUE(f.open->Edit_Open());
    EXPECT_EQ(f.other->text(), "image") << "a box without an open edit is redrawn";
    EXPECT_TRUE(f.open->End_Edit());
    EXPECT_EQ(stored, QStringList{"imagetyped"});
  }
  f.open->Type_Text("typed");
  f.open->Set_Text("program");
  EXPECT_EQ(f.open->text(), "program") << "the program's own text, outside a redraw of that kind";
  f.open->Type_Text("again");
  f.open->Drop_Edit();
  f.image = "new rows";
  QEvent activate(QEvent::WindowActivate);
  QApplication::sendEvent(&f, &activate);
  EXPECT_EQ(f.open->text(), "new rows");
  EXPECT_FALSE(f.open->Edit_Open());
}
