/*
 * Google tests for the Tfrm_updatesoft update wizard and the helpers it uses. The fixture runs
 * each test against a fresh temporary app home, a created data module, reset shared wizard State()
 * and main-window hooks that record into `status` and `updateCommand`. The stateless tests check
 * frame bytes, image-name parsing, dialog filters and the table of differences between the three
 * wizard variants. The windowed tests run real update sequences against FakeBootLoader, whose
 * script decides how each request is answered. ClockDriver runs them until a condition holds or a
 * time limit passes, and MessageRecorder collects every message box. MouseLockTest adds a click
 * probe to check that input is blocked while an update runs.
 */
#include "bootloader_fake.h"
#include "u_updatesoft.h"

#include "DataFunc.h"
#include "app_home.h"
#include "main_window_commands.h"
#include "message_box.h"
#include "sql_query.h"
#include "u_dm_comm.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

#include <gtest/gtest.h>

using namespace transfertest;
using bootfake::FakeBootLoader;
using linktest::hex;
using linktest::spaced;

namespace {

class UpdatesoftTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        // Both checks must pass before anything else. An ASSERT in SetUp ends the test before its
        // body runs.
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(boot.ok());
        // Each test gets its own empty home directory, so nothing from another test or from the
        // machine leaks in.
        qv::setAppHome(dir.path());
        dm.DataModuleCreate();
        dm_comm = &dm;
        // This is the one machine type row these tests add to Code_Def. The identification test
        // reads its model from the database, and a code the table lacks gives the database error
        // checked there.
        qv::SqlQuery(
            dm.cnnQuorvanePro,
            QStringLiteral("insert into Code_Def(Table_Name, Field_Name, Field_Value, Chinese_desc, "
                           "english_desc, OEM_Factory) values ('Machine_Type_Info', '77', 'QV/4830', "
                           "'QV4830 slash', 'QV4830 slash', '0')"))
            .exec();
        // These globals are read by the window. The expected texts below are the Russian ones, so
        // LanguageName must be RUSSIAN.
        LanguageName = QStringLiteral("RUSSIAN");
        ProtocolType = 32;
        OemFactoryNo = 0;
        // State() is one static object shared by every window and every test. Resetting it keeps
        // ModelId and UpdateStep from an earlier test out of this one.
        Tfrm_updatesoft::State() = {};
        // Both hooks capture `this`, so TearDown must clear them before the fixture is destroyed.
        MainWindowCommands().SetStatusText = [this](int panel, const QString& text) { status[panel] = text; };
        MainWindowCommands().SetUpdateCommandEnabled = [this](bool on) { updateCommand = on; };
    }
    void TearDown() override
    {
        // Clearing the hooks here keeps later code from calling lambdas whose fixture no longer
        // exists.
        MainWindowCommands() = {};
        ResetLinkState();
        LanguageName.clear();
        dm_comm = nullptr;
    }
    // Creates a window for a given link state, with its serial port aimed at the fake boot loader.
    std::unique_ptr<Tfrm_updatesoft> Window(int linkState)
    {
        // LinkState is set before construction because it picks the first page: 1 opens on
        // readmachine_page and 2 on readfile_page, as the tests below check.
        LinkState = linkState;
        auto w = std::make_unique<Tfrm_updatesoft>();
        w->MSCom_updatesoft.setDevicePath(boot.Path());
        return w;
    }
    // Writes a file of `size` bytes in which the byte at offset n is n % 256, and returns its
    // path. The block tests rely on this to tell from the data alone which file offset a frame
    // carries.
    QString Image(const QString& name, int size)
    {
        QFile f(dir.filePath(name));
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        QByteArray data(size, '\0');
        for (int i = 0; i < size; ++i)
            data[i] = char(i % 256);
        f.write(data);
        return f.fileName();
    }
    // Chooses the image and starts the update from the programming page.
    void Start(Tfrm_updatesoft& w, const QString& path)
    {
        // This ASSERT only returns from Start. The test keeps running but is already marked as
        // failed.
        ASSERT_TRUE(w.ChooseFile(path));
        w.ShowPage(QStringLiteral("writeflash_page"));
        w.Btn_start_updateClick();
    }
    // Returns only the texts of the recorded message boxes, in the order they were shown.
    QStringList Boxes() const
    {
        QStringList out;
        for (const qv::MessageRequest& m : boxes.shown)
            out << m.text;
        return out;
    }
    QString OperState(const Tfrm_updatesoft& w) const { return w.Redt_oper_state->toPlainText(); }

    QTemporaryDir dir;
    Tdm_comm dm;
    // Runs the event loop up to a time limit in ms. Its Clock() is what the timing checks measure
    // against.
    ClockDriver driver;
    FakeBootLoader boot;
    // Records every message box in `shown`. Its `answers` list supplies the buttons that queries
    // return, as in the close test.
    qv::MessageRecorder boxes;
    // Maps each status panel number to the last text set on it.
    std::map<int, QString> status;
    // Stays empty until the window calls the hook, so comparing it with false proves the hook was
    // called with false.
    std::optional<bool> updateCommand;
};

