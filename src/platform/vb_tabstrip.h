#pragma once
// A tab strip: a row of tabs over a client area. The strip holds no pages:
// a window places its page frames over the client area itself (the frames
// are the window's children, raised above the strip) and shows the one
// that belongs to the selected tab.
//
// Tabs are numbered from 1, as the windows number them. Click is raised
// after the user has chosen a tab, and after the program selects one with
// Set_Selected when that changes the selection. The mouse wheel chooses a
// tab only while the tabs have the focus (the keys give it; the wheel and a
// click do not): passing over them it scrolls what lies under them.
//
// The user's choice (a click on a tab, the selected one too; the wheel or
// the arrow keys on the focused tabs) first ends the edit open in the
// window, as a click anywhere else in it would: each text box holding an
// open edit is left (its LostFocus), and a text box floated over a grid's
// current cell is left by the grid's LeaveCell while it still shows
// (Vb_Grid::End_Typed_Edit), so what was typed is stored before the page is
// redrawn or hidden. When a
// leave refuses (it has given its message), the tab stays and no Click is
// raised, as a save or a close waits for such a box. A click that finds no
// edit open stores nothing. The program's own Set_Selected ends nothing.

#include <QWidget>
#include <functional>

class QTabBar;

class Vb_TabStrip : public QWidget {
  Q_OBJECT
public:
  explicit Vb_TabStrip(QWidget* parent = nullptr);

  void Tabs_Clear();
  void Tabs_Add(const QString& caption);
  int Tabs_Count() const;
  QString Tab_Caption(int i) const;  // 1-based

  // The selected tab, 1-based (0 when there is none).
  int Selected() const;
  void Set_Selected(int i);

  // The client area below the tabs, in the parent's coordinates (pixels).
  QRect Client_Rect() const;
  int Client_Left() const { return Client_Rect().left(); }
  int Client_Top() const { return Client_Rect().top(); }
  int Client_Width() const { return Client_Rect().width(); }
  int Client_Height() const { return Client_Rect().height(); }

  // Simulated user choice of tab i, as a click on it (tests).
  void Click_Tab(int i);

  QTabBar* Bar() const { return bar_; }

  std::function<void()> Click;

protected:
  void resizeEvent(QResizeEvent* e) override;
  void paintEvent(QPaintEvent* e) override;

private:
  // The user's choice of the tab at index (0-based): the window's open edit
  // ends, then the tab is selected, or Click raised for the selected one.
  void Choose(int index);

  QTabBar* bar_ = nullptr;
  int quiet_ = 0;
};
