// The interface-converter detail window, offscreen, its controls found by name.
#include "Detail_QV4830_CONVER.h"
#include "detail_windows.h"
#include "e1_record_fixture.h"
#include "e1_report_routines.h"
#include "message_box.h"
#include "utf8_text.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>

#include <memory>

#include <gtest/gtest.h>

namespace {

using e1_fixture::E1Record;
using ConverWindow = TDetail_QV4830_CONVERFrm;

// Per-test inputs for open(). Tests pass it with designated initializers, which must follow this
// field order. Unnamed fields keep these defaults, including frame type 1 and the model and record
// number that every test shares unless it overrides them.
struct ConverRecord {
    int type = 0;
    int frameType = 1;
    int pattern = 0;
    int octetCode = 0;
    QString bianh = QStringLiteral("20240507001");
    QString function = QStringLiteral("F");
    // The default model. The tabs test overrides it with MK5820, the only record there that shows
    // the signal-level cell and the M.2100 tab.
    QString model = QStringLiteral("QV4830");
};

// Fixture that loads one E1 record into the program's globals, opens the converter window on it
// and reads labels back by object name.
class ConverWindowTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        // Any message box the window raises is answered with OK at once and its text is kept, so a
        // test never blocks on a dialog and can assert that none appeared.
        qv::setMessageHandler([this](const qv::MessageRequest& r) {
            messages.push_back(r.text);
            return int(qv::IdOk);
        });
    }
    // Undoes the process-wide state a test can change: the Conver report slot, the message handler
    // and the fixture's view.
    void TearDown() override
    {
        // FrameReportEscAndRegistry fills this slot with a lambda that holds a reference to a
        // local. Emptying it keeps that lambda from being called after the test and from reaching
        // the next one.
        SetE1ReportRoutine(E1Report::Conver, {});
        qv::setMessageHandler({});
        e1_fixture::ClearView();
    }
    std::unique_ptr<ConverWindow> open(const ConverRecord& r)
    {
        // Both slot maps start as 32 dots, one character per E1 timeslot. Transmit marks timeslot
        // 3 and receive marks timeslot 5, so the grid test can tell which map was drawn: for type
        // 0, a '*' at column 3 and a '.' at column 5.
        QString tx(32, u'.'), rx(32, u'.');
        tx[3] = u'*';
        rx[5] = u'*';
        // The builder takes the pattern, frame type, record number, function text, model and slot
        // maps from the ConverRecord, and loads them before any setting below is written.
        E1Record{}
            .withPattern(r.pattern)
            .withFrameType(r.frameType)
            .withBianh(r.bianh)
            .withFunction(r.function)
            .withModel(r.model)
            .withSlots(tx, rx)
            .load();
        // TSetInfo is a global that the window reads. Converter type and octet code are numbers
        // that steer which positions and alarms appear.
        auto& s = TSetInfo;
        s.interface_convert_type = r.type;
        s.byte_8t_code = r.octetCode;
        // Each text setting holds its own field name, so a label's text shows which field reached
        // it; for example, txts_DTE_DCE_mode reads s_DTE_DCE_mode.
        for (auto [field, name] : {std::pair{&s.sync_async_mode, "s_sync_async_mode"},
                                   {&s.tx_interface_type, "s_tx_interface_type"},
                                   {&s.rx_interface_type, "s_rx_interface_type"},
                                   {&s.DTE_DCE_mode, "s_DTE_DCE_mode"},
                                   {&s.Tx_slot_sum, "s_Tx_slot_sum"},
                                   {&s.Dc_lin_speed_N, "s_Dc_lin_speed_N"},
                                   {&s.rx_clk_mode, "s_rx_clk_mode"},
                                   {&s.rx_clk_edge, "s_rx_clk_edge"},
                                   {&s.block_len, "s_block_len"},
                                   {&s.tx_clk_mode, "s_tx_clk_mode"},
                                   {&s.tx_clk_out_edge, "s_tx_clk_out_edge"},
                                   {&s.byte_8t, "s_byte_8t"}})
            *field = QString::fromLatin1(name);
        // Analysis and alarm-second fields read by the Data page and the alarm cells, each holding
        // its own name like the settings.
        TBasicAnalyse.Bai_efs_BT = QStringLiteral("Bai_efs_BT");
        TBasicAnalyse.Blockcount = QStringLiteral("Blockcount");
        TBasicAnalyse.Block_avg_er = QStringLiteral("Block_avg_er");
        TWanrnSecond.Clock_loss = QStringLiteral("Clock_loss");
        TWanrnSecond.Octet_loss = QStringLiteral("Octet_loss");
        // The window is built only after every global above is set, so whatever it reads while
        // being constructed or shown sees this record.
        auto w = std::make_unique<ConverWindow>();
        w->show();
        // Runs the events queued by show(), such as layout requests, before any size, position or
        // visibility is read.
        QCoreApplication::processEvents();
        return w;
    }
    // Looks a label up by object name. A missing label records a failure that names it, but null
    // is still returned.
    static QLabel* find(const ConverWindow& w, const char* name)
    {
        auto* l = w.findChild<QLabel*>(QString::fromLatin1(name));
        EXPECT_NE(l, nullptr) << name;
        return l;
    }
    // Returns an empty string for a missing label, so a wrong name fails the expectation once
    // instead of stopping the test.
    static QString text(const ConverWindow& w, const char* name)
    {
        const QLabel* l = find(w, name);
        return l ? l->text() : QString();
    }
    // Collects alarm cells C1 to C8 in order, so a case compares them as one vector and a shifted
    // alarm shows up in every cell after it.
    static std::vector<QString> alarms(const ConverWindow& w)
    {
        std::vector<QString> out;
        for (const char* name : {"lblAlarmC1", "lblAlarmC2", "lblAlarmC3", "lblAlarmC4", "lblAlarmC5",
                                 "lblAlarmC6", "lblAlarmC7", "lblAlarmC8"})
            out.push_back(text(w, name));
        return out;
    }
    static QTabWidget* tabs(const ConverWindow& w)
    {
        // The tab widget that holds the basic, G.826 and M.2100 sheets, whose indices the window
        // class exposes as constants.
        return w.findChild<QTabWidget*>(QStringLiteral("PageControl1"));
    }

    // Each test gets a fresh temporary database. addMasterResult ties a record number to a machine
    // type, and that type decides which pattern word is shown.
    e1_fixture::TempDatabase db;
    // Texts of the message boxes raised while the test ran, collected by the SetUp handler.
    std::vector<QString> messages;
};

