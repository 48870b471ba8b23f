/*
 * Drives measurements and saves for the pulse result window through the PulseResultWindow
 * callbacks, keeping the global g_testRunning and g_resultUnsaved flags in step.
 */
#include "pulse_result_flow.h"

#include "CQVMessageBox.h"
#include "globals.h"
#include "save_prompts.h"
#include "string_table.h"

namespace {

constexpr int kStrPulseAttention = 252;
constexpr int kStrPulseSaveAndRestart = 589;
constexpr int kPulseYesNo = 0;
constexpr int kPulseIconQuestion = 1;

} // namespace

PulseMeasureFlow::PulseMeasureFlow(PulseResultWindow& window, ActiveEngine& results,
                                   std::function<void()> measure)
    : window_(window), results_(results), measure_(std::move(measure))
{
}

void PulseMeasureFlow::Open(bool live)
{
    if (!live) {
        window_.RefreshPages();
        return;
    }
    window_.EnableRestart(false);
    window_.EnableSave(false);
}

void PulseMeasureFlow::OnFirstMeasurement()
{
    measure();
}

bool PulseMeasureFlow::OnRestart()
{
    // Short-circuit order: ask only while a result is unsaved. Only a confirmed prompt leads to a
    // save, and only a failed or declined save stops the restart. Declining the prompt measures at
    // once and drops the unsaved result.
    if (g_resultUnsaved != 0 &&
        DoMessageBox(LoadStringById(kStrPulseAttention), LoadStringById(kStrPulseSaveAndRestart), kPulseYesNo,
                     kPulseIconQuestion) == IDOK &&
        !OnSave())
        return false;
    measure();
    return true;
}

bool PulseMeasureFlow::OnSave()
{
    if (AskAndSaveResult(results_) != ResultSave::Saved)
        return false;
    window_.EnableSave(false);
    return true;
}

void PulseMeasureFlow::measure()
{
    // Both buttons stay off for the whole run. g_testRunning is 1 while measure_ runs, so the
    // graph draws no trace, and every run leaves the result marked unsaved.
    window_.EnableRestart(false);
    window_.EnableSave(false);
    window_.SetBusy(true);
    g_testRunning = 1;
    if (measure_)
        measure_();
    g_testRunning = 0;
    window_.SetBusy(false);
    g_resultUnsaved = 1;
    window_.RefreshPages();
    window_.EnableRestart(true);
    window_.EnableSave(true);
}
