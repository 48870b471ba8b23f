/*
 * Builds the tap-driven setting editors. A shared frame lays out the title, OK and Cancel, and
 * each editor adds its radios, value buttons and labels by control id. Every tap other than OK or
 * Cancel reaches OnCommand, which passes the id to the editor's model and then lets ShowModel copy
 * each control state the model lists (enabled, visible, checked, button text) onto the widget with
 * that id. OnInitDialog styles the buttons, runs the model's Init and shows the model once before
 * any tap. The editors' setters and getters touch only their model.
 */
#include "setting_editors.h"

#include "CColorLabel.h"
#include "CFitRadioButton.h"
#include "CSkinButton.h"
#include "dialog_units.h"
#include "globals.h"

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>

// --- The editor frame ---

CSettingEditorDlg::CSettingEditorDlg(int templateId, int titleId, const QString& titleText, int okY, int okH,
                                     int cancelX, QWidget* parent)
    : HhDialog(templateId, parent)
{
    // Every position below is in dialog units of this 136 by 213 template; the title takes the
    // full width at the top, 15 high.
    SetTemplateSize(kTemplateWidth, kTemplateHeight);
    title_ = AddControl(titleId, new CColorLabel, 0, 0, kTemplateWidth, 15);
    title_->setText(titleText);
    title_->setAlignment(Qt::AlignCenter);
    title_->setTextFormat(Qt::PlainText);
    // OK is always at x 2 and 66 wide, so it ends at 68: cancelX 69 leaves a one-unit gap, while
    // cancelX 68 makes the two buttons touch.
    AddButton(IDOK, QStringLiteral("OK"), 2, okY, 66, okH);
    AddButton(IDCANCEL, QStringLiteral("Отменить"), cancelX, okY, 66, okH);
}

void CSettingEditorDlg::AddRadio(int id, const QString& text, int x, int y, int w, int h)
{
    // The model keeps the groups: a check set by the program must leave the
    // other buttons of its group alone, which Qt's exclusive groups would not.
    auto* radio = AddControl(id, new CFitRadioButton(text), x, y, w, h);
    radio->setAutoExclusive(false);
    // With auto-exclusion off, Qt toggles the tapped radio itself, even one already checked;
    // ShowModel after Tap sets it back to whatever the model decides.
    connect(radio, &QRadioButton::clicked, this, [this, id] { OnCommand(id); });
}

void CSettingEditorDlg::AddValueButton(int id, const QString& text, int x, int y, int w, int h)
{
    AddButton(id, text, x, y, w, h);
    // Kept so OnInitDialog can give these buttons the dialog-button style once they exist.
    valueButtons_.push_back(id);
}

void CSettingEditorDlg::AddCommandButton(int id, const QString& text, int x, int y, int w, int h)
{
    AddButton(id, text, x, y, w, h);
    // The list starts with IDOK and IDCANCEL, so command buttons get the same non-flat, bordered
    // look as OK and Cancel.
    commandButtons_.push_back(id);
}

void CSettingEditorDlg::AddStatic(int id, const QString& text, int x, int y, int w, int h)
{
    // Labels the model never changes are added with id 0, so ShowModel only reaches them if the
    // model lists id 0.
    auto* label = AddControl(id, new CStaticText(text), x, y, w, h);
    label->setTextFormat(Qt::PlainText);
}

void CSettingEditorDlg::PlaceOkCancel(int okX, int cancelX, int y, int w, int h)
{
    // Overrides the constructor's placement, where OK sat at x 2 and Cancel at cancelX; afterwards
    // both are w by h at y.
    GetDlgItem(IDOK)->setGeometry(DluRect(okX, y, w, h));
    GetDlgItem(IDCANCEL)->setGeometry(DluRect(cancelX, y, w, h));
}

bool CSettingEditorDlg::OnInitDialog()
{
    // An empty TitleText keeps the text passed to the constructor; CSetClockDlg and the pattern
    // editors pass an empty one and supply the title from their model instead.
    StyleTitleLabel(*title_);
    if (const QString text = TitleText(); !text.isEmpty())
        title_->setText(text);
    for (int id : commandButtons_) {
        auto* b = Item<CSkinButton>(id);
        b->SetFlat(false, true);
        b->SetDrawBorder(true, true);
    }
    for (int id : valueButtons_)
        StyleDialogButton(*Item<CSkinButton>(id));
    // Init runs after the caller's setters (and after CSetSendClockDlg copies the variants in),
    // and before the first ShowModel, so the first paint already reflects the values that were
    // set.
    Model().Init();
    ShowModel();
    HideMouseCursor(this);
    // The editors always open at the top-left corner of the screen.
    MoveToScreen(0, 0);
    return true;
}

