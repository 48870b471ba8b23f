/*
 * E1Record is a builder: each with* call changes one field of a default E1 record, and load() then
 * writes the whole record into the view's global records. ClearView empties those same globals.
 * TempDatabase works apart from the view. Constructing it points the app home at a new temporary
 * directory, installs a fixed virtual clock, creates the data module's database and publishes it
 * through the global dm_comm. Destroying it undoes the two global pointers. Only one instance
 * should be alive at a time, because both instances would write the same globals.
 */
#pragma once
// Test fixtures of the E1 detail windows: a builder that fills the
// current-record view as the record browser's loader would, every text field
// holding its own name ("es821", "r_Eb" style) so a test sees which field
// landed in which label; and a temporary database for GetMachineType.
#include "app_home.h"
#include "clock.h"
#include "sql_query.h"
#include "u_dataview.h"
#include "u_display_records.h"
#include "u_dm_comm.h"

#include <QTemporaryDir>

namespace e1_fixture {

struct E1Record {
    QString model = QStringLiteral("QV4830");
    QString function = QStringLiteral("F");
    QString bianh = QStringLiteral("20240507001");
    int frameType = 1;
    int patternCode = 0;
    // Both slot strings default to 32 '.' characters; withSlots replaces them together.
    QString txSlot = QString(32, u'.');
    QString rxSlot = QString(32, u'.');

    // Each with* uses the comma operator to assign the field and then return *this. This lets
    // setters chain, as in E1Record().withFrameType(2).withPattern(3).load().
    E1Record& withModel(const QString& v) { return model = v, *this; }
    E1Record& withFunction(const QString& v) { return function = v, *this; }
    E1Record& withBianh(const QString& v) { return bianh = v, *this; }
    E1Record& withFrameType(int v) { return frameType = v, *this; }
    E1Record& withPattern(int v) { return patternCode = v, *this; }
    E1Record& withSlots(const QString& tx, const QString& rx) { return txSlot = tx, rxSlot = rx, *this; }

