// One simulated second of the monitoring test: the parent's status refresh
// (both framers read through the DSP mailbox, the merge) and both channels'
// seven analyses, on the virtual clock. The refresh must end well within
// its 1000 ms period.
#include "CE1Line.h"
#include "CE1LinePairFunction.h"
#include "CMultimediaTimer.h"
#include "fresh_hardware.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

void MonitoringSecond(benchmark::State& state)
{
    FreshHardware hw(0);
    hw.board().setTraceLimit(1000);
    qv::sim::E1Source source;
    source.kind = qv::sim::E1Source::Kind::External;
    source.framing = CE1Line::kPcm30Crc;
    hw.board().setE1Source(0, source);
    hw.board().setE1Source(1, source);
    {
        CHizThroughFunction monitoring;
        monitoring.SetupHardware();
        monitoring.SetDualStatus(1);
        monitoring.SetFrameType(CE1Line::kPcm30Crc);
        monitoring.StartMonitor();
        monitoring.Start();
        CMultimediaTimer& timers = CMultimediaTimer::GetInstance();
        for (auto _ : state) {
            if (!timers.AdvanceClock(hw.clock(), std::chrono::milliseconds(1000)))
                state.SkipWithError("the timers did not run");
        }
        monitoring.Stop();
        monitoring.StopMonitor();
    }
}
BENCHMARK(MonitoringSecond)->Unit(benchmark::kMicrosecond);

} // namespace
