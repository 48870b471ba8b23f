#pragma once
// TReport5610: the one-page report of an optical power meter record: the
// settings block, then per wavelength the power, its verdict and the three
// thresholds, by the same rules the detail window applies to RayResult.
#include "public_report.h"

namespace qv::reports {

class TReport5610 : public TPublicReport {
  public:
    explicit TReport5610(TCell* cell) : TPublicReport(cell) {}

    // Both codes are ignored: every record gets the same page.
    void WriteBody(int machineType, int functionCode) override;
    void WriteOpticalPage();
};

} // namespace qv::reports

using qv::reports::TReport5610;
