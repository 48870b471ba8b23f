// The setting editors as dialogs, run offscreen: the frame's look and
// placement, what the controls show and allow, taps, OK and Cancel, and that
// the keyboard and the front-panel keys leave an editor alone.
#include "dialog_test_helpers.h"
#include "frame_words_fake.h"
#include "setting_editors.h"

#include "CColorLabel.h"
#include "CEditEx.h"
#include "CKey1And0Dlg.h"
#include "CQVMessageBox.h"
#include "CSkinButton.h"
#include "globals.h"
#include "key_driver.h"
#include "modal_runner.h"

#include <QApplication>
#include <QLabel>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Restores the start-up variants a test changes.
struct VariantGuard {
    // Copies the variants at construction and restores them in the destructor, which also runs
    // when an ASSERT leaves the test early.
    int device = g_deviceVariant.load();
    std::uint16_t board = g_boardVariant;
    ~VariantGuard()
    {
        g_deviceVariant = device;
        g_boardVariant = board;
    }
};

} // namespace

TEST(SettingEditors, EveryEditorSitsAtTheTopLeftUnderItsTitleBar)
{
    RecordingFrameWords words;
    std::vector<std::pair<std::unique_ptr<CSettingEditorDlg>, QString>> editors;
    // Only the clock editor gets its title from SetTitle; each of the other editors shows its own
    // title without one.
    auto clock = std::make_unique<CSetClockDlg>();
    clock->SetTitle(QStringLiteral("Синхронизация передатчика"));
    editors.emplace_back(std::move(clock), QStringLiteral("Синхронизация передатчика"));
    editors.emplace_back(std::make_unique<CSetSendClockDlg>(), QStringLiteral("Синхронизация передатчика"));
    editors.emplace_back(std::make_unique<CSetE1PatternDlg>(), QStringLiteral("Тестовая последовательность"));
    editors.emplace_back(std::make_unique<CSetFASDlg>(words), QStringLiteral("передача FAS/NFAS"));
    editors.emplace_back(std::make_unique<CSetPatternDlg>(1), QStringLiteral("Тестовая последовательность"));
    for (auto& [d, title] : editors) {
        SCOPED_TRACE(d->TemplateId());
        d->show();
        // Each editor must sit at the top left of the screen rectangle, with its title label at
        // the dialog's origin.
        EXPECT_EQ(d->pos(), ScreenRect().topLeft());
        CColorLabel* label = d->TitleLabel();
        EXPECT_EQ(label->text(), title);
        EXPECT_EQ(label->geometry().topLeft(), QPoint(0, 0));
        EXPECT_EQ(label->TextColor(), 0xFFFFFFu);
        EXPECT_EQ(label->BkColor(), 0x996633u); // red 0x33, green 0x66, blue 0x99
        EXPECT_TRUE(label->LabelFont().bold());
        EXPECT_EQ(label->LabelFont().pixelSize(), 16);
        const QImage shot = label->grab().toImage();
        // The grabbed pixel reads red 0x33, green 0x66, blue 0x99, which is the stored BkColor
        // value with its byte order reversed.
        EXPECT_EQ(shot.pixelColor(1, 1), QColor(0x33, 0x66, 0x99));
        EXPECT_EQ(d->Item<CSkinButton>(IDCANCEL)->text(), QStringLiteral("Отменить"));
        EXPECT_FALSE(d->Item<CSkinButton>(IDOK)->IsFlat());
        d->close();
    }
}

TEST(SettingEditors, KeysLeaveAnEditorOpenAndUnchanged)
{
    MessageBoxRecorder boxes;
    KeypadRecorder keypads;
    CSetE1PatternDlg d;
    d.SetPattern(3);
    d.show();
    // Neither Qt keys nor the key messages of codes 7, 8, 16 and 23 close the editor, set a
    // result, open a keypad or show a box.
    for (Qt::Key k : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape, Qt::Key_Down, Qt::Key_Space})
        QTest::keyClick(&d, k);
    for (int code : {7, 8, 16, 23})
        qv::sendMessage(&d, qv::keyMessage(), static_cast<qv::WPARAM>(code), 0);
    QCoreApplication::processEvents();
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.result(), 0);
    EXPECT_EQ(d.GetPattern(), 3);
    // Pattern 3 stays shown on radio 1127.
    EXPECT_TRUE(radio(d, 1127)->isChecked());
    EXPECT_TRUE(keypads.asked.empty());
    EXPECT_TRUE(boxes.shown.empty());
    d.close();
}

