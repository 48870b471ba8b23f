// QuorvanePro uploads the records of a running VYRK-7340: the handheld runs as
// a child process on its own folder (stored records made by its own storage
// code) with its TCP link on a free loopback port and its serial link on one
// end of a pseudo-terminal cable; the desktop runs here, through its main
// window's connect and upload actions, on the other end.
#include "desktop_side.h"
#include "expected_rows.h"
#include "fixture_records.h"
#include "handheld_process.h"
#include "pty_cable.h"

#include "cp1251.h"
#include "link_globals.h"
#include "u_upload_areas.h"
#include "u_upload_net.h"

#include <QDir>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace {

using e2e::kRecords;
using Row = std::map<QString, QVariant>;

// The dialog status expected whenever an upload completes normally.
const QString kAllStored = QStringLiteral("Все отчеты получены, обработка успешно завершена!");

// The differences one line each, so that a failure reads as text.
std::string Diff(const e2e::Columns& expected, const Row& row, bool onlyNamed)
{
    // An empty string means no differences, so EXPECT_EQ against "" prints every difference on
    // failure.
    return e2e::Differences(expected, row, onlyNamed).join(QLatin1Char('\n')).toStdString();
}

std::vector<Row> Rows(qv::Database& db, const QString& sql, const QString& bianh = {})
{
    qv::SqlQuery q(db, sql);
    // A default QString is null, so queries without :B skip the bind; an empty but non-null string
    // would still be bound.
    if (!bianh.isNull())
        q.bind(QStringLiteral("B"), bianh);
    q.open();
    std::vector<Row> out;
    for (; !q.eof(); q.next()) {
        Row r;
        for (const QString& name : q.fieldNames())
            r[name] = q.value(name);
        out.push_back(std::move(r));
    }
    return out;
}

int Count(qv::Database& db, const char* table)
{
    // count(*) always returns exactly one row, so row 0 exists.
    return static_cast<int>(
        Rows(db, QStringLiteral("select count(*) as n from %1").arg(QLatin1String(table)))[0]["n"].toInt());
}

QStringList Memo(int uploaded, int stored)
{
    // The middle line gets uploaded minus stored: Memo(4, 4) puts 0 there, Memo(4, 0) puts 4.
    return {QStringLiteral("Количество загуженных записей:%1").arg(uploaded),
            QStringLiteral("Это %1 записи, которые были загружены!").arg(uploaded - stored),
            QStringLiteral("Количество сохраненных записей:%1").arg(stored)};
}

struct LinkCase {
    const char* name;
    bool network;
    int variant; // device variant 0: model 34, 1: model 35
};

// Lets gtest print a case by its short name.
void PrintTo(const LinkCase& c, std::ostream* os)
{
    *os << c.name;
}

class EndToEnd : public ::testing::TestWithParam<LinkCase> {
  protected:
    void SetUp() override
    {
        // The cable, folder and desktop are checked first; the handheld home is made for the
        // variant, the handheld started on port 0, and only then config.ini is written with the
        // port it actually took.
        ASSERT_TRUE(cable.ok()) << qPrintable(cable.why());
        ASSERT_TRUE(dir.isValid() && desktop.ok());
        QString error;
        ASSERT_TRUE(e2e::MakeHandheldHome(HandheldHome(), GetParam().variant, &error)) << qPrintable(error);
        StartHandheld(0);
        desktop.Configure(Model(), handheld.TcpPort(), cable.end(1));
    }

    // Variant 1 maps to model 35, any other to 34.
    int Model() const { return GetParam().variant == 1 ? 35 : 34; }
    QString HandheldHome() const { return dir.path() + QStringLiteral("/vyrk7340"); }
    void StartHandheld(quint16 port)
    {
        QString error;
        ASSERT_TRUE(handheld.Start(HandheldHome(), port, cable.end(0), &error)) << qPrintable(error);
    }
    // The version the desktop records: 10 over TCP, the identify reply's 0 over the serial link.
    QString SoftwareVersion() const
    {
        return GetParam().network ? QStringLiteral("1.0") : QStringLiteral("0.0");
    }

