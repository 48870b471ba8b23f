/*
 * Google Test cases that run CSetupWizardDlg modally and check its pages, arrow buttons, captions
 * and end codes. Each test gives the wizard pages that count the OK commands they receive. It
 * registers checks with whenModal that act on the running wizard, then calls DoModal and checks
 * the result: 1 on the OK path, 2 from Finish. Keys go in either as key messages through
 * qv::sendMessage or as real key presses through a qv::KeyDriver.
 */
#include "CSkinButton.h"
#include "key_driver.h"
#include "setup_wizard.h"
#include "ui_test_util.h"

#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// A setting page that counts the IDOK commands it is told.
class CountingPage : public HhDialog {
  public:
    // Template 218, sized 136 by 169 dialog units; every new page starts with a count of zero.
    CountingPage() : HhDialog(218) { SetTemplateSize(136, 169); }
    int okCount = 0;

  protected:
    void OnOK() override
    {
        // Counted first; the base OnOK then keeps the page's usual OK behaviour.
        ++okCount;
        HhDialog::OnOK();
    }
};

// The test owns the pages through unique_ptr and gives the wizard raw pointers. Pages is declared
// before the wizard, or the wizard lives in an inner block, so the wizard is destroyed first and
// the pages outlive it.
struct Pages {
    std::vector<std::unique_ptr<CountingPage>> pages;
    explicit Pages(int n)
    {
        for (int i = 0; i < n; ++i)
            pages.push_back(std::make_unique<CountingPage>());
    }
    void addTo(CSetupWizardDlg& wizard)
    {
        for (auto& p : pages) {
            // Each page is created from its template before it is handed over, as pages given to
            // another dialog are.
            p->Create();
            wizard.AddPage(p.get());
        }
    }
    std::vector<int> okCounts() const
    {
        std::vector<int> counts;
        for (const auto& p : pages)
            counts.push_back(p->okCount);
        return counts;
    }
};

void key(CSetupWizardDlg& w, int code)
{
    // The key code travels as wParam, with lParam 0.
    qv::sendMessage(&w, qv::keyMessage(), static_cast<qv::WPARAM>(code), 0);
}

bool enabled(CSetupWizardDlg& w, int id)
{
    return w.Item<CSkinButton>(id)->isEnabled();
}

} // namespace

TEST(SetupWizard, OnePageDisablesBothArrowsAndKeyDownTellsThePageOk)
{
    Pages pages(1);
    int result = 0;
    bool backEnabled = true, nextEnabled = true;
    QString title, nextCaption;
    {
        CSetupWizardDlg wizard;
        pages.addTo(wizard);
        wizard.SetTitle(QStringLiteral("Передача данных"));
        // What the checks see is copied into locals and asserted after the block, once the wizard
        // has been destroyed.
        whenModal<CSetupWizardDlg>([&](CSetupWizardDlg& w) {
            backEnabled = enabled(w, CSetupWizardDlg::kBackId);
            nextEnabled = enabled(w, CSetupWizardDlg::kNextId);
            title = w.GetDlgItemText(CSetupWizardDlg::kTitleId);
            nextCaption = w.GetDlgItemText(CSetupWizardDlg::kNextId);
            EXPECT_EQ(w.geometry().size(), QSize(272, 480));
            EXPECT_EQ(pages.pages[0]->geometry(), w.PageArea());
            // With a single page there is no next page, so KeyDown takes the OK path and ends the
            // run.
            key(w, qv::KeyDown);
        });
        result = wizard.DoModal();
    }
    EXPECT_EQ(result, 1);
    EXPECT_FALSE(backEnabled);
    EXPECT_FALSE(nextEnabled);
    EXPECT_EQ(title, QStringLiteral("Передача данных"));
    EXPECT_EQ(nextCaption, QStringLiteral("Далее"));
    EXPECT_EQ(pages.okCounts(), std::vector<int>{1});
    // The wizard handed the page back: it is the caller's to delete.
    EXPECT_EQ(pages.pages[0]->parent(), nullptr);
}

