/*
 * Adapts the program's singletons to the SlotMeasurements and SlotFrameAnalysis interfaces.
 * LiveMeasurements sends capture and level calls to the timeslot data store and tone calls to the
 * VF channel analysis. LiveFrameAnalysis sends each call to whatever frame analysis its instance
 * function returns at that moment, converting between the interface's int, bool and array types
 * and the underlying byte-sized ones. The factory functions hand out function-local statics, made
 * on first use: one measurements object, and one analysis adapter per line.
 */
#include "slot_sources.h"

#include "CFrameAnalysis.h"
#include "CTimeslotData.h"
#include "CVfChannelAnalysis.h"

namespace {

class LiveMeasurements final : public SlotMeasurements {
  public:
    void StartCapture() override { CTimeslotData::GetInstance().StartCapture(); }
    void StopCapture() override { CTimeslotData::GetInstance().StopCapture(); }
    float GetLevel() const override { return CTimeslotData::GetInstance().GetLevel(); }
    // The tone received, not the one sent.
    std::uint16_t GetToneFrequency() const override { return CVfChannelAnalysis::GetInstance().GetRxFreq(); }
    float GetToneLevel() const override { return CVfChannelAnalysis::GetInstance().GetRxLevel(); }
};

// Value-initialises the array, so entries the callee does not write stay 0. The callee then fills
// it through the raw pointer and must write no more than the array's size.
template <class Array, class Read> Array readInto(Read read)
{
    Array values{};
    read(values.data());
    return values;
}

class LiveFrameAnalysis final : public SlotFrameAnalysis {
  public:
    explicit LiveFrameAnalysis(CFrameAnalysis& (*instance)()) : instance_(instance) {}
    SlotStates GetSlotStates() const override
    {
        // Slot states come from a static that takes the analysis object, unlike the member getters
        // around it.
        return readInto<SlotStates>([this](std::uint8_t* s) { CFrameAnalysis::GetSlotStates(a(), s); });
    }
    // The analysis reports its framing flags as numbers; any nonzero value counts as true.
    bool IsPcm31Framing() const override { return a().IsPcm31Framing() != 0; }
    bool IsCrc4Framing() const override { return a().IsCrc4Framing() != 0; }
    std::uint8_t GetFasWord() const override { return a().GetFasWord(); }
    std::uint8_t GetNfasWord() const override { return a().GetNfasWord(); }
    CrcFrameWords GetCrcFrameWords() const override
    {
        return readInto<CrcFrameWords>([this](std::uint8_t* w) { a().GetCrcFrameWords(w); });
    }
    std::uint8_t GetMfasNibble() const override { return a().GetMfasNibble(); }
    std::uint8_t GetMfasSpareNibble() const override { return a().GetMfasSpareNibble(); }
    AbcdNibbles GetAbcdNibbles() const override
    {
        return readInto<AbcdNibbles>([this](std::uint8_t* n) { a().GetAbcdNibbles(n); });
    }
    Ts16Bytes GetTs16Bytes() const override
    {
        return readInto<Ts16Bytes>([this](std::uint8_t* b) { a().GetTs16Bytes(b); });
    }
    // The slot is narrowed to a byte, which holds the 0-31 range the interface allows.
    void SetListenSlot(int slot) override { a().SetListenSlot(static_cast<std::uint8_t>(slot)); }
    void RequestListenProgramming() override { a().RequestListenProgramming(); }
    std::uint8_t GetListenByte() const override { return a().GetListenByte(); }
    int GetVolume() const override { return a().GetVolume(); }
    // Narrowed to a byte as well; the interface's 0-7 range fits.
    void SetVolume(int level) override { a().SetVolume(static_cast<std::uint8_t>(level)); }
    // The bool becomes the 1 or 0 the analysis takes.
    void SetSpeakerOn(bool on) override { a().SetSpeakerOn(on ? 1 : 0); }

  private:
    // Looked up at each call: the hardware objects are made afresh after a reset.
    CFrameAnalysis& a() const { return instance_(); }
    // The getter for line A's or line B's analysis; a() calls it each time instead of keeping a
    // reference.
    CFrameAnalysis& (*instance_)();
};

} // namespace

SlotMeasurements& LiveSlotMeasurements()
{
    static LiveMeasurements live;
    return live;
}

SlotFrameAnalysis& LiveSlotFrameAnalysis(int line)
{
    static LiveFrameAnalysis lineA(&CFrameAnalysis::GetInstance1);
    static LiveFrameAnalysis lineB(&CFrameAnalysis::GetInstance2);
    // Any line other than 0 gets line B.
    return line == 0 ? static_cast<SlotFrameAnalysis&>(lineA) : lineB;
}
