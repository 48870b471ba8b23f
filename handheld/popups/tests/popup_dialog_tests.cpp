// The pop-up dialogs: what they show when opened, OK and Cancel, the
// front-panel keys and the placement, run offscreen.
#include "popup_table.h"
#include "setting_popups.h"

#include "CSkinButton.h"
#include "choice_list.h"
#include "key_driver.h"

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Sends a front-panel key code to the dialog as a qv key message, with the code as WPARAM and 0 as
// the other argument. The Enter tests instead type Qt keys at the list with QTest::keyClick.
void key(QWidget& w, int code)
{
    qv::sendMessage(&w, qv::keyMessage(), static_cast<qv::WPARAM>(code), 0);
}

// The list child is dereferenced at once, so every caller uses this on a dialog already created by
// Create or by a running DoModal.
CChoiceList& listOf(const CSettingPopupDlg& d)
{
    return *d.Item<CChoiceList>(CSettingPopupDlg::kListId);
}

// Collects column 0 of each row from top to bottom, so the result can be compared whole, order
// included, with a member's rows.
QStringList shownRows(const CSettingPopupDlg& d)
{
    QStringList texts;
    for (int r = 0; r < listOf(d).GetItemCount(); ++r)
        texts << listOf(d).GetItemText(r, 0);
    return texts;
}

// Runs step on the pop-up once its modal loop runs.
void whenOpen(std::function<void(CSettingPopupDlg&)> step)
{
    // A zero-delay single shot fires only when an event loop handles it, here the loop that
    // DoModal starts, so whenOpen must be called before DoModal. If another modal window is
    // active, that window is closed instead of running step. If none is active, step is dropped.
    QTimer::singleShot(0, [step] {
        if (auto* d = dynamic_cast<CSettingPopupDlg*>(QApplication::activeModalWidget()))
            step(*d);
        else if (QWidget* w = QApplication::activeModalWidget())
            w->close();
    });
}

void clickCancel(CSettingPopupDlg& d)
{
    QTest::mouseClick(d.Item<CSkinButton>(IDCANCEL), Qt::LeftButton);
}

} // namespace

// Every member: the title and rows it shows, the row focused for each value
// and the value OK gives for each row, through the dialog itself.
TEST(SettingPopups, EveryMemberOpensOnTheRowOfItsValueAndOkGivesTheRowsValue)
{
    // Two dialogs are made per row. The first is preset to the row's value and checks what opening
    // shows. The second starts from -7, which is no member's value, so after row r is focused and
    // OK is sent, the value can only come from that row. Both use Create and a direct WM_COMMAND
    // IDOK, with no modal loop.
    for (const PopupMember& m : PopupMembers()) {
        SCOPED_TRACE(m.name);
        for (int r = 0; r < m.rows.size(); ++r) {
            SCOPED_TRACE(r);
            auto d = m.dialog();
            d->SetValue(m.values[r]);
            d->Create();
            EXPECT_EQ(d->GetDlgItemText(CSettingPopupDlg::kTitleId), m.title);
            EXPECT_EQ(shownRows(*d), m.rows);
            EXPECT_EQ(listOf(*d).GetCurSel(), r);

            auto other = m.dialog();
            other->SetValue(-7);
            other->Create();
            listOf(*other).SetCurSel(r);
            qv::sendMessage(other.get(), WM_COMMAND, IDOK, 0);
            EXPECT_EQ(other->result(), IDOK);
            EXPECT_EQ(other->GetValue(), m.values[r]);
        }
    }
}

