/*
 * Drives the upload dialog's serial path end to end against a scripted handheld on a
 * pseudo-terminal. Each test checks the requests sent, the rows stored, the message boxes, and the
 * dialog's final state. Each test starts from three records with event lists. Answer hooks replace
 * chosen replies by request index to inject silence, bad checksums, refusals and misdirected
 * pieces. Upload runs the event loop until the dialog is idle, and Upload(true) also lets the
 * virtual clock run so time-outs fire. SerialPieceByHand stops at the first record request and
 * feeds that piece by hand, to check how a partial frame is assembled against the clock.
 */
#include "upload_test_support.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>

#include <set>

using namespace uploadtest;

namespace {

class SerialUpload : public UploadTest {
  protected:
    void SetUp() override
    {
        UploadTest::SetUp();
        serial.data = ThreeRecords();
    }
    // Counts the rows of the named table in the test database.
    int Rows(const char* table) { return count(QString::fromLatin1(table)); }
};

TEST_F(SerialUpload, LongestStatesStayWholeInTheFixedWindow)
{
    Tfrm_upload_result f;
    f.show();
    // These are the longest status texts. Each must fit the panel's contents rectangle when
    // word-wrapped with the panel's own alignment.
    for (const char* state : {"Все отчеты получены, обработка успешно завершена!",
                              " Получен неверный пакет данных, отправлен запрос на повторную передачу...",
                              "Ошибка при приеме данных, отправлен запрос на повторную посылку!"}) {
        const QString text = QString::fromUtf8(state);
        f.SetStatus(text);
        // Activating the layout first makes the panel's geometry current before it is measured.
        f.layout()->activate();
        QLabel* panel = f.panel_com_state;
        const QRect room = panel->contentsRect();
        const QRect need =
            panel->fontMetrics().boundingRect(room, Qt::TextWordWrap | panel->alignment(), text);
        EXPECT_LE(need.width(), room.width()) << state;
        EXPECT_LE(need.height(), room.height()) << state;
        // The panel itself lies inside the window.
        EXPECT_TRUE(f.rect().contains(QRect(panel->mapTo(&f, QPoint(0, 0)), panel->size()))) << state;
    }
}

TEST_F(SerialUpload, ThreeRecordsWithTheirEventsLandThroughTheE1Writer)
{
    ASSERT_TRUE(Upload());
    // The log reads as follows. Identify (3), version (4) and count (32) come first. Then come one
    // record request per record, 33:record:piece, and then the event requests (34). Only record
    // 1's event list needs a second piece, 34:1:1.
    EXPECT_EQ(serial.Log(), QStringLiteral("3 4 32 33:0:0 33:1:0 33:2:0 34:0:0 34:1:0 34:1:1 34:2:0"));
    EXPECT_EQ(Memo(), (QStringList{QStringLiteral("Количество загуженных записей:3"),
                                   QStringLiteral("Это 0 записи, которые были загружены!"),
                                   QStringLiteral("Количество сохраненных записей:3")}));
    EXPECT_EQ(Rows("Master_Result"), 3);
    EXPECT_EQ(Rows("Detail_QV4830_Struct"), 3);
    // These are the event entries of the three lists: 1, 120 and 3.
    EXPECT_EQ(Rows("Event_QV4830_Struct"), 1 + 120 + 3);
    // The event list of the second record came in two pieces and is whole.
    EXPECT_EQ(GraphSlots.Lengths[1], 1200u);

    Tfrm_upload_result& f = Form();
    EXPECT_EQ(f.panel_com_state->text(), QStringLiteral("Все отчеты получены, обработка успешно завершена!"));
    EXPECT_EQ(f.progrs_upload->value(), 100);
    EXPECT_EQ(f.edt_upload_sum->text(), QStringLiteral("3"));
    EXPECT_EQ(f.edt_recv_sum->text(), QStringLiteral("3"));
    EXPECT_TRUE(f.btn_close->isEnabled());
    ASSERT_EQ(f.TreeV_Show_name->topLevelItemCount(), 1);
    QTreeWidgetItem* root = f.TreeV_Show_name->topLevelItem(0);
    EXPECT_EQ(root->text(0), QStringLiteral("Имя записи"));
    ASSERT_EQ(root->childCount(), 3);
    EXPECT_EQ(root->child(2)->text(0), QStringLiteral("Line 3"));
    // The first record as stored (slots are stored last first).
    EXPECT_EQ(f.edt_number->text(), QStringLiteral("20240507003"));
    EXPECT_EQ(f.edt_name->text(), QStringLiteral("Line 1"));
    EXPECT_EQ(f.edt_type->text(), QStringLiteral("VYRK-7340"));
    EXPECT_EQ(f.edt_start_time->text(), QStringLiteral("2011-03-05 09:01:02"));
    // This is the duration text for 3600 seconds, as in the DurationText table.
    EXPECT_EQ(f.edt_test_time->text(), QStringLiteral("01Ч"));
    // Choosing another record in the tree shows it.
    f.TreeV_Show_name->setCurrentItem(root->child(1));
    EXPECT_EQ(f.edt_name->text(), QStringLiteral("Line 2"));
    EXPECT_EQ(Ttest_machine_inf.SoftwareVer, QStringLiteral("0.0"));
    EXPECT_EQ(LinkState, 1);
    EXPECT_TRUE(boxes.shown.empty()) << Boxes().join('\n').toStdString();
    EXPECT_FALSE(f.Serial->MSCom_upload.isOpen());

    // The same records again are recognised as stored.
    serial.requests.clear();
    ASSERT_TRUE(Upload());
    EXPECT_EQ(Memo(), (QStringList{QStringLiteral("Количество загуженных записей:3"),
                                   QStringLiteral("Это 3 записи, которые были загружены!"),
                                   QStringLiteral("Количество сохраненных записей:0")}));
    EXPECT_EQ(Rows("Master_Result"), 3);
}

TEST_F(SerialUpload, NoRecordsEndsWithTheMessageAndTheButtonsBack)
{
    // With no records the count reply is 0, so no record or event request follows the count.
    serial.data.records.clear();
    ASSERT_TRUE(Upload());
    EXPECT_EQ(serial.Log(), QStringLiteral("3 4 32"));
    const QString text = QStringLiteral("В памяти приборов не сохранено отчетов о тестах!");
    EXPECT_EQ(Boxes(), QStringList{text});
    EXPECT_EQ(Form().panel_com_state->text(), text);
    EXPECT_TRUE(Form().btn_Upload->isEnabled());
    EXPECT_TRUE(Form().btn_close->isEnabled());
}

TEST_F(SerialUpload, TheThirdTimeOutOfOneUploadEndsIt)
{
    // Time-outs spread over different requests count together: the identify
    // request and the count request are lost once each, the version request
    // once more, and the third loss ends the upload.
    const std::set<int> lost = {0, 2, 4};
    // The index is the request's zero-based position in serial.requests. Returning an empty array
    // keeps the handheld silent for that request, and nullopt lets it answer normally.
    serial.answer = [&](const SerialRequest&, int index) -> std::optional<QByteArray> {
        if (lost.count(index))
            return QByteArray();
        return std::nullopt;
    };
    serial.data.records.clear();
    // Passing true lets the clock move, so the silent requests time out instead of waiting
    // forever.
    ASSERT_TRUE(Upload(true));
    EXPECT_EQ(serial.Log(), QStringLiteral("3 3 4 4 32"));
    const QString text = QStringLiteral("Прибор не отвечает!");
    EXPECT_EQ(Boxes(), QStringList{text});
    EXPECT_EQ(Form().panel_com_state->text(), text);
    EXPECT_FALSE(Form().Serial->MSCom_upload.isOpen());

    // A new upload has two resends again.
    serial.requests.clear();
    boxes.shown.clear();
    // Only the first two identify requests are lost here. The third one is answered, so two losses
    // within one upload are not enough to end it.
    const std::set<int> lostAgain = {0, 1};
    serial.answer = [&](const SerialRequest&, int index) -> std::optional<QByteArray> {
        if (lostAgain.count(index))
            return QByteArray();
        return std::nullopt;
    };
    ASSERT_TRUE(Upload(true));
    EXPECT_EQ(serial.Log(), QStringLiteral("3 3 3 4 32"));
    EXPECT_EQ(Boxes(), QStringList{QStringLiteral("В памяти приборов не сохранено отчетов о тестах!")});
}

TEST_F(SerialUpload, ASilentInstrumentIsAskedThreeTimes)
{
    // The handheld never answers. The log holds only identify requests, three of them, and the
    // upload ends before any version request.
    serial.answer = [](const SerialRequest&, int) -> std::optional<QByteArray> { return QByteArray(); };
    ASSERT_TRUE(Upload(true));
    EXPECT_EQ(serial.Log(), QStringLiteral("3 3 3"));
    EXPECT_EQ(Boxes(), QStringList{QStringLiteral("Прибор не отвечает!")});
}

TEST_F(SerialUpload, ThreeBadFramesInARowEndTheUpload)
{
    serial.answer = [](const SerialRequest& r, int) -> std::optional<QByteArray> {
        // Every reply echoes the request's command, but its checksum is off by one.
        return SerialFrame({r.command, 34}, false);
    };
    ASSERT_TRUE(Upload(true));
    EXPECT_EQ(serial.Log(), QStringLiteral("3 3 3"));
    const QString text = QStringLiteral(
        "Приняты три последовательных пакета данных с ошибками, проверьтеподключение к прибору!");
    EXPECT_EQ(Boxes(), QStringList{text});
    EXPECT_EQ(Form().panel_com_state->text(), text);
    EXPECT_EQ(Rows("Master_Result"), 0);
}

TEST_F(SerialUpload, AGoodFrameBetweenBadOnesStartsTheCountAgain)
{
    // Bad, good, bad, bad: two in a row only, so the upload goes on.
    serial.answer = [](const SerialRequest& r, int index) -> std::optional<QByteArray> {
        // Indices 0, 2 and 3 get bad frames. Each bad frame is followed by the same request sent
        // again, which is why 3 and 4 each appear twice.
        if (index == 0 || index == 2 || index == 3)
            return SerialFrame({r.command, 34}, false);
        return std::nullopt;
    };
    // Cutting the data to one record and one event list keeps the rest of the exchange short.
    serial.data.records.resize(1);
    serial.data.events.resize(1);
    ASSERT_TRUE(Upload(true));
    EXPECT_EQ(serial.Log(), QStringLiteral("3 3 4 4"));
    EXPECT_EQ(Boxes(), QStringList{QStringLiteral("Прибор не отвечает!")});
}

TEST_F(SerialUpload, ARefusalIsShownAndTheRequestSentAgain)
{
    serial.answer = [](const SerialRequest& r, int index) -> std::optional<QByteArray> {
        // The first count request, index 2, is answered with a command-1 frame. The dialog shows
        // this as the instrument's error message.
        if (r.command == 32 && index == 2)
            return SerialFrame({1, 6});
        return std::nullopt;
    };
    ASSERT_TRUE(Upload(true));
    // Only the start of the log is pinned: the refused count request is sent again, and identify
    // follows it.
    EXPECT_EQ(serial.Log().left(11), QStringLiteral("3 4 32 32 3"));
    EXPECT_EQ(Boxes(),
              QStringList{QStringLiteral("Получено <Сообщение об ошибке прибора>, код ошибки хранения!")});
    EXPECT_EQ(Rows("Master_Result"), 3);
}

TEST_F(SerialUpload, AReplyToAnotherRequestOrAnotherPieceIsNotTaken)
{
    // The first record request is answered with an identity reply, the second
    // with the piece of the first record; each is dropped and sent again.
    serial.answer = [this](const SerialRequest&, int index) -> std::optional<QByteArray> {
        if (index == 3)
            return SerialFrame({3, 34});
        if (index == 5)
            return SerialPiece(33, 0, 0, serial.data.records[0], true);
        return std::nullopt;
    };
    ASSERT_TRUE(Upload(true));
    EXPECT_EQ(serial.Log(),
              QStringLiteral("3 4 32 33:0:0 33:0:0 33:1:0 33:1:0 33:2:0 34:0:0 34:1:0 34:1:1 34:2:0"));
    EXPECT_TRUE(boxes.shown.empty()) << Boxes().join('\n').toStdString();
    EXPECT_EQ(Rows("Master_Result"), 3);
    // This is 124 = 1 + 120 + 3 event entries, the same as an upload without these swaps.
    EXPECT_EQ(Rows("Event_QV4830_Struct"), 124);
}

// The first record's piece is held back for the test to send by hand; the
// upload runs until it has asked for it.
class SerialPieceByHand : public SerialUpload {
  protected:
    void SetUp() override
    {
        SerialUpload::SetUp();
        // Index 3 is the first record request. Staying silent there leaves the test to send its
        // piece.
        serial.answer = [](const SerialRequest&, int index) -> std::optional<QByteArray> {
            if (index == 3)
                return QByteArray();
            return std::nullopt;
        };
        Form().btn_Upload->click();
        ASSERT_TRUE(RunUntil([&] { return serial.requests.size() == 4; }));
        ASSERT_EQ(serial.Log(), QStringLiteral("3 4 32 33:0:0"));
        // The piece is built just as the handheld's own reply would be, so only the timing of its
        // bytes differs.
        piece = SerialPiece(33, 0, 0, serial.data.records[0], true);
    }
    // Sends bytes of the piece and runs until the upload has read all of the
    // piece sent so far; the virtual clock stands still meanwhile.
    bool Send(const QByteArray& part)
    {
        serial.pty.write(part);
        sent += part.size();
        return linktest::waitFor(
            [&] {
                serial.Pump();
                return RawCount == sent || serial.requests.size() > 4;
            },
            5000);
    }
    // Runs until the condition holds; the virtual clock stands still.
    template <typename Cond> bool Until(Cond cond)
    {
        return linktest::waitFor(
            [&] {
                serial.Pump();
                return cond();
            },
            5000);
    }

