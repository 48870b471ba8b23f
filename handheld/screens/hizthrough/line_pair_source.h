#pragma once
// What the monitoring and through result pages read: the analyses of each
// line, the frame type and the elapsed seconds of channel 1, seen through one
// small interface, so that the pages and windows run against fakes and the
// engines plug in by adapters. The readers below copy an analysis into the
// plain figures of line_pair_rows.h; they run inside the results read scope.
#include "line_pair_rows.h"

#include <cstdint>
#include <memory>

class ActiveEngine;
class CAlarmStat;
class CBaseAnalysis;
class CE1LinePairFunction;
class CEventLog;
class CM2100Analysis;
class CSignalAnalysis;
class E1LineSettings;
class SlotFrameAnalysis;
class TestRunEngine;

// The analyses of one line; null where the line has none.
struct LineAnalyses {
    CBaseAnalysis* base = nullptr;
    CM2100Analysis* m2100 = nullptr;
    CAlarmStat* alarms = nullptr;
    CSignalAnalysis* signal = nullptr;
    CEventLog* events = nullptr;
    SlotFrameAnalysis* frames = nullptr;
};

class LinePairSource {
  public:
    virtual ~LinePairSource() = default;
    // Line 0 (A, channel 1) or 1 (B, channel 2).
    virtual LineAnalyses Line(int line) const = 0;
    // The engine's frame type (channel 1's).
    virtual int FrameType() const = 0;
    // Seconds of the running test on channel 1, or the stored test time.
    virtual std::uint32_t ElapsedSeconds() const = 0;
};

// The two-line engine's channels. monitoring set: the engine is taken as the
// monitoring engine, else as the through engine; an engine of the other kind
// (or none) gives a source without lines, frame type 0 and no time.
std::shared_ptr<const LinePairSource> EngineLines(ActiveEngine* engine, int monitoring);
// The same choice of engine class, for the run and the settings list; null
// when the engine is not of the kind the flag names.
CE1LinePairFunction* LinePairEngine(ActiveEngine* engine, int monitoring);
std::unique_ptr<TestRunEngine> LinePairRun(CE1LinePairFunction* engine);
// Channel 1's line settings, as the settings list reads them.
std::unique_ptr<E1LineSettings> LinePairSettings(CE1LinePairFunction* engine);

// --- Readers (one line, inside the results read scope) ---

// ratioSource 1: the running average; 0: the average stored with the record.
LineErrors ReadLineErrors(CBaseAnalysis* base, int ratioSource);
LineM2100 ReadLineM2100(const CM2100Analysis* m2100);
LineSignal ReadLineSignal(const CSignalAnalysis* signal);
LineAlarms ReadLineAlarms(const CAlarmStat* alarms);
