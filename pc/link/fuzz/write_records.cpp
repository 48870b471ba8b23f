// The record writers over any slot contents: for every machine-type code of
// the writer table (read from it, so that a writer added later is covered), the slots the input fills are
// stored on a fresh database, with the Nth row insert failing when the input asks so. After each code: every
// record the writer reports stored has all its rows (the rows added are exactly the rows it reports), a
// failed record left none, no row belongs to no record, and PRAGMA integrity_check is ok.
#include "fuzz_support.h"

#include "DataFunc.h"
#include "app_home.h"
#include "clock.h"
#include "link_globals.h"
#include "sql_query.h"
#include "u_dm_comm.h"
#include "u_parse.h"
#include "u_upload_areas.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <map>
#include <memory>
#include <utility>
#include <vector>

using qvfuzz::require;

namespace {

// One row of the writer table: the machine-type code and the upload pass, and the harness hands
// both to WriteRecords.
struct Writer {
    std::uint8_t Code;
    TUploadPass Pass;
};

// Every row of the writer table.
std::vector<Writer> writers()
{
    // Each (code, pass) pair of TParse::WriterCodes is copied only after FindWriter resolves it,
    // so a table row without a writer fails here, once, rather than inside the per-input loop.
    std::vector<Writer> out;
    for (const auto& [code, pass] : TParse::WriterCodes()) {
        require(TParse::FindWriter(code, pass) != nullptr, "a code of the writer table has its writer");
        out.push_back({code, pass});
    }
    return out;
}

// Shared between the harness and failNow: failTarget is the 1-based number of the row insert to
// abort (0 turns failure off), and failCount counts fail_now calls since the harness last zeroed
// it.
int failTarget = 0;
int failCount = 0;
void failNow(sqlite3_context* ctx, int, sqlite3_value**)
{
    // The trigger on every record table calls this before each insert; with failTarget 3, calls 1
    // and 2 return 0, call 3 returns 1 and the trigger raises abort, and calls 4 onward return 0
    // again, so at most one insert fails per writer run.
    sqlite3_result_int(ctx, failTarget > 0 && ++failCount == failTarget);
}

// Reads the first column of the first row as an integer; a query with no rows gives -1.
qint64 scalar(qv::Database& db, const QString& sql)
{
    qv::SqlQuery q(db, sql);
    q.open();
    return q.eof() ? -1 : q.value(q.fieldNames().at(0)).toLongLong();
}

QString text(qv::Database& db, const QString& sql)
{
    qv::SqlQuery q(db, sql);
    q.open();
    return q.eof() ? QString() : q.value(q.fieldNames().at(0)).toString();
}

class Fixture {
  public:
    // Builds the pristine database once; the fail_now triggers are stored in its schema, so every
    // copy that Fresh makes carries them.
    Fixture()
    {
        require(dir_.isValid(), "a temporary folder");
        qv::setAppHome(dir_.path());
        qv::setClock(&clock_);
        pristine_ = dir_.filePath(QStringLiteral("pristine.db"));
        work_ = dir_.filePath(QStringLiteral("work.db"));
        Tdm_comm dm;
        dm.openFile(pristine_);
        // Tables of the schema (not of any input) that hold a record's rows.
        qv::SqlQuery q(dm.cnnQuorvanePro,
                       QStringLiteral("select name from sqlite_master where type='table'"));
        for (q.open(); !q.eof(); q.next())
            tables_.push_back(q.value(QStringLiteral("name")).toString());
        // SQLite functions belong to a connection, so fail_now has to be registered on each
        // connection that runs the triggers; Fresh registers it again for the work database.
        registerFail(dm.cnnQuorvanePro);
        for (const QString& t : tables_) {
            // Only tables with a Bianh column, in any case, count as record tables, and only they
            // get the trigger and the orphan check.
            if (!dm.cnnQuorvanePro.columns(t).contains(QStringLiteral("Bianh"), Qt::CaseInsensitive))
                continue;
            recordTables_.push_back(t);
            dm.cnnQuorvanePro.execScript(
                QStringLiteral("create trigger Fuzz_fail_%1 before insert on %1 begin"
                               " select raise(abort, 'forced failure') where fail_now(); end;")
                    .arg(t));
        }
        // Closed before any copy is taken, so Fresh copies a file that is no longer open.
        dm.close();
        // With an empty writer table the per-input loop would run no check at all.
        require(!writers().empty(), "the writer table has rows");
    }

    // A fresh database for one input.
    Tdm_comm& Fresh()
    {
        // The work file is replaced by a copy of the pristine one for every input, so row counts
        // and stored records never carry over between inputs; dm_comm is pointed at it because the
        // writers write through that global.
        dm_.close();
        QFile::remove(work_);
        require(QFile::copy(pristine_, work_), "a fresh database");
        dm_.openFile(work_);
        registerFail(dm_.cnnQuorvanePro);
        dm_comm = &dm_;
        return dm_;
    }

