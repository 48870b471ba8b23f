/*
 * Connects the result windows to a line-pair E1 engine, which is found by casting the active
 * engine. EngineLineSource hands out each line's analyses, ChannelOneSettings exposes the engine's
 * line settings, and LinePairRun wraps the engine for the run control. The Read functions copy one
 * line's figures into plain figure values and turn a null analysis into zeros.
 */
#include "line_pair_source.h"

#include "CAlarmStat.h"
#include "CBaseAnalysis.h"
#include "CE1LinePairFunction.h"
#include "CE1ReceiveChannel.h"
#include "CEventLogAnalysis.h"
#include "CFrameAnalysis.h"
#include "CM2100Analysis.h"
#include "CSignalAnalysis.h"
#include "slot_sources.h"
#include "test_run_control.h"
#include "view_set_engines.h"

namespace {

// The view of the program's frame analysis the channel holds.
SlotFrameAnalysis* frameView(const CFrameAnalysis* frames)
{
    // Only the two program-wide frame analyses have a live slot view, 0 and 1; any other analysis,
    // or null, gives none.
    if (frames == &CFrameAnalysis::GetInstance1())
        return &LiveSlotFrameAnalysis(0);
    if (frames == &CFrameAnalysis::GetInstance2())
        return &LiveSlotFrameAnalysis(1);
    return nullptr;
}

class EngineLineSource final : public LinePairSource {
  public:
    explicit EngineLineSource(CE1LinePairFunction* engine) : engine_(engine) {}

    // A missing engine or channel yields an empty set of analyses, and a channel without an event
    // log passes a null log.
    LineAnalyses Line(int line) const override
    {
        CE1ReceiveChannel* c = channel(line);
        if (!c)
            return {};
        return {c->GetBaseAnalysis(),
                c->GetM2100Analysis(),
                c->GetAlarmStat(),
                c->GetSignalAnalysis(),
                c->GetEventLog() ? &c->GetEventLog()->GetLog() : nullptr,
                frameView(c->GetFrameAnalysis())};
    }
    int FrameType() const override { return engine_ ? engine_->GetFrameType() : 0; }
    std::uint32_t ElapsedSeconds() const override
    {
        // Elapsed time is read from line A's channel only.
        CE1ReceiveChannel* c = channel(0);
        return c ? c->GetElapsedSeconds() : 0;
    }

  private:
    CE1ReceiveChannel* channel(int line) const
    {
        if (!engine_)
            return nullptr;
        return line == 0 ? engine_->GetChannelA() : engine_->GetChannelB();
    }

    CE1LinePairFunction* engine_;
};

class ChannelOneSettings final : public E1LineSettings {
  public:
    explicit ChannelOneSettings(CE1LinePairFunction* engine) : engine_(engine) {}
    // A null engine reads as zero for every setting.
    std::uint8_t GetLineInterface1() const override { return engine_ ? engine_->GetLineInterface1() : 0; }
    std::uint8_t GetHDB3AIM() const override { return engine_ ? engine_->GetHDB3AIM() : 0; }
    std::uint8_t GetFrameType() const override { return engine_ ? engine_->GetFrameType() : 0; }

  private:
    CE1LinePairFunction* engine_;
};

} // namespace

CE1LinePairFunction* LinePairEngine(ActiveEngine* engine, int monitoring)
{
    // dynamic_cast returns null when the active engine is not of the requested kind, and the
    // window setup then carries no run engine.
    if (monitoring)
        return dynamic_cast<CHizThroughFunction*>(engine);
    return dynamic_cast<CThroughFunction*>(engine);
}

std::shared_ptr<const LinePairSource> EngineLines(ActiveEngine* engine, int monitoring)
{
    // A source is always returned, even over a null engine; it then reports no analyses and zero
    // time.
    return std::make_shared<EngineLineSource>(LinePairEngine(engine, monitoring));
}

std::unique_ptr<TestRunEngine> LinePairRun(CE1LinePairFunction* engine)
{
    // Without an engine there is no run, and the window only shows its pages.
    if (!engine)
        return nullptr;
    return std::make_unique<TestFunctionRun>(*engine);
}

std::unique_ptr<E1LineSettings> LinePairSettings(CE1LinePairFunction* engine)
{
    return std::make_unique<ChannelOneSettings>(engine);
}

LineErrors ReadLineErrors(CBaseAnalysis* base, int ratioSource)
{
    LineErrors out{};
    if (!base)
        return out;
    // The read lock lives until the return, so all four kinds are copied under it.
    const auto lock = base->LockForReading();
    // The array order must follow ErrorKind, since k indexes both this array and the output.
    const CErrorRateStat* stats[kErrorKindCount] = {&base->GetCodeErrors(), &base->GetFasErrors(),
                                                    &base->GetCrc4Errors(), &base->GetEBitErrors()};
    for (int k = 0; k < kErrorKindCount; ++k) {
        const CErrorRateStat& s = *stats[k];
        ErrorFigure& f = out[static_cast<std::size_t>(k)];
        f.total = s.GetTotalErrors();
        // ratioSource 1 takes the running average; any other value takes the stored one.
        f.ratio = static_cast<double>(ratioSource == 1 ? s.GetAverageRatio() : s.GetStoredAvgRatio());
    }
    return out;
}

LineM2100 ReadLineM2100(const CM2100Analysis* a)
{
    if (!a)
        return {};
    // The order follows LineM2100's fields: the three Tx figures, then the three Rx figures.
    return {a->GetTxES(), a->GetTxSES(), a->GetTxUnavailTime(),
            a->GetRxES(), a->GetRxSES(), a->GetRxUnavailTime()};
}

LineSignal ReadLineSignal(const CSignalAnalysis* a)
{
    if (!a)
        return {};
    return {a->GetFrequency(), a->GetFrequencyOffset()};
}

LineAlarms ReadLineAlarms(const CAlarmStat* a)
{
    if (!a)
        return {};
    // The order must follow AlarmKind, because the alarm rows index this array by kind.
    return {a->GetSignalLossSeconds(),    a->GetAisSeconds(),       a->GetRemoteAlarmSeconds(),
            a->GetRemoteMfAlarmSeconds(), a->GetFrameLossSeconds(), a->GetCasMfLossSeconds(),
            a->GetCrcMfLossSeconds()};
}
