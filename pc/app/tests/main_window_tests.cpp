/*
 * Tests for the main window: which menu and toolbar entries the model and link state show or
 * enable, which window each command opens and who owns it, and connecting over a pseudo-terminal
 * instrument or a loopback server. The fixture builds a fresh main window whose registry records
 * each window it is asked for and returns a dialog that accepts itself; tests that need the real
 * windows rebuild it with ProgramWindows(). Modal windows are answered by callbacks registered
 * with WhenModal before the command runs. Message boxes are recorded in boxes.shown and answered
 * from boxes.answers. Tests steer the window through globals such as MachineType, LinkState and
 * ProtocolType, which its idle check reads.
 */
#include "main_test_support.h"
#include "startup.h"

#include "Detail_QV8810_Pictrue.h"
#include "IPEdit.h"
#include "Query_Master_Result.h"
#include "main_window_commands.h"
#include "radio_group.h"
#include "u_Alias.h"
#include "u_BWJST.h"
#include "u_LoginFrm.h"
#include "u_MTemplate.h"
#include "u_SelectCom.h"
#include "u_SetRFrm.h"
#include "u_ViewOptionFrm.h"
#include "u_connect_serial.h"
#include "u_connect_tcp.h"
#include "u_data_list.h"
#include "u_main.h"
#include "u_slotdata.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace maintest;

namespace {

// Fixture that owns the main window; opened gathers each window a recording factory was asked for,
// in call order, with the owner it was given.
class MainWindow : public ConnectTest {
  protected:
    // The base set-up runs first, so the program folder, the virtual clock and the link globals
    // are ready before the main window is built against the recording registry.
    void SetUp() override
    {
        ConnectTest::SetUp();
        frm = std::make_unique<Tfrm_main>(nullptr, TestWindows(&opened));
    }
    // The window is destroyed before the base tear-down, so it no longer exists when the clock is
    // unset and the language cleared.
    void TearDown() override
    {
        frm.reset();
        ConnectTest::TearDown();
    }
    // Brings the menus up to date as the idle check does after a link change.
    void refresh(int machineType, int linkState)
    {
        // Setting ShownLinkState to -1 makes the idle check see a change and apply the rules even
        // when linkState equals the state last shown; MenusAreRefreshedOnlyWhenTheLinkStateChanged
        // shows that without a change nothing is applied.
        MachineType = static_cast<std::uint8_t>(machineType);
        LinkState = linkState;
        frm->ShownLinkState = -1;
        frm->ApplicationEvents1Idle();
    }
    // Answers the connection-type window once it is up.
    static void chooseConnection(bool network, const QString& address = {})
    {
        // Must be called before the command that opens the connection-type window, because the
        // callback only runs once that window goes modal. An empty address leaves the IP field as
        // it is.
        WhenModal<TFrm_Sel_Com>([network, address](TFrm_Sel_Com* w) {
            w->rg_ConnectType->setItemIndex(network ? TFrm_Sel_Com::NetIndex : TFrm_Sel_Com::UsbIndex);
            if (!address.isEmpty())
                w->ipdt_testIP->setIPAddress(address);
            w->accept();
        });
    }
    // Ids of the opened windows in order, for comparing with an expected list.
    std::vector<MainWindowId> openedIds() const
    {
        std::vector<MainWindowId> ids;
        for (const OpenedWindow& w : opened)
            ids.push_back(w.id);
        return ids;
    }

