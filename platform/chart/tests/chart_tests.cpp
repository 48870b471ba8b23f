/*
 * Tests the chart widget, its axes and series, file export and printing with gtest. Each case
 * builds a fresh Chart, syncs it, and then inspects both the wrapped Qt Charts objects and the
 * rendered picture. Mouse behaviour is driven by events sent straight to the chart's viewport.
 * Saved and printed files are identified by the external file and pdfinfo tools, whose output
 * runTool collects. Pixel positions come from the axes' own pixelOf, so the expectations follow
 * the layout rather than fixed coordinates.
 */
#include "chart.h"
#include "chart_export.h"
#include "emf_writer.h"

#include <QCategoryAxis>
#include <QCoreApplication>
#include <QFile>
#include <QFontMetricsF>
#include <QImage>
#include <QLegend>
#include <QLegendMarker>
#include <QMouseEvent>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QValueAxis>
#include <QXYSeries>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>

using namespace qv;

namespace {

// Output of a program run on a file (bounded wait).
QString runTool(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    // A tool that hangs yields a marker text instead of blocking, and the checks then fail with
    // that text in their message. Only standard output is read.
    if (!p.waitForFinished(30000))
        return QStringLiteral("<%1 did not finish>").arg(program);
    return QString::fromLocal8Bit(p.readAllStandardOutput());
}

void sendMouse(Chart& chart, QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held, QPoint pos)
{
    // The global position is mapped from the viewport, so it matches the local one. sendEvent
    // delivers the event straight to the viewport, so the chart has handled it when this returns.
    // For a move, button is NoButton and held carries the buttons still down.
    QMouseEvent event(type, QPointF(pos), chart.viewport()->mapToGlobal(QPointF(pos)), button, held,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(chart.viewport(), &event);
}

} // namespace

TEST(EmfWriter, TwoPixelPictureLaidOutByHand)
{
    QImage image(2, 1, QImage::Format_RGB32);
    image.setPixel(0, 0, qRgb(0x11, 0x22, 0x33));
    image.setPixel(1, 0, qRgb(0x44, 0x55, 0x66));
    // Sizes traced through emfFromImage: a row of 2 pixels is 6 bytes, rounded up to a stride of
    // 8. The StretchDIBits record is then 80 + 40 + 8 = 128 bytes and the file 108 + 128 + 20 =
    // 256. The frame width is 2 x 2540 / 96 = 52.9, rounded to 53 hundredths of a millimetre, less
    // 1 because it is inclusive, giving 52; one pixel of height gives 26 - 1 = 25.
    const QByteArray expected = QByteArray::fromHex(
        // EMR_HEADER, 108 bytes
        "01000000 6c000000"
        "00000000 00000000 01000000 00000000" // bounds 0,0,1,0
        "00000000 00000000 34000000 19000000" // frame 0,0,52,25 (0.01 mm)
        "20454d46 00000100"                   // " EMF", version 1.0
        "00010000 03000000 0100 0000"         // 256 bytes, 3 records, 1 handle
        "00000000 00000000 00000000"          // no description, no palette
        "c0030000 c0030000 fe000000 fe000000" // 960 x 960 px on 254 x 254 mm
        "00000000 00000000 00000000"          // no pixel format, no OpenGL
        "30e00300 30e00300"                   // 254000 x 254000 um
        // EMR_STRETCHDIBITS, 128 bytes
        "51000000 80000000"
        "00000000 00000000 01000000 00000000"  // bounds
        "00000000 00000000 00000000 00000000"  // destination and source origin
        "02000000 01000000"                    // source 2 x 1
        "50000000 28000000 78000000 08000000"  // bitmap header at 80 (40), bits at 120 (8)
        "00000000 2000cc00"                    // RGB colours, SRCCOPY
        "02000000 01000000"                    // destination 2 x 1
        "28000000 02000000 01000000 0100 1800" // 2 x 1, 1 plane, 24 bits
        "00000000 08000000 c40e0000 c40e0000 00000000 00000000"
        "332211 665544 0000" // one row, blue-green-red, padded to 8
        // EMR_EOF, 20 bytes
        "0e000000 14000000 00000000 10000000 14000000");
    // Comparing hex with spaces between the bytes shows a mismatch byte by byte.
    EXPECT_EQ(emfFromImage(image).toHex(' '), expected.toHex(' '));
}

TEST(ChartAxes, RangesAutomaticScalingAndPixels)
{
    Chart chart;
    chart.resize(800, 400);
    ChartSeries& line = chart.addSeries(SeriesKind::Line, "a");
    line.setPoints({{-2, 5, {}}, {8, -1, {}}, {3, 7, {}}});
    ChartAxis& bottom = chart.bottomAxis();
    ChartAxis& left = chart.leftAxis();
    ChartAxis& top = chart.topAxis();

    // Automatic axes take the range of the points drawn on them; the top axis,
    // which no series uses, follows the bottom one.
    EXPECT_TRUE(bottom.automatic());
    // The bottom range is the points' x extent -2..8 and the left one their y extent -1..7,
    // whatever the order of the points.
    EXPECT_DOUBLE_EQ(bottom.minimum(), -2);
    EXPECT_DOUBLE_EQ(bottom.maximum(), 8);
    EXPECT_DOUBLE_EQ(left.minimum(), -1);
    EXPECT_DOUBLE_EQ(left.maximum(), 7);
    EXPECT_DOUBLE_EQ(top.minimum(), -2);
    EXPECT_DOUBLE_EQ(top.maximum(), 8);
    line.setVisible(false);
    EXPECT_DOUBLE_EQ(bottom.maximum(), 0) << "a hidden series does not scale its axes";
    line.setVisible(true);

    // Both ends at once turn automatic scaling off; switching it off keeps the range.
    bottom.setMinMax(-1, 100);
    EXPECT_FALSE(bottom.automatic());
    // The unused top axis keeps following the bottom one after automatic scaling is off.
    EXPECT_DOUBLE_EQ(top.maximum(), 100);
    left.setAutomatic(false);
    // Turning automatic scaling off freezes the range it last computed, -1..7.
    EXPECT_DOUBLE_EQ(left.minimum(), -1);
    EXPECT_DOUBLE_EQ(left.maximum(), 7);
    // setMaximum alone moves only that end.
    left.setMaximum(20);
    EXPECT_DOUBLE_EQ(left.minimum(), -1);
    EXPECT_DOUBLE_EQ(left.maximum(), 20);
    // The Qt axes are compared only after sync, which pushes the ranges to them.
    chart.sync();
    EXPECT_DOUBLE_EQ(bottom.qtAxis()->max(), 100);
    EXPECT_DOUBLE_EQ(top.qtAxis()->max(), 100);

    // Pixel and value, both ways, on a plain and an inverted axis.
    for (bool inverted : {false, true}) {
        SCOPED_TRACE(inverted);
        bottom.setInverted(inverted);
        left.setInverted(inverted);
        const double x0 = bottom.pixelOf(-1);
        const double x1 = bottom.pixelOf(100);
        EXPECT_GT(std::abs(x1 - x0), 500) << "the plot fills most of the 800-pixel chart";
        // On an inverted axis the larger value lies to the left.
        EXPECT_EQ(x1 > x0, !inverted);
        EXPECT_NEAR(bottom.valueAtPixel(bottom.pixelOf(42.5)), 42.5, 1e-9);
        // The pixel half-way between the ends maps back to the mid value (-1 + 100) / 2 = 49.5,
        // which holds only for a linear mapping.
        EXPECT_NEAR(bottom.valueAtPixel((x0 + x1) / 2), 49.5, 1e-9);
        const double y0 = left.pixelOf(-1);
        const double y1 = left.pixelOf(20);
        EXPECT_EQ(y1 < y0, !inverted) << "larger values higher up unless inverted";
        EXPECT_NEAR(left.valueAtPixel(left.pixelOf(3.25)), 3.25, 1e-9);
    }
}

TEST(ChartAxes, SettingsReachTheDrawnAxis)
{
    Chart chart;
    chart.resize(800, 1600); // tall enough for 28 turned labels
    ChartAxis& a = chart.leftAxis();
    a.setTitle("dB");
    a.setLabelFormat("%.1f");
    a.setLabelAngle(90);
    a.setMinorTicks(1);
    a.setMinMax(-55, 0);
    a.setIncrement(2);
    a.setInverted(true);
    chart.sync();
    QValueAxis* q = a.qtAxis();
    EXPECT_EQ(q->titleText(), "dB");
    EXPECT_EQ(q->labelFormat(), "%.1f");
    // The angle reaches the Qt axis with its sign flipped: 90 here shows as -90.
    EXPECT_EQ(q->labelsAngle(), -90);
    EXPECT_EQ(q->minorTickCount(), 1);
    EXPECT_TRUE(q->isReverse());
    // A desired increment makes the Qt axis place ticks dynamically at that interval.
    EXPECT_EQ(q->tickType(), QValueAxis::TicksDynamic);
    EXPECT_DOUBLE_EQ(q->tickInterval(), 2);
    EXPECT_DOUBLE_EQ(q->min(), -55);
    EXPECT_DOUBLE_EQ(q->max(), 0);
    // The top axis, never made visible here, stays hidden on the Qt side as well.
    EXPECT_FALSE(chart.topAxis().visible());
    EXPECT_FALSE(chart.topAxis().qtAxis()->isVisible());

    // An empty range still draws, and a small increment over a huge range is
    // raised instead of asking for billions of labels.
    a.setMinMax(0, 0);
    EXPECT_DOUBLE_EQ(a.maximum(), 0);
    a.setMinMax(0, 1e12);
    a.setIncrement(2);
    const auto start = std::chrono::steady_clock::now();
    // No sync follows the new range; the test relies on picture() bringing the Qt axis up to date
    // before its interval is read.
    QImage picture = chart.picture();
    EXPECT_FALSE(picture.isNull());
    // With an increment of 2, the range 0..1e12 would need 5e11 ticks. The drawn interval must be
    // raised so that at most 100 remain.
    EXPECT_LE(1e12 / q->tickInterval(), 100);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
}

TEST(ChartAxes, CrowdedLabelsTakeALargerStep)
{
    Chart chart;
    ChartAxis& tones = chart.bottomAxis();
    tones.setMinMax(-1, 520);
    tones.setIncrement(20);
    chart.resize(1400, 300);
    chart.sync();
    // At 1400 pixels the labels every 20 units fit, so the desired step is drawn unchanged.
    EXPECT_DOUBLE_EQ(tones.qtAxis()->tickInterval(), 20);
    chart.resize(300, 300);
    chart.sync();
    const double step = tones.qtAxis()->tickInterval();
    // Squeezed to 300 pixels, the drawn step grows but stays a multiple of 20, such as 40 or 60; a
    // step of 50 would fail the fmod check.
    EXPECT_GT(step, 20);
    EXPECT_DOUBLE_EQ(std::fmod(step, 20), 0) << step;
    EXPECT_DOUBLE_EQ(tones.increment(), 20) << "the desired increment is kept";
    // Turned labels take their height along the axis: never fewer of them fit.
    tones.setLabelAngle(90);
    chart.sync();
    EXPECT_LE(tones.qtAxis()->tickInterval(), step);
    // Without a desired increment the chart picks a round one.
    tones.setIncrement(0);
    chart.resize(1400, 300);
    chart.sync();
    const double automatic = tones.qtAxis()->tickInterval();
    // With increment 0 the chart chooses the step itself; over -1..520 on 1400 pixels the test
    // accepts 20, 50 or 100.
    EXPECT_TRUE(automatic == 50 || automatic == 100 || automatic == 20) << automatic;
}

TEST(ChartSeries, PointsColoursAndStyles)
{
    Chart chart;
    ChartSeries& fast = chart.addSeries(SeriesKind::FastLine, "curve");
    ChartSeries& points = chart.addSeries(SeriesKind::Point);
    ASSERT_EQ(chart.seriesCount(), 2);
    EXPECT_EQ(&chart.series(0), &fast);
    EXPECT_EQ(fast.kind(), SeriesKind::FastLine);
    EXPECT_EQ(points.kind(), SeriesKind::Point);
    EXPECT_EQ(fast.title(), "curve");

    fast.setColour(Qt::red);
    fast.setLineWidth(2);
    fast.addPoint(1, 2);
    fast.addPoint(3, 4, Qt::blue);
    ASSERT_EQ(fast.count(), 2);
    // Each added point reaches the wrapped Qt series at once, without a sync.
    EXPECT_EQ(fast.qtSeries()->count(), 2);
    EXPECT_EQ(fast.points()[1].colour, QColor(Qt::blue));
    EXPECT_EQ(fast.qtSeries()->pen().color(), QColor(Qt::red));
    EXPECT_EQ(fast.qtSeries()->pen().width(), 2);
    // A point given its own colour carries it as the colour of its Qt point configuration, while
    // the pen keeps the series' red.
    EXPECT_EQ(
        fast.qtSeries()->pointConfiguration(1).value(QXYSeries::PointConfiguration::Color).value<QColor>(),
        QColor(Qt::blue));
    EXPECT_TRUE(fast.qtSeries()->pointConfiguration(0).isEmpty()) << "the series' own colour";

    fast.setPoints({{0, 0, {}}, {1, 1, {}}, {2, 0, {}}});
    EXPECT_EQ(fast.count(), 3);
    EXPECT_EQ(fast.qtSeries()->count(), 3);
    // Replacing all points drops every per-point configuration, including the blue one set above,
    // since the new points have no colour.
    EXPECT_TRUE(fast.qtSeries()->pointsConfiguration().isEmpty());
    fast.clear();
    EXPECT_EQ(fast.count(), 0);
    EXPECT_EQ(fast.qtSeries()->count(), 0);

    for (PointStyle style : {PointStyle::Star, PointStyle::Rectangle, PointStyle::Circle}) {
        points.setPointStyle(style, 1, 2);
        EXPECT_EQ(points.pointStyle(), style);
        // The light marker's size follows the two numbers and not the shape: each of the three
        // styles gives 5 x 5 here.
        EXPECT_EQ(points.qtSeries()->lightMarker().size(), QSize(5, 5));
    }
    fast.setPointStyle(PointStyle::None);
    // PointStyle::None removes the marker image and hides the points on the Qt series.
    EXPECT_TRUE(fast.qtSeries()->lightMarker().isNull());
    EXPECT_FALSE(fast.qtSeries()->pointsVisible());
}

TEST(ChartPanning, RightDragShiftsTheHorizontalAxesUnlessTheHookRefuses)
{
    Chart chart;
    chart.resize(600, 300);
    chart.show();
    chart.addSeries(SeriesKind::FastLine).setPoints({{0, 0, {}}, {500, 1, {}}});
    chart.bottomAxis().setMinMax(0, 100);
    chart.sync();
    // The pixel length of ten axis units, measured after sync so that the plot geometry is final;
    // the drags below are this many whole pixels long.
    const double pixelsPer10 = chart.bottomAxis().pixelOf(10) - chart.bottomAxis().pixelOf(0);
    const int y = 150;
    const int x = 300;

    // Panning off: a right drag moves nothing.
    sendMouse(chart, QEvent::MouseButtonPress, Qt::RightButton, Qt::RightButton, {x, y});
    sendMouse(chart, QEvent::MouseMove, Qt::NoButton, Qt::RightButton, {x - int(pixelsPer10), y});
    sendMouse(chart, QEvent::MouseButtonRelease, Qt::RightButton, Qt::NoButton, {x - int(pixelsPer10), y});
    EXPECT_DOUBLE_EQ(chart.bottomAxis().minimum(), 0);

    chart.setHorizontalPanning(true);
    std::vector<std::pair<double, double>> asked;
    bool allow = true;
    // The hook sees each proposed horizontal range before it is applied and returns whether to
    // allow it; asked records every proposal.
    chart.setAllowScroll([&](ChartAxis& axis, double lo, double hi) {
        EXPECT_TRUE(axis.horizontal());
        asked.emplace_back(lo, hi);
        return allow;
    });
    int scrolled = 0;
    QObject::connect(&chart, &Chart::scrolled, [&] { ++scrolled; });
    int moves = 0;
    // Counted only from here on; the first drag's move happened before this connection.
    QObject::connect(&chart, &Chart::mouseMoved, [&](QPoint) { ++moves; });

    // Dragging to the left by ten units brings higher values into view.
    sendMouse(chart, QEvent::MouseButtonPress, Qt::RightButton, Qt::RightButton, {x, y});
    sendMouse(chart, QEvent::MouseMove, Qt::NoButton, Qt::RightButton, {x - int(pixelsPer10), y});
    ASSERT_EQ(asked.size(), 1u) << "only the bottom axis moves; the top one follows it";
    // The drag is int(pixelsPer10) whole pixels, so the shift is slightly under ten units. With
    // 45.6 pixels per 10, for example, a 45-pixel drag moves the minimum from 0 to 45 x 10 / 45.6,
    // about 9.87.
    EXPECT_NEAR(asked[0].first, int(pixelsPer10) * 10 / pixelsPer10, 1e-9);
    EXPECT_NEAR(chart.bottomAxis().minimum(), asked[0].first, 1e-12);
    EXPECT_NEAR(chart.bottomAxis().maximum(), asked[0].second, 1e-12);
    EXPECT_NEAR(chart.topAxis().minimum(), asked[0].first, 1e-12);
    EXPECT_EQ(scrolled, 1);
    // Both signals fired exactly once for the single accepted move.
    EXPECT_EQ(moves, 1);

    // A refused range leaves the axis where it was.
    allow = false;
    const double before = chart.bottomAxis().minimum();
    // Moving back to the press point proposes a new range, which the hook now refuses. The
    // proposal is still recorded, the axis keeps its minimum and scrolled is not emitted again.
    sendMouse(chart, QEvent::MouseMove, Qt::NoButton, Qt::RightButton, {x, y});
    EXPECT_EQ(asked.size(), 2u);
    EXPECT_DOUBLE_EQ(chart.bottomAxis().minimum(), before);
    EXPECT_EQ(scrolled, 1);

    // Without the right button held nothing pans.
    allow = true;
    sendMouse(chart, QEvent::MouseButtonRelease, Qt::RightButton, Qt::NoButton, {x, y});
    sendMouse(chart, QEvent::MouseMove, Qt::NoButton, Qt::NoButton, {x - 50, y});
    // The move after the release makes no proposal at all.
    EXPECT_EQ(asked.size(), 2u);
}

TEST(ChartFiles, BitmapAndMetafileOpenAsSuch)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Chart chart;
    chart.resize(719, 285);
    chart.setTitle("t");
    chart.setLegendVisible(false);
    // A horizontal gradient from light blue to white, checked pixel by pixel below.
    chart.setBackgroundGradient(QColor(140, 197, 242), Qt::white, GradientDirection::LeftRight);
    chart.addSeries(SeriesKind::Line).setPoints({{0, 0, {}}, {1, 1, {}}});

