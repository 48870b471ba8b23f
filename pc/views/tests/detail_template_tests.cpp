// The detail-window base, offscreen, through a small descendant that records
// what the base asks of it.
#include "U_ShowStatus.h"
#include "detail_report_hook.h"
#include "message_box.h"
#include "u_Detail_template.h"
#include "u_dataview.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QProgressBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Reads the shared status form's progress bar. It needs ShowStatusFrm to be set first, which SetUp
// does. The hooks log this value so each test can see how far the base had stepped the bar when it
// called them.
int bar()
{
    return ShowStatusFrm->ProgressBar->value();
}

// Records each hook the base calls, in order, together with the bar position at that moment. It
// can be told to throw from ShowData or PrepareReport so the base's error path can be tested.
class TestDetail : public TfrmDetailTemplate {
  public:
    // This caption is set at construction so the test can show that SetDetailCaption replaces it
    // when the window is shown.
    TestDetail() { setWindowTitle(QStringLiteral("Designed caption")); }
    // Holds call records in order, such as "caption" or "show data at 0". The fixture's report
    // routine also appends "report" here.
    std::vector<std::string> events;
    bool failShow = false;
    bool failPrepare = false;

  protected:
    // Logs the call, then lets the base build the caption from TPublicInfo, for example "QV6620
    // Детали записи [17]".
    void SetDetailCaption() override
    {
        events.push_back("caption");
        TfrmDetailTemplate::SetDetailCaption();
    }
    void ShowData() override
    {
        // The text logged includes the bar value, so the test can check that filling starts at 0.
        events.push_back("show data at " + std::to_string(bar()));
        if (failShow)
            throw std::runtime_error("record unreadable");
    }
    void PrepareReport() override
    {
        // The first report test expects the base to have stepped the bar to 3 by this point.
        events.push_back("prepare at " + std::to_string(bar()));
        if (failPrepare)
            throw std::runtime_error("Pic000.bmp cannot be written");
    }
};

class DetailTemplateTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        // This must happen before any window is shown, because showing calls ShowData, and
        // ShowData reads the bar through ShowStatusFrm.
        ShowStatusFrm = progress_.get();
        TPublicInfo.model_name = QStringLiteral("QV6620");
        TPublicInfo.Bianh = QStringLiteral("17");
        // Records the bar position and the progress form's visibility at report time. It logs
        // "report" into the window only if one exists, so the order against "prepare" can be
        // checked.
        SetGenericReportRoutine([this] {
            reports.push_back({bar(), ShowStatusFrm->isVisible()});
            if (window)
                window->events.push_back("report");
        });
    }
    void TearDown() override
    {
        // The routine captures this fixture, so it is cleared before the fixture is destroyed. The
        // globals are reset so the next test starts empty.
        SetGenericReportRoutine({});
        ShowStatusFrm = nullptr;
        GetDataView().ClearCurrentRecord();
        dv::ClearRecord(TPublicInfo);
    }
    TestDetail& open()
    {
        // Replaces any earlier window and destroys it.
        window = std::make_unique<TestDetail>();
        window->show();
        return *window;
    }

    struct ReportRun {
        int position;
        bool progressShown;
        bool operator==(const ReportRun&) const = default;
    };
    // Declared before window, so it is destroyed after the window.
    std::unique_ptr<TShowStatusFrm> progress_ = std::make_unique<TShowStatusFrm>();
    std::unique_ptr<TestDetail> window;
    std::vector<ReportRun> reports;
    qv::MessageRecorder messages;
};

TEST_F(DetailTemplateTest, ShowSetsTheCaptionThenFillsOnceAndLeavesTheBarAt100)
{
    // Opening triggers SetDetailCaption and then ShowData.
    TestDetail& w = open();
    EXPECT_EQ(w.windowTitle(), QString::fromUtf8("QV6620 Детали записи [17]"));
    // The caption comes before the data, and the bar is still 0 when ShowData runs.
    EXPECT_EQ(w.events, (std::vector<std::string>{"caption", "show data at 0"}));
    EXPECT_EQ(bar(), 100);
    EXPECT_EQ(w.size(), QSize(688, 496));
    EXPECT_EQ(w.ToolBar1->width(), w.width());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr); // the hourglass is gone
    EXPECT_EQ(w.btnreport->text(), QString::fromUtf8("报表(&R)"));
    EXPECT_EQ(w.btnExit->text(), QString::fromUtf8("返回(&B)"));
    EXPECT_FALSE(w.btnPrint->isVisible());
    EXPECT_TRUE(w.btnreport->isEnabled());
    // Shown again (after a hide), it does not fill itself a second time.
    w.hide();
    // Showing again after a hide does not fill the window a second time, so the event count stays
    // at 2.
    w.show();
    EXPECT_EQ(w.events.size(), 2u);
    // The hidden "输出保存(&S)" runs nothing.
    w.btnPrint->click();
    EXPECT_EQ(w.events.size(), 2u);
    EXPECT_TRUE(reports.empty());
}

