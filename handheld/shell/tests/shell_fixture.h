#pragma once
// A program folder of its own, a virtual clock, a simulated board and the
// registered messages for every shell test; helpers for the database and a
// scriptable engine.
#include "CMainDlg.h"
#include "CTesterApp.h"
#include "DatabaseFiles.h"
#include "DbAccess.h"
#include "SettingsRows.h"
#include "active_engine.h"
#include "app_files.h"
#include "app_home.h"
#include "board.h"
#include "clock.h"
#include "globals.h"
#include "hw_instances.h"
#include "messages.h"
#include "results_read_scope.h"
#include "simulated_board.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

class ShellTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(home_.isValid());
        qv::setAppHome(home_.path());
        resetGlobals();
        qv::setClock(&clock_);
        qv::setBoard(&board_);
        ResetHardwareInstances(); // made again on this test's board
        board_.setBatteryReading(650);
        RegisterAppMessages();
    }
    void TearDown() override
    {
        ResetHardwareInstances();
        qv::setBoard(nullptr);
        qv::setClock(nullptr);
        resetGlobals();
    }
    static void resetGlobals()
    {
        g_boardVariant = 0;
        g_beepOnError = 0;
        g_deviceVariant = 1;
        g_testRunning = 0;
        g_resultUnsaved = 0;
        SetDataFileNames(0);
        SetMainWnd(nullptr);
    }

    void writeHomeFile(const QString& name, const QByteArray& bytes)
    {
        QFile f(qv::homePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    void createDatabase()
    {
        QString error;
        ASSERT_TRUE(CreateDatabaseFile(qv::homePath(g_databaseFileName), &error)) << qPrintable(error);
    }
    // A fresh program folder: the database and every file the program ships.
    void createHome()
    {
        ASSERT_NO_FATAL_FAILURE(createDatabase());
        QString error;
        ASSERT_TRUE(InstallMissingFiles(&error)) << qPrintable(error);
    }

    QTemporaryDir home_;
    qv::VirtualClock clock_{QDateTime(QDate(2024, 5, 6), QTime(10, 28, 30))};
    qv::SimulatedBoard board_;
};

// Holds the database open for a scope.
struct DbOpen {
    DbOpen() { CDbAccess::GetInstance().Open(); }
    ~DbOpen() { CDbAccess::GetInstance().Close(); }
    DbOpen(const DbOpen&) = delete;
    DbOpen& operator=(const DbOpen&) = delete;
};

// The shipped "Default" row of the termination settings: all zero but
// timeslot 1 chosen both ways.
inline TerminalSetParamRow ShippedTerminalDefault()
{
    TerminalSetParamRow row;
    row.Slots0 = 2;
    row.Slots2 = 2;
    return row;
}

// An engine whose status a test sets; its saves write the index row of the
// record, each with a larger test time. Its configuration sets are rows of the
// termination settings table, its present settings `settings` (the shipped
// "Default" until a test changes them).
class FakeEngine final : public ActiveEngine {
  public:
    LineIndications status;
    int saves = 0;
    // Saves that read the results outside the results read scope.
    int savesOutsideScope = 0;
    int stops = 0;
    bool failSave = false;
    bool failConfigSave = false;
    TerminalSetParamRow settings = ShippedTerminalDefault();

    LineIndications ReadStatus() const override { return status; }
    int SaveResultNow(const QString& name) override
    {
        ++saves;
        if (!ResultsReadScope::Held())
            ++savesOutsideScope;
        if (failSave)
            return 0;
        RecordSummary s;
        s.FunctionType = 0;
        s.start = {2024, 5, 6, 10, 0, 0};
        s.stop = {2024, 5, 6, 10, 5, 0};
        s.TestTime = static_cast<std::uint32_t>(saves * 100);
        return CDbAccess::GetInstance().InsertStorgeResult(s, name);
    }
    void Stop() override
    {
        ++stops;
        g_testRunning = 0;
    }
    int SaveResult(const QString& name) override { return SaveResultNow(name); }

    QString GetCurrentConfigName() override
    {
        CDbAccess& db = CDbAccess::GetInstance();
        DbOpen open;
        QString name;
        db.GetStorgeSetName(name, kFunction);
        if (name != QLatin1String(kDefaultConfigName) && !db.ExistsTerminalSetParam(name, 1))
            name = QLatin1String(kDefaultConfigName);
        return name;
    }
    int SetCurrentConfigName(const QString& name) override
    {
        DbOpen open;
        return CDbAccess::GetInstance().SetStorgeSetName(kFunction, name);
    }
    int ConfigExists(const QString& name) override
    {
        DbOpen open;
        return CDbAccess::GetInstance().ExistsTerminalSetParam(name, 1);
    }
    int IsConfigChanged(const QString& name) override
    {
        DbOpen open;
        TerminalSetParamRow stored;
        if (!CDbAccess::GetInstance().SelectTerminalSetParam(stored, name, 1))
            return 1;
        return CompareTerminalParam(stored, settings) ? 0 : 1;
    }
    int SaveConfig(const QString& name, int isSet) override
    {
        if (failConfigSave)
            return 0;
        DbOpen open;
        return CDbAccess::GetInstance().InsertTerminalSetParam(settings, name, isSet);
    }
    int OverwriteConfig(const QString& name, int isSet) override
    {
        CDbAccess& db = CDbAccess::GetInstance();
        DbOpen open;
        return db.DeleteTerminalSetParam(name, isSet) && SaveConfig(name, isSet);
    }
    void ListConfigNames(QStringList& names) override
    {
        DbOpen open;
        QStringList stored;
        CDbAccess::GetInstance().ListSetNames(stored, QStringLiteral("TerminalSetParam"));
        names += stored;
    }
    int DeleteConfig(const QString& name) override
    {
        DbOpen open;
        return CDbAccess::GetInstance().DeleteTerminalSetParam(name, 1);
    }

    static constexpr int kFunction = 0;
};

// Test time of a stored record, 0 when there is none.
inline std::uint32_t storedTestTime(const QString& name)
{
    CDbAccess& db = CDbAccess::GetInstance();
    db.Open();
    RecordSummary s;
    const int found = db.SelectStorgeResult(s, name);
    db.Close();
    return found ? s.TestTime : 0;
}

inline int storedRecordCount()
{
    CDbAccess& db = CDbAccess::GetInstance();
    db.Open();
    const int n = db.GetRecordCount();
    db.Close();
    return n;
}

// Counts the power-off messages posted to the application, and keeps them
// from running the power-off sequence.
class PowerOffCounter final : public QObject {
  public:
    PowerOffCounter() { QCoreApplication::instance()->installEventFilter(this); }
    ~PowerOffCounter() override { QCoreApplication::instance()->removeEventFilter(this); }
    int count = 0;

  protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        const qv::MessageEvent* m = qv::asMessage(e);
        if (m && watched == QCoreApplication::instance() && g_powerOffMessage != 0 &&
            m->message == g_powerOffMessage) {
            ++count;
            return true;
        }
        return false;
    }
};
