// The three pages as windows, offscreen: the models' captions and enabling
// reach the widgets, the pattern page refreshes the asynchronous page's
// widgets, the wizard's pages by transmission, the pop-up dialogs a tap
// opens, and the pages over the real engine on the simulated board.
#include "CDatacomFunction.h"
#include "CDatacomPort.h"
#include "CFrameEdit.h"
#include "CQVMessageBox.h"
#include "CSkinButton.h"
#include "SettingsRows.h"
#include "choice_list.h"
#include "datacom_engine_port.h"
#include "datacom_fakes.h"
#include "datacom_set_pages.h"
#include "modal_runner.h"
#include "recording_engine.h"
#include "schedule_editors.h"
#include "setting_editors.h"
#include "setting_popups.h"
#include "terminal_fakes.h"

#include <QApplication>
#include <QLabel>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

using M = DataSetExModel;
using A = DataSetEx2Model;
using Y = DataSetEx4Model;

// Each test gets a fresh FakeDatacom and ScriptedPopups. Pages given these popups take their
// pop-up results from popups.answers instead of opening dialogs.
class DatacomPagesTest : public SetupPageTest {
  protected:
    FakeDatacom engine;
    ScriptedPopups popups;
};

// Looks up a skin button by control id and reports a missing id as a test failure that names it.
CSkinButton& button(const HhDialog& d, int id)
{
    auto* b = d.Item<CSkinButton>(id);
    EXPECT_NE(b, nullptr) << id;
    return *b;
}

// Clicks with the left button through QTest, so the page's handler runs as on a real tap. If the
// handler opens a modal dialog, the call returns only after that dialog closes.
void tap(HhDialog& d, int id)
{
    QTest::mouseClick(&button(d, id), Qt::LeftButton);
}

// Runs work on the modal dialog of type T that the next tap opens; any other
// modal window is closed so that the test cannot hang.
template <class T> void onModal(std::function<void(T&)> work)
{
    // Queued with zero delay, so it runs inside the modal event loop that the next tap starts,
    // when the dialog is the active modal widget.
    QTimer::singleShot(0, [work] {
        QWidget* w = QApplication::activeModalWidget();
        if (auto* d = dynamic_cast<T*>(w)) {
            work(*d);
            return;
        }
        // A window of another type is a failure. Closing it ends its event loop, so the tap
        // returns.
        ADD_FAILURE() << "another window opened";
        if (w)
            w->close();
    });
}

} // namespace

TEST_F(DatacomPagesTest, PatternPageShowsTheModel)
{
    // The engine holds pattern 8 with a 32-bit word. The page is expected to show the word itself
    // and disable inversion, and to show error mode 0 and event period 1 as "Одиночная" and "15
    // минут".
    engine.pattern = 8;
    engine.userWord = 0xECF0ECF0;
    engine.errorMode = 0;
    engine.eventPeriod = 1;
    CDataSetExDlg page(&engine, 0);
    page.SetPopups(&popups);
    page.Create();
    EXPECT_EQ(page.TemplateId(), 176);
    EXPECT_EQ(page.parentWidget(), nullptr);
    EXPECT_EQ(button(page, M::kPattern).text(), QStringLiteral("ecf0ecf0(32BIT)"));
    EXPECT_FALSE(button(page, M::kInversion).isEnabled());
    EXPECT_EQ(button(page, M::kInversion).text(), QStringLiteral("Нет"));
    EXPECT_EQ(page.Item<CFrameEdit>(M::kStandard)->text(), QStringLiteral("Нет"));
    EXPECT_EQ(page.Item<CFrameEdit>(M::kErrorType)->text(), QStringLiteral("BIT"));
    EXPECT_TRUE(page.Item<CFrameEdit>(M::kErrorType)->isReadOnly());
    EXPECT_EQ(button(page, M::kErrorInsert).text(), QStringLiteral("Одиночная"));
    EXPECT_EQ(button(page, M::kResolution).text(), QStringLiteral("15 минут"));

    // The answer carries word 0, but the expected log keeps 0xecf0ecf0. The page therefore passes
    // the engine's earlier user word on with pattern 1, not the answer's word.
    popups.answers = {E1PatternValue{1, 0}};
    tap(page, M::kPattern);
    EXPECT_EQ(button(page, M::kPattern).text(), QStringLiteral("2^15-1"));
    EXPECT_TRUE(button(page, M::kInversion).isEnabled());
    EXPECT_EQ(page.Item<CFrameEdit>(M::kStandard)->text(), QStringLiteral("NON ITU-T"));
    EXPECT_EQ(engine.calls, QStringList({"SetPattern(1,0xecf0ecf0)"}));
}

