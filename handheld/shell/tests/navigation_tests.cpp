/*
 * Tests CMainDlg's navigation over a ModuleRegistry whose engine and page factories only record
 * what they are asked for. It covers menu dispatch, the page stack under Back and Home, result
 * launchers, help, and the leave checks that save settings sets and results. RecordingModules logs
 * every activation and hook call in order and makes RecordedPage objects that keep their kind and
 * arguments, so a test can read back which page a code produced. Message boxes and the name keypad
 * answer through hooks: the fixture fails the test on any that is not expected, and
 * MessageBoxRecorder or KeypadRecorder script the answers. The last test runs the whole start-up
 * through CTesterApp and powers off.
 */
#include "CEditEx.h"
#include "CMainListDlg.h"
#include "CQVMessageBox.h"
#include "CSkinButton.h"
#include "CkeyBoardDlg.h"
#include "help_viewers.h"
#include "low_battery.h"
#include "module_registry.h"
#include "save_prompts.h"
#include "shell_fixture.h"
#include "shell_messages.h"
#include "string_table.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QTimer>

#include <array>
#include <functional>
#include <memory>
#include <string>

namespace {

// The answer tests give a message box to decline. The fixture's hook also returns it, so an
// unexpected question gets No.
constexpr int kNo = 2;

// A page made by the recording registry: its class and constructor arguments.
class RecordedPage final : public HhDialog {
  public:
    // Keeps the kind and arguments so tests can check the engine and values the dialog passed.
    RecordedPage(PageKind kind, const PageArgs& args) : HhDialog(0), kind(kind), args(args) {}
    PageKind kind;
    PageArgs args;
};

const char* ActivationName(EngineKind kind)
{
    // Indexed by EngineKind's numeric value, so the order must match the enum and the size comes
    // from EngineKind::Count; these names fill the call log.
    static constexpr std::array<const char*, static_cast<std::size_t>(EngineKind::Count)> kNames{
        "ActivateTerminal",      "ActivateHizThrough", "ActivateThrough", "ActivateDelay",
        "ActivateAps",           "ActivatePCM",        "ActivatePulse",   "ActivateJitter",
        "ActivateLevel",         "ActivatePCMSpeaker", "ActivateDatacom", "ActivateG703",
        "ActivateDataConverter", "ActivateDropInsert", "ActivateDDNPing"};
    return kNames[static_cast<std::size_t>(kind)];
}

// A registry with every engine and page of the later subsystems, recording
// each call of the test system in order.
class RecordingModules {
  public:
    // Passing false leaves the pages or the engines unregistered, as in a program built without
    // them.
    explicit RecordingModules(bool withPages = true, bool withEngines = true)
    {
        for (int k = 0; withEngines && k < static_cast<int>(EngineKind::Count); ++k) {
            const auto kind = static_cast<EngineKind>(k);
            // Each factory logs its activation name and returns the single fake engine of its
            // kind, so a test can reach the same object through engine().
            registry.RegisterEngine(kind, [this, kind] {
                calls.push_back(ActivationName(kind));
                return &engine(kind);
            });
        }
        for (int k = 0; withPages && k < static_cast<int>(PageKind::Count); ++k) {
            const auto kind = static_cast<PageKind>(k);
            registry.RegisterPage(kind,
                                  [kind](const PageArgs& args) { return new RecordedPage(kind, args); });
        }
        registry.RegisterSelectModuleManager([this] { calls.push_back("SelectModuleManager"); });
        registry.RegisterDeactivateAll([this] { calls.push_back("DeactivateAll"); });
        registry.RegisterSetSecondLine([this](ActiveEngine* e, int flag) {
            // Logs the flag, for example "SetSecondLine(1)", and notes when the engine passed is
            // not the HizThrough fake.
            calls.push_back("SetSecondLine(" + std::to_string(flag) + ")" +
                            (e == &engine(EngineKind::HizThrough) ? "" : " of another engine"));
        });
    }
    FakeEngine& engine(EngineKind kind) { return engines[static_cast<std::size_t>(kind)]; }

    ModuleRegistry registry;
    std::vector<std::string> calls;
    // One fake engine per kind, indexed like the name table.
    std::array<FakeEngine, static_cast<std::size_t>(EngineKind::Count)> engines;
};

// Answers every modal dialog that opens while it lives (but message boxes,
// which the recorder answers).
class ModalWatcher {
  public:
    // The zero-interval timer fires on every pass of the event loop, including the nested loop of
    // a modal dialog, and hands the active modal HhDialog to the callback. Modal widgets that are
    // not HhDialogs are ignored.
    explicit ModalWatcher(std::function<void(HhDialog&)> onModal) : onModal_(std::move(onModal))
    {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (auto* dlg = dynamic_cast<HhDialog*>(QApplication::activeModalWidget()))
                onModal_(*dlg);
        });
        timer_.start(0);
    }

  private:
    std::function<void(HhDialog&)> onModal_;
    QTimer timer_;
};

class NavigationTest : public ShellTest {
  protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        createDatabase();
        // A question no test expects fails it rather than waiting for an answer.
        SetMessageBoxHook([](const MessageBoxCall& c) {
            ADD_FAILURE() << "unexpected message box: " << qPrintable(c.text);
            return kNo;
        });
        // Returning no name acts as a cancelled keypad.
        SetKeypadHook([](const KeypadRequest& r) -> std::optional<QString> {
            ADD_FAILURE() << "unexpected name keyboard: " << qPrintable(r.prompt);
            return std::nullopt;
        });
    }
    void TearDown() override
    {
        // Clears the hooks so they do not outlive this test.
        SetMessageBoxHook({});
        SetKeypadHook({});
        main_.reset();
        // Destroys pages queued for deferred deletion before the base teardown.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ShellTest::TearDown();
    }
    // A main dialog of the device variant over the recording registry.
    void open(int deviceVariant = 0)
    {
        // The word is zero except for device variant 1, with low byte 0x01, and variant 2, whose
        // bytes are 00 80.
        QByteArray word(2, '\0');
        word[0] = static_cast<char>(deviceVariant == 1 ? 0x01 : 0);
        word[1] = static_cast<char>(deviceVariant == 2 ? 0x80 : 0);
        writeHomeFile(QStringLiteral("ControlID.txt"), word);
        // The old dialog is destroyed before the new one is made.
        main_.reset();
        main_ = std::make_unique<CMainDlg>();
        // The registry is set before the dialog is shown.
        main_->SetModuleRegistry(&modules_->registry);
        SetMainWnd(main_.get());
        main_->show();
        main_->StopTimers();
    }
    // The code travels in lParam; wParam is 0.
    void send(unsigned message, int code) { qv::sendMessage(main_.get(), message, 0, code); }
    // Null when the current page is not one the registry made, such as the main menu or the
    // converter menu.
    RecordedPage* page() const { return dynamic_cast<RecordedPage*>(main_->CurrentPage()); }
    static std::vector<int> textIds(const MessageBoxRecorder& boxes)
    {
        std::vector<int> ids;
        for (const MessageBoxCall& c : boxes.shown) {
            // Each box maps to the first id in the list whose string it matches, or to -1.
            int found = -1;
            for (int id : {256, 257, 271, 272, 318, 543, 586, 587, 588, 1601, 1620})
                if (c.text == LoadStringById(id) && found == -1)
                    found = id;
            // 318 reads as 272: the two are told apart where it matters.
            ids.push_back(found);
        }
        return ids;
    }
    // Opens the termination set-up from the E1 menu.
    FakeEngine& openTerminalSetup()
    {
        // E1 main menu, then its sub-menu code 9: the terminal set-up at stack index 2, with the
        // fake terminal engine active.
        send(WM_MAIN_MENU, 1);
        send(WM_SUB_MENU, 9);
        return modules_->engine(EngineKind::Terminal);
    }
    static QStringList namedSets()
    {
        // The database is opened only for the length of this query.
        DbOpen open;
        QStringList names;
        CDbAccess::GetInstance().ListSetNames(names, QStringLiteral("TerminalSetParam"));
        return names;
    }
    static QString currentSet()
    {
        DbOpen open;
        QString name;
        CDbAccess::GetInstance().GetStorgeSetName(name, FakeEngine::kFunction);
        return name;
    }
    static TerminalSetParamRow storedSet(const QString& name)
    {
        DbOpen open;
        TerminalSetParamRow row;
        CDbAccess::GetInstance().SelectTerminalSetParam(row, name, 1);
        return row;
    }

    // Built for every test; tests that need a fresh log or another build replace it before open().
    std::unique_ptr<RecordingModules> modules_ = std::make_unique<RecordingModules>();
    std::unique_ptr<CMainDlg> main_;
};

