/*
 * Runs the registered Google Benchmark cases through a console reporter that also keeps, for each
 * benchmark name, its median (or lone run's) real time in milliseconds, its counters and any
 * error, and offers small helpers for printing figures. Run first strips --quick into the
 * file-level flag and only then calls enlist, so benchmarks registered there can size themselves
 * with Quick, Repetitions and MinTime. Google Benchmark then parses the remaining arguments and
 * runs everything with the keeping reporter, and the filled Results goes to print. The Results
 * object lives only until Run returns.
 */
#include "bench_report.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <limits>
#include <vector>

namespace bench {
namespace {

// Set only by Run, before enlist and before any benchmark runs; read by Quick, Repetitions and
// MinTime.
bool g_quick = false;

// Keeps the median of each benchmark (or its one run when there is only one)
// while the console shows the runs as usual.
class KeepingReporter : public benchmark::ConsoleReporter {
  public:
    explicit KeepingReporter(Results& results) : ConsoleReporter(OO_Tabular), results_(results) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        // The console table prints unchanged first; keeping is done afterwards.
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const std::string name = run.run_name.function_name;
            // A failed run is kept only as an error, so its ms stays -1 and Ms reports it as not
            // run.
            if (run.error_occurred) {
                results_.KeepError(name, run.error_message);
                continue;
            }
            // With repetitions, each run is reported as aggregates such as mean, median and
            // stddev, and only the median is kept. A run without repetitions is kept as it is.
            // Iteration runs of a repeated benchmark are skipped.
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
            if (!median && !single)
                continue;
            std::map<std::string, double> counters;
            for (const auto& [key, counter] : run.counters)
                counters[key] = counter.value;
            // The adjusted time is in run.time_unit. Dividing by that unit's multiplier gives
            // seconds, and multiplying by 1e3 gives milliseconds: 250 in microseconds gives 250 /
            // 1e6 * 1e3 = 0.25 ms.
            const double ms =
                run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e3;
            results_.Keep(name, ms, counters);
        }
    }

  private:
    Results& results_;
};

} // namespace

bool Quick()
{
    return g_quick;
}

int Repetitions(int normal)
{
    return g_quick ? 1 : normal;
}

const Results::Kept* Results::Find(const std::string& name) const
{
    const auto it = kept_.find(name);
    return it == kept_.end() ? nullptr : &it->second;
}

double Results::Ms(const std::string& name) const
{
    const Kept* k = Find(name);
    // -1 is the "did not run" mark that PrintFigure prints as not measured.
    return k ? k->ms : -1;
}

double Results::Counter(const std::string& name, const std::string& counter) const
{
    const Kept* k = Find(name);
    if (!k)
        return std::numeric_limits<double>::quiet_NaN();
    const auto it = k->counters.find(counter);
    return it == k->counters.end() ? std::numeric_limits<double>::quiet_NaN() : it->second;
}

std::string Results::Error(const std::string& name) const
{
    const Kept* k = Find(name);
    // An unknown name gives "did not run"; a name kept without an error gives an empty string.
    return k ? k->error : std::string("did not run");
}

void Results::Keep(const std::string& name, double ms, const std::map<std::string, double>& counters)
{
    // operator[] creates the entry when it is new. error is left untouched, so an earlier
    // KeepError for the same name survives.
    Kept& k = kept_[name];
    k.ms = ms;
    k.counters = counters;
}

void Results::KeepError(const std::string& name, const std::string& error)
{
    kept_[name].error = error;
}

double MinTime()
{
    return g_quick ? 0.01 : 0.5;
}

int Run(int argc, char** argv, const std::function<void()>& enlist,
        const std::function<void(const Results&)>& print)
{
    // args holds pointers into argv without "--quick". Google Benchmark's Initialize may shrink n
    // and reorder args as it consumes its own flags.
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i) {
        if (std::strcmp(argv[i], "--quick") == 0)
            g_quick = true;
        else
            args.push_back(argv[i]);
    }
    int n = static_cast<int>(args.size());
    enlist();
    benchmark::Initialize(&n, args.data());
    // Exit code 2 when arguments remain that neither this code nor Google Benchmark recognised.
    if (benchmark::ReportUnrecognizedArguments(n, args.data()))
        return 2;
    Results results;
    KeepingReporter reporter(results);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::printf("\n");
    print(results);
    std::fflush(stdout);
    return 0;
}

void PrintFigure(const std::string& label, double value, double yardstick, const std::string& unit,
                 const std::string& verdict)
{
    // A negative value is Ms's "did not run", and a yardstick of zero or less has no ratio.
    if (value < 0 || yardstick <= 0) {
        std::printf("%-44s %s\n", label.c_str(), "not measured");
        return;
    }
    // The ratio is value over yardstick, so 120 ms against 60 ms prints 2.00.
    std::printf("%-44s %10.3f %-3s  yardstick %10.3f %-3s  ratio %6.2f  %s\n", label.c_str(), value,
                unit.c_str(), yardstick, unit.c_str(), value / yardstick, verdict.c_str());
}

std::string Verdict(bool met, const std::string& goal)
{
    return (met ? "goal met: " : "goal MISSED: ") + goal;
}

std::string Format(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    va_list again;
    va_copy(again, args);
    // The first call, given a null buffer, only measures the length; it consumes args, hence the
    // va_copy for the second call.
    const int n = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    // For Format("%d", 42), n is 2, and the second call writes "42" plus its terminator into size
    // + 1 bytes, which std::string's buffer holds. A negative n gives an empty string.
    std::string out(n > 0 ? static_cast<std::size_t>(n) : 0, '\0');
    if (n > 0)
        std::vsnprintf(out.data(), out.size() + 1, format, again);
    va_end(again);
    return out;
}

void PrintNote(const std::string& text)
{
    std::printf("    %s\n", text.c_str());
}

} // namespace bench
