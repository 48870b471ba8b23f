#pragma once
// Which rows the ADSL line-parameter window and report show for the line
// state. ADSL2 lines report no channel: their channel row shows the line
// status and the status row goes.
#include <QString>

#include <cstdint>

// True for standard code 1 or 2 with the line mode "--" (the line never
// trained), or a line mode whose first five characters are "ADSL2" (case
// and blanks count).
bool UsesAdsl2Layout(std::int32_t adslStandCode, const QString& lineMode);
// The same for the current record (TQv4730_setinnfo, TLine_basic_analysis).
bool UsesAdsl2Layout();
