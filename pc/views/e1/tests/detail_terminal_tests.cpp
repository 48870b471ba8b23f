// The termination detail window, offscreen, its controls found by name.
#include "Detail_QV4830_TERMINAL.h"
#include "detail_windows.h"
#include "e1_record_fixture.h"
#include "e1_report_routines.h"
#include "message_box.h"
#include "utf8_text.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>

#include <memory>

#include <gtest/gtest.h>

namespace {

using e1_fixture::E1Record;
using TerminalWindow = TDetail_QV4830_TERMINALFrm;

// Each test gets a temporary database and a message handler that records texts instead of showing
// boxes. Helpers look up the window's controls by object name.
class TerminalWindowTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        // Every message request is answered with IdOk, so no box blocks a test. The handler also
        // records the override cursor at that moment, or the arrow when none is set, so a test can
        // check the cursor shown while the window fills.
        qv::setMessageHandler([this](const qv::MessageRequest& r) {
            messages.push_back(r.text);
            const QCursor* cursor = QApplication::overrideCursor();
            cursorDuringMessage = cursor ? cursor->shape() : Qt::ArrowCursor;
            return int(qv::IdOk);
        });
    }
    void TearDown() override
    {
        // Clearing the Terminal report routine, the handler and the view means the next test
        // starts without a dispatcher, handler or record left over from this one.
        SetE1ReportRoutine(E1Report::Terminal, {});
        qv::setMessageHandler({});
        e1_fixture::ClearView();
    }

    // Loads the record and shows a new window for it.
    std::unique_ptr<TerminalWindow> open(const E1Record& record)
    {
        // Loading comes first because the window fills its controls from the view when it is
        // shown. Tests that must change TPublicInfo.machine_type after loading call load() and
        // show() separately instead.
        record.load();
        return show();
    }
    std::unique_ptr<TerminalWindow> show()
    {
        // The window is created without loading anything, so it shows whatever the view holds
        // right now. The caller owns it, and it is destroyed with the returned pointer.
        auto w = std::make_unique<TerminalWindow>();
        w->show();
        return w;
    }
    static QString text(const TerminalWindow& w, const char* name)
    {
        const auto* l = w.findChild<QLabel*>(QString::fromLatin1(name));
        // A missing label records a failure naming the object, but the helper still returns an
        // empty string, so the test goes on comparing.
        EXPECT_NE(l, nullptr) << name;
        return l ? l->text() : QString();
    }
    static bool shown(const TerminalWindow& w, const char* name)
    {
        const auto* c = w.findChild<QWidget*>(QString::fromLatin1(name));
        EXPECT_NE(c, nullptr) << name;
        // isHidden is used instead of isVisible because it reports only the control's own hidden
        // flag. A cell on a sheet that is not current is not hidden, so it counts as shown here.
        return c && !c->isHidden();
    }
    static QString slot(const TerminalWindow& w, int row, int column)
    {
        // Row 0 of slotGrid holds the timeslot numbers, and rows 1 and 2 hold one mark per
        // timeslot (see TimeslotGrid).
        return w.findChild<QTableWidget*>(QStringLiteral("slotGrid"))->item(row, column)->text();
    }
    static QTabWidget* sheets(const TerminalWindow& w)
    {
        // The result sheets are tabs of PageControl1, indexed by kBasicSheet, kG826Sheet,
        // kM2100Sheet and kEventSheet.
        return w.findChild<QTabWidget*>(QStringLiteral("PageControl1"));
    }
    static QStringList labelTexts(const TerminalWindow& w)
    {
        // The texts of every label not explicitly hidden are gathered, so a test can assert that a
        // text appears in no control at all.
        QStringList texts;
        for (const QLabel* l : w.findChildren<QLabel*>())
            if (!l->isHidden())
                texts << l->text();
        return texts;
    }

    // addMasterResult rows give a record number a stored machine code, which the window looks up
    // in this database.
    e1_fixture::TempDatabase db;
    // Text of each message requested through the handler, in order.
    std::vector<QString> messages;
    // Cursor shape seen at the most recent message.
    Qt::CursorShape cursorDuringMessage = Qt::ArrowCursor;
};

