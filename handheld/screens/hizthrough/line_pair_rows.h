#pragma once
// What the result windows of the monitoring test (lines A and B) and of the
// through test (channel 1) show, without their windows: the page sets and
// titles, the rows and cell texts of the four list pages, and the buttons of
// the frame and event menus. One set of rules serves both windows; the
// LineSet says which lines a page lists and how their labels end. The figures
// come in as plain values copied inside the results read scope.
#include "result_rows.h"

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

// The lines a window shows: both (labels end "(A)" or "(B)") or channel 1
// alone (labels without a line mark).
class LineSet {
  public:
    static LineSet Both() { return LineSet(2); }
    static LineSet ChannelOne() { return LineSet(1); }

    int Count() const { return count_; }
    bool TwoLines() const { return count_ == 2; }
    // Mark after a label of line (0 A, 1 B): "(A)", "(B)"; none on one line.
    QString Suffix(int line) const;

  private:
    explicit LineSet(int count) : count_(count) {}
    int count_;
};

// The six pages, in the order the windows create them.
enum class LinePairPage : int { Error, M2100, AlarmSeconds, Signal, Slots, Events };
inline constexpr int kLinePairPageCount = 6;

// The pages a window pages through: unframed four, framed six while the test
// runs and five (no frame menu) for a stored record.
class LinePairPageSet {
  public:
    LinePairPageSet(int frameType, bool live);

    int PageCount() const { return static_cast<int>(pages_.size()); }
    // Page n (1-based) of the set; n outside it gives the first.
    LinePairPage PageAt(int n) const;
    bool Contains(LinePairPage page) const;
    // The page's title and its place: "Кол-во ошибок(1/4)".
    QString Title(int n) const;
    static int TitleStringId(LinePairPage page);

    int CurrentPage() const { return current_; }
    // Previous from page 1 is the last page; next from the last is page 1.
    void PreviousPage();
    void NextPage();

  private:
    std::vector<LinePairPage> pages_;
    int current_ = 1;
};

// --- Figures of one line ---

// Error kinds of the basic analysis, in row order.
enum ErrorKind : int { kCodeErrors, kFasErrors, kCrc4Errors, kEBitErrors, kErrorKindCount };
struct ErrorFigure {
    std::uint64_t total = 0;
    double ratio = 0.0; // the running or the stored average
};
using LineErrors = std::array<ErrorFigure, kErrorKindCount>;

struct LineM2100 {
    std::uint32_t txEs = 0, txSes = 0, txUas = 0;
    std::uint32_t rxEs = 0, rxSes = 0, rxUas = 0;
};

struct LineSignal {
    std::uint32_t hz = 0;
    float offsetPpm = 0.0f;
};

// Alarm-second counters, in the order of AlarmKind.
enum AlarmKind : int {
    kSignalLossAlarm,
    kAisAlarm,
    kRemoteAlarm,
    kRemoteMfAlarm,
    kFrameLossAlarm,
    kCasMfLossAlarm,
    kCrcMfLossAlarm,
    kAlarmKindCount
};
using LineAlarms = std::array<std::uint32_t, kAlarmKindCount>;

// --- The list pages' tables (index of a figures vector = line) ---

// Code errors always, FAS when framed, CRC-4 and E-bit with CRC-4 framing;
// each kind once per line. Columns: label, count, ratio "%.2e".
class LinePairErrorRows : public ResultTable {
  public:
    LinePairErrorRows(LineSet lines, int frameType);
    void Show(const std::vector<LineErrors>& lines);

  private:
    struct Row {
        ErrorKind kind;
        int line;
    };
    std::vector<Row> rows_;
};

// A header row ("Tx", "Rx"), then ES, SES and UAS, each once per line.
class LinePairM2100Rows : public ResultTable {
  public:
    explicit LinePairM2100Rows(LineSet lines);
    void Show(const std::vector<LineM2100>& lines);

  private:
    LineSet lines_;
};

// The received rate of each line, then the offset of each; "N/A" for a line
// without signal (below 10 Hz).
class LinePairSignalRows : public ResultTable {
  public:
    explicit LinePairSignalRows(LineSet lines);
    void Show(const std::vector<LineSignal>& lines);

  private:
    LineSet lines_;
};

// The alarms the frame type has, each once per line.
class LinePairAlarmRows : public ResultTable {
  public:
    LinePairAlarmRows(LineSet lines, int frameType);
    void Show(const std::vector<LineAlarms>& lines);
    // The alarm kinds of a frame type, in row order.
    static std::vector<AlarmKind> KindsOf(int frameType);

  private:
    struct Row {
        AlarmKind kind;
        int line;
    };
    std::vector<Row> rows_;
};

// --- The menus ---

enum class MenuAction : int { FasNfas, Multiframe, SlotMap, AlarmChart, ErrorChart };

struct MenuButton {
    int id;
    MenuAction action;
    int line; // 0 A, 1 B
    QString text;
    int x, y, w, h; // dialog units
};

// The frame menu: FAS/NFAS, multiframe (timeslot 16 for PCM31 framings) and
// the timeslot map, for each line.
std::vector<MenuButton> SlotMenuButtons(LineSet lines, int frameType);
// The event menu: alarm chart and error chart, for each line.
std::vector<MenuButton> EventMenuButtons(LineSet lines);
// The title a chart page gets from its event-menu button.
QString EventChartCaption(LineSet lines, const MenuButton& button);
