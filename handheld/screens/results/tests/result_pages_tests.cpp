// The E1 result page windows, offscreen: the pager's arrows, captions and
// shown sub-page, its refresh of hidden sub-pages, and the lists of the
// pages (no header, disabled, fixed row height, columns in pixels) showing
// the tables of their analyses.
#include "CAlarmStat.h"
#include "CBaseAnalysis.h"
#include "CG826Analysis.h"
#include "CLineStatus.h"
#include "CM2100Analysis.h"
#include "CSignalAnalysis.h"
#include "CSkinButton.h"
#include "CTerminalResAnalysisDlgs.h"
#include "CTerminalResBaseDlg.h"
#include "fresh_hardware.h"
#include "globals.h"
#include "list_ctrl.h"

#include <QHeaderView>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using Texts = std::vector<QString>;

// Reads one column's text from every row of the list, top to bottom.
Texts listColumn(const HhListCtrl& list, int col)
{
    Texts out;
    for (int r = 0; r < list.GetItemCount(); ++r)
        out.push_back(list.GetItemText(r, col));
    return out;
}

std::vector<int> widths(const HhListCtrl& list)
{
    std::vector<int> out;
    for (int c = 0; c < list.GetColumnCount(); ++c)
        out.push_back(list.GetColumnWidth(c));
    return out;
}

// The list look every result page shares.
void expectResultList(const HhListCtrl& list, int rowHeight, const std::vector<int>& columnWidths)
{
    // The four checks below hold for every page: no header, disabled, no vertical scroll bar, and
    // the expected column widths in pixels.
    EXPECT_TRUE(list.isHeaderHidden());
    EXPECT_FALSE(list.isEnabled());
    EXPECT_EQ(list.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(widths(list), columnWidths);
    // Each row's bounds must have the page's fixed height, for example 25 for most pages and 22
    // for the alarm seconds.
    for (int r = 0; r < list.GetItemCount(); ++r)
        EXPECT_EQ(list.GetItemRect(r, LVIR_BOUNDS).height(), rowHeight) << "row " << r;
}

class ResultPagesTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        hw_ = std::make_unique<FreshHardware>(0);
        // g_EfsDisplay is global and some tests change it, so it is restored in TearDown to keep
        // each test independent.
        savedEfs_ = g_EfsDisplay;
    }
    void TearDown() override
    {
        g_EfsDisplay = savedEfs_;
        hw_.reset();
    }

    // The pager is shown so that isVisibleTo can tell the shown sub-page from the hidden ones.
    std::unique_ptr<CTerminalResBaseDlg> pager(int frameType, int live)
    {
        auto p = std::make_unique<CTerminalResBaseDlg>(&CBaseAnalysis::GetInstance1(), frameType, live);
        p->show();
        return p;
    }
    // The slot whose sub-page is shown, -1 for none or several.
    static int shownSlot(const CTerminalResBaseDlg& p)
    {
        int shown = -1;
        for (int slot = 0; slot < 5; ++slot) {
            // Visibility is checked relative to the pager, so it does not depend on any window
            // above it.
            if (p.GetSubPage(slot)->isVisibleTo(&p)) {
                if (shown != -1)
                    return -1;
                shown = slot;
            }
        }
        return shown;
    }
    static QString caption(const CTerminalResBaseDlg& p)
    {
        return p.GetDlgItemText(CTerminalResBaseDlg::kCaptionId);
    }
    static void click(CTerminalResBaseDlg& p, int id) { p.Item<CSkinButton>(id)->click(); }

  private:
    std::unique_ptr<FreshHardware> hw_;
    std::int32_t savedEfs_ = 1;
};

} // namespace

TEST_F(ResultPagesTest, EfsDisplayStartsAsSeconds)
{
    // A fresh start shows error-free seconds as a count (1), not as a percentage.
    EXPECT_EQ(g_EfsDisplay, 1);
}