// --- Menu dispatch ---

struct DispatchCase {
    unsigned message;
    int code;
    // The expected call log, with calls joined by spaces.
    const char* activation; // "" none
    PageKind page;
    // The constructor values the page should receive.
    std::vector<int> values;
    int titleId; // -1: the text "E1"
    int setupIndex;
    int helpIndex;
    // The one menu flag that should be set, or -1 for none.
    int menuFlag; // -1 none
};

std::string Describe(const DispatchCase& c)
{
    return "message " + std::to_string(c.message) + " code " + std::to_string(c.code);
}

TEST_F(NavigationTest, EveryMenuCodeActivatesItsEngineAndShowsItsPageWithTitleAndIndexes)
{
    // Short names for the four menu messages in the table.
    constexpr unsigned M = WM_MAIN_MENU, S = WM_SUB_MENU, Y = WM_SYSTEM_MENU, N = WM_NET_MENU;
    using P = PageKind;
    const std::vector<DispatchCase> cases{
        {M, 1, "", P::CE1ListDlg, {0}, -1, 20, 20, CMainDlg::kE1MenuFlag},
        {M, 2, "ActivateDatacom", P::CSetDataFstDlg, {}, 485, 9, 9, -1},
        {M, 3, "", P::CNetListDlg, {0}, 595, 20, 23, CMainDlg::kNetMenuFlag},
        {M, 4, "ActivateDataConverter", P::CTransSetBaseDlg, {}, 592, 12, 11, -1},
        {M, 5, "ActivateDropInsert", P::CDropInsertSetBaseDlg, {}, 593, 13, 12, -1},
        {M, 6, "ActivateG703", P::CG703SetBaseDlg, {}, 284, 10, 10, -1},
        {M, 7, "", P::CRecordBrowserDlg, {}, 291, 20, 17, -1},
        {M, 8, "", P::CSystemListDlg, {}, 292, 20, 16, CMainDlg::kSystemMenuFlag},
        {M, 26, "ActivateDDNPing", P::CDDNPingSetBaseDlg, {}, 594, 14, 15, -1},
        {S, 9, "ActivateTerminal", P::CTerminalSetBaseDlg, {}, 274, 0, 1, -1},
        {S, 10, "ActivateHizThrough SetSecondLine(1)", P::CHizThroughSetBaseDlg, {1}, 275, 1, 2, -1},
        {S, 11, "ActivateThrough", P::CHizThroughSetBaseDlg, {0}, 276, 2, 2, -1},
        {S, 12, "", P::CDelayListDlg, {}, 277, 20, 21, CMainDlg::kDelayMenuFlag},
        {S, 13, "", P::CPCMListDlg, {}, 576, 20, 5, CMainDlg::kPCMMenuFlag},
        {S, 14, "ActivatePulse", P::CPulseSetDlg, {}, 281, 6, 6, -1},
        {S, 15, "ActivateJitter", P::CJitterSetBaseDlg, {}, 282, 7, 7, -1},
        {S, 16, "ActivateLevel", P::CLevelSetDlg, {}, 283, 8, 8, -1},
        {S, 17, "ActivateDelay", P::CDelaySetBaseDlg, {1}, 278, 3, 3, -1},
        {S, 18, "ActivateAps", P::CDelaySetBaseDlg, {0}, 279, 4, 4, -1},
        {S, 27, "ActivatePCM", P::CPCMSetBaseDlg, {}, 280, 5, 18, -1},
        {S, 28, "ActivatePCMSpeaker", P::CListenSpeakSetBaseDlg, {}, 577, 15, 19, -1},
        {Y, 19, "", P::CSystemSetCommuDlg, {}, 315, 20, 0, -1},
        {Y, 20, "", P::CSystemSetOtherDlg, {}, 316, 20, 0, -1},
        {Y, 21, "", P::CSystemSetInfoDlg, {}, 317, 20, 0, -1},
        {N, 24, "", P::CTraceSetBaseDlg, {}, 288, 20, 13, -1},
        {N, 25, "", P::CPingSetBaseDlg, {}, 289, 20, 14, -1},
        {N, 26, "ActivateDDNPing", P::CDDNPingSetBaseDlg, {}, 594, 14, 15, -1},
    };
    // A new registry and dialog per case, so the call log holds only this dispatch.
    for (const DispatchCase& c : cases) {
        modules_ = std::make_unique<RecordingModules>();
        open();
        send(c.message, c.code);
        SCOPED_TRACE(Describe(c));
        RecordedPage* shown = page();
        ASSERT_NE(shown, nullptr);
        EXPECT_STREQ(PageKindName(shown->kind), PageKindName(c.page));
        EXPECT_EQ(shown->args.values, c.values);
        EXPECT_EQ(main_->TopIndex(), 1);
        EXPECT_EQ(shown->geometry(), main_->PageArea());
        EXPECT_TRUE(shown->isVisible());
        EXPECT_FALSE(main_->MainMenuPage()->isVisible());

        std::string calls;
        for (const std::string& call : modules_->calls)
            calls += (calls.empty() ? "" : " ") + call;
        // The E1 menu logs SelectModuleManager instead of an engine activation.
        if (c.code == 1) {
            EXPECT_EQ(calls, "SelectModuleManager");
        } else {
            EXPECT_EQ(calls, c.activation);
        }
        // An empty activation means no engine should be made active.
        const bool withEngine = *c.activation != '\0';
        ActiveEngine* engine = main_->GetActiveEngine();
        EXPECT_EQ(engine != nullptr, withEngine);
        // The page gets the same engine the dialog now holds active, or null when there is none.
        EXPECT_EQ(shown->args.engine, engine) << "the page works on the engine made active";

        EXPECT_EQ(main_->Title(), c.titleId == -1 ? QStringLiteral("E1") : LoadStringById(c.titleId));
        EXPECT_EQ(main_->SetupIndex(), c.setupIndex);
        EXPECT_EQ(main_->HelpIndex(), c.helpIndex);
        EXPECT_EQ(main_->ResultIndex(), CMainDlg::kNoModule);
        // Only the flag named by the case is set; with -1 none is.
        for (int f = 0; f < CMainDlg::kMenuFlagCount; ++f)
            EXPECT_EQ(main_->MenuFlagSet(static_cast<CMainDlg::MenuFlag>(f)), f == c.menuFlag)
                << "flag " << f;
    }
}

