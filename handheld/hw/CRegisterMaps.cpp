/*
 * Provides the framer and pattern-bank singletons and the framer's single composed operation.
 */
#include "CRegisterMaps.h"

#include "CGpioRegs.h"
#include "hw_instances.h"

CE1FramerRegs& CE1FramerRegs::GetInstance()
{
    return HwInstance<CE1FramerRegs>::get([] { return std::unique_ptr<CE1FramerRegs>(new CE1FramerRegs); });
}

void CE1FramerRegs::SetReg115Bit0(int flag)
{
    // A local batch for line A's framer that carries only this one record.
    CCommandBatch batch(kFramerLineA);
    if (flag)
        WriteReg115(batch, 0x01, kWriteModeOr);
    else
        WriteReg115(batch, 0xFE, kWriteModeAnd);
}

CPatternRegs& CPatternRegs::GetInstance()
{
    return HwInstance<CPatternRegs>::get([] { return std::unique_ptr<CPatternRegs>(new CPatternRegs); });
}
