// The E1 test pages through the main dialog's own launchers: the main menu
// opens the E1 menu, OK there the termination setting page, code 13 the
// VF-channel menu; a menu keeps its highlight under a page pushed on top.
#include "CSkinButton.h"
#include "e1_menu_pages.h"
#include "e1_test_pages.h"
#include "key_driver.h"
#include "main_dialog_fixture.h"
#include "module_registry.h"
#include "shell_fixture.h"
#include "shell_messages.h"
#include "terminal_fakes.h"
#include "terminal_set_base_dlg.h"

#include <QCoreApplication>
#include <QTest>

namespace {

class MenuLaunchTest : public ShellTest {
  protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        createDatabase();
        RegisterE1TestPages(modules_);
        modules_.RegisterEngine(EngineKind::Terminal, [this]() -> ActiveEngine* { return &engine_; });
        main_ = OpenMainDialog(modules_);
    }
    void TearDown() override
    {
        CloseMainDialog(main_);
        ShellTest::TearDown();
    }
    void key(int k)
    {
        qv::sendMessage(main_->CurrentPage(), WM_PAGE_KEY, k, 0);
        QCoreApplication::sendPostedEvents();
    }

    ModuleRegistry modules_;
    FakeTerminalEngine engine_;
    std::unique_ptr<CMainDlg> main_;
};

} // namespace

TEST_F(MenuLaunchTest, MainMenuE1ThenOkOpensTheTerminationPage)
{
    qv::sendMessage(main_.get(), WM_MAIN_MENU, 0, 1);
    auto* menu = dynamic_cast<CE1ListDlg*>(main_->CurrentPage());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(main_->Title(), QStringLiteral("E1"));
    key(qv::KeyOk);
    auto* setup = dynamic_cast<CTerminalSetBaseDlg*>(main_->CurrentPage());
    ASSERT_NE(setup, nullptr);
    EXPECT_EQ(main_->Title(), QStringLiteral("Терминация"));
    EXPECT_EQ(setup->Item<CSkinButton>(TerminalSetBaseModel::kConfig)->text(), QStringLiteral("Default"));
}

TEST_F(MenuLaunchTest, VfChannelMenuAndTheHighlightUnderAPushedPage)
{
    qv::sendMessage(main_.get(), WM_MAIN_MENU, 0, 1);
    auto* menu = dynamic_cast<CE1ListDlg*>(main_->CurrentPage());
    ASSERT_NE(menu, nullptr);
    // A tap on "Маска импульса" highlights it; its page is not built here, so
    // open the VF-channel menu on top instead and come back.
    QTest::mouseClick(menu->ButtonOfCode(14), Qt::LeftButton);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(main_->CurrentPage(), menu) << "no pulse-mask page registered";
    qv::sendMessage(main_.get(), WM_SUB_MENU, 0, 13);
    auto* vf = dynamic_cast<CPCMListDlg*>(main_->CurrentPage());
    ASSERT_NE(vf, nullptr);
    EXPECT_EQ(vf->Selection(), 27);
    main_->PopPage();
    ASSERT_EQ(main_->CurrentPage(), menu);
    EXPECT_EQ(menu->Selection(), 14);
    EXPECT_EQ(menu->ButtonOfCode(14)->GetColor(CSkinButton::kColorBkOut), CMenuPageDlg::kSelectionColor);
}
