// The rows, mappings and keys of every member of the pop-up family, without
// a window. Expected texts and codes are written out from the member table.
#include "popup_choices.h"
#include "popup_table.h"

#include <gtest/gtest.h>

// Each table member is built with make and compared against its expected title, row texts and
// keys. Every value must open on its own row. Choosing that row must give the value back even when
// the list was opened on 99.
TEST(PopupChoices, EveryMemberShowsItsTitleAndRowsAndMapsBothWays)
{
    for (const PopupMember& m : PopupMembers()) {
        SCOPED_TRACE(m.name);
        const PopupChoices c = m.make();
        EXPECT_EQ(c.title, m.title);
        EXPECT_EQ(c.RowTexts(), m.rows);
        EXPECT_EQ(c.keys, m.keys);
        // This is an ASSERT rather than an EXPECT, so the loop below never indexes values past its
        // end.
        ASSERT_EQ(m.values.size(), static_cast<size_t>(m.rows.size()));
        for (int r = 0; r < m.rows.size(); ++r) {
            SCOPED_TRACE(r);
            EXPECT_EQ(c.OpeningRow(m.values[r]), r);
            // Opened on another value, the row chosen decides.
            EXPECT_EQ(c.ValueAtOk(r, 99), m.values[r]);
        }
    }
}

TEST(PopupChoices, NamedCasesOfTheTable)
{
    EXPECT_EQ(popups::SetDataSaveLen().rows[0].text, QStringLiteral("1Минута"));
    const PopupChoices g703 = popups::SetTckRes(1, 0, QStringLiteral("Интерфейс"));
    // Rows and values are offset here: value 9 is on row 8, and choosing row 8 returns 9.
    EXPECT_EQ(g703.OpeningRow(9), 8);
    EXPECT_EQ(g703.rows[8].text, QStringLiteral("G.703 CO."));
    EXPECT_EQ(g703.ValueAtOk(8, 9), 9);
    EXPECT_EQ(popups::SetFrameType(1).OpeningRow(3), 2);
    const PopupChoices stop = popups::SetStopBit(1);
    // Value 2 sits on row 1, so the list for argument 1 has no row for value 1.
    EXPECT_EQ(stop.OpeningRow(2), 1);
    EXPECT_EQ(stop.rows[1].text, QStringLiteral("2"));
    std::vector<int> alarms;
    for (const ChoiceRow& r : popups::SetIntertAlarn(2).rows)
        alarms.push_back(r.value);
    // The rows are not in value order: value 5 comes before 4.
    EXPECT_EQ(alarms, (std::vector<int>{0, 1, 2, 3, 5, 4, 6, 7}));
}

TEST(PopupChoices, TimeoutRowsFromMinutesAndTheirCaptions)
{
    // Pairs of minutes and expected row: 2→0, 5→1, 10→2, 30→3, 60→4, and 0→5 ("never"). Minutes 1,
    // 7 and -1 have no row and fall back to row 0.
    const std::pair<int, int> rows[] = {{0, 5},  {2, 0}, {5, 1}, {10, 2}, {30, 3},
                                        {60, 4}, {1, 0}, {7, 0}, {-1, 0}};
    for (const auto& [minutes, row] : rows)
        EXPECT_EQ(TimeoutIndexFromMinutes(minutes), row) << minutes;
    EXPECT_EQ(TimeoutRowCaption(2), QStringLiteral("10Минут"));
    // Minutes 1 has no row of its own, yet it still gets a caption with its own number.
    EXPECT_EQ(TimeoutCaptionFromMinutes(1), QStringLiteral("1Минут"));
    EXPECT_EQ(TimeoutRowCaption(5), QStringLiteral("Никогда"));
    // Rows outside 0 to 5 give an empty caption.
    EXPECT_EQ(TimeoutRowCaption(-1), QString());
    EXPECT_EQ(TimeoutRowCaption(6), QString());
}