TEST(SettingEditors, ClockEdgeTiedToTheSource)
{
    CSetClockDlg d;
    d.SetTitle(QStringLiteral("Синхронизация передатчика"));
    // When the edge follows the source, source 0 (radio 1187) disables and unchecks both edge
    // radios and the edge label 1405.
    d.SetEdgeFollowsSource(1);
    d.SetClock(0, 1);
    d.show();
    EXPECT_TRUE(radio(d, 1187)->isChecked());
    for (int id : {1339, 1340}) {
        EXPECT_FALSE(radio(d, id)->isEnabled()) << id;
        EXPECT_FALSE(radio(d, id)->isChecked()) << id;
    }
    EXPECT_FALSE(d.GetDlgItem(1405)->isEnabled());
    EXPECT_EQ(d.GetDlgItemText(1405), QStringLiteral("Фронт синхроимпульса"));

    // Tapping 1189 enables the edge radios and checks 1340; going back to 1187 clears them again.
    tap(d, 1189);
    EXPECT_FALSE(radio(d, 1187)->isChecked());
    EXPECT_TRUE(radio(d, 1340)->isChecked());
    EXPECT_TRUE(radio(d, 1339)->isEnabled());
    tap(d, 1187);
    EXPECT_FALSE(radio(d, 1340)->isChecked());
    tap(d, 1189);
    EXPECT_TRUE(radio(d, 1340)->isChecked());
    tap(d, 1187);
    ok(d);
    EXPECT_EQ(d.result(), IDOK);
    std::uint8_t source = 9, edge = 9;
    d.GetClock(source, edge);
    // The edge given to SetClock (1) comes back unchanged, although its radios were cleared.
    EXPECT_EQ(source, 0);
    EXPECT_EQ(edge, 1);
}

TEST(SettingEditors, ClockWithAFreeEdgeOrOneSource)
{
    CSetClockDlg free;
    free.SetClock(1, 0);
    free.show();
    // Without the tie, tapping 1187 leaves 1339 enabled and checked.
    tap(free, 1187);
    EXPECT_TRUE(radio(free, 1339)->isEnabled());
    EXPECT_TRUE(radio(free, 1339)->isChecked());
    tap(free, 1340);
    EXPECT_FALSE(radio(free, 1339)->isChecked()) << "a tap clears the other button of its group";
    free.close();

    CSetClockDlg rx;
    rx.SetEdgeFollowsSource(1);
    // In receive-only mode 1187 is disabled, so the tap does nothing and OK returns the values
    // given to SetClock.
    rx.SetReceiveOnly(1);
    rx.SetClock(1, 0);
    rx.show();
    EXPECT_FALSE(radio(rx, 1187)->isEnabled());
    EXPECT_TRUE(radio(rx, 1189)->isChecked());
    tap(rx, 1187);
    ok(rx);
    std::uint8_t source = 9, edge = 9;
    rx.GetClock(source, edge);
    EXPECT_EQ(source, 1);
    EXPECT_EQ(edge, 0);
}

TEST(SettingEditors, SendClockOffsetAndSources)
{
    KeypadRecorder keypads;
    MessageBoxRecorder boxes;
    CSetSendClockDlg d;
    d.SetTxClock(0, 20, 0);
    d.show();
    auto* offset = d.Item<CSkinButton>(1228);
    EXPECT_EQ(offset->text(), QStringLiteral("20"));
    EXPECT_TRUE(offset->isEnabled());
    EXPECT_TRUE(radio(d, 1410)->isChecked());
    // 1000 lies outside the prompt's range and draws one box; -999 is the answer the button ends
    // with, while keypads.asked records a single asking.
    keypads.answers = {QStringLiteral("1000"), QStringLiteral("-999")};
    tap(d, 1228);
    ASSERT_EQ(keypads.asked.size(), 1u);
    EXPECT_EQ(keypads.asked[0].prompt, QStringLiteral("со смещением[-999,999]"));
    EXPECT_EQ(keypads.asked[0].initialText, QStringLiteral("20"));
    EXPECT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(offset->text(), QStringLiteral("-999"));
    // Switching to source 1 with 1409 disables the offset, but the offset keeps -999 for
    // GetTxClock.
    tap(d, 1409);
    EXPECT_FALSE(radio(d, 1410)->isChecked());
    EXPECT_FALSE(offset->isEnabled());
    ok(d);
    std::uint8_t source = 9, input = 9;
    std::int16_t ppm = 0;
    d.GetTxClock(source, ppm, input);
    EXPECT_EQ(source, 1);
    EXPECT_EQ(ppm, -999);
    EXPECT_EQ(input, 0);
}