TEST_F(DetailTemplateTest, ToolButtonsShowTheirPictureAboveAWholeCaption)
{
    TestDetail& w = open();
    for (QToolButton* b : {w.btnreport, w.btnExit}) {
        SCOPED_TRACE(b->objectName().toStdString());
        // The style puts the picture in its height + 4 at the top of the
        // framed label area and the caption in what is left below it.
        const int frame = b->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, b);
        // The icon height, plus 4, plus one text line must fit inside the button height minus a
        // frame on each side.
        EXPECT_LE(b->iconSize().height() + 4 + b->fontMetrics().height(), b->height() - 2 * frame);
        EXPECT_LE(b->sizeHint().width(), b->width());
        EXPECT_FALSE(b->icon().isNull());
        // The grab shows the picture in the upper part and the caption below it.
        const QImage grab = w.ToolBar1->grab(QRect(b->mapTo(w.ToolBar1, QPoint(0, 0)), b->size())).toImage();
        auto inked = [&](int top, int bottom) {
            // The colour at (1,1) is taken as the background. Any pixel of another colour counts
            // as ink.
            const QRgb background = grab.pixel(1, 1);
            for (int y = top; y < bottom; ++y)
                for (int x = 0; x < grab.width(); ++x)
                    if (grab.pixel(x, y) != background)
                        return true;
            return false;
        };
        // Splitting at half the height checks for ink above the split (picture) and below it
        // (caption).
        const int iconBottom = b->height() / 2;
        EXPECT_TRUE(inked(0, iconBottom));
        EXPECT_TRUE(inked(iconBottom, grab.height()));
    }
}

TEST_F(DetailTemplateTest, EveryWayOfClosingEmptiesTheSharedTexts)
{
    const std::vector<std::pair<const char*, void (*)(TestDetail&)>> ways = {
        {"Esc",
         [](TestDetail& w) {
             // Carries the escape character as its text, like a real Esc key press.
             QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"));
             QApplication::sendEvent(&w, &esc);
         }},
        {"Back", [](TestDetail& w) { w.btnExit->click(); }},
        {"close box", [](TestDetail& w) { w.close(); }},
    };
    for (const auto& [name, closeIt] : ways) {
        // Every shared text and the count are filled first, so that emptying them on close shows
        // up.
        for (QString& text : TShareData.texts)
            text = QStringLiteral("kept");
        TShareData.count = 35;
        TestDetail& w = open();
        ASSERT_TRUE(w.isVisible()) << name;
        closeIt(w);
        EXPECT_FALSE(w.isVisible()) << name;
        // After each way of closing, the shared data must equal a default-constructed TShareData.
        EXPECT_EQ(TShareData, dv::TShareData{}) << name;
    }
}

TEST_F(DetailTemplateTest, OtherKeysDoNotClose)
{
    TestDetail& w = open();
    QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QApplication::sendEvent(&w, &key);
    EXPECT_TRUE(w.isVisible());
}

// The bar reaches 3 before PrepareReport and 10 at the report, with the progress form visible. A
// second click runs both again.
TEST_F(DetailTemplateTest, ReportStepsTo3PreparesStepsTo10AndOpensTheGenericReportEachTime)
{
    TestDetail& w = open();
    w.events.clear();
    w.btnreport->click();
    EXPECT_EQ(w.events, (std::vector<std::string>{"prepare at 3", "report"}));
    EXPECT_EQ(reports, (std::vector<ReportRun>{{10, true}}));
    w.btnreport->click();
    EXPECT_EQ(reports.size(), 2u);
    // Two clicks give two events each, four in all.
    EXPECT_EQ(w.events.size(), 4u);
    EXPECT_TRUE(w.isVisible());
}

TEST_F(DetailTemplateTest, FailuresAreShownAndTheWindowStaysOpen)
{
    window = std::make_unique<TestDetail>();
    window->failShow = true;
    window->show();
    // The ShowData exception appears as one message with its text. The bar still ends at 100 and
    // the window stays open.
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("record unreadable"));
    EXPECT_EQ(bar(), 100);
    EXPECT_TRUE(window->isVisible());

    window->failPrepare = true;
    window->btnreport->click();
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[1].text, QStringLiteral("Pic000.bmp cannot be written"));
    // When PrepareReport throws, the report routine never runs and the progress form ends hidden.
    EXPECT_TRUE(reports.empty());
    EXPECT_FALSE(ShowStatusFrm->isVisible());
    EXPECT_TRUE(window->isVisible());
}

TEST_F(DetailTemplateTest, WithoutAReportRoutineReportIsDisabled)
{
    // With no routine set before opening, the window disables its report button.
    SetGenericReportRoutine({});
    TestDetail& w = open();
    EXPECT_FALSE(w.btnreport->isEnabled());
}

} // namespace
