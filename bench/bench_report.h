#pragma once
// What every benchmark program shares: the --quick switch, and a run of the
// registered benchmarks whose medians are kept, so that the program can print
// its figures beside their yardsticks and the ratio of the two.
#include <benchmark/benchmark.h>

#include <functional>
#include <map>
#include <string>

namespace bench {

// True when the program was started with --quick: one run of each benchmark,
// on small sizes (a check that everything still runs, not a measurement).
bool Quick();
// Repetitions of a measured benchmark: several (a median), one when quick.
int Repetitions(int normal);
// The least time Google Benchmark spends on a short benchmark, in seconds.
double MinTime();

class Results {
  public:
    // The median real time of the benchmark registered under this name, in
    // milliseconds; a negative value when it did not run.
    double Ms(const std::string& name) const;
    // The median of one of its counters; NaN when there is none.
    double Counter(const std::string& name, const std::string& counter) const;
    // An error that stopped it, empty when none.
    std::string Error(const std::string& name) const;

    void Keep(const std::string& name, double ms, const std::map<std::string, double>& counters);
    void KeepError(const std::string& name, const std::string& error);

  private:
    struct Kept {
        double ms = -1;
        std::map<std::string, double> counters;
        std::string error;
    };
    const Kept* Find(const std::string& name) const;
    std::map<std::string, Kept> kept_;
};

// Reads --quick from argv, calls `enlist` to register the benchmarks (so that
// their sizes and repetitions may follow Quick()), runs them (the other
// arguments as Google Benchmark takes them), then hands their medians to
// `print`. Returns the exit code.
int Run(int argc, char** argv, const std::function<void()>& enlist,
        const std::function<void(const Results&)>& print);

// One line of a figure: a label, a value, its yardstick and the ratio of the
// two, with the goal's verdict when there is one ("" for none).
void PrintFigure(const std::string& label, double value, double yardstick, const std::string& unit,
                 const std::string& verdict = {});
// "met" or "MISSED" for a condition, for PrintFigure.
std::string Verdict(bool met, const std::string& goal);
// A line of free text under a figure (an explanation, a breakdown).
void PrintNote(const std::string& text);
// printf into a string of any length.
std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));

} // namespace bench
