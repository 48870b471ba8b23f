// Figure 8: the record browser with 1,000, 10,000 and 100,000 records of one
// model (Cyrillic names, one in a hundred holding "Север" in some case), in
// a database made here. Opening it is timed from the click (the window made)
// until its list has painted; a "contains" search in Cyrillic from the
// search button's click (the statement built) until the list has painted
// again, starting from the full list. Each beside the same statement run
// through SQLite directly on the same file, every column of every row read
// as text, with the same casefold function.
#include "bench_report.h"

#include "DataFunc.h"
#include "PageFunc.h"
#include "Query_Master_Result.h"
#include "app_home.h"
#include "find_statement.h"
#include "link_globals.h"
#include "record_browser.h"
#include "sql_query.h"
#include "u_data_list.h"
#include "u_dm_comm.h"

#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// The model of the connected instrument, and its brand's number in code_def.
constexpr int kModel = 34;
constexpr int kOem = 0;
// One record in this many is named with "Север".
constexpr int kNorthEvery = 100;
const int kSizes[] = {1000, 10000, 100000};
constexpr int kGoalSize = 100000;
// Opening the browser at kGoalSize paints its first rows within this.
constexpr double kFirstPaintGoalMs = 300;

QString searchValue()
{
    return QStringLiteral("сЕВЕр");
}

// A folder with the program's database holding `records` records.
struct Store {
    QTemporaryDir dir;
    Tdm_comm dm;
    std::string error;
};

std::map<int, std::unique_ptr<Store>> g_stores; // removed at the end of main

QString recordName(int i)
{
    static const char* const plain[] = {"Линия %1 Москва", "узел %1 Тверь", "Канал %1 восток",
                                        "ПОТОК %1 Запад", "Станция %1 юг"};
    static const char* const north[] = {"Север-%1", "северный узел %1", "СЕВЕРНАЯ линия %1",
                                        "Узел Северо-Восток %1"};
    if (i % kNorthEvery == 0)
        return QString::fromUtf8(north[(i / kNorthEvery) % 4]).arg(i);
    return QString::fromUtf8(plain[i % 5]).arg(i);
}

// Records as an upload of this model writes them: 100 a day, numbered by day.
void fill(qv::Database& db, int records)
{
    qv::Transaction transaction(db);
    qv::SqlQuery insert(
        db, QStringLiteral("insert into Master_Result(Bianh, record_Name, Machine_type, "
                           "Test_start_time, Test_stop_time, r_test_seconds, Upload_time, "
                           "Software_ver, Hardware_ver, s_function_type, English_function_Desc, "
                           "Record_Label) values (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12)"));
    const QDate first(2021, 1, 1);
    const int functions[] = {0, 1, 2, 9, 10};
    for (int i = 0; i < records; ++i) {
        const QDate day = first.addDays(i / 100);
        const QString date = day.toString(QStringLiteral("yyyy-MM-dd"));
        const int minute = (i % 100) * 14;
        const QString start = QStringLiteral("%1 %2:%3:00")
                                  .arg(date)
                                  .arg(minute / 60, 2, 10, QLatin1Char('0'))
                                  .arg(minute % 60, 2, 10, QLatin1Char('0'));
        const int function = functions[i % 5];
        insert
            .bindAt(1, day.toString(QStringLiteral("yyyyMMdd")) +
                           QStringLiteral("%1").arg(i % 100 + 1, 3, 10, QLatin1Char('0')))
            .bindAt(2, recordName(i))
            .bindAt(3, kModel)
            .bindAt(4, start)
            .bindAt(5, start.left(14) + QStringLiteral("59:59"))
            .bindAt(6, 600 + i % 3000)
            .bindAt(7, date + QStringLiteral(" 23:30:00"))
            .bindAt(8, QStringLiteral("V2.1.7"))
            .bindAt(9, QStringLiteral("H1.0"))
            .bindAt(10, TSpecialValue::E1FunctionName(function))
            .bindAt(11, QStringLiteral("E1 function %1").arg(function))
            .bindAt(12, i % 7 == 0 ? QStringLiteral("проверено") : QString())
            .exec();
    }
    transaction.commit();
}

Store& StoreOf(int records)
{
    std::unique_ptr<Store>& store = g_stores[records];
    if (!store) {
        store = std::make_unique<Store>();
        try {
            store->dm.openFile(store->dir.path() + QStringLiteral("/DataBase/ManageDB.db"));
            fill(store->dm.cnnQuorvanePro, records);
        } catch (const qv::DbError& e) {
            store->error = e.message().toStdString();
        }
    }
    dm_comm = &store->dm;
    return *store;
}

// Says when the list's rows have been painted.
class PaintWatch : public QObject {
  public:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            painted = true;
        return false;
    }
    bool painted = false;
};

