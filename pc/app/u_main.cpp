/*
 * Builds the application's main window: a coloured centre panel, a tool bar and menus whose source
 * captions are kept in captions_ and translated by retranslateUi, and the status panels. It owns a
 * TSerialConnect and a TTcpConnect, both given this window as their host, and publishes callbacks
 * in MainWindowCommands through which other windows release the port, switch entries, set status
 * text or start a connect. A 50 ms timer compares LinkState with ShownLinkState and re-applies the
 * menu rules whenever they differ, so anything that sets ShownLinkState to -1 forces a refresh.
 * Entry handlers open windows through windows_; several close the serial probe first.
 */
#include "u_main.h"

#include "DataFunc.h"
#include "IPEdit.h"
#include "app_home.h"
#include "link_globals.h"
#include "main_window_commands.h"
#include "message_box.h"
#include "program_version.h"
#include "radio_group.h"
#include "tr_text.h"
#include "u_LoginFrm.h"
#include "u_SelectCom.h"
#include "u_about.h"
#include "u_connect_serial.h"
#include "u_connect_tcp.h"
#include "u_dm_comm.h"
#include "u_link_config.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QFileInfo>
#include <QIcon>
#include <QLabel>
#include <QLoggingCategory>
#include <QMenuBar>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <initializer_list>
#include <memory>

// The destructor resets it only when it points at the window being destroyed.
Tfrm_main* frm_main = nullptr;

