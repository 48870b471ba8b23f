/*
 * Builds the main window's fixed controls, keeps a stack of page dialogs shown one at a time in
 * the page area, and routes the Back, Home and Help buttons and front-panel key messages.
 * OnInitDialog must run before navigation: it styles the controls, pushes the main-menu page (top_
 * becomes 0) and starts four QBasicTimers, whose events timerEvent maps to OnTimer 1 to 4. The
 * page-stack methods keep top_ equal to stack_.size() - 1 and current_ equal to stack_.back(). The
 * timers poll the battery monitor and the active engine (engine_). They update the status icons
 * only when a remembered state changes, and they drive the beeper and the low-battery warning.
 */
#include "CMainDlg.h"

#include "CBatteryMonitor.h"
#include "CColorLabel.h"
#include "CMainListDlg.h"
#include "CQVMessageBox.h"
#include "CSkinButton.h"
#include "active_engine.h"
#include "app_files.h"
#include "board.h"
#include "clock.h"
#include "dialog_units.h"
#include "globals.h"
#include "help_viewers.h"
#include "key_driver.h"
#include "leave_checks.h"
#include "low_battery.h"
#include "module_registry.h"
#include "save_prompts.h"
#include "shell_gpio.h"
#include "shell_messages.h"
#include "string_table.h"
#include "sys_colors.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QTimerEvent>

namespace {

// Ids passed to LoadStringById for the main-menu title and the message boxes.
constexpr int kStrAttention = 252;
constexpr int kStrWarning = 270;
constexpr int kStrLowVoltage = 273;
constexpr int kStrMainMenu = 293;
constexpr int kStrMemoryFull = 543;
constexpr int kStrSaveFailed = 1601;

// Icon codes passed as the last argument of DoMessageBox.
constexpr int kIconOk = 0;
constexpr int kIconWarning = 2;

// Ticks at the lowest level between two low-battery warnings (and saves).
constexpr int kLowBatteryPeriod = 300;

// Indexed like timers_: timers_[i] runs at kTimerPeriodsMs[i] and reaches OnTimer(i + 1), so entry
// 0 is timer 1, clock and battery.
constexpr std::array<int, 4> kTimerPeriodsMs{1000, 1000, 600, 600};

// Transparent colours of the status icons (COLORREF).
constexpr COLORREF kIconTransparent = 0xA56E3A;
// The running icon has its own transparent colour, set in OnInitDialog.
constexpr COLORREF kRunningTransparent = 0xFFFFFF;

} // namespace

// Level 0 gives the external-power picture; any level outside 0-5, e.g. -1 or 6, falls back to
// index 5, the full picture.
int main_pictures::BatteryPicture(int level)
{
    static constexpr std::array<int, 6> kPictures{533, 221, 222, 223, 224, 130};
    return level >= 0 && level <= 5 ? kPictures[static_cast<std::size_t>(level)] : kPictures[5];
}

using namespace main_pictures;

// Only lays out controls at fixed pixel positions; bitmaps, button styles and the clock text are
// set later in OnInitDialog.
CMainDlg::CMainDlg(QWidget* parent) : HhDialog(kTemplate, parent)
{
    g_deviceVariant = 1;
    setWindowTitle(QStringLiteral("VYRK-7340"));
    // On a desktop the screen is an ordinary window that can be moved and closed.
    if (QGuiApplication::platformName() != QLatin1String("linuxfb"))
        setWindowFlags(Qt::Window);
    setFixedSize(kScreenWidth, kScreenHeight);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, ToQColor(GetSysColor(COLOR_BTNFACE)));
    // A disabled caption is drawn in the platform's grey text colour, which
    // stands out on the button face (the style's own light grey does not).
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        pal.setColor(QPalette::Disabled, role, ToQColor(GetSysColor(COLOR_GRAYTEXT)));
    setPalette(pal);
    setAutoFillBackground(true);

    auto* title = AddControl(kTitleId, new CColorLabel, 0, 0, 136, 15);
    title->setText(QStringLiteral("Главное меню"));
    title->setAlignment(Qt::AlignCenter);
    // This label only supplies the rectangle that PageArea returns; it stays hidden under the
    // pages.
    AddControl(kPageAreaId, new QLabel(QStringLiteral("Static")), 0, 16, 136, 156)->hide();
    AddButton(kBackId, QStringLiteral("Назад"), 1, 190, 40, 22);
    AddButton(kHomeId, QStringLiteral("Главное меню"), 42, 190, 52, 22);
    AddButton(kHelpId, QStringLiteral("Помощь"), 95, 190, 40, 22);
    AddButton(kClockId, QStringLiteral("10:28"), 1, 173, 56, 14);
    struct Icon {
        int id, x, y, w, h;
    };
    // Each status icon shows "-" until OnInitDialog gives it a bitmap.
    for (const Icon& i : {Icon{kBatteryId, 124, 173, 10, 12}, Icon{kAlarmIconId, 62, 175, 11, 9},
                          Icon{kClockLossIconId, 77, 175, 11, 9}, Icon{kRxStateIconId, 94, 175, 11, 9},
                          Icon{kRunningIconId, 109, 174, 11, 10}})
        AddControl(i.id, new CIconStatic, i.x, i.y, i.w, i.h)->setText(QStringLiteral("-"));
}

