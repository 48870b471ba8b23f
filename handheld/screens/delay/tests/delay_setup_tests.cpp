// The delay menu, the delay set-up page's wizard, its timeslot settings page
// and the listen/speak set-up page, over fake engines and scripted pop-ups.
#include "CSkinButton.h"
#include "delay_list_dlg.h"
#include "delay_set_pages.h"
#include "globals.h"
#include "key_driver.h"
#include "listen_speak_model.h"
#include "messages.h"
#include "shell_messages.h"
#include "terminal_fakes.h"

#include <QCoreApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <bit>

namespace {

// The timeslot map and its counts as the engines keep them.
template <class Port> class FakeSlotLine : public FakeLine<Port> {
  public:
    // The default map has one bit set in word 0 and one in word 2, so the transmit and receive
    // maps are equal, with one timeslot each. The settings page therefore opens as "receive as
    // transmit" with "1*64kb".
    SlotWords slotWords{0x0002, 0, 0x0002, 0};
    void GetSlots(SlotWords& words) override { words = slotWords; }
    void SetSlots(const SlotWords& words) override
    {
        // SetSlots keeps the words, so a later GetSlots returns what was last written. It also
        // logs them as four hex words, which the tests compare against e.calls.
        slotWords = words;
        this->log(QString::asprintf("SetSlots(%04X,%04X,%04X,%04X)", words[0], words[1], words[2], words[3]));
    }
};

class FakeDelaySettings : public FakeSlotLine<DelaySettingsPort> {
  public:
    void GetSlotCounts(std::uint8_t& tx, std::uint8_t& rx) override
    {
        // Each count is the number of bits set in a pair of words: words 0 and 1 for transmit,
        // words 2 and 3 for receive. For {0xFFFE, 0x7FFF, 0x0004, 0} that is 15 + 15 = 30 transmit
        // timeslots and 1 receive timeslot.
        tx = static_cast<std::uint8_t>(std::popcount(slotWords[0]) + std::popcount(slotWords[1]));
        rx = static_cast<std::uint8_t>(std::popcount(slotWords[2]) + std::popcount(slotWords[3]));
    }
};
using FakeDelayEngine = FakeEngineOf<FakeDelaySettings>;
using FakeListenEngine = FakeEngineOf<FakeSlotLine<ListenSettingsPort>>;

// Stands in for the main window: keeps the codes posted to it.
class PostSink final : public QObject {
  public:
    // The lParam of each posted message, in arrival order. Tests compare the whole vector, so a
    // repeated post shows up as a second entry.
    std::vector<long long> codes;

  protected:
    // Any message other than WM_SUB_MENU fails the test. All other events go on to QObject.
    bool event(QEvent* e) override
    {
        if (qv::MessageEvent* m = qv::asMessage(e)) {
            EXPECT_EQ(m->message, WM_SUB_MENU);
            codes.push_back(static_cast<long long>(m->lParam));
            return true;
        }
        return QObject::event(e);
    }
};

QString text(const EditorControls& c, int id)
{
    return c.All().at(id).text;
}

} // namespace

// The arrow keys only move the selection: Down from 18 wraps to 17, and nothing is posted. Ok
// posts the selected code. A tap on button 1359 posts 18 and selects it, even after Up had moved
// the selection to 17.
TEST(DelayMenuTest, UpAndDownToggleWithoutPostingOkAndTapsPostTheCode)
{
    PostSink sink;
    // The sink stands in as the main window, so the page's posts land in codes. The reset at the
    // end keeps later tests from posting to a destroyed object.
    SetMainWnd(&sink);
    CDelayListDlg page;
    page.show();
    EXPECT_EQ(page.TemplateId(), 232);
    EXPECT_EQ(page.Selection(), 17);
    EXPECT_EQ(page.ButtonOfCode(17)->text(), QStringLiteral("Измерение задержки"));
    EXPECT_EQ(page.ButtonOfCode(18)->text(), QStringLiteral("Тестирование APS"));
    const auto key = [&](int k) {
        qv::sendMessage(&page, WM_PAGE_KEY, k, 0);
        // Delivers the posted events at once, so the key's effect can be checked on the next line.
        QCoreApplication::sendPostedEvents();
    };
    key(qv::KeyDown);
    EXPECT_EQ(page.Selection(), 18);
    key(qv::KeyDown);
    EXPECT_EQ(page.Selection(), 17);
    key(qv::KeyUp);
    EXPECT_EQ(page.Selection(), 18);
    EXPECT_TRUE(sink.codes.empty());
    key(qv::KeyOk);
    EXPECT_EQ(sink.codes, std::vector<long long>{18});
    key(qv::KeyUp);
    QTest::mouseClick(page.Item<CSkinButton>(1359), Qt::LeftButton);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(sink.codes, (std::vector<long long>{18, 18}));
    EXPECT_EQ(page.Selection(), 18);
    SetMainWnd(nullptr);
}

