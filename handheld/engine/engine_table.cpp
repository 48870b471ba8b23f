// The program's test engines, one row per FunctionType. An engine's module
// adds its row here when it is built; until then its code makes none and its
// launcher stays empty.
#include "CDatacomFunction.h"
#include "CE1LinePairFunction.h"
#include "CJitterFunction.h"
#include "CTerminalFunction.h"
#include "CTestFunctionManager.h"

std::unique_ptr<CTestFunction> MakeProgramEngine(std::uint8_t functionType)
{
    switch (functionType) {
    case CTerminalFunction::kFunctionType:
        return std::make_unique<CTerminalFunction>();
    case CDatacomFunction::kFunctionType:
        return std::make_unique<CDatacomFunction>();
    case CHizThroughFunction::kFunctionType:
        return std::make_unique<CHizThroughFunction>();
    case CThroughFunction::kFunctionType:
        return std::make_unique<CThroughFunction>();
    case CJitterFunction::kFunctionType:
        return std::make_unique<CJitterFunction>();
    // 3 delay, 4 APS, 5 PCM, 6 pulse,
    // 8 level, 10 G.703, 12 data converter, 13 drop and insert, 14 DDN ping,
    // 15 PCM speaker: none built yet.
    default:
        return nullptr;
    }
}
