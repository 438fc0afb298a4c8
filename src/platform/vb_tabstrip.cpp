#include "vb_tabstrip.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QSignalBlocker>
#include <QStyleOptionTabWidgetFrame>
#include <QTabBar>
#include <QWheelEvent>
#include <functional>
#include <vector>

#include "platform/vb_controls.h"
#include "platform/vb_grid.h"

namespace {
// The tabs turn under the mouse wheel only once they have the focus, as a
// list does. Whatever the user does to choose a tab goes to the strip's
// choice, which ends the window's open edit before the tab turns.
class Tab_Bar : public QTabBar {
public:
  Tab_Bar(QWidget* parent, std::function<void(int)> choose) : QTabBar(parent), choose_(std::move(choose)) {}

protected:
  // A left click on a tab chooses it at once, the bar taking no part: a
  // leave's message box opened meanwhile takes the release, and a bar that
  // had seen the press would be left holding it.
  void mousePressEvent(QMouseEvent* e) override {
    const int index = tabAt(e->position().toPoint());
    if (e->button() != Qt::LeftButton || index < 0) {
      QTabBar::mousePressEvent(e);
      return;
    }
    e->accept();
    choose_(index);
  }
  void wheelEvent(QWheelEvent* e) override {
    if (Wheel_Passes_Over(this, e)) return;
    Turn_As_Own([&] { QTabBar::wheelEvent(e); });
  }
  void keyPressEvent(QKeyEvent* e) override {
    Turn_As_Own([&] { QTabBar::keyPressEvent(e); });
  }

private:
  // Where the bar's own handling of a wheel or a key would turn is learnt
  // quietly, the tab put back, and that tab chosen as a click chooses it.
  void Turn_As_Own(const std::function<void()>& own) {
    const int before = currentIndex();
    int after = before;
    {
      const QSignalBlocker quiet(this);
      own();
      after = currentIndex();
      if (after != before) setCurrentIndex(before);
    }
    if (after != before) choose_(after);
  }

  std::function<void(int)> choose_;
};

// Ends the edit open in window as a click elsewhere in it ends it: the box
// that has the focus is left first, then any other box still holding an
// open edit, then each grid's text box floated over its current cell.
// Stops at the first leave that refuses (false).
bool End_Window_Edit(const QWidget* window) {
  if (!window) return true;
  // A leave's message runs the event loop, and a control may go meanwhile.
  std::vector<QPointer<Vb_Text>> boxes;
  auto* focused = qobject_cast<Vb_Text*>(QApplication::focusWidget());
  if (focused && window->isAncestorOf(focused)) boxes.emplace_back(focused);
  for (Vb_Text* b : window->findChildren<Vb_Text*>())
    if (b != focused) boxes.emplace_back(b);
  std::vector<QPointer<Vb_Grid>> grids;
  for (Vb_Grid* g : window->findChildren<Vb_Grid*>()) grids.emplace_back(g);
  for (const QPointer<Vb_Text>& b : boxes)
    if (b && !b->End_Edit()) return false;
  for (const QPointer<Vb_Grid>& g : grids)
    if (g && !g->End_Typed_Edit()) return false;
  return true;
}
}  // namespace

Vb_TabStrip::Vb_TabStrip(QWidget* parent) : QWidget(parent) {
  bar_ = new Tab_Bar(this, [this](int index) { Choose(index); });
  bar_->setDrawBase(false);
  bar_->setExpanding(false);
  bar_->move(0, 0);
  // A user's choice is a click; the program's own selection raises it in
  // Set_Selected, so the tab bar's signal is heard only outside of it.
  connect(bar_, &QTabBar::currentChanged, this, [this] {
    if (!quiet_ && Click) Click();
  });
}

void Vb_TabStrip::Choose(int index) {
  if (index < 0 || index >= bar_->count()) return;
  const QPointer<Vb_TabStrip> alive(this);
  if (!End_Window_Edit(parentWidget()) || !alive) return;
  // A click on the tab that is selected already changes nothing in the bar,
  // but it is a click all the same.
  if (index == bar_->currentIndex()) {
    if (Click) Click();
    return;
  }
  bar_->setCurrentIndex(index);
}

void Vb_TabStrip::Tabs_Clear() {
  ++quiet_;
  while (bar_->count() > 0) bar_->removeTab(bar_->count() - 1);
  --quiet_;
}

void Vb_TabStrip::Tabs_Add(const QString& caption) {
  ++quiet_;
  bar_->addTab(caption);
  bar_->resize(bar_->sizeHint().width(), bar_->sizeHint().height());
  --quiet_;
  update();
}

int Vb_TabStrip::Tabs_Count() const { return bar_->count(); }

QString Vb_TabStrip::Tab_Caption(int i) const { return bar_->tabText(i - 1); }

int Vb_TabStrip::Selected() const { return bar_->currentIndex() + 1; }

void Vb_TabStrip::Set_Selected(int i) {
  if (i < 1 || i > bar_->count() || i == Selected()) return;
  ++quiet_;
  bar_->setCurrentIndex(i - 1);
  --quiet_;
  if (Click) Click();
}

void Vb_TabStrip::Click_Tab(int i) {
  if (i >= 1 && i <= bar_->count()) Choose(i - 1);
}

QRect Vb_TabStrip::Client_Rect() const {
  const int top = bar_->height();
  const int m = 3;  // inside the frame line
  return QRect(x() + m, y() + top + m, std::max(0, width() - 2 * m),
               std::max(0, height() - top - 2 * m));
}

void Vb_TabStrip::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  bar_->resize(std::min(width(), bar_->sizeHint().width()), bar_->sizeHint().height());
}

void Vb_TabStrip::paintEvent(QPaintEvent*) {
  QPainter p(this);
  QStyleOptionTabWidgetFrame opt;
  opt.initFrom(this);
  opt.rect = QRect(0, bar_->height() - 1, width(), height() - bar_->height() + 1);
  opt.shape = QTabBar::RoundedNorth;
  opt.tabBarSize = bar_->size();
  style()->drawPrimitive(QStyle::PE_FrameTabWidget, &opt, &p, this);
}
