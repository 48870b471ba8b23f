// The VF-channel result window, offscreen, its controls found by name.
#include "DataFunc.h"
#include "Detail_QV4710_result.h"
#include "U_ShowStatus.h"
#include "app_home.h"
#include "browser_fixture.h"
#include "chart.h"
#include "detail_report_hook.h"
#include "detail_windows.h"
#include "message_box.h"
#include "picture_folder.h"
#include "record_opening_fakes.h"
#include "sql_query.h"
#include "u_dataview.h"
#include "utf8_text.h"
#include "vf_result_printout.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QProgressBar>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <cmath>
#include <memory>

#include <gtest/gtest.h>

namespace {

using VfResultWindow = TDetail_QV4710_ResultFrm;

// Builds the full path of a detail picture file from its bare name.
QString picture(const char* name)
{
    return DetailPicturePath(QString::fromLatin1(name));
}

class VfResultWindowTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        // The temporary home must exist. Pointing the app home at it makes the name file and
        // result files read and write there.
        ASSERT_TRUE(home_.isValid());
        qv::setAppHome(home_.path());
        // LanguageName is global, so it is saved here and restored in TearDown.
        savedLanguage_ = LanguageName;
        LanguageName = QStringLiteral("ENGLISH");
        ShowStatusFrm = progress_.get();
        TPublicInfo.model_name = QStringLiteral("QV4710");
        TPublicInfo.Bianh = QStringLiteral("7");
        TPublicInfo.machine_type = 17;
        TPublicInfo.record_name = QStringLiteral("channel 5");
        TPublicInfo.start_time = QStringLiteral("2026-01-02 10:00:00");
        // The shared data is copied at report time, because closing the window empties it.
        SetGenericReportRoutine([this] { reported.push_back(TShareData); });
        // Records each printout path and reports success, so no printout is really opened.
        vf_result::SetPrintoutOpener([this](const QString& path) {
            opened.push_back(path);
            return true;
        });
        // Removes the pictures a report may write, so that a later existence check only sees files
        // this test created.
        for (const char* name : {"Pic002.bmp", "Pic003.bmp", "Pic004.bmp", "Pic007.bmp", "Pic008.bmp",
                                 "Pic009.bmp", "Pic011.bmp"})
            QFile::remove(picture(name));
        // Fills TStr_4710_result with the default record, function 3, which shows as D-D.
        record();
    }
    void TearDown() override
    {
        // The window is destroyed first, while ShowStatusFrm and the hooks still point at live
        // objects.
        window.reset();
        vf_result::SetPrintoutOpener({});
        SetGenericReportRoutine({});
        ShowStatusFrm = nullptr;
        LanguageName = savedLanguage_;
        GetDataView().ClearCurrentRecord();
        dv::ClearRecord(TPublicInfo);
        TStr_4710_result = {};
        ClearShareData();
    }

    // A D-D record with signalling, every item tested, masks for every chart.
    static void record(int function = 3, int frameCode = 0, const char* items = "11111111111")
    {
        dv::TStr_4710_result& r = TStr_4710_result;
        // Resets every field, so nothing from an earlier call or test stays behind.
        r = {};
        r.test_funciotn = function;
        r.test_items = QString::fromLatin1(items);
        r.test_device = QStringLiteral("PCM Device");
        r.base_elevel = QStringLiteral("0.0 dBm0");
        r.base_frequency = QStringLiteral("1020 Hz");
        // The doubled ampersand is stored as it is. The labels and shared text in these tests read
        // "4W E&M".
        r.tx_a_linemode = QStringLiteral("4W E&&M");
        r.tx_a_out_r = S("600Ω");
        r.tx_a_relative_elevel = QStringLiteral("0.0 dBr");
        r.rx_a_linemode = QStringLiteral("FXS");
        r.rx_a_in_r = S("高阻");
        r.rx_a_relative_elevel = QStringLiteral("-3.5 dBr");
        r.d_out_r = S("120Ω");
        r.d_line_frame_type = QStringLiteral("PCM30");
        r.d_line_frame_type_code = frameCode;
        r.pcm_coding_type = QStringLiteral("A-Law");
        r.d_line_coding = QStringLiteral("HDB3");
        r.tx_clk_source = QStringLiteral("Internal");
        r.signal_type = QStringLiteral("CAS");
        r.abcd_idle = QStringLiteral("1001");
        r.abcd_use = QStringLiteral("0001");
        r.abcd_off_hook = QStringLiteral("0101");
        r.abcd_ring = QStringLiteral("1101");
        r.tx_slot = QStringLiteral("TX");
        r.rx_slot = QStringLiteral("RX");
        // Holds send, receive and a result flag. The labels show "-10.0 dBm0", "-10.25 dBm0" and
        // "Within The Mask".
        r.level_values = QStringLiteral("-10,-10.25,1");
        r.e_Freq_value = QStringLiteral("1020");
        // The receive value shows as "-66 dBm0p". The send label stays hidden for noise.
        r.noise_values = QStringLiteral("0,-66,1");
        r.crosstalk_values = QStringLiteral("0,-70,1");
        // Holds three triples of frequency, value and flag. In these tests flag 0 draws red and
        // flag 1 draws blue, so the 1020 point is red.
        r.freqtrait_values = QStringLiteral("300,0.5,1;1020,-3.5,0;3400,0.2,1");
        r.freqtrait_pts_up = QStringLiteral("300,1;3400,1");
        r.freqtrait_pts_down = QStringLiteral("300,-1;3400,-1");
        r.leveltrait_values = QStringLiteral("-10,0.1,1");
        r.leveltrait_pts_up = QStringLiteral("-60,2;10,2");
        r.leveltrait_pts_down = QStringLiteral("-60,-2;10,-2");
        r.total_dis_values = QStringLiteral("-10,36,1");
        r.total_dis_pts_up = QStringLiteral("-60,20;0,35");
        // Seven values form two complete triples. The trailing "3400" is ignored, so the list has
        // two rows.
        r.return_loss_values = QStringLiteral("300,20,1;1020,75,1;3400");
        r.return_loss_pts_up = QStringLiteral("300,14;3400,14");
        r.conver_loss_values = QStringLiteral("1020,50,1");
        r.conver_loss_pts_up = QStringLiteral("300,40;3400,40");
        r.trans_loss_values = QStringLiteral("1020,50,1");
        r.trans_loss_pts_up = QStringLiteral("300,40;3400,40");
        r.group_delay_values = QStringLiteral("1020,350,1");
        r.gd_dis_values = QStringLiteral("1020,0.5,1");
        r.gd_dis_pts_up = QStringLiteral("500,1.5;2800,1.5");
    }

    VfResultWindow& open()
    {
        // Replaces any earlier window. Language and record are read again at each open.
        window = std::make_unique<VfResultWindow>();
        window->show();
        return *window;
    }
    QString text(const char* name) const { return window->label(name)->text(); }
    bool shown(const char* name) const { return !window->label(name)->isHidden(); }
    static QString tabText(QTabWidget* tabs, QWidget* sheet) { return tabs->tabText(tabs->indexOf(sheet)); }
    // Syncs the chart first so the axis mapping is current. Then it converts data coordinates to
    // rounded pixels.
    QPoint pixelOf(int item, double x, double y) const
    {
        qv::Chart* c = window->chart(item);
        c->sync();
        return {int(std::lround(c->bottomAxis().pixelOf(x))), int(std::lround(c->leftAxis().pixelOf(y)))};
    }
    static QByteArray readAll(const QString& path)
    {
        QFile f(path);
        // Returns an empty array if the file cannot be opened.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QColor pointColour(int item, int index) const
    {
        // Returns the colour of one point in the shown (clamped) series. The blink tests check
        // this.
        return window->chart(item)
            ->series(VfResultWindow::kShownPoints)
            .points()
            .at(std::size_t(index))
            .colour;
    }

    QTemporaryDir home_;
    QString savedLanguage_;
    std::unique_ptr<TShowStatusFrm> progress_ = std::make_unique<TShowStatusFrm>();
    qv::MessageRecorder messages;
    std::vector<dv::TShareData> reported;
    std::vector<QString> opened;
    // Declared last, so it is destroyed before the recorder, the progress form and the home
    // folder.
    std::unique_ptr<VfResultWindow> window;
};

