// The RFC 2544 detail window, offscreen, its controls found by name.
#include "Detail_QV6620_RFC2544.h"
#include "U_ShowStatus.h"
#include "chart.h"
#include "detail_report_hook.h"
#include "detail_windows.h"
#include "message_box.h"
#include "picture_folder.h"
#include "rfc2544_fixture.h"
#include "u_dataview.h"
#include "utf8_text.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>

#include <memory>

#include <gtest/gtest.h>

namespace {

using namespace rfc2544_fixture;
using Rfc2544Window = TDetail_QV6620_RFC2544Frm;

// Fixture for the window tests: open() puts an image into the global stored result and builds the
// window, and TearDown resets every global the window reads or writes, so one test's record never
// reaches the next.
class Rfc2544WindowTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        // The window reaches its progress form through the global ShowStatusFrm, so it points at
        // the fixture's own form while a test runs; TearDown sets it back to null.
        ShowStatusFrm = progress_.get();
        // The window's title and record-name labels are taken from these TPublicInfo fields; the
        // first test expects the model name and the number in the title.
        TPublicInfo.model_name = QStringLiteral("QV6620");
        TPublicInfo.Bianh = QStringLiteral("17");
        TPublicInfo.record_name = QStringLiteral("uplink");
        // Pic000 to Pic010 are removed first, so the report tests see only the pictures this test
        // writes. The eleven names match the eleven pictures the report can write.
        for (int i = 0; i <= 10; ++i)
            QFile::remove(picture(i));
    }
    void TearDown() override
    {
        // An empty routine replaces the report hook, so a lambda that captured a finished test's
        // locals is never called later.
        SetGenericReportRoutine({});
        ShowStatusFrm = nullptr;
        GetDataView().ClearCurrentRecord();
        dv::ClearRecord(TPublicInfo);
        TStr_6620_result = {};
    }
    // The number is zero-padded to three digits: n = 9 gives "Pic009.bmp", resolved inside the
    // detail picture folder.
    static QString picture(int n)
    {
        return DetailPicturePath(QStringLiteral("Pic%1.bmp").arg(n, 3, 10, QLatin1Char('0')));
    }
    // The image is stored before the window is built, so the window sees this record. A test that
    // reassigns the returned pointer destroys the previous window and opens a new one on the new
    // image.
    std::unique_ptr<Rfc2544Window> open(const Image& img)
    {
        TStr_6620_result = img.stored;
        auto w = std::make_unique<Rfc2544Window>();
        w->show();
        return w;
    }
    // Controls are found by object name. This returns null when no child has the name, and the
    // tests use the result directly.
    static QLabel* label(const Rfc2544Window& w, const char* name)
    {
        return w.findChild<QLabel*>(QString::fromLatin1(name));
    }

    // The form outlives TearDown, which clears the global pointer to it before the fixture is
    // destroyed.
    std::unique_ptr<TShowStatusFrm> progress_ = std::make_unique<TShowStatusFrm>();
    // Collects the message boxes the window raises; tests check messages.shown for their count and
    // text.
    qv::MessageRecorder messages;
};

