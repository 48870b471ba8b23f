// The FSK and data-channel error-test detail windows over a filled current
// record, offscreen.
#include "Detail_QV4750_DataTD.h"
#include "Detail_QV4750_FSK.h"

#include "tc_detail_fixture.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <vector>

namespace {

// Fixture over the detail-record globals; each test fills TPublicInfo, TSetInfo and the result
// records, then opens a window on them.
class ErrorTestDetail : public tctest::DetailRecordTest {
  protected:
    // Fills the set values the windows show, with the function text and synchronous/asynchronous
    // mode given per test; the start bit is never filled, so the window must supply it itself.
    void fill(const QString& function, const QString& mode)
    {
        TPublicInfo.record_name = QStringLiteral("REC");
        TSetInfo.function_type = function;
        TSetInfo.sync_async_mode = mode;
        TSetInfo.pkt_stop_bit = QStringLiteral("1.5位");
        TSetInfo.pkt_data_len = QStringLiteral("8位");
        TSetInfo.pkt_parity = QStringLiteral("无");
        TSetInfo.PBRS_Stand = QStringLiteral("O.151");
        TSetInfo.Level = QStringLiteral("-10dBm");
        TSetInfo.Fsk_Stand = QStringLiteral("V.23");
        TSetInfo.center_frq = QStringLiteral("0");
        TSetInfo.tiaozp_frq = QStringLiteral("0");
        TBasicAnalyse.avg_error_rate = QStringLiteral("1.0000E-0005");
        TWanrnSecond.pattern_loss = QStringLiteral("3");
        TDianPing.Level = QStringLiteral("-12.5dBm");
        TG821Analyse.Unava_Rate = QStringLiteral("0.500%");
    }
    // Text of the named label; the label must exist, because the result of findChild is used
    // without a check.
    static QString text(QWidget& w, const char* name)
    {
        return w.findChild<QLabel*>(QString::fromLatin1(name))->text();
    }
    // isVisibleTo(&w) answers for the window's own visibility state, so a row counts as shown even
    // offscreen.
    static bool shown(QWidget& w, const char* name)
    {
        return w.findChild<QLabel*>(QString::fromLatin1(name))->isVisibleTo(&w);
    }
};

// Caption and value labels of the four asynchronous-frame rows of the FSK window, caption first.
const char* const kFskAsync[] = {"lbl1_s_pkt_Start_bit", "txt1_s_pkt_Start_bit", "lbl1_s_pkt_stop_bit",
                                 "txt1_s_pkt_stop_bit",  "lbl1_s_pkt_data_len",  "txt1_s_pkt_data_len",
                                 "lbl1_s_pkt_parity",    "txt1_s_pkt_parity"};
// The same eight labels of the data-channel window; its names differ in prefix and in
// "Pkt_Data_len", and are used exactly as the window names them.
const char* const kDataAsync[] = {"lbl2_s_pkt_Start_bit", "txt2_s_pkt_Start_bit", "lbl2_s_pkt_stop_bit",
                                  "txt2_s_pkt_stop_bit",  "lbl2_s_Pkt_Data_len",  "txt2_s_Pkt_Data_len",
                                  "lbl2_s_pkt_parity",    "txt2_s_pkt_parity"};

} // namespace

