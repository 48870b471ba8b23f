/*
 * Sets the line code first, so the mask clamp below checks against it, then resends the stored
 * amplitude only when that clamp lowered it.
 */
#include "jitter_settings_port.h"

void JitterSettingsPort::SetHDB3AIM(std::uint8_t value)
{
    SetLineCode(value);
    const double hz = GetFrequency();
    const int kept = value != 0 ? ClampAmplitudeMaskB(hz) : ClampAmplitudeMaskA(hz);
    if (kept == 0)
        SetAmplitude(GetAmplitude());
}
