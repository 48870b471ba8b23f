/*
 * Judges telecontrol frames given as hex-digit text for the CDT, IEC 60870-5-101 and -102, SC1801,
 * East China 101 and n4f protocols. The helpers in the anonymous namespace compute check bytes and
 * return optional bools or verdict codes; the TBWZFX members pick a helper by protocol and view
 * and turn its answer into a bool, a verdict code or a text from VerdictTexts. HexText positions
 * count from 1 for both characters and bytes, and a find result of 0 is taken as an absent mark.
 * GetBWZFX hands every caller the same engine.
 */
#include "bwzfx.h"

#include "hex_text.h"

#include <algorithm>
#include <cstdint>

using namespace qv::tc;

namespace {

// Checks inside the engine answer true, false, or nothing when a byte they
// read is no hex number; the public operations map nothing to invalid (or false).
using Check = std::optional<bool>;

int verdictOf(Check check)
{
    if (!check)
        return VerdictInvalid;
    return *check ? VerdictCorrect : VerdictError;
}

// Walks the bytes of a trimmed text while more than two characters remain;
// what is left (trimmed) is the check byte, read as a number. Nothing when a
// byte or the check is no hex number.
template <class Step> std::optional<std::uint32_t> walkBytes(std::string_view text, Step step)
{
    const HexText t(Trimmed(text));
    std::size_t pos = 1;
    // The condition counts the characters left from pos; e.g. for AABBCC, AA and BB are stepped
    // and CC is the check, and for AABBC the check is C alone.
    for (; t.size() - (pos - 1) > 2; pos += 2) {
        const auto b = t.byte((pos + 1) / 2);
        if (!b)
            return std::nullopt;
        step(*b);
    }
    return ParseHex(Trimmed(t.copy(pos, t.size())));
}

// CRC over every byte but the last through CdtCrcTable, kept to 8 bits; the check byte must be its
// ones' complement, so a CRC of 3C needs the check C3.
Check cdtWordGood(std::string_view word)
{
    std::uint32_t crc = 0;
    const auto check =
        walkBytes(word, [&crc](std::uint32_t b) { crc = CdtCrcTable[(crc ^ b) & 0xFF] & 0xFF; });
    if (!check)
        return std::nullopt;
    return (*check & 0xFF) == (~crc & 0xFF);
}

// IEC 60870-5 FT1.2 check sum: all bytes but the last, modulo 256.
Check sumGood(std::string_view text)
{
    std::uint32_t sum = 0;
    // E.g. bytes 01 02 FF followed by 02: 1 + 2 + 255 = 258, which is 2 modulo 256, so the check
    // matches.
    const auto check = walkBytes(text, [&sum](std::uint32_t b) { sum = (sum + b) & 0xFF; });
    if (!check)
        return std::nullopt;
    return sum == *check;
}

// XOR of every byte but the last, and the check byte must be its complement: bytes 0F F0 give FF,
// so the check must be 00.
Check sc1801XorGood(std::string_view frame)
{
    std::uint32_t x = 0;
    const auto check = walkBytes(frame, [&x](std::uint32_t b) { x ^= b; });
    if (!check)
        return std::nullopt;
    return (~x & 0xFF) == *check;
}

// Compares the info text with the word count read from the control text at (5, 2), at 12
// characters per word. With a count of 3, 36 characters give 0, 30 give 1 (too short) and 40 give
// 38 (expected plus 2).
std::optional<int> cdtInfoState(std::string_view control, std::string_view info)
{
    const auto n = HexText(control).number(5, 2);
    if (!n)
        return std::nullopt;
    const int expected = 12 * static_cast<int>(*n);
    const int actual = static_cast<int>(Trimmed(info).size());
    if (actual == expected)
        return 0;
    return actual < expected ? 1 : expected + 2;
}

// Steps 2 and 3 of the fixed frame 10 C A CS 16: the end mark exactly 8
// characters after the start mark, then CS = C + A modulo 256.
int fixedFrameSteps(std::string_view frame)
{
    const HexText f(frame);
    const std::size_t start = f.find(MarkFixed), end = f.find(MarkEnd);
    // With the start mark at character 1 the end mark must begin at character 9; e.g. C = 53 and A
    // = 01 need CS = 54.
    if (start == 0 || end == 0 || end != start + 8)
        return VerdictInvalid;
    const auto c = f.byte(2), a = f.byte(3), cs = f.byte(4);
    if (!c || !a || !cs)
        return VerdictInvalid;
    return (*c + *a) % 256 == *cs ? VerdictCorrect : VerdictError;
}

int fixedFrameVerdict(std::string_view frame)
{
    // The length is taken untrimmed, so only a text of exactly ten characters, five bytes, reaches
    // the steps.
    return frame.size() == 10 ? fixedFrameSteps(frame) : VerdictInvalid;
}

// 68 L L 68, 2L characters of user data, CS, 16. The repeated length is not
// compared; characters after the end byte are ignored. A wrong sum is judged
// before the end byte.
int variableFrameVerdict(std::string_view frame)
{
    const HexText f(frame);
    // The mark must sit at characters 1-2 and again at 7-8, and the length L is byte 2. For L = 3
    // the data is 6 characters, the frame needs at least 18, the sum covers characters 9-16 with
    // the check as its last byte, and the end mark is read at 17-18.
    if (f.copy(1, 2) != MarkVariable || f.copy(7, 2) != MarkVariable)
        return VerdictInvalid;
    const auto length = f.byte(2);
    if (!length)
        return VerdictInvalid;
    const std::size_t data = 2 * static_cast<std::size_t>(*length);
    if (f.size() < 8 + data + 4)
        return VerdictInvalid;
    const int sum = verdictOf(sumGood(f.copy(9, data + 2)));
    if (sum != VerdictCorrect)
        return sum;
    return f.copy(11 + data, 2) == MarkEnd ? VerdictCorrect : VerdictInvalid;
}

int iec101Verdict(std::string_view frame)
{
    // Frames are split by length: 8 or fewer characters are invalid, 9 or 10 go to the fixed-frame
    // check (which accepts only 10), longer ones to the variable-frame check.
    if (frame.size() <= 8)
        return VerdictInvalid;
    if (frame.size() <= 10)
        return fixedFrameVerdict(frame);
    return variableFrameVerdict(frame);
}

std::optional<int> sc1801Length(std::string_view frame)
{
    // The length field read at (5, 4) of the trimmed frame becomes a character count: a value of 3
    // gives 2 × 3 + 10 = 16.
    const auto v = HexText(Trimmed(frame)).number(5, 4);
    if (!v)
        return std::nullopt;
    return 2 * static_cast<int>(*v) + 10;
}

int sc1801Verdict(std::string_view frame)
{
    if (frame.size() < 10)
        return VerdictInvalid;
    const auto length = sc1801Length(frame);
    // A frame longer than the computed length still passes here, and the XOR then covers all of
    // its bytes but the last.
    if (!length || frame.size() < static_cast<std::size_t>(*length))
        return VerdictInvalid;
    return verdictOf(sc1801XorGood(frame));
}

int iec102Verdict(std::string_view frame)
{
    const HexText f(frame);
    const std::size_t start = f.find(MarkVariable);
    // A variable frame needs the start mark found and repeated six characters later; the length L
    // is read as byte 2 wherever the mark was found. The frame must then be exactly 2L + 12
    // characters and end with the end mark, and the sum covers 2L + 2 characters from character 9,
    // the data plus its check.
    if (start != 0 && f.copy(start + 6, 2) == MarkVariable) {
        const auto length = f.byte(2);
        if (!length)
            return VerdictInvalid;
        const std::size_t data = 2 * static_cast<std::size_t>(*length);
        if (f.size() != data + 12 || f.last(2) != MarkEnd)
            return VerdictInvalid;
        return verdictOf(sumGood(f.copy(9, f.size() - 10)));
    }
    // Fixed frame 10 C A1 A2 CS 16.
    if (f.size() != 12)
        return VerdictInvalid;
    const std::size_t fixed = f.find(MarkFixed), end = f.find(MarkEnd);
    if (fixed == 0 || end == 0 || end != fixed + 10)
        return VerdictInvalid;
    const auto c = f.byte(2), a1 = f.byte(3), a2 = f.byte(4), cs = f.byte(5);
    if (!c || !a1 || !a2 || !cs)
        return VerdictInvalid;
    return (*c + *a1 + *a2) % 256 == *cs ? VerdictCorrect : VerdictError;
}

std::optional<std::uint16_t> crc16Of(std::string_view frame)
{
    const std::string_view trimmed = Trimmed(frame);
    // The last four characters, the CRC itself, are left out; a text shorter than four leaves
    // nothing and gives 0. Only whole bytes are taken, so an odd trailing character is ignored,
    // and each byte enters the 16-bit CRC high byte first through Crc16Table.
    const HexText t(trimmed.substr(0, trimmed.size() - std::min<std::size_t>(4, trimmed.size())));
    std::uint32_t crc = 0;
    for (std::size_t k = 1; 2 * k <= t.size(); ++k) {
        const auto b = t.byte(k);
        if (!b)
            return std::nullopt;
        crc = ((crc << 8) ^ Crc16Table[((crc >> 8) ^ *b) & 0xFF]) & 0xFFFF;
    }
    return static_cast<std::uint16_t>(crc);
}

int n4fVerdict(std::string_view frame)
{
    const HexText f(Trimmed(frame));
    if (f.size() <= 5)
        return VerdictInvalid;
    // The type is byte 2: 06 and 15 must be exactly 6 characters, 05 and 1A are checked as whole
    // CDT words of 8 and 10 characters, and any other type takes its length L from byte 3 and must
    // be 2L + 10 characters ending in a CRC.
    const std::string_view type = f.copy(3, 2);
    if (type == "06" || type == "15")
        return f.size() == 6 ? VerdictCorrect : VerdictInvalid;
    if (type == "05")
        return f.size() == 8 ? verdictOf(cdtWordGood(f.text())) : VerdictInvalid;
    if (type == "1A")
        return f.size() == 10 ? verdictOf(cdtWordGood(f.text())) : VerdictInvalid;
    const auto length = f.byte(3);
    if (!length || f.size() != 2 * static_cast<std::size_t>(*length) + 10)
        return VerdictInvalid;
    const auto crc = crc16Of(f.text());
    if (!crc)
        return VerdictInvalid;
    // Sent low byte first; check characters that are no hex digits are simply wrong.
    const bool good = ParseHex(f.copy(f.size() - 3, 2)) == (*crc & 0xFFu) &&
                      ParseHex(f.last(2)) == static_cast<std::uint32_t>(*crc >> 8);
    // E.g. a CRC of 1234 must appear at the end of the frame as 3412.
    return good ? VerdictCorrect : VerdictError;
}

void setVerdict(std::string& out, int code)
{
    // VerdictTexts is indexed by the verdict code, so each code passed here needs an entry.
    out.assign(VerdictTexts[static_cast<std::size_t>(code)]);
}

} // namespace

