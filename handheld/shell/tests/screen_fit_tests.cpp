// Every page kind the menus reach, opened as the program opens it on the
// 272 x 480 screen over its own module list, with the pop-ups its buttons
// open (setting pop-ups, settings wizards with each of their pages, keypads,
// message boxes, the pop-ups those open in turn): nothing shown lies outside
// the page area, the screen or its list, and every text is drawn whole.
#include "CE1LinePairFunction.h"
#include "CMainDlg.h"
#include "CMenuPageDlg.h"
#include "CQVMessageBox.h"
#include "CSkinButton.h"
#include "CTestFunctionManager.h"
#include "PcLinks.h"
#include "app_files.h"
#include "fake_icmp.h"
#include "icmp.h"
#include "input_dialog.h"
#include "module_registry.h"
#include "net_console.h"
#include "network_adapter.h"
#include "program_modules.h"
#include "screen_fit_check.h"
#include "setup_wizard.h"
#include "shell_fixture.h"
#include "shell_messages.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <functional>
#include <set>
#include <tuple>

namespace screen_walk {

using Problems = std::vector<std::string>;

// A button whose tap may open pop-ups: any but those that close a pop-up,
// turn a page, start or stop a test or save a result.
bool Pressable(const CSkinButton& b)
{
    // OK and Cancel, the wizard's Back, Next and Finish, the elapsed time,
    // Save, the page arrows and the timeslot monitor's Save.
    static const std::set<int> kIds{1, 2, 1016, 1020, 1027, 1015, 1029, 1049, 1050, 1323};
    static const QStringList kCaptions{QStringLiteral("Старт"), QStringLiteral("Стоп"),
                                       QStringLiteral("Сохранить")};
    return b.isVisible() && b.isEnabled() && !kIds.count(GetDlgCtrlID(&b)) && !kCaptions.contains(b.text());
}

// Pages and pop-ups whose buttons lead elsewhere (menus) or only type.
bool HasPopupsBehind(const HhDialog& d)
{
    return !dynamic_cast<const CMenuPageDlg*>(&d) && !dynamic_cast<const CInputDlgBase*>(&d) &&
           !dynamic_cast<const CQVMessageBox*>(&d);
}

class ScreenWalk {
  public:
    ScreenWalk(CMainDlg& main, Problems& problems) : main_(main), problems_(problems) {}

    // The page on top of the main dialog, its sub-pages and its pop-ups.
    void Page(const std::string& name)
    {
        HhDialog* page = main_.CurrentPage();
        if (!page) {
            problems_.push_back(name + ": no page");
            return;
        }
        // The page covers the page area.
        const QRect area(QPoint(0, 0), main_.PageArea().size());
        auto checkPage = [&] {
            for (const std::string& p : screen_fit::Check(*page, area))
                problems_.push_back(name + ": " + p);
        };
        checkPage();
        if (HasPopupsBehind(*page))
            pressAll(*page, name, 0);
        // A result window's further pages (arrow 1050, title 1051), each once.
        auto* next = dynamic_cast<CSkinButton*>(page->GetDlgItem(1050));
        if (!next || !next->isVisible() || !next->isEnabled())
            return;
        std::set<QString> seen{page->GetDlgItemText(1051)};
        for (int i = 0; i < 12 && main_.CurrentPage() == page; ++i) {
            next->click();
            const QString title = page->GetDlgItemText(1051);
            if (!seen.insert(title).second)
                break;
            checkPage();
            pressAll(*page, name + " > " + title.toStdString(), 0);
        }
    }

  private:
    static constexpr int kDepth = 3;

    void popup(HhDialog& d, const std::string& path, int depth)
    {
        const QRect at(d.mapToGlobal(QPoint(0, 0)), d.size());
        const QRect screen(main_.mapToGlobal(QPoint(0, 0)), main_.size());
        if (!screen.contains(at))
            problems_.push_back(path + QStringLiteral(": pop-up at %1,%2 %3x%4 off the screen")
                                           .arg(at.x() - screen.x())
                                           .arg(at.y() - screen.y())
                                           .arg(at.width())
                                           .arg(at.height())
                                           .toStdString());
        for (const std::string& p : screen_fit::Check(d, d.rect()))
            problems_.push_back(path + ": " + p);
        if (depth < kDepth && HasPopupsBehind(d))
            pressAll(d, path, depth);
        // Each page of a settings wizard.
        if (auto* wizard = dynamic_cast<CSetupWizardDlg*>(&d)) {
            auto* next = wizard->Item<CSkinButton>(CSetupWizardDlg::kNextId);
            for (int page = 2; next && next->isEnabled() && page < 10; ++page) {
                next->click();
                const std::string where = path + " page " + std::to_string(page);
                for (const std::string& p : screen_fit::Check(d, d.rect()))
                    problems_.push_back(where + ": " + p);
                if (depth < kDepth)
                    pressAll(d, where, depth);
            }
        }
    }

