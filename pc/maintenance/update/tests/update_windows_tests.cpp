/*
 * Exercises the two update windows, TFrm_Update4710 and TFrm_WinceUpdate, through their file
 * choice, start and close paths, with message boxes captured by a qv::MessageRecorder instead of
 * being shown. Which file names a window accepts depends on the globals MachineType and
 * ConnectType, which each test sets before the calls they govern. The Wince tests start the
 * window's Transfer straight at a local TcpHandheld and drive time with a ClockDriver until the
 * window hides or the transfer ends. SetUp picks Russian texts and TearDown clears the language
 * and the link state.
 */
#include "transfer_test_support.h"
#include "u_update_windows.h"

#include "message_box.h"
#include "DataFunc.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace transfertest;

namespace {

class UpdateWindowTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        LanguageName = QStringLiteral("RUSSIAN");
    }
    void TearDown() override
    {
        ResetLinkState();
        LanguageName.clear();
    }
    QStringList Boxes() const
    {
        // Texts of every box shown so far, in order, for comparing with whole lists.
        QStringList out;
        for (const qv::MessageRequest& m : boxes.shown)
            out << m.text;
        return out;
    }
    QString Touch(const QString& name, int size = 10) { return WriteFile(dir, name, size); }

    QTemporaryDir dir;
    qv::MessageRecorder boxes;
};

TEST_F(UpdateWindowTest, Update4710NameRulesPerModel)
{
    // Model 17 accepts an executable named like 10_V3A.exe in either case and refuses one letter
    // fewer or one more.
    MachineType = 17;
    {
        TFrm_Update4710 w;
        EXPECT_TRUE(w.ChooseExe(Touch("10_V3A.exe")));
        EXPECT_FALSE(w.ChooseExe(Touch("10_V3.EXE")));
        EXPECT_FALSE(w.ChooseExe(Touch("10_V3AB.EXE")));
        EXPECT_EQ(Boxes(), QStringList({"Ошибка в имени файла!", "Ошибка в имени файла!"}));
        // A refused choice leaves the field holding the earlier accepted path.
        EXPECT_TRUE(w.edt_exeFile->text().endsWith("10_V3A.exe")) << "a refused choice keeps the accepted one";
        w.chk_exe->setChecked(true);
        const auto files = w.Files();
        ASSERT_EQ(files.size(), 1u);
        // Files() sends the executable under a fixed name, whatever the chosen file was called.
        EXPECT_EQ(files[0].Name, QByteArray("QVUPDATE.EXE"));
        EXPECT_EQ(files[0].Type, 1);
    }
    MachineType = 24;
    {
        TFrm_Update4710 w;
        EXPECT_TRUE(w.ChooseDb(Touch("qv4765.SDF")));
        w.chk_db->setChecked(true);
        const auto files = w.Files();
        ASSERT_EQ(files.size(), 1u);
        // The database name is sent with an upper-case stem and lower-case extension, here
        // QV4765.sdf from qv4765.SDF.
        EXPECT_EQ(files[0].Name, QByteArray("QV4765.sdf"));
        EXPECT_EQ(files[0].Type, 4);
    }
    MachineType = 28;
    {
        TFrm_Update4710 w;
        // Model 28 refuses the executable and database names that 17 and 24 accept, but takes the
        // library file, sent lower case as type 6.
        EXPECT_FALSE(w.ChooseExe(Touch("10_V3A.exe")));
        EXPECT_FALSE(w.ChooseDb(Touch("qv4710.sdf")));
        EXPECT_TRUE(w.ChooseDsp(Touch("DMM.DLL")));
        w.chk_dsp->setChecked(true);
        const auto files = w.Files();
        ASSERT_EQ(files.size(), 1u);
        EXPECT_EQ(files[0].Name, QByteArray("dmm.dll"));
        EXPECT_EQ(files[0].Type, 6);
    }
}

TEST_F(UpdateWindowTest, LibraryRowHiddenAndButtonsHigherForSomeModels)
{
    MachineType = 28;
    // Built for model 28, where the library row is present, as the reference for button heights.
    TFrm_Update4710 shown;
    for (int model : {17, 24, 100}) {
        MachineType = std::uint8_t(model);
        TFrm_Update4710 w;
        w.show();
        EXPECT_FALSE(w.chk_dsp->isVisible()) << model;
        EXPECT_FALSE(w.edt_dspFile->isVisible()) << model;
        // Hiding the row lifts both buttons by 22 pixels.
        EXPECT_EQ(w.btnUpdate->y(), shown.btnUpdate->y() - 22) << model;
        EXPECT_EQ(w.btnClose->y(), shown.btnClose->y() - 22) << model;
    }
}

TEST_F(UpdateWindowTest, StartWithNothingToSend)
{
    MachineType = 17;
    ConnectType = 2;
    TFrm_Update4710 w;
    w.chk_exe->setChecked(true); // ticked, but no file chosen
    // Update with a ticked box but no file gives the nothing-to-update box and leaves the window
    // idle with the button enabled.
    w.btnUpdateClick();
    EXPECT_EQ(Boxes(), QStringList{"Нет документов, нуждающихся в обновлении."});
    EXPECT_EQ(w.BusyState(), 0);
    EXPECT_TRUE(w.btnUpdate->isEnabled());

    TFrm_WinceUpdate wince;
    // The Wince window with no file chosen gives its own box.
    wince.btnUpdateClick();
    EXPECT_EQ(Boxes().back(), "Не выбран файл для обновления, пожалуйста выберите хотя бы один файл!");
}