TEST_F(VfResultWindowTest, TestedItemsShowTheirPagesWithTheLowestActive)
{
    struct Case {
        const char* items;
        int machineType;
        std::vector<int> shown;
        int current;
    };
    // The machine type limits which items can show. With 17, items 9 and 10 stay hidden; with 100,
    // only the five items in the string exist. The active page is the lowest shown item.
    const Case cases[] = {
        {"11100000000", 17, {0, 1, 2}, 0},
        {"11111", 100, {0, 1, 2, 3, 4}, 0},
        {"01111111111", 17, {1, 2, 3, 4, 5, 6, 7, 8}, 1}, // the record's own type hides 9 and 10
        {"00000000011", 34, {9, 10}, 9},
    };
    for (const Case& c : cases) {
        TPublicInfo.machine_type = c.machineType;
        TStr_4710_result.test_items = QString::fromLatin1(c.items);
        VfResultWindow& w = open();
        for (int item = 0; item < vf_result::kItemCount; ++item) {
            const bool expected = std::find(c.shown.begin(), c.shown.end(), item) != c.shown.end();
            EXPECT_EQ(w.PageControl1->isTabVisible(item), expected) << c.items << " item " << item;
        }
        EXPECT_EQ(w.PageControl1->currentIndex(), c.current) << c.items;
    }
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(window->windowTitle(), S("QV4710 Детали записи [7]"));
    EXPECT_EQ(window->PageControl1->tabText(0), QStringLiteral("LEVEL"));
    EXPECT_EQ(window->PageControl1->tabText(10), QStringLiteral("PCM DELAY DISTORTION"));
    EXPECT_EQ(window->PageControl1->widget(6)->objectName(), QStringLiteral("ts_return_loss"));
}

