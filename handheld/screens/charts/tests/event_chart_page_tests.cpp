// The event chart pages offscreen: their look and placement, "нет данных",
// the arrow buttons, pixels of a rendered chart, and a page painted while the
// timer thread appends to its log.
#include "CColorLabel.h"
#include "CSkinButton.h"
#include "chart_fixture.h"
#include "dialog_units.h"
#include "event_chart_pages.h"
#include "ui_fonts.h"
#include "ui_test_util.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>

using namespace charts_test;

namespace {

constexpr QRgb rgb(int r, int g, int b)
{
    // The alpha byte stays zero, so rgb(0, 206, 209) is 0x00CED1, the form that rgbAt results are
    // compared against below.
    return static_cast<QRgb>((r << 16) | (g << 8) | b);
}

// The columns of black pixels (text) inside a rectangle.
std::pair<int, int> inkColumns(const QImage& img, const QRect& r)
{
    // Each x is scanned top to bottom, and the break stops at the first black pixel; if no column
    // has ink, first and last stay -1.
    int first = -1, last = -1;
    for (int x = r.left(); x <= r.right(); ++x)
        for (int y = r.top(); y <= r.bottom(); ++y)
            if (rgbAt(img, x, y) == 0) {
                if (first < 0)
                    first = x;
                last = x;
                break;
            }
    return {first, last};
}

// Creates a channel-2 alarm page with a caption, then an uncaptioned error page on the same log;
// both are created but never shown.
TEST(EventChartPageTest, TemplateLookAndChartPlacement)
{
    CEventLog log(CEventLog::kMarkerChannel2);
    CEventWarnChartDlg alarm(log, 2);
    alarm.SetCaption(QStringLiteral("Канал 2"));
    alarm.Create();
    EXPECT_EQ(alarm.TemplateId(), 203);
    // The template is 136 by 213 units, yet the created page fills the screen at (0, 0).
    EXPECT_EQ(alarm.size(), QSize(kScreenWidth, kScreenHeight));
    EXPECT_EQ(alarm.pos(), QPoint(0, 0));
    EXPECT_EQ(alarm.GetChannel(), 2);

    auto* title = alarm.Item<CColorLabel>(EventChartPage::kTitleId);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), "Канал 2");
    EXPECT_EQ(title->TextColor(), MakeColorRef(255, 255, 255));
    EXPECT_EQ(title->BkColor(), MakeColorRef(51, 102, 153));
    EXPECT_EQ(title->LabelFont().pixelSize(), 16);
    EXPECT_TRUE(title->LabelFont().bold());
    EXPECT_EQ(title->geometry(), DluRect(0, 0, 136, 15));

    struct Button {
        int id;
        QRect place;
    };
    // Id 1 is IDOK, the Close button, and it is the only one expected to be the default.
    const Button buttons[] = {
        {1049, DluRect(4, 176, 63, 16)}, {1050, DluRect(70, 176, 63, 16)}, {1, DluRect(3, 193, 131, 19)}};
    for (const Button& b : buttons) {
        SCOPED_TRACE(b.id);
        auto* button = alarm.Item<CSkinButton>(b.id);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->geometry(), b.place);
        EXPECT_FALSE(button->IsFlat());
        EXPECT_EQ(button->IsDefaultButton(), b.id == 1);
    }
    EXPECT_EQ(alarm.Item<CSkinButton>(1)->text(), "Закрыть");
    EXPECT_EQ(alarm.GetChart().Origin(), QPoint(90, 350));
    EXPECT_EQ(alarm.GetChart().Width(), 150);
    EXPECT_EQ(alarm.GetChart().Height(), 270);
    // The alarm rows carry their captions; pattern loss has its own word.
    EXPECT_EQ(alarm.AlarmChart().GetRowCaption(1), "Потеря CRC MF");
    EXPECT_EQ(alarm.AlarmChart().GetRowCaption(9), "Потеря последовательности");
    EXPECT_EQ(alarm.AlarmChart().GetRowCaption(10), "AIS");
    EXPECT_EQ(alarm.AlarmChart().GetRowCaption(11), "Потеря сигнала");

    // Shares the alarm page's log; only its chart geometry is checked here.
    CEventErrorChartDlg error(log, 1);
    error.Create();
    EXPECT_EQ(error.GetChart().Origin(), QPoint(53, 350));
    EXPECT_EQ(error.GetChart().Width(), 180);
    EXPECT_EQ(error.GetChart().Height(), 180);
}

