// The PCM tester's E1 window, offscreen, its controls found by name.
#include "DataFunc.h"
#include "Detail_QV4710_E1.h"
#include "U_ShowStatus.h"
#include "detail_report_hook.h"
#include "detail_windows.h"
#include "u_dataview.h"
#include "utf8_text.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>

#include <memory>

#include <gtest/gtest.h>

namespace {

using PcmWindow = TDetail_QV4710_E1Frm;

class PcmE1WindowTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        savedLanguage_ = LanguageName;
        LanguageName = QStringLiteral("ENGLISH");
        // The window reports progress through the global ShowStatusFrm, so it points at the
        // fixture's own form, which outlives every window.
        ShowStatusFrm = progress_.get();
        TPublicInfo.model_name = QStringLiteral("QV4710");
        TPublicInfo.Bianh = QStringLiteral("12");
        TPublicInfo.machine_type = 100;
        TPublicInfo.record_name = QStringLiteral("e1 line");
        TPublicInfo.start_time = QStringLiteral("2026-01-02 10:00:00");
        TPublicInfo.stop_time = QStringLiteral("2026-01-02 10:15:00");
        TPublicInfo.test_duration = QStringLiteral("900");
        // The hook stores a copy of TShareData for each report and captures this. TearDown clears
        // it so that no later report can reach a destroyed fixture.
        SetGenericReportRoutine([this] { reported.push_back(TShareData); });
        dv::TStr_4710_result& r = TStr_4710_result;
        r = {};
        r.test_funciotn = 8;
        r.es_frame = 1;
        r.es_test_Pattern = 5;
        // There is one character per slot, 32 in all: on tx, slot 0 is '0' and the other 31 are
        // '1', and every rx slot is '0'.
        r.es_tx_slot = QStringLiteral("0") + QString(31, u'1');
        r.es_rx_slot = QString(32, u'0');
    }
    void TearDown() override
    {
        // The window is destroyed first, while the report hook, status form and shared records it
        // was opened with are still set.
        window.reset();
        SetGenericReportRoutine({});
        ShowStatusFrm = nullptr;
        LanguageName = savedLanguage_;
        dv::ClearRecord(TPublicInfo);
        TStr_4710_result = {};
        dv::ClearRecord(TSetInfo);
        ClearShareData();
    }

    PcmWindow& open()
    {
        // The new window is built before the unique_ptr assignment destroys the previous one, so
        // each open() reads the result record as it stands now.
        window = std::make_unique<PcmWindow>();
        window->show();
        return *window;
    }
    QString text(const char* name) const { return window->label(name)->text(); }
    bool shown(const char* name) const { return !window->label(name)->isHidden(); }
    QString cell(int row, int col) const { return window->slotgrid->item(row, col)->text(); }
    int warningRow(const char* name) const
    {
        int row = -1, col = 0, rowSpan = 0, colSpan = 0;
        QGridLayout* g = window->warningGrid;
        const int index = g->indexOf(window->label(name));
        // A label outside warningGrid gives -1 rather than a row.
        if (index < 0)
            return -1;
        g->getItemPosition(index, &row, &col, &rowSpan, &colSpan);
        return row;
    }

    QString savedLanguage_;
    std::unique_ptr<TShowStatusFrm> progress_ = std::make_unique<TShowStatusFrm>();
    std::vector<dv::TShareData> reported;
    std::unique_ptr<PcmWindow> window;
};

TEST_F(PcmE1WindowTest, RegisteredForTheE1FunctionAndNamedE1)
{
    EXPECT_TRUE(ProgramDetailWindows().has(QStringLiteral("TDetail_QV4710_E1Frm")));
    open();
    EXPECT_EQ(TStr_4710_result.function_name, S("Е1"));
    EXPECT_EQ(TSetInfo.function_type, S("Е1"));
    EXPECT_EQ(window->windowTitle(), S("QV4710 Детали записи [12]"));
    EXPECT_EQ(text("txt_Record_Name"), QStringLiteral("e1 line"));
    EXPECT_EQ(text("txtr_test_seconds"), QStringLiteral("900"));
    EXPECT_EQ(progress_->ProgressBar->value(), 100);
}

TEST_F(PcmE1WindowTest, SlotMapFillsTheGridAndBandwidths)
{
    TStr_4710_result.es_frame = 0;
    open();
    EXPECT_EQ(cell(0, 0), QStringLiteral("0"));
    EXPECT_EQ(cell(0, 31), QStringLiteral("31"));
    EXPECT_EQ(cell(1, 0), QStringLiteral("F"));
    EXPECT_EQ(cell(2, 0), QStringLiteral("F"));
    EXPECT_EQ(cell(1, 16), QStringLiteral("S"));
    EXPECT_EQ(cell(2, 16), QStringLiteral("S"));
    // A '1' shows as "*" and a '0' as ".". In frame 0, slot 16 is marked S and is not counted, so
    // tx has 31 − 1 = 30 slots of 64K.
    EXPECT_EQ(cell(1, 5), QStringLiteral("*"));
    EXPECT_EQ(cell(2, 5), QStringLiteral("."));
    EXPECT_EQ(text("lbl_tx_b"), QStringLiteral("30*64K"));
    EXPECT_EQ(text("lbl_rx_b"), QStringLiteral("0*64K"));

    TStr_4710_result.es_frame = 2;
    open();
    // In frame 2, slot 16 carries data too, so tx counts all 31 of its ones.
    EXPECT_EQ(cell(1, 16), QStringLiteral("*"));
    EXPECT_EQ(text("lbl_tx_b"), QStringLiteral("31*64K"));
}

