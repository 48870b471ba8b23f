/*
 * Tests the record file reader on files laid out by RdfBuilder: a 20-byte header (version at
 * 12..14, hardware byte at 15, little-endian count at 16), then each entry's lengths and bytes.
 * The UdataImport fixture plays the import's host. It collects gauge values and the summary, and
 * run() drives the import to its end on the virtual clock over a temporary disk. The tests then
 * check which records reach which tables and what text the summary gives. UdataWindow repeats this
 * through the window, with a fake drive list that the tests change between polls.
 */
#include "parse_test_support.h"
#include "udata_test_support.h"

#include "u_Udata.h"
#include "u_parse_blocks.h"
#include "u_rdf_file.h"
#include "u_udata_import.h"

#include "message_box.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QProgressBar>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace parsetest;
using namespace udatatest;

namespace {

// Turns a parsetest record into the plain byte vector that RdfBuilder::entry takes.
std::vector<std::uint8_t> bytesOf(const Package& p)
{
    return p.bytes();
}

std::vector<std::uint8_t> filled(std::size_t n, std::uint8_t v)
{
    return std::vector<std::uint8_t>(n, v);
}

// In the E1 form each entry is a u32 record length, an i32 graph length, the record, then the
// graph. This file is 20 + 16 + 10 + 9 header and entry bytes, plus 7 trailing bytes the reader
// never reaches.
TEST(RdfRecordFile, HeaderAndEntriesInBothForms)
{
    // The same kind of file read as an E1 folder's (graph lengths) and as any other's.
    const QByteArray e1 = RdfBuilder(true, "1.5", 200)
                              .entry(filled(5, 0xAA), filled(3, 0xBB))
                              .entry({}, filled(2, 0xCC))
                              .entry(filled(1, 0xDD))
                              .raw(filled(7, 0xEE)) // nothing after the last entry is read
                              .bytes();
    const TRdfReadResult r = ReadRdfRecordFile(e1, true);
    ASSERT_TRUE(r.File) << r.Error.toStdString();
    EXPECT_TRUE(r.Error.isEmpty());
    EXPECT_EQ(r.File->SoftwareVer, QStringLiteral("1.5"));
    // The hardware byte comes back as its decimal text.
    EXPECT_EQ(r.File->HardwareVer, QStringLiteral("200"));
    EXPECT_EQ(r.File->Count, 3);
    ASSERT_EQ(r.File->Entries.size(), 3u);
    const struct {
        std::size_t record;
        std::int32_t graph;
        std::uint8_t recordByte, graphByte;
    } e1Entries[] = {{5, 3, 0xAA, 0xBB}, {0, 2, 0, 0xCC}, {1, 0, 0xDD, 0}};
    for (std::size_t i = 0; i < 3; ++i) {
        const TRdfEntry& e = r.File->Entries[i];
        EXPECT_EQ(e.Record.size(), e1Entries[i].record) << i;
        EXPECT_EQ(e.GraphLength, e1Entries[i].graph) << i;
        EXPECT_EQ(e.Graph.size(), std::size_t(e1Entries[i].graph)) << i;
        for (std::size_t b = 0; b < e.Record.size(); ++b)
            EXPECT_EQ(e.Record.u8(b), e1Entries[i].recordByte) << i;
        for (std::size_t b = 0; b < e.Graph.size(); ++b)
            EXPECT_EQ(e.Graph.u8(b), e1Entries[i].graphByte) << i;
    }

    // The short form has no graph length field, so every entry reports GraphLength 0.
    const QByteArray plain = RdfBuilder(false, "\xC2\x31\x00", 0).entry({}).entry(filled(4, 1)).bytes();
    const TRdfReadResult p = ReadRdfRecordFile(plain, false);
    ASSERT_TRUE(p.File) << p.Error.toStdString();
    EXPECT_EQ(p.File->SoftwareVer, QString::fromUtf8("В1") + QChar(0)); // three characters, code page 1251
    EXPECT_EQ(p.File->HardwareVer, QStringLiteral("0"));
    ASSERT_EQ(p.File->Entries.size(), 2u);
    EXPECT_EQ(p.File->Entries[0].Record.size(), 0u);
    EXPECT_EQ(p.File->Entries[1].Record.size(), 4u);
    EXPECT_EQ(p.File->Entries[1].GraphLength, 0);
}

// Limits are 151 records, 73729 record bytes and 40960 graph bytes. Record numbers in reasons
// count from 1. For "record past the end", the reader needs 20 + 4 + 10 = 34 bytes but the file
// has 33. For "half a length", the second E1 entry needs its 8 length bytes at 28..36, but only 6
// follow.
TEST(RdfRecordFile, AFileBreakingALimitIsRefusedWholeWithItsReason)
{
    const auto e1 = [] { return RdfBuilder(true); };
    const struct {
        const char* what;
        QByteArray bytes;
        bool withGraphs;
        const char* error; // empty: taken
    } cases[] = {
        {"short header", QByteArray(19, '\0'), false, "файл короче заголовка: 19 байт из 20"},
        {"152 records", RdfBuilder(false).count(152).bytes(), false, "в файле 152 записей, больше 151"},
        {"256 records", RdfBuilder(false).count(256).bytes(), false, "в файле 256 записей, больше 151"},
        {"151 empty records",
         [] {
             RdfBuilder b(false);
             for (int i = 0; i < 151; ++i)
                 b.entry({});
             return b.bytes();
         }(),
         false, ""},
        {"longest record", RdfBuilder(false).entry(filled(73729, 1)).bytes(), false, ""},
        {"record too long", RdfBuilder(false).lengths(73730).raw(filled(73730, 1)).bytes(), false,
         "запись 1: длина записи 73730 больше 73729 байт"},
        {"record of 4 GiB", RdfBuilder(false).lengths(0xFFFFFFFF).bytes(), false,
         "запись 1: длина записи 4294967295 больше 73729 байт"},
        {"longest graph", e1().entry(filled(1, 1), filled(40960, 2)).bytes(), true, ""},
        {"graph too long", e1().entry({}).lengths(1, 40961).raw(filled(40962, 1)).bytes(), true,
         "запись 2: длина графика 40961 больше 40960 байт"},
        {"negative graph", e1().lengths(1, -1).raw(filled(1, 1)).bytes(), true,
         "запись 1: отрицательная длина графика -1"},
        {"record past the end", RdfBuilder(false).lengths(10).raw(filled(9, 1)).bytes(), false,
         "запись 1: нужно 34 байт, а файл кончается на 33"},
        {"graph past the end", e1().lengths(2, 5).raw(filled(6, 1)).bytes(), true,
         "запись 1: нужно 35 байт, а файл кончается на 34"},
        {"missing entry", RdfBuilder(false).entry(filled(2, 1)).count(2).bytes(), false,
         "запись 2: нужно 30 байт, а файл кончается на 26"},
        {"half a length", e1().entry({}).count(2).raw(filled(6, 0)).bytes(), true,
         "запись 2: нужно 36 байт, а файл кончается на 34"},
    };
    for (const auto& c : cases) {
        const TRdfReadResult r = ReadRdfRecordFile(c.bytes, c.withGraphs);
        EXPECT_EQ(r.Error, QString::fromUtf8(c.error)) << c.what;
        // An empty expected reason means the file must be taken.
        EXPECT_EQ(r.File.has_value(), !*c.error) << c.what;
    }
}

// The import on a fresh database and a virtual clock, from a disk in a temporary folder.
class UdataImport : public ParseTest, public TUdataHost {
  protected:
    // These connected-machine values are the ones run() checks afterwards, to show the import puts
    // them back.
    void SetUp() override
    {
        ParseTest::SetUp();
        ASSERT_TRUE(disk.isValid());
        MachineType = 17;
        ByteOrder = 1;
        Ttest_machine_inf = {17, QStringLiteral("soft"), QStringLiteral("hard")};
    }
    void SetProgress(int percent) override { progress.push_back(percent); }
    void ImportFinished(const TUdataSummary& s) override
    {
        summary = s;
        ++finished;
    }

