#pragma once
// Where the parts of a child window's title bar lie, as the style draws
// them: its title, its minimise, maximise and close buttons; and those of
// the buttons a maximised child window shows in the main window's menu bar.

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

// The middle of a button (minimise, restore, close) of the buttons a
// maximised child window shows at the corner of the menu bar, in their own
// coordinates.
inline QPoint Mdi_Controls_Part(const QWidget* controls, QStyle::SubControl part) {
  QStyleOptionComplex opt;
  opt.initFrom(controls);
  opt.subControls = QStyle::SC_MdiMinButton | QStyle::SC_MdiNormalButton | QStyle::SC_MdiCloseButton;
  return controls->style()->subControlRect(QStyle::CC_MdiControls, &opt, part, controls).center();
}
