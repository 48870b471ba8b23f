#pragma once
// Fixtures of the record browser's tests: a fresh program database in a
// temporary home (open as the data module's), the link globals and language
// it reads, its rows as the sqlite3 command line dumps them, and a way to act
// on a modal window once it is up.
#include "DataFunc.h"
#include "find_statement.h"
#include "app_home.h"
#include "clock.h"
#include "link_globals.h"
#include "sql_query.h"
#include "u_dm_comm.h"

#include "when_modal.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>

#include <gtest/gtest.h>

namespace browser_fixture {

class BrowserDatabase : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        qv::setAppHome(dir_.path());
        qv::setClock(&clock_);
        dm_.DataModuleCreate();
        dm_comm = &dm_;
        savedLanguage_ = LanguageName;
        savedMachine_ = MachineType;
        savedOem_ = OemFactoryNo;
        LanguageName = QStringLiteral("RUSSIAN");
    }
    void TearDown() override
    {
        LanguageName = savedLanguage_;
        MachineType = savedMachine_;
        OemFactoryNo = savedOem_;
        dm_comm = nullptr;
        qv::setClock(nullptr);
    }

    qv::Database& db() { return dm_.cnnQuorvanePro; }
    void exec(const char* sql) { db().execScript(QString::fromUtf8(sql)); }

    // A Master_Result row; `uploaded` false leaves Upload_time null.
    void addRecord(const QString& bianh, int machineType,
                   const QString& function = QStringLiteral("Е1 ПРД/ПРМ"), bool uploaded = true)
    {
        qv::SqlQuery q(
            db(), QStringLiteral(
                      "insert into Master_Result(Bianh, record_Name, Machine_type, Test_start_time, "
                      "Test_stop_time, Upload_time, s_function_type, English_function_Desc, Record_Label) "
                      "values (:B, :N, :M, :S, :E, :U, :F, :EF, :L)"));
        q.bind(QStringLiteral("B"), bianh)
            .bind(QStringLiteral("N"), QStringLiteral("name ") + bianh)
            .bind(QStringLiteral("M"), machineType)
            .bind(QStringLiteral("S"), QStringLiteral("2024-05-07 08:00:00"))
            .bind(QStringLiteral("E"), QStringLiteral("2024-05-07 09:00:00"))
            .bind(QStringLiteral("U"),
                  uploaded ? QVariant(QStringLiteral("2024-05-08 10:00:00")) : QVariant())
            .bind(QStringLiteral("F"), function)
            .bind(QStringLiteral("EF"), QStringLiteral("E1 TX/RX"))
            .bind(QStringLiteral("L"), QStringLiteral("label ") + bianh)
            .exec();
    }
    // A row holding only its record number.
    void addRow(const char* table, const QString& bianh)
    {
        qv::SqlQuery q(db(), QStringLiteral("insert into %1(Bianh) values (:B)").arg(QLatin1String(table)));
        q.bind(QStringLiteral("B"), bianh).exec();
    }
    int count(const char* table, const QString& bianh)
    {
        qv::SqlQuery q(
            db(), QStringLiteral("select count(*) as n from %1 where bianh=:B").arg(QLatin1String(table)));
        q.bind(QStringLiteral("B"), bianh).open();
        return static_cast<int>(q.toInt(QStringLiteral("n")));
    }

    // The database's lines as the sqlite3 command line dumps them.
    QSet<QString> dump()
    {
        QProcess p;
        p.start(QStringLiteral("sqlite3"), {db().path(), QStringLiteral(".dump")});
        EXPECT_TRUE(p.waitForFinished(30000)) << "sqlite3 did not finish";
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        const QStringList lines = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'));
        return QSet<QString>(lines.begin(), lines.end());
    }

  private:
    QTemporaryDir dir_;
    qv::VirtualClock clock_{QDateTime(QDate(2024, 5, 8), QTime(10, 0, 0))};
    Tdm_comm dm_;
    QString savedLanguage_;
    std::uint8_t savedMachine_ = 0;
    std::int32_t savedOem_ = 0;
};

using qv_test::WhenModal;

// The rows a statement returns, each cell read by field as the query reads
// it, joined by "|".
inline QStringList StatementRows(qv::Database& db, const TFindResult& statement)
{
    qv::SqlQuery q(db, statement.sql);
    statement.bindTo(q);
    QStringList out;
    for (q.open(); !q.eof(); q.next()) {
        QStringList cells;
        for (const QString& field : q.fieldNames())
            cells << q.text(field);
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

} // namespace browser_fixture
