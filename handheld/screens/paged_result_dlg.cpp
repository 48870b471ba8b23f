/*
 * Builds, styles and runs the controls that the E1 result windows share. AddSingleErrorTemplate
 * creates template 184's controls in code. StyleControls and the LayOut methods then look those
 * controls up by id, and most lookups are used without a null check, so the controls must exist
 * first. Arrow taps, the panel's Left and Right keys and the bottom row's commands go either to
 * the subclass's paging methods or to the run control. The TestRunWindow overrides carry the run
 * control's texts back into the elapsed display, Start/Stop and Save.
 */
#include "paged_result_dlg.h"

#include "CColorLabel.h"
#include "CSkinButton.h"
#include "key_driver.h"
#include "save_prompts.h"
#include "shell_messages.h"
#include "string_table.h"
#include "sys_colors.h"
#include "time_info_dlg.h"

#include <QMetaObject>

// All three icon slots of SetIconIds get the same icon at 16 by 16, so the arrow looks the same in
// every state the button draws.
void StyleArrowButton(CSkinButton& button, int iconId)
{
    button.SetFlat(false);
    button.SetAlign(1);
    button.SetDrawBorder(true);
    button.SetIconIds(iconId, 16, 16, iconId, 16, 16, iconId, 16, 16);
}

void StyleResultRow(HhDialog& dialog, std::initializer_list<int> raised, int elapsedId, int saveId)
{
    // Each id in raised is dereferenced unchecked, so each must name an existing CSkinButton.
    for (int id : raised) {
        auto* button = dialog.Item<CSkinButton>(id);
        button->SetFlat(false);
        button->SetDrawBorder(true);
    }
    auto* elapsed = dialog.Item<CSkinButton>(elapsedId);
    elapsed->SetCheckBoxMode(true);
    elapsed->SetCheckBoxNoToggle(true);
    elapsed->SetCheck(1);
    // Windows that keep no records have no Save.
    if (QWidget* save = dialog.GetDlgItem(saveId))
        save->setEnabled(false);
}

// Only live_ is stored here. The controls come later, from AddSingleErrorTemplate or a template.
PagedResultDlg::PagedResultDlg(int templateId, int live, QWidget* parent)
    : HhDialog(templateId, parent), live_(live)
{
}

// The title, elapsed display and arrows are dereferenced unchecked, so they must already exist.
void PagedResultDlg::StyleControls(std::initializer_list<int> raised)
{
    auto* title = Item<CColorLabel>(kTitleId);
    title->SetTextColor(GetSysColor(COLOR_BTNTEXT), true);
    title->SetBkColor(GetSysColor(COLOR_BTNFACE), true);
    StyleResultRow(*this, raised, kElapsedId, kSaveId);
    StyleArrowButton(*Item<CSkinButton>(kPrevId), kPrevIcon);
    StyleArrowButton(*Item<CSkinButton>(kNextId), kNextIcon);
}

// The size limits are cleared before setGeometry, because Qt bounds geometry by the minimum and
// maximum sizes. Without this, the page's own template size could keep it from filling the page
// area.
void PagedResultDlg::PlacePage(HhDialog& page)
{
    page.Create();
    page.setMinimumSize(0, 0);
    page.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    page.setGeometry(GetDlgItem(kPageAreaId)->geometry());
    page.hide();
}

namespace {

constexpr int kStrReviewTime = 568;     // "информация \nо времени"
constexpr int kStrReviewSettings = 569; // "информация \nо настройках"

// Window pixels, by their edges.
QRect fromEdges(int left, int top, int right, int bottom)
{
    // Right and bottom are exclusive. For example, (2, 303, 90, 345) gives x 2, y 303, width 88,
    // height 42.
    return {left, top, right - left, bottom - top};
}

} // namespace

// The Qt::Widget flag embeds the window as a child page. Coordinates here are in template units
// within 137 by 157. The later rearrangements set window-pixel geometry directly.
CColorLabel* PagedResultDlg::AddSingleErrorTemplate(int singleErrorId)
{
    setWindowFlags(Qt::Widget);
    SetTemplateSize(137, 157);
    AddButton(kPrevId, QString(), 2, 2, 23, 17);
    auto* title = AddControl(kTitleId, new CColorLabel, 26, 2, 84, 17);
    title->setAlignment(Qt::AlignCenter);
    AddButton(kNextId, QString(), 110, 2, 25, 17);
    // Behind the title row, made last: lowered under the arrows and the title.
    AddButton(kTitleBarId, QString(), 1, 1, 135, 19)->lower();
    // A hidden placeholder that only gives PlacePage its rectangle.
    AddControl(kPageAreaId, new QWidget, 1, 23, 134, 95)->hide();
    // Placeholder text until the run control calls SetElapsedText.
    AddButton(kElapsedId, QStringLiteral("Время начала          00D00H00M00S"), 1, 120, 134, 13);
    AddButton(kSettingsId, QStringLiteral("Настройки"), 1, 135, 32, 19);
    AddButton(singleErrorId, QStringLiteral("Доб. Одиночн. ошибку"), 34, 135, 33, 19);
    AddButton(kSaveId, QStringLiteral("Сохранить"), 68, 135, 33, 19);
    AddButton(kStartStopId, QStringLiteral("Стоп"), 102, 135, 33, 19);
    return title;
}

