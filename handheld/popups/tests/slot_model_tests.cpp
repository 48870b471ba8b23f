// The timeslot pickers without a window: what the frame structure allows of
// TS0 and TS16, the array in and out, and each picker's tap rule.
#include "slot_models.h"

#include "CQVMessageBox.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

using Slots = SlotPickerModel::Slots;

// Builds an array with every entry zero, then sets 1 at each listed slot. Indices must lie within
// the array, because operator[] is not checked. For example, {0, 5, 16, 31} sets exactly those
// four entries.
Slots withSelected(const std::vector<int>& picked)
{
    Slots a{};
    for (int s : picked)
        a[static_cast<std::size_t>(s)] = 1;
    return a;
}

// Reads the selection the model shows, asking about every slot from 0 to kSlotCount - 1,
// independently of the timeslots array that Ok writes.
std::set<int> selected(const SlotPickerModel& m)
{
    std::set<int> s;
    for (int slot = 0; slot < SlotPickerModel::kSlotCount; ++slot)
        if (m.Selected(slot))
            s.insert(slot);
    return s;
}

// The one box a refused OK shows: caption "Ошибка", OK only, the error icon.
void expectOneErrorBox(const MessageBoxRecorder& boxes, const QString& text)
{
    // ASSERT so that shown[0] is never read from an empty record. A refused Ok must show exactly
    // one box.
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].caption, QStringLiteral("Ошибка"));
    EXPECT_EQ(boxes.shown[0].text, text);
    EXPECT_EQ(boxes.shown[0].oneButton, 1);
    EXPECT_EQ(boxes.shown[0].iconKind, 3);
}

// Reads the array Ok wrote back. The EXPECT_LE requires every entry to be 0 or 1, even where the
// opened array held a 2.
std::set<int> pickedSlots(const Slots& a)
{
    std::set<int> s;
    for (int slot = 0; slot < SlotPickerModel::kSlotCount; ++slot) {
        EXPECT_LE(a[static_cast<std::size_t>(slot)], 1) << slot;
        if (a[static_cast<std::size_t>(slot)] == 1)
            s.insert(slot);
    }
    return s;
}

int id(int slot)
{
    // slot must lie in 0..31. The ids are not consecutive, so a slot's control is found only
    // through this table, never by adding an offset.
    return SlotPickerModel::kSlotIds[slot];
}

const EditorControl& button(const SlotPickerModel& m, int slot)
{
    return m.Controls().At(id(slot));
}

} // namespace

TEST(SlotPickers, ButtonIdsOfTheTemplates)
{
    const int expected[] = {1225, 1465, 1227, 1218, 1229, 1230, 1231, 1351, 1354, 1234, 1358,
                            1236, 1361, 1238, 1239, 1240, 1241, 1242, 1243, 1244, 1245, 1246,
                            1247, 1248, 1249, 1250, 1251, 1252, 1253, 1254, 1255, 1256};
    for (int slot = 0; slot < 32; ++slot)
        EXPECT_EQ(id(slot), expected[slot]) << slot;
}