namespace {
Q_LOGGING_CATEGORY(lcMain, "qv.main")

const qv::TrText kMainHint{"Tfrm_main", QT_TRANSLATE_NOOP("Tfrm_main", "Подсказка")};
// How often the menus are compared with the link state (the idle check).
constexpr int kIdleCheckMs = 50;

// Linear search over a braced list; isOneOf(36, {20, 36}) is true.
bool isOneOf(int value, std::initializer_list<int> set)
{
    return std::find(set.begin(), set.end(), value) != set.end();
}

// A standard picture at the tool bar's size: some exist at 16 pixels only
// and would otherwise stand smaller and higher than their neighbours.
QIcon toolBarIcon(const QStyle& style, QStyle::StandardPixmap which, const QSize& size)
{
    const QIcon icon = style.standardIcon(which);
    // An icon that already has a pixmap of exactly this size is kept; otherwise the largest one up
    // to the size is scaled, so a 16x16 picture becomes 24x24.
    if (icon.actualSize(size) == size)
        return icon;
    return QIcon(icon.pixmap(size).scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}
} // namespace

// Order matters: the actions must exist before retranslateUi captions them and before the idle
// check, DisableMissingWindows and the command callbacks use them.
Tfrm_main::Tfrm_main(QWidget* parent, TWindowRegistry windows)
    : QMainWindow(parent), windows_(std::move(windows)), instrumentPort_(0)
{
    setObjectName(QStringLiteral("frm_main"));
    setWindowTitle(QStringLiteral("QuorvanePro"));
    setMinimumSize(150, 50);
    // The size it keeps where no window manager maximises it, and after un-maximising.
    resize(1024, 700);
    // The 1024x700 size from resize above is what un-maximising returns to.
    setWindowState(Qt::WindowMaximized);

    Panel1 = new QWidget(this);
    Panel1->setAutoFillBackground(true);
    Panel1->setStyleSheet(QStringLiteral("background: #008080;"));
    Label2 = new QLabel(QStringLiteral("QuorvanePro"), Panel1);
    Label2->setStyleSheet(QStringLiteral("color: white; font-size: 28pt; font-weight: bold;"));
    auto* layout = new QVBoxLayout(Panel1);
    layout->addWidget(Label2, 0, Qt::AlignCenter);
    setCentralWidget(Panel1);

    buildToolBar();
    buildMenus();
    buildStatusBar();
    retranslateUi();

    // Both receive this window as their TConnectHost for status text and the shown link state.
    Serial = new TSerialConnect(*this, this);
    Tcp = new TTcpConnect(*this, this);

    // F1 anywhere in this window.
    auto* helpKey = new QAction(this);
    helpKey->setShortcut(Qt::Key_F1);
    helpKey->setShortcutContext(Qt::WindowShortcut);
    connect(helpKey, &QAction::triggered, this, &Tfrm_main::FormKeyDown);
    addAction(helpKey);

    idle_ = new QTimer(this);
    connect(idle_, &QTimer::timeout, this, &Tfrm_main::ApplicationEvents1Idle);
    idle_->start(kIdleCheckMs);
    // Greys entries whose windows windows_ lacks from the start; FormShow and RefreshMenus repeat
    // it after they enable entries.
    DisableMissingWindows();

    TMainWindowCommands& commands = MainWindowCommands();
    // Each callback captures this; the destructor empties the commands before the window goes.
    commands.ReleaseComPort = [this] { CloseSerialProbe(); };
    commands.SetUpdateCommandEnabled = [this](bool on) { Menu_updatesoft->setEnabled(on); };
    commands.SetUploadEnabled = [this](bool on) {
        tlb_upload->setEnabled(on);
        Menu_upload->setEnabled(on);
    };
    commands.SetStatusText = [this](int panel, const QString& text) { SetStatusText(panel, text); };
    commands.SetConnectEnabled = [this](bool on) {
        tlb_connect->setEnabled(on);
        menu_connect->setEnabled(on);
    };
    commands.Connect = [this] { ac_connectExecute(); };
    commands.SetAdjustMenuVisible = [this](bool on) { min_set->setVisible(on); };
}

Tfrm_main::~Tfrm_main()
{
    // Nothing may call into a main window that is gone.
    MainWindowCommands() = {};
    if (frm_main == this)
        frm_main = nullptr;
}

// Captions are stored in captions_ rather than set here, so a language change re-captions every
// button. Some buttons start hidden; ShowMenusForModel shows btn_option and btnIniFileManage for
// the models that need them.
void Tfrm_main::buildToolBar()
{
    ToolBar1 = addToolBar(QStringLiteral("ToolBar1"));
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setMovable(false);
    ToolBar1->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    ToolBar1->setIconSize(QSize(24, 24));
    ToolBar1->setStyleSheet(
        QStringLiteral("QToolBar { background: #87CEEB; } QToolButton { min-width: 140px; "
                       "min-height: 54px; }"));
    // Each button's icon is rendered at the bar's 24x24 icon size.
    const auto button = [this](const char* name, const char* caption, QStyle::StandardPixmap icon,
                               void (Tfrm_main::*handler)()) {
        QAction* a = ToolBar1->addAction(toolBarIcon(*style(), icon, ToolBar1->iconSize()), QString());
        a->setObjectName(QString::fromLatin1(name));
        captions_.push_back({a, caption});
        connect(a, &QAction::triggered, this, handler);
        return a;
    };
    btnselMachine = button("btnselMachine", QT_TR_NOOP("Подключить"), QStyle::SP_ComputerIcon,
                           &Tfrm_main::ac_selectExecute);
    tlb_connect = button("tlb_connect", QT_TR_NOOP("Соединение"), QStyle::SP_DriveNetIcon,
                         &Tfrm_main::ac_connectExecute);
    tlb_upload =
        button("tlb_upload", QT_TR_NOOP("Выгрузить"), QStyle::SP_ArrowDown, &Tfrm_main::ac_uploadExecute);
    btnIniFileManage = button("btnIniFileManage", QT_TR_NOOP("Управление профилем"),
                              QStyle::SP_FileDialogContentsView, &Tfrm_main::mni_IniFileMClick);
    btn_option = button("btn_option", QT_TR_NOOP("Конфигурация"), QStyle::SP_FileDialogListView,
                        &Tfrm_main::btn_optionClick);
    btnView = button("btnView", QT_TR_NOOP("Просмотр"), QStyle::SP_FileDialogDetailedView,
                     &Tfrm_main::ac_findExecute);
    btnHelp =
        button("btnHelp", QT_TR_NOOP("Помощь"), QStyle::SP_DialogHelpButton, &Tfrm_main::ac_helpExecute);
    btnExit =
        button("btnExit", QT_TR_NOOP("Выход"), QStyle::SP_DialogCloseButton, &Tfrm_main::ac_exitExecute);

    btnselMachine->setVisible(false);
    // Upload stays disabled until RefreshMenus sees LinkState 1.
    tlb_upload->setEnabled(false);
    btnIniFileManage->setVisible(false);
    btn_option->setVisible(false);
    btnHelp->setVisible(false);
}

void Tfrm_main::buildMenus()
{
    // Same pattern as the tool bar buttons: an empty text now, the caption from captions_ later.
    const auto item = [this](QMenu* menu, const char* name, const char* caption, void (Tfrm_main::*handler)(),
                             const QKeySequence& shortcut = {}) {
        QAction* a = menu->addAction(QString());
        a->setObjectName(QString::fromLatin1(name));
        captions_.push_back({a, caption});
        a->setShortcut(shortcut);
        connect(a, &QAction::triggered, this, handler);
        return a;
    };
    // A menu's caption is kept on its menu action so it is translated along with the entries.
    const auto menu = [this](const char* caption) {
        QMenu* m = menuBar()->addMenu(QString());
        captions_.push_back({m->menuAction(), caption});
        return m;
    };
    N4 = menu(QT_TR_NOOP("Система"));
    S1 = item(N4, "S1", QT_TR_NOOP("Выбор"), &Tfrm_main::ac_selectExecute);
    menu_connect = item(N4, "menu_connect", QT_TR_NOOP("Соединение"), &Tfrm_main::ac_connectExecute);
    N4->addSeparator()->setObjectName(QStringLiteral("N9"));
    N1 = item(N4, "N1", QT_TR_NOOP("设置阻抗"), &Tfrm_main::N1Click,
              QKeySequence(QStringLiteral("Ctrl+Alt+R")));
    Menu_updatesoft =
        item(N4, "Menu_updatesoft", QT_TR_NOOP("Обновление ПО"), &Tfrm_main::Menu_updatesoftClick);
    N4->addSeparator()->setObjectName(QStringLiteral("N11"));
    E1 = item(N4, "E1", QT_TR_NOOP("Выход"), &Tfrm_main::ac_exitExecute);

    N6 = menu(QT_TR_NOOP("Работа с приборами"));
    Menu_upload = item(N6, "Menu_upload", QT_TR_NOOP("Загрузка"), &Tfrm_main::ac_uploadExecute);
    V1 = item(N6, "V1", QT_TR_NOOP("Обзор"), &Tfrm_main::ac_findExecute);
    N6->addSeparator()->setObjectName(QStringLiteral("N2"));
    mni_lookRecord =
        item(N6, "mni_lookRecord", QT_TR_NOOP("Обзор конфигурации"), &Tfrm_main::mni_lookRecordClick);
    mniUserManage = item(N6, "mniUserManage", QT_TR_NOOP("Управление пользователями"),
                         &Tfrm_main::mniUserManageClick, QKeySequence(QStringLiteral("Ctrl+M")));
    nbwjs = item(N6, "nbwjs", QT_TR_NOOP("报文在线接收台(&R)"), &Tfrm_main::nbwjsClick);
    mni_option = item(N6, "mni_option", QT_TR_NOOP("Конфигурация"), &Tfrm_main::btn_optionClick);
    mniSynIni = item(N6, "mniSynIni", QT_TR_NOOP("同步配置文件(&S)"), &Tfrm_main::mniSynIniClick);
    mni_IniFileM = item(N6, "mni_IniFileM", QT_TR_NOOP("Управление профилем"), &Tfrm_main::mni_IniFileMClick,
                        QKeySequence(QStringLiteral("Ctrl+I")));
    min_alias = item(N6, "min_alias", QT_TR_NOOP("配置别名(&A)"), &Tfrm_main::min_aliasClick);
    slotdata = item(N6, "slotdata", QT_TR_NOOP("时隙数据(&D)"), &Tfrm_main::slotdataClick);
    min_Udata = item(N6, "min_Udata", QT_TR_NOOP("U盘上传记录"), &Tfrm_main::min_UdataClick);
    min_set = item(N6, "min_set", QT_TR_NOOP("阈值设置和校准"), &Tfrm_main::min_setClick);
    N3 = item(N6, "N3", QT_TR_NOOP("图形查看"), &Tfrm_main::N3Click);

    N8 = menu(QT_TR_NOOP("Помощь"));
    H1 = item(N8, "H1", QT_TR_NOOP("Помощь"), &Tfrm_main::ac_helpExecute);
    A1 = item(N8, "A1", QT_TR_NOOP("Справка"), &Tfrm_main::A1Click);

    // Entries that no rule ever shows, and those the menu rules show later.
    for (QAction* a : {S1, N1, slotdata, N3, H1, A1, N8->menuAction()})
        a->setVisible(false);
    for (QAction* a : {mni_lookRecord, mniUserManage, nbwjs, mni_option, mniSynIni, mni_IniFileM, min_alias,
                       min_Udata, min_set})
        a->setVisible(false);
    // RefreshMenus enables these by LinkState; until then they stay off.
    Menu_updatesoft->setEnabled(false);
    Menu_upload->setEnabled(false);
}

// tr is applied to the stored source text on each call, so the same pairs serve every language
// change.
void Tfrm_main::retranslateUi()
{
    for (const auto& [action, caption] : captions_)
        action->setText(tr(caption));
}

void Tfrm_main::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QMainWindow::changeEvent(event);
}

