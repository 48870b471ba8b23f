// The tables of the monitoring (lines A and B) and through (channel 1) result
// windows, without windows: page sets and titles, the rows each frame type
// gives, the cell texts of given figures, and the menus' buttons.
#include "line_pair_rows.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Texts = std::vector<QString>;

// Collects one column from top to bottom, so a whole column compares in one EXPECT_EQ.
Texts column(const ResultTable& t, int col)
{
    Texts out;
    for (int r = 0; r < t.RowCount(); ++r)
        out.push_back(t.Cell(r, col));
    return out;
}

// Titles are numbered from 1 to PageCount, the same numbering that PageAt and the paging use.
Texts titles(const LinePairPageSet& set)
{
    Texts out;
    for (int n = 1; n <= set.PageCount(); ++n)
        out.push_back(set.Title(n));
    return out;
}

} // namespace

// Frame type 0 gives four pages whether live or not. A framed type puts M2100 as page 2, and only
// a live framed set adds Slots before Events. Frame type 2 live gives six pages, and frame type 4
// stored gives five. Each title ends in "(n/count)".
TEST(LinePairPageSet, FrameTypeAndLiveFlagChooseThePagesAndTitles)
{
    using P = LinePairPage;
    struct Case {
        int frameType;
        bool live;
        std::vector<P> pages;
        Texts titles;
    };
    const Texts unframed{"Кол-во ошибок(1/4)", "Сек. с ошибками(2/4)", "Анализ сигнала(3/4)",
                         "Записи о событиях(4/4)"};
    const Case cases[] = {
        {0, true, {P::Error, P::AlarmSeconds, P::Signal, P::Events}, unframed},
        {0, false, {P::Error, P::AlarmSeconds, P::Signal, P::Events}, unframed},
        {2,
         true,
         {P::Error, P::M2100, P::AlarmSeconds, P::Signal, P::Slots, P::Events},
         {"Кол-во ошибок(1/6)", "Анализ M2100(2/6)", "Сек. с ошибками(3/6)", "Анализ сигнала(4/6)",
          "Анализ цикла(5/6)", "Записи о событиях(6/6)"}},
        {4,
         false,
         {P::Error, P::M2100, P::AlarmSeconds, P::Signal, P::Events},
         {"Кол-во ошибок(1/5)", "Анализ M2100(2/5)", "Сек. с ошибками(3/5)", "Анализ сигнала(4/5)",
          "Записи о событиях(5/5)"}},
    };
    for (const Case& c : cases) {
        const LinePairPageSet set(c.frameType, c.live);
        std::vector<P> pages;
        for (int n = 1; n <= set.PageCount(); ++n)
            pages.push_back(set.PageAt(n));
        EXPECT_EQ(pages, c.pages) << c.frameType << c.live;
        EXPECT_EQ(titles(set), c.titles) << c.frameType << c.live;
        // Slots is present only when the set is framed and live. Checked per case: 0 live gives
        // false, 2 live gives true, 4 stored gives false.
        EXPECT_EQ(set.Contains(P::Slots), c.frameType != 0 && c.live);
    }
}

// Paging starts at page 1. Previous from page 1 wraps to the last page, and Next from the last
// page wraps to 1. The counts are 4 for unframed, 6 for frame type 1 live and 5 for frame type 3
// stored.
TEST(LinePairPageSet, PagingWrapsAtBothEnds)
{
    // Each tuple is frame type, live flag and expected page count.
    for (auto [frameType, live, count] : {std::tuple{0, true, 4}, {1, true, 6}, {3, false, 5}}) {
        LinePairPageSet set(frameType, live);
        EXPECT_EQ(set.CurrentPage(), 1);
        set.PreviousPage();
        EXPECT_EQ(set.CurrentPage(), count);
        set.NextPage();
        EXPECT_EQ(set.CurrentPage(), 1);
        for (int i = 1; i < count; ++i)
            set.NextPage();
        EXPECT_EQ(set.CurrentPage(), count);
        set.NextPage();
        EXPECT_EQ(set.CurrentPage(), 1);
    }
}

