/*
 * Registers two page factories with the launchers' registry: the monitoring result window and the
 * through result window. Each factory first checks the engine with LinePairEngine and a monitoring
 * flag, and returns nullptr when the engine does not fit. Otherwise it builds the window from the
 * launcher's positional values, taking any missing value as 0.
 */
#include "hizthrough_result_pages.h"

#include "line_pair_result_dlg.h"
#include "module_registry.h"

namespace {

// The launcher passes {mode, frame type, live flag}.
int arg(const PageArgs& args, std::size_t i)
{
    // An index past the end reads as 0. For example, values {2} give arg(args, 1) == 0, so a short
    // argument list still builds a window.
    return i < args.values.size() ? args.values[i] : 0;
}

} // namespace

void RegisterHizThroughResultPages(ModuleRegistry& modules)
{
    // An engine of another kind opens nothing.
    modules.RegisterPage(PageKind::CHizThroughResultDlg, [](const PageArgs& args) -> HhDialog* {
        // The monitoring window always checks the engine with flag 1, whatever its first value
        // says.
        if (!LinePairEngine(args.engine, 1))
            return nullptr;
        return new CHizThroughResultDlg(args.engine, arg(args, 0), arg(args, 1), arg(args, 2));
    });
    modules.RegisterPage(PageKind::CThroughResultDlg, [](const PageArgs& args) -> HhDialog* {
        // Any nonzero first value becomes 1. For example, 3 gives 1, so the engine check and the
        // through window only ever see 0 or 1.
        const int monitoring = arg(args, 0) != 0 ? 1 : 0;
        if (!LinePairEngine(args.engine, monitoring))
            return nullptr;
        return new CThroughResultDlg(args.engine, monitoring, arg(args, 1), arg(args, 2));
    });
}
