// The event rows the browser gives the event chart, by function, frame type,
// pattern and options, and the event chart command: which channel it asks
// for and what it opens.
#include "PageFunc.h"
#include "browser_fixture.h"
#include "event_rows.h"
#include "model_families.h"
#include "record_opening.h"
#include "record_opening_fakes.h"
#include "u_dataview.h"
#include "u_display_records.h"

#include <gtest/gtest.h>

namespace {

using opening_fakes::RecordingHost;
using opening_fakes::RecordingLoaders;

// The drawn slots of one chart as "row name", by row.
QStringList dump(const TAncestorEventSettings& settings, bool alarms)
{
    // Rows are keyed by TEvent::Row, so the std::map hands them back in ascending row order
    // whatever the slot index order is; the output then compares directly against a list built by
    // numbered().
    std::map<int, QString> rows;
    for (int i = 0; i < kEventSlotCount; ++i) {
        const TEvent& e = settings.Events[size_t(i)];
        // Slots() marks each slot as alarm or error, which splits one settings object into the two
        // charts. Inactive slots are skipped, so a cleared slot that still holds an old row number
        // adds nothing.
        if (e.Active && event_chart::Slots()[size_t(i)].alarm == alarms) {
            // Within one chart a row may belong to only one active slot. A second slot on the same
            // row fails the test, and the later slot's text still replaces the first.
            EXPECT_EQ(rows.count(e.Row), 0u) << "two slots in row " << e.Row;
            // FieldName is printed exactly as configured, trailing spaces included. For example,
            // slot row 2 with "pattern_loss_event" gives "2 pattern_loss_event", and a name ending
            // in a space keeps that space in the expected text.
            rows[e.Row] = QStringLiteral("%1 %2").arg(e.Row).arg(e.FieldName);
        }
    }
    QStringList out;
    for (const auto& [row, text] : rows)
        out << text;
    return out;
}

// The fully cleared state: every slot is inactive, with row -1 and an empty name and caption, and
// both kind counts are zero. A record whose function has no event rows is expected to leave
// settings like this.
void expectCleared(const TAncestorEventSettings& settings)
{
    for (const TEvent& e : settings.Events) {
        EXPECT_FALSE(e.Active);
        EXPECT_EQ(e.Row, -1);
        EXPECT_TRUE(e.FieldName.isEmpty());
        EXPECT_TRUE(e.Caption.isEmpty());
    }
    EXPECT_EQ(settings.AlarmKindCount, 0);
    EXPECT_EQ(settings.ErrorKindCount, 0);
}

// Brace-initialised cases fill these fields from the left. For example, {10, 0, 5, 1} sets
// function 10, ft 0, pc 5 and b8 1, and leaves ic and sa at 0.
struct ViewSetup {
    int function = 0;
    int ft = 0;
    int pc = 0;
    int b8 = 0;
    int ic = 0;
    int sa = 0;
};

// The current record is cleared first, so values written by an earlier case cannot leak into this
// one. Only the fields below are then set, and machine type 9 is the default.
void loadView(const ViewSetup& s, int machineType = 9)
{
    GetDataView().ClearCurrentRecord();
    TPublicInfo.machine_type = machineType;
    // The function is stored by name, not by index, so the index goes through E1FunctionName
    // before the code under test sees it.
    TSetInfo.function_type = TSpecialValue::E1FunctionName(s.function);
    TSetInfo.frame_type_code = s.ft;
    TSetInfo.pattern_code = s.pc;
    TSetInfo.byte_8t_code = s.b8;
    TSetInfo.interface_convert_type = s.ic;
    TSetInfo.sync_async_mode_code = s.sa;
}

// These are the exact column names expected in FieldName. The trailing spaces in OCT and FAS, and
// in some inline names in the cases, are part of the expected value.
const char* const SL = "signal_loss_event";
const char* const AIS = "Ais_event";
const char* const PL = "pattern_loss_event";
const char* const CS = "clock_slip_event";
const char* const CL = "Clock_loss_event";
const char* const FL = "Frame_LS_event";
const char* const CAS = "Cas_mf_ls_event";
const char* const OCT = "Octet_loss_event ";
const char* const BIT = "Error_count_event";
const char* const FAS = "Fas_event ";
const char* const CODE = "Cord_event";
const char* const CRC4 = "Crc4_event";
const char* const EBIT = "E_bit_event";

// Builds the expected dump() output with rows counted from 0 in the order given. For example, {SL,
// AIS} gives "0 signal_loss_event" and "1 Ais_event".
QStringList numbered(std::initializer_list<const char*> names)
{
    QStringList out;
    int row = 0;
    for (const char* n : names)
        out << QStringLiteral("%1 %2").arg(row++).arg(QLatin1String(n));
    return out;
}

// Captions come out in the configured language, so each test runs under "RUSSIAN" and the global
// is restored afterwards.
class EventRows : public ::testing::Test {
  protected:
    void SetUp() override
    {
        savedLanguage_ = LanguageName;
        LanguageName = S("RUSSIAN");
    }
    void TearDown() override
    {
        LanguageName = savedLanguage_;
        // The tests write into the shared current record, so it is cleared here for whatever test
        // runs next.
        GetDataView().ClearCurrentRecord();
    }
    TAncestorEventSettings settings;