// Checks the request frames byte for byte, and the 16-bit word sum.
TEST(UpdatesoftFrames, LayoutOfTheRequests)
{
    EXPECT_EQ(spaced(EraseFrame(0, 511)), "FD FF 00 00 00 07 11 11 11 00 00 01 FF FF FE");
    EXPECT_EQ(spaced(BlockFrame(0, hex("01 02 03"))),
              "FD FF 00 00 00 12 12 00 00 00 00 00 03 01 02 03 FF FE");
    // These are the same length and sum that the 3000-byte run below sends in its last frame.
    EXPECT_EQ(spaced(ImageCompleteFrame(3000, 0xEB34)), "FD FF 00 00 00 07 13 00 00 0B B8 EB 34 FF FE");
    // Little-endian words; the odd last byte is left out; the sum wraps.
    EXPECT_EQ(AddWordSum(0, hex("01 02 03")), 0x0201);
    // 0xFFFF + 0x0002 = 0x10001, which is kept to 16 bits as 0x0001.
    EXPECT_EQ(AddWordSum(0xFFFF, hex("02 00")), 0x0001);
}

TEST(UpdatesoftNames, ImageNamesAndTheDialogFilter)
{
    // The digits after "_V" give the version, with the last digit after the dot: "7" gives 0.7 and
    // "123" gives 12.3. A missing "_V", a non-digit, no digits, a sign or no extension makes the
    // name unusable.
    struct Case {
        const char* name;
        bool ok;
        const char* model;
        const char* version;
    } const cases[] = {
        {"ABC_V7.hex", true, "ABC", "0.7"},  {"ABC_V123.hex", true, "ABC", "12.3"},
        {"ABC_V12.hex", true, "ABC", "1.2"}, {"ABC_X12.hex", false, "", ""},
        {"ABC_V1a.hex", false, "", ""},      {"ABC_V.hex", false, "", ""},
        {"ABCV12.hex", false, "", ""},       {"ABC_V+1.hex", false, "", ""},
        {"ABC_V12", false, "", ""},
    };
    for (const Case& c : cases) {
        const auto n = ParseImageName(QString::fromLatin1(c.name));
        ASSERT_EQ(n.has_value(), c.ok) << c.name;
        if (n) {
            EXPECT_EQ(n->Model, QString::fromLatin1(c.model)) << c.name;
            EXPECT_EQ(n->VersionText(), QString::fromLatin1(c.version)) << c.name;
        }
    }
    // The text before "|" is kept. Each letter of the pattern after it becomes a two-case class,
    // so "*.hex" becomes "*.[hH][eE][xX]".
    EXPECT_EQ(DialogFilter("intel  hex  file(*.hex)|*.hex"), "intel  hex  file(*.hex) (*.[hH][eE][xX])");
    EXPECT_EQ(DialogFilter("*.BIN|*.BIN"), "*.BIN (*.[bB][iI][nN])");
}

