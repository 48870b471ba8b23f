// The stored-record browser ("Результаты тестов", main-menu code 7) over the
// program's database: names and widths, erasing selected rows, and viewing a
// record through the result launchers of the main dialog.
#include "CQVMessageBox.h"
#include "CRecordDlg.h"
#include "CSkinButton.h"
#include "CTestFunctionManager.h"
#include "SettingsRows.h"
#include "app_files.h"
#include "cp1251.h"
#include "dialog_timers.h"
#include "g703_result_dlg.h"
#include "list_ctrl.h"
#include "main_dialog_fixture.h"
#include "module_registry.h"
#include "program_modules.h"
#include "record_browser_model.h"
#include "shell_fixture.h"
#include "shell_messages.h"
#include "terminal_result_dlg.h"

#include <QProcess>
#include <QTest>

namespace {

using B = CRecordDlg;

TEST(RecordBrowserNames, FunctionTypesAreNamedByTheDeviceVariant)
{
    const struct {
        int type;
        const char* variant0;
        const char* variant1;
    } rows[] = {
        {0, "Терминация", "Терминация"},
        {5, "Тестирование ТЧ каналов", "Тестирование ТЧ каналов"},
        {9, "Передача данных", "Передача данных"},
        {10, "G.703 CO.", "G.703 CO."},
        {11, "", ""},
        {12, "Mux && Demux", "Эмуляция конвертера интерфейсов"},
        {13, "Drop && Insert", "Тестирование конвертеров"},
        {14, "", ""},
        {200, "", ""},
    };
    for (const auto& r : rows) {
        // Each failure is labelled with the type it came from.
        SCOPED_TRACE(r.type);
        EXPECT_EQ(FunctionTypeName(r.type, 0), QString::fromUtf8(r.variant0));
        EXPECT_EQ(FunctionTypeName(r.type, 2), QString::fromUtf8(r.variant0));
        EXPECT_EQ(FunctionTypeName(r.type, 1), QString::fromUtf8(r.variant1));
    }
}

// A result page made by the recording registry: its class and arguments.
class RecordedPage final : public HhDialog {
  public:
    // The kind and the arguments are kept so that a test can check which result page the main
    // dialog asked for and with what.
    RecordedPage(PageKind kind, const PageArgs& args) : HhDialog(0), kind(kind), args(args) {}
    PageKind kind;
    PageArgs args;
};

class RecordBrowserTest : public ShellTest {
  protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        QString error;
        // The program's files, including the database, are installed before each test, and the
        // reason is printed on failure. The browser is opened later, so a test can store records
        // first.
        ASSERT_TRUE(InstallMissingFiles(&error)) << qPrintable(error);
    }
    void TearDown() override
    {
        CloseMainDialog(main_);
        ShellTest::TearDown();
    }
    // The main dialog over the program's modules; the result pages recorded
    // when asked for.
    void openBrowser(bool recordResults = false)
    {
        // Any earlier dialog is closed and the registry is cleared, so openBrowser can be called
        // again in a loop and always reads the records stored up to then.
        CloseMainDialog(main_);
        modules_.Clear();
        StartTestSystem(modules_);
        // When recordResults is false the loop makes no pass. When it is true, every page kind
        // from CDataResultDlg up to Count is built as a RecordedPage, while the kinds before it
        // keep their real pages.
        for (int k = 0; recordResults && k < static_cast<int>(PageKind::Count); ++k) {
            const auto kind = static_cast<PageKind>(k);
            if (kind >= PageKind::CDataResultDlg)
                modules_.RegisterPage(kind, [kind](const PageArgs& a) { return new RecordedPage(kind, a); });
        }
        main_ = OpenMainDialog(modules_);
        // The window is made active so that focus moves inside it can be observed.
        main_->activateWindow();
        // Main-menu code 7 opens the browser, and the assertion stops the test there if it did
        // not.
        qv::sendMessage(main_.get(), WM_MAIN_MENU, 0, 7);
        ASSERT_NE(browser(), nullptr);
        EXPECT_EQ(main_->Title(), QStringLiteral("Результаты тестов"));
    }
    // This is null when the current page is not the browser, and list() dereferences it, so
    // callers check browser() first.
    CRecordDlg* browser() const { return dynamic_cast<CRecordDlg*>(main_->CurrentPage()); }
    HhListCtrl& list() const { return *browser()->List(); }
    QStringList names() const
    {
        QStringList out;
        for (int r = 0; r < list().GetItemCount(); ++r)
            out << list().GetItemText(r, 0);
        return out;
    }
    void select(const QStringList& wanted)
    {
        // Every row is either set or cleared, so rows not wanted lose their selection too,
        // including row 0, which is selected at opening.
        for (int r = 0; r < list().GetItemCount(); ++r)
            list().SetItemState(r, wanted.contains(list().GetItemText(r, 0)) ? LVIS_SELECTED : 0,
                                LVIS_SELECTED);
    }
    void tap(int id)
    {
        QTest::mouseClick(browser()->Item<CSkinButton>(id), Qt::LeftButton);
        QCoreApplication::sendPostedEvents();
    }
    static void store(const QString& name, int functionType, std::uint32_t testTime = 60)
    {
        // DbOpen keeps the database open for this scope. The record gets fixed start and stop
        // times one minute apart, and InsertStorgeResult must report exactly one row inserted.
        DbOpen open;
        RecordSummary s;
        s.FunctionType = static_cast<std::uint8_t>(functionType);
        s.start = {2024, 5, 6, 10, 0, 0};
        s.stop = {2024, 5, 6, 10, 1, 0};
        s.TestTime = testTime;
        ASSERT_EQ(CDbAccess::GetInstance().InsertStorgeResult(s, name), 1)
            << qPrintable(CDbAccess::LastError());
    }
    // These names are read from the database, not from the list, so comparing them with names()
    // shows that an erase reached the stored data.
    static QStringList storedNames()
    {
        QStringList out;
        for (const StoredRecordRow& r : LoadStoredRecords())
            out << r.name;
        return out;
    }