    void pressAll(QWidget& root, const std::string& path, int depth)
    {
        std::vector<QPointer<CSkinButton>> buttons;
        // (findChildren would take every QAbstractButton for one.)
        for (QAbstractButton* b : root.findChildren<QAbstractButton*>())
            if (auto* skin = dynamic_cast<CSkinButton*>(b))
                buttons.emplace_back(skin);
        HhDialog* page = main_.CurrentPage();
        for (const QPointer<CSkinButton>& b : buttons) {
            // A result window's own buttons once, not again on each of its pages.
            if (!b || !Pressable(*b) || (depth == 0 && !pressed_.insert(b.data()).second))
                continue;
            press(*b, path, depth);
            // A tap that left the page (to another page of the stack): back.
            while (page && main_.CurrentPage() != page && main_.TopIndex() > 0)
                main_.PopPage();
        }
    }

    // Taps b; every modal dialog the tap opens is checked, walked and closed.
    void press(CSkinButton& b, const std::string& path, int depth)
    {
        const std::string where =
            path + " > " + b.text().replace(QLatin1Char('\n'), QLatin1Char(' ')).toStdString();
        QPointer<QWidget> before = QApplication::activeModalWidget();
        std::vector<QPointer<QWidget>> handled;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || modal == before)
                return;
            for (const QPointer<QWidget>& h : handled)
                if (h == modal)
                    return;
            handled.emplace_back(modal);
            auto* d = dynamic_cast<HhDialog*>(modal);
            if (d && handled.size() > 5) {
                problems_.push_back(where + ": pop-ups keep opening");
                d->EndDialog(IDCANCEL);
            } else if (d) {
                popup(*d, where, depth + 1);
                d->EndDialog(IDCANCEL);
            } else {
                problems_.push_back(
                    where + ": a pop-up not of the handheld's own: " + modal->metaObject()->className());
                modal->close();
            }
        });
        watch.start(0);
        b.click();
        watch.stop();
    }

    CMainDlg& main_;
    Problems& problems_;
    std::set<const QObject*> pressed_;
};

class ScreenFitTest : public ShellTest {
  protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(createHome());
        writeHomeFile(QStringLiteral("ControlID.txt"), QByteArray(2, '\0'));
        SetNetworkAdapter(&adapter_);
        qv::setIcmp(&icmp_);
        // The PC connection page serves on a free loopback port.
        SetCommandLineLinks({{0, QStringLiteral("127.0.0.1"), {}}, true, false});
        StartTestSystem(modules_);
    }
    void TearDown() override
    {
        closeMain();
        StopPcLinks();
        qv::setIcmp(nullptr);
        SetNetworkAdapter(nullptr);
        NetConsoleClear();
        modules_.DeactivateAll();
        // No engine's timer may tick while the hardware objects go.
        CTestFunctionManager& engines = CTestFunctionManager::GetInstance();
        for (int type = 0; type < CTestFunction::kNoFunction; ++type)
            if (CTestFunction* engine = engines.GetFunction(type))
                engine->StopTimers();
        ShellTest::TearDown();
    }
    // The main dialog as the program shows it, away from the desktop's corner
    // so that a pop-up centred on the desktop shows as misplaced.
    void openMain()
    {
        closeMain();
        main_ = std::make_unique<CMainDlg>();
        main_->SetModuleRegistry(&modules_);
        SetMainWnd(main_.get());
        main_->MoveToScreen(140, 60);
        SetScreenWindow(main_.get());
        main_->show();
        main_->StopTimers();
    }
    void closeMain()
    {
        if (main_ && g_testRunning)
            if (ActiveEngine* engine = main_->GetActiveEngine())
                engine->Stop();
        g_testRunning = 0;
        g_resultUnsaved = 0;
        SetScreenWindow(nullptr);
        main_.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SetMainWnd(nullptr);
    }

    SimulatedNetworkAdapter adapter_;
    qv::FakeIcmpLayer icmp_;
    ModuleRegistry modules_;
    std::unique_ptr<CMainDlg> main_;
};

