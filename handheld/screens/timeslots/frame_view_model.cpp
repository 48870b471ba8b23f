/*
 * Builds the text tables behind the frame-word views and copies the words read from a
 * SlotFrameAnalysis into their cells. The Read functions gather a refresh's words into plain
 * structs, so a caller can take every read in one go and fill cells afterwards. Each table's
 * constructor picks one of two layouts from a flag and adds the label and placeholder rows. Its
 * Show then overwrites only the value cells of that layout, at positions that depend on the row
 * order the constructor used.
 */
#include "frame_view_model.h"

#include "global_functions.h"
#include "list_ctrl.h"
#include "string_table.h"

FrameWordsRead FrameWordsRead::Read(const SlotFrameAnalysis& analysis)
{
    FrameWordsRead w;
    w.fas = analysis.GetFasWord();
    w.nfas = analysis.GetNfasWord();
    w.crcWords = analysis.GetCrcFrameWords();
    return w;
}

MultiframeWordsRead MultiframeWordsRead::Read(const SlotFrameAnalysis& analysis)
{
    MultiframeWordsRead w;
    w.mfas = analysis.GetMfasNibble();
    w.nmfas = analysis.GetMfasSpareNibble();
    w.abcd = analysis.GetAbcdNibbles();
    w.ts16 = analysis.GetTs16Bytes();
    return w;
}

namespace {

QString frameLabel(int frame)
{
    // Two digits, zero padded: frame 3 gives "F03", frame 12 gives "F12".
    return QStringLiteral("F%1").arg(frame, 2, 10, QLatin1Char('0'));
}

QString channelLabel(int channel)
{
    return QStringLiteral("CH%1").arg(channel, 2, 10, QLatin1Char('0'));
}

} // namespace

// The CRC-4 layout has four columns: a header row, then one row per frame 0-7, with values in
// columns 2 and 3. Otherwise there are two columns and four rows, alternating a bit header and a
// word row.
FasNfasTable::FasNfasTable(bool crc4)
    : FrameViewTable(QStringLiteral("FAS/NFAS"), 25,
                     crc4 ? std::vector<FrameViewColumn>{{15, LVCFMT_LEFT},
                                                         {50, LVCFMT_CENTER},
                                                         {95, LVCFMT_CENTER},
                                                         {95, LVCFMT_CENTER}}
                          : std::vector<FrameViewColumn>{{120, LVCFMT_LEFT}, {160, LVCFMT_CENTER}}),
      crc4_(crc4)
{
    if (crc4) {
        AddRow({QStringLiteral("  "), QStringLiteral("    "), QStringLiteral("SMF1"), QStringLiteral("SMF2")});
        for (int frame = 0; frame < 8; ++frame)
            AddRow({QString::number(frame), frame % 2 == 0 ? QStringLiteral("FAS") : QStringLiteral("NFAS"),
                    QStringLiteral("011011"), QStringLiteral("011011")});
        return;
    }
    // Rows 0 and 2 are bit-name headers; rows 1 and 3 hold the FAS and NFAS words that Show writes
    // into column 1.
    const QString blank(10, QLatin1Char(' '));
    AddRow({blank, QStringLiteral("Si     ")});
    AddRow({LoadStringById(kStrFas), QStringLiteral("01011011")});
    AddRow({blank, QStringLiteral("Si A sa4-sa8")});
    AddRow({LoadStringById(kStrNfas), QStringLiteral("10011111")});
}

void FasNfasTable::Show(const FrameWordsRead& words)
{
    if (!crc4_) {
        // Rows 1 and 3 are the word rows of the layout built without CRC-4.
        SetCell(1, 1, ByteToBitString(words.fas));
        SetCell(3, 1, ByteToBitString(words.nfas));
        return;
    }
    // Sub-multiframe 1 is frames 0-7, sub-multiframe 2 frames 8-15.
    for (int row = 1; row <= 8; ++row) {
        // Row r (1-8) shows crcWords[r-1] in column 2 and crcWords[r+7] in column 3; row 8, for
        // example, takes elements 7 and 15, so crcWords needs at least 16 entries.
        SetCell(row, 2, ByteToBitString(words.crcWords[row - 1]));
        SetCell(row, 3, ByteToBitString(words.crcWords[row + 7]));
    }
}

// The PCM31 layout is a header row and eight rows, each pairing two frames. Otherwise it is
// MFAS/NMFAS, an ABCD header and 15 rows of two channels each, 17 rows in all, which ChannelRow
// indexes into.
MultiframeTable::MultiframeTable(bool pcm31)
    : FrameViewTable(LoadStringById(pcm31 ? kStrTimeslot16 : kStrMfasNmfas), pcm31 ? 25 : 19,
                     pcm31 ? std::vector<FrameViewColumn>{{40, LVCFMT_LEFT},
                                                          {90, LVCFMT_CENTER},
                                                          {40, LVCFMT_CENTER},
                                                          {90, LVCFMT_CENTER}}
                           : std::vector<FrameViewColumn>{{60, LVCFMT_LEFT},
                                                          {60, LVCFMT_CENTER},
                                                          {60, LVCFMT_CENTER},
                                                          {60, LVCFMT_CENTER}}),
      pcm31_(pcm31)
{
    if (pcm31) {
        const QString msbLsb = LoadStringById(kStrMsbLsb);
        AddRow({QStringLiteral("  "), msbLsb, QStringLiteral("   "), msbLsb});
        for (int row = 1; row <= 8; ++row)
            AddRow({frameLabel(2 * row - 1), QStringLiteral("11111111"), frameLabel(2 * row),
                    QStringLiteral("11111111")});
        return;
    }
    AddRow({QStringLiteral("MFAS"), QStringLiteral("0000"), QStringLiteral("NMFAS"), QStringLiteral("1011")});
    AddRow({QString(5, QLatin1Char(' ')), QStringLiteral("ABCD"), QString(4, QLatin1Char(' ')),
            QStringLiteral("ABCD")});
    // Channels step by two, so each row holds an odd channel in columns 0-1 and the next even one
    // in columns 2-3; the last row is CH29 and CH30.
    for (int channel = 1; channel <= 30; channel += 2)
        AddRow({channelLabel(channel), QStringLiteral("0000"), channelLabel(channel + 1), QStringLiteral("1011")});
}

void MultiframeTable::Show(const MultiframeWordsRead& words)
{
    if (pcm31_) {
        for (int row = 1; row <= 8; ++row) {
            // Row r shows ts16[2r-2] in column 1 and ts16[2r-1] in column 3, so rows 1-8 cover
            // elements 0-15.
            SetCell(row, 1, ByteToBitString(words.ts16[2 * row - 2]));
            SetCell(row, 3, ByteToBitString(words.ts16[2 * row - 1]));
        }
        return;
    }
    // Row 0 of the CAS layout holds the MFAS and NMFAS nibbles.
    SetCell(0, 1, NibbleToBitString(words.mfas));
    SetCell(0, 3, NibbleToBitString(words.nmfas));
    // The last four bits of each word; timeslots 0 and 16 carry no channel.
    for (int channel = 1; channel <= 30; ++channel)
        SetCell(ChannelRow(channel), ChannelColumn(channel), NibbleToBitString(words.abcd[ChannelTimeslot(channel)]));
}