void Tfrm_main::buildStatusBar()
{
    constexpr std::array<int, 3> kWidths{200, 400, 50};
    // These widths hold only until the first resize, which sets quarter, half and quarter of the
    // bar.
    for (std::size_t i = 0; i < StatusPanels.size(); ++i) {
        StatusPanels[i] = new QLabel(statusBar());
        StatusPanels[i]->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        StatusPanels[i]->setFixedWidth(kWidths[i]);
        statusBar()->addWidget(StatusPanels[i]);
    }
    statusBar()->setObjectName(QStringLiteral("StatusBar1"));
}

// A negative or too large panel number is ignored.
void Tfrm_main::SetStatusText(int panel, const QString& text)
{
    if (panel >= 0 && panel < static_cast<int>(StatusPanels.size()))
        StatusPanels[static_cast<std::size_t>(panel)]->setText(text);
}

// An empty string for a panel number out of range.
QString Tfrm_main::StatusText(int panel) const
{
    if (panel < 0 || panel >= static_cast<int>(StatusPanels.size()))
        return {};
    return StatusPanels[static_cast<std::size_t>(panel)]->text();
}

void Tfrm_main::EnableConnectEntries()
{
    tlb_connect->setEnabled(true);
    menu_connect->setEnabled(true);
}

// -1 differs from every LinkState value RefreshMenus handles, so the next idle check refreshes the
// menus.
void Tfrm_main::SetShownLinkState(int value)
{
    ShownLinkState = value;
}

