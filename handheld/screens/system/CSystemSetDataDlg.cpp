/*
 * The date and time dialog builds a title, six label and value-button rows, and OK and Cancel, and
 * leaves every value to SystemDateModel. OnInitDialog opens the model and writes each caption. A
 * one-second timer asks the model which fields changed and repaints only those. A value-button tap
 * goes to the model and is repainted when the model reports a change. OK closes only when the
 * model confirms the date; Cancel goes to the base dialog.
 */
#include "CSystemSetDataDlg.h"

#include "CColorLabel.h"
#include "CSkinButton.h"
#include "dialog_timers.h"

#include <QLabel>

namespace {

// Left of each value button, by field.
constexpr const char* kLabels[] = {"год", "месяц", "день", "Часы", "Минута", "Секунда"};
// The template's captions, replaced when the dialog opens.
constexpr const char* kTemplateCaptions[] = {"2008", "12", "31", "23", "59", "59"};

constexpr int kFirstRowY = 24;
constexpr int kRowStep = 26;

} // namespace

CSystemSetDataDlg::CSystemSetDataDlg(QWidget* parent)
    : HhDialog(kTemplate, parent), timers_(new DialogTimers(this, [this](int id) { onTimer(id); }))
{
    SetTemplateSize(136, 213);
    AddControl(kTitleId, new CColorLabel, 0, 0, 136, 16)->setText(QStringLiteral("Время && дата"));
    for (int f = 0; f < SystemDateModel::kFieldCount; ++f) {
        // Rows start at y 24, 50, 76, 102, 128 and 154, above the OK row at 186.
        const int y = kFirstRowY + f * kRowStep;
        auto* label = AddControl(0, new CStaticText(QString::fromUtf8(kLabels[f])), 4, y + 5, 54, 12);
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        AddButton(SystemDateModel::kButtonIds[static_cast<std::size_t>(f)],
                  QString::fromLatin1(kTemplateCaptions[f]), 64, y, 66, 22);
    }
    AddButton(IDOK, QStringLiteral("OK"), 6, 186, 58, 22);
    AddButton(IDCANCEL, QStringLiteral("Отменить"), 72, 186, 58, 22);
}

bool CSystemSetDataDlg::OnInitDialog()
{
    StyleTitleLabel(*Item<CColorLabel>(kTitleId));
    for (int id : {IDOK, IDCANCEL}) {
        Item<CSkinButton>(id)->SetFlat(false);
        Item<CSkinButton>(id)->SetDrawBorder(true);
    }
    for (int id : SystemDateModel::kButtonIds)
        StyleDialogButton(*Item<CSkinButton>(id));
    // The model is opened before the captions are written, since each caption is read from it.
    model_.Open();
    for (int f = 0; f < SystemDateModel::kFieldCount; ++f)
        showCaption(f);
    // The clock starts only after every caption shows the opened values.
    timers_->SetTimer(kClockTimer, 1000);
    return true;
}

void CSystemSetDataDlg::onTimer(int id)
{
    if (id != kClockTimer)
        return;
    // Tick returns the fields to repaint; when it returns none, nothing is redrawn.
    for (int f : model_.Tick())
        showCaption(f);
}

void CSystemSetDataDlg::showCaption(int field)
{
    SetDlgItemText(SystemDateModel::kButtonIds[static_cast<std::size_t>(field)], model_.Caption(field));
}

void CSystemSetDataDlg::OnOK()
{
    // If Confirm fails, the dialog stays open with its values.
    if (model_.Confirm())
        EndDialog(IDOK);
}

void CSystemSetDataDlg::OnCommand(int id)
{
    // A negative field means the id is not a value button; OK and Cancel take that path to the
    // base dialog.
    const int field = SystemDateModel::FieldOf(id);
    if (field < 0) {
        HhDialog::OnCommand(id);
        return;
    }
    if (model_.OnButton(id))
        showCaption(field);
}