  private:
    QString savedLanguage_;
};

TEST_F(EventRows, SingleChannelRowsByFunctionAndOptions)
{
    // Each case has a label for failure messages, the view to load, and the expected alarm and
    // error rows in row order. Two empty lists mean the function or frame type has no event rows
    // at all.
    const struct {
        const char* what;
        ViewSetup setup;
        QStringList alarms;
        QStringList errors;
    } cases[] = {
        {"TX/RX FT 0 PC 5", {0, 0, 5}, numbered({SL, AIS, PL}), numbered({BIT, CODE})},
        {"TX/RX FT 0 PC 4", {0, 0, 4}, numbered({SL, AIS, PL, CS}), numbered({BIT, CODE})},
        {"TX/RX FT 1", {0, 1, 0}, numbered({SL, AIS, PL, "Rm_alm_event", "Rm_mf_alm_event ", FL, CAS}),
         numbered({BIT, FAS, CODE})},
        {"TX/RX FT 2", {0, 2, 0},
         numbered({SL, AIS, PL, "Rm_alm_event", "Rm_mf_alm_event ", FL, CAS, "Crc_mf_ls_event"}),
         numbered({BIT, FAS, CODE, CRC4, EBIT})},
        {"TX/RX FT 3", {0, 3, 0}, numbered({SL, AIS, PL, "Rm_alm_event", FL, "Crc_mf_ls_event"}),
         numbered({BIT, FAS, CODE, CRC4, EBIT})},
        {"TX/RX FT 4", {0, 4, 0}, numbered({SL, AIS, PL, "Rm_alm_event", FL}), numbered({BIT, FAS, CODE})},
        {"TX/RX FT 5", {0, 5, 0}, {}, {}},
        {"HI-Z FT 0", {1, 0, 0}, numbered({SL, AIS}), numbered({CODE})},
        {"HI-Z FT 1", {1, 1, 0}, numbered({SL, AIS, "Rm_alm_event ", "Rm_mf_alm_event", FL, CAS}),
         numbered({FAS, CODE})},
        {"HI-Z FT 2", {1, 2, 0},
         numbered({SL, AIS, "Rm_alm_event ", "Rm_mf_alm_event", FL, CAS, "Crc_mf_ls_event "}),
         numbered({FAS, CODE, CRC4, EBIT})},
        {"THROUGH FT 0", {2, 0, 0}, numbered({SL, AIS}), numbered({CODE})},
        {"THROUGH FT 3", {2, 3, 0}, numbered({SL, AIS, "Rm_alm_event ", FL, "Crc_mf_ls_event "}),
         numbered({FAS, CODE, CRC4, EBIT})},
        {"THROUGH FT 4", {2, 4, 0}, numbered({SL, AIS, "Rm_alm_event ", FL}), numbered({FAS, CODE})},
        {"G.703 PC 5 B8 1", {10, 0, 5, 1}, numbered({SL, AIS, PL, OCT}), numbered({BIT})},
        {"G.703 PC 4 B8 1", {10, 0, 4, 1}, numbered({SL, AIS, PL, CS, OCT}), numbered({BIT})},
        {"G.703 PC 0 B8 0", {10, 0, 0, 0}, numbered({SL, AIS, PL, CS}), numbered({BIT})},
        {"DataCom SA 0 PC 4", {9, 0, 4, 0, 0, 0}, numbered({SL, PL, CL, CS}), numbered({BIT})},
        {"DataCom SA 0 PC 5", {9, 0, 5, 0, 0, 0}, numbered({SL, PL, CL}), numbered({BIT})},
        {"DataCom SA 1 PC 0", {9, 0, 0, 0, 0, 1}, numbered({SL, PL}), numbered({BIT})},
        {"Converter IC 2 PC 3 B8 1", {12, 0, 3, 1, 2}, numbered({SL, AIS, PL, CS, OCT}), numbered({BIT})},
        {"Converter IC 2 PC 4 B8 1", {12, 0, 4, 1, 2}, numbered({SL, AIS, PL, OCT}), numbered({BIT})},
        {"Converter IC 0 FT 0 PC 4", {12, 0, 4, 0, 0}, numbered({SL, CL, PL}), numbered({BIT})},
        {"Converter IC 0 FT 0 PC 3", {12, 0, 3, 0, 0}, numbered({SL, CL, PL, CS}), numbered({BIT})},
        {"Converter IC 0 FT 1 PC 0", {12, 1, 0, 0, 0}, numbered({SL, CL, PL}), numbered({BIT})},
        {"Converter IC 1 FT 0 PC 3", {12, 0, 3, 0, 1}, numbered({SL, AIS, PL, CS}), numbered({BIT, CODE})},
        {"Converter IC 3 FT 0 PC 4", {12, 0, 4, 0, 3}, numbered({SL, AIS, PL}), numbered({BIT, CODE})},
        {"Converter IC 3 FT 2", {12, 2, 0, 0, 3},
         numbered({SL, AIS, PL, "Rm_alm_event ", "Rm_mf_alm_event", FL, CAS, "Crc_mf_ls_event "}),
         numbered({BIT, FAS, CODE, CRC4, EBIT})},
        {"Converter IC 1 FT 4", {12, 4, 0, 0, 1}, numbered({SL, AIS, PL, "Rm_alm_event ", FL}),
         numbered({BIT, FAS, CODE})},
        {"Converter IC 1 FT 6", {12, 6, 0, 0, 1}, {}, {}},
        {"Converter IC 4", {12, 0, 0, 0, 4}, {}, {}},
        {"Jitter", {7, 2, 0}, {}, {}},
        {"Pulse", {6, 0, 0}, {}, {}},
    };
    for (const auto& c : cases) {
        loadView(c.setup);
        // Settings are reset for every case, so each expectation covers one configuration from the
        // default state. Reconfiguring over old rows is tested on its own further down.
        settings = TAncestorEventSettings{};
        event_rows::ConfigureEventRows(settings);
        EXPECT_EQ(dump(settings, true), c.alarms) << c.what;
        EXPECT_EQ(dump(settings, false), c.errors) << c.what;
        // Each kind count must equal the number of rows its chart draws. For example, TX/RX FT 2
        // gives 8 alarm kinds and 5 error kinds.
        EXPECT_EQ(settings.AlarmKindCount, c.alarms.size()) << c.what;
        EXPECT_EQ(settings.ErrorKindCount, c.errors.size()) << c.what;
        // Single-channel configuration always sets the mode "-1", the value the channel tests
        // replace with the channel string.
        EXPECT_EQ(settings.EventMode, S("-1")) << c.what;
    }
}

TEST_F(EventRows, CaptionsAreTheKindsOwn)
{
    // TX/RX frame type 2 activates 13 slots (8 alarm, 5 error), and each one is checked for its
    // own caption below.
    loadView({0, 2, 0});
    event_rows::ConfigureEventRows(settings);
    const std::pair<EventSlot, const char*> expected[] = {
        {Rm_mf_alm_event, "Удаленная MF ошибка"}, {E_bit_event, "E-BIT"},
        {Frame_LS_event, "Потеря кадров"},         {pattern_loss_event, "Потеря последовательности"},
        {Fas_event, "FAS"},                        {signal_loss_event, "Потеря сигнала"},
        {Ais_event, "AIS"},                        {Rm_alm_event, "Удаленная ошибка"},
        {Cord_event, "КОД"},                       {Error_count_event, "БИТ"},
        {Crc4_event, "CRC4"},                      {Cas_mf_ls_event, "Потеря CAS MF"},
        {Crc_mf_ls_event, "Ошибка CRC MF"},
    };
    for (const auto& [slot, caption] : expected)
        EXPECT_EQ(settings.slot(slot).Caption, S(caption)) << caption;
    // Settings are not reset between these loads, so only the captions of the slots that this view
    // adds are checked. G.703 with b8 1 and pattern 0 brings in clock slip and octet loss.
    loadView({10, 0, 0, 1});
    event_rows::ConfigureEventRows(settings);
    EXPECT_EQ(settings.slot(clock_slip_event).Caption, S("Проскальзывание часов"));
    EXPECT_EQ(settings.slot(Octet_loss_event).Caption, S("Потеря октета времени"));
    // Function 9 is the only configuration here that activates the clock loss slot.
    loadView({9, 0, 0});
    event_rows::ConfigureEventRows(settings);
    EXPECT_EQ(settings.slot(Clock_loss_event).Caption, S("Сбой синхронизации"));
}

TEST_F(EventRows, ARecordWithoutRowsAfterOneWithRowsLeavesEverythingCleared)
{
    loadView({0, 2, 0});
    // Channel rows for "10" are configured first, then single-channel rows. Together they leave 8
    // alarm kinds, so the later clearing has something to remove.
    event_rows::ConfigureChannelEventRows(settings, S("10"));
    event_rows::ConfigureEventRows(settings);
    ASSERT_EQ(settings.AlarmKindCount, 8);
    loadView({7, 2, 0});
    // Function 7 has no rows. Configuring it must clear every slot and count left from the
    // previous record, not just leave them in place.
    event_rows::ConfigureEventRows(settings);
    expectCleared(settings);
    // The mode goes back to "-1" even though the channel configuration had set it to "10".
    EXPECT_EQ(settings.EventMode, S("-1"));
}

TEST_F(EventRows, ChannelRowsFollowTheChannelsFrameType)
{
    // In these cases channel "10" follows frame_type_slave_code and channel "11" follows
    // frame_type_code. For example, function 1 on "11" with ft 0 gives only the frame type 0 rows,
    // whatever the slave code is. Channel rows also come in a different order from the
    // single-channel list: frame and multiframe losses come before the remote alarms.
    const struct {
        int function;
        const char* channel;
        int ft;
        int slaveFt;
        QStringList alarms;
        QStringList errors;
    } cases[] = {
        {1, "10", 0, 2, numbered({SL, AIS, FL, CAS, "Crc_mf_ls_event ", "Rm_alm_event ", "Rm_mf_alm_event"}),
         numbered({FAS, CODE, CRC4, EBIT})},
        {1, "11", 0, 2, numbered({SL, AIS}), numbered({CODE})},
        {2, "11", 1, 0, numbered({SL, AIS, FL, CAS, "Rm_alm_event ", "Rm_mf_alm_event"}), numbered({FAS, CODE})},
        {2, "10", 0, 3, numbered({SL, AIS, FL, "Crc_mf_ls_event ", "Rm_alm_event "}),
         numbered({FAS, CODE, CRC4, EBIT})},
        {1, "10", 0, 4, numbered({SL, AIS, FL, "Rm_alm_event "}), numbered({FAS, CODE})},
        {1, "10", 0, 5, {}, {}},
        {1, "12", 1, 1, {}, {}},
        {0, "11", 1, 1, {}, {}},
    };
    for (const auto& c : cases) {
        // Machine type 34 is one of the two-channel models, which are the only ones given channel
        // rows further down.
        loadView({c.function, c.ft}, 34);
        TSetInfo.frame_type_slave_code = c.slaveFt;
        settings = TAncestorEventSettings{};
        event_rows::ConfigureChannelEventRows(settings, S(c.channel));
        const QString what = QStringLiteral("%1 %2 %3/%4").arg(c.function).arg(c.channel).arg(c.ft).arg(c.slaveFt);
        EXPECT_EQ(dump(settings, true), c.alarms) << what.toStdString();
        EXPECT_EQ(dump(settings, false), c.errors) << what.toStdString();
        EXPECT_EQ(settings.AlarmKindCount, c.alarms.size()) << what.toStdString();
        EXPECT_EQ(settings.ErrorKindCount, c.errors.size()) << what.toStdString();
        // Channel configuration stores the channel string itself as the mode, where single-channel
        // configuration stores "-1".
        EXPECT_EQ(settings.EventMode, S(c.channel)) << what.toStdString();
    }
}

TEST_F(EventRows, LoadsNameTheTableAndConfigureOnlyTheirFamilies)
{
    loadView({0, 0, 0}, 9);
    // The table name comes back trimmed. TX/RX frame type 0 with pattern 0 on machine 9 yields 4
    // alarm kinds.
    event_rows::LoadRecordEvents(settings, S(" Event_QV4830_Struct "), S("1"));
    EXPECT_EQ(settings.EventTable, S("Event_QV4830_Struct"));
    EXPECT_EQ(settings.AlarmKindCount, 4);

    // Not an E1 model: the rows stay as they were.
    loadView({0, 2, 0}, 17);
    // Machine 17 is not configured at all, so the 4 alarm kinds from the previous load remain.
    event_rows::LoadRecordEvents(settings, S("Event_QV4830_Struct"), S("1"));
    EXPECT_EQ(settings.AlarmKindCount, 4);

    // Channel rows only for the two-channel models.
    loadView({1, 2, 0}, 9);
    // Machine 9 is single-channel, so a channel load leaves the existing rows untouched.
    event_rows::LoadChannelEvents(settings, S("Event_QV4830_Struct"), S("1"), S("11"));
    EXPECT_EQ(settings.AlarmKindCount, 4);
    // Each of these machine codes takes channel rows. With function 1 and ft 2, channel "11"
    // follows frame type 2 and gets 7 alarm kinds. Settings are reset first, so the count cannot
    // come from an earlier iteration.
    for (int code : {14, 15, 34, 35, 39, 40, 41}) {
        loadView({1, 2, 0}, code);
        settings = TAncestorEventSettings{};
        event_rows::LoadChannelEvents(settings, S("Event_QV4830_Struct"), S("1"), S("11"));
        EXPECT_EQ(settings.AlarmKindCount, 7) << code;
        EXPECT_EQ(settings.EventMode, S("11")) << code;
    }
}

// The command on a stored record, with a recording host and loaders.
class EventCommand : public browser_fixture::BrowserDatabase {
  protected:
    void SetUp() override
    {
        BrowserDatabase::SetUp();
        GetDataView().ClearCurrentRecord();
        // The loader effect runs once per detail load. Any channel other than "10" writes the
        // double-inspect flag and the frame types 0 and 2. A load for "10" writes nothing, so
        // channel "10" sees the slave frame type 2 left by the "11" load.
        loaders.effects[S("Detail_QV4830_Struct")] = [this](const qv::SqlQuery&, const QString& channel) {
            if (channel == S("10"))
                return;
            TSetInfo.is_double_inspect_code = doubleInspect;
            TSetInfo.frame_type_code = 0;
            TSetInfo.frame_type_slave_code = 2;
        };
    }
    // One detail row per measured channel, with the channel number stored in Is_reslut_main.
    void addChannel(const QString& bianh, int channel)
    {
        qv::SqlQuery q(db(), S("insert into Detail_QV4830_Struct(Bianh, Is_reslut_main) values (:B, :C)"));
        q.bind(S("B"), bianh).bind(S("C"), channel).exec();
    }
    // Each call starts from empty recordings and default settings, so every expectation reflects
    // this single open. The registry is rebuilt from the loaders as they are now.
    TOpenOutcome run(const QString& bianh, const QString& function)
    {
        loaders.runs.clear();
        host.events.clear();
        settings = TAncestorEventSettings{};
        const TRecordLoaders registry = loaders.make();
        TRecordOpener opener(db(), registry, host);
        return opener.OpenEventChart(bianh, function, settings);
    }

