// The ADSL line-parameter window, offscreen, its controls found by name.
#include "DataFunc.h"
#include "Detail_QV4740_Param.h"
#include "U_ShowStatus.h"
#include "adsl_fixture.h"
#include "chart.h"
#include "detail_report_hook.h"
#include "detail_windows.h"
#include "e1_record_fixture.h"
#include "message_box.h"
#include "u_chart_oper.h"
#include "u_dataview.h"
#include "utf8_text.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QPrinter>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace adsl_fixture;
using ParamWindow = TDetail_QV4740_ParamFrm;

// SetUp sets the progress form, the language and the public info that the window reads. TearDown
// restores every hook and clears the globals, so each test starts from the same state.
class AdslWindowTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        // The global points at a form owned by the fixture and is reset to null in TearDown.
        ShowStatusFrm = progress_.get();
        // The window texts the tests expect, such as the title, are the Russian ones.
        LanguageName = QStringLiteral("RUSSIAN");
        TPublicInfo.model_name = QStringLiteral("QV4740");
        TPublicInfo.record_name = QStringLiteral("line 3");
        TPublicInfo.start_time = QStringLiteral("start");
    }
    void TearDown() override
    {
        // Empty functions put the default hooks back, so captures made by one test cannot outlive
        // it.
        SetGenericReportRoutine({});
        ParamWindow::setSaveNameAsker({});
        ParamWindow::setPrinterFactory({});
        ShowStatusFrm = nullptr;
        GetDataView().ClearCurrentRecord();
        dv::ClearRecord(TPublicInfo);
        QV4740AVerdicts = {};
    }
    // The record stored under a new number with the machine type, then the window shown.
    std::unique_ptr<ParamWindow> open(int machineType, const QString& bianh = QString())
    {
        // Without an explicit number, each open takes the next one (r1, r2, …), and that number
        // appears in the window title.
        TPublicInfo.Bianh = bianh.isEmpty() ? QStringLiteral("r%1").arg(++records_) : bianh;
        // The window takes the machine type from this database entry rather than from the record.
        db_.addMasterResult(TPublicInfo.Bianh, machineType);
        auto w = std::make_unique<ParamWindow>();
        // Showing the window makes its layout, sizes and hidden states real before the tests
        // inspect them.
        w->show();
        return w;
    }
    std::unique_ptr<ParamWindow> openQv4740(const dv::TStr_4740_result& r)
    {
        // The window reads the global record, so it must be set before open.
        TStr_4740_result = r;
        return open(adsl::kQV4740);
    }
    std::unique_ptr<ParamWindow> openQv4740A(const Image& img)
    {
        TStr_4740A_result = img.stored;
        TPublicInfo.model_name = QStringLiteral("QV4740A");
        return open(adsl::kQV4740A);
    }
    // findChild searches all descendants by objectName; a missing name adds a failure that names
    // the label.
    static QLabel* label(const ParamWindow& w, const char* name)
    {
        QLabel* l = w.findChild<QLabel*>(QString::fromLatin1(name));
        EXPECT_NE(l, nullptr) << name;
        return l;
    }
    static QString text(const ParamWindow& w, const char* name) { return label(w, name)->text(); }
    static bool red(const ParamWindow& w, const char* name)
    {
        // Red means the label's WindowText colour is exactly Qt::red.
        return label(w, name)->palette().color(QPalette::WindowText) == QColor(Qt::red);
    }

    e1_fixture::TempDatabase db_;
    int records_ = 0;
    std::unique_ptr<TShowStatusFrm> progress_ = std::make_unique<TShowStatusFrm>();
    // Records each message box shown and supplies queued answers in order.
    qv::MessageRecorder messages;
};

