/*
 * Turns stored codes and numbers into display texts for the record writers, browser and reports,
 * and builds the pulse-mask chart outlines. Each two-language lookup calls languageIndex, which
 * reads DescKey afresh, so a change of LanguageName shows on the next call. Texts from the first
 * table pass through the translator; texts from the second are used as stored. FSK conformance
 * texts come from a decimal code parsed by patternCode and two boolean tables, and the by-model
 * variant also weighs the model and the function group. Whole numbers reach PascalFormat through
 * variantToInteger, which throws on anything that is not an integer, and PulseMaskOutline writes
 * the shared point vectors that the chart code reads.
 */
#include "PageFunc.h"

#include "DataFunc.h"
#include "pascal_format.h"

#include <QCoreApplication>

#include <array>
#include <cmath>
#include <limits>
#include <span>
#include <stdexcept>

std::vector<TPulsePoint> UpperMaskPoints;
std::vector<TPulsePoint> LowerMaskPoints;
std::vector<TPulsePoint> PulsePoints;

namespace {

// Texts of the program's own string table, in the loaded UI language.
const char* const kNone = QT_TRANSLATE_NOOP("PageFunc", "Нет");
const char* const kItuT = QT_TRANSLATE_NOOP("PageFunc", "МСЭ-Т");
const char* const kNonItuT = QT_TRANSLATE_NOOP("PageFunc", "не соответствует МСЭ-Т");

// Looks the text up in the translator's "PageFunc" context; QT_TRANSLATE_NOOP on the table entries
// only marks them for collection and leaves the pointers as they are.
QString resourceText(const char* text)
{
    return QCoreApplication::translate("PageFunc", text);
}

using Texts = std::span<const char* const>;

// 0 first table, 1 second table, -1 no table for the current key.
int languageIndex()
{
    // The "CHINESE" and "RUSSIAN" names share one key, so both take the first table, and that
    // table's entries are then translated into the loaded language.
    const QString key = DescKey();
    if (key == QLatin1String("simple_chinese"))
        return 0;
    if (key == QLatin1String("english_desc"))
        return 1;
    return -1;
}

// Out-of-range codes, negative ones included, give an empty C string rather than touching the
// table; for example code 5 on a three-entry table returns "".
const char* rawEntry(Texts table, int code)
{
    if (code < 0 || static_cast<size_t>(code) >= table.size())
        return "";
    return table[static_cast<size_t>(code)];
}

QString entry(Texts table, int code)
{
    return QString::fromUtf8(rawEntry(table, code));
}

// The first table goes through the translator and the second is decoded as UTF-8 unchanged; with
// no known key the caller's `previous` text is returned untouched, even for a code inside the
// table.
QString lookup(Texts first, Texts second, int code, const QString& previous)
{
    switch (languageIndex()) {
    case 0:
        return resourceText(rawEntry(first, code));
    case 1: return entry(second, code);
    default: return previous;
    }
}

// Index is the function code, and the first and second tables must keep the same positions; codes
// 3 to 5 are empty in both, so they name no function.
constexpr std::array<const char*, 14> kE1Functions0 = {
    QT_TRANSLATE_NOOP("PageFunc", "Е1 ПРД/ПРМ"),
    QT_TRANSLATE_NOOP("PageFunc", "Мониторинг Е1"),
    QT_TRANSLATE_NOOP("PageFunc", "Прозрачная передача Е1"),
    "",
    "",
    "",
    QT_TRANSLATE_NOOP("PageFunc", "Маска импульса E1"),
    QT_TRANSLATE_NOOP("PageFunc", "Джиттер Е1"),
    QT_TRANSLATE_NOOP("PageFunc", "Уровень Е1"),
    QT_TRANSLATE_NOOP("PageFunc", "ДАТАКОМ"),
    QT_TRANSLATE_NOOP("PageFunc", "G.703 CO"),
    QT_TRANSLATE_NOOP("PageFunc", "FSK"),
    QT_TRANSLATE_NOOP("PageFunc", "Преобразователь протоколов"),
    QT_TRANSLATE_NOOP("PageFunc", "Вывод/Ввод"),
};
constexpr std::array<const char*, 14> kE1Functions1 = {
    "E1 TX/RX", "E1 RX HI-Z", "E1 THROUGH", "", "", "", "E1 PULSE TEMPLATE", "E1 JITTER",
    "E1 LEVEL", "DataCom", "G.703 CO", "FSK", "PROTOCOL CONVERTER", "DROP/INSERT"};

constexpr std::array<const char*, 3> kAdslFunctions0 = {QT_TRANSLATE_NOOP("PageFunc", "线路参数测试"),
                                                        QT_TRANSLATE_NOOP("PageFunc", "ADSL误码测试"),
                                                        QT_TRANSLATE_NOOP("PageFunc", "PING")};
constexpr std::array<const char*, 3> kAdslFunctions1 = {"Line Parameter", "Line BERT", "PING"};
// The second code has an empty text in both languages.
constexpr std::array<const char*, 2> kAdsl2Functions0 = {QT_TRANSLATE_NOOP("PageFunc", "线路参数测试"), ""};
constexpr std::array<const char*, 2> kAdsl2Functions1 = {"Line Parameter", ""};

constexpr std::array<const char*, 5> kDeviceTypes0 = {"PCM设备", "载波机", "交换机(带2M口)", "交换机(不带2M口)",
                                                      "震荡器和电平表"};
constexpr std::array<const char*, 5> kDeviceTypes1 = {"PCM Device", "Carrier", "Switch(2M)", "Switch",
                                                      "Shock && Level"};
constexpr std::array<const char*, 3> kClockSources0 = {"内部", "接口", "外时钟"};
constexpr std::array<const char*, 3> kClockSources1 = {"Internal", "RX Clock", "External"};
constexpr std::array<const char*, 2> kCompanding0 = {"A律", "μ律"};
constexpr std::array<const char*, 2> kCompanding1 = {"A-Law", "μ-Law"};
constexpr std::array<const char*, 1> kSignalling0 = {"随路信令"};
constexpr std::array<const char*, 1> kSignalling1 = {"CAS"};
constexpr std::array<const char*, 2> kMeasureMethods0 = {"(正弦法)", "(噪声法)"};
constexpr std::array<const char*, 2> kMeasureMethods1 = {"(sine_wave)", "(noise)"};
constexpr std::array<const char*, 2> kPolarities0 = {"反转", "正常"};
constexpr std::array<const char*, 2> kPolarities1 = {"Inverted", "Normal"};
constexpr std::array<const char*, 3> kErrorInserts0 = {"单误码", "比率", "禁插"};
constexpr std::array<const char*, 3> kErrorInserts1 = {"Single", "Rate", "Off"};
constexpr std::array<const char*, 3> kMaskVerdicts0 = {"不符合模板", "符合模板", "--"};
constexpr std::array<const char*, 3> kMaskVerdicts1 = {"Exceed The Mask", "Within The Mask", "--"};

constexpr std::array<const char*, 2> kImpedances = {"75Ω", "120Ω"};

// Row is the protocol and column the command index; row 13 is empty throughout, so every index of
// it gives an empty text.
constexpr std::array<std::array<const char*, 3>, 15> kSimulationCommands = {{
    {"编辑命令发送", "", ""},
    {"召唤链路状态", "召唤1级数据", "编辑命令发送"},
    {"召唤子站", "编辑命令发送", ""},
    {"召唤链路状态", "召唤1级数据", "编辑命令发送"},
    {"召唤子站", "编辑命令发送", ""},
    {"召唤子站", "编辑命令发送", ""},
    {"召唤链路状态", "召唤1级数据", "编辑命令发送"},
    {"报告系统时间", "报告RTU配置", "编辑命令发送"},
    {"召唤故障模块", "查询数组命令", "编辑命令发送"},
    {"召唤子站", "编辑命令发送", ""},
    {"召唤链路状态", "召唤1级数据", "编辑命令发送"},
    {"召唤链路状态", "召唤1级数据", "编辑命令发送"},
    {"编辑命令发送", "", ""},
    {"", "", ""},
    {"链路测试", "总召唤", "编辑命令发送"},
}};

// FSK pattern conformance: true where the pattern conforms to ITU-T.
constexpr std::array<std::array<bool, 5>, 2> kFiveCode = {{
    {true, false, true, true, true},
    {false, true, false, false, false},
}};
// In both conformance tables row 1 is the exact opposite of row 0, so the same code conforms in
// one row and fails in the other.
constexpr std::array<std::array<bool, 4>, 2> kFourCode = {{
    {false, false, true, true},
    {true, true, false, false},
}};

// Only language 0 goes through the translator; any other value, in practice 1, gives the fixed
// English texts.
QString conformanceText(bool conforms, int language)
{
    if (language == 0)
        return resourceText(conforms ? kItuT : kNonItuT);
    return QString::fromLatin1(conforms ? "ITU-T" : "NON ITU-T");
}

// The pattern code of a decimal text; -1 for a text that is no number, so
// that it falls outside every table.
int patternCode(const QString& text)
{
    bool ok = false;
    // Surrounding blanks are allowed, so " 3 " gives 3; "x" or "" gives -1.
    const int code = text.trimmed().toInt(&ok);
    return ok ? code : -1;
}

// The unsigned cast turns -1 and every other negative into a huge value, so one test rejects
// negatives, the not-a-number -1 and codes above 4.
bool aboveFour(int code) { return static_cast<unsigned>(code) > 4; }

QString fiveCodeText(int row, int code, int language)
{
    if (row < 0 || row > 1)
        return {};
    // Only the row is checked here, so callers must have limited the code to 0..4 first.
    return conformanceText(kFiveCode[static_cast<size_t>(row)][static_cast<size_t>(code)], language);
}

QString fourCodeText(int row, int code, int language)
{
    if (row < 0 || row > 1)
        return {};
    // Callers must pass a code of 0..3, the width of this table.
    return conformanceText(kFourCode[static_cast<size_t>(row)][static_cast<size_t>(code)], language);
}

bool isE1Family(const QString& model)
{
    // Matching is exact and case-sensitive; these seven models keep both languages for FSK texts.
    static const std::array<const char*, 7> models = {"QV4820", "QV4830", "QV7710", "QV4870",
                                                       "QV4810", "QV4815", "QV7730"};
    for (const char* m : models)
        if (model == QLatin1String(m))
            return true;
    return false;
}

// A variant as a whole number, as the Pascal run-time converts one: integer
// texts only, reals rounded half to even. Throws for anything else.
std::int64_t variantToInteger(const QVariant& v)
{
    const auto refuse = [&v]() {
        return std::invalid_argument("'" + v.toString().toStdString() + "' is not a valid integer value");
    };
    switch (v.typeId()) {
    // True becomes -1, the Pascal value of a true boolean, not 1.
    case QMetaType::Bool: return v.toBool() ? -1 : 0;
    case QMetaType::Double:
    case QMetaType::Float: {
        // nearbyint follows the current rounding mode, which by default rounds half to even: 2.5
        // gives 2 and 3.5 gives 4.
        const double d = std::nearbyint(v.toDouble());
        // The negated test also rejects NaN, since every comparison with NaN is false; the bound
        // keeps the cast within int64.
        if (!(d >= -9.2e18 && d <= 9.2e18))
            throw refuse();
        return static_cast<std::int64_t>(d);
    }
    case QMetaType::QString:
    case QMetaType::QByteArray: {
        bool ok = false;
        // Strings must hold a whole number after trimming, so "12" passes but "12.5" or "" throws.
        const qlonglong n = v.toString().trimmed().toLongLong(&ok);
        if (!ok)
            throw refuse();
        return n;
    }
    default: {
        bool ok = false;
        const qlonglong n = v.toLongLong(&ok);
        if (!ok)
            throw refuse();
        return n;
    }
    }
}

// A 32-bit argument where the value fits, so that "%u" reads it as the
// Pascal run-time would.
FormatArg integerArg(std::int64_t v)
{
    // Values outside int32 go on as 64-bit arguments.
    if (v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max())
        return FormatArg(static_cast<std::int32_t>(v));
    return FormatArg(v);
}

// Single-precision value, as the records store these results.
FormatArg singleArg(double v) { return FormatArg(static_cast<float>(v)); }

} // namespace

