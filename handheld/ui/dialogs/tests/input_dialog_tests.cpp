/*
 * Checks the on-screen input dialogs built on CInputDlgBase (the letter keyboard, the numeric pad
 * and the one-and-zero pad) and the CEditEx field they type into. Most tests set the prompt, input
 * kind and text, show the dialog without a modal loop and click its CSkinButton keys. The others
 * hand whenModal a callback and run DoModal. The input kind sets the length limit and the check
 * made on OK. MessageBoxRecorder catches any refusal, so its boxes are counted and read instead of
 * being shown.
 */
#include "CEditEx.h"
#include "CKey1And0Dlg.h"
#include "CQVMessageBox.h"
#include "CSkinButton.h"
#include "CkeyBoardDlg.h"
#include "CkeyNumDlg.h"
#include "key_driver.h"
#include "string_table.h"
#include "ui_test_util.h"

#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace {

void click(CInputDlgBase& dlg, int id)
{
    // ASSERT_NE inside a void helper returns only from the helper, so the calling test carries on
    // after a missing key, with the failure recorded.
    auto* b = dlg.Item<CSkinButton>(id);
    ASSERT_NE(b, nullptr) << "no key " << id;
    QTest::mouseClick(b, Qt::LeftButton);
}

// The dialog is shown (not run modally) so that a test can work it directly.
template <class Dlg> void open(Dlg& dlg, int kind, const QString& text = {}, const QString& prompt = {})
{
    dlg.SetPrompt(prompt);
    dlg.SetInputKind(kind);
    dlg.SetText(text);
    dlg.show();
}

} // namespace

TEST(EditEx, CaretAndClearCodes)
{
    CEditEx e;
    e.setText(QStringLiteral("abcdef"));
    e.setSelection(1, 3); // characters 2 to 4
    // While text is selected, the caret codes move from the selection start at 1 and drop the
    // selection: right gives 2, and left below gives 0.
    e.SendChar(CEditEx::kCaretRight);
    EXPECT_EQ(e.cursorPosition(), 2);
    EXPECT_FALSE(e.hasSelectedText());

    e.setSelection(1, 3);
    e.SendChar(CEditEx::kCaretLeft);
    EXPECT_EQ(e.cursorPosition(), 0);
    // At either end the caret stays where it is: at 0, and at 6, the text length.
    e.SendChar(CEditEx::kCaretLeft);
    EXPECT_EQ(e.cursorPosition(), 0);
    e.setCursorPosition(6);
    e.SendChar(CEditEx::kCaretRight);
    EXPECT_EQ(e.cursorPosition(), 6);

    e.setCursorPosition(3);
    // Backspace at 3 removes c and leaves the caret at 2, so X goes where c was. Typing over the
    // selection of ab then replaces it with Z.
    e.SendChar(CEditEx::kBackspace);
    e.SendChar('X');
    EXPECT_EQ(e.text(), QStringLiteral("abXdef"));
    e.setSelection(0, 2);
    e.SendChar('Z');
    EXPECT_EQ(e.text(), QStringLiteral("ZXdef"));

    e.SendChar(CEditEx::kClear);
    EXPECT_EQ(e.text(), QString());
    e.SendChar(CEditEx::kClear);
    EXPECT_EQ(e.text(), QString());
}

TEST(InputDialogs, KeysStopAtTheLengthLimit)
{
    CkeyBoardDlg keyboard;
    // Kinds 19 and 23 stop at 29 characters, so 30 presses give 29. Kind 0 stops at 32. Its
    // presses alternate one and zero, starting with one, so presses 31 and 32 add 1 then 0 and the
    // 33rd, a one, is dropped.
    open(keyboard, 19);
    for (int i = 0; i < 30; ++i)
        click(keyboard, CkeyBoardDlg::LetterKeyId(QLatin1Char('A')));
    EXPECT_EQ(keyboard.Field()->text(), QString(29, QLatin1Char('A')));

    CkeyNumDlg numeric;
    open(numeric, 23);
    for (int i = 0; i < 30; ++i)
        click(numeric, CkeyNumDlg::DigitKeyId(1));
    EXPECT_EQ(numeric.Field()->text(), QString(29, QLatin1Char('1')));

    CKey1And0Dlg bits;
    open(bits, 0);
    for (int i = 0; i < 33; ++i)
        click(bits, i % 2 ? CKey1And0Dlg::kZeroId : CKey1And0Dlg::kOneId);
    EXPECT_EQ(bits.Field()->text().size(), 32);
    EXPECT_TRUE(bits.Field()->text().endsWith(QStringLiteral("10")));
}