// FormShow runs on every show; firstShow_ limits the menu setup to the first.
void Tfrm_main::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    FormShow();
}

void Tfrm_main::FormShow()
{
    // Read before the test of OemFactoryNo below.
    ReadOemFactoryNo();
    std::optional<QString> brand;
    try {
        brand = OemBrandName();
    } catch (const std::exception& e) {
        // Start-up has already said that the database could not be opened.
        qCWarning(lcMain) << "OEM brand not read:" << e.what();
    }
    // A brand that could not be read leaves the panel empty.
    SetStatusText(kBrandPanel, brand.value_or(QString()));
    if (OemFactoryNo == 255 || OemFactoryNo == 5)
        A1->setVisible(false);
    if (firstShow_) {
        firstShow_ = false;
        // Until an instrument is identified the model that config.ini names
        // (read at start-up) decides the entries: the USB-disk import needs no
        // instrument.
        ShowMenusForModel();
        DisableMissingWindows();
    }
}

void Tfrm_main::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    // A quarter, a half and a quarter of the status bar.
    const double width = statusBar()->width();
    // Worked: a 1002-pixel bar gives 251 (250.5 rounds up), 501 and 251, a pixel more than the
    // bar; 1000 gives 250, 500 and 250.
    StatusPanels[0]->setFixedWidth(qRound(width / 4));
    StatusPanels[1]->setFixedWidth(qRound(width / 2));
    StatusPanels[2]->setFixedWidth(qRound(width / 4));
}

