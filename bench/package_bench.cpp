// Figure 3: the handheld's record package. Packages built per second from
// DATABASE.DB holding 100 stored records (the fixture's four kinds in turn),
// through the link's own entry point (one database session for the link, as
// for a PC's upload: the file opened at the first record and kept open),
// beside a bare sqlite3 selection of the same rows with statements prepared once,
// each record's rows read in one read transaction as the package reads them.
#include "bench_report.h"

#include "DbAccess.h"
#include "LinkServices.h"
#include "RecordPackage.h"
#include "UploadRecord.h"
#include "app_home.h"
#include "globals.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <array>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kRecords = 100;

struct Home {
    QTemporaryDir dir;
    QString path;
    QString error;
};

// One handheld folder for the whole run, made by hh_fixture; removed at the end of main.
std::unique_ptr<Home> g_home;

Home& TheHome()
{
    if (!g_home) {
        g_home = std::make_unique<Home>();
        Home* h = g_home.get();
        h->path = h->dir.path() + QStringLiteral("/vyrk7340");
        QProcess tool;
        tool.setProcessChannelMode(QProcess::MergedChannels);
        tool.start(QStringLiteral(QV_HH_FIXTURE), {h->path, QStringLiteral("0"), QString::number(kRecords)});
        if (!tool.waitForFinished(60000) || tool.exitCode() != 0)
            h->error = QStringLiteral("hh_fixture failed: ") + QString::fromLocal8Bit(tool.readAll());
        qv::setAppHome(h->path);
        SetDataFileNames(0);
    }
    return *g_home;
}