TEST(SettingPopups, ConstructorArgumentsAndTheByteValue)
{
    const std::uint8_t line = 6;
    // GetValue is already 6 before Create, and row 6 is focused because this member's values equal
    // its row numbers.
    CSetLineDlg lineDlg(&line);
    EXPECT_EQ(lineDlg.GetValue(), 6);
    lineDlg.Create();
    EXPECT_EQ(listOf(lineDlg).GetCurSel(), 6);

    CSetIntertAlarnDlg alarm(2);
    // 0x105 is 261, and only its low byte is kept, which gives 5. On the PCM30CRC alarm list
    // (values 0, 1, 2, 3, 5, 4, 6, 7), value 5 sits at row 4, whose text is checked.
    static_cast<CSettingPopupDlg&>(alarm).SetValue(0x105); // kept as a byte
    EXPECT_EQ(alarm.GetValue(), 5);
    alarm.Create();
    EXPECT_EQ(listOf(alarm).GetItemText(listOf(alarm).GetCurSel(), 0), QStringLiteral("Потеря CAS MF"));

    // The title a caller gives; empty when it gives none.
    CSetTckResDlg untitled(1, 1);
    untitled.Create();
    EXPECT_EQ(untitled.GetDlgItemText(CSettingPopupDlg::kTitleId), QString());
}

TEST(SettingPopups, ErrorInsertForCodeErrors)
{
    // The code-error list has no row for 2 (its values are 0, 1, 3, 4, 5, 6, 7). Yet the
    // single-error row is focused and OK gives 1.
    CSetErrorInsertDlg d(2, 0);
    d.SetValue(2);
    whenOpen([](CSettingPopupDlg& p) {
        EXPECT_EQ(listOf(p).GetItemText(listOf(p).GetCurSel(), 0), QStringLiteral("Одиночная"));
        QTest::mouseClick(p.Item<CSkinButton>(IDOK), Qt::LeftButton);
    });
    EXPECT_EQ(d.DoModal(), IDOK);
    EXPECT_EQ(d.GetValue(), 1);

    CSetErrorInsertDlg three(2, 0);
    three.SetValue(3);
    whenOpen([](CSettingPopupDlg& p) {
        EXPECT_EQ(listOf(p).GetCurSel(), 2);
        EXPECT_EQ(listOf(p).GetItemText(2, 0), QStringLiteral("1E-3"));
        QTest::mouseClick(p.Item<CSkinButton>(IDOK), Qt::LeftButton);
    });
    EXPECT_EQ(three.DoModal(), IDOK);
    EXPECT_EQ(three.GetValue(), 3);
}

TEST(SettingPopups, ErrorTypeWhileLossOfSignalOrAisIsInsertedOnlyCancels)
{
    // With loss of signal (1) or AIS (2) inserted, the error-type list is empty and clicking OK
    // leaves the dialog open. Only Cancel ends it, so the preset 3 survives. openAfterOk is read
    // before Cancel.
    for (std::uint8_t alarm : {1, 2}) {
        SCOPED_TRACE(alarm);
        const std::uint8_t line = 1, frame = 2;
        CSetErrorTypeDlg d(&line, &frame, &alarm);
        d.SetValue(3);
        bool openAfterOk = false;
        int rows = -1;
        whenOpen([&](CSettingPopupDlg& p) {
            rows = listOf(p).GetItemCount();
            QTest::mouseClick(p.Item<CSkinButton>(IDOK), Qt::LeftButton);
            openAfterOk = p.isVisible();
            clickCancel(p);
        });
        EXPECT_EQ(d.DoModal(), IDCANCEL);
        EXPECT_EQ(rows, 0);
        EXPECT_TRUE(openAfterOk);
        EXPECT_EQ(d.GetValue(), 3);
    }
}

TEST(SettingPopups, ErrorTypeWithNoFocusedRow)
{
    struct Case {
        std::uint8_t line, frame, alarm;
        int value, expected;
    };
    // HDB3 + PCM30: "FAS" is all there is. AMI + PCM30CRC: nothing focused is none.
    for (const Case& k : {Case{0, 1, 0, 4, 1}, Case{1, 2, 0, 3, 5}}) {
        CSetErrorTypeDlg d(&k.line, &k.frame, &k.alarm);
        d.SetValue(k.value);
        d.Create();
        // Clearing the focused state of the current row makes GetCurSel return -1. The ASSERT
        // confirms this before OK, so each case really has no focused row.
        listOf(d).SetItemState(listOf(d).GetCurSel(), 0, LVIS_FOCUSED);
        ASSERT_EQ(listOf(d).GetCurSel(), -1);
        qv::sendMessage(&d, WM_COMMAND, IDOK, 0);
        EXPECT_EQ(d.result(), IDOK);
        EXPECT_EQ(d.GetValue(), k.expected);
    }
}

