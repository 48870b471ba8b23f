/*
 * Renders the ADSL reports for machine types 16 and 18. Function code 0 gives a two-sheet
 * line-parameter report, 1 a BERT page and 2 a ping page; other codes write no body. Pages are
 * written top to bottom through the row_/col_ cursor. Each row writer fills one row and calls
 * EndRow, which moves to the next row at column 1; the threshold and alarm rows are instead built
 * from six WriteSpan calls that one EndRow then closes. Values come from the global records
 * TQv4730_setinnfo, TLine_basic_analysis, TTrans_annlysis, TLink_analysis, TAlarm_analysis,
 * TLine_BERT and TSata_analysis. Each page ends with CloseSheet.
 */
#include "adsl_report.h"

#include "adsl_layout.h"
#include "cell_model.h"
#include "report_texts.h"
#include "u_display_records.h"

#include <QCoreApplication>

namespace qv::reports {

namespace {

// Must equal the context in every QT_TRANSLATE_NOOP below, or translate() finds no entry and
// returns the source text unchanged.
constexpr const char* kAdslContext = "TReport_ADSL";

QString trAdsl(const char* source)
{
    return QCoreApplication::translate(kAdslContext, source);
}

// Report texts; "Вверх" is upstream, "Вниз" downstream.
namespace adsl_txt {
constexpr const char* kLineParams = QT_TRANSLATE_NOOP("TReport_ADSL", "Параметры линии");
constexpr const char* kAdslBert = QT_TRANSLATE_NOOP("TReport_ADSL", "ADSL误码");
constexpr const char* kTotalTime = QT_TRANSLATE_NOOP("TReport_ADSL", "Общее время:");
constexpr const char* kStandard = QT_TRANSLATE_NOOP("TReport_ADSL", "Стандарт линии:");
constexpr const char* kThresholds = QT_TRANSLATE_NOOP("TReport_ADSL", "Информация о порогах:");
constexpr const char* kDownRateLimit = QT_TRANSLATE_NOOP("TReport_ADSL", "Скорость данных от прибора:");
constexpr const char* kDownNoiseLimit = QT_TRANSLATE_NOOP("TReport_ADSL", "下行噪声容限：");
constexpr const char* kDownCapacityLimit = QT_TRANSLATE_NOOP("TReport_ADSL", "Емкость  данных от прибора:");
constexpr const char* kLineAnalysis = QT_TRANSLATE_NOOP("TReport_ADSL", "Анализ линии");
constexpr const char* kLineStatus = QT_TRANSLATE_NOOP("TReport_ADSL", "Состояние линии:");
constexpr const char* kChannels = QT_TRANSLATE_NOOP("TReport_ADSL", "Каналы тестов:");
constexpr const char* kParamAnalysis = QT_TRANSLATE_NOOP("TReport_ADSL", "Анализ параметров");
constexpr const char* kUp = QT_TRANSLATE_NOOP("TReport_ADSL", "Вверх");
constexpr const char* kDown = QT_TRANSLATE_NOOP("TReport_ADSL", "Вниз");
constexpr const char* kRates = QT_TRANSLATE_NOOP("TReport_ADSL", "Cкорости:");
constexpr const char* kMaxRates = QT_TRANSLATE_NOOP("TReport_ADSL", "Максимальные скорости:");
constexpr const char* kCapacity = QT_TRANSLATE_NOOP("TReport_ADSL", "Емкость:");
constexpr const char* kAttenuation = QT_TRANSLATE_NOOP("TReport_ADSL", "Затухание в линии:");
constexpr const char* kSnrMargin = QT_TRANSLATE_NOOP("TReport_ADSL", "Запас по соотношению сигнал/шум:");
constexpr const char* kTxPower = QT_TRANSLATE_NOOP("TReport_ADSL", "Мощность передатчика:");
constexpr const char* kBasicAnalysis = QT_TRANSLATE_NOOP("TReport_ADSL", "Основной анализ");
constexpr const char* kLos = QT_TRANSLATE_NOOP("TReport_ADSL", "Потеря сигнала:");
constexpr const char* kLof = QT_TRANSLATE_NOOP("TReport_ADSL", "LOF: ");
constexpr const char* kEs = QT_TRANSLATE_NOOP("TReport_ADSL", "ES:");
constexpr const char* kSes = QT_TRANSLATE_NOOP("TReport_ADSL", "SES:");
constexpr const char* kUas = QT_TRANSLATE_NOOP("TReport_ADSL", "UAS:");
constexpr const char* kFrameAnalysis = QT_TRANSLATE_NOOP("TReport_ADSL", "Анализ кадров");
constexpr const char* kSentFrames = QT_TRANSLATE_NOOP("TReport_ADSL", "Отправленные кадры:");
constexpr const char* kSfErr = QT_TRANSLATE_NOOP("TReport_ADSL", "SFErr");
constexpr const char* kRs = QT_TRANSLATE_NOOP("TReport_ADSL", "RS:");
constexpr const char* kRsCorr = QT_TRANSLATE_NOOP("TReport_ADSL", "RSCorr:");
constexpr const char* kRsUnCorr = QT_TRANSLATE_NOOP("TReport_ADSL", "非RS误码数：");
constexpr const char* kErrorAnalysis = QT_TRANSLATE_NOOP("TReport_ADSL", "Анализ ошибок");
constexpr const char* kCrc = QT_TRANSLATE_NOOP("TReport_ADSL", "CRC:");
constexpr const char* kDroppedCells = QT_TRANSLATE_NOOP("TReport_ADSL", "Сброшенные ячейки:");
constexpr const char* kBitErrors = QT_TRANSLATE_NOOP("TReport_ADSL", "Битовые ошибки:");
constexpr const char* kHec = QT_TRANSLATE_NOOP("TReport_ADSL", "HEC:");
constexpr const char* kOcd = QT_TRANSLATE_NOOP("TReport_ADSL", "OCD:");
constexpr const char* kNcd = QT_TRANSLATE_NOOP("TReport_ADSL", "NCD:");
constexpr const char* kTotalCells = QT_TRANSLATE_NOOP("TReport_ADSL", "信元总数：");
constexpr const char* kDataCells = QT_TRANSLATE_NOOP("TReport_ADSL", "数据信元：");
constexpr const char* kAlarmAnalysis = QT_TRANSLATE_NOOP("TReport_ADSL", "Анализ сигналов об авариях");
constexpr const char* kDownRateCount = QT_TRANSLATE_NOOP("TReport_ADSL", "下行传输速率超限：");
constexpr const char* kDownNoiseCount = QT_TRANSLATE_NOOP("TReport_ADSL", "下行噪声容限超限：");
constexpr const char* kDownCapacityCount = QT_TRANSLATE_NOOP("TReport_ADSL", "下行通道容量超限：");
// BERT page.
constexpr const char* kTotalBits = QT_TRANSLATE_NOOP("TReport_ADSL", "Общее количество бит:");
constexpr const char* kErrorBitRate = QT_TRANSLATE_NOOP("TReport_ADSL", "Количество битовых ошибок:");
// Ping page.
constexpr const char* kDestination = QT_TRANSLATE_NOOP("TReport_ADSL", "Назначение");
constexpr const char* kProtocol = QT_TRANSLATE_NOOP("TReport_ADSL", "Протокол:");
constexpr const char* kVpi = QT_TRANSLATE_NOOP("TReport_ADSL", "VPI：");
constexpr const char* kVci = QT_TRANSLATE_NOOP("TReport_ADSL", "VCI：");
constexpr const char* kPacketLength = QT_TRANSLATE_NOOP("TReport_ADSL", "包长度：");
constexpr const char* kDns = QT_TRANSLATE_NOOP("TReport_ADSL", "DNS：");
constexpr const char* kUserName = QT_TRANSLATE_NOOP("TReport_ADSL", "Имя пользователя:");
constexpr const char* kPassword = QT_TRANSLATE_NOOP("TReport_ADSL", "Пароль:");
constexpr const char* kWanIp = QT_TRANSLATE_NOOP("TReport_ADSL", "WAN IP：");
constexpr const char* kSubnetMask = QT_TRANSLATE_NOOP("TReport_ADSL", "Маска подсети:");
constexpr const char* kAddressMode = QT_TRANSLATE_NOOP("TReport_ADSL", "Режим IP адреса:");
constexpr const char* kGateway = QT_TRANSLATE_NOOP("TReport_ADSL", "Шлюз:");
constexpr const char* kLanTarget = QT_TRANSLATE_NOOP("TReport_ADSL", "IP адрес получателя:");
constexpr const char* kLanIp = QT_TRANSLATE_NOOP("TReport_ADSL", "LAN IP：");
constexpr const char* kStatistics = QT_TRANSLATE_NOOP("TReport_ADSL", "Анализ статистики");
constexpr const char* kSent = QT_TRANSLATE_NOOP("TReport_ADSL", "Отправить:");
constexpr const char* kReceived = QT_TRANSLATE_NOOP("TReport_ADSL", "Принято:");
constexpr const char* kLost = QT_TRANSLATE_NOOP("TReport_ADSL", "Потери:");
constexpr const char* kLossRate = QT_TRANSLATE_NOOP("TReport_ADSL", "Скорость потерь:");
} // namespace adsl_txt

// The last body row above the sign-off block (rows 33-38 of 40).
constexpr int kAdslLastBodyRow = 32;

// The ping type code of the WAN ping; every other code is a LAN ping.
constexpr int kWanPing = 1;

} // namespace

// Codes 0 and 1 get this report's own translated names; any other code falls back to the name the
// instrument stored in function_type. Code 1, for example, gives the model name, a space, the BERT
// name, then the test and report texts.
QString TReport_ADSL::TitleText()
{
    QString function;
    switch (TQv4730_setinnfo.function_type_code) {
    case 0:
        function = trAdsl(adsl_txt::kLineParams);
        break;
    case 1:
        function = trAdsl(adsl_txt::kAdslBert);
        break;
    default:
        function = TQv4730_setinnfo.function_type;
        break;
    }
    return TPublicInfo.model_name + QLatin1Char(' ') + function + ReportText(text::kTest) +
           ReportText(text::kReport);
}

void TReport_ADSL::WriteHeader()
{
    // Also called after NewSheet in WriteLineParamPage, so the second sheet carries the same
    // title.
    TFunctionReport::WriteHeader();
    cell_->SetCellText(1, 1, sheet_, TitleText());
}

void TReport_ADSL::WriteBody(int machineType, int functionCode)
{
    // Any other machine type, and any function code outside 0–2, leaves the body empty.
    if (machineType != 16 && machineType != 18)
        return;
    switch (functionCode) {
    case 0:
        WriteLineParamPage();
        break;
    case 1:
        WriteBertPage();
        break;
    case 2:
        WritePingPage();
        break;
    default:
        break;
    }
}

// Every row writer below ends here. Resetting col_ to 1 makes the next row start from the left
// edge.
void TReport_ADSL::EndRow()
{
    ++row_;
    col_ = 1;
}

// Writes label/value pairs in zones 1–4, then merges column 25 to the last column so that nothing
// after the fourth zone is left loose.
void TReport_ADSL::WriteFourZones(const QString& label1, const QString& value1, const QString& label2,
                                  const QString& value2)
{
    WriteZone(label1, 1);
    WriteZone(value1, 2);
    WriteZone(label2, 3);
    WriteZone(value2, 4);
    MergeColumns(25, LastColumn(), row_);
    EndRow();
}

// The two-zone form, with the merge starting at column 13 after the second zone.
void TReport_ADSL::WriteTwoZones(const QString& label, const QString& value)
{
    WriteZone(label, 1);
    WriteZone(value, 2);
    MergeColumns(13, LastColumn(), row_);
    EndRow();
}

// A bold span across the whole row. With an empty text it serves as a blank separator row, as on
// row 38.
void TReport_ADSL::WriteStrongRow(double size, const QString& text)
{
    WriteBoldSpan(1, LastColumn(), size, text, sheet_, row_);
    EndRow();
}

// Merges columns first..last on the current row and writes the text into the first cell. It does
// not call EndRow, so callers close the row.
void TReport_ADSL::WriteOver(int first, int last, const QString& text)
{
    MergeColumns(first, last, row_);
    WriteLabel(first, row_, text, sheet_);
}

// For values that may be long, such as the user name and password, which get columns 6 to the end
// instead of one zone.
void TReport_ADSL::WriteWideRow(const QString& label, const QString& text)
{
    WriteZone(label, 1);
    WriteOver(6, LastColumn(), text);
    EndRow();
}

// The start, stop and total time of the test, taken from TPublicInfo.
void TReport_ADSL::WriteTimeRow()
{
    WritePairRow(ReportText(text::kStartTime), TPublicInfo.start_time, ReportText(text::kStopTime),
                 TPublicInfo.stop_time, trAdsl(adsl_txt::kTotalTime), TPublicInfo.test_duration);
}

void TReport_ADSL::CloseSheet()
{
    // Merges from the current row down to row 32, so it must run after the last body row and
    // before the sign-off block.
    MergeRest(1, row_, kAdslLastBodyRow);
    WriteSignOffBlock(sheet_);
}

void TReport_ADSL::WriteLineParamPage()
{
    const auto& s = TQv4730_setinnfo;
    const auto& line = TLine_basic_analysis;
    const auto& tr = TTrans_annlysis;
    const auto& link = TLink_analysis;

    WriteSectionTitle(ReportText(text::kSettings));
    WriteTimeRow();
    WriteFourZones(ReportText(text::kFunction), s.function_type, trAdsl(adsl_txt::kStandard), s.adsl_stand);
    WriteSubTitle(trAdsl(adsl_txt::kThresholds));
    // The three downstream limits share one row as label/value span pairs in zones 1–6. EndRow
    // closes the row after the sixth span.
    WriteSpan(trAdsl(adsl_txt::kDownRateLimit), 1, 7);
    WriteSpan(s.down_trans_speed_limit, 2, 5);
    WriteSpan(trAdsl(adsl_txt::kDownNoiseLimit), 3, 7);
    WriteSpan(s.down_noise_admit_limit, 4, 5);
    WriteSpan(trAdsl(adsl_txt::kDownCapacityLimit), 5, 7);
    WriteSpan(s.down_chunnel_admit_limit, 6, 5);
    EndRow();
    WriteSectionTitle(ReportText(text::kResults));
    WriteSubTitle(trAdsl(adsl_txt::kLineAnalysis));
    // When UsesAdsl2Layout holds, the line row drops the channel field and shows only the mode and
    // status.
    if (UsesAdsl2Layout(s.adsl_stand_code, line.line_mode))
        WriteFourZones(trAdsl(adsl_txt::kStandard), line.line_mode, trAdsl(adsl_txt::kLineStatus),
                       line.line_status);
    else
        WritePairRow(trAdsl(adsl_txt::kStandard), line.line_mode, trAdsl(adsl_txt::kChannels),
                     line.line_channel, trAdsl(adsl_txt::kLineStatus), line.line_status);
    WriteSubTitle(trAdsl(adsl_txt::kParamAnalysis));
    // Upstream and downstream each get a bold heading row, followed by two rows of rates,
    // capacity, attenuation, SNR margin and power.
    WriteStrongRow(9, trAdsl(adsl_txt::kUp));
    WritePairRow(trAdsl(adsl_txt::kRates), tr.lin_bit_rates_up, trAdsl(adsl_txt::kMaxRates),
                 tr.lin_max_rates_up, trAdsl(adsl_txt::kCapacity), tr.line_capacity_up);
    WritePairRow(trAdsl(adsl_txt::kAttenuation), tr.line_atten_up, trAdsl(adsl_txt::kSnrMargin),
                 tr.line_SNR_up, trAdsl(adsl_txt::kTxPower), tr.line_tran_up);
    WriteStrongRow(9, trAdsl(adsl_txt::kDown));
    WritePairRow(trAdsl(adsl_txt::kRates), tr.lin_bit_rates_down, trAdsl(adsl_txt::kMaxRates),
                 tr.lin_max_rates_down, trAdsl(adsl_txt::kCapacity), tr.line_capacity_down);
    WritePairRow(trAdsl(adsl_txt::kAttenuation), tr.line_atten_down, trAdsl(adsl_txt::kSnrMargin),
                 tr.line_SNR_down, trAdsl(adsl_txt::kTxPower), tr.line_tran_down);
    WriteSubTitle(trAdsl(adsl_txt::kLineAnalysis));
    WriteStrongRow(10, trAdsl(adsl_txt::kBasicAnalysis));
    WriteFourZones(trAdsl(adsl_txt::kLos), link.line_LOS, trAdsl(adsl_txt::kLof), link.line_LOF);
    WriteStrongRow(9, trAdsl(adsl_txt::kUp));
    WritePairRow(trAdsl(adsl_txt::kEs), link.line_ES_up, trAdsl(adsl_txt::kSes), link.line_SES_up,
                 trAdsl(adsl_txt::kUas), link.line_UAS_up);
    WriteStrongRow(9, trAdsl(adsl_txt::kDown));
    WritePairRow(trAdsl(adsl_txt::kEs), link.line_ES_down, trAdsl(adsl_txt::kSes), link.line_SES_down,
                 trAdsl(adsl_txt::kUas), link.line_UAS_down);
    WriteStrongRow(10, trAdsl(adsl_txt::kFrameAnalysis));
    WriteStrongRow(9, trAdsl(adsl_txt::kUp));
    WritePairRow(trAdsl(adsl_txt::kSentFrames), link.line_SF_up, trAdsl(adsl_txt::kSfErr), link.line_SFErr_up,
                 trAdsl(adsl_txt::kRs), link.line_RS_up);
    WriteFourZones(trAdsl(adsl_txt::kRsCorr), link.line_RSCorr_up, trAdsl(adsl_txt::kRsUnCorr),
                   link.line_RSUnCorr_up);
    WriteStrongRow(9, trAdsl(adsl_txt::kDown));
    WritePairRow(trAdsl(adsl_txt::kSentFrames), link.line_SF_down, trAdsl(adsl_txt::kSfErr),
                 link.line_SFErr_down, trAdsl(adsl_txt::kRs), link.line_RS_down);
    WriteFourZones(trAdsl(adsl_txt::kRsCorr), link.line_RSCorr_down, trAdsl(adsl_txt::kRsUnCorr),
                   link.line_RSUnCorr_down);
    WriteStrongRow(10, trAdsl(adsl_txt::kErrorAnalysis));
    WriteFourZones(trAdsl(adsl_txt::kCrc), link.line_CRC, trAdsl(adsl_txt::kDroppedCells),
                   link.line_drop_cells_down);
    WriteStrongRow(9, trAdsl(adsl_txt::kUp));
    WritePairRow(trAdsl(adsl_txt::kBitErrors), link.line_bit_Errors_up, trAdsl(adsl_txt::kHec),
                 link.line_HEC_up, trAdsl(adsl_txt::kOcd), link.line_OCD_up);
    WritePairRow(trAdsl(adsl_txt::kNcd), link.line_NCD_up, trAdsl(adsl_txt::kTotalCells),
                 link.line_totoals_cells_up, trAdsl(adsl_txt::kDataCells), link.line_data_cells_up);
    WriteStrongRow(10, QString()); // row 38: stays blank

    // The rest of the error analysis goes on a new sheet. It gets its header again, then the
    // error-analysis heading is repeated before the downstream values.
    NewSheet();
    WriteHeader();
    WriteStrongRow(10, trAdsl(adsl_txt::kErrorAnalysis));
    WriteStrongRow(9, trAdsl(adsl_txt::kDown));
    WritePairRow(trAdsl(adsl_txt::kBitErrors), link.line_bit_Errors_down, trAdsl(adsl_txt::kHec),
                 link.line_HEC_down, trAdsl(adsl_txt::kOcd), link.line_OCD_down);
    WritePairRow(trAdsl(adsl_txt::kNcd), link.line_NCD_down, trAdsl(adsl_txt::kTotalCells),
                 link.line_totoals_cells_down, trAdsl(adsl_txt::kDataCells), link.line_data_cells_down);
    WriteSubTitle(trAdsl(adsl_txt::kAlarmAnalysis));
    const auto& alarm = TAlarm_analysis;
    // The alarm counts use the same six-span layout as the threshold row on the first sheet.
    WriteSpan(trAdsl(adsl_txt::kDownRateCount), 1, 7);
    WriteSpan(alarm.down_trans_speed_count, 2, 5);
    WriteSpan(trAdsl(adsl_txt::kDownNoiseCount), 3, 7);
    WriteSpan(alarm.down_noise_admit_count, 4, 5);
    WriteSpan(trAdsl(adsl_txt::kDownCapacityCount), 5, 7);
    WriteSpan(alarm.down_chunnel_admit_count, 6, 5);
    EndRow();
    CloseSheet();
}

// A single sheet: times and the function name, then total bits, bit errors and error rate on one
// row.
void TReport_ADSL::WriteBertPage()
{
    WriteSectionTitle(ReportText(text::kSettings));
    WriteTimeRow();
    WriteTwoZones(ReportText(text::kFunction), TQv4730_setinnfo.function_type);
    WriteSectionTitle(ReportText(text::kResults));
    WritePairRow(trAdsl(adsl_txt::kTotalBits), TLine_BERT.total_bits, trAdsl(adsl_txt::kBitErrors),
                 TLine_BERT.error_bits, trAdsl(adsl_txt::kErrorBitRate), TLine_BERT.error_bits_rate);
    CloseSheet();
}

namespace {

// "Назначение" + "(" + the destination mode + ")：".
QString DestinationCaption()
{
    // The caption carries the instrument's destination mode name and ends with a full-width colon,
    // like the VPI and VCI labels.
    return trAdsl(adsl_txt::kDestination) + QStringLiteral("(") + TQv4730_setinnfo.IP_dname_mode +
           QStringLiteral(")：");
}

bool DestinationIsDomain()
{
    // Mode code 0 shows the target IP address; any other code shows domain_name.
    return TQv4730_setinnfo.IP_dname_mode_code != 0;
}

} // namespace

// A domain name spans column 6 to the end. An IP address takes zone 2, and columns 13 onward are
// merged, the same shape as WriteTwoZones.
void TReport_ADSL::WriteDestinationRow()
{
    WriteZone(DestinationCaption(), 1);
    if (DestinationIsDomain()) {
        WriteOver(6, LastColumn(), TQv4730_setinnfo.domain_name);
    } else {
        WriteZone(TQv4730_setinnfo.wan_target_ip, 2);
        MergeColumns(13, LastColumn(), row_);
    }
    EndRow();
}

void TReport_ADSL::WritePingPage()
{
    const auto& s = TQv4730_setinnfo;
    WriteSectionTitle(ReportText(text::kSettings));
    WriteTimeRow();
    const QString function = QStringLiteral("PING(") + s.ping_type + QStringLiteral(")");
    const QString functionLabel = ReportText(text::kFunction);

    // The first two rows of the PPPoE, bridge and IPoA pages.
    const auto linkRows = [&] {
        // Captured by reference, so each call reads the current settings. VPI closes the first row
        // and DNS the second.
        WritePairRow(functionLabel, function, trAdsl(adsl_txt::kProtocol), s.protocol_type,
                     trAdsl(adsl_txt::kVpi), s.vpi);
        WritePairRow(trAdsl(adsl_txt::kVci), s.vci, trAdsl(adsl_txt::kPacketLength), s.ping_packets_len,
                     trAdsl(adsl_txt::kDns), s.wan_DNS);
    };

    // A WAN ping lays out its settings by protocol code; any other ping type code takes the LAN
    // branch.
    if (s.ping_type_code == kWanPing) {
        switch (s.protocol_type_code) {
        // PPPoE and PPPoA add the destination row and then the user name and password rows. Bridge
        // and IPoA instead put a WAN address row before the destination.
        case 0: // PPPoE
        case 1: // PPPoA
            linkRows();
            WriteDestinationRow();
            WriteWideRow(trAdsl(adsl_txt::kUserName), s.user_name);
            WriteWideRow(trAdsl(adsl_txt::kPassword), s.password);
            break;
        case 2: // bridge
            linkRows();
            WritePairRow(trAdsl(adsl_txt::kWanIp), s.wan_local_ip, trAdsl(adsl_txt::kSubnetMask),
                         s.wan_subnet_mask, trAdsl(adsl_txt::kAddressMode), s.ip_address_get_mothod);
            WriteDestinationRow();
            break;
        // MER has no VPI/VCI rows. Packet length joins the first row, and DNS and the destination
        // share the next row, with the destination in zone 3 and then zone 4 or columns 18 to the
        // end.
        case 3: // MER
            WritePairRow(functionLabel, function, trAdsl(adsl_txt::kProtocol), s.protocol_type,
                         trAdsl(adsl_txt::kPacketLength), s.ping_packets_len);
            WriteZone(trAdsl(adsl_txt::kDns), 1);
            WriteZone(s.wan_DNS, 2);
            WriteZone(DestinationCaption(), 3);
            if (DestinationIsDomain()) {
                WriteOver(18, LastColumn(), s.domain_name);
            } else {
                WriteZone(s.wan_target_ip, 4);
                MergeColumns(25, LastColumn(), row_);
            }
            EndRow();
            break;
        case 4: // IPoA
            linkRows();
            WritePairRow(trAdsl(adsl_txt::kWanIp), s.wan_local_ip, trAdsl(adsl_txt::kSubnetMask),
                         s.wan_subnet_mask, trAdsl(adsl_txt::kGateway), s.wan_gateway_ip);
            WriteDestinationRow();
            break;
        // Returning here also skips the results section and CloseSheet, so no rows are merged down
        // to 32 and no sign-off block is written.
        default:
            // A protocol the instrument does not name: settings title and times only.
            return;
        }
    } else {
        // LAN ping: the function, packet length and target share one row, then the local LAN
        // address and subnet mask follow on the next.
        WritePairRow(functionLabel, function, trAdsl(adsl_txt::kPacketLength), s.ping_packets_len,
                     trAdsl(adsl_txt::kLanTarget), s.lan_target_ip);
        WriteFourZones(trAdsl(adsl_txt::kLanIp), s.lan_local_ip, trAdsl(adsl_txt::kSubnetMask),
                       s.lan_subnet_mask);
    }

    const auto& stats = TSata_analysis;
    WriteSectionTitle(ReportText(text::kResults));
    WriteSubTitle(trAdsl(adsl_txt::kStatistics));
    // The sent, received and lost message counts share one row, and the loss rate follows across
    // two zones.
    WritePairRow(trAdsl(adsl_txt::kSent), stats.tx_msg, trAdsl(adsl_txt::kReceived), stats.respond_msg,
                 trAdsl(adsl_txt::kLost), stats.no_respond_msg);
    WriteTwoZones(trAdsl(adsl_txt::kLossRate), stats.los_msg_rate);
    CloseSheet();
}

} // namespace qv::reports