TEST_F(ErrorTestDetail, FskWindowShowsTheLoadersTextsAndTheAsynchronousRowsOnlyWhenAsynchronous)
{
    // The mode carries surrounding blanks, so the asynchronous rows showing below means the window
    // matches the mode after trimming.
    fill(QStringLiteral("FSK误码测试"), QStringLiteral(" 异步 "));
    // Machine type 37 gives the "QV4750 " title prefix; the bracketed number comes from the
    // fixture's record.
    MachineType = 37;
    const auto w = open<TDetail_QV4750_FSKFrm>();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("QV4750 FSK误码测试明细[20050430001]"));
    for (const char* name : kFskAsync)
        EXPECT_TRUE(shown(*w, name)) << name;
    // The start bit reads "1" although fill never sets it.
    EXPECT_EQ(text(*w, "txt1_s_pkt_Start_bit"), QStringLiteral("1"));
    EXPECT_EQ(text(*w, "txt1_s_pkt_stop_bit"), QStringLiteral("1.5位"));
    EXPECT_EQ(text(*w, "lbl1_s_pkt_stop_bit"), QStringLiteral("停 止 位："));
    EXPECT_EQ(text(*w, "txt1_r_center_frq"), QStringLiteral("0"));
    EXPECT_EQ(text(*w, "txt1_r_tiaozp_frq"), QStringLiteral("0"));
    EXPECT_EQ(text(*w, "txt1_s_level"), QStringLiteral("-10dBm"));
    EXPECT_EQ(text(*w, "txt1_r_level"), QStringLiteral("-12.5dBm"));
    EXPECT_EQ(text(*w, "txt1_r_avg_error_rate"), QStringLiteral("1.0000E-0005"));
    EXPECT_EQ(text(*w, "txt1_r_pattern_loss"), QStringLiteral("3"));
    EXPECT_EQ(text(*w, "txt1_r_unava_rate"), QStringLiteral("0.500%"));
    EXPECT_EQ(text(*w, "txt1_c_PBRS_Stand"), QStringLiteral("O.151"));

    // Synchronous: the eight labels hide, their values stay cleared.
    TSetInfo.sync_async_mode = QStringLiteral("同步");
    // Clearing, then filling, shows the record again under the changed mode.
    w->ClearValues();
    w->ShowRecord();
    for (const char* name : kFskAsync)
        EXPECT_FALSE(shown(*w, name)) << name;
    // The stop bit stays empty because the clearing emptied it and the synchronous filling does
    // not set it.
    EXPECT_EQ(text(*w, "txt1_s_pkt_stop_bit"), QString());
    // The levels and PRBS standard are kept through the clearing.
    w->ClearValues();
    // The level survives ClearValues, while the pattern loss is emptied.
    EXPECT_EQ(text(*w, "txt1_r_level"), QStringLiteral("-12.5dBm"));
    EXPECT_EQ(text(*w, "txt1_r_pattern_loss"), QString());

    // The print button has no action, so the window stays open.
    w->btnprint->click();
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(w->btnreport->isEnabled());
    // Escape closes the window.
    QTest::keyClick(w.get(), Qt::Key_Escape);
    EXPECT_FALSE(w->isVisible());
}

TEST_F(ErrorTestDetail, DataWindowHasNoFskRowsAndItsOwnCaptions)
{
    bool reported = false;
    // The report routine records only whether it received a non-null owner widget.
    SetTelecontrolReportRoutine(TelecontrolReport::QV4750,
                                [&](QWidget* owner) { reported = owner != nullptr; });
    fill(QStringLiteral("数据通道测试"), QStringLiteral("同步"));
    struct Case {
        int machine;
        const char* word;
    };
    // Machine types 37, 21 and an unlisted 99; the last gives a title with no model prefix.
    for (const Case& c : {Case{37, "QV4750 "}, Case{21, "QV4755 "}, Case{99, ""}}) {
        MachineType = std::uint8_t(c.machine);
        // A fresh window per case, so each click sequence starts from an open window.
        const auto w = open<TDetail_QV4750_DataTDFrm>();
        EXPECT_EQ(w->windowTitle(),
                  QString::fromUtf8(c.word) + QStringLiteral("数据通道测试明细[20050430001]"));
        for (const char* name : kDataAsync)
            EXPECT_FALSE(shown(*w, name)) << name;
        // These FSK-only labels do not exist in the data window.
        for (const char* name : {"txt1_s_level", "txt2_s_level", "txt2_r_center_frq", "txt2_r_level"})
            EXPECT_EQ(w->findChild<QLabel*>(QString::fromLatin1(name)), nullptr) << name;
        // This window's stop-bit caption is spaced differently from the FSK window's.
        EXPECT_EQ(text(*w, "lbl2_s_pkt_stop_bit"), QStringLiteral("停 止 位 ："));
        EXPECT_EQ(text(*w, "txt2_r_unava_rate"), QStringLiteral("0.500%"));
        // ToolButton1 reports, ToolButton2 leaves the window open and ToolButton3 closes it.
        w->ToolButton1->click();
        EXPECT_TRUE(reported);
        w->ToolButton2->click();
        EXPECT_TRUE(w->isVisible());
        w->ToolButton3->click();
        EXPECT_FALSE(w->isVisible());
    }
}