// Builds the event in viewport coordinates, maps it to global ones, and delivers it synchronously.
// The button argument is the one that changed, while held gives the buttons down after the event.
void sendMouse(qv::Chart& chart, QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held, QPoint pos)
{
    QMouseEvent event(type, QPointF(pos), chart.viewport()->mapToGlobal(QPointF(pos)), button, held,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(chart.viewport(), &event);
}

// The picture codes match the verdict bytes: 1 outside, 2 unchecked, 0 inside. Outside values are
// drawn in red.
TEST_F(AdslWindowTest, Qv4740VerdictsPicturesAndRedValues)
{
    dv::TStr_4740_result r = Qv4740Record();
    r.snr_down = 10;
    auto w = openQv4740(r);
    EXPECT_EQ(w->size(), QSize(791, 597));
    EXPECT_EQ(w->windowTitle(), S("QV4740 Детали записи [r1]"));
    EXPECT_EQ(text(*w, "txtupsnrrange"), S("6.0 - 30.0 dB"));
    EXPECT_EQ(text(*w, "txtdownsnrrange"), S("OFF"));
    EXPECT_EQ(text(*w, "txtupraterange"), S("800 - 1000 kbps"));
    EXPECT_EQ(text(*w, "lbl_snr_up"), S("5.5 dB"));
    EXPECT_TRUE(red(*w, "lbl_snr_up"));
    EXPECT_EQ(ParamWindow::pictureOf(label(*w, "img_up_snr")), 1);
    EXPECT_EQ(text(*w, "lbl_snr_down"), S("10.0 dB"));
    EXPECT_FALSE(red(*w, "lbl_snr_down"));
    EXPECT_EQ(ParamWindow::pictureOf(label(*w, "img_down_snr")), 2);
    EXPECT_EQ(text(*w, "lbl_rate_up"), S("800 kbps"));
    EXPECT_FALSE(red(*w, "lbl_rate_up"));
    EXPECT_EQ(ParamWindow::pictureOf(label(*w, "img_up_rate")), 0);
    // Opening the window writes the verdicts back into the global record.
    EXPECT_EQ(TStr_4740_result.snr_up_verdict, 1);
    EXPECT_EQ(TStr_4740_result.snr_down_verdict, 2);
    EXPECT_EQ(TStr_4740_result.rate_up_verdict, 0);
    EXPECT_EQ(text(*w, "lbl_line_mode"), S("ADSL2"));
    EXPECT_EQ(text(*w, "lbl_line_channels"), S("Внутренняя"));
    EXPECT_EQ(text(*w, "lbl_line_status"), S("OK"));
    EXPECT_EQ(text(*w, "lbl_adsl_stand"), S("G.DMT"));
    EXPECT_EQ(text(*w, "lbl_function_type"), S("ADSL"));
    EXPECT_EQ(text(*w, "lbl_Record_Name"), S("line 3"));
    EXPECT_EQ(text(*w, "txt_up_snr_count"), S("snr_up_err"));
    EXPECT_EQ(text(*w, "lbl_RS_up"), S("fec_intl_local"));
    EXPECT_EQ(text(*w, "lbl_OCD_up"), S("ocd_intl_local"));

    // The machine type comes from the database: code 24 is a QV4740 record too.
    r.test_channels = 1;
    TStr_4740_result = r;
    // The old window is destroyed before the reopen, so only one exists at a time.
    w.reset();
    w = open(adsl::kQV4740Twin);
    EXPECT_EQ(text(*w, "lbl_snr_up"), S("5.5 dB"));
    EXPECT_EQ(text(*w, "lbl_RS_down"), S("fec_fast_remote"));
    EXPECT_EQ(text(*w, "lbl_line_channels"), S("FAST"));
}

// With no link the window keeps its zero texts and the "0" design texts, shows no picture (-1),
// still shows the ranges, and limits the tone cursor to 255.
TEST_F(AdslWindowTest, Qv4740UntrainedLineKeepsTheZeroAndDesignTexts)
{
    dv::TStr_4740_result r = Qv4740Record();
    r.line_link_state = 0;
    auto w = openQv4740(r);
    EXPECT_EQ(text(*w, "lbl_line_channels"), S("--"));
    EXPECT_EQ(text(*w, "lbl_line_mode"), S("--"));
    EXPECT_EQ(text(*w, "lbl_line_status"), S("OK"));
    EXPECT_EQ(text(*w, "lbl_snr_up"), S("0 dB"));
    EXPECT_EQ(text(*w, "lbl_pwr_down"), S("0 dBm"));
    EXPECT_EQ(text(*w, "lbl_maxrate_up"), S("0 kbps"));
    EXPECT_EQ(text(*w, "lbl_capacity_down"), S("0%"));
    EXPECT_EQ(text(*w, "lbl_CRC_up"), S("0"));
    EXPECT_EQ(text(*w, "txt_up_rate_count"), S("0"));
    EXPECT_EQ(ParamWindow::pictureOf(label(*w, "img_up_snr")), -1);
    EXPECT_EQ(text(*w, "txtupsnrrange"), S("6.0 - 30.0 dB"));
    EXPECT_EQ(w->upDownMaximum(), 255);
}

TEST_F(AdslWindowTest, ReportCopiesTheLinkAndAlarmTextsOfAQv4740Only)
{
    int reports = 0;
    dv::TShareData seen;
    // The hook copies the shared data at the moment the report runs, and the copy is checked
    // afterwards.
    SetGenericReportRoutine([&] {
        ++reports;
        seen = TShareData;
    });
    auto w = openQv4740(Qv4740Record());
    w->btnreport->click();
    ASSERT_EQ(reports, 1);
    // Each link and alarm caption is followed by its two values, three slots per row, and slot 35
    // stays empty.
    const std::pair<int, const char*> expected[] = {
        {0, "信号丢失"},       {1, "los_local"},       {2, "los_remote"},      {3, "NCD误码"},
        {4, "ncd_intl_local"}, {5, "ncd_intl_remote"}, {6, "CRC误码"},         {9, "严重错误帧"},
        {12, "HEC误码"},       {15, "RS误码"},         {16, "fec_intl_local"}, {17, "fec_intl_remote"},
        {18, "OCD误码"},       {19, "ocd_intl_local"}, {20, "实际速率超限"},   {21, "rate_up_err"},
        {22, "rate_down_err"}, {23, "最大速率超限"},   {26, "噪声容限超限"},   {27, "snr_up_err"},
        {29, "线路衰减超限"},  {32, "发送功率超限"},   {34, "pwr_down_err"},   {35, ""},
    };
    for (const auto& [i, t] : expected)
        EXPECT_EQ(seen.texts[std::size_t(i)], S(t)) << i;

    // The QV4740A report reads its verdicts; nothing is copied.
    TShareData = {};
    w.reset();
    w = openQv4740A(Image());
    w->btnreport->click();
    EXPECT_EQ(reports, 2);
    EXPECT_EQ(seen, dv::TShareData{});
}

// A connected QV4740A with counts, thresholds and 512 tones.
Image connectedImage()
{
    Image img;
    img.u8(kLineMode, 1).u8(kLinkState, 1).u8(kStandard, 2);
    img.u8(kSnrUpCheck, 1).f32(kSnrUpCheck + 1, 6.0f).f32(kSnrUpCheck + 5, 30.0f).f32(kSnrUp, 5.5f);
    img.u32(kLosUp, 5).u32(kFecUp, 1).u32(kOcdUp, 3).u32(kHecUp, 7);
    img.u32(kLosDown, 6).u32(kFecDown, 2).u32(kOcdDown, 4).u32(kHecDown, 8).u32(kCrcDown, 9);
    img.u16(kSnrAlarmsUp, 15).u16(kPwrAlarmsDown, 65535);
    for (std::size_t t = 0; t < 512; ++t)
        img.f32(kSnrTones + 4 * t, float(t) / 4).f32(kBitTones + 4 * t, float(t % 16));
    return img;
}

TEST_F(AdslWindowTest, Qv4740ARelabelsItsCountersAndReadsItsImage)
{
    auto w = openQv4740A(connectedImage());
    // The QV4740A reuses the QV4740 labels under their old object names, with new captions and
    // counts. A null text means both the caption and the value label are hidden.
    struct Row {
        const char* caption;
        const char* text; // null: hidden
        const char* value;
        const char* count;
    } const rows[] = {
        {"lbl_los", "信号丢失：", "lbl_los_up", "5"},
        {"lbl_NCD", "FEC误码：", "lbl_NCD_up", "1"},
        {"lbl_CRC", "OCD:", "lbl_CRC_up", "3"},
        {"lbl_SEF", "HEC:", "lbl_SEF_up", "7"},
        {"lbl_HEC", nullptr, "lbl_HEC_up", nullptr},
        {"lbl_RS", nullptr, "lbl_RS_up", nullptr},
        {"lbl_OCD", nullptr, "lbl_OCD_up", nullptr},
        {"lblr_line_los_down", "信号丢失：", "lbl_los_down", "6"},
        {"lblr_line_NCD_down", "FEC误码：", "lbl_NCD_down", "2"},
        {"Label26", "OCD:", "lbl_CRC_down", "4"},
        {"lblr_line_bit_Errors_down", "HEC:", "lbl_SEF_down", "8"},
        {"lblr_line_HEC_down", "CRC:", "lbl_HEC_down", "9"},
        {"Label28", nullptr, "lbl_RS_down", nullptr},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.caption);
        EXPECT_EQ(label(*w, r.caption)->isHidden(), r.text == nullptr);
        EXPECT_EQ(label(*w, r.value)->isHidden(), r.text == nullptr);
        if (r.text) {
            EXPECT_EQ(text(*w, r.caption), S(r.text));
            EXPECT_EQ(text(*w, r.value), S(r.count));
        }
    }
    // The relabelled SEF caption is resized to 60 pixels.
    EXPECT_EQ(label(*w, "lbl_SEF")->width(), 60);
    EXPECT_EQ(text(*w, "lbl_line_mode"), S("ADSL2+"));
    EXPECT_EQ(text(*w, "lbl_line_status"), S("成功"));
    EXPECT_EQ(text(*w, "lbl_adsl_stand"), S("ADSL2"));
    EXPECT_EQ(text(*w, "txt_up_snr_count"), S("15"));
    EXPECT_EQ(text(*w, "txt_down_pwr_count"), S("65535"));
    EXPECT_EQ(text(*w, "lbl_snr_up"), S("5.5 dB"));
    EXPECT_TRUE(red(*w, "lbl_snr_up"));
    EXPECT_EQ(QV4740AVerdicts.snr_up, 1);
    EXPECT_EQ(QV4740AVerdicts.snr_down, 2);
    EXPECT_EQ(TStr_4740_result, dv::TStr_4740_result{}) << "the QV4740 record is left alone";
    ASSERT_NE(w->bitGraph(), nullptr);
    // 512 tones give last tone 511, whose SNR is 511 / 4 = 127.75.
    EXPECT_EQ(w->bitGraph()->LastTone(), 511);
    EXPECT_DOUBLE_EQ(w->snrGraph()->Values()[511], 127.75);
    EXPECT_EQ(w->upDownMaximum(), 511);

    Image img = connectedImage();
    // Link state 2 is not connected, so the window falls back to dashes and zero texts.
    img.u8(kLinkState, 2);
    w.reset();
    w = openQv4740A(img);
    EXPECT_EQ(text(*w, "lbl_line_status"), S("--"));
    EXPECT_EQ(text(*w, "lbl_line_mode"), S("--"));
    EXPECT_EQ(text(*w, "lbl_line_channels"), S("--"));
    EXPECT_EQ(text(*w, "lbl_snr_up"), S("0 dB"));
    EXPECT_EQ(text(*w, "lbl_los_up"), S("0"));
    EXPECT_EQ(w->upDownMaximum(), 255);
}

