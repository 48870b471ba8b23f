/*
 * Builds the texts the telecontrol detail windows show and save: GBK conversions, model-prefixed
 * captions and file names, the monitoring and simulation settings grids, the translated verdict
 * texts and recounted statistics for console records. Both grids start from fixedSlots, four fixed
 * texts, and place their items from kFirstItemSlot onward. The monitoring items depend only on
 * whether the interface is FSK. The simulation items come from the first kSimulationCases row that
 * matches the FSK interface, the address kind derived from the protocol and the transmit mode
 * code. Recounting writes into the global TBaoWeng, and only for records the live console saved.
 */
#include "capture_detail_texts.h"

#include "DataFunc.h"
#include "PageFunc.h"
#include "capture_render.h"
#include "gbk.h"
#include "u_display_records.h"

#include <QCoreApplication>

#include <array>

namespace tcview {

namespace {

constexpr const char* kCaptureTextsContext = "QV4750Detail";

// Every lookup uses the one context the QT_TRANSLATE_NOOP marks use, so the marked captions find
// their translations.
QString tr(const char* text)
{
    return QCoreApplication::translate(kCaptureTextsContext, text);
}

// Marks a record that the live capture console saved.
constexpr const char* kConsoleMark = "$BWJST";
// Characters kept from the spaced command before "..." is appended.
constexpr int kShortCommandChars = 20;

// Maps a machine type to its model; 12 and 37 both give QV4750.
struct ModelRow {
    int machineType;
    const char* model;
};
constexpr ModelRow kModels[] = {{12, "QV4750"}, {37, "QV4750"}, {21, "QV4755"}, {22, "QV4760"}};

// Linear search; an unlisted type such as 99 gives null, which empties the caption prefix and the
// save-name prefix.
const char* modelOf(int machineType)
{
    for (const ModelRow& row : kModels)
        if (row.machineType == machineType)
            return row.model;
    return nullptr;
}

// The fixed slots of both grids: row 1 and the first slot of row 2.
constexpr const char* kStart = QT_TRANSLATE_NOOP("QV4750Detail", "开始时间：");
constexpr const char* kStop = QT_TRANSLATE_NOOP("QV4750Detail", "结束时间：");
constexpr const char* kDuration = QT_TRANSLATE_NOOP("QV4750Detail", "测试周期：");
constexpr const char* kDetailOf = QT_TRANSLATE_NOOP("QV4750Detail", "明细[");
constexpr const char* kRecordName = QT_TRANSLATE_NOOP("QV4750Detail", "记录名称：");

// Returns slotCount texts, all empty but the first four; the count must also leave room for the
// items the callers write from slot 4.
QStringList fixedSlots(const dv::TPublicInfo& info, int slotCount)
{
    QStringList texts(slotCount);
    texts[0] = tr(kStart) + info.start_time;
    texts[1] = tr(kStop) + info.stop_time;
    texts[2] = tr(kDuration) + info.test_duration;
    texts[3] = tr(kRecordName) + info.record_name;
    return texts;
}
// Items start right after the four fixed slots.
constexpr int kFirstItemSlot = 4;

// The monitoring grid's items.
constexpr const char* kMonFunction = QT_TRANSLATE_NOOP("QV4750Detail", "功能类型：");
constexpr const char* kMonInterface = QT_TRANSLATE_NOOP("QV4750Detail", "线路接口：");
constexpr const char* kMonTxPolarity = QT_TRANSLATE_NOOP("QV4750Detail", "发送移频极性 ：");
constexpr const char* kMonRxPolarity = QT_TRANSLATE_NOOP("QV4750Detail", "接收移频极性 ：");
constexpr const char* kMonByteOrder = QT_TRANSLATE_NOOP("QV4750Detail", "字节高低位：");
constexpr const char* kMonProtocol = QT_TRANSLATE_NOOP("QV4750Detail", "规约类型：");
constexpr const char* kMonBaud = QT_TRANSLATE_NOOP("QV4750Detail", "波 特 率：");
constexpr const char* kMonFskStandard = QT_TRANSLATE_NOOP("QV4750Detail", "调制标准：");
constexpr const char* kMonCentre = QT_TRANSLATE_NOOP("QV4750Detail", "中心频率：");
constexpr const char* kMonDeviation = QT_TRANSLATE_NOOP("QV4750Detail", "调制频偏：");
constexpr const char* kMonDataLength = QT_TRANSLATE_NOOP("QV4750Detail", "数据长度：");
constexpr const char* kMonStartBit = QT_TRANSLATE_NOOP("QV4750Detail", "起 始 位：");
constexpr const char* kMonStopBits = QT_TRANSLATE_NOOP("QV4750Detail", "停 止 位：");
constexpr const char* kMonParity = QT_TRANSLATE_NOOP("QV4750Detail", "奇偶校验：");

// ---- Simulation items ------------------------------------------------------

struct SimulationItem {
    const char* code;
    const char* caption;
};
constexpr std::array<SimulationItem, 24> kSimulationItems{{
    {"FN", QT_TRANSLATE_NOOP("QV4750Detail", "功能类型：")},
    {"TT", QT_TRANSLATE_NOOP("QV4750Detail", "测试类型：")},
    {"IF", QT_TRANSLATE_NOOP("QV4750Detail", "线路接口：")},
    {"PR", QT_TRANSLATE_NOOP("QV4750Detail", "规约类型：")},
    {"AH", QT_TRANSLATE_NOOP("QV4750Detail", "地址高字节：")},
    {"AL", QT_TRANSLATE_NOOP("QV4750Detail", "地址低字节：")},
    {"RTU", QT_TRANSLATE_NOOP("QV4750Detail", "RTU地址：")},
    {"SRC", QT_TRANSLATE_NOOP("QV4750Detail", "源  地  址：")},
    {"AIM", QT_TRANSLATE_NOOP("QV4750Detail", "目的地址：")},
    {"CMD", QT_TRANSLATE_NOOP("QV4750Detail", "命令编辑：")},
    {"BD", QT_TRANSLATE_NOOP("QV4750Detail", "波 特  率 ：")},
    {"BD2", QT_TRANSLATE_NOOP("QV4750Detail", "波  特  率：")},
    {"TM", QT_TRANSLATE_NOOP("QV4750Detail", "发送方式：")},
    {"TC", QT_TRANSLATE_NOOP("QV4750Detail", "发送报文：")},
    {"TS", QT_TRANSLATE_NOOP("QV4750Detail", "发送间隔：")},
    {"LEN", QT_TRANSLATE_NOOP("QV4750Detail", "数据长度：")},
    {"SB", QT_TRANSLATE_NOOP("QV4750Detail", "起  始  位：")},
    {"STP", QT_TRANSLATE_NOOP("QV4750Detail", "停  止  位：")},
    {"PAR", QT_TRANSLATE_NOOP("QV4750Detail", "奇偶校验：")},
    {"FS", QT_TRANSLATE_NOOP("QV4750Detail", "调制标准：")},
    {"CF", QT_TRANSLATE_NOOP("QV4750Detail", "中心频率：")},
    {"DEV", QT_TRANSLATE_NOOP("QV4750Detail", "调制频偏：")},
    {"TXP", QT_TRANSLATE_NOOP("QV4750Detail", "发送移频极性：")},
    {"RXP", QT_TRANSLATE_NOOP("QV4750Detail", "接收移频极性：")},
}};

// Resolves a code to its text through a table of pointers into s and shortCommand, built per call
// so the pointers never outlive the arguments; an unknown code gives an empty string.
QString simulationValue(std::string_view code, const dv::TSetInfo& s, const QString& shortCommand)
{
    struct Value {
        const char* code;
        const QString* text;
    };
    // The start bit always reads "1"; no record field supplies it.
    static const QString one = QStringLiteral("1");
    const Value values[] = {
        {"FN", &s.function_type},
        {"TT", &s.emulational_type},
        {"IF", &s.Interface_type},
        {"PR", &s.msg_rule_type},
        {"AH", &s.equipment_addr_h},
        {"AL", &s.equipment_addr_l},
        {"RTU", &s.aim_address},
        {"SRC", &s.soruce_address},
        {"AIM", &s.aim_address},
        {"CMD", &shortCommand},
        {"BD", &s.Baud},
        {"BD2", &s.Baud},
        {"TM", &s.transmit_mode},
        {"TC", &s.transmit_command},
        {"TS", &s.transmit_space},
        {"LEN", &s.pkt_data_len},
        {"SB", &one},
        {"STP", &s.pkt_stop_bit},
        {"PAR", &s.pkt_parity},
        {"FS", &s.Fsk_Stand},
        {"CF", &s.center_frq},
        {"DEV", &s.tiaozp_frq},
        {"TXP", &s.msg_data_logic_t},
        {"RXP", &s.msg_data_logic},
    };
    for (const Value& v : values)
        if (code == v.code)
            return *v.text;
    return {};
}

// Unknown codes give an empty caption.
QString simulationCaption(std::string_view code)
{
    for (const SimulationItem& item : kSimulationItems)
        if (code == item.code)
            return tr(item.caption);
    return {};
}

// Case key plus its item codes; mode is compared with the record's transmit mode code.
struct SimulationCase {
    bool fsk;
    AddressKind address;
    int mode;
    const char* items; // item codes in reading order
};
// One row per case of interface, protocol and transmit mode.
constexpr SimulationCase kSimulationCases[] = {
    {false, AddressKind::Iec102, 1, "FN TT IF PR AH AL CMD BD TM TC TS LEN SB STP PAR"},
    {false, AddressKind::Iec102, 0, "FN TT IF PR AH AL CMD BD2 TM LEN SB STP PAR"},
    {true, AddressKind::Iec102, 1, "FN TT IF PR AH AL CMD TM TC TS BD FS CF DEV TXP RXP LEN SB STP PAR"},
    {true, AddressKind::Iec102, 0, "FN TT IF PR AH AL CMD TM BD FS CF DEV TXP RXP LEN SB STP PAR"},
    {false, AddressKind::Rtu, 1, "FN TT IF PR RTU CMD BD TM TC TS LEN SB STP PAR"},
    {false, AddressKind::Rtu, 0, "FN TT IF PR RTU CMD BD2 TM LEN SB STP PAR"},
    {true, AddressKind::Rtu, 1, "FN TT IF PR RTU CMD TM TC TS BD FS CF DEV TXP RXP LEN SB STP PAR"},
    {true, AddressKind::Rtu, 0, "FN TT IF PR RTU CMD TM BD FS CF DEV TXP RXP LEN SB STP PAR"},
    {false, AddressKind::None, 1, "FN TT IF PR CMD BD TM TC TS LEN SB STP PAR"},
    {false, AddressKind::None, 0, "FN TT IF PR CMD BD TM PAR LEN SB STP"},
    {true, AddressKind::None, 1, "FN TT IF PR CMD TM TC TS BD FS CF DEV TXP RXP LEN SB STP PAR"},
    {true, AddressKind::None, 0, "FN TT IF PR CMD TM BD FS CF DEV TXP RXP LEN SB STP PAR"},
    {false, AddressKind::SourceAim, 1, "FN TT IF PR SRC AIM CMD BD TM TC TS LEN SB STP PAR"},
    {false, AddressKind::SourceAim, 0, "FN TT IF PR SRC AIM CMD BD2 TM LEN SB STP PAR"},
    {true, AddressKind::SourceAim, 1, "FN TT IF PR SRC AIM CMD TM TC TS BD FS CF DEV TXP RXP LEN SB STP PAR"},
    {true, AddressKind::SourceAim, 0, "FN TT IF PR SRC AIM CMD TM BD FS CF DEV TXP RXP LEN SB STP PAR"},
};

// Exact match, so any other spelling counts as not FSK.
bool isFsk(const dv::TSetInfo& s)
{
    return s.Interface_type == QLatin1String("FSK");
}

// The engine's verdict texts (tc_texts.h), as the windows show them.
constexpr const char* kVerdicts[] = {
    QT_TRANSLATE_NOOP("QV4750Detail", "结果：报文正确"),
    QT_TRANSLATE_NOOP("QV4750Detail", "结果：报文错误"),
    QT_TRANSLATE_NOOP("QV4750Detail", "结果：报文无效"),
    QT_TRANSLATE_NOOP("QV4750Detail", "连接短帧"),
};

} // namespace

// Converts the whole string at once; if that fails it converts character by character, so only the
// characters GBK cannot encode become "?" and the rest survive.
std::string GbkText(const QString& text)
{
    if (const auto bytes = qv::toGbk(text))
        return bytes->toStdString();
    std::string out;
    for (const QChar c : text) {
        const auto bytes = qv::toGbk(QString(c));
        out += bytes ? bytes->toStdString() : std::string("?");
    }
    return out;
}

// Copies the bytes into a QByteArray and decodes them from GBK.
QString FromGbkText(std::string_view bytes)
{
    return qv::fromGbk(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

QString ModelName(int machineType)
{
    const char* model = modelOf(machineType);
    return model ? QString::fromLatin1(model) : QString();
}

// Model and one blank, e.g. "QV4750 " for type 37; empty for an unknown type, so no stray blank
// appears.
QString ModelCaptionPrefix(int machineType)
{
    const QString model = ModelName(machineType);
    return model.isEmpty() ? QString() : model + QLatin1Char(' ');
}

// Type 37 with "数据通道测试" and "20050430001" gives "QV4750 数据通道测试明细[20050430001]" when the caption is
// untranslated.
QString DetailCaption(int machineType, const QString& functionText, const QString& bianh)
{
    return ModelCaptionPrefix(machineType) + functionText + tr(kDetailOf) + bianh + QLatin1Char(']');
}

// Model, view and underscores, e.g. type 21 with view "X" gives "QV4755_X_"; empty when the type
// is unknown.
QString SaveNamePrefix(int machineType, std::string_view view)
{
    const char* model = modelOf(machineType);
    if (!model)
        return {};
    return QString::fromLatin1(model) + QLatin1Char('_') +
           QString::fromLatin1(view.data(), static_cast<qsizetype>(view.size())) + QLatin1Char('_');
}

// Drops control characters below 32 and the listed path characters, so "QV4750_" with "a/b" gives
// "QV4750_ab"; a result of "." or ".." becomes empty.
QString ProposedFileName(const QString& prefix, const QString& bianh)
{
    static const QString pathChars = QStringLiteral("/\\:*?\"<>|");
    QString name;
    for (const QChar c : prefix + bianh)
        if (c.unicode() >= 32 && !pathChars.contains(c))
            name += c;
    if (name == QLatin1String(".") || name == QLatin1String(".."))
        return {};
    return name;
}

// IEC102 and the two RTU protocols match by exact name; "无规约" means no address; any other protocol
// takes source and target addresses.
AddressKind SimulationAddressKind(const QString& protocol)
{
    if (protocol == QLatin1String("IEC102"))
        return AddressKind::Iec102;
    if (protocol == QLatin1String("SC1801") || protocol == QLatin1String("N4F"))
        return AddressKind::Rtu;
    if (IsNoProtocol(protocol))
        return AddressKind::None;
    return AddressKind::SourceAim;
}

bool IsNoProtocol(const QString& protocol)
{
    return protocol == QStringLiteral("无规约");
}

bool IsSouth103(const QString& protocol)
{
    return protocol == QStringLiteral("南方103");
}

// The no-protocol case gets the wider display of 63 characters.
int DisplayWidth(const QString& protocol)
{
    return IsNoProtocol(protocol) ? 63 : 44;
}

// Monitoring reports are 80 wide without a protocol and 50 otherwise; other views are 84, 56 for
// the two 101 protocols, and 54 for the rest.
int ReportWidth(std::string_view view, const QString& protocol)
{
    if (view == kMonitoring)
        return IsNoProtocol(protocol) ? 80 : 50;
    if (IsNoProtocol(protocol))
        return 84;
    if (protocol == QLatin1String("IEC101") || protocol == QStringLiteral("华东101"))
        return 56;
    return 54;
}

// The FSK polarity items follow the interface and the modulation items follow the baud rate;
// without FSK there are 11 items (slots 4–14), with FSK 14 (slots 4–17), and the remaining slots
// stay empty.
QStringList MonitoringSettingTexts(const dv::TPublicInfo& info, const dv::TSetInfo& s)
{
    QStringList texts = fixedSlots(info, kMonitoringSlots);
    QStringList items{tr(kMonFunction) + s.function_type, tr(kMonInterface) + s.Interface_type};
    if (isFsk(s))
        items << tr(kMonTxPolarity) + s.msg_data_logic_t << tr(kMonRxPolarity) + s.msg_data_logic;
    items << tr(kMonByteOrder) + s.msg_byte_logic << tr(kMonProtocol) + s.msg_rule_type
          << tr(kMonBaud) + s.Baud;
    if (isFsk(s))
        items << tr(kMonFskStandard) + s.Fsk_Stand << tr(kMonCentre) + s.center_frq
              << tr(kMonDeviation) + s.tiaozp_frq;
    items << tr(kMonDataLength) + s.pkt_data_len << tr(kMonStartBit) + QStringLiteral("1")
          << tr(kMonStopBits) + s.pkt_stop_bit << tr(kMonParity) + s.pkt_parity;
    for (int i = 0; i < items.size(); ++i)
        texts[kFirstItemSlot + i] = items[i];
    return texts;
}

// Converts to GBK, spaces the byte pairs, decodes, keeps the first 20 characters and always
// appends "...", even to a shorter command.
QString ShortCommandText(const QString& commandText)
{
    const std::string spaced = qv::tc::SpacePairs(GbkText(commandText));
    return FromGbkText(spaced).left(kShortCommandChars) + QStringLiteral("...");
}

// When no case matches, for example a transmit mode code other than 0 or 1, only the fixed slots
// are filled.
QStringList SimulationSettingTexts(const dv::TPublicInfo& info, const dv::TSetInfo& s,
                                   const QString& commandText)
{
    QStringList texts = fixedSlots(info, kSimulationSlots);
    const bool fsk = isFsk(s);
    const AddressKind address = SimulationAddressKind(s.msg_rule_type);
    const QString shortCommand = ShortCommandText(commandText);
    for (const SimulationCase& c : kSimulationCases) {
        if (c.fsk != fsk || c.address != address || c.mode != s.transmit_mode_code)
            continue;
        int slot = kFirstItemSlot;
        // Each code fills one slot with caption plus value, in the case's reading order.
        for (const QString& code : QString::fromLatin1(c.items).split(QLatin1Char(' '))) {
            const std::string key = code.toStdString();
            texts[slot++] = simulationCaption(key) + simulationValue(key, s, shortCommand);
        }
        // Only the first matching case is used.
        break;
    }
    return texts;
}

// Only verdicts whose translation differs are listed; all spaced forms come before all plain
// forms, e.g. "连接短帧" becomes "连 接 短 帧" followed later by "连接短帧".
std::vector<ShownVerdict> ShownVerdicts()
{
    std::vector<ShownVerdict> spaced;
    std::vector<ShownVerdict> plain;
    for (const char* verdict : kVerdicts) {
        const QString source = QString::fromUtf8(verdict);
        const QString shown = tr(verdict);
        // Untranslated verdicts give no pair, so nothing is replaced for them.
        if (shown == source)
            continue;
        // A spaced verdict: one blank after each character, the last one's
        // kept in the line.
        QStringList characters;
        for (const QChar c : source)
            characters << QString(c);
        spaced.push_back({characters.join(QLatin1Char(' ')), shown});
        plain.push_back({source, shown});
    }
    spaced.insert(spaced.end(), plain.begin(), plain.end());
    return spaced;
}

// Replaces every occurrence of each pair in list order; with no translations the text comes back
// unchanged.
QString WithShownVerdicts(QString text)
{
    for (const ShownVerdict& v : ShownVerdicts())
        text.replace(v.source, v.shown);
    return text;
}

// The error ratio is (invalid + error) / total, written with 15 significant digits before
// PercentText formats it. For example, a total of 8 with 1 error and 1 invalid passes "0.25". A
// total of 0 passes "0" and so avoids dividing by zero.
void StoreVerdictCount(dv::TBaoWeng& stats, const qv::tc::CaptureVerdictCount& count)
{
    const int total = count.total();
    stats.total_r_msgs = QString::number(total);
    stats.error_msgs = QString::number(count.error);
    stats.invalid_mags = QString::number(count.invalid);
    const QString ratio = total == 0 ? QStringLiteral("0")
                                     : QString::number(double(count.invalid + count.error) / total, 'g', 15);
    stats.msg_error_rate = TFormatDouble::PercentText(ratio);
}

// The record counts as a console record when the hardware version stored for its trimmed number
// equals the mark.
bool IsConsoleRecord()
{
    return GetDataFunc().GetHardwareVer(TPublicInfo.Bianh.trimmed()) == QLatin1String(kConsoleMark);
}

// Other records return false and leave TBaoWeng as loaded; console records have their verdicts
// counted from the GBK report text.
bool RecountCaptureStatistics(const QString& reportText)
{
    if (!IsConsoleRecord())
        return false;
    StoreVerdictCount(TBaoWeng, qv::tc::CountCaptureVerdicts(GbkText(reportText)));
    return true;
}

} // namespace tcview
