#pragma once
// The results read scope: one program-wide lock that every per-second engine
// step holds (status monitor, test timer, each channel's), so that a screen
// reading the analyses inside it sees one whole second, never a total torn
// between two. A result window takes it once per refresh around all its
// pages, a view around its own refresh; inside, values are only copied and
// formatted; the save of a running test ("~lowbat") reads its analyses inside
// it too. Never start or stop an engine inside it: stopping waits for a tick
// in progress, and that tick waits for this lock.
#include <mutex>

class ResultsReadScope {
  public:
    ResultsReadScope();
    ~ResultsReadScope();
    ResultsReadScope(const ResultsReadScope&) = delete;
    ResultsReadScope& operator=(const ResultsReadScope&) = delete;

    // The calling thread is inside a scope (for checks and tests).
    static bool Held();

  private:
    // Recursive: a view refreshed from inside a window's refresh nests.
    std::unique_lock<std::recursive_mutex> lock_;
};