TEST_F(AdslWindowTest, ChartsViewToggleCursorAndScrollLimits)
{
    auto w = openQv4740(Qv4740Record());
    // The window starts on the bit sheet. lblDB shows only when page 4 and the SNR sheet are both
    // current.
    EXPECT_EQ(w->upDownMaximum(), 511) << "connected, though 256 tones";
    EXPECT_EQ(w->pgc_graph->currentIndex(), 1) << "the bit sheet first";
    EXPECT_TRUE(label(*w, "lblDB")->isHidden());
    w->PageControl1->setCurrentIndex(4);
    w->pgc_graph->setCurrentIndex(0);
    EXPECT_FALSE(label(*w, "lblDB")->isHidden());
    EXPECT_EQ(w->btn_all->text(), S("Все(&Q)"));

    // The button flips between full view and best view, and its text names the view a click would
    // switch to. Full view spans -1 to 260 on the SNR chart.
    w->btn_all->click();
    EXPECT_EQ(w->btn_all->text(), S("Лучшее(&B)"));
    EXPECT_DOUBLE_EQ(w->Chart_snr->bottomAxis().minimum(), -1);
    EXPECT_DOUBLE_EQ(w->Chart_snr->bottomAxis().maximum(), 260);
    EXPECT_FALSE(w->bitGraph()->FullView()) << "the bit chart keeps its view";
    // Each chart keeps its own view, so the button text follows the sheet that is current.
    w->pgc_graph->setCurrentIndex(1);
    EXPECT_EQ(w->btn_all->text(), S("Все(&Q)"));
    EXPECT_TRUE(label(*w, "lblDB")->isHidden());
    w->pgc_graph->setCurrentIndex(0);
    EXPECT_EQ(w->btn_all->text(), S("Лучшее(&B)"));
    w->btn_all->click();
    EXPECT_DOUBLE_EQ(w->Chart_snr->bottomAxis().maximum(), 100);

    // The cursor follows the mouse over tone 12 (1.2 dB) and steps with the arrows.
    qv::Chart& chart = *w->Chart_snr;
    // Syncing first makes pixelOf match the current layout.
    chart.sync();
    const int y = int(chart.leftAxis().pixelOf(1));
    // A pointer at 12.5 selects tone 12, whose fixture value is 12 / 10 = 1.2 dB.
    w->Chart_SNRMouseMove(QPoint(int(chart.bottomAxis().pixelOf(12.5)), y));
    EXPECT_EQ(text(*w, "lbl_tone"), S("Номер тона[12]:"));
    EXPECT_EQ(text(*w, "lbl_tone_value"), S("1.2"));
    EXPECT_EQ(w->upDownPosition(), 12);
    // Next steps to 13, then two steps back land on 11.
    w->UpDownNext->click();
    EXPECT_EQ(text(*w, "lbl_tone"), S("Номер тона[13]:"));
    w->UpDownPrev->click();
    w->UpDownPrev->click();
    EXPECT_EQ(w->upDownPosition(), 11);

    // Panning with the right button stays within -1 and the full view's end.
    const double tenTones = chart.bottomAxis().pixelOf(10) - chart.bottomAxis().pixelOf(0);
    const QPoint from(int(chart.bottomAxis().pixelOf(50)), y);
    // A right press sets the resize cursor, the move pans the axis, and the release unsets the
    // cursor.
    const auto drag = [&](int dx) {
        sendMouse(chart, QEvent::MouseButtonPress, Qt::RightButton, Qt::RightButton, from);
        EXPECT_EQ(chart.viewport()->cursor().shape(), Qt::SizeHorCursor);
        sendMouse(chart, QEvent::MouseMove, Qt::NoButton, Qt::RightButton, from + QPoint(dx, 0));
        sendMouse(chart, QEvent::MouseButtonRelease, Qt::RightButton, Qt::NoButton, from + QPoint(dx, 0));
        EXPECT_FALSE(chart.viewport()->testAttribute(Qt::WA_SetCursor));
    };
    // Dragging right from a minimum of -1 would reach -11 but stops at -1. Dragging left then
    // moves to -1 + 10 = 9, with 0.5 allowed for pixel rounding.
    drag(int(tenTones)); // towards lower tones: past -1
    EXPECT_DOUBLE_EQ(chart.bottomAxis().minimum(), -1);
    drag(-int(tenTones));
    EXPECT_NEAR(chart.bottomAxis().minimum(), 9, 0.5);
    w->btn_all->click();  // full view, -1 .. 260
    drag(-int(tenTones)); // towards higher tones: past 260
    EXPECT_DOUBLE_EQ(chart.bottomAxis().maximum(), 260);
}

