/*
 * Shows link message text in a message box on the application's thread: directly when already
 * there or when no application exists, otherwise queued to that thread.
 */
#include "link_message.h"

#include "CQVMessageBox.h"
#include "string_table.h"

#include <QCoreApplication>
#include <QThread>

namespace {
constexpr int kStrErrorCaption = 417;
constexpr int kErrorIconKind = 3;

void Show(const QString& text)
{
    DoMessageBox(LoadStringById(kStrErrorCaption), text, 1, kErrorIconKind);
}
} // namespace

void ShowLinkMessage(const QString& text)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() == app->thread()) {
        Show(text);
        return;
    }
    // The lambda holds its own copy of text, so the queued call does not depend on the caller's
    // string once this function returns.
    QMetaObject::invokeMethod(
        app, [text] { Show(text); }, Qt::QueuedConnection);
}
