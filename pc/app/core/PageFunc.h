#pragma once
// Code-to-text and number-to-text operations shared by the record writers, the
// record browser, the detail windows and the reports.
//
// Two-language lookups pick their table by the description key of LanguageName:
// "simple_chinese" the first table, "english_desc" the second. With any other
// key they hand back `previous` (the caller's current text) unchanged. A code
// outside a table gives an empty text unless the operation says otherwise.
#include <QString>
#include <QVariant>

#include <cstdint>
#include <vector>

struct TPulsePoint {
    double time = 0;      // ns
    double amplitude = 0; // V
};

// The pulse chart's point lists, filled by TSpecialValue and read by the
// pulse-mask window and report.
extern std::vector<TPulsePoint> UpperMaskPoints;
extern std::vector<TPulsePoint> LowerMaskPoints;
extern std::vector<TPulsePoint> PulsePoints;

class TSpecialValue {
public:
    TSpecialValue() = delete;

    static QString E1FunctionName(int code, const QString& previous = {});
    static QString AdslFunctionName(int code, const QString& previous = {});
    static QString Adsl2FunctionName(int code, const QString& previous = {});
    static QString DeviceTypeText(int code, const QString& previous = {});
    static QString ClockSourceText(int code, const QString& previous = {});
    static QString CompandingLawText(int code, const QString& previous = {});
    static QString SignallingText(int code, const QString& previous = {});
    static QString MeasureMethodText(int code, const QString& previous = {});
    static QString PolarityText(int code, const QString& previous = {});
    static QString ErrorInsertText(int code, const QString& previous = {});
    // 0 outside the mask, 1 within it, any other code "--".
    static QString MaskVerdictText(int code, const QString& previous = {});

    // Same text in every language.
    static QString ImpedanceText(int code);
    // Command `index` (0-2) of protocol `row` (0-14) of the master-station simulation.
    static QString SimulationCommandText(int index, int row);

    // FSK pattern conformance of `row` (0 or 1) and the decimal code text; a
    // code above 4, negative or not a number gives "Нет".
    static QString FskStandardText(int row, const QString& codeText, const QString& previous = {});
    // The same by the instrument model and the record's function group.
    static QString FskStandardTextByModel(int row, const QString& codeText, int group, const QString& model,
                                          const QString& previous = {});

    // "Нет" when flag is 1, else text.
    static QString NoneIfOne(const QString& text, int flag);
    // One character per time slot, bit 0 first: "*" set, "." clear.
    static QString SlotMapText(std::uint32_t mask);
    // The n low bits of value, most significant first.
    static QString BitsText(std::int64_t value, int n);
    // Empty for a null variant, else its low 16 bits, bit 15 first. Throws
    // std::invalid_argument when the value is not an integer.
    static QString Bits16Text(const QVariant& value);

    // Fills UpperMaskPoints ("OUT", 7 points) or LowerMaskPoints ("IN", 9
    // points) for a chart of n divisions: level b + (a - b) / n / 2 * p / 10 for
    // the mask's step p, so the mask stands upright when a is the chart's top
    // level and b its bottom. Any other name (the match is exact), or n of 0,
    // changes nothing.
    static void PulseMaskOutline(const QString& name, int n, double a, double b);
    // Fills PulsePoints with the stored pulse shape of the current record (100
    // points of 4 hex digits each) on the same chart as PulseMaskOutline; the
    // machine type comes from the record number in TPublicInfo. An empty text
    // (no shape stored) empties PulsePoints. Throws std::invalid_argument, and
    // changes nothing, when the text is not 100 such points; n of 0 changes nothing.
    static void PulseShapePoints(const QString& text, int n, double a, double b);
};

// Number texts as the records and reports show them. Texts that are not
// numbers count as 0; every result is trimmed.
class TFormatDouble {
public:
    TFormatDouble() = delete;

    // "01Д02Ч03М04С": days, hours, minutes and seconds, the leading zero parts
    // left out. A null variant gives `previous`. Throws std::invalid_argument
    // when the value is not an integer.
    static QString DurationText(const QVariant& seconds, const QString& previous = {});
    // Empty for a null variant; 1 to 999999999 as digits, any other value but 0
    // in the exponent form. Throws std::invalid_argument when not an integer.
    static QString CountText(const QVariant& count);
    // "0" for blank or 0, "100%" for exactly 1, else the value in `format`
    // (a Pascal-style spec such as "%10.4e").
    static QString RatioText(const QString& ratioText, const QString& format);
    // "0%" for blank or 0, "100%" for exactly 1, else the ratio as a percentage
    // with three decimals.
    static QString PercentText(const QString& ratioText);
    static QString SciText(const QString& numberText);
    // A negative counter gives `previous`.
    static QString Int64Text(const QString& counterText, const QString& previous = {});
    static QString Fixed2Text(const QString& numberText);

    // The value of a number text: "." separator, surrounding blanks allowed,
    // 0 when it is not a finite number.
    static double NumberValue(const QString& text);
    // The ratio as percentage text, shared with FormatRatioPercent.
    static QString PercentOf(double ratio);
};
