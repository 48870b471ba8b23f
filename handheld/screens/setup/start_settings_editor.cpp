/*
 * Edits one test's start settings: the start type, the test length and the start time. The
 * constructor splits the stored length in seconds into days, hours, minutes and seconds, and it
 * fixes a start time. ShowAll writes both texts, then ShowStartType sets the start-type caption
 * and enables or blanks the two dependant buttons. OnCommand routes a button id to its handler.
 * Each handler runs a pop-up and returns untouched on cancel. On OK it updates its own copy, then
 * the caption, then the matching settings field, in that order.
 */
#include "start_settings_editor.h"

#include "string_table.h"

namespace {

// Shown in a dependant button that the start type disables.
const QString kNotApplicable = QStringLiteral("N/A");

} // namespace

StartSettingsEditor::StartSettingsEditor(StartSettings settings, EditorControls& controls)
    : settings_(settings), controls_(controls), startType_(*settings.startType)
{
    int d = 0, h = 0, m = 0, s = 0;
    SplitSeconds(static_cast<std::int32_t>(*settings_.testLength), d, h, m, s);
    // Casts each int part to std::uint32_t for the braced initialisation below.
    const auto u = [](int v) { return static_cast<std::uint32_t>(v); };
    length_ = {u(d), u(h), u(m), u(s)};
    // Only a scheduled start keeps its stored time. Any other start type gets the default start
    // time, which is also written back, so the settings and the page agree from the start.
    if (*settings_.startType == kScheduledStart) {
        startTime_ = *settings_.startTime;
    } else {
        startTime_ = GetDefaultStartTime();
        *settings_.startTime = startTime_;
    }
}

QString StartSettingsEditor::TestLengthText(const TestLengthValue& length)
{
    return QString::number(length.days) + LoadStringById(487) + QString::number(length.hours) +
           LoadStringById(488) + QString::number(length.minutes) + LoadStringById(489) +
           QString::number(length.seconds) + LoadStringById(490);
}

QString StartSettingsEditor::StartTimeText(const TimeRecord& t)
{
    return QString::asprintf("%04d-%02d-%02d\n %02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute,
                             t.second);
}

void StartSettingsEditor::ShowAll()
{
    controls_.SetText(kTestLengthId, TestLengthText(length_));
    controls_.SetText(kStartTimeId, StartTimeText(startTime_));
    ShowStartType();
}

void StartSettingsEditor::ShowStartType()
{
    // Sets the text and the enabled state together for both dependants, putting N/A in a disabled
    // one.
    const auto dependants = [this](bool length, bool time) {
        controls_.SetText(kTestLengthId, length ? TestLengthText(length_) : kNotApplicable);
        controls_.Enable(kTestLengthId, length);
        controls_.SetText(kStartTimeId, time ? StartTimeText(startTime_) : kNotApplicable);
        controls_.Enable(kStartTimeId, time);
    };
    switch (startType_) {
    case kManualStart:
        controls_.SetText(kStartTypeId, LoadStringById(195));
        dependants(false, false);
        break;
    case kTimedStart:
        controls_.SetText(kStartTypeId, LoadStringById(196));
        dependants(true, false);
        break;
    case kScheduledStart:
        controls_.SetText(kStartTypeId, LoadStringById(197));
        dependants(true, true);
        break;
    // An unknown type blanks the caption and leaves the dependants as they were.
    default:
        controls_.SetText(kStartTypeId, QString());
        break;
    }
}

// False lets a caller offer the same id to another editor.
bool StartSettingsEditor::OnCommand(int id, SetupPopups& popups)
{
    switch (id) {
    case kStartTypeId:
        OnStartType(popups);
        return true;
    case kTestLengthId:
        OnTestLength(popups);
        return true;
    case kStartTimeId:
        OnStartTime(popups);
        return true;
    default:
        return false;
    }
}

void StartSettingsEditor::OnStartType(SetupPopups& popups)
{
    const std::optional<int> type = popups.Choose({SetupChoice::Duration, startType_});
    if (!type)
        return;
    startType_ = *type;
    ShowStartType();
    *settings_.startType = static_cast<std::uint8_t>(startType_);
}

void StartSettingsEditor::OnTestLength(SetupPopups& popups)
{
    const std::optional<TestLengthValue> length = popups.TestLength(length_);
    if (!length)
        return;
    // The length is stored back as seconds: 1 day, 2 hours, 3 minutes and 4 seconds give 86400 +
    // 7200 + 180 + 4 = 93784.
    length_ = *length;
    controls_.SetText(kTestLengthId, TestLengthText(length_));
    *settings_.testLength =
        length_.days * 86400 + length_.hours * 3600 + length_.minutes * 60 + length_.seconds;
}

void StartSettingsEditor::OnStartTime(SetupPopups& popups)
{
    const std::optional<TimeRecord> time = popups.StartTime(startTime_);
    if (!time)
        return;
    startTime_ = *time;
    controls_.SetText(kStartTimeId, StartTimeText(startTime_));
    *settings_.startTime = startTime_;
}
