// The E1 monitoring detail windows (one channel, two channels), their rules
// without a window, and the channel-choice dialog; offscreen, controls found
// by name.
#include "DataFunc.h"
#include "Detail_QV4830_HIZ.h"
#include "Detail_QV4830_HIZMS.h"
#include "Select_MS_Type.h"
#include "detail_windows.h"
#include "e1_monitor_rules.h"
#include "e1_record_fixture.h"
#include "e1_report_routines.h"
#include "message_box.h"
#include "res_strings.h"
#include "utf8_text.h"

#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

#include <memory>

#include <gtest/gtest.h>

namespace {

using e1_fixture::E1Record;
using namespace e1_monitor;

// These free helpers match the G.703 fixture's helpers but accept any QWidget. The QString
// overload serves names built at run time.
QString text(const QWidget& w, const QString& name)
{
    const auto* l = w.findChild<QLabel*>(name);
    EXPECT_NE(l, nullptr) << name.toStdString();
    return l ? l->text() : QString();
}
QString text(const QWidget& w, const char* name)
{
    return text(w, QString::fromLatin1(name));
}
// Like text(), a missing widget fails the test and returns false. isHidden reflects the widget's
// own flag, whatever its parents' state.
bool shown(const QWidget& w, const char* name)
{
    const auto* c = w.findChild<QWidget*>(QString::fromLatin1(name));
    EXPECT_NE(c, nullptr) << name;
    return c && !c->isHidden();
}

// A channel's results, each text its field name after the channel's prefix
// ("a_Total_errors_FAS"), so a test sees which channel landed where.
dv::TResult channelResult(const char* prefix)
{
    // Every text field is set to prefix plus field name; for example, prefix "b_" makes clock_slip
    // read "b_clock_slip". With an empty prefix, as in the alarm-position test, the fields hold
    // bare names.
    dv::TResult r;
    const QString p = QString::fromLatin1(prefix);
    auto& b = r.BasicAnalyse;
    // Each pair holds a pointer into r and a name. The structured binding copies the pair, but the
    // pointer still writes the field inside r.
    for (auto [field, name] : {std::pair{&b.Total_errors_FAS, "Total_errors_FAS"},
                               {&b.Avg_error_rate_FAS, "Avg_error_rate_FAS"},
                               {&b.Total_errors_CODE, "Total_errors_CODE"},
                               {&b.Avg_error_rate_CODE, "Avg_error_rate_CODE"},
                               {&b.Total_errors_CRC4, "Total_errors_CRC4"},
                               {&b.Avg_error_rate_CRC4, "Avg_error_rate_CRC4"},
                               {&b.Total_errors_EBIT, "Total_errors_EBIT"},
                               {&b.Avg_error_rate_EBIT, "Avg_error_rate_EBIT"}})
        *field = p + QString::fromLatin1(name);
    auto& w = r.WanrnSecond;
    for (auto [field, name] : {std::pair{&w.signal_loss, "signal_loss"},
                               {&w.ais, "ais"},
                               {&w.RM_MF_ALM, "RM_MF_ALM"},
                               {&w.FRAME_LS, "FRAME_LS"},
                               {&w.CAS_MF_LS, "CAS_MF_LS"},
                               {&w.RM_ALM, "RM_ALM"},
                               {&w.CRC_MF_LS, "CRC_MF_LS"},
                               {&w.pattern_loss, "pattern_loss"},
                               {&w.clock_slip, "clock_slip"}})
        *field = p + QString::fromLatin1(name);
    auto& m = r.M2100Analyse;
    for (auto [field, name] : {std::pair{&m.Tx_es, "Tx_es"},
                               {&m.Tx_ses, "Tx_ses"},
                               {&m.Tx_unava, "Tx_unava"},
                               {&m.Rx_es, "Rx_es"},
                               {&m.Rx_ses, "Rx_ses"},
                               {&m.Rx_unava, "Rx_unava"}})
        *field = p + QString::fromLatin1(name);
    // The signal and event fields are few, so they are set one by one.
    r.SignalAnalyse.Line_frq = p + QStringLiteral("Line_frq");
    r.SignalAnalyse.Line_frq_dif = p + QStringLiteral("Line_frq_dif");
    r.SignalAnalyse.signal_level = p + QStringLiteral("signal_level");
    r.EventRecord.Event_sum = p + QStringLiteral("Event_sum");
    return r;
}

// A two-channel (or one-channel) QV4830 monitoring record in the view.
struct MsRecord {
    // frameA is channel A's frame-type code, passed to withFrameType, and frameB is the slave's
    // code. doubleInspect and function become the codes the window branches on; the settings test
    // names function 1 monitoring and 2 through. Both frames default to 2.
    int frameA = 2;
    int frameB = 2;
    int doubleInspect = 1;
    int function = 1;
    QString model = QStringLiteral("QV4830");

