/*
 * Checks TReport_ADSL, the QV4730 report, against the record globals that the report reads. SetUp
 * clears these records, opens a record, sets the public info and writes each text field's own name
 * into it, or an L-index for the link counters, so a page shows which field landed in which cell.
 * run stores the function code in TQv4730_setinnfo as well as passing it to Run. The tests then
 * compare texts and merged blocks through check, the zone builders pairRow and fourZones, and
 * helpers for strong rows, the sign-off and the empty closing block. The cases cover the two-page
 * line-parameter report, the line-state row, the title by code, the BERT and ping pages, other
 * machine types and the report windows.
 */
#include "adsl_report.h"
#include "report_dispatch.h"
#include "report_fixture.h"
#include "report_windows.h"

#include <vector>

namespace {

using qv::reports::TReport_ADSL;

// One expected cell: its text and the columns its merged block spans.
struct Expect {
    // sheet counts from 0; first..last is the column span of the merged block on that single row,
    // and the text is read at column first.
    int sheet;
    int row;
    int first;
    int last;
    const char* text;
};

class AdslReportTest : public ReportTest {
  protected:
    void SetUp() override
    {
        ReportTest::SetUp();
        // Each record the pages read is cleared first, so any code a test doesn't set starts from
        // the cleared state and not from another test's value.
        dv::ClearRecord(TQv4730_setinnfo);
        dv::ClearRecord(TLine_basic_analysis);
        dv::ClearRecord(TTrans_annlysis);
        dv::ClearRecord(TLink_analysis);
        dv::ClearRecord(TAlarm_analysis);
        dv::ClearRecord(TLine_BERT);
        dv::ClearRecord(TSata_analysis);
        openRecord(QStringLiteral("20240507004"), 16);
        // The model name begins every title, for example "QV4730 Параметры линии Тест Отчет".
        // record_name appears at (30,3), and the three times fill row 5 of every page.
        TPublicInfo.model_name = QStringLiteral("QV4730");
        TPublicInfo.record_name = QStringLiteral("adsl-1");
        TPublicInfo.start_time = QStringLiteral("start");
        TPublicInfo.stop_time = QStringLiteral("stop");
        TPublicInfo.test_duration = QStringLiteral("dur");
        FillFieldNames();
    }
    void TearDown() override
    {
        dv::ClearRecord(TQv4730_setinnfo);
        dv::ClearRecord(TLine_basic_analysis);
        ReportTest::TearDown();
    }

