// Figure 7: the handheld's set-up pages, each opened from its menu in the
// program's own main dialog over the simulated board on the real clock: the
// first time after start-up (every hardware object fresh: no FPGA image, no
// DSP program) and again after Home. Timed from the menu choice until the
// page has painted. The yardstick is a set-up page of the same dialog that
// activates no engine. Beside each figure: what the UI thread slept through
// in the hardware set-up's own waits, and the synthesizer words and DSP
// commands that cost them.
#include "bench_report.h"

#include "CMainDlg.h"
#include "CTestFunctionManager.h"
#include "CTesterApp.h"
#include "app_files.h"
#include "app_home.h"
#include "board_setup.h"
#include "clock.h"
#include "globals.h"
#include "hw_instances.h"
#include "module_registry.h"
#include "program_modules.h"
#include "shell_gpio.h"
#include "simulated_board.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <atomic>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

// The real clock, counting what the UI thread sleeps through.
class SleepCountingClock final : public qv::RealClock {
  public:
    void sleepFor(Ms duration) override
    {
        const qint64 start = monotonicMs();
        RealClock::sleepFor(duration);
        if (std::this_thread::get_id() == ui_)
            sleptMs_ += monotonicMs() - start;
    }
    qint64 slept() const { return sleptMs_.load(); }

  private:
    std::thread::id ui_ = std::this_thread::get_id();
    std::atomic<qint64> sleptMs_{0};
};

SleepCountingClock* g_clock = nullptr;

enum class Menu { Main, Sub, Net };

struct Step {
    Menu menu;
    int code;
};

struct PageRow {
    const char* bench;
    const char* label;
    std::vector<Step> path; // the menus on the way, then the page's own choice
};

const std::vector<PageRow>& Pages()
{
    static const std::vector<PageRow> rows{
        {"BM_OpenTermination", "termination", {{Menu::Main, 1}, {Menu::Sub, 9}}},
        {"BM_OpenMonitoring", "monitoring", {{Menu::Main, 1}, {Menu::Sub, 10}}},
        {"BM_OpenThrough", "through", {{Menu::Main, 1}, {Menu::Sub, 11}}},
        {"BM_OpenLoopDelay", "loop delay", {{Menu::Main, 1}, {Menu::Sub, 12}, {Menu::Sub, 17}}},
        {"BM_OpenAps", "APS", {{Menu::Main, 1}, {Menu::Sub, 12}, {Menu::Sub, 18}}},
        {"BM_OpenVfChannels", "VF channels", {{Menu::Main, 1}, {Menu::Sub, 13}, {Menu::Sub, 27}}},
        {"BM_OpenListenSpeak", "listen/speak", {{Menu::Main, 1}, {Menu::Sub, 13}, {Menu::Sub, 28}}},
        {"BM_OpenPulse", "pulse mask", {{Menu::Main, 1}, {Menu::Sub, 14}}},
        {"BM_OpenJitter", "jitter", {{Menu::Main, 1}, {Menu::Sub, 15}}},
        {"BM_OpenLevel", "level", {{Menu::Main, 1}, {Menu::Sub, 16}}},
        {"BM_OpenDatacom", "datacom", {{Menu::Main, 2}}},
        {"BM_OpenConverter", "converter", {{Menu::Main, 29}, {Menu::Main, 4}}},
        {"BM_OpenDropInsert", "drop and insert", {{Menu::Main, 29}, {Menu::Main, 5}}},
        {"BM_OpenG703", "G.703", {{Menu::Main, 6}}},
        {"BM_OpenDdnPing", "DDN ping", {{Menu::Main, 3}, {Menu::Net, 26}}},
        {"BM_OpenPing", "ping", {{Menu::Main, 3}, {Menu::Net, 25}}},
    };
    return rows;
}
// The yardstick: the ping set-up page, which activates no engine.
constexpr const char* kYardstick = "BM_OpenPing";
constexpr double kGoalMs = 300;

struct Opening {
    double ms = 0;
    double sleptMs = 0;
    double synthWords = 0;
    double dspCommands = 0;
};

// The program from its start-up on: its board (Board.ini's simulated one),
// test system and main dialog, with the dialog's own timers stopped.
class Program {
  public:
    Program()
    {
        QString error;
        board_ = OpenBoardFromSettings(&error);
        sim_ = dynamic_cast<qv::SimulatedBoard*>(board_.get());
        if (!sim_) {
            error_ = "no simulated board: " + error.toStdString();
            return;
        }
        qv::setBoard(board_.get());
        ResetHardwareInstances(); // made afresh on this board, as at start-up
        SetupGpio(*board_);
        StartTestSystem(modules_);
        main_ = std::make_unique<CMainDlg>();
        main_->SetModuleRegistry(&modules_);
        SetMainWnd(main_.get());
        main_->show();
        main_->StopTimers();
        QCoreApplication::processEvents();
    }
    ~Program()
    {
        if (main_)
            CTestFunctionManager::GetInstance().DeactivateAll();
        main_.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SetMainWnd(nullptr);
        ResetHardwareInstances();
        qv::setBoard(nullptr);
    }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    const std::string& error() const { return error_; }