class DelaySetupTest : public SetupPageTest {};

// Kind 1 titles the wizard "Измерение задержки" and kind 0 titles it "Тестирование APS". In both
// cases Start hands the same engine and kind to the result opener.
TEST_F(DelaySetupTest, SettingsWizardIsTitledByKindAndStartOpensTheResultOfThatKind)
{
    for (auto [kind, title] : {std::pair{1, "Измерение задержки"}, {0, "Тестирование APS"}}) {
        // The page takes ownership of the port when it is constructed. The reference e stays valid
        // because page lives in the same loop iteration.
        auto engine = std::make_unique<FakeDelayEngine>();
        FakeDelayEngine& e = *engine;
        e.frameType = 2;
        ScriptedPopups popups;
        std::vector<std::int32_t> modes;
        // Records the slot mode of the wizard's first page while the wizard is open, before
        // anything is written back.
        popups.duringWizard = [&](const QList<HhDialog*>& pages) {
            modes.push_back(static_cast<CDelaySetExDlg*>(pages[0])->Model().SlotMap().SlotMode());
        };
        CDelaySetBaseDlg page(&e, std::unique_ptr<DelaySettingsPort>(engine.release()), kind);
        page.SetPopups(&popups);
        std::vector<std::pair<ActiveEngine*, int>> opened;
        page.SetResultOpener([&](ActiveEngine* a, int k) { opened.emplace_back(a, k); });
        page.Create();
        EXPECT_EQ(page.TemplateId(), 223);
        page.OnMoreSettings();
        ASSERT_EQ(popups.wizards.size(), 1u);
        EXPECT_EQ(popups.wizards[0].first, QString::fromUtf8(title));
        EXPECT_EQ(popups.wizards[0].second, std::vector<int>{233});
        EXPECT_EQ(modes, std::vector<std::int32_t>{0}) << "equal maps: receive as transmit";
        page.OnStart();
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_EQ(opened[0].first, static_cast<ActiveEngine*>(&e));
        EXPECT_EQ(opened[0].second, kind);
    }
}

TEST_F(DelaySetupTest, SettingsPageShowsTheFixedPatternAndTheMirroredMap)
{
    FakeDelayEngine e;
    using S = SlotMapModel;
    // With 1 the timeslot rows are shown. With 0, as in the unframed test below, they are hidden.
    DelaySetExModel m(e, 1);
    m.Init();
    const EditorControls& c = m.Controls();
    EXPECT_EQ(text(c, DelaySetExModel::kPattern), QStringLiteral("2^15-1"));
    EXPECT_EQ(text(c, DelaySetExModel::kInversion), QStringLiteral("Включена"));
    EXPECT_EQ(text(c, DelaySetExModel::kStandard), QStringLiteral("ITU-T"));
    EXPECT_EQ(text(c, S::kSlotMode), QStringLiteral("Вход как выход"));
    EXPECT_EQ(text(c, S::kRxSlots), QStringLiteral("Зеркально"));
    EXPECT_FALSE(c.All().at(S::kRxSlots).enabled);
    EXPECT_EQ(text(c, S::kTxSlots), QStringLiteral("1*64kb"));
    for (int id :
         {S::kSlotModeLabel, S::kTxSlotsLabel, S::kRxSlotsLabel, S::kSlotMode, S::kTxSlots, S::kRxSlots})
        EXPECT_TRUE(c.All().at(id).visible) << id;
}