    QString error;
    const QString bmp = dir.filePath("x.bmp");
    ASSERT_TRUE(saveChartBitmap(chart, bmp, &error)) << error.toStdString();
    // The file tool identifies the format from the bytes alone and reports the dimensions, so the
    // header itself must carry 719 x 285.
    const QString bmpType = runTool("file", {"-b", bmp});
    EXPECT_TRUE(bmpType.startsWith("PC bitmap")) << bmpType.toStdString();
    EXPECT_TRUE(bmpType.contains("719 x 285")) << bmpType.toStdString();
    QImage loaded(bmp);
    EXPECT_EQ(loaded.size(), QSize(719, 285));
    // The gradient runs from light blue at the left to white at the right.
    const QColor leftEdge = loaded.pixelColor(1, 142);
    // Near the left edge, at mid height, the gradient is still close to its start colour, whose
    // red is 140, so red stays under 200.
    EXPECT_LT(leftEdge.red(), 200) << leftEdge.name().toStdString();
    // The top-right corner lies at the gradient's white end.
    EXPECT_EQ(loaded.pixelColor(717, 1), QColor(Qt::white));

    const QString emf = dir.filePath("x.emf");
    ASSERT_TRUE(saveChartMetafile(chart, emf, &error)) << error.toStdString();
    const QString emfType = runTool("file", {"-b", emf});
    EXPECT_TRUE(emfType.contains("Windows Enhanced Metafile")) << emfType.toStdString();
    QFile f(emf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // A row of 719 pixels is 2157 bytes, padded to 2160, so 285 rows take 615600 bytes. With the
    // 108-byte header, the 80 + 40 bytes before the bits and the 20-byte end record, the file is
    // 615848 bytes.
    EXPECT_EQ(f.size(), 108 + 80 + 40 + (719 * 3 + 3) / 4 * 4 * 285 + 20);

    // A folder that is not there is reported and nothing is written.
    error.clear();
    // QSaveFile cannot open a file in a folder that does not exist. writeFile puts the path in
    // front of the error text, which is what this check finds.
    EXPECT_FALSE(saveChartBitmap(chart, dir.filePath("missing/x.bmp"), &error));
    EXPECT_TRUE(error.contains("missing/x.bmp")) << error.toStdString();
    // The error pointer may be null; the failure is still reported through the return value.
    EXPECT_FALSE(saveChartMetafile(chart, dir.filePath("missing/x.emf")));
}

TEST(ChartPrinting, OneLandscapePageAndTheOrientationRestored)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Chart chart;
    chart.resize(600, 300);
    chart.addSeries(SeriesKind::FastLine).setPoints({{0, 0, {}}, {1, 1, {}}});
    for (QPageLayout::Orientation start : {QPageLayout::Portrait, QPageLayout::Landscape}) {
        SCOPED_TRACE(int(start));
        // Printing to PDF lets pdfinfo read back the page count and size. The loop starts from
        // each orientation to check that the original one is put back.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        const QString pdf = dir.filePath(QStringLiteral("chart%1.pdf").arg(int(start)));
        printer.setOutputFileName(pdf);
        printer.setPageOrientation(start);
        QString error;
        ASSERT_TRUE(printChart(chart, printer, &error)) << error.toStdString();
        EXPECT_EQ(printer.pageLayout().orientation(), start);
        const QString info = runTool("pdfinfo", {pdf});
        EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+1\\n"))) << info.toStdString();
        const QRegularExpressionMatch size =
            QRegularExpression("Page size:\\s+([0-9.]+) x ([0-9.]+) pts").match(info);
        ASSERT_TRUE(size.hasMatch()) << info.toStdString();
        EXPECT_GT(size.captured(1).toDouble(), size.captured(2).toDouble()) << "landscape";
    }
}