    // Walks the menus to the page and times the last choice until the page
    // has painted; false when no page opened.
    bool open(const PageRow& row, Opening& o)
    {
        for (std::size_t i = 0; i + 1 < row.path.size(); ++i)
            select(row.path[i]);
        QCoreApplication::processEvents();
        const HhDialog* before = main_->CurrentPage();
        sim_->clearTrace();
        const qint64 slept = g_clock->slept();
        QElapsedTimer t;
        t.start();
        select(row.path.back());
        QCoreApplication::processEvents();
        o.ms = static_cast<double>(t.nsecsElapsed()) / 1e6;
        o.sleptMs = static_cast<double>(g_clock->slept() - slept);
        o.synthWords = static_cast<double>(sim_->eventsOf<qv::SynthWord>().size());
        o.dspCommands = static_cast<double>(sim_->eventsOf<qv::DspCommand>().size());
        if (main_->CurrentPage() == before) {
            error_ = std::string(row.label) + ": no page opened";
            return false;
        }
        return true;
    }

    // Home without the leave check's question: back to the main menu, the
    // engine deactivated.
    void home()
    {
        main_->SetSetupIndex(CMainDlg::kNoModule);
        main_->OnHome();
        QCoreApplication::processEvents();
    }

  private:
    void select(const Step& s)
    {
        switch (s.menu) {
        case Menu::Main:
            main_->OnMenuSelect(s.code);
            break;
        case Menu::Sub:
            main_->OnSubMenuSelect(s.code);
            break;
        case Menu::Net:
            main_->OnNetMenuSelect(s.code);
            break;
        }
    }

    std::unique_ptr<qv::Board> board_;
    qv::SimulatedBoard* sim_ = nullptr;
    ModuleRegistry modules_;
    std::unique_ptr<CMainDlg> main_;
    std::string error_;
};

void BM_Open(benchmark::State& state, const PageRow* row)
{
    Opening first, again;
    for (auto _ : state) {
        Program program;
        bool ok = program.error().empty() && program.open(*row, first);
        if (ok) {
            program.home();
            ok = program.open(*row, again);
        }
        if (!ok) {
            state.SkipWithError(program.error().c_str());
            return;
        }
        state.SetIterationTime(first.ms / 1e3);
    }
    state.counters["again_ms"] = again.ms;
    state.counters["first_slept_ms"] = first.sleptMs;
    state.counters["again_slept_ms"] = again.sleptMs;
    state.counters["synth_words"] = again.synthWords;
    state.counters["dsp_commands"] = again.dspCommands;
}

void Print(const bench::Results& r)
{
    std::printf("Figure 7: the handheld's set-up pages from their menus, first after start-up and again, "
                "beside a page without an engine\n");
    const double yard = r.Ms(kYardstick);
    if (yard < 0) {
        bench::PrintNote("not measured: " + r.Error(kYardstick));
        return;
    }
    double slowest = -1;
    std::string slowestLabel;
    for (const PageRow& row : Pages()) {
        if (row.bench == std::string(kYardstick))
            continue;
        const double first = r.Ms(row.bench);
        if (first < 0) {
            bench::PrintNote(std::string(row.label) + " not measured: " + r.Error(row.bench));
            continue;
        }
        const double again = r.Counter(row.bench, "again_ms");
        bench::PrintFigure(std::string("  ") + row.label + ", first open", first, yard, "ms");
        bench::PrintNote(bench::Format(
            "again %.0f ms; the set-up's own waits: %.0f ms first, %.0f ms again (%.0f synthesizer words, "
            "%.0f DSP commands)",
            again, r.Counter(row.bench, "first_slept_ms"), r.Counter(row.bench, "again_slept_ms"),
            r.Counter(row.bench, "synth_words"), r.Counter(row.bench, "dsp_commands")));
        for (const double ms : {first, again})
            if (ms > slowest) {
                slowest = ms;
                slowestLabel = row.label;
            }
    }
    if (slowest < 0)
        return;
    bench::PrintFigure("  slowest: " + slowestLabel, slowest, yard, "ms",
                       bench::Verdict(slowest <= kGoalMs, "every page within 300 ms"));
    bench::PrintNote(
        "The waits are the hardware set-up's own, on the UI thread before the page is made: 58 ms "
        "per synthesizer word (three 1 ms phases a bit, 10 ms after the word), 1 ms of DSP "
        "interrupt per command, 100 ms after a DSP program download.");
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QTemporaryDir home;
    qv::setAppHome(home.path());
    SleepCountingClock clock;
    g_clock = &clock;
    qv::setClock(&clock);
    g_deviceVariant = 0;
    RegisterAppMessages();
    QString error;
    const bool installed = InstallMissingFiles(&error);
    const std::string installError = error.toStdString();
    const auto enlist = [&] {
        for (const PageRow& row : Pages())
            benchmark::RegisterBenchmark(row.bench,
                                         [&, r = &row](benchmark::State& s) {
                                             if (!installed) {
                                                 s.SkipWithError(installError.c_str());
                                                 return;
                                             }
                                             BM_Open(s, r);
                                         })
                ->UseManualTime()
                ->Iterations(1)
                ->Repetitions(bench::Repetitions(5))
                ->ReportAggregatesOnly(true)
                ->Unit(benchmark::kMillisecond);
    };
    const int status = bench::Run(argc, argv, enlist, Print);
    qv::setClock(nullptr);
    return status;
}
