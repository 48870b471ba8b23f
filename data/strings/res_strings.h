#pragma once
// The desktop program's string table by id: the resource texts that windows
// and reports put into captions at run time. One table for the whole program;
// its texts are translation sources like any tr() text, so the English module
// covers them (context "ResString").
#include <QString>

namespace qv {

// The text of the id in the current language; empty for an id not in the table.
QString ResString(int id);
// The built-in (untranslated) text; nullptr for an id not in the table.
const char* ResStringSource(int id);

} // namespace qv