TEST_F(DatacomPagesTest, SynchronousWizardPages)
{
    engine.mode = 0;
    engine.lineInterface = 3;
    engine.side = 0;
    // Building the set of pages already writes to the engine, and calls is not cleared before the
    // check below.
    const DatacomSettingPages pages = MakeDatacomSettingPages(engine, &popups);
    ASSERT_EQ(pages.InOrder().size(), 2);
    EXPECT_EQ(pages.InOrder()[0]->TemplateId(), 176);
    EXPECT_EQ(pages.InOrder()[1]->TemplateId(), 195);
    EXPECT_EQ(pages.pattern->Model().ModeFlag(), 0);
    // X.21 as DTE: both clocks from the receiver, the rate from the line.
    EXPECT_EQ(engine.calls, QStringList({"SetTxClkMode(1)", "SetRxClkMode(1)"}));
    EXPECT_EQ(button(*pages.sync, Y::kRate).text(), QStringLiteral("N/A"));
    EXPECT_FALSE(button(*pages.sync, Y::kRate).isEnabled());
    EXPECT_FALSE(pages.sync->GetDlgItem(Y::kRateLabel)->isEnabled());
    EXPECT_EQ(button(*pages.sync, Y::kTxClock).text(), QStringLiteral("От приемника\\восходящий"));
    EXPECT_EQ(pages.sync->Item<QLabel>(1202)->text(), QStringLiteral("Время"));
    EXPECT_EQ(pages.sync->Item<QLabel>(1203)->text(), QStringLiteral("Запуск"));
    EXPECT_EQ(button(*pages.sync, StartSettingsEditor::kStartTypeId).text(), QStringLiteral("Вручную"));

    // The pattern editor opens without the character patterns.
    tap(*pages.pattern, M::kPattern);
    ASSERT_EQ(popups.dataPatterns.size(), 1u);
    EXPECT_EQ(popups.dataPatterns[0].second, 0);
}

TEST_F(DatacomPagesTest, APatternChoiceRefreshesTheAsynchronousPage)
{
    engine.mode = 1;
    engine.dataLen = 0;
    engine.stopBit = 1;
    engine.txRate = 0;
    const DatacomSettingPages pages = MakeDatacomSettingPages(engine, &popups);
    ASSERT_EQ(pages.InOrder().size(), 2);
    EXPECT_EQ(pages.InOrder()[1]->TemplateId(), 182);
    EXPECT_EQ(button(*pages.async, A::kCharacterLength).text(), QStringLiteral("5"));
    EXPECT_EQ(button(*pages.async, A::kStopBits).text(), QStringLiteral("1.5"));
    EXPECT_EQ(pages.async->Item<CFrameEdit>(A::kStartBit)->text(), QStringLiteral("1"));

    // Pattern 10 is the code the set-up tests name kQbf2. Choosing it on the pattern page forces
    // 38.4kb/s, 8-bit characters and 1 stop bit onto the asynchronous page and disables the length
    // button, without the test touching that page.
    popups.answers = {E1PatternValue{10, 0}};
    tap(*pages.pattern, M::kPattern);
    EXPECT_EQ(popups.dataPatterns.at(0).second, 1);
    EXPECT_EQ(button(*pages.async, A::kRate).text(), QStringLiteral("38.4kb/s"));
    EXPECT_EQ(button(*pages.async, A::kCharacterLength).text(), QStringLiteral("8"));
    EXPECT_FALSE(button(*pages.async, A::kCharacterLength).isEnabled());
    EXPECT_EQ(button(*pages.async, A::kStopBits).text(), QStringLiteral("1"));

    // Pattern 2 enables the length button again. The values forced before are not checked to
    // return.
    popups.answers = {E1PatternValue{2, 0}};
    tap(*pages.pattern, M::kPattern);
    EXPECT_TRUE(button(*pages.async, A::kCharacterLength).isEnabled());
}

