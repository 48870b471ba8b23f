#pragma once
// TReport_Trait: the report of the PCM / VF-channel tester (machine-type codes
// 17 and 100) on template pages. Function codes 0-7 give the channel pages:
// the settings texts the result window left in TShareData, then every tested
// channel item with the chart pictures that window saved (each deleted once
// placed). Function code 8 gives the E1 page: settings, time-slot map, error
// kinds, G.821, signal and alarm seconds. It reads TShareData and
// TStr_4710_result.
#include "public_report.h"

namespace qv::reports {

class TReport_Trait : public TPublicReport {
  public:
    explicit TReport_Trait(TCell* cell) : TPublicReport(cell) {}

    void WriteBody(int machineType, int functionCode) override;

    // Function codes 0-7.
    void WriteChannelPages(int functionCode);
    void WriteE1Page();

    // "0 1 2 ... 31 ": each slot number followed by one blank.
    static QString SlotNumberText();
    // The marks under the slot numbers; empty for a text of fewer than 32
    // characters. Slot 16 is "S" under the frames with signalling (0, 1).
    static QString SlotMarkText(const QString& slotText, int frame);
    // "1" characters among the first 32; 0 for a shorter text.
    static int CountSlots(const QString& slotText);

  private:
    // Slots first..last of TShareData, six to a row, in the value font.
    void WriteSettingSlots(int first, int last);
    void WriteValueZone(const QString& text, int zone);
    // Section title, sub-title and kind title with their restyles.
    void WriteSectionTitleRestyled(const QString& text);
    void WriteSubTitleRestyled(const QString& text, double size);
    // Merges columns first..36 of the row cursor's row; the row ends.
    void EndRowMerged(int firstCol);
    // Columns a..b (0: the last) of the row cursor's row, the text at a.
    void WriteLabelSpan(int first, int last, const QString& text);

    // Channel items.
    void WriteLevelBlock(const QString& title, const QString& values, const QString& frequency);
    void WriteNoiseBlock(const QString& title, const QString& values);
    void WriteGroupDelayRow(const QString& title, const QString& values);
    // The rest of the page's body one empty block, then a new page.
    void BreakPage();
    // Starts a new page when `rows` rows from the row cursor would reach the footer row.
    void EnsureRows(int rows);
    void PlacePicture(const char* fileName, bool pageCheck);
    // Sign-off block at the foot of the page (a new page when it does not fit).
    void ClosePages();

    // E1 page.
    void WriteErrorBlock(int kind);
    void WriteAlarmRows();
};

} // namespace qv::reports

using qv::reports::TReport_Trait;