// Coding is always a row. FAS is added for frame types 1 and 4; FAS, CRC4 and E-BIT are added for
// 2 and 3. Type 7 falls back to coding alone, like 0. On both lines each measure gives an A row
// then a B row. Channel one drops the suffix. Every count cell starts at "0".
TEST(LinePairErrorRows, RowsByFrameTypeOnBothLinesAndOnChannelOne)
{
    struct Case {
        int frameType;
        Texts both;
        Texts one;
    };
    const Case cases[] = {
        {0, {"Кодирование(A)", "Кодирование(B)"}, {"Кодирование"}},
        {1, {"Кодирование(A)", "Кодирование(B)", "FAS(A)", "FAS(B)"}, {"Кодирование", "FAS"}},
        {4, {"Кодирование(A)", "Кодирование(B)", "FAS(A)", "FAS(B)"}, {"Кодирование", "FAS"}},
        {2,
         {"Кодирование(A)", "Кодирование(B)", "FAS(A)", "FAS(B)", "CRC4(A)", "CRC4(B)", "E-BIT(A)",
          "E-BIT(B)"},
         {"Кодирование", "FAS", "CRC4", "E-BIT"}},
        {3,
         {"Кодирование(A)", "Кодирование(B)", "FAS(A)", "FAS(B)", "CRC4(A)", "CRC4(B)", "E-BIT(A)",
          "E-BIT(B)"},
         {"Кодирование", "FAS", "CRC4", "E-BIT"}},
        {7, {"Кодирование(A)", "Кодирование(B)"}, {"Кодирование"}},
    };
    for (const Case& c : cases) {
        const LinePairErrorRows both(LineSet::Both(), c.frameType);
        EXPECT_EQ(column(both, 0), c.both) << c.frameType;
        EXPECT_EQ(column(both, 1), Texts(c.both.size(), "0"));
        EXPECT_EQ(column(LinePairErrorRows(LineSet::ChannelOne(), c.frameType), 0), c.one) << c.frameType;
    }
}

// Counts print in full: (1<<32)+1 shows as 4294967297, so counts are not cut to 32 bits. Ratios
// print in %.2e form: 1.5e-7 becomes "1.50e-07". Measures left at zero, such as line B's code and
// CRC4 figures, show "0" and "0.00e+00".
TEST(LinePairErrorRows, CountsInFullAndRatiosInExponentForm)
{
    LineErrors a{};
    a[kCodeErrors] = {(1ull << 32) + 1, 1.5e-7};
    a[kFasErrors] = {150, 2.4e-5};
    a[kCrc4Errors] = {3, 0.0};
    a[kEBitErrors] = {0, 0.0};
    LineErrors b{};
    b[kFasErrors] = {7, 1.0};

    LinePairErrorRows both(LineSet::Both(), 2);
    both.Show({a, b});
    // Rows alternate A then B per measure: code A, code B, FAS A 150, FAS B 7, CRC4 A 3, and so
    // on.
    EXPECT_EQ(column(both, 1), (Texts{"4294967297", "0", "150", "7", "3", "0", "0", "0"}));
    EXPECT_EQ(column(both, 2), (Texts{"1.50e-07", "0.00e+00", "2.40e-05", "1.00e+00", "0.00e+00", "0.00e+00",
                                      "0.00e+00", "0.00e+00"}));

    // Channel 1 alone reads only the first line's figures.
    LinePairErrorRows one(LineSet::ChannelOne(), 1);
    // Only one line's figures are passed, matching the single line of a channel-one table.
    one.Show({a});
    EXPECT_EQ(column(one, 1), (Texts{"4294967297", "150"}));
    EXPECT_EQ(column(one, 2), (Texts{"1.50e-07", "2.40e-05"}));
}

// Row 0 is a header with a blank label and Tx and Rx in columns 1 and 2. Each of ES, SES and UAS
// then follows once per line. Of a line's six figures, the first three fill the Tx column in ES,
// SES, UAS order and the last three fill the Rx column.
TEST(LinePairM2100Rows, HeaderThenEachMeasureOncePerLine)
{
    LinePairM2100Rows both(LineSet::Both());
    EXPECT_EQ(column(both, 0), (Texts{"      ", "ES(A)", "ES(B)", "SES(A)", "SES(B)", "UAS(A)", "UAS(B)"}));
    both.Show({{1, 2, 3, 4, 5, 6}, {11, 12, 13, 14, 15, 16}});
    EXPECT_EQ(column(both, 1), (Texts{"Tx", "1", "11", "2", "12", "3", "13"}));
    EXPECT_EQ(column(both, 2), (Texts{"Rx", "4", "14", "5", "15", "6", "16"}));

    LinePairM2100Rows one(LineSet::ChannelOne());
    one.Show({{1, 2, 3, 4, 5, 6}});
    EXPECT_EQ(column(one, 0), (Texts{"      ", "ES", "SES", "UAS"}));
    EXPECT_EQ(column(one, 1), (Texts{"Tx", "1", "2", "3"}));
    EXPECT_EQ(column(one, 2), (Texts{"Rx", "4", "5", "6"}));
}

