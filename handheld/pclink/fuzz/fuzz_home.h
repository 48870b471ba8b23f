#pragma once
// The program folder of the link fuzz targets: a temporary folder holding only
// the program's home, which every input starts afresh with the shipped
// database and nothing else. A file that a request writes anywhere but in the
// home is a finding.
#include "DatabaseFiles.h"
#include "DbAccess.h"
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
        QDir(root_.path()).mkpath(QStringLiteral("home"));
        home_ = root_.filePath(QStringLiteral("home"));
        pristine_ = root_.filePath(QStringLiteral("pristine.db"));
        qv::setAppHome(home_);
        qv::setClock(&clock_);
        SetDataFileNames(0);
        // The end of a software update restarts the program; here it goes on.
        SetRebootHandler([] {});
        qvfuzz::require(CreateDatabaseFile(pristine_), "the shipped database");
    }

    // The home with only the shipped database in it.
    void Reset()
    {
        CDbAccess::GetInstance().Close();
        QDir home(home_);
        home.removeRecursively();
        QDir(root_.path()).mkpath(QStringLiteral("home"));
        qvfuzz::require(QFile::copy(pristine_, home.filePath(g_databaseFileName)), "a fresh database");
    }

    // Nothing but the home and the pristine copy beside it.
    void CheckNothingOutside() const
    {
        const QStringList entries =
            QDir(root_.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
        qvfuzz::require(entries == QStringList({QStringLiteral("home"), QStringLiteral("pristine.db")}),
                        "no file outside the program folder");
    }

    const QString& Home() const { return home_; }

  private:
    QTemporaryDir root_;
    QString home_;
    QString pristine_;
    qv::VirtualClock clock_{QDateTime(QDate(2024, 5, 7), QTime(8, 0, 0))};
};
