#pragma once
// Helpers of the dialog tests: a dialog's controls by their template id, a
// finger's tap on one, OK, and the answer of the real keypad a tap opens.
#include "CEditEx.h"
#include "CSkinButton.h"
#include "hh_dialog.h"

#include <QApplication>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

inline void tap(HhDialog& d, int id)
{
    QWidget* w = d.GetDlgItem(id);
    ASSERT_NE(w, nullptr) << id;
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(4, w->height() / 2));
}

inline void ok(HhDialog& d)
{
    qv::sendMessage(&d, WM_COMMAND, IDOK, 0);
}

inline CSkinButton* button(const HhDialog& d, int id)
{
    auto* b = d.Item<CSkinButton>(id);
    EXPECT_NE(b, nullptr) << id;
    return b;
}

inline QRadioButton* radio(const HhDialog& d, int id)
{
    auto* r = d.Item<QRadioButton>(id);
    EXPECT_NE(r, nullptr) << id;
    return r;
}

// What a keypad was asked: its prompt, its input kind and the text it opened with.
struct KeypadAsked {
    QString prompt, field;
    int kind = -1;
};

// Lets the next modal Keypad record what it was asked into `asked`, take
// `answer` and close with OK; any other modal window is closed.
template <class Keypad> void answerNextKeypad(KeypadAsked& asked, const QString& answer)
{
    QTimer::singleShot(0, [&asked, answer] {
        auto* keypad = dynamic_cast<Keypad*>(QApplication::activeModalWidget());
        if (!keypad) {
            if (QWidget* w = QApplication::activeModalWidget())
                w->close();
            return;
        }
        asked.prompt = keypad->Prompt();
        asked.kind = keypad->InputKind();
        asked.field = keypad->Field()->text();
        keypad->Field()->setText(answer);
        QTest::mouseClick(keypad->template Item<CSkinButton>(IDOK), Qt::LeftButton);
    });
}