// The asker stands in for the file dialog: it gets the proposed name, may change the filter index,
// and an empty answer means cancel. The Bianh number is read when the save runs, so "a/b" is
// proposed as "ab".
TEST_F(AdslWindowTest, SaveProposesANameAndTakesTheFormatFromTheLastDot)
{
    QTemporaryDir dir;
    // A directory with a dot in its name shows that only the file name's last dot picks the
    // format.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("d.x")));
    QString proposed;
    QString answer;
    ParamWindow::setSaveNameAsker([&](QWidget*, const QString& name, int& filterIndex) {
        proposed = name;
        filterIndex = 1;
        return answer;
    });
    auto w = openQv4740(Qv4740Record());
    w->pgc_graph->setCurrentIndex(0);
    TPublicInfo.Bianh = QStringLiteral("a/b");
    w->saveFilterIndex = 2;
    // The filter proposes .EMF, but the answer ends in .bmp, so a bitmap starting with "BM" is
    // written.
    answer = dir.filePath(QStringLiteral("d.x/chart.bmp"));
    w->btn_save_graph->click();
    EXPECT_EQ(proposed, S("QV4740_ab_子信道SNR图.EMF"));
    QFile bmp(answer);
    ASSERT_TRUE(bmp.open(QIODevice::ReadOnly));
    EXPECT_EQ(bmp.read(2), QByteArray("BM"));
    EXPECT_EQ(w->saveFilterIndex, 1) << "the dialog's choice is kept";

    w->pgc_graph->setCurrentIndex(1);
    answer = dir.filePath(QStringLiteral("bits.emf"));
    w->btn_save_graph->click();
    // The filter index 1 kept from the last save now proposes .bmp, while the .emf answer writes
    // an EMF whose signature is at bytes 40 to 43.
    EXPECT_EQ(proposed, S("QV4740_ab_子信道比特图.bmp"));
    QFile emf(answer);
    ASSERT_TRUE(emf.open(QIODevice::ReadOnly));
    EXPECT_EQ(emf.read(44).mid(40), QByteArray(" EMF"));

    // Cancel saves nothing; a file that cannot be written is reported.
    answer.clear();
    w->btn_save_graph->click();
    EXPECT_TRUE(messages.shown.empty());
    // The directory does not exist, so the save fails and exactly one message reports it.
    answer = dir.filePath(QStringLiteral("missing/chart.bmp"));
    w->btn_save_graph->click();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].text.startsWith(S("Не удалось сохранить файл")))
        << messages.shown[0].text.toStdString();
}