// Throughput on with rate mode 1, plus latency on, shows tabs 0 and 2 and hides 1 and 3. Loss did
// not run, so none of the eight frame-loss size tabs show.
TEST_F(Rfc2544WindowTest, PagesFollowTheTestFlagsAndTheCaptionIsTheBasesRule)
{
    Image img;
    img.i32(kThroughputOn, 1).u8(kTputRateMode, 1).i32(kLatencyOn, 1);
    auto w = open(img);
    EXPECT_EQ(w->windowTitle(), S("QV6620 Детали записи [17]"));
    EXPECT_EQ(w->size(), QSize(791, 501));
    EXPECT_TRUE(w->PageControl1->isTabVisible(0));
    EXPECT_FALSE(w->PageControl1->isTabVisible(1));
    EXPECT_TRUE(w->PageControl1->isTabVisible(2));
    EXPECT_FALSE(w->PageControl1->isTabVisible(3));
    EXPECT_EQ(w->Comb_UnitChange->currentText(), QStringLiteral("FPS"));
    EXPECT_EQ(w->PageControl1->tabText(0), S("吞吐量"));
    EXPECT_EQ(label(*w, "lbl_FunctionType1")->text(), S("RFC2544-吞吐量"));
    EXPECT_EQ(label(*w, "lbl_RecordName3")->text(), QStringLiteral("uplink"));
    for (int i = 0; i < 8; ++i)
        EXPECT_FALSE(w->PageControl3->isTabVisible(i)) << i;

    // Only the rate mode changes. Reopening the same image with mode 0 hides tab 0, so the
    // throughput page needs rate mode 1 as well as its on flag. An empty image hides all four
    // tabs.
    img.u8(kTputRateMode, 0);
    w = open(img);
    EXPECT_FALSE(w->PageControl1->isTabVisible(0));
    w = open(Image());
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(w->PageControl1->isTabVisible(i)) << i;
}

// With layer 1 and test mode 0, the MAC shows on every page. Because throughput ran, the latency
// page carries it in the stream-utilisation pair instead of its own address pair, which stays
// hidden.
TEST_F(Rfc2544WindowTest, DestinationAddressShowsOnEveryPageOnlyForIpAndMacInTestMode0)
{
    Image img;
    img.i32(kThroughputOn, 1).u8(kTputRateMode, 1).i32(kLossOn, 1).u8(kLossRateMode, 1);
    img.i32(kLatencyOn, 1).i32(kB2bOn, 1).i32(kLayer, 1);
    // The six address bytes are stored in reverse: 55 44 33 22 11 00 reads back as
    // 00-11-22-33-44-55. The two trailing zero bytes do not appear in the text.
    img.bytes(kDestAddr, {0x55, 0x44, 0x33, 0x22, 0x11, 0x00, 0x00, 0x00});
    auto w = open(img);
    const QString mac = QStringLiteral("00-11-22-33-44-55");
    EXPECT_EQ(label(*w, "lbl_DestAddr4")->text(), mac);
    EXPECT_FALSE(label(*w, "lbl_DestAddr4")->isHidden());
    EXPECT_FALSE(label(*w, "lbl_iDestAddr4")->isHidden());
    EXPECT_EQ(label(*w, "lbl_SingleRate1")->text(), mac);
    EXPECT_FALSE(label(*w, "lbl_SingleRate1")->isHidden());
    EXPECT_EQ(label(*w, "lbl_DestAddr2")->text(), mac);
    // Throughput ran: the latency page shows the address in the stream-utilisation pair.
    EXPECT_EQ(label(*w, "lbl_StreamUtil3")->text(), mac);
    EXPECT_TRUE(label(*w, "lbl_DestAddr3")->isHidden());
    EXPECT_EQ(label(*w, "lbl_Layer2")->text(), S("MAC层"));

    // Layer 2 with test mode 0, and layer 0 with test mode 1, each hide every address label. All
    // other fields keep the values set above.
    for (auto [layer, mode] : {std::pair{2, 0}, std::pair{0, 1}}) {
        img.i32(kLayer, layer).i32(kTestMode, mode);
        w = open(img);
        for (const char* name :
             {"lbl_DestAddr1", "lbl_DestAddr2", "lbl_DestAddr3", "lbl_DestAddr4", "lbl_iDestAddr1",
              "lbl_iDestAddr2", "lbl_iDestAddr3", "lbl_iDestAddr4", "lbl_SingleRate1", "lbl_wSingleRate1"})
            EXPECT_TRUE(label(*w, name)->isHidden()) << name << " layer " << layer;
        // With no address to show, the stream-utilisation label holds something other than the
        // MAC.
        EXPECT_NE(label(*w, "lbl_StreamUtil3")->text(), mac);
    }
}

