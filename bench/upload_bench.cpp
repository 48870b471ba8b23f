// Figures 1, 2 and 4: QuorvanePro's upload from a running VYRK-7340 over TCP
// and over a pseudo-terminal pair, and its record writer as the database
// grows. The desktop runs in this process through its main window's connect
// and upload actions, as tests/e2e drives it.
#include "bench_report.h"
#include "upload_support.h"
#include "wire_accounting.h"

#include "clock.h"
#include "desktop_side.h"
#include "link_globals.h"
#include "u_parse.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// UploadProblem compares this text for exact equality with the upload's final status; any other
// status text counts as an upload that did not store everything.
const QString kAllStored = QStringLiteral("Все отчеты получены, обработка успешно завершена!");

// The TCP handheld is made with 10 records in quick runs, else 100, and UploadProblem expects
// exactly that many to be stored.
int TcpRecords()
{
    return bench::Quick() ? 10 : 100; // 100: what the handheld keeps
}
int SerialRecords()
{
    // Quick serial runs use a single record, so Print gives the 100-record verdict only on full
    // runs.
    return bench::Quick() ? 1 : 100;
}

// Why an upload did not store everything, or empty.
std::string UploadProblem(const e2e::Desktop::Upload& up, int records)
{
    // The checks run in order: an unfinished upload first, then a wrong status or any message at
    // all, then the memo; the first failing check gives the reason.
    if (!up.finished)
        return "the upload did not finish: " + up.status.toStdString();
    if (up.status != kAllStored || !up.messages.isEmpty())
        return "the upload ended with: " + up.status.toStdString() + " " +
               up.messages.join(' ').toStdString();
    // The memo must hold this line with the exact count, so a run that stored 99 of 100 records
    // fails here even with the right status.
    const QString stored = QStringLiteral("Количество сохраненных записей:%1").arg(records);
    if (!up.memo.contains(stored))
        return "not every record was stored: " + up.memo.join(' ').toStdString();
    return {};
}

// ---- Figure 1: TCP upload -------------------------------------------------

// A Master_Result row with its detail and event rows, column by column, as
// the upload stored them.
struct Row {
    // Name and value pairs in the query's field order, so BareInserter can rebuild an insert with
    // the same column list.
    std::vector<std::pair<std::string, QVariant>> columns;
};
struct StoredRecord {
    Row master;
    std::vector<Row> details, events;
};

// Shared by the three TCP-based benchmarks: BM_TcpUpload fills stored, areas and wire, and the
// yardstick and writer benchmarks read them later in the same process.
struct TcpRun {
    std::unique_ptr<bench::Handheld> handheld;
    QTemporaryDir dir;
    QString emptyDb;                   // a ManageDB as a first start makes it
    std::vector<StoredRecord> stored;  // what the last upload stored
    bench::UploadedSlots areas;        // the areas it filled
    std::vector<bench::Exchange> wire; // its requests and replies
};

// The runs live until the end of main, which ends their handheld processes.
std::unique_ptr<TcpRun> g_tcp;

// Made on first use, starting the handheld once; every later call, from any benchmark, returns the
// same run and the same handheld process.
TcpRun& Tcp()
{
    if (!g_tcp) {
        g_tcp = std::make_unique<TcpRun>();
        g_tcp->handheld = std::make_unique<bench::Handheld>(TcpRecords(), nullptr);
        // Only the path is set here; the first UploadOnce copies the file.
        g_tcp->emptyDb = g_tcp->dir.path() + QStringLiteral("/ManageDB-empty.db");
    }
    return *g_tcp;
}

// Runs sql and returns every result row with all its columns; the default null bianh leaves :B
// unbound, as the parameterless count query in BM_RecordWriter needs.
std::vector<Row> ReadRows(qv::Database& db, const char* sql, const QString& bianh = {})
{
    qv::SqlQuery q(db, QString::fromLatin1(sql));
    if (!bianh.isNull())
        q.bind(QStringLiteral("B"), bianh);
    q.open();
    std::vector<Row> rows;
    const QStringList names = q.fieldNames();
    for (; !q.eof(); q.next()) {
        Row r;
        for (const QString& n : names)
            r.columns.emplace_back(n.toStdString(), q.value(n));
        rows.push_back(std::move(r));
    }
    return rows;
}

