#pragma once
// Where a transfer shows itself in its window: a progress bar and a count
// text beside it. The engine calls these from its event handlers, at once,
// at the moments it shows progress, an end or a failure; the window decides
// what they look like. An engine without a view shows nothing.

#include <QString>

class Transfer_View {
public:
  // The bar shown, at percent (0..100).
  virtual void Show_Bar(int percent) = 0;
  // The bar hidden, at 0.
  virtual void Hide_Bar() = 0;
  // The bar at 0, shown or hidden as it was.
  virtual void Zero_Bar() = 0;
  // The count text (empty clears it).
  virtual void Set_Count(const QString& text) = 0;

protected:
  ~Transfer_View() = default;
};
