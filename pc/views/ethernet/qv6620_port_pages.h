#pragma once
// The four result pages of one Ethernet port (statistics, frame lengths,
// filters, protocols) and the settings group that both traffic detail
// windows share. A PortStyle row holds what differs between the terminal
// window and the two ports of the through window: label names, captions,
// zero texts and a few formats.
#include "qv6620_traffic.h"

#include <QString>

#include <array>

class QGroupBox;
class QLabel;
class QTabWidget;
class TDataListView;
class QWidget;

namespace qv6620 {

// The result value labels of a port, in page order.
enum PortField {
    kRate,
    kCapacity,
    kUnicasts,
    kMulticasts,
    kBroadcasts,
    kCtrlFrame,
    kErrorFrame,
    kLess64,
    kLen64,
    kLen65To127,
    kLen128To255,
    kLen256To511,
    kLen512To1023,
    kLen1024To1518,
    kOver1518,
    kTotalFrameCount,
    kFrameRate,
    kTCPFrameCount,
    kUDPFrameCount,
    kVLANFrameCount,
    kMPLSFrameCount,
    kPortFieldCount
};

// The pages in tab order.
enum PortPage { kStatisticsPage, kLengthPage, kFilterPage, kProtocolPage, kPortPageCount };

struct PortStyle {
    const char* prefix;     // of the value labels: "lbl_", "lbl1_", "lbl2_"
    const char* less64;     // stem of the shortest-frame label: "Less64" or "less64"
    const char* list;       // "lv1", "lv2"
    const char* tabControl; // "pgc1", "pgc3"
    bool throughCaptions;   // "控制帧：" and ">1518 字节："
    bool blankAfter256;     // "256~511 字节： " and "512~1023 字节： "
    // Formats that give the zero texts (applied to 0).
    const char* capacityZero;
    const char* lengthZero[2]; // "< 64" and "64"; the other six are "%.1f %%"
    const char* totalZero;
    const char* frameRateZero;
    const char* protocolZero;
    // Formats of the values.
    const char* statistic; // filter statistic
    const char* protocol;  // protocol shares
};

inline constexpr PortStyle kTerminalStyle{
    "lbl_", "Less64",  "lv1",     "pgc1",    false,    false, "%.2f %%", {"%.1f%%", "%.1f%%"},
    "%d",   "%.1f %%", "%.1f %%", "%.1f %%", "%.1f %%"};
inline constexpr PortStyle kThroughPort1Style{
    "lbl1_", "less64", "lv1",  "pgc1",    true,     false, "%.2f %%", {"%.1f %%", "%.1f %%"},
    "%.1f",  "%.1f",   "%.1f", "%.1f %%", "%.2f %%"};
inline constexpr PortStyle kThroughPort2Style{
    "lbl2_", "less64", "lv2",  "pgc3",   true,     true, "%.2f%%", {"%.1f %%", "%.1f %%"},
    "%d",    "%.1f",   "%.1f", "%.1f%%", "%.1f %%"};

class PortPages {
  public:
    // Builds the page control with its four pages inside `parent`; it opens
    // on the filter page.
    PortPages(QWidget* parent, const PortStyle& style);

    QTabWidget* tabs() const { return tabs_; }
    QLabel* value(PortField field) const { return values_[field]; }
    QLabel* caption(PortField field) const { return captions_[field]; }
    TDataListView* list() const { return list_; }

    void retranslateUi();
    // Every value label to its zero text.
    void SetZeroTexts();
    // The port's values; what the port's counters leave open keeps its zero text.
    void ShowResults(const Port& port, float elapsedSeconds);

  private:
    const PortStyle& style_;
    QTabWidget* tabs_ = nullptr;
    std::array<QLabel*, kPortFieldCount> values_{};
    std::array<QLabel*, kPortFieldCount> captions_{};
    std::array<QGroupBox*, 2> groups_{}; // throughput, frame types
    TDataListView* list_ = nullptr;
};

// The settings group of both windows: record name, start, stop, function,
// duration and link speed.
class SettingsGroup {
  public:
    explicit SettingsGroup(QWidget* parent);
    QGroupBox* box() const { return box_; }
    void retranslateUi();
    void ShowSettings(const dv::TPublicInfo& info, const dv::TStr_6620_result& record);

  private:
    QGroupBox* box_ = nullptr;
    std::array<QLabel*, 6> captions_{};
    std::array<QLabel*, 6> values_{};
};

// The caption of the results group ("结果信息") and the settings group.
QString ResultsCaption();

} // namespace qv6620