TEST_F(ResultPagesTest, PagerArrowsPageThroughTheSetAndWrap)
{
    struct Case {
        int frameType;
        std::vector<int> pageSlots;
        QString first, last;
    };
    // Slots are positions, not statistics: at frameType 0 the two pages are slots 0 and 2, and the
    // page in slot 2 is captioned CODE.
    const Case cases[] = {
        {0, {0, 2}, "BIT Ошибки(1/2)", "CODE Ошибки(2/2)"},
        {4, {0, 1, 2}, "BIT Ошибки(1/3)", "CODE Ошибки(3/3)"},
        {2, {0, 1, 2, 3, 4}, "BIT Ошибки(1/5)", "E-BIT Ошибки(5/5)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frameType);
        auto p = pager(c.frameType, 1);
        EXPECT_EQ(p->GetCurrentPage(), 1);
        EXPECT_EQ(shownSlot(*p), 0);
        EXPECT_EQ(caption(*p), c.first);
        // Previous on page 1 shows the last page.
        click(*p, CTerminalResBaseDlg::kPrevId);
        EXPECT_EQ(p->GetCurrentPage(), static_cast<int>(c.pageSlots.size()));
        EXPECT_EQ(shownSlot(*p), c.pageSlots.back());
        EXPECT_EQ(caption(*p), c.last);
        // Next on the last shows page 1, then each page in turn.
        for (std::size_t i = 0; i < c.pageSlots.size(); ++i) {
            click(*p, CTerminalResBaseDlg::kNextId);
            EXPECT_EQ(shownSlot(*p), c.pageSlots[i]);
        }
        EXPECT_EQ(caption(*p), c.last);
    }
}

// An unknown frame structure: the first sub-page, no caption, and arrows
// that change nothing shown.
TEST_F(ResultPagesTest, PagerOfAnUnknownFrameStructureStaysOnItsFirstSubPage)
{
    // Frame structure 7 has no page set: PageCount is 0, so Next only moves the number from 1 to 2
    // while slot 0 stays shown with no caption.
    auto p = pager(7, 1);
    EXPECT_EQ(caption(*p), QString());
    click(*p, CTerminalResBaseDlg::kNextId);
    EXPECT_EQ(p->GetCurrentPage(), 2);
    EXPECT_EQ(shownSlot(*p), 0);
    EXPECT_EQ(caption(*p), QString());
}

TEST_F(ResultPagesTest, PagerArrowsCarryTheirIcons)
{
    auto p = pager(0, 1);
    for (int id : {CTerminalResBaseDlg::kPrevId, CTerminalResBaseDlg::kNextId}) {
        const CSkinButton* b = p->Item<CSkinButton>(id);
        ASSERT_NE(b, nullptr);
        EXPECT_TRUE(b->text().isEmpty());
        // The arrows carry no text and use alignment 1; the placeholder only gives the sub-pages
        // their rectangle and stays hidden.
        EXPECT_EQ(b->Align(), 1);
    }
    EXPECT_FALSE(p->GetDlgItem(CTerminalResBaseDlg::kPlaceholderId)->isVisibleTo(p.get()));
    // Every sub-page sits in the placeholder's rectangle.
    for (int slot = 0; slot < 5; ++slot)
        EXPECT_EQ(p->GetSubPage(slot)->geometry(),
                  p->GetDlgItem(CTerminalResBaseDlg::kPlaceholderId)->geometry());
}

// Hidden sub-pages are refreshed too, each from its own statistic.
TEST_F(ResultPagesTest, RefreshSubPagesFillsHiddenPages)
{
    CBaseAnalysis& a = CBaseAnalysis::GetInstance1();
    for (int live : {1, 0}) {
        SCOPED_TRACE(live);
        auto p = pager(0, live);
        for (int index = 0; index < 5; ++index)
            BaseSubPageRows::StatOf(a, index).SetTotalErrors(100u + static_cast<unsigned>(index));
        a.GetBitErrors().SetTotalErrors(5000000000ull);
        p->RefreshSubPages();
        const Texts expected{"5000000000", "101", "102", "103", "104"};
        for (int slot = 0; slot < 5; ++slot) {
            const CTerminalResBaseSubDlg* sub = p->GetSubPage(slot);
            // The expected value is chosen by the sub-page's index, not by its slot, because the
            // two differ.
            EXPECT_EQ(sub->GetList()->GetItemText(0, 1), expected[static_cast<std::size_t>(sub->GetIndex())])
                << "slot " << slot;
        }
    }
}

TEST_F(ResultPagesTest, SubPageListsOfTheLiveAndStoredLayouts)
{
    // Mode 0 shows the share of error-free seconds, so after refreshing with no errors row 1 reads
    // "0%".
    g_EfsDisplay = 0;
    for (int live : {1, 0}) {
        SCOPED_TRACE(live);
        auto p = pager(0, live);
        const HhListCtrl& bit = *p->GetSubPage(0)->GetList();
        // Slot 2 holds the code statistic, as the CODE caption of the pager test shows.
        const HhListCtrl& code = *p->GetSubPage(2)->GetList();
        expectResultList(bit, 25, {150, 180});
        // The live layout has one more row (the current error rate); at frameType 0 the bit-error
        // page adds block rows, giving 6 rows live against 4 for the code page.
        EXPECT_EQ(bit.GetItemCount(), live ? 6 : 5);
        EXPECT_EQ(code.GetItemCount(), live ? 4 : 3);
        EXPECT_EQ(listColumn(code, 0).back(), QStringLiteral("Ср. скорость ошибок"));
        p->RefreshSubPages();
        EXPECT_EQ(bit.GetItemText(1, 1), QStringLiteral("0%"));
    }
}

TEST_F(ResultPagesTest, AnalysisPagesShowTheirTables)
{
    CTerminalResG826Dlg g826(&CG826Analysis::GetInstance());
    CTerminalResM2100Dlg m2100(&CM2100Analysis::GetInstance1());
    CTerminalResSignalDlg signal(&CSignalAnalysis::GetInstance1());
    CTerminalResWarnSecDlg alarms(&CAlarmStat::GetMainInstance(), 2, 0);
    for (HhDialog* page : std::initializer_list<HhDialog*>{&g826, &m2100, &signal, &alarms}) {
        page->Create();
        // All four pages use template 200; the alarm page is built for frame structure 2 and
        // pattern 0, which gives 8 rows ending in CRC MF loss.
        EXPECT_EQ(page->TemplateId(), 200);
    }
    g826.show();
    m2100.show();
    signal.show();
    alarms.show();
    expectResultList(*g826.GetList(), 25, {100, 60, 80});
    expectResultList(*m2100.GetList(), 25, {100, 80, 80});
    expectResultList(*signal.GetList(), 25, {160, 190});
    expectResultList(*alarms.GetList(), 22, {160, 190});
    EXPECT_EQ(m2100.GetList()->GetColumnFormat(1), LVCFMT_CENTER);
    // Live G.826 ratios read "0%", while the stored ratios at the end read "0.0%".
    EXPECT_EQ(listColumn(*g826.GetList(), 2), Texts(4, QStringLiteral("0%")));
    EXPECT_EQ(listColumn(*m2100.GetList(), 1), (Texts{"Tx", "0", "0", "0"}));
    EXPECT_EQ(alarms.GetList()->GetItemCount(), 8);
    EXPECT_EQ(alarms.GetList()->GetItemText(7, 0), QStringLiteral("Потеря CRC MF"));

    // After a reset the signal counter has seen nothing; the alarms count.
    CSignalAnalysis::GetInstance1().Reset();
    // After a reset, both signal cells fall back to "N/A".
    signal.ShowResult();
    EXPECT_EQ(listColumn(*signal.GetList(), 1), (Texts{"N/A", "N/A"}));
    CLineStatus::GetLineA().SetRemoteAlarm(1);
    // With remote alarm set on line A, each OnSecond counts one alarm second, so row 3 reads 2.
    CAlarmStat::GetMainInstance().OnSecond();
    CAlarmStat::GetMainInstance().OnSecond();
    alarms.ShowResult();
    EXPECT_EQ(alarms.GetList()->GetItemText(3, 1), QStringLiteral("2"));
    g826.ShowStoredResult();
    EXPECT_EQ(g826.GetList()->GetItemText(2, 2), QStringLiteral("0.0%"));
}
