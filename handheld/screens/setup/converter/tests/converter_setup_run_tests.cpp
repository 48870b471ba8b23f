// The converter wizard's pages over the program's own converter engine (its
// module list, the simulated board): a real settings wizard run to Finish,
// then the settings saved as a configuration.
#include "CDataConverterFunction.h"
#include "CSkinButton.h"
#include "converter_set_pages.h"
#include "launched_engine_test.h"
#include "modal_runner.h"
#include "setup_wizard.h"
#include "terminal_fakes.h"
#include "ui_test_util.h"

#include <gtest/gtest.h>

namespace {

class ConverterSetupRunTest : public LaunchedEngineTest<CDataConverterFunction> {
  protected:
    void SetUp() override { launch(PageKind::CTransSetBaseDlg, &CMainDlg::ShowTransSetup); }
    void TearDown() override
    {
        // Cleared before the base teardown so that the keypad hook set by a test answers no later
        // test.
        SetKeypadHook({});
        LaunchedEngineTest::TearDown();
    }
};

void click(HhDialog& d, int id)
{
    auto* b = d.Item<CSkinButton>(id);
    // An ASSERT in a void helper only leaves click, not the test; the id is streamed so the
    // failure names the missing button.
    ASSERT_NE(b, nullptr) << id;
    b->click();
}

} // namespace

TEST_F(ConverterSetupRunTest, DataToE1WizardSettingsAreSavedWithTheConfiguration)
{
    engine_->SetTxType(1); // V.35
    engine_->SetRxType(CDataConverterFunction::kE1Side);
    ASSERT_EQ(engine_->GetDirection(), CDataConverterFunction::kDataToE1);

    ConverterEnginePort port(*engine_);
    ScriptedPopups popups;
    // Answers are used in click order: the pattern pop-up first, then error insertion.
    popups.answers = {E1PatternValue{1, 0}, 5}; // "2^15-1", then "1E-5"
    ConverterSettingPages pages(port, engine_->GetDirection(), &popups);
    const QList<HhDialog*> list = pages.InOrder();
    ASSERT_EQ(list.size(), 3);
    // Every keypad request answers 30, so N = 30 and the bandwidth is 30*64 = 1920 kb/s.
    SetKeypadHook([](const KeypadRequest&) -> std::optional<QString> { return QStringLiteral("30"); });

    CSetupWizardDlg wizard;
    for (HhDialog* p : list) {
        p->Create();
        wizard.AddPage(p);
    }
    whenModal<CSetupWizardDlg>([&list](CSetupWizardDlg& w) {
        click(*list[0], ConverterLineModel::kSpeedN);
        click(*list[1], ConverterPatternModel::kPattern);
        click(*list[1], ConverterPatternModel::kErrorInsert);
        click(w, CSetupWizardDlg::kFinishId);
    });
    // 2 is the value DoModal is expected to return after Finish.
    EXPECT_EQ(wizard.DoModal(), 2);
    EXPECT_EQ(list[0]->GetDlgItemText(ConverterLineModel::kBandwidth), "1920kb/s");
    EXPECT_EQ(list[1]->GetDlgItemText(ConverterPatternModel::kStandard), "NON ITU-T");

    EXPECT_EQ(engine_->SaveConfig(QStringLiteral("A"), 1), 1);
    // SpeedN 30 comes from the keypad and Pattern 1 from the pattern answer. ErrorMode 1 with
    // ErrorRatio 3 comes from answer 5, the same pair the error insertion test expects for 1E-5.
    EXPECT_EQ(cli(QStringLiteral("SELECT SpeedN, Pattern, ErrorMode, ErrorRatio FROM DataConverterSetParam "
                                 "WHERE NAME = 'A'")),
              QStringLiteral("30|1|1|3"));
}
