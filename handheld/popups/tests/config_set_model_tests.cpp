// The configuration-set model against a recording test object, headless:
// opening, the name button, Erase, OK by mode, automatic configuration, and
// that a refused write is said and makes nothing current.
#include "config_set_fake.h"
#include "config_set_model.h"

#include "CQVMessageBox.h"
#include "clock.h"
#include "modal_runner.h"
#include "string_table.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using M = ConfigSetModel;

// What a message box showed, by the ids of its texts.
struct Box {
    // caption and text hold string-table ids looked up by idOf, or -1 when the shown text matches
    // no entry; oneButton and icon are copied from the recorded call unchanged.
    int caption;
    int text;
    int oneButton;
    int icon;
    // The defaulted equality lets EXPECT_EQ compare whole vectors of boxes in one step.
    bool operator==(const Box&) const = default;
};

// Prints a box as its four numbers, so a failed vector comparison shows which box differed.
std::ostream& operator<<(std::ostream& os, const Box& b)
{
    return os << "{" << b.caption << ", " << b.text << ", " << b.oneButton << ", " << b.icon << "}";
}

// Searches every id of the program's string table and returns the first one, in Ids() order, whose
// loaded text equals the shown text; -1 means no entry matched.
int idOf(const QString& text)
{
    for (int id : ProgramStrings().Ids())
        if (LoadStringById(id) == text)
            return id;
    return -1;
}

class ConfigSetModelTest : public ::testing::Test {
  public:
    // Installs the fixture's virtual clock so the initial text of the name keyboard does not
    // depend on the time of the run; TearDown removes it because clock_ is destroyed with the
    // fixture.
    void SetUp() override { qv::setClock(&clock_); }
    void TearDown() override { qv::setClock(nullptr); }

    // A model as CSetConfigItemDlg (autoKind) or CSetItemDlg (nullopt) opens it.
    std::unique_ptr<M> open(std::optional<int> autoKind = 0)
    {
        // With the default autoKind of 0, the model opens as the dialog with automatic
        // configuration, and kind 0 runs CTerminalFunction's configuration.
        auto m = std::make_unique<M>(test_, autoKind);
        // The write group counts each call in groups_, runs the writes and succeeds only if they
        // all succeeded and commit_ is still true; clearing commit_ makes a group fail after its
        // writes have already reached the fake.
        m->SetWriteGroup([this](const std::function<bool()>& writes) {
            ++groups_;
            return writes() && commit_;
        });
        // Init reads the names and then the current name, and that order is what the first test
        // expects in test_.calls.
        m->Init();
        return m;
    }
    std::vector<Box> boxes() const
    {
        std::vector<Box> out;
        // Keeps the order in which the recorder saw the boxes, so tests can compare sequences and
        // take back().
        for (const MessageBoxCall& c : boxes_.shown)
            out.push_back({idOf(c.caption), idOf(c.text), c.oneButton, c.iconKind});
        return out;
    }
    void enterName(M& m, const QString& name, std::optional<int> answer = std::nullopt)
    {
        // The answers are queued before the tap because the tap asks the keypad and any message
        // box at once, through the recorders; a box answer is only needed when the name draws a
        // two-button question.
        keys_.answers.push_back(name);
        if (answer)
            boxes_.answers.push_back(*answer);
        m.Tap(M::kNameButton);
    }
    void erase(M& m, int answer = IDOK)
    {
        // IDOK confirms the erase question; the tests pass 2 to decline it.
        boxes_.answers.push_back(answer);
        m.Tap(M::kErase);
    }

    qv::VirtualClock clock_{QDateTime(QDate(2024, 5, 7), QTime(14, 5, 9))};
    RecordingTestObject test_;
    MessageBoxRecorder boxes_;
    KeypadRecorder keys_;
    int groups_ = 0;
    bool commit_ = true;
};

// Expected boxes as {caption, text, oneButton, icon}: the replace and erase questions have two
// buttons and differ in icon, while the other two are one-button notices.
constexpr Box kDefaultUnchanged{252, 558, 1, 0};
constexpr Box kReplaceQuestion{270, 271, 0, 2};
constexpr Box kEraseQuestion{252, 295, 0, 1};
constexpr Box kSaveFailed{252, 1620, 1, 0};

} // namespace