TEST(ChartPrinting, AFailingPrinterIsReported)
{
    Chart chart;
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    // The PDF cannot be created in a missing folder, so printChart fails; the orientation it
    // switched to landscape must still be set back to portrait.
    printer.setOutputFileName("/nonexistent-folder/x.pdf");
    printer.setPageOrientation(QPageLayout::Portrait);
    QString error;
    EXPECT_FALSE(printChart(chart, printer, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Portrait);
}

// ------------------------------------------------------ bars drawn by the chart

namespace {

std::unique_ptr<Chart> shownChart()
{
    // Every bar, point, label and legend test below starts from this shown 600 x 400 chart.
    auto chart = std::make_unique<Chart>();
    chart->resize(600, 400);
    chart->show();
    return chart;
}

QColor pixelAt(Chart& chart, QPointF pos)
{
    // Renders the whole picture on each call; the position is rounded to the nearest pixel.
    return QColor(chart.picture().pixel(pos.toPoint()));
}

} // namespace

TEST(ChartBars, GanttBarsSitInTheirRowsWithTheirColoursAndAreFoundUnderTheMouse)
{
    auto chart = shownChart();
    chart->leftAxis().setInverted(true); // row 0 at the top
    ChartSeries& s = chart->addSeries(SeriesKind::Gantt);
    // addGanttBar takes start, end, row, colour and text. This bar starts and ends at 10, yet it
    // must still be drawn at least 3 pixels wide and be found by barAt.
    s.addGanttBar(10, 10, 0, QColor(255, 0, 0), QStringLiteral("marker")); // no length
    s.addGanttBar(12, 18, 0, QColor(0, 0, 255), QStringLiteral("row 0"));
    s.addGanttBar(12, 14, 2, QColor(0, 128, 0), QStringLiteral("row 2"));
    chart->sync();

    const QRectF marker = s.barRect(0);
    const QRectF row0 = s.barRect(1);
    const QRectF row2 = s.barRect(2);
    EXPECT_GE(marker.width(), 3.0);
    // With the left axis inverted, row 0 lies above row 2, at a smaller y.
    EXPECT_LT(row0.center().y(), row2.center().y());
    // The row 0 bar spans 6 units and the row 2 bar spans 2, three times shorter; the check asks
    // for 2.5 to leave room for edge pixels.
    EXPECT_GT(row0.width(), row2.width() * 2.5);

    EXPECT_EQ(s.barAt(marker.center().toPoint()), 0);
    EXPECT_EQ(s.barAt(row0.center().toPoint()), 1);
    EXPECT_EQ(s.barAt(row2.center().toPoint()), 2);
    // Twenty pixels past the end of the row 2 bar, in the same row, barAt finds nothing and
    // returns -1.
    EXPECT_EQ(s.barAt(QPoint(int(row2.right()) + 20, int(row2.center().y()))), -1);
    EXPECT_EQ(s.barColour(2), QColor(0, 128, 0));

    // Each bar is drawn in its own colour, read from the rendered picture at the bar's centre.
    EXPECT_EQ(pixelAt(*chart, row0.center()), QColor(0, 0, 255));
    EXPECT_EQ(pixelAt(*chart, row2.center()), QColor(0, 128, 0));

    s.setVisible(false);
    // A hidden series reports no bar under the mouse.
    EXPECT_EQ(s.barAt(row0.center().toPoint()), -1);
}

TEST(ChartPoints, PointAtFindsThePointUnderAPixelOfItsSeriesOnly)
{
    auto chart = shownChart();
    ChartSeries& s = chart->addSeries(SeriesKind::Point, QStringLiteral("points"));
    s.addPoint(64, 148809);
    s.addPoint(1518, 8127);
    s.addNullPoint(800, 50000);
    chart->sync();
    // Converts a value pair to the rounded pixel of that point, with an optional offset in pixels.
    const auto at = [&](double x, double y, double dx = 0, double dy = 0) {
        return QPoint(int(std::lround(chart->bottomAxis().pixelOf(x) + dx)),
                      int(std::lround(chart->leftAxis().pixelOf(y) + dy)));
    };
    EXPECT_EQ(s.pointAt(at(64, 148809)), 0);
    // A point 2 pixels off still counts as hit; 12 pixels to the right it no longer does.
    EXPECT_EQ(s.pointAt(at(1518, 8127, 2, -2)), 1);
    EXPECT_EQ(s.pointAt(at(1518, 8127, 12, 0)), -1);
    EXPECT_EQ(s.pointAt(at(800, 50000)), -1); // null points are not drawn
    // An empty spot between the points hits nothing.
    EXPECT_EQ(s.pointAt(at(700, 80000)), -1);
    s.setVisible(false);
    EXPECT_EQ(s.pointAt(at(64, 148809)), -1);
}

TEST(ChartBars, NumericBarsAreATenthOfTheirSlotWideAndRiseFromTheAxis)
{
    auto chart = shownChart();
    ChartSeries& s = chart->addSeries(SeriesKind::Bar, QStringLiteral("bars"));
    s.setColour(Qt::red);
    s.setBarWidthPercent(10);
    s.setMarks(true, Qt::red);
    s.addBar(1, 5);
    s.addBar(2, 10);
    chart->sync();
    // The pixel distance between the bar positions 1 and 2.
    const double plotWidth = chart->bottomAxis().pixelOf(2) - chart->bottomAxis().pixelOf(1);
    const QRectF first = s.barRect(0);
    const QRectF second = s.barRect(1);
    EXPECT_NEAR(first.width(), plotWidth / 2 * 0.1, 1.0); // two bars share the plot: slot = half of it
    // Each bar is centred on its x value.
    EXPECT_NEAR(first.center().x(), chart->bottomAxis().pixelOf(1), 0.5);
    // Both bars rise from the same baseline, so their bottoms agree.
    EXPECT_NEAR(first.bottom(), second.bottom(), 0.5);
    // Heights scale with the values: 10 is twice 5.
    EXPECT_NEAR(second.height(), first.height() * 2, 1.0);
    EXPECT_EQ(s.barAt(second.center().toPoint()), 1);
    // bars() keeps the values as they were given.
    EXPECT_EQ(s.bars()[1].y, 10);
}

TEST(ChartAxes, LogarithmicAxisTicksAtDecadesAndPlacesValuesByTheirLogarithm)
{
    auto chart = shownChart();
    chart->leftAxis().setLogarithmic(true);
    ChartSeries& s = chart->addSeries(SeriesKind::Bar);
    s.addBar(1, 0.02);
    s.addBar(2, 80);
    chart->sync();
    std::vector<double> values;
    for (const AxisLabel& l : chart->leftAxis().labels())
        values.push_back(l.value);
    // The values 0.02 and 80 lie between the decades 0.01 and 100, so the axis carries five decade
    // labels.
    ASSERT_EQ(values.size(), 5u);
    const double expected[] = {0.01, 0.1, 1, 10, 100};
    for (size_t i = 0; i < 5; ++i)
        EXPECT_NEAR(values[i], expected[i], expected[i] * 1e-9);
    const ChartAxis& a = chart->leftAxis();
    // 1 lies half-way between 0.01 and 100.
    EXPECT_NEAR(a.pixelOf(1), (a.pixelOf(0.01) + a.pixelOf(100)) / 2, 0.5);
    // valueAtPixel undoes the logarithmic mapping: the pixel of 10 maps back to 10.
    EXPECT_NEAR(a.valueAtPixel(a.pixelOf(10)), 10, 1e-6);
}

TEST(ChartAxes, LabelHookSetsEachLabelsTextAndColour)
{
    auto chart = shownChart();
    ChartAxis& a = chart->bottomAxis();
    a.setMinMax(0, 4);
    a.setIncrement(1);
    a.setLabelColour(Qt::blue);
    a.setLabelFormat(QStringLiteral("%.4f"));
    // The hook receives the text already formatted with %.4f and the axis' label colour, and may
    // change either; here only the label at 2 is altered.
    a.setLabelHook([](const ChartAxis&, double value, QString& text, QColor& colour) {
        if (value == 2) {
            text = QStringLiteral("two (") + text + QStringLiteral(")");
            colour = Qt::green;
        }
    });
    chart->sync();
    const std::vector<AxisLabel> labels = a.labels();
    // The range 0..4 with increment 1 gives five labels, at 0, 1, 2, 3 and 4.
    ASSERT_EQ(labels.size(), 5u);
    EXPECT_EQ(labels[1].text, QStringLiteral("1.0000"));
    // Labels the hook leaves alone keep the axis' colour.
    EXPECT_EQ(labels[1].colour, QColor(Qt::blue));
    EXPECT_EQ(labels[2].text, QStringLiteral("two (2.0000)"));
    EXPECT_EQ(labels[2].colour, QColor(Qt::green));
}

TEST(ChartLegend, ListingInTheLegendIsIndependentOfBeingShown)
{
    auto chart = shownChart();
    ChartSeries& a = chart->addSeries(SeriesKind::Bar, QStringLiteral("a"));
    ChartSeries& b = chart->addSeries(SeriesKind::Bar, QStringLiteral("b"));
    // Hiding a series and leaving it out of the legend are separate settings: a stays listed
    // although hidden, while b is drawn but has no visible marker.
    a.setVisible(false);
    b.setShowInLegend(false);
    chart->sync();
    // The markers are read only after pending events have been handled.
    QCoreApplication::processEvents();
    auto listed = [&](ChartSeries& s) {
        const auto markers = chart->chart()->legend()->markers(s.qtSeries());
        return !markers.isEmpty() && markers.front()->isVisible();
    };
    EXPECT_TRUE(listed(a));
    EXPECT_FALSE(listed(b));
}

TEST(ChartAxes, SideLabelsWrittenByTheChartGetTheirRoomAndGiveItBackWhenHidden)
{
    auto chart = shownChart();
    chart->bottomAxis().setMinMax(0, 10);
    chart->leftAxis().setMinMax(0, 2);
    chart->leftAxis().setIncrement(1);
    chart->sync();
    // The plot's left edge before the long labels appear.
    const double before = chart->bottomAxis().pixelOf(0);
    const QString caption = QStringLiteral("a rather long caption of a row");
    // The hook gives every left label the same long caption.
    chart->leftAxis().setLabelHook([&](const ChartAxis&, double, QString& text, QColor&) { text = caption; });
    chart->sync();
    const double width = QFontMetricsF(chart->leftAxis().qtAxis()->labelsFont()).horizontalAdvance(caption);
    // The plot's left end, where bottom value 0 sits, must lie at least one caption's width from
    // the chart's left side, so the labels fit beside it.
    EXPECT_GE(chart->bottomAxis().pixelOf(0), width);
    chart->leftAxis().setVisible(false);
    chart->sync();
    // A hidden axis gives its room back, so the plot starts further left than it did even before
    // the caption.
    EXPECT_LT(chart->bottomAxis().pixelOf(0), before);
}

TEST(ChartLabels, PointLabelsNullPointsAndCrossingLine)
{
    Chart chart;
    chart.resize(600, 400);
    ChartSeries& dots = chart.addSeries(SeriesKind::Point, "dots");
    ChartSeries& line = chart.addSeries(SeriesKind::FastLine, "line");
    dots.addNullPoint(2400, 5);
    dots.addNullPoint(300, 1);
    dots.addNullPoint(5000, 2); // outside the range: no label
    dots.addNullPoint(300, 9);  // a second point at one place: one label
    line.setPoints({{0, 0, {}}, {4000, 10, {}}});
    ChartAxis& bottom = chart.bottomAxis();
    bottom.setMinMax(0, 4000);
    chart.leftAxis().setMinMax(0, 10);
    // Null points are kept but not drawn.
    ASSERT_EQ(dots.count(), 4);
    EXPECT_TRUE(dots.points()[0].null);
    // Not drawing a null point is done through its Visibility configuration on the Qt series, set
    // to false.
    EXPECT_FALSE(dots.qtSeries()
                     ->pointConfiguration(0)
                     .value(QXYSeries::PointConfiguration::Visibility, true)
                     .toBool());

    bottom.setTitle("Hz");
    bottom.setLabelStyle(AxisLabelStyle::Text);
    // The chart-level hook names horizontal labels after the point's index and passes vertical
    // ones through unchanged.
    chart.setLabelHook([](const ChartAxis& axis, int index, const QString& text) {
        return axis.horizontal() ? QStringLiteral("p%1").arg(index) : text;
    });
    chart.sync();
    auto* cat = qobject_cast<QCategoryAxis*>(bottom.qtAxis());
    ASSERT_NE(cat, nullptr);
    // Categories run in the order of their x values. The duplicate at 300 gives one label, named
    // after index 1, and comes first; 2400 is index 0 and comes next. Index 2 at 5000 lies outside
    // 0..4000 and gets no label, which leaves p1 then p0.
    EXPECT_EQ(cat->categoriesLabels(), (QStringList{"p1", "p0"}));
    EXPECT_EQ(cat->titleText(), "Hz");
    // The text style replaces the bottom Qt axis with a category axis, and the series are attached
    // to the new one.
    EXPECT_TRUE(line.qtSeries()->attachedAxes().contains(cat));
    // A category ends at its point's x value: p0 at 2400.
    EXPECT_DOUBLE_EQ(cat->endValue("p0"), 2400);

    chart.leftAxis().setLabelStyle(AxisLabelStyle::Marks);
    chart.sync();
    auto* left = qobject_cast<QCategoryAxis*>(chart.leftAxis().qtAxis());
    ASSERT_NE(left, nullptr);
    // The left axis lists the y values of all four null points in rising order. The point at x
    // 5000 is off the bottom axis but its y of 2 is inside 0..10, and the hook passes vertical
    // texts through.
    EXPECT_EQ(left->categoriesLabels(), (QStringList{"1", "2", "5", "9"}));

    // Back to evenly spaced labels on a plain value axis.
    bottom.setLabelStyle(AxisLabelStyle::Automatic);
    // Going back to Automatic swaps in a value axis at once, without a sync, reattaches the series
    // and keeps the 0..4000 range.
    EXPECT_EQ(qobject_cast<QCategoryAxis*>(bottom.qtAxis()), nullptr);
    EXPECT_TRUE(dots.qtSeries()->attachedAxes().contains(bottom.qtAxis()));
    EXPECT_DOUBLE_EQ(bottom.qtAxis()->max(), 4000);

    // The axis can be placed half-way across the plot, and the picture must still render.
    bottom.setPositionPercent(50);
    chart.sync();
    EXPECT_DOUBLE_EQ(bottom.positionPercent(), 50);
    EXPECT_FALSE(chart.picture().isNull());
}

TEST(ChartAxes, OneEndFixedTheOtherFollowingThePoints)
{
    Chart chart;
    chart.resize(600, 300);
    ChartSeries& s = chart.addSeries(SeriesKind::Line);
    s.setPoints({{64, 100, {}}, {1518, 5000, {}}});
    ChartAxis& bottom = chart.bottomAxis();
    ChartAxis& left = chart.leftAxis();

    bottom.setAutomaticMinimum(false);
    bottom.setMinimum(0);
    left.setAutomaticMinimum(false);
    left.setMinimum(0);
    // Fixing one end makes automatic() false while the other end stays automatic. The free ends
    // still follow the points: x up to 1518, y up to 5000.
    EXPECT_FALSE(bottom.automatic());
    EXPECT_TRUE(bottom.automaticMaximum());
    EXPECT_DOUBLE_EQ(bottom.minimum(), 0);
    EXPECT_DOUBLE_EQ(bottom.maximum(), 1518);
    EXPECT_DOUBLE_EQ(left.minimum(), 0);
    EXPECT_DOUBLE_EQ(left.maximum(), 5000);
    EXPECT_DOUBLE_EQ(chart.topAxis().minimum(), 0) << "the unused top axis follows the bottom one";

    // The maximum keeps following; the minimum stays.
    s.addPoint(2000, 9000);
    chart.sync();
    // After the new point at (2000, 9000) only the free maxima move.
    EXPECT_DOUBLE_EQ(bottom.maximum(), 2000);
    EXPECT_DOUBLE_EQ(left.maximum(), 9000);
    EXPECT_DOUBLE_EQ(bottom.qtAxis()->min(), 0);
    EXPECT_DOUBLE_EQ(bottom.qtAxis()->max(), 2000);

    // Points all below the fixed minimum: the fixed end holds.
    s.setPoints({{10, -50, {}}, {20, -5, {}}});
    // With y from -50 to -5 the automatic maximum would fall below the fixed minimum 0; it is held
    // at 0 instead, so the range collapses to 0..0.
    EXPECT_DOUBLE_EQ(left.minimum(), 0);
    EXPECT_DOUBLE_EQ(left.maximum(), 0);
    // No points: the fixed minimum and nothing above it.
    s.clear();
    EXPECT_DOUBLE_EQ(bottom.minimum(), 0);
    // Without points both ends settle at the fixed 0.
    EXPECT_DOUBLE_EQ(bottom.maximum(), 0);

    // Fixing the maximum alone; fixing keeps what the end showed.
    s.setPoints({{10, 3, {}}, {20, 8, {}}});
    left.setAutomatic(true);
    left.setAutomaticMaximum(false);
    // Fixing the maximum keeps the 8 it showed. The minimum, still automatic, then follows the new
    // point down to 1.
    EXPECT_DOUBLE_EQ(left.maximum(), 8);
    left.setMaximum(100);
    s.addPoint(30, 1);
    EXPECT_DOUBLE_EQ(left.minimum(), 1);
    EXPECT_DOUBLE_EQ(left.maximum(), 100);
    left.setAutomatic(true);
    EXPECT_TRUE(left.automatic());
    // setAutomatic(true) frees both ends again, so the maximum returns to the points' 8 instead of
    // keeping 100.
    EXPECT_DOUBLE_EQ(left.maximum(), 8);
}

TEST(ChartLooks, TheBackWallFillsThePlotOnly)
{
    Chart chart;
    chart.resize(400, 300);
    chart.setBackgroundColour(QColor(0xA6, 0xCA, 0xF0));
    chart.addSeries(SeriesKind::Line).setPoints({{0, 0, {}}, {10, 10, {}}});
    // No back wall colour is set by default.
    EXPECT_FALSE(chart.backWallColour().isValid());
    chart.sync();
    // Off the grid lines and the curve.
    const QPoint inside(int(chart.bottomAxis().pixelOf(7.3)), int(chart.leftAxis().pixelOf(3.1)));
    EXPECT_EQ(chart.picture().pixelColor(inside), QColor(0xA6, 0xCA, 0xF0))
        << "no wall: the background shows";

    chart.setBackWallColour(Qt::white);
    EXPECT_EQ(chart.backWallColour(), QColor(Qt::white));
    const QImage picture = chart.picture();
    EXPECT_EQ(picture.pixelColor(inside), QColor(Qt::white));
    // A corner pixel outside the plot keeps the background colour, so the wall covers the plot
    // only.
    EXPECT_EQ(picture.pixelColor(2, 2), QColor(0xA6, 0xCA, 0xF0));
}

TEST(ChartZoom, LeftDragZoomsInWhenOnAndDraggingBackRestores)
{
    Chart chart;
    chart.resize(600, 400);
    chart.show();
    chart.addSeries(SeriesKind::Line).setPoints({{0, 0, {}}, {100, 100, {}}});
    ChartAxis& bottom = chart.bottomAxis();
    ChartAxis& left = chart.leftAxis();
    // The left minimum is fixed at -10, giving the range -10..100 with a fixed and an automatic
    // end, so the restore below is checked against a mixed axis.
    left.setAutomaticMinimum(false);
    left.setMinimum(-10);
    chart.sync();
    const auto at = [&](double x, double y) { return QPoint(int(bottom.pixelOf(x)), int(left.pixelOf(y))); };
    const auto drag = [&](QPoint from, QPoint to) {
        sendMouse(chart, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, from);
        sendMouse(chart, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, to);
        sendMouse(chart, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, to);
    };

    // Off: a drag changes nothing.
    EXPECT_FALSE(chart.zoomEnabled());
    // Zooming starts switched off.
    drag(at(20, 80), at(60, 20));
    EXPECT_FALSE(chart.zoomed());
    EXPECT_DOUBLE_EQ(bottom.maximum(), 100);

    chart.setZoomEnabled(true);
    drag(at(20, 80), at(60, 20));
    ASSERT_TRUE(chart.zoomed());
    const double onePixelX = 100.0 / 400, onePixelY = 110.0 / 200; // generous bounds on a pixel's worth
    // The dragged rectangle from (20, 80) to (60, 20) becomes the new ranges, 20..60 across and
    // 20..80 up.
    EXPECT_NEAR(bottom.minimum(), 20, onePixelX * 2);
    EXPECT_NEAR(bottom.maximum(), 60, onePixelX * 2);
    EXPECT_NEAR(left.minimum(), 20, onePixelY * 2);
    EXPECT_NEAR(left.maximum(), 80, onePixelY * 2);
    EXPECT_NEAR(chart.topAxis().maximum(), bottom.maximum(), 1e-9) << "the top axis zooms alike";

    // A click is no zoom; a second zoom goes deeper and dragging left restores the first state.
    drag(at(30, 50), at(30, 50));
    EXPECT_NEAR(bottom.minimum(), 20, onePixelX * 2);
    // A second drag from (30, 70) to (50, 30), inside the zoomed view, narrows it further to a
    // minimum of 30.
    drag(at(30, 70), at(50, 30));
    EXPECT_NEAR(bottom.minimum(), 30, onePixelX * 2);
    drag(at(50, 50), at(30, 50));
    // A leftward drag undoes every zoom at once, not just the last one. The axes return to their
    // settings from before the first zoom: bottom is automatic again, and left keeps its fixed -10
    // with an automatic maximum of 100.
    EXPECT_FALSE(chart.zoomed());
    EXPECT_TRUE(bottom.automatic());
    EXPECT_DOUBLE_EQ(bottom.maximum(), 100);
    EXPECT_FALSE(left.automaticMinimum());
    EXPECT_DOUBLE_EQ(left.minimum(), -10);
    EXPECT_DOUBLE_EQ(left.maximum(), 100);
}

TEST(ChartSeries, FoundByTheirNames)
{
    Chart chart;
    ChartSeries& a = chart.addSeries(SeriesKind::Point, "up");
    ChartSeries& b = chart.addSeries(SeriesKind::Line);
    a.setName("Seriespoint");
    b.setName("Seriesline");
    EXPECT_EQ(chart.findSeries("Seriesline"), &b);
    EXPECT_EQ(chart.findSeries("Seriespoint"), &a);
    // findSeries matches the whole name: Seriespoint10 finds nothing although it starts with an
    // existing name.
    EXPECT_EQ(chart.findSeries("Seriespoint10"), nullptr);
    // The name is also set as the Qt series' object name.
    EXPECT_EQ(a.qtSeries()->objectName(), "Seriespoint");
    EXPECT_EQ(a.title(), "up") << "the name is not the legend's title";
}
