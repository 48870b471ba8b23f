#include "leave_checks.h"

#include "active_engine.h"
#include "globals.h"
#include "save_prompts.h"

namespace {

constexpr int kStrSaveResults = 256;
constexpr int kStrStopToMenu = 586;
constexpr int kStrStopToMainMenu = 587;
constexpr int kStrStoppedSave = 588;

constexpr int kCancelNavigation = 1;
constexpr int kGoOn = 0;

// What a result page of the module guards when it is left.
enum class Guard {
    Nothing,
    StopAndOfferSave, // a running test, and results not yet saved
    UnsavedOnly,      // pulse mask: only results not yet saved
    StopOnly,         // a running test, stopped without an offer to save
};

Guard GuardOf(int resultIndex)
{
    switch (resultIndex) {
    case 0:  // termination
    case 1:  // monitoring
    case 2:  // through
    case 7:  // jitter
    case 8:  // level
    case 9:  // datacom
    case 10: // G.703
    case 12: // converter
        return Guard::StopAndOfferSave;
    case 6:
        return Guard::UnsavedOnly;
    case 3:
    case 4:
    case 5:
    case 13:
    case 14:
    case 15:
    case 16:
    case 17:
        return Guard::StopOnly;
    default:
        return Guard::Nothing;
    }
}

// Offers to save the finished test's results. A result the database refused
// keeps the page; one the user declined counts as dealt with.
int OfferToSave(ActiveEngine* engine, int questionId)
{
    if (AskWarningQuestion(questionId) && engine) {
        const ResultSave saved = AskAndSaveResult(*engine);
        if (saved == ResultSave::Full || saved == ResultSave::Failed)
            return kCancelNavigation;
    }
    g_resultUnsaved = 0;
    return kGoOn;
}

// The stop question; true when the test was stopped.
bool AskToStop(ActiveEngine* engine, bool fromBack)
{
    if (!AskWarningQuestion(fromBack ? kStrStopToMenu : kStrStopToMainMenu))
        return false;
    if (engine)
        engine->Stop();
    g_testRunning = 0;
    return true;
}

} // namespace

void LeaveSetupCheck(int setupIndex, ActiveEngine* engine)
{
    if (setupIndex == 11 || setupIndex < 0 || setupIndex > 14 || !engine)
        return;
    OfferToKeepConfiguration(*engine, false);
}

int LeaveResultCheck(int resultIndex, ActiveEngine* engine, bool fromBack)
{
    const Guard guard = GuardOf(resultIndex);
    switch (guard) {
    case Guard::Nothing:
        return kGoOn;
    case Guard::StopOnly:
        if (g_testRunning && !AskToStop(engine, fromBack))
            return kCancelNavigation;
        return kGoOn;
    case Guard::StopAndOfferSave:
        if (g_testRunning) {
            if (!AskToStop(engine, fromBack))
                return kCancelNavigation;
            return OfferToSave(engine, kStrStoppedSave);
        }
        [[fallthrough]];
    case Guard::UnsavedOnly:
        if (g_resultUnsaved)
            return OfferToSave(engine, kStrSaveResults);
        return kGoOn;
    }
    return kGoOn;
}