    std::vector<OpenedWindow> opened;
    std::unique_ptr<Tfrm_main> frm;
};

// Each case sets a model and link state through refresh and checks four lists of entries given as
// member pointers. For example, model 20 at link 1 shows the four option entries, hides min_set
// and nbwjs, and enables the user manager and both upload entries.
TEST_F(MainWindow, MenuRulesFollowModelAndLinkState)
{
    struct Case {
        int model;
        int link;
        std::vector<QAction * Tfrm_main::*> shown;
        std::vector<QAction * Tfrm_main::*> hidden;
        std::vector<QAction * Tfrm_main::*> enabled;
        std::vector<QAction * Tfrm_main::*> disabled;
    };
    using M = Tfrm_main;
    // The four entries that appear together: shown for models 20 and 36, hidden for 14 and 42.
    const std::vector<QAction * Tfrm_main::*> options{&M::btn_option, &M::mni_option, &M::mni_lookRecord,
                                                      &M::mniUserManage};
    // Model 14 at link 1 appears twice, each time checking different entries; empty lists check
    // nothing.
    const Case cases[] = {
        {20, 1, options, {&M::min_set, &M::nbwjs}, {&M::mniUserManage, &M::Menu_upload, &M::tlb_upload}, {}},
        {36, 0, options, {}, {&M::mniUserManage}, {&M::Menu_upload, &M::tlb_upload, &M::Menu_updatesoft}},
        {14, 1, {}, options, {&M::Menu_upload, &M::Menu_updatesoft}, {&M::mniUserManage}},
        {42, 1, {&M::min_set}, options, {}, {}},
        {42, 2, {}, {&M::min_set}, {&M::Menu_updatesoft}, {&M::Menu_upload, &M::tlb_upload}},
        {45, 1, {&M::min_set}, {}, {}, {}},
        {17, 1, {&M::min_alias, &M::mniSynIni, &M::btnIniFileManage, &M::mni_IniFileM}, {}, {}, {}},
        {100, 0, {&M::btnIniFileManage, &M::mni_IniFileM}, {&M::min_alias, &M::mniSynIni}, {}, {}},
        {22, 0, {&M::nbwjs}, {&M::min_Udata}, {&M::nbwjs}, {}},
        {14, 1, {}, {&M::nbwjs}, {}, {&M::nbwjs}},
        {44, 1, {&M::min_Udata}, {&M::nbwjs, &M::min_set}, {}, {}},
        {30, 3, {&M::min_Udata}, {}, {}, {&M::Menu_updatesoft, &M::Menu_upload, &M::tlb_upload}},
    };
    // Each member pointer is applied to the fixture's window, and the object name plus model and
    // link go into any failure message.
    for (const Case& c : cases) {
        refresh(c.model, c.link);
        const QString at = QStringLiteral("model %1, link state %2").arg(c.model).arg(c.link);
        for (auto member : c.shown)
            EXPECT_TRUE((frm.get()->*member)->isVisible())
                << qPrintable((frm.get()->*member)->objectName()) << " at " << qPrintable(at);
        for (auto member : c.hidden)
            EXPECT_FALSE((frm.get()->*member)->isVisible())
                << qPrintable((frm.get()->*member)->objectName()) << " at " << qPrintable(at);
        for (auto member : c.enabled)
            EXPECT_TRUE((frm.get()->*member)->isEnabled())
                << qPrintable((frm.get()->*member)->objectName()) << " at " << qPrintable(at);
        for (auto member : c.disabled)
            EXPECT_FALSE((frm.get()->*member)->isEnabled())
                << qPrintable((frm.get()->*member)->objectName()) << " at " << qPrintable(at);
        // In every case the connect entries stay enabled, whatever the model or link state.
        EXPECT_TRUE(frm->tlb_connect->isEnabled()) << qPrintable(at);
        EXPECT_TRUE(frm->menu_connect->isEnabled()) << qPrintable(at);
        // Confirms that the idle check recorded the link state it just applied.
        EXPECT_EQ(frm->ShownLinkState, c.link);
    }
    // Entries that no rule shows.
    for (QAction* a :
         {frm->S1, frm->N1, frm->slotdata, frm->N3, frm->H1, frm->A1, frm->btnselMachine, frm->btnHelp})
        EXPECT_FALSE(a->isVisible()) << qPrintable(a->objectName());
}

// With LinkState and ShownLinkState both 0, the idle call applies no rules, so the option button
// stays hidden. Raising LinkState without calling the check directly shows that the check runs by
// itself from the event loop.
TEST_F(MainWindow, MenusAreRefreshedOnlyWhenTheLinkStateChanged)
{
    MachineType = 20;
    LinkState = 0;
    frm->ApplicationEvents1Idle(); // ShownLinkState is 0 as well
    EXPECT_FALSE(frm->btn_option->isVisible());
    LinkState = 1;
    ASSERT_TRUE(waitFor([&] { return frm->ShownLinkState == 1; })) << "the idle check runs by itself";
    EXPECT_TRUE(frm->btn_option->isVisible());
    EXPECT_TRUE(frm->tlb_upload->isEnabled());
}

// MACHINE_TYPE 40 in config.ini reaches MachineType through ReadStartupConfig. A window built with
// the program's own registry then shows the USB-disk entry with its caption, while upload stays
// disabled because set-up left the link state at 0.
TEST_F(MainWindow, AtStartUpTheModelOfConfigIniDecidesTheEntries)
{
    // An office PC without an instrument: config.ini names a model whose
    // records come on a USB disk.
    writeConfig(QStringLiteral("OPTION"), QStringLiteral("MACHINE_TYPE"), 40);
    ReadStartupConfig();
    ASSERT_EQ(MachineType, 40);
    // The fixture's window goes first, so only one main window exists at a time.
    frm.reset();
    frm = std::make_unique<Tfrm_main>(nullptr, ProgramWindows());
    frm->show();
    EXPECT_TRUE(frm->min_Udata->isVisible());
    EXPECT_TRUE(frm->min_Udata->isEnabled());
    EXPECT_EQ(frm->min_Udata->text(), QStringLiteral("U盘上传记录"));
    // Nothing is connected yet.
    EXPECT_FALSE(frm->tlb_upload->isEnabled());
    EXPECT_FALSE(frm->Menu_upload->isEnabled());
    EXPECT_TRUE(frm->tlb_connect->isEnabled());
}

// Each toolbar icon must report the toolbar's icon size as its actual size.
TEST_F(MainWindow, ToolBarPicturesShareOneSize)
{
    const QSize size = frm->ToolBar1->iconSize();
    for (QAction* a : frm->ToolBar1->actions())
        EXPECT_EQ(a->icon().actualSize(size), size) << qPrintable(a->objectName());
}

TEST_F(MainWindow, EntriesWithoutAWindowAreDisabled)
{
    // A registry holding only UploadResult: entries whose window is not registered are disabled
    // from construction and stay disabled after refresh, even where a rule shows them.
    TWindowRegistry partial;
    partial.set(MainWindowId::UploadResult, [](QWidget* o) { return closingWindow(o); });
    frm = std::make_unique<Tfrm_main>(nullptr, partial);
    EXPECT_FALSE(frm->V1->isEnabled()) << "disabled from the start";
    EXPECT_FALSE(frm->btnView->isEnabled());

    // Model 34 at link 1 enables upload because UploadResult is registered. The update entry stays
    // off because its window for that case, WinceUpdate (see UpdateDispatch), is absent.
    refresh(34, 1);
    EXPECT_TRUE(frm->Menu_upload->isEnabled());
    EXPECT_FALSE(frm->Menu_updatesoft->isEnabled()) << "TFrm_WinceUpdate is missing";
    refresh(42, 1);
    EXPECT_FALSE(frm->Menu_upload->isEnabled()) << "Tfrm_upload_ray_result is missing";
    EXPECT_TRUE(frm->min_set->isVisible());
    EXPECT_FALSE(frm->min_set->isEnabled());
    // Model 20 shows the option entries, but with no Options window they stay disabled; the user
    // manager is enabled without any registered window.
    refresh(20, 1);
    EXPECT_TRUE(frm->btn_option->isVisible());
    EXPECT_FALSE(frm->btn_option->isEnabled());
    EXPECT_FALSE(frm->mni_option->isEnabled());
    EXPECT_TRUE(frm->mniUserManage->isEnabled()) << "the user manager is always there";

    // A handler reached anyway opens nothing and shows nothing.
    frm->ac_findExecute();
    frm->btn_optionClick();
    EXPECT_TRUE(boxes.shown.empty());
}

// className gives a non-null name for each id from 0 up to kMainWindowCount-1. UploadResult is not
// owned by the main window, which matches the null owner seen in UploadNeedsProtocolWidth32.
TEST_F(MainWindow, ProgramTableHasARowForEveryWindow)
{
    for (int i = 0; i < kMainWindowCount; ++i)
        EXPECT_NE(TWindowRegistry::className(static_cast<MainWindowId>(i)), nullptr);
    EXPECT_STREQ(TWindowRegistry::className(MainWindowId::UploadResult), "Tfrm_upload_result");
    EXPECT_FALSE(TWindowRegistry::ownedByMainWindow(MainWindowId::UploadResult));
    EXPECT_TRUE(TWindowRegistry::ownedByMainWindow(MainWindowId::Options));
}

// The free functions reach the main window while it exists. After it is destroyed, the test only
// requires that they return.
TEST_F(MainWindow, OtherWindowsReachItsConnectEntriesAndStatusBar)
{
    EXPECT_TRUE(ProgramWindows().has(MainWindowId::Options));
    SetMainConnectEnabled(false);
    EXPECT_FALSE(frm->tlb_connect->isEnabled());
    EXPECT_FALSE(frm->menu_connect->isEnabled());
    SetMainConnectEnabled(true);
    EXPECT_TRUE(frm->tlb_connect->isEnabled());
    EXPECT_TRUE(frm->menu_connect->isEnabled());
    // Setting a text and then an empty string leaves the panel empty.
    SetMainStatusText(1, QStringLiteral("QV4720"));
    SetMainStatusText(1, QString());
    EXPECT_EQ(frm->StatusText(1), "");
    frm.reset();
    SetMainConnectEnabled(false); // nothing left to reach
    RunMainConnect();
}

// The browser is opened with the main window passed as owner, yet its parent comes out null. owner
// starts as the main window, so a null result proves the callback ran and saw no parent.
TEST_F(MainWindow, FindOpensTheRecordBrowserWithoutAnOwner)
{
    const TWindowRegistry program = ProgramWindows();
    ASSERT_TRUE(program.has(MainWindowId::RecordBrowser));
    bool seen = false;
    QObject* owner = frm.get();
    WhenModal<TQuery_Master_Resultfrm>(
        [&owner](TQuery_Master_Resultfrm* w) {
            owner = w->parent();
            w->tbnExitClick();
        },
        &seen);
    EXPECT_TRUE(program.open(MainWindowId::RecordBrowser, frm.get()));
    EXPECT_TRUE(seen);
    EXPECT_EQ(owner, nullptr);
}

// Thirteen records with numbers ending 001 to 013 are inserted, and model 34 sits at positions 1,
// 3, 6 and 9. Resetting MachineType to 0 makes sure the 34 comes from config.ini. The browser then
// lists only those four records, highest number first.
TEST_F(MainWindow, BeforeAnyConnectionTheBrowserListsTheConfiguredModel)
{
    writeConfig(QStringLiteral("OPTION"), QStringLiteral("MACHINE_TYPE"), 34);
    const int models[] = {34, 14, 34, 9, 12, 34, 17, 30, 34, 13, 16, 20, 44};
    int n = 0;
    for (int model : models) {
        qv::SqlQuery q(dm.cnnQuorvanePro,
                       QStringLiteral("insert into Master_Result(Bianh, record_Name, Machine_type, "
                                      "Test_start_time, Upload_time) values (:B, :N, :M, :S, :S)"));
        // The counter is zero-padded to three digits, so n = 9 gives the suffix 009.
        const QString bianh = QStringLiteral("20240507%1").arg(++n, 3, 10, QLatin1Char('0'));
        q.bind(QStringLiteral("B"), bianh)
            .bind(QStringLiteral("N"), QStringLiteral("r") + bianh)
            .bind(QStringLiteral("M"), model)
            .bind(QStringLiteral("S"), QStringLiteral("2024-05-07 08:00:00"))
            .exec();
    }
    MachineType = 0;
    ReadStartupConfig();
    EXPECT_EQ(MachineType, 34);

    QStringList listed;
    WhenModal<TQuery_Master_Resultfrm>([&listed](TQuery_Master_Resultfrm* w) {
        for (int i = 0; i < w->ListMaster->rowCount(); ++i)
            listed << w->ListMaster->text(i, 0);
        w->tbnExitClick();
    });
    EXPECT_TRUE(ProgramWindows().open(MainWindowId::RecordBrowser, frm.get()));
    EXPECT_EQ(listed, (QStringList{QStringLiteral("20240507009"), QStringLiteral("20240507006"),
                                   QStringLiteral("20240507003"), QStringLiteral("20240507001")}));
}

// The message console opens modally with the main window as its parent and its own caption; its
// exit button ends the modal loop.
TEST_F(MainWindow, TheMessageConsoleOpensModallyOwnedByTheMainWindow)
{
    const TWindowRegistry program = ProgramWindows();
    ASSERT_TRUE(program.has(MainWindowId::MessageConsole));
    bool seen = false;
    QObject* owner = nullptr;
    QString caption;
    WhenModal<TBWJSTFrm>(
        [&](TBWJSTFrm* w) {
            owner = w->parent();
            caption = w->windowTitle();
            w->btnExit->click();
        },
        &seen);
    EXPECT_TRUE(program.open(MainWindowId::MessageConsole, frm.get()));
    EXPECT_TRUE(seen);
    EXPECT_EQ(owner, frm.get());
    EXPECT_EQ(caption, QStringLiteral("报文在线接收台"));
}

// No rule shows N3, so the test calls its handler directly. The picture window must come up owned
// by the main window with no message box.
TEST_F(MainWindow, ThePictureCommandOpensThePictureWindowOwnedByTheMainWindow)
{
    // The menu entry stays hidden (no model's rule shows it); its handler opens the window.
    frm = std::make_unique<Tfrm_main>(nullptr, ProgramWindows());
    bool seen = false;
    QObject* owner = nullptr;
    QString caption;
    WhenModal<TDetail_QV8810_PictureFrm>(
        [&](TDetail_QV8810_PictureFrm* w) {
            owner = w->parent();
            caption = w->windowTitle();
            w->reject();
        },
        &seen);
    frm->N3Click();
    EXPECT_TRUE(seen);
    EXPECT_EQ(owner, frm.get());
    EXPECT_EQ(caption, QString::fromUtf8("图片查看"));
    EXPECT_TRUE(boxes.shown.empty());
}

// Model 17 at link 1 shows the alias entry. The impedance command opens its window only when
// LinkState is 1.
TEST_F(MainWindow, AliasAndImpedanceWindowsOpenOwnedByTheMainWindow)
{
    frm = std::make_unique<Tfrm_main>(nullptr, ProgramWindows());
    refresh(17, 1);
    ASSERT_TRUE(frm->min_alias->isVisible());
    bool seen = false;
    QObject* owner = nullptr;
    QString caption;
    WhenModal<TFrm_Alias>(
        [&](TFrm_Alias* w) {
            owner = w->parent();
            caption = w->windowTitle();
            w->btnCancelClick();
        },
        &seen);
    frm->min_alias->trigger();
    EXPECT_TRUE(seen);
    EXPECT_EQ(owner, frm.get());
    EXPECT_EQ(caption, QString::fromUtf8("配置指标别名"));

    // The impedance command acts only on a connected instrument.
    for (int link : {0, 1}) {
        seen = false;
        owner = nullptr;
        LinkState = link;
        // WhenModal returns its waiting timer. If that timer has already been deleted, the
        // QPointer reads null and the delete below does nothing.
        QPointer<QTimer> waiting = WhenModal<TfrmSetR>(
            [&](TfrmSetR* w) {
                owner = w->parent();
                caption = w->windowTitle();
                w->reject();
            },
            &seen);
        frm->N1Click();
        // Without a link nothing comes up: stop waiting before `seen` goes away.
        delete waiting.data();
        // At link 0 the window must not have opened at all.
        EXPECT_EQ(seen, link == 1);
        if (link == 1) {
            EXPECT_EQ(owner, frm.get());
            EXPECT_EQ(caption, QString::fromUtf8("设置阻抗"));
        }
    }
}

// slotdata is hidden under model 17 at link 1, but its handler still opens the slot data window,
// with the upload button enabled.
TEST_F(MainWindow, TheHiddenSlotDataCommandOpensTheSlotDataWindow)
{
    frm = std::make_unique<Tfrm_main>(nullptr, ProgramWindows());
    refresh(17, 1);
    EXPECT_FALSE(frm->slotdata->isVisible());
    bool seen = false;
    QObject* owner = nullptr;
    QString caption;
    bool uploadEnabled = false;
    WhenModal<Tfrm_slotdata>(
        [&](Tfrm_slotdata* w) {
            owner = w->parent();
            caption = w->windowTitle();
            uploadEnabled = w->btn_upload->isEnabled();
            w->btn_closeClick();
        },
        &seen);
    frm->slotdataClick();
    EXPECT_TRUE(seen);
    EXPECT_EQ(owner, frm.get());
    EXPECT_EQ(caption, QString::fromUtf8("时隙数据"));
    EXPECT_TRUE(uploadEnabled);
    EXPECT_TRUE(boxes.shown.empty());
}

// A template file is copied into the program folder's Template directory. The menu entry and the
// toolbar button must each open the template manager, and its first row must read ITU-T.
TEST_F(MainWindow, ProfileManagementOpensTheTemplateManager)
{
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("Template")));
    ASSERT_TRUE(QFile::copy(QStringLiteral(QV_SOURCE_DIR "/data/pc/home/Template/Template1.ini"),
                            dir.filePath(QStringLiteral("Template/Template1.ini"))));
    frm = std::make_unique<Tfrm_main>(nullptr, ProgramWindows());
    refresh(17, 0);
    for (QAction* entry : {frm->mni_IniFileM, frm->btnIniFileManage}) {
        ASSERT_TRUE(entry->isVisible());
        ASSERT_TRUE(entry->isEnabled());
        bool seen = false;
        QObject* owner = nullptr;
        QString firstRow;
        WhenModal<Tfrm_template_manage>(
            [&](Tfrm_template_manage* w) {
                owner = w->parent();
                if (w->lv_Template->topLevelItemCount() > 0)
                    firstRow = w->lv_Template->topLevelItem(0)->text(0);
                // Escape sent to the list is what closes the manager here.
                QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                QCoreApplication::sendEvent(w->lv_Template, &esc);
            },
            &seen);
        entry->trigger();
        EXPECT_TRUE(seen);
        EXPECT_EQ(owner, frm.get());
        EXPECT_EQ(firstRow, QStringLiteral("ITU-T"));
    }
    EXPECT_TRUE(boxes.shown.empty());
}

