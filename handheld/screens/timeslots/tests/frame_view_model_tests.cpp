// The FAS/NFAS and multiframe views' layouts and word-to-cell rules without
// windows.
#include "frame_view_model.h"
#include "list_ctrl.h"
#include "recording_frame_analysis.h"

#include <gtest/gtest.h>

namespace {

// Reads the first four cells of row r. Columns a layout lacks come back as empty strings, as the
// two-column expectations show.
QStringList row(const ResultTable& t, int r)
{
    QStringList cells;
    for (int c = 0; c < 4; ++c)
        cells << t.Cell(r, c);
    return cells;
}

// Column widths in order, so a whole layout is compared at once.
std::vector<int> widths(const FrameViewTable& t)
{
    std::vector<int> w;
    for (const FrameViewColumn& c : t.Columns())
        w.push_back(c.width);
    return w;
}

// Column alignments in order, compared against the L and C aliases.
std::vector<int> formats(const FrameViewTable& t)
{
    std::vector<int> f;
    for (const FrameViewColumn& c : t.Columns())
        f.push_back(c.format);
    return f;
}

constexpr int L = LVCFMT_LEFT;
constexpr int C = LVCFMT_CENTER;

} // namespace

TEST(FasNfasTable, LayoutsWithTheirInitialTexts)
{
    // Without CRC-4 the table has two columns, with label rows above FAS and NFAS. The word cells
    // hold fixed bit patterns until Show runs.
    const FasNfasTable plain(false);
    EXPECT_EQ(plain.Title(), QStringLiteral("FAS/NFAS"));
    EXPECT_EQ(plain.RowHeight(), 25);
    EXPECT_EQ(widths(plain), (std::vector<int>{120, 160}));
    EXPECT_EQ(formats(plain), (std::vector<int>{L, C}));
    ASSERT_EQ(plain.RowCount(), 4);
    EXPECT_EQ(row(plain, 0), (QStringList{"          ", "Si     ", "", ""}));
    EXPECT_EQ(row(plain, 1), (QStringList{"FAS", "01011011", "", ""}));
    EXPECT_EQ(row(plain, 2), (QStringList{"          ", "Si A sa4-sa8", "", ""}));
    EXPECT_EQ(row(plain, 3), (QStringList{"NFAS", "10011111", "", ""}));

    const FasNfasTable crc(true);
    EXPECT_EQ(crc.Title(), QStringLiteral("FAS/NFAS"));
    EXPECT_EQ(crc.RowHeight(), 25);
    EXPECT_EQ(widths(crc), (std::vector<int>{15, 50, 95, 95}));
    EXPECT_EQ(formats(crc), (std::vector<int>{L, C, C, C}));
    ASSERT_EQ(crc.RowCount(), 9);
    EXPECT_EQ(row(crc, 0), (QStringList{"  ", "    ", "SMF1", "SMF2"}));
    // With CRC-4, rows 1-8 are frames 0-7: odd rows (even frames) are FAS and even rows are NFAS.
    for (int r = 1; r <= 8; ++r)
        EXPECT_EQ(row(crc, r), (QStringList{QString::number(r - 1), r % 2 ? "FAS" : "NFAS", "011011", "011011"}))
            << r;
}

TEST(FasNfasTable, WordsFillOnlyTheirLayoutsCells)
{
    FrameWordsRead words;
    // 0x1B shows as 00011011 and 0xDF as 11011111, most significant bit first.
    words.fas = 0x1B;
    words.nfas = 0xDF;
    for (int i = 0; i < 16; ++i)
        words.crcWords[i] = static_cast<std::uint8_t>(i);

    FasNfasTable plain(false);
    plain.Show(words);
    EXPECT_EQ(row(plain, 0), (QStringList{"          ", "Si     ", "", ""}));
    EXPECT_EQ(row(plain, 1), (QStringList{"FAS", "00011011", "", ""}));
    EXPECT_EQ(row(plain, 2), (QStringList{"          ", "Si A sa4-sa8", "", ""}));
    EXPECT_EQ(row(plain, 3), (QStringList{"NFAS", "11011111", "", ""}));

    FasNfasTable crc(true);
    crc.Show(words);
    EXPECT_EQ(row(crc, 0), (QStringList{"  ", "    ", "SMF1", "SMF2"}));
    // SMF1 takes words 0-7 and SMF2 words 8-15: row 1 shows word 0 and word 8 (00001000), and row
    // 8 shows words 7 and 15.
    EXPECT_EQ(row(crc, 1), (QStringList{"0", "FAS", "00000000", "00001000"}));
    EXPECT_EQ(row(crc, 2), (QStringList{"1", "NFAS", "00000001", "00001001"}));
    EXPECT_EQ(row(crc, 8), (QStringList{"7", "NFAS", "00000111", "00001111"}));
}

