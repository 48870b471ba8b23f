/*
 * Gives the telecontrol detail-window tests a shared fixture. SetUp points the app home at a
 * temporary directory, sets Chinese and machine type 12, opens ManageDB.db there through dm,
 * clears the shared records, sets TPublicInfo.Bianh and shows a progress window. TearDown undoes
 * these steps in reverse and also clears both telecontrol report routines. Between the two, tests
 * call storeMaster to add the record's Master_Result row and open<W> to create and show a window.
 */
#pragma once
// A current record, a temporary database holding its Master_Result row and
// the progress window, for the telecontrol detail windows' offscreen tests.
#include "DataFunc.h"
#include "U_ShowStatus.h"
#include "app_home.h"
#include "link_globals.h"
#include "sql_query.h"
#include "telecontrol_report_hook.h"
#include "u_display_records.h"
#include "u_dm_comm.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace tctest {

class DetailRecordTest : public ::testing::Test {
  protected:
    // The record number put in TPublicInfo.Bianh and in every stored Master_Result row, so the
    // windows find the row the test stored.
    static inline const QString kBianh = QStringLiteral("20050430001");

    void SetUp() override
    {
        // A failed assertion returns from SetUp, and gtest then skips the test body, so no test
        // runs against the real home.
        ASSERT_TRUE(home.isValid());
        qv::setAppHome(home.path());
        // The globals changed here are saved so that TearDown restores them and later tests start
        // from the same values.
        savedLanguage = LanguageName;
        LanguageName = QStringLiteral("CHINESE");
        savedMachine = MachineType;
        MachineType = 12;
        dm_comm = &dm;
        // The database file lives inside the temporary directory, so each test starts from a fresh
        // file.
        dm.openFile(home.filePath(QStringLiteral("ManageDB.db")));
        dv::ClearRecord(TPublicInfo);
        dv::ClearRecord(TSetInfo);
        dv::ClearRecord(TBaoWeng);
        dv::ClearRecord(IEC104_Struct);
        dv::ClearRecord(TBasicAnalyse);
        dv::ClearRecord(TWanrnSecond);
        dv::ClearRecord(TG821Analyse);
        dv::ClearRecord(TDianPing);
        TPublicInfo.Bianh = kBianh;
        // The fixture owns the progress window, and ShowStatusFrm only borrows it for the length
        // of the test.
        status = std::make_unique<TShowStatusFrm>();
        ShowStatusFrm = status.get();
        status->show();
    }
    void TearDown() override
    {
        // The global pointer is cleared before the window is destroyed, so it never points at a
        // deleted window.
        ShowStatusFrm = nullptr;
        status.reset();
        SetTelecontrolReportRoutine(TelecontrolReport::QV4750, {});
        SetTelecontrolReportRoutine(TelecontrolReport::QV4760, {});
        dm.close();
        dm_comm = nullptr;
        MachineType = savedMachine;
        LanguageName = savedLanguage;
    }

    // Inserts one Master_Result row for kBianh with the given machine type and hardware version
    // text.
    void storeMaster(int machineType, const QString& hardwareVer)
    {
        qv::SqlQuery q(dm.cnnQuorvanePro,
                       QStringLiteral("insert into Master_Result (Bianh, Machine_type, Hardware_ver) "
                                      "values (:Bianh, :Type, :Hw)"));
        q.bind(QStringLiteral("Bianh"), kBianh)
            .bind(QStringLiteral("Type"), machineType)
            .bind(QStringLiteral("Hw"), hardwareVer)
            .exec();
    }
    // The caller owns the window, and showing it runs the window's show handling as a user would
    // see it.
    template <class W> std::unique_ptr<W> open()
    {
        auto window = std::make_unique<W>();
        window->show();
        return window;
    }

    QTemporaryDir home;
    Tdm_comm dm;
    QString savedLanguage;
    std::uint8_t savedMachine = 0;
    std::unique_ptr<TShowStatusFrm> status;
};

} // namespace tctest