// Pic009 is written beforehand with known bytes. Latency has only one result, so the report must
// leave that file as it is, while it writes the throughput, visible frame-loss and back-to-back
// pictures.
TEST_F(Rfc2544WindowTest, ReportWritesThePicturesOfTestsThatRanAndLeavesOthers)
{
    {
        QFile old(picture(9));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("older");
    }
    Image img;
    img.i32(kThroughputOn, 1).u8(kTputRateMode, 0).i32(kTputUpCount, 2);
    img.i32(kLossOn, 1).i32(kLossDownCount, 3).i32(kLatencyOn, 1).i32(kLatencyCount, 1);
    img.i32(kB2bOn, 1).i32(kB2bUpCount, 2);
    std::vector<std::vector<bool>> seen;
    // The routine records which pictures exist at the moment the report runs, so the check sees
    // the files written before the report call.
    SetGenericReportRoutine([&] {
        std::vector<bool> exists;
        for (int i = 0; i <= 10; ++i)
            exists.push_back(QFile::exists(picture(i)));
        seen.push_back(exists);
    });
    auto w = open(img);
    // Frame-loss size tabs 0 and 7 are shown by hand. They map to Pic001 and Pic008, since loss
    // pictures follow the visible size pages.
    w->PageControl3->setTabVisible(0, true);
    w->PageControl3->setTabVisible(7, true);
    w->btnreport->click();
    ASSERT_EQ(seen.size(), 1u);
    // The expected files are: index 0 for throughput, 1 and 8 for the two visible loss tabs, 9 for
    // the older file left in place, and 10 for back-to-back with two down results.
    EXPECT_EQ(seen[0],
              (std::vector<bool>{true, true, false, false, false, false, false, false, true, true, true}));
    EXPECT_TRUE(messages.shown.empty());
    // Each picture the report wrote loads back as a BMP image.
    for (int i : {0, 1, 8, 10})
        EXPECT_FALSE(QImage(picture(i), "BMP").isNull()) << i;
    QFile old(picture(9));
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("older"));
}

// A folder at Pic010's path makes that write fail. The window then shows one message naming the
// file, skips the report routine and stays open.
TEST_F(Rfc2544WindowTest, APictureThatCannotBeWrittenIsShownAndTheWindowStaysOpen)
{
    // A folder in the way of the file.
    ASSERT_TRUE(QDir().mkpath(picture(10)));
    bool reported = false;
    SetGenericReportRoutine([&] { reported = true; });
    Image img;
    img.i32(kB2bOn, 1).i32(kB2bDownCount, 2);
    auto w = open(img);
    w->btnreport->click();
    // The folder is removed before the assertions, so a failing ASSERT, which returns early,
    // cannot leave it behind for later tests.
    QDir(picture(10)).removeRecursively();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].text.contains(QStringLiteral("Pic010.bmp")));
    EXPECT_FALSE(reported);
    EXPECT_TRUE(w->isVisible());
}

// Points are added straight to series 0. A move onto one of them sets a tooltip in the PointHint
// format and a pointing-hand cursor; a move away clears both.
TEST_F(Rfc2544WindowTest, HintOverAPointOfTheFirstSeries)
{
    Image img;
    img.i32(kThroughputOn, 1).u8(kTputRateMode, 1);
    auto w = open(img);
    qv::Chart* chart = w->chart(0);
    chart->series(0).addPoint(64, 148809);
    chart->series(0).addPoint(1518, 8127);
    // The axes are brought up to the added points before pixelOf maps values to pixels.
    chart->sync();
    const QPoint over(int(std::lround(chart->bottomAxis().pixelOf(64))),
                      int(std::lround(chart->leftAxis().pixelOf(148809))));
    w->cht_throughputMouseMove(chart, over);
    EXPECT_EQ(chart->toolTip(), QStringLiteral("X:64.0\n\rY:148809.0"));
    EXPECT_EQ(chart->cursor().shape(), Qt::PointingHandCursor);
    const QPoint away(int(std::lround(chart->bottomAxis().pixelOf(800))),
                      int(std::lround(chart->leftAxis().pixelOf(20000))));
    w->cht_throughputMouseMove(chart, away);
    EXPECT_EQ(chart->toolTip(), QString());
    // With WA_SetCursor false, the chart's own cursor has been unset, so it falls back to the
    // parent's.
    EXPECT_FALSE(chart->testAttribute(Qt::WA_SetCursor));
}