// The points of the buttons in the bottom rows of a page at which a touch
// does not press them: the corners, the middle and the middle of the lowest
// line of each enabled button.
Problems MissedTouches(CMainDlg& main, HhDialog& page, const std::string& name)
{
    Problems missed;
    QWindow* screen = main.windowHandle();
    for (QAbstractButton* a : page.findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly)) {
        auto* b = dynamic_cast<CSkinButton*>(a);
        // Check-box buttons (page selectors, the elapsed time) take no touch when set.
        if (!b || !b->isVisible() || !b->isEnabled() || b->IsCheckBoxMode() || b->y() < page.height() * 2 / 3)
            continue;
        const QRect r = b->rect();
        for (const QPoint at :
             {r.topLeft() + QPoint(1, 1), r.topRight() + QPoint(-1, 1), r.bottomLeft() + QPoint(1, -1),
              r.bottomRight() + QPoint(-1, -1), r.center(), QPoint(r.center().x(), r.bottom())}) {
            const QPoint onScreen = b->mapTo(&main, at);
            QTest::mousePress(screen, Qt::LeftButton, {}, onScreen);
            const bool down = b->isDown();
            // Let go away from every button: no click follows.
            QTest::mouseRelease(screen, Qt::LeftButton, {}, QPoint(0, 0));
            if (!down)
                missed.push_back(name + ": " + screen_fit::Describe(b, &main) +
                                 QStringLiteral(": a touch at %1,%2 misses it")
                                     .arg(onScreen.x())
                                     .arg(onScreen.y())
                                     .toStdString());
        }
    }
    return missed;
}

using Step = std::pair<unsigned, int>;
using ShowResult = std::function<bool(CMainDlg&, ActiveEngine*)>;

// A page reached through the menus, and the result pages that open over it
// with the engine it made active (each checked, then left again).
struct PageGroup {
    PageKind kind;
    std::string how;
    std::vector<Step> steps;
    std::vector<std::tuple<PageKind, std::string, ShowResult>> results = {};
};

