/*
 * Builds the termination setting page: the constructor lays out the labels, the four value buttons
 * and the two action buttons, and OnInitDialog styles them and fills their captions. OnCommand
 * sends each button id to its handler, which asks TerminalSetBaseModel to run a pop-up and copies
 * the model's captions back onto the buttons only when the model reports a change. The settings
 * are either borrowed or owned through the unique_ptr constructor. The pop-up runner and the Start
 * action default to the page's own DialogSetupPopups and to the main window's termination result,
 * and either can be replaced through the setters.
 */
#include "terminal_set_base_dlg.h"

#include "CMainDlg.h"
#include "CSkinButton.h"
#include "CTerminalFunction.h"
#include "active_engine.h"
#include "globals.h"
#include "string_table.h"
#include "terminal_engine_port.h"
#include "terminal_set_pages.h"

#include <QGroupBox>
#include <QLabel>

namespace {

constexpr int kStrTitle = 274; // "Терминация"

void addLabel(HhDialog& d, const QString& text, int x, int y, int w, int h)
{
    // Plain-text format makes Qt show the label string literally, so it is never read as rich
    // text.
    auto* label = d.AddControl(0, new QLabel(text), x, y, w, h);
    label->setTextFormat(Qt::PlainText);
}

void openMainResult(ActiveEngine* engine, int frameStructure, int live)
{
    // When the main window is not a CMainDlg, Start opens nothing.
    if (auto* main = dynamic_cast<CMainDlg*>(GetMainWnd()))
        main->ShowTerminalResult(engine, frameStructure, live);
}

} // namespace

// settings.get() is read before the pointer is moved, and the model binds to the object rather
// than to the unique_ptr, so the model stays valid once ownedSettings_ takes it over.
CTerminalSetBaseDlg::CTerminalSetBaseDlg(ActiveEngine* test, std::unique_ptr<TerminalSettingsPort> settings,
                                         QWidget* parent)
    : CTerminalSetBaseDlg(test, settings.get(), parent)
{
    ownedSettings_ = std::move(settings);
}

// Both test and settings are dereferenced here, so neither may be null; popups_ starts out
// pointing at the page's own dialogs_.
CTerminalSetBaseDlg::CTerminalSetBaseDlg(ActiveEngine* test, TerminalSettingsPort* settings, QWidget* parent)
    : HhDialog(kTemplate, parent), model_(*settings, *test), dialogs_(std::make_unique<DialogSetupPopups>(this)),
      popups_(dialogs_.get()), openResult_(openMainResult)
{
    using M = TerminalSetBaseModel;
    SetTemplateSize(137, 156);
    AddControl(0, new QGroupBox, 2, 0, 133, 30);
    addLabel(*this, QStringLiteral("Настройки"), 4, 12, 44, 10);
    // Value buttons start with no text; ShowCaptions fills them from the model once OnInitDialog
    // runs.
    AddButton(M::kConfig, QString(), 51, 9, 80, 16);
    addLabel(*this, QStringLiteral("Интерфейс"), 3, 38, 46, 10);
    AddButton(M::kInterface, QString(), 51, 35, 80, 16);
    addLabel(*this, QStringLiteral("Кодирование"), 3, 58, 46, 10);
    AddButton(M::kCoding, QString(), 51, 55, 80, 16);
    // The "\n" splits this label over two lines, which is why it is given a height of 16 instead
    // of 10.
    addLabel(*this, QStringLiteral("Структура \nцикла"), 3, 76, 46, 16);
    AddButton(M::kFrameType, QString(), 51, 75, 80, 16);
    AddButton(M::kMoreSettings, QStringLiteral("Настройки"), 2, 117, 65, 36);
    AddButton(M::kStart, QStringLiteral("Старт"), 69, 117, 65, 36);
}

CTerminalSetBaseDlg::~CTerminalSetBaseDlg() = default;