TEST(LinePairSignalRows, ALineWithoutSignalReadsNAWhileTheOtherKeepsItsValues)
{
    LinePairSignalRows both(LineSet::Both());
    EXPECT_EQ(column(both, 0), (Texts{"Лин. скорость прием.(A)", "Лин. скорость прием.(B)",
                                      "Смещ.част.на приемн.(A)", "Смещ.част.на приемн.(B)"}));
    // Line B at 9 Hz reads N/A in both its rows, rate and offset, while line A at 2048000 Hz keeps
    // its values. The offset prints with one decimal.
    both.Show({{2048000, 0.0f}, {9, 3.0f}});
    EXPECT_EQ(column(both, 1), (Texts{"2048000 Hz", "N/A", "0.0 PPM", "N/A"}));

    struct Case {
        std::uint32_t hz;
        float ppm;
        Texts cells;
    };
    // 9 Hz reads N/A while 10 Hz shows its value, so the cut lies between them. -12.34 PPM prints
    // as -12.3.
    for (const Case& c : {Case{9, 1.0f, {"N/A", "N/A"}}, Case{10, -12.34f, {"10 Hz", "-12.3 PPM"}},
                          Case{2048100, 48.8f, {"2048100 Hz", "48.8 PPM"}}}) {
        LinePairSignalRows one(LineSet::ChannelOne());
        one.Show({{c.hz, c.ppm}});
        EXPECT_EQ(column(one, 0), (Texts{"Лин. скорость прием.", "Смещ.част.на приемн."}));
        EXPECT_EQ(column(one, 1), c.cells) << c.hz;
    }
}

// Alarm rows alternate line A and line B. Row counts by frame type: 0 gives 4, 1 gives 12, 2 gives
// 14, 3 gives 10, 4 gives 8 and 7 gives 6. Only line A's labels are listed; line B's are derived
// from them below.
TEST(LinePairAlarmRows, RowsByFrameTypeOnBothLines)
{
    struct Case {
        int frameType;
        int rows;
        Texts labels; // of line A (even rows)
    };
    const Case cases[] = {
        {0, 4, {"Потеря сигнала(A)", "AIS(A)"}},
        {1,
         12,
         {"Потеря сигнала(A)", "AIS(A)", "Удал. Ошибки(A)", "Удал. Ошибки MF(A)", "Потеря кадров(A)",
          "Потеря CAS MF(A)"}},
        {2,
         14,
         {"Потеря сигнала(A)", "AIS(A)", "Удал. Ошибки(A)", "Удал. Ошибки MF(A)", "Потеря кадров(A)",
          "Потеря CAS MF(A)", "Потеря CRC MF(A)"}},
        {3, 10, {"Потеря сигнала(A)", "AIS(A)", "Удал. Ошибки(A)", "Потеря кадров(A)", "Потеря CRC MF(A)"}},
        {4, 8, {"Потеря сигнала(A)", "AIS(A)", "Удал. Ошибки(A)", "Потеря кадров(A)"}},
        {7, 6, {"Потеря сигнала(A)", "AIS(A)", "Удал. Ошибки(A)"}},
    };
    for (const Case& c : cases) {
        const LinePairAlarmRows rows(LineSet::Both(), c.frameType);
        ASSERT_EQ(rows.RowCount(), c.rows) << c.frameType;
        // Steps by two: the even row is line A and the row after it is line B, whose label is A's
        // with "(A)" turned into "(B)".
        for (int r = 0; r < c.rows; r += 2) {
            EXPECT_EQ(rows.Cell(r, 0), c.labels[static_cast<std::size_t>(r / 2)]);
            QString b = c.labels[static_cast<std::size_t>(r / 2)];
            b.replace(QStringLiteral("(A)"), QStringLiteral("(B)"));
            EXPECT_EQ(rows.Cell(r + 1, 0), b);
        }
    }
}

