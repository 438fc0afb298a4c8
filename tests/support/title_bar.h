#pragma once
// Where the parts of a child window's title bar lie, as the style draws
// them: its title, its minimise and close buttons.

#include <QPoint>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QWidget>

// The middle of the part, in the child window's own coordinates.
inline QPoint Title_Bar_Part(const QWidget* host, QStyle::SubControl part) {
  QStyleOptionTitleBar opt;
  opt.initFrom(host);
  opt.subControls = QStyle::SC_All;
  opt.titleBarFlags = host->windowFlags();
  opt.titleBarState = host->windowState();
  opt.rect = QRect(0, 0, host->width(), host->style()->pixelMetric(QStyle::PM_TitleBarHeight, &opt, host));
  return host->style()->subControlRect(QStyle::CC_TitleBar, &opt, part, host).center();
}
