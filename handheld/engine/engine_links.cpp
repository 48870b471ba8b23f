#include "engine_links.h"

#include "CBaseAnalysis.h"
#include "CPatternChecker.h"
#include "CSignalAnalysis.h"
#include "hw_links.h"

void InstallEngineLinks()
{
    SetPatternSetUpLink([] {
        CPatternChecker::GetInstance().Stop();
        CBaseAnalysis::GetInstance1().GetBitErrors().SetUsePatternChecker(0);
    });
    // The code-error units of a second. Before the line's signal analysis
    // has measured a second (Start clears it, and the termination test counts
    // its basic analysis first), the line's nominal rate stands in, so that
    // the first second's code errors are counted against real units.
    SetLineFrequencyLink([](int lineA) {
        const CSignalAnalysis& signal =
            lineA ? CSignalAnalysis::GetInstance1() : CSignalAnalysis::GetInstance2();
        const std::uint32_t measured = signal.GetFrequency();
        return measured != 0 ? measured : signal.GetNominalFrequency();
    });
}
