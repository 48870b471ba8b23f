// The QV4730 line-parameter window, offscreen, its controls found by name.
#include "DataFunc.h"
#include "Detail_QV4730_Lineparm.h"
#include "U_ShowStatus.h"
#include "chart.h"
#include "detail_report_hook.h"
#include "detail_windows.h"
#include "e1_record_fixture.h"
#include "message_box.h"
#include "u_dataview.h"
#include "u_dm_comm.h"
#include "utf8_text.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

using LineparmWindow = TDetail_QV4730_LineparmFrm;
using lineparm::kBits;
using lineparm::kHlog;
using lineparm::kSnr;

// Model code that store() passes to addMasterResult for every record this fixture writes.
constexpr int kQV4730 = 16;

// Each test starts from globals describing a Russian-language QV4730 ADSL2+ record with a
// temporary database behind it; TearDown puts the hooks and globals back so the next test's window
// sees nothing left over.
class LineparmWindowTest : public ::testing::Test {
  protected:
    // Tone 10 holds SNR 12.5 and bits 12.5, tone 11 bits 12.9; the chart cursor starts at tone 10,
    // so several tests read these values back through the value label.
    void SetUp() override
    {
        // The global points at the fixture-owned progress form, so TearDown must null it before
        // progress_ is destroyed with the fixture.
        ShowStatusFrm = progress_.get();
        LanguageName = QStringLiteral("RUSSIAN");
        TPublicInfo.model_name = QStringLiteral("QV4730");
        TPublicInfo.record_name = QStringLiteral("line 3");
        TLine_basic_analysis.line_mode = QStringLiteral("ADSL2+");
        TLine_basic_analysis.line_channel = QStringLiteral("FAST");
        TLine_basic_analysis.line_status = QStringLiteral("Showtime");
        TGraph.snr_values[10] = 12.5f;
        TGraph.bits_values[10] = 12.5f;
        TGraph.bits_values[11] = 12.9f;
    }
    // The static save-name and printer hooks go back to empty so later tests get the window's own
    // behaviour; the data view's current record is cleared before the record structs are zeroed.
    void TearDown() override
    {
        LineparmWindow::setSaveNameAsker({});
        LineparmWindow::setPrinterFactory({});
        ShowStatusFrm = nullptr;
        LanguageName.clear();
        GetDataView().ClearCurrentRecord();
        dv::ClearRecord(TPublicInfo);
        TLine_basic_analysis = {};
        TQv4730_setinnfo = {};
        TGraph = {};
    }
    // The record stored under the number with the software version; the window shown.
    void store(const QString& bianh, const QString& version)
    {
        TPublicInfo.Bianh = bianh;
        db_.addMasterResult(bianh, kQV4730);
        // The row is written first and its Software_ver set afterwards; that version decides
        // whether the bits tab is visible on the next show.
        qv::SqlQuery q(dm_comm->cnnQuorvanePro,
                       QStringLiteral("update Master_Result set Software_ver = :V where Bianh = :B"));
        q.bind(QStringLiteral("V"), version).bind(QStringLiteral("B"), bianh).exec();
    }
    // records_ starts at 0 and 11 is added after the increment, so a test's first window is record
    // 12, then 13 and so on; the caption "[12]" and the proposed file name "_12_" depend on this.
    std::unique_ptr<LineparmWindow> open(const QString& version = QStringLiteral("1.2"))
    {
        store(QStringLiteral("%1").arg(++records_ + 11), version);
        auto w = std::make_unique<LineparmWindow>();
        // The tests change globals between hide() and show() and expect the shown window to
        // reflect them, so show() is where the window picks up the record.
        w->show();
        return w;
    }
    // The chart sheet, which opens on the SNR page.
    static void showCharts(LineparmWindow& w) { w.PageControl1->setCurrentIndex(2); }
    // A missing child is recorded as a test failure carrying the object name, and the null pointer
    // is still returned to the caller.
    static QLabel* label(const LineparmWindow& w, const QString& name)
    {
        QLabel* l = w.findChild<QLabel*>(name);
        EXPECT_NE(l, nullptr) << name.toStdString();
        return l;
    }
    static QString text(const LineparmWindow& w, const char* name)
    {
        return label(w, QLatin1String(name))->text();
    }

