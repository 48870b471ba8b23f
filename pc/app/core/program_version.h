#pragma once
// The program file's version and the way the splash and the About box show it.
#include <QString>

// The program file's version, a.b.c.d.
QString ProgramFileVersion();
// "V a.c (Build d)" of a four-part version a.b.c.d (the second number is not
// shown); empty when the text is not such a version.
QString VersionLabelText(const QString& fileVersion);
