/*
 * Builds the jitter test's two set-up pages and decides which engine object they work over. The
 * base page is the E1 line page driven by a LineSetBaseModel over the same settings port; its
 * result opener is replaced so that Start first starts the jitter engine, marks the test as
 * running and then opens the result frame. Its Settings button builds a fresh settings page from
 * the engine each time and hands it to the wizard alone. MakeJitterSetPage wraps a real jitter
 * engine in an adapter owned by the page, or uses an engine that implements the port itself.
 */
#include "jitter_set_pages.h"

#include "CFrameEdit.h"
#include "CJitterFunction.h"
#include "CMainDlg.h"
#include "active_engine.h"
#include "globals.h"
#include "jitter_engine_port.h"
#include "page_controls.h"
#include "string_table.h"

namespace {

constexpr int kStrJitter = 282; // "Джиттер"

// Does nothing when the main window is not a CMainDlg, so the engine still starts with no result
// frame opened.
void openJitterResult(ActiveEngine* engine, int live)
{
    if (auto* main = dynamic_cast<CMainDlg*>(GetMainWnd()))
        main->ShowJitterResult(engine, live);
}

} // namespace

// --- CJitterSetBaseDlg ---

CJitterSetBaseDlg::CJitterSetBaseDlg(ActiveEngine* test, std::unique_ptr<JitterSettingsPort> settings,
                                     QWidget* parent)
    : CJitterSetBaseDlg(test, settings.get(), parent)
{
    // The delegated constructor has already stored settings.get() in jitter_; handing the adapter
    // over here keeps that pointer valid for the page's life.
    KeepSettings(std::move(settings));
}

// Both test and settings are dereferenced or stored without checks, so neither may be null; the
// line model and jitter_ refer to the same settings object.
CJitterSetBaseDlg::CJitterSetBaseDlg(ActiveEngine* test, JitterSettingsPort* settings, QWidget* parent)
    : CLineSetBaseDlg(kTemplate,
                      std::make_unique<LineSetBaseModel>(*settings, *test, SetupPopups::kPlainConfigSets), {},
                      parent),
      jitter_(settings), openResult_(openJitterResult)
{
    // The opener's middle int argument is ignored; only the engine and the live flag are passed
    // on.
    SetBaseResultOpener([this](ActiveEngine* engine, int, int live) { startAndOpen(engine, live); });
}

CJitterSetBaseDlg::~CJitterSetBaseDlg() = default;

void CJitterSetBaseDlg::startAndOpen(ActiveEngine* engine, int live)
{
    // The engine starts before the running flag is set and before the frame opens, so the result
    // frame always opens on a test that is already started.
    jitter_->Start();
    g_testRunning = 1;
    // An opener cleared through SetResultOpener still starts the test but opens no frame.
    if (openResult_)
        openResult_(engine, live);
}

void CJitterSetBaseDlg::OnMoreSettings()
{
    // Made without a parent: the wizard borrows it and hands it back.
    auto page =
        std::make_unique<CJitterSetEx1Dlg>(jitter_, static_cast<std::uint8_t>(Model().FrameStructure()));
    // The page gets the base page's pop-ups only when the base page has its own set, as the tests
    // arrange with scripted pop-ups.
    if (SetupPopups* popups = SetPopupsOrNull())
        page->SetPopups(popups);
    page->Create();
    // Every choice on that page already went to the engine; this page shows none of them.
    Popups().RunWizard(LoadStringById(kStrJitter), {page.get()});
}

// --- CJitterSetEx1Dlg ---

CJitterSetEx1Dlg::CJitterSetEx1Dlg(JitterSettingsPort* engine, std::uint8_t frameType, QWidget* parent)
    : EditorModelPage(kTemplate,
                      {JitterSetEx1Model::kPattern, JitterSetEx1Model::kInversion,
                       JitterSetEx1Model::kTxClock, JitterSetEx1Model::kThreshold,
                       JitterSetEx1Model::kAmplitude, JitterSetEx1Model::kFrequency},
                      parent),
      model_(*engine, frameType)
{
    using M = JitterSetEx1Model;
    // Labels sit at x 0 to 1 and buttons at x 56 with width 78, one row about every 21 units down
    // the 173-unit page.
    SetTemplateSize(140, 173);
    AddPlainLabel(*this, 0, QStringLiteral("Тестовая\nпоследоват-\nельность"), 1, 0, 46, 24);
    AddButton(M::kPattern, QString(), 56, 3, 78, 16);
    AddPlainLabel(*this, 0, QStringLiteral("Инверсия"), 1, 27, 46, 10);
    AddButton(M::kInversion, QString(), 56, 24, 78, 16);
    AddPlainLabel(*this, 0, QStringLiteral("Стандарт"), 1, 48, 46, 10);
    // The standard is a read-only edit field, not a button, which is why kStandard is absent from
    // the six clickable ids passed to the base class.
    auto* standard = AddControl(M::kStandard, new CFrameEdit, 56, 45, 78, 16);
    standard->setReadOnly(true);
    standard->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    AddPlainLabel(*this, 0, QStringLiteral("Синхронизация\nпередатчика"), 0, 67, 54, 16);
    AddButton(M::kTxClock, QString(), 56, 66, 78, 16);
    AddPlainLabel(*this, 0, QStringLiteral("Пороговое \nзначение"), 1, 86, 46, 17);
    AddButton(M::kThreshold, QString(), 56, 87, 78, 16);
    // These two labels alone carry ids, and their texts are the same constants that begin the
    // amplitude and frequency keypad prompts.
    AddPlainLabel(*this, M::kAmplitudeLabel, QString::fromUtf8(M::kAmplitudeLabelText), 1, 111, 46, 10);
    AddButton(M::kAmplitude, QString(), 56, 108, 78, 16);
    AddPlainLabel(*this, M::kFrequencyLabel, QString::fromUtf8(M::kFrequencyLabelText), 1, 132, 46, 10);
    AddButton(M::kFrequency, QString(), 56, 129, 78, 16);
}

CJitterSetEx1Dlg::~CJitterSetEx1Dlg() = default;

HhDialog* MakeJitterSetPage(ActiveEngine* engine)
{
    if (auto* jitter = dynamic_cast<CJitterFunction*>(engine))
        return new CJitterSetBaseDlg(engine, std::make_unique<JitterEnginePort>(*jitter));
    // A stand-in engine that offers the settings itself.
    if (auto* settings = dynamic_cast<JitterSettingsPort*>(engine))
        return new CJitterSetBaseDlg(engine, settings);
    // Any other engine, including a null one, since dynamic_cast of a null pointer yields null.
    return nullptr;
}