// Pages already popped were handed to deleteLater and are no longer in stack_, so each page is
// deleted once.
CMainDlg::~CMainDlg()
{
    // Top first, the main-menu page last.
    while (!stack_.empty()) {
        delete stack_.back();
        stack_.pop_back();
    }
}

bool CMainDlg::OnInitDialog()
{
    HideMouseCursor(this);
    QString note;
    // Replaces the value 1 set by the constructor.
    g_deviceVariant = ReadDeviceVariant(&note);
    // Which menus a device without its control-ID file gets is said where a
    // technician setting it up will look.
    if (!note.isEmpty())
        qWarning("%s", qUtf8Printable(note));

    auto* clock = Item<CSkinButton>(kClockId);
    // Checked with toggling off, so the clock button keeps its checked look when clicked.
    clock->SetCheckBoxMode(true);
    clock->SetCheckBoxNoToggle(true);
    clock->SetCheck(1);
    clock->SetAlign(0);
    clock->SetIconIds(kClockIcon, 20, 20, kClockIcon, 20, 20, kClockIcon, 20, 20);
    for (int id : {kBackId, kHomeId, kHelpId}) {
        Item<CSkinButton>(id)->SetFlat(false);
        Item<CSkinButton>(id)->SetDrawBorder(true);
    }
    StyleTitleLabel(*Item<CColorLabel>(kTitleId));
    auto* battery = Item<CIconStatic>(kBatteryId);
    battery->SetTransparentColor(kIconTransparent);
    // Matches the initial shownLevel_ of 5, so the first timer tick changes the picture only if
    // the measured level differs.
    battery->SetBitmapId(BatteryPicture(5));
    for (int id : {kAlarmIconId, kClockLossIconId, kRxStateIconId}) {
        Item<CIconStatic>(id)->SetTransparentColor(kIconTransparent);
        Item<CIconStatic>(id)->SetBitmapId(kBlank);
    }
    UpdateClock();
    // Starting at kRunning1 lets OnRunningTimer's idle branch find nothing to change.
    runningPicture_ = kRunning1;
    Item<CIconStatic>(kRunningIconId)->SetTransparentColor(kRunningTransparent);
    Item<CIconStatic>(kRunningIconId)->SetBitmapId(kRunning1);

    // After this top_ is 0 and current_ is the main-menu page, before any timer starts.
    CreateMainMenuPage();
    for (std::size_t i = 0; i < timers_.size(); ++i)
        timers_[i].start(kTimerPeriodsMs[i], this);
    return true;
}

void CMainDlg::CreateMainMenuPage()
{
    // Variant 1 gets CMainNewListDlg, every other value CMainListDlg.
    const int dv = g_deviceVariant;
    if (dv == 1)
        mainMenu_ = new CMainNewListDlg(dv, this);
    else
        mainMenu_ = new CMainListDlg(dv, this);
    ShowPage(mainMenu_);
}

// --- Page stack ---

QRect CMainDlg::PageArea() const
{
    return GetDlgItem(kPageAreaId)->geometry();
}

void CMainDlg::ShowPage(HhDialog* page)
{
    // Qt::Widget embeds the page as a plain child instead of a separate top-level dialog.
    page->setParent(this, Qt::Widget);
    // The page takes the page area's size, whatever its template says.
    page->setMinimumSize(0, 0);
    page->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    page->setGeometry(PageArea());
    PushPage(page);
}

void CMainDlg::PushPage(HhDialog* page)
{
    // top_ is -1 only before the first page, when there is nothing to hide.
    if (top_ != -1)
        stack_[static_cast<std::size_t>(top_)]->hide();
    page->show();
    // Pushing and then incrementing top_ keeps top_ equal to the index of the back element.
    stack_.push_back(page);
    current_ = page;
    ++top_;
}