TEST(SettingPopups, TerminalErrorTypeFocusOkAndCancel)
{
    // CRC-4 is not offered on PCM31: the first row is focused and OK gives bit errors.
    CSetErrorTypeForTerminalDlg pcm31(0, 4);
    // Preset 3 has no row on this list, so row 0 is focused. The dialog opens at (0, 33), the same
    // place as the rate list.
    pcm31.SetValue(3);
    whenOpen([](CSettingPopupDlg& p) {
        EXPECT_EQ(shownRows(p), (QStringList{QStringLiteral("BIT"), QStringLiteral("FAS")}));
        EXPECT_EQ(listOf(p).GetCurSel(), 0);
        EXPECT_EQ(p.pos(), QPoint(0, 33));
        QTest::mouseClick(p.Item<CSkinButton>(IDOK), Qt::LeftButton);
    });
    EXPECT_EQ(pcm31.DoModal(), IDOK);
    EXPECT_EQ(pcm31.GetValue(), 0);

    // Unframed HDB3 gives bit errors even with nothing focused.
    CSetErrorTypeForTerminalDlg unframed(0, 0);
    unframed.SetValue(4);
    unframed.Create();
    listOf(unframed).SetItemState(listOf(unframed).GetCurSel(), 0, LVIS_FOCUSED);
    ASSERT_EQ(listOf(unframed).GetCurSel(), -1);
    qv::sendMessage(&unframed, WM_COMMAND, IDOK, 0);
    EXPECT_EQ(unframed.GetValue(), 0);

    // Elsewhere nothing focused keeps the preset, as do unknown codes and Cancel.
    CSetErrorTypeForTerminalDlg crc(1, 2);
    crc.SetValue(4);
    crc.Create();
    listOf(crc).SetItemState(listOf(crc).GetCurSel(), 0, LVIS_FOCUSED);
    qv::sendMessage(&crc, WM_COMMAND, IDOK, 0);
    EXPECT_EQ(crc.GetValue(), 4);

    // Codes 2 and 1 give an empty list. KeyOk still closes the dialog with IDOK and keeps the
    // preset 1.
    CSetErrorTypeForTerminalDlg unknown(2, 1);
    unknown.SetValue(1);
    whenOpen([](CSettingPopupDlg& p) {
        EXPECT_TRUE(shownRows(p).isEmpty());
        key(p, qv::KeyOk);
    });
    EXPECT_EQ(unknown.DoModal(), IDOK);
    EXPECT_EQ(unknown.GetValue(), 1);

    CSetErrorTypeForTerminalDlg cancelled(1, 2);
    cancelled.SetValue(3);
    whenOpen([](CSettingPopupDlg& p) {
        key(p, qv::KeyDown);
        EXPECT_EQ(listOf(p).GetCurSel(), 4);
        clickCancel(p);
    });
    EXPECT_EQ(cancelled.DoModal(), IDCANCEL);
    EXPECT_EQ(cancelled.GetValue(), 3);

    // Keys: down from "BIT" to "FAS", 7 is OK.
    CSetErrorTypeForTerminalDlg keys(0, 2);
    keys.SetValue(0);
    whenOpen([](CSettingPopupDlg& p) {
        key(p, qv::KeyDown);
        key(p, qv::KeyDown);
        key(p, qv::KeyUp);
        key(p, qv::KeyOk);
    });
    EXPECT_EQ(keys.DoModal(), IDOK);
    EXPECT_EQ(keys.GetValue(), 1);
}