// Reads the per-variant table for the three wizard ids and checks every field that differs between
// them.
TEST(UpdateWizardVariants, TheThreeWindowsDifferences)
{
    const TUpdateWizardVariant& framed = WizardVariant(TWizardId::Updatesoft);
    const TUpdateWizardVariant& c51 = WizardVariant(TWizardId::Updatesoft8);
    const TUpdateWizardVariant& lpc = WizardVariant(TWizardId::IspUpdatesoft);
    EXPECT_STREQ(framed.DurationLine, "   整个升级过程需要10分钟左右，请等待...");
    EXPECT_STREQ(c51.DurationLine, "   整个升级过程需要6分钟左右，请等待...");
    EXPECT_STREQ(lpc.DurationLine, "   整个升级过程需要12分钟左右，请等待...");
    EXPECT_TRUE(framed.PercentLabel && !c51.PercentLabel && !lpc.PercentLabel);
    EXPECT_STREQ(framed.FileFilter, "intel  hex  file(*.hex)|*.hex");
    EXPECT_STREQ(c51.FileFilter, "intel  hex  file(*.hex)|*.hex");
    EXPECT_STREQ(lpc.FileFilter, "*.BIN|*.BIN");
    EXPECT_STREQ(framed.RequiredExtension, "HEX");
    EXPECT_STREQ(c51.RequiredExtension, "HEX");
    EXPECT_STREQ(lpc.RequiredExtension, "BIN");
    EXPECT_TRUE(framed.ModelCheckIgnoresSlashCase && !c51.ModelCheckIgnoresSlashCase &&
                !lpc.ModelCheckIgnoresSlashCase);
    EXPECT_EQ(framed.EraseTimerMs, 1000);
    EXPECT_EQ(c51.EraseTimerMs, 300);
    EXPECT_EQ(lpc.EraseTimerMs, 20000);
    EXPECT_TRUE(!framed.PanelDisabledDuringUpdate && c51.PanelDisabledDuringUpdate &&
                lpc.PanelDisabledDuringUpdate);
    EXPECT_FALSE(framed.StepAtCreation);
    EXPECT_FALSE(c51.StepAtCreation);
    EXPECT_EQ(lpc.StepAtCreation, 2);
    EXPECT_STREQ(framed.HelpFile, "help/help.chm");
    EXPECT_STREQ(c51.HelpFile, "help/QuorvanePro.chm");
    EXPECT_STREQ(lpc.HelpFile, "help/QuorvanePro.chm");
}

// With LinkState 1 the model part of the name must match State().ModelId, and the extension must
// be HEX in either case. A wrong model has its own message, and every other refusal shows
// kUnusable.
TEST_F(UpdatesoftTest, FileChoiceByLinkState)
{
    Tfrm_updatesoft::State().ModelId = QStringLiteral("ABC");
    auto w = Window(1);
    EXPECT_EQ(w->CurrentPage(), "readmachine_page");
    struct Case {
        const char* name;
        const char* version; // "" refused
    } const cases[] = {
        {"ABC_V7.hex", "0.7"}, {"ABC_V123.HEX", "12.3"}, {"ABC_X12.hex", ""},
        {"ABC_V1a.hex", ""},   {"ABC_V12.bin", ""},      {"XYZ_V12.hex", ""},
    };
    for (const Case& c : cases) {
        boxes.shown.clear();
        const bool taken = w->ChooseFile(Image(QString::fromLatin1(c.name), 4));
        // An empty expected version marks a case that must be refused.
        EXPECT_EQ(taken, *c.version != 0) << c.name;
        EXPECT_EQ(w->Edt_file_version->text(), QString::fromLatin1(c.version)) << c.name;
        // Next follows acceptance, so a refused file leaves the wizard unable to go on.
        EXPECT_EQ(w->Btn_next->isEnabled(), taken) << c.name;
        if (!taken) {
            const bool otherModel = QString::fromLatin1(c.name).startsWith(QLatin1String("XYZ"));
            EXPECT_EQ(Boxes(),
                      QStringList{otherModel
                                      ? QStringLiteral("Выбранный файл не подходит для подключенного прибора")
                                      : kUnusable})
                << c.name;
        }
    }

    // In update mode the model part is not checked; the window starts on the file page.
    auto boot2 = Window(2);
    EXPECT_EQ(boot2->CurrentPage(), "readfile_page");
    // XYZ differs from the stored ABC, but at LinkState 2 it is still taken.
    EXPECT_TRUE(boot2->ChooseFile(Image("XYZ_V12.hex", 4)));
    EXPECT_EQ(boot2->Edt_file_version->text(), "1.2");

    // "/" counts as a blank and the letter case does not matter.
    Tfrm_updatesoft::State().ModelId = QStringLiteral("QV/4830");
    auto slash = Window(1);
    EXPECT_TRUE(slash->ChooseFile(Image("qv 4830_V12.hex", 4)));
    // Without the blank in place of the slash, the names no longer match, so the file is refused.
    EXPECT_FALSE(slash->ChooseFile(Image("QV4830_V12.hex", 4)));
}