    void put(const char* relative, const QByteArray& bytes)
    {
        putFile(disk.path(), QString::fromUtf8(relative), bytes);
    }
    // Runs an import to its end, stepping the clock; returns the box text.
    QString run()
    {
        const int before = finished;
        EXPECT_TRUE(import.Start(disk.path()));
        // The 10000-step cap makes a stalled import fail the test instead of hanging it.
        for (int i = 0; i < 10000 && import.Busy(); ++i) {
            clock.advance(std::chrono::milliseconds(kUdataStepMs));
            ClockTimer::FireDue();
        }
        EXPECT_FALSE(import.Busy());
        // Each run must end with exactly one ImportFinished.
        EXPECT_EQ(finished, before + 1);
        // What was connected before is connected after.
        EXPECT_EQ(MachineType, 17);
        EXPECT_EQ(ByteOrder, 1);
        EXPECT_EQ(Ttest_machine_inf.SoftwareVer, QStringLiteral("soft"));
        return summary.Text();
    }
    // Counts rows of the table whose Bianh joins a Master_Result row of that machine type.
    int rowsOf(const char* table, int machineType)
    {
        return int(rows(QStringLiteral("select * from %1 d join Master_Result m on m.Bianh=d.Bianh"
                                       " where m.Machine_type=:M")
                            .arg(QLatin1String(table)),
                        {{"M", machineType}})
                       .size());
    }