bool TBWZFX::CheckCdtWord(std::string_view word) const
{
    // Text that is no hex number counts as a bad word.
    return cdtWordGood(word).value_or(false);
}

std::optional<int> TBWZFX::CdtInfoState(std::string_view control, std::string_view info) const
{
    return cdtInfoState(control, info);
}

int TBWZFX::CdtFrameVerdict(std::string_view frame) const
{
    // After trimming, characters 1-12 must be one of two sync patterns and characters 13-24 the
    // control word, so texts of 13 to 23 characters are invalid. A control word that is wrong or
    // unreadable decides the verdict; after that only an unreadable word count or too little info
    // is invalid, and longer info is accepted.
    const HexText f(Trimmed(frame));
    if (f.size() <= 12)
        return VerdictInvalid;
    const std::string_view sync = f.copy(1, 12);
    if (sync != CdtSyncEb90 && sync != CdtSyncD709)
        return VerdictInvalid;
    if (f.size() - 12 < 12)
        return VerdictInvalid;
    const std::string_view control = f.copy(13, 12);
    const int word = verdictOf(cdtWordGood(control));
    if (word != VerdictCorrect)
        return word;
    const auto state = cdtInfoState(control, f.copy(25, f.size()));
    if (!state || *state == 1)
        return VerdictInvalid;
    return VerdictCorrect;
}

