/*
 * The "other settings" page lays out label and value-button pairs for power-off, backlight, beep
 * and a hidden fourth pair. SystemOtherModel holds the values. A tap goes to the model together
 * with the current popups, and the caption is redrawn when the model takes the tap. The popups are
 * the page's own dialogs unless SetPopups sets others.
 */
#include "CSystemSetOtherDlg.h"

#include "CSkinButton.h"
#include "page_controls.h"
#include "string_table.h"

namespace {

constexpr int kStrPowerOff = 501;
constexpr int kStrBacklight = 472;
constexpr int kStrBeep = 471;
constexpr int kBacklightLabel = 1378;
constexpr int kBeepLabel = 1483;

} // namespace

CSystemSetOtherDlg::CSystemSetOtherDlg(QWidget* parent)
    : HhDialog(kTemplate, parent), dialogs_(std::make_unique<DialogSetupPopups>(this)),
      popups_(dialogs_.get())
{
    using M = SystemOtherModel;
    SetTemplateSize(137, 153);
    AddPlainLabel(*this, 0, LoadStringById(kStrPowerOff), 7, 6, 123, 10);
    AddButton(M::kPowerOff, QStringLiteral("Button1"), 7, 17, 123, 20);
    AddPlainLabel(*this, kBacklightLabel, LoadStringById(kStrBacklight), 7, 43, 123, 10);
    AddButton(M::kBacklight, QStringLiteral("Button2"), 7, 54, 123, 20);
    AddPlainLabel(*this, kBeepLabel, LoadStringById(kStrBeep), 7, 80, 123, 10);
    AddButton(M::kBeep, QStringLiteral("Button3"), 7, 91, 123, 20);
    AddPlainLabel(*this, kEfsLabel, QStringLiteral("Показывать EFS либо %EFS"), 7, 117, 123, 10);
    AddButton(M::kEfs, QStringLiteral("Button4"), 7, 128, 123, 20);
    // Nothing in the system shows these two.
    GetDlgItem(kEfsLabel)->hide();
    GetDlgItem(M::kEfs)->hide();
}

CSystemSetOtherDlg::~CSystemSetOtherDlg() = default;

bool CSystemSetOtherDlg::OnInitDialog()
{
    using M = SystemOtherModel;
    // The hidden fourth button is not styled.
    StyleValueButtons(*this, {M::kPowerOff, M::kBacklight, M::kBeep});
    // Open comes before the captions because Caption reads the model's values.
    model_.Open();
    for (int id : {M::kBacklight, M::kPowerOff, M::kBeep})
        showCaption(id);
    return true;
}

void CSystemSetOtherDlg::OnCommand(int id)
{
    // A tap the model takes gets its caption redrawn; other ids except OK and Cancel are dropped.
    if (model_.OnButton(id, *popups_)) {
        showCaption(id);
        return;
    }
    if (id == IDOK || id == IDCANCEL)
        HhDialog::OnCommand(id);
}

void CSystemSetOtherDlg::showCaption(int id)
{
    SetDlgItemText(id, model_.Caption(id));
}