// The expected values show that the fixture record gives each field its own name as text, so a
// mismatch reveals which field landed in which label.
TEST_F(TerminalWindowTest, CaptionAndEveryValueFromTheView)
{
    // With a Master_Result row for the record's number, the lookup succeeds, and the test expects
    // no message.
    db.addMasterResult(QStringLiteral("20240507001"), 40);
    const auto w = open(E1Record{}.withModel(S("QV4830")).withFunction(S("F")).withFrameType(2));
    // The title is the model, the function, a fixed caption and the record number in brackets.
    EXPECT_EQ(w->windowTitle(), S("QV4830 FДетали записи [20240507001]"));
    EXPECT_EQ(w->objectName(), S("Detail_QV4830_TERMINALFrm"));
    const struct {
        const char* label;
        const char* value;
    } cases[] = {
        {"txtrecord_Name", "record_Name"},
        {"txts_function_type", "F"},
        {"txtTest_start_time", "Test_start_time"},
        {"txtTest_stop_time", "Test_stop_time"},
        {"txtr_test_seconds", "r_test_seconds"},
        {"txts_line_interface1", "s_line_interface1"},
        {"txts_line_interface2", "s_line_interface2"},
        {"txts_frame_type", "s_frame_type"},
        {"txts_pattern", "s_pattern"},
        {"txts_polarity", "s_polarity"},
        {"txts_PRBS_Stand", "s_PRBS_Stand"},
        {"txts_insert_error_type", "s_insert_error_type"},
        {"txts_insert_error_mode", "s_insert_error_mode"},
        {"txts_insert_error_rate", "s_insert_error_rate"},
        {"txts_tx_clk_type", "s_tx_clk_type"},
        {"txts_Tx_clk_dif", "s_Tx_clk_dif"},
        {"txts_statistics_interval", "s_statistics_interval"},
        {"txts_slot_mode", "s_slot_mode"},
        {"txtr_es821", "es821"},
        {"txtr_Ses821", "Ses821"},
        {"txtr_Dm", "Dm"},
        {"txtr_Unava821", "Unava821"},
        {"txtr_Baies821", "Baies821"},
        {"txtr_Baises821", "Baises821"},
        {"txtr_Baidm", "Baidm"},
        {"txtr_Baiunava821", "Baiunava821"},
        {"txtr_es826", ""}, // G.826 only for unframed records
        {"txtr_Tx_es", "Tx_es"},
        {"txtr_Tx_ses", "Tx_ses"},
        {"txtr_Tx_unava", "Tx_unava"},
        {"txtr_Rx_es", "Rx_es"},
        {"txtr_Rx_ses", "Rx_ses"},
        {"txtr_Rx_unava", "Rx_unava"},
        {"txtr_Line_frq", "Line_frq"},
        {"txtr_Line_frq_dif", "Line_frq_dif"},
        {"txtr_signal_level", "signal_level"},
        {"txtr_signal_loss", "signal_loss"},
        {"txtr_ais", "ais"},
        {"txtr_pattern_loss", "pattern_loss"},
        {"txtr_Event_sum", "Event_sum"},
        {"txtr_Total_errors_BT", "Total_errors_BT"},
        // Rows fill top to bottom: PCM30CRC's E-bit counts sit in the fifth row.
        {"txtr_Avg_error_rate_CRC4", "Avg_error_rate_EBIT"},
        {"txtr_Avg_error_rate_EBIT", ""},
    };
    // Streaming the label name identifies which row failed.
    for (const auto& c : cases)
        EXPECT_EQ(text(*w, c.label), S(c.value)) << c.label;
    EXPECT_EQ(text(*w, "lblrecord_Name"), S("Имя записи:"));
    EXPECT_EQ(text(*w, "lblr_Event_sum"), S("Суссарное количество записей о событиях:"));
    EXPECT_EQ(sheets(*w)->currentIndex(), TerminalWindow::kBasicSheet);
    // The clock slip cell stays hidden for a framed record. For unframed records with pattern 4,
    // clock slip appears in the RM_ALM cell instead.
    EXPECT_FALSE(shown(*w, "lblr_clock_slip"));
    EXPECT_FALSE(shown(*w, "txtr_clock_slip"));
    EXPECT_TRUE(messages.empty());
}

