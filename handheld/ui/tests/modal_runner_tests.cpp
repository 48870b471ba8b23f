// The keypad runner: without a hook it runs the keypad the request names with
// its prompt, kind and starting text; the recorder answers as a keypad would.
#include "CEditEx.h"
#include "CKey1And0Dlg.h"
#include "CQVMessageBox.h"
#include "CSkinButton.h"
#include "CkeyBoardDlg.h"
#include "CkeyNumDlg.h"
#include "modal_runner.h"
#include "ui_test_util.h"

#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// What the answering step read from the keypad in front before it typed. If no CInputDlgBase is in
// front, the step never runs, so right stays false and kind stays -1.
struct Seen {
    bool right = false;
    QString prompt;
    int kind = -1;
    QString field;
};

// Reads the keypad in front, then types over its field and presses button.
template <class Dlg> void answer(Seen& seen, const QString& typed, int button)
{
    // The step is queued on a zero timer, so it runs only once RunKeypad's modal loop is going. A
    // modal widget of another class is closed instead of answered.
    whenModal<CInputDlgBase>([&seen, typed, button](CInputDlgBase& d) {
        seen.right = dynamic_cast<Dlg*>(&d) != nullptr;
        seen.prompt = d.Prompt();
        seen.kind = d.InputKind();
        // The field is read before it is overwritten, so seen.field holds the starting text the
        // runner put in, not the typed answer.
        seen.field = d.Field()->text();
        d.Field()->setText(typed);
        // The click decides RunKeypad's result: IDOK yields the typed text, IDCANCEL yields
        // std::nullopt, as the checks below expect.
        QTest::mouseClick(d.Item<CSkinButton>(button), Qt::LeftButton);
    });
}

} // namespace

TEST(KeypadRunner, RunsTheNamedKeypadWithItsPromptKindAndText)
{
    // An empty hook makes RunKeypad show the real keypad dialogs instead of handing the request to
    // a recorder.
    SetKeypadHook({});
    MessageBoxRecorder boxes;
    Seen seen;
    // The answer is queued before RunKeypad is called, because the step can only act inside the
    // loop RunKeypad starts.
    answer<CkeyNumDlg>(seen, QStringLiteral("-12"), IDOK);
    EXPECT_EQ(RunKeypad({QStringLiteral("со смещением[-999,999]"), 9, QStringLiteral("7"), Keypad::Numbers}),
              QStringLiteral("-12"));
    EXPECT_TRUE(seen.right);
    EXPECT_EQ(seen.prompt, QStringLiteral("со смещением[-999,999]"));
    EXPECT_EQ(seen.kind, 9);
    EXPECT_EQ(seen.field, QStringLiteral("7"));

    // Cancelling discards the typed "0", so the result is nullopt whatever the field held.
    answer<CKey1And0Dlg>(seen, QStringLiteral("0"), IDCANCEL);
    EXPECT_EQ(RunKeypad({QStringLiteral("NFAS Sa4-Sa8"), 26, QStringLiteral("11111"), Keypad::Bits}),
              std::nullopt);
    EXPECT_TRUE(seen.right);
    EXPECT_EQ(seen.kind, 26);
    EXPECT_EQ(seen.field, QStringLiteral("11111"));

    answer<CkeyBoardDlg>(seen, QStringLiteral("Line A"), IDOK);
    // No keypad is named here, and the name keyboard comes up; the second test sees Keypad::Names
    // as the recorded default.
    EXPECT_EQ(RunKeypad({QStringLiteral("Название конфигурации"), 19, QStringLiteral("01020304")}),
              QStringLiteral("Line A"));
    EXPECT_TRUE(seen.right);
    EXPECT_EQ(seen.field, QStringLiteral("01020304"));
    // None of the three answers was refused, so no message box appeared.
    EXPECT_TRUE(boxes.shown.empty());
}

TEST(KeypadRunner, RecorderRefusesAsTheKeypadDoesAndCancelsWhenOutOfAnswers)
{
    MessageBoxRecorder boxes;
    KeypadRecorder keypads;
    // The first answer "10" is refused with an error box, as the bit keypad refuses it. The
    // second, "1", is accepted, so this one run uses both answers.
    keypads.answers = {QStringLiteral("10"), QStringLiteral("1")};
    EXPECT_EQ(RunKeypad({QStringLiteral("FAS"), 24, QStringLiteral("0"), Keypad::Bits}), QStringLiteral("1"));
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].caption, QStringLiteral("Ошибка"));
    EXPECT_EQ(boxes.shown[0].text, QStringLiteral("введено более одного бита"));
    EXPECT_EQ(boxes.shown[0].oneButton, 1);
    EXPECT_EQ(boxes.shown[0].iconKind, 3);

    // "abc" is refused by the number keypad. With no answers left the recorder then cancels, so
    // the run gives nullopt.
    keypads.answers = {QStringLiteral("abc")};
    EXPECT_EQ(RunKeypad({QStringLiteral("x"), 9, QString(), Keypad::Numbers}), std::nullopt);
    EXPECT_EQ(boxes.shown.back().text, QStringLiteral("Неправильный ввод"));
    EXPECT_EQ(RunKeypad({QStringLiteral("y"), 19, QString()}), std::nullopt);
    // Each RunKeypad call is recorded once, however many answers it used, so three runs give three
    // requests.
    EXPECT_EQ(keypads.asked.size(), 3u);
    EXPECT_EQ(keypads.asked[2].keypad, Keypad::Names);
}