// For each Master_Result row in rowid order, takes its Bianh value and reads the detail and event
// rows carrying it, so each StoredRecord holds one record with its children as the upload wrote
// them.
std::vector<StoredRecord> ReadStored(qv::Database& db)
{
    std::vector<StoredRecord> out;
    for (Row& m : ReadRows(db, "select * from Master_Result order by rowid")) {
        StoredRecord s;
        QString bianh;
        for (const auto& [name, value] : m.columns)
            if (name == "Bianh")
                bianh = value.toString();
        s.master = std::move(m);
        s.details = ReadRows(db, "select * from Detail_QV4830_Struct where Bianh = :B order by rowid", bianh);
        s.events = ReadRows(db, "select * from Event_QV4830_Struct where bianh = :B order by rowid", bianh);
        out.push_back(std::move(s));
    }
    return out;
}

// Stores the areas of an upload with the writer into a fresh desktop
// database; the seconds it took, or a negative value.
double TimeWriter(bench::UploadedSlots& areas)
{
    // A fresh desktop gives the writer an empty database, the same start the upload had.
    e2e::Desktop desktop;
    // No upload runs here, so the link globals the writer reads are set by hand.
    bench::SetModel34LinkState();
    QElapsedTimer t;
    t.start();
    const TParseResult r =
        GetParse().WriteRecords(34, TUploadPass::First, *areas.records, *areas.graphs, areas.count);
    const double s = t.nsecsElapsed() / 1e9;
    // A short store (Saved below count) gives -1, which BM_TcpUpload reports as a store_ms of
    // -1000.
    return r.Saved == areas.count ? s : -1;
}

// One upload of every stored record over TCP into a fresh desktop: its
// seconds (connecting excluded), what it stored and the areas it filled.
// Empty when it went well, else why not.
std::string UploadOnce(TcpRun& run, double* seconds)
{
    // A handheld that failed to start is reported on each call, before any desktop is made.
    if (!run.handheld->error.isEmpty())
        return run.handheld->error.toStdString();
    e2e::Desktop desktop;
    // Model 34 on the handheld's loopback TCP port, with no serial end.
    desktop.Configure(34, run.handheld->process.TcpPort(), {});
    // The copy is made only once and before Connect, so the file holds the database as the desktop
    // created it, before any upload wrote to it; QFile::copy does not overwrite an existing file.
    if (!QFile::exists(run.emptyDb))
        QFile::copy(desktop.Db().path(), run.emptyDb);
    if (!desktop.Connect(true))
        return "no connection: " + desktop.Why().toStdString();
    QElapsedTimer t;
    t.start();
    const e2e::Desktop::Upload up = desktop.RunUpload();
    *seconds = t.nsecsElapsed() / 1e9;
    if (std::string problem = UploadProblem(up, run.handheld->records); !problem.empty())
        return problem;
    // Rows are read back only after a successful upload, from this desktop's database while it
    // still exists.
    run.stored = ReadStored(desktop.Db());
    // Copies the global slots the upload filled, so the yardstick and writer benchmarks can reuse
    // them after this desktop is gone.
    run.areas.TakeFromUpload();
    // The request and reply list derived from those areas feeds the yardstick's loopback replay
    // and the wire counters.
    run.wire = bench::NetExchanges(run.areas);
    return {};
}

void BM_TcpUpload(benchmark::State& state)
{
    TcpRun& run = Tcp();
    double storeSeconds = 0;
    // One iteration per repetition (see Enlist); each uploads into a fresh desktop inside
    // UploadOnce.
    for (auto _ : state) {
        double seconds = 0;
        if (const std::string problem = UploadOnce(run, &seconds); !problem.empty()) {
            state.SkipWithError(problem.c_str());
            return;
        }
        // With manual time only the upload's seconds are reported; the writer timing below stays
        // out of it.
        state.SetIterationTime(seconds);
        // Where the desktop's share goes: the writer alone on the same records.
        storeSeconds = TimeWriter(run.areas);
    }
    // These counters describe the last iteration only.
    state.counters["records"] = run.handheld->records;
    state.counters["store_ms"] = storeSeconds * 1e3;
    state.counters["wire_bytes"] = static_cast<double>(bench::Bytes(run.wire));
    state.counters["exchanges"] = static_cast<double>(run.wire.size());
}

