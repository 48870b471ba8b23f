// The start-time, test-length and data-rate editors and the timeslot pickers
// as dialogs, run offscreen: labels, placement (pixel rectangles worked out by
// hand from the templates: x times 2, y times 2.25), enabling, taps, OK and
// Cancel.
#include "dialog_test_helpers.h"
#include "schedule_editors.h"
#include "slot_pickers.h"

#include "CColorLabel.h"
#include "CEditEx.h"
#include "CQVMessageBox.h"
#include "CSkinButton.h"
#include "CkeyNumDlg.h"
#include "modal_runner.h"

#include <QApplication>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <array>
#include <set>

namespace {

// Maps a slot index 0..31 to its button's control id through the model's id table.
int slotId(int slot)
{
    return SlotPickerModel::kSlotIds[slot];
}

// Collects the slot indexes whose button reports a check state of exactly 1.
std::set<int> checkedSlots(const HhDialog& d)
{
    std::set<int> s;
    for (int slot = 0; slot < 32; ++slot)
        if (button(d, slotId(slot))->GetCheck() == 1)
            s.insert(slot);
    return s;
}

// Builds a 32-entry slot array with 1 at each picked index and 0 elsewhere; an empty list gives
// all zeros.
std::array<std::uint8_t, 32> withSelected(std::initializer_list<int> picked)
{
    std::array<std::uint8_t, 32> a{};
    for (int s : picked)
        a[static_cast<std::size_t>(s)] = 1;
    return a;
}

// Collects the indexes holding exactly 1, so entries such as 2 or a leftover fill value are not
// counted.
std::set<int> ones(const std::array<std::uint8_t, 32>& a)
{
    std::set<int> s;
    for (int slot = 0; slot < 32; ++slot)
        if (a[static_cast<std::size_t>(slot)] == 1)
            s.insert(slot);
    return s;
}

} // namespace

// --- Start time ---

TEST(ScheduleEditors, StartTimeShowsTheRecordAndRefusesAnImpossibleDate)
{
    MessageBoxRecorder boxes;
    KeypadRecorder keypads;
    CSetStartTimeDlg d;
    d.SetStartTime({2010, 2, 29, 7, 8, 9});
    // Showing the dialog places it at the top-left of ScreenRect.
    d.show();
    EXPECT_EQ(d.pos(), ScreenRect().topLeft());
    EXPECT_EQ(d.TitleLabel()->text(), QStringLiteral("Запуск"));
    // Each value button shows one field of the record passed to SetStartTime: 1155 year, 1177
    // month, 1333 day, 1181 hour, 1330 minute and 1179 second.
    const std::pair<int, const char*> shown[] = {{1155, "2010"}, {1177, "2"}, {1333, "29"},
                                                 {1181, "7"},    {1330, "8"}, {1179, "9"}};
    for (auto [id, text] : shown)
        EXPECT_EQ(button(d, id)->text(), QString::fromLatin1(text)) << id;
    EXPECT_EQ(button(d, 1155)->geometry(), QRect(84, 79, 168, 38));
    EXPECT_EQ(button(d, 1179)->geometry(), QRect(84, 331, 168, 38));
    // The value buttons use a white background.
    EXPECT_EQ(button(d, 1155)->GetColor(CSkinButton::kColorBkOut), 0xFFFFFFu) << "value-button look";
    EXPECT_EQ(button(d, IDOK)->geometry(), QRect(2, 405, 132, 72));
    EXPECT_EQ(button(d, IDCANCEL)->geometry(), QRect(136, 405, 132, 72));

    // OK with 29 February 2010 shows one error box and leaves the dialog open with result 0.
    ok(d);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].caption, QStringLiteral("Ошибка"));
    EXPECT_EQ(boxes.shown[0].text, QStringLiteral("Неправильная дата"));
    EXPECT_EQ(boxes.shown[0].iconKind, 3);
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.result(), 0);

    // Mending the day to 28 through the keypad is enough for OK to close with IDOK.
    keypads.answers = {QStringLiteral("28")};
    tap(d, 1333);
    EXPECT_EQ(button(d, 1333)->text(), QStringLiteral("28"));
    ok(d);
    EXPECT_EQ(d.result(), IDOK);
    EXPECT_EQ(boxes.shown.size(), 1u);
    // GetStartTime returns the record with only the day changed.
    TimeRecord back;
    d.GetStartTime(back);
    EXPECT_EQ(back, (TimeRecord{2010, 2, 28, 7, 8, 9}));
}