TEST(SettingPopups, ValueWithoutARowIsKeptAndKeysStartFromTheTop)
{
    // OK with nothing focused keeps 99.
    CSetDurationDlg keep;
    // 99 matches no duration row, so nothing is focused, and Up from no focus keeps -1 rather than
    // picking a row.
    keep.SetValue(99);
    whenOpen([](CSettingPopupDlg& p) {
        EXPECT_EQ(listOf(p).GetCurSel(), -1);
        key(p, qv::KeyUp);
        EXPECT_EQ(listOf(p).GetCurSel(), -1);
        key(p, qv::KeyOk);
    });
    EXPECT_EQ(keep.DoModal(), IDOK);
    EXPECT_EQ(keep.GetValue(), 99);

    // Down focuses the first row.
    CSetDurationDlg down;
    down.SetValue(99);
    whenOpen([](CSettingPopupDlg& p) {
        key(p, qv::KeyDown);
        EXPECT_EQ(listOf(p).GetCurSel(), 0);
        key(p, qv::KeyOk);
    });
    EXPECT_EQ(down.DoModal(), IDOK);
    EXPECT_EQ(down.GetValue(), 0);

    struct Case {
        const char* what;
        std::function<std::unique_ptr<CSettingPopupDlg>()> make;
        int value;
    };
    // No preset here has a row. The short rate list holds 2 to 11, the PCM31 alarm list holds 0,
    // 1, 2, 3 and 6, and the unframed alarm list shows only a blank row. OK gives each preset
    // back.
    const Case cases[] = {
        {"short rates on 12", [] { return std::make_unique<CSetTxDataRateDlg>(1); }, 12},
        {"PCM31 alarms on 7", [] { return std::make_unique<CSetIntertAlarnDlg>(4); }, 7},
        {"alarms unframed", [] { return std::make_unique<CSetIntertAlarnDlg>(0); }, 3},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        auto d = k.make();
        d->SetValue(k.value);
        whenOpen([](CSettingPopupDlg& p) { QTest::mouseClick(p.Item<CSkinButton>(IDOK), Qt::LeftButton); });
        EXPECT_EQ(d->DoModal(), IDOK);
        EXPECT_EQ(d->GetValue(), k.value);
    }
}

TEST(SettingPopups, AlarmsUnframedShowOneBlankRowAndATapKeepsTheValue)
{
    CSetIntertAlarnDlg d(0);
    // Tapping the single blank row focuses row 0, yet OK still returns the preset 6, so that row
    // does not replace the value.
    d.SetValue(6);
    whenOpen([](CSettingPopupDlg& p) {
        EXPECT_EQ(shownRows(p), QStringList{QStringLiteral(" ")});
        CChoiceList& list = listOf(p);
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.GetItemRect(0, LVIR_BOUNDS).center());
        EXPECT_EQ(list.GetCurSel(), 0);
        QTest::mouseClick(p.Item<CSkinButton>(IDOK), Qt::LeftButton);
    });
    EXPECT_EQ(d.DoModal(), IDOK);
    EXPECT_EQ(d.GetValue(), 6);
}

TEST(SettingPopups, KeysMoveWithoutWrapAndSevenIsOk)
{
    CSetStatisticInternalDlg d; // three rows
    // Preset 2 focuses the last of three rows. Down stays at 2. Home, Back, Left, Right, 0 and 99
    // neither move the focus nor close the dialog. Up gives 1 and then 0, Up at the top stays at
    // 0, Down gives 1, and KeyOk returns 1.
    d.SetValue(2);
    std::vector<int> focus;
    whenOpen([&](CSettingPopupDlg& p) {
        key(p, qv::KeyDown); // last row: stays
        focus.push_back(listOf(p).GetCurSel());
        for (int code : {int(qv::KeyHome), int(qv::KeyBack), int(qv::KeyLeft), int(qv::KeyRight), 0, 99}) {
            key(p, code);
            EXPECT_TRUE(p.isVisible()) << code;
        }
        focus.push_back(listOf(p).GetCurSel());
        key(p, qv::KeyUp);
        focus.push_back(listOf(p).GetCurSel());
        key(p, qv::KeyUp);
        focus.push_back(listOf(p).GetCurSel());
        key(p, qv::KeyUp); // first row: stays
        focus.push_back(listOf(p).GetCurSel());
        key(p, qv::KeyDown);
        focus.push_back(listOf(p).GetCurSel());
        key(p, qv::KeyOk);
    });
    EXPECT_EQ(d.DoModal(), IDOK);
    EXPECT_EQ(focus, (std::vector<int>{2, 2, 1, 0, 0, 1}));
    EXPECT_EQ(d.GetValue(), 1);
}

