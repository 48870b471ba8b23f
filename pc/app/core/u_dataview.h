#pragma once
// The current-record view: the one record being shown, held in the display
// records of u_display_records.h. The record browser clears the view, loads
// the record into it and then opens the detail window, which reads it.
#include "u_display_records.h"

#include <QString>

class TDataView {
  public:
    // Empties every display record before a record is loaded, so that nothing
    // of an earlier record shows with the new one. Only the model name and the
    // machine type of TPublicInfo stay.
    void ClearCurrentRecord();
    // The browser hands the model name over; the view keeps nothing of it.
    void SetModelName(const QString& modelName);
};

// The one view, made on first use.
TDataView& GetDataView();

// Empties the 61 shared texts and sets their count to 0.
void ClearShareData();

// Blank-separated hex pairs as one run of digits: "68 0A 0B" -> "680A0B".
// Takes the trimmed text two characters at a time, trimming each pair.
QString CompactHexText(const QString& hexText);