// Frame codes 1 and 2 disable TS16 and drop its opened selection. Codes 3 and 4 relabel it "16",
// and codes 0 and 7 keep "S" but leave it enabled and selected. TS0 is shown as "F" and disabled
// under every code.
TEST(SlotPickers, FrameStructureDecidesTs0AndTs16)
{
    struct Case {
        std::uint8_t frame;
        const char* ts16Label;
        bool ts16Enabled;
        bool ts16Selected; // with entry 16 = 1 on input
    } cases[] = {
        {0, "S", true, true},  {1, "S", false, false}, {2, "S", false, false},
        {3, "16", true, true}, {4, "16", true, true},  {7, "S", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.frame));
        SlotsModel m(c.frame);
        // Entry 0 = 1 and an entry of 2 are not selections.
        m.timeslots = withSelected({0, 5, 16, 31});
        // A 2 is not a selection: only 1 counts. With entry 0 ignored as well, the shown set
        // starts as {5, 31} plus 16 where TS16 is enabled.
        m.timeslots[9] = 2;
        m.Init();
        EXPECT_EQ(button(m, 0).text, QStringLiteral("F"));
        EXPECT_FALSE(button(m, 0).enabled);
        EXPECT_EQ(button(m, 16).text, QString::fromLatin1(c.ts16Label));
        EXPECT_EQ(button(m, 16).enabled, c.ts16Enabled);
        EXPECT_EQ(button(m, 9).text, QStringLiteral("9"));
        EXPECT_EQ(button(m, 31).text, QStringLiteral("31"));
        std::set<int> expected{5, 31};
        if (c.ts16Selected)
            expected.insert(16);
        EXPECT_EQ(selected(m), expected);
        // A tap on a disabled control changes nothing, so TS0 stays unselected, and TS16 under
        // codes 1 and 2 keeps its unselected state.
        m.Tap(id(0)); // disabled
        m.Tap(id(16));
        if (c.ts16Enabled)
            expected.erase(16);
        EXPECT_EQ(selected(m), expected) << "TS16 toggles only where it is enabled";
        EXPECT_TRUE(m.Ok());
        // Ok writes back exactly the shown set, so entries 0 and 9 return as 0.
        EXPECT_EQ(pickedSlots(m.timeslots), expected);
    }
}

// Select all picks 31 slots where TS16 is selectable as a data slot (codes 3 and 4) and 30
// otherwise. One tap then removes slot 7, and Clear all brings the count back to zero.
TEST(SlotPickers, SelectAllAndClearLeaveTs0AndSignallingAlone)
{
    struct Case {
        std::uint8_t frame;
        int all;
    } cases[] = {{1, 30}, {2, 30}, {3, 31}, {4, 31}, {0, 30}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.frame));
        SlotsModel m(c.frame);
        m.Init();
        m.Tap(SlotsModel::kSelectAll);
        EXPECT_EQ(m.SelectedCount(), c.all);
        EXPECT_FALSE(m.Selected(0));
        EXPECT_EQ(m.Selected(16), c.all == 31);
        m.Tap(id(7));
        EXPECT_FALSE(m.Selected(7));
        m.Tap(SlotsModel::kClearAll);
        EXPECT_EQ(m.SelectedCount(), 0);
    }
    // Unframed: TS16 is enabled but not one of the shortcuts' slots.
    SlotsModel m(0);
    m.timeslots = withSelected({16});
    m.Init();
    m.Tap(SlotsModel::kClearAll);
    EXPECT_EQ(selected(m), std::set<int>{16});
}

TEST(OneSlotPicker, OpensWithManyAndEveryTapLeavesOne)
{
    // An untouched picker accepts several opened picks on Ok. Under code 2, TS16 is dropped, so
    // {3, 9, 16, 20} comes back as {3, 9, 20}.
    OneSlotModel untouched(2);
    untouched.timeslots = withSelected({3, 9, 16, 20});
    untouched.Init();
    EXPECT_TRUE(untouched.Ok());
    EXPECT_EQ(pickedSlots(untouched.timeslots), (std::set<int>{3, 9, 20}));

    struct Case {
        std::uint8_t frame;
        int tap;
    } cases[] = {{0, 5}, {4, 5}, {1, 5}, {0, 9}, {3, 16}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "frame " << int(c.frame) << " tap " << c.tap);
        OneSlotModel m(c.frame);
        m.timeslots = withSelected({3, 9, 16, 20});
        m.Init();
        m.Tap(id(c.tap));
        EXPECT_EQ(selected(m), std::set<int>{c.tap});
        // Tapping the only selected slot again keeps it selected, so no tap can leave the picker
        // empty.
        m.Tap(id(c.tap)); // again: it stays
        EXPECT_EQ(selected(m), std::set<int>{c.tap});
        EXPECT_TRUE(m.Ok());
        EXPECT_EQ(pickedSlots(m.timeslots), std::set<int>{c.tap});
    }
}