// The value buttons open the real numeric keypad when no recorder answers.
TEST(ScheduleEditors, StartTimeYearOpensTheNumericKeypad)
{
    // With no recorder in place, the tap opens the real CkeyNumDlg. answerNextKeypad fills it with
    // 2030 and records its prompt, kind and starting field text.
    CSetStartTimeDlg d;
    d.SetStartTime({2008, 12, 31, 23, 59, 59});
    d.show();
    KeypadAsked asked;
    answerNextKeypad<CkeyNumDlg>(asked, QStringLiteral("2030"));
    tap(d, 1155);
    EXPECT_EQ(asked.prompt, QStringLiteral("год"));
    EXPECT_EQ(asked.kind, 5);
    // The keypad starts from the year shown, 2008.
    EXPECT_EQ(asked.field, QStringLiteral("2008"));
    EXPECT_EQ(button(d, 1155)->text(), QStringLiteral("2030"));

    // From here a recorder takes the keypad; with no answers queued, the seconds keypad is
    // cancelled.
    KeypadRecorder keypads;
    tap(d, 1179);
    ASSERT_EQ(keypads.asked.size(), 1u);
    EXPECT_EQ(keypads.asked[0].prompt, QStringLiteral("Секунда"));
    EXPECT_EQ(keypads.asked[0].inputKind, 4);
    // A WM_COMMAND carrying IDCANCEL closes the dialog with result IDCANCEL.
    qv::sendMessage(&d, WM_COMMAND, IDCANCEL, 0);
    EXPECT_EQ(d.result(), IDCANCEL);
}

// 2008 is a leap year, so 29 February is accepted without a box and comes back exactly as given.
TEST(ScheduleEditors, StartTimeKeepsACallersYearOutsideTheKeypadRange)
{
    MessageBoxRecorder boxes;
    CSetStartTimeDlg d;
    d.SetStartTime({2008, 2, 29, 0, 0, 0});
    d.show();
    EXPECT_EQ(button(d, 1155)->text(), QStringLiteral("2008"));
    ok(d);
    EXPECT_EQ(d.result(), IDOK);
    EXPECT_TRUE(boxes.shown.empty());
    TimeRecord back;
    d.GetStartTime(back);
    EXPECT_EQ(back, (TimeRecord{2008, 2, 29, 0, 0, 0}));
}

// --- Test length ---

TEST(ScheduleEditors, TestLengthLongestEntryComesBack)
{
    KeypadRecorder keypads;
    CSetTestLengthDlg d;
    // SetTestLength takes days, hours, minutes and seconds in that order; they show on buttons
    // 1333, 1154, 1327 and 1328.
    d.SetTestLength(1, 2, 3, 4);
    d.show();
    EXPECT_EQ(d.TitleLabel()->text(), QStringLiteral("Время"));
    EXPECT_EQ(button(d, 1333)->geometry(), QRect(16, 102, 154, 38));
    EXPECT_EQ(button(d, IDOK)->geometry(), QRect(4, 417, 132, 60));
    for (auto [id, text] :
         {std::pair{1333, "1"}, std::pair{1154, "2"}, std::pair{1327, "3"}, std::pair{1328, "4"}})
        EXPECT_EQ(button(d, id)->text(), QString::fromLatin1(text)) << id;
    // The largest value of each field, answered in the same order as the taps below.
    keypads.answers = {QStringLiteral("99"), QStringLiteral("23"), QStringLiteral("59"),
                       QStringLiteral("59")};
    for (int id : {1333, 1154, 1327, 1328})
        tap(d, id);
    ASSERT_EQ(keypads.asked.size(), 4u);
    EXPECT_EQ(keypads.asked[0].prompt, QStringLiteral("День"));
    // The first request is the days prompt, kind 1.
    EXPECT_EQ(keypads.asked[0].inputKind, 1);
    ok(d);
    EXPECT_EQ(d.result(), IDOK);
    std::uint32_t days = 0, hours = 0, minutes = 0, seconds = 0;
    d.GetTestLength(days, hours, minutes, seconds);
    // 99 days, 23 hours, 59 minutes and 59 seconds total 8639999 seconds.
    EXPECT_EQ(days * 86400 + hours * 3600 + minutes * 60 + seconds, 8639999u);

    CSetTestLengthDlg zero;
    zero.SetTestLength(0, 0, 0, 0);
    zero.show();
    ok(zero);
    EXPECT_EQ(zero.result(), IDOK);
    // The outputs are preset to 7 so that the sum proves GetTestLength wrote the zeros.
    days = hours = minutes = seconds = 7;
    zero.GetTestLength(days, hours, minutes, seconds);
    EXPECT_EQ(days + hours + minutes + seconds, 0u);
}

// --- Data rate ---