bool CTerminalSetBaseDlg::OnInitDialog()
{
    using M = TerminalSetBaseModel;
    // The base initialisation runs first so that the Item lookups below find created controls.
    HhDialog::OnInitDialog();
    for (int id : {M::kConfig, M::kInterface, M::kCoding, M::kFrameType})
        StyleDialogButton(*Item<CSkinButton>(id));
    for (int id : {M::kMoreSettings, M::kStart}) {
        auto* b = Item<CSkinButton>(id);
        b->SetFlat(false);
        b->SetDrawBorder(true);
    }
    // This gives the page its first captions; until now every value button is blank.
    UpdateControls();
    return true;
}

void CTerminalSetBaseDlg::ShowCaptions()
{
    // Model ids that have no CSkinButton on this page are skipped, not treated as errors.
    for (const auto& [id, state] : model_.Controls().All())
        if (auto* b = Item<CSkinButton>(id))
            b->setText(state.text);
}

void CTerminalSetBaseDlg::UpdateControls()
{
    model_.UpdateControls();
    ShowCaptions();
}

void CTerminalSetBaseDlg::OnConfig()
{
    // A false result, such as a cancelled pop-up, leaves the captions and the screen untouched.
    if (!model_.OnConfig(*popups_))
        return;
    ShowCaptions();
    repaint();
}

void CTerminalSetBaseDlg::OnInterface()
{
    if (model_.OnInterface(*popups_))
        ShowCaptions();
}

void CTerminalSetBaseDlg::OnCoding()
{
    if (model_.OnCoding(*popups_))
        ShowCaptions();
}

void CTerminalSetBaseDlg::OnFrameType()
{
    if (model_.OnFrameType(*popups_))
        ShowCaptions();
}

void CTerminalSetBaseDlg::OnMoreSettings()
{
    TerminalSettingsPort* engine = &model_.Settings();
    // Made without a parent: the wizard borrows them and hands them back.
    auto one = std::make_unique<CTerminalSetEx1Dlg>(engine);
    auto two = std::make_unique<CTerminalSetEx2Dlg>(engine, 1, model_.FrameStructure());
    // A replaced runner (one set through SetPopups) is passed on to both pages, so their pop-ups
    // go through it as well; with the default runner, SetPopups is not called on the pages.
    if (popups_ != dialogs_.get()) {
        one->SetPopups(popups_);
        two->SetPopups(popups_);
    }
    // Both pages must be created before the wizard shows them.
    one->Create();
    two->Create();
    // Every choice on those pages already went to the engine.
    popups_->RunWizard(LoadStringById(kStrTitle), {one.get(), two.get()});
}

void CTerminalSetBaseDlg::OnStart()
{
    // The captions are re-read after OnStart whatever it did.
    model_.OnStart(openResult_);
    ShowCaptions();
}

void CTerminalSetBaseDlg::OnCommand(int id)
{
    using M = TerminalSetBaseModel;
    switch (id) {
    case M::kConfig:
        OnConfig();
        return;
    case M::kInterface:
        OnInterface();
        return;
    case M::kCoding:
        OnCoding();
        return;
    case M::kFrameType:
        OnFrameType();
        return;
    case M::kMoreSettings:
        OnMoreSettings();
        return;
    case M::kStart:
        OnStart();
        return;
    default:
        // Any id other than the six buttons goes to the base dialog.
        HhDialog::OnCommand(id);
    }
}

HhDialog* MakeTerminalSetBasePage(ActiveEngine* engine)
{
    // A CTerminalFunction gets a TerminalEnginePort adapter that the page owns. An engine that
    // implements TerminalSettingsPort itself is only borrowed. Any other engine gets no page.
    if (auto* terminal = dynamic_cast<CTerminalFunction*>(engine))
        return new CTerminalSetBaseDlg(engine, std::make_unique<TerminalEnginePort>(*terminal));
    // A stand-in engine that offers the settings itself.
    if (auto* settings = dynamic_cast<TerminalSettingsPort*>(engine))
        return new CTerminalSetBaseDlg(engine, settings);
    return nullptr;
}
