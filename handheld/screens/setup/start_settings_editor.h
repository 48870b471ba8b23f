#pragma once
// The start-settings part of a set-up page: start type (1043), test length
// (1153) and start time (1045), with the rule that enables the latter two by
// the start type. It edits one test's program-wide start settings, given at
// construction (the termination test's, or the monitoring and through
// tests'), writing each choice into them when its pop-up ends with OK.
#include "editor_models.h"
#include "setup_popups.h"
#include "start_settings.h"

#include <cstdint>

class StartSettingsEditor {
  public:
    static constexpr int kStartTypeId = 1043;
    static constexpr int kTestLengthId = 1153;
    static constexpr int kStartTimeId = 1045;

    // Reads the settings as the page is built. A start that is not scheduled
    // is proposed for now + 5 minutes, in the page and in the settings.
    StartSettingsEditor(StartSettings settings, EditorControls& controls);

    // The test-length and start-time texts, then the start type with its enabling.
    void ShowAll();
    void ShowStartType();
    // Runs the pop-up of button id; false for a button that is not this part's.
    bool OnCommand(int id, SetupPopups& popups);

    std::int32_t StartType() const { return startType_; }
    TestLengthValue Length() const { return length_; }
    const TimeRecord& StartTime() const { return startTime_; }

    // "1D2H3M4S".
    static QString TestLengthText(const TestLengthValue& length);
    // "2024-01-02\n 10:05:00".
    static QString StartTimeText(const TimeRecord& t);

  private:
    void OnStartType(SetupPopups& popups);
    void OnTestLength(SetupPopups& popups);
    void OnStartTime(SetupPopups& popups);

    StartSettings settings_;
    EditorControls& controls_;
    std::int32_t startType_;
    TestLengthValue length_;
    TimeRecord startTime_;
};