// Opened from the record-browsing entry, the option viewer hides its OK button. pickShown starts
// true, so false means the callback saw the button hidden.
TEST_F(MainWindow, BrowsingOptionSetsOpensTheViewerWithoutItsPickButton)
{
    frm = std::make_unique<Tfrm_main>(nullptr, ProgramWindows());
    refresh(20, 1);
    ASSERT_TRUE(frm->mni_lookRecord->isVisible());
    bool seen = false;
    bool pickShown = true;
    QObject* owner = nullptr;
    WhenModal<Tfrm_ViewOption>(
        [&](Tfrm_ViewOption* w) {
            owner = w->parent();
            pickShown = w->btn_OK->isVisible();
            w->btn_Close->click();
        },
        &seen);
    frm->mni_lookRecord->trigger();
    EXPECT_TRUE(seen);
    EXPECT_EQ(owner, frm.get());
    EXPECT_FALSE(pickShown);
}

// Protocol width 8 does nothing, 0 shows a warning, and 32 opens the upload window that matches
// the model: UploadResult with no owner for 34, UploadRayResult for 45.
TEST_F(MainWindow, UploadNeedsProtocolWidth32)
{
    ProtocolType = 8;
    frm->ac_uploadExecute();
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(boxes.shown.empty()) << "width 8 does nothing at all";

    ProtocolType = 0;
    frm->ac_uploadExecute();
    EXPECT_TRUE(opened.empty());
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text,
              QStringLiteral("Ошибки в записях о типах протоколов в файле конфигурации.\n\r"
                             "Проверьте и в случае повреждения файла конфигурации сообщите нам."));
    EXPECT_EQ(boxes.shown[0].icon, qv::MsgIcon::Warning);

    ProtocolType = 32;
    MachineType = 34;
    frm->ac_uploadExecute();
    MachineType = 45;
    frm->ac_uploadExecute();
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0].id, MainWindowId::UploadResult);
    EXPECT_EQ(opened[0].owner, nullptr);
    EXPECT_EQ(opened[1].id, MainWindowId::UploadRayResult);
}