// Component names of P1 to P16.
constexpr const char* kPos[16][2] = {
    {"lbls_frame_type", "txts_frame_type"},
    {"lbls_insert_error_type", "txts_insert_error_type"},
    {"lbls_insert_error_mode", "txts_insert_error_mode"},
    {"lbls_insert_error_rate", "txts_insert_error_rate"},
    {"lbls_pattern", "txts_pattern"},
    {"lbls_polarity", "txts_polarity"},
    {"lbls_line_interface2", "txts_line_interface2"},
    {"lbls_Tx_slot_sum", "txts_Tx_slot_sum"},
    {"lbls_tx_clk_type", "txts_tx_clk_type"},
    {"lbls_line_interface1", "txts_line_interface1"},
    {"lbls_DTE_DCE_mode", "txts_DTE_DCE_mode"},
    {"lbls_block_len", "txts_block_len"},
    {"lbls_Dc_lin_speed_N", "txts_Dc_lin_speed_N"},
    {"lbls_rx_clk_mode", "txts_rx_clk_mode"},
    {"lbls_statistics_interval", "txts_statistics_interval"},
    {"lbls_rx_clk_edge", "txts_rx_clk_edge"},
};

// One expected position: the caption label's text, the value label's text and the value label's x
// coordinate.
struct Expected {
    const char* caption;
    const char* value;
    // Zero skips the x check; the table uses zero for every type-2 and type-3 position.
    int x; // 0: no fixed position
};