    void load() const
    {
        // The base record is loaded first, so the slave and two-channel settings written after it
        // override what load() left.
        E1Record{}.withModel(model).withFrameType(frameA).load();
        auto& s = TSetInfo;
        s.frame_type_slave_code = frameB;
        s.is_double_inspect_code = doubleInspect;
        s.function_type_code = function;
        s.is_double_inspect = QStringLiteral("s_is_double_inspect");
        s.insert_signal_idle_word = QStringLiteral("s_insert_signal_idle_word");
        s.line_interface1_slave = QStringLiteral("s_line_interface1_slave");
        s.line_interface2_slave = QStringLiteral("s_line_interface2_slave");
        s.frame_type_slave = QStringLiteral("s_frame_type_slave");
        s.insert_signal_idle_word_slave = QStringLiteral("s_insert_signal_idle_word_slave");
        // Channel A's results carry the prefix a_ and channel B's carry b_, so a label showing the
        // other channel's prefix reveals a swapped channel.
        MainResult = channelResult("a_");
        SlaveResult = channelResult("b_");
    }
};

// This fixture is the same as the G.703 one, but it also saves and restores LanguageName, which
// the error-sheet caption test changes, and it clears both monitoring report routines.
class MonitorTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        qv::setMessageHandler([this](const qv::MessageRequest& r) {
            messages.push_back(r.text);
            return int(qv::IdOk);
        });
        savedLanguage = LanguageName;
    }
    void TearDown() override
    {
        LanguageName = savedLanguage;
        SetE1ReportRoutine(E1Report::HIZ, {});
        SetE1ReportRoutine(E1Report::HIZMS, {});
        qv::setMessageHandler({});
        e1_fixture::ClearView();
    }

    // The window is created only after the view globals are filled, then shown, and events are
    // processed so that layout is done before the test measures anything.
    template <class W>
    static std::unique_ptr<W> show()
    {
        auto w = std::make_unique<W>();
        w->show();
        QCoreApplication::processEvents();
        return w;
    }
    // A negative machineType stores no Master_Result row and leaves the record number as load()
    // set it. The window then finds no row, which the test without a master row reads as code 0.
    std::unique_ptr<TDetail_QV4830_HIZMSFrm> openMs(const MsRecord& record, int machineType)
    {
        record.load();
        if (machineType >= 0) {
            storeMachineTypeOnce(machineType);
            TPublicInfo.Bianh = bianhOf(machineType);
        }
        return show<TDetail_QV4830_HIZMSFrm>();
    }
    // The record number is a fixed prefix followed by the type zero-padded to three digits. For
    // example, 14 ends in "014" and 5 ends in "005", so each type has its own number.
    static QString bianhOf(int machineType) { return QStringLiteral("20240507%1").arg(machineType, 3, 10, QLatin1Char('0')); }
    // A test may open several windows for the same type, and stored_ ensures each type's row is
    // added to the per-test database only once.
    void storeMachineTypeOnce(int machineType)
    {
        if (stored_.contains(machineType))
            return;
        stored_.append(machineType);
        db.addMasterResult(bianhOf(machineType), machineType);
    }

    e1_fixture::TempDatabase db;
    std::vector<QString> messages;
    QString savedLanguage;
    // Machine types already written to db during the current test.
    QList<int> stored_;
};

// ---- Rules without a window ----