TEST_F(NavigationTest, TheConverterSubMenuIsTheShellsOwnPageAndLeadsToBothConverterSetUps)
{
    // Device variant 1 has the converter entry, code 29. Its menu is a shell page, so the registry
    // logs nothing.
    open(1);
    send(WM_MAIN_MENU, 29);
    auto* converter = dynamic_cast<CTransListDlg*>(main_->CurrentPage());
    ASSERT_NE(converter, nullptr);
    EXPECT_EQ(main_->Title(), LoadStringById(591));
    EXPECT_EQ(main_->HelpIndex(), 22);
    EXPECT_TRUE(main_->MenuFlagSet(CMainDlg::kConverterMenuFlag));
    EXPECT_TRUE(modules_->calls.empty());

    // Its second entry calls the dispatch directly: drop and insert, titled for variant 1.
    converter->ButtonOfCode(5)->click();
    ASSERT_NE(page(), nullptr);
    EXPECT_EQ(page()->kind, PageKind::CDropInsertSetBaseDlg);
    EXPECT_EQ(main_->Title(), LoadStringById(286));
    EXPECT_EQ(main_->TopIndex(), 2);

    // Back uncovers the converter menu: engine off, its title and help again.
    main_->OnBack();
    EXPECT_EQ(main_->CurrentPage(), converter);
    EXPECT_EQ(main_->Title(), LoadStringById(591));
    EXPECT_EQ(main_->HelpIndex(), 22);
    EXPECT_EQ(main_->GetActiveEngine(), nullptr);
    EXPECT_EQ(modules_->calls.back(), "DeactivateAll");
}

TEST_F(NavigationTest, DeviceVariantOneNamesItsModulesOtherwise)
{
    // Code and title id pairs: on device variant 1 these four codes take different titles.
    const std::vector<std::pair<int, int>> titles{{3, 287}, {4, 285}, {5, 286}, {26, 290}};
    for (const auto& [code, title] : titles) {
        open(1);
        send(WM_MAIN_MENU, code);
        EXPECT_EQ(main_->Title(), LoadStringById(title)) << "code " << code;
    }
    // Monitoring watches line B only on the standard board and device variants 0 and 1.
    struct Line {
        int deviceVariant;
        std::uint16_t board;
        const char* call;
    };
    // Only device variant 1 on board 0 asks for line B (flag 1); variant 2 on board 0 and variant
    // 0 on board 1 give 0.
    for (const Line l :
         {Line{1, 0, "SetSecondLine(1)"}, Line{2, 0, "SetSecondLine(0)"}, Line{0, 1, "SetSecondLine(0)"}}) {
        g_boardVariant = l.board;
        modules_ = std::make_unique<RecordingModules>();
        open(l.deviceVariant);
        send(WM_SUB_MENU, 10);
        EXPECT_EQ(modules_->calls, (std::vector<std::string>{"ActivateHizThrough", l.call}))
            << "device variant " << l.deviceVariant << " board " << l.board;
    }
}

// Every menu code, with the message that carries it.
std::vector<std::pair<unsigned, int>> AllMenuCodes()
{
    // Every code paired with the message that carries it; 26 is sent under both the main and the
    // network menus.
    std::vector<std::pair<unsigned, int>> codes;
    for (int code : {1, 2, 3, 4, 5, 6, 7, 8, 26})
        codes.emplace_back(WM_MAIN_MENU, code);
    for (int code : {9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 27, 28})
        codes.emplace_back(WM_SUB_MENU, code);
    for (int code : {19, 20, 21})
        codes.emplace_back(WM_SYSTEM_MENU, code);
    for (int code : {24, 25, 26})
        codes.emplace_back(WM_NET_MENU, code);
    return codes;
}

TEST_F(NavigationTest, ACodeWithoutARowOrWithoutItsModuleChangesNothing)
{
    struct Built {
        const char* what;
        bool pages, engines;
    };
    // Three builds: no pages and no engines, pages without engines, engines without pages.
    for (const Built b : {Built{"nothing built", false, false}, Built{"pages without engines", true, false},
                          Built{"engines without pages", false, true}}) {
        SCOPED_TRACE(b.what);
        for (const auto& [message, code] : AllMenuCodes()) {
            modules_ = std::make_unique<RecordingModules>(b.pages, b.engines);
            open();
            // A help index of 7 shows that a refused dispatch leaves it alone.
            main_->SetHelpIndex(7);
            send(message, code);
            // A page of its own shows (a menu without engine); anything else changes nothing.
            if (main_->TopIndex() == 1 && !main_->GetActiveEngine() && b.pages)
                continue;
            SCOPED_TRACE("message " + std::to_string(message) + " code " + std::to_string(code));
            EXPECT_EQ(main_->TopIndex(), 0);
            EXPECT_EQ(main_->CurrentPage(), main_->MainMenuPage());
            EXPECT_TRUE(main_->MainMenuPage()->isVisible());
            EXPECT_EQ(main_->Title(), QStringLiteral("Главное меню"));
            EXPECT_EQ(main_->HelpIndex(), 7);
            EXPECT_EQ(main_->SetupIndex(), CMainDlg::kNoModule);
            EXPECT_EQ(main_->GetActiveEngine(), nullptr);
            for (int f = 0; f < CMainDlg::kMenuFlagCount; ++f)
                EXPECT_FALSE(main_->MenuFlagSet(static_cast<CMainDlg::MenuFlag>(f)));
            EXPECT_TRUE(modules_->calls.empty()) << modules_->calls.front();
        }
    }
    // Codes without a row.
    modules_ = std::make_unique<RecordingModules>();
    open();
    // Known codes under messages that do not carry them, and the unknown 99.
    for (const auto& [message, code] : std::vector<std::pair<unsigned, int>>{{WM_MAIN_MENU, 9},
                                                                             {WM_SUB_MENU, 1},
                                                                             {WM_MAIN_MENU, 99},
                                                                             {WM_NET_MENU, 19},
                                                                             {WM_SYSTEM_MENU, 24}})
        send(message, code);
    EXPECT_EQ(main_->TopIndex(), 0);
    EXPECT_TRUE(modules_->calls.empty());
}

// --- Back and Home ---

TEST_F(NavigationTest, BackFromASetUpPageUncoversItsMenuAndThenTheMainMenu)
{
    open();
    std::vector<qv::WPARAM> launcher;
    qv::onMessage(main_.get(), g_launcherMessage, [&](qv::WPARAM w, qv::LPARAM) {
        launcher.push_back(w);
        return 0;
    });
    MessageBoxRecorder boxes;
    // The terminal set-up sits at index 2, above the E1 menu at 1.
    openTerminalSetup();
    ASSERT_EQ(main_->TopIndex(), 2);
    // The guarded pointer turns null once the page is really destroyed.
    QPointer<HhDialog> setup = main_->CurrentPage();

    // Back from the set-up deactivates the engine, clears the set-up index and restores the E1
    // menu's title, help index 20 and flag.
    main_->OnBack();
    EXPECT_EQ(main_->TopIndex(), 1);
    EXPECT_EQ(page()->kind, PageKind::CE1ListDlg);
    EXPECT_TRUE(page()->isVisible());
    EXPECT_EQ(main_->Title(), QStringLiteral("E1"));
    EXPECT_EQ(main_->HelpIndex(), 20);
    EXPECT_EQ(main_->GetActiveEngine(), nullptr);
    EXPECT_EQ(main_->SetupIndex(), CMainDlg::kNoModule);
    EXPECT_EQ(modules_->calls.back(), "DeactivateAll");
    EXPECT_TRUE(main_->MenuFlagSet(CMainDlg::kE1MenuFlag));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(setup.isNull()) << "the page left is destroyed";

    // Back from the E1 menu returns to the main menu with help index 0 and clears the E1 flag.
    main_->OnBack();
    EXPECT_EQ(main_->TopIndex(), 0);
    EXPECT_EQ(main_->Title(), QStringLiteral("Главное меню"));
    EXPECT_EQ(main_->HelpIndex(), 0);
    EXPECT_FALSE(main_->MenuFlagSet(CMainDlg::kE1MenuFlag));
    EXPECT_TRUE(main_->MainMenuPage()->isVisible());

    const std::size_t calls = modules_->calls.size();
    // Back on the main menu sends the launcher message with wParam 2 and makes no registry call.
    main_->OnBack();
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(launcher, std::vector<qv::WPARAM>{2});
    EXPECT_EQ(main_->TopIndex(), 0);
    EXPECT_EQ(main_->Title(), QStringLiteral("Главное меню"));
    EXPECT_EQ(modules_->calls.size(), calls);
    EXPECT_TRUE(boxes.shown.empty()) << "unchanged settings ask nothing";
}