TEST(InputDialogs, PresetOverTheLimitLosesACharacterAtTheFirstKey)
{
    CkeyNumDlg numeric;
    // SetText keeps all 31 digits although typing stops at 29 for kind 23; nothing is cut until a
    // key is pressed.
    open(numeric, 23, QString(31, QLatin1Char('5')));
    numeric.Field()->setCursorPosition(31);
    click(numeric, CInputDlgBase::kCaretLeftId); // caret to 30, then one deleted before it
    EXPECT_EQ(numeric.Field()->text().size(), 30);
    EXPECT_EQ(numeric.Field()->cursorPosition(), 29);
}

TEST(InputDialogs, OpeningShowsPromptAndTextBelowTheTitleRow)
{
    CkeyNumDlg numeric;
    open(numeric, 14, QStringLiteral("-10"), QStringLiteral("Уровень[-60,3]dBm"));
    EXPECT_EQ(numeric.Item<QLabel>(CInputDlgBase::kPromptId)->text(), QStringLiteral("Уровень[-60,3]dBm"));
    EXPECT_EQ(numeric.Field()->text(), QStringLiteral("-10"));
    // The dialog sits at (0, 33), under the title row. The key counts of 18, 70 and 8 fail if a
    // key is added to or removed from any pad.
    EXPECT_EQ(numeric.pos(), QPoint(0, 33));
    EXPECT_EQ(numeric.size(), QSize(272, 446));
    for (CSkinButton* b : numeric.findChildren<CSkinButton*>())
        EXPECT_FALSE(b->IsFlat());
    EXPECT_EQ(numeric.Item<CSkinButton>(CInputDlgBase::kBackspaceId)->Align(), 1);
    EXPECT_EQ(numeric.findChildren<CSkinButton*>().size(), 18);
    CkeyBoardDlg keyboard;
    EXPECT_EQ(keyboard.findChildren<CSkinButton*>().size(), 70);
    CKey1And0Dlg bits;
    EXPECT_EQ(bits.findChildren<CSkinButton*>().size(), 8);
}

TEST(Keyboard, ShiftSwitchesAllLettersAndEveryRunStartsUpperCase)
{
    {
        CkeyBoardDlg first;
        open(first, 19);
        // A new keyboard starts in upper case. After Shift every letter key shows its small
        // letter, and the same key ids type in the current case, so Q and Z give q and z, and
        // after a second Shift M gives M.
        EXPECT_TRUE(first.IsUpperCase());
        click(first, CkeyBoardDlg::kShiftId);
        for (char16_t c = u'a'; c <= u'z'; ++c)
            EXPECT_EQ(first.Item<CSkinButton>(CkeyBoardDlg::LetterKeyId(QChar(c)))->text(),
                      QString(QChar(c)));
        click(first, CkeyBoardDlg::LetterKeyId(QLatin1Char('Q')));
        click(first, CkeyBoardDlg::LetterKeyId(QLatin1Char('Z')));
        click(first, CkeyBoardDlg::kShiftId);
        click(first, CkeyBoardDlg::LetterKeyId(QLatin1Char('M')));
        EXPECT_EQ(first.Field()->text(), QStringLiteral("qzM"));
        click(first, CkeyBoardDlg::kShiftId); // the run ends in small letters
    }
    // The first dialog was left in small letters, yet a new one opens in upper case again.
    CkeyBoardDlg next;
    open(next, 19);
    EXPECT_TRUE(next.IsUpperCase());
    EXPECT_EQ(next.Item<CSkinButton>(CkeyBoardDlg::LetterKeyId(QLatin1Char('K')))->text(),
              QStringLiteral("K"));
}

TEST(Keyboard, SymbolKeysTypeTheirCharacters)
{
    CkeyBoardDlg keyboard;
    open(keyboard, 29);
    // The ten ids type the ten characters of the expected text in order. Key 1114 types a comma
    // although its caption is an apostrophe.
    for (int id : {1114, 1118, 1097, 1099, 1107, 1062, 1071, 1018, 1098, 1024})
        click(keyboard, id);
    EXPECT_EQ(keyboard.Field()->text(), QStringLiteral(",&\"\\ 09.;?"));
    EXPECT_EQ(keyboard.Item<CSkinButton>(1114)->text(), QStringLiteral("'"));
}

TEST(InputDialogs, RefusedInputShowsTheMessageAndStaysOpen)
{
    MessageBoxRecorder boxes;
    CkeyBoardDlg keyboard;
    // There are four refusals, in order: 31 letters on kind 19 (string 449), four spaces on kind
    // 19 (574), 3.9 on kind 14 (447) and an empty bit field on kind 8 (574). Every dialog stays
    // open after its OK.
    open(keyboard, 19, QString(31, QLatin1Char('x')));
    click(keyboard, IDOK);
    keyboard.Field()->setText(QStringLiteral("    "));
    click(keyboard, IDOK);
    EXPECT_TRUE(keyboard.isVisible());

    CkeyNumDlg numeric;
    open(numeric, 14, QStringLiteral("3.9"));
    click(numeric, IDOK);
    CKey1And0Dlg bits;
    open(bits, 8);
    click(bits, IDOK);
    EXPECT_TRUE(numeric.isVisible());
    EXPECT_TRUE(bits.isVisible());
    EXPECT_EQ(bits.Field()->text(), QString());

    ASSERT_EQ(boxes.shown.size(), 4u);
    const QString expected[] = {LoadStringById(449), LoadStringById(574), LoadStringById(447),
                                LoadStringById(574)};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(boxes.shown[i].caption, QStringLiteral("Ошибка"));
        EXPECT_EQ(boxes.shown[i].text, expected[i]);
        EXPECT_EQ(boxes.shown[i].oneButton, 1);
        EXPECT_EQ(boxes.shown[i].iconKind, 3);
    }
    EXPECT_EQ(boxes.shown[1].text, QStringLiteral("введите корректные данные"));
}

