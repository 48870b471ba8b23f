#include "drop_insert_result_dlg.h"

#include "CDropInsertFunction.h"
#include "CSkinButton.h"
#include "drop_insert_pages.h"
#include "drop_insert_view_settings.h"
#include "insert_res_dlg.h"
#include "module_registry.h"
#include "slot_sources.h"
#include "terminal_res_slot_dlg.h"
#include "view_set_dlg.h"

#include <array>

namespace {

// Titles of pages 1-4: error counts, alarm seconds, signal, frame.
constexpr std::array<int, 4> kDropInsertPageTitles{266, 262, 260, 265};
// Display variant of the frame page in the drop/insert frame.
constexpr int kDropInsertFrameVariant = 4;
// The settings list's test type of the drop/insert test.
constexpr int kDropInsertTestType = 13;

} // namespace

CDropInsertResultDlg::CDropInsertResultDlg(CDropInsertFunction* engine, int live, QWidget* parent)
    : FixedPagesResultDlg(kTemplateId, live, kDropInsertPageTitles, parent), engine_(engine)
{
    AddPagedControls();
    AddButton(kSettingsId, QStringLiteral("Настройки"), 1, 135, 66, 19);
    AddButton(kStartStopId, QStringLiteral("Стоп"), 69, 135, 66, 19);
}

bool CDropInsertResultDlg::OnInitDialog()
{
    StyleControls({kTitleBarId, kStartStopId, kSettingsId});
    BuildPages();
    // Follows the test the set-up page started.
    CDropInsertFunction* engine = engine_;
    OpenRun(*engine_, DropInsertRunParams([engine] { return engine->GetElapsedSeconds(); }));
    return true;
}

void CDropInsertResultDlg::BuildPages()
{
    CDropInsertFunction& e = *engine_;
    const auto frameType = e.GetFrameType();
    errors_ = new CDropInsertResErrorDlg(&e.GetBaseAnalysis(), frameType, this);
    alarms_ = new CDropInsertResWarnSecDlg(&e.GetAlarmStat(), frameType, this);
    signal_ = new CDropInsertResSignalDlg(&e.GetSignalAnalysis(), this);
    // The frame analysis of line A, the one this engine registers.
    frame_ = new CTerminalResSlotDlg(&LiveSlotFrameAnalysis(0), kDropInsertFrameVariant, Live(), this);
    SetPages({errors_, alarms_, signal_, frame_});
}

void CDropInsertResultDlg::OnCommand(int id)
{
    // The elapsed-time display and the title frame have no command.
    PageCommand(id);
}

void CDropInsertResultDlg::OnSettings()
{
    ShowDropInsertSettings(*engine_, this);
}

void CDropInsertResultDlg::RefreshPages(bool)
{
    // Pages 1-3, shown or hidden; the frame page's views refresh themselves.
    errors_->ShowResult();
    alarms_->ShowResult();
    signal_->ShowResult();
}

void ShowDropInsertSettings(CDropInsertFunction& engine, QWidget* parent)
{
    DropInsertViewSettings settings(engine);
    CViewSetDlg list(&settings, kDropInsertTestType, parent);
    list.DoModal();
}

// --- Registration ---

void RegisterDropInsertResultPages(ModuleRegistry& modules)
{
    // {engine, {live flag}}; another engine opens nothing.
    modules.RegisterPage(PageKind::CDropInsertResultDlg, [](const PageArgs& args) -> HhDialog* {
        auto* engine = dynamic_cast<CDropInsertFunction*>(args.engine);
        if (!engine || args.values.empty())
            return nullptr;
        return new CDropInsertResultDlg(engine, args.values[0]);
    });
    modules.RegisterPage(PageKind::CInsertResDlg, [](const PageArgs& args) -> HhDialog* {
        auto* engine = dynamic_cast<CDropInsertFunction*>(args.engine);
        if (!engine || args.values.empty())
            return nullptr;
        return new CInsertResDlg(engine, args.values[0]);
    });
}