TEST_F(ErrorTestDetail, SettingsRowsCloseUpWhereTheAsynchronousRowsAreHidden)
{
    // The shown captions and values of the settings group fill its grid's
    // cells in order, line by line, without an empty cell between them.
    const auto cellsInOrder = [](TErrorTestDetailWindow& w) {
        // Fails the test when the settings group has no grid layout.
        auto* grid = qobject_cast<QGridLayout*>(w.settingsGroup->layout());
        EXPECT_NE(grid, nullptr);
        if (!grid)
            return false;
        std::vector<int> cells;
        for (int i = 0; i < grid->count(); ++i) {
            QWidget* widget = grid->itemAt(i)->widget();
            // Skips non-widget items and hidden labels, so only shown rows count.
            if (!widget || widget->isHidden())
                continue;
            int row = 0, column = 0, rows = 0, columns = 0;
            grid->getItemPosition(i, &row, &column, &rows, &columns);
            // Linear cell index: with four columns, row 1 column 2 gives 6.
            cells.push_back(row * grid->columnCount() + column);
        }
        // After sorting, the cells must be exactly 0, 1, 2 and onward, so any gap before a later
        // label fails the check.
        std::sort(cells.begin(), cells.end());
        for (std::size_t i = 0; i < cells.size(); ++i)
            if (cells[i] != int(i))
                return false;
        // An empty grid fails rather than passes.
        return !cells.empty();
    };
    // Returns the caption in the cell right of the named value label, or an empty string when that
    // cell is empty or holds no label.
    const auto captionBeside = [](TErrorTestDetailWindow& w, const char* value) {
        // The static_cast relies on cellsInOrder having already checked the layout.
        auto* grid = static_cast<QGridLayout*>(w.settingsGroup->layout());
        int row = 0, column = 0, rows = 0, columns = 0;
        grid->getItemPosition(grid->indexOf(w.label(value)), &row, &column, &rows, &columns);
        QLayoutItem* next = grid->itemAtPosition(row, column + 1);
        auto* label = next ? qobject_cast<QLabel*>(next->widget()) : nullptr;
        return label ? label->text() : QString();
    };

    fill(QStringLiteral("数据通道测试"), QStringLiteral("同步"));
    const auto data = open<TDetail_QV4750_DataTDFrm>();
    EXPECT_TRUE(cellsInOrder(*data));
    // "测试图案：" follows the mode straight away.
    EXPECT_EQ(captionBeside(*data, "txt2_s_sync_async_mode"), QStringLiteral("测试图案："));

    // Asynchronous again: the start-bit caption now follows the mode, so the rows have moved apart
    // to fit the shown asynchronous rows.
    TSetInfo.sync_async_mode = QStringLiteral("异步");
    data->ClearValues();
    data->ShowRecord();
    EXPECT_TRUE(cellsInOrder(*data));
    EXPECT_EQ(captionBeside(*data, "txt2_s_sync_async_mode"), QStringLiteral("起 始 位："));

    // The FSK window closes up the same way in synchronous mode.
    fill(QStringLiteral("FSK误码测试"), QStringLiteral("同步"));
    const auto fsk = open<TDetail_QV4750_FSKFrm>();
    EXPECT_TRUE(cellsInOrder(*fsk));
    EXPECT_EQ(captionBeside(*fsk, "txt1_s_sync_async_mode"), QStringLiteral("测试图案："));
}
