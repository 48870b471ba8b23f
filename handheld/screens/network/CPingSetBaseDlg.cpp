/*
 * Builds the ping set-up page from labels and buttons, then routes each button press through
 * OnCommand to a handler. Each value handler opens a pop-up through popups_ and, on acceptance,
 * stores the value and redraws its button. The count is kept both as the chosen index and as the
 * number PingCountOf derives from it. Start passes target, length and count to openResult_, which
 * by default asks the main window to show the ping result.
 */
#include "CPingSetBaseDlg.h"

#include "CMainDlg.h"
#include "CSkinButton.h"
#include "CTraceSetExDlg.h"
#include "globals.h"
#include "page_controls.h"
#include "ping_host.h"
#include "setup_popups.h"
#include "string_table.h"

namespace {

constexpr int kStrTargetPrompt = 359;
constexpr int kStrLengthPrompt = 360;
constexpr int kAnyText = 29;
constexpr int kLengthKind = 30;

// Does nothing when the main window is not a CMainDlg.
void openPingResult(const QString& target, int length, int count)
{
    if (auto* main = dynamic_cast<CMainDlg*>(GetMainWnd()))
        main->ShowPingResult(target, length, count);
}

} // namespace

// popups_ starts at the owned dialogs_. SetPopups only redirects the pointer, so dialogs_ lives on
// until destruction.
CPingSetBaseDlg::CPingSetBaseDlg(QWidget* parent)
    : HhDialog(kTemplate, parent), dialogs_(std::make_unique<DialogSetupPopups>(this)),
      popups_(dialogs_.get()), openResult_(openPingResult)
{
    SetTemplateSize(137, 155);
    AddPlainLabel(*this, 0, QStringLiteral("IP получателя"), 4, 10, 50, 10);
    AddButton(kTargetId, QString(), 55, 7, 78, 16);
    AddPlainLabel(*this, 0, QStringLiteral("Длина пакета"), 4, 33, 50, 10);
    AddButton(kLengthId, QString(), 55, 30, 78, 16);
    AddPlainLabel(*this, 0, QStringLiteral("количество \nпакетов"), 4, 52, 50, 18);
    AddButton(kCountId, QString(), 55, 53, 78, 16);
    AddButton(kSettingsId, QStringLiteral("Настройки"), 4, 117, 62, 36);
    AddButton(kStartId, QStringLiteral("Старт"), 71, 117, 62, 36);
}

CPingSetBaseDlg::~CPingSetBaseDlg() = default;

bool CPingSetBaseDlg::OnInitDialog()
{
    HhDialog::OnInitDialog();
    // Start and Settings are drawn as raised, bordered buttons, unlike the value buttons styled
    // below.
    for (int id : {kStartId, kSettingsId}) {
        auto* b = Item<CSkinButton>(id);
        b->SetFlat(false);
        b->SetDrawBorder(true);
    }
    StyleValueButtons(*this, {kTargetId, kLengthId, kCountId});
    SetDlgItemText(kTargetId, target_);
    showLength();
    // count_ starts at 0 and is filled from countIndex_ only here and after a choice, so Count()
    // reads 0 before this runs.
    count_ = PingCountOf(countIndex_);
    SetDlgItemText(kCountId, PingCountText(countIndex_));
    return true;
}

void CPingSetBaseDlg::OnCommand(int id)
{
    switch (id) {
    case kTargetId:
        OnBtnTarget();
        return;
    case kLengthId:
        OnBtnLength();
        return;
    case kCountId:
        OnBtnCount();
        return;
    case kSettingsId:
        OnBtnSettings();
        return;
    case kStartId:
        OnBtnStart();
        return;
    default:
        HhDialog::OnCommand(id);
    }
}

void CPingSetBaseDlg::OnBtnTarget()
{
    const auto text =
        popups_->Keypad({LoadStringById(kStrTargetPrompt), kAnyText, target_, Keypad::Names});
    // An empty optional means the keypad was cancelled, and the target stays as it was.
    if (!text)
        return;
    target_ = *text;
    SetDlgItemText(kTargetId, target_);
    update();
}

void CPingSetBaseDlg::OnBtnLength()
{
    const auto text = popups_->Keypad({LoadStringById(kStrLengthPrompt) + QStringLiteral(" [1,2000]bytes"),
                                       kLengthKind, QString::number(length_), Keypad::Numbers});
    if (!text)
        return;
    // toInt gives 0 for text that is not a number.
    length_ = text->toInt();
    showLength();
}

void CPingSetBaseDlg::OnBtnCount()
{
    // The pop-up opens on the current index; cancelling keeps both the index and count_.
    const auto index = popups_->Choose({SetupChoice::PingCount, countIndex_});
    if (!index)
        return;
    countIndex_ = *index;
    count_ = PingCountOf(countIndex_);
    SetDlgItemText(kCountId, PingCountText(countIndex_));
}

void CPingSetBaseDlg::OnBtnSettings()
{
    ShowEthernetAddressSettings(NetTestSettings::Ping, *popups_);
}

void CPingSetBaseDlg::OnBtnStart()
{
    // An empty OpenResult given to SetOpenResult makes Start do nothing.
    if (openResult_)
        openResult_(target_, length_, count_);
}

void CPingSetBaseDlg::showLength()
{
    // Example: a length of 64 shows as "64bytes".
    SetDlgItemText(kLengthId, QStringLiteral("%1bytes").arg(length_));
}
