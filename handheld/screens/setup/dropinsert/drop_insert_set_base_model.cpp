/*
 * Implements DropInsertSetBaseModel. It reads the test type and tributary from the engine, records
 * captions, visibility and enabling in controls_, and writes each value back to the engine as soon
 * as its pop-up returns a choice. RefreshDisplay is the full re-read. OnConfigName applies a
 * stored configuration and then re-reads everything. ShowInterface also enforces an insert
 * timeslot limit per tributary by writing a single-timeslot mask to the engine. SettingPages and
 * SettingsTitleId map the test type (and, for the third type, the tributary) to the wizard's page
 * templates and title.
 */
#include "drop_insert_set_base_model.h"

#include "active_engine.h"
#include "globals.h"
#include "save_prompts.h"
#include "string_table.h"

#include <array>

namespace {

using M = DropInsertSetBaseModel;

// String id of the first test-type name. The next two ids follow it, so kStrInsert + code covers
// test types 0 to 2.
constexpr int kStrInsert = 329;
constexpr int kStrG703 = 284;

// These match DropInsertSetModel's template constants, and DropInsertSettingPages uses them to
// choose the page class.
constexpr int kInsertPage = 259, kDropPage = 261, kBothPage = 263, kBothSecondPage = 316,
              kBothG703Page = 288;

} // namespace

// Codes 0-7 index the table and code 9 loads a string id; 8 and anything above 9 give an empty
// string. Example: code 4 gives "RS-449".
QString DropInsertInterfaceText(std::uint8_t code)
{
    static const std::array<const char*, 8> kNames = {"V.24",   "V.35",   "V.36",    "X.21",
                                                      "RS-449", "RS-485", "EIA-530", "EIA-530A"};
    if (code < kNames.size())
        return QString::fromLatin1(kNames[code]);
    if (code == M::kG703)
        return LoadStringById(kStrG703);
    return {};
}

// The configuration name is read once here; afterwards it changes only in OnConfigName and
// OnStart.
DropInsertSetBaseModel::DropInsertSetBaseModel(DropInsertSettingsPort& engine, ActiveEngine& test)
    : engine_(engine), test_(test), configName_(test.GetCurrentConfigName())
{
}

void DropInsertSetBaseModel::RefreshDisplay()
{
    controls_.SetText(kConfig, configName_);
    testType_ = engine_.GetMode() & 0xFF;
    interface_ = engine_.GetTxRxType() & 0xFF;
    ShowTestType(testType_);
    ShowInterface(interface_);
    controls_.SetText(kDce, QStringLiteral("DCE"));
    ShowTributaryRows();
}

void DropInsertSetBaseModel::ShowTributaryRows()
{
    // The mode label, DCE field and leads button apply only to datacom tributaries. G.703 hides
    // the first two and disables the third.
    const bool datacom = interface_ != kG703;
    controls_.Show(kModeLabel, datacom);
    controls_.Show(kDce, datacom);
    controls_.Enable(kLeads, datacom);
}

void DropInsertSetBaseModel::ShowTestType(std::uint8_t code)
{
    // Codes above 2 write no caption, so the last one shown stays.
    if (code <= 2)
        controls_.SetText(kTestType, LoadStringById(kStrInsert + code));
}

void DropInsertSetBaseModel::ShowInterface(std::uint8_t code)
{
    if (code <= 7 || code == kG703)
        controls_.SetText(kInterface, DropInsertInterfaceText(code));
    std::uint8_t insertCount = 0, dropCount = 0;
    // EnsureTimeslotSelected fills the counts, and the check runs even for codes that get no
    // caption. Example: code 0 (V.24) with 3 insert timeslots is too many. Code 1 (V.35) has no
    // limit, while codes 2-7 and 9 allow one. The mask sets the same bit in the first word of the
    // insert pair and of the drop pair.
    engine_.EnsureTimeslotSelected(&insertCount, &dropCount);
    const bool tooMany = (code == kV24 && insertCount > 2) ||
                         (((code >= 2 && code <= 7) || code == kG703) && insertCount > 1);
    if (tooMany) {
        const std::uint16_t single[4] = {0x0002, 0x0000, 0x0002, 0x0000};
        engine_.SetSlots(single);
    }
}

bool DropInsertSetBaseModel::OnTestType(SetupPopups& popups)
{
    // On cancel nothing is written. On OK the code goes to the engine as returned, and a code
    // above 2 keeps the old caption.
    const std::optional<int> code = popups.Choose({SetupChoice::IOMode, testType_});
    if (!code)
        return false;
    testType_ = static_cast<std::uint8_t>(*code);
    ShowTestType(testType_);
    engine_.SetMode(testType_);
    return true;
}

bool DropInsertSetBaseModel::OnInterface(SetupPopups& popups)
{
    const std::optional<int> code = popups.Choose({SetupChoice::TckRes, interface_, 1, 0});
    if (!code)
        return false;
    interface_ = static_cast<std::uint8_t>(*code);
    // The limit goes first: the engine learns the tributary after it.
    ShowInterface(interface_);
    ShowTributaryRows();
    engine_.SetTxRxType(interface_);
    return true;
}

bool DropInsertSetBaseModel::OnConfigName(SetupPopups& popups)
{
    // ApplyConfig loads the chosen configuration into the engine. RefreshDisplay then reads the
    // new values back, which also reapplies the timeslot limit.
    const std::optional<QString> name = popups.ConfigSet(test_, SetupPopups::kPlainConfigSets);
    if (!name)
        return false;
    configName_ = *name;
    engine_.ApplyConfig(configName_);
    RefreshDisplay();
    return true;
}

std::vector<int> DropInsertSetBaseModel::SettingPages() const
{
    switch (testType_) {
    case 0:
        return {kInsertPage};
    case 1:
        return {kDropPage};
    default:
        // The third test type reads the tributary from the engine, not from interface_. G.703 gets
        // one combined page; the others get two pages, in this order.
        if (engine_.GetTxRxType() == kG703)
            return {kBothG703Page};
        return {kBothPage, kBothSecondPage};
    }
}

int DropInsertSetBaseModel::SettingsTitleId() const
{
    // Codes above 2 clamp to the third title, matching SettingPages' default branch.
    return kStrInsert + (testType_ <= 2 ? testType_ : 2);
}

void DropInsertSetBaseModel::OnStart(const ResultOpener& openResult)
{
    PromptSaveConfiguration(test_);
    // The offer may have stored the settings under a new name.
    configName_ = test_.GetCurrentConfigName();
    controls_.SetText(kConfig, configName_);
    engine_.Start();
    // The running flag is set before the result opens; the 1 passed to the opener is its live
    // flag.
    g_testRunning = 1;
    if (openResult)
        openResult(&test_, testType_, 1);
}