TEST_F(UpdatesoftTest, IdentificationFillsTheFieldsAndTheModel)
{
    auto w = Window(1);
    w->Btn_obtain_infoClick();
    // Waits up to 5 s for the fake's answers to fill the software version field.
    ASSERT_TRUE(driver.RunUntil([&] { return !w->Edt_soft_version->text().isEmpty(); }, 5000));
    EXPECT_EQ(boot.Commands(), (std::vector<int>{2, 4}));
    EXPECT_EQ(spaced(boot.frames[0]), "FD FF 00 00 00 01 02 02 FE");
    EXPECT_EQ(w->Edt_machine_name->text(), "QV4830");
    EXPECT_EQ(w->Edt_soft_version->text(), "2.3");
    EXPECT_EQ(Tfrm_updatesoft::State().ModelId, "QV4830");
    EXPECT_TRUE(w->Btn_next->isEnabled());
    w->Btn_nextClick();
    EXPECT_EQ(w->CurrentPage(), "readfile_page");
    // Arriving on the file page disables Next until a file is accepted.
    EXPECT_FALSE(w->Btn_next->isEnabled()); // no file yet

    // A model the database does not know.
    boot.SetScript([](const QByteArray& f) {
        return f[6] == 2 ? SerialReply(QByteArray("\x02\x00\x63", 3)) : QByteArray();
    });
    // Going back to the first page lets the identification run again in the same window.
    w->ShowPage(QStringLiteral("readmachine_page"));
    w->Btn_obtain_infoClick();
    ASSERT_TRUE(driver.RunUntil([&] { return !boxes.shown.empty(); }, 5000));
    EXPECT_EQ(Boxes(), QStringList{"Сбой базы данных прибора, свяжитесь с производителем!"});
}

TEST_F(UpdatesoftTest, FiveUnansweredIdentifyRequestsGiveUp)
{
    // An empty script leaves every request unanswered.
    boot.SetScript({});
    auto w = Window(1);
    w->Edt_machine_name->setText("old");
    w->Edt_soft_version->setText("old");
    w->Btn_obtain_infoClick();
    const qint64 t0 = driver.Clock().monotonicMs();
    ASSERT_TRUE(driver.RunUntil([&] { return !boxes.shown.empty(); }, 3000));
    EXPECT_EQ(boot.Commands(), std::vector<int>(5, 2));
    // Four resends 200 ms apart, the give-up 200 ms after the last.
    EXPECT_NEAR(driver.Clock().monotonicMs() - t0, 1000, 20);
    EXPECT_EQ(Boxes(), QStringList{kNoConnect});
    // A give-up also clears the fields filled by an earlier identification and drops LinkState to
    // 0.
    EXPECT_TRUE(w->Edt_machine_name->text().isEmpty());
    EXPECT_TRUE(w->Edt_soft_version->text().isEmpty());
    EXPECT_EQ(LinkState, 0);
}