    RecordingHost host;
    RecordingLoaders loaders;
    TAncestorEventSettings settings;
    // This value is written into is_double_inspect_code by the loader effect. Setting it to 0
    // takes the one-channel path that opens without a choice.
    int doubleInspect = 1;
};

TEST_F(EventCommand, TwoChannelRecordsAskForTheChannelWhenBothWereMeasured)
{
    const QString hiz = TSpecialValue::E1FunctionName(1);
    const QString through = TSpecialValue::E1FunctionName(2);
    int n = 0;
    // The records alternate between HI-Z and THROUGH by the parity of n, so both functions are
    // covered across the two-channel models.
    for (int code : {14, 15, 34, 35, 39, 40, 41}) {
        const QString bianh = QStringLiteral("2024050700%1").arg(++n);
        addRecord(bianh, code, n % 2 ? hiz : through);
        addChannel(bianh, 11);
        addChannel(bianh, 10);
        // The recording host answers the channel choice with "10".
        host.chosen = S("10");
        const TOpenOutcome out = run(bianh, n % 2 ? hiz : through);
        EXPECT_EQ(out.window, S("TFrmEvent_QV4830_Chart")) << code;
        EXPECT_TRUE(out.refocusList);
        // The detail loader runs for "11" before the question and again for the chosen "10", in
        // that order.
        EXPECT_EQ(loaders.runs, (QStringList{S("Detail_QV4830_Struct 11"), S("Detail_QV4830_Struct 10")}))
            << code;
        // Exactly one choice is recorded, and it carries "11".
        EXPECT_EQ(host.events.filter(S("choose")), QStringList{S("choose 11")}) << code;
        EXPECT_EQ(settings.EventMode, S("10")) << code;
        EXPECT_EQ(settings.EventTable, S("Event_QV4830_Struct"));
        // Channel "10" follows slave frame type 2 written by the "11" load. That gives 7 alarm
        // kinds and 4 error kinds.
        EXPECT_EQ(settings.AlarmKindCount, 7) << code;
        EXPECT_EQ(settings.ErrorKindCount, 4) << code;
        // FAS is the first channel error row, and its field name keeps its trailing space.
        EXPECT_EQ(settings.slot(Fas_event).Row, 0);
        EXPECT_EQ(settings.slot(Fas_event).FieldName, S("Fas_event "));
        // The progress window is down while the user chooses, and up again after.
        const QStringList before = host.beforeOpen();
        const int choose = int(before.indexOf(S("choose 11")));
        // The index must be above 0 so that the element before it can be read.
        ASSERT_GT(choose, 0);
        EXPECT_EQ(before[choose - 1], S("close"));
        EXPECT_EQ(before[choose + 1], S("show"));
        // The last progress value the host received is 100.
        EXPECT_EQ(host.bars.back(), 100);
    }
}

TEST_F(EventCommand, OneMeasuredChannelOpensChannelAWithoutAsking)
{
    // With the flag at 0 no question is asked, so host.chosen never takes effect and channel "11"
    // opens.
    doubleInspect = 0;
    const QString hiz = TSpecialValue::E1FunctionName(1);
    addRecord(S("20240507001"), 34, hiz);
    addChannel(S("20240507001"), 11);
    host.chosen = S("10");
    EXPECT_EQ(run(S("20240507001"), hiz).window, S("TFrmEvent_QV4830_Chart"));
    EXPECT_TRUE(host.events.filter(S("choose")).isEmpty());
    EXPECT_EQ(settings.EventMode, S("11"));
    // Channel "11" follows frame_type_code 0, which gives 2 alarm kinds and 1 error kind.
    EXPECT_EQ(settings.AlarmKindCount, 2);
    EXPECT_EQ(settings.ErrorKindCount, 1);
}

TEST_F(EventCommand, LeavingTheChannelChoiceOpensNothing)
{
    const QString hiz = TSpecialValue::E1FunctionName(1);
    addRecord(S("20240507001"), 34, hiz);
    addChannel(S("20240507001"), 11);
    // With confirm false the host declines the channel choice.
    host.confirm = false;
    const TOpenOutcome out = run(S("20240507001"), hiz);
    EXPECT_TRUE(out.window.isEmpty());
    EXPECT_TRUE(host.opened().isEmpty());
    // Only the load before the question runs. Nothing is loaded for a second channel.
    EXPECT_EQ(loaders.runs, QStringList{S("Detail_QV4830_Struct 11")});
    // After the declined choice the host sees only a close and then an arrow.
    EXPECT_EQ(host.events.mid(host.events.indexOf(S("choose 11")) + 1), (QStringList{S("close"), S("arrow")}));
}

TEST_F(EventCommand, SingleChannelRecordsAndRecordsWithoutTheirDetailRow)
{
    const QString txrx = TSpecialValue::E1FunctionName(0);
    const QString hiz = TSpecialValue::E1FunctionName(1);
    addRecord(S("20240507001"), 9, hiz);
    addRow("Detail_QV4830_Struct", S("20240507001"));
    // The number is passed with surrounding spaces and the record still opens. A single-channel
    // model loads its detail row without a channel suffix and keeps the mode "-1".
    EXPECT_EQ(run(S(" 20240507001 "), hiz).window, S("TFrmEvent_QV4830_Chart"));
    EXPECT_EQ(loaders.runs, QStringList{S("Detail_QV4830_Struct")});
    EXPECT_EQ(settings.EventMode, S("-1"));
    EXPECT_TRUE(host.events.filter(S("choose")).isEmpty());

    // A TX/RX record of a two-channel model is a single-channel record.
    addRecord(S("20240507002"), 34, txrx);
    addRow("Detail_QV4830_Struct", S("20240507002"));
    EXPECT_EQ(run(S("20240507002"), txrx).window, S("TFrmEvent_QV4830_Chart"));
    EXPECT_EQ(loaders.runs, QStringList{S("Detail_QV4830_Struct")});
    EXPECT_EQ(settings.EventMode, S("-1"));

    // Records with no detail row at all, on both a single-channel and a two-channel model, get a
    // message instead of a window and are never asked for a channel.
    for (const auto& [bianh, code, function] :
         {std::tuple{"20240507003", 9, txrx}, std::tuple{"20240507004", 34, hiz}}) {
        addRecord(S(bianh), code, function);
        EXPECT_TRUE(run(S(bianh), function).window.isEmpty()) << bianh;
        EXPECT_EQ(host.messages(), QStringList{S("message Подробные данные записи не найдены.")}) << bianh;
        EXPECT_TRUE(host.events.filter(S("choose")).isEmpty());
    }
}

TEST_F(EventCommand, OtherModelsAndBlankRowsDoNothing)
{
    // Machine 17 gets no event chart. Even with a detail row present, nothing is loaded and the
    // host sees no event.
    addRecord(S("20240507001"), 17, S("x"));
    addRow("Detail_QV4710_Struct", S("20240507001"));
    EXPECT_TRUE(run(S("20240507001"), S("x")).window.isEmpty());
    EXPECT_TRUE(host.events.isEmpty());
    EXPECT_TRUE(loaders.runs.isEmpty());
    // A number of blanks only also leaves the host untouched.
    EXPECT_TRUE(run(S("  "), S("x")).window.isEmpty());
    EXPECT_TRUE(host.events.isEmpty());
}

} // namespace