    e1_fixture::TempDatabase db_;
    // Counter behind the record numbers open() hands out.
    int records_ = 0;
    // Owned here for the fixture's whole life because SetUp publishes its raw pointer in
    // ShowStatusFrm.
    std::unique_ptr<TShowStatusFrm> progress_ = std::make_unique<TShowStatusFrm>();
    // Message boxes raised by the window land in shown with text, caption and flags; tests queue
    // replies in answers.
    qv::MessageRecorder messages;
};

// The three cases separate layout from tone count: ADSL2+ gives the ADSL2 rows and 512 tones,
// G.DMT neither, and "--" with standard 1 gives the ADSL2 rows but only 256 tones.
TEST_F(LineparmWindowTest, LayoutByLineModeAndStandard)
{
    struct Case {
        const char* mode;
        int standard;
        bool adsl2;
        int lastTone;
    };
    // lastTone is the last tone drawn: 511 when the mode has 512 tones, 255 otherwise.
    const Case cases[] = {{"ADSL2+", 0, true, 511}, {"G.DMT", 0, false, 255}, {"--", 1, true, 255}};
    auto w = open();
    for (const Case& c : cases) {
        // Hidden first so the changed mode and standard are picked up by the show() that follows.
        w->hide();
        TLine_basic_analysis.line_mode = S(c.mode);
        TQv4730_setinnfo.adsl_stand_code = c.standard;
        w->show();
        // In the ADSL2 layout the channel row carries the line status and the separate status row
        // is hidden; otherwise the channel row shows the channel, "FAST".
        EXPECT_EQ(text(*w, "lblr_line_channel"), c.adsl2 ? S("Состояние линии:") : S("Каналы тестов:"))
            << c.mode;
        EXPECT_EQ(text(*w, "txtr_line_channel"), c.adsl2 ? S("Showtime") : S("FAST")) << c.mode;
        EXPECT_EQ(label(*w, QStringLiteral("lblr_line_status"))->isHidden(), c.adsl2) << c.mode;
        EXPECT_EQ(label(*w, QStringLiteral("txtr_line_status"))->isHidden(), c.adsl2) << c.mode;
        EXPECT_EQ(text(*w, "txtr_line_mode"), S(c.mode));
        showCharts(*w);
        // One bar of four points per tone.
        EXPECT_EQ(w->page(kSnr).trace->count(), 4 * (c.lastTone + 1)) << c.mode;
        // The guide runs past the last tone: to 520 for 512 tones, to 260 for 256.
        EXPECT_DOUBLE_EQ(w->page(kSnr).guide->points().back().x, c.lastTone == 511 ? 520 : 260);
        EXPECT_EQ(w->PageControl1->currentIndex(), 2);
    }
    w->hide();
    w->show();
    EXPECT_EQ(w->PageControl1->currentIndex(), 0) << "every showing opens on the first page";
}

// The record values reach their labels, and the bits tab is shown or hidden by the stored software
// version.
TEST_F(LineparmWindowTest, CaptionValuesAndTheBitsPageByVersion)
{
    TQv4730_setinnfo.down_trans_speed_limit = QStringLiteral("OFF");
    TLink_analysis.line_drop_cells_down = QStringLiteral("17");
    auto w = open(QStringLiteral("1.1"));
    // Record 12 is the first number open() hands out.
    EXPECT_EQ(w->windowTitle(), S("QV4730 Параметры линииДетали записи [12]"));
    EXPECT_EQ(text(*w, "txt_Record_Name"), S("line 3"));
    EXPECT_EQ(text(*w, "txts_down_trans_speed_limit"), S("OFF"));
    EXPECT_EQ(text(*w, "txtr_line_drop_cells_down"), S("17"));
    // TearDown does not reset TLink_analysis, so the test clears it itself.
    TLink_analysis = {};

    struct Case {
        const char* version;
        bool bits;
    };
    // "1.10" hides the tab just as "1.1" does, so the version is not compared as whole major and
    // minor numbers, which would rank 10 above 2.
    for (const Case& c : {Case{"1.1", false}, Case{"1.10", false}, Case{"1.2", true}, Case{"2.0", true}}) {
        w->hide();
        // Each case stores a new record named after its version and makes it current through
        // Bianh, so the next show reads that row's version.
        store(QStringLiteral("v%1").arg(QLatin1String(c.version)), S(c.version));
        w->show();
        EXPECT_EQ(w->PageControl2->isTabVisible(2), c.bits) << c.version;
        EXPECT_TRUE(text(*w, "txtr_line_drop_cells_down").isEmpty()) << "the last record's texts are cleared";
    }
}

