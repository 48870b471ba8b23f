/*
 * Turns keyboard keys into front-panel key codes and posts them to the program's windows as a
 * registered message. While a KeyDriver exists it filters every event in the application. Each key
 * press it maps is posted through postFrontPanelKey(), and both the press and the release of a
 * mapped key are kept from the widget. keyMessage() registers the message name once and returns
 * the same id after that.
 */
#include "key_driver.h"

#include "messages.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

namespace qv {
namespace {

// Only editable line and text edits count as text fields. A spin box counts even when it is
// read-only.
bool isTextField(const QWidget* w)
{
    if (const auto* e = qobject_cast<const QLineEdit*>(w))
        return !e->isReadOnly();
    if (const auto* e = qobject_cast<const QTextEdit*>(w))
        return !e->isReadOnly();
    if (const auto* e = qobject_cast<const QPlainTextEdit*>(w))
        return !e->isReadOnly();
    return qobject_cast<const QAbstractSpinBox*>(w) != nullptr;
}

} // namespace

// A modal window gets the key first, then the active window. Only when neither exists does every
// visible top-level window get its own copy.
void postFrontPanelKey(int code)
{
    const unsigned id = keyMessage();
    if (QWidget* front = QApplication::activeModalWidget()) {
        postMessage(front, id, static_cast<WPARAM>(code));
        return;
    }
    if (QWidget* active = QApplication::activeWindow()) {
        postMessage(active, id, static_cast<WPARAM>(code));
        return;
    }
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible())
            postMessage(w, id, static_cast<WPARAM>(code));
}

unsigned keyMessage()
{
    // The function-local static registers the name on the first call only, and every later call
    // returns that id.
    static const unsigned id = registerMessage(QString::fromLatin1(kKeyMessageName));
    return id;
}

int frontPanelCode(int qtKey, bool focusInTextField)
{
    switch (qtKey) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return KeyOk;
    case Qt::Key_Up:
        return KeyUp;
    case Qt::Key_Down:
        return KeyDown;
    case Qt::Key_Left:
        return KeyLeft;
    case Qt::Key_Right:
        return KeyRight;
    case Qt::Key_Home:
        return KeyHome;
    case Qt::Key_Escape:
        return KeyBack;
    case Qt::Key_Backspace:
        // In an editable field Backspace keeps its editing meaning; anywhere else it means back.
        return focusInTextField ? 0 : KeyBack;
    default:
        // A code of 0 means the key is no front-panel key, and eventFilter() lets it through.
        return 0;
    }
}

KeyDriver::KeyDriver(QObject* parent) : QObject(parent)
{
    // Without an application instance no filter is installed, and the destructor likewise skips
    // the removal.
    if (QCoreApplication::instance())
        QCoreApplication::instance()->installEventFilter(this);
}

KeyDriver::~KeyDriver()
{
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(this);
}

bool KeyDriver::eventFilter(QObject* watched, QEvent* e)
{
    // A key reaches the window object first and then the focus widget; it is
    // taken at the widget so that the text-field test sees the real focus.
    if ((e->type() != QEvent::KeyPress && e->type() != QEvent::KeyRelease) || !watched->isWidgetType())
        return false;
    auto* key = static_cast<QKeyEvent*>(e);
    const int code = frontPanelCode(key->key(), isTextField(static_cast<QWidget*>(watched)));
    // Combinations with Ctrl or Alt pass through untouched, so shortcuts keep working.
    if (code == 0 || key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    // Only a press is posted, while the release is swallowed as well. Auto-repeat arrives as
    // further presses, each of which is posted.
    if (e->type() == QEvent::KeyPress)
        postFrontPanelKey(code);
    return true;
}

} // namespace qv