// UpdateWindowFor maps model and link state to an update window, or none. Model 34 gives
// WinceUpdate at link 1, Updatesoft at link 2 and nothing at link 0; 42 at link 3 gives nothing.
TEST(UpdateDispatch, FirstMatchingRuleWins)
{
    struct Case {
        int model;
        int link;
        std::optional<MainWindowId> window;
    };
    const Case cases[] = {
        {17, 1, MainWindowId::Update4710},
        {100, 1, MainWindowId::Update4710},
        {34, 1, MainWindowId::WinceUpdate},
        {43, 1, MainWindowId::WinceUpdate},
        {34, 2, MainWindowId::Updatesoft},
        {17, 2, MainWindowId::Updatesoft},
        {42, 2, MainWindowId::IspUpdatesoft},
        {45, 1, MainWindowId::IspUpdatesoft},
        {20, 2, MainWindowId::Updatesoft8},
        {36, 1, MainWindowId::Updatesoft8},
        {14, 1, MainWindowId::Updatesoft},
        {34, 0, std::nullopt},
        {42, 3, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UpdateWindowFor(c.model, c.link), c.window) << c.model << "/" << c.link;
}

// At link 0 the update command only reports that no instrument is connected. Model 34 at link 1
// opens WinceUpdate owned by the main window, and 42 at link 2 opens a window with no owner.
TEST_F(MainWindow, UpdateWithoutAnInstrumentSaysSo)
{
    MachineType = 34;
    LinkState = 0;
    frm->Menu_updatesoftClick();
    EXPECT_EQ(texts(), std::vector<QString>{QStringLiteral("Прибор не подключен!")});
    LinkState = 1;
    frm->Menu_updatesoftClick();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].id, MainWindowId::WinceUpdate);
    EXPECT_EQ(opened[0].owner, frm.get());
    MachineType = 42;
    LinkState = 2;
    frm->Menu_updatesoftClick();
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[1].owner, nullptr) << "the ISP window belongs to the application";
}

