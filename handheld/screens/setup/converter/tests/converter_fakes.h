/*
 * Plays the converter engine for the page tests: each getter returns a public field that a test
 * presets, and each setter stores its value and then logs one text line naming the call and its
 * arguments. Tests then compare the engine's calls list with the calls they expect, in order.
 * Getters log nothing. GetSlotCounts can fill an empty map without adding a log entry.
 */
#pragma once
// The converter engine as its setting pages see it: settings kept in memory,
// every setter call recorded in order.
#include "converter_settings_port.h"
#include "terminal_fakes.h"

#include <bit>

class FakeConverter final : public FakeLine<ConverterSettingsPort> {
  public:
    std::uint8_t txType = 1, rxType = 8, dteDce = 0;
    // The two timeslot maps, two words each: words[0..1] are map 1 and words[2..3] are map 2.
    // Timeslot t is bit t%16 of word t/16, so 0x0002 is timeslot 1 and timeslot 20 is bit 4
    // (0x0010) of the second word.
    std::uint16_t words[4] = {0x0002, 0, 0x0002, 0};
    // speedN 1 is what the keypad is offered as its initial text.
    std::uint8_t txClkMode = 0, txClkEdge = 0, rxClkMode = 0, rxClkEdge = 0, speedN = 1, octet = 0;
    std::uint8_t pattern = 0, polarity = 0, errorMode = 2, errorRatio = 0;
    std::uint32_t userWord = 0;

    std::uint8_t GetTxType() override { return txType; }
    std::uint8_t GetRxType() override { return rxType; }
    std::uint8_t GetDTEDCEMode() override { return dteDce; }
    void GetSlots(std::uint16_t masks[4]) override { std::copy(words, words + 4, masks); }
    void SetSlots(const std::uint16_t masks[4]) override
    {
        std::copy(masks, masks + 4, words);
        // Upper-case, four-digit hex, so timeslots 3 and 20 in map 2 log as
        // SetSlots(0002,0000,0008,0010).
        log(QString::asprintf("SetSlots(%04X,%04X,%04X,%04X)", masks[0], masks[1], masks[2], masks[3]));
    }
    // As the engine does: an empty map gets timeslot 1, not a call of the page's.
    void GetSlotCounts(std::uint8_t* map1, std::uint8_t* map2) override
    {
        // Each count is the number of set bits over the map's two words, so words 0x0006 and
        // 0x0002 give 2+1 = 3.
        if ((words[0] | words[1]) == 0)
            words[0] = 0x0002;
        if ((words[2] | words[3]) == 0)
            words[2] = 0x0002;
        *map1 = static_cast<std::uint8_t>(std::popcount(words[0]) + std::popcount(words[1]));
        *map2 = static_cast<std::uint8_t>(std::popcount(words[2]) + std::popcount(words[3]));
    }
    std::uint8_t GetTxClkMode() override { return txClkMode; }
    void SetTxClkMode(std::uint8_t v) override { txClkMode = v, log(call("SetTxClkMode", v)); }
    std::uint8_t GetTxClkEdge() override { return txClkEdge; }
    void SetTxClkEdge(std::uint8_t v) override { txClkEdge = v, log(call("SetTxClkEdge", v)); }
    std::uint8_t GetRxClkMode() override { return rxClkMode; }
    void SetRxClkMode(std::uint8_t v) override { rxClkMode = v, log(call("SetRxClkMode", v)); }
    std::uint8_t GetRxClkEdge() override { return rxClkEdge; }
    void SetRxClkEdge(std::uint8_t v) override { rxClkEdge = v, log(call("SetRxClkEdge", v)); }
    std::uint8_t GetSpeedN() override { return speedN; }
    void SetSpeedN(std::uint8_t v) override { speedN = v, log(call("SetSpeedN", v)); }
    std::uint8_t GetOctet() override { return octet; }
    void SetOctet(std::uint8_t v) override { octet = v, log(call("SetOctet", v)); }
    std::uint8_t GetPattern() override { return pattern; }
    std::uint32_t GetPattern16bit() override { return userWord; }
    void SetPattern(std::uint8_t code, std::uint32_t word) override
    {
        pattern = code;
        userWord = word;
        // The code is logged in decimal and the word in lower-case hex without padding, as in
        // SetPattern(8,0x1a2b).
        log(QString::asprintf("SetPattern(%d,0x%x)", code, word));
    }
    std::uint8_t GetPolarity() override { return polarity; }
    void SetPolarity(std::uint8_t v) override { polarity = v, log(call("SetPolarity", v)); }
    std::uint8_t GetErrorMode() override { return errorMode; }
    void SetErrorMode(std::uint8_t v) override { errorMode = v, log(call("SetErrorMode", v)); }
    std::uint8_t GetErrorRatio() override { return errorRatio; }
    void SetErrorRatio(std::uint8_t v) override { errorRatio = v, log(call("SetErrorRatio", v)); }
};
