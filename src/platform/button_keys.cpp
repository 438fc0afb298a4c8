#include "platform/button_keys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>

namespace {
bool Is_Enter(const QKeyEvent* e) { return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter; }

// Hands Enter on a push button to the button as Space, whichever window the
// button is in. The Enter itself goes no further: neither the button (a
// dialog's button would press on the key going down, and again on every
// repeat) nor its window (a dialog's default button) sees it.
class Enter_As_Space : public QObject {
public:
  using QObject::QObject;

protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() != QEvent::KeyPress && e->type() != QEvent::KeyRelease) return false;
    auto* key = static_cast<QKeyEvent*>(e);
    if (!Is_Enter(key)) return false;
    auto* button = qobject_cast<QPushButton*>(o);
    if (!button || !button->isEnabled() || !button->isVisible()) return false;
    QKeyEvent space(key->type(), Qt::Key_Space, key->modifiers() & ~Qt::KeypadModifier, QStringLiteral(" "),
                    key->isAutoRepeat(), key->count());
    QApplication::sendEvent(button, &space);
    key->accept();
    return true;
  }
};
}  // namespace

void Enter_Presses_Buttons() {
  static QPointer<QObject> installed;
  if (installed || !qApp) return;
  installed = new Enter_As_Space(qApp);
  qApp->installEventFilter(installed);
}
