#pragma once
// The shape of the marks received on E1 line A against the 2048 kbit/s pulse
// template: one FPGA capture of 2048 samples, one positive and one negative
// mark found and normalised to 100 points (128 = 0 V, +100 = nominal mark),
// then the verdict, widths, edges, overshoots, peak voltage and level. One
// analysis in the program; the pulse test and the level test share its
// buffers, so Measure and MeasureLevels exclude each other.
#include <array>
#include <cstdint>
#include <mutex>

class QString;

class CPulseAnalysis {
  public:
    using Wave = std::array<std::uint16_t, 100>;
    static constexpr int kSamples = 2048;

    // Verdict codes.
    enum : std::uint8_t {
        kCleared = 0,
        kPass = 1,
        kNoPulse = 2,
        kOutsideMask = 3,
        kInProgress = 4,
        kFailMask = 5,
        kFailWidth = 6,
        kFailAmplitude = 7
    };

    static CPulseAnalysis& GetInstance();
    CPulseAnalysis();
    virtual ~CPulseAnalysis() = default;
    CPulseAnalysis(const CPulseAnalysis&) = delete;
    CPulseAnalysis& operator=(const CPulseAnalysis&) = delete;

    void Measure();
    void MeasureLevels(std::uint16_t& positivePeak, std::uint16_t& negativePeak,
                       std::uint16_t& factor);
    void ClearCaptures();
    void Reset();
    int SaveResult(const QString& name);
    int LoadResult(const QString& name);

    void SetPolarity(std::uint8_t p) { polarity_ = p; }
    std::uint8_t GetPolarity() const { return polarity_; }
    void SetMaskResult(std::uint8_t code) { maskResult_ = code; }
    std::uint8_t GetMaskResult() const { return maskResult_; }
    std::uint8_t GetWidthRatio() const { return widthRatio_; }
    std::uint8_t GetAmplitudeRatio() const { return amplitudeRatio_; }
    std::uint16_t GetPulseVp() const { return pulseVp_; }
    float GetPulseDb() const { return pulseDb_; }
    std::uint16_t GetWidthNegative() const { return widthNegative_; }
    std::uint16_t GetWidthPulse() const { return widthPulse_; }
    std::uint16_t GetRisingEdge() const { return risingEdge_; }
    std::uint16_t GetFallingEdge() const { return fallingEdge_; }
    std::uint16_t GetOverShoot() const { return overShoot_; }
    std::uint16_t GetUnderShoot() const { return underShoot_; }
    void GetWaveform(std::uint16_t* destination) const;
    std::uint8_t GetPass() const { return pass_; }
    std::uint8_t GetCaptureCounts() const { return counts_; }
    // Attempts the last Measure took.
    int GetAttempts() const { return attempts_; }

    // The steps of a measurement, public so that each can be checked alone.
    void BuildMasks();
    const Wave& UpperMask() const { return upper_; }
    const Wave& LowerMask() const { return lower_; }
    std::array<std::uint16_t, kSamples>& Samples() { return samples_; }
    Wave& Working() { return w_; }
    Wave& AveragePositive() { return avgP_; }
    Wave& AverageNegative() { return avgN_; }
    void SetCaptureCounts(std::uint8_t counts) { counts_ = counts; }
    void SetPass(std::uint8_t pass) { pass_ = pass; }
    void SetScale(int k, int f, double d)
    {
        k_ = k;
        f_ = f;
        d_ = d;
    }

    void ScanPositive(int k);
    void ScanNegative(int k);
    void ScanPositiveWide(int k);
    void ScanNegativeWide(int k);
    int SelectWaveform();
    int ShapesPlausible() const;
    int FitsMask(const Wave& v) const;
    static void ShiftRight(Wave& v);
    static void ShiftLeft(Wave& v);
    int AlignToMask(int shifts);
    void CentreInMask();
    int Evaluate(bool final);
    int RiseTime() const;
    int FallTime() const;
    std::uint16_t PulseWidth(int polarity) const;
    std::uint16_t PeakVoltage(const Wave& p) const;
    static std::uint8_t CentreLevel(const Wave& p);
    static std::uint8_t Amplitude(const Wave& p);
    static std::uint8_t Baseline(const Wave& p);
    static std::uint8_t HalfLevel(const Wave& p);

  protected:
    // One FPGA capture into the sample buffer.
    virtual void CaptureSamples();

  private:
    enum class Edge { Rising, Falling };
    void ReadImpedance();
    bool FindEdge(Edge edge, int centre, int halfWindow, int pass, int& found) const;
    void Scan(bool positive, bool wide, int k);
    static int InterpolateCrossing(Edge edge, int i, const Wave& p, int h);
    static int Crossing(Edge edge, const Wave& p, int from, int to, int h);
    int EdgeTime(Edge edge) const;
    bool HasCapture(int polarity) const;

    std::mutex busy_;
    std::array<std::uint16_t, kSamples> samples_{};
    Wave p_{}, n_{}, avgP_{}, avgN_{}, w_{}, final_{}, upper_{}, lower_{};

    std::uint8_t counts_ = 0;
    std::uint8_t pass_ = 0;
    std::uint16_t positiveEdge_ = 0;
    std::uint16_t negativeEdge_ = 0;
    std::uint8_t polarity_ = 0;
    Wave waveform_{};
    std::uint8_t widthRatio_ = 0;
    std::uint8_t amplitudeRatio_ = 0;
    std::uint8_t maskResult_ = 0;
    std::uint16_t pulseVp_ = 0;
    float pulseDb_ = 0;
    std::uint16_t widthNegative_ = 0;
    std::uint16_t widthPulse_ = 0;
    std::uint16_t risingEdge_ = 0;
    std::uint16_t fallingEdge_ = 0;
    std::uint16_t overShoot_ = 0;
    std::uint16_t underShoot_ = 0;

    int k_ = 153;
    int f_ = 237;
    double d_ = 474.0;
    int attempts_ = 0;
};