TEST(EventChartPageTest, NoDataUntilTheLogHasColumnOne)
{
    CEventLog log(CEventLog::kMarkerChannel1);
    enableAllKinds(log);
    {
        CEventWarnChartDlg alarm(log, 1);
        alarm.Create();
        EXPECT_FALSE(alarm.HasChart());
        const auto texts = stepsOf(alarm.Picture(), ChartStep::Text);
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].text, "нет данных");
        EXPECT_EQ(texts[0].rect, EventChartPage::NoDataRect());
        EXPECT_EQ(texts[0].align, ChartAlign::Center);

        // Bold 18 pixels, centred across x 80-200; the arrows change nothing.
        const QImage before = renderOver(alarm);
        // QRect(80, 80, 120, 80) covers x 80-199 and y 80-159, the same area as NoDataRect's left,
        // top, right and bottom of 80, 80, 200 and 160.
        const auto [first, last] = inkColumns(before, QRect(80, 80, 120, 80));
        ASSERT_GE(first, 80);
        // Centred text puts its middle ink column at (80 + 200) / 2 = 140, within two pixels.
        EXPECT_NEAR((first + last) / 2.0, 140, 2);
        EXPECT_EQ(EventChartPage::NoDataFont().pixelSize(), 18);
        EXPECT_TRUE(EventChartPage::NoDataFont().bold());
        alarm.Item<CSkinButton>(1050)->click();
        alarm.Item<CSkinButton>(1049)->click();
        alarm.Item<CSkinButton>(1050)->click();
        // Next, previous and next all reach the chart, yet the no-data image stays the same pixel
        // for pixel.
        EXPECT_EQ(renderOver(alarm), before);
        CEventErrorChartDlg error(log, 1);
        error.Create();
        EXPECT_EQ(textIn(error.Picture(), EventChartPage::NoDataRect()), "нет данных");
    }

    // Alarms only: the alarm page draws its columns, the error page has no data.
    log.AppendRecord(periodRecord(0, ais));
    CEventWarnChartDlg alarm(log, 1);
    CEventErrorChartDlg error(log, 1);
    alarm.Create();
    error.Create();
    EXPECT_TRUE(alarm.HasChart());
    EXPECT_FALSE(stepsOf(alarm.Picture(), ChartStep::Box).empty());
    EXPECT_FALSE(error.HasChart());
    EXPECT_EQ(textIn(error.Picture(), EventChartPage::NoDataRect()), "нет данных");
}

TEST(EventChartPageTest, ArrowsMoveTheCursorAndTheCloseButtonEnds)
{
    CEventLog log(CEventLog::kMarkerChannel1);
    enableAllKinds(log);
    // Five periods without gaps give columns 1 to 5.
    for (int period = 0; period < 5; ++period)
        log.AppendRecord(periodRecord(period, ais));
    CEventWarnChartDlg page(log, 1);
    page.Create();
    page.Item<CSkinButton>(1050)->click();
    page.Item<CSkinButton>(1050)->click();
    page.Item<CSkinButton>(1050)->click();
    // Next from 3 opens the group 4-6 with the cursor on its first column, so three clicks step 1,
    // 2, 3, 4.
    EXPECT_EQ(page.GetChart().GetCursor(), 4);
    page.Item<CSkinButton>(1049)->click();
    EXPECT_EQ(page.GetChart().GetCursor(), 3);

    // No key moves it.
    for (int key : {Qt::Key_Right, Qt::Key_Left, Qt::Key_Return}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(&page, &press);
    }
    EXPECT_EQ(page.GetChart().GetCursor(), 3);

    // Queued with zero delay so the click runs inside DoModal's own event loop; Close's id 1 is
    // what DoModal returns.
    QTimer::singleShot(0, &page, [&page] { page.Item<CSkinButton>(1)->click(); });
    EXPECT_EQ(page.DoModal(), 1);
}

