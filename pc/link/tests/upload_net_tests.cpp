/*
 * Tests the network upload dialog against a fake instrument reached over TCP. They check the order
 * of requests it sends, what ends up in the database tables, the memo and status texts, and the
 * message boxes shown when things go wrong. The UploadTest fixture supplies net, the fake with its
 * data, request log and answer hook, along with the form, a clock, database helpers and the box
 * recorder. NetUpload trims the fake data to two records with their events. A test can set
 * net.answer to override replies: nullopt keeps the fake's normal reply, a list of byte arrays is
 * sent instead, and these tests use an empty list for a reply that never comes.
 */
#include "upload_test_support.h"

#include "u_repaint_pacer.h"

using namespace uploadtest;

namespace {

class NetUpload : public UploadTest {
  protected:
    void SetUp() override
    {
        UploadTest::SetUp();
        ConnectType = 2;
        // Trimming both lists to two keeps each record paired with its events; every expected log
        // and count in this file assumes two records.
        net.data = ThreeRecords();
        net.data.records.resize(2);
        net.data.events.resize(2);
    }
    int Rows(const char* table) { return count(QString::fromLatin1(table)); }
    // Lists each stored record as "Bianh name event-count". The left join gives a record with no
    // events a count of 0 instead of dropping it, and ordering by Bianh makes the list comparable.
    QStringList Stored()
    {
        QStringList out;
        for (const QVariantMap& r :
             rows(QStringLiteral("select a.Bianh, a.record_Name, count(e.bianh) as n "
                                 "from Master_Result a left join Event_QV4830_Struct e "
                                 "on e.bianh = a.Bianh group by a.Bianh order by a.Bianh")))
            out << r["Bianh"].toString() + ' ' + r["record_Name"].toString() + ' ' + r["n"].toString();
        return out;
    }
};

// Requests are separated by '|'. Each begins with the body length, 02 00 00 00 or 04 00 00 00.
// After the 08, 0B and 06 requests come record requests 07 with the record index, then event
// requests 0C with record index and piece index. The second record's events take pieces 00 and 01,
// and the FE 01 goodbye comes last.
const QString kTwoRecordRequests =
    QStringLiteral("02 00 00 00 08 00 | 02 00 00 00 0B 00 | 02 00 00 00 06 00 | 04 00 00 00 07 00 00 00 | "
                   "04 00 00 00 07 00 01 00 | 04 00 00 00 0C 00 00 00 | 04 00 00 00 0C 00 01 00 | "
                   "04 00 00 00 0C 00 01 01 | 02 00 00 00 FE 01");

TEST_F(NetUpload, TwoRecordsAndTheirEventsInTheOrderOfTheLink)
{
    ASSERT_TRUE(Upload());
    EXPECT_EQ(net.Log(), kTwoRecordRequests);
    EXPECT_EQ(Stored(), (QStringList{QStringLiteral("20240507001 Line 2 120"),
                                     QStringLiteral("20240507002 Line 1 1")}));
    EXPECT_EQ(Memo(), (QStringList{QStringLiteral("Количество загуженных записей:2"),
                                   QStringLiteral("Это 0 записи, которые были загружены!"),
                                   QStringLiteral("Количество сохраненных записей:2")}));
    EXPECT_EQ(Form().panel_com_state->text(),
              QStringLiteral("Все отчеты получены, обработка успешно завершена!"));
    EXPECT_EQ(Form().edt_upload_sum->text(), QStringLiteral("2"));
    // The software version and byte order are taken from the instrument's earlier replies.
    EXPECT_EQ(Ttest_machine_inf.SoftwareVer, QStringLiteral("1.0"));
    EXPECT_EQ(ByteOrder, 2);
    EXPECT_TRUE(boxes.shown.empty()) << Boxes().join('\n').toStdString();
    // The upload closes its connection when it is done.
    EXPECT_EQ(Form().Net->Socket().state(), QAbstractSocket::UnconnectedState);
}

TEST_F(NetUpload, TheNextRecordIsAskedForBeforeTheDialogShowsTheLastOne)
{
    // At each step of the progress bar: whether the next request is on its way already.
    std::vector<std::pair<int, bool>> steps;
    // At each progress step, RequestArrives(300) waits up to 300 ms for the next request, showing
    // whether the dialog asked for it before painting this step.
    QObject::connect(Form().progrs_upload, &QProgressBar::valueChanged, Form().progrs_upload, [&](int value) {
        if (value > 0)
            steps.emplace_back(value, net.RequestArrives(300));
    });
    ASSERT_TRUE(Upload());
    EXPECT_EQ(net.Log(), kTwoRecordRequests);
    // Record 1 and its events: the next record was asked for first. After the
    // last record the event stage begins, after the last events the pause.
    EXPECT_EQ(steps, (std::vector<std::pair<int, bool>>{{50, true}, {100, false}, {50, true}, {100, false}}));
}

// What the progress bar showed each time it was painted.
class PaintedValues : public QObject {
  public:
    // The filter records the bar's value on each Paint and returns false, so painting goes on as
    // usual.
    explicit PaintedValues(QProgressBar* bar) : bar_(bar) { bar->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            values.push_back(bar_->value());
        return false;
    }
    std::vector<int> values;

