#pragma once
// Helpers of the record parser tests: a database on a virtual clock, record
// packages and event lists laid out from field values, and row reads.
#include "DataFunc.h"
#include "app_home.h"
#include "clock.h"
#include "link_globals.h"
#include "sql_query.h"
#include "u_dm_comm.h"
#include "u_parse.h"
#include "u_upload_areas.h"

#include <QTemporaryDir>
#include <QVariantMap>

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <bit>
#include <cstring>
#include <memory>
#include <vector>

namespace parsetest {

// A record laid out field by field, little-endian as the handheld sends it.
class Package {
  public:
    explicit Package(std::size_t size = 984) : bytes_(size, 0) {}

    Package& u8(std::size_t at, std::uint8_t v)
    {
        bytes_.at(at) = v;
        return *this;
    }
    Package& u16(std::size_t at, std::uint16_t v)
    {
        qv::storeU16(bytes_, at, v, qv::Endian::Little);
        return *this;
    }
    Package& u32(std::size_t at, std::uint32_t v)
    {
        qv::storeU32(bytes_, at, v, qv::Endian::Little);
        return *this;
    }
    Package& f32(std::size_t at, float v) { return u32(at, std::bit_cast<std::uint32_t>(v)); }
    Package& u64(std::size_t at, std::uint64_t v)
    {
        u32(at, static_cast<std::uint32_t>(v));
        return u32(at + 4, static_cast<std::uint32_t>(v >> 32));
    }
    Package& time(std::size_t at, std::uint8_t y, std::uint8_t mo, std::uint8_t d, std::uint8_t h,
                  std::uint8_t mi, std::uint8_t s)
    {
        const std::uint8_t t[] = {y, mo, d, h, mi, s};
        std::memcpy(bytes_.data() + at, t, 6);
        return *this;
    }
    // Name bytes (Latin-1 here; the tests' names are plain ASCII or cp1251 bytes).
    Package& name(const QByteArray& n, std::size_t width = 32)
    {
        std::memset(bytes_.data(), 0, width);
        std::memcpy(bytes_.data(), n.constData(), std::min<std::size_t>(width, n.size()));
        return *this;
    }
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }

  private:
    std::vector<std::uint8_t> bytes_;
};

// A minimal valid layout-A record: name, function, times, duration.
inline Package handheldRecord(const QByteArray& name, std::uint8_t function = 0, std::uint8_t minute = 7)
{
    Package p;
    p.name(name).u8(32, function).time(372, 11, 3, 5, 9, minute, 2).time(378, 11, 3, 5, 10, minute, 2);
    p.u32(384, 3600);
    return p;
}

// A result block of the QV6620 (or QV4740A): the kind at 0, the UTF-16 name at
// 4, the start and stop as day numbers (days since 1899-12-30) at 68 and 76.
inline Package blockRecord(std::uint8_t kind, const QString& name, double start, double stop,
                           std::size_t size = 132)
{
    Package p(size);
    p.u8(0, kind);
    for (qsizetype i = 0; i < name.size() && i < 32; ++i)
        p.u16(4 + 2 * std::size_t(i), name[i].unicode());
    p.u64(68, std::bit_cast<std::uint64_t>(start));
    return p.u64(76, std::bit_cast<std::uint64_t>(stop));
}

// An event list, entry by entry.
class EventList {
  public:
    // Counts are given for the set mask bits, in bit order.
    EventList& entry(std::uint8_t marker, std::array<std::uint8_t, 6> end, std::uint8_t alarms,
                     std::uint8_t further, std::uint8_t mask, std::vector<std::uint32_t> counts = {})
    {
        bytes_.push_back(marker);
        bytes_.insert(bytes_.end(), end.begin(), end.end());
        bytes_.push_back(alarms);
        bytes_.push_back(further);
        bytes_.push_back(mask);
        for (std::uint32_t c : counts)
            qv::putU32(bytes_, c, qv::Endian::Little);
        return *this;
    }
    EventList& raw(std::vector<std::uint8_t> b)
    {
        bytes_.insert(bytes_.end(), b.begin(), b.end());
        return *this;
    }
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }

  private:
    std::vector<std::uint8_t> bytes_;
};

// One expected column value of a stored row.
struct ColumnValue {
    const char* column;
    QVariant value; // a null QVariant: the column is left unset
};

inline void expectColumns(const QVariantMap& row, std::initializer_list<ColumnValue> expected)
{
    for (const ColumnValue& e : expected) {
        const QString column = QString::fromLatin1(e.column);
        ASSERT_TRUE(row.contains(column)) << e.column;
        if (e.value.isNull())
            EXPECT_TRUE(row[column].isNull()) << e.column << " = " << row[column].toString().toStdString();
        else if (e.value.typeId() == QMetaType::QString)
            EXPECT_EQ(row[column].toString(), e.value.toString()) << e.column;
        else
            EXPECT_DOUBLE_EQ(row[column].toDouble(), e.value.toDouble()) << e.column;
    }
}