// Rows match the current name without regard to case: current "B" focuses row 2 ("b") and "a"
// focuses row 1 ("A"); on the Default row Erase is disabled.
TEST_F(ConfigSetModelTest, OpeningFocusesTheCurrentSetsRowIgnoringCase)
{
    struct Case {
        const char* current;
        int row;
        bool eraseEnabled;
    };
    for (const Case& c : {Case{"B", 2, true}, Case{"Default", 0, false}, Case{"a", 1, true}}) {
        SCOPED_TRACE(c.current);
        test_.sets = {"Default", "A", "b"};
        test_.current = c.current;
        // Cleared on each pass so that only the calls of this open are compared.
        test_.calls.clear();
        auto m = open();
        EXPECT_EQ(test_.calls, QStringList({"ListConfigNames", "GetCurrentConfigName"}));
        EXPECT_EQ(m->CurSel(), c.row);
        EXPECT_EQ(m->Controls().At(M::kErase).enabled, c.eraseEnabled);
        EXPECT_EQ(m->CurrentMode(), M::kModeLoad);
        EXPECT_TRUE(m->Controls().At(M::kLoad).checked);
        EXPECT_FALSE(m->Controls().At(M::kCreate).checked);
        EXPECT_FALSE(m->Controls().At(M::kAutomatic).checked);
        EXPECT_TRUE(m->CancelAllowed());
    }
}

TEST_F(ConfigSetModelTest, OkAtOnceMakesTheFocusedRowsNameCurrent)
{
    test_.sets = {"Default", "A", "b"};
    test_.current = "B";
    auto m = open();
    // The names were read once: a set stored meanwhile does not show.
    test_.sets << "C";
    EXPECT_EQ(m->Names(), QStringList({"Default", "A", "b"}));
    // The current name was "B", but OK writes the row's own spelling "b", and no box appears.
    ASSERT_TRUE(m->Ok());
    EXPECT_EQ(test_.Writes(), QStringList{"SetCurrentConfigName(b)"});
    EXPECT_EQ(m->GetConfigName(), "b");
    EXPECT_TRUE(boxes_.shown.empty());
}

TEST_F(ConfigSetModelTest, NameButtonAsksOnTheNameKeyboard)
{
    test_.sets = {"Default"};
    test_.current = "Default";
    auto m = open();
    enterName(*m, "N1");
    ASSERT_EQ(keys_.asked.size(), 1u);
    EXPECT_EQ(keys_.asked[0].prompt, QStringLiteral("Название конфигурации"));
    EXPECT_EQ(keys_.asked[0].inputKind, 19);
    // This initial text comes from the fixed virtual clock, which is why SetUp installs it.
    EXPECT_EQ(keys_.asked[0].initialText, "07140509");
    EXPECT_EQ(keys_.asked[0].keypad, Keypad::Names);
    // Entering a name puts it on the button and switches the radios to Create by itself.
    EXPECT_EQ(m->Controls().At(M::kNameButton).text, "N1");
    EXPECT_TRUE(m->Controls().At(M::kCreate).checked);
    EXPECT_FALSE(m->Controls().At(M::kLoad).checked);

    // Cancelled: nothing changes, not even the mode.
    m->Tap(M::kLoad);
    // nullopt means the keyboard was cancelled: the Load mode chosen just before stays, and so
    // does the earlier name N1.
    keys_.answers.push_back(std::nullopt);
    m->Tap(M::kNameButton);
    EXPECT_EQ(m->CurrentMode(), M::kModeLoad);
    EXPECT_EQ(m->NewName(), "N1");
}

TEST_F(ConfigSetModelTest, DefaultIsRefusedAndOkThenAsksForANewNameInEachDialog)
{
    struct Case {
        std::optional<int> autoKind;
        int emptyNameText;
    };
    // The two dialog forms refuse an empty name with different texts: 467 with automatic
    // configuration and 540 without.
    for (const Case& c : {Case{0, 467}, Case{std::nullopt, 540}}) {
        SCOPED_TRACE(c.emptyNameText);
        boxes_.shown.clear();
        test_.calls.clear();
        test_.sets = {"Default", "A"};
        test_.current = "A";
        auto m = open(c.autoKind);
        // No box answer is queued, because the Default notice has a single button.
        enterName(*m, "Default");
        EXPECT_EQ(boxes(), std::vector<Box>{kDefaultUnchanged});
        EXPECT_EQ(m->CurrentMode(), M::kModeCreate);
        EXPECT_EQ(m->NewName(), QString());
        EXPECT_FALSE(m->Ok());
        EXPECT_EQ(boxes(), (std::vector<Box>{kDefaultUnchanged, {252, c.emptyNameText, 1, 0}}));
        EXPECT_TRUE(test_.Writes().isEmpty());
        // A refused OK writes nothing, and the name handed back is still the one that was current
        // at opening.
        EXPECT_EQ(m->GetConfigName(), "A");
    }
}