TEST_F(LineparmWindowTest, SnrPageOpensOnTheFirstWindowWithTheCursorAtTen)
{
    auto w = open();
    showCharts(*w);
    // The chart sheet opens on index 1 of PageControl2, the SNR page; index 0 is Hlog and 2 is
    // bits.
    EXPECT_EQ(w->PageControl2->currentIndex(), 1);
    const LineparmWindow::ChartPage& p = w->page(kSnr);
    // The SNR page opens on the tone window 0..100 that the view starts with.
    EXPECT_DOUBLE_EQ(p.chart->bottomAxis().minimum(), 0);
    EXPECT_DOUBLE_EQ(p.chart->bottomAxis().maximum(), 100);
    EXPECT_FLOAT_EQ(w->ToneView.cursor, 10);
    EXPECT_EQ(p.toneLabel->text(), S("Номер тона[10]:"));
    EXPECT_EQ(p.valueLabel->text(), S("  12.50"));
    EXPECT_EQ(p.all->text(), S("Все(&Q)"));
    ASSERT_EQ(p.cursor->count(), 2);
    const TToneView& v = w->ToneView;
    // The cursor is a vertical line at tone 10 running from y_top - y_span up to y_top.
    EXPECT_DOUBLE_EQ(p.cursor->points()[0].y, double(v.y_top) - double(v.y_span));
    EXPECT_DOUBLE_EQ(p.cursor->points()[1].y, v.y_top);
    for (const qv::ChartPoint& pt : p.cursor->points()) {
        EXPECT_DOUBLE_EQ(pt.x, 10);
        EXPECT_EQ(pt.colour, QColor(0, 0, 255));
    }
    EXPECT_EQ(p.trace->colour(), QColor(255, 0, 0));
    // Point 41 is the top left corner of tone 10's bar; 12.5 + 0.5 truncated gives 13.
    EXPECT_EQ(p.trace->points()[4 * 10 + 1].y, 13) << "12.5 dB draws a bar of 13";
    EXPECT_TRUE(w->toneGraph().Exists());
    EXPECT_EQ(w->toneGraph().BoundTrace(), kSnr);
}

TEST_F(LineparmWindowTest, SteppingAndFullView)
{
    auto w = open();
    showCharts(*w);
    const LineparmWindow::ChartPage& p = w->page(kSnr);
    // Inside the window a step moves only the cursor, by one tone.
    p.upDownForward->click();
    EXPECT_FLOAT_EQ(w->ToneView.cursor, 11);
    EXPECT_EQ(p.toneLabel->text(), S("Номер тона[11]:"));
    EXPECT_DOUBLE_EQ(p.cursor->points()[0].x, 11);
    p.upDownBack->click();
    p.upDownBack->click();
    EXPECT_FLOAT_EQ(w->ToneView.cursor, 9);

    // "All" widens the tone axis to the full 0..520 and the button switches to the "Best" caption.
    p.all->click();
    EXPECT_EQ(p.all->text(), S("Лучшее(&B)"));
    EXPECT_DOUBLE_EQ(p.chart->bottomAxis().minimum(), 0);
    EXPECT_DOUBLE_EQ(p.chart->bottomAxis().maximum(), 520);
    // The second click restores the 0..100 window and puts the cursor at its left end plus 10, so
    // tone 10's value shows again.
    p.all->click();
    EXPECT_EQ(p.all->text(), S("Все(&Q)"));
    EXPECT_DOUBLE_EQ(p.chart->bottomAxis().minimum(), 0);
    EXPECT_DOUBLE_EQ(p.chart->bottomAxis().maximum(), 100);
    EXPECT_FLOAT_EQ(w->ToneView.cursor, 10) << "the window's left end + 10";
    EXPECT_EQ(p.valueLabel->text(), S("  12.50"));
}

