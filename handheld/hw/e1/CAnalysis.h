#pragma once
// The one interface through which a test engine drives its per-second
// analyses: reset at test start, one step per test second, the stop, save and
// load with a stored result under its record name.
#include <QString>

class CAnalysis {
  public:
    virtual ~CAnalysis() = default;
    // One test second.
    virtual void OnSecond() = 0;
    // All results back to their start values.
    virtual void Reset() = 0;
    // Writes the results under the record name: 1 written, 0 not (the engine
    // then rolls the record back).
    virtual int Save(QString name) = 0;
    // Reads the results stored under the record name.
    virtual void Load(QString name) = 0;
    // The test stopped (no further second follows); most analyses keep what
    // they hold.
    virtual void OnStop() {}
};
