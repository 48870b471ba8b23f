// Figure 5: start-up of each program to its first window and to its main
// window, offscreen, beside a bare Qt Widgets program. Each program starts
// on a folder that an earlier start already filled, as on every start after
// the first; a small probe loaded into it says when a window is exposed.
#include "bench_report.h"
#include "handheld_process.h"

#include "startup.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>
#include <string>

namespace {

struct Program {
    const char* bench;
    QString path;
    QStringList args;
    QByteArray mainWindow; // how the probe describes the main window: class (title, ...
    // The single-instance lock that a normal exit removes; the probe ends the
    // program at once, so the bench removes it, as every start after a normal
    // exit finds none (a start after a crash takes a stale lock over).
    QString lockFile;
};

struct Timing {
    double firstMs = -1;
    double mainMs = -1;
    std::string error;
};

// Starts the program and waits (bounded) until its main window is exposed.
Timing StartOnce(const Program& p)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(QV_WINDOW_PROBE));
    env.insert(QStringLiteral("QV_PROBE_UNTIL"), QString::fromLatin1(p.mainWindow));
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::MergedChannels);
    Timing t;
    QByteArray output;
    QElapsedTimer clock;
    clock.start();
    process.start(p.path, p.args);
    while (clock.elapsed() < 60000 && t.mainMs < 0) {
        if (!process.waitForReadyRead(50) && process.state() == QProcess::NotRunning)
            break;
        const double now = clock.nsecsElapsed() / 1e6;
        output += process.readAll();
        if (t.firstMs < 0 && output.contains("qv-window-probe: exposed "))
            t.firstMs = now;
        if (output.contains("qv-window-probe: exposed " + p.mainWindow))
            t.mainMs = now;
    }
    if (t.mainMs < 0)
        t.error = "no main window within the bound: " + output.toStdString();
    process.kill();
    process.waitForFinished(10000);
    if (!p.lockFile.isEmpty())
        QFile::remove(p.lockFile);
    return t;
}

void BM_Start(benchmark::State& state, const Program* p)
{
    Timing t;
    for (auto _ : state) {
        t = StartOnce(*p);
        if (!t.error.empty()) {
            state.SkipWithError(t.error.c_str());
            return;
        }
        state.SetIterationTime(t.mainMs / 1e3);
    }
    state.counters["first_ms"] = t.firstMs;
}

struct Homes {
    QTemporaryDir dir;
    Program desktop, handheld, bare;
    std::string error;
};

std::unique_ptr<Homes> g_homes; // removed at the end of main

Homes& TheHomes()
{
    if (!g_homes) {
        g_homes = std::make_unique<Homes>();
        Homes* homes = g_homes.get();
        const QString root = homes->dir.path();
        const QString off = QStringLiteral("-platform");
        homes->desktop = {"BM_StartQuorvanePro",
                          QStringLiteral(QV_QUORVANEPRO),
                          {QStringLiteral("--home"), root + QStringLiteral("/pc")},
                          "Tfrm_main (",
                          root + QStringLiteral("/pc/QuorvanePro.lock")};
        homes->handheld = {
            "BM_StartVyrk7340",
            QStringLiteral(QV_VYRK7340),
            {QStringLiteral("--home"), root + QStringLiteral("/hh"), off, QStringLiteral("offscreen")},
            "QDialog (VYRK-7340,",
            {}};
        homes->bare = {"BM_StartBareQt", QStringLiteral(QV_BARE_QT), {}, "QWidget (", {}};
        QString error;
        if (!e2e::MakeHandheldHome(root + QStringLiteral("/hh"), 0, &error, 1))
            homes->error = error.toStdString();
        // The first start fills each folder; it is not measured.
        for (const Program* p : {&homes->desktop, &homes->handheld})
            if (homes->error.empty())
                homes->error = StartOnce(*p).error;
    }
    return *g_homes;
}

// VYRK-7340's pause on its splash (device variant 0, the fixture's).
constexpr int kHandheldSplashPauseMs = 1000;

int SplashPausesMs()
{
    int ms = 0;
    for (const AutoCreateStep& step : AutoCreateSteps())
        ms += (step.last - step.first + 1) * step.pauseMs;
    return ms;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const auto enlist = [] {
        Homes& h = TheHomes();
        for (const Program* p : {&h.bare, &h.desktop, &h.handheld})
            benchmark::RegisterBenchmark(p->bench,
                                         [p](benchmark::State& s) {
                                             if (!TheHomes().error.empty()) {
                                                 s.SkipWithError(TheHomes().error.c_str());
                                                 return;
                                             }
                                             BM_Start(s, p);
                                         })
                ->UseManualTime()
                ->Iterations(1)
                ->Repetitions(bench::Repetitions(7))
                ->ReportAggregatesOnly(true)
                ->Unit(benchmark::kMillisecond);
    };
    const int status = bench::Run(argc, argv, enlist, [](const bench::Results& r) {
        const double bare = r.Ms("BM_StartBareQt");
        std::printf("Figure 5: start-up to the first window, offscreen, beside a bare Qt Widgets program\n");
        if (bare < 0) {
            bench::PrintNote("not measured: " + r.Error("BM_StartBareQt"));
            return;
        }
        // The pauses each program's own start sequence takes before its main window.
        struct Line {
            const char* bench;
            const char* label;
            double pauseMs;
        };
        for (const Line& l : {Line{"BM_StartQuorvanePro", "QuorvanePro", double(SplashPausesMs())},
                              Line{"BM_StartVyrk7340", "VYRK-7340", double(kHandheldSplashPauseMs)}}) {
            const double main = r.Ms(l.bench);
            if (main < 0) {
                bench::PrintNote(std::string(l.label) + " not measured: " + r.Error(l.bench));
                continue;
            }
            const double first = r.Counter(l.bench, "first_ms");
            bench::PrintFigure(std::string("  ") + l.label + ", first window", first, bare, "ms",
                               bench::Verdict(first <= 2 * bare, "within 2x the bare Qt program"));
            bench::PrintFigure(std::string("  ") + l.label + ", main window", main, bare, "ms");
            bench::PrintFigure(std::string("  ") + l.label + ", main window less its pauses",
                               main - l.pauseMs, bare, "ms");
        }
        std::string line;
        line = bench::Format(
            "QuorvanePro's first window is its splash; its start sequence then pauses %d ms in steps "
            "on the splash bar before the main window. VYRK-7340 shows its splash, then sleeps %d ms on "
            "the UI thread; the window system exposes the splash only from the event loop, after that pause.",
            SplashPausesMs(), kHandheldSplashPauseMs);
        bench::PrintNote(line);
    });
    g_homes.reset();
    return status;
}
