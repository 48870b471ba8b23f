/*
 * Builds the VF-channel emulation page on top of CLineSetBaseDlg. The base dialog handles the
 * shared line settings and the Start action, and this page adds one alarm value button over a
 * PcmSetBaseModel that it gives the base at construction. OnMoreSettings builds one or two
 * parentless wizard pages, hands them the replaced pop-up runner if there is one, and runs them in
 * the wizard. The factory picks the settings source from the engine's dynamic type, and the
 * registration function adds the factory to the module registry.
 */
#include "pcm_set_base_dlg.h"

#include "CMainDlg.h"
#include "CPCMFunction.h"
#include "active_engine.h"
#include "globals.h"
#include "module_registry.h"
#include "page_controls.h"
#include "pcm_set_pages.h"
#include "string_table.h"
#include "vf_engine_port.h"

namespace {

constexpr int kStrTitle = 280; // "Эмуляция ТЧ канала"

// The live flag is dropped, and only the frame structure reaches the result window.
void openPCMResult(ActiveEngine* engine, int frameStructure, int /*live*/)
{
    // The VF frame takes the frame structure in place of the live flag.
    if (auto* main = dynamic_cast<CMainDlg*>(GetMainWnd()))
        main->ShowPCMResult(engine, frameStructure);
}

PcmSetBaseModel& vfModel(LineSetBaseModel& model)
{
    // This cast holds only because this page's constructor gives the base a PcmSetBaseModel.
    return static_cast<PcmSetBaseModel&>(model);
}

} // namespace

CPCMSetBaseDlg::CPCMSetBaseDlg(ActiveEngine* test, std::unique_ptr<VfSettingsPort> settings, QWidget* parent)
    : CPCMSetBaseDlg(test, settings.get(), parent)
{
    // As in the delegating constructor, the model uses the raw pointer, and the page keeps the
    // owned object alive.
    KeepSettings(std::move(settings));
}

CPCMSetBaseDlg::CPCMSetBaseDlg(ActiveEngine* test, VfSettingsPort* settings, QWidget* parent)
    : CLineSetBaseDlg(kTemplate, std::make_unique<PcmSetBaseModel>(*settings, *test), openPCMResult, parent)
{
    AddPlainLabel(*this, 0, QStringLiteral("Добавить \nошибку"), 4, 94, 46, 17);
    AddButton(PcmSetBaseModel::kAlarm, QString(), 51, 95, 80, 16);
}

CPCMSetBaseDlg::~CPCMSetBaseDlg() = default;

bool CPCMSetBaseDlg::OnInitDialog()
{
    // The alarm button is styled before the base initialisation runs.
    StyleValueButtons(*this, {PcmSetBaseModel::kAlarm});
    return CLineSetBaseDlg::OnInitDialog();
}

void CPCMSetBaseDlg::OnCommand(int id)
{
    if (id == PcmSetBaseModel::kAlarm)
        OnAlarm();
    else
        CLineSetBaseDlg::OnCommand(id);
}

void CPCMSetBaseDlg::OnAlarm()
{
    // Captions are refreshed only when the model reports that the pop-up was accepted.
    if (vfModel(MutableModel()).OnAlarm(Popups()))
        ShowAfterOk();
}

void CPCMSetBaseDlg::OnMoreSettings()
{
    VfSettingsPort* engine = &Model().Settings();
    // Made without a parent: the wizard borrows them and hands them back.
    std::unique_ptr<CPCMSetEx1Dlg> one;
    // Without a test content page, the wizard shows only the second page.
    if (Model().HasTestContentPage())
        one = std::make_unique<CPCMSetEx1Dlg>(engine, static_cast<std::uint8_t>(Model().LineCode()),
                                              Model().AlarmType(),
                                              static_cast<std::uint8_t>(Model().FrameStructure()));
    auto two = std::make_unique<CPCMSetEx2Dlg>(engine);
    QList<HhDialog*> pages;
    for (EditorModelPage* page : {static_cast<EditorModelPage*>(one.get()), static_cast<EditorModelPage*>(two.get())}) {
        // This skips the first page when it was not built.
        if (!page)
            continue;
        if (SetupPopups* popups = SetPopupsOrNull())
            page->SetPopups(popups);
        page->Create();
        pages << page;
    }
    // Every choice on those pages already went to the engine.
    Popups().RunWizard(LoadStringById(kStrTitle), pages);
    // The first page goes before the second.
    one.reset();
    two.reset();
}

HhDialog* MakePCMSetBasePage(ActiveEngine* engine)
{
    // A CPCMFunction gets an owned VfEnginePort. An engine that implements VfSettingsPort itself
    // is borrowed. Any other engine gets nullptr.
    if (auto* pcm = dynamic_cast<CPCMFunction*>(engine))
        return new CPCMSetBaseDlg(engine, std::make_unique<VfEnginePort>(*pcm));
    // A stand-in engine that offers the settings itself.
    if (auto* settings = dynamic_cast<VfSettingsPort*>(engine))
        return new CPCMSetBaseDlg(engine, settings);
    return nullptr;
}

void RegisterPCMSetupPage(ModuleRegistry& modules)
{
    // The registered factory uses only the engine from the page arguments.
    modules.RegisterPage(PageKind::CPCMSetBaseDlg,
                         [](const PageArgs& args) { return MakePCMSetBasePage(args.engine); });
}
