#pragma once
// "Beside the program": the folder where a program keeps its files. By default
// the folder of the binary, or the one named by --home DIR.
#include <QString>
#include <QStringList>

namespace qv {

// Folder of the program's files, without a trailing separator.
QString appHome();
void setAppHome(const QString& dir);
// Takes "--home DIR" (or "--home=DIR") out of the arguments when present and
// makes DIR the home (created when missing); otherwise the binary's folder.
// Returns false with a reason when DIR cannot be used.
bool initAppHome(QStringList& args, QString* error = nullptr);
// appHome() + "/" + relative.
QString homePath(const QString& relative);
// Copies every file of a resource folder (":/pc/home") and of its sub-folders
// into the home folder (same relative paths)
// unless a file of that name is already there. False with a plain reason when
// a file could not be written.
bool installMissingFiles(const QString& resourceDir, QString* error = nullptr);
// The same from any folder into any other.
bool installMissingFiles(const QString& sourceDir, const QString& targetDir, QString* error = nullptr);

} // namespace qv