TEST(SetupWizard, NoPageTakesTheOkPathOnKeyDown)
{
    CSetupWizardDlg wizard;
    whenModal<CSetupWizardDlg>([](CSetupWizardDlg& w) {
        EXPECT_EQ(w.CurrentPage(), -1);
        EXPECT_TRUE(enabled(w, CSetupWizardDlg::kNextId));
        // Even with no page, KeyDown ends the run with 1.
        key(w, qv::KeyDown);
    });
    EXPECT_EQ(wizard.DoModal(), 1);
}

TEST(SetupWizard, FinishEndsWithTwoAndTellsNoPage)
{
    Pages pages(2);
    CSetupWizardDlg wizard;
    pages.addTo(wizard);
    whenModal<CSetupWizardDlg>([](CSetupWizardDlg& w) {
        // Finish ends the run with 2 without telling any page OK.
        QTest::mouseClick(w.Item<CSkinButton>(CSetupWizardDlg::kFinishId), Qt::LeftButton);
    });
    EXPECT_EQ(wizard.DoModal(), 2);
    EXPECT_EQ(pages.okCounts(), (std::vector<int>{0, 0}));
}

TEST(SetupWizard, BackAndNextWalkThePagesAndKeySevenTellsEveryPage)
{
    Pages pages(3);
    CSetupWizardDlg wizard;
    pages.addTo(wizard);
    whenModal<CSetupWizardDlg>([&pages](CSetupWizardDlg& w) {
        auto visible = [&pages] {
            std::vector<bool> v;
            for (auto& p : pages.pages)
                v.push_back(p->isVisible());
            return v;
        };
        // Up on the first page changes nothing: the index stays 0 and Back stays disabled.
        key(w, qv::KeyUp); // first page: nothing
        EXPECT_EQ(w.CurrentPage(), 0);
        EXPECT_FALSE(enabled(w, CSetupWizardDlg::kBackId));
        EXPECT_EQ(visible(), (std::vector<bool>{true, false, false}));

        QTest::mouseClick(w.Item<CSkinButton>(CSetupWizardDlg::kNextId), Qt::LeftButton);
        EXPECT_EQ(w.CurrentPage(), 1);
        EXPECT_TRUE(enabled(w, CSetupWizardDlg::kBackId));
        EXPECT_TRUE(enabled(w, CSetupWizardDlg::kNextId));
        key(w, qv::KeyRight);
        EXPECT_EQ(w.CurrentPage(), 2);
        EXPECT_FALSE(enabled(w, CSetupWizardDlg::kNextId)); // last page
        EXPECT_EQ(visible(), (std::vector<bool>{false, false, true}));
        EXPECT_EQ(pages.pages[2]->geometry(), w.PageArea());

        key(w, qv::KeyLeft);
        EXPECT_EQ(w.CurrentPage(), 1);
        EXPECT_TRUE(enabled(w, CSetupWizardDlg::kNextId));
        QTest::mouseClick(w.Item<CSkinButton>(CSetupWizardDlg::kBackId), Qt::LeftButton);
        EXPECT_EQ(w.CurrentPage(), 0);
        EXPECT_FALSE(enabled(w, CSetupWizardDlg::kBackId));
        // An unknown key code neither ends the wizard nor tells a page OK.
        key(w, 99); // not a key the wizard knows
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(pages.okCounts(), (std::vector<int>{0, 0, 0}));
        // KeyOk tells every page OK once, not only the current one, and then ends with 1.
        key(w, qv::KeyOk);
    });
    EXPECT_EQ(wizard.DoModal(), 1);
    EXPECT_EQ(pages.okCounts(), (std::vector<int>{1, 1, 1}));
}

TEST(SetupWizard, FrontPanelKeysReachTheWizardThroughTheKeyDriver)
{
    qv::KeyDriver driver;
    Pages pages(2);
    CSetupWizardDlg wizard;
    pages.addTo(wizard);
    whenModal<CSetupWizardDlg>([](CSetupWizardDlg& w) {
        QTest::keyClick(&w, Qt::Key_Down);
        // This check runs on a later turn of the event loop, after the Down press has been
        // handled; Return then ends the run with every page told OK.
        QTimer::singleShot(0, &w, [&w] {
            EXPECT_EQ(w.CurrentPage(), 1);
            QTest::keyClick(&w, Qt::Key_Return);
        });
    });
    EXPECT_EQ(wizard.DoModal(), 1);
    EXPECT_EQ(pages.okCounts(), (std::vector<int>{1, 1}));
}