    // Master_Result, detail and event rows of every fixture record, field by field.
    void ExpectTheFixtureStored()
    {
        qv::Database& db = desktop.Db();
        // Keyed by record name, so duplicates would collapse; the size check and the separate
        // count catch a record stored twice.
        std::map<QString, Row> masters;
        for (Row& r : Rows(db, QStringLiteral("select * from Master_Result")))
            masters[r["record_Name"].toString()] = r;
        ASSERT_EQ(masters.size(), kRecords.size()) << "every record once";
        EXPECT_EQ(Count(db, "Master_Result"), static_cast<int>(kRecords.size()));
        for (std::size_t k = 0; k < kRecords.size(); ++k) {
            const QString name = QString::fromUtf8(kRecords[k].Name);
            SCOPED_TRACE(name.toStdString());
            ASSERT_TRUE(masters.count(name)) << "not uploaded";
            const Row& master = masters[name];
            EXPECT_EQ(Diff(e2e::ExpectedMaster(k, Model(), SoftwareVersion()), master, true), "");
            // Bianh links the master row to its detail and event rows, which are selected by it
            // below.
            const QString bianh = master.at(QStringLiteral("Bianh")).toString();
            std::vector<Row> details =
                Rows(db,
                     QStringLiteral(
                         "select * from Detail_QV4830_Struct where Bianh = :B order by Is_reslut_main desc"),
                     bianh);
            const std::vector<e2e::Columns> expectedDetails = e2e::ExpectedDetails(k);
            ASSERT_EQ(details.size(), expectedDetails.size());
            for (std::size_t i = 0; i < details.size(); ++i) {
                // Already used to select these rows, so it is left out of the field comparison.
                details[i].erase(QStringLiteral("Bianh"));
                details[i].erase(QStringLiteral("s_PRBS_Stand")); // a text of the desktop's vocabulary
                EXPECT_EQ(Diff(expectedDetails[i], details[i], false), "") << "row " << i;
            }
            std::vector<Row> events =
                Rows(db, QStringLiteral("select * from Event_QV4830_Struct where bianh = :B order by rowid"),
                     bianh);
            const std::vector<e2e::Columns> expectedEvents = e2e::ExpectedEvents(k);
            ASSERT_EQ(events.size(), expectedEvents.size());
            for (std::size_t i = 0; i < events.size(); ++i) {
                events[i].erase(QStringLiteral("bianh"));
                EXPECT_EQ(Diff(expectedEvents[i], events[i], false), "") << "event " << i;
            }
        }
    }

    // Members are built in this order and destroyed in reverse, so the desktop goes first and the
    // cable last.
    e2e::PtyCable cable; // end 0: the handheld, end 1: the desktop's COM3
    QTemporaryDir dir;
    e2e::HandheldProcess handheld;
    e2e::Desktop desktop;
};

TEST_P(EndToEnd, EveryStoredRecordArrivesOnceAndASecondUploadStoresNothing)
{
    ASSERT_TRUE(desktop.Connect(GetParam().network)) << qPrintable(desktop.Why() + '\n' + handheld.Output());
    EXPECT_EQ(MachineType, Model());
    EXPECT_EQ(ConnectType, GetParam().network ? 2 : 0);

    const e2e::Desktop::Upload first = desktop.RunUpload();
    ASSERT_TRUE(first.finished) << qPrintable(first.status);
    EXPECT_EQ(first.messages, QStringList());
    EXPECT_EQ(first.status, kAllStored);
    EXPECT_EQ(first.memo, Memo(4, 4));
    ExpectTheFixtureStored();

    // Counted before the second upload, which must leave them unchanged.
    const int details = Count(desktop.Db(), "Detail_QV4830_Struct");
    const int events = Count(desktop.Db(), "Event_QV4830_Struct");
    const e2e::Desktop::Upload second = desktop.RunUpload();
    ASSERT_TRUE(second.finished) << qPrintable(second.status);
    EXPECT_EQ(second.messages, QStringList());
    EXPECT_EQ(second.memo, Memo(4, 0));
    EXPECT_EQ(Count(desktop.Db(), "Master_Result"), 4);
    EXPECT_EQ(Count(desktop.Db(), "Detail_QV4830_Struct"), details);
    EXPECT_EQ(Count(desktop.Db(), "Event_QV4830_Struct"), events);
}

// A lost link is the same for both device variants: one of each link.
class LostLink : public EndToEnd {};