void TBWZFX::CdtWordVerdictText(std::string_view word, std::string& out) const
{
    setVerdict(out, verdictOf(cdtWordGood(word)));
}

bool TBWZFX::CheckFrameCode(std::string_view protocol, std::string_view view, std::string_view text) const
{
    // CDT monitoring checks a CDT word; IEC 101 monitoring and IEC 102 simulation check the
    // modulo-256 sum; every other protocol and view gives false.
    if (IsProtocol(protocol, ProtoCdt) && view == ViewMonitoring)
        return cdtWordGood(text).value_or(false);
    if ((IsProtocol(protocol, ProtoIec101) && view == ViewMonitoring) ||
        (IsProtocol(protocol, ProtoIec102) && view == ViewSimulation))
        return sumGood(text).value_or(false);
    return false;
}

void TBWZFX::FixedFrameVerdictText(std::string_view frame, std::string& out) const
{
    setVerdict(out, fixedFrameVerdict(frame));
}

int TBWZFX::FrameVerdict(std::string_view protocol, std::string_view view, std::string_view frame) const
{
    // Only SC1801 simulation and IEC 101 monitoring are judged; every other protocol and view pair
    // returns correct without reading the frame.
    if (IsProtocol(protocol, ProtoSc1801) && view == ViewSimulation)
        return sc1801Verdict(frame);
    if (IsProtocol(protocol, ProtoIec101) && view == ViewMonitoring)
        return iec101Verdict(frame);
    return VerdictCorrect;
}