std::vector<PageGroup> Groups()
{
    const Step e1{WM_MAIN_MENU, 1};
    auto sub = [](int code) { return Step{WM_SUB_MENU, code}; };
    auto main = [](int code) { return Step{WM_MAIN_MENU, code}; };
    auto net = [](int code) { return Step{WM_NET_MENU, code}; };
    auto sys = [](int code) { return Step{WM_SYSTEM_MENU, code}; };
    // Both lines framed with CRC-4 multiframes: the fullest result pages.
    auto framed = [](ActiveEngine* e) {
        if (auto* line = dynamic_cast<CE1LinePairFunction*>(e))
            line->SetFrameType(2);
    };
    using P = PageKind;
    using M = CMainDlg;
    using E = ActiveEngine;
    // A stored record's window and a running test's.
    auto both = [](P kind, const char* how, std::function<bool(M&, E*, int)> show) {
        return std::vector<std::tuple<P, std::string, ShowResult>>{
            {kind, std::string(how) + ", stored", [show](M& m, E* e) { return show(m, e, 0); }},
            {kind, std::string(how) + ", running", [show](M& m, E* e) { return show(m, e, 1); }}};
    };
    auto join = [](auto a, const auto& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    return {
        {P::CE1ListDlg, "E1 menu", {e1}},
        {P::CDelayListDlg, "delay menu", {e1, sub(12)}},
        {P::CPCMListDlg, "VF-channel menu", {e1, sub(13)}},
        {P::CNetListDlg, "IP test menu", {main(3)}},
        {P::CSystemListDlg, "system menu", {main(8)}},
        {P::CRecordBrowserDlg, "stored records", {main(7)}},
        {P::CSystemSetCommuDlg, "PC connection", {main(8), sys(19)}},
        {P::CSystemSetOtherDlg, "other settings", {main(8), sys(20)}},
        {P::CSystemSetInfoDlg, "instrument information", {main(8), sys(21)}},
        {P::CSetDataFstDlg,
         "datacom set-up",
         {main(2)},
         both(P::CDataResultDlg, "datacom result",
              [](M& m, E* e, int live) { return m.ShowDatacomResult(e, 0, 0, live); })},
        {P::CTerminalSetBaseDlg,
         "termination set-up",
         {e1, sub(9)},
         both(P::CTerminalResultDlg, "termination result",
              [framed](M& m, E* e, int live) {
                  framed(e);
                  return m.ShowTerminalResult(e, 2, live);
              })},
        {P::CHizThroughSetBaseDlg,
         "monitoring set-up",
         {e1, sub(10)},
         both(P::CHizThroughResultDlg, "monitoring result",
              [framed](M& m, E* e, int live) {
                  framed(e);
                  return m.ShowHizThroughResult(e, 1, 2, live);
              })},
        {P::CHizThroughSetBaseDlg,
         "through set-up",
         {e1, sub(11)},
         both(P::CThroughResultDlg, "through result",
              [framed](M& m, E* e, int live) {
                  framed(e);
                  return m.ShowHizThroughResult(e, 0, 2, live);
              })},
        {P::CDelaySetBaseDlg,
         "loop delay set-up",
         {e1, sub(12), sub(17)},
         {{P::CDelayResDlg, "loop delay result", [](M& m, E* e) { return m.ShowDelayResult(e, 1); }}}},
        {P::CDelaySetBaseDlg,
         "APS set-up",
         {e1, sub(12), sub(18)},
         {{P::CDelayResDlg, "APS result", [](M& m, E* e) { return m.ShowDelayResult(e, 0); }}}},
        {P::CPCMSetBaseDlg,
         "VF-channel set-up",
         {e1, sub(13), sub(27)},
         both(P::CPCMResultDlg, "VF-channel result",
              [](M& m, E* e, int live) { return m.ShowPCMResult(e, live); })},
        {P::CListenSpeakSetBaseDlg,
         "listen/speak set-up",
         {e1, sub(13), sub(28)},
         {{P::CListenSpeakResDlg, "listen/speak result",
           [](M& m, E* e) { return m.ShowListenSpeakResult(e); }}}},
        {P::CPulseSetDlg,
         "pulse mask set-up",
         {e1, sub(14)},
         both(P::CPulseResultDlg, "pulse mask result",
              [](M& m, E* e, int live) { return m.ShowPulseResult(e, live); })},
        {P::CJitterSetBaseDlg,
         "jitter set-up",
         {e1, sub(15)},
         both(P::CJitterResultDlg, "jitter result",
              [](M& m, E* e, int live) { return m.ShowJitterResult(e, live); })},
        {P::CLevelSetDlg,
         "level set-up",
         {e1, sub(16)},
         both(P::CLevelResDlg, "level result",
              [](M& m, E* e, int live) { return m.ShowLevelResult(e, live); })},
        {P::CG703SetBaseDlg,
         "G.703 set-up",
         {main(6)},
         both(P::CG703ResultDlg, "G.703 result",
              [](M& m, E* e, int live) { return m.ShowG703Result(e, live); })},
        {P::CDropInsertSetBaseDlg,
         "drop and insert set-up",
         {main(5)},
         join(both(P::CInsertResDlg, "insert result",
                   [](M& m, E* e, int live) { return m.ShowDropInsertResult(e, 0, live); }),
              both(P::CDropInsertResultDlg, "drop and insert result",
                   [](M& m, E* e, int live) { return m.ShowDropInsertResult(e, 2, live); }))},
        {P::CTransSetBaseDlg,
         "mux and demux set-up",
         {main(4)},
         join(join(both(P::CTransResultToE1Dlg, "result to E1",
                        [](M& m, E* e, int live) { return m.ShowTransResultToE1(e, 2, live); }),
                   both(P::CTransResultToDataDlg, "result to datacom",
                        [](M& m, E* e, int live) { return m.ShowTransResultToData(e, live); })),
              both(P::CTransResultToG703Dlg, "result to G.703",
                   [](M& m, E* e, int live) { return m.ShowTransResultToG703(e, live); }))},
        {P::CTraceSetBaseDlg,
         "trace route set-up",
         {main(3), net(24)},
         {{P::CTraceResDlg, "trace route result",
           [](M& m, E*) { return m.ShowTraceResult(QStringLiteral("127.0.0.1"), 30); }}}},
        {P::CPingSetBaseDlg,
         "Ethernet ping set-up",
         {main(3), net(25)},
         {{P::CPingResDlg, "Ethernet ping result",
           [](M& m, E*) { return m.ShowPingResult(QStringLiteral("127.0.0.1"), 0, 0); }}}},
        {P::CDDNPingSetBaseDlg,
         "DDN ping set-up",
         {main(3), net(26)},
         {{P::CDDNPingResultDlg, "DDN ping result", [](M& m, E* e) { return m.ShowDDNPingResult(e, 0); }}}},
    };
}

} // namespace screen_walk

using screen_walk::ScreenFitTest;