TEST(OneSlotPicker, NoTimeslotRefusedOnOk)
{
    for (std::uint8_t frame : {0, 1, 3}) {
        SCOPED_TRACE(int(frame));
        MessageBoxRecorder boxes;
        OneSlotModel m(frame);
        // TS0, and TS16 under PCM30, cannot be chosen: they count as none.
        const Slots opened = withSelected(frame == 1 ? std::vector<int>{0, 16} : std::vector<int>{0});
        m.timeslots = opened;
        m.Init();
        EXPECT_FALSE(m.Ok());
        expectOneErrorBox(boxes, QStringLiteral("Выберите тайм слот"));
        EXPECT_EQ(m.timeslots, opened) << "the caller's array is left alone";
        m.Tap(id(12));
        EXPECT_TRUE(m.Ok());
        EXPECT_EQ(pickedSlots(m.timeslots), std::set<int>{12});
        EXPECT_EQ(boxes.shown.size(), 1u);
    }
}

// FirstPick and SecondPick hold two slots, with 0 standing for no pick. Traced "from none": 3
// becomes first, 5 second, and a second tap on 5 clears second. Then 8 becomes second. Tapping 10
// while two are held drops the first pick (3), moves 8 up and makes 10 second. Init takes the
// lowest and highest opened slots (2 and 20). A new tap then clears every shown slot except the
// kept pick, and tapping an unpicked shown slot, 5 in the last case, only clears that slot.
TEST(TwoSlotPicker, PicksFollowWhatIsShown)
{
    struct Step {
        int tap;
        std::set<int> shown;
        int first, second;
    };
    struct Case {
        const char* name;
        std::uint8_t frame;
        std::vector<int> opened;
        int first, second;
        std::vector<Step> steps;
    } cases[] = {
        {"from none",
         1,
         {},
         0,
         0,
         {{3, {3}, 3, 0}, {5, {3, 5}, 3, 5}, {5, {3}, 3, 0}, {8, {3, 8}, 3, 8}, {10, {8, 10}, 8, 10}}},
        {"opened with four", 1, {2, 5, 9, 20}, 2, 20, {{7, {7, 20}, 20, 7}}},
        {"first pick untapped",
         3,
         {4, 6},
         4,
         6,
         {{4, {6}, 6, 0}, {16, {6, 16}, 6, 16}, {11, {11, 16}, 16, 11}, {11, {16}, 16, 0}}},
        {"one opened", 2, {12}, 12, 0, {{13, {12, 13}, 12, 13}, {1, {1, 13}, 13, 1}}},
        {"an untapped slot that is no pick", 1, {2, 5, 9}, 2, 9, {{5, {2, 9}, 2, 9}, {30, {9, 30}, 9, 30}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MessageBoxRecorder boxes;
        TwoSlotsModel m(c.frame);
        m.timeslots = withSelected(c.opened);
        m.Init();
        EXPECT_EQ(m.FirstPick(), c.first);
        EXPECT_EQ(m.SecondPick(), c.second);
        for (const Step& s : c.steps) {
            SCOPED_TRACE(s.tap);
            m.Tap(id(s.tap));
            EXPECT_EQ(selected(m), s.shown);
            EXPECT_EQ(m.FirstPick(), s.first);
            EXPECT_EQ(m.SecondPick(), s.second);
        }
        EXPECT_TRUE(m.Ok());
        EXPECT_EQ(pickedSlots(m.timeslots), c.steps.back().shown);
        EXPECT_TRUE(boxes.shown.empty());
    }
}

// Four opened picks are refused on Ok, with the array and the shown selection left as they were. A
// single tap on 7 trims the selection to {7, 20}, which Ok then accepts.
TEST(TwoSlotPicker, MoreThanTwoRefusedOnOk)
{
    MessageBoxRecorder boxes;
    TwoSlotsModel m(1);
    const Slots opened = withSelected({2, 5, 9, 20});
    m.timeslots = opened;
    m.Init();
    EXPECT_FALSE(m.Ok());
    expectOneErrorBox(boxes, QStringLiteral("Можно выбрать не более двух тайм слотов"));
    EXPECT_EQ(m.timeslots, opened);
    EXPECT_EQ(selected(m), (std::set<int>{2, 5, 9, 20}));
    m.Tap(id(7));
    EXPECT_TRUE(m.Ok());
    EXPECT_EQ(pickedSlots(m.timeslots), (std::set<int>{7, 20}));
}