void CMainDlg::PopPage()
{
    // Leaves the stack unchanged when it is empty (-1) or holds only the main-menu page (0).
    if (top_ <= 0)
        return;
    current_->hide();
    stack_[static_cast<std::size_t>(top_ - 1)]->show();
    HhDialog* removed = stack_.back();
    stack_.pop_back();
    --top_;
    DisposePage(removed);
    // The page shown above is now the back element, so current_ agrees with stack_[top_].
    current_ = stack_.back();
}

void CMainDlg::DisposePage(HhDialog* page)
{
    // Back may come from a handler of the page itself (GoBack): it must
    // outlive that handler.
    page->hide();
    // Deletion waits for the event loop, so a handler still running on the page can return safely.
    page->deleteLater();
}

void CMainDlg::SetTitle(const QString& text)
{
    SetDlgItemText(kTitleId, text);
}

QString CMainDlg::Title() const
{
    return GetDlgItemText(kTitleId);
}

void CMainDlg::UpdateClock()
{
    // Hours and minutes are zero-padded, e.g. 9:05 becomes "09:05".
    const QTime t = qv::clock().now().time();
    SetDlgItemText(kClockId, QString::asprintf("%02d:%02d", t.hour(), t.minute()));
}

// --- Back, Home, Help ---

void CMainDlg::OnBack()
{
    // On the main-menu page, or before initialisation, the message with wParam 2 reaches every
    // top-level window; this dialog's own OnWindowMessage acts only on wParam 1, so it ignores its
    // copy.
    if (top_ <= 0) {
        // The device launcher takes the screen; it brings the dialog back with wParam 1.
        for (QWidget* w : QApplication::topLevelWidgets())
            qv::postMessage(w, g_launcherMessage, 2, 0);
        return;
    }
    // With no result page recorded the set-up check runs and cannot cancel; otherwise a nonzero
    // CheckLeaveResult(1) stops Back with the stack unchanged.
    if (resultIndex_ == kNoModule)
        CheckLeaveSetup();
    else if (CheckLeaveResult(1))
        return;
    PopPage();
    // Example: with resultDepth_ 3, a Back that leaves top_ at 2 clears the result index, so the
    // next Back runs the set-up check.
    if (resultIndex_ != kNoModule && top_ < resultDepth_)
        resultIndex_ = kNoModule;
    RestoreUncoveredMenu();
}

void CMainDlg::OnHome()
{
    if (resultIndex_ == kNoModule)
        CheckLeaveSetup();
    else if (CheckLeaveResult(0))
        return;
    // Engines and module indices are reset before the pages above the main menu are discarded.
    ResetToMainMenu();
    if (current_)
        current_->hide();
    mainMenu_->show();
    // Disposes pages from the top down to index 1; index 0, the main-menu page, stays.
    while (top_ > 0) {
        DisposePage(stack_.back());
        stack_.pop_back();
        --top_;
    }
    current_ = mainMenu_;
}

void CMainDlg::ResetToMainMenu()
{
    DeactivateEngines();
    SetTitle(LoadStringById(kStrMainMenu));
    // Nothing lies under the main-menu page, so every menu flag is cleared.
    menuFlags_.fill(false);
    setupIndex_ = kNoModule;
    resultIndex_ = kNoModule;
    resultDepth_ = -1;
    helpIndex_ = 0;
}

void CMainDlg::DeactivateEngines()
{
    Modules().DeactivateAll();
    engine_ = nullptr;
}

void CMainDlg::OnHelp()
{
    // Nonzero board variant: the HTML viewer, skipped when the help index has no page
    // (kNoHelpPage); otherwise the help dialog for the device variant. Both run modally and block
    // until closed.
    if (g_boardVariant != 0) {
        const QString page = GetHelpPage(helpIndex_);
        if (page == QLatin1String(kNoHelpPage))
            return;
        CHTMLDlg viewer(this);
        viewer.SetPage(page);
        viewer.DoModal();
    } else {
        CViewHelpDlg viewer(g_deviceVariant, helpIndex_, this);
        viewer.DoModal();
    }
}

// --- Leave checks ---

void CMainDlg::CheckLeaveSetup()
{
    // The set-up index is cleared after the check, so it is not repeated on the next Back.
    LeaveSetupCheck(setupIndex_, engine_);
    setupIndex_ = kNoModule;
}

int CMainDlg::CheckLeaveResult(int fromBack)
{
    return LeaveResultCheck(resultIndex_, engine_, fromBack != 0);
}

void CMainDlg::PromptSaveResult()
{
    if (engine_)
        AskAndSaveResult(*engine_);
}

void CMainDlg::SetModuleRegistry(ModuleRegistry* modules)
{
    modules_ = modules;
}