// Without scripted pop-ups a tap opens the pop-up dialog over the page.
TEST_F(DatacomPagesTest, ThePatternEditorCancelledChangesNothing)
{
    KeypadRecorder keypads;
    engine.pattern = 3;
    engine.userWord = 0xECF0ECF0;
    CDataSetExDlg page(&engine, 0);
    page.Create();
    // This flag shows the dialog appeared. Without it the tap would return and the checks below
    // could pass even if no dialog had opened.
    bool seen = false;
    onModal<CSetPatternDlg>([&seen, &keypads](CSetPatternDlg& d) {
        seen = true;
        EXPECT_FALSE(d.GetDlgItem(1058)->isEnabled()) << "QBF1 offered while synchronous";
        EXPECT_EQ(d.Item<CSkinButton>(1134)->text(), QStringLiteral("ecf0ecf0"));
        EXPECT_FALSE(d.GetDlgItem(1134)->isEnabled());
        // A radio choice and a keypad entry are made inside the dialog, and the dialog is then
        // cancelled, so none of them may reach the engine.
        QTest::mouseClick(d.Item<QRadioButton>(1059), Qt::LeftButton);
        keypads.answers = {QString(32, QLatin1Char('0'))};
        QTest::mouseClick(d.Item<CSkinButton>(1134), Qt::LeftButton);
        EXPECT_EQ(d.Item<CSkinButton>(1134)->text(), QStringLiteral("0"));
        QTest::mouseClick(d.Item<CSkinButton>(IDCANCEL), Qt::LeftButton);
    });
    tap(page, M::kPattern);
    EXPECT_TRUE(seen);
    // The button still names pattern 3 as before and the engine log is empty, so Cancel dropped
    // every change made in the dialog.
    EXPECT_EQ(button(page, M::kPattern).text(), QStringLiteral("2^9-1"));
    EXPECT_TRUE(engine.calls.isEmpty());
}

TEST_F(DatacomPagesTest, TheRateEditorLimitsNOnV24)
{
    KeypadRecorder keypads;
    MessageBoxRecorder boxes;
    engine.lineInterface = 0;
    engine.side = 1;
    engine.syncRate = 7;
    engine.speedN = 1;
    CDataSetEx4Dlg page(&engine, 0, 1, 0);
    page.Create();
    onModal<CSetTxRateDlg>([&keypads](CSetTxRateDlg& d) {
        keypads.answers = {QStringLiteral("3"), QStringLiteral("2")};
        QTest::mouseClick(d.Item<CSkinButton>(1085), Qt::LeftButton);
        QTest::mouseClick(d.Item<CSkinButton>(IDOK), Qt::LeftButton);
    });
    // On interface 0 with side 1, the N prompt reads N[1,2], one message box states the range, and
    // the result is N 2 stored with rate code 7 from the engine, as a single SetSyncTxRate call.
    tap(page, Y::kRate);
    ASSERT_EQ(keypads.asked.size(), 1u);
    EXPECT_EQ(keypads.asked[0].prompt, QStringLiteral("N[1,2]"));
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, QStringLiteral("N: величина от 1 до 2"));
    EXPECT_EQ(button(page, Y::kRate).text(), QStringLiteral("2*64kb/s"));
    EXPECT_EQ(engine.calls, QStringList({"SetSyncTxRate(7,2)"}));
}

