#pragma once
// The network test console: one text for the whole process that the ping
// and trace-route engines print into and their result page shows. Appending,
// trimming and copying are each one step under one mutex.
#include <QString>

// format is printf-style 8-bit (UTF-8) text; appends the formatted text.
// Returns the characters formatted, 0 (nothing appended) when the format is
// no valid text.
int NetPrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));
// format is a wide printf-style text (%ls wide strings, %s 8-bit strings);
// appends "\r\n" and the formatted text, so every piece starts a new line.
// Returns the characters formatted.
int NetWprintf(const wchar_t* format, ...);
// The console after trimming: past kNetConsoleTrimAt characters it keeps only
// its last kNetConsoleKeep.
QString NetConsoleSnapshot();
// Empties the console (each engine's first step).
void NetConsoleClear();

inline constexpr int kNetConsoleTrimAt = 5000;
inline constexpr int kNetConsoleKeep = 2000;
