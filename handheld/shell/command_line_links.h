#pragma once
// The PC links that the command line asks for (--tcp-port, --serial). They
// start once the main dialog runs, as the identity they report to the PC is
// read when it initialises; each says on the standard output where it serves.
// A link that cannot start is reported on the standard error and ends the
// program.
#include "shell_options.h"

// Arranges for the links to start once the main dialog's loop runs; nothing
// when the options ask for none.
void StartCommandLineLinksWhenReady(const ShellOptions& options);
// A link of the command line could not start (the program then ends with 2).
bool CommandLineLinksFailed();