TEST(InputDialogs, AcceptedTextIsTheFieldUntrimmed)
{
    MessageBoxRecorder boxes;
    CkeyNumDlg numeric;
    numeric.SetPrompt(QStringLiteral("длина пакета[64,1500]bytes"));
    numeric.SetInputKind(23);
    numeric.SetText(QStringLiteral("100"));
    whenModal<CkeyNumDlg>([](CkeyNumDlg& dlg) {
        click(dlg, CInputDlgBase::kClearId);
        for (int d : {1, 5, 0, 0})
            click(dlg, CkeyNumDlg::DigitKeyId(d));
        // The space goes into the field directly, past the keys. OK accepts, and GetText returns
        // 1500 with the trailing space, so the text is not trimmed for the check or on return.
        dlg.Field()->insert(QStringLiteral(" ")); // typed on a keyboard
        click(dlg, IDOK);
    });
    ASSERT_EQ(numeric.DoModal(), 1);
    EXPECT_EQ(numeric.GetText(), QStringLiteral("1500 "));
    EXPECT_TRUE(boxes.shown.empty());

    CkeyNumDlg gateway;
    // Kind 33 accepts two spaces: OK closes the dialog with IDOK and shows no box.
    open(gateway, 33, QStringLiteral("  "));
    click(gateway, IDOK);
    EXPECT_EQ(gateway.result(), IDOK);
    EXPECT_TRUE(boxes.shown.empty());

    CkeyNumDlg unknownKind;
    open(unknownKind, 12, QStringLiteral("5"));
    click(unknownKind, IDOK); // no check for this kind: OK does nothing
    EXPECT_TRUE(unknownKind.isVisible());
    EXPECT_TRUE(boxes.shown.empty());
}

TEST(InputDialogs, CancelAfterEditingKeepsTheCallersValue)
{
    QString value = QStringLiteral("10101010");
    CKey1And0Dlg dlg;
    dlg.SetPrompt(QStringLiteral("Код простоя"));
    dlg.SetInputKind(8);
    dlg.SetText(value);
    whenModal<CKey1And0Dlg>([](CKey1And0Dlg& d) {
        click(d, CInputDlgBase::kClearId);
        click(d, CKey1And0Dlg::kOneId);
        click(d, IDCANCEL);
    });
    // The caller copies GetText only when DoModal returns IDOK, so cancelling after Clear and a 1
    // leaves its value as it was.
    if (dlg.DoModal() == IDOK)
        value = dlg.GetText();
    EXPECT_EQ(value, QStringLiteral("10101010"));
    EXPECT_EQ(dlg.result(), IDCANCEL);
}

TEST(InputDialogs, FrontPanelKeysDoNothingButTypingEdits)
{
    qv::KeyDriver driver;
    MessageBoxRecorder boxes;
    CkeyBoardDlg dlg;
    dlg.SetInputKind(19);
    dlg.SetText(QStringLiteral("ab"));
    whenModal<CkeyBoardDlg>([](CkeyBoardDlg& d) {
        CEditEx* field = d.Field();
        field->setFocus();
        field->setCursorPosition(2);
        // Return, Escape, Left and Home neither close the dialog nor move the caret. With the
        // caret at 2, cd goes at the end and Backspace removes d, giving abc; had Home moved the
        // caret, cd would have gone in front.
        for (Qt::Key k : {Qt::Key_Return, Qt::Key_Escape, Qt::Key_Left, Qt::Key_Home})
            QTest::keyClick(field, k);
        QTest::keyClicks(field, QStringLiteral("cd"));
        QTest::keyClick(field, Qt::Key_Backspace);
        // The checks wait on a 20 ms timer parented to the dialog, so they run from its own event
        // loop once the keys have been handled.
        QTimer::singleShot(20, &d, [&d] {
            EXPECT_TRUE(d.isVisible());
            EXPECT_EQ(d.Field()->text(), QStringLiteral("abc"));
            click(d, IDOK);
        });
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.GetText(), QStringLiteral("abc"));
    EXPECT_TRUE(boxes.shown.empty());
}