  private:
    QProgressBar* bar_;
};

TEST_F(NetUpload, EveryStepReachesTheBarButItIsPaintedAtMostOnceAFrame)
{
    Tfrm_upload_result& f = Form();
    PaintedValues painted(f.progrs_upload);
    f.show();
    // The first paint after showing is waited for, so the later count holds only paints caused by
    // the steps.
    ASSERT_TRUE(linktest::waitFor([&] { return !painted.values.empty(); }));
    // Longer than a frame: the next change paints as it always did.
    QElapsedTimer shown;
    shown.start();
    linktest::waitFor([&] { return shown.elapsed() > 2 * TRepaintPacer::kFrameMs; });
    painted.values.clear();
    int steps = 0;
    QObject::connect(f.progrs_upload, &QProgressBar::valueChanged, f.progrs_upload, [&] { ++steps; });
    // A hundred replies in a row, as fast as a link brings them.
    for (int i = 1; i <= 100; ++i) {
        f.SetProgress(i);
        f.SetRecvSum(QString::number(i));
    }
    EXPECT_EQ(steps, 100);
    EXPECT_EQ(f.progrs_upload->value(), 100);
    EXPECT_EQ(f.edt_recv_sum->text(), QStringLiteral("100"));
    EXPECT_LE(painted.values.size(), 1u);
    // Within a frame the last values are on the screen, and painting is back to normal.
    ASSERT_TRUE(linktest::waitFor(
        [&] {
            return !painted.values.empty() && painted.values.back() == 100 &&
                   f.progrs_upload->updatesEnabled() && f.edt_recv_sum->updatesEnabled();
        },
        2000));
}

TEST_F(NetUpload, RepliesInSevenSegmentsAreReadLikeWholeOnes)
{
    // The fake splits each reply into seven writes, so the dialog must gather segments before
    // reading a reply.
    net.segments = 7;
    ASSERT_TRUE(Upload());
    EXPECT_EQ(net.Log(), kTwoRecordRequests);
    EXPECT_EQ(Stored(), (QStringList{QStringLiteral("20240507001 Line 2 120"),
                                     QStringLiteral("20240507002 Line 1 1")}));
    EXPECT_TRUE(boxes.shown.empty()) << Boxes().join('\n').toStdString();
}

TEST_F(NetUpload, ACountOf256IsRefusedNotReadAsNone)
{
    // The count reply 06 01 00 01 carries the count bytes 00 01, which little-endian is 256; read
    // as one byte it would be 0, which would mean no records.
    net.answer = [](const QByteArray& body, int) -> std::optional<std::vector<QByteArray>> {
        if (body[0] == 6)
            return std::vector<QByteArray>{linktest::hex("06 01 00 01")};
        return std::nullopt;
    };
    ASSERT_TRUE(Upload());
    // After the refused count only the goodbye follows, and the upload button is enabled again.
    EXPECT_EQ(net.Log(), QStringLiteral("02 00 00 00 08 00 | 02 00 00 00 0B 00 | 02 00 00 00 06 00 | "
                                        "02 00 00 00 FE 01"));
    EXPECT_EQ(Boxes(), QStringList{TooManyRecordsText(256)});
    EXPECT_TRUE(Form().btn_Upload->isEnabled());
}

TEST_F(NetUpload, ATimeOutEndsTheUploadWithoutResending)
{
    net.answer = [](const QByteArray& body, int) -> std::optional<std::vector<QByteArray>> {
        // The request for the second record (07, index 1) gets no reply.
        if (body[0] == 7 && body[2] == 1)
            return std::vector<QByteArray>{};
        return std::nullopt;
    };
    ASSERT_TRUE(Upload(true));
    // Five requests were sent (08, 0B, 06, and 07 for indexes 0 and 1); the unanswered one was not
    // sent again.
    EXPECT_EQ(net.requests.size(), 5u);
    EXPECT_EQ(net.LastRequest(), QStringLiteral("04 00 00 00 07 00 01 00"));
    EXPECT_EQ(Boxes(), QStringList{QStringLiteral("Прибор не отвечает!")});
    EXPECT_EQ(Rows("Master_Result"), 0);
    // 40 s after the count reply, not the first request's 5 s.
    EXPECT_GE(clock.monotonicMs(), 40000);
}

TEST_F(NetUpload, NoConnectionIsReported)
{
    quint16 port = 0;
    {
        // Listening on port 0 takes a free port; the server is destroyed at the end of this block,
        // so a connection to that port is refused.
        QTcpServer closed; // a port that nobody serves after this
        ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
        port = closed.serverPort();
    }
    Form().Net->Port = port;
    ASSERT_TRUE(Upload(true));
    // Depending on timing, either the socket error or the no-reply text may reach the status
    // panel, so either is accepted.
    EXPECT_TRUE(Form().panel_com_state->text().startsWith(QStringLiteral("Socket:#")) ||
                Form().panel_com_state->text() == QStringLiteral("Прибор не отвечает!"))
        << Form().panel_com_state->text().toStdString();
}

TEST_F(NetUpload, TheInstrumentGoingAwayMidUploadIsALostLink)
{
    // It answers the first record, then closes instead of sending the second.
    net.answer = [&](const QByteArray& body, int) -> std::optional<std::vector<QByteArray>> {
        if (body[0] == 7 && body[2] == 1) {
            // The fake closes the connection and sends no reply, so the dialog sees the link drop
            // mid-record.
            net.Close();
            return std::vector<QByteArray>{};
        }
        return std::nullopt;
    };
    ASSERT_TRUE(Upload());
    EXPECT_EQ(Boxes(), QStringList{LostLinkText()});
    EXPECT_EQ(Form().panel_com_state->text(), LostLinkText());
    EXPECT_EQ(Rows("Master_Result"), 0);
    // After the lost link the busy flag is cleared and the dialog can be closed again.
    EXPECT_FALSE(UploadBusy);
    EXPECT_TRUE(Form().btn_close->isEnabled());
    // Once it is back, the next upload stores both records.
    net.answer = nullptr;
    boxes.shown.clear();
    ASSERT_TRUE(Upload());
    EXPECT_EQ(Rows("Master_Result"), 2);
    EXPECT_TRUE(boxes.shown.empty()) << Boxes().join('\n').toStdString();
}

TEST_F(NetUpload, Model35FetchesEventsAndStoresThemWithTheE1Writer)
{
    MachineType = 35;
    net.data.model = 35;
    ASSERT_TRUE(Upload());
    EXPECT_EQ(net.Log(), kTwoRecordRequests);
    EXPECT_EQ(rows(QStringLiteral("select * from Master_Result where Machine_type = 35")).size(), 2u);
    // 121 events: 120 for one record and 1 for the other, the same totals as in the two-record
    // test.
    EXPECT_EQ(Rows("Event_QV4830_Struct"), 121);
}

TEST_F(NetUpload, Model40StoresItsSecondPassAsEthernetRecords)
{
    MachineType = 40;
    net.data.model = 40;
    net.data.records.resize(1);
    net.data.events.resize(1);
    int counts = 0;
    net.answer = [&](const QByteArray& body, int) -> std::optional<std::vector<QByteArray>> {
        // The second count request gets a reply of one record, and that record is an Ethernet
        // block record, so the log shows a second 06 pass. That pass fetches the record in two
        // pieces (07 … 00 and 07 … 01) and requests no events.
        if (body[0] == 6 && ++counts == 2) {
            // The second pass holds one Ethernet record.
            net.data.records = {
                parsetest::blockRecord(21, QStringLiteral("Ethernet"), 40000.5, 40000.75, 1200).bytes()};
            return std::vector<QByteArray>{linktest::hex("06 01 01 00")};
        }
        return std::nullopt;
    };
    ASSERT_TRUE(Upload());
    EXPECT_EQ(net.Log(),
              QStringLiteral("02 00 00 00 08 00 | 02 00 00 00 0B 00 | 02 00 00 00 06 00 | "
                             "04 00 00 00 07 00 00 00 | 04 00 00 00 0C 00 00 00 | 02 00 00 00 06 00 | "
                             "04 00 00 00 07 00 00 00 | 04 00 00 00 07 00 00 01 | 02 00 00 00 FE 01"));
    EXPECT_EQ(Rows("Master_Result"), 2);
    const auto ethernet = rows(
        QStringLiteral("select a.Machine_type, a.Test_start_time, d.s_function_type, length(d.r_result) as n"
                       " from Master_Result a join Detail_QV6620_Struct d on d.Bianh = a.Bianh"
                       " where a.record_Name = 'Ethernet'"));
    ASSERT_EQ(ethernet.size(), 1u);
    EXPECT_EQ(ethernet[0]["Machine_type"].toInt(), 40);
    EXPECT_EQ(ethernet[0]["Test_start_time"].toString(), QStringLiteral("2009-07-06 12:00:00"));
    EXPECT_EQ(ethernet[0]["s_function_type"].toInt(), 21);
    EXPECT_EQ(ethernet[0]["n"].toInt(), 1152);
    // The first three memo lines belong to the first pass, so only the second pass's lines are
    // compared.
    EXPECT_EQ(Memo().mid(3), (QStringList{QStringLiteral("Количество загуженных записей:1"),
                                          QStringLiteral("Это 0 записи, которые были загружены!"),
                                          QStringLiteral("Количество сохраненных записей:1")}));
    EXPECT_TRUE(Boxes().isEmpty()) << Boxes().join('\n').toStdString();
}

TEST_F(NetUpload, AFailureReplyIsAnsweredWithTheGoodbye)
{
    net.answer = [](const QByteArray& body, int) -> std::optional<std::vector<QByteArray>> {
        // The failure reply starts FF 00 and is padded with 41 zero bytes. The dialog shows device
        // error text 0, sends the goodbye and stores nothing.
        if (body[0] == 7)
            return std::vector<QByteArray>{linktest::hex("FF 00") + QByteArray(41, '\0')};
        return std::nullopt;
    };
    ASSERT_TRUE(Upload(true));
    EXPECT_EQ(net.LastRequest(), QStringLiteral("02 00 00 00 FE 01"));
    EXPECT_EQ(Form().panel_com_state->text(), TMscomm_global::DeviceErrorText(0));
    EXPECT_EQ(Rows("Master_Result"), 0);
}

TEST_F(NetUpload, EventDataPastItsBlockStopsTheUploadAndKeepsTheCompleteRecords)
{
    // The second record's event data never ends: its block overflows after 40 pieces.
    net.answer = [&](const QByteArray& body, int) -> std::optional<std::vector<QByteArray>> {
        if (body[0] == 12 && body[2] == 1) {
            // The piece's data length is 1024 and its last-piece flag sits right after the data;
            // clearing it makes every piece claim more follows. At 1024 bytes each, 40 pieces fill
            // the 40960-byte block and the 41st overflows it. The first record, already complete,
            // is still stored with its one event.
            QByteArray piece = net.Piece(12, 0, 0);
            piece[1028 + 2] = 0; // never the last
            piece[4] = 0;
            piece[5] = 4; // 1024 bytes
            return std::vector<QByteArray>{piece};
        }
        return std::nullopt;
    };
    ASSERT_TRUE(Upload());
    const QString reason = UploadStoppedText(QStringLiteral("Запись 2 длиннее 40960 байт"));
    EXPECT_EQ(Boxes(), QStringList{reason});
    EXPECT_EQ(Form().panel_com_state->text(), reason);
    EXPECT_EQ(Stored(), QStringList{QStringLiteral("20240507001 Line 1 1")});
    EXPECT_EQ(net.LastRequest(), QStringLiteral("02 00 00 00 FE 01"));
}

TEST_F(NetUpload, APieceLengthPastTheReplyStopsTheUpload)
{
    net.answer = [&](const QByteArray& body, int) -> std::optional<std::vector<QByteArray>> {
        if (body[0] == 7)
            return std::vector<QByteArray>{net.Piece(7, std::uint8_t(body[2]), 0, 1025)};
        return std::nullopt;
    };
    ASSERT_TRUE(Upload());
    EXPECT_EQ(Boxes(), QStringList{UploadStoppedText(QStringLiteral(
                           "в ответе указано 1025 байт данных, а ответ вмещает не более 1024"))});
    EXPECT_EQ(Rows("Master_Result"), 0);
}

TEST_F(NetUpload, AnotherModelBlocksTheUploadUntilTheDialogCloses)
{
    // The fake reports model 39, which is not the one the dialog expects. The upload stops in the
    // Blocked state, stays busy and keeps the upload button disabled while the dialog is open.
    net.data.model = 39;
    Form().btn_Upload->click();
    ASSERT_TRUE(RunUntil([&] { return !boxes.shown.empty(); }));
    EXPECT_EQ(boxes.shown[0].text, QStringLiteral("Неверная модель ПО прибора, сотрите часть ссылок!"));
    EXPECT_EQ(boxes.shown[0].caption, QStringLiteral("错误"));
    EXPECT_EQ(Form().Net->state(), TNetUpload::State::Blocked);
    EXPECT_TRUE(UploadBusy);
    EXPECT_FALSE(Form().btn_Upload->isEnabled());
}

TEST_F(NetUpload, NoRecordsSaysNullDataAndCloses)
{
    // With no records to fetch, a Null Data box is shown, the goodbye is sent and the dialog hides
    // itself.
    net.data.records.clear();
    Form().show();
    Form().btn_Upload->click();
    ASSERT_TRUE(RunUntil([&] { return !Form().isVisible(); }));
    EXPECT_EQ(Boxes(), QStringList{QStringLiteral("Null Data!")});
    EXPECT_EQ(boxes.shown[0].caption, QStringLiteral("Приглашение"));
    EXPECT_EQ(net.LastRequest(), QStringLiteral("02 00 00 00 FE 01"));
}

TEST_F(NetUpload, AReplyThatWasNotAskedForIsNotTaken)
{
    // The version request is answered with a record count: taken, it would
    // start fetching records.
    net.answer = [](const QByteArray& body, int) -> std::optional<std::vector<QByteArray>> {
        if (body[0] == 11)
            return std::vector<QByteArray>{linktest::hex("06 01 02 00")};
        return std::nullopt;
    };
    ASSERT_TRUE(Upload(true));
    // After the unexpected reply to 0B nothing further is asked for, and the upload ends with the
    // no-reply message.
    EXPECT_EQ(net.Log(), QStringLiteral("02 00 00 00 08 00 | 02 00 00 00 0B 00"));
    EXPECT_EQ(Boxes(), QStringList{QStringLiteral("Прибор не отвечает!")});
    EXPECT_EQ(Rows("Master_Result"), 0);
}

TEST_F(NetUpload, AShortRecordIsNamedAndNeverCompletedFromAnEarlierUpload)
{
    ASSERT_TRUE(Upload());
    ASSERT_EQ(Rows("Master_Result"), 2);
    // The second record now arrives with 390 of its 984 bytes, in the slot of the earlier one.
    Bytes cut = parsetest::handheldRecord("Short", 0, 41).bytes();
    cut.resize(390);
    net.data.records[1] = cut;
    ASSERT_TRUE(Upload());
    // The cut record is refused and the stored count stays at 2, so the row kept from the earlier
    // upload is not topped up with the cut bytes.
    EXPECT_EQ(Rows("Master_Result"), 2);
    EXPECT_EQ(Memo(), (QStringList{QStringLiteral("Количество загуженных записей:2"),
                                   QStringLiteral("Это 1 записи, которые были загружены!"),
                                   QStringLiteral("Количество сохраненных записей:0"),
                                   QStringLiteral("Запись 2 \"Short\" не сохранена: запись пришла не "
                                                  "полностью: 390 байт из 984")}));
}

// A bitmap file of the size: "BM", the size, then bytes of the fill.
std::vector<std::uint8_t> bitmap(std::uint32_t size, std::uint8_t fill)
{
    // Needs a size of at least six so that the "BM" mark and the four size bytes fit; the size is
    // stored little-endian at offset 2.
    std::vector<std::uint8_t> b(size, fill);
    b[0] = 'B';
    b[1] = 'M';
    qv::storeU32(b, 2, size, qv::Endian::Little);
    return b;
}

TEST_F(NetUpload, Model44StoresItsRecordsThenItsPictures)
{
    MachineType = 44;
    net.data.model = 44;
    parsetest::Package record(908);
    record.u8(0, 1).u8(1, 2).u64(33, 1).u64(41, 2);
    net.data.records = {record.bytes()};
    net.data.events.clear();
    // Two bitmaps, one longer than a piece, then a PNG file.
    std::vector<std::vector<std::uint8_t>> pictures{
        bitmap(1500, 7), bitmap(60, 9), {0x89, 'P', 'N', 'G', 13, 10, 26, 10, 0, 0, 0, 0, 0, 0}};
    net.answer = [&](const QByteArray& body, int) -> std::optional<std::vector<QByteArray>> {
        // The picture count request (16) is answered with a count of 3 (10 01 03 00).
        if (std::uint8_t(body[0]) == 16)
            return std::vector<QByteArray>{linktest::hex("10 01 03 00")};
        if (std::uint8_t(body[0]) != 17)
            return std::nullopt;
        const std::uint8_t picture = std::uint8_t(body[2]), piece = std::uint8_t(body[3]);
        const auto [bytes, last] = Handheld::Piece(pictures.at(picture), piece);
        // Reply layout: command 17, 1, picture index, piece index and a little-endian two-byte
        // length, then the data padded to 1024 bytes, then the last-piece flag and a zero. The
        // 1500-byte bitmap thus takes piece 0 with 1024 bytes and piece 1 with 476.
        QByteArray out;
        out.append(char(17)).append(char(1)).append(char(picture)).append(char(piece));
        out.append(char(bytes.size() & 0xFF)).append(char(bytes.size() >> 8));
        out.append(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
        out.append(QByteArray(1024 - qsizetype(bytes.size()), '\0'));
        out.append(char(last ? 1 : 0)).append('\0');
        return std::vector<QByteArray>{out};
    };
    ASSERT_TRUE(Upload());
    // The dialog is free again after the record pass; the pictures are stored after it.
    ASSERT_TRUE(RunUntil([&] { return Form().Net->state() == TNetUpload::State::Idle; }));
    EXPECT_EQ(net.Log(),
              QStringLiteral("02 00 00 00 08 00 | 02 00 00 00 0B 00 | 02 00 00 00 06 00 | "
                             "04 00 00 00 07 00 00 00 | 02 00 00 00 10 00 | 04 00 00 00 11 00 00 00 | "
                             "04 00 00 00 11 00 00 01 | 04 00 00 00 11 00 01 00 | "
                             "04 00 00 00 11 00 02 00 | 02 00 00 00 FE 01"));
    const auto master = rows(QStringLiteral("select * from Master_Result"));
    ASSERT_EQ(master.size(), 1u);
    EXPECT_EQ(master[0]["record_Name"].toString(), QStringLiteral("12") + QString(30, QLatin1Char('0')));
    EXPECT_EQ(master[0]["Test_start_time"].toString(), QStringLiteral("1"));
    EXPECT_EQ(Rows("Detail_QV8810_Struct"), 1);
    const auto stored = rows(QStringLiteral("select * from Detail_QV8810_Picture order by PictureName"));
    // Only the two bitmaps are stored, each byte for byte, and named _01 and _02 in order.
    ASSERT_EQ(stored.size(), 2u) << Boxes().join('\n').toStdString() << Memo().join('\n').toStdString();
    EXPECT_EQ(stored[0]["PictureData"].toByteArray(),
              QByteArray(reinterpret_cast<const char*>(pictures[0].data()), 1500));
    EXPECT_EQ(stored[1]["PictureData"].toByteArray(),
              QByteArray(reinterpret_cast<const char*>(pictures[1].data()), 60));
    EXPECT_TRUE(stored[0]["PictureName"].toString().endsWith(QStringLiteral("_01.bmp")));
    EXPECT_TRUE(stored[1]["PictureName"].toString().endsWith(QStringLiteral("_02.bmp")));
    // The PNG file is refused, and the user told.
    EXPECT_EQ(Boxes(), QStringList{QStringLiteral("Запись 3 не сохранена: картинка не в формате BMP")});
    EXPECT_EQ(Form().Net->state(), TNetUpload::State::Idle);
    EXPECT_FALSE(UploadBusy);
    EXPECT_TRUE(Form().btn_Upload->isEnabled());
}

} // namespace