TEST(SettingEditors, SendClockHidesTheExternalInputOnVariants)
{
    VariantGuard guard;
    for (auto [variant, word] : {std::pair{2, 0}, std::pair{0, 1}, std::pair{1, 0}}) {
        SCOPED_TRACE(testing::Message() << "variant " << variant << " word " << word);
        g_deviceVariant = variant;
        g_boardVariant = static_cast<std::uint16_t>(word);
        CSetSendClockDlg d;
        d.SetTxClock(2, 5, 1);
        d.show();
        // The external-input radios are hidden when the device variant is 2 or the board word is
        // non-zero, so only the (1, 0) case shows them.
        const bool hidden = variant == 2 || word != 0;
        for (int id : {1411, 1412, 1413})
            EXPECT_EQ(radio(d, id)->isHidden(), hidden) << id;
        // Source 2 checks neither 1409 nor 1410 and disables the offset; OK still returns 2, 5 and
        // 1 unchanged.
        EXPECT_FALSE(radio(d, 1409)->isChecked());
        EXPECT_FALSE(radio(d, 1410)->isChecked());
        EXPECT_FALSE(d.GetDlgItem(1228)->isEnabled());
        ok(d);
        std::uint8_t source = 9, input = 9;
        std::int16_t ppm = 0;
        d.GetTxClock(source, ppm, input);
        EXPECT_EQ(source, 2);
        EXPECT_EQ(ppm, 5);
        EXPECT_EQ(input, 1);
    }
}

TEST(SettingEditors, PatternButtonAndUserWord)
{
    KeypadRecorder keypads;
    CSetE1PatternDlg d;
    d.SetPattern(8);
    d.SetUserWord(0xECF0ECF0);
    d.show();
    auto* word = d.Item<CSkinButton>(1134);
    EXPECT_TRUE(radio(d, 1059)->isChecked());
    EXPECT_EQ(radio(d, 1059)->text(), QStringLiteral("32BIT"));
    EXPECT_TRUE(word->isEnabled());
    // The user word is shown in lowercase hex.
    EXPECT_EQ(word->text(), QStringLiteral("ecf0ecf0"));
    tap(d, 1126);
    EXPECT_FALSE(word->isEnabled());
    EXPECT_FALSE(radio(d, 1059)->isChecked());
    tap(d, 1059);
    EXPECT_TRUE(word->isEnabled());
    // Thirty-one zeros and a final one are read as binary 1 and shown as "1", without leading
    // zeros.
    keypads.answers = {QString(31, QLatin1Char('0')) + QLatin1Char('1')};
    tap(d, 1134);
    EXPECT_EQ(word->text(), QStringLiteral("1"));
    ok(d);
    EXPECT_EQ(d.GetPattern(), 8);
    EXPECT_EQ(d.GetUserWord(), 1u);

    CSetE1PatternDlg above;
    above.SetPattern(9);
    above.show();
    // Pattern 9 checks none of the pattern radios and disables the word, yet OK still returns 9.
    for (int id : PatternEditorModel::kPatternIds)
        EXPECT_FALSE(radio(above, id)->isChecked()) << id;
    EXPECT_FALSE(above.GetDlgItem(1134)->isEnabled());
    ok(above);
    EXPECT_EQ(above.GetPattern(), 9);
}