    // Every text field holds its own name, so a page shows which field
    // landed in which cell.
    static void FillFieldNames()
    {
        auto& s = TQv4730_setinnfo;
        s.function_type = S("function_type");
        s.adsl_stand = S("adsl_stand");
        // The limit fields hold unit-bearing texts, which the page prints as they are.
        s.down_trans_speed_limit = S("1024kbps");
        s.down_noise_admit_limit = S("6dB");
        s.down_chunnel_admit_limit = S("80%");
        s.ping_type = S("ping_type");
        s.IP_dname_mode = S("IP");
        s.protocol_type = S("protocol_type");
        s.ping_packets_len = S("64bytes");
        s.domain_name = S("domain_name");
        s.lan_target_ip = S("lan_target_ip");
        s.lan_local_ip = S("lan_local_ip");
        s.lan_subnet_mask = S("lan_subnet_mask");
        s.wan_target_ip = S("wan_target_ip");
        s.wan_local_ip = S("wan_local_ip");
        s.wan_gateway_ip = S("wan_gateway_ip");
        s.wan_subnet_mask = S("wan_subnet_mask");
        s.wan_DNS = S("wan_DNS");
        s.vpi = S("vpi");
        s.vci = S("vci");
        s.user_name = S("user_name");
        s.password = S("********");
        s.ip_address_get_mothod = S("ip_method");
        auto& l = TLine_basic_analysis;
        l.line_mode = S("G.DMT");
        l.line_channel = S("FAST");
        l.line_status = S("line_status");
        auto& t = TTrans_annlysis;
        t.lin_bit_rates_up = S("rate_up");
        t.lin_bit_rates_down = S("rate_down");
        t.lin_max_rates_up = S("max_up");
        t.lin_max_rates_down = S("max_down");
        t.line_capacity_up = S("cap_up");
        t.line_capacity_down = S("cap_down");
        t.line_atten_up = S("atten_up");
        t.line_atten_down = S("atten_down");
        t.line_SNR_up = S("snr_up");
        t.line_SNR_down = S("snr_down");
        t.line_tran_up = S("tran_up");
        t.line_tran_down = S("tran_down");
        auto& k = TLink_analysis;
        // The 32 link counters are filled in this order as L0..L31. An expectation such as L20
        // therefore names line_CRC, and reordering this list changes every L-number the page tests
        // expect.
        QString* linkFields[] = {
            &k.line_LOS,
            &k.line_LOF,
            &k.line_ES_up,
            &k.line_ES_down,
            &k.line_SES_up,
            &k.line_SES_down,
            &k.line_UAS_up,
            &k.line_UAS_down,
            &k.line_SF_up,
            &k.line_SF_down,
            &k.line_SFErr_up,
            &k.line_SFErr_down,
            &k.line_RS_up,
            &k.line_RS_down,
            &k.line_RSCorr_up,
            &k.line_RSCorr_down,
            &k.line_RSUnCorr_up,
            &k.line_RSUnCorr_down,
            &k.line_bit_Errors_up,
            &k.line_bit_Errors_down,
            &k.line_CRC,
            &k.line_HEC_up,
            &k.line_HEC_down,
            &k.line_OCD_up,
            &k.line_OCD_down,
            &k.line_NCD_up,
            &k.line_NCD_down,
            &k.line_totoals_cells_up,
            &k.line_totoals_cells_down,
            &k.line_data_cells_up,
            &k.line_data_cells_down,
            &k.line_drop_cells_down,
        };
        for (std::size_t i = 0; i < std::size(linkFields); ++i)
            *linkFields[i] = QStringLiteral("L%1").arg(i);
        TAlarm_analysis.down_trans_speed_count = S("cnt_rate");
        TAlarm_analysis.down_noise_admit_count = S("cnt_noise");
        TAlarm_analysis.down_chunnel_admit_count = S("cnt_cap");
        TLine_BERT.total_bits = S("total_bits");
        TLine_BERT.error_bits = S("error_bits");
        TLine_BERT.error_bits_rate = S("error_rate");
        TSata_analysis.tx_msg = S("tx");
        TSata_analysis.respond_msg = S("rx");
        TSata_analysis.no_respond_msg = S("lost");
        TSata_analysis.los_msg_rate = S("loss%");
    }

    void run(int machineType, int functionCode)
    {
        // The code is stored in the record too. TitleFollowsTheFunctionCode shows that TitleText,
        // which takes no argument, gives the same title as the page for the code stored here.
        TQv4730_setinnfo.function_type_code = functionCode;
        TReport_ADSL report(&cell);
        report.Run(machineType, functionCode);
    }