// The yardstick's rows: a bare loop of prepared statements, one transaction
// per record, into a ManageDB as a first start makes it.
class BareInserter {
  public:
    // ok_ keeps whether the open succeeded; Store returns false at once when it did not.
    explicit BareInserter(const QString& file)
    {
        ok_ = sqlite3_open(file.toUtf8().constData(), &db_) == SQLITE_OK;
    }
    // Every cached statement is finalized before the close, since SQLite will not close a
    // connection that still has unfinalized statements.
    ~BareInserter()
    {
        for (auto& [sql, s] : statements_)
            sqlite3_finalize(s);
        sqlite3_close(db_);
    }

    // Each record is its own BEGIN and COMMIT, master first, then details, then events; once a
    // step fails, short-circuiting skips the rest and false is returned.
    bool Store(const StoredRecord& r)
    {
        bool ok = ok_ && exec("BEGIN") && insert("Master_Result", r.master);
        for (const Row& d : r.details)
            ok = ok && insert("Detail_QV4830_Struct", d);
        for (const Row& e : r.events)
            ok = ok && insert("Event_QV4830_Struct", e);
        return ok && exec("COMMIT");
    }

  private:
    bool exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }
    bool insert(const char* table, const Row& row)
    {
        // Builds the insert from the row's own columns, e.g. columns Bianh and X give "insert into
        // T (Bianh,X) values (?,?)".
        std::string sql = std::string("insert into ") + table + " (";
        std::string marks;
        for (const auto& [name, value] : row.columns) {
            sql += (marks.empty() ? "" : ",") + name;
            marks += marks.empty() ? "?" : ",?";
        }
        sql += ") values (" + marks + ")";
        // Statements are cached by their full SQL text, so every row with the same table and
        // column list reuses one prepared statement; the map hands them to the destructor.
        sqlite3_stmt*& s = statements_[sql];
        if (!s && sqlite3_prepare_v2(db_, sql.c_str(), -1, &s, nullptr) != SQLITE_OK)
            return false;
        // SQLite numbers parameters from 1.
        int i = 1;
        for (const auto& [name, value] : row.columns) {
            // Null becomes NULL, strings text, double and float real, byte arrays blobs; every
            // other type, ints and bools included, is bound through toLongLong.
            if (value.isNull())
                sqlite3_bind_null(s, i);
            else if (value.typeId() == QMetaType::QString) {
                const QByteArray text = value.toString().toUtf8();
                // SQLITE_TRANSIENT makes SQLite copy the bytes, needed because text is gone at the
                // end of this block.
                sqlite3_bind_text(s, i, text.constData(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
            } else if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float)
                sqlite3_bind_double(s, i, value.toDouble());
            else if (value.typeId() == QMetaType::QByteArray) {
                const QByteArray b = value.toByteArray();
                sqlite3_bind_blob(s, i, b.constData(), static_cast<int>(b.size()), SQLITE_TRANSIENT);
            } else
                sqlite3_bind_int64(s, i, value.toLongLong());
            ++i;
        }
        const bool done = sqlite3_step(s) == SQLITE_DONE;
        // Resetting and clearing leaves the cached statement ready for the next row with no value
        // carried over from this one.
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
        return done;
    }

    sqlite3* db_ = nullptr;
    bool ok_ = false;
    std::map<std::string, sqlite3_stmt*> statements_;
};