// Closing resets TShareData to its default and empties all three result lists, whatever they held.
TEST_F(Rfc2544WindowTest, ClosingEmptiesTheSharedTextsAndTheLists)
{
    auto w = open(Image());
    for (QTreeWidget* list : {w->ListView1, w->ListView2, w->ListView3})
        new QTreeWidgetItem(list, QStringList{QStringLiteral("row")});
    TShareData.count = 5;
    w->btnExit->click();
    EXPECT_EQ(TShareData, dv::TShareData{});
    for (QTreeWidget* list : {w->ListView1, w->ListView2, w->ListView3})
        EXPECT_EQ(list->topLevelItemCount(), 0);
}

// The program's detail-window registry knows the class by its name, which is how RFC 2544 records
// open this window.
TEST_F(Rfc2544WindowTest, TheProgramOpensItForRfc2544Records)
{
    EXPECT_TRUE(ProgramDetailWindows().has(QStringLiteral("TDetail_QV6620_RFC2544Frm")));
}

} // namespace

namespace {

TEST_F(Rfc2544WindowTest, ResultListsAndChartsFollowTheRecordAndTheUnit)
{
    using rfc2544::kFullRange;
    Image img;
    // Full-range throughput with two up rows: 148809 fps is the first size's value and 84459 fps
    // the second's.
    img.i32(kThroughputOn, 1).i32(kTputFrameLength, kFullRange).i32(kTputUpCount, 2);
    img.i32(kTputUp, 148809).i32(kTputUp + 4, 84459);
    // Loss step 50 makes two loads, 100 and 50 percent. Only the first has a stored result, 1234,
    // which appears as 12.3 % in the list and as 12 in the chart.
    img.i32(kLossOn, 1).i32(kLossFrameLength, kFullRange).u8(kLossRateMode, 1).u8(kLossStep, 50);
    img.i32(kLossUpCount, 1).i32(kLossUp, 1234);
    img.i32(kB2bOn, 1).i32(kB2bFrameLength, 512).i32(kB2bUpCount, 1).i32(kB2bUp, 77);
    auto w = open(img);
    w->Comb_UnitChange->setCurrentIndex(0);
    w->Comb_UnitChangeChange(); // a window opened on kbps would not signal again

    const auto texts = [](QTreeWidget* list, int column) {
        QStringList out;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            out << list->topLevelItem(i)->text(column);
        return out;
    };
    // Row names and values come from the record; ThroughputUnit follows the unit box.
    EXPECT_EQ(texts(w->ListView1, 0), QStringList({S("1Вверх"), S("2Вверх")}));
    EXPECT_EQ(texts(w->ListView1, 2), QStringList({S("148809 fps"), S("84459 fps")}));
    EXPECT_EQ(ThroughputUnit, 0);
    EXPECT_EQ(w->chart(0)->series(0).count(), 2);

    w->Comb_UnitChange->setCurrentIndex(1);
    EXPECT_EQ(texts(w->ListView1, 0), QStringList({S("1Вверх"), S("2Вверх")}));
    // 99999.648 kbps equals 148809 × (64 + 20) × 8 / 1000, so each 64-byte frame is counted with
    // 20 more bytes. The list rounds this to one decimal.
    EXPECT_EQ(texts(w->ListView1, 2).value(0), S("99999.6 kbps"));
    EXPECT_EQ(ThroughputUnit, 1);
    ASSERT_EQ(w->chart(0)->series(0).count(), 2);
    EXPECT_NEAR(w->chart(0)->series(0).points()[0].y, 99999.648, 0.01);
    w->Comb_UnitChange->setCurrentIndex(2);
    // The same value in Mbps, 99.999648, rounds to 100.0.
    EXPECT_EQ(texts(w->ListView1, 2).value(0), S("100.0 Mbps"));
    EXPECT_EQ(ThroughputUnit, 2);

    EXPECT_TRUE(w->PageControl3->isTabVisible(0));
    EXPECT_FALSE(w->PageControl3->isTabVisible(1));
    // The second row's load has no stored result and reads as 0.0 %.
    EXPECT_EQ(texts(w->lossLists[0], 2), QStringList({S("12.3 %"), S("0.0 %")}));
    EXPECT_EQ(w->chart(1)->title(), S("64字节丢帧率图"));
    EXPECT_EQ(w->chart(1)->series(0).points()[0].y, 12);

    // With back-to-back set to 512 bytes rather than full range, its list has one size row and
    // chart 10 stays hidden.
    EXPECT_EQ(texts(w->ListView3, 1), QStringList({S("512字节")}));
    EXPECT_TRUE(w->chart(10)->isHidden());
    EXPECT_FALSE(w->chart(0)->isHidden());
}

} // namespace