TEST(SettingPopups, MembersWithoutKeysIgnoreEveryKey)
{
    CSetSlotModeDlg d;
    // Slot mode is flagged in the table as not taking keys, so every key, KeyOk included, leaves
    // row 1 focused and the dialog open until Cancel.
    d.SetValue(1);
    std::vector<int> focus;
    bool open = false;
    whenOpen([&](CSettingPopupDlg& p) {
        for (int code : {qv::KeyOk, qv::KeyUp, qv::KeyDown, qv::KeyBack, qv::KeyHome}) {
            key(p, code);
            focus.push_back(listOf(p).GetCurSel());
        }
        open = p.isVisible();
        clickCancel(p);
    });
    EXPECT_EQ(d.DoModal(), IDCANCEL);
    EXPECT_TRUE(open);
    EXPECT_EQ(focus, (std::vector<int>{1, 1, 1, 1, 1}));
}

// Keyboard Enter reaches a member without keys only as the key message (the
// key driver takes every front-panel key), so it does nothing there either.
TEST(SettingPopups, EnterTypedOnAMemberWithoutKeysDoesNothing)
{
    // The driver lives while the modal loop runs. Escape is typed as well, and processEvents runs
    // pending events before visibility is read, so neither Return nor Escape may have closed the
    // dialog.
    qv::KeyDriver driver;
    CSetFrameType31Dlg d;
    d.SetValue(3);
    bool open = false;
    whenOpen([&](CSettingPopupDlg& p) {
        QTest::keyClick(&listOf(p), Qt::Key_Return);
        QTest::keyClick(&listOf(p), Qt::Key_Escape);
        QCoreApplication::processEvents();
        open = p.isVisible();
        clickCancel(p);
    });
    EXPECT_EQ(d.DoModal(), IDCANCEL);
    EXPECT_TRUE(open);
}

TEST(SettingPopups, EnterTypedOnAMemberWithKeysIsOk)
{
    qv::KeyDriver driver;
    // CSetCodeDlg takes keys. Down moves from HDB3 (0) to AMI (1), processEvents lets that be
    // handled before Return, and Return accepts with value 1.
    CSetCodeDlg d;
    d.SetValue(0);
    whenOpen([&](CSettingPopupDlg& p) {
        QTest::keyClick(&listOf(p), Qt::Key_Down);
        QCoreApplication::processEvents();
        QTest::keyClick(&listOf(p), Qt::Key_Return);
    });
    EXPECT_EQ(d.DoModal(), IDOK);
    EXPECT_EQ(d.GetValue(), 1);
}

TEST(SettingPopups, AKeyWhileAnotherWindowIsInFrontChangesNothing)
{
    CSetPolarityDlg d;
    d.SetValue(0);
    int focusBehind = -1, focusAfter = -1;
    bool openBehind = false;
    whenOpen([&](CSettingPopupDlg& p) {
        // While this second application-modal dialog is active, Down and KeyOk sent to the pop-up
        // change neither its focus nor its visibility. Once front closes, the same Down moves the
        // focus from 0 to 1.
        QDialog front;
        front.setWindowModality(Qt::ApplicationModal);
        front.show();
        ASSERT_EQ(QApplication::activeModalWidget(), &front);
        key(p, qv::KeyDown);
        key(p, qv::KeyOk);
        focusBehind = listOf(p).GetCurSel();
        openBehind = p.isVisible();
        front.close();
        key(p, qv::KeyDown);
        focusAfter = listOf(p).GetCurSel();
        clickCancel(p);
    });
    EXPECT_EQ(d.DoModal(), IDCANCEL);
    EXPECT_EQ(focusBehind, 0);
    EXPECT_TRUE(openBehind);
    EXPECT_EQ(focusAfter, 1);
}