void CSettingEditorDlg::OnCommand(int id)
{
    // The model is not told of OK or Cancel here; an editor that must act on OK does so in its own
    // OnOK, as CSetFASDlg does.
    if (id == IDOK || id == IDCANCEL) {
        HhDialog::OnCommand(id);
        return;
    }
    // Each tap is followed by a full repaint of every listed state, so any other controls the
    // model changed for that tap update at once.
    Model().Tap(id);
    ShowModel();
}

void CSettingEditorDlg::ShowModel()
{
    for (const auto& [id, state] : Model().Controls().All()) {
        QWidget* w = GetDlgItem(id);
        // A state whose id has no widget in this editor is skipped.
        if (!w)
            continue;
        w->setEnabled(state.enabled);
        w->setHidden(!state.visible);
        // Checked is applied only to radios and check boxes; text is applied only to skin buttons
        // and only when it is non-empty, so an empty state text keeps the button's current label.
        if (auto* radio = dynamic_cast<QRadioButton*>(w))
            radio->setChecked(state.checked);
        else if (auto* box = dynamic_cast<QCheckBox*>(w))
            box->setChecked(state.checked);
        else if (auto* button = dynamic_cast<CSkinButton*>(w); button && !state.text.isEmpty())
            button->setText(state.text);
    }
}

// --- CSetClockDlg ---

CSetClockDlg::CSetClockDlg(QWidget* parent)
    : CSettingEditorDlg(kTemplate, ClockEditorModel::kTitle, QString(), 176, 36, 69, parent)
{
    using M = ClockEditorModel;
    AddStatic(0, QStringLiteral("Источник синхронизации"), 9, 24, 101, 14);
    AddRadio(M::kInternal, QStringLiteral("Внутренняя"), 17, 42, 67, 10);
    AddRadio(M::kFromReceive, QStringLiteral("От приема"), 17, 62, 74, 10);
    // Unlike the id-0 labels, this one has a model id, so the model can change its enabled and
    // visible state.
    AddStatic(M::kEdgeLabel, QStringLiteral("Фронт синхроимпульса"), 9, 89, 98, 13);
    AddRadio(M::kRising, QStringLiteral("восходящий"), 17, 107, 66, 10);
    AddRadio(M::kFalling, QStringLiteral("нисходящий"), 17, 128, 60, 10);
}

void CSetClockDlg::SetClock(std::uint8_t source, std::uint8_t edge)
{
    model_.source = source;
    model_.edge = edge;
}

void CSetClockDlg::GetClock(std::uint8_t& source, std::uint8_t& edge) const
{
    // The model's values are narrowed back to bytes for the caller.
    source = static_cast<std::uint8_t>(model_.source);
    edge = static_cast<std::uint8_t>(model_.edge);
}

// --- CSetSendClockDlg ---

CSetSendClockDlg::CSetSendClockDlg(QWidget* parent)
    : CSettingEditorDlg(kTemplate, kTitleId, QStringLiteral("Синхронизация передатчика"), 181, 30, 69, parent)
{
    using M = SendClockEditorModel;
    AddRadio(M::kFromReceive, QStringLiteral("От приема"), 15, 30, 79, 14);
    AddRadio(M::kInternal, QStringLiteral("Внутренняя"), 15, 54, 51, 11);
    AddStatic(0, QStringLiteral("2048k"), 71, 54, 47, 11);
    AddStatic(0, QStringLiteral("со смещением"), 22, 69, 64, 11);
    // Shows "0" until the model supplies a non-empty text for this id.
    AddValueButton(M::kOffset, QStringLiteral("0"), 22, 86, 67, 17);
    AddStatic(0, QStringLiteral("PPM"), 96, 89, 27, 13);
    AddRadio(M::kExternal, QStringLiteral("Внешняя"), 15, 116, 47, 14);
    AddRadio(M::kHdb3, QStringLiteral("Сигнал HDB3"), 30, 133, 65, 14);
    AddRadio(M::kTtl, QStringLiteral("Счетчик TTL"), 30, 150, 62, 14);
}

void CSetSendClockDlg::SetTxClock(std::uint8_t source, std::int16_t offset, std::uint8_t externalInput)
{
    model_.source = source;
    model_.offset = offset;
    model_.externalInput = externalInput;
}

void CSetSendClockDlg::GetTxClock(std::uint8_t& source, std::int16_t& offset,
                                  std::uint8_t& externalInput) const
{
    source = model_.source;
    offset = model_.offset;
    externalInput = model_.externalInput;
}

bool CSetSendClockDlg::OnInitDialog()
{
    // Read when the editor opens: the variants are fixed at start-up.
    model_.deviceVariant = g_deviceVariant.load();
    model_.variantWord = g_boardVariant;
    // The base OnInitDialog runs Init only now, after both variants are in the model.
    return CSettingEditorDlg::OnInitDialog();
}

// --- CSetE1PatternDlg ---

