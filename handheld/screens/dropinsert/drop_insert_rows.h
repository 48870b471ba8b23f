#pragma once
// The drop/insert error page without its window: one row per error kind that
// the frame structure has (code; FAS when framed; CRC-4 and E-bit with CRC-4),
// each with its whole 64-bit count and its average ratio.
#include "result_rows.h"

class CBaseAnalysis;

class DropInsertErrorRows : public ResultTable {
  public:
    // frameType: 0 unframed, 1 PCM30, 2 PCM30CRC, 3 PCM31CRC, 4 PCM31; any
    // other has the code row only. The ratio cells stay empty until Show.
    explicit DropInsertErrorRows(int frameType);
    // Reads the analysis under its own read lock.
    void Show(CBaseAnalysis& analysis);
};