TEST_F(VfResultWindowTest, PageCaptionsComeFromTheNameFileByLanguage)
{
    QFile ini(qv::homePath(QStringLiteral("basic.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    // Writes an ini with a [TERM] section whose TERM_6_EN key overrides the English caption of
    // page 6.
    ini.write("[TERM]\r\nTERM_6_EN=ECHO\r\n");
    ini.close();
    VfResultWindow& w = open();
    EXPECT_EQ(w.PageControl1->tabText(6), QStringLiteral("ECHO"));
    EXPECT_EQ(w.PageControl1->tabText(7), QStringLiteral("LONGI. CONVER. LOSS"));
    EXPECT_EQ(w.chart(6)->title(), QStringLiteral("ECHO"));
    LanguageName = QStringLiteral("RUSSIAN");
    // Under RUSSIAN the English key is not used, so page 6 gets a different caption.
    EXPECT_EQ(open().PageControl1->tabText(6), S("回波损耗"));
}

TEST_F(VfResultWindowTest, SweptItemsListCompleteTriplesAndClampTheShownPoints)
{
    VfResultWindow& w = open();
    QTreeWidget* list = w.list(6);
    // Return loss has two complete triples, so it gets two rows.
    ASSERT_EQ(list->topLevelItemCount(), 2); // seven values: the last is ignored
    EXPECT_EQ(list->topLevelItem(1)->text(0), QStringLiteral("1020"));
    EXPECT_EQ(list->topLevelItem(1)->text(1), QStringLiteral("75"));
    EXPECT_EQ(list->topLevelItem(1)->text(2), QStringLiteral("Within The Mask"));
    EXPECT_EQ(list->headerItem()->text(0), S("发送(Hz)"));
    qv::Chart* c = w.chart(6);
    EXPECT_EQ(c->objectName(), QStringLiteral("cht_echo"));
    // For this chart the axis tops out at 60 with steps of 10.
    EXPECT_EQ(c->leftAxis().maximum(), 60);
    EXPECT_EQ(c->leftAxis().increment(), 10);
    EXPECT_EQ(c->bottomAxis().increment(), 300);
    const auto& shownPoints = c->series(VfResultWindow::kShownPoints).points();
    const auto& exact = c->series(VfResultWindow::kExactPoints).points();
    ASSERT_EQ(shownPoints.size(), 2u);
    // The value 75 lies above the axis maximum of 60, so the shown point is clamped to 59. The
    // exact series keeps 75.
    EXPECT_EQ(shownPoints[1].y, 59); // above the axis: at the clamp maximum
    EXPECT_EQ(exact[1].y, 75);
    EXPECT_EQ(shownPoints[1].colour, QColor(Qt::blue));
    // The single upper mask adds four points to this series.
    EXPECT_EQ(c->series(VfResultWindow::kDownLine).count(), 4); // the one mask, framed below the plot

    // The frequency characteristic: the hint reads the unclamped values.
    w.PageControl1->setCurrentIndex(1);
    qv::Chart* freq = w.chart(1);
    // The 1020 point is drawn at -1.15. The tooltip still reads the exact value, -3.50.
    EXPECT_DOUBLE_EQ(freq->series(VfResultWindow::kShownPoints).points()[1].y, -1.15);
    EXPECT_EQ(freq->series(VfResultWindow::kShownPoints).points()[1].colour, QColor(Qt::red));
    // Moving over a shown point gives a tooltip with the exact X and Y and a pointing hand. A move
    // away clears the tooltip and restores the arrow.
    w.cht_freqtraitMouseMove(1, pixelOf(1, 1020, -1.15));
    EXPECT_EQ(freq->toolTip(), QStringLiteral("X:1020.0\n\rY:-3.50"));
    EXPECT_EQ(freq->cursor().shape(), Qt::PointingHandCursor);
    w.cht_freqtraitMouseMove(1, pixelOf(1, 2000, 0.9));
    EXPECT_EQ(freq->toolTip(), QString());
    EXPECT_EQ(freq->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(VfResultWindowTest, SingleItemsAndSettingsShowTheirTexts)
{
    VfResultWindow& w = open();
    EXPECT_EQ(text("lbl_level_send"), QStringLiteral("-10.0 dBm0"));
    EXPECT_EQ(text("lbl_level_recv"), QStringLiteral("-10.25 dBm0"));
    EXPECT_EQ(text("lbl_level_result"), QStringLiteral("Within The Mask"));
    EXPECT_EQ(text("lbl_level_freq"), QStringLiteral("1020 Hz"));
    EXPECT_EQ(text("lbl_noise_recv"), QStringLiteral("-66 dBm0p"));
    EXPECT_FALSE(shown("lbl_noise_send"));
    EXPECT_EQ(text("lbl_cross_freq"), QStringLiteral("1020 Hz"));
    // Function 3 gives "D-D". The name is also written back into the record's function_name.
    EXPECT_EQ(text("lblFunction"), QStringLiteral("D-D"));
    EXPECT_EQ(TStr_4710_result.function_name, QStringLiteral("D-D"));
    EXPECT_EQ(text("lblName"), QStringLiteral("channel 5"));
    EXPECT_EQ(text("lblDevice"), QStringLiteral("PCM Device"));
    EXPECT_EQ(w.chart(3)->title(), QStringLiteral("TOTAL DISTORTION(sine_wave)"));
    // The bar reaches 100 once the window is filled.
    EXPECT_EQ(progress_->ProgressBar->value(), 100);
}

TEST_F(VfResultWindowTest, PortLabelsFollowTheMode)
{
    // Function 1 selects port page 1, and the A and D tabs take their transmitter and receiver
    // captions.
    record(1, 0);
    VfResultWindow& w = open();
    EXPECT_EQ(w.nb_AD_PORT->currentIndex(), 1);
    EXPECT_EQ(tabText(w.PageControl3, w.ts_A_out_in), S("AПередатчик"));
    EXPECT_EQ(tabText(w.PageControl3, w.ts_D_out_in), S("DПриемник"));
    EXPECT_EQ(text("lblds5"), S("Тактовая частота приемника:"));
    EXPECT_EQ(text("lblA2"), QStringLiteral("4W E&M"));
    EXPECT_EQ(text("lbldr8"), QStringLiteral("1001"));
    EXPECT_TRUE(shown("lbldr11"));
    EXPECT_FALSE(shown("lbldr12"));

    // Function 3 hides the A tab and shows all four ABCD labels. lbldr8 then shows the receive
    // slot.
    record(3, 0);
    open();
    EXPECT_FALSE(window->PageControl3->isTabVisible(window->PageControl3->indexOf(window->ts_A_out_in)));
    EXPECT_EQ(tabText(window->PageControl3, window->ts_D_out_in), S("D口"));
    for (const char* name : {"lbldr9", "lbldr10", "lbldr11", "lbldr12"})
        EXPECT_TRUE(shown(name)) << name;
    EXPECT_EQ(text("lbldr12"), QStringLiteral("1101"));
    EXPECT_EQ(text("lbldr8"), QStringLiteral("RX"));

    // Function 2 with frame code 2 puts the A tab at index 1 while page 0 stays current. Under
    // English, lblA4 shows "HI-Z".
    record(2, 2);
    open();
    EXPECT_EQ(window->PageControl3->indexOf(window->ts_A_out_in), 1);
    EXPECT_EQ(window->PageControl3->currentIndex(), 0);
    EXPECT_EQ(text("lblA4"), QStringLiteral("HI-Z"));
    EXPECT_FALSE(shown("lbldr8"));

    // Function 0 selects port page 0.
    record(0, 0);
    open();
    EXPECT_EQ(window->nb_AD_PORT->currentIndex(), 0);
    EXPECT_EQ(text("lblAAr1"), QStringLiteral("4W E&M"));
    EXPECT_EQ(text("lblAAr5"), QStringLiteral("HI-Z"));
}

TEST_F(VfResultWindowTest, ReportHandsOverSlotsTitlesAndThePicturesOfShownSweptItems)
{
    struct Case {
        int function;
        int frame;
        int count;
        const char* tab48;
        const char* tab49;
    };
    // The count and the port captions follow function and frame. For example, function 7 with
    // frame 2 gives 36 texts, function 5 gives 48 and function 4 gives 30. texts[9] follows
    // function % 4: 3 is D-D, 1 is A-D, anything else is A-A.
    const Case cases[] = {
        {3, 0, 42, "D口:", "D口:"},
        {3, 1, 42, "D口:", "D口:"},
        {7, 2, 36, "D口:", "D口:"},
        {1, 2, 42, "AПередатчик:", "DПриемник:"},
        {5, 0, 48, "AПередатчик:", "DПриемник:"},
        {4, 0, 30, "Передатчик:", "Приемник:"},
    };
    for (const Case& c : cases) {
        record(c.function, c.frame);
        reported.clear();
        open().btnreport->click();
        ASSERT_EQ(reported.size(), 1u) << c.function;
        const dv::TShareData& d = reported[0];
        EXPECT_EQ(d.count, c.count) << c.function << " " << c.frame;
        EXPECT_EQ(d.texts[48], S(c.tab48)) << c.function;
        EXPECT_EQ(d.texts[49], S(c.tab49)) << c.function;
        EXPECT_EQ(d.texts[2], S("Время окончания:"));
        EXPECT_EQ(d.texts[9], S(c.function % 4 == 3 ? "D-D" : c.function % 4 == 1 ? "A-D" : "A-A"));
        if (c.function == 1) {
            // Function 1 leaves texts 38 to 41 empty.
            for (int i = 38; i <= 41; ++i)
                EXPECT_TRUE(d.texts[std::size_t(i)].isEmpty()) << i;
        }
        if (c.function == 4) {
            EXPECT_EQ(d.texts[19], QStringLiteral("4W E&M"));
        }
    }
    // The report fills in the record's item titles.
    EXPECT_EQ(TStr_4710_result.item_titles[2], QStringLiteral("GAIN LEVEL DEPEND."));
    window->close();
    EXPECT_EQ(TShareData, dv::TShareData{}); // emptied when the window closes

    // Only the shown swept items write their pictures; others keep their old files.
    for (const char* name :
         {"Pic002.bmp", "Pic003.bmp", "Pic004.bmp", "Pic007.bmp", "Pic008.bmp", "Pic009.bmp", "Pic011.bmp"})
        QFile::remove(picture(name));
    // A stale picture for an item that is not tested must survive the report.
    QFile old(picture("Pic003.bmp"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    // With type 34, items 1, 6 and 10 are shown. Here they write Pic002, Pic007 and Pic011, and
    // the untested items' pictures are left alone.
    record(3, 0, "01000010001");
    TPublicInfo.machine_type = 34;
    open().btnreport->click();
    EXPECT_FALSE(QImage(picture("Pic002.bmp")).isNull());
    EXPECT_FALSE(QImage(picture("Pic007.bmp")).isNull());
    EXPECT_FALSE(QImage(picture("Pic011.bmp")).isNull());
    for (const char* name : {"Pic004.bmp", "Pic008.bmp", "Pic009.bmp"})
        EXPECT_FALSE(QFile::exists(picture(name))) << name;
    QFile kept(picture("Pic003.bmp"));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("old"));
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(VfResultWindowTest, PrintWritesTheResultFileInTheHomeFolderAndOpensIt)
{
    // Even with "../7" as Bianh, the expected file is Result7.txt in the home folder.
    TPublicInfo.Bianh = QStringLiteral("../7");
    record(3, 0, "10000010000");
    VfResultWindow& w = open();
    w.btnPrint->click();
    const QString path = qv::homePath(QStringLiteral("Result7.txt"));
    // The opener may run after the click returns, so events are processed until it is called or 5
    // s pass.
    QDeadlineTimer deadline(5000);
    while (opened.empty() && !deadline.hasExpired())
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_EQ(opened, std::vector<QString>{path});
    // The file holds the caption and a blank line. Each tested item then adds a header bar, a CRLF
    // line, a column header and one row per complete triple, padded into 16-character columns.
    EXPECT_EQ(readAll(path),
              (w.windowTitle() + QStringLiteral("\n\n"
                                                "=============== LEVEL           ================\n"
                                                "\r\n"
                                                "  Send            Receive         Result         \n"
                                                "  -10.0 dBm0      -10.25 dBm0     Within The Mask\n"
                                                "\r\n"
                                                "=============== RETURN LOSS     ================\n"
                                                "\r\n"
                                                "  Send            Receive         Result         \n"
                                                "  300             20              Within The Mask\n"
                                                "  1020            75              Within The Mask\n"
                                                "\r\n"))
                  .toUtf8());

    // Nothing tested: the caption and an empty line.
    record(3, 0, "00000000000");
    opened.clear();
    open().btnPrint->click();
    // The same timer is reused, so it gets a fresh 5 s before the second wait.
    deadline.setRemainingTime(5000);
    while (opened.empty() && !deadline.hasExpired())
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(readAll(path), (window->windowTitle() + QStringLiteral("\n\n")).toUtf8());
}

TEST_F(VfResultWindowTest, SelectingARowBlinksItsPointAndTheReportButtonStopsIt)
{
    VfResultWindow& w = open();
    w.PageControl1->setCurrentIndex(1);
    QTreeWidget* list = w.list(1);
    // Selecting row 2 (3400, flag 1, blue) starts a 160 ms blink on point 2.
    list->setCurrentItem(list->topLevelItem(2));
    EXPECT_TRUE(w.tmr_color->isActive());
    EXPECT_EQ(w.tmr_color->interval(), 160);
    EXPECT_EQ(w.blinkIndex(), 2);
    const QColor saved(Qt::blue);
    // Even ticks paint the point white and odd ticks restore it. After the eighth tick the timer
    // stops with the original colour back.
    for (int tick = 0; tick < 8; ++tick) {
        w.tmr_colorTimer();
        EXPECT_EQ(pointColour(1, 2), tick % 2 == 0 ? QColor(Qt::white) : saved) << tick;
    }
    EXPECT_FALSE(w.tmr_color->isActive());
    EXPECT_EQ(pointColour(1, 2), saved);

    // Clicking a shown point selects its row (and blinks it).
    const QPoint at = pixelOf(1, 1020, -1.15);
    QMouseEvent press(QEvent::MouseButtonPress, at, w.chart(1)->viewport()->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w.chart(1)->viewport(), &press);
    EXPECT_EQ(list->indexOfTopLevelItem(list->currentItem()), 1);
    EXPECT_TRUE(list->topLevelItem(1)->isSelected());
    EXPECT_EQ(w.blinkIndex(), 1);

    // A new selection gives the earlier point its colour back; Report stops the blink.
    w.tmr_colorTimer();
    EXPECT_EQ(pointColour(1, 1), QColor(Qt::white));
    // The new selection gives point 1 back its red colour while the blink moves to point 0.
    list->setCurrentItem(list->topLevelItem(0));
    EXPECT_EQ(pointColour(1, 1), QColor(Qt::red));
    w.tmr_colorTimer();
    EXPECT_EQ(pointColour(1, 0), QColor(Qt::white));
    // Report stops the timer, clears the blink index to -1 and restores point 0 to blue before
    // reporting.
    w.btnreport->click();
    EXPECT_FALSE(w.tmr_color->isActive());
    EXPECT_EQ(w.blinkIndex(), -1);
    EXPECT_EQ(pointColour(1, 0), QColor(Qt::blue));
    EXPECT_EQ(reported.size(), 1u);
}

// A stored record opens through the program's loader and window table.
class VfResultOpening : public browser_fixture::BrowserDatabase {
  protected:
    // Opens the real window modally and hands it to `look` before closing it.
    struct WindowHost : opening_fakes::RecordingHost {
        // Inspects the opened window before it is closed.
        std::function<void(VfResultWindow*)> look;
        bool seen = false;
        void OpenWindow(const QString& className) override
        {
            RecordingHost::OpenWindow(className);
            // The watcher is armed before the open call, so it is in place when the window becomes
            // modal. It sets seen once it has run.
            browser_fixture::WhenModal<VfResultWindow>(
                [this](VfResultWindow* w) {
                    look(w);
                    w->close();
                },
                &seen);
            ProgramDetailWindows().open(className, nullptr);
        }
    };
};

TEST_F(VfResultOpening, AStoredAnalogueToDigitalRecordShowsItsItemsAndPorts)
{
    // The inserted row has function 1 (A-D), items 1, 9 and 10, and frame code 2. Its last
    // frequency triple is incomplete.
    addRecord(QStringLiteral("20260101001"), 17, QStringLiteral("F"));
    qv::SqlQuery q(db(),
                   QStringLiteral("insert into Detail_QV4710_Struct(Bianh, fs_test_funciotn, fs_test_items, "
                                  "bs_tx_a_linemode, bs_d_line_frame_type, r_freqtrait_values, "
                                  "r_freqtrait_pts_up, r_freqtrait_pts_down) "
                                  "values (:B, 1, '01000000011', 0, 2, :V, :U, :D)"));
    q.bind(QStringLiteral("B"), QStringLiteral("20260101001"))
        .bind(QStringLiteral("V"), QStringLiteral("300,0.5,1;1020,-3.5,0;3400"))
        .bind(QStringLiteral("U"), QStringLiteral("300,1;3400,1"))
        .bind(QStringLiteral("D"), QStringLiteral("300,-1;3400,-1"))
        .exec();
    // A local progress form is used for this test. ShowStatusFrm is reset right after Open, while
    // the form is still alive.
    TShowStatusFrm progress;
    ShowStatusFrm = &progress;
    WindowHost host;
    QStringList tabs;
    QString lineMode;
    int rows = -1;
    host.look = [&](VfResultWindow* w) {
        for (int i = 0; i < w->PageControl1->count(); ++i)
            if (w->PageControl1->isTabVisible(i))
                tabs << w->PageControl1->tabText(i);
        lineMode = w->label("lblA2")->text();
        rows = w->list(1)->topLevelItemCount();
    };
    const TRecordLoaders loaders = ProgramRecordLoaders();
    TRecordOpener opener(db(), loaders, host);
    opener.Open(QStringLiteral("20260101001"), QStringLiteral("F"));
    ShowStatusFrm = nullptr;
    // If the window was never seen, the host's events are printed joined with '|'.
    ASSERT_TRUE(host.seen) << host.events.join(u'|').toStdString();
    // Items 9 and 10 are tested but hidden for type 17, so only item 1's page shows.
    EXPECT_EQ(tabs, QStringList{S("频率特性")}); // a code-17 record never shows items 9 and 10
    EXPECT_EQ(lineMode, QStringLiteral("4W E&M"));
    // The trailing "3400" is not a complete triple, so only two rows are listed.
    EXPECT_EQ(rows, 2);
}

} // namespace