// For converter types 0 to 3, checks what the sixteen caption/value label pairs P1 to P16 in kPos
// show. kPos only fixes which labels are used, and the type decides their content: for type 0, the
// error-rate pair P4 shows the 16-bit pattern word.
TEST_F(ConverWindowTest, SixteenPositionsByConverterType)
{
    // Pattern code 8 on machine type 13: the pattern word is the 16-bit one.
    db.addMasterResult(QStringLiteral("20240507001"), 13);
    // Rows are converter types and columns are P1 to P16. An entry with an empty value and a
    // caption that ends in a field name means the window puts both in the caption label and leaves
    // the value label blank, as type 1 does at P6. Type 2 leaves P14 to P16 empty, and type 3
    // leaves P15 and P16 empty.
    const Expected table[4][16] = {
        {{"Интерфейс:", "s_line_interface1", 0},
         {"DTE/DCE:", "s_DTE_DCE_mode", 85},
         {"Последовательность:", "s_pattern", 0},
         {"Изменить:", "s_pattern_16bit", 660},
         {"Линейное кодирование Е1:", "s_line_interface2", 175},
         {"Тип кадра Е1:", "s_frame_type", 0},
         {"Общее количество данных в Е1:", "s_Tx_slot_sum", 0},
         {"Синхронизация передатчика Е1:", "s_tx_clk_type", 0},
         {"Скорость линии ДАТАКОМа:", "s_Dc_lin_speed_N", 475},
         {"Тактовая частота приемника:", "s_rx_clk_mode", 715},
         {"Фронт синхроимпульса приемника:", "s_rx_clk_edge", 0},
         {"Длина блока:", "s_block_len", 0},
         {"Тип ошибок:", "s_insert_error_type", 676},
         {"Режим ошибок:", "s_insert_error_mode", 127},
         {"Разрешение:", "s_statistics_interval", 0},
         {"Скорость ошибок:", "s_insert_error_rate", 127}},
        {{"Интерфейс:", "s_line_interface1", 0},
         {"DTE/DCE:", "s_DTE_DCE_mode", 0},
         {"Последовательность:", "s_pattern", 0},
         {"Изменить:", "s_pattern_16bit", 692},
         {"Режим ошибок:", "s_insert_error_mode", 175},
         {"Скорость ошибок: s_insert_error_rate", "", 0},
         {"Скорость линии ДАТАКОМа: s_Dc_lin_speed_N", "", 0},
         {"Всего данных:", "s_Tx_slot_sum", 107},
         {"Линейное кодирование Е1:", "s_line_interface2", 430},
         {"Тип кадра Е1:", "s_frame_type", 692},
         {"Общее количество данных в Е1:", "s_Tx_slot_sum", 211},
         {"Длина блока Е1:", "s_block_len", 0},
         {"Тип ошибок:", "s_insert_error_type", 692},
         {"Тактовая частота передатчика ДАТАКОМа:", "s_tx_clk_mode", 0},
         {"Разрешение:", "s_statistics_interval", 0},
         {"Фронт синхроимпульса передатчика ДАТАКОМа: s_tx_clk_out_edge", "", 0}},
        {{"Интерфейс:", "s_line_interface1", 0},
         {"Последовательность:", "s_pattern", 0},
         {"Изменить:", "s_pattern_16bit", 0},
         {"Линейное кодирование Е1:", "s_line_interface2", 0},
         {"Тип кадра Е1:", "s_frame_type", 0},
         {"Общее количество данных в Е1:", "s_Tx_slot_sum", 0},
         {"Синхронизация передатчика Е1:", "s_tx_clk_type", 0},
         {"G.703 CO октет синхронизации: s_byte_8t", "", 0},
         {"G.703 CO длина блока:", "s_block_len", 0},
         {"Тип ошибок:", "s_insert_error_type", 0},
         {"Режим ошибок:", "s_insert_error_mode", 0},
         {"Скорость ошибок:", "s_insert_error_rate", 0},
         {"Разрешение:", "s_statistics_interval", 0},
         {"", "", 0},
         {"", "", 0},
         {"", "", 0}},
        {{"Интерфейс:", "s_line_interface1", 0},
         {"Последовательность:", "s_pattern", 0},
         {"Изменить:", "s_pattern_16bit", 0},
         {"G.703 CO линейная скорость приемника: s_Dc_lin_speed_N", "", 0},
         {"G.703 CO синхронизация приемника: s_tx_clk_mode", "", 0},
         {"G.703 CO октет синхронизации:", "s_byte_8t", 0},
         {"Линейное кодирование Е1:", "s_line_interface2", 0},
         {"Тип кадра Е1:", "s_frame_type", 0},
         {"Общее количество данных в Е1:", "s_Tx_slot_sum", 0},
         {"Длина блока Е1:", "s_block_len", 0},
         {"Тип ошибок:", "s_insert_error_type", 0},
         {"Режим ошибок:", "s_insert_error_mode", 0},
         {"Скорость ошибок:", "s_insert_error_rate", 0},
         {"Разрешение:", "s_statistics_interval", 0},
         {"", "", 0},
         {"", "", 0}},
    };
    for (int type = 0; type < 4; ++type) {
        // Pattern 8 with the default record number, registered above as machine type 13, selects
        // the 16-bit pattern word for all four types.
        const auto w = open({.type = type, .pattern = 8});
        for (int p = 0; p < 16; ++p) {
            const Expected& e = table[type][p];
            EXPECT_EQ(text(*w, kPos[p][0]), S(e.caption)) << "type " << type << " P" << p + 1;
            EXPECT_EQ(text(*w, kPos[p][1]), S(e.value)) << "type " << type << " P" << p + 1;
            // x is read on the value label only, and only for entries that set it.
            if (e.x != 0)
                EXPECT_EQ(find(*w, kPos[p][1])->x(), e.x) << "type " << type << " P" << p + 1;
        }
    }
    // Any other converter type leaves every position empty.
    const auto w = open({.type = 9, .pattern = 8});
    for (const auto& names : kPos) {
        EXPECT_EQ(text(*w, names[0]), QString()) << names[0];
        EXPECT_EQ(text(*w, names[1]), QString()) << names[1];
    }
    // No window opened above may raise a message box, which the SetUp handler would have recorded.
    EXPECT_TRUE(messages.empty());
}