TEST_F(LineparmWindowTest, BitsPageLabelsAndEachPageItsOwnIncrement)
{
    auto w = open();
    showCharts(*w);
    // Selecting the bits page rebinds the tone graph to the bits trace.
    w->PageControl2->setCurrentIndex(2);
    const LineparmWindow::ChartPage& bits = w->page(kBits);
    EXPECT_EQ(bits.valueLabel->text(), S("12.5Bits"));
    // The bits axis steps by 5, and with the largest bits value 12.9 its top stays at the floor of
    // 22.5.
    EXPECT_DOUBLE_EQ(bits.chart->leftAxis().increment(), 5);
    EXPECT_DOUBLE_EQ(bits.chart->leftAxis().maximum(), 22.5);
    EXPECT_EQ(w->toneGraph().BoundTrace(), kBits);
    bits.upDownForward->click();
    EXPECT_EQ(bits.valueLabel->text(), S("12Bits"));
    bits.all->click();
    EXPECT_EQ(bits.all->text(), S("Лучшее(&B)"));
    // The "All" toggle is kept per page, so the SNR button keeps its caption.
    EXPECT_EQ(w->page(kSnr).all->text(), S("Все(&Q)")) << "each page its own button";

    w->PageControl2->setCurrentIndex(0);
    // With every Hlog value zero the axis top is 0 and the 90-wide span puts the bottom at -90,
    // with no fixed step.
    EXPECT_EQ(w->toneGraph().BoundTrace(), kHlog);
    EXPECT_DOUBLE_EQ(w->page(kHlog).chart->leftAxis().increment(), 0);
    EXPECT_DOUBLE_EQ(w->page(kHlog).chart->leftAxis().minimum(), -90);
    EXPECT_EQ(w->page(kHlog).all->text(), S("Все(&Q)"));
}

TEST_F(LineparmWindowTest, MouseOverTheTraceMovesTheCursor)
{
    // Tone 40 is made the tallest bar so its top corner lies on the trace.
    TGraph.snr_values[40] = 30;
    auto w = open();
    w->resize(900, 700);
    showCharts(*w);
    const LineparmWindow::ChartPage& p = w->page(kSnr);
    qv::Chart& chart = *p.chart;
    // Lays the chart out at the 900x700 size so pixelOf maps axis values to real pixels.
    chart.sync();
    // The top right corner of tone 40's bar: x 40.5.
    const QPoint corner(int(std::lround(chart.bottomAxis().pixelOf(40.5))),
                        int(std::lround(chart.leftAxis().pixelOf(30))));
    // The pixel at tone 40's bar corner hits the trace, so the cursor, tone label and value label
    // follow tone 40.
    w->ChartMouseMove(kSnr, corner);
    EXPECT_FLOAT_EQ(w->ToneView.cursor, 40);
    EXPECT_EQ(p.toneLabel->text(), S("Номер тона[40]:"));
    EXPECT_EQ(p.valueLabel->text(), S("  30.00"));
    EXPECT_DOUBLE_EQ(p.cursor->points()[0].x, 40);
    // Off the trace nothing moves.
    w->ChartMouseMove(kSnr, QPoint(int(chart.bottomAxis().pixelOf(70)), int(chart.leftAxis().pixelOf(60))));
    EXPECT_FLOAT_EQ(w->ToneView.cursor, 40);

    // A scroll past the end jumps back to the start, past the top to the range.
    chart.bottomAxis().setMinMax(480, 580);
    chart.leftAxis().setMinMax(10, 120);
    // The tone window 480..580 runs past 520, so it snaps back to 0..100; the value window 10..120
    // is replaced by the SNR range 0..90.
    w->ChartScroll(kSnr);
    EXPECT_DOUBLE_EQ(chart.bottomAxis().minimum(), 0);
    EXPECT_DOUBLE_EQ(chart.bottomAxis().maximum(), 100);
    EXPECT_DOUBLE_EQ(chart.leftAxis().maximum(), 90);
    EXPECT_DOUBLE_EQ(chart.leftAxis().minimum(), 0);

    // A right-button press shows the horizontal resize cursor; the release leaves the viewport
    // without a cursor of its own.
    w->ChartMouseDown(kSnr, Qt::RightButton);
    EXPECT_EQ(chart.viewport()->cursor().shape(), Qt::SizeHorCursor);
    w->ChartMouseUp(kSnr, Qt::RightButton);
    EXPECT_FALSE(chart.viewport()->testAttribute(Qt::WA_SetCursor));
}

