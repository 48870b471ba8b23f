/*
 * Turns the board's trace entries into readable text and offers lookups over a trace. Each entry
 * type has its own operator<<. The TraceEntry overload dispatches to them through std::visit, and
 * describe prints one indented entry per line. mailboxText gives a DSP command in a compact letter
 * form instead.
 */
#include "sim_trace.h"

#include <cstdio>
#include <ostream>
#include <sstream>

namespace qv {

namespace {

// Prints uppercase hex with a 0x prefix, zero-padded to digits; a wider value keeps all its
// digits, so hex(0xB03, 2) gives "0xB03". Callers that want bare digits drop the prefix with
// substr(2).
std::string hex(std::uint32_t value, int digits)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%0*X", digits, value);
    return text;
}

} // namespace

// Port index 0 is letter A, so port 1 pin 7 gives "GPB7".
std::string pinName(Pin pin)
{
    return "GP" + std::string(1, static_cast<char>('A' + pin.port)) + std::to_string(pin.pin);
}

std::int64_t entryTimeMs(const TraceEntry& entry)
{
    // Works for any alternative of the variant, since each one carries atMs.
    return std::visit([](const auto& e) { return e.atMs; }, entry);
}

std::vector<PinChange> changesOf(const std::vector<TraceEntry>& trace, Pin pin)
{
    std::vector<PinChange> out;
    for (const PinChange& c : entriesOf<PinChange>(trace))
        if (c.pin == pin)
            out.push_back(c);
    return out;
}

std::ostream& operator<<(std::ostream& out, const BusWrite& w)
{
    // Page values are bytes and print as two digits; values in the other blocks are 32-bit
    // registers and print as eight.
    return out << busBlockName(w.block) << ' ' << hex(w.offset, 3) << " <- "
               << hex(w.value, w.block == BusBlock::Page ? 2 : 8) << " at " << w.atMs << " ms";
}

std::ostream& operator<<(std::ostream& out, const PinChange& c)
{
    return out << "pin " << pinName(c.pin) << " = " << (c.level ? 1 : 0) << " at " << c.atMs << " ms";
}

std::ostream& operator<<(std::ostream& out, const SerialPair& p)
{
    return out << "serial device register " << int(p.reg) << " <- " << hex(p.value, 2) << " at " << p.atMs
               << " ms";
}

std::ostream& operator<<(std::ostream& out, const IicMessage& m)
{
    out << "iic " << hex(m.address, 2) << ':';
    // Only the first count bytes are printed, as bare hex pairs.
    for (std::uint8_t i = 0; i < m.count; ++i)
        out << ' ' << hex(m.bytes[i], 2).substr(2);
    if (!m.acknowledged)
        out << " (no acknowledge)";
    return out << " at " << m.atMs << " ms";
}

const char* dspFaultName(DspFault fault)
{
    switch (fault) {
    case DspFault::LowByteAlone:
        return "low byte without its high byte";
    case DspFault::StrobeMidWord:
        return "strobe with a high byte waiting";
    case DspFault::StrobeMidPayload:
        return "strobe before the payload was written";
    }
    // Reached only for a value outside the named faults.
    return "?";
}

std::ostream& operator<<(std::ostream& out, const DspCommand& c)
{
    out << "dsp command " << c.kind << " device " << int(c.device) << ':';
    for (std::uint16_t w : c.words)
        out << ' ' << hex(w, 4).substr(2);
    if (!c.results.empty()) {
        out << " ->";
        for (std::uint8_t r : c.results)
            out << ' ' << hex(r, 2).substr(2);
    }
    return out << " at " << c.atMs << " ms";
}

std::ostream& operator<<(std::ostream& out, const DspProtocolError& e)
{
    return out << "dsp protocol error: " << dspFaultName(e.fault) << " (" << hex(e.offset, 3) << ") at "
               << e.atMs << " ms";
}

std::ostream& operator<<(std::ostream& out, const DspDownload& d)
{
    return out << "dsp download of program " << d.program << ": " << d.codeWords << " words at "
               << hex(d.codeAddress, 4) << ", " << d.tailWords << " at " << hex(d.tailAddress, 4)
               << ", entry " << hex(d.entry, 4) << " at " << d.atMs << " ms";
}

std::ostream& operator<<(std::ostream& out, const FpgaLoad& l)
{
    return out << "fpga load of image " << l.image << ": " << l.bits << " bits, DONE " << (l.done ? 1 : 0)
               << " at " << l.atMs << " ms";
}

std::ostream& operator<<(std::ostream& out, const SynthWord& w)
{
    return out << "synthesizer word " << hex(w.word, 4) << " (frequency word " << w.frequencyWord << ") at "
               << w.atMs << " ms";
}

std::ostream& operator<<(std::ostream& out, const TraceEntry& e)
{
    std::visit([&out](const auto& v) { out << v; }, e);
    return out;
}

std::string describe(const std::vector<TraceEntry>& trace)
{
    std::ostringstream out;
    for (const TraceEntry& e : trace)
        out << "  " << e << '\n';
    return out.str();
}

std::string mailboxText(const DspCommand& c)
{
    static const char kKinds[] = {'W', 'R', 'O', 'A'};
    // Kinds 0 to 3 print as W, R, O and A; any higher kind prints as K and its number, so kind 5
    // gives "K5".
    if (c.kind >= 4)
        return "K" + std::to_string(c.kind);
    std::string s(1, kKinds[c.kind]);
    s += std::to_string(c.device);
    for (std::uint16_t w : c.words) {
        char item[16];
        // Kind 1 lists only the low byte of each word in decimal. Other kinds add the high byte in
        // two hex digits, so the word 0x1A05 prints as " 5=1A".
        if (c.kind == 1)
            std::snprintf(item, sizeof item, " %u", w & 0xFFu);
        else
            std::snprintf(item, sizeof item, " %u=%02X", w & 0xFFu, w >> 8);
        s += item;
    }
    return s;
}

} // namespace qv
