#pragma once
// The FAS/NFAS and MFAS/NMFAS views without their windows: each layout's
// title, row height, columns and initial rows, and the rule that puts the
// words read from the frame analysis into the cells.
#include "result_rows.h"
#include "slot_sources.h"

#include <QString>

#include <cstdint>
#include <vector>

// Every word a view reads on a refresh, both layouts' alike.
struct FrameWordsRead {
    std::uint8_t fas = 0;
    std::uint8_t nfas = 0;
    CrcFrameWords crcWords{};
    // Copied inside the results read scope.
    static FrameWordsRead Read(const SlotFrameAnalysis& analysis);
};

struct MultiframeWordsRead {
    std::uint8_t mfas = 0;
    std::uint8_t nmfas = 0;
    AbcdNibbles abcd{};
    Ts16Bytes ts16{};
    static MultiframeWordsRead Read(const SlotFrameAnalysis& analysis);
};

struct FrameViewColumn {
    int width;  // pixels
    int format; // LVCFMT_LEFT, LVCFMT_CENTER
};

// The cells of a view, with the list's look.
class FrameViewTable : public ResultTable {
  public:
    QString Title() const { return title_; }
    int RowHeight() const { return rowHeight_; }
    const std::vector<FrameViewColumn>& Columns() const { return columns_; }

  protected:
    FrameViewTable(QString title, int rowHeight, std::vector<FrameViewColumn> columns)
        : title_(std::move(title)), rowHeight_(rowHeight), columns_(std::move(columns))
    {
    }

  private:
    QString title_;
    int rowHeight_;
    std::vector<FrameViewColumn> columns_;
};

// FAS and NFAS words, or the 16 TS0 words of the CRC-4 multiframe in two
// sub-multiframe columns.
class FasNfasTable : public FrameViewTable {
  public:
    explicit FasNfasTable(bool crc4);
    bool Crc4() const { return crc4_; }
    // Fills only the cells of this layout.
    void Show(const FrameWordsRead& words);

  private:
    bool crc4_;
};

// MFAS, NMFAS and the ABCD bits of the 30 channels (CAS), or the TS16 bytes of
// the 16 frames when TS16 carries no signalling (PCM31).
class MultiframeTable : public FrameViewTable {
  public:
    explicit MultiframeTable(bool pcm31);
    bool Pcm31() const { return pcm31_; }
    void Show(const MultiframeWordsRead& words);

    // Row and column of channel 1-30 in the CAS layout, and its timeslot.
    static int ChannelRow(int channel) { return 2 + (channel - 1) / 2; }
    static int ChannelColumn(int channel) { return channel % 2 == 1 ? 1 : 3; }
    static int ChannelTimeslot(int channel) { return channel <= 15 ? channel : channel + 1; }

  private:
    bool pcm31_;
};

// String ids of the views and the slot page.
inline constexpr int kStrMfasNmfas = 338;
inline constexpr int kStrTimeslot16 = 339;
inline constexpr int kStrMsbLsb = 418;
inline constexpr int kStrNfas = 502;
inline constexpr int kStrFas = 503;