TEST_F(ConfigSetModelTest, DefaultAfterANameKeepsTheNameEnteredEarlier)
{
    test_.sets = {"Default"};
    test_.current = "Default";
    auto m = open();
    enterName(*m, "Mine");
    // Entering Default shows the notice but does not wipe the earlier name, so OK saves "Mine".
    enterName(*m, "Default");
    ASSERT_TRUE(m->Ok());
    EXPECT_EQ(test_.Writes(), QStringList({"SaveConfig(Mine, 1)", "SetCurrentConfigName(Mine)"}));
}

TEST_F(ConfigSetModelTest, ExistingNameIsReplacedOnlyWhenConfirmed)
{
    test_.sets = {"Default", "Lab"};
    test_.current = "Default";
    auto yes = open();
    // Confirming the replace question sets ReplaceFlag to 1, so OK overwrites the existing set
    // instead of saving a new one.
    enterName(*yes, "Lab", IDOK);
    EXPECT_EQ(boxes(), std::vector<Box>{kReplaceQuestion});
    EXPECT_EQ(yes->ReplaceFlag(), 1);
    ASSERT_TRUE(yes->Ok());
    EXPECT_EQ(test_.Writes(), QStringList({"OverwriteConfig(Lab, 1)", "SetCurrentConfigName(Lab)"}));
    EXPECT_EQ(yes->GetConfigName(), "Lab");

    test_.calls.clear();
    boxes_.shown.clear();
    auto no = open();
    // Declining with 2 empties the name but stays in Create mode, so OK is then refused with the
    // empty-name text 467.
    enterName(*no, "Lab", 2);
    EXPECT_EQ(no->CurrentMode(), M::kModeCreate);
    EXPECT_EQ(no->Controls().At(M::kNameButton).text, QString());
    EXPECT_FALSE(no->Ok());
    EXPECT_EQ(boxes(), (std::vector<Box>{kReplaceQuestion, {252, 467, 1, 0}}));
    EXPECT_TRUE(test_.Writes().isEmpty());
}

TEST_F(ConfigSetModelTest, NewNameIsSavedAsANewSet)
{
    test_.sets = {"Default"};
    test_.current = "Default";
    auto m = open(std::nullopt);
    // The surrounding spaces are trimmed before the save; groups_ equal to 1 shows that the save
    // and the current name went through one write group.
    enterName(*m, "  Site 4  ");
    ASSERT_TRUE(m->Ok());
    EXPECT_EQ(test_.Writes(), QStringList({"SaveConfig(Site 4, 1)", "SetCurrentConfigName(Site 4)"}));
    EXPECT_EQ(m->GetConfigName(), "Site 4");
    EXPECT_EQ(groups_, 1);
}

TEST_F(ConfigSetModelTest, EraseAsksAndKeepsDefault)
{
    test_.sets = {"A", "Default", "B"};
    test_.current = "Default";
    auto m = open();
    ASSERT_EQ(m->CurSel(), 1);
    // A declined erase shows only the question; a confirmed erase of Default adds box 296 and
    // still deletes nothing.
    erase(*m, 2);
    EXPECT_EQ(boxes(), std::vector<Box>{kEraseQuestion});
    erase(*m);
    EXPECT_EQ(boxes(), (std::vector<Box>{kEraseQuestion, kEraseQuestion, {252, 296, 1, 0}}));
    EXPECT_TRUE(test_.Writes().isEmpty());
    EXPECT_EQ(m->Names(), QStringList({"A", "Default", "B"}));
    EXPECT_TRUE(m->CancelAllowed());
}

TEST_F(ConfigSetModelTest, ErasingTheCurrentSetLeavesOnlyOk)
{
    test_.sets = {"Default", "A", "B"};
    // "b" matches row "B". Erasing A leaves Cancel allowed; after that row 1 is B, the current
    // set, and erasing it takes Cancel away because the current name no longer exists.
    test_.current = "b";
    auto m = open();
    m->TapRow(1);
    erase(*m);
    EXPECT_TRUE(m->CancelAllowed()) << "A was not current";
    m->TapRow(1);
    erase(*m);
    EXPECT_EQ(test_.Writes(), QStringList({"DeleteConfig(A)", "DeleteConfig(B)"}));
    EXPECT_FALSE(m->CancelAllowed());
    EXPECT_EQ(m->Names(), QStringList{"Default"});
}

