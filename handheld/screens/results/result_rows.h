#pragma once
// What the E1 and datacom result pages show, without their windows: each page's rows,
// labels and cell texts, filled from the analyses they read. A page window
// copies the cells into its list. Reads happen on the UI thread inside the
// results read scope that the creating window holds; here values are only
// copied and formatted.
#include <QString>
#include <QStringList>

#include <cstdint>
#include <span>
#include <vector>

class CAlarmStat;
class CBaseAnalysis;
class CBlockErrorStat;
class CErrorRateStat;
class CG821Analysis;
class CG826Analysis;
class CM2100Analysis;
class CSignalAnalysis;
struct AlarmRow;

// Rows of cells: column 0 the label, the others the values.
class ResultTable {
  public:
    int RowCount() const { return static_cast<int>(rows_.size()); }
    // An empty text outside the table.
    QString Cell(int row, int col) const;

  protected:
    void AddRow(QStringList cells) { rows_.push_back(std::move(cells)); }
    // A cell outside the table is left alone, as a list leaves a row it lacks.
    void SetCell(int row, int col, const QString& text);
    // Rows 0 and 1 of the basic pages: the total errors, and the EFS cell by
    // efsMode (g_EfsDisplay): 0 the share of error-free seconds, 1 their
    // count, else the cell stays.
    void ShowErrorsAndEfs(std::uint64_t errors, std::uint64_t efs, float efsRatio, int efsMode);

  private:
    std::vector<QStringList> rows_;
};

// The five pages of the basic-result pager: the frame structure chooses the
// set, two, three or five pages, each one of the five slots. The VF-channel
// pager has no bit-error slot: FAS and code errors, and with CRC-4 the CRC-4
// and E-bit errors too; unframed it shows its FAS slot untitled and unpaged.
class BasePagerModel {
  public:
    static constexpr int kSlots = 5;
    enum class Sets { Terminal, VfChannel };

    explicit BasePagerModel(int frameType, Sets sets = Sets::Terminal) : frameType_(frameType), sets_(sets) {}

    // Whether the pager has the sub-page of slot (0 to 4) at all.
    bool HasSlot(int slot) const;
    // The slot shown when the pager opens: page 1's, or without a set the
    // first slot the pager has.
    int FirstSlot() const;
    // Terminal: 2, 3 or 5; VF channel: 0, 2 or 4; 0 for a frame structure
    // outside 0 to 4.
    int PageCount() const;
    // Slot (0 to 4) of page n of the set, -1 for none.
    int SlotOfPage(int page) const;
    // Sub-page index (statistic) that slot (0 to 4) holds.
    static int IndexOfSlot(int slot);
    // Prefix, "Ошибки" and the page mark; empty outside the set.
    QString Caption(int page) const;
    int CurrentPage() const { return page_; }
    void SetCurrentPage(int page) { page_ = page; }
    // Previous before page 1 is the last page, next after the last is page 1;
    // without a set the number only moves.
    void PreviousPage();
    void NextPage();

  private:
    int frameType_;
    Sets sets_;
    int page_ = 1;
};

// One sub-page of the pager: the statistic of index 0 bit, 1 code, 2 FAS,
// 3 CRC-4, 4 E-bit errors. The unframed bit-error page adds the block rows.
// The live layout shows the current error rate, the stored one does not.
class BaseSubPageRows : public ResultTable {
  public:
    BaseSubPageRows(int index, int frameType, bool live);

    // The statistic of index in the analysis (index outside 0 to 4: bit errors).
    static CErrorRateStat& StatOf(CBaseAnalysis& analysis, int index);
    // "BIT ", "CODE ", "FAS ", "CRC4 ", "E-BIT "; empty outside 0 to 4.
    static QString CaptionPrefix(int index);
    // Block rows at frameType 0 for the bit-error page.
    static bool HasBlockRows(int index, int frameType) { return index == 0 && frameType == 0; }

    // A running test. efsMode: 0 percentage, 1 seconds, else the cell stays.
    void ShowLive(const CErrorRateStat& stat, const CBlockErrorStat& blocks, int frameType, int efsMode);
    // A stored record: the stored EFS ratio, and for the bit-error page the
    // stored average ratio (the others' is taken over their restored totals).
    void ShowStored(const CErrorRateStat& stat, const CBlockErrorStat& blocks, int frameType, int efsMode);