TEST_F(NavigationTest, BackRestoresTheSubMenusOfTheE1MenuTheIpTestsAndTheSystem)
{
    MessageBoxRecorder boxes;
    open();
    send(WM_MAIN_MENU, 1);
    // Delay menu, then loop-delay set-up. Back restores the delay menu's title and help index and
    // turns the engine off.
    send(WM_SUB_MENU, 12);
    send(WM_SUB_MENU, 17);
    EXPECT_EQ(main_->Title(), LoadStringById(278));
    main_->OnBack();
    EXPECT_EQ(page()->kind, PageKind::CDelayListDlg);
    EXPECT_EQ(main_->Title(), LoadStringById(277));
    EXPECT_EQ(main_->HelpIndex(), 21);
    EXPECT_EQ(main_->GetActiveEngine(), nullptr);
    main_->OnBack();
    EXPECT_EQ(main_->Title(), QStringLiteral("E1"));
    EXPECT_FALSE(main_->MenuFlagSet(CMainDlg::kDelayMenuFlag));
    send(WM_SUB_MENU, 13);
    // Back from the listen-and-speak set-up restores the PCM menu, title 576 and help index 5.
    send(WM_SUB_MENU, 28);
    main_->OnBack();
    EXPECT_EQ(main_->Title(), LoadStringById(576));
    EXPECT_EQ(main_->HelpIndex(), 5);

    // The IP-test menu keeps the WAN ping engine active.
    open();
    send(WM_MAIN_MENU, 3);
    // The same dispatch as send(), but posted and delivered by the flush below.
    qv::postMessage(main_.get(), WM_NET_MENU, 0, 26);
    QCoreApplication::sendPostedEvents();
    ASSERT_EQ(main_->TopIndex(), 2);
    main_->OnBack();
    EXPECT_EQ(main_->Title(), LoadStringById(595));
    EXPECT_EQ(main_->HelpIndex(), 23);
    // Back to the IP-test menu keeps the DDN ping engine active, unlike the other menus.
    EXPECT_EQ(main_->GetActiveEngine(), &modules_->engine(EngineKind::DDNPing));

    open();
    send(WM_MAIN_MENU, 8);
    send(WM_SYSTEM_MENU, 20);
    EXPECT_EQ(main_->Title(), LoadStringById(316));
    main_->OnBack();
    EXPECT_EQ(main_->Title(), LoadStringById(292));
    EXPECT_EQ(main_->HelpIndex(), 16);
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(NavigationTest, HomeLeavesEveryPageAndResetsTheModule)
{
    MessageBoxRecorder boxes;
    open();
    FakeEngine& engine = openTerminalSetup();
    // A result page on top of the set-up brings the stack to index 3.
    main_->ShowTerminalResult(&engine, 0, 1);
    ASSERT_EQ(main_->TopIndex(), 3);
    const QPointer<HhDialog> result = main_->CurrentPage();
    // Home returns straight to the main menu and resets the set-up index, the result index, the
    // help index, the engine and the menu flags.
    main_->OnHome();
    EXPECT_EQ(main_->TopIndex(), 0);
    EXPECT_EQ(main_->CurrentPage(), main_->MainMenuPage());
    EXPECT_TRUE(main_->MainMenuPage()->isVisible());
    EXPECT_EQ(main_->Title(), QStringLiteral("Главное меню"));
    EXPECT_EQ(main_->SetupIndex(), CMainDlg::kNoModule);
    EXPECT_EQ(main_->ResultIndex(), CMainDlg::kNoModule);
    EXPECT_EQ(main_->HelpIndex(), 0);
    EXPECT_EQ(main_->GetActiveEngine(), nullptr);
    EXPECT_FALSE(main_->MenuFlagSet(CMainDlg::kE1MenuFlag));
    EXPECT_EQ(modules_->calls.back(), "DeactivateAll");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(result.isNull());
    EXPECT_FALSE(result && result->isVisible());
    EXPECT_TRUE(boxes.shown.empty());
}

// A set-up page whose own button goes back, as the test screens' pages do.
class GoBackPage final : public HhDialog {
  public:
    // Adds its own button with id kBackButton.
    GoBackPage() : HhDialog(217) { AddButton(kBackButton, QStringLiteral("<"), 0, 0, 20, 10); }
    static constexpr int kBackButton = 1100;
    bool handled = false;

  protected:
    void OnCommand(int id) override
    {
        if (id != kBackButton)
            return HhDialog::OnCommand(id);
        // The page is still alive when GoBack returns, so its member can be set afterwards;
        // deletion waits for the deferred-delete flush.
        GoBack();
        handled = true; // the page outlives its own handler
    }
};

TEST_F(NavigationTest, APageMayGoBackFromItsOwnHandler)
{
    open();
    auto* own = new GoBackPage;
    main_->ShowPage(own);
    QPointer<GoBackPage> watched = own;
    own->Item<CSkinButton>(GoBackPage::kBackButton)->click();
    ASSERT_FALSE(watched.isNull());
    EXPECT_TRUE(watched->handled);
    EXPECT_EQ(main_->TopIndex(), 0);
    EXPECT_FALSE(watched->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(watched.isNull());
}

// --- Result launchers ---

struct ResultCase {
    const char* what;
    // Calls one launcher and returns whether it showed a page.
    std::function<bool(CMainDlg&, ActiveEngine*)> launch;
    int deviceVariant;
    std::uint16_t board;
    PageKind page; // Count: none
    std::vector<int> values;
    // The result index the launcher sets, whether or not it shows a page.
    int resultIndex;
};

TEST_F(NavigationTest, ResultLaunchersShowTheResultPageOfTheModuleWithItsArguments)
{
    using P = PageKind;
    const std::vector<ResultCase> cases{
        {"datacom",
         [](CMainDlg& d, ActiveEngine* e) { return d.ShowDatacomResult(e, 3, 4, 1); },
         0,
         0,
         P::CDataResultDlg,
         {3, 4, 1},
         9},
        {"terminal",
         [](CMainDlg& d, ActiveEngine* e) { return d.ShowTerminalResult(e, 2, 0); },
         0,
         0,
         P::CTerminalResultDlg,
         {2, 0},
         0},
        {"monitoring dv 0",
         [](CMainDlg& d, ActiveEngine* e) { return d.ShowHizThroughResult(e, 1, 5, 1); },
         0,
         0,
         P::CHizThroughResultDlg,
         {1, 5, 1},
         1},
        {"monitoring dv 0 board 1",
         [](CMainDlg& d, ActiveEngine* e) { return d.ShowHizThroughResult(e, 1, 5, 1); },
         0,
         1,
         P::CThroughResultDlg,
         {1, 5, 1},
         1},
        {"monitoring dv 2",
         [](CMainDlg& d, ActiveEngine* e) { return d.ShowHizThroughResult(e, 1, 5, 1); },
         2,
         0,
         P::CThroughResultDlg,
         {1, 5, 1},
         1},
        {"through",
         [](CMainDlg& d, ActiveEngine* e) { return d.ShowHizThroughResult(e, 0, 6, 1); },
         0,
         0,
         P::CThroughResultDlg,
         {0, 6, 1},
         2},
        {"loop delay",
         [](CMainDlg& d, ActiveEngine* e) { return d.ShowDelayResult(e, 1); },
         0,
         0,
         P::CDelayResDlg,
         {1},
         3},
        {"APS",
         [](CMainDlg& d, ActiveEngine* e) { return d.ShowDelayResult(e, 0); },
         0,
         0,
         P::CDelayResDlg,
         {0},
         4},
        {"PCM",
         [](CMainDlg& d, ActiveEngine* e) { return d.ShowPCMResult(e, 1); },
         0,
         0,
         P::CPCMResultDlg,
         {1},
         5},
        {"listen and speak",
         [](CMainDlg& d, ActiveEngine* e) { return d.ShowListenSpeakResult(e); },
         0,
         0,
         P::CListenSpeakResDlg,
         {},
         17},
        {"pulse",
         [](CMainDlg& d, ActiveEngine* e) { return d.ShowPulseResult(e, 0); },
         0,
         0,
         P::CPulseResultDlg,
         {0},
         6},
        {"jitter",
         [](CMainDlg& d, ActiveEngine* e) { return d.ShowJitterResult(e, 1); },
         0,
         0,
         P::CJitterResultDlg,
         {1},
         7},
        {"level",
         [](CMainDlg& d, ActiveEngine* e) { return d.ShowLevelResult(e, 1); },
         0,
         0,
         P::CLevelResDlg,
         {1},
         8},
        {"G.703",
         [](CMainDlg& d, ActiveEngine* e) { return d.ShowG703Result(e, 1); },
         0,
         0,
         P::CG703ResultDlg,
         {1},
         10},
        {"insert",
         [](CMainDlg& d, ActiveEngine* e) { return d.ShowDropInsertResult(e, 0, 1); },
         0,
         0,
         P::CInsertResDlg,
         {1},
         13},
        {"drop",
         [](CMainDlg& d, ActiveEngine* e) { return d.ShowDropInsertResult(e, 1, 1); },
         0,
         0,
         P::CDropInsertResultDlg,
         {1},
         13},
        {"drop and insert",
         [](CMainDlg& d, ActiveEngine* e) { return d.ShowDropInsertResult(e, 2, 0); },
         0,
         0,
         P::CDropInsertResultDlg,
         {0},
         13},
        {"drop/insert mode 3",
         [](CMainDlg& d, ActiveEngine* e) { return d.ShowDropInsertResult(e, 3, 1); },
         0,
         0,
         P::Count,
         {},
         13},
        {"to E1",
         [](CMainDlg& d, ActiveEngine* e) { return d.ShowTransResultToE1(e, 1, 1); },
         0,
         0,
         P::CTransResultToE1Dlg,
         {1, 1},
         12},
        {"to datacom",
         [](CMainDlg& d, ActiveEngine* e) { return d.ShowTransResultToData(e, 1); },
         0,
         0,
         P::CTransResultToDataDlg,
         {1},
         12},
        {"to G.703",
         [](CMainDlg& d, ActiveEngine* e) { return d.ShowTransResultToG703(e, 1); },
         0,
         0,
         P::CTransResultToG703Dlg,
         {1},
         12},
        {"DDN ping",
         [](CMainDlg& d, ActiveEngine* e) { return d.ShowDDNPingResult(e, 1); },
         0,
         0,
         P::CDDNPingResultDlg,
         {1},
         16},
    };
    // Each case opens the datacom set-up first, so the result page lands at index 2 and the title
    // to keep is known.
    for (const ResultCase& c : cases) {
        SCOPED_TRACE(c.what);
        g_boardVariant = c.board;
        open(c.deviceVariant);
        send(WM_MAIN_MENU, 2);
        const QString title = main_->Title();
        FakeEngine engine;
        const bool shown = c.launch(*main_, &engine);
        EXPECT_EQ(main_->ResultIndex(), c.resultIndex);
        EXPECT_EQ(main_->Title(), title) << "result pages keep the title";
        // Mode 3 sets result index 13 but shows nothing: the launcher returns false and the set-up
        // page stays on top.
        if (c.page == PageKind::Count) {
            EXPECT_FALSE(shown);
            EXPECT_EQ(main_->TopIndex(), 1);
            EXPECT_EQ(page()->kind, PageKind::CSetDataFstDlg);
            continue;
        }
        EXPECT_TRUE(shown);
        ASSERT_EQ(main_->TopIndex(), 2);
        EXPECT_STREQ(PageKindName(page()->kind), PageKindName(c.page));
        EXPECT_EQ(page()->args.engine, &engine);
        EXPECT_EQ(page()->args.values, c.values);
    }

    // The trace-route and ping results take the target address.
    open();
    // Ping takes the address as text plus two values and sets result index 15; trace-route takes
    // one value and sets 14.
    EXPECT_TRUE(main_->ShowPingResult(QStringLiteral("192.168.1.7"), 4, 32));
    EXPECT_EQ(page()->kind, PageKind::CPingResDlg);
    EXPECT_EQ(page()->args.text, QStringLiteral("192.168.1.7"));
    EXPECT_EQ(page()->args.values, (std::vector<int>{4, 32}));
    EXPECT_EQ(main_->ResultIndex(), 15);
    EXPECT_TRUE(main_->ShowTraceResult(QStringLiteral("10.0.0.1"), 30));
    EXPECT_EQ(page()->kind, PageKind::CTraceResDlg);
    EXPECT_EQ(page()->args.values, std::vector<int>{30});
    EXPECT_EQ(main_->ResultIndex(), 14);

    // A result page the program is built without: nothing.
    modules_ = std::make_unique<RecordingModules>(false, true);
    open();
    FakeEngine engine;
    EXPECT_FALSE(main_->ShowTerminalResult(&engine, 0, 1));
    EXPECT_EQ(main_->ResultIndex(), CMainDlg::kNoModule);
    EXPECT_EQ(main_->TopIndex(), 0);
}

// --- Help ---

TEST(HelpPage, ByHelpIndex)
{
    // Help index 21 has an HTML page; 11, 22 and 24 map to NoPage.htm.
    EXPECT_EQ(GetHelpPage(21), QStringLiteral("HELP_DELAYLIST.htm"));
    EXPECT_EQ(GetHelpPage(11), QStringLiteral("NoPage.htm"));
    EXPECT_EQ(GetHelpPage(22), QStringLiteral("NoPage.htm"));
    EXPECT_EQ(GetHelpPage(24), QStringLiteral("NoPage.htm"));
}

TEST_F(NavigationTest, HelpOpensTheHtmlPageOnVariantBoardsAndTheTextOnTheStandardOne)
{
    QStringList opened;
    ModalWatcher watcher([&](HhDialog& dlg) {
        // Records what kind of help opened and which page or text it showed, then closes it.
        if (auto* html = dynamic_cast<CHTMLDlg*>(&dlg))
            opened << QStringLiteral("html ") + QFileInfo(html->PagePath()).fileName();
        else if (auto* text = dynamic_cast<CViewHelpDlg*>(&dlg))
            opened << QStringLiteral("text ") + text->HelpText();
        else
            opened << QStringLiteral("other");
        dlg.EndDialog(IDOK);
    });
    // On board 1, help index 21 opens HELP_DELAYLIST.htm.
    g_boardVariant = 1;
    open();
    send(WM_MAIN_MENU, 1);
    send(WM_SUB_MENU, 12);
    ASSERT_EQ(main_->HelpIndex(), 21);
    main_->OnHelp();
    EXPECT_EQ(opened, QStringList{QStringLiteral("html HELP_DELAYLIST.htm")});

    // Index 22 maps to NoPage.htm, and nothing opens.
    main_->SetHelpIndex(22);
    main_->OnHelp();
    EXPECT_EQ(opened.size(), 1) << "no page for the converter menu";

    // On board 0 the converter menu of device variant 1 shows text 603 in the text viewer instead.
    g_boardVariant = 0;
    open(1);
    send(WM_MAIN_MENU, 29);
    main_->OnHelp();
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened[1], QStringLiteral("text ") + LoadStringById(603));
}

// --- Leave checks ---

TEST_F(NavigationTest, ChangedDefaultSettingsAreOfferedUnderANewNameWhenLeaving)
{
    open();
    FakeEngine& engine = openTerminalSetup();
    // A changed pattern in the default set triggers the leave question when Back is pressed.
    engine.settings.Pattern = 5;
    MessageBoxRecorder boxes;
    KeypadRecorder names; // cancels
    main_->OnBack();
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].caption, LoadStringById(270));
    EXPECT_EQ(boxes.shown[0].text, LoadStringById(272));
    EXPECT_EQ(boxes.shown[0].oneButton, 0);
    EXPECT_EQ(boxes.shown[0].iconKind, 2);
    ASSERT_EQ(names.asked.size(), 1u);
    // After the question the keypad asks for a name with prompt 294, input kind 19 and a suggested
    // initial text.
    EXPECT_EQ(names.asked[0].prompt, LoadStringById(294));
    EXPECT_EQ(names.asked[0].inputKind, 19);
    EXPECT_EQ(names.asked[0].initialText, QStringLiteral("06102830"));
    // A cancelled name keeps only "Default" but still leaves the page.
    EXPECT_EQ(namedSets(), QStringList{QStringLiteral("Default")}) << "cancel saves nothing";
    EXPECT_EQ(main_->Title(), QStringLiteral("E1")) << "and the page is left";
    EXPECT_EQ(main_->SetupIndex(), CMainDlg::kNoModule);

    // No keeps nothing either.
    send(WM_SUB_MENU, 9);
    boxes.answers = {kNo};
    main_->OnBack();
    EXPECT_EQ(names.asked.size(), 1u);
    EXPECT_EQ(namedSets(), QStringList{QStringLiteral("Default")});
}