    QTemporaryDir disk;
    TUdataImport import{*this};
    std::vector<int> progress;
    TUdataSummary summary;
    int finished = 0;
};

// The number of the folder under ExportData becomes Machine_type. The events list stored as the
// first E1 record's graph yields its two event rows. The second run over the same disk adds no
// rows.
TEST_F(UdataImport, EachFolderReachesTheWriterOfItsModelAndASecondImportStoresNothing)
{
    const EventList events = EventList()
                                 .entry(0xFE, {11, 3, 5, 12, 1, 0}, 0, 0, 0x1F, {1, 2, 3, 4, 5})
                                 .entry(0xFE, {11, 3, 5, 12, 2, 0}, 0, 0, 0);
    put("ExportData/40/E1/a.rdf", RdfBuilder(true, "V40", 7)
                                      .entry(bytesOf(handheldRecord("E1 one", 0, 7)), events.bytes())
                                      .entry(bytesOf(handheldRecord("E1 two", 0, 8)))
                                      .bytes());
    put("ExportData/30/b.rdf",
        RdfBuilder(false)
            .entry(bytesOf(blockRecord(2, QStringLiteral("Eth"), 40000.5, 40000.75, 300)))
            .bytes());
    put("ExportData/35/c.rdf", RdfBuilder(false, "V35").entry(bytesOf(handheldRecord("Model 35"))).bytes());
    put("ExportData/43/d.rdf",
        RdfBuilder(false)
            .entry(bytesOf(blockRecord(0, QStringLiteral("Optical"), 40000.5, 40000.6, kQV4740ARecordSize)))
            .bytes());

    EXPECT_EQ(run(), QStringLiteral("Все отчеты получены, обработка успешно завершена!"));
    EXPECT_EQ(summary.Flags(), 0x40u);
    const QVariantMap one = master(QStringLiteral("E1 one"));
    EXPECT_EQ(one["Machine_type"].toInt(), 40);
    EXPECT_EQ(one["Software_ver"].toString(), QStringLiteral("V40"));
    EXPECT_EQ(one["Hardware_ver"].toString(), QStringLiteral("7"));
    EXPECT_EQ(master(QStringLiteral("E1 two"))["Machine_type"].toInt(), 40);
    EXPECT_EQ(rowsOf("Detail_QV4830_Struct", 40), 2);
    EXPECT_EQ(rowsOf("Event_QV4830_Struct", 40), 2);
    EXPECT_EQ(rowsOf("Detail_QV6620_Struct", 30), 1);
    EXPECT_EQ(master(QStringLiteral("Model 35"))["Machine_type"].toInt(), 35);
    EXPECT_EQ(rowsOf("Detail_QV4830_Struct", 35), 1);
    EXPECT_EQ(rowsOf("Event_QV4830_Struct", 35), 0);
    EXPECT_EQ(rowsOf("Detail_QV4740A_Struct", 43), 1);
    EXPECT_EQ(count(QStringLiteral("Master_Result")), 5);
    // The gauge of the two-record file, then of the one-record files.
    EXPECT_EQ(progress, (std::vector<int>{0, 50, 100, 0, 100, 0, 100, 0, 100}));

    EXPECT_EQ(run(), QStringLiteral("Все отчеты получены, обработка успешно завершена!"));
    EXPECT_EQ(count(QStringLiteral("Master_Result")), 5);
    EXPECT_EQ(count(QStringLiteral("Event_QV4830_Struct")), 2);
}

TEST_F(UdataImport, EmptyEntriesEthernetFoldersAndLetterCase)
{
    // exportdata/40/e1/A.RDF: any letter case; a count of 0 hands nothing over.
    put("exportdata/40/e1/A.RDF",
        RdfBuilder(true).entry({}, {}).entry(bytesOf(handheldRecord("After empty"))).bytes());
    // A file with a header and no entries is still listed among the files read.
    put("ExportData/41/E1/none.rdf", RdfBuilder(true).bytes());
    put("ExportData/40/Ethernet/e.rdf",
        RdfBuilder(false)
            .entry(bytesOf(blockRecord(2, QStringLiteral("Eth of 40"), 40001.5, 40001.75, 300)))
            .bytes());
    // Not read: a subfolder, another extension.
    put("ExportData/30/old/x.rdf",
        RdfBuilder(false)
            .entry(bytesOf(blockRecord(2, QStringLiteral("Sub"), 40002.5, 40002.75, 300)))
            .bytes());
    put("ExportData/30/x.rdf.bak",
        RdfBuilder(false)
            .entry(bytesOf(blockRecord(2, QStringLiteral("Bak"), 40003.5, 40003.75, 300)))
            .bytes());

    EXPECT_EQ(run(), QStringLiteral("Все отчеты получены, обработка успешно завершена!"));
    // The three files are A.RDF, none.rdf and e.rdf. The subfolder and the .bak file are not
    // listed.
    ASSERT_EQ(summary.Files.size(), 3u);
    // The name keeps the letter case found on disk.
    EXPECT_EQ(summary.Files[0].Name, QStringLiteral("exportdata/40/e1/A.RDF"));
    EXPECT_EQ(master(QStringLiteral("After empty"))["Machine_type"].toInt(), 40);
    EXPECT_EQ(master(QStringLiteral("Eth of 40"))["Machine_type"].toInt(), 40);
    EXPECT_EQ(rowsOf("Detail_QV6620_Struct", 40), 1);
    EXPECT_EQ(count(QStringLiteral("Master_Result")), 2);
}

// One bad entry refuses the whole file: "Not me" precedes the negative graph length yet is not
// stored, so only Good and Optical reach Master_Result. For short.rdf, 20 + 4 + 300 = 324 bytes
// are needed and chopped(1) leaves 323.
TEST_F(UdataImport, RefusedFilesAreNamedAndTheOthersImported)
{
    put("ExportData/40/E1/good.rdf", RdfBuilder(true).entry(bytesOf(handheldRecord("Good"))).bytes());
    put("ExportData/40/E1/hundreds.rdf", RdfBuilder(true).count(256).bytes());
    put("ExportData/40/E1/negative.rdf",
        RdfBuilder(true).entry(bytesOf(handheldRecord("Not me"))).lengths(1, -1).raw({1}).bytes());
    put("ExportData/41/E1/big.rdf", RdfBuilder(true).lengths(1, 40961).raw(filled(40962, 0)).bytes());
    put("ExportData/33/many.rdf", RdfBuilder(false).count(152).bytes());
    put("ExportData/33/short.rdf",
        RdfBuilder(false)
            .entry(bytesOf(blockRecord(2, QStringLiteral("Cut"), 40000.5, 40000.75, 300)))
            .bytes()
            .chopped(1));
    put("ExportData/43/ok.rdf",
        RdfBuilder(false)
            .entry(bytesOf(blockRecord(0, QStringLiteral("Optical"), 40000.5, 40000.6, kQV4740ARecordSize)))
            .bytes());

    EXPECT_EQ(run(),
              QStringLiteral("Не все отчеты получены:\n"
                             "ExportData/40/E1/hundreds.rdf не прочитан: в файле 256 записей, больше 151\n"
                             "ExportData/40/E1/negative.rdf не прочитан: запись 2: отрицательная длина "
                             "графика -1\n"
                             "ExportData/41/E1/big.rdf не прочитан: запись 1: длина графика 40961 больше "
                             "40960 байт\n"
                             "ExportData/33/many.rdf не прочитан: в файле 152 записей, больше 151\n"
                             "ExportData/33/short.rdf не прочитан: запись 1: нужно 324 байт, а файл "
                             "кончается на 323"));
    EXPECT_EQ(summary.Flags(), 0x30u);
    EXPECT_EQ(master(QStringLiteral("Good"))["Machine_type"].toInt(), 40);
    EXPECT_EQ(master(QStringLiteral("Optical"))["Machine_type"].toInt(), 43);
    EXPECT_EQ(count(QStringLiteral("Master_Result")), 2);
}

TEST_F(UdataImport, RecordsTheWriterCouldNotStoreAreNamed)
{
    // A record too short for its layout: the file was read, the record not stored.
    put("ExportData/35/c.rdf",
        RdfBuilder(false).entry(filled(40, 'x')).entry(bytesOf(handheldRecord("Fine"))).bytes());
    const QString text = run();
    // The file was read, so it is named without "не прочитан". The text starts with the record the
    // writer refused, while the next record is still stored.
    EXPECT_TRUE(text.startsWith(QStringLiteral("Не все отчеты получены:\nExportData/35/c.rdf: Запись 1 \"")))
        << text.toStdString();
    EXPECT_EQ(master(QStringLiteral("Fine"))["Machine_type"].toInt(), 35);
}

TEST_F(UdataImport, NoRecordFileAnywhereIsNullData)
{
    // The deeper folder, the 44 folder and the .txt file yield no record file, so the summary
    // lists none.
    QDir(disk.path()).mkpath(QStringLiteral("ExportData/40/E1/inner"));
    put("ExportData/40/E1/inner/deep.rdf", RdfBuilder(true).bytes());
    put("ExportData/44/x.rdf", RdfBuilder(false).bytes());
    put("ExportData/30/notes.txt", "rdf");
    EXPECT_EQ(run(), QStringLiteral("Null Data!"));
    EXPECT_EQ(summary.Flags(), 0x40u);
    EXPECT_TRUE(summary.Files.empty());
}

// The window on a fake drive list.
class UdataWindow : public UdataImport {
  protected:
    void SetUp() override
    {
        UdataImport::SetUp();
        // The window takes ownership of the fake. The raw pointer is kept so tests can change
        // roots between polls.
        auto fake = std::make_unique<TFakeRemovableDrives>();
        drives = fake.get();
        drives->roots = {QStringLiteral("/media/a"), disk.path()};
        frm = std::make_unique<Tfrm_Udata>(nullptr, std::move(fake));
    }
    // The window is destroyed before the base fixture's teardown runs.
    void TearDown() override
    {
        frm.reset();
        UdataImport::TearDown();
    }
    QStringList listed() const
    {
        QStringList out;
        for (int i = 0; i < frm->ComboBox1->count(); ++i)
            out << frm->ComboBox1->itemText(i);
        return out;
    }
    void poll()
    {
        // One poll period, so the window's drive poll fires once.
        clock.advance(std::chrono::milliseconds(Tfrm_Udata::PollMs));
        ClockTimer::FireDue();
    }