TEST(SettingEditors, DataPatternChoicesOkAndCancel)
{
    KeypadRecorder keypads;
    CSetPatternDlg d(0);
    EXPECT_EQ(d.TemplateId(), 191);
    d.SetPattern(3);
    d.SetUserWord(0xECF0ECF0);
    d.show();
    const std::pair<int, const char*> texts[] = {{1058, "QBF1"}, {1135, "QBF2"},  {1136, "QBF3"},
                                                 {1458, "QBF4"}, {1129, "2^6-1"}, {1059, "32BIT"}};
    for (const auto& [id, text] : texts)
        EXPECT_EQ(radio(d, id)->text(), QString::fromLatin1(text)) << id;
    // With 0 the four QBF radios are disabled; pattern 3 checks 1128, and the word button stays
    // disabled until 1059 is chosen.
    for (int id : {1058, 1135, 1136, 1458})
        EXPECT_FALSE(radio(d, id)->isEnabled()) << id;
    EXPECT_TRUE(radio(d, 1128)->isChecked());
    EXPECT_EQ(d.Item<CSkinButton>(1134)->text(), QStringLiteral("ecf0ecf0"));
    EXPECT_FALSE(d.GetDlgItem(1134)->isEnabled());
    tap(d, 1059);
    keypads.answers = {QString(32, QLatin1Char('1'))};
    tap(d, 1134);
    // Thirty-two ones give the word 0xFFFFFFFF, shown as "ffffffff".
    EXPECT_EQ(d.Item<CSkinButton>(1134)->text(), QStringLiteral("ffffffff"));
    ok(d);
    EXPECT_EQ(d.GetPattern(), 8);
    EXPECT_EQ(d.GetUserWord(), 0xFFFFFFFFu);

    CSetPatternDlg withCharacters(1);
    withCharacters.SetPattern(0);
    withCharacters.show();
    // With 1 the QBF radio 1458 can be chosen; the tap unchecks 1125, and OK gives pattern 12.
    tap(withCharacters, 1458);
    EXPECT_TRUE(radio(withCharacters, 1458)->isChecked());
    EXPECT_FALSE(radio(withCharacters, 1125)->isChecked());
    ok(withCharacters);
    EXPECT_EQ(withCharacters.GetPattern(), 12);
}

TEST(SettingEditors, FasOkWritesAndAppliesCancelWritesNothing)
{
    KeypadRecorder keypads;
    RecordingFrameWords words;
    words.nfas = 0xFF;
    {
        CSetFASDlg d(words);
        d.show();
        EXPECT_EQ(d.Item<CSkinButton>(1297)->text(), QStringLiteral("10011011"));
        EXPECT_EQ(d.Item<CSkinButton>(1298)->text(), QStringLiteral("1"));
        EXPECT_EQ(d.Item<CSkinButton>(1499)->text(), QStringLiteral("11111"));
        // Each value button edits its own bits: "0" on 1297 clears the first bit of FAS 10011011,
        // which gives 00011011.
        keypads.answers = {QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("00000")};
        for (int id : {1297, 1298, 1499})
            tap(d, id);
        EXPECT_EQ(d.Item<CSkinButton>(1297)->text(), QStringLiteral("00011011"));
        // Cancel leaves the mode at 0 and sends nothing to the frame words.
        qv::sendMessage(&d, WM_COMMAND, IDCANCEL, 0);
        EXPECT_EQ(d.result(), IDCANCEL);
        EXPECT_EQ(d.GetMode(), 0);
    }
    EXPECT_TRUE(words.calls.empty());
    EXPECT_TRUE(words.framer.empty());

    CSetFASDlg d(words);
    d.show();
    // NFAS 0xFF with its top bit (1298) and its low five bits (1499) cleared gives 0x60, which is
    // 96; FAS is sent unchanged as 155, or 10011011, and then applied, and the mode becomes 1.
    keypads.answers = {QStringLiteral("0"), QStringLiteral("00000")};
    tap(d, 1298);
    tap(d, 1499);
    EXPECT_EQ(d.GetMode(), 0);
    ok(d);
    EXPECT_EQ(d.result(), IDOK);
    EXPECT_EQ(words.calls, (std::vector<std::string>{"SetFasWord(155)", "SetNfasWord(96)", "Apply(1)"}));
    EXPECT_EQ(d.GetMode(), 1);
}

// The value buttons open the real keypads when no recorder answers.
TEST(SettingEditors, ValueButtonsOpenTheBitKeypad)
{
    RecordingFrameWords words;
    CSetFASDlg d(words);
    d.show();
    KeypadAsked asked;
    // With no KeypadRecorder in place the tap opens the real CKey1And0Dlg, which answerNextKeypad
    // fills in from the event loop.
    answerNextKeypad<CKey1And0Dlg>(asked, QStringLiteral("0"));
    tap(d, 1297);
    EXPECT_EQ(asked.prompt, QStringLiteral("FAS (не изменяется, начиная со второго Si)"));
    EXPECT_EQ(asked.kind, 24);
    // The keypad opens with "1", the single FAS bit this button edits; answering "0" makes FAS
    // 0x1B on OK.
    EXPECT_EQ(asked.field, QStringLiteral("1"));
    EXPECT_EQ(d.Item<CSkinButton>(1297)->text(), QStringLiteral("00011011"));
    ok(d);
    EXPECT_EQ(words.fas, 0x1B);
}