// Depends on BM_TcpUpload having run earlier in this process; without its stored rows and wire
// list there is nothing to replay, so it skips.
void BM_TcpUploadYardstick(benchmark::State& state)
{
    TcpRun& run = Tcp();
    if (run.stored.empty() || run.wire.empty()) {
        state.SkipWithError("the TCP upload did not run");
        return;
    }
    const QString work = run.dir.path() + QStringLiteral("/ManageDB-bare.db");
    double rowsSeconds = 0, socketSeconds = 0;
    for (auto _ : state) {
        // QFile::copy does not overwrite, so the previous iteration's file is removed first; every
        // iteration starts from the first-start database.
        QFile::remove(work);
        if (!QFile::copy(run.emptyDb, work)) {
            state.SkipWithError("cannot copy the empty database");
            return;
        }
        {
            // The inserter lives in this block, so its connection is closed before the socket
            // replay; its closing falls outside both timings.
            BareInserter bare(work);
            QElapsedTimer t;
            t.start();
            for (const StoredRecord& r : run.stored)
                if (!bare.Store(r)) {
                    state.SkipWithError("the bare insert failed");
                    return;
                }
            rowsSeconds = t.nsecsElapsed() / 1e9;
        }
        // Replays the same requests and replies over a loopback socket; a negative result means
        // the replay failed.
        socketSeconds = bench::TimeLoopbackExchanges(run.wire);
        if (socketSeconds < 0) {
            state.SkipWithError("the loopback socket failed");
            return;
        }
        // The yardstick is the sum, e.g. rows 20 ms plus socket 15 ms gives 35 ms, which Print
        // sets against the upload.
        state.SetIterationTime(rowsSeconds + socketSeconds);
    }
    state.counters["rows_ms"] = rowsSeconds * 1e3;
    state.counters["socket_ms"] = socketSeconds * 1e3;
}

// ---- Figure 2: serial upload ----------------------------------------------

struct SerialRun {
    e2e::PtyCable cable; // end 0: the handheld, end 1: the desktop's COM3
    std::unique_ptr<bench::Handheld> handheld;
};

std::unique_ptr<SerialRun> g_serial;

// Like Tcp(), made once and shared; the handheld is started on end 0 of this run's cable.
SerialRun& Serial()
{
    if (!g_serial) {
        g_serial = std::make_unique<SerialRun>();
        g_serial->handheld = std::make_unique<bench::Handheld>(SerialRecords(), &g_serial->cable);
    }
    return *g_serial;
}

void BM_SerialUpload(benchmark::State& state)
{
    SerialRun& run = Serial();
    if (!run.handheld->error.isEmpty()) {
        state.SkipWithError(run.handheld->error.toUtf8().constData());
        return;
    }
    bench::SerialAccount account;
    for (auto _ : state) {
        e2e::Desktop desktop;
        // The TCP port is still passed, with end 1 of the cable as the serial port.
        desktop.Configure(34, run.handheld->process.TcpPort(), run.cable.end(1));
        if (!desktop.Connect(false)) {
            state.SkipWithError(("no connection: " + desktop.Why().toStdString()).c_str());
            return;
        }
        // Keep brackets only the timed RunUpload, so Connect stays outside it.
        run.cable.Keep(true);
        QElapsedTimer t;
        t.start();
        const e2e::Desktop::Upload up = desktop.RunUpload();
        const double wall = t.nsecsElapsed() / 1e9;
        run.cable.Keep(false);
        state.SetIterationTime(wall);
        if (const std::string problem = UploadProblem(up, run.handheld->records); !problem.empty()) {
            state.SkipWithError(problem.c_str());
            return;
        }
        // The account pairs what end 1 (the desktop) and end 0 (the handheld) took and read, from
        // the last iteration; the counters below come from it.
        account = bench::AccountSerial(run.cable.Taken(1), run.cable.Reads(1), run.cable.Taken(0),
                                       run.cable.Reads(0));
    }
    state.counters["records"] = run.handheld->records;
    state.counters["wire_ms"] = account.WireMs();
    state.counters["waits_ms"] = account.WaitsMs();
    state.counters["transfer_ms"] = account.transferMs;
    state.counters["pieces"] = account.pieces;
    state.counters["given_up"] = account.givenUp;
    state.counters["record_pieces"] = account.recordPieces;
    state.counters["piece_wire_ms"] = account.PieceWireMs();
    state.counters["pauses"] = account.pauses;
    state.counters["resends"] = account.resends;
    state.counters["timeouts_ms"] = account.timeoutsMs;
    state.counters["bytes"] = static_cast<double>(account.bytes);
}

