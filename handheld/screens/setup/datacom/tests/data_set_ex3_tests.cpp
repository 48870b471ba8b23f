// The interface lead-state page: the lead table by interface and side, the
// rows the refresh reads, the driven leads switched through the on/off
// pop-up, and the dialog offscreen (rows, buttons, the 1000 ms refresh).
#include "CSkinButton.h"
#include "clock.h"
#include "data_set_ex3_dlg.h"
#include "datacom_fakes.h"
#include "dialog_timers.h"
#include "list_ctrl_ex.h"
#include "terminal_fakes.h"

#include <QDeadlineTimer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>

namespace {

using L = DataSetEx3Model;

// Lead names are padded to four characters (checked below), so comparisons use trimmed copies.
QStringList trimmed(const QStringList& texts)
{
    QStringList out;
    for (const QString& t : texts)
        out << t.trimmed();
    return out;
}

// Collects the lead name of each row, from 0 to RowCount() - 1. The row count depends on the
// interface code, so it can be zero.
QStringList names(const L& m)
{
    QStringList out;
    for (int row = 0; row < m.RowCount(); ++row)
        out << m.LeadName(row);
    return out;
}

} // namespace

TEST(DataSetEx3Model, LeadTableByInterfaceAndSide)
{
    // Each case gives an interface code and a side, the expected lead names, the rows with a
    // switch button (driven) and the rows the refresh reads again.
    struct Case {
        std::uint8_t code, side;
        QStringList names;
        std::vector<int> driven, refreshed;
    };
    const QStringList v24{"TD", "RD", "XTC", "TC", "RC", "RTS", "CTS", "DTR", "DSR", "DCD"};
    const QStringList v35{"SD", "RD", "SCTE", "SCT", "SCR", "RS", "CS", "DTR", "DSR", "RLSD"};
    const QStringList rs449{"SD", "RD", "TT", "ST", "RT", "RS", "CS", "TR", "DM", "RR"};
    const QStringList eia{"BA", "BB", "DA", "DB", "DD", "CA", "CB", "CD", "CC", "CF"};
    // Codes 0, 2 and 5 share the V.24 names, and codes 6 and 7 share the letter names. X.21 (code
    // 3) has seven rows. On ten rows a DTE drives rows 5 and 7 and a DCE rows 6, 8 and 9. On X.21
    // each side drives a single row. The refreshed rows are the remaining ones, and code 8 still
    // returns the DTE refresh list although it has no rows.
    const Case cases[] = {
        {1, 0, v35, {5, 7}, {0, 1, 2, 3, 4, 6, 8, 9}},
        {1, 1, v35, {6, 8, 9}, {0, 1, 2, 3, 4, 5, 7}},
        {3, 1, {"T", "R", "X", "B", "S", "C", "I"}, {6}, {0, 1, 2, 3, 4, 5}},
        {3, 0, {"T", "R", "X", "B", "S", "C", "I"}, {5}, {0, 1, 2, 3, 4, 6}},
        {0, 0, v24, {5, 7}, {0, 1, 2, 3, 4, 6, 8, 9}},
        {2, 0, v24, {5, 7}, {0, 1, 2, 3, 4, 6, 8, 9}},
        {5, 0, v24, {5, 7}, {0, 1, 2, 3, 4, 6, 8, 9}},
        {4, 0, rs449, {5, 7}, {0, 1, 2, 3, 4, 6, 8, 9}},
        {6, 0, eia, {5, 7}, {0, 1, 2, 3, 4, 6, 8, 9}},
        {7, 1, eia, {6, 8, 9}, {0, 1, 2, 3, 4, 5, 7}},
        // From a damaged set: no rows and no buttons.
        {8, 0, {}, {}, {0, 1, 2, 3, 4, 6, 8, 9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.code) << "/" << int(c.side));
        FakeLines lines;
        lines.interfaceA = c.code;
        lines.interfaceB = 0;
        lines.dce = c.side;
        // Selector 1 takes interfaceA, as the next test shows.
        L m(lines, 1);
        EXPECT_EQ(trimmed(names(m)), c.names);
        for (const QString& name : names(m))
            EXPECT_EQ(name.size(), 4);
        EXPECT_EQ(m.DrivenRows(), c.driven);
        EXPECT_EQ(m.RefreshRows(), c.refreshed);
    }
    QStringList circuits;
    // The circuit numbers are fixed per row, whatever the interface, and each carries a trailing
    // space.
    for (int row = 0; row < L::kRows; ++row)
        circuits << L::Circuit(row);
    EXPECT_EQ(circuits,
              QStringList({"103 ", "104 ", "113 ", "114 ", "115 ", "105 ", "106 ", "108 ", "107 ", "109 "}));
}