ModuleRegistry& CMainDlg::Modules() const
{
    // Falls back to the program's registry when none is set or null was set.
    return modules_ ? *modules_ : ProgramModules();
}

void CMainDlg::OnCommand(int id)
{
    switch (id) {
    case kBackId:
        OnBack();
        break;
    case kHomeId:
        OnHome();
        break;
    case kHelpId:
        OnHelp();
        break;
    default:
        break;
    }
}

// --- Messages and keys ---

bool CMainDlg::IsForeground() const
{
    // A modal widget other than this dialog, e.g. a DoMessageBox box, makes it not foreground;
    // with no active window, or this one active, it is foreground.
    const QWidget* modal = QApplication::activeModalWidget();
    if (modal && modal != this)
        return false;
    const QWidget* active = QApplication::activeWindow();
    return !active || active == this;
}

bool CMainDlg::OnWindowMessage(qv::MessageEvent& m)
{
    // A zero message id is never matched, so message 0 cannot enter this branch.
    if (m.message == g_keyMessage && g_keyMessage != 0) {
        // A pop-up in front takes the keys itself; this copy is dropped.
        if (IsForeground())
            DispatchKey(static_cast<int>(m.wParam));
        // The key message counts as handled even when it is dropped.
        return true;
    }
    if (m.message == g_launcherMessage && g_launcherMessage != 0) {
        // Returning false leaves launcher messages with other wParams unhandled, including the
        // wParam 2 that OnBack posts.
        if (m.wParam != 1)
            return false;
        raise();
        activateWindow();
        return true;
    }
    // The menu messages carry the menu code in lParam.
    const int code = static_cast<int>(m.lParam);
    switch (m.message) {
    case WM_MAIN_MENU:
        OnMenuSelect(code);
        break;
    case WM_SUB_MENU:
        OnSubMenuSelect(code);
        break;
    case WM_SYSTEM_MENU:
        OnSystemMenuSelect(code);
        break;
    case WM_NET_MENU:
        OnNetMenuSelect(code);
        break;
    default:
        return HhDialog::OnWindowMessage(m);
    }
    m.result = 0;
    return true;
}

void CMainDlg::DispatchKey(int code)
{
    switch (code) {
    case qv::KeyOk:
    case qv::KeyUp:
    case qv::KeyDown:
    case qv::KeyLeft:
    case qv::KeyRight:
        // The five navigation keys go to the current page as WM_PAGE_KEY with the key code in
        // wParam; Home and Back are handled here; other codes are dropped.
        qv::sendMessage(current_, WM_PAGE_KEY, static_cast<qv::WPARAM>(code), 0);
        break;
    case qv::KeyHome:
        OnHome();
        break;
    case qv::KeyBack:
        OnBack();
        break;
    default:
        break;
    }
}

void CMainDlg::closeEvent(QCloseEvent* e)
{
    // The window never closes; the power-off message is posted to this dialog, and only when that
    // message id is nonzero.
    e->ignore();
    if (g_powerOffMessage != 0)
        qv::postMessage(this, g_powerOffMessage);
}

// --- Timers ---

void CMainDlg::timerEvent(QTimerEvent* e)
{
    // Matches the event to one of the four timers; any other timer goes to the base class.
    for (std::size_t i = 0; i < timers_.size(); ++i) {
        if (e->timerId() == timers_[i].timerId()) {
            OnTimer(static_cast<int>(i) + 1);
            return;
        }
    }
    HhDialog::timerEvent(e);
}

void CMainDlg::StopTimers()
{
    for (QBasicTimer& t : timers_)
        t.stop();
}

void CMainDlg::OnTimer(int id)
{
    switch (id) {
    case 1:
        OnClockBatteryTimer();
        break;
    case 2:
        OnLineStatusTimer();
        break;
    case 3:
        OnRunningTimer();
        break;
    case 4:
        OnBeeperTimer();
        break;
    default:
        break;
    }
}

void CMainDlg::SetIcon(int id, int picture)
{
    Item<CIconStatic>(id)->SetBitmapId(picture);
}

void CMainDlg::OnClockBatteryTimer()
{
    // The clock changes on the tick that falls into second 0 of a minute.
    if (qv::clock().now().time().second() == 0)
        UpdateClock();
    // Takes one reading per tick; the icon changes and the dialog repaints only when the level
    // changes.
    const int level = CBatteryMonitor::GetInstance().GetBatteryLevel();
    if (level != shownLevel_) {
        SetIcon(kBatteryId, BatteryPicture(level));
        update();
        shownLevel_ = level;
    }
    // The counter is not reset when the level rises, so after a return to level 1 it resumes where
    // it stopped.
    if (shownLevel_ != 1)
        return;
    // The counter moves only on ticks at the lowest level.
    if (lowBatteryTicks_ == 0) {
        lowBatteryTicks_ = 1;
        LowBatteryWarning();
    } else if (++lowBatteryTicks_ >= kLowBatteryPeriod) {
        lowBatteryTicks_ = 0;
    }
}