TEST_F(ConfigSetModelTest, AfterAnEraseARowLoadsExactlyTheNameItShows)
{
    test_.sets = {"Default", "A", "B", "C"};
    test_.current = "A";
    auto m = open();
    ASSERT_EQ(m->CurSel(), 1);
    // After the erase the focus moves to row 0 while Erase stays enabled; row 1 now shows B, and
    // OK sets exactly that name.
    erase(*m);
    EXPECT_EQ(m->Names(), QStringList({"Default", "B", "C"}));
    EXPECT_EQ(m->CurSel(), 0);
    EXPECT_TRUE(m->Controls().At(M::kErase).enabled) << "Erase keeps its state";
    m->TapRow(1);
    ASSERT_TRUE(m->Ok());
    EXPECT_EQ(test_.Writes(), QStringList({"DeleteConfig(A)", "SetCurrentConfigName(B)"}));
    EXPECT_EQ(m->GetConfigName(), "B");
}

TEST_F(ConfigSetModelTest, RowTapsSetEraseAndSwitchBackToLoading)
{
    test_.sets = {"Default", "A", "B"};
    test_.current = "A";
    auto m = open();
    // On each pass the name switches the mode to Create and then to Automatic, and a row tap
    // always returns it to Load; Erase is enabled for every row except Default's row 0.
    for (int row : {0, 2, 0, 1}) {
        SCOPED_TRACE(row);
        enterName(*m, "New");
        m->Tap(M::kAutomatic);
        ASSERT_EQ(m->CurrentMode(), M::kModeAutomatic);
        m->TapRow(row);
        EXPECT_EQ(m->CurrentMode(), M::kModeLoad);
        EXPECT_TRUE(m->Controls().At(M::kLoad).checked);
        EXPECT_FALSE(m->Controls().At(M::kCreate).checked);
        EXPECT_FALSE(m->Controls().At(M::kAutomatic).checked);
        EXPECT_EQ(m->Controls().At(M::kErase).enabled, row != 0);
    }
    // A disabled Erase does nothing.
    m->TapRow(0);
    m->Tap(M::kErase);
    EXPECT_TRUE(test_.Writes().isEmpty());
}

TEST_F(ConfigSetModelTest, RadioTapsSetTheMode)
{
    test_.sets = {"Default"};
    test_.current = "Default";
    auto m = open();
    const std::pair<int, M::Mode> taps[] = {
        {M::kCreate, M::kModeCreate}, {M::kAutomatic, M::kModeAutomatic}, {M::kLoad, M::kModeLoad}};
    for (const auto& [id, mode] : taps) {
        m->Tap(id);
        EXPECT_EQ(m->CurrentMode(), mode);
        // Each tap checks its own radio and unchecks the other two.
        for (int radio : {M::kCreate, M::kAutomatic, M::kLoad})
            EXPECT_EQ(m->Controls().At(radio).checked, radio == id) << id << " " << radio;
    }
    // Without automatic configuration its radio is no control of the dialog.
    auto plain = open(std::nullopt);
    // The plain form has no automatic radio, so the tap is ignored and the mode stays Load.
    plain->Tap(M::kAutomatic);
    EXPECT_EQ(plain->CurrentMode(), M::kModeLoad);
}

TEST_F(ConfigSetModelTest, AutomaticConfigurationCreatesAutoThenReplacesIt)
{
    test_.sets = {"Default"};
    test_.current = "Default";
    // A result of 1 counts as success: the first run saves a new set "Auto", and the second, with
    // Auto already stored, overwrites it; both runs show box 454.
    test_.autoResult = 1;
    auto first = open();
    first->Tap(M::kAutomatic);
    ASSERT_TRUE(first->Ok());
    EXPECT_EQ(test_.Writes(), QStringList({"CTerminalFunction::AutoConfigure", "SaveConfig(Auto, 1)",
                                           "SetCurrentConfigName(Auto)"}));
    EXPECT_EQ(first->GetConfigName(), "Auto");

    test_.calls.clear();
    auto second = open();
    EXPECT_EQ(second->CurSel(), 1) << "the new set is current";
    second->Tap(M::kAutomatic);
    ASSERT_TRUE(second->Ok());
    EXPECT_EQ(test_.Writes(), QStringList({"CTerminalFunction::AutoConfigure", "OverwriteConfig(Auto, 1)",
                                           "SetCurrentConfigName(Auto)"}));
    EXPECT_EQ(test_.current, "Auto");
    EXPECT_EQ(boxes(), (std::vector<Box>{{252, 454, 1, 0}, {252, 454, 1, 0}}));
}