TEST(EventChartPageTest, RenderedBarsLegendAndEmptyColumnCount)
{
    CEventLog log(CEventLog::kMarkerChannel1);
    log.SetKindFlag(1, 1);  // signal loss
    log.SetKindFlag(3, 1);  // AIS
    log.SetKindFlag(14, 1); // CRC-4 errors
    log.SetKindFlag(16, 1); // bit errors
    log.AppendRecord(periodRecord(0, [](CEventRecord& r) {
        r.SetAIS(1);
        r.SetBitError(500);
        r.SetCRC4Error(9);
    }));
    // Period 2 after period 0 leaves a gap, which becomes the empty column 2, so this signal loss
    // lands in column 3.
    log.AppendRecord(periodRecord(2, [](CEventRecord& r) {
        r.SetSignalLoss(1);
        r.SetBitError(20);
    }));

    CEventWarnChartDlg alarm(log, 1);
    alarm.Create();
    const QImage a = renderOver(alarm);
    // AIS, the first enabled kind, in slot 1: outline at y 317, fill inside.
    EXPECT_EQ(rgbAt(a, 100, 317), rgb(0, 0, 0));
    EXPECT_EQ(rgbAt(a, 100, 319), rgb(0, 255, 0));
    EXPECT_EQ(rgbAt(a, 139, 320), rgb(0, 0, 0));
    EXPECT_NE(rgbAt(a, 100, 323), rgb(0, 0, 0));
    // Signal loss of column 3 in slot 2, red.
    EXPECT_EQ(rgbAt(a, 210, 290), rgb(255, 0, 0));
    // The cursor's triangle and stem under column 1, blue.
    EXPECT_EQ(rgbAt(a, 115, 355), rgb(0, 0, 200));
    // The stem continues below the triangle at the same x of 115, the middle of column 1: 90 +
    // (150 / 3) / 2.
    EXPECT_EQ(rgbAt(a, 115, 362), rgb(0, 0, 200));
    EXPECT_EQ(rgbAt(a, 115, 366), rgb(0, 0, 200));

    CEventErrorChartDlg error(log, 1);
    error.Create();
    const QImage e = renderOver(error);
    // The legend's lowest entry is the first enabled kind (bit errors).
    EXPECT_EQ(rgbAt(e, 44, 131), rgb(0, 206, 209));
    EXPECT_EQ(rgbAt(e, 44, 116), rgb(255, 20, 147));
    // The bit-error bar of column 1: 500 is 24 tenths of 3 decades, up to y 206.
    EXPECT_EQ(rgbAt(e, 58, 210), rgb(0, 206, 209));
    // Traced: 500 scales to 24 tenths, and 180 pixels over 3 decades is 6 per tenth; 24 x 6 = 144
    // and 350 - 144 = 206, the bar's outlined top.
    EXPECT_EQ(rgbAt(e, 58, 206), rgb(0, 0, 0));
    EXPECT_NE(rgbAt(e, 58, 202), rgb(0, 206, 209));

    // On the empty column 2 the legend counts "0".
    error.Item<CSkinButton>(1050)->click();
    // Next leads from column 1 to the empty gap column 2, where both legend counts read zero.
    const ChartPicture picture = error.Picture();
    EXPECT_EQ(textIn(picture, {100, 125, 218, 137}), "0");
    EXPECT_EQ(textIn(picture, {100, 110, 218, 122}), "0");
}

