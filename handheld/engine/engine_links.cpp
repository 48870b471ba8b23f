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
    SetLineFrequencyLink([](int lineA) {
        return lineA ? CSignalAnalysis::GetInstance1().GetFrequency()
                     : CSignalAnalysis::GetInstance2().GetFrequency();
    });
}