QString TSpecialValue::E1FunctionName(int code, const QString& previous)
{
    return lookup(kE1Functions0, kE1Functions1, code, previous);
}

QString TSpecialValue::AdslFunctionName(int code, const QString& previous)
{
    return lookup(kAdslFunctions0, kAdslFunctions1, code, previous);
}

QString TSpecialValue::Adsl2FunctionName(int code, const QString& previous)
{
    return lookup(kAdsl2Functions0, kAdsl2Functions1, code, previous);
}

QString TSpecialValue::DeviceTypeText(int code, const QString& previous)
{
    return lookup(kDeviceTypes0, kDeviceTypes1, code, previous);
}

QString TSpecialValue::ClockSourceText(int code, const QString& previous)
{
    return lookup(kClockSources0, kClockSources1, code, previous);
}

QString TSpecialValue::CompandingLawText(int code, const QString& previous)
{
    return lookup(kCompanding0, kCompanding1, code, previous);
}

QString TSpecialValue::SignallingText(int code, const QString& previous)
{
    return lookup(kSignalling0, kSignalling1, code, previous);
}

QString TSpecialValue::MeasureMethodText(int code, const QString& previous)
{
    return lookup(kMeasureMethods0, kMeasureMethods1, code, previous);
}

QString TSpecialValue::PolarityText(int code, const QString& previous)
{
    return lookup(kPolarities0, kPolarities1, code, previous);
}

