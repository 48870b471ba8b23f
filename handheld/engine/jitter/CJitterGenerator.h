#pragma once
// The FPGA's sinusoidal jitter generator: the requested frequency and
// amplitude become a table of phase steps (1/96 UI for N bit periods each)
// that the FPGA plays out over and over, registers 0x803-0x807. The clamps
// keep an amplitude and frequency pair inside what the generator can make on
// an HDB3 (mask A) or AMI (mask B) line.
#include <array>
#include <cstdint>

// One table as the generator builds it.
struct JitterTable {
    static constexpr int kCapacity = 1025;
    int divider = 0;      // N, bit periods per entry
    double entries = 0;   // w, entries in one jitter period
    int periods = 0;      // g, jitter periods in the table
    int length = 0;       // L
    double generated = 0; // B, Hz
    std::array<std::int32_t, kCapacity> steps{};
};

// The table for frequency f (> 0) and amplitude a (UI peak-to-peak); the
// steps sum to 96 x length.
JitterTable BuildJitterTable(double f, double a);

class CJitterGenerator {
  public:
    static constexpr double kLineRate = 2048000.0;
    static constexpr int kNoJitterStep = 96;

    static CJitterGenerator& GetInstance();
    virtual ~CJitterGenerator() = default;
    CJitterGenerator(const CJitterGenerator&) = delete;
    CJitterGenerator& operator=(const CJitterGenerator&) = delete;

    void SetFrequency(double f);
    // Output wanted only above 0.00001 UI.
    void SetAmplitude(double a);
    double GetFrequency() const { return frequency_; }
    double GetAmplitude() const { return amplitude_; }
    // The stored values only, no register written (settings of a stored result).
    void SetFrequencyValue(double f) { frequency_ = f; }
    void SetAmplitudeValue(double a) { amplitude_ = a; }
    void SetOn(int flag) { on_ = flag; }
    int IsOn() const { return on_; }
    // Output off; the settings stay for the next Apply.
    void SwitchOff();
    // Output per the on flag; when on, the table is built and written. A
    // frequency of 0 or less switches the output off instead.
    void Apply();

    // Limit the stored amplitude for a new frequency, or the stored frequency
    // for a new amplitude: 0 when the stored value was lowered, else 1.
    int ClampAmplitudeMaskA(double f);
    int ClampAmplitudeMaskB(double f);
    int ClampFrequencyMaskA(double a);
    int ClampFrequencyMaskB(double a);

    // The last table written.
    int GetTableLength() const { return length_; }
    int GetDivider() const { return divider_; }
    const std::array<std::int32_t, JitterTable::kCapacity>& GetTable() const { return table_; }

  private:
    CJitterGenerator() = default;

    double frequency_ = 2000.0;
    double amplitude_ = 0.0;
    int on_ = 1;
    int length_ = 0;
    int divider_ = 0;
    std::array<std::int32_t, JitterTable::kCapacity> table_{};
};