// On converter type 2, checks how the machine type stored for a record number changes the
// pattern-word pair in P3 and the function text.
TEST_F(ConverWindowTest, PatternWordAndMuxDemuxByMachineType)
{
    // The function text these cases load. Machine types 39 and 35 show it as Mux & Demux, while
    // type 13 keeps it.
    const QString converter = S("Преобразователь протоколов");
    const struct {
        const char* bianh;
        int type;
        int pattern;
        const char* caption;
        const char* value;
        const char* function;
    } cases[] = {
        {"20240507039", 39, 8, "Изменить:", "s_pattern_32bit", "Mux & Demux"},
        {"20240507035", 35, 8, "Изменить:", "s_pattern_32bit", "Mux & Demux"},
        {"20240507013", 13, 8, "Изменить:", "s_pattern_16bit", "Преобразователь протоколов"},
        {"20240507113", 13, 7, "Полярность:", "s_polarity", "Преобразователь протоколов"},
        {"20240507139", 39, 7, "Полярность:", "s_polarity", "Mux & Demux"},
    };
    // Each case registers its own record number, so every window finds the machine type of its own
    // case.
    for (const auto& c : cases) {
        db.addMasterResult(S(c.bianh), c.type);
        // Pattern 8 shows the pattern word, 32-bit for machine types 39 and 35 and 16-bit for type
        // 13. Pattern 7 shows polarity on both 13 and 39.
        const auto w = open({.type = 2, .pattern = c.pattern, .bianh = S(c.bianh), .function = converter});
        // Types 2 and 3 put the pattern word in P3.
        EXPECT_EQ(text(*w, "lbls_insert_error_mode"), S(c.caption)) << c.bianh;
        EXPECT_EQ(text(*w, "txts_insert_error_mode"), S(c.value)) << c.bianh;
        EXPECT_EQ(text(*w, "txts_function_type"), S(c.function)) << c.bianh;
        // The title joins the model, a space, the displayed function text, the caption and the
        // bracketed record number, with no space after the function, so it follows the Mux & Demux
        // replacement too.
        EXPECT_EQ(w->windowTitle(), S("QV4830 ") + S(c.function) + S("Детали записи [") + S(c.bianh) + u']')
            << c.bianh;
    }
    // Another function text stays as it is on every model.
    db.addMasterResult(QStringLiteral("20240507239"), 39);
    const auto w = open({.type = 2, .bianh = QStringLiteral("20240507239"), .function = S("F")});
    EXPECT_EQ(text(*w, "txts_function_type"), S("F"));
    EXPECT_TRUE(messages.empty());
}