TEST_F(NavigationTest, TheNameKeyboardAsksTheConfigurationName)
{
    open();
    FakeEngine& engine = openTerminalSetup();
    engine.settings.FrameType = 2;
    MessageBoxRecorder boxes;
    // With the hook cleared, the real keyboard opens modally and the watcher fills it in.
    SetKeypadHook({}); // the keyboard itself
    std::vector<std::tuple<QString, int, QString>> keyboards;
    ModalWatcher watcher([&](HhDialog& dlg) {
        auto* keyboard = dynamic_cast<CkeyBoardDlg*>(&dlg);
        // A failed ASSERT here only returns from the lambda.
        ASSERT_NE(keyboard, nullptr);
        keyboards.emplace_back(keyboard->Prompt(), keyboard->InputKind(), keyboard->Field()->text());
        keyboard->Field()->setText(QStringLiteral("Line A"));
        keyboard->Item<CSkinButton>(IDOK)->click();
    });
    main_->OnBack();
    ASSERT_EQ(keyboards.size(), 1u);
    EXPECT_EQ(keyboards[0], std::make_tuple(LoadStringById(294), 19, QStringLiteral("06102830")));
    EXPECT_EQ(namedSets(), (QStringList{QStringLiteral("Default"), QStringLiteral("Line A")}));
    EXPECT_EQ(storedSet(QStringLiteral("Line A")).FrameType, 2);
    // The new set is stored, but leaving keeps "Default" as the current set.
    EXPECT_EQ(currentSet(), QStringLiteral("Default")) << "leaving keeps the current set";
}