TEST(DataSetEx3Model, SelectorPicksTheSideAndStatesReadAsTexts)
{
    FakeLines lines;
    lines.interfaceA = 3;
    lines.interfaceB = 1;
    EXPECT_EQ(L(lines, 1).Interface(), 3);
    EXPECT_EQ(L(lines, 0).Interface(), 1);

    // Circuits 4, 5, 11-13 to rows 0-4; 6, 7, 9, 8, 10 to rows 5-9.
    lines.lines = {0, 1, 0, 1, 2, 0, 1, 2, 0, 1};
    // Reading lines[i] as circuit i+4, rows 0-4 map 0, 1 and 2 to NONE, OK and ****, and rows 5-9
    // map them to OFF, ON and ***. For example, row 8 is circuit 8, which is lines[4] = 2 and
    // shows "***".
    L m(lines, 0);
    m.ReadAll();
    QStringList texts;
    for (int row = 0; row < L::kRows; ++row)
        texts << m.StateText(row);
    EXPECT_EQ(texts, QStringList({"NONE", "OK", "****", "NONE", "OK", "OFF", "ON", "OFF", "***", "ON"}));
}

TEST(DataSetEx3Model, DrivenLeadSwitchedThroughTheOnOffPopup)
{
    FakeLines lines; // V.35 DTE, control leads on
    L m(lines, 1);
    m.ReadAll();
    ScriptedPopups popups;
    // The DTR row is read as on, so the pop-up is preset with 1. Answer 0 shows OFF at once and
    // goes out through that row's own setter.
    popups.answers = {0};
    ASSERT_TRUE(m.OnRowButton(7, popups));
    ASSERT_EQ(popups.choices.size(), 1u);
    EXPECT_EQ(popups.choices[0].popup, SetupChoice::OnOff);
    EXPECT_EQ(popups.choices[0].preset, 1);
    EXPECT_EQ(m.StateText(7), QStringLiteral("OFF"));
    EXPECT_EQ(lines.calls, QStringList({"SetLine9(0)"}));

    // Each row's own setter; Cancel changes nothing.
    popups.answers = {1, 0, 1, 0};
    // Rows 6, 8 and 9 are not driven on a V.35 DTE, yet OnRowButton still switches them. Only the
    // dialog hides their buttons.
    for (int row : {5, 6, 8, 9})
        ASSERT_TRUE(m.OnRowButton(row, popups));
    EXPECT_EQ(lines.calls,
              QStringList({"SetLine9(0)", "SetLine6(1)", "SetLine7(0)", "SetLine8(1)", "SetLine10(0)"}));
    // No answer is left, so the pop-up does not end with OK. OnRowButton returns false, nothing is
    // written and row 5 keeps the ON from the earlier answer.
    EXPECT_FALSE(m.OnRowButton(5, popups));
    EXPECT_EQ(lines.calls.size(), 5);
    EXPECT_EQ(m.StateText(5), QStringLiteral("ON"));
}

// --- The dialog ---