QString TSpecialValue::ErrorInsertText(int code, const QString& previous)
{
    return lookup(kErrorInserts0, kErrorInserts1, code, previous);
}

QString TSpecialValue::MaskVerdictText(int code, const QString& previous)
{
    // Every code other than 0 and 1 is folded onto index 2, so negatives and large codes read "--"
    // rather than empty.
    return lookup(kMaskVerdicts0, kMaskVerdicts1, code == 0 || code == 1 ? code : 2, previous);
}

// Does not consult the language, so it never returns a `previous` text.
QString TSpecialValue::ImpedanceText(int code) { return entry(kImpedances, code); }

QString TSpecialValue::SimulationCommandText(int index, int row)
{
    // The row is checked here and the index by entry, so either out of range gives an empty text.
    if (row < 0 || static_cast<size_t>(row) >= kSimulationCommands.size())
        return {};
    return entry(kSimulationCommands[static_cast<size_t>(row)], index);
}

QString TSpecialValue::FskStandardText(int row, const QString& codeText, const QString& previous)
{
    const int code = patternCode(codeText);
    // The code is checked before the language, so an out-of-range code gives the translated "Нет"
    // even when the key is unknown.
    if (aboveFour(code))
        return resourceText(kNone);
    const int language = languageIndex();
    return language < 0 ? previous : fiveCodeText(row, code, language);
}