// On channel one the labels lose their line suffix. For frame types 3 and 4 the frame-loss and
// CRC-MF-loss rows are the exception and keep "(A)".
TEST(LinePairAlarmRows, ChannelOneMarksThePcm31LossesAsLineA)
{
    struct Case {
        int frameType;
        Texts labels;
    };
    const Case cases[] = {
        {0, {"Потеря сигнала", "AIS"}},
        {2,
         {"Потеря сигнала", "AIS", "Удал. Ошибки", "Удал. Ошибки MF", "Потеря кадров", "Потеря CAS MF",
          "Потеря CRC MF"}},
        {3, {"Потеря сигнала", "AIS", "Удал. Ошибки", "Потеря кадров(A)", "Потеря CRC MF(A)"}},
        {4, {"Потеря сигнала", "AIS", "Удал. Ошибки", "Потеря кадров(A)"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(column(LinePairAlarmRows(LineSet::ChannelOne(), c.frameType), 0), c.labels) << c.frameType;
}

// LineAlarms holds seven counters. Frame type 3 shows counters 1, 2, 3, 5 and 7, skipping the
// fourth and sixth, each as an A row then a B row. Frame type 1 on channel one shows the first six
// in order.
TEST(LinePairAlarmRows, EachRowShowsItsCounterOfItsLine)
{
    const LineAlarms a{1, 2, 3, 4, 5, 6, 7};
    const LineAlarms b{10, 20, 30, 40, 50, 60, 70};
    LinePairAlarmRows pcm31crc(LineSet::Both(), 3);
    pcm31crc.Show({a, b});
    // Frame loss in rows 6-7, CRC MF loss in rows 8-9.
    EXPECT_EQ(column(pcm31crc, 1), (Texts{"1", "10", "2", "20", "3", "30", "5", "50", "7", "70"}));

    LinePairAlarmRows pcm30(LineSet::ChannelOne(), 1);
    pcm30.Show({a});
    EXPECT_EQ(column(pcm30, 1), (Texts{"1", "2", "3", "4", "5", "6"}));
}

// Each button carries an id, an action, a line and a caption. On both lines, line A's FAS/NFAS,
// multiframe and slot-map buttons come before line B's. Channel one keeps line A's three buttons
// without suffix, and its slot-map caption has no line break.
TEST(LinePairMenus, FrameMenuButtonsByLineAndFraming)
{
    struct Expect {
        int id;
        MenuAction action;
        int line;
        QString text;
    };
    auto check = [](const std::vector<MenuButton>& got, const std::vector<Expect>& want, int frameType) {
        ASSERT_EQ(got.size(), want.size()) << frameType;
        for (std::size_t i = 0; i < want.size(); ++i) {
            EXPECT_EQ(got[i].id, want[i].id);
            EXPECT_EQ(got[i].action, want[i].action);
            EXPECT_EQ(got[i].line, want[i].line);
            EXPECT_EQ(got[i].text, want[i].text) << frameType;
        }
    };
    using A = MenuAction;
    check(SlotMenuButtons(LineSet::Both(), 2),
          {{1219, A::FasNfas, 0, "FAS/NFAS(A)"},
           {1348, A::Multiframe, 0, "MFAS/NMFAS(A)"},
           {1345, A::SlotMap, 0, "Карта тайм \nслотов(A)"},
           {1471, A::FasNfas, 1, "FAS/NFAS(B)"},
           {1353, A::Multiframe, 1, "MFAS/NMFAS(B)"},
           {1212, A::SlotMap, 1, "Карта тайм \nслотов(B)"}},
          2);
    // Frame types 3 and 4 change only the two multiframe captions, at indexes 1 and 4.
    for (int frameType : {3, 4}) {
        const auto buttons = SlotMenuButtons(LineSet::Both(), frameType);
        EXPECT_EQ(buttons[1].text, QStringLiteral("Тайм слот 16(A)"));
        EXPECT_EQ(buttons[4].text, QStringLiteral("Тайм слот 16(B)"));
    }
    check(SlotMenuButtons(LineSet::ChannelOne(), 1),
          {{1219, A::FasNfas, 0, "FAS/NFAS"},
           {1348, A::Multiframe, 0, "MFAS/NMFAS"},
           {1345, A::SlotMap, 0, "Карта тайм слотов"}},
          1);
    EXPECT_EQ(SlotMenuButtons(LineSet::ChannelOne(), 3)[1].text, QStringLiteral("Тайм слот 16"));
}

// Both lines give four event buttons, two per line, A before B (line i/2). Each button's caption
// equals the chart caption made from it, and y grows from button to button. Channel one keeps only
// 1207 and 1208, with captions that have no suffix.
TEST(LinePairMenus, EventMenuButtonsAndChartCaptions)
{
    const auto both = EventMenuButtons(LineSet::Both());
    ASSERT_EQ(both.size(), 4u);
    const int ids[] = {1207, 1208, 1343, 1210};
    const Texts texts{"График появления ошибок(A)", "График счетчика ошибок(A)", "График появления ошибок(B)",
                      "График счетчика ошибок(B)"};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(both[i].id, ids[i]);
        EXPECT_EQ(both[i].line, static_cast<int>(i / 2));
        EXPECT_EQ(both[i].text, texts[i]);
        EXPECT_EQ(EventChartCaption(LineSet::Both(), both[i]), texts[i]);
        // Top to bottom.
        if (i > 0)
            EXPECT_GT(both[i].y, both[i - 1].y);
    }
    const auto one = EventMenuButtons(LineSet::ChannelOne());
    ASSERT_EQ(one.size(), 2u);
    EXPECT_EQ(one[0].id, 1207);
    EXPECT_EQ(one[1].id, 1208);
    EXPECT_EQ(EventChartCaption(LineSet::ChannelOne(), one[0]), QStringLiteral("График появления ошибок"));
    EXPECT_EQ(EventChartCaption(LineSet::ChannelOne(), one[1]), QStringLiteral("График счетчика ошибок"));
}