TEST_P(LostLink, KillingTheHandheldMidUploadStoresNothingAndTheNextUploadCompletes)
{
    ASSERT_TRUE(desktop.Connect(GetParam().network)) << qPrintable(desktop.Why() + '\n' + handheld.Output());
    bool killedMidway = false;
    // Runs once the first record is in; `killedMidway` records that the upload was still busy at
    // that moment.
    const e2e::Desktop::Upload cut = desktop.RunUpload([&] {
        // Held first, so that nothing more goes out before it dies.
        killedMidway = UploadBusy;
        handheld.Freeze();
        handheld.Kill();
    });
    ASSERT_TRUE(killedMidway) << "the upload was over before the handheld died";
    ASSERT_TRUE(cut.finished) << qPrintable(cut.status);
    // The lost-link text differs by link: the network one comes from LostLinkText, the serial one
    // is fixed.
    const QString lost = GetParam().network ? LostLinkText() : QStringLiteral("Прибор не отвечает!");
    EXPECT_EQ(cut.status, lost);
    EXPECT_EQ(cut.messages, QStringList{lost});
    // A cut upload stores no record at all, not even the one already received.
    EXPECT_EQ(Count(desktop.Db(), "Master_Result"), 0);
    EXPECT_EQ(Count(desktop.Db(), "Detail_QV4830_Struct"), 0);
    EXPECT_EQ(Count(desktop.Db(), "Event_QV4830_Struct"), 0);

    // Back on the port the desktop is configured for, and connected again as a person would.
    StartHandheld(handheld.TcpPort());
    ASSERT_TRUE(desktop.Connect(GetParam().network)) << qPrintable(desktop.Why() + '\n' + handheld.Output());
    const e2e::Desktop::Upload next = desktop.RunUpload();
    ASSERT_TRUE(next.finished) << qPrintable(next.status);
    EXPECT_EQ(next.status, kAllStored);
    EXPECT_EQ(next.memo, Memo(4, 4));
    ExpectTheFixtureStored();
}

// Every link with both device variants; the lost-link cases below use only variant 0, once per
// link.
INSTANTIATE_TEST_SUITE_P(Links, EndToEnd,
                         ::testing::Values(LinkCase{"Tcp34", true, 0}, LinkCase{"Tcp35", true, 1},
                                           LinkCase{"Serial34", false, 0}, LinkCase{"Serial35", false, 1}),
                         [](const ::testing::TestParamInfo<LinkCase>& info) { return info.param.name; });
INSTANTIATE_TEST_SUITE_P(Links, LostLink,
                         ::testing::Values(LinkCase{"Tcp34", true, 0}, LinkCase{"Serial34", false, 0}),
                         [](const ::testing::TestParamInfo<LinkCase>& info) { return info.param.name; });

// The name bytes of the record package itself, straight from the handheld.
TEST(EndToEndWire, ACyrillicNameTravelsAsWindows1251)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString home = dir.path() + QStringLiteral("/vyrk7340");
    QString error;
    ASSERT_TRUE(e2e::MakeHandheldHome(home, 0, &error)) << qPrintable(error);
    e2e::HandheldProcess handheld;
    ASSERT_TRUE(handheld.Start(home, 0, {}, &error)) << qPrintable(error);

    // A raw TCP client in place of the desktop, reading the handheld's reply bytes directly.
    QTcpSocket pc;
    pc.connectToHost(QStringLiteral("127.0.0.1"), handheld.TcpPort());
    ASSERT_TRUE(pc.waitForConnected(10000));
    pc.write(QByteArray::fromHex("0400000007000000")); // record 0, piece 0
    QByteArray reply;
    ASSERT_TRUE(e2e::WaitFor(
        [&] {
            pc.waitForReadyRead(20);
            reply += pc.readAll();
            // Reads in 20 ms slices until at least 1032 bytes have arrived, bounded by 10 s.
            return reply.size() >= 1032;
        },
        10000));
    const QString name = QString::fromUtf8(kRecords[0].Name);
    QByteArray expected = qv::toCp1251(name);
    // One byte per letter is required so the 32-byte name field can be compared byte for byte.
    ASSERT_EQ(expected.size(), name.size()) << "one byte a letter";
    // The name field is padded with zero bytes up to 32.
    expected.append(QByteArray(32 - expected.size(), '\0'));
    EXPECT_EQ(reply.mid(6, 32).toHex(' '), expected.toHex(' '));
    // Decoding the field up to its first zero byte must give back the original name.
    EXPECT_EQ(qv::fromCp1251(reply.mid(6, expected.indexOf('\0'))), name);
}

} // namespace
