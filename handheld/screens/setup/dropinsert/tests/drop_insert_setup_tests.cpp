// The drop and insert set-up page and its setting pages: the rules headless
// over a recording engine (the insert timeslot limit, the tributary rows,
// the pages Settings opens, the captions, the pickers and the mask words,
// Start), and the pages as windows offscreen.
#include "CSkinButton.h"
#include "choice_list.h"
#include "drop_insert_fakes.h"
#include "drop_insert_set_base_dlg.h"
#include "drop_insert_set_base_model.h"
#include "drop_insert_set_model.h"
#include "drop_insert_set_pages.h"
#include "globals.h"
#include "setting_popups.h"
#include "terminal_fakes.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <vector>

namespace {

using B = DropInsertSetBaseModel;
using P = DropInsertSetModel;
using Engine = FakeEngineOf<FakeDropInsert>;

// Tests the models without windows; only the last test makes real pop-up dialogs.
class DropInsertSetupTest : public SetupPageTest {
  protected:
    void TearDown() override
    {
        g_testRunning = 0;
        SetupPageTest::TearDown();
    }
    B& openBase()
    {
        // The one fake serves as both constructor arguments, as the settings port and as the
        // active engine that Start passes on.
        base = std::make_unique<B>(engine, engine);
        base->RefreshDisplay();
        return *base;
    }
    Engine engine;
    ScriptedPopups popups;
    std::unique_ptr<B> base;
};

} // namespace

TEST_F(DropInsertSetupTest, OpeningAppliesTheInsertTimeslotLimitOfTheTributary)
{
    struct Case {
        std::uint8_t tributary;
        std::uint16_t insertLow, insertHigh;
        bool replaced;
    };
    // The cases trace the limits: V.24 keeps two timeslots but not three (0x000E), V.35 keeps
    // thirty (15 bits plus 15 bits), and X.21 and G.703 keep one but not two. Code 8 keeps seven.
    // Any replacement resets both sides to timeslot 1.
    const std::vector<Case> cases = {
        {0, 0x000E, 0, true},       // V.24, three
        {0, 0x0006, 0, false},      // V.24, two
        {1, 0xFFFE, 0x7FFF, false}, // V.35, thirty
        {3, 0x0006, 0, true},       // X.21, two
        {9, 0x0006, 0, true},       // G.703, two
        {9, 0x0004, 0, false},      // G.703, one
        {8, 0x00FE, 0, false},      // unused code: no limit
    };
    for (const Case& c : cases) {
        // Cleared per case so that only the writes made by opening are compared.
        engine.calls.clear();
        engine.txRxType = c.tributary;
        engine.words[0] = c.insertLow;
        engine.words[1] = c.insertHigh;
        // A drop timeslot other than 1 shows that a replacement also resets the drop side to
        // 0x0002.
        engine.words[2] = 0x0100;
        openBase();
        const QStringList expected = c.replaced ? QStringList{QStringLiteral("SetSlots(0x0002,0x0000,0x0002,0x0000)")}
                                                : QStringList{};
        EXPECT_EQ(engine.calls, expected) << int(c.tributary);
    }
}

