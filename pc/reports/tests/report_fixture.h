#pragma once
// A report workbook over a fresh database in a temporary home, on a virtual
// clock at 2024-05-07 08:09:10, with an empty current-record view.
#include "app_home.h"
#include "cell_model.h"
#include "clock.h"
#include "sql_query.h"
#include "u_display_records.h"
#include "u_dm_comm.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

inline QString S(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

class ReportTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        qv::setAppHome(dir.path());
        qv::setClock(&clock);
        dm.DataModuleCreate();
        dm_comm = &dm;
        dv::ClearRecord(TPublicInfo);
        dv::ClearRecord(TSetInfo);
        dv::ClearRecord(TBasicAnalyse);
        dv::ClearRecord(TSignalAnalyse);
        dv::ClearRecord(TJITTER_PULSE);
        dv::ClearRecord(TLevel);
        dv::ClearRecord(TEventRecord);
    }
    void TearDown() override
    {
        dm_comm = nullptr;
        qv::setClock(nullptr);
    }
    // Stores a record of that machine type and makes it the current one.
    void openRecord(const QString& bianh, int machineType)
    {
        qv::SqlQuery q(dm.cnnQuorvanePro,
                       QStringLiteral("insert into Master_Result(Bianh, Machine_type) values (:B, :M)"));
        q.bind(QStringLiteral("B"), bianh).bind(QStringLiteral("M"), machineType).exec();
        TPublicInfo.Bianh = bianh;
        TPublicInfo.machine_type = machineType;
    }
    // Column and row of the first cell of the sheet holding exactly the text, or (-1, -1).
    QPoint find(const QString& text, int sheet = 0) const
    {
        if (const qv::wb::Sheet* s = cell.sheet(sheet))
            for (const auto& [key, c] : s->cells)
                if (c.text == text)
                    return {key.second, key.first};
        return {-1, -1};
    }
    bool has(const QString& text, int sheet = 0) const { return find(text, sheet).x() >= 0; }
    QString text(int col, int row, int sheet = 0) const { return cell.cellText(col, row, sheet); }
    const qv::wb::Cell& at(int col, int row, int sheet = 0) const { return cell.cell(col, row, sheet); }
    QString fontOf(int col, int row, int sheet = 0) const
    {
        const int f = at(col, row, sheet).font;
        return f >= 0 && f < cell.book().fonts.size() ? cell.book().fonts.at(f) : QString();
    }
    unsigned colorOf(int index) const
    {
        return index >= 0 && index < static_cast<int>(cell.book().colors.size())
                   ? cell.book().colors[static_cast<std::size_t>(index)]
                   : 0xDEADBEEFu;
    }
    QRect block(int col, int row, int sheet = 0) const { return cell.blockAt(col, row, sheet); }
    static QRect span(int col1, int row1, int col2, int row2)
    {
        return QRect(QPoint(col1, row1), QPoint(col2, row2));
    }

    QTemporaryDir dir;
    qv::VirtualClock clock{QDateTime(QDate(2024, 5, 7), QTime(8, 9, 10))};
    Tdm_comm dm;
    TCell cell;
};

// Every alarm-second field named by its own short text, so a page shows which
// field landed in which cell.
inline void FillWarningSeconds()
{
    auto& w = TWanrnSecond;
    w.signal_loss = QStringLiteral("wLOS");
    w.ais = QStringLiteral("wAIS");
    w.pattern_loss = QStringLiteral("wPAT");
    w.Clock_loss = QStringLiteral("wCLK");
    w.clock_slip = QStringLiteral("wSLIP");
    w.Octet_loss = QStringLiteral("wOCT");
    w.RM_ALM = QStringLiteral("wRM");
    w.RM_MF_ALM = QStringLiteral("wRMMF");
    w.FRAME_LS = QStringLiteral("wFRM");
    w.CAS_MF_LS = QStringLiteral("wCAS");
    w.CRC_MF_LS = QStringLiteral("wCRC");
}

