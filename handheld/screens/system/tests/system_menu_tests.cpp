// "Система" as the technician reaches it: the main dialog over the program's
// module list opens the system menu; its buttons open the other system pages,
// restore the factory database and run the calibration program.
#include "CQVMessageBox.h"
#include "CSkinButton.h"
#include "CSystemListDlg.h"
#include "CSystemSetInfoDlg.h"
#include "CSystemSetOtherDlg.h"
#include "app_files.h"
#include "key_driver.h"
#include "main_dialog_fixture.h"
#include "module_registry.h"
#include "plain_message.h"
#include "program_modules.h"
#include "shell_fixture.h"
#include "shell_messages.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>

namespace {

using L = CSystemListDlg;

class SystemMenuTest : public ShellTest {
  protected:
    void SetUp() override
    {
        // Every test starts with the main dialog on the system menu.
        ShellTest::SetUp();
        open();
    }
    void TearDown() override
    {
        CloseMainDialog(main_);
        ShellTest::TearDown();
    }
    // The program's files (the database and its factory copy made by the
    // first start) and the main dialog on the system menu.
    void open()
    {
        // Any earlier dialog is closed, so open() can be called again after the data file names
        // change.
        CloseMainDialog(main_);
        QString error;
        ASSERT_TRUE(InstallMissingFiles(&error)) << qPrintable(error);
        modules_.Clear();
        StartTestSystem(modules_);
        main_ = OpenMainDialog(modules_);
        // Main-menu code 8 opens the system menu, and the assertion stops the test if it did not.
        qv::sendMessage(main_.get(), WM_MAIN_MENU, 0, 8);
        ASSERT_NE(menu(), nullptr);
    }
    CSystemListDlg* menu() const { return dynamic_cast<CSystemListDlg*>(main_->CurrentPage()); }
    void tap(int id)
    {
        // Buttons are looked up on whatever page is current, so tap works on the menu and on the
        // pages it opens.
        auto* page = main_->CurrentPage();
        ASSERT_NE(page, nullptr);
        QTest::mouseClick(page->Item<CSkinButton>(id), Qt::LeftButton);
        QCoreApplication::sendPostedEvents();
    }
    static QByteArray fileHash(const QString& path)
    {
        QFile f(path);
        // A missing file hashes to an empty array, so two missing files compare equal.
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
    }
    static QByteArray fileBytes(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static void storeRecord(const QString& name)
    {
        // The record is inserted directly through the database access object, and exactly one row
        // must be reported inserted.
        DbOpen open;
        RecordSummary s;
        s.FunctionType = 0;
        s.start = {2024, 5, 6, 10, 0, 0};
        s.stop = {2024, 5, 6, 10, 5, 0};
        ASSERT_EQ(CDbAccess::GetInstance().InsertStorgeResult(s, name), 1)
            << qPrintable(CDbAccess::LastError());
    }

    ModuleRegistry modules_;
    std::unique_ptr<CMainDlg> main_;
};

TEST_F(SystemMenuTest, ItsButtonsOpenTheOtherSystemPagesAndBackReturnsToIt)
{
    EXPECT_EQ(main_->Title(), QStringLiteral("Система"));
    const std::pair<int, const char*> captions[] = {
        {L::kCommuId, "Подключение к ПК"},
        {L::kDateId, "Время && дата"},
        {L::kOtherId, "Прочее"},
        {L::kCalibrateId, "Калибровать сенсорный экран"},
        {L::kRestoreId, "Восстановить настройки по \nумолчанию"},
        {L::kInfoId, "Информация о приборе"},
    };
    for (const auto& [id, caption] : captions)
        EXPECT_EQ(menu()->GetDlgItemText(id), QString::fromUtf8(caption)) << id;

    tap(L::kOtherId);
    EXPECT_NE(dynamic_cast<CSystemSetOtherDlg*>(main_->CurrentPage()), nullptr);
    EXPECT_EQ(main_->Title(), QStringLiteral("Прочее"));
    // Back must return to the menu object itself, with its title.
    main_->OnBack();
    QCoreApplication::sendPostedEvents();
    ASSERT_NE(menu(), nullptr);
    EXPECT_EQ(main_->Title(), QStringLiteral("Система"));

    tap(L::kInfoId);
    EXPECT_NE(dynamic_cast<CSystemSetInfoDlg*>(main_->CurrentPage()), nullptr);
    EXPECT_EQ(main_->Title(), QStringLiteral("Информация о приборе"));
    main_->OnBack();
    QCoreApplication::sendPostedEvents();

    // The PC connection page, where the program is built with it.
    tap(L::kCommuId);
    // The tap leaves the menu exactly when the module list has the PC connection page; without it,
    // the menu stays current.
    EXPECT_EQ(menu() == nullptr, modules_.HasPage(PageKind::CSystemSetCommuDlg));
}

struct RestoreCase {
    const char* what;
    int answer; // to the question
    int backup; // 0 the factory copy, 1 none, 2 not a database
    bool restored;
};

class FactoryRestoreTest : public SystemMenuTest, public ::testing::WithParamInterface<RestoreCase> {};

TEST_P(FactoryRestoreTest, OnlyAWholeCheckedCopyReplacesTheDatabaseAndTheAnswerSaysWhatHappened)
{
    const RestoreCase& c = GetParam();
    const QString database = qv::homePath(g_databaseFileName);
    const QString backup = qv::homePath(QStringLiteral("backup/") + g_databaseFileName);
    // A stored record shows the outcome: a restore from the factory copy leaves 0 records, a
    // refusal or a failed restore leaves 1.
    storeRecord(QStringLiteral("kept until restored"));
    if (c.backup == 1)
        QFile::remove(backup);
    if (c.backup == 2)
        writeHomeFile(QStringLiteral("backup/") + g_databaseFileName, QByteArray(4096, 'x'));
    // The hash taken before the tap shows that the database is left byte for byte when nothing is
    // restored.
    const QByteArray before = fileHash(database);

    MessageBoxRecorder boxes;
    boxes.answers = {c.answer};
    tap(L::kRestoreId);

    ASSERT_GE(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].caption, QStringLiteral("Внимание"));
    EXPECT_EQ(boxes.shown[0].text,
              QStringLiteral("Вы уверены в том, что вы хотите сбросить прибор в настройки по умолчанию?"));
    EXPECT_EQ(boxes.shown[0].oneButton, 0);
    // Any answer but 1 ends with the question alone, and the database is untouched.
    if (c.answer != 1) {
        EXPECT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(fileHash(database), before);
        return;
    }
    // After a yes, a second box with one button reports the outcome, and its text must name the
    // reason when the restore fails.
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(boxes.shown[1].caption, QStringLiteral("Внимание"));
    EXPECT_EQ(boxes.shown[1].oneButton, 1);
    if (c.restored) {
        EXPECT_EQ(boxes.shown[1].text, QStringLiteral("успешно завершено"));
        EXPECT_EQ(fileBytes(database), fileBytes(backup));
        EXPECT_EQ(storedRecordCount(), 0);
    } else {
        EXPECT_NE(boxes.shown[1].text, QStringLiteral("успешно завершено"));
        EXPECT_FALSE(boxes.shown[1].text.isEmpty()) << "the reason is told";
        EXPECT_EQ(fileHash(database), before);
        EXPECT_EQ(storedRecordCount(), 1);
    }
    // In every case that answered yes, no file with the database name plus ".tmp" is left behind.
    EXPECT_FALSE(QFile::exists(database + QStringLiteral(".tmp")));
}

INSTANTIATE_TEST_SUITE_P(Answers, FactoryRestoreTest,
                         ::testing::Values(RestoreCase{"yes", 1, 0, true}, RestoreCase{"no", 2, 0, false},
                                           RestoreCase{"noCopy", 1, 1, false},
                                           RestoreCase{"garbageCopy", 1, 2, false}),
                         [](const auto& info) { return std::string(info.param.what); });

// A board of a non-zero variant keeps its database under the variant name.
TEST_F(SystemMenuTest, TheVariantBoardRestoresItsOwnDatabaseFile)
{
    // Variant 1 switches the data file name to DATABASE_4870.DB, and open() runs again so the
    // program uses it.
    g_boardVariant = 1;
    SetDataFileNames(1);
    ASSERT_EQ(g_databaseFileName, QStringLiteral("DATABASE_4870.DB"));
    open();
    storeRecord(QStringLiteral("x"));
    const QByteArray standard = fileHash(qv::homePath(QStringLiteral("DATABASE.DB")));
    // No answers are set, and the restore goes ahead; only the variant's file is replaced, while
    // DATABASE.DB keeps its hash.
    MessageBoxRecorder boxes;
    tap(L::kRestoreId);
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(boxes.shown[1].text, QStringLiteral("успешно завершено"));
    EXPECT_EQ(fileBytes(qv::homePath(QStringLiteral("DATABASE_4870.DB"))),
              fileBytes(qv::homePath(QStringLiteral("backup/DATABASE_4870.DB"))));
    EXPECT_EQ(fileHash(qv::homePath(QStringLiteral("DATABASE.DB"))), standard);
    EXPECT_EQ(storedRecordCount(), 0);
}

TEST_F(SystemMenuTest, CalibrationRunsTheNamedProgramWithoutAShell)
{
    const QString marker = qv::homePath(QStringLiteral("calibrated"));
    const QString script = qv::homePath(QStringLiteral("calibrate.sh"));
    // The script writes into its own path plus ".ran", so that file's presence shows the script
    // ran.
    writeHomeFile(QStringLiteral("calibrate.sh"), "#!/bin/sh\necho done > \"$0.ran\"\n");
    QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString ran = script + QStringLiteral(".ran");
    struct Case {
        const char* board; // [Board] section after "TouchCalibrate="; nullptr: no key
        int answer;
        QStringList plain;
        bool runs;
    };
    const QByteArray scriptPath = script.toUtf8();
    const Case cases[] = {
        {nullptr, 1, {QStringLiteral("TouchCalibrate == NULL")}, false},
        {"", 1, {QStringLiteral("TouchCalibrate == NULL")}, false},
        {"/no/such/calibration", 1, {QStringLiteral("instance == NULL")}, false},
        // A command line is no program: nothing after it runs.
        {"true; touch calibrated", 1, {QStringLiteral("instance == NULL")}, false},
        {scriptPath.constData(), 2, {}, false},
        {scriptPath.constData(), 1, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.board ? c.board : "(none)");
        QFile::remove(ran);
        // Board.ini is rewritten for each case, with or without the TouchCalibrate key.
        writeHomeFile(QStringLiteral("Board.ini"),
                      c.board ? QByteArray("[Board]\r\nTouchCalibrate=") + c.board + "\r\n"
                              : QByteArray("[Board]\r\n"));
        MessageBoxRecorder boxes;
        boxes.answers = {c.answer};
        PlainMessageRecorder plain;
        tap(L::kCalibrateId);
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].text,
                  QStringLiteral("Вы уверены в том, что вы хотите калибровать сенсорный экран?"));
        EXPECT_EQ(boxes.shown[0].iconKind, 1);
        EXPECT_EQ(plain.Texts(), c.plain);
        EXPECT_EQ(QFile::exists(ran), c.runs);
        // The marker that the command line would touch must never appear, whatever the case.
        EXPECT_FALSE(QFile::exists(marker));
    }
}

