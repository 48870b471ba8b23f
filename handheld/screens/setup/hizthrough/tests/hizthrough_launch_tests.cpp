// The monitoring and through setting pages through the main dialog's own
// launchers: E1 menu codes 10 and 11 open the page of the mode over the
// engine the launcher activated, and its Start reaches the result launcher
// of the mode.
#include "CSkinButton.h"
#include "e1_test_pages.h"
#include "hizthrough_set_pages.h"
#include "module_registry.h"
#include "shell_fixture.h"
#include "shell_messages.h"
#include "terminal_fakes.h"

#include <QCoreApplication>
#include <QTest>

namespace {

// Stands for a result window: what its launcher passed.
class RecordedResult final : public HhDialog {
  public:
    // Template 0; the page only keeps the kind and arguments for the assertions.
    RecordedResult(PageKind kind, const PageArgs& args) : HhDialog(0), kind(kind), args(args) {}
    PageKind kind;
    PageArgs args;
};

class HizThroughLaunchTest : public ShellTest {
  protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        createDatabase();
        RegisterE1TestPages(modules_);
        // Each factory logs its name before returning a fake, so the cases can check which engine
        // a menu code activated and in what order.
        modules_.RegisterEngine(EngineKind::HizThrough, [this]() -> ActiveEngine* {
            activations.push_back("HizThrough");
            return &monitoring;
        });
        modules_.RegisterEngine(EngineKind::Through, [this]() -> ActiveEngine* {
            activations.push_back("Through");
            return &through;
        });
        // The second-line hook logs its flag into the same list, after the engine activation.
        modules_.RegisterSetSecondLine([this](ActiveEngine*, int flag) {
            activations.push_back(QStringLiteral("SecondLine(%1)").arg(flag));
        });
        // Both result kinds share the recording page, so kind records which launcher ran.
        for (PageKind kind : {PageKind::CHizThroughResultDlg, PageKind::CThroughResultDlg})
            modules_.RegisterPage(kind,
                                  [kind](const PageArgs& args) { return new RecordedResult(kind, args); });
        main_ = std::make_unique<CMainDlg>();
        main_->SetModuleRegistry(&modules_);
        SetMainWnd(main_.get());
        main_->show();
        main_->StopTimers();
    }
    void TearDown() override
    {
        main_.reset();
        // Posted deferred deletions are flushed, so pages released with deleteLater are destroyed
        // before the shell fixture tears down.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ShellTest::TearDown();
    }
    void select(int code)
    {
        // Main menu item 1, then the E1 code. Posted events are delivered so the page exists
        // before CurrentPage is read.
        qv::sendMessage(main_.get(), WM_MAIN_MENU, 0, 1);
        qv::sendMessage(main_.get(), WM_SUB_MENU, 0, code);
        QCoreApplication::sendPostedEvents();
    }

    ModuleRegistry modules_;
    FakeLinePairEngine monitoring, through;
    QStringList activations;
    std::unique_ptr<CMainDlg> main_;
};

} // namespace

TEST_F(HizThroughLaunchTest, MenuCodesOpenThePageOfTheModeAndStartOpensItsResult)
{
    struct Case {
        int code, mode;
        const char* title;
        QStringList activations;
        PageKind result;
    };
    // Code 10 activates the monitoring engine and then the second line with flag 1; code 11
    // activates only the through engine.
    const Case cases[] = {
        {10, 1, "Мониторинг", {"HizThrough", "SecondLine(1)"}, PageKind::CHizThroughResultDlg},
        {11, 0, "Прозрачный режим", {"Through"}, PageKind::CThroughResultDlg},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // A non-zero mode selects the monitoring fake.
        FakeLinePairEngine& engine = c.mode ? monitoring : through;
        // Frame type 2 must show as PCM30CRC and reach the result as frame structure 2.
        engine.frameType = 2;
        activations.clear();
        select(c.code);
        auto* page = dynamic_cast<CHizThroughSetBaseDlg*>(main_->CurrentPage());
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(main_->Title(), QString::fromUtf8(c.title));
        EXPECT_EQ(activations, c.activations);
        EXPECT_EQ(page->Mode(), c.mode);
        // The page's settings are the fake itself. A CE1LinePairFunction would have been wrapped
        // in an adapter, so this shows the fake took the direct port path.
        EXPECT_EQ(&page->Model().Settings(), static_cast<LineSettingsPort*>(&engine));
        EXPECT_EQ(page->Item<CSkinButton>(LineSetBaseModel::kFrameType)->text(), QStringLiteral("PCM30CRC"));

        QTest::mouseClick(page->Item<CSkinButton>(LineSetBaseModel::kStart), Qt::LeftButton);
        QCoreApplication::sendPostedEvents();
        auto* result = dynamic_cast<RecordedResult*>(main_->CurrentPage());
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(result->kind, c.result);
        EXPECT_EQ(result->args.engine, static_cast<ActiveEngine*>(&engine));
        // The mode comes from the bound opener, then frame structure 2 and live flag 1.
        EXPECT_EQ(result->args.values, (std::vector<int>{c.mode, 2, 1}));
        main_->PopPage();
        EXPECT_EQ(main_->CurrentPage(), page) << "Back returns to the setting page";
        // Two more pops unwind the setting page and what lies under it before the next case
        // selects again.
        main_->PopPage();
        main_->PopPage();
    }
}

TEST_F(HizThroughLaunchTest, WithoutAResultWindowStartShowsNothingFurther)
{
    // This registry has no result pages, so Start must leave the setting page current.
    ModuleRegistry bare;
    RegisterE1TestPages(bare);
    // Only the through engine is registered, and without logging, because code 11 needs nothing
    // else.
    bare.RegisterEngine(EngineKind::Through, [this]() -> ActiveEngine* { return &through; });
    main_->SetModuleRegistry(&bare);
    select(11);
    auto* page = dynamic_cast<CHizThroughSetBaseDlg*>(main_->CurrentPage());
    ASSERT_NE(page, nullptr);
    QTest::mouseClick(page->Item<CSkinButton>(LineSetBaseModel::kStart), Qt::LeftButton);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(main_->CurrentPage(), page);
}