TEST_F(DropInsertSetupTest, ChoosingATributaryLimitsFirstAndSetsItsRows)
{
    engine.words[0] = 0x0006;
    B& m = openBase();
    EXPECT_EQ(m.Controls().At(B::kInterface).text, QStringLiteral("V.24"));
    EXPECT_EQ(m.Controls().At(B::kDce).text, QStringLiteral("DCE"));
    engine.calls.clear();

    popups.answers = {3};
    ASSERT_TRUE(m.OnInterface(popups));
    EXPECT_EQ(popups.choices.back().popup, SetupChoice::TckRes);
    // The limit is applied before the tributary is stored: the two insert timeslots exceed X.21's
    // one, so SetSlots comes before SetTxRxType.
    EXPECT_EQ(engine.calls, (QStringList{QStringLiteral("SetSlots(0x0002,0x0000,0x0002,0x0000)"),
                                         QStringLiteral("SetTxRxType(3)")}));
    EXPECT_EQ(m.Controls().At(B::kInterface).text, QStringLiteral("X.21"));

    popups.answers = {9};
    ASSERT_TRUE(m.OnInterface(popups));
    EXPECT_EQ(m.Controls().At(B::kInterface).text, QStringLiteral("G.703 CO."));
    EXPECT_FALSE(m.Controls().At(B::kModeLabel).visible);
    EXPECT_FALSE(m.Controls().At(B::kDce).visible);
    EXPECT_FALSE(m.Controls().At(B::kLeads).enabled);
    // The DCE caption is kept while the row is hidden, so it is still right when a datacom
    // tributary returns.
    EXPECT_EQ(m.Controls().At(B::kDce).text, QStringLiteral("DCE"));

    popups.answers = {1};
    ASSERT_TRUE(m.OnInterface(popups));
    EXPECT_TRUE(m.Controls().At(B::kModeLabel).visible);
    EXPECT_TRUE(m.Controls().At(B::kDce).visible);
    EXPECT_TRUE(m.Controls().At(B::kLeads).enabled);

    engine.calls.clear();
    // An empty answer is a cancelled pop-up: OnInterface returns false and writes nothing to the
    // engine.
    popups.answers = {std::monostate{}};
    EXPECT_FALSE(m.OnInterface(popups));
    EXPECT_TRUE(engine.calls.isEmpty());
}

TEST_F(DropInsertSetupTest, SettingsPagesFollowTestTypeAndTributary)
{
    struct Case {
        std::uint8_t mode, tributary;
        std::vector<int> pages;
        QString title;
    };
    const std::vector<Case> cases = {
        {0, 9, {259}, QStringLiteral("Insert")},
        {1, 0, {261}, QStringLiteral("Drop")},
        {2, 3, {263, 316}, QStringLiteral("Drop+Insert")},
        {2, 9, {288}, QStringLiteral("Drop+Insert")},
    };
    for (const Case& c : cases) {
        engine.mode = c.mode;
        engine.txRxType = c.tributary;
        // One insert timeslot fits every tributary's limit, so opening writes no slots and only
        // the page list is checked.
        engine.words[0] = 0x0002;
        B& m = openBase();
        EXPECT_EQ(m.SettingPages(), c.pages);
        EXPECT_EQ(LoadStringById(m.SettingsTitleId()), c.title);
    }
}

TEST_F(DropInsertSetupTest, TestTypeGoesToTheEngineAndStartRunsTheTest)
{
    B& m = openBase();
    EXPECT_EQ(m.Controls().At(B::kTestType).text, QStringLiteral("Insert"));
    engine.calls.clear();
    popups.answers = {2};
    ASSERT_TRUE(m.OnTestType(popups));
    EXPECT_EQ(popups.choices.back().popup, SetupChoice::IOMode);
    EXPECT_EQ(m.Controls().At(B::kTestType).text, QStringLiteral("Drop+Insert"));
    EXPECT_EQ(engine.calls, QStringList{QStringLiteral("SetMode(2)")});

    // A prompt that stored the settings under "A" shows "A".
    engine.current = QStringLiteral("A");
    std::vector<std::tuple<ActiveEngine*, int, int>> opened;
    engine.calls.clear();
    // The callback receives the engine, the mode chosen above (2) and a third value of 1.
    m.OnStart([&](ActiveEngine* e, int mode, int live) { opened.emplace_back(e, mode, live); });
    EXPECT_EQ(m.Controls().At(B::kConfig).text, QStringLiteral("A"));
    EXPECT_EQ(engine.calls, QStringList{QStringLiteral("Start")});
    EXPECT_EQ(g_testRunning.load(), 1);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], std::make_tuple(static_cast<ActiveEngine*>(&engine), 2, 1));
}

