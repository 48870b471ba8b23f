/*
 * Test doubles for the slot frame analysis and the slot measurements. Each override logs a
 * SlotCall through the shared RecordingCalls base, then returns the public field a test has
 * filled. A test sets the fields, drives a dialog or model, and compares the log. Each entry also
 * records whether ResultsReadScope was held at the moment of the call, so tests can check which
 * reads happen inside the scope. actions() drops the polled Get and Is reads and leaves the
 * commands in the order they were made.
 */
#pragma once
// A frame analysis and a capture that hold what a test sets and record every
// call the timeslot dialogs make, in order, with whether the results read
// scope was held.
#include "results_read_scope.h"
#include "slot_sources.h"

#include <string>
#include <vector>

// Compared with the defaulted ==, so all three fields count: a brace list that gives only a name
// and value expects inScope to be false.
struct SlotCall {
    std::string what;
    int value = 0;
    bool inScope = false;
    friend bool operator==(const SlotCall&, const SlotCall&) = default;
};

class RecordingCalls {
  public:
    // Recorded from const getters too.
    mutable std::vector<SlotCall> calls;
    // const so that the const getters can log; the scope flag is sampled at the moment of the
    // call, not when the log is inspected.
    void note(std::string what, int value = 0) const
    {
        calls.push_back({std::move(what), value, ResultsReadScope::Held()});
    }
    // Calls other than reads (the getters are polled once a second).
    std::vector<SlotCall> actions() const
    {
        std::vector<SlotCall> out;
        for (const SlotCall& c : calls)
            if (c.what.rfind("Get", 0) != 0 && c.what.rfind("Is", 0) != 0)
                out.push_back(c);
        return out;
    }
    int count(const std::string& what) const
    {
        int n = 0;
        // Counts exact name matches over reads and actions alike, so a test can also count polled
        // getters such as GetSlotStates.
        for (const SlotCall& c : calls)
            n += c.what == what;
        return n;
    }
};

class RecordingFrameAnalysis final : public SlotFrameAnalysis, public RecordingCalls {
  public:
    SlotStates states{};
    bool pcm31 = false;
    bool crc4 = false;
    std::uint8_t fas = 0;
    std::uint8_t nfas = 0;
    CrcFrameWords crcWords{};
    std::uint8_t mfas = 0;
    std::uint8_t nmfas = 0;
    AbcdNibbles abcd{};
    Ts16Bytes ts16{};
    std::uint8_t listenByte = 0;
    // Starts at 4, not 0, so a test that needs a silent start must set it explicitly.
    int volume = 4;

    SlotStates GetSlotStates() const override
    {
        note("GetSlotStates");
        return states;
    }
    bool IsPcm31Framing() const override
    {
        note("IsPcm31Framing");
        return pcm31;
    }
    bool IsCrc4Framing() const override
    {
        note("IsCrc4Framing");
        return crc4;
    }
    std::uint8_t GetFasWord() const override
    {
        note("GetFasWord");
        return fas;
    }
    std::uint8_t GetNfasWord() const override
    {
        note("GetNfasWord");
        return nfas;
    }
    CrcFrameWords GetCrcFrameWords() const override
    {
        note("GetCrcFrameWords");
        return crcWords;
    }
    std::uint8_t GetMfasNibble() const override
    {
        note("GetMfasNibble");
        return mfas;
    }
    std::uint8_t GetMfasSpareNibble() const override
    {
        note("GetMfasSpareNibble");
        return nmfas;
    }
    AbcdNibbles GetAbcdNibbles() const override
    {
        note("GetAbcdNibbles");
        return abcd;
    }
    Ts16Bytes GetTs16Bytes() const override
    {
        note("GetTs16Bytes");
        return ts16;
    }
    void SetListenSlot(int slot) override { note("SetListenSlot", slot); }
    void RequestListenProgramming() override { note("RequestListenProgramming"); }
    std::uint8_t GetListenByte() const override
    {
        note("GetListenByte");
        return listenByte;
    }
    int GetVolume() const override
    {
        note("GetVolume");
        return volume;
    }
    void SetVolume(int level) override
    {
        note("SetVolume", level);
        // SetVolume is the only setter that also stores its value. A later GetVolume, and so the
        // next monitor built on this analysis, sees the last level set. The listen slot and the
        // speaker are only logged.
        volume = level;
    }
    // Logged as 1 or 0 so that expected lists can state the speaker as an int value.
    void SetSpeakerOn(bool on) override { note("SetSpeakerOn", on ? 1 : 0); }
};

class RecordingMeasurements final : public SlotMeasurements, public RecordingCalls {
  public:
    float level = 0.0f;
    std::uint16_t toneHz = 0;
    float toneLevel = 0.0f;

    void StartCapture() override { note("StartCapture"); }
    void StopCapture() override { note("StopCapture"); }
    float GetLevel() const override
    {
        note("GetLevel");
        return level;
    }
    std::uint16_t GetToneFrequency() const override
    {
        note("GetToneFrequency");
        return toneHz;
    }
    float GetToneLevel() const override
    {
        note("GetToneLevel");
        return toneLevel;
    }
};