void BM_RecordPackage(benchmark::State& state)
{
    Home& home = TheHome();
    if (!home.error.isEmpty()) {
        state.SkipWithError(home.error.toUtf8().constData());
        return;
    }
    CLinkTransfer transfer;
    for (auto _ : state) {
        for (int i = 0; i < kRecords; ++i) {
            QString error;
            if (transfer.StartRecord(i, &error) != CLinkTransfer::Result::Ok) {
                state.SkipWithError(("record " + std::to_string(i) + ": " + error.toStdString()).c_str());
                return;
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}

// Where the link's time goes: the same packages built straight on the
// database, opened once, without the link's transfer state.
void BM_RecordPackageOpenOnce(benchmark::State& state)
{
    Home& home = TheHome();
    if (!home.error.isEmpty()) {
        state.SkipWithError(home.error.toUtf8().constData());
        return;
    }
    CDbAccess& db = CDbAccess::GetInstance();
    if (!db.Open()) {
        state.SkipWithError("the database does not open");
        return;
    }
    UploadRecord package;
    for (auto _ : state)
        for (int i = 0; i < kRecords; ++i)
            if (BuildUploadRecord(package, i) != static_cast<int>(UploadRecord::kSize)) {
                state.SkipWithError(("record " + std::to_string(i) + " not built").c_str());
                break;
            }
    db.Close();
}

// The rows the package is made of: the index row, the settings stored with
// the record, and the result rows of both channels.
class BareSelection {
  public:
    explicit BareSelection(const QString& file)
    {
        ok_ = sqlite3_open_v2(file.toUtf8().constData(), &db_, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK;
        begin_ = prepare("BEGIN");
        commit_ = prepare("COMMIT");
        nameAt_ = prepare("SELECT NAME FROM StorgeResult ORDER BY rowid LIMIT 1 OFFSET ?1");
        summary_ = prepare("SELECT * FROM StorgeResult WHERE Name = ?1");
        for (const char* table :
             {"TerminalSetParam", "HizThroughSetParam", "JitterSetParam", "DatacomSetParam"})
            settings_.push_back(
                prepare("SELECT * FROM " + std::string(table) + " WHERE Name = ?1 AND IsSet = 0"));
        for (const char* table :
             {"AlarmStatResult", "M2100AnalysisResult", "SignalAnalysisResult", "BaseAnalysisResult"})
            channel_.push_back(
                prepare("SELECT * FROM " + std::string(table) + " WHERE Name = ?1 AND MainCHI = ?2"));
        channel_.push_back(
            prepare("SELECT COUNT(*) FROM EventAnalysisResult WHERE Name = ?1 AND MainCHI = ?2"));
        for (const char* table : {"G821AnalysisResult", "G826AnalysisResult", "LevelAnalysisResult",
                                  "JitterAnalysisResult", "PulseResult"})
            plain_.push_back(prepare("SELECT * FROM " + std::string(table) + " WHERE Name = ?1"));
    }
    ~BareSelection()
    {
        for (sqlite3_stmt* s : all_)
            sqlite3_finalize(s);
        sqlite3_close(db_);
    }
    bool ok() const { return ok_; }

    // Reads every column of the rows record `index` is made of, in one read
    // transaction (the file locked once, not per statement); false when there
    // is no such record.
    bool Select(int index)
    {
        step(begin_);
        const bool found = selectRows(index);
        step(commit_);
        return found;
    }

  private:
    bool selectRows(int index)
    {
        sqlite3_bind_int(nameAt_, 1, index);
        std::string name;
        if (sqlite3_step(nameAt_) == SQLITE_ROW)
            name = reinterpret_cast<const char*>(sqlite3_column_text(nameAt_, 0));
        sqlite3_reset(nameAt_);
        if (name.empty())
            return false;
        int function = -1;
        run(summary_, name, -1, &function);
        // The settings table of the function (terminal, monitoring, jitter, datacom).
        switch (function) {
        case 0:
            run(settings_[0], name);
            break;
        case 1:
        case 2:
            run(settings_[1], name);
            break;
        case 7:
            run(settings_[2], name);
            break;
        case 9:
            run(settings_[3], name);
            break;
        default:
            break;
        }
        for (int channel : {1, 0})
            for (sqlite3_stmt* s : channel_)
                run(s, name, channel);
        for (sqlite3_stmt* s : plain_)
            run(s, name);
        return true;
    }
    void step(sqlite3_stmt* s)
    {
        sqlite3_step(s);
        sqlite3_reset(s);
    }
    sqlite3_stmt* prepare(const std::string& sql)
    {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &s, nullptr) != SQLITE_OK)
            ok_ = false;
        all_.push_back(s);
        return s;
    }
    // Steps through the rows reading every column; `second` is ?2 when not -1;
    // `first` receives the second column of the first row.
    void run(sqlite3_stmt* s, const std::string& name, int second = -1, int* first = nullptr)
    {
        sqlite3_bind_text(s, 1, name.data(), static_cast<int>(name.size()), SQLITE_STATIC);
        if (second >= 0)
            sqlite3_bind_int(s, 2, second);
        while (sqlite3_step(s) == SQLITE_ROW) {
            const int n = sqlite3_column_count(s);
            for (int c = 0; c < n; ++c)
                benchmark::DoNotOptimize(sqlite3_column_type(s, c) == SQLITE_TEXT
                                             ? sqlite3_column_bytes(s, c)
                                             : sqlite3_column_int64(s, c));
            if (first && n > 1) {
                *first = sqlite3_column_int(s, 1);
                first = nullptr;
            }
        }
        sqlite3_reset(s);
    }

    sqlite3* db_ = nullptr;
    bool ok_ = false;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* nameAt_ = nullptr;
    sqlite3_stmt* summary_ = nullptr;
    std::vector<sqlite3_stmt*> settings_, channel_, plain_, all_;
};

void BM_RecordPackageYardstick(benchmark::State& state)
{
    Home& home = TheHome();
    if (!home.error.isEmpty()) {
        state.SkipWithError(home.error.toUtf8().constData());
        return;
    }
    BareSelection selection(qv::homePath(g_databaseFileName));
    if (!selection.ok()) {
        state.SkipWithError("the bare selection could not be prepared");
        return;
    }
    for (auto _ : state) {
        for (int i = 0; i < kRecords; ++i) {
            if (!selection.Select(i)) {
                state.SkipWithError(("no record " + std::to_string(i)).c_str());
                return;
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const auto enlist = [] {
        for (auto* b : {benchmark::RegisterBenchmark("BM_RecordPackage", BM_RecordPackage),
                        benchmark::RegisterBenchmark("BM_RecordPackageOpenOnce", BM_RecordPackageOpenOnce),
                        benchmark::RegisterBenchmark("BM_RecordPackageYardstick", BM_RecordPackageYardstick)})
            b->Unit(benchmark::kMillisecond)
                ->UseRealTime()
                ->MinTime(bench::MinTime())
                ->Repetitions(bench::Repetitions(5))
                ->ReportAggregatesOnly(true);
    };
    const int status = bench::Run(argc, argv, enlist, [](const bench::Results& r) {
        const double built = r.Ms("BM_RecordPackage");
        const double bare = r.Ms("BM_RecordPackageYardstick");
        std::printf("Figure 3: the handheld's record package, %d stored records\n", kRecords);
        if (built <= 0 || bare <= 0) {
            bench::PrintNote("not measured: " + r.Error("BM_RecordPackage") + " " +
                             r.Error("BM_RecordPackageYardstick"));
            return;
        }
        bench::PrintFigure("  time per package", built / kRecords, bare / kRecords, "ms");
        std::string line;
        line = bench::Format(
            "%.0f packages per second; the bare selection of their rows, one read transaction a record, "
            "%.0f per second",
            kRecords / built * 1e3, kRecords / bare * 1e3);
        bench::PrintNote(line);
        const double openOnce = r.Ms("BM_RecordPackageOpenOnce");
        if (openOnce > 0) {
            line = bench::Format(
                "built straight on the database opened once, without the link's transfer state: "
                "%.3f ms a package",
                openOnce / kRecords);
            bench::PrintNote(line);
        }
    });
    g_home.reset();
    return status;
}