TEST_F(SetupPageTest, LeadPageShowsTheTableAndRefreshesTheFarEndLeads)
{
    FakeLines lines; // V.35 DTE, initial states
    ScriptedPopups popups;
    // Selector 1 means interfaceA, a V.35 DTE here. The pop-ups must be set before any button is
    // clicked.
    CDataSetEx3Dlg dlg(&lines, 1);
    dlg.SetPopups(&popups);
    dlg.Create();
    dlg.show();
    CListCtrlEx& list = *dlg.List();
    // The headers are the lead name, the circuit ID and the status. The third column holds the
    // state text from the model.
    EXPECT_EQ(dlg.TemplateId(), 183);
    ASSERT_EQ(list.GetItemCount(), 10);
    EXPECT_EQ(list.headerItem()->text(0), QStringLiteral("Inte"));
    EXPECT_EQ(list.headerItem()->text(1), QStringLiteral("ID"));
    EXPECT_EQ(list.headerItem()->text(2), QStringLiteral("Статус"));
    EXPECT_EQ(list.GetItemText(2, 0).trimmed(), QStringLiteral("SCTE"));
    EXPECT_EQ(list.GetItemText(9, 1).trimmed(), QStringLiteral("109"));
    // Before any refresh, the initial line states read as "****" on rows 0-4 and as "ON" on rows
    // 5-9.
    for (int row = 0; row < 10; ++row)
        EXPECT_EQ(list.GetItemText(row, 2), row < 5 ? QStringLiteral("****") : QStringLiteral("ON")) << row;
    // Rows are 30 pixels high. Each visible button sits one pixel inside its row's label rectangle
    // at top and bottom.
    EXPECT_EQ(list.GetItemRect(0, LVIR_BOUNDS).height(), 30);

    // Buttons on RS and DTR only, 28 pixels wide, inside their rows.
    for (int id : L::kRowButtons) {
        QWidget* b = dlg.GetDlgItem(id);
        ASSERT_NE(b, nullptr);
        const int row = L::RowOfButton(id);
        const bool driven = row == 5 || row == 7;
        EXPECT_EQ(b->isVisible(), driven) << id;
        if (!driven)
            continue;
        EXPECT_EQ(static_cast<QPushButton*>(b)->text(), QStringLiteral("..."));
        EXPECT_EQ(b->width(), 28);
        const QRect rowRect = list.GetItemRect(row, LVIR_LABEL);
        EXPECT_EQ(b->y(), rowRect.top() + 1);
        EXPECT_EQ(b->height(), rowRect.height() - 2);
    }

    // DTR off: shown at once and set.
    popups.answers = {0};
    // Button 1157 is the DTR button, as the OFF in row 7 shows.
    QTest::mouseClick(static_cast<QPushButton*>(dlg.GetDlgItem(1157)), Qt::LeftButton);
    EXPECT_EQ(list.GetItemText(7, 2), QStringLiteral("OFF"));
    EXPECT_EQ(lines.calls, QStringList({"SetLine9(0)"}));

    // The far end drops CS and DSR and the clocks come; a second later the
    // page shows it, but never re-reads its own RS.
    lines.lines = {1, 1, 0, 0, 0, 1, 0, 0, 0, 0};
    // Advancing the virtual clock by kRefreshMs makes the refresh due. The dialog timer only sees
    // it once the event loop runs.
    clock.advance(std::chrono::milliseconds(CDataSetEx3Dlg::kRefreshMs));
    // The window timer looks at the virtual clock in real time: wait for it, bounded.
    QDeadlineTimer deadline(10000);
    // The test polls in 5 ms steps until row 0 turns OK or 10 s pass, so a missing refresh fails
    // the test instead of hanging it.
    while (list.GetItemText(0, 2) != QStringLiteral("OK") && !deadline.hasExpired())
        QTest::qWait(5);
    EXPECT_EQ(list.GetItemText(0, 2), QStringLiteral("OK"));
    EXPECT_EQ(list.GetItemText(2, 2), QStringLiteral("NONE"));
    EXPECT_EQ(list.GetItemText(6, 2), QStringLiteral("OFF"));
    EXPECT_EQ(list.GetItemText(8, 2), QStringLiteral("OFF"));
    // Row 5 is driven and is not in the refresh rows, so it keeps ON although its lead now reads
    // 0.
    EXPECT_EQ(list.GetItemText(5, 2), QStringLiteral("ON"));
}

TEST_F(SetupPageTest, LeadPageOfADamagedInterfaceCodeIsEmpty)
{
    FakeLines lines;
    // Code 9 is above every code in the lead table. It gives no rows and hides every row button,
    // as code 8 does in the model.
    lines.interfaceA = 9;
    CDataSetEx3Dlg dlg(&lines, 1);
    dlg.Create();
    dlg.show();
    EXPECT_EQ(dlg.List()->GetItemCount(), 0);
    for (int id : L::kRowButtons)
        EXPECT_FALSE(dlg.GetDlgItem(id)->isVisible()) << id;
}