// The report of a missing calibration is the platform's own box; the
// technician closes it with the OK key (or Back), as every other box.
TEST_F(SystemMenuTest, TheCalibrationReportClosesOnTheFrontPanelKeys)
{
    writeHomeFile(QStringLiteral("Board.ini"), "[Board]\r\n");
    qv::KeyDriver keys;
    // Both the OK key and Back must close the report.
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
        SCOPED_TRACE(key);
        MessageBoxRecorder yes;
        yes.answers = {1};
        QString shown;
        bool forced = false;
        QElapsedTimer since;
        since.start();
        QTimer watcher;
        watcher.setInterval(10);
        // The watcher polls every 10 ms. The first box it meets is the report, because the
        // question is answered by the recorder; it records the text and sends the key. If a box is
        // still open 10 s after the start, the watcher closes it itself.
        QObject::connect(&watcher, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            if (shown.isEmpty()) {
                shown = box->text();
                QTest::keyClick(box, key);
            } else if (since.elapsed() > 10000) {
                forced = true; // the key did nothing: closed here so that the test ends
                box->done(0);
            }
        });
        watcher.start();
        // The tap does not return while a box is open; the watcher runs inside that modal loop.
        tap(L::kCalibrateId);
        watcher.stop();
        EXPECT_EQ(shown, QStringLiteral("TouchCalibrate == NULL"));
        EXPECT_FALSE(forced) << "the box stayed open";
    }
}

} // namespace