TEST_F(TerminalWindowTest, AnEmptyViewShowsNoValueAtAll)
{
    // Clearing again before show ensures no earlier load leaks into this window.
    e1_fixture::ClearView();
    const auto w = show();
    int values = 0;
    for (const QLabel* l : w->findChildren<QLabel*>()) {
        // Only labels whose names start with txt are value labels; captions keep their fixed
        // texts.
        if (!l->objectName().startsWith(QLatin1String("txt")))
            continue;
        ++values;
        EXPECT_TRUE(l->text().isEmpty()) << l->objectName().toStdString();
    }
    // The lower bound makes sure the loop actually found the value labels. With no txt labels at
    // all, the loop would pass without checking anything.
    EXPECT_GE(values, 60);
    // With an empty view, the model, function and number are empty, which leaves the leading space
    // and empty brackets.
    EXPECT_EQ(w->windowTitle(), S(" Детали записи []"));
}

TEST_F(TerminalWindowTest, EscAndBackCloseTheWindow)
{
    const auto w = open(E1Record{});
    ASSERT_TRUE(w->isVisible());
    // An ordinary key must leave the window open, so closing is tied to Escape only.
    QKeyEvent other(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QApplication::sendEvent(w.get(), &other);
    EXPECT_TRUE(w->isVisible());
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(w.get(), &esc);
    EXPECT_FALSE(w->isVisible());

    // A second window is needed for the Back button, because the first one is now hidden.
    const auto back = show();
    auto* btnExit = back->findChild<QToolButton*>(QStringLiteral("btnExit"));
    ASSERT_NE(btnExit, nullptr);
    EXPECT_EQ(btnExit->text(), S("Назад"));
    btnExit->click();
    EXPECT_FALSE(back->isVisible());
}

TEST_F(TerminalWindowTest, ReportCallsTheTerminalDispatcherAndKeepsTheWindow)
{
    db.addMasterResult(QStringLiteral("20240507001"), 40);
    int calls = 0;
    bool openDuringReport = false;
    std::unique_ptr<TerminalWindow> w;
    // The routine records whether the window was still visible when it ran. w is declared before
    // the lambda and captured by reference, so the routine sees the window assigned later.
    SetE1ReportRoutine(E1Report::Terminal, [&] {
        ++calls;
        openDuringReport = w && w->isVisible();
    });
    E1Record{}.load();
    // The machine code is set between load and show so the window sees this value.
    TPublicInfo.machine_type = 40;
    w = show();
    auto* btnreport = w->findChild<QToolButton*>(QStringLiteral("btnreport"));
    ASSERT_NE(btnreport, nullptr);
    EXPECT_EQ(btnreport->text(), S("Отчет"));
    // The button is enabled here because a routine is filled in; the next test covers the empty
    // case.
    ASSERT_TRUE(btnreport->isEnabled());
    btnreport->click();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(openDuringReport);
    EXPECT_TRUE(w->isVisible());
}

TEST_F(TerminalWindowTest, ReportIsDisabledWhileNoDispatcherIsFilledIn)
{
    SetE1ReportRoutine(E1Report::Terminal, {});
    const auto w = open(E1Record{});
    EXPECT_FALSE(w->findChild<QToolButton*>(QStringLiteral("btnreport"))->isEnabled());
}

TEST_F(TerminalWindowTest, UnframedRecord)
{
    // Frame type 0 is the unframed case, and pattern 4 is the case where clock slip is shown.
    const auto w = open(E1Record{}.withFrameType(0).withPattern(4));
    QTabWidget* tabs = sheets(*w);
    // An unframed record shows the G.826 sheet and hides the M.2100 sheet, the reverse of the
    // framed cases in BasicRowsAndResultTabsByFrameType.
    EXPECT_TRUE(tabs->isTabVisible(TerminalWindow::kG826Sheet));
    EXPECT_FALSE(tabs->isTabVisible(TerminalWindow::kM2100Sheet));
    // Page 0 of Notebook1 is used without a timeslot grid; framed records switch to page 1.
    EXPECT_EQ(w->findChild<QStackedWidget*>(QStringLiteral("Notebook1"))->currentIndex(), 0);
    for (const char* name :
         {"lblslotbianh", "lbls_tx_slot", "lbls_rx_slot", "lbls_slot_mode", "txts_slot_mode"})
        EXPECT_FALSE(shown(*w, name)) << name;
    // Unframed rows shift up: BIT stays first, the second and fourth captions are empty, and the
    // code counts move into the third row.
    EXPECT_EQ(text(*w, "lblBT"), S("БИТ:"));
    EXPECT_EQ(text(*w, "lbl20"), QString());
    EXPECT_EQ(text(*w, "lblr_Eb"), S("EB:"));
    EXPECT_EQ(text(*w, "txtr_Eb"), S("Eb"));
    EXPECT_EQ(text(*w, "lblr_BBE"), S("BBE:"));
    EXPECT_EQ(text(*w, "txtr_BBE"), S("Bbe"));
    EXPECT_EQ(text(*w, "lbl23"), QString());
    EXPECT_EQ(text(*w, "txt23"), QString());
    // The code counts sit in the third row.
    EXPECT_EQ(text(*w, "lblFas"), S("КОД"));
    EXPECT_EQ(text(*w, "txtr_Total_errors_FAS"), S("Total_errors_CODE"));
    EXPECT_EQ(text(*w, "lblCode"), QString());
    EXPECT_EQ(text(*w, "txtr_es826"), S("es826"));
    EXPECT_EQ(text(*w, "txtr_Baiunava826"), S("Baiunava826"));
    EXPECT_EQ(text(*w, "txtr_Rx_unava"), S("Rx_unava"));
    // Clock slip of an unframed record, in the RM_ALM cell.
    EXPECT_EQ(text(*w, "lblr_RM_ALM"), S("Проскальзывание часов:"));
    EXPECT_EQ(text(*w, "txtr_RM_ALM"), S("clock_slip"));
}

TEST_F(TerminalWindowTest, BasicRowsAndResultTabsByFrameType)
{
    const struct {
        int frameType;
        // Each case gives the captions of the six basic rows, top to bottom, and whether the G.826
        // tab should be visible.
        const char* rows[6];
        bool g826;
    } cases[] = {
        {1, {"БИТ:", "FAS:", "КОД", "", "", ""}, false},
        {4, {"БИТ:", "FAS:", "КОД", "", "", ""}, false},
        {2, {"БИТ:", "FAS:", "КОД", "CRC4：", "E-BIT：", ""}, false},
        {3, {"БИТ:", "FAS:", "КОД", "CRC4：", "E-BIT：", ""}, false},
        {9, {"", "", "", "", "", ""}, false},
    };
    // Caption labels of the six basic rows, in display order.
    const char* rowCaptions[6] = {"lblBT", "lbl20", "lblFas", "lblCode", "lblCRC4", "lblE_BIT"};
    for (const auto& c : cases) {
        const auto w = open(E1Record{}.withFrameType(c.frameType));
        for (int r = 0; r < 6; ++r)
            EXPECT_EQ(text(*w, rowCaptions[r]), S(c.rows[r])) << c.frameType << " row " << r;
        EXPECT_EQ(sheets(*w)->isTabVisible(TerminalWindow::kG826Sheet), c.g826) << c.frameType;
        // The M.2100 sheet is visible for every framed type listed, including type 9, which fills
        // no rows.
        EXPECT_TRUE(sheets(*w)->isTabVisible(TerminalWindow::kM2100Sheet)) << c.frameType;
        // G.826 values are filled only for unframed records, so es826 stays empty here.
        EXPECT_EQ(text(*w, "txtr_es826"), QString()) << c.frameType;
        EXPECT_EQ(text(*w, "txtr_Tx_es"), S("Tx_es")) << c.frameType;
        if (c.frameType == 2) {
            // The fourth row (lblCode's controls) holds the CRC-4 counts, the fifth the E-bit counts.
            EXPECT_EQ(text(*w, "txtr_Total_errors_CODE"), S("Total_errors_CRC4"));
            EXPECT_EQ(text(*w, "lblr_Avg_error_rate_CRC4"), S("Средняя скорость:"));
            EXPECT_EQ(text(*w, "txtr_Efs_CRC4"), S("Efs_EBIT"));
            EXPECT_EQ(text(*w, "txtr_Efs_EBIT"), QString());
            EXPECT_EQ(text(*w, "lblr_Efs_EBIT"), QString());
        }
        // Type 9 fills no basic row, so even the BIT row's caption and value are empty.
        if (c.frameType == 9) {
            EXPECT_EQ(text(*w, "txtr_Total_errors_BT"), QString());
            EXPECT_EQ(text(*w, "lblr_Total_errors_BT"), QString());
        }
    }
}

TEST_F(TerminalWindowTest, TimeslotGrid)
{
    // One character per timeslot, 0 to 31; a dot marks an unused slot.
    const QString unused(32, u'.');
    QString tx = unused;
    tx[16] = u'*'; // position 17 of the map: timeslot 16
    // Frame type 1 with only timeslot 16 marked on transmit.
    const auto pcm30 = open(E1Record{}.withFrameType(1).withSlots(tx, unused));
    EXPECT_EQ(pcm30->findChild<QStackedWidget*>(QStringLiteral("Notebook1"))->currentIndex(), 1);
    for (const char* name :
         {"lblslotbianh", "lbls_tx_slot", "lbls_rx_slot", "lbls_slot_mode", "txts_slot_mode"})
        EXPECT_TRUE(shown(*pcm30, name)) << name;
    EXPECT_EQ(text(*pcm30, "lbls_tx_slot"), S("Таймслот передатчика:"));
    // Row 0 numbers the columns 0 to 31.
    EXPECT_EQ(slot(*pcm30, 0, 0), S("0"));
    EXPECT_EQ(slot(*pcm30, 0, 31), S("31"));
    // Timeslot 0 is marked F in both rows whatever the maps hold.
    EXPECT_EQ(slot(*pcm30, 1, 0), S("F"));
    EXPECT_EQ(slot(*pcm30, 2, 0), S("F"));
    EXPECT_EQ(slot(*pcm30, 1, 16), S("*"));
    // For frame type 1, the receive row shows S in timeslot 16 even though the receive map is all
    // dots. The transmit row keeps the map's asterisk.
    EXPECT_EQ(slot(*pcm30, 2, 16), S("S"));
    EXPECT_EQ(slot(*pcm30, 1, 5), S("."));

    // With frame type 3 and the fixture's default maps, timeslot 16 shows a dot in both rows, so
    // the S mark depends on frame type.
    const auto pcm31crc = open(E1Record{}.withFrameType(3));
    EXPECT_EQ(slot(*pcm31crc, 1, 0), S("F"));
    EXPECT_EQ(slot(*pcm31crc, 1, 16), S("."));
    EXPECT_EQ(slot(*pcm31crc, 2, 16), S("."));
}

TEST_F(TerminalWindowTest, PatternWordTakesTheMachineTypeFromTheDatabase)
{
    // Worked cases: stored code 39 gives the polarity caption for pattern 7 and the 32-bit word
    // for pattern 8. Code 14 gives the 16-bit word for pattern 7, and code 35 gives the 32-bit
    // word for pattern 8. With no row, code 0 applies: the 16-bit word for pattern 7 and polarity
    // for pattern 8.
    const struct {
        const char* bianh;
        int storedType; // -1: no Master_Result row
        int viewType;   // the view's own code, which the rule must not read
        int pattern;
        const char* caption;
        const char* value;
    } cases[] = {
        {"20240507039", 39, 14, 7, "Полярность:", "s_polarity"},
        {"20240507014", 14, 39, 7, "Изменить:", "s_pattern_16bit"},
        {"20240507139", 39, 14, 8, "Изменить:", "s_pattern_32bit"},
        {"20240507035", 35, 14, 8, "Изменить:", "s_pattern_32bit"},
        {"20240507999", -1, 39, 7, "Изменить:", "s_pattern_16bit"},
        {"20240507998", -1, 39, 8, "Полярность:", "s_polarity"},
    };
    for (const auto& c : cases) {
        // Only cases with a stored code get a Master_Result row, so the last two exercise the
        // missing-row path.
        if (c.storedType >= 0)
            db.addMasterResult(QString::fromLatin1(c.bianh), c.storedType);
        E1Record{}.withBianh(QString::fromLatin1(c.bianh)).withPattern(c.pattern).load();
        // The view's code is set after load and differs from the stored one. The outcome therefore
        // proves the window reads the database, not the view.
        TPublicInfo.machine_type = c.viewType;
        const auto w = show();
        EXPECT_EQ(text(*w, "lbls_polarity"), S(c.caption)) << c.bianh;
        EXPECT_EQ(text(*w, "txts_polarity"), S(c.value)) << c.bianh;
    }
    // A missing Master_Result row raises no message, unlike a missing connection in
    // ADatabaseFailureIsReportedAndTheRestIsShown.
    EXPECT_TRUE(messages.empty());
}

TEST_F(TerminalWindowTest, FrameAlarmCells)
{
    // With pattern 5, an unframed record shows clock slip nowhere, not even in the RM_ALM cell
    // used for pattern 4.
    const auto slip5 = open(E1Record{}.withFrameType(0).withPattern(5));
    EXPECT_FALSE(labelTexts(*slip5).contains(S("Проскальзывание часов:")));
    EXPECT_FALSE(labelTexts(*slip5).contains(S("clock_slip")));
    EXPECT_EQ(text(*slip5, "lblr_RM_ALM"), QString());

    const auto pcm31crc = open(E1Record{}.withFrameType(3));
    // For frame type 3, the CRC MF caption and value move into the CAS_MF_LS cell, and the
    // CRC_MF_LS cell stays empty.
    EXPECT_EQ(text(*pcm31crc, "lblr_CAS_MF_LS"), S("Ошибка CRC MF:"));
    EXPECT_EQ(text(*pcm31crc, "txtr_CAS_MF_LS"), S("CRC_MF_LS"));
    EXPECT_EQ(text(*pcm31crc, "lblr_CRC_MF_LS"), QString());
    EXPECT_EQ(text(*pcm31crc, "txtr_CRC_MF_LS"), QString());
    EXPECT_EQ(text(*pcm31crc, "lblr_FRAME_LS"), S("Потеря кадров:"));
    EXPECT_EQ(text(*pcm31crc, "lblr_RM_ALM"), S("Удаленная ошибка:"));
    EXPECT_EQ(text(*pcm31crc, "lblr_RM_MF_ALM"), QString());
    EXPECT_EQ(text(*pcm31crc, "lblr_signal_loss"), S("Потеря сигнала:"));

    const auto pcm30crc = open(E1Record{}.withFrameType(2));
    // Frame type 2 uses both cells: CAS MF loss in its own cell and CRC MF error in the next.
    EXPECT_EQ(text(*pcm30crc, "lblr_CAS_MF_LS"), S("Потеря CAS MF:"));
    EXPECT_EQ(text(*pcm30crc, "txtr_CAS_MF_LS"), S("CAS_MF_LS"));
    EXPECT_EQ(text(*pcm30crc, "lblr_CRC_MF_LS"), S("Ошибка CRC MF:"));
    EXPECT_EQ(text(*pcm30crc, "txtr_RM_MF_ALM"), S("RM_MF_ALM"));
}

TEST_F(TerminalWindowTest, ReceiveLevelCellByModelName)
{
    // The QV4830 model name hides the receive level cell, while an empty model name shows it.
    const auto hidden = open(E1Record{}.withModel(S("QV4830")));
    EXPECT_FALSE(shown(*hidden, "lblr_signal_level"));
    EXPECT_FALSE(shown(*hidden, "txtr_signal_level"));
    const auto visible = open(E1Record{}.withModel(QString()));
    EXPECT_TRUE(shown(*visible, "lblr_signal_level"));
    EXPECT_TRUE(shown(*visible, "txtr_signal_level"));
    EXPECT_EQ(text(*visible, "lblr_signal_level"), S("Уровень сигнала приемника:"));
}

TEST_F(TerminalWindowTest, TheFirstResultSheetIsSelectedAfterShowRecord)
{
    E1Record{}.load();
    TerminalWindow w;
    // A different sheet is selected before show, and showing the record must reset it to the basic
    // sheet.
    sheets(w)->setCurrentIndex(TerminalWindow::kEventSheet);
    w.show();
    EXPECT_EQ(sheets(w)->currentIndex(), TerminalWindow::kBasicSheet);
}

TEST_F(TerminalWindowTest, ADatabaseFailureIsReportedAndTheRestIsShown)
{
    E1Record{}.withPattern(7).load();
    // The connection is held aside and dm_comm nulled so database access fails during show. It is
    // restored right after, so later code and other tests find the connection again.
    Tdm_comm* open = dm_comm;
    dm_comm = nullptr;
    const auto w = show();
    dm_comm = open;
    // Exactly one message is expected, and the window is still filled from the view afterwards.
    ASSERT_EQ(messages.size(), 1u);
    // The hourglass while the window fills, the arrow afterwards.
    EXPECT_EQ(cursorDuringMessage, Qt::WaitCursor);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(text(*w, "txtr_Event_sum"), S("Event_sum"));
    EXPECT_EQ(text(*w, "lbls_polarity"), S("Изменить:")); // code 0: the other models' rule
}

// What a user would see cut off: a caption or value wider than its label, a
// layout larger than the fixed window, timeslot columns wider than the grid.
TEST_F(TerminalWindowTest, EverythingFitsTheFixedWindow)
{
    // Each frame type is checked with an empty model name, so the receive level cell is also on
    // screen.
    for (int frameType : {0, 1, 2, 3, 4}) {
        const auto w = open(E1Record{}.withFrameType(frameType).withModel(QString()));
        QCoreApplication::processEvents(); // the layout settles after ShowRecord's texts
        // The window keeps a fixed size of 853 by 498 for every frame type.
        EXPECT_EQ(w->size(), QSize(853, 498));
        // The layout's minimum size must fit inside that fixed size, or part of it would be cut
        // off.
        const QSize least = w->layout()->minimumSize();
        EXPECT_LE(least.width(), w->width()) << frameType;
        EXPECT_LE(least.height(), w->height()) << frameType;
        QTabWidget* tabs = sheets(*w);
        for (int sheet = 0; sheet < tabs->count(); ++sheet) {
            if (!tabs->isTabVisible(sheet))
                continue;
            // Each visible sheet is made current in turn, because labels on other sheets report
            // isVisible false and would be skipped.
            tabs->setCurrentIndex(sheet);
            QCoreApplication::processEvents();
            for (const QLabel* l : w->findChildren<QLabel*>()) {
                if (l->isVisible()) {
                    EXPECT_LE(l->sizeHint().width(), l->width())
                        << frameType << " " << l->objectName().toStdString();
                }
            }
        }
        const auto* grid = w->findChild<QTableWidget*>(QStringLiteral("slotGrid"));
        int columns = 0;
        for (int c = 0; c < 32; ++c) {
            // Column 26 is 16 pixels wide and the other 31 are 15 pixels, so the columns total 31
            // × 15 + 16 = 481. That total must fit the grid's viewport.
            EXPECT_EQ(grid->columnWidth(c), c == 26 ? 16 : 15) << c;
            columns += grid->columnWidth(c);
        }
        EXPECT_LE(columns, grid->viewport()->width());
        EXPECT_EQ(grid->rowHeight(0), 15);
    }
}

// The registry the record browser opens windows through.
TEST_F(TerminalWindowTest, RegistryOpensTheWindowModallyByClassName)
{
    E1Record{}.load();
    // Windows are looked up by class name.
    const TDetailWindowRegistry registry = ProgramDetailWindows();
    EXPECT_TRUE(registry.has(S("TDetail_QV4830_TERMINALFrm")));
    EXPECT_FALSE(registry.has(S("TDetail_QV4830_NoSuchFrm")));
    // An unknown name opens nothing and reports false.
    EXPECT_FALSE(registry.open(S("TDetail_QV4830_NoSuchFrm"), nullptr));

    QWidget owner;
    QString seenTitle;
    QObject* seenParent = nullptr;
    // Esc ends the modal run; a second timer ends it anyway so that a fault
    // fails the test instead of hanging it (tied to `owner`, so it dies with the test).
    QTimer::singleShot(0, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        seenTitle = modal->windowTitle();
        seenParent = modal->parent();
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(modal, &esc);
    });
    bool forced = false;
    QTimer::singleShot(5000, &owner, [&] {
        if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            forced = true;
            modal->reject();
        }
    });
    // open blocks until the modal run ends and reports true when a window was made.
    EXPECT_TRUE(registry.open(S("TDetail_QV4830_TERMINALFrm"), &owner));
    // forced stays false only when Escape, not the fallback timer, ended the run.
    EXPECT_FALSE(forced);
    EXPECT_EQ(seenTitle, S("QV4830 FДетали записи [20240507001]"));
    // The modal window's parent is the owner passed to open.
    EXPECT_EQ(seenParent, &owner);
    EXPECT_TRUE(owner.findChildren<QDialog*>().isEmpty()); // freed after the run

    // A separate registry takes a factory that returns a dialog which accepts itself on the first
    // pass of its event loop, so open returns without blocking.
    TDetailWindowRegistry fakes;
    int made = 0;
    // The factory receives the parent widget and may ignore it.
    fakes.set(S("TDetail_QV4830_DataFrm"), [&](QWidget*) -> QDialog* {
        ++made;
        auto* d = new QDialog;
        QTimer::singleShot(0, d, &QDialog::accept);
        return d;
    });
    EXPECT_TRUE(fakes.open(S("TDetail_QV4830_DataFrm"), nullptr));
    EXPECT_EQ(made, 1);
    // Setting an empty factory removes the entry, so has() then reports false.
    fakes.set(S("TDetail_QV4830_DataFrm"), {});
    EXPECT_FALSE(fakes.has(S("TDetail_QV4830_DataFrm")));
}

} // namespace
