#pragma once
// A test engine that records what the base and the managers ask of it, with
// its settings in the LevelSetParam table (two interface codes), and an
// analysis that records its calls in the same log. A stored-result fixture
// gives each test a fresh database in a temporary program folder.
#include "CAnalysis.h"
#include "CTestFunction.h"
#include "DatabaseFiles.h"
#include "DbAccess.h"
#include "SettingsRows.h"
#include "app_home.h"
#include "engine_fixture.h"
#include "globals.h"

#include <QProcess>
#include <QTemporaryDir>

#include <functional>
#include <mutex>
#include <string>
#include <vector>

// Calls in the order they came, from any thread.
class CallLog {
  public:
    void add(std::string entry)
    {
        const std::lock_guard lock(mutex_);
        entries_.push_back(std::move(entry));
    }
    std::vector<std::string> entries() const
    {
        const std::lock_guard lock(mutex_);
        return entries_;
    }
    int count(const std::string& entry) const
    {
        const std::lock_guard lock(mutex_);
        int n = 0;
        for (const auto& e : entries_)
            n += e == entry ? 1 : 0;
        return n;
    }
    void clear()
    {
        const std::lock_guard lock(mutex_);
        entries_.clear();
    }

  private:
    mutable std::mutex mutex_;
    std::vector<std::string> entries_;
};

class RecordingAnalysis : public CAnalysis {
  public:
    RecordingAnalysis(CallLog& log, std::string tag) : log_(log), tag_(std::move(tag)) {}
    void OnSecond() override { log_.add("OnSecond " + tag_); }
    void Reset() override { log_.add("Reset " + tag_); }
    int Save(QString) override
    {
        log_.add("Save " + tag_);
        return 1;
    }
    void Load(QString) override { log_.add("Load " + tag_); }

  private:
    CallLog& log_;
    std::string tag_;
};

class RecordingEngine : public CTestFunction {
  public:
    RecordingEngine(CallLog& log, std::uint8_t functionType, CLineStatus* status, std::string tag = "engine")
        : CTestFunction(status), log_(log), tag_(std::move(tag))
    {
        SetFunctionType(functionType);
    }
    using CTestFunction::AddAnalysis;
    using CTestFunction::ApplyPreset;

    // What SetupHardware writes first (a test looks for it in the trace).
    std::function<void()> setUpWrite;
    // The settings (LineInterface1, LineInterface2) and what applying writes.
    LevelSetParamRow settings;
    std::function<void(const LevelSetParamRow&)> applyWrite;

    void SetupHardware() override
    {
        log_.add("SetupHardware " + tag_);
        if (setUpWrite)
            setUpWrite();
    }
    void LoadCurrentConfig() override
    {
        log_.add("LoadCurrentConfig " + tag_);
        ApplyConfig(GetCurrentConfigName());
    }
    // Runs inside each monitor second, after the log entry.
    std::function<void()> statusProbe;
    void UpdateStatus() override
    {
        log_.add("UpdateStatus " + tag_);
        if (statusProbe)
            statusProbe();
    }
    int ConfigExists(const QString& name) override
    {
        return withDb([&](CDbAccess& db) { return db.ExistsLevelSetParam(name, 1); });
    }
    int SaveConfig(const QString& name, int isSet) override
    {
        return withDb([&](CDbAccess& db) { return db.InsertLevelSetParam(settings, name, isSet); });
    }
    void ApplyConfig(const QString& name) override
    {
        LevelSetParamRow row = settings;
        ApplyPreset(
            [&] { return withDb([&](CDbAccess& db) { return db.SelectLevelSetParam(row, name, 1); }) != 0; },
            [&] {
                settings = row;
                if (applyWrite)
                    applyWrite(row);
            },
            true);
    }
    void ListConfigNames(QStringList& names) override
    {
        withDb([&](CDbAccess& db) { return db.ListSetNames(names, QStringLiteral("LevelSetParam")); });
    }
    int IsConfigChanged(const QString& name) override
    {
        LevelSetParamRow row;
        if (!withDb([&](CDbAccess& db) { return db.SelectLevelSetParam(row, name, 1); }))
            return 1;
        return row == settings ? 0 : 1;
    }
    int OverwriteConfig(const QString& name, int isSet) override
    {
        withDb([&](CDbAccess& db) { return db.DeleteLevelSetParam(name, isSet); });
        return SaveConfig(name, isSet);
    }
    int DeleteConfig(const QString& name) override
    {
        return withDb([&](CDbAccess& db) { return db.DeleteLevelSetParam(name, 1); });
    }
    void LoadResultSettings(const QString& name) override
    {
        log_.add("LoadResultSettings " + tag_);
        withDb([&](CDbAccess& db) { return db.SelectLevelSetParam(settings, name, 0); });
    }
    void OnStart() override { log_.add("OnStart " + tag_); }

  private:
    template <class Body> static int withDb(Body body)
    {
        CDbAccess& db = CDbAccess::GetInstance();
        const int result = db.Open() ? body(db) : 0;
        db.Close();
        return result;
    }

    CallLog& log_;
    std::string tag_;
};

// An engine test with a fresh database beside a temporary program folder.
class StoredEngineTest : public EngineTest {
  protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        ASSERT_TRUE(home_.isValid());
        qv::setAppHome(home_.path());
        SetDataFileNames(0);
        QString error;
        ASSERT_TRUE(CreateDatabaseFile(qv::homePath(g_databaseFileName), &error)) << qPrintable(error);
    }

    // Output of the sqlite3 command line on the database file, trimmed.
    QString cli(const QString& sql) const
    {
        QProcess p;
        p.start(QStringLiteral("sqlite3"), {qv::homePath(g_databaseFileName), sql});
        EXPECT_TRUE(p.waitForFinished(30000)) << "sqlite3 did not finish";
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().constData();
        return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    }

    QTemporaryDir home_;
};
