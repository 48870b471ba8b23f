#pragma once
// The field rules of the options window, without widgets: the ten threshold
// pairs (edit names, largest value, text limit), the bound edits' clamps, the
// key filters, the spin and IP-field rules and the bound texts of the three
// sources (settings file, stored set, instrument).
#include "option_block.h"

#include <QChar>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>

struct ThresholdPairInfo {
    OptionPair Pair;
    const char* LowerEdit;
    const char* UpperEdit;
    const char* Check;
    double Largest; // the pair's largest value
    const char* LargestText;
    int MaxLength; // characters of both edits
};

// In the order of OptionPair.
inline constexpr std::array<ThresholdPairInfo, kOptionPairCount> kThresholdPairs{{
    {OptionPair::UpRate, "edt_up_bitrates_down", "edt_up_bitrates_up", "chk_up_rate", 3584, "3584", 7},
    {OptionPair::DownRate, "edt_down_bitrates_down", "edt_down_bitrates_up", "chk_down_rate", 30720, "30720",
     7},
    {OptionPair::UpMaxRate, "edt_up_maxrates_down", "edt_up_maxrates_up", "chk_up_maxrate", 3584, "3584", 7},
    {OptionPair::DownMaxRate, "edt_down_maxrates_down", "edt_down_maxrates_up", "chk_down_maxrate", 30720,
     "30720", 7},
    {OptionPair::UpSnr, "edt_up_SNR_down", "edt_up_SNR_up", "chk_up_snr", 50, "50", 5},
    {OptionPair::DownSnr, "edt_down_SNR_down", "edt_down_SNR_up", "chk_down_snr", 50, "50", 5},
    {OptionPair::UpAtten, "edt_up_lineatten_down", "edt_up_lineatten_up", "chk_up_atten", 63.5, "63.5", 5},
    {OptionPair::DownAtten, "edt_down_lineatten_down", "edt_down_lineatten_up", "chk_down_atten", 63.5,
     "63.5", 5},
    {OptionPair::UpPower, "edt_up_power_down", "edt_up_power_up", "chk_up_power", 21, "21", 4},
    {OptionPair::DownPower, "edt_down_power_down", "edt_down_power_up", "chk_down_power", 21, "21", 4},
}};

const ThresholdPairInfo& PairInfo(OptionPair pair);

// Decimal value of an edit's text, 0 for text that is no number.
double EditValue(const QString& text);

// A bound edit changed: the text it must take instead (its pair's largest
// value when ticked, else "65535"), or nothing when it may stay.
std::optional<QString> ClampBound(const QString& text, const ThresholdPairInfo& pair, bool ticked);
// The upper bound's text after a change of the lower bound or on leaving the
// upper edit: the lower text when the upper value is below it, else nothing.
std::optional<QString> RaiseUpper(const QString& lower, const QString& upper);

// What a key typed into an edit does.
struct KeyVerdict {
    bool Accept = false;         // the key goes into the edit
    std::optional<QString> Text; // the edit's text becomes this first
};
// Integer edits: backspace and the digits.
KeyVerdict IntegerKey(QChar key);
// Float edits: backspace, the digits and one decimal point; a point typed into
// an empty edit makes it "0." and is dropped itself.
KeyVerdict FloatKey(const QString& text, QChar key);
// The company text outside the Chinese language: backspace, digits, A-Z, a-z.
KeyVerdict CompanyKey(QChar key);

// VPI above 255 and VCI above 65535 take their largest value.
std::optional<QString> ClampVpi(const QString& text);
std::optional<QString> ClampVci(const QString& text);

// The loss count that fits a ping count (at most count - 1, not below 0).
int FitLossCount(int pingCount, int lossCount);

// An IP edit's address after the user changed one of its fields: in the LAN
// address a first field of 0 or from 224 on becomes 223; in every edit a
// fourth field of 255 becomes 254. Field values are 0..255.
std::uint32_t AfterIPField(std::uint32_t address, int field, int value, bool lanAddress);
// An address that became 0.0.0.0 is set to 0.0.0.1.
std::uint32_t AfterIPChange(std::uint32_t address);

// Bound texts: integers in decimal; floats in their shortest form (settings
// file), as "####0.#" (stored set) or as "0.0" (instrument).
enum class BoundStyle { Shortest, Stored, Instrument };
QString BoundText(double value, bool isFloat, BoundStyle style);