TEST_F(DropInsertSetupTest, InsertSlotsBuildTheWordsAndKeepTheDropWords)
{
    engine.txRxType = 1;
    engine.words[2] = 0x1234;
    engine.words[3] = 0x8001;
    // V.35 is chosen so that three timeslots pass without the tributary limit clipping them.
    P m(engine, P::kInsertPage);
    m.Init();
    EXPECT_EQ(m.Controls().At(P::kSlots).text, QStringLiteral("Посмотреть/настроить"));
    // Timeslots 1 and 2 become 0x0006 in the low word, and timeslot 31 becomes bit 15 of the high
    // word, 0x8000; the drop words pass through unchanged.
    popups.answers = {slotFlags({1, 2, 31})};
    m.OnCommand(P::kSlots, popups);
    EXPECT_EQ(engine.calls.back(), QStringLiteral("SetSlots(0x0006,0x8000,0x1234,0x8001)"));
}

// The picker kind depends on both the page and the tributary, and the frame type is read when the
// button is clicked, not when the page is built.
TEST_F(DropInsertSetupTest, PickerFollowsPageAndTributaryAndTakesTheFrameAtTheClick)
{
    struct Case {
        int page, button;
        std::uint8_t tributary;
        SlotPicker kind;
    };
    const std::vector<Case> cases = {
        {P::kInsertPage, P::kSlots, 0, SlotPicker::SlotsTwo}, {P::kInsertPage, P::kSlots, 1, SlotPicker::Slots},
        {P::kInsertPage, P::kSlots, 3, SlotPicker::ASlot},    {P::kDropPage, P::kSlots, 9, SlotPicker::ASlot},
        {P::kBothPage, P::kSlots, 3, SlotPicker::Slots},      {P::kBothPage, P::kDropSlots, 0, SlotPicker::SlotsTwo},
        {P::kBothG703Page, P::kDropSlots, 9, SlotPicker::ASlot},
    };
    for (const Case& c : cases) {
        engine.txRxType = c.tributary;
        engine.frame = 1;
        P m(engine, c.page);
        m.Init();
        engine.frame = 4; // changed after the page was made
        popups.kindedPickers.clear();
        m.OnCommand(c.button, popups);
        ASSERT_EQ(popups.kindedPickers.size(), 1u);
        EXPECT_EQ(std::get<0>(popups.kindedPickers[0]), c.kind) << c.page << " " << int(c.tributary);
        // The picker receives 4, the frame set after Init, and not the 1 the page saw when it was
        // built.
        EXPECT_EQ(std::get<1>(popups.kindedPickers[0]), 4);
    }
}

TEST_F(DropInsertSetupTest, CaptionsByCode)
{
    engine.dataRxClk = 2;
    engine.frame = 0;
    engine.e1TxClk = 1;
    engine.lineInterface = 1;
    engine.txOutEdge = 1;
    P insert(engine, P::kInsertPage);
    insert.Init();
    // Data receive clock code 2 gives an empty caption on the insert page.
    EXPECT_EQ(insert.Controls().At(P::kDataRxClk).text, QString());
    EXPECT_EQ(insert.Controls().At(P::kFrameType).text, QStringLiteral("Неструктурированный"));
    EXPECT_EQ(insert.Controls().At(P::kE1TxClk).text, QStringLiteral("От приемника"));
    EXPECT_EQ(insert.Controls().At(P::kLineInterface).text, QStringLiteral("Баланс"));
    P second(engine, P::kBothSecondPage);
    second.Init();
    EXPECT_EQ(second.Controls().At(P::kDatacomTxClk).text, QStringLiteral("Прием E1"));
    P g703(engine, P::kBothG703Page);
    g703.Init();
    EXPECT_EQ(g703.Controls().At(P::kG703TxClk).text, QStringLiteral("От приемника"));
}