// ---- Figure 4: the record writer as the database grows ----------------------

// Writes batches of the uploaded records under new names; every record of a
// batch is new to the database.
class WriterLoad {
  public:
    // The areas are copied into its own slots, so renaming and redating never alters the source,
    // which later writer benchmarks reuse.
    explicit WriterLoad(const bench::UploadedSlots& source)
    {
        *areas_.records = *source.records;
        *areas_.graphs = *source.graphs;
        areas_.count = source.count;
    }
    // Stores one batch named "<prefix><batch>-<k>", each record at a time of
    // its own, as stored records are; false when a record was not stored.
    bool Write(const char* prefix)
    {
        for (std::size_t k = 0; k < areas_.count; ++k) {
            std::uint8_t* record = areas_.records->Slot[k].data();
            char name[32] = {};
            // E.g. prefix "P", batch 3, slot 7 gives "P3-7"; snprintf truncates past 31
            // characters.
            std::snprintf(name, sizeof name, "%s%d-%zu", prefix, batch_, k);
            // All 32 bytes, zero padding included, go over the start of the record.
            std::memcpy(record, name, sizeof name);
            // Start and stop: year (since 2000), month, day, hour of their own;
            // minute and second as uploaded.
            const std::uint8_t when[4] = {
                static_cast<std::uint8_t>(10 + batch_ % 80), static_cast<std::uint8_t>(1 + batch_ / 80 % 12),
                static_cast<std::uint8_t>(1 + k % 28), static_cast<std::uint8_t>(k / 28 % 24)};
            // E.g. batch 85, slot 30 gives year byte 15, month 2, day 3, hour 1; within a batch
            // each of the first 672 slots (28 days times 24 hours) gets its own day and hour.
            std::memcpy(record + kStartTimeOffset, when, sizeof when);
            std::memcpy(record + kStopTimeOffset, when, sizeof when);
        }
        // batch_ advances before the write, so the next call's names cannot repeat this batch's.
        ++batch_;
        const TParseResult r =
            GetParse().WriteRecords(34, TUploadPass::First, *areas_.records, *areas_.graphs, areas_.count);
        // True only when the writer reports every slot saved.
        return r.Saved == areas_.count;
    }
    std::size_t BatchSize() const { return areas_.count; }

  private:
    // Where the record package keeps the start and stop time.
    static constexpr std::size_t kStartTimeOffset = 372;
    // Both 4-byte fields get the same value, so each record's start equals its stop.
    static constexpr std::size_t kStopTimeOffset = 378;

    bench::UploadedSlots areas_;
    int batch_ = 0;
};

// Children go before the master rows because their subqueries find the Bianh values through
// Master_Result; 'M%' removes only the measured records and leaves the P-named ones.
void DeleteMeasured(qv::Database& db)
{
    for (const char* sql : {"delete from Detail_QV4830_Struct where Bianh in (select Bianh from "
                            "Master_Result where record_Name like 'M%')",
                            "delete from Event_QV4830_Struct where bianh in (select Bianh from Master_Result "
                            "where record_Name like 'M%')",
                            "delete from Master_Result where record_Name like 'M%'"})
        qv::SqlQuery(db, QString::fromLatin1(sql)).exec();
}

// The connection's synchronous setting (how it waits for the disk at commit).
int Synchronous(qv::Database& db)
{
    int value = -1;
    sqlite3_exec(
        db.handle(), "PRAGMA synchronous",
        [](void* out, int, char** values, char**) {
            *static_cast<int*>(out) = values[0] ? std::atoi(values[0]) : -1;
            return 0;
        },
        &value, nullptr);
    return value;
}

void SetSynchronous(qv::Database& db, int value)
{
    // A value of 0 turns off waiting for the disk at commit.
    sqlite3_exec(db.handle(), ("PRAGMA synchronous=" + std::to_string(value)).c_str(), nullptr, nullptr,
                 nullptr);
}