TEST_F(UpdateWindowTest, WinceRefusesNamesThatDoNotFit)
{
    ConnectType = 0;
    TFrm_WinceUpdate w;
    // Under ConnectType 0 one name of 16 characters refuses the whole choice, leaving the list
    // empty; under 2 the same pair is taken.
    EXPECT_FALSE(w.ChooseFiles({Touch("a.bin"), Touch("sixteen_chars.xx")}));
    EXPECT_TRUE(w.FileList().isEmpty());
    ConnectType = 2;
    EXPECT_TRUE(w.ChooseFiles({Touch("a.bin"), Touch("sixteen_chars.xx")}));
    EXPECT_EQ(w.FileList().size(), 2);
    // A name with characters that cannot be sent is refused even under ConnectType 2.
    EXPECT_FALSE(w.ChooseFiles({Touch(QString::fromUtf8("文件.bin"))}));
    EXPECT_EQ(w.FileList().size(), 2) << "a refused choice keeps the previous one";
}

TEST_F(UpdateWindowTest, WinceOverTcpSendsAndClosesAndAFailureIsReportedOnClose)
{
    ClockDriver driver;
    MachineType = 34;
    ConnectType = 2;
    InstrumentIP = QStringLiteral("127.0.0.1");
    {
        TcpHandheld peer([](const QByteArray& b) { return Cooperative(b, 34); });
        TFrm_WinceUpdate w;
        // Stops the window's own transfer before the test starts one aimed at the peer.
        w.Transfer.Stop();
        ASSERT_TRUE(w.ChooseFiles({Touch("one.bin", 3000), Touch("two.bin", 0)}));
        // The configured port is the program's; the test's peer listens elsewhere.
        w.SetIdle(false);
        w.Transfer.StartTcp({{w.FileList()[0], "one.bin", 1, {}, 500}, {w.FileList()[1], "two.bin", 1, {}, 500}},
                            InstrumentIP, peer.Port());
        w.show();
        // On success the window hides itself; two files mean two headers at the peer.
        ASSERT_TRUE(driver.RunUntil([&] { return !w.isVisible(); }));
        EXPECT_EQ(Boxes(), QStringList{"Обновление удачно завершено."});
        int headers = 0;
        for (const QByteArray& b : peer.bodies)
            headers += b[0] == 9;
        EXPECT_EQ(headers, 2);
    }
    boxes.shown.clear();
    {
        TcpHandheld peer([](const QByteArray& b) {
            // Pieces go unanswered, so the transfer fails after the header.
            return b[0] == 10 ? std::vector<QByteArray>{} : Cooperative(b, 34);
        });
        TFrm_WinceUpdate w;
        ASSERT_TRUE(w.ChooseFiles({Touch("three.bin", 5000)}));
        w.SetIdle(false);
        w.Transfer.StartTcp({{w.FileList()[0], "three.bin", 1, {}, 500}}, InstrumentIP, peer.Port());
        w.show();
        ASSERT_TRUE(driver.RunUntil([&] { return !w.Transfer.Busy(); }));
        EXPECT_EQ(Boxes(), QStringList{"Прибор не отвечает!"});
        // After the failure the window clears the file field and enables file choice again.
        EXPECT_TRUE(w.edt_File->text().isEmpty());
        EXPECT_TRUE(w.btnExeFile->isEnabled());
        w.close();
        // Closing after a failed update adds a failure box.
        EXPECT_EQ(Boxes().back(), "Обновление неудачно. Проверьте прибор!");
    }
}

TEST_F(UpdateWindowTest, ClosingMidTransferLeavesNothingRunning)
{
    ClockDriver driver;
    MachineType = 34;
    ConnectType = 2;
    TcpHandheld peer([](const QByteArray& b) { return b[0] == 10 ? std::vector<QByteArray>{} : Cooperative(b, 34); });
    auto w = std::make_unique<TFrm_WinceUpdate>();
    ASSERT_TRUE(w->ChooseFiles({Touch("four.bin", 5000)}));
    w->SetIdle(false); // what btnUpdateClick does before it connects
    w->Transfer.StartTcp({{w->FileList()[0], "four.bin", 1, {}, 500}}, QStringLiteral("127.0.0.1"), peer.Port());
    w->show();
    // Four bodies mean at least one piece is out, so the close comes mid-transfer.
    ASSERT_TRUE(driver.RunUntil([&] { return peer.bodies.size() >= 4; }));
    // Queues the Yes answer that the close confirmation will take.
    boxes.answers.push_back(qv::IdYes);
    w->btnCloseClick();
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(Boxes(), QStringList{"Обновление в процессе, будьте осторожны, Вы уверены в остановке обновления этой программы?"});
    // Confirming the close stops the reply timer before the window is destroyed.
    EXPECT_FALSE(w->Transfer.ReplyTimer.isActive());
    w.reset();
    // After destruction the peer still gets the final body and the connection closes; 10 s later
    // no further box has appeared.
    ASSERT_TRUE(driver.RunUntil([&] { return peer.closed; }));
    EXPECT_EQ(linktest::spaced(peer.bodies.back()), "FE 01");
    driver.RunUntil([] { return false; }, 10000);
    EXPECT_EQ(Boxes().size(), 1);
}

} // namespace