// Runs the event loop until the list has painted; false when it did not
// within the bound.
bool waitForPaint(const PaintWatch& watch)
{
    QElapsedTimer bound;
    bound.start();
    while (!watch.painted && bound.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return watch.painted;
}

TFindResult searchStatement(qv::Database& db)
{
    TFindRequest request;
    request.field = 1; // record name
    request.op = static_cast<int>(FindOp::Contains);
    request.value = searchValue();
    request.models = QCoreApplication::translate("TPublicFindFrm", kAllInstruments);
    request.descKey = DescKey();
    request.oemFactoryNo = kOem;
    return BuildFindQuery(db, request);
}

// The first opening of each size in the run: the list's memory then comes
// fresh from the system; later ones reuse what an earlier list gave back.
std::map<int, double> g_firstOpenMs;

void BM_Open(benchmark::State& state, int records)
{
    Store& store = StoreOf(records);
    if (!store.error.empty()) {
        state.SkipWithError(store.error.c_str());
        return;
    }
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        auto browser = std::make_unique<TQuery_Master_Resultfrm>();
        PaintWatch watch;
        browser->ListMaster->viewport()->installEventFilter(&watch);
        browser->show();
        const bool painted = waitForPaint(watch);
        state.SetIterationTime(clock.nsecsElapsed() / 1e9);
        g_firstOpenMs.emplace(records, clock.nsecsElapsed() / 1e6);
        if (!painted || browser->ListMaster->rowCount() != records) {
            state.SkipWithError(("the list did not show " + std::to_string(records) + " records").c_str());
            return;
        }
        browser->close();
    }
}

void BM_Search(benchmark::State& state, int records)
{
    Store& store = StoreOf(records);
    if (!store.error.empty()) {
        state.SkipWithError(store.error.c_str());
        return;
    }
    TQuery_Master_Resultfrm browser;
    PaintWatch watch;
    browser.ListMaster->viewport()->installEventFilter(&watch);
    browser.show();
    waitForPaint(watch);
    for (auto _ : state) {
        // Each search starts from the full list, as the first one after opening does.
        browser.FormShow();
        watch.painted = false;
        waitForPaint(watch);
        watch.painted = false;
        QElapsedTimer clock;
        clock.start();
        try {
            browser.FillList(searchStatement(store.dm.cnnQuorvanePro),
                             QString::fromLatin1(TQuery_Master_Resultfrm::kModeSearch));
        } catch (const qv::DbError& e) {
            state.SkipWithError(e.message().toStdString().c_str());
            return;
        }
        browser.UpdateCommands();
        const bool painted = waitForPaint(watch);
        state.SetIterationTime(clock.nsecsElapsed() / 1e9);
        if (!painted || browser.ListMaster->rowCount() != records / kNorthEvery) {
            state.SkipWithError(("the search did not find " + std::to_string(records / kNorthEvery)).c_str());
            return;
        }
    }
}

// The yardstick: the statement on its own connection to the same file, with
// the same functions, every column of every row read as text.
class BareStatement {
  public:
    explicit BareStatement(const QString& file)
    {
        ok_ = sqlite3_open_v2(file.toUtf8().constData(), &db_, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK;
        if (ok_)
            qv::registerSqlFunctions(db_);
    }
    ~BareStatement() { sqlite3_close(db_); }
    BareStatement(const BareStatement&) = delete;
    BareStatement& operator=(const BareStatement&) = delete;
    bool ok() const { return ok_; }

    // The number of rows; -1 when the statement failed.
    int Run(const TFindResult& statement)
    {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db_, statement.sql.toUtf8().constData(), -1, &s, nullptr) != SQLITE_OK)
            return -1;
        for (const auto& [name, value] : statement.params) {
            const QByteArray text = value.toString().toUtf8();
            sqlite3_bind_text(s, sqlite3_bind_parameter_index(s, (":" + name.toUtf8()).constData()),
                              text.constData(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        }
        int rows = 0;
        int rc = SQLITE_ROW;
        while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
            ++rows;
            const int n = sqlite3_column_count(s);
            for (int c = 0; c < n; ++c) {
                benchmark::DoNotOptimize(sqlite3_column_text(s, c));
                benchmark::DoNotOptimize(sqlite3_column_bytes(s, c));
            }
        }
        sqlite3_finalize(s);
        return rc == SQLITE_DONE ? rows : -1;
    }

  private:
    sqlite3* db_ = nullptr;
    bool ok_ = false;
};

void BM_Yardstick(benchmark::State& state, int records, bool search)
{
    Store& store = StoreOf(records);
    if (!store.error.empty()) {
        state.SkipWithError(store.error.c_str());
        return;
    }
    const TFindResult statement = search ? searchStatement(store.dm.cnnQuorvanePro)
                                         : record_browser::DefaultListQuery(DescKey(), kModel, kOem);
    BareStatement bare(store.dm.cnnQuorvanePro.path());
    const int expected = search ? records / kNorthEvery : records;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        const int rows = bare.Run(statement);
        state.SetIterationTime(clock.nsecsElapsed() / 1e9);
        if (!bare.ok() || rows != expected) {
            state.SkipWithError(("the bare statement returned " + std::to_string(rows) + " rows").c_str());
            return;
        }
    }
}

