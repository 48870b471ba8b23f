#include "drop_insert_result_dlg.h"

#include "CColorLabel.h"
#include "CDropInsertFunction.h"
#include "CSkinButton.h"
#include "drop_insert_pages.h"
#include "drop_insert_view_settings.h"
#include "insert_res_dlg.h"
#include "module_registry.h"
#include "slot_sources.h"
#include "terminal_res_slot_dlg.h"
#include "view_set_dlg.h"

#include <QMetaObject>

#include <array>

namespace {

// Titles of pages 1-4: error counts, alarm seconds, signal, frame.
constexpr std::array<int, 4> kPageTitles{266, 262, 260, 265};
// Display variant of the frame page in the drop/insert frame.
constexpr int kFrameDisplayVariant = 4;
// The settings list's test type of the drop/insert test.
constexpr int kDropInsertTestType = 13;

} // namespace

CDropInsertResultDlg::CDropInsertResultDlg(CDropInsertFunction* engine, int live, QWidget* parent)
    : PagedResultDlg(kTemplateId, live, parent), engine_(engine), live_(live), pages_(kPageTitles)
{
    AddControls();
}

CDropInsertResultDlg::~CDropInsertResultDlg()
{
    // The run's timers go before the pages they refresh.
    control_.reset();
}

void CDropInsertResultDlg::AddControls()
{
    setWindowFlags(Qt::Widget);
    SetTemplateSize(137, 157);
    AddButton(kPrevId, QString(), 2, 2, 23, 17);
    title_ = AddControl(kTitleId, new CColorLabel, 26, 2, 84, 17);
    title_->setAlignment(Qt::AlignCenter);
    AddButton(kNextId, QString(), 111, 2, 23, 17);
    // Behind the title row, made last: lowered under the arrows and the title.
    AddButton(kTitleBarId, QString(), 1, 1, 135, 19)->lower();
    AddControl(kPageAreaId, new QWidget, 1, 23, 134, 95)->hide();
    AddButton(kElapsedId, QStringLiteral("Время начала            00D00H00M00S"), 1, 120, 134, 13);
    AddButton(kSettingsId, QStringLiteral("Настройки"), 1, 135, 66, 19);
    AddButton(kStartStopId, QStringLiteral("Стоп"), 69, 135, 66, 19);
}

bool CDropInsertResultDlg::OnInitDialog()
{
    StyleControls({kTitleBarId, kStartStopId, kSettingsId});
    BuildPages();
    current_ = 1;
    ShowPage(1);

    run_ = std::make_unique<TestFunctionRun>(*engine_);
    CDropInsertFunction* engine = engine_;
    TestRunWindow& window = *this;
    control_ = std::make_unique<TestRunControl>(
        window, *run_, DropInsertRunParams([engine] { return engine->GetElapsedSeconds(); }));
    // Follows the test the set-up page started, once the window is on the
    // page stack.
    QMetaObject::invokeMethod(
        this, [this] { control_->Open(true); }, Qt::QueuedConnection);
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
    frame_ = new CTerminalResSlotDlg(&LiveSlotFrameAnalysis(0), kFrameDisplayVariant, live_, this);
    for (int n = 1; n <= pages_.PageCount(); ++n)
        PlacePage(*static_cast<HhDialog*>(GetPage(n)));
}

QWidget* CDropInsertResultDlg::GetPage(int n) const
{
    switch (n) {
    case 1:
        return errors_;
    case 2:
        return alarms_;
    case 3:
        return signal_;
    case 4:
        return frame_;
    default:
        return nullptr;
    }
}

void CDropInsertResultDlg::ShowPage(int n)
{
    for (int i = 1; i <= pages_.PageCount(); ++i)
        if (QWidget* page = GetPage(i))
            page->setVisible(i == n);
    title_->setText(pages_.Title(n));
}

void CDropInsertResultDlg::OnPrevPage()
{
    current_ = pages_.Previous(current_);
    ShowPage(current_);
}

void CDropInsertResultDlg::OnNextPage()
{
    current_ = pages_.Next(current_);
    ShowPage(current_);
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