TEST(MultiframeTable, CasLayout)
{
    // The CAS layout has two header rows, then 15 rows of two channels each, for 17 rows.
    const MultiframeTable cas(false);
    EXPECT_EQ(cas.Title(), QStringLiteral("MFAS/NMFAS"));
    EXPECT_EQ(cas.RowHeight(), 19);
    EXPECT_EQ(widths(cas), (std::vector<int>{60, 60, 60, 60}));
    EXPECT_EQ(formats(cas), (std::vector<int>{L, C, C, C}));
    ASSERT_EQ(cas.RowCount(), 17);
    EXPECT_EQ(row(cas, 0), (QStringList{"MFAS", "0000", "NMFAS", "1011"}));
    EXPECT_EQ(row(cas, 1), (QStringList{"     ", "ABCD", "    ", "ABCD"}));
    EXPECT_EQ(row(cas, 2), (QStringList{"CH01", "0000", "CH02", "1011"}));
    EXPECT_EQ(row(cas, 16), (QStringList{"CH29", "0000", "CH30", "1011"}));
}

TEST(MultiframeTable, CasNibblesGoToTheirChannels)
{
    MultiframeWordsRead words;
    words.mfas = 0x0;
    words.nmfas = 0xB;
    for (int t = 0; t < 32; ++t)
        words.abcd[t] = static_cast<std::uint8_t>(t & 0xF);
    MultiframeTable cas(false);
    cas.Show(words);
    EXPECT_EQ(row(cas, 0), (QStringList{"MFAS", "0000", "NMFAS", "1011"}));
    EXPECT_EQ(row(cas, 1), (QStringList{"     ", "ABCD", "    ", "ABCD"}));
    struct Case {
        int channel, row, col, timeslot;
        const char* bits;
    };
    // Channels 1-15 are timeslots 1-15 and 16-30 are timeslots 17-31. Odd channels go in column 1
    // and even ones in column 3, in row (channel+1)/2+1. Channel 29 is row 16 and timeslot 30,
    // shown as 30&0xF = 1110.
    const Case cases[] = {
        {1, 2, 1, 1, "0001"},   {2, 2, 3, 2, "0010"},   {15, 9, 1, 15, "1111"},
        {16, 9, 3, 17, "0001"}, {29, 16, 1, 30, "1110"}, {30, 16, 3, 31, "1111"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MultiframeTable::ChannelRow(c.channel), c.row) << c.channel;
        EXPECT_EQ(MultiframeTable::ChannelColumn(c.channel), c.col) << c.channel;
        EXPECT_EQ(MultiframeTable::ChannelTimeslot(c.channel), c.timeslot) << c.channel;
        EXPECT_EQ(cas.Cell(c.row, c.col), QString::fromLatin1(c.bits)) << c.channel;
    }
    // Only the low four bits show; timeslots 0 and 16 never do.
    words.abcd.fill(0);
    words.abcd[0] = 0xF;
    words.abcd[16] = 0xF;
    // 0xF5 in timeslot 3 (channel 3) shows only its low nibble, 0101, and the 0xF in timeslots 0
    // and 16 reaches no channel cell.
    words.abcd[3] = 0xF5;
    // The MFAS cell keeps only the low nibble too: 0xFA shows as 1010.
    words.mfas = 0xFA;
    cas.Show(words);
    EXPECT_EQ(cas.Cell(0, 1), QStringLiteral("1010"));
    EXPECT_EQ(cas.Cell(3, 1), QStringLiteral("0101"));
    for (int channel = 1; channel <= 30; ++channel)
        if (channel != 3)
            EXPECT_EQ(cas.Cell(MultiframeTable::ChannelRow(channel), MultiframeTable::ChannelColumn(channel)),
                      QStringLiteral("0000"))
                << channel;
}

