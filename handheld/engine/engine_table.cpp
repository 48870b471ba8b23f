// The program's test engines, one row per FunctionType. An engine's module
// adds its row here when it is built; until then its code makes none and its
// launcher stays empty.
#include "CApsFunction.h"
#include "CDDNPingFunction.h"
#include "CDataConverterFunction.h"
#include "CDatacomFunction.h"
#include "CDelayFunction.h"
#include "CDropInsertFunction.h"
#include "CE1LinePairFunction.h"
#include "CG703Function.h"
#include "CJitterFunction.h"
#include "CLevelFunction.h"
#include "CPCMFunction.h"
#include "CPCMSpeakerFunction.h"
#include "CPulseFunction.h"
#include "CTerminalFunction.h"
#include "CTestFunctionManager.h"

// Builds a new engine for a FunctionType byte and hands ownership to the caller. A byte with no
// row here gives nullptr, so a caller has to test the pointer before it runs the engine.
std::unique_ptr<CTestFunction> MakeProgramEngine(std::uint8_t functionType)
{
    // Each case label is its class's own kFunctionType constant. Two engines sharing a value would
    // make duplicate case labels, and the file would no longer compile. A new engine needs both
    // its include above and a case of its own.
    switch (functionType) {
    case CTerminalFunction::kFunctionType:
        return std::make_unique<CTerminalFunction>();
    case CDatacomFunction::kFunctionType:
        return std::make_unique<CDatacomFunction>();
    case CHizThroughFunction::kFunctionType:
        return std::make_unique<CHizThroughFunction>();
    case CThroughFunction::kFunctionType:
        return std::make_unique<CThroughFunction>();
    case CDelayFunction::kFunctionType:
        return std::make_unique<CDelayFunction>();
    case CApsFunction::kFunctionType:
        return std::make_unique<CApsFunction>();
    case CPCMFunction::kFunctionType:
        return std::make_unique<CPCMFunction>();
    case CJitterFunction::kFunctionType:
        return std::make_unique<CJitterFunction>();
    case CPCMSpeakerFunction::kFunctionType:
        return std::make_unique<CPCMSpeakerFunction>();
    case CDDNPingFunction::kFunctionType:
        return std::make_unique<CDDNPingFunction>();
    case CG703Function::kFunctionType:
        return std::make_unique<CG703Function>();
    case CDataConverterFunction::kFunctionType:
        return std::make_unique<CDataConverterFunction>();
    case CDropInsertFunction::kFunctionType:
        return std::make_unique<CDropInsertFunction>();
    case CPulseFunction::kFunctionType:
        return std::make_unique<CPulseFunction>();
    case CLevelFunction::kFunctionType:
        return std::make_unique<CLevelFunction>();
    // Any type without a row, including one whose module has not added it yet, falls through to
    // here and produces no engine.
    default:
        return nullptr;
    }
}
