// hh_fixture HOME VARIANT [COUNT]: a VYRK-7340 program folder with stored
// records, for the end-to-end tests, the benchmarks and for trying the upload
// by hand. Writes the control-ID file of the device variant (0: model 34, 1:
// model 35) and a database with the records of fixture_records.h, each stored
// whole through the handheld's own storage code, as a saved test stores it.
// COUNT (up to the handheld's 100) repeats the four records in turn, the
// repeats named with their number.
#include "fixture_records.h"

#include "DatabaseFiles.h"
#include "DbAccess.h"
#include "EventRecords.h"
#include "ResultRows.h"
#include "SettingsRows.h"
#include "app_home.h"
#include "globals.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>

#include <cstdio>
#include <cstring>

namespace {

using e2e::kRecords;

// The start of the one-minute period that ends at `end`.
RecordDateTime minuteBefore(const e2e::Time& end)
{
    // addSecs carries the borrow across hour, day and month: an end at 00:00:00 on 2 June gives
    // 23:59:00 on 1 June.
    const QDateTime t =
        QDateTime(QDate(end.year, end.month, end.day), QTime(end.hour, end.minute, end.second)).addSecs(-60);
    return {static_cast<std::uint16_t>(t.date().year()),   static_cast<std::uint16_t>(t.date().month()),
            static_cast<std::uint16_t>(t.date().day()),    static_cast<std::uint16_t>(t.time().hour()),
            static_cast<std::uint16_t>(t.time().minute()), static_cast<std::uint16_t>(t.time().second())};
}

RecordDateTime dateTime(const e2e::Time& t)
{
    // Copies the fields into 16-bit values without any range check.
    return {static_cast<std::uint16_t>(t.year),   static_cast<std::uint16_t>(t.month),
            static_cast<std::uint16_t>(t.day),    static_cast<std::uint16_t>(t.hour),
            static_cast<std::uint16_t>(t.minute), static_cast<std::uint16_t>(t.second)};
}

// The settings that the termination and the jitter test both keep.
template <class Row> void fillE1Settings(Row& r, const e2e::Settings& s)
{
    r.LineInterface1 = s.LineInterface1;
    r.HDB3AIM = s.HDB3AIM;
    r.FrameType = s.FrameType;
    r.Slots0 = s.Slots[0];
    r.Slots1 = s.Slots[1];
    r.Slots2 = s.Slots[2];
    r.Slots3 = s.Slots[3];
    r.TxIdleWord = s.TxIdleWord;
    r.Pattern = s.Pattern;
    r.Polarity = s.Polarity;
    // The 32-bit pattern goes into Pattern16bit as is; ExpectedDetails expects the whole value
    // back as s_pattern_32bit.
    r.Pattern16bit = s.Pattern32;
    r.TxClkType = s.TxClkType;
}

bool storeSettings(CDbAccess& db, std::size_t k, const QString& name)
{
    const e2e::Settings s = e2e::SettingsOf(k);
    constexpr int kWithResult = 0; // IsSet of the settings saved with a record
    switch (kRecords[k].FunctionType) {
    // Each function type stores only its own settings row. Each insert must return 1, or the
    // record fails.
    case kFuncTerminal: {
        TerminalSetParamRow r;
        fillE1Settings(r, s);
        r.TxClkDif = s.TxClkDif;
        r.TxExternClk = s.TxExternClk;
        r.ErrorType = s.ErrorType;
        r.ErrorMode = s.ErrorMode;
        r.ErrorRatio = s.ErrorRatio;
        return db.InsertTerminalSetParam(r, name, kWithResult) == 1;
    }
    // Monitoring keeps only line interface, coding and frame type; expected_rows expects them in
    // the columns of both inputs.
    case kFuncMonitoring: {
        HizThroughSetParamRow r;
        r.LineInterface1 = s.LineInterface1;
        r.HDB3AIM = s.HDB3AIM;
        r.FrameType = s.FrameType;
        return db.InsertHizThroughSetParam(r, name, kWithResult) == 1;
    }
    case kFuncDatacom: {
        DatacomSetParamRow r;
        // Pointers follow the order of Settings::Datacom, so Datacom[i] lands in the i-th field;
        // both lists hold 13 entries.
        std::uint8_t* block[] = {&r.LineInterface, &r.DTEDCEMode,   &r.SyncAsyncMode, &r.DataLen,
                                 &r.StopBit,       &r.Parity,       &r.TxRate,        &r.TxClkMode,
                                 &r.TxClkEdge,     &r.TxClkOutEdge, &r.RxClkMode,     &r.RxClkEdge,
                                 &r.SyncTxRate};
        for (std::size_t i = 0; i < std::size(block); ++i)
            *block[i] = s.Datacom[i];
        r.SpeedN = s.SpeedN;
        r.Pattern = s.Pattern;
        r.Polarity = s.Polarity;
        r.Pattern16bit = s.Pattern32;
        r.ErrorMode = s.ErrorMode;
        r.ErrorRatio = s.ErrorRatio;
        return db.InsertDatacomSetParam(r, name, kWithResult) == 1;
    }
    case kFuncJitter: {
        JitterSetParamRow r;
        fillE1Settings(r, s);
        r.HitThreshold = s.HitThreshold;
        r.Freq = s.JitterFreq;
        r.Ampl = s.JitterAmpl;
        return db.InsertJitterSetParam(r, name, kWithResult) == 1;
    }
    // An unknown function type stores no settings and fails the whole record.
    default:
        return false;
    }
}

// Channel c (0 main, 1 second) is stored with the channel flag 1 or 0.
bool storeChannel(CDbAccess& db, std::size_t k, int c, const QString& name)
{
    const e2e::Channel ch = e2e::ChannelOf(k, c);
    const int flag = c == 0 ? 1 : 0;
    AlarmStatResultRow alarms;
    std::uint32_t* a[] = {&alarms.SignalLoss,    &alarms.ClockLoss, &alarms.AIS,
                          &alarms.PatternLoss,   &alarms.ClockSlip, &alarms.RemoteAlarm,
                          &alarms.RemoteMFAlarm, &alarms.FrameLoss, &alarms.MCRCFrameLoss,
                          &alarms.MCASFrameLoss, &alarms.OctetLoss};
    for (std::size_t i = 0; i < std::size(a); ++i)
        *a[i] = ch.Alarms[i];
    // Brace order puts the TX counts before the RX counts, the reverse of their order in Channel.
    M2100AnalysisResultRow m2100{ch.TxES, ch.TxSES, ch.TxUnavail, ch.RxES, ch.RxSES, ch.RxUnavail};
    SignalAnalysisResultRow signal{ch.Freq, ch.FreqDif, ch.Level};
    BaseAnalysisResultRow base;
    for (int i = 0; i < 5; ++i) {
        base.TotalError[i] = ch.TotalError[i];
        base.EFS[i] = ch.Efs[i];
        base.BaiscEFS[i] = ch.BaiscEfs[i];
        base.AvgErrorRatio[i] = ch.AvgErrorRatio[i];
    }
    base.TotalBlock = ch.TotalBlock;
    base.TotalEB = ch.TotalEB;
    base.TotalBBE = ch.TotalBBE;
    base.AvgErrorRatioB = ch.AvgErrorRatioB;

    // Each event spans the minute before its end time; a channel with no events stores no event
    // list.
    CEventRecordList events;
    for (int i = 0; i < kRecords[k].EventCount[c]; ++i) {
        const e2e::Event e = e2e::EventOf(k, c, i);
        CEventRecord r;
        r.SetValid(1);
        r.SetStartTimeFields(minuteBefore(e.end));
        r.SetEndTimeFields(dateTime(e.end));
        r.SetSignalLoss(e.SignalLoss);
        r.SetAIS(e.AIS);
        r.SetFrameLoss(e.FrameLoss);
        r.SetClockSlip(e.ClockSlip);
        r.SetFASError(e.Fas);
        r.SetCRC4Error(e.Crc4);
        r.SetEBitError(e.EBit);
        r.SetCodeError(e.Code);
        r.SetBitError(e.Bit);
        events.Append(r);
    }
    // Short-circuits: the first insert not returning 1 skips the rest, and an empty event list
    // skips its insert.
    return db.InsertAlarmStatResult(alarms, name, flag) == 1 &&
           db.InsertM2100AnalysisResult(m2100, name, flag) == 1 &&
           db.InsertSignalAnalysisResult(signal, name, flag) == 1 &&
           db.InsertBaseAnalysisResult(base, name, flag) == 1 &&
           (events.GetCount() == 0 || db.InsertEventAnalysisResult(events, name, flag) == 1);
}

bool storeMainResults(CDbAccess& db, std::size_t k, const QString& name)
{
    const e2e::MainResults m = e2e::MainResultsOf(k);
    G821AnalysisResultRow g821{m.Es821,        m.Ses821,        m.Dm821Seconds, m.Unavail821,
                               m.Es821Percent, m.Ses821Percent, m.Dm821Percent, m.Unavail821Percent};
    G826AnalysisResultRow g826{m.Es826,        m.Ses826,        m.Unavail826,        m.Bbe826,
                               m.Es826Percent, m.Ses826Percent, m.Unavail826Percent, m.Bber};
    // G.821 and G.826 rows are stored once per record, with no channel flag; only jitter records
    // add the jitter results row.
    if (db.InsertG821AnalysisResult(g821, name) != 1 || db.InsertG826AnalysisResult(g826, name) != 1)
        return false;
    if (kRecords[k].FunctionType != kFuncJitter)
        return true;
    JitterAnalysisResultRow jitter{m.CurPeakPeak,   m.CurPlusPeak,  m.TotalPeakPeak,
                                   m.TotalPlusPeak, m.TotalHitSecs, m.TotalHitFreeSecs};
    return db.InsertJitterAnalysisResult(jitter, name) == 1;
}

constexpr int kMaxRecords = 100; // what the handheld keeps

// Record n is a repeat of fixture record n % 4; the repeats are named
// "<the start of its name> #n", within the 30 characters a name may have.
QString nameOf(std::size_t n)
{
    // n = 5 uses record 1 and becomes "Monitor A+B #5". Record 3's 30-character name with n = 7
    // keeps its first 27 characters and drops the trailing space before " #7".
    const QString name = QString::fromUtf8(kRecords[n % kRecords.size()].Name);
    if (n < kRecords.size())
        return name;
    const QString number = QStringLiteral(" #%1").arg(n);
    return name.left(30 - number.size()).trimmed() + number;
}

// Stores record n whole, or nothing of it.
bool storeRecord(std::size_t n)
{
    // Repeats reuse the settings and results of fixture k = n % 4, so they differ only in name.
    const std::size_t k = n % kRecords.size();
    const e2e::Record& rec = kRecords[k];
    const QString name = nameOf(n);
    RecordSummary summary;
    summary.FunctionType = rec.FunctionType;
    summary.start = dateTime(rec.Start);
    summary.stop = dateTime(rec.Stop);
    summary.TestTime = rec.TestSeconds;
    // The transaction is opened before the first insert and committed only after every insert has
    // succeeded.
    CDbTransaction transaction;
    CDbAccess& db = CDbAccess::GetInstance();
    const bool twoChannels = rec.FunctionType == kFuncMonitoring;
    // The summary row goes first, then the settings, main results and channel rows, all under one
    // name.
    const bool written = db.InsertStorgeResult(summary, name) == 1 && storeSettings(db, k, name) &&
                         storeMainResults(db, k, name) && storeChannel(db, k, 0, name) &&
                         (!twoChannels || storeChannel(db, k, 1, name));
    return written && transaction.Commit() == 1;
}

bool writeControlId(int variant)
{
    // The control-ID word, little-endian: bit 0 set is device variant 1.
    const char word[2] = {static_cast<char>(variant == 1 ? 1 : 0), 0};
    // Truncate replaces an earlier file; success needs exactly two bytes written.
    QFile f(qv::homePath(g_controlIdFileName));
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(word, 2) == 2;
}

int fail(const QString& why)
{
    std::fprintf(stderr, "hh_fixture: %s\n", qUtf8Printable(why));
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    bool countOk = true;
    // Without a fourth argument the count is 4; a non-number sets countOk false and is refused
    // below.
    const int count = args.size() == 4 ? args[3].toInt(&countOk) : static_cast<int>(kRecords.size());
    if (args.size() < 3 || args.size() > 4 ||
        (args[2] != QLatin1String("0") && args[2] != QLatin1String("1")) || !countOk || count < 1 ||
        count > kMaxRecords) {
        std::fprintf(stderr,
                     "usage: hh_fixture HOME VARIANT [COUNT]   (VARIANT 0: model 34, 1: model 35;"
                     " COUNT 1 to %d records, 4 when not given)\n",
                     kMaxRecords);
        // Usage errors exit with 2; fail returns 1.
        return 2;
    }
    const QString home = QDir(args[1]).absolutePath();
    if (!QDir().mkpath(home))
        return fail(QStringLiteral("cannot create %1").arg(home));
    qv::setAppHome(home);
    SetDataFileNames(0);
    const QString database = qv::homePath(g_databaseFileName);
    // An existing database is refused, so records are never added to an older set.
    if (QFile::exists(database))
        return fail(QStringLiteral("%1 exists already; give an empty folder").arg(database));
    QString error;
    if (!CreateDatabaseFile(database, &error))
        return fail(error);
    // args[2] is known here to be 0 or 1.
    if (!writeControlId(args[2].toInt()))
        return fail(QStringLiteral("cannot write %1").arg(qv::homePath(g_controlIdFileName)));
    // Stops at the first record that fails, leaving the records before it stored; the message
    // names the record and the database's last error.
    for (std::size_t n = 0; n < static_cast<std::size_t>(count); ++n)
        if (!storeRecord(n))
            return fail(
                QStringLiteral("record \"%1\" not stored: %2").arg(nameOf(n), CDbAccess::LastError()));
    return 0;
}
