#pragma once
// The rules of the small ADSL detail windows, without a window: the QV4730
// BERT and ping windows (captions, the ping notebook's page and what each of
// its labels shows) and the QV4720 line-parameter window (limit texts,
// measured texts and the verdict of each of its ten rows). The windows copy
// these results into their controls.
#include "adsl_param.h"
#include "u_display_records.h"

#include <QColor>
#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace adsl_detail {

// Model name, blank, the window's own text, "Детали записи [", record number,
// "]": the own text runs straight into the resource text.
QString DetailCaption(const QString& modelName, const QString& ownText, const QString& bianh);

// The ping notebook's pages.
enum PingPage { kPagePppoe = 0, kPageBridge = 1, kPageMer = 2, kPageIpoa = 3, kPageLan = 4 };
// The notebook's page before a record picks one.
inline constexpr int kPingDesignPage = kPageIpoa;
inline constexpr int kPingPageCount = 5;

// The page a ping record shows: WAN (ping type code 1) by protocol code, 0
// or 1 PPPoE, 2 bridge, 3 MER, 4 IPoA, none for another code (the page stays
// as it is); every other ping type the LAN page.
std::optional<int> PingPageFor(int pingTypeCode, int protocolCode);

// What the ping window shows of one record: value and caption labels by name.
struct PingTexts {
    std::vector<adsl::LabelText> values;
    std::vector<adsl::LabelText> captions;
};
// texts: the resource texts in the current language.
struct PingResourceTexts {
    QString protocol;      // "Протокол:"
    QString packetLength;  // "包长度："
    QString destination;   // "Назначение"
    QString closeBracket;  // ")："
};
PingTexts PingRecordTexts(const dv::TPublicInfo& info, const dv::TQv4730_setinnfo& set,
                          const dv::TSata_analysis& stats, const PingResourceTexts& texts);

// The BERT window's value labels.
std::vector<adsl::LabelText> BertRecordTexts(const dv::TPublicInfo& info, const dv::TQv4730_setinnfo& set,
                                             const dv::TLine_BERT& bert);

// The QV4720 verdict icons (il_result).
enum LimitIcon { kIconWithin = 0, kIconOutside = 1, kIconOff = 2 };

// One of the ten rows: limit label, measured label, icon.
struct LimitRowNames {
    const char* limit;
    const char* value;
    const char* image;
};
inline constexpr int kLimitRowCount = 10;
// Up rate, down rate, up and down maximum rate, SNR, attenuation, power.
inline constexpr LimitRowNames kLimitRows[kLimitRowCount] = {
    {"lbl_up_bitrates_txt", "lbl_up_rate", "img_up_rate"},
    {"lbl_down_bitrates_txt", "lbl_down_rate", "img_down_rate"},
    {"lbl_up_maxrates_txt", "lbl_up_maxrate", "img_up_max"},
    {"lbl_down_maxrates_txt", "lbl_down_maxrate", "img_down_max"},
    {"lbl_up_snr_txt", "lbl_up_snr", "img_up_snr"},
    {"lbl_down_snr_txt", "lbl_down_snr", "img_down_snr"},
    {"lbl_up_atten_txt", "lbl_up_atten", "img_up_atten"},
    {"lbl_down_atten_txt", "lbl_down_atten", "img_down_atten"},
    {"lbl_up_power_txt", "lbl_up_power", "img_up_power"},
    {"lbl_down_power_txt", "lbl_down_power", "img_down_power"},
};

struct LimitRow {
    QString limitText; // "800 -- 1024 kbps", "6.0 -- 31.0 dB" or "OFF"
    QString valueText; // "1024 kbps", "6.0 dB", "-2.5 dBm"
    int icon = kIconWithin;
    QColor valueColour; // navy, red when outside
    bool operator==(const LimitRow&) const = default;
};
using LimitRows = std::array<LimitRow, kLimitRowCount>;

// A lower limit of 65535 switches a row's check off; the limits are inclusive.
LimitRows Qv4720LimitRows(const dv::TStr_4720_result& r);

} // namespace adsl_detail