// After the console command, exactly the message console was opened and both upload entries are
// disabled.
TEST_F(MainWindow, MessageConsoleClosesTheUploadEntriesFirst)
{
    refresh(22, 1);
    EXPECT_TRUE(frm->tlb_upload->isEnabled());
    frm->nbwjsClick();
    EXPECT_EQ(openedIds(), std::vector<MainWindowId>{MainWindowId::MessageConsole});
    EXPECT_FALSE(frm->tlb_upload->isEnabled());
    EXPECT_FALSE(frm->Menu_upload->isEnabled());
}

// Auto login is on and a last user is stored, but no token, so the Options command must ask for
// the login first. The replaced Options factory records whether the login had already been seen
// when it ran.
TEST_F(MainWindow, OptionsAskTheLoginWhenAutoLoginHasNoToken)
{
    TUserSettings settings;
    settings.setAutoLogin(true);
    settings.setLastLogin(QStringLiteral("admin"));
    refresh(20, 1);
    bool loginSeen = false;
    bool loginBeforeOptions = false;
    frm->Windows().set(MainWindowId::Options, [&](QWidget* owner) {
        loginBeforeOptions = loginSeen;
        opened.push_back({MainWindowId::Options, owner});
        return closingWindow(owner);
    });
    WhenModal<TLoginFrm>([&](TLoginFrm* w) {
        loginSeen = true;
        w->edtUser->setText(QStringLiteral("RmTp"));
        w->edtPassword->setText(QStringLiteral("RmTp"));
        w->btnLoginClick();
    });
    frm->btn_optionClick();
    EXPECT_TRUE(loginSeen);
    EXPECT_TRUE(loginBeforeOptions);
    EXPECT_EQ(openedIds(), std::vector<MainWindowId>{MainWindowId::Options});
    EXPECT_EQ(opened[0].owner, frm.get());

    // A cancelled login opens nothing.
    WhenModal<TLoginFrm>([](TLoginFrm* w) { w->reject(); });
    frm->mni_option->trigger();
    EXPECT_EQ(opened.size(), 1u);
}