TEST_F(LineparmWindowTest, SaveTakesTheTypeFromTheChosenFileName)
{
    QTemporaryDir dir;
    // A folder named "a.b" shows that only the file name's suffix picks the type: "a.b/chart" has
    // none and is still saved as a metafile.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("a.b")));
    QString proposed;
    QString answer;
    // The stub records the name the window proposes and returns answer as the chosen path; the
    // filter index argument is left alone.
    LineparmWindow::setSaveNameAsker([&](QWidget*, const QString& name, int&) {
        proposed = name;
        return answer;
    });
    auto w = open();
    showCharts(*w);
    struct Case {
        const char* file;
        QByteArray magic;
        int at;
    };
    // Bitmaps start with "BM"; enhanced metafiles carry " EMF" at byte 40. Case of the ".BMP"
    // suffix does not matter.
    const Case cases[] = {
        {"x.BMP", "BM", 0}, {"x.bmp", "BM", 0}, {"a.b/chart.emf", " EMF", 40}, {"a.b/chart", " EMF", 40}};
    for (const Case& c : cases) {
        answer = dir.filePath(QLatin1String(c.file));
        w->page(kSnr).save->click();
        // The proposal joins model name, record number 12 and the chart's caption, ending in
        // ".bmp" by default.
        EXPECT_EQ(proposed, S("QV4730_12_子信道SNR图.bmp"));
        QFile f(answer);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << c.file;
        EXPECT_EQ(f.read(c.at + c.magic.size()).mid(c.at), c.magic) << c.file;
    }
    // The metafile filter chosen last proposes ".EMF"; path characters of the record go.
    w->saveFilterIndex = 2;
    // The "/" is dropped, so the proposed name still starts "QV4730".
    TPublicInfo.model_name = QStringLiteral("QV/4730");
    // An empty answer cancels: nothing is written and no message appears.
    answer.clear();
    w->page(kSnr).save->click();
    EXPECT_EQ(proposed, S("QV4730_12_子信道SNR图.EMF"));
    EXPECT_TRUE(messages.shown.empty());
    // A path into a directory that does not exist makes the save fail and show one error message.
    answer = dir.filePath(QStringLiteral("missing/chart.bmp"));
    w->page(kSnr).save->click();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].text.startsWith(S("Не удалось сохранить файл")));
}