// Checks which alarms fill cells C1 to C8. Alarms are packed from C1 without gaps and the rest
// stay empty, so the list depends on converter type, frame type, pattern and octet code together.
TEST_F(ConverWindowTest, AlarmCellsByTypeFrameAndPattern)
{
    // Each expected cell is a caption followed directly by the alarm field's value, which is its
    // own name. The AIS text uses a full-width colon and must match it exactly.
    const QString sig = S("Потеря сигнала:signal_loss"), ais = S("AIS：ais"),
                  pat = S("Потеря последовательности:pattern_loss"),
                  slip = S("Проскальзывание часов:clock_slip"), octet = S("Потеря октета времени:Octet_loss"),
                  clk = S("Сбой синхронизации:Clock_loss"), rm = S("Удаленная ошибка:RM_ALM"),
                  rmmf = S("Удаленная ошибка суперкадра:RM_MF_ALM"), frm = S("Потеря кадров:FRAME_LS"),
                  cas = S("Потеря CAS MF:CAS_MF_LS"), crc = S("Ошибка CRC MF:CRC_MF_LS"), none;
    // In these cases, framed types 1 and 3 list remote, multiframe, frame, CAS and CRC alarms
    // according to frame type. Clock slip appears only with patterns 2 and 3. Type 2 adds the
    // octet alarm when its octet code is 1. Type 0 shows clock loss in C2 where the others show
    // AIS. Type 7 shows nothing.
    const struct {
        ConverRecord record;
        std::vector<QString> cells;
    } cases[] = {
        {{.type = 1, .frameType = 2}, {sig, ais, pat, rm, rmmf, frm, cas, crc}},
        {{.type = 1, .frameType = 1}, {sig, ais, pat, rm, rmmf, frm, cas, none}},
        {{.type = 3, .frameType = 3}, {sig, ais, pat, rm, frm, crc, none, none}},
        {{.type = 1, .frameType = 4}, {sig, ais, pat, rm, frm, none, none, none}},
        {{.type = 3, .frameType = 0, .pattern = 3}, {sig, ais, pat, slip, none, none, none, none}},
        // Below 4 only, unlike the termination window.
        {{.type = 3, .frameType = 0, .pattern = 4}, {sig, ais, pat, none, none, none, none, none}},
        {{.type = 2, .pattern = 2, .octetCode = 1}, {sig, ais, pat, slip, octet, none, none, none}},
        {{.type = 2, .pattern = 4, .octetCode = 1}, {sig, ais, pat, octet, none, none, none, none}},
        {{.type = 2, .pattern = 2, .octetCode = 0}, {sig, ais, pat, slip, none, none, none, none}},
        {{.type = 0, .frameType = 4, .pattern = 0}, {sig, clk, pat, none, none, none, none, none}},
        {{.type = 0, .frameType = 0, .pattern = 3}, {sig, clk, pat, slip, none, none, none, none}},
        {{.type = 7}, {none, none, none, none, none, none, none, none}},
    };
    for (const auto& c : cases) {
        const auto w = open(c.record);
        EXPECT_EQ(alarms(*w), c.cells)
            << "type " << c.record.type << " frame " << c.record.frameType << " pattern " << c.record.pattern;
        // The separate clock-slip result label stays hidden in every case, so clock slip is
        // reported only through the alarm cells.
        EXPECT_TRUE(find(*w, "lblr_clock_slip")->isHidden());
    }
}

