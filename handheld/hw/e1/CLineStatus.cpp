/*
 * Keeps three process-wide line-status objects: line A, line B and the combined view. Each is
 * created on first use in its own HwInstance slot, and each call to its getter sets its combined_
 * marker again. An engine clears a status each second, sets flags and counts, then calls
 * ApplyAlarmMasking so that signal loss and AIS wipe the lower alarms and the counts. UpdateLeds
 * and LatchAlarm then push the result to the front LEDs. The combined instance answers
 * HasLatchedAlarm from the latches of lines A and B rather than from its own.
 */
#include "CLineStatus.h"

#include "CFrontLeds.h"
#include "hw_instances.h"

#include <memory>

namespace {
// Separate HwInstance slots, so the three getters keep three distinct objects of the same type.
enum LineStatusInstance { kStatusLineA, kStatusLineB, kStatusCombined };
}

CLineStatus& CLineStatus::GetLineA()
{
    CLineStatus& s = HwInstance<CLineStatus, kStatusLineA>::get(
        [] { return std::unique_ptr<CLineStatus>(new CLineStatus); });
    // This is written on every call, not only at creation, and 0 makes HasLatchedAlarm read this
    // object's own latch.
    s.combined_ = 0;
    return s;
}

CLineStatus& CLineStatus::GetLineB()
{
    CLineStatus& s = HwInstance<CLineStatus, kStatusLineB>::get(
        [] { return std::unique_ptr<CLineStatus>(new CLineStatus); });
    s.combined_ = 0;
    return s;
}

CLineStatus& CLineStatus::GetCombined()
{
    CLineStatus& s = HwInstance<CLineStatus, kStatusCombined>::get(
        [] { return std::unique_ptr<CLineStatus>(new CLineStatus); });
    // A value of 1 makes HasLatchedAlarm consult lines A and B instead of latchedAlarm_.
    s.combined_ = 1;
    return s;
}

void CLineStatus::Clear()
{
    for (auto& f : flags_)
        f = 0;
    // latchedAlarm_ and combined_ are left alone, so a latch survives the per-second clear.
    rxState_ = 0;
    ClearCounts();
}

int CLineStatus::HasMultiframeLoss() const
{
    return AnyFlag({CasMfLoss, CrcMfLoss}) ? 1 : 0;
}

void CLineStatus::ClearFlags(std::initializer_list<Flag> flags)
{
    for (Flag f : flags)
        flags_[f] = 0;
}

void CLineStatus::ClearCounts()
{
    bitErrors_ = 0;
    fasErrors_ = 0;
    codeErrors_ = 0;
    crc4Errors_ = 0;
    ebitErrors_ = 0;
}

bool CLineStatus::AnyFlag(std::initializer_list<Flag> flags) const
{
    for (Flag f : flags)
        if (flags_[f] != 0)
            return true;
    return false;
}

CLineStatus& CLineStatus::ApplyAlarmMasking()
{
    // Each rule sees what the one before left.
    if (flags_[SignalLoss] != 0) {
        // Signal loss keeps only SignalLoss, ClockLoss and rxState_, and zeroes all five counts.
        ClearFlags({Ais, PatternLoss, Errors, ClockSlip, OctetLoss, FrameLoss, CasMfLoss, CrcMfLoss,
                    RemoteAlarm, RemoteMfAlarm});
        ClearCounts();
    }
    // When signal loss was set, Ais is already zero here, so this rule fires only for AIS on its
    // own, which keeps SignalLoss and ClockLoss.
    if (flags_[Ais] != 0) {
        ClearFlags({PatternLoss, Errors, ClockSlip, OctetLoss, FrameLoss, CasMfLoss, CrcMfLoss, RemoteAlarm,
                    RemoteMfAlarm});
        ClearCounts();
    }
    // Reached only when neither rule above cleared PatternLoss; octet, frame and multiframe flags
    // stay.
    if (flags_[PatternLoss] != 0)
        ClearFlags({Errors, ClockSlip});
    // Returns itself so that a caller can chain a further call.
    return *this;
}

void CLineStatus::ResetLeds()
{
    CFrontLeds::GetInstance().SetAll(0);
    latchedAlarm_ = 0;
}

void CLineStatus::UpdateLeds()
{
    CFrontLeds& leds = CFrontLeds::GetInstance();
    // Signal loss, pattern loss and errors have LEDs of their own.
    leds.SetAlarm(AnyFlag({ClockLoss, Ais, ClockSlip, OctetLoss, FrameLoss, CasMfLoss, CrcMfLoss, RemoteAlarm,
                           RemoteMfAlarm})
                      ? 1
                      : 0);
    // Raw flag values are passed through, so a stored 3 reaches SetErrors as 3.
    leds.SetErrors(flags_[Errors]);
    leds.SetSignalLoss(flags_[SignalLoss]);
    leds.SetPatternLoss(flags_[PatternLoss]);
}

void CLineStatus::LatchAlarm()
{
    // All twelve flags are scanned and one non-zero flag is enough. With none set, the latch keeps
    // its old value; only ResetLeds or ClearLatchedAlarm lower it.
    for (const auto& f : flags_) {
        if (f != 0) {
            latchedAlarm_ = 1;
            CFrontLeds::GetInstance().SetLatchedAlarm(1);
            return;
        }
    }
}

void CLineStatus::ClearLatchedAlarm()
{
    CFrontLeds::GetInstance().SetLatchedAlarm(0);
    latchedAlarm_ = 0;
}

int CLineStatus::HasLatchedAlarm() const
{
    // For the combined instance the answer comes from the two line singletons. Calling their
    // getters here also writes 0 to their combined_, which they already hold.
    if (combined_ != 0)
        return GetLineA().latchedAlarm_ != 0 || GetLineB().latchedAlarm_ != 0 ? 1 : 0;
    return latchedAlarm_ != 0 ? 1 : 0;
}