TEST(SettingPopups, CancelChangesNothing)
{
    CSetOnOffDlg d;
    d.SetValue(0);
    whenOpen([](CSettingPopupDlg& p) {
        listOf(p).SetCurSel(1);
        clickCancel(p);
    });
    EXPECT_EQ(d.DoModal(), IDCANCEL);
    EXPECT_EQ(d.GetValue(), 0);
}

TEST(SettingPopups, PlacedBelowTheTitleRowWith32PixelRows)
{
    // The full rate list has 13 rows and preset 11 is focused on opening. Yet the top index stays
    // 0 and row 11 begins at or below the viewport's bottom, so opening does not scroll the
    // focused row into view.
    CSetTxDataRateDlg d(0);
    d.SetValue(11);
    QPoint pos;
    int top = -1, focused = -1;
    std::vector<int> heights;
    bool lastRowsHidden = false;
    whenOpen([&](CSettingPopupDlg& p) {
        pos = p.pos();
        CChoiceList& list = listOf(p);
        for (int r = 0; r < list.GetItemCount(); ++r)
            heights.push_back(list.GetItemRect(r, LVIR_BOUNDS).height());
        top = list.GetTopIndex();
        focused = list.GetCurSel();
        lastRowsHidden = list.GetItemRect(11, LVIR_BOUNDS).top() >= list.viewport()->height();
        clickCancel(p);
    });
    EXPECT_EQ(d.DoModal(), IDCANCEL);
    EXPECT_EQ(pos, QPoint(0, 33));
    EXPECT_EQ(heights, std::vector<int>(13, 32));
    EXPECT_EQ(focused, 11);
    EXPECT_EQ(top, 0);
    EXPECT_TRUE(lastRowsHidden);
}

// No member that takes keys has more rows than the list shows at once; a
// longer list shows that the keys bring the new row fully into view.
TEST(SettingPopups, KeysScrollTheNewRowFullyIntoView)
{
    class LongPopup final : public CSettingPopupDlg {
      public:
        // No parent is given. MakeChoices reuses the 13-row full rate list and only switches keys
        // on.
        LongPopup() : CSettingPopupDlg(nullptr) {}

      protected:
        PopupChoices MakeChoices() const override
        {
            PopupChoices c = popups::SetTxDataRate(0);
            c.keys = true;
            return c;
        }
    };
    LongPopup d;
    d.SetValue(9);
    std::vector<std::pair<int, bool>> steps; // focused row, shown whole
    // Records the opening on row 9, three Downs to 10, 11 and 12, then twelve Ups from 12 to 0.
    // Each recorded row must lie wholly inside the viewport.
    whenOpen([&](CSettingPopupDlg& p) {
        CChoiceList& list = listOf(p);
        auto record = [&] {
            const int row = list.GetCurSel();
            const QRect r = list.GetItemRect(row, LVIR_BOUNDS);
            // QRect::bottom is top plus height minus one, so the strict comparison with the
            // viewport height accepts a row that ends on the viewport's last pixel line.
            steps.emplace_back(row, r.top() >= 0 && r.bottom() < list.viewport()->height());
        };
        record();
        for (int i = 0; i < 3; ++i) {
            key(p, qv::KeyDown);
            record();
        }
        for (int i = 0; i < 12; ++i)
            key(p, qv::KeyUp);
        record();
        clickCancel(p);
    });
    EXPECT_EQ(d.DoModal(), IDCANCEL);
    EXPECT_EQ(steps,
              (std::vector<std::pair<int, bool>>{{9, true}, {10, true}, {11, true}, {12, true}, {0, true}}));
}
