/*
 * Builds the TS16 pop-up windows on top of their models. CSetTsDlg lays out the common-value
 * editor and, through the model's callback, runs CSetTsDiffDlg modally on the same settings.
 * CSetTsDiffDlg creates all four CTs16PageDlg pages as frameless children stacked in one hidden
 * placeholder area. It shows the one page its host model names after each tap, and on OK hands the
 * two pages of its kind to the model, which writes and applies them.
 */
#include "ts16_editors.h"

#include "CColorLabel.h"
#include "CSkinButton.h"

#include <QLabel>

namespace {

QLabel* addLabel(HhDialog& d, const QString& text, int x, int y, int w, int h)
{
    auto* label = d.AddControl(0, new CStaticText(text), x, y, w, h);
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

// --- CSetTsDlg ---

CSetTsDlg::CSetTsDlg(Ts16Handle settings, std::uint8_t frameStructure, QWidget* parent)
    : CSettingEditorDlg(kTemplate, Ts16EditorModel::kTitle, QStringLiteral("ТС на передатчике"), 182, 30, 68,
                        parent),
      settings_(std::move(settings)),
      model_(*settings_, frameStructure, [this](int kind) { OpenTableHost(kind); })
{
    using M = Ts16EditorModel;
    // The model's lambda captures this, so the per-entry button runs OpenTableHost on this dialog.
    // settings_ is declared before model_, so it is initialised before the model takes *settings_.
    AddRadio(M::kSame, QStringLiteral("Такая же конфигурация"), 10, 30, 116, 12);
    AddValueButton(M::kValue, QStringLiteral("1111"), 20, 48, 96, 20);
    AddRadio(M::kOther, QStringLiteral("Другая конфигурация"), 10, 96, 116, 12);
    AddValueButton(M::kPerEntry, QStringLiteral("Нажмите чтобы сбросить"), 10, 114, 116, 20);
}

void CSetTsDlg::OpenTableHost(int kind)
{
    // The host writes and applies on its own OK; this editor's texts and
    // radio buttons show the new state only on its next opening.
    CSetTsDiffDlg host(kind, *settings_);
    host.DoModal();
}

// --- The pages ---

CTs16PageDlg::CTs16PageDlg(int templateId, int page, Ts16Access& settings, QWidget* parent)
    : HhDialog(templateId, parent), model_(settings, page)
{
    const auto rows = model_.Rows();
    // CCS pages hold eight bytes in one column; with rows 19 units apart, the last button sits at
    // y 149 and ends at 165, inside the 176 height.
    if (Ts16PageModel::IsCcsPage(page)) {
        // One column of bytes, bit 7 on the left.
        SetTemplateSize(136, 176);
        addLabel(*this, QStringLiteral("MSB"), 50, 4, 20, 9);
        addLabel(*this, QStringLiteral("LSB"), 118, 4, 16, 9);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const int y = 16 + 19 * static_cast<int>(i);
            addLabel(*this, QString::fromLatin1(rows[i].label), 4, y + 3, 44, 10);
            AddButton(rows[i].button, QString(), 50, y, 82, 16);
        }
        return;
    }
    // Two columns of channels: odd numbers on the left.
    SetTemplateSize(135, page == 1 ? 179 : 169);
    addLabel(*this, QStringLiteral("ABCD"), 30, 4, 30, 9);
    addLabel(*this, QStringLiteral("ABCD"), 94, 4, 30, 9);
    // Even rows go left and odd rows go right, two to a line: row 0 (CH01) is at x 0, y 16, row 1
    // (CH02) at x 64, y 16, and row 2 at y 36. Page 1's sixteen rows reach y 172, hence its taller
    // template.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int x = i % 2 == 0 ? 0 : 64;
        const int y = 16 + 20 * static_cast<int>(i / 2);
        addLabel(*this, QString::fromLatin1(rows[i].label), x + 4, y + 3, 24, 10);
        AddButton(rows[i].button, QString(), x + 28, y, 41, 16);
    }
}

bool CTs16PageDlg::OnInitDialog()
{
    // Styles every row button, lets the model fill its texts from the values read at construction,
    // then copies them onto the widgets.
    for (const Ts16PageRow& row : model_.Rows())
        StyleDialogButton(*Item<CSkinButton>(row.button));
    model_.Init();
    ShowTexts();
    return true;
}