namespace {

// Every pop-up that opens while it lives: its place on the screen; it is
// answered "Да" (the handheld's boxes) or closed.
class PopUpPlaces {
  public:
    // A zero-interval timer looks at the active modal widget on each pass of the event loop and
    // records each new one once.
    PopUpPlaces()
    {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            // seen_ is a QPointer, so it becomes null when the widget it held is destroyed. The
            // first pop-up is always recorded because places is still empty.
            if (!modal || (!places.empty() && seen_ == modal))
                return;
            seen_ = modal;
            places.emplace_back(modal->mapToGlobal(QPoint(0, 0)), modal->size());
            // Handheld dialogs are ended with 1, which the tests here take as "Да"; any other
            // modal widget is closed.
            if (auto* box = dynamic_cast<HhDialog*>(modal))
                box->EndDialog(1);
            else
                modal->close();
        });
        timer_.start(0);
    }
    std::vector<QRect> places;

  private:
    QTimer timer_;
    QPointer<QWidget> seen_;
};

} // namespace

TEST_F(SystemMenuTest, ItsMessagesOpenCentredOnTheProgramsWindow)
{
    // The program's window away from the desktop's corner, and not the active
    // one (an X server without a window manager gives it no focus).
    main_->MoveToScreen(200, 90);
    // Pop-ups are placed over the window given to SetScreenWindow, and the window is cleared
    // afterwards so that later tests do not use it.
    SetScreenWindow(main_.get());
    writeHomeFile(QStringLiteral("Board.ini"), QByteArray("[Board]\r\n"));
    PopUpPlaces popUps;
    // No window is active, so the placement cannot depend on the active window.
    QApplication::setActiveWindow(nullptr);
    tap(L::kCalibrateId);
    SetScreenWindow(nullptr);
    // The question, then the plain message that no calibration is set up.
    ASSERT_EQ(popUps.places.size(), 2u);
    const QRect screen(main_->mapToGlobal(QPoint(0, 0)), main_->size());
    for (const QRect& box : popUps.places) {
        EXPECT_TRUE(screen.contains(box)) << box.x() << "," << box.y();
        // A 2-pixel Manhattan tolerance allows for the rounding of QRect::center when a width or
        // height is even.
        EXPECT_LE((box.center() - screen.center()).manhattanLength(), 2) << box.x() << "," << box.y();
    }
}