TEST_F(LineparmWindowTest, PrintAsksFirstAndReportsAMissingPrinter)
{
    int printers = 0;
    QTemporaryDir dir;
    QString target; // empty: no default printer
    // Counts each printer request; a null printer stands for having no default printer.
    LineparmWindow::setPrinterFactory([&] {
        ++printers;
        if (target.isEmpty())
            return std::unique_ptr<QPrinter>();
        auto p = std::make_unique<QPrinter>();
        p->setOutputFormat(QPrinter::PdfFormat);
        p->setOutputFileName(target);
        return p;
    });
    auto w = open();
    showCharts(*w);
    // Cancelling the confirmation stops printing before any printer is requested.
    messages.answers.push_back(qv::IdCancel);
    w->page(kSnr).print->click();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, S("Вы уверены в Печать?"));
    EXPECT_EQ(messages.shown[0].caption, S("Напришивается подсказка"));
    EXPECT_EQ(messages.shown[0].flags, 33u);
    EXPECT_EQ(printers, 0);

    // With no queued reply the print goes ahead; the question and then the no-printer message are
    // both shown.
    w->page(kSnr).print->click();
    ASSERT_EQ(messages.shown.size(), 3u);
    EXPECT_EQ(messages.shown[2].text, S("Не выбран принтер по умолчанию."));
    EXPECT_EQ(messages.shown[2].flags, 65u);

    // With a target file the printer writes a PDF, and only the confirmation is added to shown.
    target = dir.filePath(QStringLiteral("snr.pdf"));
    w->page(kSnr).print->click();
    EXPECT_EQ(messages.shown.size(), 4u) << "only the question";
    QFile pdf(target);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_EQ(pdf.read(4), QByteArray("%PDF"));
}

TEST_F(LineparmWindowTest, EscapeAndBackCloseAndFreeTheChart)
{
    auto w = open();
    // No report routine is installed, so the report button starts disabled.
    EXPECT_FALSE(w->btnreport->isEnabled());
    EXPECT_EQ(w->btnExit->text(), S("返回(&B)"));
    showCharts(*w);
    ASSERT_TRUE(w->toneGraph().Exists());
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // Escape hides the window and frees its tone graph.
    QCoreApplication::sendEvent(w.get(), &esc);
    EXPECT_FALSE(w->isVisible());
    EXPECT_FALSE(w->toneGraph().Exists());
    // A hidden window can be shown again, and Back hides it as well.
    w->show();
    EXPECT_TRUE(w->isVisible());
    w->btnExit->click();
    EXPECT_FALSE(w->isVisible());
}

TEST_F(LineparmWindowTest, TheProgramShowsTheOneWindowOfTheRun)
{
    // The registry opens the window through the global Detail_QV4730_LineparmFrm, which is empty
    // until something creates the window.
    const TDetailWindowRegistry registry = ProgramDetailWindows();
    const QString name = QStringLiteral("TDetail_QV4730_LineparmFrm");
    EXPECT_TRUE(registry.has(name));
    EXPECT_FALSE(registry.open(name, nullptr)) << "none before start-up made it";

    store(QStringLiteral("12"), QStringLiteral("1.2"));
    // The window is assigned to the global directly, as start-up would.
    Detail_QV4730_LineparmFrm = new LineparmWindow;
    QPointer<LineparmWindow> shown;
    for (int i = 0; i < 2; ++i) {
        // The queued call runs inside the modal loop, captures the modal window and clicks Back to
        // end it; two rounds prove the same instance is reused.
        QTimer::singleShot(0, [&] {
            shown = qobject_cast<LineparmWindow*>(QApplication::activeModalWidget());
            if (shown)
                shown->btnExit->click();
        });
        EXPECT_TRUE(registry.open(name, nullptr));
        EXPECT_EQ(shown.data(), Detail_QV4730_LineparmFrm) << "the same window, not freed";
    }
    // After delete the global reads null again, so it follows the window's lifetime.
    delete Detail_QV4730_LineparmFrm;
    EXPECT_EQ(Detail_QV4730_LineparmFrm, nullptr);
}

TEST_F(LineparmWindowTest, ReportGoesThroughTheRoutineHandedInAfterTheWindowWasMade)
{
    auto w = open();
    EXPECT_FALSE(w->btnreport->isEnabled());
    w->hide();
    int reports = 0;
    // Installed after the window exists; the next show reads it and enables the report button.
    SetAdslReportRoutine([&] { ++reports; });
    w->show();
    EXPECT_TRUE(w->btnreport->isEnabled());
    w->btnreport->click();
    EXPECT_EQ(reports, 1);
    // Cleared so later tests see the report button disabled.
    SetAdslReportRoutine({});
}

} // namespace
