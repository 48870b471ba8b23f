// The browser's detail command, offscreen: it opens the record's window with
// the browser as owner after the progress window has gone, and says so when
// the record's detail row is missing.
#include "Query_Master_Result.h"
#include "U_ShowStatus.h"
#include "browser_fixture.h"
#include "message_box.h"
#include "record_opening_fakes.h"
#include "u_data_list.h"
#include "u_dataview.h"

#include <QDialog>
#include <QProgressBar>
#include <QTimer>

#include <memory>

#include <gtest/gtest.h>

namespace {

using opening_fakes::RecordingLoaders;

// Code 14 is the browser's machine type. The progress window belongs to the fixture and reaches
// the code through ShowStatusFrm. Of the two records, only 20240507002 has a detail row.
class BrowserOpening : public browser_fixture::BrowserDatabase {
  protected:
    void SetUp() override
    {
        BrowserDatabase::SetUp();
        MachineType = 14;
        OemFactoryNo = 0;
        progress_ = std::make_unique<TShowStatusFrm>();
        ShowStatusFrm = progress_.get();
        addRecord(S("20240507001"), 14);
        addRecord(S("20240507002"), 14);
        exec("insert into Detail_QV4830_Struct(Bianh, Is_reslut_main) values ('20240507002', 11)");

        TDetailWindowRegistry windows;
        // The factory records its owner, whether progress was visible, whether an override cursor
        // was set, and which record was public when the window was made.
        windows.set(S("TDetail_QV4830_TERMINALFrm"), [this](QWidget* owner) {
            owners.push_back(owner);
            progressShownAtOpen = ShowStatusFrm->isVisible();
            waitingAtOpen = QApplication::overrideCursor() != nullptr;
            recordAtOpen = TPublicInfo.Bianh;
            auto* window = new QDialog(owner);
            // The dialog accepts itself as soon as its event loop runs, so trigger() returns
            // without anyone closing it.
            QTimer::singleShot(0, window, &QDialog::accept);
            return window;
        });
        browser = std::make_unique<TQuery_Master_Resultfrm>();
        browser->SetDetailWindows(std::move(windows));
        browser->SetRecordLoaders(loaders.make());
        browser->show();
    }
    // The browser goes first, so it is destroyed before the progress window it can reach through
    // ShowStatusFrm.
    void TearDown() override
    {
        browser.reset();
        ShowStatusFrm = nullptr;
        progress_.reset();
        BrowserDatabase::TearDown();
    }
    // Selects only the rows whose first column holds the given record number.
    void select(const QString& bianh)
    {
        TDataListView* list = browser->ListMaster;
        list->clearSelection();
        for (int i = 0; i < list->rowCount(); ++i)
            if (list->text(i, 0) == bianh)
                list->setRowSelected(i, true);
    }

    std::unique_ptr<TQuery_Master_Resultfrm> browser;
    RecordingLoaders loaders;
    std::vector<QWidget*> owners;
    // These start true, so a false value proves that the factory ran after progress was hidden and
    // the cursor restored.
    bool progressShownAtOpen = true;
    bool waitingAtOpen = true;
    QString recordAtOpen;

  private:
    std::unique_ptr<TShowStatusFrm> progress_;
};

TEST_F(BrowserOpening, DetailOpensTheRecordsWindowOwnedByTheBrowser)
{
    qv::MessageRecorder boxes;
    select(S("20240507002"));
    // Opening runs inside trigger(), so everything below is checked after the dialog has accepted
    // itself.
    browser->NDetail->trigger();
    ASSERT_EQ(owners.size(), 1u);
    EXPECT_EQ(owners[0], browser.get());
    EXPECT_EQ(recordAtOpen, S("20240507002"));
    EXPECT_FALSE(progressShownAtOpen);
    EXPECT_FALSE(waitingAtOpen);
    // The bar ends at 100, not higher.
    EXPECT_EQ(ShowStatusFrm->ProgressBar->value(), 100);
    EXPECT_EQ(loaders.runs, QStringList{S("Detail_QV4830_Struct")});
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// 20240507001 has only its Master_Result row, so the opening reports the missing detail row in a
// box.
TEST_F(BrowserOpening, ARecordWithoutItsDetailRowIsReportedAndOpensNothing)
{
    qv::MessageRecorder boxes;
    select(S("20240507001"));
    browser->NDetail->trigger();
    EXPECT_TRUE(owners.empty());
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, S("Подробные данные записи не найдены."));
    EXPECT_EQ(boxes.shown[0].caption, S("Напришивается подсказка"));
    EXPECT_FALSE(ShowStatusFrm->isVisible());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(BrowserOpening, NothingSelectedOpensNothing)
{
    qv::MessageRecorder boxes;
    browser->ListMaster->clearSelection();
    // The click handler is called directly with nothing selected: no box shows, no loader runs and
    // no window opens.
    browser->tbndetailClick();
    EXPECT_TRUE(owners.empty());
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_TRUE(loaders.runs.isEmpty());
}

} // namespace