TEST_F(DatacomPagesTest, WithACharacterPatternThePopupsOfferTheShortLists)
{
    engine.mode = 1;
    engine.pattern = 11;
    engine.txRate = 3;
    engine.errorMode = 2;
    // Built without scripted pop-ups, so these taps open real CSettingPopupDlg windows. The log is
    // cleared afterwards so that only the two choices are compared.
    const DatacomSettingPages pages = MakeDatacomSettingPages(engine);
    engine.calls.clear();
    QStringList rateRows, errorRows;
    // The first row of each short list, then OK.
    const auto firstRow = [](QStringList& rows) {
        return [&rows](CSettingPopupDlg& d) {
            rows = d.Choices().RowTexts();
            d.Item<CChoiceList>(CSettingPopupDlg::kListId)->SetCurSel(0);
            QTest::mouseClick(d.Item<CSkinButton>(IDOK), Qt::LeftButton);
        };
    };
    onModal<CSettingPopupDlg>(firstRow(rateRows));
    tap(*pages.async, A::kRate);
    onModal<CSettingPopupDlg>(firstRow(errorRows));
    tap(*pages.pattern, M::kErrorInsert);
    // With character pattern 11 the rate list has ten rows, from 150b/s to 38.4kb/s. Row 0 is
    // logged as SetTxRate(2), so this list starts at rate code 2. The first error row is logged as
    // error mode 2 with ratio 0.
    EXPECT_EQ(rateRows.size(), 10);
    EXPECT_EQ(rateRows.value(0), QStringLiteral("150b/s"));
    EXPECT_EQ(rateRows.value(9), QStringLiteral("38.4kb/s"));
    EXPECT_EQ(errorRows, QStringList({"Выключено", "Одиночная"}));
    EXPECT_EQ(engine.calls, QStringList({"SetTxRate(2)", "SetErrorMode(2)", "SetErrorRatio(0)"}));
    EXPECT_EQ(button(*pages.async, A::kRate).text(), QStringLiteral("150b/s"));
}

// The pages over the program's datacom engine on the simulated board.
class DatacomPagesOnTheEngineTest : public StoredEngineTest {
  protected:
    // Resets the start settings before the base tear-down, so the next test begins from the
    // default start settings.
    void TearDown() override
    {
        ResetStartSettings();
        StoredEngineTest::TearDown();
    }
};

TEST_F(DatacomPagesOnTheEngineTest, ACharacterPatternLeavesTheEnginesRowConsistent)
{
    // The real engine is set up, loads its current configuration and then takes asynchronous
    // settings that pattern 10 has to override: data length 0, stop bit 1, rate code 12 and error
    // mode 1.
    CDatacomFunction engine;
    engine.SetupHardware();
    engine.LoadCurrentConfig();
    engine.SetSyncAsyncMode(CDatacomPort::kAsync);
    engine.SetDataLen(0);
    engine.SetStopBit(1);
    engine.SetTxRate(12);
    engine.SetErrorRatio(1);
    engine.SetErrorMode(1);
    DatacomEnginePort port(engine);
    ScriptedPopups popups;
    const DatacomSettingPages pages = MakeDatacomSettingPages(port, &popups);
    ASSERT_TRUE(pages.async);
    popups.answers = {E1PatternValue{10, 0}};
    tap(*pages.pattern, M::kPattern);

    // MakeRow reads back what the engine holds after the tap. Rate code 11 is the tenth row of a
    // ten-row list that starts at code 2, which is 38.4kb/s. Error mode 1 is neither of the two
    // codes the short list offers (2 for off, 0 for single), so it becomes 0, shown as
    // "Одиночная".
    const DatacomSetParamRow row = engine.MakeRow();
    EXPECT_EQ(row.Pattern, 10);
    EXPECT_EQ(row.DataLen, 3);
    EXPECT_EQ(row.StopBit, 0);
    EXPECT_EQ(row.TxRate, 11);
    EXPECT_EQ(row.ErrorMode, 0);
    EXPECT_EQ(button(*pages.async, A::kRate).text(), QStringLiteral("38.4kb/s"));
    EXPECT_EQ(button(*pages.pattern, M::kErrorInsert).text(), QStringLiteral("Одиночная"));
}