// The series of the writer figure: how the records already there were stored
// and how the measured ones are committed.
enum WriterSeries : int {
    kAsTheProgram = 0, // uploaded on earlier days; each record waits for the disk
    kNoFlush = 1,      // the same, without waiting for the disk: the database work alone
    kSameDay = 2,      // without waiting, every record uploaded today (one run of numbers)
};
// The order gives each series its index into the name and title tables of WriterName and Print.
constexpr int kWriterSeries[] = {kAsTheProgram, kNoFlush, kSameDay};

// range(0): records already stored; range(1): the series.
void BM_RecordWriter(benchmark::State& state)
{
    // Reuses the TCP run's areas; if no upload left any, it uploads once here.
    TcpRun& tcp = Tcp();
    double unused = 0;
    if (tcp.areas.count == 0)
        if (const std::string problem = UploadOnce(tcp, &unused); !problem.empty()) {
            state.SkipWithError(("no uploaded records to write: " + problem).c_str());
            return;
        }
    const auto present = static_cast<std::size_t>(state.range(0));
    const auto series = static_cast<WriterSeries>(state.range(1));
    // A fresh desktop per benchmark, so every size starts from an empty database.
    e2e::Desktop desktop;
    bench::SetModel34LinkState();
    WriterLoad load(tcp.areas);
    // The records already there, named P... (written without waiting for the
    // disk, which only saves time; a hundred a day from 2020 on, unless all
    // today); the measured ones, M..., are removed again after each run, so
    // that every run starts at the same size.
    const int synchronous = Synchronous(desktop.Db());
    // Filling always runs with synchronous off; the earlier value is restored below only for
    // kAsTheProgram.
    SetSynchronous(desktop.Db(), 0);
    qv::VirtualClock earlier(QDateTime(QDate(2020, 1, 1), QTime(9, 0)));
    // Outside kSameDay the virtual clock is installed at its fixed start and moves on a day per
    // batch below.
    if (series != kSameDay)
        qv::setClock(&earlier);
    bool filled = true;
    // Whole batches only: with a batch of 100, 1000 gives 10 batches, 150 would give 2 and 200
    // rows, and 0 writes none; a failed batch ends the loop.
    for (std::size_t n = 0; filled && n < present; n += load.BatchSize()) {
        filled = load.Write("P");
        earlier.advance(std::chrono::hours(24));
    }
    // The clock is detached before the measured writes.
    qv::setClock(nullptr);
    if (!filled) {
        state.SkipWithError("the database could not be filled");
        return;
    }
    if (series == kAsTheProgram)
        SetSynchronous(desktop.Db(), synchronous);
    // The actual row count after filling is what the present counter reports.
    const qint64 stored =
        ReadRows(desktop.Db(), "select count(*) as n from Master_Result")[0].columns[0].second.toLongLong();
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        const bool ok = load.Write("M");
        // Time per record: a 100-record batch taking 50 ms reports 0.5 ms.
        state.SetIterationTime(t.nsecsElapsed() / 1e9 / static_cast<double>(load.BatchSize()));
        if (!ok) {
            state.SkipWithError("a record was not stored");
            return;
        }
        // Removing the measured records outside the timer brings the database back to the same
        // size for the next iteration.
        DeleteMeasured(desktop.Db());
    }
    state.counters["present"] = static_cast<double>(stored);
    // Reports the setting in force while measuring: 0 for both no-wait series.
    state.counters["synchronous"] = Synchronous(desktop.Db());
}

std::string WriterName(std::int64_t size, int series)
{
    static const char* const names[] = {"BM_RecordWriter/", "BM_RecordWriterNoFlush/",
                                        "BM_RecordWriterSameDay/"};
    // series must be 0 to 2; e.g. size 1000, series 1 gives "BM_RecordWriterNoFlush/1000", the
    // name Print looks up.
    return names[series] + std::to_string(size);
}

std::vector<std::int64_t> WriterSizes()
{
    // Quick runs measure only the empty database and 100 records.
    if (bench::Quick())
        return {0, 100};
    return {0, 1000, 10000};
}