TEST_F(DropInsertSetupTest, AValueGoesToTheEngineAtOnce)
{
    P m(engine, P::kBothPage);
    m.Init();
    popups.answers = {1, 1, 1};
    m.OnCommand(P::kLineCode, popups);
    m.OnCommand(P::kDataRxClk, popups);
    m.OnCommand(P::kEdge, popups);
    EXPECT_EQ(engine.calls, (QStringList{QStringLiteral("SetHDB3AIM(1)"), QStringLiteral("SetDataRxClkMode(1)"),
                                         QStringLiteral("SetRxClkEdge(1)")}));
    EXPECT_EQ(m.Controls().At(P::kLineCode).text, QStringLiteral("AMI"));
    // The second pop-up, the data receive clock, is asked with arg1 set to 1.
    EXPECT_EQ(popups.choices[1].arg1, 1); // the receive title
}

TEST_F(DropInsertSetupTest, G703RowTakesThePlaceOfTheDatacomRow)
{
    engine.txRxType = 9;
    struct Case {
        std::unique_ptr<DropInsertSetPage> page;
        int label, button;
    };
    Case cases[] = {{std::make_unique<CInsertSetExDlg>(&engine), P::kDataRxClkLabel, P::kDataRxClk},
                    {std::make_unique<CDropSetExDlg>(&engine), P::kEdgeLabel, P::kEdge}};
    for (Case& c : cases) {
        c.page->SetPopups(&popups);
        c.page->Create();
        // On G.703 the octet row takes over the exact geometry of the datacom row: on the insert
        // page that is the data receive clock row, and on the drop page the edge row.
        EXPECT_EQ(c.page->GetDlgItem(P::kOctet)->geometry(), c.page->GetDlgItem(c.button)->geometry());
        EXPECT_EQ(c.page->GetDlgItem(P::kOctetLabel)->geometry(), c.page->GetDlgItem(c.label)->geometry());
        EXPECT_FALSE(c.page->GetDlgItem(c.button)->isVisibleTo(c.page.get()));
        EXPECT_TRUE(c.page->GetDlgItem(P::kOctet)->isVisibleTo(c.page.get()));
    }
}

TEST_F(DropInsertSetupTest, TheNewChoicesOpenTheirDialogs)
{
    struct Case {
        ChoiceAsk ask;
        QString title;
        QStringList rows;
        int lastCode;
    };
    const Case cases[] = {
        {{SetupChoice::TckRes, 9, 1, 0},
         QStringLiteral("Интерфейс"),
         {"V.24", "V.35", "V.36", "X.21", "RS-449", "RS-485", "EIA-530", "EIA-530A", "G.703 CO."},
         9},
        {{SetupChoice::IOMode, 0}, QStringLiteral("Тип теста"), {"Insert", "Drop", "Drop+Insert"}, 2},
        {{SetupChoice::EightBit, 0}, QStringLiteral("Октет времени"), {"Выключено", "Включено"}, 1},
        {{SetupChoice::TxClk, 0, 1}, QStringLiteral("От приема"), {"Внутр.", "От приемника"}, 1},
    };
    // Real pop-up dialogs with no parent, so each Choose runs a modal loop that the timer below
    // answers.
    DialogSetupPopups dialogs(nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title.toStdString());
        QStringList rows;
        QString title;
        // A zero-delay timer fires inside the modal loop. It records the rows and the title,
        // selects the last row and clicks OK, so Choose returns that row's code.
        QTimer::singleShot(0, [&] {
            auto* d = dynamic_cast<CSettingPopupDlg*>(QApplication::activeModalWidget());
            // Reports a failure instead of dereferencing a null dialog.
            if (!d) {
                ADD_FAILURE() << "no pop-up";
                return;
            }
            rows = d->Choices().RowTexts();
            title = d->Choices().title;
            d->Item<CChoiceList>(CSettingPopupDlg::kListId)->SetCurSel(static_cast<int>(c.rows.size()) - 1);
            QTest::mouseClick(d->Item<CSkinButton>(IDOK), Qt::LeftButton);
        });
        // Returns the code of the chosen row, which the cases expect to be the last one.
        const std::optional<int> v = dialogs.Choose(c.ask);
        EXPECT_EQ(title, c.title);
        EXPECT_EQ(rows, c.rows);
        EXPECT_EQ(v, std::optional<int>(c.lastCode));
    }
}