    // Clears the view and loads this record into it.
    void load() const
    {
        // Clearing comes first so that a field the code below does not set holds the cleared
        // value, not a value left by an earlier test.
        GetDataView().ClearCurrentRecord();
        TPublicInfo.model_name = model;
        TPublicInfo.Bianh = bianh;
        TPublicInfo.record_name = QStringLiteral("record_Name");
        TPublicInfo.start_time = QStringLiteral("Test_start_time");
        TPublicInfo.stop_time = QStringLiteral("Test_stop_time");
        TPublicInfo.test_duration = QStringLiteral("r_test_seconds");

        // Only the function, the two codes and the two slot strings come from the builder, so
        // tests can vary them. Every other setting holds its own member name.
        auto& s = TSetInfo;
        s.function_type = function;
        s.frame_type_code = frameType;
        s.pattern_code = patternCode;
        s.tx_slot = txSlot;
        s.rx_slot = rxSlot;
        s.line_interface1 = QStringLiteral("s_line_interface1");
        s.line_interface2 = QStringLiteral("s_line_interface2");
        s.frame_type = QStringLiteral("s_frame_type");
        s.pattern = QStringLiteral("s_pattern");
        s.polarity = QStringLiteral("s_polarity");
        s.pattern_16bit = QStringLiteral("s_pattern_16bit");
        s.pattern_32bit = QStringLiteral("s_pattern_32bit");
        s.PRBS_Stand = QStringLiteral("s_PRBS_Stand");
        s.insert_error_type = QStringLiteral("s_insert_error_type");
        s.insert_error_mode = QStringLiteral("s_insert_error_mode");
        s.insert_error_rate = QStringLiteral("s_insert_error_rate");
        s.tx_clk_type = QStringLiteral("s_tx_clk_type");
        s.Tx_clk_dif = QStringLiteral("s_Tx_clk_dif");
        s.statistics_interval = QStringLiteral("s_statistics_interval");
        s.slot_mode = QStringLiteral("s_slot_mode");

        auto& b = TBasicAnalyse;
        // The braced list deduces std::pair<QString*, const char*> from its first entry, so every
        // listed field must be a QString. Each loop step copies a pair, and the write goes through
        // its pointer into the global record.
        for (auto [field, name] : {std::pair{&b.Total_errors_BT, "Total_errors_BT"},
                                   {&b.Efs_BT, "Efs_BT"},
                                   {&b.Avg_error_rate_BT, "Avg_error_rate_BT"},
                                   {&b.Eb, "Eb"},
                                   {&b.Bbe, "Bbe"},
                                   {&b.Total_errors_FAS, "Total_errors_FAS"},
                                   {&b.Efs_FAS, "Efs_FAS"},
                                   {&b.Avg_error_rate_FAS, "Avg_error_rate_FAS"},
                                   {&b.Total_errors_CODE, "Total_errors_CODE"},
                                   {&b.Efs_CODE, "Efs_CODE"},
                                   {&b.Avg_error_rate_CODE, "Avg_error_rate_CODE"},
                                   {&b.Total_errors_CRC4, "Total_errors_CRC4"},
                                   {&b.Efs_CRC4, "Efs_CRC4"},
                                   {&b.Avg_error_rate_CRC4, "Avg_error_rate_CRC4"},
                                   {&b.Total_errors_EBIT, "Total_errors_EBIT"},
                                   {&b.Efs_EBIT, "Efs_EBIT"},
                                   {&b.Avg_error_rate_EBIT, "Avg_error_rate_EBIT"}})
            *field = QString::fromLatin1(name);

        // Same pattern for the alarm seconds: each field's text is its own name.
        auto& w = TWanrnSecond;
        for (auto [field, name] : {std::pair{&w.signal_loss, "signal_loss"},
                                   {&w.pattern_loss, "pattern_loss"},
                                   {&w.ais, "ais"},
                                   {&w.RM_MF_ALM, "RM_MF_ALM"},
                                   {&w.FRAME_LS, "FRAME_LS"},
                                   {&w.CAS_MF_LS, "CAS_MF_LS"},
                                   {&w.RM_ALM, "RM_ALM"},
                                   {&w.CRC_MF_LS, "CRC_MF_LS"},
                                   {&w.clock_slip, "clock_slip"}})
            *field = QString::fromLatin1(name);

        // The G.821 and G.826 results follow the same pattern; their names differ by the
        // "821"/"826" suffix, so a label fed from the wrong block shows up at once.
        auto& g1 = TG821Analyse;
        for (auto [field, name] : {std::pair{&g1.es821, "es821"},
                                   {&g1.Ses821, "Ses821"},
                                   {&g1.Dm, "Dm"},
                                   {&g1.Unava821, "Unava821"},
                                   {&g1.Baies821, "Baies821"},
                                   {&g1.Baises821, "Baises821"},
                                   {&g1.Baidm, "Baidm"},
                                   {&g1.Baiunava821, "Baiunava821"}})
            *field = QString::fromLatin1(name);
        auto& g6 = TG826Analyse;
        for (auto [field, name] : {std::pair{&g6.es826, "es826"},
                                   {&g6.Ses826, "Ses826"},
                                   {&g6.Bbeg826, "Bbeg826"},
                                   {&g6.Unava826, "Unava826"},
                                   {&g6.Baies826, "Baies826"},
                                   {&g6.Baises826, "Baises826"},
                                   {&g6.Bber, "Bber"},
                                   {&g6.Baiunava826, "Baiunava826"}})
            *field = QString::fromLatin1(name);
        auto& m = TM2100Analyse;
        for (auto [field, name] : {std::pair{&m.Tx_es, "Tx_es"},
                                   {&m.Tx_ses, "Tx_ses"},
                                   {&m.Tx_unava, "Tx_unava"},
                                   {&m.Rx_es, "Rx_es"},
                                   {&m.Rx_ses, "Rx_ses"},
                                   {&m.Rx_unava, "Rx_unava"}})
            *field = QString::fromLatin1(name);
        // The signal and event fields are set one by one, each to its member name.
        TSignalAnalyse.Line_frq = QStringLiteral("Line_frq");
        TSignalAnalyse.Line_frq_dif = QStringLiteral("Line_frq_dif");
        TSignalAnalyse.signal_level = QStringLiteral("signal_level");
        TEventRecord.Event_sum = QStringLiteral("Event_sum");
    }
};

// Empties every record of the view, model name and machine type included.
inline void ClearView()
{
    // ClearRecord on TPublicInfo runs after ClearCurrentRecord and empties the public info record.
    GetDataView().ClearCurrentRecord();
    dv::ClearRecord(TPublicInfo);
}

// A fresh desktop database in a temporary home, open as the data module's.
class TempDatabase {
  public:
    TempDatabase()
    {
        // Members are built in declaration order, so dir_ and clock_ already exist when the body
        // runs. The home must be set before DataModuleCreate so that the database is created
        // inside the temporary directory.
        qv::setAppHome(dir_.path());
        qv::setClock(&clock_);
        dm_.DataModuleCreate();
        // dm_comm is published only after the module is created, so code that reads the global
        // never sees a half-built module.
        dm_comm = &dm_;
    }
    // The globals are reset before the members are destroyed (dm_, then clock_, then dir_), so no
    // global is left pointing at a destroyed member. The directory is removed last, after the
    // module that uses it.
    ~TempDatabase()
    {
        dm_comm = nullptr;
        qv::setClock(nullptr);
    }
    // Copying is deleted because the globals point at this instance's own members.
    TempDatabase(const TempDatabase&) = delete;
    TempDatabase& operator=(const TempDatabase&) = delete;

    // Adds one Master_Result row tying a record number to a machine type, which is the row
    // GetMachineType reads. The named parameters are bound by chained calls and run at once.
    void addMasterResult(const QString& bianh, int machineType)
    {
        qv::SqlQuery q(dm_.cnnQuorvanePro,
                       QStringLiteral("insert into Master_Result(Bianh, Machine_type) values (:B, :M)"));
        q.bind(QStringLiteral("B"), bianh).bind(QStringLiteral("M"), machineType).exec();
    }

  private:
    QTemporaryDir dir_;
    // The clock is fixed, so anything the module timestamps during a test gets the same time on
    // every run.
    qv::VirtualClock clock_{QDateTime(QDate(2024, 5, 7), QTime(8, 9, 10))};
    Tdm_comm dm_;
};

} // namespace e1_fixture
