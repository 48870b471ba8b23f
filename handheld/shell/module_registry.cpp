/*
 * Stores engine activations and page factories in arrays indexed by enum value, plus three
 * optional test-system callbacks. Each lookup checks that the kind is in range and the slot is
 * filled before calling, so an unregistered or out-of-range kind yields nullptr or does nothing.
 * Registering a kind again replaces the earlier entry. ProgramModules hands out one function-local
 * static registry.
 */
#include "module_registry.h"

namespace {

// Indexed by slot(PageKind), so the names must stay in the enumerators' order.
constexpr std::array<const char*, static_cast<std::size_t>(PageKind::Count)> kPageNames{
    "CE1ListDlg",
    "CDelayListDlg",
    "CPCMListDlg",
    "CNetListDlg",
    "CSystemListDlg",
    "CRecordBrowserDlg",
    "CSetDataFstDlg",
    "CTerminalSetBaseDlg",
    "CHizThroughSetBaseDlg",
    "CDelaySetBaseDlg",
    "CPCMSetBaseDlg",
    "CListenSpeakSetBaseDlg",
    "CPulseSetDlg",
    "CJitterSetBaseDlg",
    "CLevelSetDlg",
    "CG703SetBaseDlg",
    "CDropInsertSetBaseDlg",
    "CTransSetBaseDlg",
    "CTraceSetBaseDlg",
    "CPingSetBaseDlg",
    "CDDNPingSetBaseDlg",
    "CSystemSetCommuDlg",
    "CSystemSetOtherDlg",
    "CSystemSetInfoDlg",
    "CDataResultDlg",
    "CTerminalResultDlg",
    "CHizThroughResultDlg",
    "CThroughResultDlg",
    "CDelayResDlg",
    "CPCMResultDlg",
    "CListenSpeakResDlg",
    "CPulseResultDlg",
    "CJitterResultDlg",
    "CLevelResDlg",
    "CG703ResultDlg",
    "CInsertResDlg",
    "CDropInsertResultDlg",
    "CTransResultToE1Dlg",
    "CTransResultToDataDlg",
    "CTransResultToG703Dlg",
    "CTraceResDlg",
    "CPingResDlg",
    "CDDNPingResultDlg",
};

template <class Kind> constexpr std::size_t slot(Kind kind)
{
    return static_cast<std::size_t>(kind);
}

template <class Kind> constexpr bool valid(Kind kind)
{
    // Rejects negative values and anything at or beyond Count that was cast into the enum, so no
    // array access goes out of range.
    return static_cast<int>(kind) >= 0 && kind < Kind::Count;
}

} // namespace

const char* PageKindName(PageKind kind)
{
    return valid(kind) ? kPageNames[slot(kind)] : "";
}

void ModuleRegistry::RegisterEngine(EngineKind kind, Activation activate)
{
    // An out-of-range kind is silently dropped.
    if (valid(kind))
        engines_[slot(kind)] = std::move(activate);
}

void ModuleRegistry::RegisterPage(PageKind kind, PageFactory create)
{
    if (valid(kind))
        pages_[slot(kind)] = std::move(create);
}

void ModuleRegistry::RegisterSelectModuleManager(std::function<void()> select)
{
    selectModuleManager_ = std::move(select);
}

void ModuleRegistry::RegisterDeactivateAll(std::function<void()> deactivate)
{
    deactivateAll_ = std::move(deactivate);
}

void ModuleRegistry::RegisterSetSecondLine(std::function<void(ActiveEngine*, int)> setSecondLine)
{
    setSecondLine_ = std::move(setSecondLine);
}

// Assigning a default-constructed registry empties every slot and all three callbacks.
void ModuleRegistry::Clear()
{
    *this = ModuleRegistry();
}

bool ModuleRegistry::HasEngine(EngineKind kind) const
{
    return valid(kind) && engines_[slot(kind)] != nullptr;
}

bool ModuleRegistry::HasPage(PageKind kind) const
{
    return valid(kind) && pages_[slot(kind)] != nullptr;
}

ActiveEngine* ModuleRegistry::Activate(EngineKind kind) const
{
    // The activation runs only for a valid, filled slot; otherwise the result is nullptr without
    // any call.
    return HasEngine(kind) ? engines_[slot(kind)]() : nullptr;
}

HhDialog* ModuleRegistry::CreatePage(PageKind kind, const PageArgs& args) const
{
    return HasPage(kind) ? pages_[slot(kind)](args) : nullptr;
}

void ModuleRegistry::SelectModuleManager() const
{
    if (selectModuleManager_)
        selectModuleManager_();
}

void ModuleRegistry::DeactivateAll() const
{
    if (deactivateAll_)
        deactivateAll_();
}

void ModuleRegistry::SetSecondLine(ActiveEngine* engine, int flag) const
{
    if (setSecondLine_)
        setSecondLine_(engine, flag);
}

ModuleRegistry& ProgramModules()
{
    // Constructed on first call and shared by every caller.
    static ModuleRegistry modules;
    return modules;
}