TEST_F(ConfigSetModelTest, FailedAutomaticConfigurationEndsWithTheChosenName)
{
    test_.sets = {"Default", "A"};
    test_.current = "A";
    auto m = open();
    // autoResult keeps its default of 0 here, so box 455 is shown, nothing is saved, and OK still
    // closes while keeping "A".
    m->Tap(M::kAutomatic);
    EXPECT_TRUE(m->Ok());
    EXPECT_EQ(boxes(), (std::vector<Box>{{252, 455, 1, 0}}));
    EXPECT_EQ(test_.Writes(), QStringList{"CTerminalFunction::AutoConfigure"});
    EXPECT_EQ(m->GetConfigName(), "A");
}

TEST_F(ConfigSetModelTest, EachKindRunsItsEnginesAutomaticConfigurationWhileBusy)
{
    // Kinds 0 to 4 run the five engines in turn; kind 7 reaches the fake as the same kind as 4,
    // since the fake names the engine by its kind.
    const std::pair<int, const char*> kinds[] = {
        {0, "CTerminalFunction::AutoConfigure"}, {1, "CHizThroughFunction::AutoConfigure"},
        {2, "CThroughFunction::AutoConfigure"},  {3, "CDatacomFunction::AutoConfigure"},
        {4, "CG703Function::AutoConfigure"},     {7, "CG703Function::AutoConfigure"}};
    test_.sets = {"Default"};
    test_.current = "Default";
    for (const auto& [kind, version] : kinds) {
        SCOPED_TRACE(kind);
        test_.calls.clear();
        QStringList order;
        // Logs the moment the detection runs, so `order` shows that busy was switched on before it
        // and off after it.
        test_.duringAutoConfigure = [&] { order << "detect"; };
        auto m = open(kind);
        m->SetBusyHook([&](bool on) { order << (on ? "busy" : "idle"); });
        m->Tap(M::kAutomatic);
        // The result is not checked: only the engine that ran and the busy order matter here.
        m->Ok();
        EXPECT_EQ(test_.Writes().value(0), version);
        EXPECT_EQ(order, QStringList({"busy", "detect", "idle"}));
    }
}

// No lookup leaves the names: without a focused row Erase does nothing and OK
// keeps the chosen name, or "Default" when the chosen set is gone.
TEST_F(ConfigSetModelTest, WithoutAFocusedRowEraseDoesNothingAndOkNamesASetThatExists)
{
    test_.sets = {"A", "B", "Default"};
    test_.current = "B";
    auto m = open();
    // The first erase deletes B, the focused current row; the second deletes A, the row focused
    // next, and only Default is left, with no row focused.
    erase(*m);
    erase(*m);
    EXPECT_EQ(m->Names(), QStringList{"Default"});
    EXPECT_EQ(m->CurSel(), -1);
    const std::size_t shown = boxes_.shown.size();
    m->Tap(M::kErase);
    EXPECT_EQ(boxes_.shown.size(), shown) << "no question without a row";
    EXPECT_EQ(test_.Writes(), QStringList({"DeleteConfig(B)", "DeleteConfig(A)"}));
    // The chosen set B is gone, so OK makes Default current.
    ASSERT_TRUE(m->Ok());
    EXPECT_EQ(m->GetConfigName(), "Default");
    EXPECT_EQ(test_.Writes().last(), "SetCurrentConfigName(Default)");

    // The chosen set still there: OK keeps it.
    test_.sets = {"X", "A", "B"};
    test_.current = "B";
    test_.calls.clear();
    auto keep = open();
    // A is erased first and then X; B, the current set, survives, so OK keeps it even though no
    // row is focused.
    keep->TapRow(1);
    erase(*keep);
    erase(*keep);
    ASSERT_EQ(keep->CurSel(), -1);
    ASSERT_TRUE(keep->Ok());
    EXPECT_EQ(keep->GetConfigName(), "B");
    EXPECT_EQ(test_.Writes(), QStringList({"DeleteConfig(A)", "DeleteConfig(X)", "SetCurrentConfigName(B)"}));
}