    // Row counts of every table, not just the record tables; the harness takes the difference
    // before and after each writer.
    std::map<QString, qint64> Counts()
    {
        std::map<QString, qint64> out;
        for (const QString& t : tables_)
            out[t] = scalar(dm_.cnnQuorvanePro, QStringLiteral("select count(*) from %1").arg(t));
        return out;
    }
    // Counts rows of the record tables other than Master_Result whose Bianh matches no
    // Master_Result row.
    qint64 Orphans()
    {
        qint64 n = 0;
        for (const QString& t : recordTables_)
            if (t.compare(QStringLiteral("Master_Result"), Qt::CaseInsensitive) != 0)
                n += scalar(dm_.cnnQuorvanePro, QStringLiteral("select count(*) from %1 where Bianh not in"
                                                               " (select Bianh from Master_Result)")
                                                    .arg(t));
        return n;
    }
    // integrity_check returns the single row "ok" when the file is sound; any other text, or an
    // empty string when no row comes back, fails the check.
    QString Integrity() { return text(dm_.cnnQuorvanePro, QStringLiteral("pragma integrity_check")); }

    TRecordSlots& Records() { return *records_; }
    TGraphSlots& Graphs() { return *graphs_; }

  private:
    static void registerFail(qv::Database& db)
    {
        require(sqlite3_create_function(db.handle(), "fail_now", 0, SQLITE_UTF8, nullptr, failNow, nullptr,
                                        nullptr) == SQLITE_OK,
                "the failure function");
    }

    QTemporaryDir dir_;
    qv::VirtualClock clock_{QDateTime(QDate(2024, 5, 7), QTime(8, 9, 10))};
    QString pristine_, work_;
    std::vector<QString> tables_, recordTables_;
    Tdm_comm dm_;
    // Kept across inputs; the harness zeroes the slots it uses before filling them.
    std::unique_ptr<TRecordSlots> records_ = std::make_unique<TRecordSlots>();
    std::unique_ptr<TGraphSlots> graphs_ = std::make_unique<TGraphSlots>();
};

// count runs over 0..kMaxSlots+1, that is 0..7, so the announced count can exceed the slots the
// input filled.
constexpr std::size_t kMaxSlots = 6;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    qvfuzz::application<QGuiApplication>();
    static Fixture fixture;
    static const std::vector<Writer> table = writers();
    Tdm_comm& dm = fixture.Fresh();

    qvfuzz::Input in(data, size);
    ByteOrder = in.u8() & 1 ? 2 : 0;
    LanguageName = in.u8() & 1 ? QStringLiteral("RUSSIAN") : QStringLiteral("ENGLISH");
    Ttest_machine_inf.SoftwareVer = QStringLiteral("V1.02");
    Ttest_machine_inf.HardwareVer = QStringLiteral("H2");
    // A value from 0 to 15; 0 means no insert is made to fail.
    const int failAt = in.u8() % 16; // 0: no failure
    // The count the instrument announced may exceed the slots filled.
    const std::size_t count = in.u8() % (kMaxSlots + 2);
    TRecordSlots& records = fixture.Records();
    TGraphSlots& graphs = fixture.Graphs();
    // Zeroes slots 0..7, or fewer when kUploadSlotCount is smaller, so bytes left from the
    // previous input never reach the writers.
    for (std::size_t k = 0; k < kMaxSlots + 2 && k < kUploadSlotCount; ++k) {
        records.Slot[k].fill(0);
        graphs.Slot[k].fill(0);
        graphs.Lengths[k] = 0;
    }
    // Filling stops at count or when the input runs out; the slots after that stay zero with event
    // length 0.
    for (std::size_t k = 0; k < count && !in.empty(); ++k) {
        const QByteArray record = in.take(in.u16() % 2048);
        std::copy(record.begin(), record.end(), records.Slot[k].begin());
        const QByteArray events = in.take(in.u16() % 2048);
        std::copy(events.begin(), events.end(), graphs.Slot[k].begin());
        graphs.Lengths[k] = static_cast<std::uint32_t>(events.size());
    }
    // Set to the announced count even when fewer slots were filled.
    records.ReceivedCount = static_cast<std::uint8_t>(count);

    for (const Writer& w : table) {
        MachineType = w.Code;
        Ttest_machine_inf.MachineType = w.Code;
        // The database is not refreshed between writers, so a later code sees the records that
        // earlier codes stored; each writer gets its own Nth failing insert.
        failTarget = failAt;
        failCount = 0;
        const auto before = fixture.Counts();
        const TParseResult r = GetParse().WriteRecords(w.Code, w.Pass, records, graphs, count);
        // Cleared right after the writer call, so no insert outside WriteRecords can be made to
        // fail.
        failTarget = 0;
        const auto after = fixture.Counts();
        require(r.WriterFound, "a writer of the table is found");
        qint64 added = 0;
        for (const auto& [t, n] : after)
            added += n - before.at(t);
        require(added == static_cast<qint64>(r.RowsWritten),
                "the rows added are the rows of the stored records");
        require(after.at(QStringLiteral("Master_Result")) - before.at(QStringLiteral("Master_Result")) ==
                    r.Saved,
                "one Master_Result row per stored record");
        // Every announced slot, filled or left empty, has to end up stored, counted as already
        // stored, or named in Failures.
        require(r.Saved + r.AlreadyStored + r.Failures.size() == count,
                "every slot is stored, skipped or reported");
        require(fixture.Orphans() == 0, "no row without its record");
    }
    // Checked once, after all writers have run on the same file.
    require(fixture.Integrity() == QStringLiteral("ok"), "integrity_check is ok");
    dm_comm = nullptr;
    (void)dm;
    return 0;
}