TEST_F(DelaySetupTest, DifferentMapsThenMirroredCopiesTransmitOverReceive)
{
    FakeDelayEngine e;
    // The transmit words have 15 + 15 bits set, but the receive words have only one. The maps
    // differ, so the mode reads "Различные" and the receive row stays editable.
    e.slotWords = {0xFFFE, 0x7FFF, 0x0004, 0x0000}; // 30 transmit timeslots
    using S = SlotMapModel;
    DelaySetExModel m(e, 1);
    m.Init();
    EXPECT_EQ(text(m.Controls(), S::kSlotMode), QStringLiteral("Различные"));
    EXPECT_EQ(text(m.Controls(), S::kTxSlots), QStringLiteral("30*64kb"));
    EXPECT_EQ(text(m.Controls(), S::kRxSlots), QStringLiteral("1*64kb"));
    EXPECT_TRUE(m.Controls().All().at(S::kRxSlots).enabled);
    ScriptedPopups popups;
    // Answer 0 selects the mirrored mode. The logged write shows the receive words becoming a copy
    // of the transmit words: FFFE, 7FFF.
    popups.answers = {0};
    m.OnCommand(S::kSlotMode, popups);
    EXPECT_EQ(e.calls, QStringList{QStringLiteral("SetSlots(FFFE,7FFF,FFFE,7FFF)")});
    EXPECT_EQ(text(m.Controls(), S::kRxSlots), QStringLiteral("Зеркально"));
    EXPECT_FALSE(m.Controls().All().at(S::kRxSlots).enabled);
    // A cancelled pop-up changes nothing.
    m.OnCommand(S::kTxSlots, popups);
    EXPECT_EQ(e.calls.size(), 1);
}

TEST_F(DelaySetupTest, UnframedHidesTheTimeslotRows)
{
    FakeDelayEngine e;
    using S = SlotMapModel;
    DelaySetExModel m(e, 0);
    m.Init();
    for (int id :
         {S::kSlotModeLabel, S::kTxSlotsLabel, S::kRxSlotsLabel, S::kSlotMode, S::kTxSlots, S::kRxSlots})
        EXPECT_FALSE(m.Controls().All().at(id).visible) << id;
    EXPECT_TRUE(m.Controls().All().at(DelaySetExModel::kPattern).visible);
}

TEST_F(DelaySetupTest, ListenSlotSetsOneTimeslotOfTheFirstMapOnly)
{
    FakeListenEngine e;
    e.frameType = 3;
    // Words 2 and 3 must come back unchanged. Only words 0 and 1 are rewritten.
    e.slotWords = {0x0006, 0x0101, 0x1234, 0x5678};
    ScriptedPopups popups;
    SlotFlags ts20{};
    // Timeslot 20 is word 1, bit 4 (20 = 16 + 4). So the written words are 0000, 0010, and the old
    // bits of words 0 and 1 are cleared.
    ts20[20] = 1;
    popups.answers = {ts20};
    ASSERT_TRUE(PickListenSlot(e, popups));
    ASSERT_EQ(popups.oneSlotPickers.size(), 1u);
    // The picker receives the engine's frame type, 3.
    EXPECT_EQ(popups.oneSlotPickers[0].first, 3);
    EXPECT_EQ(popups.oneSlotPickers[0].second[1], 1);
    EXPECT_EQ(popups.oneSlotPickers[0].second[16], 1);
    EXPECT_EQ(e.calls, QStringList{QStringLiteral("SetSlots(0000,0010,1234,5678)")});
    // Cancel: nothing written.
    EXPECT_FALSE(PickListenSlot(e, popups));
    EXPECT_EQ(e.calls.size(), 1);
}

TEST_F(DelaySetupTest, ListenFrameStructureOffersTheFramedListOnly)
{
    FakeListenEngine e;
    ListenSpeakSetModel m(e, e);
    m.UpdateControls();
    ScriptedPopups popups;
    // Answer 4 is written as SetFrameType(4) and shown as "PCM31".
    popups.answers = {4};
    ASSERT_TRUE(m.OnFrameType(popups));
    ASSERT_EQ(popups.choices.size(), 1u);
    EXPECT_EQ(popups.choices[0].popup, SetupChoice::FrameType);
    EXPECT_EQ(popups.choices[0].arg1, 1);
    EXPECT_EQ(e.calls, QStringList{QStringLiteral("SetFrameType(4)")});
    EXPECT_EQ(text(m.Controls(), LineSetBaseModel::kFrameType), QStringLiteral("PCM31"));
}