TEST(EventChartPageTest, PaintsWhileTheTimerThreadAppends)
{
    CEventLog log(CEventLog::kMarkerChannel1);
    enableAllKinds(log);
    // Three columns exist when the pages are built; the thread's later 1000 records get none.
    for (int period = 0; period < 3; ++period)
        log.AppendRecord(periodRecord(period, [](CEventRecord& r) {
            r.SetAIS(1);
            r.SetBitError(5);
        }));
    CEventWarnChartDlg alarm(log, 1);
    CEventErrorChartDlg error(log, 1);
    alarm.Create();
    error.Create();

    // Set by the thread after its last append; the main loop keeps clicking and painting until
    // then.
    std::atomic<bool> done{false};
    std::thread timer([&log, &done] {
        for (int period = 3; period < 1003; ++period)
            log.AppendRecord(periodRecord(period, [](CEventRecord& r) {
                r.SetAIS(1);
                r.SetBitError(1000000);
            }));
        done = true;
    });
    int paints = 0;
    // At least four rounds run even if the thread ends first, so paints % 4 covers two Next and
    // two Previous clicks.
    while (!done || paints < 4) {
        for (EventChartPage* page :
             {static_cast<EventChartPage*>(&alarm), static_cast<EventChartPage*>(&error)}) {
            page->Item<CSkinButton>(paints % 4 < 2 ? 1050 : 1049)->click();
            renderOver(*page);
        }
        ++paints;
    }
    timer.join();
    // 1003 is the 3 records logged before the thread plus the 1000 it appended for periods 3 to
    // 1002.
    EXPECT_EQ(log.GetRecordCount(), 1003);

    for (EventChartPage* page :
         {static_cast<EventChartPage*>(&alarm), static_cast<EventChartPage*>(&error)}) {
        for (int i = 0; i < 5; ++i)
            page->Item<CSkinButton>(1050)->click();
        // Five clicks from wherever the loop left the cursor end on column 3, the last column at
        // build time.
        EXPECT_EQ(page->GetChart().GetCursor(), 3);
        EXPECT_EQ(page->GetChart().GetLastColumn(), 3);
    }
    // Bit errors of 5 need one decade; the million-count records came too late to have a column on
    // screen.
    EXPECT_EQ(error.ErrorChart().GetDecades(), 1);
    // Three AIS bars, in columns 1-3 only.
    const auto boxes = stepsOf(alarm.Picture(), ChartStep::Box);
    ASSERT_EQ(boxes.size(), 3u);
    // The third bar begins at 90 + 2 x 50 = 190, the left edge of column 3.
    EXPECT_EQ(boxes.back().rect.left, 190);
}

} // namespace

// Both pages get an AIS column and a bit-error column; each is rendered first, then every text
// step is fitted with the page's font.
TEST(EventChartPageTest, EveryTextIsWholeLongCaptionsOnTwoLines)
{
    CEventLog log(CEventLog::kMarkerChannel1);
    enableAllKinds(log);
    log.AppendRecord(periodRecord(0, ais));
    log.AppendRecord(periodRecord(1, [](CEventRecord& r) { bitErrors(r, 123456); }));
    CEventWarnChartDlg alarm(log, 1);
    CEventErrorChartDlg error(log, 1);
    for (EventChartPage* page : {static_cast<EventChartPage*>(&alarm), static_cast<EventChartPage*>(&error)}) {
        page->Create();
        renderOver(*page);
        bool timeLabel = false;
        for (const ChartStep& s : stepsOf(page->Picture(), ChartStep::Text)) {
            // cut reports whether fitting had to shorten the text; every text must show whole.
            const FittedText shown = FitChartText(page->font(), s);
            EXPECT_FALSE(shown.cut) << s.text.toStdString() << " shown as " << shown.text.toStdString();
            // The time span label is recognised by its " - ", as in the chart tests' time labels.
            timeLabel = timeLabel || s.text.contains(QStringLiteral(" - "));
        }
        EXPECT_TRUE(timeLabel);
    }
    // The longest captions take their second line.
    for (const char* caption : {"Потеря последовательности", "Удал. Ошибки MF", "Проскальз. Часов"}) {
        const auto steps = stepsOf(alarm.Picture(), ChartStep::Text);
        const auto it = std::find_if(steps.begin(), steps.end(), [&](const ChartStep& s) {
            return s.text == QString::fromUtf8(caption);
        });
        ASSERT_NE(it, steps.end()) << caption;
        EXPECT_TRUE(it->wraps);
        const FittedText shown = FitChartText(alarm.font(), *it);
        // A word-wrapped bounding box taller than one line's height shows the caption really took
        // a second line.
        EXPECT_GT(
            QFontMetrics(shown.font)
                .boundingRect(QRect(0, 0, it->rect.right - it->rect.left, 100), Qt::TextWordWrap, shown.text)
                .height(),
            QFontMetrics(shown.font).height())
            << caption << " on one line";
    }
}