TEST_F(NavigationTest, AChangedNamedSetIsReplacedWhenHomeIsAnsweredYes)
{
    {
        DbOpen open;
        CDbAccess& db = CDbAccess::GetInstance();
        TerminalSetParamRow row = ShippedTerminalDefault();
        row.Pattern = 1;
        // Stores Line1 with pattern 1 and makes it the current terminal set.
        ASSERT_EQ(db.InsertTerminalSetParam(row, QStringLiteral("Line1"), 1), 1);
        ASSERT_EQ(db.SetStorgeSetName(FakeEngine::kFunction, QStringLiteral("Line1")), 1);
    }
    open();
    FakeEngine& engine = openTerminalSetup();
    engine.settings.Pattern = 1;
    MessageBoxRecorder boxes;
    // Settings equal to the stored set mean no question on Home.
    main_->OnHome();
    EXPECT_TRUE(boxes.shown.empty()) << "unchanged settings ask nothing";

    engine.settings.Pattern = 9;
    send(WM_MAIN_MENU, 1);
    send(WM_SUB_MENU, 9);
    main_->OnHome();
    ASSERT_EQ(boxes.shown.size(), 1u);
    // A changed named set gets question 318 instead of a name. The stored Line1 takes pattern 9
    // and no new set is added.
    EXPECT_EQ(boxes.shown[0].text, LoadStringById(318));
    EXPECT_EQ(storedSet(QStringLiteral("Line1")).Pattern, 9);
    EXPECT_EQ(namedSets(), (QStringList{QStringLiteral("Default"), QStringLiteral("Line1")}));
    EXPECT_EQ(main_->TopIndex(), 0);
}