    ModuleRegistry modules_;
    std::unique_ptr<CMainDlg> main_;
};

TEST_F(RecordBrowserTest, ColumnsAreWideUntilElevenRecords)
{
    for (int count : {0, 10, 11}) {
        SCOPED_TRACE(count);
        // Only the records beyond those already stored are added, so the three passes show 0, then
        // 10, then 11 records, with function types cycling 0, 1, 2.
        for (int i = storedNames().size(); i < count; ++i)
            store(QStringLiteral("r%1").arg(i), i % 3);
        openBrowser();
        ASSERT_EQ(list().GetColumnCount(), 2);
        EXPECT_EQ(list().GetItemCount(), count);
        EXPECT_EQ(list().GetColumnWidth(0), 120);
        // The second column is 135 wide for up to ten rows and 117 from eleven on. The first row
        // is selected at opening whenever there is one.
        EXPECT_EQ(list().GetColumnWidth(1), count < 11 ? 135 : 117);
        EXPECT_EQ(list().GetFirstSelectedItem(), count ? 0 : -1);
    }
}

TEST_F(RecordBrowserTest, OneQuestionErasesEverySelectedRowWithItsName)
{
    const QString cyrillic = QStringLiteral("АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭ");
    // Each of the 30 letters takes one byte in cp1251, so the name is as long in stored bytes as
    // in characters.
    ASSERT_EQ(cyrillic.size(), 30);
    ASSERT_EQ(qv::toCp1251(cyrillic).size(), 30);
    // There are six records, among them a quote in a name and an empty name, all of type 3, which
    // the second column shows as "Измерение задержки".
    for (const QString& n : {QStringLiteral("first"), QStringLiteral("a'b"), cyrillic,
                             QStringLiteral("second"), QStringLiteral("last"), QString()})
        store(n, 3);
    openBrowser();
    EXPECT_EQ(names(), (QStringList{"first", "a'b", cyrillic, "second", "last", ""}));
    EXPECT_EQ(list().GetItemText(2, 1), QStringLiteral("Измерение задержки"));

    { // No erases nothing.
        MessageBoxRecorder boxes;
        // Answer 2 to the question leaves all six records in place.
        boxes.answers = {2};
        select({QStringLiteral("first")});
        tap(B::kEraseId);
        EXPECT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(storedNames().size(), 6);
    }
    // No answers are set here, and the later checks show that the erase goes ahead.
    MessageBoxRecorder boxes;
    select({QStringLiteral("first"), QStringLiteral("second")});
    tap(B::kEraseId);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].caption, QStringLiteral("Внимание"));
    EXPECT_EQ(boxes.shown[0].text,
              QStringLiteral("Вы уверены в том, что вы хотите стереть выбранные записи? Выбрано записей: 2"));
    // One question covers both selected rows; it is recorded with oneButton 0 and iconKind 1.
    EXPECT_EQ(boxes.shown[0].oneButton, 0);
    EXPECT_EQ(boxes.shown[0].iconKind, 1);
    EXPECT_EQ(names(), (QStringList{"a'b", cyrillic, "last", ""}));
    EXPECT_EQ(storedNames(), names());

    // A quote is a letter of the name; the row without a name is passed over.
    select({QStringLiteral("a'b"), cyrillic, QString()});
    tap(B::kEraseId);
    // The question counts all three selected rows, yet only the two named ones go, and no row is
    // left selected afterwards.
    EXPECT_EQ(boxes.shown.back().text,
              QStringLiteral("Вы уверены в том, что вы хотите стереть выбранные записи? Выбрано записей: 3"));
    EXPECT_EQ(names(), (QStringList{"last", ""}));
    EXPECT_EQ(storedNames(), names());
    EXPECT_EQ(list().GetFirstSelectedItem(), -1);

    // Nothing selected: no question.
    tap(B::kEraseId);
    // No new box is recorded, so the count stays at the two questions asked before.
    EXPECT_EQ(boxes.shown.size(), 2u);
}