TEST_F(PcmE1WindowTest, ShortSlotTextLeavesTheFormTexts)
{
    const PcmWindow blank;
    // The tx text is one character short of 32, and with it the window leaves every cell and both
    // bandwidth labels as the comparison window has them.
    TStr_4710_result.es_tx_slot = QString(31, u'1');
    open();
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 32; ++col)
            EXPECT_EQ(cell(row, col), blank.slotgrid->item(row, col)->text()) << row << "," << col;
    EXPECT_EQ(text("lbl_tx_b"), blank.label("lbl_tx_b")->text());
    EXPECT_EQ(text("lbl_rx_b"), blank.label("lbl_rx_b")->text());
}

TEST_F(PcmE1WindowTest, PatternExtrasShowAndFillTheirReportSlots)
{
    struct Case {
        int pattern;
        int polarity;
        int repeat;
        bool word;
        bool prbs;
        const char* label1;
        const char* value1;
        const char* standard;
        int count;
    };
    // Pattern 5 adds nothing and gives 18 report texts, patterns 1 and 0 add both the polarity
    // pair and the PRBS pair for 22, and pattern 8 adds only its word pair for 20.
    const Case cases[] = {
        {5, 0, 0, false, false, "", "", "", 18},
        {1, 0, 0, true, true, "Полярность:", "Inverted", "МСЭ-Т", 22},
        {0, 0, 0, true, true, "Полярность:", "Inverted", "не соответствует МСЭ-Т", 22},
        {8, 0, 255, true, false, "Правка (0х):", "0xFF", "", 20},
    };
    for (const Case& c : cases) {
        // Each open() fills TShareData, so it is cleared first and each case counts only its own
        // texts.
        ClearShareData();
        TStr_4710_result.es_test_Pattern = c.pattern;
        TStr_4710_result.es_Pattern_type = c.polarity;
        TStr_4710_result.es_repeat = c.repeat;
        open();
        EXPECT_EQ(TShareData.count, c.count) << c.pattern;
        EXPECT_EQ(shown("lbl1"), c.word) << c.pattern;
        EXPECT_EQ(shown("lblv1"), c.word) << c.pattern;
        EXPECT_EQ(shown("lbl_PRBS"), c.prbs) << c.pattern;
        EXPECT_EQ(shown("lblv_PRBS"), c.prbs) << c.pattern;
        if (c.word) {
            EXPECT_EQ(text("lbl1"), S(c.label1));
            EXPECT_EQ(text("lblv1"), S(c.value1));
            EXPECT_EQ(TShareData.texts[18], S(c.label1));
            EXPECT_EQ(TShareData.texts[19], S(c.value1));
        }
        if (c.prbs) {
            EXPECT_EQ(text("lblv_PRBS"), S(c.standard));
            EXPECT_EQ(TShareData.texts[20], text("lbl_PRBS"));
            EXPECT_EQ(TShareData.texts[21], S(c.standard));
        } else {
            EXPECT_TRUE(TShareData.texts[20].isEmpty()) << c.pattern;
        }
    }
}

TEST_F(PcmE1WindowTest, UnframedSignalDropsTheSlotPanelAndFramePages)
{
    TStr_4710_result.es_frame = 1;
    open();
    // The framed sizes are taken from a fresh window so the unframed one can be measured against
    // them.
    const int framedHeight = window->height();
    const int framedSettings = window->grp_setupinfo->height();
    for (int k = 0; k < 5; ++k)
        EXPECT_TRUE(window->pgc_base->isTabVisible(k)) << k;

    TStr_4710_result.es_frame = 4;
    open();
    EXPECT_TRUE(window->pnlslot->isHidden());
    // Hiding the slot panel takes 92 pixels off both the window and the settings group.
    EXPECT_EQ(window->height(), framedHeight - 92);
    EXPECT_EQ(window->grp_setupinfo->height(), framedSettings - 92);
    EXPECT_TRUE(window->pgc_base->documentMode());
    for (int k = 0; k < 5; ++k)
        EXPECT_FALSE(window->pgc_base->isTabVisible(k)) << k;
    for (const char* name : {"lblv_RM_ALM", "lblv_FRAME_LS", "lblv_RM_MF_ALM", "lblv_CAS_MF_LS", "lblv_CRC_MF_LS",
                             "lbl_RM_ALM", "lbl_FRAME_LS", "lbl_RM_MF_ALM", "lbl_CAS_MF_LS", "lbl_CRC_MF_LS"})
        EXPECT_FALSE(shown(name)) << name;
    for (const char* name : {"lblv_Signal_Loss", "lblv_pattern_loss", "lblv_AIS"})
        EXPECT_TRUE(shown(name)) << name;
    EXPECT_EQ(text("lblv_frame"), S("Бесфрэймовый"));
}

