#pragma once
// What the first setting page of an E1 line test (termination, monitoring,
// through) holds and shows, without a window: the configuration in use and
// the three line settings. Every value goes into the engine the moment its
// pop-up ends with OK; the page keeps only the copies its captions need.
#include "editor_models.h"
#include "line_settings_port.h"
#include "setup_popups.h"

#include <QString>

#include <cstdint>
#include <functional>

class ActiveEngine;

class LineSetBaseModel {
  public:
    static constexpr int kConfig = 1022;
    static constexpr int kInterface = 1143;
    static constexpr int kCoding = 1221;
    static constexpr int kFrameType = 1220;
    static constexpr int kMoreSettings = 1021;
    static constexpr int kStart = 1017;

    // settings and test are the one engine, seen by its settings and by its
    // configuration sets, whose test type is configKind; the name of its
    // current configuration is read here.
    LineSetBaseModel(LineSettingsPort& settings, ActiveEngine& test, int configKind);
    virtual ~LineSetBaseModel() = default;

    // The configuration caption from the kept name, the line settings read
    // from the engine (low 8 bits each) with their captions.
    virtual void UpdateControls();

    // The value buttons; each returns whether its pop-up ended with OK.
    bool OnConfig(SetupPopups& popups);
    bool OnInterface(SetupPopups& popups);
    bool OnCoding(SetupPopups& popups);
    bool OnFrameType(SetupPopups& popups);

    // Opens the result window: engine, frame structure, live flag.
    using ResultOpener = std::function<void(ActiveEngine*, int, int)>;
    // Offers to keep changed settings, reads the configuration name again,
    // then opens the result window whatever was answered.
    void OnStart(const ResultOpener& openResult);

    const EditorControls& Controls() const { return controls_; }
    const QString& ConfigName() const { return configName_; }
    std::int32_t Interface() const { return interface_; }
    std::int32_t LineCode() const { return lineCode_; }
    std::int32_t FrameStructure() const { return frameStructure_; }
    LineSettingsPort& Settings() const { return settings_; }

  protected:
    // The frame pop-up's list variant (0 all five structures, 1 the four
    // framed ones) and what a test changes after a frame structure was
    // chosen and set.
    virtual int FrameListVariant() const { return 0; }
    virtual void AfterFrameType() {}
    EditorControls& MutableControls() { return controls_; }

  private:
    void ShowLineSettings();

    LineSettingsPort& settings_;
    ActiveEngine& test_;
    int configKind_;
    EditorControls controls_;
    QString configName_;
    std::int32_t interface_ = 0;
    std::int32_t lineCode_ = 0;
    std::int32_t frameStructure_ = 0;
};
