// The two pages as windows, offscreen: the model's captions, enabling and
// hidden rows reach the widgets, a tap runs the button's pop-up, and the
// pages sit in the settings wizard.
#include "CFrameEdit.h"
#include "CSkinButton.h"
#include "choice_list.h"
#include "key_driver.h"
#include "setting_popups.h"
#include "setup_wizard.h"
#include "string_table.h"
#include "terminal_fakes.h"
#include "terminal_set_pages.h"

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using M1 = TerminalSetEx1Model;
using M2 = TerminalSetEx2Model;
using S = StartSettingsEditor;

// Each test builds a dialog over the fake engine. A page given SetPopups uses the scripted
// answers, and a page without them opens the real pop-ups.
class TerminalPagesTest : public SetupPageTest {
  protected:
    FakeTerminal engine;
    ScriptedPopups popups;
};

// Looks up the page's skin button by control id, with the id in any failure message.
CSkinButton& button(const HhDialog& d, int id)
{
    auto* b = d.Item<CSkinButton>(id);
    EXPECT_NE(b, nullptr) << id;
    return *b;
}

// A real left-button click, so the button's own handler runs the pop-up, not a direct model call.
void tap(HhDialog& d, int id)
{
    QTest::mouseClick(&button(d, id), Qt::LeftButton);
}

} // namespace

TEST_F(TerminalPagesTest, PageOneShowsTheModelAndTapsRunThePopups)
{
    // Pattern 7 is a fixed word, so the inversion starts disabled. An event period of 2 reads "1
    // Часы".
    engine.pattern = 7;
    engine.eventPeriod = 2;
    CTerminalSetEx1Dlg page(&engine);
    page.SetPopups(&popups);
    page.Create();
    EXPECT_EQ(page.TemplateId(), 218);
    // The page is created as a top-level widget with no parent.
    EXPECT_EQ(page.parentWidget(), nullptr);
    EXPECT_EQ(button(page, M1::kPattern).text(), QStringLiteral("1010"));
    EXPECT_FALSE(button(page, M1::kInversion).isEnabled());
    EXPECT_EQ(page.Item<CFrameEdit>(M1::kStandard)->text(), QStringLiteral("Нет"));
    EXPECT_TRUE(page.Item<CFrameEdit>(M1::kStandard)->isReadOnly());
    EXPECT_EQ(button(page, M1::kResolution).text(), QStringLiteral("1 Часы"));
    EXPECT_EQ(button(page, S::kStartTypeId).text(), QStringLiteral("Вручную"));
    EXPECT_EQ(button(page, S::kTestLengthId).text(), QStringLiteral("N/A"));
    // With a manual start, the test length reads "N/A" and its button is disabled.
    EXPECT_FALSE(button(page, S::kTestLengthId).isEnabled());
    EXPECT_EQ(page.Item<QLabel>(1202)->text(), QStringLiteral("Время"));
    EXPECT_EQ(page.Item<QLabel>(1203)->text(), QStringLiteral("Запуск"));

    // Answers in tap order: pattern 0, then start type 2.
    popups.answers = {E1PatternValue{0, 0}, 2};
    tap(page, M1::kPattern);
    EXPECT_EQ(button(page, M1::kPattern).text(), QStringLiteral("2^23-1"));
    EXPECT_TRUE(button(page, M1::kInversion).isEnabled());
    EXPECT_EQ(page.Item<CFrameEdit>(M1::kStandard)->text(), QStringLiteral("NON ITU-T"));
    tap(page, S::kStartTypeId);
    EXPECT_TRUE(button(page, S::kStartTimeId).isEnabled());
    // The scheduled start enables the start time button, showing the TerminalStartTime already
    // set.
    EXPECT_EQ(button(page, S::kStartTimeId).text(), QStringLiteral("2024-01-02\n 10:05:00"));
    EXPECT_EQ(engine.calls, QStringList({"SetPattern(0,0x0)"}));
    EXPECT_EQ(TerminalStartType, kScheduledStart);
}