// A 3000-byte image at LinkState 1 is sent as request 16, erase 17, three blocks of 18 and the
// completion 19.
TEST_F(UpdatesoftTest, ThreeThousandBytesFromNormalOperation)
{
    Tfrm_updatesoft::State().ModelId = QStringLiteral("QV4830");
    auto w = Window(1);
    Start(*w, Image("QV4830_V12.hex", 3000));
    ASSERT_TRUE(driver.RunUntil([&] { return LinkState == 0; }, 60000));
    ASSERT_EQ(boot.Commands(), (std::vector<int>{16, 17, 18, 18, 18, 19}));
    EXPECT_EQ(spaced(boot.frames[1]), "FD FF 00 00 00 07 11 11 11 00 00 01 FF 39 FE");
    // 3000 = 1024 + 1024 + 952, so the last block carries only what remains.
    const int sizes[] = {1024, 1024, 952};
    for (int i = 0; i < 3; ++i) {
        const QByteArray& f = boot.frames[2 + i];
        // Each block frame is its data plus 15 bytes, for example 1024 + 15 = 1039.
        ASSERT_EQ(f.size(), sizes[i] + 15) << i;
        // Bytes 4 and 5 hold the whole frame length high byte first, so 1039 appears as 04 0F.
        EXPECT_EQ(spaced(f.mid(4, 2)),
                  spaced(QByteArray::fromHex(QByteArray::number(sizes[i] + 15, 16).rightJustified(4, '0'))));
        // Bytes 7 to 12 hold the block index as four bytes followed by the data count as two
        // bytes.
        EXPECT_EQ(spaced(f.mid(7, 6)),
                  spaced(QByteArray::fromHex(QByteArray::number(i, 16).rightJustified(8, '0') +
                                             QByteArray::number(sizes[i], 16).rightJustified(4, '0'))));
        // The data starts at offset 13. Given how Image fills the file, its first and last bytes
        // prove that block i covers file offsets i*1024 onward.
        EXPECT_EQ(std::uint8_t(f[13]), std::uint8_t((i * 1024) % 256)) << i;
        EXPECT_EQ(std::uint8_t(f[13 + sizes[i] - 1]), std::uint8_t((i * 1024 + sizes[i] - 1) % 256)) << i;
    }
    EXPECT_EQ(boot.wireSizes[2], 2075);
    EXPECT_EQ(spaced(boot.frames[5]), "FD FF 00 00 00 07 13 00 00 0B B8 EB 34 FB FE");
    EXPECT_EQ(OperState(*w), "Загрузка завершена!");
    EXPECT_EQ(status[1], "升级成功结束");
    // A successful end disables the main window's update command, leaves the wizard at step 0,
    // closes the port and hides the window.
    EXPECT_EQ(updateCommand, false);
    EXPECT_EQ(Boxes(),
              QStringList{"Обновление завершено, если Вы хотите отключить прибор от СОМ-порта, сначала "
                          "выключите питание!"});
    EXPECT_EQ(Tfrm_updatesoft::State().UpdateStep, 0);
    EXPECT_FALSE(w->MSCom_updatesoft.isOpen());
    EXPECT_FALSE(w->isVisible());
}

// LinkState 2 skips request 16. A 2048-byte image fills exactly two blocks, and the completion
// frame carries the length 00 00 08 00 = 2048.
TEST_F(UpdatesoftTest, ExactlyTwoBlocksAndTheirPacing)
{
    auto w = Window(2);
    Start(*w, Image("ANY_V12.hex", 2048));
    ASSERT_TRUE(driver.RunUntil([&] { return LinkState == 0; }, 60000));
    EXPECT_EQ(boot.Commands(), (std::vector<int>{17, 18, 18, 19}));
    EXPECT_EQ(boot.wireSizes[1], 2075);
    EXPECT_EQ(boot.wireSizes[2], 2075);
    EXPECT_EQ(spaced(boot.frames[3].mid(7, 4)), "00 00 08 00");
}

// In boot mode an unanswered erase is sent only once before the give-up, and the give-up text
// carries step 2.
TEST_F(UpdatesoftTest, UnansweredEraseInBootModeEndsAfterOneSend)
{
    boot.SetScript({});
    auto w = Window(2);
    Start(*w, Image("ANY_V12.hex", 100));
    ASSERT_TRUE(driver.RunUntil([&] { return !boxes.shown.empty(); }, 20000));
    EXPECT_EQ(boot.Commands(), std::vector<int>{17});
    EXPECT_EQ(OperState(*w), "Выход по тайм ауту произошел2фаза");
    EXPECT_EQ(Boxes(), QStringList{kNoConnect});
    EXPECT_EQ(LinkState, 0);
    // After a give-up the start button works again and the mouse lock is gone.
    EXPECT_TRUE(w->Btn_start_update->isEnabled());
    EXPECT_FALSE(w->MouseLock.Installed());
}

// Only 19 goes unanswered. An 18 that arrives while 19 is awaited must restart 19's time-out and
// not count as its answer.
TEST_F(UpdatesoftTest, AReplyEighteenWhileNineteenIsAwaitedOnlyRestartsItsTimeOut)
{
    // Everything answered but 19.
    boot.SetScript([](const QByteArray& f) { return f[6] == 19 ? QByteArray() : FakeBootLoader::Usual(f); });
    auto w = Window(2);
    Start(*w, Image("ANY_V12.hex", 10));
    ASSERT_TRUE(driver.RunUntil([&] { return boot.frames.size() == 3; }, 20000));
    // Step 4 is the wait for the answer to 19.
    ASSERT_EQ(Tfrm_updatesoft::State().UpdateStep, 4);
    driver.RunUntil([] { return false; }, 12000);
    // Without the restart, 19's resend would already have gone out within the 24 s measured here.
    // With it, the resend is due one time-out after this reply.
    boot.Send(SerialReply(QByteArray(1, char(18))));
    driver.RunUntil([] { return false; }, 12000);
    EXPECT_EQ(boot.frames.size(), 3u) << "24 s after 19, its first resend is not due before 25 s";
    ASSERT_TRUE(driver.RunUntil([&] { return boot.frames.size() == 4; }, 2000));
    EXPECT_EQ(boot.Commands().back(), 19);
}