// The instrument answers the identify request with a frame carrying 34. The port table maps COM 3
// to the pseudo-terminal, and config.ini says model 14 with OEM 4. After connecting, the model
// comes from the reply and is written back, and the model panel shows the Code_Def name for OEM 4
// in the current language. The progress and message texts stay Russian in both rounds.
TEST_F(MainWindow, SerialIdentificationShowsTheModelOfTheOemNumber)
{
    struct Case {
        const char* language;
        const char* shown;
    };
    const Case cases[] = {{"RUSSIAN", "Прибор:Ручной-34"}, {"ENGLISH", "Прибор:Handheld-34"}};
    addModel(34, 4, QStringLiteral("Ручной-34"), QStringLiteral("Handheld-34"));
    FakeInstrument handheld([](const QByteArray& m) {
        return m == kIdentifyRequest ? replyFrame({2, 1, 34}) : QByteArray();
    });
    ASSERT_TRUE(handheld.ok());
    qv::setSerialPortTable(std::map<int, QString>{{3, handheld.path()}});
    for (const Case& c : cases) {
        LanguageName = QString::fromLatin1(c.language);
        // Cleared each round, so only this round's success message is counted.
        boxes.shown.clear();
        writeConfig(QStringLiteral("TYPE"), QStringLiteral("MACHINE_PROTOCOL_TYPE"), 32);
        writeConfig(QStringLiteral("OPTION"), QStringLiteral("MACHINE_TYPE"), 14);
        writeConfig(QStringLiteral("OPTION"), QStringLiteral("OEM_FACTORY_NO"), 4);
        frm->FormShow();
        // Reset so the wait below sees this round's connection, not the 1 left by the previous
        // round.
        LinkState = 0;
        chooseConnection(false);
        frm->ac_connectExecute();
        // The connect entries are off while the connection runs and come back once the menus
        // follow the new link state.
        EXPECT_FALSE(frm->tlb_connect->isEnabled());
        ASSERT_TRUE(waitFor([&] { return LinkState == 1; })) << c.language;
        EXPECT_EQ(ConnectType, 0);
        EXPECT_EQ(ComPortNo, 3);
        EXPECT_EQ(MachineType, 34);
        EXPECT_EQ(configValue(QStringLiteral("OPTION"), QStringLiteral("MACHINE_TYPE")), 34)
            << "written because it differed";
        EXPECT_EQ(frm->StatusText(kModelPanel), QString::fromUtf8(c.shown));
        EXPECT_EQ(frm->StatusText(kProgressPanel), QStringLiteral("Соединение успешно установлено"));
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].text, QStringLiteral("Прибор успешно подключен к ПК!"));
        // The serial port is closed again once identification is done.
        EXPECT_FALSE(frm->Serial->Mscom_connect.isOpen());
        ASSERT_TRUE(waitFor([&] { return frm->ShownLinkState == 1; })) << "the menus follow";
        EXPECT_TRUE(frm->tlb_upload->isEnabled());
        EXPECT_TRUE(frm->tlb_connect->isEnabled());
    }
}