TEST(ScheduleEditors, RateNButtonFollowsTheNx64Choice)
{
    // With flag 1 and code 7, the N*64kb/s radio 1198 is checked, N button 1085 and control 1199
    // are enabled, and 1085 shows the caller's 2.
    CSetTxRateDlg d(1);
    d.SetValue(7, QStringLiteral("2"));
    d.show();
    EXPECT_EQ(d.TitleLabel()->text(), QStringLiteral("Скорость"));
    EXPECT_EQ(radio(d, 1198)->text(), QStringLiteral("N*64kb/s"));
    EXPECT_EQ(radio(d, 1198)->geometry(), QRect(26, 333, 92, 23));
    EXPECT_EQ(button(d, 1085)->geometry(), QRect(172, 329, 80, 40));
    EXPECT_EQ(button(d, IDOK)->geometry(), QRect(4, 405, 130, 72));
    EXPECT_EQ(button(d, IDCANCEL)->geometry(), QRect(138, 405, 130, 72));
    EXPECT_TRUE(radio(d, 1198)->isChecked());
    EXPECT_TRUE(button(d, 1085)->isEnabled());
    EXPECT_TRUE(d.GetDlgItem(1199)->isEnabled());
    EXPECT_EQ(button(d, 1085)->text(), QStringLiteral("2"));
    // Tapping the 9.6kb/s radio 1195 unchecks 1198 and disables both N controls; OK then returns
    // code 4.
    tap(d, 1195);
    EXPECT_EQ(radio(d, 1195)->text(), QStringLiteral("9.6kb/s"));
    EXPECT_FALSE(radio(d, 1198)->isChecked());
    EXPECT_FALSE(button(d, 1085)->isEnabled());
    EXPECT_FALSE(d.GetDlgItem(1199)->isEnabled());
    ok(d);
    EXPECT_EQ(d.result(), IDOK);
    EXPECT_EQ(d.GetValue(), 4);

    // Code 1 checks 1192 and hides the caller's N of 5. Button 1085 reads 1 and stays disabled
    // until 1198 is chosen; OK then returns code 7 with N 1.
    CSetTxRateDlg fixed(1);
    fixed.SetValue(1, QStringLiteral("5"));
    fixed.show();
    EXPECT_TRUE(radio(fixed, 1192)->isChecked());
    EXPECT_EQ(button(fixed, 1085)->text(), QStringLiteral("1"));
    EXPECT_FALSE(button(fixed, 1085)->isEnabled());
    tap(fixed, 1198);
    EXPECT_FALSE(radio(fixed, 1192)->isChecked());
    EXPECT_TRUE(button(fixed, 1085)->isEnabled());
    ok(fixed);
    EXPECT_EQ(fixed.GetValue(), 7);
    EXPECT_EQ(fixed.GetNText(), QStringLiteral("1"));

    // Code 8 checks no radio; OK returns 8 unchanged, with N reset to 1.
    CSetTxRateDlg unknown(0);
    unknown.SetValue(8, QStringLiteral("2"));
    unknown.show();
    for (int id : TxRateEditorModel::kRateIds)
        EXPECT_FALSE(radio(unknown, id)->isChecked()) << id;
    ok(unknown);
    EXPECT_EQ(unknown.GetValue(), 8);
    EXPECT_EQ(unknown.GetNText(), QStringLiteral("1"));
}

// Flag 0 limits N to 1..2. The keypad refuses 3 with the range message and takes 2, which GetNText
// returns after OK.
TEST(ScheduleEditors, RateNEntryIsCheckedByTheKeypad)
{
    MessageBoxRecorder boxes;
    KeypadRecorder keypads;
    CSetTxRateDlg d(0);
    d.SetValue(7, QStringLiteral("1"));
    d.show();
    keypads.answers = {QStringLiteral("3"), QStringLiteral("2")};
    tap(d, 1085);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, QStringLiteral("N: величина от 1 до 2"));
    EXPECT_EQ(button(d, 1085)->text(), QStringLiteral("2"));
    ok(d);
    EXPECT_EQ(d.GetNText(), QStringLiteral("2"));
}

// --- Timeslot pickers ---