    QByteArray piece;
    qsizetype sent = 0;
};

TEST_F(SerialPieceByHand, APieceInPartsIsTakenOnceWholeWhenItsEndByteArrives)
{
    // Four parts, 300 ms apart: the last brings the end byte 900 ms after the first.
    const qsizetype cut[] = {1, 700, 1500, piece.size()};
    qsizetype from = 0;
    for (qsizetype to : cut) {
        // There is no pause before the first part. The three 300 ms gaps add up to 900 ms, under
        // the 1200 ms limit.
        if (from > 0)
            clock.advance(std::chrono::milliseconds(300));
        ASSERT_TRUE(Send(piece.mid(from, to - from)));
        from = to;
        if (to < piece.size()) {
            // Not taken while its end byte is missing: no next request yet.
            EXPECT_EQ(serial.requests.size(), 4u) << "after " << to << " bytes";
            EXPECT_TRUE(Form().Serial->Pausing());
        }
    }
    // Taken at once, without the clock moving on to the 1200 ms mark (the
    // instrument answers the next requests at once).
    ASSERT_TRUE(Until([&] { return serial.requests.size() >= 5; }));
    EXPECT_TRUE(serial.Log().startsWith(QStringLiteral("3 4 32 33:0:0 33:1:0")))
        << serial.Log().toStdString();

    // The rest answers at once; the first record came whole and once.
    ASSERT_TRUE(RunUntil([&] { return !UploadBusy && form->btn_Upload->isEnabled(); }));
    EXPECT_EQ(serial.Log(), QStringLiteral("3 4 32 33:0:0 33:1:0 33:2:0 34:0:0 34:1:0 34:1:1 34:2:0"));
    EXPECT_TRUE(boxes.shown.empty()) << Boxes().join('\n').toStdString();
    EXPECT_EQ(Rows("Master_Result"), 3);
    EXPECT_EQ(rows(QStringLiteral("select * from Master_Result where record_Name = 'Line 1'")).size(), 1u);
    EXPECT_EQ(Rows("Detail_QV4830_Struct"), 3);
    EXPECT_EQ(Form().panel_com_state->text(),
              QStringLiteral("Все отчеты получены, обработка успешно завершена!"));
}

TEST_F(SerialPieceByHand, APieceWhoseEndByteNeverComesIsGivenUpAt1200msAndAskedForAgain)
{
    ASSERT_TRUE(Send(piece.left(600)));
    clock.advance(std::chrono::milliseconds(1100));
    // Starting at 600 and taking size - 601 bytes sends everything except the final FE byte.
    ASSERT_TRUE(Send(piece.mid(600, piece.size() - 601))); // all but the end byte
    EXPECT_EQ(serial.requests.size(), 4u);
    EXPECT_TRUE(Form().Serial->Pausing());
    // 1200 ms after its first byte the piece is read as it stands: still
    // incomplete, it is left to the reply time-out (3000 ms for this request).
    clock.advance(std::chrono::milliseconds(100));
    ASSERT_TRUE(Until([&] { return !Form().Serial->Pausing(); }));
    EXPECT_EQ(serial.requests.size(), 4u);
    // The upload is back waiting for a reply in the Records state, with no request sent again yet.
    EXPECT_EQ(Form().Serial->state(), TSerialUpload::State::Records);
    // Moving 3000 ms on lets the reply time-out fire, and the request for record 0's piece goes
    // out again.
    clock.advance(std::chrono::milliseconds(3000));
    ASSERT_TRUE(Until([&] { return serial.requests.size() == 5; }));
    EXPECT_EQ(serial.Log(), QStringLiteral("3 4 32 33:0:0 33:0:0"));

    // The piece sent again starts a frame of its own and the upload completes.
    ASSERT_TRUE(RunUntil([&] { return !UploadBusy && form->btn_Upload->isEnabled(); }));
    // Index 4 and later are answered normally, so the piece sent again arrives whole.
    EXPECT_EQ(serial.Log(), QStringLiteral("3 4 32 33:0:0 33:0:0 33:1:0 33:2:0 34:0:0 34:1:0 34:1:1 34:2:0"));
    EXPECT_TRUE(boxes.shown.empty()) << Boxes().join('\n').toStdString();
    EXPECT_EQ(Rows("Master_Result"), 3);
}

TEST_F(SerialUpload, AnotherModelOrARefusedModelIsNotUploaded)
{
    // The handheld reports 39, which differs from the chosen machine type. The upload stops after
    // the identify reply.
    serial.data.model = 39;
    ASSERT_TRUE(Upload());
    EXPECT_EQ(serial.Log(), QStringLiteral("3"));
    EXPECT_EQ(Boxes(), QStringList{QStringLiteral(
                           "Вы выбрали новый типа прибора, попытайтесь подключиться к прибору снова!")});

    // Model 24 answers, but the serial link does not upload its records.
    MachineType = 24;
    serial.data.model = 24;
    serial.requests.clear();
    boxes.shown.clear();
    ASSERT_TRUE(Upload());
    EXPECT_EQ(serial.Log(), QStringLiteral("3 4 32 33:0:0"));
    EXPECT_EQ(Boxes(), QStringList{QStringLiteral(
                           "ПО не совместимо с данными текущего прибора, свяжитесь с производителем!")});
    EXPECT_EQ(Form().panel_com_state->text(), QStringLiteral("Не опознан тип прибора!"));
    EXPECT_EQ(Rows("Master_Result"), 0);
}

TEST_F(SerialUpload, Model35RecordsAndEventsGoToTheE1Writer)
{
    // Model 35 is a records-then-events model in SerialKind, the same as 34.
    MachineType = 35;
    serial.data = ThreeRecords(35);
    ASSERT_TRUE(Upload());
    EXPECT_EQ(serial.Log(), QStringLiteral("3 4 32 33:0:0 33:1:0 33:2:0 34:0:0 34:1:0 34:1:1 34:2:0"));
    EXPECT_EQ(rows(QStringLiteral("select * from Master_Result where Machine_type = 35")).size(), 3u);
    EXPECT_EQ(Rows("Detail_QV4830_Struct"), 3);
    EXPECT_EQ(Rows("Event_QV4830_Struct"), 124);
}

TEST_F(SerialUpload, Model40AsksTheCountAgainAndStoresTheSecondPassAsEthernetRecords)
{
    // Model 40 is TwoPass in SerialKind. Cutting the data to one record and one event list keeps
    // the first pass short.
    MachineType = 40;
    serial.data = ThreeRecords(40);
    serial.data.records.resize(1);
    serial.data.events.resize(1);
    bool disabledBetweenPasses = false;
    bool secondPass = false;
    serial.answer = [&](const SerialRequest& r, int index) -> std::optional<QByteArray> {
        // Index 2 is the first count request, so any later count request belongs to the second
        // pass. That request reports 2 records, and the check records whether the dialog was still
        // busy with both buttons disabled at that moment.
        if (r.command == 32 && index > 2) {
            secondPass = true;
            disabledBetweenPasses =
                !form->btn_Upload->isEnabled() && !form->btn_close->isEnabled() && UploadBusy;
            return SerialFrame({32, 2});
        }
        // Second-pass record requests get block records named Ethernet n, which land in the QV6620
        // detail table.
        if (r.command == 33 && secondPass)
            return SerialPiece(
                33, r.record, 0,
                parsetest::blockRecord(2, QStringLiteral("Ethernet %1").arg(r.record + 1), 40000.5, 40000.75)
                    .bytes(),
                true);
        return std::nullopt;
    };
    ASSERT_TRUE(Upload());
    // The second pass asks for records only, with no event requests. The 3 master rows are 1 from
    // the first pass plus 2 from the second.
    EXPECT_EQ(serial.Log(), QStringLiteral("3 4 32 33:0:0 34:0:0 32 33:0:0 33:1:0"));
    EXPECT_TRUE(disabledBetweenPasses);
    EXPECT_EQ(Rows("Master_Result"), 3);
    EXPECT_EQ(Rows("Detail_QV6620_Struct"), 2);
    EXPECT_EQ(Memo(), (QStringList{QStringLiteral("Количество загуженных записей:1"),
                                   QStringLiteral("Это 0 записи, которые были загружены!"),
                                   QStringLiteral("Количество сохраненных записей:1"),
                                   QStringLiteral("Количество загуженных записей:2"),
                                   QStringLiteral("Это 0 записи, которые были загружены!"),
                                   QStringLiteral("Количество сохраненных записей:2")}))
        << Memo().join('\n').toStdString();
    EXPECT_TRUE(Boxes().isEmpty()) << Boxes().join('\n').toStdString();
    EXPECT_TRUE(Form().btn_Upload->isEnabled());
    EXPECT_FALSE(UploadBusy);
}

TEST_F(SerialUpload, MoreRecordsThanSlotsAreRefusedBeforeAnyIsFetched)
{
    serial.answer = [](const SerialRequest& r, int) -> std::optional<QByteArray> {
        // A count of 152 is refused before any record request. TooManyRecordsText builds the
        // expected message for it.
        if (r.command == 32)
            return SerialFrame({32, 152});
        return std::nullopt;
    };
    ASSERT_TRUE(Upload());
    EXPECT_EQ(serial.Log(), QStringLiteral("3 4 32"));
    EXPECT_EQ(Boxes(), QStringList{TooManyRecordsText(152)});
    EXPECT_EQ(Form().panel_com_state->text(), TooManyRecordsText(152));
}

// A piece reply of record 1 whose frame body (N) holds `held` data bytes while
// its length field says `claimed`; `tail` more bytes follow the frame's
// checksum inside the same wire frame.
QByteArray PieceWithShortBody(std::uint16_t claimed, std::size_t held, std::size_t tail)
{
    // N is the 6 body-head bytes (command, record, piece, last, two length bytes) plus the held
    // data bytes.
    const std::size_t n = 6 + held;
    // Start, FF, reserved FF FF, N; command 33, record 1, piece 0, last, L.
    Bytes f = {0xFD, 0xFF, 0xFF, 0xFF, std::uint8_t(n >> 8), std::uint8_t(n & 0xFF)};
    f.insert(f.end(), {33, 1, 0, 1, std::uint8_t(claimed >> 8), std::uint8_t(claimed & 0xFF)});
    // This makes 6 frame-head bytes, 6 body-head bytes and the held data, with the data filled
    // with 0x11.
    f.resize(12 + held, 0x11);
    // The checksum is the low byte of the sum of every byte after the start byte, the same rule
    // SerialFrame uses.
    unsigned sum = 0;
    for (std::size_t i = 1; i < f.size(); ++i)
        sum += f[i];
    f.push_back(std::uint8_t(sum));
    // The tail bytes (0x22) follow the checksum, still before the wire frame's closing FE.
    f.resize(f.size() + tail, 0x22);
    QByteArray wire;
    wire.append(char(f[0])).append(char(f[1]));
    // Every byte after the first two travels as two bytes, the high nibble and then the low
    // nibble, as in SerialFrame.
    for (std::size_t i = 2; i < f.size(); ++i)
        wire.append(char(f[i] >> 4)).append(char(f[i] & 0x0F));
    wire.append(char(0xFE));
    return wire;
}

TEST_F(SerialUpload, APieceLengthPastItsOwnFrameIsABadFrame)
{
    const Bytes record = parsetest::handheldRecord("Long").bytes();
    const struct {
        const char* what;
        QByteArray reply;
    } cases[] = {
        {"more than the frame's 1024 data bytes", SerialPiece(33, 1, 0, record, true, 2000)},
        {"N holds 390 data bytes, the checksum and 600 more bytes follow", PieceWithShortBody(984, 390, 600)},
        {"two frames in one read", PieceWithShortBody(984, 10, 0) + SerialPiece(33, 1, 0, record, true)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Requests and boxes are reset per case. Nothing is stored in any case, so the database
        // needs no reset.
        serial.requests.clear();
        boxes.shown.clear();
        serial.answer = [&](const SerialRequest& r, int) -> std::optional<QByteArray> {
            if (r.command == 33 && r.record == 1)
                return c.reply;
            return std::nullopt;
        };
        ASSERT_TRUE(Upload(true));
        // Each is asked for again, as a wrong checksum is; the third ends the upload.
        EXPECT_EQ(serial.Log(), QStringLiteral("3 4 32 33:0:0 33:1:0 33:1:0 33:1:0"));
        const QString text = QStringLiteral(
            "Приняты три последовательных пакета данных с ошибками, проверьтеподключение к прибору!");
        EXPECT_EQ(Boxes(), QStringList{text});
        EXPECT_EQ(Form().panel_com_state->text(), text);
        EXPECT_EQ(Rows("Master_Result"), 0);
        EXPECT_FALSE(Form().Serial->MSCom_upload.isOpen());
    }
}

TEST_F(SerialUpload, AShortRecordIsNamedAndNeverCompletedFromAnEarlierUpload)
{
    ASSERT_TRUE(Upload());
    ASSERT_EQ(Rows("Master_Result"), 3);
    // The next upload: a new first record, the second as before, and a third
    // that arrives with 390 of its 984 bytes, in the slot of the earlier third.
    serial.data.records[0] = parsetest::handheldRecord("New 1", 0, 40).bytes();
    Bytes cut = parsetest::handheldRecord("Short", 0, 41).bytes();
    // Keeping 390 of the record's 984 bytes gives the byte counts that the memo line reports.
    cut.resize(390);
    serial.data.records[2] = cut;
    ASSERT_TRUE(Upload());
    // This is 4 = the 3 earlier rows plus New 1. Short is not stored and is not filled in from the
    // earlier third record.
    EXPECT_EQ(Rows("Master_Result"), 4);
    EXPECT_TRUE(rows(QStringLiteral("select * from Master_Result where record_Name = 'Short'")).empty());
    EXPECT_EQ(Memo(), (QStringList{QStringLiteral("Количество загуженных записей:3"),
                                   QStringLiteral("Это 1 записи, которые были загружены!"),
                                   QStringLiteral("Количество сохраненных записей:1"),
                                   QStringLiteral("Запись 3 \"Short\" не сохранена: запись пришла не "
                                                  "полностью: 390 байт из 984")}));
    EXPECT_EQ(
        Form().panel_com_state->text(),
        QStringLiteral("Не удалось сохранить загруженных записей: 1; причины указаны в списке результатов."));
}

TEST_F(SerialUpload, ClosingDuringAnUploadAsksFirst)
{
    // A silent handheld keeps the upload busy, so reject reaches the confirmation box.
    serial.answer = [](const SerialRequest&, int) -> std::optional<QByteArray> { return QByteArray(); };
    Form().show();
    Form().btn_Upload->click();
    ASSERT_TRUE(UploadBusy);
    // The first answer (Cancel) keeps the dialog open. The second (Ok) closes it, stops the upload
    // and closes the port.
    boxes.answers = {qv::IdCancel, qv::IdOk};
    Form().reject();
    EXPECT_TRUE(Form().isVisible());
    Form().reject();
    EXPECT_FALSE(Form().isVisible());
    EXPECT_FALSE(UploadBusy);
    EXPECT_FALSE(Form().Serial->MSCom_upload.isOpen());
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(boxes.shown[0].text, QStringLiteral("Вы уверены в остановке загрузки?"));
    EXPECT_EQ(boxes.shown[0].flags, 0x2021u);
}

TEST_F(SerialUpload, AMalformedPieceClosesTheDialogWithTheMessage)
{
    serial.answer = [](const SerialRequest& r, int) -> std::optional<QByteArray> {
        // This is a frame with a good checksum but only two body bytes, so it cannot be read as a
        // piece.
        if (r.command == 33)
            return SerialFrame({33, 0}); // a valid frame too short for a piece
        return std::nullopt;
    };
    Form().show();
    Form().btn_Upload->click();
    // The dialog closes itself, with no reject from the test.
    ASSERT_TRUE(RunUntil([&] { return !Form().isVisible(); }));
    EXPECT_EQ(Boxes(), QStringList{QStringLiteral("接收数据出现异常，请关闭此窗口后重试")});
    EXPECT_FALSE(UploadBusy);
    EXPECT_EQ(Rows("Master_Result"), 0);
}

TEST_F(SerialUpload, APortThatDoesNotOpenEndsTheUploadAtOnce)
{
    // The port table maps only port 3, so port 4 has no device path. The port fails to open and no
    // request is written.
    ComPortNo = 4; // no device behind it
    ASSERT_TRUE(Upload());
    EXPECT_EQ(Boxes(), QStringList{QStringLiteral("Не удалось открыть COM порт!")});
    EXPECT_TRUE(serial.requests.empty());
}

TEST_F(SerialUpload, EscapeClosesAndF1WithoutHelpSaysSo)
{
    Form().show();
    // No help file has been created in this test, so F1 finds nothing to open.
    QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QApplication::sendEvent(&Form(), &f1);
    // The message names the file that is missing.
    EXPECT_EQ(Boxes(), QStringList{QStringLiteral("Ненайдена страница рукводства.\n") +
                                   QDir::toNativeSeparators(qv::homePath(QStringLiteral("help/help.chm")))});
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&Form(), &esc);
    EXPECT_FALSE(Form().isVisible());
}

TEST_F(SerialUpload, F1OpensTheHelpFileBesideTheProgramInTheDesktopsViewer)
{
    // The help file is created under the program's home, at the path F1 looks for.
    ASSERT_TRUE(QDir(qv::appHome()).mkpath(QStringLiteral("help")));
    const QString file = qv::homePath(QStringLiteral("help/help.chm"));
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("ITSF");
    }
    UrlCatcher viewer;
    // File URLs are routed to UrlCatcher::open instead of the desktop viewer. The handler is
    // removed again before the checks, so it does not outlive the test.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &viewer, "open");
    Form().show();
    QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QApplication::sendEvent(&Form(), &f1);
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    EXPECT_EQ(viewer.urls, QList<QUrl>{QUrl::fromLocalFile(file)});
    EXPECT_TRUE(boxes.shown.empty()) << Boxes().join('\n').toStdString();
}

} // namespace