// F1 and the help entry begin with different spellings; openHelp falls back to the other.
void Tfrm_main::FormKeyDown()
{
    openHelp(QStringLiteral("Help.chm"));
}

void Tfrm_main::ac_helpExecute()
{
    openHelp(QStringLiteral("help.chm"));
}

// Searched under bin/ in the application home; the first file that exists is opened with the
// system's handler, and the message appears only when neither exists.
void Tfrm_main::openHelp(const QString& fileName)
{
    // The file is spelled two ways; on a case-sensitive file system either will do.
    const QString other =
        fileName == QLatin1String("Help.chm") ? QStringLiteral("help.chm") : QStringLiteral("Help.chm");
    for (const QString& name : {fileName, other}) {
        const QString path = qv::homePath(QStringLiteral("bin/") + name);
        if (QFileInfo::exists(path)) {
            QDesktopServices::openUrl(QUrl::fromLocalFile(path));
            return;
        }
    }
    ShowMessageBox(tr("Ненайдена страница рукводства."), kMainHint, 0x2040);
}

bool Tfrm_main::FormCloseQuery()
{
    // Closing goes ahead on any answer but Cancel.
    return ShowMessageBox(tr("Вы уверены в выходе из программы?"), kMainHint, 0x2021) != qv::IdCancel;
}

void Tfrm_main::FormClose()
{
    // Order: the serial probe releases its port, an open network session gets its close request,
    // and the database connection closes last.
    CloseSerialProbe();
    if (Tcp->IsActive())
        Tcp->SendGoodbyeAndClose();
    // The message loop ends with this window, the last one shown.
    if (dm_comm && dm_comm->cnnQuorvanePro.isOpen())
        dm_comm->close();
}

void Tfrm_main::closeEvent(QCloseEvent* event)
{
    // An ignored event keeps the window, and with it the application, running.
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    FormClose();
    event->accept();
}

void Tfrm_main::ac_exitExecute()
{
    close();
}

void Tfrm_main::ac_selectExecute()
{
    if (Tcp->IsActive())
        Tcp->Deactivate();
    // -1 makes the next idle check refresh the menus and re-enable the connect entries.
    ShownLinkState = -1;
    SetStatusText(kProgressPanel, QString());
}

void Tfrm_main::CloseSerialProbe()
{
    Serial->CloseSerialProbe();
}

// Cheap while nothing changed. After a refresh ShownLinkState copies LinkState, so each change
// triggers one refresh; for example, an identified instrument (LinkState 1) against a shown -1
// gives the connected menus, then the shown value becomes 1.
void Tfrm_main::ApplicationEvents1Idle()
{
    if (LinkState == ShownLinkState)
        return;
    RefreshMenus();
    ShownLinkState = LinkState;
}

// States 0, 2 and 3 disable upload and hide alias and sync, enabling update only in 2; state 1
// enables update and upload and shows alias and sync for models 17 and 100 only; other values pass
// the switch unchanged. Every value then gets the model rules, the connect entries and the window
// check, which can take back what the switch enabled.
void Tfrm_main::RefreshMenus()
{
    switch (LinkState) {
    case 0:
    case 2:
    case 3:
        Menu_upload->setEnabled(false);
        tlb_upload->setEnabled(false);
        min_alias->setVisible(false);
        mniSynIni->setVisible(false);
        Menu_updatesoft->setEnabled(LinkState == 2);
        break;
    case 1:
        Menu_updatesoft->setEnabled(true);
        Menu_upload->setEnabled(true);
        tlb_upload->setEnabled(true);
        if (MachineType == 17 || MachineType == 100) {
            min_alias->setVisible(true);
            mniSynIni->setVisible(true);
        }
        break;
    default:
        break;
    }
    ShowMenusForModel();
    tlb_connect->setEnabled(true);
    menu_connect->setEnabled(true);
    DisableMissingWindows();
}