    TFakeRemovableDrives* drives = nullptr;
    std::unique_ptr<Tfrm_Udata> frm;
};

TEST_F(UdataWindow, TheListFollowsTheDrivesAndANewListWantsANewChoice)
{
    EXPECT_EQ(frm->windowTitle(), QStringLiteral("U盘上传记录"));
    EXPECT_EQ(listed(), (QStringList{QStringLiteral("/media/a"), disk.path()}));
    EXPECT_FALSE(frm->Button1->isEnabled());
    // No drive is chosen at first, so Button1 stays disabled until a choice is made.
    EXPECT_TRUE(frm->ComboBox1->currentText().isEmpty());

    frm->ComboBox1->setCurrentIndex(0);
    EXPECT_TRUE(frm->Button1->isEnabled());
    poll(); // nothing came or went: the choice stays
    EXPECT_TRUE(frm->Button1->isEnabled());
    EXPECT_EQ(frm->ComboBox1->currentText(), QStringLiteral("/media/a"));

    drives->roots = {disk.path()};
    // A changed drive list clears the choice and disables Button1 again.
    poll();
    EXPECT_EQ(listed(), QStringList{disk.path()});
    EXPECT_FALSE(frm->Button1->isEnabled());
    EXPECT_TRUE(frm->ComboBox1->currentText().isEmpty());
    drives->roots.append(QStringLiteral("/media/b"));
    poll();
    EXPECT_EQ(listed(), (QStringList{disk.path(), QStringLiteral("/media/b")}));
    frm->ComboBox1->setCurrentIndex(1);
    EXPECT_TRUE(frm->Button1->isEnabled());
}

TEST_F(UdataWindow, AnImportHoldsTheWindowUntilItsSummaryIsShown)
{
    qv::MessageRecorder boxes;
    // LanguageName is global: it is set here for the Russian summary text and caption, then
    // cleared at the end.
    LanguageName = QStringLiteral("RUSSIAN");
    put("ExportData/30/b.rdf",
        RdfBuilder(false)
            .entry(bytesOf(blockRecord(2, QStringLiteral("One"), 40000.5, 40000.75, 300)))
            .entry(bytesOf(blockRecord(2, QStringLiteral("Two"), 40001.5, 40001.75, 300)))
            .bytes());
    frm->show();
    frm->ComboBox1->setCurrentIndex(1);
    frm->Button1->click();
    EXPECT_FALSE(frm->Button1->isEnabled());
    EXPECT_FALSE(frm->Button2->isEnabled());
    // Esc or a close: the import goes on.
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(frm.get(), &esc);
    frm->close();
    // Neither Esc nor close() hides the window while the import runs.
    EXPECT_TRUE(frm->isVisible());
    clock.advance(std::chrono::milliseconds(kUdataStepMs));
    ClockTimer::FireDue();
    // After one step, one of the two records is done, so the gauge reads 50 and no box is shown
    // yet.
    EXPECT_EQ(frm->GG_Process->value(), 50);
    EXPECT_TRUE(boxes.shown.empty());
    clock.advance(std::chrono::milliseconds(kUdataStepMs));
    ClockTimer::FireDue();

    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, QStringLiteral("Все отчеты получены, обработка успешно завершена!"));
    EXPECT_EQ(boxes.shown[0].caption, QStringLiteral("Подсказка"));
    EXPECT_EQ(boxes.shown[0].icon, qv::MsgIcon::Information);
    EXPECT_EQ(count(QStringLiteral("Master_Result")), 2);
    EXPECT_TRUE(frm->Button1->isEnabled());
    EXPECT_TRUE(frm->Button2->isEnabled());
    // Once the summary is shown, both buttons are enabled again and the gauge is back at 0.
    EXPECT_EQ(frm->GG_Process->value(), 0);
    frm->Button2->click();
    EXPECT_FALSE(frm->isVisible());
    LanguageName.clear();
}

} // namespace