TEST(MonitorRules, ResourceTextsById)
{
    // Each resource id must return its exact text. ChannelCaption returns the channel text without
    // the trailing colon that ResString gives for ids 65041 and 65042.
    const struct {
        int id;
        const char* text;
    } cases[] = {
        {64500, "Количество ошибок/Скорость"},
        {64900, "线路接口(主)："},
        {64901, "线路接口(从)："},
        {64902, "线路编码(主)："},
        {64903, "线路编码(从)："},
        {64904, "Цикловая структура E1 (M):"},
        {64905, "Цикловая структура E1 (S):"},
        {64906, "Интерфейс:"},
        {64908, "Линейное кодирование:"},
        {64909, "Фрейминг E1"},
        {64910, "Пустой шаблон (ведущий)"},
        {64911, "Пустой шаблон (ведомый)"},
        {64915, "Режим мониторинга:"},
        {64948, "空闲时隙编码："},
        {64961, "AIS\xEF\xBC\x9A"},
        {64991, "Потеря сигнала:"},
        {65008, "Разрешение:"},
        {65011, "Ошибки FAS:"},
        {65013, "Ошибка КОДа:"},
        {65015, "Ошибка CRC4"},
        {65017, "Ошибки E-BIT:"},
        {65041, "канал А:"},
        {65042, "канал В:"},
        {65044, "Функция:"},
        {65045, "Интерфейс:"},
        {65047, "Линейное кодирование:"},
        {65051, "Тип кадра Е1:"},
        {65056, "Время начала:"},
        {65057, "Время окончания:"},
        {65058, "Продолжительность:"},
        {65102, "Название отчета:"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(qv::ResString(c.id), S(c.text)) << c.id;
    EXPECT_EQ(ChannelCaption(65041), S("канал А"));
    EXPECT_EQ(ChannelCaption(65042), S("канал В"));
}

// Frame code 0 gives the short layout, with the M2100 group hidden. Every other code, including
// -1, gives the tall one. Going from 0 to any other code, the panel grows from 419 to 512, the
// result group from 260 to 353, and the warn group moves from 71 to 164. The event group moves
// from 210 to 303, each time by the same 93 pixels.
TEST(MonitorRules, SingleChannelLayoutByFrameType)
{
    const struct {
        int frameType;
        HizLayout layout;
    } cases[] = {
        {0, {446, 419, 144, 260, false, 65, 71, 162, 210}},
        {1, {539, 512, 144, 353, true, 65, 164, 255, 303}},
        {2, {539, 512, 144, 353, true, 65, 164, 255, 303}},
        {4, {539, 512, 144, 353, true, 65, 164, 255, 303}},
        {7, {539, 512, 144, 353, true, 65, 164, 255, 303}},
        {-1, {539, 512, 144, 353, true, 65, 164, 255, 303}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HizLayoutFor(c.frameType), c.layout) << c.frameType;
}

// MsAlarmPositions fills eight positions in order with caption plus value and leaves the rest
// empty. Code 2 uses seven positions, code 0 uses only loss and AIS, and codes 5 and -1 use none.
TEST(MonitorRules, TwoChannelAlarmPositionsByFrameType)
{
    // An empty prefix makes the values bare field names, as the expected strings show.
    const dv::TWanrnSecond a = channelResult("").WanrnSecond;
    const char* const loss = "Потеря сигнала:signal_loss";
    // The literal is split because a \x escape swallows any following hex digits, so writing "ais"
    // straight after it would change the escape.
    const char* const ais = "AIS\xEF\xBC\x9A" "ais";
    const char* const frame = "Потеря кадров:FRAME_LS";
    const char* const cas = "Потеря CAS MF:CAS_MF_LS";
    const char* const crc = "Ошибка CRC MF:CRC_MF_LS";
    const char* const remote = "Удаленная ошибка:RM_ALM";
    const char* const remoteMf = "Удаленная ошибка суперкадра:RM_MF_ALM";
    const struct {
        int frameType;
        const char* positions[8];
    } cases[] = {
        {0, {loss, ais, "", "", "", "", "", ""}},
        {1, {loss, ais, frame, cas, remote, remoteMf, "", ""}},
        {2, {loss, ais, frame, cas, crc, remote, remoteMf, ""}},
        {3, {loss, ais, frame, crc, remote, "", "", ""}},
        {4, {loss, ais, frame, remote, "", "", "", ""}},
        {5, {"", "", "", "", "", "", "", ""}},
        {-1, {"", "", "", "", "", "", "", ""}},
    };
    for (const auto& c : cases) {
        const AlarmPositions p = MsAlarmPositions(c.frameType, a);
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(p[i], S(c.positions[i])) << "code " << c.frameType << " position " << i + 1;
    }
}

// Channel A carries the rate suffix for 34, 35, 40 and 41, and channel B only for 34 and 35. Types
// 34 to 41 are relabelled, but 39 gets no rate caption. The receive level is hidden on channel A
// for QV7710 and QV7730, and on channel B for QV4830. The model is matched exactly, so "QV7730 "
// with a trailing space does not count.
TEST(MonitorRules, MachineTypeRules)
{
    const struct {
        int type;
        bool rateA, rateB, relabelled, rateCaption;
    } cases[] = {
        {34, true, true, true, true},   {35, true, true, true, true},    {39, false, false, true, false},
        {40, true, false, true, true},  {41, true, false, true, true},   {14, false, false, false, false},
        {15, false, false, false, false}, {0, false, false, false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MsRateSuffix(c.type, Channel::A), c.rateA) << c.type;
        EXPECT_EQ(MsRateSuffix(c.type, Channel::B), c.rateB) << c.type;
        EXPECT_EQ(MsRelabelledModel(c.type), c.relabelled) << c.type;
        EXPECT_EQ(MsRateCaptionModel(c.type), c.rateCaption) << c.type;
    }
    for (const char* model : {"QV7710", "QV7730"}) {
        EXPECT_TRUE(MsReceiveLevelHidden(S(model), Channel::A)) << model;
        EXPECT_FALSE(MsReceiveLevelHidden(S(model), Channel::B)) << model;
    }
    EXPECT_TRUE(MsReceiveLevelHidden(S("QV4830"), Channel::B));
    EXPECT_FALSE(MsReceiveLevelHidden(S("QV7730 "), Channel::A));
}

// ---- One channel ----

using Hiz = TDetail_QV4830_HIZFrm;

// Frame code 0 hides the M2100 group and uses the short layout. Only the code error and the loss
// and AIS alarms have anything to show, and clock slip is hidden.
TEST_F(MonitorTest, SingleChannelUnframedRecord)
{
    E1Record{}.withFrameType(0).withFunction(S("F")).load();
    const auto w = show<Hiz>();
    EXPECT_EQ(w->windowTitle(), S("QV4830 FДетали записи [20240507001]"));
    // Outer height 446 = the 419-pixel panel below the window's title bar.
    EXPECT_EQ(w->size(), QSize(781, 419));
    EXPECT_FALSE(shown(*w, "GroupBox_M2100"));
    const auto* result = w->findChild<QGroupBox*>(QStringLiteral("GroupBox_Result"));
    EXPECT_EQ(result->geometry().top(), 144);
    EXPECT_EQ(result->height(), 260);
    EXPECT_EQ(w->findChild<QGroupBox*>(QStringLiteral("GroupBox_Warn"))->y(), 71);
    EXPECT_EQ(w->findChild<QGroupBox*>(QStringLiteral("GroupBox_Signal"))->y(), 162);
    EXPECT_EQ(w->findChild<QGroupBox*>(QStringLiteral("GroupBox_Event"))->y(), 210);

    // Unframed, the code error moves into the first error cell, joined caption and value. The
    // other error labels and the separate value labels stay empty.
    EXPECT_EQ(text(*w, "lblr_Total_errors_FAS"), S("Ошибка КОДа:Total_errors_CODE"));
    for (const char* cell : {"lblr_Total_errors_CODE", "lblr_Total_errors_CRC4", "lblr_Total_errors_EBIT",
                             "txtr_Total_errors_FAS", "txtr_Total_errors_CODE"})
        EXPECT_EQ(text(*w, cell), QString()) << cell;
    EXPECT_EQ(text(*w, "lblr_signal_loss"), S("Потеря сигнала:"));
    EXPECT_EQ(text(*w, "txtr_signal_loss"), S("signal_loss"));
    EXPECT_EQ(text(*w, "lblr_ais"), S("AIS\xEF\xBC\x9A"));
    EXPECT_EQ(text(*w, "txtr_ais"), S("ais"));
    for (const char* cell : {"lblr_pattern_loss", "txtr_pattern_loss", "lblr_RM_ALM", "txtr_RM_ALM",
                             "lblr_FRAME_LS", "lblr_CAS_MF_LS", "lblr_RM_MF_ALM", "lblr_CRC_MF_LS"})
        EXPECT_EQ(text(*w, cell), QString()) << cell;
    EXPECT_FALSE(shown(*w, "lblr_clock_slip"));

    const struct {
        const char* label;
        const char* value;
    } values[] = {
        {"txtrecord_Name", "record_Name"},       {"txts_function_type", "F"},
        {"txts_statistics_interval", "s_statistics_interval"},
        {"txtTest_start_time", "Test_start_time"}, {"txtTest_stop_time", "Test_stop_time"},
        {"txtr_test_seconds", "r_test_seconds"}, {"txts_line_interface1", "s_line_interface1"},
        {"txts_line_interface2", "s_line_interface2"}, {"txts_frame_type", "s_frame_type"},
        {"txtr_Tx_es", "Tx_es"},                 {"txtr_Rx_unava", "Rx_unava"},
        {"txtr_Line_frq", "Line_frq"},           {"txtr_Line_frq_dif", "Line_frq_dif"},
        {"txtr_signal_level", "signal_level"},   {"txtr_Event_sum", "Event_sum"},
    };
    for (const auto& v : values)
        EXPECT_EQ(text(*w, v.label), S(v.value)) << v.label;
    // Captions are fixed texts from the window, independent of the record.
    EXPECT_EQ(text(*w, "lblr_Tx_es"), S("секунды с ошбиками:"));
    EXPECT_EQ(text(*w, "lblr_Tx_unava"), S("время недоустпности:"));
    EXPECT_EQ(text(*w, "lblr_Event_sum"), S("Суссарное количество записей о событиях:"));
    // The level is shown for every model name, QV4830 included.
    EXPECT_TRUE(shown(*w, "lblr_signal_level"));
    EXPECT_TRUE(shown(*w, "txtr_signal_level"));
}

// Frame codes 2, 3, 4 and 7 share the tall layout but fill different cells. Code 4 drops CRC4 and
// E-BIT, and code 7 keeps only the loss and AIS captions with no values.
TEST_F(MonitorTest, SingleChannelCellsAndLayoutByFrameType)
{
    const char* const none = "";
    const struct {
        int frameType;
        const char* errors[4];
        const char* alarmCaptions[8];
        const char* alarmValues[8];
    } cases[] = {
        {2,
         {"Ошибки FAS:Total_errors_FAS", "Ошибка КОДа:Total_errors_CODE", "Ошибка CRC4Total_errors_CRC4",
          "Ошибки E-BIT:Total_errors_EBIT"},
         {"Потеря сигнала:", "AIS\xEF\xBC\x9A", "Удаленная ошибка:", "Удаленная ошибка суперкадра:",
          "Потеря кадров:", "Потеря CAS MF:", "Ошибка CRC MF:", none},
         {"signal_loss", "ais", "RM_ALM", "RM_MF_ALM", "FRAME_LS", "CAS_MF_LS", "CRC_MF_LS", none}},
        {3,
         {"Ошибки FAS:Total_errors_FAS", "Ошибка КОДа:Total_errors_CODE", "Ошибка CRC4Total_errors_CRC4",
          "Ошибки E-BIT:Total_errors_EBIT"},
         {"Потеря сигнала:", "AIS\xEF\xBC\x9A", "Удаленная ошибка:", "Потеря кадров:", "Ошибка CRC MF:", none,
          none, none},
         {"signal_loss", "ais", "RM_ALM", "FRAME_LS", "CRC_MF_LS", none, none, none}},
        {4,
         {"Ошибки FAS:Total_errors_FAS", "Ошибка КОДа:Total_errors_CODE", none, none},
         {"Потеря сигнала:", "AIS\xEF\xBC\x9A", "Удаленная ошибка:", "Потеря кадров:", none, none, none, none},
         {"signal_loss", "ais", "RM_ALM", "FRAME_LS", none, none, none, none}},
        {7,
         {none, none, none, none},
         {"Потеря сигнала:", "AIS\xEF\xBC\x9A", none, none, none, none, none, none},
         {none, none, none, none, none, none, none, none}},
    };
    // The cells are listed in screen order. The alarms are packed into them by position, so the
    // third cell, named pattern_loss, holds the remote-error caption for codes 2, 3 and 4.
    const char* errorCells[4] = {"lblr_Total_errors_FAS", "lblr_Total_errors_CODE", "lblr_Total_errors_CRC4",
                                 "lblr_Total_errors_EBIT"};
    const char* alarmCells[8][2] = {
        {"lblr_signal_loss", "txtr_signal_loss"}, {"lblr_ais", "txtr_ais"},
        {"lblr_pattern_loss", "txtr_pattern_loss"}, {"lblr_RM_ALM", "txtr_RM_ALM"},
        {"lblr_FRAME_LS", "txtr_FRAME_LS"},       {"lblr_CAS_MF_LS", "txtr_CAS_MF_LS"},
        {"lblr_RM_MF_ALM", "txtr_RM_MF_ALM"},     {"lblr_CRC_MF_LS", "txtr_CRC_MF_LS"},
    };
    for (const auto& c : cases) {
        E1Record{}.withFrameType(c.frameType).load();
        const auto w = show<Hiz>();
        // Every framed code gives the same height, 512, with the M2100 group shown at 65.
        EXPECT_EQ(w->height(), 512) << c.frameType;
        EXPECT_TRUE(shown(*w, "GroupBox_M2100")) << c.frameType;
        EXPECT_EQ(w->findChild<QGroupBox*>(QStringLiteral("GroupBox_M2100"))->y(), 65);
        EXPECT_EQ(w->findChild<QGroupBox*>(QStringLiteral("GroupBox_Warn"))->y(), 164);
        EXPECT_EQ(w->findChild<QGroupBox*>(QStringLiteral("GroupBox_Event"))->y(), 303);
        EXPECT_EQ(w->findChild<QGroupBox*>(QStringLiteral("GroupBox_Result"))->height(), 353);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(text(*w, errorCells[i]), S(c.errors[i])) << c.frameType << " E" << i + 1;
        for (int i = 0; i < 8; ++i) {
            EXPECT_EQ(text(*w, alarmCells[i][0]), S(c.alarmCaptions[i])) << c.frameType << " C" << i + 1;
            EXPECT_EQ(text(*w, alarmCells[i][1]), S(c.alarmValues[i])) << c.frameType << " C" << i + 1;
        }
    }
}

// Both the unframed and the framed layout must fit at their fixed size with an empty model. Each
// window's report click calls the routine once, so two windows give two calls.
TEST_F(MonitorTest, SingleChannelReportEscAndEverythingFits)
{
    int calls = 0;
    SetE1ReportRoutine(E1Report::HIZ, [&] { ++calls; });
    for (int frameType : {0, 2}) {
        E1Record{}.withFrameType(frameType).withModel(QString()).load();
        const auto w = show<Hiz>();
        const QSize least = w->layout()->minimumSize();
        EXPECT_LE(least.height(), w->height()) << frameType;
        EXPECT_LE(least.width(), w->width()) << frameType;
        for (const QLabel* l : w->findChildren<QLabel*>())
            if (l->isVisible()) {
                EXPECT_LE(l->sizeHint().width(), l->width()) << frameType << l->objectName().toStdString();
            }
        // Only the boxes directly inside GroupBox_Result are checked. Each must end within its
        // parent's height and be at least as tall as its minimum size hint.
        for (const QGroupBox* box : w->findChildren<QGroupBox*>())
            if (box->isVisible() && box->parentWidget()->objectName() == QLatin1String("GroupBox_Result")) {
                EXPECT_LE(box->geometry().bottom(), box->parentWidget()->height()) << box->objectName().toStdString();
                EXPECT_LE(box->minimumSizeHint().height(), box->height()) << box->objectName().toStdString();
            }
        // After the report click, Esc must still hide the window.
        w->findChild<QToolButton*>(QStringLiteral("btnreport"))->click();
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(w.get(), &esc);
        EXPECT_FALSE(w->isVisible());
    }
    EXPECT_EQ(calls, 2);
}

// ---- Two channels ----

using Ms = TDetail_QV4830_HIZMSFrm;

// Finds a tab widget by object name.
QTabWidget* tabs(const QWidget& w, const char* name)
{
    return w.findChild<QTabWidget*>(QString::fromLatin1(name));
}

// For rate models the error label gets " / " followed by the channel's average rate, with channel
// A and B decided separately: type 40 adds it only to A, 34 and 35 to both. The separate value
// label stays empty because the value is already inside the caption label.
TEST_F(MonitorTest, TwoChannelRateSuffixByMachineType)
{
    const struct {
        int type;
        bool rateA, rateB;
    } cases[] = {{40, true, false}, {34, true, true}, {35, true, true}, {39, false, false}, {14, false, false}};
    for (const auto& c : cases) {
        // The default record has both channels at frame code 2, so only the machine type varies
        // between cases.
        const auto w = openMs(MsRecord{}, c.type);
        const QString a = text(*w, "lblr_Total_errors_FAS");
        const QString b = text(*w, "lblr_Total_errors_FAS_Slave");
        EXPECT_EQ(a, c.rateA ? S("Ошибки FAS:a_Total_errors_FAS / a_Avg_error_rate_FAS")
                             : S("Ошибки FAS:a_Total_errors_FAS"))
            << c.type;
        EXPECT_EQ(b, c.rateB ? S("Ошибки FAS:b_Total_errors_FAS / b_Avg_error_rate_FAS")
                             : S("Ошибки FAS:b_Total_errors_FAS"))
            << c.type;
        EXPECT_EQ(text(*w, "lblr_Total_errors_CRC4"),
                  c.rateA ? S("Ошибка CRC4a_Total_errors_CRC4 / a_Avg_error_rate_CRC4")
                          : S("Ошибка CRC4a_Total_errors_CRC4"));
        EXPECT_EQ(text(*w, "txtr_Total_errors_FAS"), QString());
    }
    EXPECT_TRUE(messages.empty());
}

// Channel A is unframed and channel B uses frame code 2, with model QV7730 and type 14. The window
// keeps its fixed 773 by 470 size. Channel A shows only the code error and the loss and AIS
// alarms, and its M2100 sheet is hidden while channel B keeps its own.
TEST_F(MonitorTest, TwoChannelUnframedChannelAAndLevelAndOpeningSheets)
{
    MsRecord record;
    record.frameA = 0;
    record.model = QStringLiteral("QV7730");
    const auto w = openMs(record, 14);
    EXPECT_EQ(w->size(), QSize(773, 470));
    EXPECT_EQ(text(*w, "lblr_Total_errors_FAS"), S("Ошибка КОДа:a_Total_errors_CODE"));
    for (const char* cell : {"lblr_Total_errors_CODE", "lblr_Total_errors_CRC4", "lblr_Total_errors_EBIT"})
        EXPECT_EQ(text(*w, cell), QString()) << cell;
    QTabWidget* main = tabs(*w, "PageControlMain");
    EXPECT_FALSE(main->isTabVisible(Ms::kM2100Sheet));
    EXPECT_TRUE(tabs(*w, "PageControlSlave")->isTabVisible(Ms::kM2100Sheet));
    EXPECT_EQ(text(*w, "lblr_signal_loss"), S("Потеря сигнала:a_signal_loss"));
    EXPECT_EQ(text(*w, "lblr_ais"), S("AIS\xEF\xBC\x9A" "a_ais"));
    for (const char* cell : {"lblr_pattern_loss", "lblr_RM_ALM", "lblr_FRAME_LS", "lblr_CAS_MF_LS",
                             "lblr_RM_MF_ALM", "lblr_CRC_MF_LS", "txtr_signal_loss"})
        EXPECT_EQ(text(*w, cell), QString()) << cell;
    // Channel B (PCM30CRC) fills its own positions from SlaveResult.
    EXPECT_EQ(text(*w, "lblr_FRAME_LS_Slave"), S("Ошибка CRC MF:b_CRC_MF_LS"));
    // Channel B's alarms are packed by position too, so the cell named RM_MF_ALM holds the remote
    // multiframe alarm while the CRC_MF_LS cell stays empty.
    EXPECT_EQ(text(*w, "lblr_RM_MF_ALM_Slave"), S("Удаленная ошибка суперкадра:b_RM_MF_ALM"));
    EXPECT_EQ(text(*w, "lblr_CRC_MF_LS_Slave"), QString());
    EXPECT_EQ(text(*w, "txtr_Tx_es"), S("a_Tx_es"));
    EXPECT_EQ(text(*w, "txtr_Rx_unava_Slave"), S("b_Rx_unava"));
    EXPECT_EQ(text(*w, "txtr_Event_sum_Slave"), S("b_Event_sum"));
    // The slave level value label is named txtr_signal_leve_Slave, and the test looks it up under
    // that exact name.
    EXPECT_EQ(text(*w, "txtr_signal_leve_Slave"), S("b_signal_level"));
    // QV7730: level hidden on channel A, shown on channel B.
    EXPECT_FALSE(shown(*w, "lblr_signal_level"));
    EXPECT_FALSE(shown(*w, "txtr_signal_level"));
    EXPECT_TRUE(shown(*w, "lblr_signal_level_Slave"));
    EXPECT_TRUE(shown(*w, "txtr_signal_leve_Slave"));
    EXPECT_FALSE(shown(*w, "lblr_clock_slip"));
    EXPECT_FALSE(shown(*w, "lblr_clock_slip_Slave"));
    // Channel A on its error sheet, channel B on its event sheet.
    EXPECT_EQ(tabs(*w, "PageControlResult")->currentIndex(), Ms::kChannelA);
    EXPECT_EQ(main->currentIndex(), Ms::kErrorSheet);
    EXPECT_EQ(tabs(*w, "PageControlSlave")->currentIndex(), Ms::kEventSheet);
    EXPECT_EQ(tabs(*w, "PageControlSlave")->currentWidget()->objectName(), S("tbsSEvent"));
}

// Channel B with frame code 5 gets no error or alarm text, as MsAlarmPositions gives for codes
// above 4. Channel A's alarms and channel B's M2100 values are still filled.
TEST_F(MonitorTest, TwoChannelFrameCodesAboveFourLeaveTheChannelEmpty)
{
    MsRecord record;
    record.frameB = 5;
    const auto w = openMs(record, 14);
    for (const char* cell : {"lblr_Total_errors_FAS_Slave", "lblr_signal_loss_Slave", "lblr_ais_Slave"})
        EXPECT_EQ(text(*w, cell), QString()) << cell;
    EXPECT_EQ(text(*w, "lblr_ais"), S("AIS\xEF\xBC\x9A" "a_ais"));
    EXPECT_EQ(text(*w, "txtr_Tx_es_Slave"), S("b_Tx_es"));
}

TEST_F(MonitorTest, TwoChannelSettings)
{
    struct Pair {
        const char* caption;
        const char* value; // nullptr: hidden
    };
    // The label and value names are in row order: channel A's five settings and idle word, channel
    // B's four, then the interval.
    const char* names[][2] = {
        {"lbls_function_type", "txts_function_type"},
        {"lbls_is_double_inspect", "txts_is_double_inspect"},
        {"lbls_line_interface1", "txts_line_interface1"},
        {"lbls_line_interface2", "txts_line_interface2"},
        {"lbls_frame_type", "txts_frame_type"},
        {"lbls_insert_signal_idle_word", "txts_insert_signal_idle_word"},
        {"lbls_line_interface1_slave", "txts_line_interface1_slave"},
        {"lbls_line_interface2_slave", "txts_line_interface2_slave"},
        {"lbls_frame_type_slave", "txts_frame_type_slave"},
        {"lbls_insert_signal_idle_word_slave", "txts_insert_signal_idle_word_slave"},
        {"lbls_statistics_interval", "txts_statistics_interval"},
    };
    const Pair twoChannels[] = {
        {"Функция:", "F"},
        {"Режим мониторинга:", "s_is_double_inspect"},
        {"线路接口(主)：", "s_line_interface1"},
        {"线路编码(主)：", "s_line_interface2"},
        {"Цикловая структура E1 (M):", "s_frame_type"},
        {"Пустой шаблон (ведущий)", "s_insert_signal_idle_word"},
        {"线路接口(从)：", "s_line_interface1_slave"},
        {"线路编码(从)：", "s_line_interface2_slave"},
        {"Цикловая структура E1 (S):", "s_frame_type_slave"},
        {"Пустой шаблон (ведомый)", "s_insert_signal_idle_word_slave"},
        {"Разрешение:", "s_statistics_interval"},
    };
    // One channel in through mode uses channel A's single captions. The idle-word row is hidden,
    // and the interval moves into the seventh row, the first channel B label. The last four rows
    // stay visible but blank.
    const Pair oneChannel[] = {
        {"Функция:", "F"},
        {"Режим мониторинга:", "s_is_double_inspect"},
        {"Интерфейс:", "s_line_interface1"},
        {"Линейное кодирование:", "s_line_interface2"},
        {"Тип кадра Е1:", "s_frame_type"},
        {"", nullptr}, // idle word: captioned but hidden
        {"Разрешение:", "s_statistics_interval"},
        {"", ""},
        {"", ""},
        {"", ""},
        {"", ""},
    };
    // A monitoring record of 34 to 41, one channel or two: channel A's
    // captions, the interval moved into the first channel B pair.
    const Pair monitoring[] = {
        {"Функция:", "F"},
        {"Режим мониторинга:", "s_is_double_inspect"},
        {"Интерфейс:", "s_line_interface1"},
        {"Линейное кодирование:", "s_line_interface2"},
        {"Фрейминг E1", "s_frame_type"},
        {"", nullptr},
        {"Разрешение:", "s_statistics_interval"},
        {"", nullptr},
        {"", nullptr},
        {"", nullptr},
        {"", nullptr},
    };
    // For example, two-channel monitoring with type 40 uses the monitoring table, hides the
    // channel B tab and leaves channel A's tab text empty. Type 14 keeps the full two-channel
    // captions whatever the mode.
    const struct {
        const char* what;
        int doubleInspect, function, type;
        const Pair* pairs;
        bool channelB;
        const char* pageA;
        const char* pageB;
    } cases[] = {
        {"one-channel through, 34", 0, 2, 34, oneChannel, false, "", "канал В"},
        {"one-channel monitoring, 34", 0, 1, 34, monitoring, false, "канал А", "канал В"},
        {"two-channel monitoring, 40", 1, 1, 40, monitoring, false, "", "канал В"},
        {"two-channel monitoring, 35", 1, 1, 35, monitoring, true, "канал А", "канал В"},
        {"two-channel through, 34", 1, 2, 34, twoChannels, true, "канал А", "канал В"},
        {"two-channel monitoring, 14", 1, 1, 14, twoChannels, true, "канал А", "канал В"},
    };
    for (const auto& c : cases) {
        MsRecord record;
        record.doubleInspect = c.doubleInspect;
        record.function = c.function;
        const auto w = openMs(record, c.type);
        EXPECT_EQ(text(*w, "lbl_Record_Name"), S("Название отчета:")) << c.what;
        EXPECT_EQ(text(*w, "txtRecord_Name"), S("record_Name")) << c.what;
        EXPECT_EQ(text(*w, "lblr_test_seconds"), S("Продолжительность:")) << c.what;
        // A visible row is checked for both its caption and its value. A hidden row is only
        // checked for being hidden, since its text does not matter.
        for (int i = 0; i < 11; ++i) {
            const Pair& p = c.pairs[i];
            const bool visible = p.value != nullptr;
            EXPECT_EQ(shown(*w, names[i][0]), visible) << c.what << " " << names[i][0];
            EXPECT_EQ(shown(*w, names[i][1]), visible) << c.what << " " << names[i][1];
            if (visible) {
                EXPECT_EQ(text(*w, names[i][0]), S(p.caption)) << c.what << " " << names[i][0];
            }
            if (visible) {
                EXPECT_EQ(text(*w, names[i][1]), S(p.value)) << c.what << " " << names[i][1];
            }
        }
        QTabWidget* pages = tabs(*w, "PageControlResult");
        EXPECT_EQ(pages->isTabVisible(Ms::kChannelB), c.channelB) << c.what;
        EXPECT_EQ(pages->tabText(Ms::kChannelA), S(c.pageA)) << c.what;
        EXPECT_EQ(pages->tabText(Ms::kChannelB), S(c.pageB)) << c.what;
    }
    EXPECT_TRUE(messages.empty());
}

// For types 34, 35, 40 and 41, LanguageName ENGLISH gives the English error-sheet caption, and any
// other value, empty included, gives resource 64500. Type 39 keeps resource 64500 even in English.
TEST_F(MonitorTest, ErrorSheetCaptionByLanguageForRateModels)
{
    const struct {
        const char* language;
        int type;
        const char* caption;
    } cases[] = {
        {"ENGLISH", 40, "Errors count / Rate"},
        {"ENGLISH", 35, "Errors count / Rate"},
        {"RUSSIAN", 34, "Количество ошибок/Скорость"},
        {"", 41, "Количество ошибок/Скорость"},
        {"ENGLISH", 39, "Количество ошибок/Скорость"},
    };
    for (const auto& c : cases) {
        LanguageName = S(c.language);
        const auto w = openMs(MsRecord{}, c.type);
        EXPECT_EQ(tabs(*w, "PageControlMain")->tabText(Ms::kErrorSheet), S(c.caption)) << c.language << c.type;
    }
}

TEST_F(MonitorTest, TwoChannelWithoutMasterRowKeepsDesignCaptions)
{
    MsRecord record;
    // Without a master row the design captions stay: no rate suffix, the two-channel interface
    // caption and the channel A tab caption.
    const auto w = openMs(record, -1); // record number with no Master_Result row: code 0
    EXPECT_EQ(text(*w, "lblr_Total_errors_FAS"), S("Ошибки FAS:a_Total_errors_FAS"));
    EXPECT_EQ(text(*w, "lbls_line_interface1"), S("线路接口(主)："));
    EXPECT_EQ(tabs(*w, "PageControlResult")->tabText(Ms::kChannelA), S("канал А"));
    EXPECT_TRUE(messages.empty());

    // The routine is installed after the first window was opened; the second window's report click
    // is the one counted.
    int calls = 0;
    SetE1ReportRoutine(E1Report::HIZMS, [&] { ++calls; });
    const auto again = openMs(record, -1);
    again->findChild<QToolButton*>(QStringLiteral("btnreport"))->click();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(again->isVisible());
    // btnExit hides the window just as Esc does in the other tests.
    again->findChild<QToolButton*>(QStringLiteral("btnExit"))->click();
    EXPECT_FALSE(again->isVisible());
}

// The registry is checked by class-name string, and the terminal window is expected alongside both
// monitoring windows.
TEST_F(MonitorTest, RegistryKnowsBothMonitoringWindows)
{
    const TDetailWindowRegistry registry = ProgramDetailWindows();
    EXPECT_TRUE(registry.has(S("TDetail_QV4830_HIZFrm")));
    EXPECT_TRUE(registry.has(S("TDetail_QV4830_HIZMSFrm")));
    EXPECT_TRUE(registry.has(S("TDetail_QV4830_TERMINALFrm")));
}

// ---- Channel-choice dialog ----

class SelectDialogTest : public MonitorTest {
  protected:
    // Prepares the view like openMs, but it only shows the dialog without processing events,
    // because the dialog tests inspect state rather than layout.
    std::unique_ptr<TSelect_MS_TypeFrm> openDialog(int machineType)
    {
        MsRecord{}.load();
        if (machineType >= 0) {
            storeMachineTypeOnce(machineType);
            TPublicInfo.Bianh = bianhOf(machineType);
        }
        auto d = std::make_unique<TSelect_MS_TypeFrm>();
        d->show();
        return d;
    }
    static QRadioButton* radio(const QWidget& d, const char* name)
    {
        return d.findChild<QRadioButton*>(QString::fromLatin1(name));
    }
    // Sends the key to the given widget, not necessarily the dialog, so Enter can be delivered to
    // a radio button.
    static void key(QWidget* target, int k)
    {
        QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier);
        QApplication::sendEvent(target, &press);
    }
};

// Clicking the slave radio sets ChannelMode to "10" at once. Esc then closes without confirming
// and leaves "10" in place.
TEST_F(SelectDialogTest, SlaveThenEscIsNotConfirmed)
{
    const auto d = openDialog(14);
    EXPECT_EQ(d->windowTitle(), S("Выберите тип канала"));
    EXPECT_EQ(radio(*d, "rbnMain")->text(), S("канал А:"));
    EXPECT_EQ(radio(*d, "rbnSlave")->text(), S("канал В:"));
    EXPECT_TRUE(radio(*d, "rbnMain")->isChecked());
    radio(*d, "rbnSlave")->click();
    EXPECT_EQ(d->ChannelMode, S("10"));
    key(d.get(), Qt::Key_Escape);
    EXPECT_FALSE(d->isVisible());
    EXPECT_FALSE(d->Confirmed);
    EXPECT_EQ(d->ChannelMode, S("10"));
}

// Return and Enter on the focused radio button both accept the dialog. ChannelMode follows the
// last radio clicked: main gives "11" and slave gives "10".
TEST_F(SelectDialogTest, EnterOnARadioButtonConfirms)
{
    for (int k : {Qt::Key_Return, Qt::Key_Enter}) {
        const auto d = openDialog(14);
        radio(*d, "rbnSlave")->click();
        radio(*d, "rbnMain")->click();
        key(radio(*d, "rbnMain"), k);
        EXPECT_FALSE(d->isVisible());
        EXPECT_TRUE(d->Confirmed);
        EXPECT_EQ(d->ChannelMode, S("11"));
        EXPECT_EQ(d->result(), QDialog::Accepted);
    }
    const auto d = openDialog(14);
    radio(*d, "rbnSlave")->click();
    key(radio(*d, "rbnSlave"), Qt::Key_Return);
    EXPECT_TRUE(d->Confirmed);
    EXPECT_EQ(d->ChannelMode, S("10"));
}

// Next confirms with channel A's "11", while back and the close box hide the dialog without
// confirming.
TEST_F(SelectDialogTest, ButtonsCloseBoxAndShowResetTheAnswer)
{
    const auto next = openDialog(14);
    EXPECT_EQ(next->findChild<QPushButton*>(QStringLiteral("btnNext"))->text(), S("Следующий"));
    next->findChild<QPushButton*>(QStringLiteral("btnNext"))->click();
    EXPECT_TRUE(next->Confirmed);
    EXPECT_EQ(next->ChannelMode, S("11"));

    const auto back = openDialog(14);
    back->findChild<QPushButton*>(QStringLiteral("btnback"))->click();
    EXPECT_FALSE(back->isVisible());
    EXPECT_FALSE(back->Confirmed);

    const auto closed = openDialog(14);
    closed->close(); // the close box
    EXPECT_FALSE(closed->Confirmed);
    EXPECT_EQ(closed->ChannelMode, S("11"));

    // Showing again starts from no answer and channel A.
    const auto reused = openDialog(14);
    reused->findChild<QPushButton*>(QStringLiteral("btnNext"))->click();
    // ChannelMode is changed by hand before show; show must reset it to "11" and clear Confirmed.
    reused->ChannelMode = S("10");
    reused->show();
    EXPECT_FALSE(reused->Confirmed);
    EXPECT_EQ(reused->ChannelMode, S("11"));
}

// Types 34 to 41 use the channel captions without a colon. Type 14, and a record with no master
// row, keep the design captions with the colon.
TEST_F(SelectDialogTest, RadioCaptionsByMachineTypeAndFixedSize)
{
    const struct {
        int type;
        const char* main;
        const char* slave;
    } cases[] = {
        {34, "канал А", "канал В"}, {35, "канал А", "канал В"}, {39, "канал А", "канал В"},
        {40, "канал А", "канал В"}, {41, "канал А", "канал В"}, {14, "канал А:", "канал В:"},
        {-1, "канал А:", "канал В:"},
    };
    for (const auto& c : cases) {
        const auto d = openDialog(c.type);
        EXPECT_EQ(radio(*d, "rbnMain")->text(), S(c.main)) << c.type;
        EXPECT_EQ(radio(*d, "rbnSlave")->text(), S(c.slave)) << c.type;
    }
    const auto d = openDialog(14);
    // The dialog's size is fixed at 349 by 123, and the later resize must not change it.
    EXPECT_EQ(d->size(), QSize(349, 123));
    d->resize(600, 400);
    QCoreApplication::processEvents();
    EXPECT_EQ(d->size(), QSize(349, 123));
    EXPECT_TRUE(messages.empty());
}

} // namespace

namespace {

// What a user would see cut off: a caption wider than its label on any sheet
// of either channel, or a layout larger than the fixed window.
TEST_F(MonitorTest, TwoChannelEverythingFitsTheFixedWindow)
{
    // An empty model and types 34 and 14 give two different caption sets to measure at the fixed
    // 773 by 470 size.
    MsRecord record;
    record.model = QString();
    for (int type : {34, 14}) {
        const auto w = openMs(record, type);
        EXPECT_EQ(w->size(), QSize(773, 470));
        const QSize least = w->layout()->minimumSize();
        EXPECT_LE(least.width(), w->width()) << type;
        EXPECT_LE(least.height(), w->height()) << type;
        QTabWidget* pages = tabs(*w, "PageControlResult");
        // Hidden labels are skipped, so every channel page and every sheet is made current in
        // turn, with events processed after each switch so its labels are laid out before they are
        // measured.
        for (int page : {Ms::kChannelA, Ms::kChannelB}) {
            pages->setCurrentIndex(page);
            QTabWidget* sheets = tabs(*w, page == Ms::kChannelA ? "PageControlMain" : "PageControlSlave");
            QCoreApplication::processEvents();
            // The tab bar's preferred width must fit the tab widget, so every sheet's title is
            // fully visible.
            EXPECT_LE(sheets->tabBar()->sizeHint().width(), sheets->width()) << type << " page " << page;
            for (int sheet = 0; sheet < sheets->count(); ++sheet) {
                sheets->setCurrentIndex(sheet);
                QCoreApplication::processEvents();
                for (const QLabel* l : w->findChildren<QLabel*>())
                    if (l->isVisible()) {
                        EXPECT_LE(l->sizeHint().width(), l->width())
                            << type << " " << l->objectName().toStdString();
                    }
            }
        }
    }
}

} // namespace