// As a technician works the list: a tap on a row chooses that row alone
// (the first row, selected at opening, no longer), so that "Стереть" asks
// about that one record and erases it, and "Просмотр" opens the row tapped.
TEST_F(RecordBrowserTest, ATappedRowIsTheOneErasedAndTheOneViewed)
{
    // Each record has its own test time, so the record loaded for viewing can be told apart by its
    // elapsed seconds: CLK is type 10 with 300.
    store(QStringLiteral("MON1"), 1, 100);
    store(QStringLiteral("THR1"), 2, 200);
    store(QStringLiteral("CLK"), 10, 300);
    openBrowser();
    ASSERT_EQ(names(), (QStringList{"MON1", "THR1", "CLK"}));
    auto tapRow = [&](const QString& name) {
        const int row = names().indexOf(name);
        ASSERT_GE(row, 0) << qPrintable(name);
        // A real mouse click at the row's centre goes through the list's own selection handling,
        // unlike select(), so the row selected at opening loses its selection.
        QTest::mouseClick(list().viewport(), Qt::LeftButton, {},
                          list().GetItemRect(row, LVIR_BOUNDS).center());
        QCoreApplication::sendPostedEvents();
    };

    tapRow(QStringLiteral("THR1"));
    {
        MessageBoxRecorder yes;
        yes.answers = {IDOK};
        tap(B::kEraseId);
        ASSERT_EQ(yes.shown.size(), 1u);
        // With one row selected, the question uses the single-record wording and has no count.
        EXPECT_EQ(yes.shown[0].text, QStringLiteral("Вы уверены в том, что вы хотите стереть эту запись?"));
    }
    EXPECT_EQ(names(), (QStringList{"MON1", "CLK"}));
    EXPECT_EQ(storedNames(), names());

    // The browser object is kept to show that Back returns to this same page and not a new one.
    CRecordDlg* page = browser();
    tapRow(QStringLiteral("CLK"));
    tap(B::kViewId);
    EXPECT_EQ(g_viewedRecordName, QStringLiteral("CLK"));
    EXPECT_NE(dynamic_cast<CG703ResultDlg*>(main_->CurrentPage()), nullptr) << "the G.703 result page opens";
    CTestFunction* g703 = CTestFunctionManager::GetInstance().GetFunction(10);
    ASSERT_NE(g703, nullptr);
    // The type-10 engine holds the tapped record's 300 seconds, not those of the other records.
    EXPECT_EQ(g703->GetElapsedSeconds(), 300u) << "the tapped record was loaded";
    main_->OnBack();
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(main_->CurrentPage(), page);
}