void CTs16PageDlg::OnCommand(int id)
{
    // Any other id is a row tap that may change a text through the keypad, so all texts are
    // redrawn afterwards.
    if (id == IDOK || id == IDCANCEL) {
        HhDialog::OnCommand(id);
        return;
    }
    model_.Tap(id);
    ShowTexts();
}

void CTs16PageDlg::ShowTexts()
{
    for (const Ts16PageRow& row : model_.Rows())
        Item<CSkinButton>(row.button)->setText(model_.Controls().At(row.button).text);
}

CSetTsSub1Dlg::CSetTsSub1Dlg(Ts16Access& settings, QWidget* parent)
    : CTs16PageDlg(kTemplate, 1, settings, parent)
{
}

CSetTsSub2Dlg::CSetTsSub2Dlg(Ts16Access& settings, QWidget* parent)
    : CTs16PageDlg(kTemplate, 2, settings, parent)
{
}

CSetTsSub3Dlg::CSetTsSub3Dlg(Ts16Access& settings, QWidget* parent)
    : CTs16PageDlg(kTemplate, 3, settings, parent)
{
}

CSetTsSub4Dlg::CSetTsSub4Dlg(Ts16Access& settings, QWidget* parent)
    : CTs16PageDlg(kTemplate, 4, settings, parent)
{
}

// --- CSetTsDiffDlg ---

CSetTsDiffDlg::CSetTsDiffDlg(int contentKind, Ts16Handle settings, QWidget* parent)
    : CSettingEditorDlg(kTemplate, Ts16HostModel::kTitle, QStringLiteral("Тайм слот 16"), 192, 20, 91,
                        parent),
      settings_(std::move(settings)), model_(contentKind)
{
    // Hidden placeholder whose geometry, 136 by 176 from y 15, is the rect every page is later
    // placed in.
    AddControl(kPageArea, new QWidget, 0, 15, 136, 176)->hide();
    AddCommandButton(Ts16HostModel::kSwitch, QStringLiteral("следующая страница"), 0, 192, 46, 20);
    PlaceOkCancel(46, 91, 192, 45, 20);
}

CTs16PageDlg* CSetTsDiffDlg::Page(int page) const
{
    return page >= 1 && page <= 4 ? pages_[static_cast<std::size_t>(page - 1)].get() : nullptr;
}

bool CSetTsDiffDlg::OnInitDialog()
{
    // All four pages live while the host is open, whichever kind it shows.
    Ts16Access& s = *settings_;
    pages_ = {std::make_unique<CSetTsSub1Dlg>(s), std::make_unique<CSetTsSub2Dlg>(s),
              std::make_unique<CSetTsSub3Dlg>(s), std::make_unique<CSetTsSub4Dlg>(s)};
    const QRect area = GetDlgItem(kPageArea)->geometry();
    for (auto& page : pages_) {
        page->setParent(this, Qt::Widget);
        page->Create();
        page->setGeometry(area);
        page->hide();
    }
    // ShowPages runs only after the base initialisation, so the visible page follows the model
    // state as initialised.
    const bool done = CSettingEditorDlg::OnInitDialog();
    ShowPages();
    return done;
}

void CSetTsDiffDlg::ShowPages()
{
    // A shown value of 0 hides all four pages.
    const int shown = model_.ShownPage();
    for (int page = 1; page <= 4; ++page)
        Page(page)->setVisible(page == shown);
}

void CSetTsDiffDlg::OnCommand(int id)
{
    CSettingEditorDlg::OnCommand(id);
    // A switch tap changes the model's page state, so visibility is recomputed after every id
    // except OK and Cancel.
    if (id != IDOK && id != IDCANCEL)
        ShowPages();
}

void CSetTsDiffDlg::OnOK()
{
    // CCS uses pages 3 and 4, and every other kind uses 1 and 2. For a kind other than CAS or CCS
    // the model's Ok writes nothing, and EndDialog is not called on the pages.
    const int first = model_.ContentKind() == kTs16Ccs ? 3 : 1;
    if (model_.Ok(*settings_, Page(first)->PageModel(), Page(first + 1)->PageModel())) {
        Page(first)->EndDialog(IDOK);
        Page(first + 1)->EndDialog(IDOK);
    }
    CSettingEditorDlg::OnOK();
}