// Checks which tabs, basic page and signal cells each converter type gets, then what the Data and
// Terminal pages hold.
TEST_F(ConverWindowTest, TabsPagesAndSignalCells)
{
    const struct {
        ConverRecord record;
        // Whether the G.826 and M.2100 tabs are visible; the basic sheet is expected to be current
        // either way.
        bool g826, m2100;
        int page; // 0 Terminal, 1 Data
        // Expected texts of the line-frequency, frequency-offset and signal-level cells, empty
        // where the window leaves a cell blank.
        const char* signal[3];
    } cases[] = {
        {{.type = 0, .frameType = 4}, false, false, 1, {"Скорость линии на приеме:Line_frq", "", ""}},
        {{.type = 2, .frameType = 0},
         false,
         false,
         1,
         {"Скорость линии на приеме:Line_frq", "Сдвиг частоты приемника:Line_frq_dif", ""}},
        {{.type = 1, .frameType = 2, .model = QStringLiteral("MK5820")},
         false,
         true,
         0,
         {"Скорость линии на приеме:Line_frq", "Сдвиг частоты приемника:Line_frq_dif",
          "Уровень сигнала приемника:signal_level"}},
        {{.type = 3, .frameType = 0},
         true,
         false,
         0,
         {"Скорость линии на приеме:Line_frq", "Сдвиг частоты приемника:Line_frq_dif", ""}},
    };
    for (const auto& c : cases) {
        const auto w = open(c.record);
        const std::string at = "type " + std::to_string(c.record.type);
        EXPECT_EQ(tabs(*w)->isTabVisible(ConverWindow::kG826Sheet), c.g826) << at;
        EXPECT_EQ(tabs(*w)->isTabVisible(ConverWindow::kM2100Sheet), c.m2100) << at;
        EXPECT_EQ(tabs(*w)->currentIndex(), ConverWindow::kBasicSheet) << at;
        // In these cases, types 0 and 2 land on the Data page and types 1 and 3 on the Terminal
        // page.
        EXPECT_EQ(w->findChild<QStackedWidget*>(QStringLiteral("NotebookBasic"))->currentIndex(), c.page)
            << at;
        // Type 0 leaves the frequency offset blank, and only the MK5820 record fills the signal
        // level.
        const char* cells[] = {"lblr_Line_frq", "lblr_Line_frq_dif", "lblr_signal_level"};
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(text(*w, cells[i]), S(c.signal[i])) << at << " " << cells[i];
        // The G.821 figures are filled for every type.
        EXPECT_EQ(text(*w, "txtr_es821"), S("es821")) << at;
    }
    // The QV4830 has no level reading: the cell is hidden.
    const auto hidden = open({.type = 1, .frameType = 2});
    // Same converter type and frame type as the MK5820 case, so the model alone decides that the
    // cell is hidden.
    EXPECT_TRUE(find(*hidden, "lblr_signal_level")->isHidden());

    // "Data" page: the block results.
    const auto data = open({.type = 0});
    // Type 0 opens on the Data page. Bai_efs_BT, Blockcount and Block_avg_er come from open(); the
    // other two values are not set there.
    for (auto [name, value] : {std::pair{"txtData_errors", "Total_errors_BT"},
                               {"txtData_Bai_efs", "Bai_efs_BT"},
                               {"txtr_Blockcount", "Blockcount"},
                               {"txtr_Eb", "Eb"},
                               {"txtr_Block_avg_er", "Block_avg_er"}})
        EXPECT_EQ(text(*data, name), S(value)) << name;
    // "Terminal" page, unframed: row B holds EB and BBE.
    const auto terminal = open({.type = 3, .frameType = 0});
    // Unframed type 3 opens on the Terminal page, where the test checks the second row's captions,
    // its EB value and the code column heading.
    EXPECT_EQ(text(*terminal, "lblBT"), S("БИТ:"));
    EXPECT_EQ(text(*terminal, "lblr_Eb_2"), S("EB:"));
    EXPECT_EQ(text(*terminal, "txtr_Eb_2"), S("Eb"));
    EXPECT_EQ(text(*terminal, "lblFas"), S("КОД"));
}