TEST(SlotPickerDialogs, LayoutOfTheThreeTemplates)
{
    // The three picker templates put the slot buttons and OK/Cancel at different pixel rectangles.
    // Each case checks slots 0, 9 and 31 and both buttons.
    struct Case {
        std::unique_ptr<CSlotPickerDlg> dialog;
        QRect ts0, ts9, ts31, ok, cancel;
    };
    Case cases[3];
    cases[0] = {std::make_unique<CSetSlotsDlg>(1), QRect(16, 113, 28, 43), QRect(46, 162, 28, 43),
                QRect(226, 261, 28, 43),           QRect(0, 410, 134, 67), QRect(136, 410, 134, 67)};
    cases[1] = {std::make_unique<CSetSlotsTwoDlg>(1),
                QRect(16, 102, 28, 42),
                QRect(46, 151, 28, 43),
                QRect(226, 250, 28, 43),
                QRect(2, 410, 134, 67),
                QRect(136, 410, 134, 67)};
    cases[2] = {std::make_unique<CSetASlotDlg>(1), QRect(18, 102, 28, 42), QRect(48, 151, 28, 43),
                QRect(228, 250, 28, 43),           QRect(4, 405, 130, 68), QRect(136, 405, 130, 68)};
    for (Case& c : cases) {
        CSlotPickerDlg& d = *c.dialog;
        SCOPED_TRACE(d.TemplateId());
        const auto empty = withSelected({});
        // The slots are set before show, so the dialog's first paint already reflects them.
        d.SetSlots(empty);
        d.show();
        EXPECT_EQ(d.pos(), ScreenRect().topLeft());
        EXPECT_EQ(d.TitleLabel()->text(), QStringLiteral("Тайм слоты"));
        EXPECT_EQ(button(d, slotId(0))->geometry(), c.ts0);
        EXPECT_EQ(button(d, slotId(9))->geometry(), c.ts9);
        EXPECT_EQ(button(d, slotId(31))->geometry(), c.ts31);
        EXPECT_EQ(button(d, IDOK)->geometry(), c.ok);
        EXPECT_EQ(button(d, IDCANCEL)->geometry(), c.cancel);
        // All 32 slot buttons are non-flat check boxes with alignment 0.
        for (int slot = 0; slot < 32; ++slot) {
            CSkinButton* b = button(d, slotId(slot));
            EXPECT_TRUE(b->IsCheckBoxMode()) << slot;
            EXPECT_FALSE(b->IsFlat()) << slot;
            EXPECT_EQ(b->Align(), 0);
        }
        // Under flag 1, slot 0 is labelled F and slot 16 S; the other slots show their number, for
        // example 13.
        EXPECT_EQ(button(d, slotId(0))->text(), QStringLiteral("F"));
        EXPECT_EQ(button(d, slotId(16))->text(), QStringLiteral("S"));
        EXPECT_EQ(button(d, slotId(13))->text(), QStringLiteral("13"));
        // Closed before the next case builds its dialog.
        d.close();
    }
    // The select-all (1476) and clear (1472) shortcuts are checked on CSetSlotsDlg only.
    CSetSlotsDlg shortcuts(1);
    shortcuts.SetSlots(withSelected({}));
    shortcuts.show();
    EXPECT_EQ(button(shortcuts, 1476)->geometry(), QRect(12, 320, 124, 47));
    EXPECT_EQ(button(shortcuts, 1476)->text(), QStringLiteral("Выбрать все"));
    EXPECT_EQ(button(shortcuts, 1472)->text(), QStringLiteral("Снять выбор"));
    EXPECT_FALSE(button(shortcuts, 1472)->IsFlat());
}

TEST(SlotPickerDialogs, SelectedSlotsShowBlueAndTheShortcutsCountBySignalling)
{
    // Frames 1 and 2 label slot 16 S and disable it, so select-all checks 30 slots: all 32 but
    // slots 0 and 16. Frames 3 and 4 number slot 16 and enable it, so select-all checks 31.
    struct Case {
        std::uint8_t frame;
        const char* ts16;
        bool ts16Enabled;
        int all;
    } cases[] = {{1, "S", false, 30}, {2, "S", false, 30}, {3, "16", true, 31}, {4, "16", true, 31}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.frame));
        CSetSlotsDlg d(c.frame);
        auto in = withSelected({0, 5, 16});
        // Slot 9 holds 2, not 1, and must show unchecked.
        in[9] = 2;
        d.SetSlots(in);
        d.show();
        // Slot 0 is disabled and unchecked although the input marks it; only slot 5 shows checked,
        // plus slot 16 when it is enabled.
        EXPECT_FALSE(button(d, slotId(0))->isEnabled());
        EXPECT_EQ(button(d, slotId(16))->text(), QString::fromLatin1(c.ts16));
        EXPECT_EQ(button(d, slotId(16))->isEnabled(), c.ts16Enabled);
        std::set<int> opened{5};
        if (c.ts16Enabled)
            opened.insert(16);
        EXPECT_EQ(checkedSlots(d), opened);
        // A checked slot button is painted RGB 0,191,255 at pixel 4,4; an unchecked one is not.
        const QImage on = button(d, slotId(5))->grab().toImage();
        const QImage off = button(d, slotId(6))->grab().toImage();
        EXPECT_EQ(on.pixelColor(4, 4), QColor(0, 191, 255));
        EXPECT_NE(off.pixelColor(4, 4), QColor(0, 191, 255));

        tap(d, 1476);
        EXPECT_EQ(checkedSlots(d).size(), static_cast<std::size_t>(c.all));
        tap(d, 1472);
        EXPECT_TRUE(checkedSlots(d).empty());
        // After clearing, slot 12 is ticked; the tap on disabled slot 0 changes nothing.
        tap(d, slotId(12));
        tap(d, slotId(0)); // disabled
        ok(d);
        EXPECT_EQ(d.result(), IDOK);
        std::array<std::uint8_t, 32> out;
        // Every entry is first filled with 9, so the checks below prove that GetSlots writes 0 or
        // 1 into all 32.
        out.fill(9);
        d.GetSlots(out);
        EXPECT_EQ(ones(out), std::set<int>{12});
        for (int slot = 0; slot < 32; ++slot)
            EXPECT_LE(out[static_cast<std::size_t>(slot)], 1) << slot;
    }
}