// A reply cut in half counts as no reply: 16 is sent five times, and the give-up names step 1.
TEST_F(UpdatesoftTest, HalfAReplyThenSilenceResendsAndGivesUp)
{
    // Each 16 is answered by the first half of its reply only.
    boot.SetScript([](const QByteArray& f) {
        const QByteArray r = FakeBootLoader::Usual(f);
        return r.left(r.size() / 2);
    });
    Tfrm_updatesoft::State().ModelId = QStringLiteral("ANY");
    auto w = Window(1);
    Start(*w, Image("ANY_V12.hex", 100));
    ASSERT_TRUE(driver.RunUntil([&] { return !boxes.shown.empty(); }, 20000));
    EXPECT_EQ(boot.Commands(), std::vector<int>(5, 16));
    EXPECT_EQ(OperState(*w), "Выход по тайм ауту произошел1фаза");
    EXPECT_FALSE(w->MouseLock.Installed());
}

// An empty image is refused when it is sent, so nothing goes out and the window returns to its
// idle state.
TEST_F(UpdatesoftTest, AnEmptyImageSendsNothingAndACtsChangeClosesThePort)
{
    auto w = Window(2);
    Start(*w, Image("ANY_V12.hex", 0));
    driver.RunUntil([] { return false; }, 1000);
    EXPECT_TRUE(boot.frames.empty());
    EXPECT_EQ(Boxes(), QStringList{kUnusable});
    EXPECT_EQ(Tfrm_updatesoft::State().UpdateStep, 0);
    EXPECT_TRUE(w->Btn_start_update->isEnabled());
    EXPECT_FALSE(w->MouseLock.Installed());

    // Identification opens the port, and a CTS line change alone is enough to close it.
    w->Btn_obtain_infoClick();
    ASSERT_TRUE(w->MSCom_updatesoft.isOpen());
    w->MSCom_updatesoft.simulateCtsChange();
    EXPECT_FALSE(w->MSCom_updatesoft.isOpen());
}

// Walks the three pages with Next and Back and checks which buttons each page enables.
TEST_F(UpdatesoftTest, PageButtonsAndHelp)
{
    auto w = Window(1);
    w->Btn_nextClick();
    EXPECT_EQ(w->CurrentPage(), "readfile_page");
    EXPECT_TRUE(w->Btn_back->isEnabled());
    EXPECT_FALSE(w->Btn_next->isEnabled());
    w->Btn_nextClick();
    EXPECT_EQ(w->CurrentPage(), "writeflash_page");
    EXPECT_FALSE(w->Btn_next->isEnabled());
    w->Btn_backClick();
    EXPECT_EQ(w->CurrentPage(), "readfile_page");
    EXPECT_TRUE(w->Btn_next->isEnabled());
    w->Btn_backClick();
    EXPECT_EQ(w->CurrentPage(), "readmachine_page");
    EXPECT_FALSE(w->Btn_back->isEnabled());

    // F1 without the help file beside the program.
    QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    // The temporary app home has no help file, so F1 shows the not-found message.
    QCoreApplication::sendEvent(w.get(), &f1);
    EXPECT_EQ(Boxes(), QStringList{"Ненайдена страница рукводства."});
    EXPECT_EQ(boxes.shown.back().flags, 0x2040u);
}

// Answers with a wrong checksum are treated like silence: five sends of 16, then the error box,
// LinkState 0, no lock and a hidden window.
TEST_F(UpdatesoftTest, BadRepliesDuringTheUpdateEndItAndCloseTheWindow)
{
    // Every 16 answered with a wrong checksum.
    boot.SetScript([](const QByteArray& f) {
        return f[6] == 16 ? SerialReply(QByteArray(1, char(16)), false) : QByteArray();
    });
    Tfrm_updatesoft::State().ModelId = QStringLiteral("ANY");
    auto w = Window(1);
    w->show();
    Start(*w, Image("ANY_V12.hex", 10));
    ASSERT_TRUE(driver.RunUntil([&] { return !boxes.shown.empty(); }, 20000));
    EXPECT_EQ(boot.Commands(), std::vector<int>(5, 16));
    EXPECT_EQ(Boxes(), QStringList{"Не удалось подключиься к прибору,  проверьте готов ли анализатор!"});
    EXPECT_EQ(boxes.shown[0].caption, "Ошибка");
    EXPECT_EQ(OperState(*w), "Выход по тайм ауту произошел1фаза");
    EXPECT_EQ(LinkState, 0);
    EXPECT_FALSE(w->MouseLock.Installed());
    EXPECT_FALSE(w->isVisible());
}

