/*
 * Decides whether the ADSL2 row layout applies, from a standard code and line mode, or from the
 * current record's globals.
 */
#include "adsl_layout.h"

#include "u_display_records.h"

bool UsesAdsl2Layout(std::int32_t adslStandCode, const QString& lineMode)
{
    const bool untrainedAdsl2 = (adslStandCode == 1 || adslStandCode == 2) && lineMode == QLatin1String("--");
    return untrainedAdsl2 || lineMode.startsWith(QLatin1String("ADSL2"));
}

bool UsesAdsl2Layout()
{
    return UsesAdsl2Layout(TQv4730_setinnfo.adsl_stand_code, TLine_basic_analysis.line_mode);
}