void CMainDlg::LowBatteryWarning()
{
    // Without a save the result stays Saved, so only the voltage warning appears.
    LowBatterySave saved = LowBatterySave::Saved;
    // Saves only with an engine, a running test and a module that the low-battery path saves.
    const bool save = engine_ && g_testRunning && IsLowBatterySaveModule(resultIndex_);
    if (save)
        saved = SaveLowBatteryResult(*engine_);
    DoMessageBox(LoadStringById(kStrWarning), LoadStringById(kStrLowVoltage), 1, kIconWarning);
    if (saved == LowBatterySave::Full)
        DoMessageBox(LoadStringById(kStrAttention), LoadStringById(kStrMemoryFull), 1, kIconOk);
    else if (saved == LowBatterySave::Failed)
        DoMessageBox(LoadStringById(kStrAttention), LoadStringById(kStrSaveFailed), 1, kIconOk);
}

void CMainDlg::OnLineStatusTimer()
{
    // Without an engine the icons are blanked once; iconsBlank_ skips the repeat on later ticks,
    // and the remembered states are reset so a new engine's states compare against blank.
    if (!engine_) {
        if (iconsBlank_)
            return;
        for (int id : {kAlarmIconId, kClockLossIconId, kRxStateIconId})
            SetIcon(id, kBlank);
        latchedAlarm_ = clockLoss_ = false;
        rxState_ = 0;
        iconsBlank_ = true;
        return;
    }
    // Each icon is redrawn only when its state differs from the remembered one.
    const LineIndications s = engine_->ReadStatus();
    if (s.latchedAlarm != latchedAlarm_) {
        latchedAlarm_ = s.latchedAlarm;
        SetIcon(kAlarmIconId, latchedAlarm_ ? kLatchedAlarm : kBlank);
    }
    if (s.rxState != rxState_) {
        rxState_ = s.rxState;
        // Any rxState other than 1 or 2 shows blank.
        SetIcon(kRxStateIconId, rxState_ == 1 ? kRxState1 : rxState_ == 2 ? kRxState2 : kBlank);
    }
    if (s.clockLoss != clockLoss_) {
        clockLoss_ = s.clockLoss;
        SetIcon(kClockLossIconId, clockLoss_ ? kClockLoss : kBlank);
    }
    // Recomputed from the remembered states, so the no-engine branch blanks only when some icon is
    // still shown.
    iconsBlank_ = !latchedAlarm_ && !clockLoss_ && rxState_ != 1 && rxState_ != 2;
}

void CMainDlg::OnRunningTimer()
{
    if (g_testRunning) {
        // Steps through kRunning1..kRunning2 every 600 ms and wraps back to kRunning1.
        runningPicture_ = runningPicture_ + 1 > kRunning2 ? kRunning1 : runningPicture_ + 1;
        SetIcon(kRunningIconId, runningPicture_);
    } else if (runningPicture_ != kRunning1) {
        runningPicture_ = kRunning1;
        SetIcon(kRunningIconId, kRunning1);
    }
}

void CMainDlg::OnBeeperTimer()
{
    // With an engine the beeper follows AnyAlarm on each tick; without one it is switched off once
    // if it was on.
    if (engine_)
        SetBeeper(engine_->ReadStatus().AnyAlarm());
    else if (beeperOn_)
        SetBeeper(false);
}

void CMainDlg::SetBeeper(bool on)
{
    // With g_beepOnError other than 1 neither the GPIO nor beeperOn_ changes.
    if (g_beepOnError != 1)
        return;
    if (on)
        BeeperOnGpio(qv::board());
    else
        BeeperOffGpio(qv::board());
    beeperOn_ = on;
}

void CMainDlg::StopAndSaveForPowerOff()
{
    // Nothing to stop or save unless an engine exists and a test is running.
    if (!engine_ || !g_testRunning)
        return;
    // The save decision is taken before Stop, and g_testRunning is cleared before saving; unlike
    // LowBatteryWarning, the save outcome is not shown.
    const bool save = IsLowBatterySaveModule(resultIndex_);
    engine_->Stop();
    g_testRunning = 0;
    if (save)
        SaveLowBatteryResult(*engine_);
}
