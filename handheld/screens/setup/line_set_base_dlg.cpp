/*
 * The first setting page of an E1 line test as a window: the constructor lays out the labels and
 * the six buttons, and the page owns the model that holds the values. Button presses are routed by
 * id to handlers that ask the model to open its pop-up and, only when the model reports OK, copy
 * the model's captions onto the buttons and repaint at once. Pop-ups come from the page's own
 * dialogs unless SetPopups replaced them, and Start hands the stored result opener to the model.
 */
#include "line_set_base_dlg.h"

#include "CSkinButton.h"
#include "page_controls.h"

#include <QGroupBox>

CLineSetBaseDlg::CLineSetBaseDlg(int templateId, std::unique_ptr<LineSetBaseModel> model,
                                 LineSetBaseModel::ResultOpener openResult, QWidget* parent)
    : HhDialog(templateId, parent), model_(std::move(model)),
      dialogs_(std::make_unique<DialogSetupPopups>(this)), popups_(dialogs_.get()),
      openResult_(std::move(openResult))
{
    using M = LineSetBaseModel;
    // The size and each control's position are in template units.
    SetTemplateSize(137, 156);
    AddControl(0, new QGroupBox, 2, 0, 133, 30);
    AddPlainLabel(*this, 0, QStringLiteral("Настройки"), 4, 12, 44, 10);
    AddButton(M::kConfig, QString(), 51, 9, 80, 16);
    AddPlainLabel(*this, 0, QStringLiteral("Интерфейс"), 3, 38, 46, 10);
    AddButton(M::kInterface, QString(), 51, 35, 80, 16);
    AddPlainLabel(*this, 0, QStringLiteral("Кодирование"), 3, 58, 46, 10);
    AddButton(M::kCoding, QString(), 51, 55, 80, 16);
    AddPlainLabel(*this, 0, QStringLiteral("Структура \nцикла"), 3, 76, 46, 16);
    AddButton(M::kFrameType, QString(), 51, 75, 80, 16);
    AddButton(M::kMoreSettings, QStringLiteral("Настройки"), 2, 117, 65, 36);
    AddButton(M::kStart, QStringLiteral("Старт"), 69, 117, 65, 36);
}

CLineSetBaseDlg::~CLineSetBaseDlg() = default;

bool CLineSetBaseDlg::OnInitDialog()
{
    using M = LineSetBaseModel;
    HhDialog::OnInitDialog();
    // The four value buttons get the value style; Settings and Start are drawn raised with a
    // border.
    StyleValueButtons(*this, {M::kConfig, M::kInterface, M::kCoding, M::kFrameType});
    for (int id : {M::kMoreSettings, M::kStart}) {
        auto* b = Item<CSkinButton>(id);
        b->SetFlat(false);
        b->SetDrawBorder(true);
    }
    // The model reads the engine once at start-up, so the buttons show the engine's current
    // values.
    UpdateControls();
    return true;
}

void CLineSetBaseDlg::ShowCaptions()
{
    // An id without a button on this page is skipped.
    for (const auto& [id, state] : model_->Controls().All())
        if (auto* b = Item<CSkinButton>(id))
            b->setText(state.text);
}

void CLineSetBaseDlg::ShowAfterOk()
{
    ShowCaptions();
    // Repainting at once redraws the area under the closed pop-up with the new captions.
    repaint();
}

void CLineSetBaseDlg::UpdateControls()
{
    model_->UpdateControls();
    ShowCaptions();
}

// The pop-up's area is drawn again at once, with the new captions.
void CLineSetBaseDlg::OnConfig()
{
    if (model_->OnConfig(*popups_))
        ShowAfterOk();
}

void CLineSetBaseDlg::OnInterface()
{
    if (model_->OnInterface(*popups_))
        ShowAfterOk();
}

void CLineSetBaseDlg::OnCoding()
{
    if (model_->OnCoding(*popups_))
        ShowAfterOk();
}

void CLineSetBaseDlg::OnFrameType()
{
    if (model_->OnFrameType(*popups_))
        ShowAfterOk();
}

void CLineSetBaseDlg::OnStart()
{
    // Start has no cancel result, and the offer to save may rename the configuration, so the
    // captions are always copied afterwards.
    model_->OnStart(openResult_);
    ShowCaptions();
}

void CLineSetBaseDlg::OnCommand(int id)
{
    using M = LineSetBaseModel;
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
        // Any other id goes to the base dialog.
        HhDialog::OnCommand(id);
    }
}
