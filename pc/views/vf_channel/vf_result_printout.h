#pragma once
// The text printout of the VF-channel result window: the lines, the file it
// goes to in the program's home folder and the viewer it opens in.
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <vector>

namespace vf_result {

// One shown item: its name and its value lines (sent, received, verdict).
struct PrintItem {
    QString name;
    std::vector<std::array<QString, 3>> rows;
};

// The caption, an empty line, then per item a title line, a line holding a
// carriage return, the heading, the value lines and another carriage-return
// line. The heading is Chinese under "simple_chinese", else English.
QStringList PrintoutLines(const QString& caption, const std::vector<PrintItem>& items,
                          const QString& descKey);

// "Result" + record number + ".txt", the number stripped of separators, "..",
// ":" and control characters so that the file stays in the home folder.
QString PrintoutFileName(const QString& recordNumber);

// Writes the lines as UTF-8, each ending in a line feed, whole or not at all.
// False with the reason when the file could not be written.
bool WritePrintout(const QString& path, const QStringList& lines, QString* error);

// Opens a written printout in the desktop's viewer; tests put a recorder in
// its place. An empty opener restores the desktop's.
using PrintoutOpener = std::function<bool(const QString& path)>;
void SetPrintoutOpener(PrintoutOpener opener);
bool OpenPrintout(const QString& path);

} // namespace vf_result