// Visibility is set both ways from MachineType alone, except min_set, which also needs LinkState
// 1; model 42 with LinkState 0 keeps it hidden.
void Tfrm_main::ShowMenusForModel()
{
    const int m = MachineType;
    const bool options = isOneOf(m, {20, 36});
    for (QAction* a : {btn_option, mni_option, mni_lookRecord, mniUserManage})
        a->setVisible(options);
    mniUserManage->setEnabled(options);
    const bool console = isOneOf(m, {12, 22, 37});
    nbwjs->setVisible(console);
    nbwjs->setEnabled(console);
    const bool templates = isOneOf(m, {17, 100});
    btnIniFileManage->setVisible(templates);
    mni_IniFileM->setVisible(templates);
    min_Udata->setVisible(isOneOf(m, {30, 33, 35, 40, 41, 44}));
    min_set->setVisible(isOneOf(m, {42, 45}) && LinkState == 1);
}

// Only disables, so it must run after whatever enables entries. For models 42 and 45 the upload
// entries check the ray upload window, the one ac_uploadExecute opens.
void Tfrm_main::DisableMissingWindows()
{
    struct Entry {
        QAction* action;
        MainWindowId id;
    };
    const MainWindowId upload =
        isOneOf(MachineType, {42, 45}) ? MainWindowId::UploadRayResult : MainWindowId::UploadResult;
    const Entry entries[] = {
        {Menu_upload, upload},
        {tlb_upload, upload},
        {V1, MainWindowId::RecordBrowser},
        {btnView, MainWindowId::RecordBrowser},
        {nbwjs, MainWindowId::MessageConsole},
        {btn_option, MainWindowId::Options},
        {mni_option, MainWindowId::Options},
        {mni_lookRecord, MainWindowId::ViewOption},
        {mniSynIni, MainWindowId::Synchronize},
        {min_alias, MainWindowId::Alias},
        {btnIniFileManage, MainWindowId::TemplateManage},
        {mni_IniFileM, MainWindowId::TemplateManage},
        {N1, MainWindowId::SetR},
        {slotdata, MainWindowId::SlotData},
        {min_Udata, MainWindowId::Udata},
        {min_set, MainWindowId::SetAdjust},
        {N3, MainWindowId::PictureViewer},
    };
    for (const Entry& e : entries)
        if (!windows_.has(e.id))
            e.action->setEnabled(false);
    // Update is disabled only when this model and state have a window that is not registered; with
    // no window at all the entry keeps its state and a click reports that no instrument is
    // connected.
    if (const std::optional<MainWindowId> update = UpdateWindowFor(MachineType, LinkState))
        if (!windows_.has(*update))
            Menu_updatesoft->setEnabled(false);
}

void Tfrm_main::openWindow(MainWindowId id)
{
    windows_.open(id, this);
}

// Uses the shared Frm_Sel_Com dialog when it exists, otherwise a temporary one owned here; the
// choice is read before that one is destroyed. Cancel gives nullopt.
std::optional<Tfrm_main::ConnectChoice> Tfrm_main::ChooseConnection()
{
    std::unique_ptr<TFrm_Sel_Com> own;
    TFrm_Sel_Com* window = Frm_Sel_Com;
    if (!window) {
        own = std::make_unique<TFrm_Sel_Com>(this);
        window = own.get();
    }
    if (window->exec() != QDialog::Accepted)
        return std::nullopt;
    return ConnectChoice{window->rg_ConnectType->ItemIndex() == TFrm_Sel_Com::NetIndex,
                         window->ipdt_testIP->IPAddress()};
}