// Opening rules that give a row for a value the row does not show: the user
// sees the row OK will return.
TEST(PopupChoices, NeighbouringRowsOnOpening)
{
    struct Case {
        const char* what;
        PopupChoices c;
        int value, row, atOk;
    };
    // In the code-error list, row r returns value r + 1. Value 2 opens on row 1 and OK returns 1.
    // Value 3 opens on row 2 and returns 3. Likewise, stop bits 1 opens on row 1, which returns 2.
    const Case cases[] = {
        {"code errors on 1E-2", popups::SetErrorInsert(2, 0), 2, 1, 1},
        {"code errors on 1E-3", popups::SetErrorInsert(2, 0), 3, 2, 3},
        {"code errors on 1E-7", popups::SetErrorInsert(2, 0), 7, 6, 7},
        {"stop bits 1.5 with the two-bit list", popups::SetStopBit(1), 1, 1, 2},
        {"E1 where only G.703 is offered", popups::SetTckRes(1, 0, {}), 8, 8, 9},
        {"PCM31 on loss of CRC multiframe", popups::SetIntertAlarn(4), 4, 4, 6},
        {"PCM30 on loss of CRC multiframe", popups::SetIntertAlarn(1), 4, 4, 5},
        {"error type on a code not shown", popups::SetErrorType(0, 2, 0), 2, 0, 1},
        {"error type on none", popups::SetErrorType(1, 2, 0), 5, 0, 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const int row = k.c.OpeningRow(k.value);
        EXPECT_EQ(row, k.row);
        // The focused row's value wins over the value the list opened with.
        EXPECT_EQ(k.c.ValueAtOk(row, k.value), k.atOk);
    }
}

// Opened on a value without a row, nothing is focused and OK keeps the value.
TEST(PopupChoices, NoFocusedRowKeepsTheValue)
{
    struct Case {
        const char* what;
        PopupChoices c;
        int value;
    };
    const Case cases[] = {
        {"on/off on 99", popups::SetOnOff(), 99},
        {"on/off on -1", popups::SetOnOff(), -1},
        {"framed-only frame on unframed", popups::SetFrameType(1), 0},
        {"short rates on 0", popups::SetTxDataRate(1), 0},
        {"short rates on 1", popups::SetTxDataRate(1), 1},
        {"short rates on 12", popups::SetTxDataRate(1), 12},
        {"PCM31 alarms on 7", popups::SetIntertAlarn(4), 7},
        {"code errors restricted on 1E-3", popups::SetErrorInsert(2, 1), 3},
        {"error insertion restricted on 1E-2", popups::SetErrorInsert(0, 1), 2},
        {"stop bits 2 with the 1.5 list", popups::SetStopBit(0), 2},
        {"E1 without E1 and G.703", popups::SetTckRes(0, 0, {}), 8},
        {"PCM31 types on PCM30", popups::SetFrameType31(), 1},
        {"link interface on mode 0 (off)", popups::SetSystemCommu(), 0},
        {"beep on a flag byte of 7", popups::SetBee(), 7},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        EXPECT_EQ(k.c.OpeningRow(k.value), -1);
        // With no row focused, OK hands back the opening value unchanged, even for -1 or 99.
        EXPECT_EQ(k.c.ValueAtOk(-1, k.value), k.value);
    }
}

TEST(PopupChoices, AlarmsWithoutAFrameShowOneBlankRowAndKeepTheValue)
{
    // Frames 0, 5 and 255 fall outside the known frames. Each gets a single blank row that returns
    // nothing of its own.
    for (int frame : {0, 5, 255}) {
        SCOPED_TRACE(frame);
        const PopupChoices c = popups::SetIntertAlarn(static_cast<std::uint8_t>(frame));
        EXPECT_EQ(c.RowTexts(), QStringList{QStringLiteral(" ")});
        EXPECT_EQ(c.ValueAtOk(0, 3), 3);
        EXPECT_EQ(c.ValueAtOk(-1, 200), 200);
        // Whatever row value 6 opens on, OK still returns 6.
        EXPECT_EQ(c.ValueAtOk(c.OpeningRow(6), 6), 6);
    }
}

TEST(PopupChoices, ErrorTypeAnswers)
{
    // Loss of signal or AIS being inserted: no rows, OK refused.
    for (int alarm : {1, 2}) {
        // Alarms 1 and 2 give no rows and no answer at OK, which is the refusal.
        const PopupChoices c = popups::SetErrorType(1, 2, static_cast<std::uint8_t>(alarm));
        EXPECT_TRUE(c.rows.isEmpty());
        EXPECT_EQ(c.OpeningRow(3), -1);
        EXPECT_EQ(c.ValueAtOk(-1, 3), std::nullopt);
    }
    // "FAS" alone: 1 whatever the focus.
    EXPECT_EQ(popups::SetErrorType(0, 1, 0).ValueAtOk(-1, 3), 1);
    EXPECT_EQ(popups::SetErrorType(0, 4, 0).ValueAtOk(-1, 5), 1);
    EXPECT_EQ(popups::SetErrorType(0, 3, 3).ValueAtOk(-1, 4), 1);
    // No shown row focused: none (5).
    EXPECT_EQ(popups::SetErrorType(1, 2, 0).ValueAtOk(-1, 3), 5);
    EXPECT_EQ(popups::SetErrorType(1, 3, 3).ValueAtOk(-1, 1), 5);
    // Combinations without rows: unframed, an unknown line code or frame.
    for (auto [line, frame] : {std::pair{0, 0}, std::pair{1, 0}, std::pair{2, 1}, std::pair{0, 5}}) {
        const PopupChoices c =
            popups::SetErrorType(static_cast<std::uint8_t>(line), static_cast<std::uint8_t>(frame), 0);
        EXPECT_TRUE(c.rows.isEmpty());
        EXPECT_EQ(c.OpeningRow(1), -1);
        EXPECT_EQ(c.ValueAtOk(-1, 1), 5);
    }
}

TEST(PopupChoices, KeysMoveTheFocusWithoutWrap)
{
    const PopupChoices c = popups::SetDuration(); // three rows
    struct Case {
        int code, row;
        PopupKeyStep::Kind kind;
        int to;
    };
    // Key 7 answers OK from any row, including -1. Key 8 moves up and stops at row 0. Key 16 moves
    // down, goes from -1 to row 0, and stops at row 2. Keys 15, 23, 24, 32 and 0 do nothing.
    const Case cases[] = {
        {7, 1, PopupKeyStep::kOk, -1},       {7, -1, PopupKeyStep::kOk, -1},
        {8, 2, PopupKeyStep::kFocus, 1},     {8, 1, PopupKeyStep::kFocus, 0},
        {8, 0, PopupKeyStep::kNothing, -1},  {8, -1, PopupKeyStep::kNothing, -1},
        {16, 0, PopupKeyStep::kFocus, 1},    {16, -1, PopupKeyStep::kFocus, 0},
        {16, 2, PopupKeyStep::kNothing, -1}, {15, 1, PopupKeyStep::kNothing, -1},
        {23, 1, PopupKeyStep::kNothing, -1}, {24, 1, PopupKeyStep::kNothing, -1},
        {32, 1, PopupKeyStep::kNothing, -1}, {0, 1, PopupKeyStep::kNothing, -1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "key " << k.code << " on row " << k.row);
        const PopupKeyStep step = c.OnKey(k.code, k.row);
        EXPECT_EQ(step.kind, k.kind);
        // The target row is checked only for focus steps, because the other kinds carry no row.
        if (k.kind == PopupKeyStep::kFocus) {
            EXPECT_EQ(step.row, k.to);
        }
    }
    // A member that takes no keys ignores them all.
    for (int code : {7, 8, 16, 15, 23})
        EXPECT_EQ(popups::SetSlotMode().OnKey(code, 0).kind, PopupKeyStep::kNothing);
}
