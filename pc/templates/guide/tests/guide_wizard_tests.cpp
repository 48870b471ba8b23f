/*
 * Tests TGuideWizard's page walk with no widgets. FakeGuide overrides each hook to store the shown
 * page name, the button states and the Next caption. Its FinishGuide only sets finished, so a Next
 * past the last enabled page can be observed.
 */
#include "guide_wizard.h"
#include "u_namelist.h"

#include <gtest/gtest.h>

namespace {

// The walk without a window: what it would show, in order.
class FakeGuide : public TGuideWizard {
  public:
    QString page;
    QString caption = QStringLiteral("下一步(&N)");
    bool back = false, next = true, preview = false, finished = false;
    // A non-empty default name lets the name check pass wherever a test does not clear it.
    QString name = QStringLiteral("x");

  protected:
    void ShowPageNamed(const QString& n) override { page = n; }
    void SetBackEnabled(bool on) override { back = on; }
    void SetNextEnabled(bool on) override { next = on; }
    void SetPreviewEnabled(bool on) override { preview = on; }
    void SetNextCaption(const QString& c) override { caption = c; }
    QString TemplateNameText() const override { return name; }
    void FocusTemplateName() override {}
    bool FinishGuide() override
    {
        finished = true;
        return true;
    }
};

} // namespace

TEST(GuideWizard, EnabledPageNeighbours)
{
    FakeGuide g;
    // Pages run from 0 to 11, and -1 means there is no neighbour in that direction.
    EXPECT_EQ(g.NextEnabledPage(0), 1);
    EXPECT_EQ(g.NextEnabledPage(11), -1);
    EXPECT_EQ(g.PrevEnabledPage(0), -1);
    EXPECT_EQ(g.PrevEnabledPage(11), 10);
    // These tags disable pages 2, 3, 4, 10 and 11, which leaves 0, 1 and 5 to 9 enabled.
    for (int tag : {2, 3, 4, 10, 11})
        g.ItemBoxChanged(tag, false);
    const std::pair<int, int> next[] = {{0, 1}, {1, 5}, {5, 6}, {9, -1}, {10, -1}};
    for (const auto& [p, n] : next)
        EXPECT_EQ(g.NextEnabledPage(p), n) << p;
    // A disabled start page still finds its enabled neighbour: from page 4 the previous one is 1.
    const std::pair<int, int> prev[] = {{5, 1}, {1, 0}, {11, 9}, {4, 1}};
    for (const auto& [p, n] : prev)
        EXPECT_EQ(g.PrevEnabledPage(p), n) << p;
    g.ItemBoxChanged(0, false); // page 0 has no box and stays walked
    EXPECT_TRUE(g.PageEnabled[0]);
}

TEST(GuideWizard, ViewModeWalkAndCaptions)
{
    FakeGuide g;
    g.GuideMode = gmView;
    g.name.clear(); // no name check in view mode
    // With page 11 off the walk has ten pages, 1 to 10, and the next Next finishes.
    g.ItemBoxChanged(11, false);
    EXPECT_EQ(g.caption, QStringLiteral("&Следующий"));
    std::vector<QString> pages;
    while (!g.finished) {
        g.GoNextPage();
        if (!g.finished)
            pages.push_back(g.page);
    }
    EXPECT_EQ(pages.size(), 10u);
    EXPECT_EQ(pages.back(), QStringLiteral("Group_delay"));
    EXPECT_EQ(g.caption, QStringLiteral("Конец"));
    EXPECT_EQ(g.CurrentPage, -1);

    FakeGuide h;
    h.GuideMode = gmView;
    // All pages are on, so eleven steps land on page 11. There Next is disabled and the mask page
    // turns Preview on.
    for (int i = 0; i < 11; ++i)
        h.GoNextPage();
    EXPECT_EQ(h.page, QStringLiteral("gd_distortion"));
    EXPECT_FALSE(h.next);
    EXPECT_TRUE(h.preview);
    h.GoPreviousPage();
    EXPECT_EQ(h.page, QStringLiteral("Group_delay"));
    EXPECT_TRUE(h.next);
    EXPECT_FALSE(h.preview);
    EXPECT_EQ(h.caption, QStringLiteral("&Следующий"));
}

TEST(GuideWizard, PageTableAndItemNames)
{
    // Index 0 is the info page, and 1 to 11 are one page per item.
    ASSERT_EQ(GuidePages().size(), 12u);
    for (int i = 0; i < kGuidePageCount; ++i)
        EXPECT_STREQ(GuidePages()[size_t(i)].name, GuidePageNames[i]);
    EXPECT_STREQ(GuidePageNames[0], "Template_Inof");
    EXPECT_STREQ(GuidePages()[8].itemBox, "chk_Conver_loss_use");
    EXPECT_STREQ(GuidePages()[2].titlePanel, "pnl_freq_tait_title");

    TNameList names;
    names.TERM_0_CN = QStringLiteral("电平");
    names.TERM_10_EN = QStringLiteral("PCM DELAY DISTORTION");
    EXPECT_EQ(GuideItemName(names, 0, true), QStringLiteral("电平"));
    EXPECT_EQ(GuideItemName(names, 10, false), QStringLiteral("PCM DELAY DISTORTION"));
    // An item index past the last item gives an empty name.
    EXPECT_EQ(GuideItemName(names, 11, false), QString());
    EXPECT_EQ(LimitSignFor(QStringLiteral("simple_chinese")), QStringLiteral("≤"));
    EXPECT_EQ(LimitSignFor(QStringLiteral("english_desc")), QStringLiteral("<="));
    EXPECT_EQ(LimitSignFor(QString()), QStringLiteral("<="));
}
