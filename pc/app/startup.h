#pragma once
// QuorvanePro's start-up sequence: language, formats, single instance, splash,
// main window and the other long-lived windows, then the message loop.
#include <functional>
#include <vector>

// The windows created after the main window, each followed by its run of
// splash-bar steps (first..last, pause in ms before each step).
struct AutoCreateStep {
    const char* name;
    std::function<void()> create;
    int first;
    int last;
    int pauseMs;
};

std::vector<AutoCreateStep> AutoCreateSteps();

// The link settings of config.ini the program starts with: the model (so that
// the record browser lists that model's records before any connection), the
// protocol width and the brand.
void ReadStartupConfig();

// Runs the program; returns its exit status.
int RunQuorvanePro(int argc, char** argv);