  private:
    void showBlocks(const CBlockErrorStat& blocks, int firstRow);

    int index_;
};

// The G.826 page: EBS, SEBS, BBE and UAS with their shares of the time or blocks.
class G826Rows : public ResultTable {
  public:
    G826Rows();
    // stored: the four ratios restored with the record.
    void Show(const CG826Analysis& analysis, bool stored);
};

// What the G.821 page shows: the four counts and their ratios (0 to 1).
struct G821Figures {
    std::uint32_t es = 0, ses = 0, dm = 0, uas = 0;
    float esRatio = 0, sesRatio = 0, dmRatio = 0, uasRatio = 0;

    // Live: the ratios the analysis computes now; stored: those restored
    // with the record. The counts are the same in both.
    static G821Figures Read(const CG821Analysis& analysis, bool stored);
};

// The G.821 page: ES, SES, DM and UAS with their counts and percentages.
class G821Rows : public ResultTable {
  public:
    G821Rows();
    void Show(const G821Figures& figures);
};

// The M.2100 page: far end (Tx) and near end (Rx) ES, SES and UAS.
class M2100Rows : public ResultTable {
  public:
    M2100Rows();
    void Show(const CM2100Analysis& analysis);
};

// The signal page: received line rate and its offset, "N/A" without signal.
class SignalRows : public ResultTable {
  public:
    SignalRows();
    // The drop/insert page: every cell "N/A" until the first refresh, and the
    // offset row only where offsetRow (the nominal rate is 2048000 Hz).
    static SignalRows NotYetMeasured(bool offsetRow);
    void Show(const CSignalAnalysis& analysis);

  private:
    SignalRows(const QString& initial, bool offsetRow);
};

// Rows of alarm-second counters, one counter a row.
class AlarmCounterRows : public ResultTable {
  public:
    void Show(const CAlarmStat& stat);

  protected:
    using Counter = std::uint32_t (CAlarmStat::*)() const;
    void AddCounter(const QString& label, Counter counter);
    // The common rows, then those of the frame structure (and, unframed, of
    // the pattern).
    void AddAlarmRows(std::span<const AlarmRow> common, std::uint8_t frameType, std::int32_t patternCode);

  private:
    std::vector<Counter> counters_;
};

// The alarm-seconds page: the rows the frame structure has (and, unframed,
// the pattern: no clock slip for 2^9-1 and the fixed words).
class AlarmSecondsRows : public AlarmCounterRows {
  public:
    AlarmSecondsRows(std::uint8_t frameType, std::int32_t patternCode);
};

// The VF-channel alarm-seconds page: signal loss and AIS, then the rows of
// the frame structure (unframed: clock slips).
class VfAlarmSecondsRows : public AlarmCounterRows {
  public:
    explicit VfAlarmSecondsRows(std::uint8_t frameType);
};

// The basic page of a bit-error test (datacom, and the G.703 and converter
// windows): errors, EFS, the ratios and, unless noBlocks, the block totals.
// The live set has the current error rate, the stored one does not.
class DataBaseRows : public ResultTable {
  public:
    DataBaseRows(bool noBlocks, bool live);

    // efsMode (g_EfsDisplay): 0 the share of error-free seconds, 1 their
    // count, else the cell stays.
    void ShowLive(const CErrorRateStat& stat, const CBlockErrorStat& blocks, int efsMode);
    // The stored EFS share and average ratio of the record.
    void ShowStored(const CErrorRateStat& stat, const CBlockErrorStat& blocks, int efsMode);

  private:
    void showBlocks(const CBlockErrorStat& blocks, int firstRow);

    bool noBlocks_;
};

// The alarm-seconds page of a bit-error test. Mode 0 (synchronous): signal,
// clock and pattern loss, and clock slips unless noClockSlip; mode 1
// (asynchronous): signal and pattern loss; any other mode: no rows.
class DataAlarmSecondsRows : public AlarmCounterRows {
  public:
    DataAlarmSecondsRows(std::uint8_t mode, bool noClockSlip);
};

// The signal page of a bit-error test: the received line rate.
class DataSignalRows : public ResultTable {
  public:
    DataSignalRows();
    void Show(const CSignalAnalysis& analysis);
};
