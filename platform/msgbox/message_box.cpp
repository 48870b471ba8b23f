/*
 * Routes every message box through one replaceable handler: showMessage copies the handler under
 * g_mutex and calls it outside the lock, so a handler may itself call setMessageHandler. With no
 * handler, showWindow builds a QMessageBox over ownerWindow and maps the pressed standard button
 * back to the program's button numbers through buttonsOf. MessageRecorder installs a handler bound
 * to itself and removes it on destruction.
 */
#include "message_box.h"

#include <QApplication>
#include <QMessageBox>

#include <cstdio>
#include <mutex>

namespace qv {
namespace {

std::mutex g_mutex;
MessageBoxHandler g_handler;

QMessageBox::Icon toQtIcon(MsgIcon icon)
{
    switch (icon) {
    case MsgIcon::None: return QMessageBox::NoIcon;
    case MsgIcon::Information: return QMessageBox::Information;
    case MsgIcon::Warning: return QMessageBox::Warning;
    case MsgIcon::Error: return QMessageBox::Critical;
    case MsgIcon::Question: return QMessageBox::Question;
    }
    // Reached only for a value outside the enumerators.
    return QMessageBox::NoIcon;
}

struct ButtonMap {
    QMessageBox::StandardButton qt;
    int id;
};

std::vector<ButtonMap> buttonsOf(MsgButtons b)
{
    switch (b) {
    case MsgButtons::Ok: return {{QMessageBox::Ok, IdOk}};
    case MsgButtons::OkCancel: return {{QMessageBox::Ok, IdOk}, {QMessageBox::Cancel, IdCancel}};
    case MsgButtons::AbortRetryIgnore:
        return {{QMessageBox::Abort, IdAbort}, {QMessageBox::Retry, IdRetry}, {QMessageBox::Ignore, IdIgnore}};
    case MsgButtons::YesNoCancel:
        return {{QMessageBox::Yes, IdYes}, {QMessageBox::No, IdNo}, {QMessageBox::Cancel, IdCancel}};
    case MsgButtons::YesNo: return {{QMessageBox::Yes, IdYes}, {QMessageBox::No, IdNo}};
    case MsgButtons::RetryCancel: return {{QMessageBox::Retry, IdRetry}, {QMessageBox::Cancel, IdCancel}};
    }
    // The same fallback for an out-of-range value: a lone OK button.
    return {{QMessageBox::Ok, IdOk}};
}

// The window a box belongs to and opens centred on: the one in front, else
// the program's first shown window (one that never got the focus, as on an
// X server without a window manager), else none (the desktop).
QWidget* ownerWindow()
{
    if (QWidget* w = QApplication::activeModalWidget())
        return w;
    if (QWidget* w = QApplication::activeWindow())
        return w;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowType() != Qt::ToolTip && w->windowType() != Qt::Popup)
            return w;
    return nullptr;
}

int showWindow(const MessageRequest& r)
{
    // Without a QApplication (a console program, or no application at all) there are no widgets:
    // the text goes to stderr and the answer is the group's first button, e.g. IdYes for YesNo.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        std::fprintf(stderr, "%s: %s\n", qUtf8Printable(r.caption), qUtf8Printable(r.text));
        return buttonsOf(r.buttons).front().id;
    }
    QMessageBox box(toQtIcon(r.icon), r.caption, r.text, QMessageBox::NoButton, ownerWindow());
    const auto map = buttonsOf(r.buttons);
    QMessageBox::StandardButtons all;
    for (const auto& m : map)
        all |= m.qt;
    box.setStandardButtons(all);
    // exec returns the StandardButton pressed; when it matches no entry of the map, the fallback
    // below picks the answer.
    const auto pressed = static_cast<QMessageBox::StandardButton>(box.exec());
    for (const auto& m : map)
        if (m.qt == pressed)
            return m.id;
    // Closed with Escape: the cancelling button when there is one.
    return r.buttons == MsgButtons::Ok ? IdOk : (r.buttons == MsgButtons::YesNo ? IdNo : IdCancel);
}

} // namespace

MsgIcon iconFromFlags(unsigned flags)
{
    // Bits 4-7 select the icon: flags 0x24 gives 2, Question; 0 and any value other than 1-3 give
    // Information.
    switch ((flags & 0xF0) >> 4) {
    case 1: return MsgIcon::Error;
    case 2: return MsgIcon::Question;
    case 3: return MsgIcon::Warning;
    default: return MsgIcon::Information;
    }
}

MsgButtons buttonsFromFlags(unsigned flags)
{
    // Bits 0-3 select the group: flags 0x24 gives 4, YesNo; 0 and 6-15 give Ok.
    switch (flags & 0x0F) {
    case 1: return MsgButtons::OkCancel;
    case 2: return MsgButtons::AbortRetryIgnore;
    case 3: return MsgButtons::YesNoCancel;
    case 4: return MsgButtons::YesNo;
    case 5: return MsgButtons::RetryCancel;
    default: return MsgButtons::Ok;
    }
}

int showMessage(const MessageRequest& request)
{
    MessageBoxHandler handler;
    {
        std::lock_guard lock(g_mutex);
        // Copied so the lock is not held while a box is open.
        handler = g_handler;
    }
    return handler ? handler(request) : showWindow(request);
}

void setMessageHandler(MessageBoxHandler handler)
{
    std::lock_guard lock(g_mutex);
    g_handler = std::move(handler);
}

MessageRecorder::MessageRecorder(int answer) : defaultAnswer(answer)
{
    // Captures this, so the destructor's reset is what keeps the handler from reaching a destroyed
    // recorder; answers are used in queue order, and shown keeps every request even after the
    // queue runs dry.
    setMessageHandler([this](const MessageRequest& r) {
        shown.push_back(r);
        if (answers.empty())
            return defaultAnswer;
        const int a = answers.front();
        answers.pop_front();
        return a;
    });
}

MessageRecorder::~MessageRecorder() { setMessageHandler({}); }

} // namespace qv