TEST_F(AdslWindowTest, PrintAsksFirstAndReportsAMissingPrinter)
{
    int printers = 0;
    QTemporaryDir dir;
    QString target; // empty: no default printer
    // A null printer stands for having no default printer; otherwise the output goes to a PDF
    // file.
    ParamWindow::setPrinterFactory([&] {
        ++printers;
        if (target.isEmpty())
            return std::unique_ptr<QPrinter>();
        auto p = std::make_unique<QPrinter>();
        p->setOutputFormat(QPrinter::PdfFormat);
        p->setOutputFileName(target);
        return p;
    });
    auto w = openQv4740(Qv4740Record());
    // Answering Cancel to the question stops before any printer is requested.
    messages.answers.push_back(qv::IdCancel);
    w->btn_print->click();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, S("Вы уверены в Печать?"));
    EXPECT_EQ(messages.shown[0].caption, S("Напришивается подсказка"));
    EXPECT_EQ(messages.shown[0].flags, 33u);
    EXPECT_EQ(printers, 0);

    // With no queued answer the question lets printing go on, as the factory call shows, and the
    // missing printer is then reported.
    w->btn_print->click();
    EXPECT_EQ(printers, 1);
    ASSERT_EQ(messages.shown.size(), 3u);
    EXPECT_EQ(messages.shown[2].text, S("Не выбран принтер по умолчанию."));
    EXPECT_EQ(messages.shown[2].flags, 65u);

    target = dir.filePath(QStringLiteral("snr.pdf"));
    w->btn_print->click();
    EXPECT_EQ(printers, 2);
    // With a printer available, the question is the only new message, and the output file starts
    // with "%PDF".
    EXPECT_EQ(messages.shown.size(), 4u) << "only the question";
    QFile pdf(target);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_EQ(pdf.read(4), QByteArray("%PDF"));
}

TEST_F(AdslWindowTest, TheProgramOpensItForAdslRecords)
{
    // The window is registered under its class name in the program's list of detail windows.
    EXPECT_TRUE(ProgramDetailWindows().has(QStringLiteral("TDetail_QV4740_ParamFrm")));
}

} // namespace