    void check(const std::vector<Expect>& cells)
    {
        // Each expectation reads the text at the block's first column and requires the merged
        // block to span exactly first..last on that row.
        for (const Expect& e : cells) {
            SCOPED_TRACE(testing::Message() << "sheet " << e.sheet << " row " << e.row << " col " << e.first);
            EXPECT_EQ(text(e.first, e.row, e.sheet), S(e.text));
            EXPECT_EQ(block(e.first, e.row, e.sheet), span(e.first, e.row, e.last, e.row));
        }
    }
    // Six zones of a pair row.
    static std::vector<Expect> pairRow(int sheet, int row, const char* a, const char* b, const char* c,
                                       const char* d, const char* e, const char* f)
    {
        // The six zones alternate label and value over columns 1-5, 6-12, 13-17, 18-24, 25-29 and
        // 30-36.
        return {{sheet, row, 1, 5, a},   {sheet, row, 6, 12, b},  {sheet, row, 13, 17, c},
                {sheet, row, 18, 24, d}, {sheet, row, 25, 29, e}, {sheet, row, 30, 36, f}};
    }
    // Zones 1-4 and the blank 25-36.
    static std::vector<Expect> fourZones(int sheet, int row, const char* a, const char* b, const char* c,
                                         const char* d)
    {
        // The first four zones of pairRow, with columns 25-36 as one empty cell, as WriteFourZones
        // leaves them.
        return {{sheet, row, 1, 5, a},
                {sheet, row, 6, 12, b},
                {sheet, row, 13, 17, c},
                {sheet, row, 18, 24, d},
                {sheet, row, 25, 36, ""}};
    }
    void expectStrong(int sheet, int row, double size, const char* label)
    {
        // A strong row spans columns 1-36 with fontStyle 2 at the given size; the empty size-10
        // row 38 of the first page is checked through this helper too.
        SCOPED_TRACE(testing::Message() << "strong row " << row);
        EXPECT_EQ(text(1, row, sheet), S(label));
        EXPECT_EQ(block(1, row, sheet), span(1, row, 36, row));
        EXPECT_EQ(at(1, row, sheet).fontSize, size);
        EXPECT_EQ(at(1, row, sheet).fontStyle, 2);
    }
    void expectSignOff(int sheet, bool present)
    {
        // present true requires both sign-off labels, at rows 33 and 38, and false requires
        // neither. The first line-parameter page uses rows up to 38 for its tables, so it has no
        // sign-off.
        EXPECT_EQ(text(1, 33, sheet) == S("Имя проекта:"), present) << sheet;
        EXPECT_EQ(text(1, 38, sheet) == S("Подпись. Дата.:"), present) << sheet;
    }
    // Rows first..32 merged into one empty block from column 1.
    void expectEmptyBlock(int sheet, int first)
    {
        // The closing block runs from the first free row down to row 32, just above the sign-off
        // at row 33.
        EXPECT_EQ(block(1, first, sheet), span(1, first, 36, 32));
        EXPECT_TRUE(text(1, first, sheet).isEmpty());
    }
};

std::vector<Expect> operator+(std::vector<Expect> a, const std::vector<Expect>& b)
{
    // The lists are concatenated by value, so the results of pairRow and fourZones chain with +.
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST_F(AdslReportTest, LineParameterRecordFillsTwoPages)
{
    // Function 0 of type 16 spreads over two sheets. Sheet 0 runs to row 38 without a sign-off;
    // sheet 1 repeats the header, finishes the downstream error rows and the alarm counters, then
    // closes with the empty block and the sign-off.
    run(16, 0);
    ASSERT_EQ(cell.GetSheetCount(), 2);

    for (int sheet : {0, 1}) {
        EXPECT_EQ(text(1, 1, sheet), S("QV4730 Параметры линии Тест Отчет"));
        EXPECT_EQ(at(1, 1, sheet).fontSize, 18);
        EXPECT_EQ(text(1, 3, sheet), S("Время печати:"));
        EXPECT_EQ(text(18, 3, sheet), S("20240507004"));
        EXPECT_EQ(text(30, 3, sheet), S("adsl-1"));
    }
    EXPECT_EQ(text(1, 4), S("Настройки:"));
    EXPECT_EQ(at(1, 4).fontSize, 12);
    EXPECT_EQ(text(1, 7), S("Информация о порогах:"));
    EXPECT_EQ(at(1, 7).fontSize, 10);
    EXPECT_EQ(text(1, 9), S("Результаты:"));
    EXPECT_EQ(text(1, 10), S("Анализ линии"));
    EXPECT_EQ(text(1, 12), S("Анализ параметров"));
    EXPECT_EQ(text(1, 19), S("Анализ линии"));

    // Rows 8 and, on sheet 1, row 9 split their zones as 7-5 (1-7, 8-12, 13-19, 20-24, 25-31,
    // 32-36) rather than pairRow's 5-7, which leaves room for the longer labels.
    check(pairRow(0, 5, "Время начала:", "start", "Время окончания:", "stop", "Общее время:", "dur") +
          fourZones(0, 6, "Функция:", "function_type", "Стандарт линии:", "adsl_stand") +
          std::vector<Expect>{{0, 8, 1, 7, "Скорость данных от прибора:"},
                              {0, 8, 8, 12, "1024kbps"},
                              {0, 8, 13, 19, "下行噪声容限："},
                              {0, 8, 20, 24, "6dB"},
                              {0, 8, 25, 31, "Емкость  данных от прибора:"},
                              {0, 8, 32, 36, "80%"}} +
          pairRow(0, 11, "Стандарт линии:", "G.DMT", "Каналы тестов:", "FAST",
                  "Состояние линии:", "line_status") +
          pairRow(0, 14, "Cкорости:", "rate_up", "Максимальные скорости:", "max_up", "Емкость:", "cap_up") +
          pairRow(0, 15, "Затухание в линии:", "atten_up", "Запас по соотношению сигнал/шум:", "snr_up",
                  "Мощность передатчика:", "tran_up") +
          pairRow(0, 17, "Cкорости:", "rate_down", "Максимальные скорости:", "max_down",
                  "Емкость:", "cap_down") +
          pairRow(0, 18, "Затухание в линии:", "atten_down", "Запас по соотношению сигнал/шум:", "snr_down",
                  "Мощность передатчика:", "tran_down") +
          fourZones(0, 21, "Потеря сигнала:", "L0", "LOF: ", "L1") +
          pairRow(0, 23, "ES:", "L2", "SES:", "L4", "UAS:", "L6") +
          pairRow(0, 25, "ES:", "L3", "SES:", "L5", "UAS:", "L7") +
          pairRow(0, 28, "Отправленные кадры:", "L8", "SFErr", "L10", "RS:", "L12") +
          fourZones(0, 29, "RSCorr:", "L14", "非RS误码数：", "L16") +
          pairRow(0, 31, "Отправленные кадры:", "L9", "SFErr", "L11", "RS:", "L13") +
          fourZones(0, 32, "RSCorr:", "L15", "非RS误码数：", "L17") +
          fourZones(0, 34, "CRC:", "L20", "Сброшенные ячейки:", "L31") +
          pairRow(0, 36, "Битовые ошибки:", "L18", "HEC:", "L21", "OCD:", "L23") +
          pairRow(0, 37, "NCD:", "L25", "信元总数：", "L27", "数据信元：", "L29"));
    // Direction headers are strong rows of size 9 and section headers strong rows of size 10; an
    // empty size-10 row at 38 ends the first sheet.
    for (auto [row, size, label] : {std::tuple{13, 9.0, "Вверх"},
                                    {16, 9.0, "Вниз"},
                                    {20, 10.0, "Основной анализ"},
                                    {22, 9.0, "Вверх"},
                                    {24, 9.0, "Вниз"},
                                    {26, 10.0, "Анализ кадров"},
                                    {27, 9.0, "Вверх"},
                                    {30, 9.0, "Вниз"},
                                    {33, 10.0, "Анализ ошибок"},
                                    {35, 9.0, "Вверх"},
                                    {38, 10.0, ""}})
        expectStrong(0, row, size, label);
    expectSignOff(0, false);

    // The second page: the downstream error rows and the alarm counters.
    expectStrong(1, 4, 10, "Анализ ошибок");
    expectStrong(1, 5, 9, "Вниз");
    check(pairRow(1, 6, "Битовые ошибки:", "L19", "HEC:", "L22", "OCD:", "L24") +
          pairRow(1, 7, "NCD:", "L26", "信元总数：", "L28", "数据信元：", "L30") +
          std::vector<Expect>{{1, 8, 1, 36, "Анализ сигналов об авариях"},
                              {1, 9, 1, 7, "下行传输速率超限："},
                              {1, 9, 8, 12, "cnt_rate"},
                              {1, 9, 13, 19, "下行噪声容限超限："},
                              {1, 9, 20, 24, "cnt_noise"},
                              {1, 9, 25, 31, "下行通道容量超限："},
                              {1, 9, 32, 36, "cnt_cap"}});
    expectEmptyBlock(1, 10);
    expectSignOff(1, true);

    // Each footer counts the sheets, with two spaces before "из". The report leaves sheet 0
    // current.
    EXPECT_EQ(text(1, 39, 0), S("Страница 1  из 2"));
    EXPECT_EQ(text(1, 39, 1), S("Страница 2  из 2"));
    EXPECT_EQ(cell.GetCurrentSheet(), 0);
}

TEST_F(AdslReportTest, LineStateRowFollowsTheAdsl2Layout)
{
    const struct {
        int standard;
        const char* mode;
        bool adsl2;
    } cases[] = {{0, "ADSL2+", true}, {1, "--", true}, {0, "G.DMT", false}, {0, "--", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        cell.Clear();
        TQv4730_setinnfo.adsl_stand_code = c.standard;
        TLine_basic_analysis.line_mode = S(c.mode);
        run(18, 0);
        if (c.adsl2)
            check(fourZones(0, 11, "Стандарт линии:", c.mode, "Состояние линии:", "line_status"));
        else
            check(pairRow(0, 11, "Стандарт линии:", c.mode, "Каналы тестов:", "FAST",
                          "Состояние линии:", "line_status"));
        // has searches the whole sheet, so the ADSL2 layout must not print the channel label
        // anywhere else either.
        EXPECT_EQ(has(S("Каналы тестов:")), !c.adsl2);
    }
}

TEST_F(AdslReportTest, TitleFollowsTheFunctionCode)
{
    TQv4730_setinnfo.function_type = S("自定义");
    const struct {
        int code;
        const char* title;
    } cases[] = {{0, "QV4730 Параметры линии Тест Отчет"},
                 {1, "QV4730 ADSL误码 Тест Отчет"},
                 {2, "QV4730 自定义 Тест Отчет"},
                 {5, "QV4730 自定义 Тест Отчет"}};
    for (const auto& c : cases) {
        cell.Clear();
        run(16, c.code);
        EXPECT_EQ(text(1, 1), S(c.title)) << c.code;
        // TitleText gives the same title the page shows for the code run stored in the record.
        EXPECT_EQ(TReport_ADSL::TitleText(), S(c.title));
    }
    // Code 5 has no page: header and footer only.
    EXPECT_TRUE(text(1, 4).isEmpty());
    EXPECT_EQ(text(1, 39), S("Страница 1  из 1"));
}

TEST_F(AdslReportTest, BertPage)
{
    run(16, 1);
    ASSERT_EQ(cell.GetSheetCount(), 1);
    check(pairRow(0, 5, "Время начала:", "start", "Время окончания:", "stop", "Общее время:", "dur") +
          std::vector<Expect>{{0, 4, 1, 36, "Настройки:"},
                              {0, 6, 1, 5, "Функция:"},
                              {0, 6, 6, 12, "function_type"},
                              {0, 6, 13, 36, ""},
                              {0, 7, 1, 36, "Результаты:"}} +
          pairRow(0, 8, "Общее количество бит:", "total_bits", "Битовые ошибки:", "error_bits",
                  "Количество битовых ошибок:", "error_rate"));
    expectEmptyBlock(0, 9);
    expectSignOff(0, true);
    EXPECT_EQ(text(1, 39), S("Страница 1  из 1"));
}

TEST_F(AdslReportTest, PingPageByPingTypeAndProtocol)
{
    // The results follow the destination rows: the results header, the statistics header, the
    // sent/received/lost pair, and the loss rate with columns 13-36 blank. The empty block starts
    // four rows below the results header.
    const auto results = [](int row) {
        return std::vector<Expect>{{0, row, 1, 36, "Результаты:"}, {0, row + 1, 1, 36, "Анализ статистики"}} +
               pairRow(0, row + 2, "Отправить:", "tx", "Принято:", "rx", "Потери:", "lost") +
               std::vector<Expect>{{0, row + 3, 1, 5, "Скорость потерь:"},
                                   {0, row + 3, 6, 12, "loss%"},
                                   {0, row + 3, 13, 36, ""}};
    };
    // Rows 6-7 are shared by every WAN protocol except MER: the function with the ping type in
    // brackets, the protocol, VPI, VCI, packet length and DNS.
    const auto linkRows =
        pairRow(0, 6, "Функция:", "PING(ping_type)", "Протокол:", "protocol_type", "VPI：", "vpi") +
        pairRow(0, 7, "VCI：", "vci", "包长度：", "64bytes", "DNS：", "wan_DNS");
    const std::vector<Expect> targetAt9{
        {0, 9, 1, 5, "Назначение(IP)："}, {0, 9, 6, 12, "wan_target_ip"}, {0, 9, 13, 36, ""}};
    const std::vector<Expect> domainAt9{{0, 9, 1, 5, "Назначение(IP)："}, {0, 9, 6, 36, "domain_name"}};

    const struct {
        const char* name;
        int pingType;
        int protocol;
        int destinationMode;
        std::vector<Expect> rows;
        int resultsRow;
    } cases[] = {
        {"PPPoE", 1, 0, 0,
         linkRows + std::vector<Expect>{{0, 8, 1, 5, "Назначение(IP)："},
                                        {0, 8, 6, 12, "wan_target_ip"},
                                        {0, 9, 1, 5, "Имя пользователя:"},
                                        {0, 9, 6, 36, "user_name"},
                                        {0, 10, 1, 5, "Пароль:"},
                                        {0, 10, 6, 36, "********"}},
         11},
        {"PPPoA, domain", 1, 1, 1,
         linkRows + std::vector<Expect>{{0, 8, 6, 36, "domain_name"}, {0, 9, 6, 36, "user_name"}}, 11},
        {"bridge", 1, 2, 0,
         linkRows +
             pairRow(0, 8, "WAN IP：", "wan_local_ip", "Маска подсети:", "wan_subnet_mask",
                     "Режим IP адреса:", "ip_method") +
             targetAt9,
         10},
        {"MER", 1, 3, 0,
         pairRow(0, 6, "Функция:", "PING(ping_type)", "Протокол:", "protocol_type", "包长度：", "64bytes") +
             std::vector<Expect>{{0, 7, 1, 5, "DNS："},
                                 {0, 7, 6, 12, "wan_DNS"},
                                 {0, 7, 13, 17, "Назначение(IP)："},
                                 {0, 7, 18, 24, "wan_target_ip"},
                                 {0, 7, 25, 36, ""}},
         8},
        {"MER, domain", 1, 3, 2,
         std::vector<Expect>{{0, 7, 13, 17, "Назначение(IP)："}, {0, 7, 18, 36, "domain_name"}}, 8},
        {"IPoA", 1, 4, 0,
         linkRows +
             pairRow(0, 8, "WAN IP：", "wan_local_ip", "Маска подсети:", "wan_subnet_mask",
                     "Шлюз:", "wan_gateway_ip") +
             targetAt9,
         10},
        {"IPoA, domain", 1, 4, 1, domainAt9, 10},
        {"LAN", 0, 4, 1,
         pairRow(0, 6, "Функция:", "PING(ping_type)", "包长度：", "64bytes",
                 "IP адрес получателя:", "lan_target_ip") +
             fourZones(0, 7, "LAN IP：", "lan_local_ip", "Маска подсети:", "lan_subnet_mask"),
         8},
        {"LAN, type 2", 2, 7, 0,
         fourZones(0, 7, "LAN IP：", "lan_local_ip", "Маска подсети:", "lan_subnet_mask"), 8},
    };
    for (const auto& c : cases) {
        // Only the three codes change between cases; every other setting keeps the field names
        // written in SetUp.
        SCOPED_TRACE(c.name);
        cell.Clear();
        TQv4730_setinnfo.ping_type_code = c.pingType;
        TQv4730_setinnfo.protocol_type_code = c.protocol;
        TQv4730_setinnfo.IP_dname_mode_code = c.destinationMode;
        run(18, 2);
        check(pairRow(0, 5, "Время начала:", "start", "Время окончания:", "stop", "Общее время:", "dur") +
              c.rows + results(c.resultsRow));
        expectEmptyBlock(0, c.resultsRow + 4);
        expectSignOff(0, true);
        EXPECT_EQ(text(1, 39), S("Страница 1  из 1"));
    }
}

TEST_F(AdslReportTest, WanPingOfAnUnknownProtocolEndsAfterTheTimes)
{
    TQv4730_setinnfo.ping_type_code = 1;
    TQv4730_setinnfo.protocol_type_code = 7;
    run(16, 2);
    EXPECT_EQ(text(1, 4), S("Настройки:"));
    EXPECT_EQ(text(1, 5), S("Время начала:"));
    for (int row = 6; row <= 38; ++row)
        for (int col = 1; col <= 36; ++col)
            ASSERT_TRUE(text(col, row).isEmpty()) << col << "," << row;
    EXPECT_EQ(block(1, 6), span(1, 6, 1, 6));
    EXPECT_EQ(text(1, 39), S("Страница 1  из 1"));
}

TEST_F(AdslReportTest, OtherMachineTypesGetHeaderAndFooterOnly)
{
    for (int machineType : {20, 36, 14}) {
        cell.Clear();
        run(machineType, 0);
        EXPECT_EQ(cell.GetSheetCount(), 1);
        EXPECT_EQ(text(1, 1), S("QV4730 Параметры линии Тест Отчет"));
        for (int row = 4; row <= 38; ++row)
            for (int col = 1; col <= 36; ++col)
                ASSERT_TRUE(text(col, row).isEmpty()) << machineType << ": " << col << "," << row;
        EXPECT_EQ(text(1, 39), S("Страница 1  из 1"));
    }
}

TEST_F(AdslReportTest, QV4730WindowsRunTheReportWithTheRecordsFunction)
{
    TQv4730_setinnfo.function_type_code = 1;
    {
        qv::reports::Tfrm_4730_report window;
        window.show();
        EXPECT_EQ(window.Cell().cellText(1, 1, 0), S("QV4730 ADSL误码 Тест Отчет"));
        EXPECT_EQ(window.Cell().cellText(1, 8, 0), S("Общее количество бит:"));
        window.close();
    }
    {
        qv::reports::Tfrm_report window;
        window.show();
        EXPECT_EQ(window.Cell().cellText(1, 1, 0), S("QV4730 ADSL误码 Тест Отчет"));
        EXPECT_EQ(window.Cell().cellText(1, 8, 0), S("Общее количество бит:"));
        window.close();
    }
}

} // namespace