CSetE1PatternDlg::CSetE1PatternDlg(QWidget* parent)
    : CSettingEditorDlg(kTemplate, PatternEditorModel::kTitle, QString(), 182, 30, 69, parent)
{
    // Both tables are indexed in step with PatternEditorModel::kPatternIds: entry i gives radio
    // kPatternIds[i] its text and its y, so all three must keep the same order and at least nine
    // entries.
    static constexpr const char* kTexts[] = {"2^23-1", "2^20-1", "2^15-1", "2^11-1", "2^9-1",
                                             "1111",   "0000",   "1010",   "32BIT"};
    static constexpr int kYs[] = {16, 30, 43, 57, 71, 85, 99, 113, 127};
    for (std::size_t i = 0; i < std::size(kTexts); ++i)
        AddRadio(PatternEditorModel::kPatternIds[i], QString::fromLatin1(kTexts[i]), 12, kYs[i], 49, 14);
    // Starts blank; it shows the user word once the model gives it a non-empty text.
    AddValueButton(PatternEditorModel::kUserWordButton, QString(), 22, 148, 90, 18);
}

// --- CSetPatternDlg ---

CSetPatternDlg::CSetPatternDlg(int characterPatterns, QWidget* parent)
    : CSettingEditorDlg(kTemplate, DataPatternEditorModel::kTitle, QString(), 182, 30, 69, parent)
{
    struct Choice {
        const char* text;
        int x, y;
    };
    // By pattern code: the character patterns on top, then two columns.
    static constexpr Choice kChoices[] = {
        {"2^20-1", 17, 55}, {"2^15-1", 74, 55}, {"2^11-1", 17, 71}, {"2^9-1", 74, 71},  {"2^6-1", 17, 87},
        {"1111", 74, 87},   {"0000", 17, 103},  {"1010", 74, 103},  {"32BIT", 17, 119}, {"QBF1", 17, 23},
        {"QBF2", 74, 23},   {"QBF3", 17, 40},   {"QBF4", 74, 39},
    };
    // Ties the table to the model, so code is both the pattern code and the index into
    // kPatternIds: for example, code 8 is "32BIT" at 17,119, and codes 9 to 12 are QBF1 to QBF4 in
    // the top rows.
    static_assert(std::size(kChoices) == std::size(DataPatternEditorModel::kPatternIds));
    for (std::size_t code = 0; code < std::size(kChoices); ++code)
        AddRadio(DataPatternEditorModel::kPatternIds[code], QString::fromLatin1(kChoices[code].text),
                 kChoices[code].x, kChoices[code].y, 52, 12);
    AddValueButton(DataPatternEditorModel::kUserWordButton, QString(), 25, 142, 90, 17);
    // The value is narrowed to a byte, so 256 becomes 0, which leaves QBF1 to QBF4 disabled.
    model_.characterPatterns = static_cast<std::uint8_t>(characterPatterns);
}

// --- CSetFASDlg ---

CSetFASDlg::CSetFASDlg(FrameWordsAccess& words, QWidget* parent) : CSetFASDlg(nullptr, &words, parent) {}

// The model is bound to words when it is given, otherwise to the owned adapter. adapter_ is
// declared before model_, so the adapter has already been moved in when *adapter_ is read.
CSetFASDlg::CSetFASDlg(std::unique_ptr<FrameWordsAccess> adapter, FrameWordsAccess* words, QWidget* parent)
    : CSettingEditorDlg(kTemplate, kTitleId, QStringLiteral("передача FAS/NFAS"), 184, 29, 68, parent),
      adapter_(std::move(adapter)), model_(words ? *words : *adapter_)
{
    using M = FasEditorModel;
    AddStatic(1301, QStringLiteral("Si  0  0  1  1  0  1  1"), 35, 28, 88, 9);
    AddStatic(1299, QStringLiteral("FAS"), 3, 46, 18, 11);
    // This template text is replaced as soon as the model supplies a non-empty text for the
    // button.
    AddValueButton(M::kFasButton, QStringLiteral("10011011"), 28, 43, 99, 17);
    AddStatic(1302, QStringLiteral("Si          1A     Sa4- Sa8"), 31, 75, 92, 11);
    AddStatic(1300, QStringLiteral("NFAS"), 3, 93, 18, 11);
    AddValueButton(M::kNfasSiButton, QStringLiteral("11X11111"), 28, 89, 31, 17);
    AddStatic(1494, QStringLiteral("1A"), 60, 92, 10, 11);
    AddValueButton(M::kSaButton, QStringLiteral("11X11111"), 72, 89, 55, 17);
}

void CSetFASDlg::OnOK()
{
    // The model writes the words before the base class closes the dialog; Cancel never gets here,
    // so the frame words stay unchanged.
    model_.Ok();
    CSettingEditorDlg::OnOK();
}