void Enlist()
{
    // The yardstick is registered after BM_TcpUpload, whose results it reads; with manual time the
    // reported time is what SetIterationTime gave.
    benchmark::RegisterBenchmark("BM_TcpUpload", BM_TcpUpload)
        ->UseManualTime()
        ->Iterations(1)
        ->Repetitions(bench::Repetitions(5))
        ->ReportAggregatesOnly(true)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_TcpUploadYardstick", BM_TcpUploadYardstick)
        ->UseManualTime()
        ->Iterations(1)
        ->Repetitions(bench::Repetitions(5))
        ->ReportAggregatesOnly(true)
        ->Unit(benchmark::kMillisecond);
    // Nine writer benchmarks in full runs (three series times three sizes), six in quick runs,
    // each taking its size and series as range(0) and range(1).
    for (int series : kWriterSeries)
        for (std::int64_t size : WriterSizes())
            benchmark::RegisterBenchmark(WriterName(size, series).c_str(), BM_RecordWriter)
                ->Args({size, series})
                ->UseManualTime()
                ->Iterations(bench::Quick() ? 1 : 3)
                ->Repetitions(bench::Repetitions(5))
                ->ReportAggregatesOnly(true)
                ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_SerialUpload", BM_SerialUpload)
        ->UseManualTime()
        ->Iterations(1)
        ->Repetitions(bench::Repetitions(3))
        ->ReportAggregatesOnly(true)
        ->Unit(benchmark::kMillisecond);
}

