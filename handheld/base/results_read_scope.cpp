/*
 * Each scope locks one program-wide recursive mutex for its lifetime, and a per-thread depth count
 * lets Held answer for the calling thread.
 */
#include "results_read_scope.h"

namespace {

std::recursive_mutex& resultsLock()
{
    static std::recursive_mutex lock;
    return lock;
}

thread_local int t_depth = 0;

} // namespace

ResultsReadScope::ResultsReadScope() : lock_(resultsLock())
{
    ++t_depth;
}

ResultsReadScope::~ResultsReadScope()
{
    --t_depth;
}

bool ResultsReadScope::Held()
{
    return t_depth > 0;
}