// rxType is only used when functionType is 12 and pattern only when it is 9. Empty values mean
// that no page opens, and page then goes unchecked.
struct ViewCase {
    const char* what;
    int functionType;
    int rxType;  // converter records
    int pattern; // datacom records
    PageKind page;
    std::vector<int> values;
};

class RecordViewTest : public RecordBrowserTest, public ::testing::WithParamInterface<ViewCase> {};

TEST_P(RecordViewTest, TheStoredRecordOpensItsResultPageOverTheBrowser)
{
    const ViewCase& c = GetParam();
    const QString name = QStringLiteral("rec-%1").arg(QString::fromLatin1(c.what));
    // A first record of type 0 with 5 seconds means the viewed record is not the only row, and its
    // 3600 seconds cannot come from the wrong record.
    store(QStringLiteral("other"), 0, 5);
    store(name, c.functionType, 3600);
    {
        DbOpen open;
        if (c.functionType == 12) {
            DataConverterSetParamRow row;
            // The transmit type is set from the receive type: rxType 8 gives TxType 1, any other
            // gives 8.
            row.TxType = c.rxType == 8 ? 1 : 8;
            row.RxType = static_cast<std::uint8_t>(c.rxType);
            row.FrameType = 3;
            ASSERT_EQ(CDbAccess::GetInstance().InsertDataConverterSetParam(row, name, 0), 1);
        }
        if (c.functionType == 9) {
            DatacomSetParamRow row;
            row.Pattern = static_cast<std::uint8_t>(c.pattern);
            row.SyncAsyncMode = 1;
            ASSERT_EQ(CDbAccess::GetInstance().InsertDatacomSetParam(row, name, 0), 1);
        }
    }
    // Recording is on, so pages from CDataResultDlg onward are RecordedPage objects whose kind and
    // arguments can be read.
    openBrowser(true);
    CRecordDlg* page = browser();
    select({name});
    tap(B::kViewId);
    EXPECT_EQ(g_viewedRecordName, name);
    CTestFunction* engine = CTestFunctionManager::GetInstance().GetFunction(c.functionType);
    auto* shown = dynamic_cast<RecordedPage*>(main_->CurrentPage());
    // For types with no result launcher, the tap leaves the browser as the current page.
    if (c.values.empty()) {
        EXPECT_EQ(main_->CurrentPage(), page) << "nothing opens";
        return;
    }
    ASSERT_NE(shown, nullptr);
    ASSERT_NE(engine, nullptr);
    EXPECT_EQ(shown->kind, c.page);
    EXPECT_EQ(shown->args.engine, engine);
    // values are the extra arguments chosen from the stored parameters; for example, receive type
    // 8 gives {3, 0}, and character pattern 10 gives {1, 1, 0} where bit pattern 4 gives {0, 1,
    // 0}.
    EXPECT_EQ(shown->args.values, c.values);
    EXPECT_EQ(engine->GetElapsedSeconds(), 3600u) << "the record was loaded";
    // Viewing loads the record into the engine but does not make that function the active test.
    EXPECT_NE(CTestFunctionManager::GetInstance().GetActiveFunctionType(), c.functionType)
        << "not made the active test";
    main_->OnBack();
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(main_->CurrentPage(), page);
}