void Tfrm_main::ac_connectExecute()
{
    // Reset per attempt: the query counter and the boot loader flag start afresh, and the
    // configuration and port table are read again before the dialog.
    Serial->QueryProbeCount = 0;
    BootLoaderSeen = false;
    SetStatusText(kModelPanel, QString());
    ReadMachineConfig();
    ApplyComPortTable();
    tlb_connect->setEnabled(false);
    menu_connect->setEnabled(false);
    if (Tcp->IsActive())
        Tcp->SendGoodbyeAndClose();

    const std::optional<ConnectChoice> choice = ChooseConnection();
    if (!choice) {
        ShownLinkState = -1; // the connect entries come back at the next idle moment
        return;
    }
    // Closing the old session above brought them back while the window was up.
    tlb_connect->setEnabled(false);
    menu_connect->setEnabled(false);
    InstrumentIP = choice->address;
    // 2 is the network link, 0 the serial one.
    ConnectType = choice->network ? 2 : 0;
    if (ConnectType == 2)
        Tcp->Start(InstrumentIP, instrumentPort_ != 0 ? instrumentPort_ : ReadInstrumentPort());
    else
        Serial->Start();
}

bool Tfrm_main::protocolAllowsInstrumentWork()
{
    // 32 allows instrument work; 8 refuses silently; any other value refuses and shows the
    // configuration error.
    if (ProtocolType == 32)
        return true;
    if (ProtocolType != 8)
        ShowConfigurationError();
    return false;
}

void Tfrm_main::ac_uploadExecute()
{
    if (!protocolAllowsInstrumentWork())
        return;
    // The upload window uses the port itself, so the probe lets it go first.
    CloseSerialProbe();
    openWindow(isOneOf(MachineType, {42, 45}) ? MainWindowId::UploadRayResult : MainWindowId::UploadResult);
}

void Tfrm_main::ac_findExecute()
{
    openWindow(MainWindowId::RecordBrowser);
}

void Tfrm_main::Menu_updatesoftClick()
{
    const std::optional<MainWindowId> target = UpdateWindowFor(MachineType, LinkState);
    // No window for this model and link state means no instrument to update.
    if (!target) {
        ShowMessageBox(tr("Прибор не подключен!"), kMainHint, 0x2040);
        return;
    }
    // Every update window opens the instrument's port itself.
    CloseSerialProbe();
    openWindow(*target);
}

void Tfrm_main::nbwjsClick()
{
    CloseSerialProbe();
    // Upload is switched off while the console is open; the next menu refresh decides it again.
    tlb_upload->setEnabled(false);
    Menu_upload->setEnabled(false);
    openWindow(MainWindowId::MessageConsole);
}

void Tfrm_main::btn_optionClick()
{
    // Needs protocol 32, a registered options window and a successful sign-in, checked in that
    // order.
    if (!protocolAllowsInstrumentWork() || !windows_.has(MainWindowId::Options))
        return;
    if (SignInForTarget(this))
        openWindow(MainWindowId::Options);
}

void Tfrm_main::mniUserManageClick()
{
    ShowUserManager(this);
}

void Tfrm_main::mni_lookRecordClick()
{
    openWindow(MainWindowId::ViewOption);
}

void Tfrm_main::mniSynIniClick()
{
    openWindow(MainWindowId::Synchronize);
}

void Tfrm_main::min_aliasClick()
{
    openWindow(MainWindowId::Alias);
}

void Tfrm_main::mni_IniFileMClick()
{
    openWindow(MainWindowId::TemplateManage);
}

void Tfrm_main::N1Click()
{
    // Only with an identified instrument; otherwise the click does nothing.
    if (LinkState != 1)
        return;
    CloseSerialProbe();
    openWindow(MainWindowId::SetR);
}

void Tfrm_main::slotdataClick()
{
    CloseSerialProbe();
    openWindow(MainWindowId::SlotData);
}

void Tfrm_main::min_UdataClick()
{
    openWindow(MainWindowId::Udata);
}

void Tfrm_main::min_setClick()
{
    CloseSerialProbe();
    openWindow(MainWindowId::SetAdjust);
}

void Tfrm_main::N3Click()
{
    openWindow(MainWindowId::PictureViewer);
}

void Tfrm_main::A1Click()
{
    // The about box is shown without a parent window.
    Tfrm_about::Execute(ProgramFileVersion(), nullptr);
}