void TBWZFX::Iec101VerdictText(std::string_view frame, std::string& out) const
{
    // A frame ending in the short acknowledge mark gets its own text before any other check,
    // whatever precedes it.
    if (HexText(frame).last(2) == MarkShortAck)
        out.assign(VerdictTexts[VerdictShortAck]);
    else
        setVerdict(out, iec101Verdict(frame));
}

void TBWZFX::SimulationVerdictText(std::string_view protocol, std::string_view frame, std::string& out) const
{
    const bool eastChina = IsProtocol(protocol, ProtoEastChina101);
    // Other protocols leave out as it was. East China 101 frames are judged only as ten-character
    // fixed frames, while IEC 102 also takes variable frames.
    if (!eastChina && !IsProtocol(protocol, ProtoIec102))
        return;
    if (HexText(frame).last(2) == MarkShortAck)
        out.assign(VerdictTexts[VerdictShortAck]);
    else if (eastChina)
        setVerdict(out, frame.size() == 10 ? fixedFrameSteps(frame) : VerdictInvalid);
    else
        setVerdict(out, iec102Verdict(frame));
}

std::optional<int> TBWZFX::Sc1801FrameLength(std::string_view frame) const
{
    return sc1801Length(frame);
}

bool TBWZFX::CheckSc1801Xor(std::string_view frame) const
{
    return sc1801XorGood(frame).value_or(false);
}

bool TBWZFX::Crc16Text(std::string_view frame, std::string& out) const
{
    // out is cleared first, so a failed CRC leaves it empty; on success it holds four uppercase
    // digits, high nibble first, e.g. 1A2B for a CRC of 1A2B.
    out.clear();
    const auto crc = crc16Of(frame);
    if (!crc)
        return false;
    static constexpr char digits[] = "0123456789ABCDEF";
    for (int shift = 12; shift >= 0; shift -= 4)
        out += digits[(*crc >> shift) & 0xF];
    return true;
}

void TBWZFX::N4fVerdictText(std::string_view frame, std::string& out) const
{
    setVerdict(out, n4fVerdict(frame));
}

TBWZFX& GetBWZFX()
{
    // A function-local static built on first use, shared by every caller.
    static TBWZFX engine;
    return engine;
}