INSTANTIATE_TEST_SUITE_P(
    ByFunctionType, RecordViewTest,
    ::testing::Values(ViewCase{"ToG703", 12, 9, 0, PageKind::CTransResultToG703Dlg, {0}},
                      ViewCase{"ToE1", 12, 8, 0, PageKind::CTransResultToE1Dlg, {3, 0}},
                      ViewCase{"ToData", 12, 2, 0, PageKind::CTransResultToDataDlg, {0}},
                      ViewCase{"CharPattern", 9, 0, 10, PageKind::CDataResultDlg, {1, 1, 0}},
                      ViewCase{"BitPattern", 9, 0, 4, PageKind::CDataResultDlg, {0, 1, 0}},
                      ViewCase{"UnknownPattern", 9, 0, 13, PageKind::CDataResultDlg, {0, 1, 0}},
                      ViewCase{"G703", 10, 0, 0, PageKind::CG703ResultDlg, {0}},
                      ViewCase{"Delay", 3, 0, 0, PageKind::Count, {}},
                      ViewCase{"Aps", 4, 0, 0, PageKind::Count, {}},
                      ViewCase{"VfChannel", 5, 0, 0, PageKind::Count, {}},
                      ViewCase{"DropInsert", 13, 0, 0, PageKind::Count, {}}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(RecordBrowserTest, TheListTakesTheFocusBackEvery800Ms)
{
    store(QStringLiteral("one"), 0);
    openBrowser();
    QCoreApplication::processEvents();
    // The view button is given focus so that the list has to win it back.
    auto* view = browser()->Item<CSkinButton>(B::kViewId);
    view->setFocusPolicy(Qt::StrongFocus);
    view->setFocus();
    ASSERT_FALSE(list().hasFocus());
    // One focus period on the virtual clock, then three real poll periods for the dialog timer to
    // run.
    clock_.advance(std::chrono::milliseconds(B::kFocusPeriodMs));
    QTest::qWait(3 * DialogTimers::kPollMs);
    EXPECT_TRUE(list().hasFocus());
    // The page answers the front-panel keys and does nothing with them.
    EXPECT_EQ(qv::sendMessage(browser(), WM_PAGE_KEY, 16, 0), -1);
    EXPECT_EQ(list().GetFirstSelectedItem(), 0);
}

// The records a saved test leaves, as the end-to-end folder has them, seen
// again on the termination test's own result page.
TEST_F(RecordBrowserTest, AStoredTerminationRecordIsShownAgainOnItsResultPage)
{
    // The database is removed so that the fixture program, given the home folder and "0", writes
    // it afresh. It has up to 60 s, must exit with 0, and its error output is printed otherwise.
    QFile::remove(qv::homePath(g_databaseFileName));
    QProcess fixture;
    fixture.start(QStringLiteral(QV_HH_FIXTURE), {qv::appHome(), QStringLiteral("0")});
    ASSERT_TRUE(fixture.waitForFinished(60000));
    ASSERT_EQ(fixture.exitCode(), 0) << fixture.readAllStandardError().constData();
    openBrowser();
    // The fixture leaves four records, one of them the termination record viewed below.
    ASSERT_EQ(list().GetItemCount(), 4);
    const QStringList rows = names();
    const int row = rows.indexOf(QStringLiteral("Линия 2М Север-7"));
    ASSERT_GE(row, 0) << qPrintable(rows.join(QLatin1Char('|')));
    EXPECT_EQ(list().GetItemText(row, 1), QStringLiteral("Терминация"));
    CRecordDlg* page = browser();
    select({QStringLiteral("Линия 2М Север-7")});
    tap(B::kViewId);
    auto* result = dynamic_cast<CTerminalResultDlg*>(main_->CurrentPage());
    ASSERT_NE(result, nullptr);
    // The page opened from a stored record reports Live() as 0.
    EXPECT_EQ(result->Live(), 0);
    // Control 1015 shows "Время", ten spaces, then the stored test time.
    EXPECT_EQ(result->GetDlgItemText(1015),
              QStringLiteral("Время") + QString(10, QLatin1Char(' ')) + QStringLiteral("00D01H00M00S"));
    main_->OnBack();
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(main_->CurrentPage(), page);
}

} // namespace
