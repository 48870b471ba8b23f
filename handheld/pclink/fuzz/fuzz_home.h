#pragma once
// The program folder of the link fuzz targets: a temporary folder holding only
// the program's home, which every input starts afresh with the shipped
// database holding one stored record with events, a serial-number file and a
// timeslot data file. A file that a request writes anywhere but in the home
// is a finding.
#include "DatabaseFiles.h"
#include "DbAccess.h"
#include "EventRecords.h"
#include "LinkServices.h"
#include "Reboot.h"
#include "app_home.h"
#include "clock.h"
#include "fuzz_support.h"
#include "globals.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

class FuzzHome {
  public:
    FuzzHome()
    {
        qvfuzz::require(root_.isValid(), "a temporary folder");
        home_ = root_.filePath(QStringLiteral("home"));
        pristine_ = root_.filePath(QStringLiteral("pristine"));
        QDir(root_.path()).mkpath(QStringLiteral("pristine"));
        qv::setAppHome(pristine_);
        qv::setClock(&clock_);
        SetDataFileNames(0);
        // The end of a software update restarts the program; here it goes on.
        SetRebootHandler([] {});
        qvfuzz::require(CreateDatabaseFile(QDir(pristine_).filePath(g_databaseFileName)),
                        "the shipped database");
        StoreRecord();
        write(kSerialIdFileName, QByteArray(kSerialNumberPrefix) + "QV0123456789\r\n");
        write(kTimeslotDataFileName, QByteArray(1500, '\x5A'));
        qv::setAppHome(home_);
    }

    // The home as the pristine folder holds it.
    void Reset()
    {
        CDbAccess::GetInstance().Close();
        QDir(home_).removeRecursively();
        QDir(root_.path()).mkpath(QStringLiteral("home"));
        const QDir from(pristine_), to(home_);
        for (const QString& f : from.entryList(QDir::Files))
            qvfuzz::require(QFile::copy(from.filePath(f), to.filePath(f)), "a fresh home");
    }

    // Nothing but the home and the pristine copy beside it.
    void CheckNothingOutside() const
    {
        const QStringList entries =
            QDir(root_.path())
                .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
        qvfuzz::require(entries == QStringList({QStringLiteral("home"), QStringLiteral("pristine")}),
                        "no file outside the program folder");
    }

    const QString& Home() const { return home_; }

  private:
    void write(const char* name, const QByteArray& bytes)
    {
        QFile f(QDir(pristine_).filePath(QString::fromLatin1(name)));
        qvfuzz::require(f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size(), "a home file");
    }
    // One record with events on both channels, for the record and event commands.
    static void StoreRecord()
    {
        RecordSummary s;
        s.FunctionType = 1;
        s.start = {2024, 5, 7, 8, 0, 0};
        s.stop = {2024, 5, 7, 9, 0, 0};
        s.TestTime = 3600;
        CDbAccess& db = CDbAccess::GetInstance();
        qvfuzz::require(db.Open() == 1, "the database opens");
        qvfuzz::require(db.InsertStorgeResult(s, QStringLiteral("Line 1")) == 1, "a stored record");
        for (int channel = 1; channel <= 2; ++channel) {
            CEventRecordList log;
            for (int i = 0; i < 3; ++i) {
                CEventRecord r;
                r.SetValid(1);
                r.SetFASError(static_cast<std::uint32_t>(i + 1));
                r.SetStartTimeFields({2024, 5, 7, 8, static_cast<std::uint16_t>(i), 0});
                r.SetEndTimeFields({2024, 5, 7, 8, static_cast<std::uint16_t>(i), 59});
                log.Append(r);
            }
            qvfuzz::require(db.InsertEventAnalysisResult(log, QStringLiteral("Line 1"), channel) == 1,
                            "stored events");
        }
        db.Close();
    }

    QTemporaryDir root_;
    QString home_;
    QString pristine_;
    qv::VirtualClock clock_{QDateTime(QDate(2024, 5, 7), QTime(8, 0, 0))};
};