// Also: a touch anywhere on a result window's bottom-row buttons presses them.
TEST_F(ScreenFitTest, EveryPageAndPopUpFitsTheScreenWithItsTextsWhole)
{
    screen_walk::Problems problems;
    screen_walk::Problems missed;
    std::set<PageKind> opened;
    auto walk = [&](PageKind kind, const std::string& how) {
        const std::string name = std::string(PageKindName(kind)) + " (" + how + ")";
        screen_walk::ScreenWalk(*main_, problems).Page(name);
        opened.insert(kind);
    };
    for (const screen_walk::PageGroup& g : screen_walk::Groups()) {
        SCOPED_TRACE(g.how);
        openMain();
        for (const auto& [message, code] : g.steps) {
            qv::sendMessage(main_.get(), message, 0, code);
            QCoreApplication::sendPostedEvents();
        }
        HhDialog* page = main_->CurrentPage();
        ASSERT_GT(main_->TopIndex(), 0) << "no page";
        walk(g.kind, g.how);
        ActiveEngine* engine = main_->GetActiveEngine();
        for (const auto& [kind, how, show] : g.results) {
            ASSERT_TRUE(show(*main_, engine)) << how;
            walk(kind, how);
            for (const std::string& m : screen_walk::MissedTouches(*main_, *main_->CurrentPage(), how))
                missed.push_back(m);
            if (g_testRunning && engine)
                engine->Stop();
            g_testRunning = 0;
            while (main_->CurrentPage() != page && main_->TopIndex() > 0)
                main_->PopPage();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    for (int k = 0; k < static_cast<int>(PageKind::Count); ++k)
        EXPECT_TRUE(opened.count(static_cast<PageKind>(k)))
            << PageKindName(static_cast<PageKind>(k)) << " not tried";
    auto lines = [](const screen_walk::Problems& list) {
        std::string all;
        for (const std::string& p : list)
            all += p + "\n";
        return all;
    };
    EXPECT_TRUE(problems.empty()) << problems.size() << " things do not fit:\n" << lines(problems);
    EXPECT_TRUE(missed.empty()) << lines(missed);
}

TEST_F(ScreenFitTest, EveryMenuTileShowsItsPictureWhenHighlighted)
{
    // The menus of both main-menu pages, the E1, delay and VF-channel menus,
    // the IP test menu and the converter sub-menu.
    struct Menu {
        int deviceVariant;
        std::vector<std::pair<unsigned, int>> steps;
    };
    const Menu menus[] = {{0, {}},
                          {1, {}},
                          {0, {{WM_MAIN_MENU, 1}}},
                          {0, {{WM_MAIN_MENU, 1}, {WM_SUB_MENU, 12}}},
                          {0, {{WM_MAIN_MENU, 1}, {WM_SUB_MENU, 13}}},
                          {0, {{WM_MAIN_MENU, 3}}},
                          {1, {{WM_MAIN_MENU, 29}}}};
    const QColor highlight = ToQColor(CMenuPageDlg::kSelectionColor);
    int tiles = 0;
    for (const Menu& m : menus) {
        writeHomeFile(QStringLiteral("ControlID.txt"),
                      QByteArray(m.deviceVariant == 1 ? "\x01\x00" : "\x00\x00", 2));
        openMain();
        for (const auto& [message, code] : m.steps) {
            qv::sendMessage(main_.get(), message, 0, code);
            QCoreApplication::sendPostedEvents();
        }
        auto* menu = dynamic_cast<CMenuPageDlg*>(main_->CurrentPage());
        ASSERT_NE(menu, nullptr);
        for (QAbstractButton* a : menu->findChildren<QAbstractButton*>()) {
            auto* tile = dynamic_cast<CSkinButton*>(a);
            if (!tile || tile->isHidden())
                continue;
            ++tiles;
            tile->SetColor(CSkinButton::kColorBkOut, CMenuPageDlg::kSelectionColor);
            // The picture sits above the caption, inside the border: its
            // pixels that stand out from the highlight.
            const QImage shot = tile->grab(QRect(0, 0, tile->width(), 40)).toImage();
            int ink = 0;
            for (int y = 3; y < shot.height(); ++y)
                for (int x = 3; x < shot.width() - 3; ++x) {
                    const QColor c = shot.pixelColor(x, y);
                    ink += std::abs(c.red() - highlight.red()) + std::abs(c.green() - highlight.green()) +
                               std::abs(c.blue() - highlight.blue()) >
                           90;
                }
            EXPECT_GE(ink, 40) << tile->text().toStdString() << ": the picture melts into the highlight";
        }
    }
    EXPECT_GE(tiles, 20);
}