void Print(const bench::Results& r)
{
    std::string line;
    // Figure 1.
    const double tcp = r.Ms("BM_TcpUpload");
    const double tcpBare = r.Ms("BM_TcpUploadYardstick");
    const double records = r.Counter("BM_TcpUpload", "records");
    std::printf("Figure 1: TCP upload end to end, %.0f stored records of four kinds with events\n", records);
    if (tcp < 0 || tcpBare < 0) {
        bench::PrintNote("not measured: " + r.Error("BM_TcpUpload") + " " + r.Error("BM_TcpUploadYardstick"));
    } else {
        // Both limits must hold: e.g. 600 ms against a 200 ms yardstick fails, since 2.5 times 200
        // is 500 ms.
        const bool met = tcp <= 1000 && tcp <= 2.5 * tcpBare;
        bench::PrintFigure("  upload (connect excluded)", tcp, tcpBare, "ms",
                           bench::Verdict(met, "within 1 s and within 2.5x"));
        const double store = r.Counter("BM_TcpUpload", "store_ms");
        line = bench::Format(
            "yardstick: rows by a bare prepared-statement loop %.1f ms + the same %.0f bytes in %.0f "
            "exchanges over a loopback socket %.1f ms",
            r.Counter("BM_TcpUploadYardstick", "rows_ms"), r.Counter("BM_TcpUpload", "wire_bytes"),
            r.Counter("BM_TcpUpload", "exchanges"), r.Counter("BM_TcpUploadYardstick", "socket_ms"));
        bench::PrintNote(line);
        // The exchanges' share is what is left after the writer's time and the fixed 100 ms, e.g.
        // 800 - 150 - 100 = 550 ms.
        line = bench::Format(
            "where it goes: decoding and storing on the desktop %.1f ms (the writer alone on the same "
            "records); the upload's own pause before parsing 100 ms; the exchanges %.1f ms (the handheld "
            "building packages, see figure 3, and event data; the link; the desktop taking the pieces)",
            store, tcp - store - 100);
        bench::PrintNote(line);
    }
    // Figure 2.
    const double serial = r.Ms("BM_SerialUpload");
    const double serialRecords = r.Counter("BM_SerialUpload", "records");
    std::printf("Figure 2: serial upload end to end over a pseudo-terminal pair, %.0f stored records\n",
                serialRecords);
    if (serial < 0) {
        bench::PrintNote("not measured: " + r.Error("BM_SerialUpload"));
    } else {
        const double waits = r.Counter("BM_SerialUpload", "waits_ms");
        const double transfer = r.Counter("BM_SerialUpload", "transfer_ms");
        const double pieces = r.Counter("BM_SerialUpload", "pieces");
        const double recordPieces = r.Counter("BM_SerialUpload", "record_pieces");
        const double pieceWire = r.Counter("BM_SerialUpload", "piece_wire_ms");
        // The programs' own work is the remainder, e.g. wall 2000, transfer 100 and waits 300
        // leave 1600 ms.
        line = bench::Format(
            "wall %.0f ms; the bytes' own transfer %.1f ms (each frame's first byte to its end byte on the "
            "cable); the protocol's waits beyond it %.0f ms; the rest, %.0f ms, the two programs' own work",
            serial, transfer, waits, serial - transfer - waits);
        bench::PrintNote(line);
        line = bench::Format(
            "waits: %.0f record + %.0f event pieces, each taken when its end byte came; %.0f given up "
            "%d ms after their first byte + pause before the event stage %.0f x %d ms + reply time-outs "
            "%.0f ms (%.0f resends)",
            recordPieces, pieces - recordPieces, r.Counter("BM_SerialUpload", "given_up"), bench::kGatherMs,
            r.Counter("BM_SerialUpload", "pauses"), bench::kEventStagePauseMs,
            r.Counter("BM_SerialUpload", "timeouts_ms"), r.Counter("BM_SerialUpload", "resends"));
        bench::PrintNote(line);
        // max(1.0, pieces) keeps the per-piece figure finite when no piece was counted.
        line =
            bench::Format("a 19,200-baud line would carry the same %.0f bytes in %.0f ms (%.0f ms a piece), "
                          "and each piece is given up to %d ms for that",
                          r.Counter("BM_SerialUpload", "bytes"), r.Counter("BM_SerialUpload", "wire_ms"),
                          pieceWire / std::max(1.0, pieces), bench::kGatherMs);
        bench::PrintNote(line);
        // The 5 s verdict is given only for 100 records or more; quick one-record runs show the
        // figure without it.
        const bool hundred = serialRecords >= 100;
        bench::PrintFigure("  upload, against 5 s", serial, 5000, "ms",
                           hundred ? bench::Verdict(serial < 5000, "100 records in under 5 s")
                                   : std::string());
        // The waits must stay under 5 % of the wall time, e.g. below 100 ms for a 2000 ms upload.
        bench::PrintFigure("  time beyond the bytes' transfer (the waits), against the wall time", waits,
                           serial, "ms", bench::Verdict(waits < 0.05 * serial, "under 5 % of the total"));
    }
    // Figure 4.
    std::printf("Figure 4: the desktop's record writer, time per record through WriteRecords\n");
    const std::vector<std::int64_t> sizes = WriterSizes();
    static const char* const titles[] = {
        "records stored on earlier days; committing as the program does (each record waits for the disk):",
        "the same, committing without waiting for the disk (the database work alone):",
        "every record stored today, without waiting for the disk (one day's run of record numbers):"};
    for (int series : kWriterSeries) {
        bench::PrintNote(titles[series]);
        // Each size is compared with the same series at size 0, and only the largest size gets a
        // verdict.
        const double atZero = r.Ms(WriterName(0, series));
        for (std::int64_t size : sizes) {
            const std::string name = WriterName(size, series);
            const double ms = r.Ms(name);
            if (ms < 0) {
                bench::PrintNote("not measured: " + r.Error(name));
                continue;
            }
            const std::string label = "  with " + std::to_string(size) + " records in ManageDB";
            // E.g. 0.30 ms at size 0 allows up to 0.45 ms at the largest size.
            bench::PrintFigure(label, ms, atZero, "ms",
                               size == sizes.back()
                                   ? bench::Verdict(ms <= 1.5 * atZero, "within 1.5x the time at 0")
                                   : std::string());
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    // The desktop's windows run in this process, so the application object comes first.
    QApplication app(argc, argv);
    const int status = bench::Run(argc, argv, Enlist, Print);
    // Resetting here destroys the runs, and so ends their handheld processes, while app still
    // exists; left to static destruction they would go only after app is gone.
    g_tcp.reset();
    g_serial.reset();
    return status;
}
