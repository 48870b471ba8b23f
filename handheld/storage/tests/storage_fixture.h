#pragma once
// A fresh database beside a temporary program folder, and the sqlite3 command
// line to look at it from outside the program.
#include "DatabaseFiles.h"
#include "DbAccess.h"
#include "app_home.h"
#include "globals.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

class StorageTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(home_.isValid());
        qv::setAppHome(home_.path());
        SetDataFileNames(0);
        QString error;
        ASSERT_TRUE(CreateDatabaseFile(dbPath(), &error)) << qPrintable(error);
    }
    void TearDown() override { SetDataFileNames(0); }

    QString dbPath() const { return qv::homePath(g_databaseFileName); }
    static CDbAccess& db() { return CDbAccess::GetInstance(); }

    // Output of the sqlite3 command line on the database file, trimmed.
    QString cli(const QString& sql, const QString& file = {}, const QStringList& options = {}) const
    {
        QProcess p;
        p.start(QStringLiteral("sqlite3"), options + QStringList{file.isEmpty() ? dbPath() : file, sql});
        EXPECT_TRUE(p.waitForFinished(30000)) << "sqlite3 did not finish";
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().constData();
        return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    }
    int cliCount(const QString& sql) const { return cli(sql).toInt(); }
    // Every row of every table, to compare the whole database before and after.
    QString dump() const { return cli(QStringLiteral(".dump")); }

    QTemporaryDir home_;
};

// Opens the database for one test body and closes it again.
struct OpenDb {
    OpenDb() { EXPECT_EQ(CDbAccess::GetInstance().Open(), 1) << qPrintable(CDbAccess::LastError()); }
    ~OpenDb() { CDbAccess::GetInstance().Close(); }
};
