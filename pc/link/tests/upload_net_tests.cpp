#include "upload_test_support.h"

using namespace uploadtest;

namespace {

class NetUpload : public UploadTest {
  protected:
    void SetUp() override
    {
        UploadTest::SetUp();
        ConnectType = 2;
        net.data = ThreeRecords();
        net.data.records.resize(2);
        net.data.events.resize(2);
    }
    int Rows(const char* table) { return count(QString::fromLatin1(table)); }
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
    EXPECT_EQ(Ttest_machine_inf.SoftwareVer, QStringLiteral("1.0"));
    EXPECT_EQ(ByteOrder, 2);
    EXPECT_TRUE(boxes.shown.empty()) << Boxes().join('\n').toStdString();
    EXPECT_EQ(Form().Net->Socket().state(), QAbstractSocket::UnconnectedState);
}

TEST_F(NetUpload, RepliesInSevenSegmentsAreReadLikeWholeOnes)
{
    net.segments = 7;
    ASSERT_TRUE(Upload());
    EXPECT_EQ(net.Log(), kTwoRecordRequests);
    EXPECT_EQ(Stored(), (QStringList{QStringLiteral("20240507001 Line 2 120"),
                                     QStringLiteral("20240507002 Line 1 1")}));
    EXPECT_TRUE(boxes.shown.empty()) << Boxes().join('\n').toStdString();
}

TEST_F(NetUpload, ACountOf256IsRefusedNotReadAsNone)
{
    net.answer = [](const QByteArray& body, int) -> std::optional<std::vector<QByteArray>> {
        if (body[0] == 6)
            return std::vector<QByteArray>{linktest::hex("06 01 00 01")};
        return std::nullopt;
    };
    ASSERT_TRUE(Upload());
    EXPECT_EQ(net.Log(), QStringLiteral("02 00 00 00 08 00 | 02 00 00 00 0B 00 | 02 00 00 00 06 00 | "
                                        "02 00 00 00 FE 01"));
    EXPECT_EQ(Boxes(), QStringList{TooManyRecordsText(256)});
    EXPECT_TRUE(Form().btn_Upload->isEnabled());
}

TEST_F(NetUpload, ATimeOutEndsTheUploadWithoutResending)
{
    net.answer = [](const QByteArray& body, int) -> std::optional<std::vector<QByteArray>> {
        if (body[0] == 7 && body[2] == 1)
            return std::vector<QByteArray>{};
        return std::nullopt;
    };
    ASSERT_TRUE(Upload(true));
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
        QTcpServer closed; // a port that nobody serves after this
        ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
        port = closed.serverPort();
    }
    Form().Net->Port = port;
    ASSERT_TRUE(Upload(true));
    EXPECT_TRUE(Form().panel_com_state->text().startsWith(QStringLiteral("Socket:#")) ||
                Form().panel_com_state->text() == QStringLiteral("Прибор не отвечает!"))
        << Form().panel_com_state->text().toStdString();
}

TEST_F(NetUpload, TheInstrumentGoingAwayMidUploadIsALostLink)
{
    // It answers the first record, then closes instead of sending the second.
    net.answer = [&](const QByteArray& body, int) -> std::optional<std::vector<QByteArray>> {
        if (body[0] == 7 && body[2] == 1) {
            net.Close();
            return std::vector<QByteArray>{};
        }
        return std::nullopt;
    };
    ASSERT_TRUE(Upload());
    EXPECT_EQ(Boxes(), QStringList{LostLinkText()});
    EXPECT_EQ(Form().panel_com_state->text(), LostLinkText());
    EXPECT_EQ(Rows("Master_Result"), 0);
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
    EXPECT_EQ(Rows("Event_QV4830_Struct"), 121);
}

TEST_F(NetUpload, Model40RunsASecondPassThatIsReportedNotStored)
{
    MachineType = 40;
    net.data.model = 40;
    net.data.records.resize(1);
    net.data.events.resize(1);
    int counts = 0;
    net.answer = [&](const QByteArray& body, int) -> std::optional<std::vector<QByteArray>> {
        if (body[0] == 6 && ++counts == 2)
            return std::vector<QByteArray>{linktest::hex("06 01 01 00")};
        return std::nullopt;
    };
    ASSERT_TRUE(Upload());
    EXPECT_EQ(net.Log(),
              QStringLiteral("02 00 00 00 08 00 | 02 00 00 00 0B 00 | 02 00 00 00 06 00 | "
                             "04 00 00 00 07 00 00 00 | 04 00 00 00 0C 00 00 00 | 02 00 00 00 06 00 | "
                             "04 00 00 00 07 00 00 00 | 02 00 00 00 FE 01"));
    EXPECT_EQ(Rows("Master_Result"), 1);
    EXPECT_EQ(Memo().mid(3),
              (QStringList{QStringLiteral("Количество загуженных записей:1"),
                           QStringLiteral("Записи не сохранены (1): программа не умеет сохранять записи "
                                          "приборов модели 40."),
                           QStringLiteral("Количество сохраненных записей:0")}));
}

TEST_F(NetUpload, AFailureReplyIsAnsweredWithTheGoodbye)
{
    net.answer = [](const QByteArray& body, int) -> std::optional<std::vector<QByteArray>> {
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
    EXPECT_EQ(Rows("Master_Result"), 2);
    EXPECT_EQ(Memo(), (QStringList{QStringLiteral("Количество загуженных записей:2"),
                                   QStringLiteral("Это 1 записи, которые были загружены!"),
                                   QStringLiteral("Количество сохраненных записей:0"),
                                   QStringLiteral("Запись 2 \"Short\" не сохранена: запись пришла не "
                                                  "полностью: 390 байт из 984")}));
}

TEST_F(NetUpload, AnUploadEndedByItsRecordStageStartsNoPictureStage)
{
    // Model 44 records have no writer in this program: the record stage ends the upload.
    MachineType = 44;
    net.data.model = 44;
    net.data.records.resize(1);
    ASSERT_TRUE(Upload());
    EXPECT_EQ(net.Log(), QStringLiteral("02 00 00 00 08 00 | 02 00 00 00 0B 00 | 02 00 00 00 06 00 | "
                                        "04 00 00 00 07 00 00 00 | 02 00 00 00 FE 01"));
    EXPECT_EQ(Boxes(), QStringList{QStringLiteral(
                           "ПО не совместимо с данными текущего прибора, свяжитесь с производителем!")});
    EXPECT_EQ(Form().Net->state(), TNetUpload::State::Idle);
    EXPECT_FALSE(UploadBusy);
    EXPECT_TRUE(Form().btn_Upload->isEnabled());
}

} // namespace