// A rejected connection-type window leaves ShownLinkState at -1 and the connect entries off right
// after the call; they are enabled again later through the event loop.
TEST_F(MainWindow, CancelledConnectionTypeBringsTheConnectEntriesBack)
{
    WhenModal<TFrm_Sel_Com>([](TFrm_Sel_Com* w) { w->reject(); });
    frm->ac_connectExecute();
    EXPECT_EQ(frm->ShownLinkState, -1);
    EXPECT_FALSE(frm->tlb_connect->isEnabled());
    ASSERT_TRUE(waitFor([&] { return frm->tlb_connect->isEnabled() && frm->menu_connect->isEnabled(); }));
}

// Connects over TCP to the loopback server on the port set with setInstrumentPort, then closes the
// window twice. Cancel keeps the window, the session and the database open; OK ends all three.
// Afterwards the server holds the connect request followed by the bytes sent on close.
TEST_F(MainWindow, ExitAsksFirstAndEndsTheNetworkSession)
{
    writeConfig(QStringLiteral("TYPE"), QStringLiteral("MACHINE_PROTOCOL_TYPE"), 32);
    FakeServer server([](const QByteArray& r) {
        return r == hex("04 00 00 00 08 01") ? hex("08 01 01 27") : QByteArray();
    });
    frm->setInstrumentPort(server.port());
    chooseConnection(true, QStringLiteral("127.0.0.1"));
    frm->ac_connectExecute();
    ASSERT_TRUE(waitFor([&] { return LinkState == 1; }));
    EXPECT_EQ(ConnectType, 2);
    EXPECT_EQ(InstrumentIP, QStringLiteral("127.0.0.1"));
    frm->show();
    boxes.shown.clear();

    // Answers are queued before close, and each message box takes one.
    boxes.answers.push_back(qv::IdCancel);
    EXPECT_FALSE(frm->close());
    EXPECT_TRUE(frm->isVisible());
    EXPECT_TRUE(frm->Tcp->IsActive());
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, QStringLiteral("Вы уверены в выходе из программы?"));
    EXPECT_EQ(boxes.shown[0].buttons, qv::MsgButtons::OkCancel);
    EXPECT_TRUE(dm.cnnQuorvanePro.isOpen());

    boxes.answers.push_back(qv::IdOk);
    EXPECT_TRUE(frm->close());
    EXPECT_FALSE(frm->Tcp->IsActive());
    ASSERT_TRUE(waitFor([&] { return server.disconnects == 1; }));
    EXPECT_EQ(server.received, hex("04 00 00 00 08 01 02 00 00 00 FE 01"));
    EXPECT_FALSE(dm.cnnQuorvanePro.isOpen());
}