// Checks when the timeslot grid appears and which slot map it shows.
TEST_F(ConverWindowTest, TimeslotGridByTypeAndFraming)
{
    for (int type = 0; type < 4; ++type) {
        const auto unframed = open({.type = type, .frameType = 0});
        // For all four types, an unframed record hides the grid together with its two labels.
        EXPECT_TRUE(unframed->findChild<QTableWidget*>(QStringLiteral("slotGrid"))->isHidden()) << type;
        EXPECT_TRUE(find(*unframed, "lblslotbianh")->isHidden()) << type;
        EXPECT_TRUE(find(*unframed, "lbls_rx_slot")->isHidden()) << type;
    }
    // The transmit map (timeslot 3) for types 0 and 2, the receive map (5) for 1 and 3.
    for (auto [type, marked, unmarked] : {std::tuple{0, 3, 5}, {2, 3, 5}, {1, 5, 3}, {3, 5, 3}}) {
        // Frame type 2 is framed, so the grid is shown.
        const auto w = open({.type = type, .frameType = 2});
        const auto* grid = w->findChild<QTableWidget*>(QStringLiteral("slotGrid"));
        // ASSERT ends the test on a wrong row count, so the item() reads below never run on a grid
        // without a second row.
        ASSERT_EQ(grid->rowCount(), 2);
        EXPECT_FALSE(grid->isHidden()) << type;
        // Row 0 numbers the timeslots 0 to 31. Row 1 shows F at timeslot 0 and S at 16 in place of
        // the map's dot, and the map's own character elsewhere.
        EXPECT_EQ(grid->item(0, 31)->text(), QStringLiteral("31"));
        EXPECT_EQ(grid->item(1, 0)->text(), QStringLiteral("F"));
        EXPECT_EQ(grid->item(1, 16)->text(), QStringLiteral("S"));
        // open() marks transmit slot 3 and receive slot 5, so a '*' at 3 with a '.' at 5 means the
        // transmit map was drawn, and the reverse means the receive map.
        EXPECT_EQ(grid->item(1, marked)->text(), QStringLiteral("*")) << type;
        EXPECT_EQ(grid->item(1, unmarked)->text(), QStringLiteral(".")) << type;
    }
}

// Checks the window size, title, common and duration fields, the Report button, Esc, and the
// window's entry in the detail-window registry.
TEST_F(ConverWindowTest, FrameReportEscAndRegistry)
{
    int calls = 0;
    // The routine is installed before the window opens and counts its calls through a captured
    // local.
    SetE1ReportRoutine(E1Report::Conver, [&] { ++calls; });
    const auto w = open({.type = 1});
    EXPECT_EQ(w->size(), QSize(888, 530));
    EXPECT_EQ(w->windowTitle(), S("QV4830 FДетали записи [20240507001]"));
    for (auto [name, value] : {std::pair{"txtrecord_Name", "record_Name"},
                               {"txtTest_start_time", "Test_start_time"},
                               {"txtTest_stop_time", "Test_stop_time"},
                               {"txtr_test_seconds", "r_test_seconds"},
                               {"txts_sync_async_mode", "s_sync_async_mode"},
                               {"txts_tx_interface_type", "s_tx_interface_type"},
                               {"txts_rx_interface_type", "s_rx_interface_type"},
                               {"txtr_Event_sum", "Event_sum"},
                               {"txtr_Tx_es", "Tx_es"},
                               {"txtr_es826", "es826"}})
        EXPECT_EQ(text(*w, name), S(value)) << name;
    // Clicking Report must reach the registered routine exactly once.
    w->findChild<QToolButton*>(QStringLiteral("btnreport"))->click();
    EXPECT_EQ(calls, 1);
    // w is still used after Esc, so closing must hide the window without deleting it, since the
    // unique_ptr owns it.
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(w.get(), &esc);
    EXPECT_FALSE(w->isVisible());
    // The registry is looked up by the window's class name.
    EXPECT_TRUE(ProgramDetailWindows().has(S("TDetail_QV4830_CONVERFrm")));
}

} // namespace