TEST_F(NavigationTest, ModulesWithoutSettingsSetsAreLeftWithoutAQuestion)
{
    MessageBoxRecorder boxes;
    open();
    send(WM_MAIN_MENU, 1);
    send(WM_SUB_MENU, 13);
    send(WM_SUB_MENU, 28); // listen and speak: set-up index 15
    modules_->engine(EngineKind::PCMSpeaker).settings.Pattern = 3;
    main_->OnBack();
    // Set-up index 11, like 15 above, is left without a question even though the engine's settings
    // changed.
    main_->SetSetupIndex(11);
    main_->SetActiveEngine(&modules_->engine(EngineKind::PCMSpeaker));
    main_->CheckLeaveSetup();
    EXPECT_EQ(main_->SetupIndex(), CMainDlg::kNoModule);
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(NavigationTest, ARunningTestIsStoppedOnlyWhenTheUserAgrees)
{
    open();
    FakeEngine& engine = openTerminalSetup();
    ASSERT_TRUE(main_->ShowTerminalResult(&engine, 0, 1));
    HhDialog* result = main_->CurrentPage();
    g_testRunning = 1;
    MessageBoxRecorder boxes;
    // Declining 587 keeps the test running, the result page on top and result index 0.
    boxes.answers = {kNo};
    main_->OnHome();
    EXPECT_EQ(textIds(boxes), std::vector<int>{587});
    EXPECT_EQ(engine.stops, 0);
    EXPECT_EQ(g_testRunning.load(), 1) << "the test keeps running";
    EXPECT_EQ(main_->CurrentPage(), result);
    EXPECT_EQ(main_->ResultIndex(), 0);

    // Back, Yes: stopped, then asked to save; the name is taken, the result saved.
    KeypadRecorder names;
    names.answers = {QStringLiteral("run 1")};
    // Yes to 587 stops the test, 586 follows, and Yes to 588 leads to the name "run 1" and a saved
    // record.
    boxes.answers = {IDOK, IDOK};
    main_->OnBack();
    EXPECT_EQ(textIds(boxes), (std::vector<int>{587, 586, 588}));
    EXPECT_EQ(engine.stops, 1);
    EXPECT_EQ(g_testRunning.load(), 0);
    EXPECT_EQ(engine.saves, 1);
    EXPECT_EQ(storedRecordCount(), 1);
    EXPECT_EQ(names.asked[0].prompt, LoadStringById(255));
    EXPECT_EQ(g_resultUnsaved.load(), 0);
    EXPECT_EQ(page()->kind, PageKind::CTerminalSetBaseDlg) << "back on the set-up page";
    // Back lands on the set-up page with the result index cleared.
    EXPECT_EQ(main_->ResultIndex(), CMainDlg::kNoModule) << "its own leave check runs next";

    // The set-up page's check now looks at the settings again.
    engine.settings.Pattern = 4;
    // Back now runs the set-up check, so the changed pattern asks 272.
    boxes.answers = {kNo};
    main_->OnBack();
    EXPECT_EQ(textIds(boxes).back(), 272);
}

TEST_F(NavigationTest, ResultPagesGuardWhatTheirModuleKeeps)
{
    struct Guard {
        int resultIndex;
        bool running, unsaved;
        std::vector<int> asked; // every question answered Yes, the name cancelled
        bool stopped;
    };
    // Each row gives a result index, the running and unsaved flags, the questions expected with
    // Yes answers and a cancelled name, and whether the test is stopped. Pulse (6) never asks
    // about a running test; index 11 has no result page and asks nothing.
    const std::vector<Guard> guards{
        {0, false, true, {256}, false},
        {6, true, false, {}, false},    // pulse mask: a running test is not asked about
        {6, false, true, {256}, false}, // but its unsaved results are
        {3, true, false, {586}, true},  // loop delay: stopped, nothing to save
        {15, true, true, {586}, true},
        {17, true, false, {586}, true},
        {11, true, true, {}, false}, // no such result page
        {9, false, false, {}, false},
    };
    for (const Guard& g : guards) {
        SCOPED_TRACE(g.resultIndex);
        open();
        FakeEngine engine;
        main_->SetActiveEngine(&engine);
        main_->SetResultIndex(g.resultIndex);
        g_testRunning = g.running ? 1 : 0;
        g_resultUnsaved = g.unsaved ? 1 : 0;
        MessageBoxRecorder boxes;
        KeypadRecorder names;
        // CheckLeaveResult returns 0 in every row.
        EXPECT_EQ(main_->CheckLeaveResult(1), 0);
        EXPECT_EQ(textIds(boxes), g.asked);
        EXPECT_EQ(engine.stops, g.stopped ? 1 : 0);
        // For 0 and 6 the cancelled name still clears the unsaved flag.
        if (g.resultIndex == 0 || g.resultIndex == 6) {
            EXPECT_EQ(g_resultUnsaved.load(), 0) << "the question dealt with the results";
        }
    }
}

// --- Saving results ---

class SaveResultTest : public NavigationTest {
  protected:
    // Each test starts on the terminal result page at index 3 with an unsaved result.
    void SetUp() override
    {
        NavigationTest::SetUp();
        open();
        engine_ = &openTerminalSetup();
        ASSERT_TRUE(main_->ShowTerminalResult(engine_, 0, 1));
        g_resultUnsaved = 1;
    }
    static void storeRecords(int count)
    {
        CDbAccess& db = CDbAccess::GetInstance();
        // All records are inserted in one transaction, and Commit returns 1 on success.
        CDbTransaction t;
        RecordSummary s;
        s.start = s.stop = {2024, 1, 1, 0, 0, 0};
        for (int i = 0; i < count; ++i)
            db.InsertStorgeResult(s, QStringLiteral("rec%1").arg(i));
        ASSERT_EQ(t.Commit(), 1);
    }
    FakeEngine* engine_ = nullptr;
};

TEST_F(SaveResultTest, ATakenNameIsRefusedAndAskedAgain)
{
    storeRecords(1);
    MessageBoxRecorder boxes;
    KeypadRecorder names;
    names.answers = {QStringLiteral("rec0"), QStringLiteral("rec1")};
    main_->OnBack();
    // "rec0" is taken: box 257 (caption 252, one button, icon kind 0) refuses it and the name is
    // asked again, so "rec1" is stored.
    ASSERT_EQ(textIds(boxes), (std::vector<int>{256, 257}));
    EXPECT_EQ(boxes.shown[1].caption, LoadStringById(252));
    EXPECT_EQ(boxes.shown[1].oneButton, 1);
    EXPECT_EQ(boxes.shown[1].iconKind, 0);
    EXPECT_EQ(names.asked.size(), 2u);
    EXPECT_EQ(storedRecordCount(), 2);
    EXPECT_EQ(storedTestTime(QStringLiteral("rec1")), 100u);
    EXPECT_EQ(g_resultUnsaved.load(), 0);
    EXPECT_EQ(page()->kind, PageKind::CTerminalSetBaseDlg);
}

TEST_F(SaveResultTest, AFullMemoryRefusesTheSaveAndKeepsTheResultPage)
{
    storeRecords(kMaxStoredRecords);
    MessageBoxRecorder boxes;
    KeypadRecorder names;
    names.answers = {QStringLiteral("last")};
    HhDialog* result = main_->CurrentPage();
    main_->OnBack();
    // With kMaxStoredRecords stored, 543 refuses the save, the result stays unsaved and its page
    // stays on top.
    ASSERT_EQ(textIds(boxes), (std::vector<int>{256, 543}));
    EXPECT_EQ(boxes.shown[1].caption, LoadStringById(252));
    EXPECT_EQ(engine_->saves, 0);
    EXPECT_EQ(storedRecordCount(), kMaxStoredRecords);
    EXPECT_EQ(g_resultUnsaved.load(), 1) << "the result is still unsaved";
    EXPECT_EQ(main_->CurrentPage(), result) << "and its page stays";

    // Room made: the next Back saves it.
    {
        DbOpen open;
        // Deleting one record makes room, so the next Back saves and returns to the set-up page.
        ASSERT_EQ(CDbAccess::GetInstance().DeleteRecord(QStringLiteral("rec0"), 0), 1);
    }
    names.answers = {QStringLiteral("last")};
    main_->OnBack();
    EXPECT_EQ(engine_->saves, 1);
    EXPECT_EQ(g_resultUnsaved.load(), 0);
    EXPECT_EQ(page()->kind, PageKind::CTerminalSetBaseDlg);
}

TEST_F(SaveResultTest, AFailedSaveIsSaidStoresNothingAndKeepsTheResultPage)
{
    engine_->failSave = true;
    g_resultUnsaved = 0;
    g_testRunning = 1;
    MessageBoxRecorder boxes;
    KeypadRecorder names;
    names.answers = {QStringLiteral("broken")};
    HhDialog* result = main_->CurrentPage();
    main_->OnHome();
    // A running test on Home: 587 stops it, 588 asks to save, and the failed save is reported with
    // 1601. Nothing is stored, the unsaved flag ends at 1 and the stack stays at index 3.
    ASSERT_EQ(textIds(boxes), (std::vector<int>{587, 588, 1601}));
    EXPECT_EQ(boxes.shown[2].caption, LoadStringById(252));
    EXPECT_EQ(storedRecordCount(), 0);
    EXPECT_EQ(g_testRunning.load(), 0);
    EXPECT_EQ(g_resultUnsaved.load(), 1);
    EXPECT_EQ(main_->CurrentPage(), result);
    EXPECT_EQ(main_->TopIndex(), 3);
}

TEST_F(SaveResultTest, CancellingTheNameOrDecliningLeavesWithoutSaving)
{
    MessageBoxRecorder boxes;
    KeypadRecorder names; // cancels
    main_->OnBack();
    // With the name cancelled nothing is stored, the flag is cleared and the result page is left.
    EXPECT_EQ(textIds(boxes), std::vector<int>{256});
    EXPECT_EQ(names.asked.size(), 1u);
    EXPECT_EQ(g_resultUnsaved.load(), 0);
    EXPECT_EQ(storedRecordCount(), 0);
    EXPECT_EQ(page()->kind, PageKind::CTerminalSetBaseDlg);
}

// --- The pre-start prompt ---

TEST_F(NavigationTest, PromptSaveConfigurationKeepsAChangedDefaultAsTheNewCurrentSet)
{
    FakeEngine engine;
    MessageBoxRecorder boxes;
    KeypadRecorder names;
    // Works on the engine alone, without any dialog.
    PromptSaveConfiguration(engine);
    EXPECT_TRUE(boxes.shown.empty()) << "unchanged settings ask nothing";
    EXPECT_TRUE(names.asked.empty());

    engine.settings.Polarity = 1;
    // A changed default asks 272; the cancelled name keeps "Default" current.
    PromptSaveConfiguration(engine); // keyboard cancelled
    EXPECT_EQ(textIds(boxes), std::vector<int>{272});
    EXPECT_EQ(namedSets(), QStringList{QStringLiteral("Default")});
    EXPECT_EQ(currentSet(), QStringLiteral("Default"));

    // Named "A", the settings are stored and "A" becomes the current set for both the database and
    // the engine.
    names.answers = {QStringLiteral("A")};
    PromptSaveConfiguration(engine);
    EXPECT_EQ(namedSets(), (QStringList{QStringLiteral("Default"), QStringLiteral("A")}));
    EXPECT_EQ(storedSet(QStringLiteral("A")).Polarity, 1);
    EXPECT_EQ(currentSet(), QStringLiteral("A"));
    EXPECT_EQ(engine.GetCurrentConfigName(), QStringLiteral("A"));

    // A changed named set: replaced after 318 and current again.
    engine.settings.Polarity = 0;
    boxes.shown.clear();
    PromptSaveConfiguration(engine);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, LoadStringById(318));
    // The recorder holds two names asked in all, so the named set was replaced without a third
    // name.
    EXPECT_TRUE(names.asked.size() == 2u) << "no name is asked for a named set";
    EXPECT_EQ(storedSet(QStringLiteral("A")).Polarity, 0);
    EXPECT_EQ(namedSets().size(), 2);
}

