#include "pcm_result_dlg.h"

#include "CPCMFunction.h"
#include "CSkinButton.h"
#include "CTerminalResAnalysisDlgs.h"
#include "module_registry.h"
#include "pcm_result_pages.h"
#include "pcm_view_settings.h"
#include "slot_sources.h"
#include "terminal_res_slot_dlg.h"
#include "view_set_dlg.h"

#include <array>

namespace {

// Titles of pages 1-4: basic analysis, alarm seconds, signal, frame.
constexpr std::array<int, 4> kPageTitles{259, 262, 260, 265};
// Display variant of the frame page in the VF-channel frame.
constexpr int kFrameDisplayVariant = 3;
// The settings list's test type of the VF-channel test.
constexpr int kPcmTestType = 5;
// The frame is opened for a running test only.
constexpr int kLive = 1;

} // namespace

CPCMResultDlg::CPCMResultDlg(CPCMFunction* engine, int frameType, QWidget* parent)
    : FixedPagesResultDlg(kTemplateId, kLive, kPageTitles, parent), engine_(engine), frameType_(frameType)
{
    AddPagedControls();
    AddButton(kSettingsId, QStringLiteral("Настройки"), 1, 135, 44, 19);
    AddButton(kSingleErrorId, QStringLiteral("Добавть одиночную ошибку"), 46, 135, 44, 19);
    AddButton(kStartStopId, QStringLiteral("Стоп"), 91, 135, 44, 19);
}

bool CPCMResultDlg::OnInitDialog()
{
    StyleControls({kTitleBarId, kStartStopId, kSettingsId, kSingleErrorId});
    // Single errors are inserted on demand only in error mode 0; the button
    // keeps this state for the life of the frame.
    GetDlgItem(kSingleErrorId)->setEnabled(engine_->GetErrorMode() == 0);
    CreatePages();
    CPCMFunction* engine = engine_;
    OpenRun(*engine_, PcmRunParams([engine] { return engine->GetElapsedSeconds(); }));
    return true;
}

void CPCMResultDlg::CreatePages()
{
    CPCMFunction& e = *engine_;
    base_ = new CPCMResBaseDlg(e.GetBaseAnalysis(), frameType_, kLive, this);
    alarms_ = new CPCMResWarnSecDlg(e.GetAlarmStat(), static_cast<std::uint8_t>(frameType_), this);
    signal_ = new CTerminalResSignalDlg(e.GetSignalAnalysis(), this);
    // The frame analysis of line A, the one this engine registers.
    frame_ = new CTerminalResSlotDlg(e.GetFrameAnalysis() ? &LiveSlotFrameAnalysis(0) : nullptr,
                                     kFrameDisplayVariant, kLive, this);
    SetPages({base_, alarms_, signal_, frame_});
}

// --- Commands ---

void CPCMResultDlg::OnCommand(int id)
{
    if (PageCommand(id))
        return;
    if (id == kSingleErrorId)
        OnSingleError();
    // The elapsed-time display and the title frame have no command.
}

void CPCMResultDlg::OnSettings()
{
    PcmViewSettings settings(*engine_);
    CViewSetDlg list(&settings, kPcmTestType, this);
    list.DoModal();
}

void CPCMResultDlg::OnSingleError()
{
    engine_->InsertSingleError();
}

// --- The run control's window ---

void CPCMResultDlg::RefreshPages(bool)
{
    // Pages 1-3, shown or hidden; the frame page's views refresh themselves.
    base_->Refresh();
    alarms_->Refresh();
    signal_->ShowResult();
}

// --- Registration ---

void RegisterPCMResultPage(ModuleRegistry& modules)
{
    // {engine, {frame structure}}; another engine opens nothing.
    modules.RegisterPage(PageKind::CPCMResultDlg, [](const PageArgs& args) -> HhDialog* {
        auto* engine = dynamic_cast<CPCMFunction*>(args.engine);
        if (!engine || args.values.empty())
            return nullptr;
        return new CPCMResultDlg(engine, args.values[0]);
    });
}