// A second connect while linked must make a second server connection. The received bytes start
// with the same sequence the exit test sees, so the first session was ended before the new one.
TEST_F(MainWindow, NewConnectEndsTheOpenSessionFirst)
{
    FakeServer server([](const QByteArray& r) {
        return r == hex("04 00 00 00 08 01") ? hex("08 01 01 27") : QByteArray();
    });
    writeConfig(QStringLiteral("TYPE"), QStringLiteral("MACHINE_PROTOCOL_TYPE"), 32);
    frm->setInstrumentPort(server.port());
    chooseConnection(true, QStringLiteral("127.0.0.1"));
    frm->ac_connectExecute();
    ASSERT_TRUE(waitFor([&] { return LinkState == 1; }));
    chooseConnection(true, QStringLiteral("127.0.0.1"));
    frm->ac_connectExecute();
    ASSERT_TRUE(waitFor([&] { return server.connections == 2 && LinkState == 1; }));
    EXPECT_TRUE(server.received.startsWith(hex("04 00 00 00 08 01 02 00 00 00 FE 01")));
}

// The TCP port comes from [NET] TCP_PORT rather than setInstrumentPort. The serial device comes
// from [COM_PORTS] COM7, since set-up left the port table empty.
TEST_F(MainWindow, ConnectionsUseThePortsOfConfigIni)
{
    writeConfig(QStringLiteral("TYPE"), QStringLiteral("MACHINE_PROTOCOL_TYPE"), 32);
    // Network: the port of [NET] TCP_PORT.
    FakeServer server([](const QByteArray& r) {
        return r == hex("04 00 00 00 08 01") ? hex("08 01 01 22") : QByteArray();
    });
    writeConfig(QStringLiteral("NET"), QStringLiteral("TCP_PORT"), server.port());
    chooseConnection(true, QStringLiteral("127.0.0.1"));
    frm->ac_connectExecute();
    ASSERT_TRUE(waitFor([&] { return LinkState == 1; }));
    EXPECT_EQ(server.connections, 1);
    EXPECT_EQ(MachineType, 34);

    // Serial: the device of [COM_PORTS] COM7, in place of the ports present.
    FakeInstrument handheld([](const QByteArray& m) {
        // The identify reply carries 35, which the assertions below expect as the new model.
        return m == kIdentifyRequest ? replyFrame({2, 1, 35}) : QByteArray();
    });
    ASSERT_TRUE(handheld.ok());
    qv::IniFile ini(qv::homePath(QStringLiteral("config.ini")));
    ASSERT_TRUE(ini.writeString(QStringLiteral("COM_PORTS"), QStringLiteral("COM7"), handheld.path()));
    // Reset so the wait below waits for the serial connection, not the earlier network one.
    LinkState = 0;
    chooseConnection(false);
    frm->ac_connectExecute();
    ASSERT_TRUE(waitFor([&] { return LinkState == 1; }));
    EXPECT_EQ(ComPortNo, 7);
    EXPECT_EQ(MachineType, 35);
    EXPECT_EQ(qv::devicePathOfCom(7), handheld.path());
}

// FormShow reads OEM_FACTORY_NO: 0 puts Quorvane on the brand panel, and 7 leaves it empty while
// OemFactoryNo becomes 7.
TEST_F(MainWindow, StatusBarShowsTheOemBrand)
{
    writeConfig(QStringLiteral("OPTION"), QStringLiteral("OEM_FACTORY_NO"), 0);
    frm->FormShow();
    EXPECT_EQ(frm->StatusText(kBrandPanel), QStringLiteral("Quorvane"));
    writeConfig(QStringLiteral("OPTION"), QStringLiteral("OEM_FACTORY_NO"), 7);
    frm->FormShow();
    EXPECT_EQ(OemFactoryNo, 7);
    EXPECT_EQ(frm->StatusText(kBrandPanel), QString());
}

// With no help file in the program folder, both the help action and the key handler report it,
// giving two boxes; the first one's text and caption are checked.
TEST_F(MainWindow, MissingHelpFileIsReported)
{
    frm->ac_helpExecute();
    frm->FormKeyDown();
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(boxes.shown[0].text, QStringLiteral("Ненайдена страница рукводства."));
    EXPECT_EQ(boxes.shown[0].caption, QStringLiteral("Подсказка"));
}

} // namespace