TEST(SlotPickerDialogs, TwoSlotsByTapping)
{
    MessageBoxRecorder boxes;
    CSetSlotsTwoDlg d(1);
    d.SetSlots(withSelected({}));
    d.show();
    // Slot 5 is tapped twice and ends unchecked, giving {3}, {3,5}, {3}, {3,8}. Tapping 10 with
    // two already checked releases 3, which leaves {8,10}.
    for (int slot : {3, 5, 5, 8, 10})
        tap(d, slotId(slot));
    EXPECT_EQ(checkedSlots(d), (std::set<int>{8, 10}));
    ok(d);
    EXPECT_EQ(d.result(), IDOK);
    std::array<std::uint8_t, 32> out{};
    d.GetSlots(out);
    EXPECT_EQ(ones(out), (std::set<int>{8, 10}));

    CSetSlotsTwoDlg four(1);
    // A caller's four slots are shown as given, though this picker allows two.
    four.SetSlots(withSelected({2, 5, 9, 20}));
    four.show();
    // OK refuses four slots with a box and keeps the dialog open with result 0.
    ok(four);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, QStringLiteral("Можно выбрать не более двух тайм слотов"));
    EXPECT_TRUE(four.isVisible());
    EXPECT_EQ(four.result(), 0);
    // One tap on slot 7 leaves 7 and 20 checked, and OK then closes.
    tap(four, slotId(7));
    EXPECT_EQ(checkedSlots(four), (std::set<int>{7, 20}));
    ok(four);
    EXPECT_EQ(four.result(), IDOK);

    const auto callers = withSelected({4, 30});
    CSetSlotsTwoDlg cancelled(2);
    cancelled.SetSlots(callers);
    cancelled.show();
    tap(cancelled, slotId(4));
    tap(cancelled, slotId(6));
    // Cancel after changing the picks leaves GetSlots returning the caller's array {4,30}.
    qv::sendMessage(&cancelled, WM_COMMAND, IDCANCEL, 0);
    EXPECT_EQ(cancelled.result(), IDCANCEL);
    std::array<std::uint8_t, 32> after{};
    cancelled.GetSlots(after);
    EXPECT_EQ(after, callers) << "nothing is written before OK";
}

TEST(SlotPickerDialogs, OneSlotKeepsManyUntilTheFirstTap)
{
    // A caller's three slots come back unchanged when OK is pressed without a tap.
    CSetASlotDlg untouched(1);
    untouched.SetSlots(withSelected({3, 9, 20}));
    untouched.show();
    ok(untouched);
    EXPECT_EQ(untouched.result(), IDOK);
    std::array<std::uint8_t, 32> out{};
    untouched.GetSlots(out);
    EXPECT_EQ(ones(out), (std::set<int>{3, 9, 20}));

    CSetASlotDlg d(0);
    d.SetSlots(withSelected({3, 16}));
    d.show();
    EXPECT_EQ(checkedSlots(d), (std::set<int>{3, 16}));
    // The first tap clears every other slot and checks 5 alone.
    tap(d, slotId(5));
    EXPECT_EQ(checkedSlots(d), std::set<int>{5});
    // Tapping the checked slot again keeps it checked rather than clearing it.
    tap(d, slotId(5));
    EXPECT_EQ(checkedSlots(d), std::set<int>{5});
    ok(d);
    d.GetSlots(out);
    EXPECT_EQ(ones(out), std::set<int>{5});
}
