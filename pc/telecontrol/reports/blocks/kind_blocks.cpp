/*
 * Fills report sheets with texts of the current record, each read through a short code from the
 * kValues table. Settings blocks are written from pair lists such as "F, E, I / P, AH, AL".
 * PairRows cuts a list into rows of codes. PlacePairRows looks each code up in kKindPairs for a
 * translated label and a value code, writes up to three pairs per row at kPairColumns and hides
 * the unused rows below. The simulation block takes its list from kSimulationCases by interface,
 * address kind and transmit mode; the monitoring block takes its list by interface alone. The
 * single-page fills write fixed cells from PageCell tables, and every write goes to sheet 0.
 */
#include "kind_blocks.h"

#include "capture_detail_texts.h"
#include "cell_model.h"
#include "tc_texts.h"
#include "u_display_records.h"

#include <QCoreApplication>

#include <span>

namespace qv::tc {

namespace {

// Must equal the context given to QT_TRANSLATE_NOOP in kKindPairs and kFirstPage, or tr finds no
// translation for their labels.
constexpr const char* kKindContext = "QV4750Report";

QString tr(const char* text)
{
    return QCoreApplication::translate(kKindContext, text);
}

// Everything the blocks write goes onto the first sheet.
constexpr int kSheet = 0;
constexpr int kShortCommandChars = 20;

// The command bytes are turned to text through GBK and cut to their first 20 characters, and "..."
// is always appended, even when nothing was cut.
QString shortCommand()
{
    const std::string spaced = SpaceHexPairs(tcview::GbkText(TBaoWeng.msg_data_con));
    return tcview::FromGbkText(spaced).left(kShortCommandChars) + QStringLiteral("...");
}

// A code and a function that reads its text; since the function runs at each lookup, values follow
// whatever record is current when the report is filled.
struct ValueRow {
    std::string_view code;
    QString (*text)();
};

// The texts of the current record, as the record browser loaded them (the
// level and the interval already carry their units).
const std::array<ValueRow, 54> kValues{{
    {"T1", [] { return TPublicInfo.start_time; }},
    {"T2", [] { return TPublicInfo.stop_time; }},
    {"T3", [] { return TPublicInfo.test_duration; }},
    {"F", [] { return TSetInfo.function_type; }},
    {"E", [] { return TSetInfo.emulational_type; }},
    {"I", [] { return TSetInfo.Interface_type; }},
    {"SA", [] { return TSetInfo.sync_async_mode; }},
    {"PT", [] { return TSetInfo.pattern; }},
    {"PO", [] { return TSetInfo.polarity; }},
    {"PR", [] { return TSetInfo.PBRS_Stand; }},
    {"EM", [] { return TSetInfo.insert_error_mode; }},
    {"ER", [] { return TSetInfo.insert_error_rate; }},
    {"LV", [] { return TSetInfo.Level; }},
    {"B", [] { return TSetInfo.Baud; }},
    {"FS", [] { return TSetInfo.Fsk_Stand; }},
    {"CF", [] { return TSetInfo.center_frq; }},
    {"FD", [] { return TSetInfo.tiaozp_frq; }},
    {"LEN", [] { return TSetInfo.pkt_data_len; }},
    {"SB", [] { return QStringLiteral("1"); }},
    {"STB", [] { return TSetInfo.pkt_stop_bit; }},
    {"PAR", [] { return TSetInfo.pkt_parity; }},
    {"BL", [] { return TSetInfo.msg_byte_logic; }},
    {"TP", [] { return TSetInfo.msg_data_logic_t; }},
    {"RP", [] { return TSetInfo.msg_data_logic; }},
    {"P", [] { return TSetInfo.msg_rule_type; }},
    {"AH", [] { return TSetInfo.equipment_addr_h; }},
    {"AL", [] { return TSetInfo.equipment_addr_l; }},
    {"SRC", [] { return TSetInfo.soruce_address; }},
    {"DST", [] { return TSetInfo.aim_address; }},
    {"TM", [] { return TSetInfo.transmit_mode; }},
    {"TC", [] { return TSetInfo.transmit_command; }},
    {"TS", [] { return TSetInfo.transmit_space; }},
    {"CMD", shortCommand},
    {"R1", [] { return TBasicAnalyse.Total_errors; }},
    {"R2", [] { return TBasicAnalyse.avg_error_rate; }},
    {"R3", [] { return TBasicAnalyse.Efs; }},
    {"R4", [] { return TBasicAnalyse.Bai_Efs; }},
    {"R5", [] { return TWanrnSecond.signal_loss; }},
    {"R6", [] { return TWanrnSecond.pattern_loss; }},
    {"R7", [] { return TG821Analyse.Ses; }},
    {"R8", [] { return TG821Analyse.Es; }},
    {"R9", [] { return TG821Analyse.Dm; }},
    {"R10", [] { return TG821Analyse.Unava; }},
    {"R11", [] { return TG821Analyse.Ses_Rate; }},
    {"R12", [] { return TG821Analyse.Es_Rate; }},
    {"R13", [] { return TG821Analyse.dm_rate; }},
    {"R14", [] { return TG821Analyse.Unava_Rate; }},
    {"LM", [] { return TDianPing.Level; }},
    {"M1", [] { return TBaoWeng.total_r_msgs; }},
    {"M2", [] { return TBaoWeng.error_msgs; }},
    {"M3", [] { return TBaoWeng.msg_error_rate; }},
    {"M4", [] { return TBaoWeng.invalid_mags; }},
    {"M5", [] { return TBaoWeng.lost_msgs; }},
    {"M6", [] { return TBaoWeng.msg_lost_rate; }},
}};

// Linear search over kValues; nullptr for an unknown code, which ReportValue turns into an empty
// text.
const ValueRow* findValue(std::string_view code)
{
    for (const ValueRow& row : kValues)
        if (row.code == code)
            return &row;
    return nullptr;
}

// Pair code, label and value code; several pairs share one value: RTU and DST both show DST, B1,
// B2 and B3 show B, SB1 and SB3 show SB, STB1 and STB3 show STB. These variants differ only in the
// blanks of their labels, so a case list picks the label spacing by code.
const std::array<ReportPair, 31> kKindPairs{{
    {"T1", QT_TRANSLATE_NOOP("QV4750Report", "开始时间："), "T1"},
    {"T2", QT_TRANSLATE_NOOP("QV4750Report", "结束时间："), "T2"},
    {"T3", QT_TRANSLATE_NOOP("QV4750Report", "测试周期："), "T3"},
    {"F", QT_TRANSLATE_NOOP("QV4750Report", "功能类型："), "F"},
    {"E", QT_TRANSLATE_NOOP("QV4750Report", "测试类型："), "E"},
    {"I", QT_TRANSLATE_NOOP("QV4750Report", "线路接口："), "I"},
    {"P", QT_TRANSLATE_NOOP("QV4750Report", "规约类型："), "P"},
    {"AH", QT_TRANSLATE_NOOP("QV4750Report", "地址高字节："), "AH"},
    {"AL", QT_TRANSLATE_NOOP("QV4750Report", "地址低字节："), "AL"},
    {"RTU", QT_TRANSLATE_NOOP("QV4750Report", "RTU地址："), "DST"},
    {"SRC", QT_TRANSLATE_NOOP("QV4750Report", "源 地 址："), "SRC"},
    {"DST", QT_TRANSLATE_NOOP("QV4750Report", "目的地址："), "DST"},
    {"CMD", QT_TRANSLATE_NOOP("QV4750Report", "命令编辑："), "CMD"},
    {"TM", QT_TRANSLATE_NOOP("QV4750Report", "发送方式："), "TM"},
    {"TC", QT_TRANSLATE_NOOP("QV4750Report", "发送报文："), "TC"},
    {"TS", QT_TRANSLATE_NOOP("QV4750Report", "发送间隔："), "TS"},
    {"LEN", QT_TRANSLATE_NOOP("QV4750Report", "数据长度："), "LEN"},
    {"PAR", QT_TRANSLATE_NOOP("QV4750Report", "奇偶校验："), "PAR"},
    {"FS", QT_TRANSLATE_NOOP("QV4750Report", "调制标准："), "FS"},
    {"CF", QT_TRANSLATE_NOOP("QV4750Report", "中心频率："), "CF"},
    {"FD", QT_TRANSLATE_NOOP("QV4750Report", "调制频偏："), "FD"},
    {"TP", QT_TRANSLATE_NOOP("QV4750Report", "发送移频极性："), "TP"},
    {"RP", QT_TRANSLATE_NOOP("QV4750Report", "接收移频极性："), "RP"},
    {"BL", QT_TRANSLATE_NOOP("QV4750Report", "字节高低位："), "BL"},
    {"B1", QT_TRANSLATE_NOOP("QV4750Report", "波 特  率 ："), "B"},
    {"B2", QT_TRANSLATE_NOOP("QV4750Report", "波  特  率："), "B"},
    {"B3", QT_TRANSLATE_NOOP("QV4750Report", "波 特 率："), "B"},
    {"SB1", QT_TRANSLATE_NOOP("QV4750Report", "起  始  位："), "SB"},
    {"SB3", QT_TRANSLATE_NOOP("QV4750Report", "起 始 位："), "SB"},
    {"STB1", QT_TRANSLATE_NOOP("QV4750Report", "停  止  位："), "STB"},
    {"STB3", QT_TRANSLATE_NOOP("QV4750Report", "停 止 位："), "STB"},
}};

using tcview::AddressKind;

// SimulationPairs matches all three of fsk, protocol and mode; mode is compared with the record's
// transmit_mode_code.
struct SimulationCase {
    bool fsk;
    AddressKind protocol; // IEC102; SC1801 and N4F; "无规约"; any other
    int mode;
    std::string_view pairs; // from row 5 on
};

// Each of the 16 rows is a different combination of interface, address kind and mode, so their
// order does not matter. Mode 1 lists carry TC and TS, mode 0 lists do not, and FSK lists add FS,
// CF, FD, TP and RP. No list has more than seven rows, the count that rows 5 to 11 of
// FillSimulationBlocks hold.
const std::array<SimulationCase, 16> kSimulationCases{{
    {false, AddressKind::Iec102, 1, "F, E, I / P, AH, AL / CMD, B1, TM / TC, TS, LEN / SB1, STB1, PAR"},
    {false, AddressKind::Iec102, 0, "F, E, I / P, AH, AL / CMD, B2, TM / LEN, SB1, STB1 / PAR"},
    {true, AddressKind::Iec102, 1,
     "F, E, I / P, AH, AL / CMD, TM, TC / TS, B1, FS / CF, FD, TP / RP, LEN, SB1 / STB1, PAR"},
    {true, AddressKind::Iec102, 0,
     "F, E, I / P, AH, AL / CMD, TM, B1 / FS, CF, FD / TP, RP, LEN / SB1, STB1, PAR"},
    {false, AddressKind::Rtu, 1, "F, E, I / P, RTU, CMD / B1, TM, TC / TS, LEN, SB1 / STB1, PAR"},
    {false, AddressKind::Rtu, 0, "F, E, I / P, RTU, CMD / B2, TM, LEN / SB1, STB1, PAR"},
    {true, AddressKind::Rtu, 1,
     "F, E, I / P, RTU, CMD / TM, TC, TS / B1, FS, CF / FD, TP, RP / LEN, SB1, STB1 / PAR"},
    {true, AddressKind::Rtu, 0, "F, E, I / P, RTU, CMD / TM, B1, FS / CF, FD, TP / RP, LEN, SB1 / STB1, PAR"},
    {true, AddressKind::SourceAim, 1,
     "F, E, I / P, SRC, DST / CMD, TM, TC / TS, B3, FS / CF, FD, TP / RP, LEN, SB3 / STB3, PAR"},
    {true, AddressKind::SourceAim, 0,
     "F, E, I / P, SRC, DST / CMD, TM, B3 / FS, CF, FD / TP, RP, LEN / SB3, STB3, PAR"},
    {true, AddressKind::None, 1,
     "F, E, I / P, CMD, TM / TC, TS, B3 / FS, CF, FD / TP, RP, LEN / SB3, STB3, PAR"},
    {true, AddressKind::None, 0, "F, E, I / P, CMD, TM / B3, FS, CF / FD, TP, RP / LEN, SB3, STB3 / PAR"},
    {false, AddressKind::SourceAim, 1, "F, E, I / P, SRC, DST / CMD, B3, TM / TC, TS, LEN / SB3, STB3, PAR"},
    {false, AddressKind::SourceAim, 0, "F, E, I / P, SRC, DST / CMD, B3, TM / LEN, SB3, STB3 / PAR"},
    {false, AddressKind::None, 1, "F, E, I / P, CMD, B3 / TM, TC, TS / LEN, SB3, STB3 / PAR"},
    {false, AddressKind::None, 0, "F, E, I / P, CMD, B3 / TM, LEN, SB3 / STB3, PAR"},
}};

// The monitoring block's pairs from row 5 on, by interface.
constexpr std::string_view kMonitorPairs = "F, I, BL / P, B3, LEN / SB3, STB3, PAR";
// Five rows against three for kMonitorPairs; FillMonitorBlocks gives rows 5 to 9, so this list
// fills them all while the other leaves rows 8 and 9 hidden.
constexpr std::string_view kMonitorFskPairs = "F, I, TP / RP, BL, P / B3, FS, CF / FD, LEN, SB3 / STB3, PAR";
// Row 4 of both settings blocks.
constexpr std::string_view kTimePairs = "T1, T2, T3";

// Written at column 30, row 49 by FillMonitorBlocks, translated there.
constexpr const char* kFirstPage = QT_TRANSLATE_NOOP("QV4750Report", "第 1 页");

// Exact, case-sensitive comparison without trimming, so "fsk" or " FSK" counts as another
// interface.
bool isFsk(const QString& interfaceText)
{
    return interfaceText == QLatin1String("FSK");
}

bool isNoProtocol(const QString& protocol)
{
    return tcview::IsNoProtocol(protocol);
}

// ---- Single-page reports ---------------------------------------------------

// A value cell of a single-page template; `async` cells only for an
// asynchronous record.
struct PageCell {
    int col;
    int row;
    std::string_view value;
    bool async = false;
};

// hideFirst and hideLast go to HideRows as one range with both ends included, and only for a
// synchronous record.
struct SinglePage {
    std::span<const PageCell> cells;
    // Of a synchronous record: cells cleared and rows hidden.
    std::span<const std::pair<int, int>> clearedWhenSync;
    int hideFirst;
    int hideLast;
};

// Values stand at columns 2, 5 and 8, one right of the template's label columns 1, 4 and 7. Rows 4
// to 10 are settings, 13 to 20 results and 22 the level, matching the FSK template whose results
// start at row 12.
constexpr PageCell kFskCells[] = {
    {2, 4, "T1"},        {5, 4, "T2"},         {8, 4, "T3"},        //
    {2, 5, "F"},         {5, 5, "I"},          {8, 5, "SA"},        //
    {2, 6, "PT"},        {5, 6, "PO"},         {8, 6, "PR"},        //
    {2, 7, "EM"},        {5, 7, "ER"},         {8, 7, "LV"},        //
    {2, 8, "FS"},        {5, 8, "CF"},         {8, 8, "FD"},        //
    {2, 9, "B"},         {5, 9, "LEN", true},  {8, 9, "PAR", true}, //
    {2, 10, "SB", true}, {5, 10, "STB", true},                      //
    {2, 13, "R1"},       {5, 13, "R3"},        {8, 13, "R4"},       //
    {2, 14, "R2"},                                                  //
    {2, 16, "R5"},       {5, 16, "R6"},                             //
    {2, 18, "R7"},       {5, 18, "R8"},        {8, 18, "R9"},       //
    {2, 19, "R11"},      {5, 19, "R12"},       {8, 19, "R13"},      //
    {2, 20, "R10"},      {5, 20, "R14"},                            //
    {2, 22, "LM"},
};
// The label cells of the asynchronous pairs (columns 4 and 7 of row 9, and row 10) plus the LEN
// value cell; the baud pair in row 9 stays, and row 10 is then hidden.
constexpr std::pair<int, int> kFskSyncCleared[] = {{4, 9}, {7, 9}, {5, 9}, {1, 10}, {4, 10}, {7, 10}};

constexpr PageCell kDataChannelCells[] = {
    {2, 4, "T1"},        {5, 4, "T2"},        {8, 4, "T3"},        //
    {2, 5, "F"},         {5, 5, "I"},         {8, 5, "SA"},        //
    {2, 6, "PT"},        {5, 6, "PO"},        {8, 6, "PR"},        //
    {2, 7, "EM"},        {5, 7, "ER"},        {8, 7, "B"},         //
    {2, 8, "SB", true},  {5, 8, "STB", true}, {8, 8, "PAR", true}, //
    {2, 9, "LEN", true},                                           //
    {2, 12, "R1"},       {5, 12, "R3"},       {8, 12, "R4"},       //
    {2, 13, "R2"},                                                 //
    {2, 15, "R5"},       {5, 15, "R6"},                            //
    {2, 17, "R7"},       {5, 17, "R8"},       {8, 17, "R9"},       //
    {2, 18, "R11"},      {5, 18, "R12"},      {8, 18, "R13"},      //
    {2, 19, "R10"},      {5, 19, "R14"},
};
// The LEN label in row 9 and the three labels of row 8; both rows are then hidden.
constexpr std::pair<int, int> kDataChannelSyncCleared[] = {{1, 9}, {1, 8}, {4, 8}, {7, 8}};

constexpr SinglePage kFskPage{kFskCells, kFskSyncCleared, 10, 10};
constexpr SinglePage kDataChannelPage{kDataChannelCells, kDataChannelSyncCleared, 8, 9};

// A synchronous record writes only cells without the async flag, clears the listed cells and hides
// the page's rows; an asynchronous one writes every cell and returns before any clearing or
// hiding.
void fillSinglePage(wb::TCell& cell, const SinglePage& page)
{
    // Only the trimmed SA text equal to this value counts as asynchronous; any other text, an
    // empty one included, is treated as synchronous.
    const bool async = ReportValue("SA").trimmed() == QStringLiteral("异步");
    for (const PageCell& c : page.cells)
        if (async || !c.async)
            cell.SetCellText(c.col, c.row, kSheet, ReportValue(c.value));
    if (async)
        return;
    for (const auto& [col, row] : page.clearedWhenSync)
        cell.SetCellText(col, row, kSheet, QString());
    cell.HideRows(page.hideFirst, page.hideLast, kSheet);
}

// Removes blanks only, not tabs or line breaks, from both ends.
std::string_view trimmed(std::string_view s)
{
    while (!s.empty() && s.front() == ' ')
        s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    return s;
}

// Always gives at least one part and keeps empty ones: "A,,B" gives "A", "" and "B", and a
// trailing separator gives a trailing empty part. Each part is trimmed.
std::vector<std::string_view> split(std::string_view s, char at)
{
    std::vector<std::string_view> parts;
    for (std::size_t from = 0;;) {
        const std::size_t to = s.find(at, from);
        parts.push_back(trimmed(s.substr(from, to == std::string_view::npos ? s.npos : to - from)));
        if (to == std::string_view::npos)
            return parts;
        from = to + 1;
    }
}

} // namespace

QString ReportValue(std::string_view code)
{
    const ValueRow* row = findValue(code);
    return row ? row->text() : QString();
}

bool IsReportValueCode(std::string_view code)
{
    return findValue(code) != nullptr;
}

const ReportPair* FindReportPair(std::string_view code)
{
    for (const ReportPair& pair : kKindPairs)
        if (pair.code == code)
            return &pair;
    return nullptr;
}

QString ReportPairLabel(const ReportPair& pair)
{
    return tr(pair.label);
}

// A blank list gives no rows at all rather than one row with an empty code. Example: "T1, T2, T3 /
// F, E, I" gives {T1, T2, T3} and {F, E, I}.
std::vector<std::vector<std::string_view>> PairRows(std::string_view list)
{
    std::vector<std::vector<std::string_view>> rows;
    if (trimmed(list).empty())
        return rows;
    for (std::string_view row : split(list, '/'))
        rows.push_back(split(row, ','));
    return rows;
}

// Each written row sets all three pairs, and a missing or unknown code clears both of its cells.
// Example: "P, RTU, CMD / PAR" from row 5 with lastRow 9 writes rows 5 and 6 (row 6 only in its
// first slot), hides 7 to 9 and returns 6. A list with more rows than fit is still written past
// lastRow.
int PlacePairRows(wb::TCell& cell, std::string_view list, int firstRow, int lastRow)
{
    // Starting one above firstRow makes an empty list return firstRow - 1 and hide every row from
    // firstRow to lastRow.
    int row = firstRow - 1;
    for (const std::vector<std::string_view>& pairs : PairRows(list)) {
        ++row;
        for (std::size_t i = 0; i < kPairColumns.size(); ++i) {
            const auto [labelCol, valueCol] = kPairColumns[i];
            const ReportPair* pair = i < pairs.size() ? FindReportPair(pairs[i]) : nullptr;
            cell.SetCellText(labelCol, row, kSheet, pair ? ReportPairLabel(*pair) : QString());
            cell.SetCellText(valueCol, row, kSheet, pair ? ReportValue(pair->value) : QString());
        }
    }
    for (int hidden = row + 1; hidden <= lastRow; ++hidden)
        cell.HideRows(hidden, hidden, kSheet);
    return row;
}

// The protocol text is first reduced to an address kind, so protocols of the same kind share a
// layout; an empty result makes PlacePairRows hide the rows instead.
std::string_view SimulationPairs(bool fskInterface, const QString& protocol, int transmitMode)
{
    const AddressKind kind = tcview::SimulationAddressKind(protocol);
    for (const SimulationCase& c : kSimulationCases)
        if (c.fsk == fskInterface && c.protocol == kind && c.mode == transmitMode)
            return c.pairs;
    return {};
}

// Clears texts from column 1 to the sheet's last column over firstRow to lastRow, so a shorter
// layout leaves nothing of an earlier fill.
void FrameSettingsBlock(wb::TCell& cell, int firstRow, int lastRow)
{
    cell.ResetRange(1, firstRow, cell.GetColumnCount(kSheet), lastRow, kSheet, wb::ResetTexts);
}

// Row firstRow takes the time pairs, and since lastRow equals firstRow there, nothing is hidden.
// The interface's list fills from firstRow + 1 and hides what it leaves up to lastRow.
void WriteMonitorSettings(wb::TCell& cell, const QString& interfaceText, int firstRow, int lastRow)
{
    FrameSettingsBlock(cell, firstRow, lastRow);
    PlacePairRows(cell, kTimePairs, firstRow, firstRow);
    PlacePairRows(cell, isFsk(interfaceText) ? kMonitorFskPairs : kMonitorPairs, firstRow + 1, lastRow);
}

void WriteMonitorStatistics(wb::TCell& cell, std::string_view, const QString& protocol, int row)
{
    // Without a protocol there are no frame statistics: their caption, row
    // and the row after go.
    if (isNoProtocol(protocol)) {
        // With row 12 from FillMonitorBlocks, rows 11 to 13 are hidden.
        cell.HideRows(row - 1, row + 1, kSheet);
        return;
    }
    // Columns 5, 13, 22 and 30 take M1, M2, M4 and M3, in that order.
    const std::pair<int, const char*> values[] = {{5, "M1"}, {13, "M2"}, {22, "M4"}, {30, "M3"}};
    for (const auto& [col, code] : values)
        cell.SetCellText(col, row, kSheet, ReportValue(code));
}

// lastRow comes before firstRow: FillSimulationBlocks passes 11 then 4, putting the time pairs on
// row 4 and the case list on rows 5 to 11.
void WriteSimulationSettings(wb::TCell& cell, const QString& interfaceText, const QString& protocol,
                             int lastRow, int firstRow, int transmitMode)
{
    FrameSettingsBlock(cell, firstRow, lastRow);
    PlacePairRows(cell, kTimePairs, firstRow, firstRow);
    // No case: only the time row shows.
    PlacePairRows(cell, SimulationPairs(isFsk(interfaceText), protocol, transmitMode), firstRow + 1, lastRow);
}

void WriteSimulationStatistics(wb::TCell& cell, const QString& protocol, int row)
{
    // Unlike the monitoring statistics, no row is hidden here; the cells keep whatever the
    // template holds.
    if (isNoProtocol(protocol))
        return;
    // Row takes M1, M2 and M3; row + 1 takes M4, M5 and M6; both use columns 5, 16 and 29.
    const std::pair<int, const char*> rows[][3] = {{{5, "M1"}, {16, "M2"}, {29, "M3"}},
                                                   {{5, "M4"}, {16, "M5"}, {29, "M6"}}};
    for (int i = 0; i < 2; ++i)
        for (const auto& [col, code] : rows[i])
            cell.SetCellText(col, row + i, kSheet, ReportValue(code));
}

void FillFskPage(wb::TCell& cell)
{
    fillSinglePage(cell, kFskPage);
}

void FillDataChannelPage(wb::TCell& cell)
{
    fillSinglePage(cell, kDataChannelPage);
}

void FillMonitorBlocks(wb::TCell& cell)
{
    // Settings on rows 4 to 9, from the record's interface text (I); the protocol (P) decides the
    // statistics on row 12.
    WriteMonitorSettings(cell, ReportValue("I"), 4, 9);
    WriteMonitorStatistics(cell, ViewMonitoring, ReportValue("P"), 12);
    cell.SetCellText(30, 49, kSheet, tr(kFirstPage));
}

void FillSimulationBlocks(wb::TCell& cell)
{
    // The mode is the record's transmit_mode_code, and only 0 and 1 match a case; any other value
    // leaves only the time row. Statistics go on rows 14 and 15.
    WriteSimulationSettings(cell, ReportValue("I"), ReportValue("P"), 11, 4, TSetInfo.transmit_mode_code);
    WriteSimulationStatistics(cell, ReportValue("P"), 14);
}

} // namespace qv::tc