TEST_F(TerminalPagesTest, PageTwoHidesUnframedRowsAndShowsTheTimeslots)
{
    // Frame 0 is unframed: the eight framed rows are hidden on the widgets themselves.
    CTerminalSetEx2Dlg unframed(&engine, 1, 0);
    unframed.Create();
    EXPECT_EQ(unframed.TemplateId(), 220);
    for (int id : {M2::kSlotModeLabel, M2::kTxSlotsLabel, M2::kRxSlotsLabel, M2::kSlotMode, M2::kTxSlots,
                   M2::kRxSlots, M2::kIdleCodeLabel, M2::kIdleCode})
        EXPECT_TRUE(unframed.GetDlgItem(id)->isHidden()) << id;
    EXPECT_FALSE(button(unframed, M2::kErrorType).isHidden());

    CTerminalSetEx2Dlg page(&engine, 1, 2);
    page.SetPopups(&popups);
    page.Create();
    EXPECT_FALSE(button(page, M2::kTxSlots).isHidden());
    // The default fake engine opens in mirrored mode, so the receive button is disabled.
    EXPECT_EQ(button(page, M2::kRxSlots).text(), QStringLiteral("Зеркально"));
    EXPECT_FALSE(button(page, M2::kRxSlots).isEnabled());
    EXPECT_EQ(button(page, M2::kIdleCode).text(), QStringLiteral("11111111"));

    popups.answers = {slotFlags({1, 2, 3, 17})};
    tap(page, M2::kTxSlots);
    EXPECT_EQ(button(page, M2::kTxSlots).text(), QStringLiteral("4*64kb"));
    // Slots 1–3 give 0x000E and slot 17 gives 0x0002 in the high word, and mirrored mode copies
    // both into the receive words.
    EXPECT_EQ(engine.slotWords, (SlotWords{0x000E, 0x0002, 0x000E, 0x0002}));
}

// Without scripted pop-ups a tap opens the real pop-up over the page.
TEST_F(TerminalPagesTest, ATapOpensTheErrorTypePopupWithTheEnginesLineCode)
{
    engine.lineCode = 1;
    engine.errorType = 0;
    CTerminalSetEx2Dlg page(&engine, 1, 2);
    page.Create();
    QStringList rows;
    // The zero-delay timer fires inside the modal loop the tap starts, so it reaches the open
    // pop-up. Any other modal is closed so the tap returns.
    QTimer::singleShot(0, [&rows] {
        auto* p = dynamic_cast<CSetErrorTypeForTerminalDlg*>(QApplication::activeModalWidget());
        if (!p) {
            if (QWidget* w = QApplication::activeModalWidget())
                w->close();
            return;
        }
        rows = p->Choices().RowTexts();
        // From preset 0, two KeyDown presses move to the third row, "CODE", and KeyOk accepts it.
        for (int i = 0; i < 2; ++i)
            qv::sendMessage(p, qv::keyMessage(), qv::KeyDown, 0);
        qv::sendMessage(p, qv::keyMessage(), qv::KeyOk, 0);
    });
    tap(page, M2::kErrorType);
    // With line code 1 and frame 2 the list offers these five rows.
    EXPECT_EQ(rows, (QStringList{"BIT", "FAS", "CODE", "CRC4", "E-BIT"}));
    EXPECT_EQ(button(page, M2::kErrorType).text(), QStringLiteral("CODE"));
    EXPECT_EQ(engine.calls.last(), QStringLiteral("SetErrorType(2)"));
}

TEST_F(TerminalPagesTest, BothPagesInTheSettingsWizard)
{
    CTerminalSetEx1Dlg one(&engine);
    CTerminalSetEx2Dlg two(&engine, 1, 3);
    one.Create();
    two.Create();
    {
        // The wizard is scoped to this block so it is destroyed before the pages are checked.
        CSetupWizardDlg wizard;
        // AddPage returns each page's index in the order the pages were added.
        EXPECT_EQ(wizard.AddPage(&one), 0);
        EXPECT_EQ(wizard.AddPage(&two), 1);
        wizard.SetTitle(LoadStringById(274));
        wizard.Create();
        EXPECT_EQ(wizard.PageCount(), 2);
    }
    // Handed back to their maker, which deletes them.
    EXPECT_EQ(one.parentWidget(), nullptr);
}