TEST_F(ConfigSetModelTest, FailedAutomaticConfigurationAfterErasingTheCurrentSetEndsWithDefault)
{
    test_.sets = {"Default", "A"};
    test_.current = "A";
    auto m = open();
    // Erasing A, the current set, and then failing automatic configuration ends with Default,
    // because A no longer exists.
    erase(*m);
    m->Tap(M::kAutomatic);
    ASSERT_TRUE(m->Ok());
    EXPECT_EQ(m->GetConfigName(), "Default");
    EXPECT_EQ(test_.Writes(), QStringList({"DeleteConfig(A)", "CTerminalFunction::AutoConfigure",
                                           "SetCurrentConfigName(Default)"}));
}

TEST_F(ConfigSetModelTest, AFailedEraseKeepsTheRowAndSaysSo)
{
    test_.sets = {"A", "B", "Default"};
    test_.current = "B";
    test_.failDelete = true;
    auto m = open();
    erase(*m);
    // A failed delete adds box 1660 after the question and leaves the list, the focus and Cancel
    // as they were.
    EXPECT_EQ(boxes(), (std::vector<Box>{kEraseQuestion, {252, 1660, 1, 0}}));
    EXPECT_EQ(LoadStringById(1660), QStringLiteral("Не удалось удалить настройки."));
    EXPECT_EQ(m->Names(), QStringList({"A", "B", "Default"}));
    EXPECT_EQ(m->CurSel(), 1);
    EXPECT_TRUE(m->CancelAllowed());
}

// A refused save, replace or current name is said, the dialog stays open and
// nothing is made current; OK can be tried again.
TEST_F(ConfigSetModelTest, ARefusedWriteIsSaidAndLeavesTheDialogOpen)
{
    struct Case {
        const char* what;
        std::function<void(RecordingTestObject&)> fail;
        std::function<void(ConfigSetModelTest&, M&)> choose;
        QStringList writes;
    };
    const Case cases[] = {
        {"new name",
         [](RecordingTestObject& t) { t.failSave = true; },
         [](ConfigSetModelTest& f, M& m) { f.enterName(m, "New"); },
         {"SaveConfig(New, 1)"}},
        {"replace",
         [](RecordingTestObject& t) { t.failOverwrite = true; },
         [](ConfigSetModelTest& f, M& m) { f.enterName(m, "A", IDOK); },
         {"OverwriteConfig(A, 1)"}},
        {"first Auto",
         [](RecordingTestObject& t) { t.failSave = true; },
         [](ConfigSetModelTest&, M& m) { m.Tap(M::kAutomatic); },
         {"CTerminalFunction::AutoConfigure", "SaveConfig(Auto, 1)"}},
        {"current name",
         [](RecordingTestObject& t) { t.failSetCurrent = true; },
         [](ConfigSetModelTest&, M&) {},
         {"SetCurrentConfigName(A)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Replacing the whole fake clears the failure flags and the recorded calls left over from
        // the previous case.
        test_ = RecordingTestObject();
        test_.sets = {"Default", "A"};
        test_.current = "A";
        test_.autoResult = 1;
        c.fail(test_);
        auto m = open();
        c.choose(*this, *m);
        // Cleared after the choice, so the checks see only what OK itself wrote and showed.
        boxes_.shown.clear();
        test_.calls.clear();
        EXPECT_FALSE(m->Ok());
        EXPECT_EQ(test_.Writes(), c.writes);
        ASSERT_FALSE(boxes().empty());
        EXPECT_EQ(boxes().back(), kSaveFailed);
        EXPECT_EQ(m->GetConfigName(), "A");
    }
}

TEST_F(ConfigSetModelTest, WritesOfOneOkAreKeptOnlyAsAWhole)
{
    test_.sets = {"Default"};
    test_.current = "Default";
    // Both writes still reach the fake, which then has "New" as its current name, but the group
    // fails as a whole, so OK is refused and the model keeps reporting Default.
    commit_ = false;
    auto m = open();
    enterName(*m, "New");
    EXPECT_FALSE(m->Ok());
    EXPECT_EQ(groups_, 1);
    EXPECT_EQ(test_.Writes(), QStringList({"SaveConfig(New, 1)", "SetCurrentConfigName(New)"}));
    EXPECT_EQ(boxes().back(), kSaveFailed);
    EXPECT_EQ(m->GetConfigName(), "Default");
}