// A fresh database in a temporary home on 2024-05-07, connected to model 34
// over a little-endian upload, Russian interface.
class ParseTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        qv::setAppHome(dir.path());
        qv::setClock(&clock);
        dm.DataModuleCreate();
        dm_comm = &dm;
        MachineType = 34;
        ByteOrder = 2;
        LanguageName = QStringLiteral("RUSSIAN");
        Ttest_machine_inf.SoftwareVer = QStringLiteral("V1.02");
        Ttest_machine_inf.HardwareVer = QStringLiteral("H2");
        records->Reset();
        graphs->Reset();
    }
    void TearDown() override
    {
        dm_comm = nullptr;
        qv::setClock(nullptr);
        MachineType = 0;
        ByteOrder = 0;
        LanguageName.clear();
        Ttest_machine_inf = {};
    }

    void putRecord(std::size_t k, const Package& p, const EventList& events = {})
    {
        std::memset(records->Slot[k].data(), 0, records->Slot[k].size());
        std::memcpy(records->Slot[k].data(), p.bytes().data(), p.bytes().size());
        if (!events.bytes().empty())
            std::memcpy(graphs->Slot[k].data(), events.bytes().data(), events.bytes().size());
        graphs->Lengths[k] = static_cast<std::uint32_t>(events.bytes().size());
        records->Received[k] = static_cast<std::uint32_t>(p.bytes().size());
        graphs->Received[k] = static_cast<std::uint32_t>(events.bytes().size());
        records->ReceivedCount = std::max<std::uint8_t>(records->ReceivedCount, std::uint8_t(k + 1));
    }

    TParseResult parse(TUploadPass pass = TUploadPass::First)
    {
        return GetParse().WriteRecords(MachineType, pass, *records, *graphs, records->ReceivedCount);
    }

    // Every row of the statement, each a map of column -> value.
    std::vector<QVariantMap> rows(const QString& sql, const QVariantMap& params = {})
    {
        qv::SqlQuery q(dm.cnnQuorvanePro, sql);
        for (auto it = params.begin(); it != params.end(); ++it)
            q.bindRaw(it.key(), it.value());
        std::vector<QVariantMap> out;
        for (q.open(); !q.eof(); q.next()) {
            QVariantMap row;
            for (const QString& f : q.fieldNames())
                row.insert(f, q.value(f));
            out.push_back(row);
        }
        return out;
    }
    int count(const QString& table)
    {
        return static_cast<int>(rows(QStringLiteral("select * from ") + table).size());
    }
    // The one row of the statement.
    QVariantMap only(const QString& sql, const QVariantMap& params = {})
    {
        const auto all = rows(sql, params);
        EXPECT_EQ(all.size(), 1u) << sql.toStdString();
        return all.empty() ? QVariantMap() : all[0];
    }
    QVariantMap master(const QString& name)
    {
        return only(QStringLiteral("select * from Master_Result where record_Name=:N"), {{"N", name}});
    }
    QVariantMap detail(const char* table, const QVariantMap& masterRow)
    {
        return only(QStringLiteral("select * from %1 where Bianh=:B").arg(QLatin1String(table)),
                    {{"B", masterRow["Bianh"]}});
    }

    // Arms the tables so that, after failInsert(n), the nth row insert into
    // any of them fails: each record is then to be stored whole or not at
    // all, and the writer to go on. The count lives outside the database, so
    // a rollback does not reset it.
    void failInsertsInto(const std::vector<const char*>& tables)
    {
        ASSERT_EQ(sqlite3_create_function(dm.cnnQuorvanePro.handle(), "fail_now", 0, SQLITE_UTF8,
                                          &insertCount, failNow, nullptr, nullptr),
                  SQLITE_OK);
        for (const char* table : tables)
            dm.cnnQuorvanePro.execScript(
                QStringLiteral("create trigger Fail%1 before insert on %1 begin"
                               " select raise(abort, 'forced failure') where fail_now(); end;")
                    .arg(QLatin1String(table)));
    }
    void failInsert(int n) { insertCount = {0, n}; }

    struct InsertCount {
        int n = 0;
        int target = 0;
    };
    static void failNow(sqlite3_context* ctx, int, sqlite3_value**)
    {
        auto* c = static_cast<InsertCount*>(sqlite3_user_data(ctx));
        sqlite3_result_int(ctx, ++c->n == c->target);
    }

    QTemporaryDir dir;
    InsertCount insertCount;
    qv::VirtualClock clock{QDateTime(QDate(2024, 5, 7), QTime(8, 9, 10))};
    Tdm_comm dm;
    std::unique_ptr<TRecordSlots> records = std::make_unique<TRecordSlots>();
    std::unique_ptr<TGraphSlots> graphs = std::make_unique<TGraphSlots>();
};

} // namespace parsetest
