#pragma once
// The ADSL line-parameter window's rules, without a window: what each label
// of the QV4740 and QV4740A records shows, the ten threshold verdicts, the
// link counters by path, the per-tone texts of the charts and the report
// texts. The QV4740A's packed image is read here through the bounded reader.
#include "u_display_records.h"

#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

// The verdicts of the last connected QV4740A record shown (0 within the
// limits, 1 outside, 2 check off), in the order of the QV4740 verdict bytes;
// the QV4740A report reads them.
struct TQV4740AVerdicts {
    std::uint8_t snr_up = 0, snr_down = 0, pwr_up = 0, pwr_down = 0, attn_up = 0, attn_down = 0, rate_up = 0,
                 rate_down = 0, max_up = 0, max_down = 0;
    bool operator==(const TQV4740AVerdicts&) const = default;
};
extern TQV4740AVerdicts QV4740AVerdicts;

namespace adsl {

// Machine-type codes: the QV4740 (23, and 24 stored the same way) and the QV4740A.
inline constexpr int kQV4740 = 23;
inline constexpr int kQV4740Twin = 24;
inline constexpr int kQV4740A = 43;

enum Verdict : std::uint8_t { kInside = 0, kOutside = 1, kUnchecked = 2 };
// A float value is outside also when it does not compare (not a number).
Verdict CheckFloat(std::uint8_t flag, float value, float min, float max);
Verdict CheckInt(std::uint8_t flag, std::int64_t value, std::int64_t min, std::int64_t max);

// The five checked quantities, each up then down: the order of the verdicts.
inline constexpr int kQuantityCount = 5;
inline constexpr int kCheckCount = 2 * kQuantityCount;
struct QuantityDef {
    const char* rangeLabel[2]; // threshold text, up and down
    const char* valueLabel[2];
    const char* image[2];      // verdict picture
    const char* countLabel[2]; // threshold-alarm count
    bool isFloat;
    const char* unit; // after the value: " dB", " dBm", " kbps"
};
inline constexpr QuantityDef kQuantities[kQuantityCount] = {
    {{"txtupsnrrange", "txtdownsnrrange"},
     {"lbl_snr_up", "lbl_snr_down"},
     {"img_up_snr", "img_down_snr"},
     {"txt_up_snr_count", "txt_down_snr_count"},
     true,
     " dB"},
    {{"txtuppowerrange", "txtdownpowerrange"},
     {"lbl_pwr_up", "lbl_pwr_down"},
     {"img_up_pwr", "img_down_pwr"},
     {"txt_up_pwr_count", "txt_down_pwr_count"},
     true,
     " dBm"},
    {{"txtupattenrange", "txtdownattenrange"},
     {"lbl_atten_up", "lbl_atten_down"},
     {"img_up_attn", "img_down_attn"},
     {"txt_up_attn_count", "txt_down_attn_count"},
     true,
     " dB"},
    {{"txtupraterange", "txtdownraterange"},
     {"lbl_rate_up", "lbl_rate_down"},
     {"img_up_rate", "img_down_rate"},
     {"txt_up_rate_count", "txt_down_rate_count"},
     false,
     " kbps"},
    {{"txtupmaxraterange", "txtdownmaxraterange"},
     {"lbl_maxrate_up", "lbl_maxrate_down"},
     {"img_up_max", "img_down_max"},
     {"txt_up_max_count", "txt_down_max_count"},
     false,
     " kbps"},
};
inline constexpr const char* kCapacityLabels[2] = {"lbl_capacity_up", "lbl_capacity_down"};

// One threshold check and the value it judges.
struct Check {
    std::uint8_t flag = 0;
    double min = 0, max = 0;
    double value = 0;
};

// A label's new text, by the label's name.
struct LabelText {
    QString name;
    QString text;
    bool operator==(const LabelText&) const = default;
};

// The twelve transmission value labels' texts before a record is shown:
// "0 dB", "0 dBm", "0 kbps", "0%".
std::vector<LabelText> ZeroTexts();

// Everything the window shows of one record.
struct ParamView {
    // Settings.
    QString function;
    std::optional<QString> standard;         // none: the label keeps its text
    std::array<QString, kCheckCount> ranges; // "6.0 - 30.0 dB" or "OFF", verdict order
    // Basic state.
    std::optional<QString> mode, channels, status;
    bool connected = false;
    // Connected only: values, verdicts, alarm counts and link counters.
    std::array<QString, kCheckCount> values; // verdict order
    std::array<QString, 2> capacity;
    std::array<Verdict, kCheckCount> verdicts{};
    std::array<QString, kCheckCount> alarmCounts; // verdict order
    std::vector<LabelText> counters;
    // Charts: per-tone texts, wide 1 for 512 tones.
    QString bitText, snrText;
    int wide = 0;
    // UpDown's maximum: 511 on a connected line, else 255.
    int toneMaximum = 255;
};

ParamView FromQV4740(const dv::TStr_4740_result& r);
// Reads the image through the bounded reader.
ParamView FromQV4740A(const dv::TStr_4740A_result& r);
// Stores the verdicts of a connected record where the reports read them.
void StoreVerdicts(const ParamView& view, dv::TStr_4740_result& r);
void StoreVerdicts(const ParamView& view, TQV4740AVerdicts& v);

// Standard list of the QV4740A's codes; none for another code.
std::optional<QString> StandardName(int code);
// A per-tone text: each value as general number text with "." as the decimal
// separator, followed by ",".
QString ToneText(const std::vector<float>& values);
// General number text (up to 15 significant digits), "." whatever the locale.
QString GeneralFloat(double value);

// The link-statistics captions of the QV4740A (upstream, then downstream),
// which has no CRC row upstream and no RS rows.
struct Relabel {
    const char* label;
    int resource; // 0: hidden
};
inline constexpr Relabel kQV4740ARelabel[] = {
    {"lbl_NCD", 64490},
    {"lbl_CRC", 64859},
    {"lbl_SEF", 64858},
    {"lbl_HEC", 0},
    {"lbl_HEC_up", 0},
    {"lbl_RS", 0},
    {"lbl_RS_up", 0},
    {"lbl_OCD", 0},
    {"lbl_OCD_up", 0},
    {"lblr_line_NCD_down", 64490},
    {"Label26", 64859},
    {"lblr_line_bit_Errors_down", 64858},
    {"lblr_line_HEC_down", 64855},
    {"Label28", 0},
    {"lbl_RS_down", 0},
};

// The report's texts 0..34: for the rows LOS, NCD, CRC, SEF, HEC, RS the
// caption (its first ":" and first "：" removed), upstream and downstream
// value; OCD caption and upstream value; then for rate, maximum rate, SNR,
// attenuation and power the alarm row's caption and the two counts.
struct ReportInput {
    std::array<QString, 7> linkCaptions; // los, NCD, CRC, SEF, HEC, RS, OCD
    std::array<QString, 13> linkValues;  // up, down per row; OCD up only
    std::array<QString, 5> alarmCaptions;
    std::array<QString, 10> alarmCounts; // up, down per row
};
inline constexpr int kReportTextCount = 35;
std::array<QString, kReportTextCount> ReportTexts(const ReportInput& in);

// Save: the proposed file name (path characters removed from its parts) and
// whether a chosen name is saved as a bitmap (by the text after its last ".").
QString ProposedSaveName(const QString& model, const QString& bianh, const QString& title, int filterIndex);
bool SavesAsBitmap(const QString& path);

} // namespace adsl