QString TSpecialValue::FskStandardTextByModel(int row, const QString& codeText, int group, const QString& model,
                                              const QString& previous)
{
    const int code = patternCode(codeText);
    // This model always takes the first-table texts, whatever the current key is.
    if (model == QLatin1String("QV4750"))
        return aboveFour(code) ? resourceText(kNone) : fiveCodeText(row, code, 0);

    int language = languageIndex();
    // For example a model outside the seven-model family under the Chinese key gets -1 and keeps
    // `previous`; under the English key it gets the English texts.
    if (!isE1Family(model) && language != 1)
        language = -1; // other models have English texts only
    if (language < 0)
        return previous;

    // Groups below 3 and groups 7 and 9 use the four-code table for codes 0..3 and the five-code
    // table for 4; e.g. group 2, row 0, code 2 gives ITU-T.
    if (group < 3 || group == 7 || group == 9) {
        if (code >= 0 && code <= 3)
            return fourCodeText(row, code, language);
        if (code == 4)
            return fiveCodeText(row, code, language);
        return resourceText(kNone);
    }
    return aboveFour(code) ? resourceText(kNone) : fiveCodeText(row, code, language);
}

QString TSpecialValue::NoneIfOne(const QString& text, int flag)
{
    return flag == 1 ? resourceText(kNone) : text;
}

