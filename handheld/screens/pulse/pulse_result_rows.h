#pragma once
// What the pulse mask test's screens show, without their windows: the
// interface choice against the two stored settings, the graph page's verdict
// and polarity texts, and the table page's nine rows.
#include "result_rows.h"

#include <QString>

#include <cstdint>

// Display index of the interface: 0 unbalanced, 1 balanced, 2 and 3 the
// monitoring input on an unbalanced or a balanced line. LineInterface1 gives
// it, except that monitoring with LineInterface2 = 1 is 3.
int PulseInterfaceIndex(std::uint8_t lineInterface1, std::uint8_t lineInterface2);
// The text of an index; empty outside 0 to 3.
QString PulseInterfaceText(int index);
// "-Ve" for 0, "+Ve" for 1; empty for any other.
QString PulsePolarityText(int polarity);
// The verdict's text; empty above 7.
QString PulseVerdictText(std::uint8_t verdict);

// The two texts over the graph. Both are empty until the first refresh; a
// verdict or polarity without a text leaves its text as it was.
class PulseGraphTexts {
  public:
    void Show(std::uint8_t verdict, std::uint8_t polarity);
    const QString& Verdict() const { return verdict_; }
    const QString& Polarity() const { return polarity_; }

  private:
    QString verdict_;
    QString polarity_;
};

// The measurement as the table shows it: the ratios as fractions of the
// template (1.0 = 100 %), times in ns, overshoots in percent, the level in dB
// and the peak in volts.
struct PulseValues {
    float widthRatio = 0;
    float amplitudeRatio = 0;
    std::uint16_t width = 0;
    std::uint16_t riseTime = 0;
    std::uint16_t fallTime = 0;
    float overshoot = 0;
    float undershoot = 0;
    float levelDb = 0;
    float levelVolts = 0;
};

// Label and value of the nine rows; every value reads "0" until shown.
class PulseTableRows : public ResultTable {
  public:
    PulseTableRows();
    void Show(const PulseValues& v);
};