// Three 88-pixel buttons with 2-pixel gaps (2–90, 92–180, 182–270) take the space the single-error
// button left. That button is dereferenced unchecked, so it must exist.
void PagedResultDlg::LayOutRowWithoutSingleError(int singleErrorId)
{
    GetDlgItem(singleErrorId)->hide();
    GetDlgItem(kSettingsId)->setGeometry(fromEdges(2, 303, 90, 345));
    GetDlgItem(kSaveId)->setGeometry(fromEdges(92, 303, 180, 345));
    GetDlgItem(kStartStopId)->setGeometry(fromEdges(182, 303, 270, 345));
}

// Two 132-pixel halves: 2–134 and 136–268. Showing and enabling them undoes any earlier hide or
// disable. The texts come from the string table.
void LayOutReviewButtons(HhDialog& dialog, int settingsId, int timeId)
{
    const struct {
        int id;
        QRect rect;
        int textId;
    } moves[] = {{settingsId, fromEdges(2, 301, 134, 348), kStrReviewSettings},
                 {timeId, fromEdges(136, 301, 268, 348), kStrReviewTime}};
    for (const auto& m : moves) {
        QWidget* button = dialog.GetDlgItem(m.id);
        button->setGeometry(m.rect);
        button->show();
        button->setEnabled(true);
        dialog.SetDlgItemText(m.id, LoadStringById(m.textId));
    }
}

// Start/Stop becomes the time-information button, which OnStartStop opens in review. Save is
// hidden unchecked, so it must exist.
void PagedResultDlg::LayOutReviewRow(int singleErrorId)
{
    if (QWidget* singleError = GetDlgItem(singleErrorId))
        singleError->hide();
    GetDlgItem(kSaveId)->hide();
    LayOutReviewButtons(*this, kSettingsId, kStartStopId);
}

// Review wins whatever the error mode. For example, live_ 0 with errorMode 0 still gives the
// review row.
void PagedResultDlg::LayOutBottomRow(int errorMode, int singleErrorId)
{
    if (!live_)
        LayOutReviewRow(singleErrorId);
    else if (errorMode == 0)
        GetDlgItem(singleErrorId)->setEnabled(true);
    else
        LayOutRowWithoutSingleError(singleErrorId);
}

// Queued, so the lambda runs from the event loop after the current handler returns. If RunControl
// is still null then, nothing opens.
void PagedResultDlg::OpenRunWhenShown()
{
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (TestRunControl* control = RunControl())
                control->Open(live_ != 0);
        },
        Qt::QueuedConnection);
}

void PagedResultDlg::OnStartStop()
{
    if (!live_) {
        CViewTimeInfoDlg info(this);
        info.DoModal();
        return;
    }
    if (TestRunControl* control = RunControl())
        control->OnStartStop();
}

void PagedResultDlg::OnSave()
{
    if (TestRunControl* control = RunControl())
        control->OnSave();
}

// True for the five ids it handles, so a caller can pass every other id on.
bool PagedResultDlg::PageCommand(int id)
{
    switch (id) {
    case kPrevId:
        OnPrevPage();
        return true;
    case kNextId:
        OnNextPage();
        return true;
    case kStartStopId:
        OnStartStop();
        return true;
    case kSettingsId:
        OnSettings();
        return true;
    case kSaveId:
        OnSave();
        return true;
    default:
        return false;
    }
}

// Every key returns -1, including keys that do nothing here.
int PagedResultDlg::OnPanelKey(int key)
{
    if (key == qv::KeyLeft)
        OnPrevPage();
    else if (key == qv::KeyRight)
        OnNextPage();
    return -1;
}

bool PagedResultDlg::OnWindowMessage(qv::MessageEvent& m)
{
    if (m.message != WM_PAGE_KEY)
        return HhDialog::OnWindowMessage(m);
    // The message's wParam carries the key, and the result it reports is OnPanelKey's -1.
    m.result = OnPanelKey(static_cast<int>(m.wParam));
    return true;
}

// --- TestRunWindow ---

void PagedResultDlg::SetStartStopText(const QString& text)
{
    SetDlgItemText(kStartStopId, text);
}

void PagedResultDlg::EnableSave(bool enabled)
{
    // Checked, because some windows have no Save.
    if (QWidget* save = GetDlgItem(kSaveId))
        save->setEnabled(enabled);
}

void PagedResultDlg::SetElapsedText(const QString& text)
{
    SetDlgItemText(kElapsedId, text);
}

int PagedResultDlg::RunStartWait(const TimeRecord& start, int delaySeconds)
{
    return RunStartCountdown(start, delaySeconds, this);
}

// Qualified, so it calls the global GoBack rather than recursing into this member.
void PagedResultDlg::GoBack()
{
    ::GoBack();
}