TEST_F(NavigationTest, PromptSaveConfigurationReplacesATakenNameOnlyWhenConfirmed)
{
    {
        DbOpen open;
        TerminalSetParamRow row;
        ASSERT_EQ(CDbAccess::GetInstance().InsertTerminalSetParam(row, QStringLiteral("B"), 1), 1);
    }
    FakeEngine engine;
    engine.settings.ErrorRatio = 7;
    MessageBoxRecorder boxes;
    KeypadRecorder names;
    names.answers = {QStringLiteral("B"), QStringLiteral("B")};
    // Yes to 272, then name "B". No to 271 asks for a name again, and Yes to the second 271
    // replaces B, which becomes current.
    boxes.answers = {IDOK, kNo, IDOK};
    PromptSaveConfiguration(engine);
    EXPECT_EQ(textIds(boxes), (std::vector<int>{272, 271, 271}));
    EXPECT_EQ(names.asked.size(), 2u);
    EXPECT_EQ(storedSet(QStringLiteral("B")).ErrorRatio, 7);
    EXPECT_EQ(namedSets(), (QStringList{QStringLiteral("Default"), QStringLiteral("B")}));
    EXPECT_EQ(currentSet(), QStringLiteral("B"));
}

TEST_F(NavigationTest, AConfigurationTheDatabaseRefusesIsSaidAndNothingBecomesCurrent)
{
    FakeEngine engine;
    engine.settings.ErrorRatio = 7;
    // The refused configuration is reported with 1620 (caption 252); nothing is added and
    // "Default" stays current.
    engine.failConfigSave = true;
    MessageBoxRecorder boxes;
    KeypadRecorder names;
    names.answers = {QStringLiteral("C")};
    PromptSaveConfiguration(engine);
    EXPECT_EQ(textIds(boxes), (std::vector<int>{272, 1620}));
    EXPECT_EQ(boxes.shown[1].caption, LoadStringById(252));
    EXPECT_EQ(namedSets(), QStringList{QStringLiteral("Default")});
    EXPECT_EQ(currentSet(), QStringLiteral("Default"));
}

// --- Help pages at start-up ---

// Runs the start-up sequence up to the main dialog and powers off again.
void StartAndPowerOff()
{
    CTesterApp app;
    // Ending the main dialog lets InitInstance return.
    app.SetEndProgram([] {
        if (auto* main = dynamic_cast<CMainDlg*>(GetMainWnd()))
            main->EndDialog(0);
    });
    // Queued before InitInstance, this fires inside its event loop and posts power-off to the main
    // window.
    QTimer::singleShot(0, [] { qv::postMessage(GetMainWnd(), g_powerOffMessage); });
    app.InitInstance();
}

TEST_F(ShellTest, StartUpInstallsTheHelpPagesAndSaysWhenItCannot)
{
    // Board variant 1: no splash to wait for.
    writeHomeFile(QString::fromLatin1(kVariantFileName), QByteArray("\x01\x00", 2));
    {
        MessageBoxRecorder boxes;
        StartAndPowerOff();
        EXPECT_TRUE(boxes.shown.empty());
        // Every help page should be under Help/ in the home folder.
        for (const QString& name : HelpPageNames())
            EXPECT_TRUE(QFileInfo::exists(qv::homePath(QStringLiteral("Help/") + name))) << qPrintable(name);
    }
    // A file where the folder should be: the pages cannot be written.
    ASSERT_TRUE(QDir(qv::homePath(QStringLiteral("Help"))).removeRecursively());
    // A plain file named Help takes the folder's place, so the pages cannot be written.
    writeHomeFile(QStringLiteral("Help"), "not a folder");
    MessageBoxRecorder boxes;
    StartAndPowerOff();
    ASSERT_EQ(boxes.shown.size(), 1u);
    // One box, caption 417, whose text starts with string 1621 and names the Help folder.
    EXPECT_TRUE(boxes.shown[0].text.startsWith(LoadStringById(1621))) << qPrintable(boxes.shown[0].text);
    EXPECT_EQ(boxes.shown[0].caption, LoadStringById(417));
    EXPECT_TRUE(boxes.shown[0].text.contains(QStringLiteral("Help"))) << "the reason names the folder";
}

} // namespace