QString TSpecialValue::SlotMapText(std::uint32_t mask)
{
    // Positions start as "." and become "*" for each set bit; mask 0x5 gives "*.*" followed by 29
    // dots.
    QString out(32, QLatin1Char('.'));
    for (int bit = 0; bit < 32; ++bit)
        if (mask & (1u << bit))
            out[bit] = QLatin1Char('*');
    return out;
}

QString TSpecialValue::BitsText(std::int64_t value, int n)
{
    QString out;
    const auto bits = static_cast<std::uint64_t>(value);
    // Bits past 63 are written as "0", so n of 70 pads six leading zeros; n of 0 or less gives an
    // empty text. Value 5 with n 4 gives "0101".
    for (int bit = n - 1; bit >= 0; --bit)
        out += bit < 64 && (bits >> bit & 1u) ? QLatin1Char('1') : QLatin1Char('0');
    return out;
}

QString TSpecialValue::Bits16Text(const QVariant& value)
{
    if (value.isNull())
        return {};
    // The cast keeps the low 16 bits, so -1 gives sixteen "1" characters.
    return BitsText(static_cast<std::uint16_t>(variantToInteger(value)), 16);
}

void TSpecialValue::PulseMaskOutline(const QString& name, int n, double a, double b)
{
    // (amplitude step p, time step x): x 0..100 spans -250..+250 ns.
    struct Step {
        int p, x;
    };
    static constexpr std::array<Step, 7> outer = {{{30, 0}, {70, 22}, {140, 22}, {130, 50}, {140, 78}, {70, 78},
                                                   {30, 100}}};
    static constexpr std::array<Step, 9> inner = {{{10, 0}, {0, 28}, {70, 28}, {100, 31}, {110, 50}, {100, 69},
                                                   {70, 72}, {0, 72}, {10, 100}}};
    std::span<const Step> steps;
    std::vector<TPulsePoint>* target = nullptr;
    if (name == QLatin1String("OUT")) {
        steps = outer;
        target = &UpperMaskPoints;
    } else if (name == QLatin1String("IN")) {
        steps = inner;
        target = &LowerMaskPoints;
    }
    // An unknown name leaves both vectors as they were, because target stays null.
    if (!target || n == 0)
        return;
    // E.g. a 3, b -3, n 6: scale 0.5, so step p 30 lands at -3 + 0.5 * 30 / 10 = -1.5.
    const double scale = (a - b) / n / 2;
    target->resize(steps.size());
    // The vector is resized to the step count before each point is written; time x 22 becomes 22 /
    // 10 * 50 - 250 = -140 ns.
    for (size_t i = 0; i < steps.size(); ++i)
        (*target)[i] = {steps[i].x / 10.0 * 50 - 250, b + scale * steps[i].p / 10};
}

double TFormatDouble::NumberValue(const QString& text)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(v) ? v : 0.0;
}