// ---- Mouse lock ---------------------------------------------------------------

class MouseLockTest : public UpdatesoftTest {
  protected:
    // A click on another window of the program, and one on the update window.
    int Clicks(Tfrm_updatesoft& w)
    {
        int clicks = 0;
        QPushButton other(QStringLiteral("other"));
        other.resize(80, 30);
        other.show();
        const auto a = QObject::connect(&other, &QPushButton::clicked, [&] { ++clicks; });
        const auto b = QObject::connect(w.Btn_back, &QPushButton::clicked, [&] { ++clicks; });
        // Btn_back is enabled for the probe so that a disabled button cannot pass for a blocked
        // click. Its state is restored afterwards.
        const bool wasEnabled = w.Btn_back->isEnabled();
        w.Btn_back->setEnabled(true);
        QTest::mouseClick(&other, Qt::LeftButton);
        QTest::mouseClick(w.Btn_back, Qt::LeftButton);
        QObject::disconnect(a);
        QObject::disconnect(b);
        w.Btn_back->setEnabled(wasEnabled);
        return clicks;
    }
};

// One window runs two updates, ending in a give-up and then a success. A second window is closed
// by confirming the query, and a third is destroyed mid-update.
TEST_F(MouseLockTest, ClicksReachNoWidgetWhileAnUpdateRuns)
{
    // Every way an update ends lifts the lock: success, a give-up, a confirmed close.
    auto w = Window(2);
    w->show();
    boot.SetScript({});
    Start(*w, Image("ANY_V12.hex", 10));
    ASSERT_TRUE(w->MouseLock.Installed());
    EXPECT_EQ(Clicks(*w), 0);
    ASSERT_TRUE(driver.RunUntil([&] { return !boxes.shown.empty(); }, 20000)); // the give-up
    EXPECT_EQ(Clicks(*w), 2);

    boot.SetScript(FakeBootLoader::Usual);
    // The give-up left LinkState at 0, so it is set again before the second start.
    LinkState = 2;
    w->Btn_start_updateClick();
    EXPECT_EQ(Clicks(*w), 0);
    ASSERT_TRUE(driver.RunUntil([&] { return LinkState == 0; }, 20000)); // success
    EXPECT_EQ(Clicks(*w), 2);

    // The close query: Cancel keeps the lock and the window, OK lifts it.
    boot.SetScript({});
    auto c = Window(2);
    c->show();
    Start(*c, Image("ANY_V12.hex", 10));
    boxes.shown.clear();
    // The first close query is answered with 2 (Cancel) and the second with 1 (OK).
    boxes.answers = {2, 1};
    c->close();
    EXPECT_TRUE(c->isVisible());
    EXPECT_EQ(Clicks(*c), 0);
    c->close();
    EXPECT_FALSE(c->isVisible());
    EXPECT_EQ(Clicks(*c), 2);
    // Each close attempt shows the query, and after the confirmed close the connect-first message
    // follows.
    EXPECT_EQ(Boxes(),
              QStringList({"Обновление в процессе, будьте осторожны, Вы уверены в остановке обновления этой "
                           "программы?",
                           "Обновление в процессе, будьте осторожны, Вы уверены в остановке обновления этой "
                           "программы?",
                           "Подключите прибор перед началом обнвления ПО!"}));
    EXPECT_EQ(LinkState, 0);
    EXPECT_EQ(updateCommand, false);

    // A window that goes away takes its lock with it.
    auto gone = Window(2);
    Start(*gone, Image("ANY_V12.hex", 10));
    ASSERT_TRUE(gone->MouseLock.Installed());
    // Destroying a window that holds the lock must remove it, so clicks reach the other window
    // again.
    gone.reset();
    EXPECT_EQ(Clicks(*w), 2);
}

} // namespace