TEST_F(PcmE1WindowTest, FramedLayoutsHideAndMoveTheirPairs)
{
    TStr_4710_result.es_frame = 0;
    open();
    EXPECT_FALSE(window->pgc_base->isTabVisible(3));
    EXPECT_FALSE(window->pgc_base->isTabVisible(4));
    EXPECT_TRUE(window->pgc_base->isTabVisible(2));
    EXPECT_FALSE(shown("lblv_CRC_MF_LS"));
    EXPECT_FALSE(shown("lbl_CRC_MF_LS"));
    EXPECT_TRUE(shown("lblv_CAS_MF_LS"));
    EXPECT_TRUE(window->pnlslot->isVisibleTo(window.get()));
    EXPECT_EQ(text("lblv_frame"), QStringLiteral("PCM30"));

    const int remoteMfRow = warningRow("lbl_RM_MF_ALM");
    TStr_4710_result.es_frame = 2;
    open();
    // In frame 2, the CRC pair moves into the row the remote multiframe alarm held in frame 0,
    // while that pair and the CAS value are hidden.
    EXPECT_EQ(warningRow("lbl_CRC_MF_LS"), remoteMfRow);
    EXPECT_EQ(warningRow("lblv_CRC_MF_LS"), remoteMfRow);
    EXPECT_TRUE(shown("lblv_CRC_MF_LS"));
    EXPECT_FALSE(shown("lblv_RM_MF_ALM"));
    EXPECT_FALSE(shown("lblv_CAS_MF_LS"));
    for (int k = 0; k < 5; ++k)
        EXPECT_TRUE(window->pgc_base->isTabVisible(k)) << k;
}

TEST_F(PcmE1WindowTest, ValuesAreFormatted)
{
    dv::TStr_4710_result& r = TStr_4710_result;
    r.er_Line_frq = 2048000;
    r.er_Line_frq_dif = 3.6;
    r.eR_Es_Rate = 0.25;
    r.eR_Es = 7;
    r.er_total_bits = 1234567890123;
    r.er_total_bits4 = 42;
    r.er_cur_error_rate = 0;
    r.er_efs2 = 5;
    r.er_ais = 3;
    open();
    // The frequency is an integer with " Hz", a positive deviation has three decimals, the rate is
    // scaled by 100 with three decimals and "%", and a 13-digit bit count is printed in full.
    EXPECT_EQ(text("lblv_Line_frq"), QStringLiteral("2048000 Hz"));
    EXPECT_EQ(text("lblv_Line_frq_dif"), QStringLiteral("3.600 PPM"));
    EXPECT_EQ(text("lblv_es_rate"), QStringLiteral("25.000%"));
    EXPECT_EQ(text("lblv_es"), QStringLiteral("7"));
    EXPECT_EQ(text("lblv_total_bits"), QStringLiteral("1234567890123"));
    EXPECT_EQ(text("lblv_total_bits4"), QStringLiteral("42"));
    EXPECT_EQ(text("lblv_cur_error_rate"), QStringLiteral("0"));
    EXPECT_EQ(text("lblv_efs2"), QStringLiteral("5"));
    EXPECT_EQ(text("lblv_AIS"), QStringLiteral("3"));
    EXPECT_FALSE(shown("lblv_signal_level"));

    r.er_Line_frq_dif = -2.5;
    open();
    // A negative deviation switches to exponent notation.
    EXPECT_EQ(text("lblv_Line_frq_dif"), QStringLiteral("-2.500E+000 PPM"));
}

TEST_F(PcmE1WindowTest, ReportTakesTheCaptionsAndClosingEmptiesThem)
{
    TStr_4710_result.es_test_Pattern = 8;
    TStr_4710_result.es_repeat = 255;
    // The report button calls the generic report hook once, with 20 texts that pair each caption
    // with its value.
    open().btnreport->click();
    ASSERT_EQ(reported.size(), 1u);
    const dv::TShareData& d = reported[0];
    EXPECT_EQ(d.count, 20);
    EXPECT_EQ(d.texts[0], text("lblTest_start_time"));
    EXPECT_EQ(d.texts[1], QStringLiteral("2026-01-02 10:00:00"));
    EXPECT_EQ(d.texts[3], QStringLiteral("2026-01-02 10:15:00"));
    EXPECT_EQ(d.texts[5], QStringLiteral("900"));
    EXPECT_EQ(d.texts[10], S("帧 类 型："));
    EXPECT_EQ(d.texts[11], QStringLiteral("PCM30CRC"));
    EXPECT_EQ(d.texts[16], text("lbl_test_pattern"));
    EXPECT_EQ(d.texts[17], QStringLiteral("32Bit"));
    EXPECT_EQ(d.texts[19], QStringLiteral("0xFF"));
    EXPECT_EQ(text("lbl_frame"), S("帧  类  型："));

    window->close();
    // Closing the window resets TShareData to its default.
    EXPECT_EQ(TShareData, dv::TShareData{});
}

} // namespace
