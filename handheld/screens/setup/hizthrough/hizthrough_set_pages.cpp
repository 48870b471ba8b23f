/*
 * Builds the monitoring and through setting pages. A mode value selects the config kind, the
 * title, the result window and which engine type is accepted. The base page is built over a
 * LineSetBaseModel, with a result opener that has the mode bound in. Its Settings button builds
 * the further page over the same settings port and runs it alone in the wizard.
 * MakeHizThroughSetBasePage chooses the engine path.
 */
#include "hizthrough_set_pages.h"

#include "CE1LinePairFunction.h"
#include "CMainDlg.h"
#include "active_engine.h"
#include "globals.h"
#include "hizthrough_engine_port.h"
#include "page_controls.h"
#include "string_table.h"

namespace {

constexpr int kStrMonitoring = 275; // "Мониторинг"
constexpr int kStrThrough = 276;    // "Прозрачный режим"

bool isMonitoring(int mode)
{
    // Any mode other than 0 counts as monitoring, including values other than 1.
    return mode != kHizThroughThrough;
}

void openHizThroughResult(ActiveEngine* engine, int mode, int frameStructure, int live)
{
    // If the main window is not a CMainDlg, Start opens nothing.
    if (auto* main = dynamic_cast<CMainDlg*>(GetMainWnd()))
        main->ShowHizThroughResult(engine, mode, frameStructure, live);
}

LineSetBaseModel::ResultOpener withMode(CHizThroughSetBaseDlg::ResultOpener open, int mode)
{
    // An empty opener stays empty, so the base page still sees that there is no opener.
    if (!open)
        return {};
    // The mode is bound in, so the base page's call (e, 2, 1) on a mode 0 page becomes open(e, 0,
    // 2, 1).
    return [open = std::move(open), mode](ActiveEngine* engine, int frameStructure, int live) {
        open(engine, mode, frameStructure, live);
    };
}

} // namespace

// --- CHizThroughSetBaseDlg ---

int CHizThroughSetBaseDlg::ConfigKind(int mode)
{
    return static_cast<int>(isMonitoring(mode) ? AutoConfigKind::HizThrough : AutoConfigKind::Through);
}

// The delegating constructor builds the model over the raw pointer, and the page then keeps the
// object. Moving the unique_ptr does not relocate the object, so the model's reference stays
// valid.
CHizThroughSetBaseDlg::CHizThroughSetBaseDlg(ActiveEngine* test, std::unique_ptr<LineSettingsPort> settings,
                                             int mode, QWidget* parent)
    : CHizThroughSetBaseDlg(test, settings.get(), mode, parent)
{
    KeepSettings(std::move(settings));
}

// test and settings are dereferenced here, so neither may be null.
CHizThroughSetBaseDlg::CHizThroughSetBaseDlg(ActiveEngine* test, LineSettingsPort* settings, int mode,
                                             QWidget* parent)
    : CLineSetBaseDlg(kTemplate, std::make_unique<LineSetBaseModel>(*settings, *test, ConfigKind(mode)),
                      withMode(openHizThroughResult, mode), parent),
      mode_(mode)
{
}

CHizThroughSetBaseDlg::~CHizThroughSetBaseDlg() = default;

void CHizThroughSetBaseDlg::SetResultOpener(ResultOpener open)
{
    // A replacement opener gets this page's mode bound in, the same as the default one.
    SetBaseResultOpener(withMode(std::move(open), mode_));
}

void CHizThroughSetBaseDlg::OnMoreSettings()
{
    // Made without a parent: the wizard borrows it and hands it back.
    auto page = std::make_unique<CHizThroughSetEx1Dlg>(&Model().Settings(), mode_);
    // Pop-ups set on this page pass on to the further page, so that page uses the same pop-ups.
    if (SetupPopups* popups = SetPopupsOrNull())
        page->SetPopups(popups);
    // The page is created before the wizard borrows it.
    page->Create();
    // Every choice on that page already went to the engine or the start settings.
    Popups().RunWizard(LoadStringById(isMonitoring(mode_) ? kStrMonitoring : kStrThrough), {page.get()});
}

// --- CHizThroughSetEx1Dlg ---

CHizThroughSetEx1Dlg::CHizThroughSetEx1Dlg(LineSettingsPort* engine, int mode, QWidget* parent)
    : EditorModelPage(kTemplate,
                      {HizThroughSetEx1Model::kResolution, StartSettingsEditor::kStartTypeId,
                       StartSettingsEditor::kTestLengthId, StartSettingsEditor::kStartTimeId},
                      parent),
      model_(*engine), mode_(mode)
{
    using M = HizThroughSetEx1Model;
    using S = StartSettingsEditor;
    // The layout has four rows, 21 units apart, each with a label at x 2 and a value button at x
    // 51.
    SetTemplateSize(137, 100);
    AddPlainLabel(*this, 0, QStringLiteral("Разрешение"), 2, 3, 46, 16);
    AddButton(M::kResolution, QString(), 51, 3, 80, 16);
    AddPlainLabel(*this, 0, QStringLiteral("Тип запуска"), 2, 24, 46, 16);
    AddButton(S::kStartTypeId, QString(), 51, 24, 80, 16);
    AddPlainLabel(*this, 0, QStringLiteral("Время"), 2, 45, 48, 16);
    AddButton(S::kTestLengthId, QString(), 51, 45, 80, 16);
    AddPlainLabel(*this, 0, QStringLiteral("Запуск"), 2, 66, 46, 16);
    AddButton(S::kStartTimeId, QString(), 51, 66, 80, 16);
}

CHizThroughSetEx1Dlg::~CHizThroughSetEx1Dlg() = default;

HhDialog* MakeHizThroughSetBasePage(ActiveEngine* engine, int mode)
{
    // The launcher activated the engine of the mode; another engine gets no page.
    CE1LinePairFunction* pair =
        isMonitoring(mode) ? static_cast<CE1LinePairFunction*>(dynamic_cast<CHizThroughFunction*>(engine))
                           : dynamic_cast<CThroughFunction*>(engine);
    if (pair)
        return new CHizThroughSetBaseDlg(engine, std::make_unique<HizThroughEnginePort>(*pair), mode);
    // An engine of the other mode gets no page, rather than falling through to the port path
    // below.
    if (dynamic_cast<CE1LinePairFunction*>(engine))
        return nullptr;
    // A stand-in engine that offers the settings itself.
    if (auto* settings = dynamic_cast<LineSettingsPort*>(engine))
        return new CHizThroughSetBaseDlg(engine, settings, mode);
    return nullptr;
}