namespace {

// Each chart's series by the names the window gives them, its white back
// wall, the axes that start at 0 and the zoom that every chart but the
// latency one allows.
TEST_F(Rfc2544WindowTest, ChartsNameTheirSeriesStartTheirAxesAtZeroAndZoom)
{
    using rfc2544::kFullRange;
    Image img;
    // Throughput and back-to-back in both directions, with the 100 Mbit/s threshold column.
    img.i32(kThroughputOn, 1).i32(kTputFrameLength, kFullRange).i32(kTputDirection, 2).i32(kTputBothRows, 1);
    img.i32(kTputUpCount, 2)
        .i32(kTputDownCount, 1)
        .i32(kTputUp, 900)
        .i32(kTputUp + 4, 800)
        .i32(kTputDown, 700);
    img.f32(kTputMaxDataRate, 100000000.0f).i32(kTputThresholdOn, 1);
    // The threshold rows are 12 bytes apart and the columns 4 bytes, so +4 is row 0, column 1 and
    // +16 is row 1, column 1: 1000 for 64 bytes and 2000 for 128 bytes.
    img.i32(kTputThreshold + 4, 1000).i32(kTputThreshold + 16, 2000);
    img.i32(kB2bOn, 1).i32(kB2bFrameLength, kFullRange).i32(kB2bDirection, 2);
    img.i32(kB2bUpCount, 1).i32(kB2bDownCount, 2).i32(kB2bUp, 50).i32(kB2bDown, 40).i32(kB2bDown + 4, 30);
    img.i32(kLatencyOn, 1).i32(kLatFrameLength, kFullRange).i32(kLatencyCount, 1);
    // Each latency size holds three 64-bit values: minimum at +0, maximum at +8 and average at
    // +16.
    img.i32(kLatency, 11).i32(kLatency + 8, 33).i32(kLatency + 16, 22); // 64-bit values
    auto w = open(img);
    w->Comb_UnitChange->setCurrentIndex(0);
    w->Comb_UnitChangeChange();

    // A series that does not exist yields {-1}, so an empty result means the series exists but has
    // no points.
    const auto ys = [](qv::Chart* chart, const char* name) {
        std::vector<double> out;
        const qv::ChartSeries* s = chart->findSeries(QString::fromLatin1(name));
        if (!s)
            return std::vector<double>{-1};
        for (const qv::ChartPoint& p : s->points())
            out.push_back(p.y);
        return out;
    };
    using Ys = std::vector<double>;
    qv::Chart* tput = w->chart(0);
    EXPECT_EQ(ys(tput, "Seriespoint"), Ys({900, 800}));
    EXPECT_EQ(ys(tput, "Seriesline"), Ys({900, 800}));
    EXPECT_EQ(ys(tput, "Seriespoint10"), Ys({700}));
    EXPECT_EQ(ys(tput, "Seriesline10"), Ys({700}));
    EXPECT_EQ(ys(tput, "ThresholdPoint"), Ys({1000, 2000}));
    EXPECT_EQ(ys(tput, "ThresholdLine"), Ys({1000, 2000}));
    qv::Chart* b2b = w->chart(10);
    EXPECT_EQ(ys(b2b, "SeriesPoint9"), Ys({50}));
    EXPECT_EQ(ys(b2b, "SeriesLine9"), Ys({50}));
    EXPECT_EQ(ys(b2b, "SeriesPoint19"), Ys({40, 30}));
    EXPECT_EQ(ys(b2b, "SeriesLine19"), Ys({40, 30}));
    // Back-to-back and latency have threshold series that stay empty.
    EXPECT_EQ(ys(b2b, "ThresholdPoint10"), Ys());
    qv::Chart* lat = w->chart(9);
    EXPECT_EQ(ys(lat, "SeriesMinPoint"), Ys({11}));
    EXPECT_EQ(ys(lat, "SeriesMaxLine"), Ys({33}));
    EXPECT_EQ(ys(lat, "SeriesAvgPoint"), Ys({22}));
    EXPECT_EQ(ys(lat, "ThresholdLine9"), Ys());
    // Each frame-loss chart 1 to 8 carries six series whose names end in its index.
    for (int i = 1; i <= 8; ++i) {
        SCOPED_TRACE(i);
        for (const QString& name : {QStringLiteral("SeriesPoint%1"), QStringLiteral("SeriesLine%1"),
                                    QStringLiteral("SeriesPoint1%1"), QStringLiteral("SeriesLine1%1"),
                                    QStringLiteral("ThresholdPoint%1"), QStringLiteral("ThresholdLine%1")})
            EXPECT_NE(w->chart(i)->findSeries(name.arg(i)), nullptr) << name.arg(i).toStdString();
    }

    // Sizes, rates and bursts from 0 up to the largest point; the loss axis fixed.
    tput->sync();
    EXPECT_DOUBLE_EQ(tput->bottomAxis().minimum(), 0);
    // The bottom axis ends at 128, the second full-range size. The left axis ends at 2000, the
    // largest threshold, which is above the measured 900.
    EXPECT_DOUBLE_EQ(tput->bottomAxis().maximum(), 128);
    EXPECT_DOUBLE_EQ(tput->leftAxis().minimum(), 0);
    EXPECT_DOUBLE_EQ(tput->leftAxis().maximum(), 2000);
    EXPECT_DOUBLE_EQ(b2b->leftAxis().minimum(), 0);
    EXPECT_DOUBLE_EQ(b2b->leftAxis().maximum(), 50);
    EXPECT_DOUBLE_EQ(lat->bottomAxis().minimum(), 0);
    EXPECT_DOUBLE_EQ(lat->leftAxis().minimum(), 11) << "the latency values scale freely";
    EXPECT_DOUBLE_EQ(lat->leftAxis().maximum(), 33);
    EXPECT_DOUBLE_EQ(w->chart(3)->bottomAxis().minimum(), 0);
    // The frame-loss axis is fixed from -2 to 102, whatever the data.
    EXPECT_DOUBLE_EQ(w->chart(3)->leftAxis().minimum(), -2);
    EXPECT_DOUBLE_EQ(w->chart(3)->leftAxis().maximum(), 102);

    for (int i = 0; i <= 10; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(w->chart(i)->backWallColour(), QColor(Qt::white));
        EXPECT_FALSE(w->chart(i)->legendVisible());
        // Only the latency chart, index 9, has zoom and horizontal panning turned off.
        EXPECT_EQ(w->chart(i)->zoomEnabled(), i != 9);
        EXPECT_EQ(w->chart(i)->horizontalPanning(), i != 9);
    }
}

} // namespace