QString TFormatDouble::PercentOf(double ratio)
{
    // Exact 0 and 1 skip formatting; otherwise 0.12345 becomes 12.345 under "%6.3f", then
    // "12.345%".
    if (ratio == 0)
        return QStringLiteral("0%");
    if (ratio == 1)
        return QStringLiteral("100%");
    return PascalFormat(QStringLiteral("%6.3f"), {ratio * 100}).trimmed() + QLatin1Char('%');
}

QString TFormatDouble::DurationText(const QVariant& seconds, const QString& previous)
{
    if (seconds.isNull())
        return previous;
    // Done before any part is built, so a non-integer throws and no text is produced.
    const std::int64_t s = variantToInteger(seconds);
    const auto part = [](std::int64_t v, const char* letter) {
        // "%2.2u" pads each part to two digits with a leading zero.
        return PascalFormat(QStringLiteral("%2.2u"), {integerArg(v)}) + resourceText(letter);
    };
    QString out;
    // E.g. 90061 s gives 1 day, 3661 % 86400 / 3600 = 1 hour, 61 / 60 = 1 minute and 1 second,
    // that is "01Д01Ч01М01С"; once a larger part is shown, every smaller part follows, even "00".
    if (s >= 86400)
        out += part(s / 86400, QT_TRANSLATE_NOOP("PageFunc", "Д"));
    if (s >= 3600)
        out += part(s % 86400 / 3600, QT_TRANSLATE_NOOP("PageFunc", "Ч"));
    if (s >= 60)
        out += part(s % 3600 / 60, QT_TRANSLATE_NOOP("PageFunc", "М"));
    // 45 s alone gives "45С".
    out += part(s >= 60 ? s % 60 : s, QT_TRANSLATE_NOOP("PageFunc", "С"));
    return out.trimmed();
}

QString TFormatDouble::CountText(const QVariant& count)
{
    if (count.isNull())
        return {};
    const std::int64_t v = variantToInteger(count);
    if (v == 0)
        return QStringLiteral("0");
    // Nine digits fit the "%9d" width exactly; negatives and values from 1000000000 up fall
    // through to the exponent form.
    if (v >= 1 && v <= 999999999)
        return PascalFormat(QStringLiteral("%9d"), {integerArg(v)}).trimmed();
    // The value passes through single precision first, as the records store such counts.
    return PascalFormat(QStringLiteral("%10.4e"), {singleArg(static_cast<double>(v))}).trimmed();
}

QString TFormatDouble::RatioText(const QString& ratioText, const QString& format)
{
    const double v = NumberValue(ratioText);
    // A blank or non-numeric text is 0 through NumberValue and so gives "0".
    if (v == 0)
        return QStringLiteral("0");
    // "100%" is returned whatever `format` asks for.
    if (v == 1)
        return QStringLiteral("100%");
    return PascalFormat(format, {v}).trimmed();
}

QString TFormatDouble::PercentText(const QString& ratioText) { return PercentOf(NumberValue(ratioText)); }

QString TFormatDouble::SciText(const QString& numberText)
{
    const double v = NumberValue(numberText);
    if (v == 0)
        return QStringLiteral("0");
    // Single precision, so digits beyond about seven significant ones are not kept.
    return PascalFormat(QStringLiteral("%9.3E"), {singleArg(v)}).trimmed();
}

QString TFormatDouble::Int64Text(const QString& counterText, const QString& previous)
{
    const double v = NumberValue(counterText);
    if (v == 0)
        return QStringLiteral("0");
    // Zero has already been answered, so only strictly negative values reach this test.
    if (v < 0)
        return previous;
    return PascalFormat(QStringLiteral("%9.8g"), {singleArg(v)}).trimmed();
}

QString TFormatDouble::Fixed2Text(const QString& numberText)
{
    // Unlike the other texts, 0 is not special-cased and is formatted as "0.00".
    return PascalFormat(QStringLiteral("%6.2f"), {NumberValue(numberText)}).trimmed();
}