TEST(MultiframeTable, Ts16LayoutAndBytes)
{
    // The TS16 layout puts frames F01-F16 two per row in rows 1-8, and every byte cell starts as
    // 11111111.
    MultiframeTable ts16(true);
    EXPECT_EQ(ts16.Title(), QStringLiteral("Тайм слот 16"));
    EXPECT_EQ(ts16.RowHeight(), 25);
    EXPECT_EQ(widths(ts16), (std::vector<int>{40, 90, 40, 90}));
    EXPECT_EQ(formats(ts16), (std::vector<int>{L, C, C, C}));
    ASSERT_EQ(ts16.RowCount(), 9);
    EXPECT_EQ(row(ts16, 0), (QStringList{"  ", "MSB LSB", "   ", "MSB LSB"}));
    EXPECT_EQ(row(ts16, 1), (QStringList{"F01", "11111111", "F02", "11111111"}));
    EXPECT_EQ(row(ts16, 8), (QStringList{"F15", "11111111", "F16", "11111111"}));

    MultiframeWordsRead words;
    for (int k = 0; k < 16; ++k)
        words.ts16[k] = static_cast<std::uint8_t>(0x80 | k);
    // The ABCD nibbles are set so the test shows the TS16 layout ignores them.
    words.abcd.fill(0xF);
    ts16.Show(words);
    EXPECT_EQ(row(ts16, 0), (QStringList{"  ", "MSB LSB", "   ", "MSB LSB"}));
    // Byte k goes to row k/2+1, in column 1 for even k and column 3 for odd k. Example: k=5 lands
    // in row 3, column 3, and 0x85 reads 10000101.
    for (int k = 0; k < 16; ++k)
        EXPECT_EQ(ts16.Cell(k / 2 + 1, k % 2 ? 3 : 1), QStringLiteral("1000") + QString::number(k, 2).rightJustified(4, '0'))
            << k;
    EXPECT_EQ(row(ts16, 1), (QStringList{"F01", "10000000", "F02", "10000001"}));
}

TEST(FrameWordsRead, EveryWordOfBothLayoutsIsRead)
{
    // Both word sets are read from a recording analysis, with values set at the last index of each
    // array to catch short copies.
    RecordingFrameAnalysis analysis;
    analysis.fas = 0x1B;
    analysis.nfas = 0xDF;
    analysis.crcWords[15] = 0x42;
    const FrameWordsRead f = FrameWordsRead::Read(analysis);
    EXPECT_EQ(f.fas, 0x1B);
    EXPECT_EQ(f.nfas, 0xDF);
    EXPECT_EQ(f.crcWords[15], 0x42);

    analysis.mfas = 0x3;
    analysis.nmfas = 0xB;
    analysis.abcd[31] = 0x9;
    analysis.ts16[15] = 0x77;
    const MultiframeWordsRead m = MultiframeWordsRead::Read(analysis);
    EXPECT_EQ(m.mfas, 0x3);
    EXPECT_EQ(m.nmfas, 0xB);
    EXPECT_EQ(m.abcd[31], 0x9);
    EXPECT_EQ(m.ts16[15], 0x77);
    // Each getter runs exactly once per read, whether or not the layout it serves is shown.
    for (const char* getter : {"GetFasWord", "GetNfasWord", "GetCrcFrameWords", "GetMfasNibble",
                               "GetMfasSpareNibble", "GetAbcdNibbles", "GetTs16Bytes"})
        EXPECT_EQ(analysis.count(getter), 1) << getter;
}