std::string name(const char* what, int records)
{
    return std::string(what) + "_" + std::to_string(records);
}

// The figure's lines: the largest size beside its yardsticks, then every size.
void printFigure(const bench::Results& r, const std::vector<int>& sizes)
{
    const int top = sizes.back();
    std::printf("Figure 8: the record browser, %d records of one model (1 in %d named with \"Север\")\n", top,
                kNorthEvery);
    const double open = r.Ms(name("BM_BrowserOpen", top));
    const double openBare = r.Ms(name("BM_BrowserOpenYardstick", top));
    const double search = r.Ms(name("BM_BrowserSearch", top));
    const double searchBare = r.Ms(name("BM_BrowserSearchYardstick", top));
    if (open < 0 || openBare <= 0 || search < 0 || searchBare <= 0) {
        for (const char* what :
             {"BM_BrowserOpen", "BM_BrowserOpenYardstick", "BM_BrowserSearch", "BM_BrowserSearchYardstick"})
            if (!r.Error(name(what, top)).empty())
                bench::PrintNote(name(what, top) + " not measured: " + r.Error(name(what, top)));
    }
    // The goal is set at the largest size; a quick run's small one only shows that it runs.
    const auto verdict = [top](bool met) {
        return top == kGoalSize ? bench::Verdict(met, "within 2x the statement through SQLite")
                                : std::string();
    };
    bench::PrintFigure("  opening, until its list is painted", open, openBare, "ms",
                       verdict(open <= 2 * openBare));
    bench::PrintFigure(bench::Format("  \"contains\" search, %d found", top / kNorthEvery), search,
                       searchBare, "ms", verdict(search <= 2 * searchBare));
    if (top == kGoalSize && open >= 0)
        bench::PrintNote(bench::Format("the first rows painted %.0f ms after the click: %s", open,
                                       bench::Verdict(open < kFirstPaintGoalMs, "under 300 ms").c_str()));
    if (const auto first = g_firstOpenMs.find(top); first != g_firstOpenMs.end())
        bench::PrintNote(bench::Format("the run's first opening at %d records, its list's memory fresh from "
                                       "the system: %.0f ms",
                                       top, first->second));
    for (const int n : sizes) {
        const double o = r.Ms(name("BM_BrowserOpen", n));
        const double ob = r.Ms(name("BM_BrowserOpenYardstick", n));
        const double s = r.Ms(name("BM_BrowserSearch", n));
        const double sb = r.Ms(name("BM_BrowserSearchYardstick", n));
        if (o < 0 || ob <= 0 || s < 0 || sb <= 0)
            continue;
        bench::PrintNote(bench::Format("%7d records: opening %8.1f ms (statement %7.1f ms, ratio %.2f), "
                                       "search %7.1f ms (statement %7.1f ms, ratio %.2f)",
                                       n, o, ob, o / ob, s, sb, s / sb));
    }
    bench::PrintNote("the statement is the one the browser runs, through SQLite on the same file with the "
                     "same casefold, every column read as text, as the sqlite3 command-line tool runs it");
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // The repetitions of the figures and their yardsticks in a random order,
    // so that a load on the machine that comes and goes weighs on both alike.
    std::vector<char*> args(argv, argv + argc);
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, interleave);
    const QTemporaryDir home;
    qv::setAppHome(home.path());
    LanguageName = QStringLiteral("RUSSIAN");
    MachineType = kModel;
    OemFactoryNo = kOem;
    std::vector<int> sizes;
    const auto enlist = [&sizes] {
        for (const int n : kSizes)
            if (!bench::Quick() || n == kSizes[0])
                sizes.push_back(n);
        for (const int n : sizes) {
            const std::pair<std::string, std::function<void(benchmark::State&)>> runs[] = {
                {name("BM_BrowserOpen", n), [n](benchmark::State& s) { BM_Open(s, n); }},
                {name("BM_BrowserOpenYardstick", n), [n](benchmark::State& s) { BM_Yardstick(s, n, false); }},
                {name("BM_BrowserSearch", n), [n](benchmark::State& s) { BM_Search(s, n); }},
                {name("BM_BrowserSearchYardstick", n),
                 [n](benchmark::State& s) { BM_Yardstick(s, n, true); }},
            };
            for (const auto& [label, run] : runs)
                benchmark::RegisterBenchmark(label.c_str(), run)
                    ->UseManualTime()
                    ->Unit(benchmark::kMillisecond)
                    ->MinTime(bench::MinTime())
                    ->Repetitions(bench::Repetitions(5))
                    ->ReportAggregatesOnly(true);
        }
    };
    const int status = bench::Run(static_cast<int>(args.size()), args.data(), enlist,
                                  [&sizes](const bench::Results& r) { printFigure(r, sizes); });
    dm_comm = nullptr;
    g_stores.clear();
    return status;
}
