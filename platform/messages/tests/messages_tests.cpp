/*
 * Tests for the message layer and the key driver: registered ids, posted against sent delivery,
 * sends from a worker thread, handlers installed with onMessage, the keyboard-to-front-panel
 * table, and a modal dialog that gets front-panel keys as messages instead of its own Enter and
 * Escape handling.
 */
#include "key_driver.h"
#include "messages.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <vector>

using namespace qv;

namespace {

struct Received {
    unsigned message;
    WPARAM wParam;
    LPARAM lParam;
};

// Records every message it gets; answers a sent one with wParam * 2.
class Receiver : public QObject {
  public:
    std::vector<Received> got;

  protected:
    bool event(QEvent* e) override
    {
        if (MessageEvent* m = asMessage(e)) {
            got.push_back({m->message, m->wParam, m->lParam});
            // The doubled wParam lets a test see that a sent message's result travels back to its
            // sender.
            m->result = static_cast<LRESULT>(m->wParam * 2);
            return true;
        }
        return QObject::event(e);
    }
};

// A dialog that keeps the front-panel codes it receives.
class KeyDialog : public QDialog {
  public:
    std::vector<int> keys;

  protected:
    bool event(QEvent* e) override
    {
        // Other messages and events go on to QDialog, so the dialog otherwise behaves as usual.
        if (MessageEvent* m = asMessage(e); m && m->message == keyMessage()) {
            keys.push_back(static_cast<int>(m->wParam));
            return true;
        }
        return QDialog::event(e);
    }
};

} // namespace

TEST(Messages, RegisteredNamesShareOneIdCaseInsensitively)
{
    const unsigned a = registerMessage(QStringLiteral("QVPOWEROFF"));
    EXPECT_GE(a, 0xC000u);
    EXPECT_LE(a, 0xFFFFu);
    EXPECT_EQ(registerMessage(QStringLiteral("qvpoweroff")), a);
    EXPECT_NE(registerMessage(QStringLiteral("CMDMSG")), a);
    EXPECT_EQ(registerMessage(QString()), 0u);
    EXPECT_EQ(keyMessage(), registerMessage(QStringLiteral("QVZTIIC")));
}

TEST(Messages, PostedWaitForTheLoopSentAreHandledAtOnce)
{
    Receiver r;
    EXPECT_TRUE(postMessage(&r, WM_USER + 1, 5, -7));
    // A posted message waits for the event loop; the sent one below is handled at once and so is
    // recorded first.
    EXPECT_TRUE(r.got.empty());
    EXPECT_EQ(sendMessage(&r, WM_USER + 2, 21, 0), 42);
    ASSERT_EQ(r.got.size(), 1u);
    EXPECT_EQ(r.got[0].message, WM_USER + 2);
    // Delivers the queued post, so it arrives second, with its wParam 5 and lParam -7 intact.
    QCoreApplication::sendPostedEvents(&r);
    ASSERT_EQ(r.got.size(), 2u);
    EXPECT_EQ(r.got[1].message, WM_USER + 1);
    EXPECT_EQ(r.got[1].wParam, 5u);
    EXPECT_EQ(r.got[1].lParam, -7);

    EXPECT_FALSE(postMessage(nullptr, WM_USER));
    EXPECT_EQ(sendMessage(nullptr, WM_USER, 1, 1), 0);
}

TEST(Messages, SentFromAnotherThreadRunsOnTheReceiversThread)
{
    Receiver r;
    LRESULT answer = 0;
    // sendMessage blocks the worker until the main thread handles the event; QTRY_VERIFY below
    // spins the main event loop, which is what lets that happen, and 8 * 2 gives 16.
    QThread* worker = QThread::create([&] { answer = sendMessage(&r, WM_USER + 3, 8, 0); });
    worker->start();
    QTRY_VERIFY_WITH_TIMEOUT(worker->isFinished(), 5000);
    worker->wait();
    delete worker;
    EXPECT_EQ(answer, 16);
    ASSERT_EQ(r.got.size(), 1u);
}

TEST(Messages, InstalledHandlerAnswersOnlyItsMessage)
{
    QObject target;
    int calls = 0;
    onMessage(&target, WM_USER + 1000, [&](WPARAM w, LPARAM) {
        ++calls;
        return w == 7 ? -1 : 0;
    });
    onMessage(&target, WM_USER + 5, [](WPARAM, LPARAM l) { return l; });
    EXPECT_EQ(sendMessage(&target, WM_USER + 1000, 7, 0), -1);
    EXPECT_EQ(sendMessage(&target, WM_USER + 5, 0, 33), 33);
    // WM_USER + 6 has no handler and a plain QObject does not answer it, so the result is 0; the
    // WM_USER + 1000 handler ran exactly once.
    EXPECT_EQ(sendMessage(&target, WM_USER + 6, 0, 33), 0);
    EXPECT_EQ(calls, 1);
}

TEST(KeyDriver, MapsTheKeyboardToFrontPanelCodes)
{
    struct Row {
        int key;
        bool inText;
        int code;
    };
    const Row rows[] = {
        {Qt::Key_Return, false, KeyOk}, {Qt::Key_Enter, true, KeyOk},    {Qt::Key_Up, false, KeyUp},
        {Qt::Key_Down, false, KeyDown}, {Qt::Key_Left, true, KeyLeft},   {Qt::Key_Right, false, KeyRight},
        {Qt::Key_Home, false, KeyHome}, {Qt::Key_Escape, true, KeyBack}, {Qt::Key_Backspace, false, KeyBack},
        {Qt::Key_Backspace, true, 0},   {Qt::Key_A, false, 0},           {Qt::Key_Space, false, 0},
    };
    for (const Row& row : rows)
        EXPECT_EQ(frontPanelCode(row.key, row.inText), row.code) << row.key;
}

TEST(KeyDriver, PostsKeysToTheModalDialogAndKeepsThemFromIt)
{
    KeyDriver driver;
    KeyDialog dialog;
    auto* field = new QLineEdit(&dialog);
    auto* ok = new QPushButton(QStringLiteral("OK"), &dialog);
    ok->setDefault(true);
    bool accepted = false;
    QObject::connect(&dialog, &QDialog::accepted, [&] { accepted = true; });
    // Runs once exec has started the dialog's loop, so the key driver sees the keys while the
    // dialog is modal.
    QTimer::singleShot(0, &dialog, [&] {
        field->setFocus();
        QTest::keyClicks(field, QStringLiteral("ab"));
        QTest::keyClick(field, Qt::Key_Backspace); // edits the field
        QTest::keyClick(field, Qt::Key_Return);    // OK, not the dialog's default button
        QTest::keyClick(field, Qt::Key_Escape);    // Back, not the dialog's cancel
        QTest::keyClick(ok, Qt::Key_Backspace);    // Back outside a text field
        // Queued behind the posted key messages, letting them reach the dialog before done(5) ends
        // exec with that code.
        QTimer::singleShot(0, &dialog, [&] { dialog.done(5); });
    });
    EXPECT_EQ(dialog.exec(), 5);
    EXPECT_FALSE(accepted);
    EXPECT_EQ(field->text(), QStringLiteral("a"));
    // Only three codes: the typed letters and the editing Backspace are not panel keys, and
    // accepted stays false because Return never reached the default button.
    EXPECT_EQ(dialog.keys, (std::vector<int>{KeyOk, KeyBack, KeyBack}));
}
