/*
 * Models the FPGA's two receive FIFOs as queues that fill lazily. Register reads, control writes
 * and most knobs first call catchUp with the board clock, which appends the capture bytes and
 * generator characters that the elapsed milliseconds would have brought, and only then apply the
 * access. captureByte indexes its source by absolute sample number, so a looped table or scenario
 * stays in phase across catch-ups. Generator characters are counted from the last
 * restartCharacters, so a change of rate, format or enable bits starts a fresh count. Reads of
 * 0xB05 and 0xB06 pop one byte, and the other owned offset returns the 0xB07 status bits.
 */
#include "sim_fifos.h"

#include "sim_datacom.h"

#include <algorithm>
#include <string_view>

namespace qv::sim {

namespace {

// 0xB03
constexpr std::uint8_t kCaptureReset = 0x01;
constexpr std::uint8_t kReceiveEnable = 0x02;
constexpr std::uint8_t kTableReset = 0x04;
constexpr std::uint8_t kCharacterPatternOn = 0x10;
constexpr std::uint8_t kLoadStrobe = 0x20;
constexpr std::uint8_t kCharacterReset = 0x40;
constexpr std::uint8_t kCharacterError = 0x80;
// 0xB04
constexpr std::uint8_t kRowKind = 0x03;
constexpr std::uint8_t kCaptureSource = 0x20;
// 0xB07
constexpr std::uint8_t kCaptureHalfFull = 0x01;
constexpr std::uint8_t kCaptureHolds = 0x02;
constexpr std::uint8_t kCharacterHolds = 0x08;

// The rows the FPGA's character generator sends: the fox sentence after a
// four-byte prefix, in ASCII or code page 037, short or long line.
constexpr std::string_view kShortText = "THE QUICK BROWN FOX JUMPS OVER THE LAZY DOG 1234567890";
constexpr std::string_view kLongText = "THE QUICK BROWN FOX JUMPS OVER THE LAZY DOG 1234567890 DE ";
constexpr int kRowMax = 62;
using Row = std::array<std::uint8_t, kRowMax>;

// Covers only the space, digits and capital letters of the row texts; any other character falls
// into the S-Z branch. For example, 'B' gives 0xC1 + 1 = 0xC2 and 'T' gives 0xE2 + 1 = 0xE3.
constexpr std::uint8_t cp037(char c)
{
    if (c == ' ')
        return 0x40;
    if (c >= '0' && c <= '9')
        return static_cast<std::uint8_t>(0xF0 + (c - '0'));
    if (c >= 'A' && c <= 'I')
        return static_cast<std::uint8_t>(0xC1 + (c - 'A'));
    if (c >= 'J' && c <= 'R')
        return static_cast<std::uint8_t>(0xD1 + (c - 'J'));
    return static_cast<std::uint8_t>(0xE2 + (c - 'S'));
}

// The text must fit in kRowMax - 4 = 58 bytes; the bytes after it stay zero.
constexpr Row makeRow(std::array<std::uint8_t, 4> prefix, std::string_view text, bool ebcdic)
{
    Row row{};
    for (int i = 0; i < 4; ++i)
        row[i] = prefix[i];
    for (std::size_t i = 0; i < text.size(); ++i)
        row[4 + i] = ebcdic ? cp037(text[i]) : static_cast<std::uint8_t>(text[i]);
    return row;
}

// Indexed by 0xB04 bits 0-1: 0 short ASCII, 1 long ASCII, 2 short code page 037, 3 long code page
// 037.
constexpr std::array<Row, 4> kRows{
    makeRow({0x0A, 0x0D, 0x0A, 0x0D}, kShortText, false),
    makeRow({0x0D, 0x0A, 0x03, 0x02}, kLongText, false),
    makeRow({0x25, 0x0D, 0x25, 0x0D}, kShortText, true),
    makeRow({0x0D, 0x25, 0x03, 0x02}, kLongText, true),
};
// Prefix plus text: 4 + 54 = 58 and 4 + 58 = 62, so a row wraps before its zero padding.
constexpr std::array<int, 4> kRowLengths{58, 62, 58, 62};

} // namespace

std::uint32_t FpgaFifos::read(BusBlock, std::uint32_t offset)
{
    catchUp(wiring().nowMs());
    if (offset == kFpgaCaptureFifo) {
        // An empty FIFO reads as 0 and pops nothing.
        if (capture_.empty())
            return 0;
        const std::uint8_t b = capture_.front();
        capture_.pop_front();
        // Only bytes actually read are logged, not those dropped by a full FIFO.
        if (captureLogOn_)
            captureLog_.push_back(b);
        return b;
    }
    if (offset == kFpgaCharFifo) {
        if (chars_.empty())
            return 0;
        const std::uint8_t c = chars_.front();
        chars_.pop_front();
        return c;
    }
    // The remaining owned offset, 0xB07, reads the status.
    std::uint8_t status = 0;
    if (!capture_.empty())
        status |= kCaptureHolds;
    // Half full means at least 2048 of the 4096 bytes.
    if (capture_.size() >= kCaptureFifoDepth / 2)
        status |= kCaptureHalfFull;
    if (!chars_.empty())
        status |= kCharacterHolds;
    return status;
}

void FpgaFifos::pageWritten(std::uint32_t offset, std::uint8_t value)
{
    const std::int64_t now = wiring().nowMs();
    switch (offset) {
    // Each write fills the next entry; writes after the 800th are dropped until a rising table
    // reset sets tableNext_ back to 0.
    case kFpgaToneTable:
        if (tableNext_ < kToneTableSize)
            table_[tableNext_++] = value;
        return;
    case kFpgaFifoControl: {
        // Catching up before storing the new byte fills the elapsed time under the old control
        // bits.
        catchUp(now);
        const std::uint8_t old = control_;
        // Bits set now that were clear before; for example, old 0x02 and value 0x42 give 0x40.
        const std::uint8_t rising = value & ~old;
        control_ = value;
        if (rising & kTableReset)
            tableNext_ = 0;
        // This is a level, not an edge: every write with bit 0 set empties the FIFO, and
        // catchUpCapture adds nothing while it stays set.
        if (value & kCaptureReset)
            capture_.clear();
        if (rising & kCharacterReset) {
            chars_.clear();
            rowPos_ = 0;
        }
        if (rising & kLoadStrobe)
            rowPos_ = 0;
        if (rising & kCharacterError)
            ++pendingErrors_;
        // A change of enable or pattern in either direction restarts the count, so time spent off
        // is never sent afterwards.
        if ((old ^ value) & (kReceiveEnable | kCharacterPatternOn))
            restartCharacters(now);
        return;
    }
    case kFpgaFifoSelect:
        // The new source and row kind apply only to data generated after this point.
        catchUp(now);
        select_ = value;
        return;
    case kFpgaAsyncRate:
    case kFpgaAsyncFormat:
        catchUp(now);
        (offset == kFpgaAsyncRate ? rate_ : format_) = value;
        // A new rate or format restarts the count from now; the row keeps its place.
        restartCharacters(now);
        return;
    default:
        return;
    }
}

void FpgaFifos::setCaptureSignal(int source, const CaptureSignal& signal)
{
    catchUp(wiring().nowMs());
    // Any other source number is ignored.
    if (source == 0 || source == 1)
        signals_[static_cast<std::size_t>(source)] = signal;
}

void FpgaFifos::receiveCharacters(const std::vector<std::uint8_t>& bytes)
{
    catchUp(wiring().nowMs());
    // Bytes that arrive while the FIFO holds 65536 are dropped.
    for (const std::uint8_t c : bytes)
        if (chars_.size() < kCharFifoDepth)
            chars_.push_back(c);
}

void FpgaFifos::setCharacterLoop(bool looped)
{
    const std::int64_t now = wiring().nowMs();
    catchUp(now);
    charLoop_ = looped;
    restartCharacters(now);
}

void FpgaFifos::setLineLooped(bool looped)
{
    const std::int64_t now = wiring().nowMs();
    catchUp(now);
    lineLooped_ = looped;
    restartCharacters(now);
}

void FpgaFifos::setCharacterErrorRate(double ratio)
{
    catchUp(wiring().nowMs());
    charErrorRate_ = std::clamp(ratio, 0.0, 1.0);
}

void FpgaFifos::setCaptureLog(bool on)
{
    // The log is emptied both when switching it on and when switching it off.
    captureLogOn_ = on;
    captureLog_.clear();
}

void FpgaFifos::catchUp(std::int64_t nowMs)
{
    catchUpCapture(nowMs);
    catchUpCharacters(nowMs);
}

void FpgaFifos::catchUpCapture(std::int64_t nowMs)
{
    const std::int64_t from = captureUpToMs_;
    if (nowMs <= from)
        return;
    // The mark advances even while disabled or in reset, so that time never yields bytes later.
    captureUpToMs_ = nowMs;
    if (!(control_ & kReceiveEnable) || (control_ & kCaptureReset))
        return;
    // For example, with from 10 and now 13, 24 bytes arrive, numbered as samples 80-103; with room
    // for 5, only 80-84 go in.
    const std::int64_t arrived = (nowMs - from) * kCaptureBytesPerMs;
    const auto room = static_cast<std::int64_t>(kCaptureFifoDepth - capture_.size());
    // A full FIFO takes nothing more; the rest of the signal goes by.
    for (std::int64_t k = 0; k < std::min(arrived, room); ++k)
        capture_.push_back(captureByte(from * kCaptureBytesPerMs + k));
}

std::uint8_t FpgaFifos::captureByte(std::int64_t sample) const
{
    // 0xB04 bit 5 chooses the source.
    const CaptureSignal& signal = signals_[(select_ & kCaptureSource) ? 1 : 0];
    switch (signal.kind) {
    case CaptureSignal::LoopedTable:
        // For example, sample 1603 plays entry 1603 % 800 = 3.
        return table_[static_cast<std::size_t>(sample % kToneTableSize)];
    case CaptureSignal::Bytes:
        if (!signal.bytes.empty())
            return signal
                .bytes[static_cast<std::size_t>(sample % static_cast<std::int64_t>(signal.bytes.size()))];
        // A Bytes signal with no bytes plays silence.
        return kALawSilence;
    case CaptureSignal::Silence:
        break;
    }
    return kALawSilence;
}

int FpgaFifos::bitsPerSecond() const
{
    // Yields 0 for a rate code without a rate, which stops the generator.
    return static_cast<int>(asyncRateHz(rate_));
}

int FpgaFifos::bitsPerCharacter() const
{
    // Start bit, 5-8 data bits, a parity bit unless none, 1 or 2 stop bits.
    const int data = 5 + (format_ & 0x03);
    // For example, format 0x0B gives 5 + 3 = 8 data bits, a parity bit from 0x08 and 1 stop bit,
    // so 11 bits in all.
    const int parity = (format_ & 0x38) != 0 ? 1 : 0;
    const int stop = (format_ & 0x04) ? 2 : 1;
    return 1 + data + parity + stop;
}

void FpgaFifos::restartCharacters(std::int64_t nowMs)
{
    charsFromMs_ = nowMs;
    charsSent_ = 0;
    // Setting charsUpToMs_ as well means nothing is added for the current millisecond; rowPos_ is
    // left where it was.
    charsUpToMs_ = nowMs;
}

void FpgaFifos::catchUpCharacters(std::int64_t nowMs)
{
    if (nowMs <= charsUpToMs_)
        return;
    charsUpToMs_ = nowMs;
    // All four conditions must hold; otherwise time passes with nothing sent.
    const bool sending =
        charLoop_ && lineLooped_ && (control_ & kCharacterPatternOn) && (control_ & kReceiveEnable);
    const int bps = bitsPerSecond();
    if (!sending || bps == 0)
        return;
    // Integer division rounds down; for example, 1000 ms at 9600 bit/s with 11 bits a character
    // gives 9,600,000 / 11,000 = 872 characters due.
    const std::int64_t due = (nowMs - charsFromMs_) * bps / (1000 * bitsPerCharacter());
    // What could not fit anyway is passed over whole.
    const std::int64_t skip = due - charsSent_ - static_cast<std::int64_t>(kCharFifoDepth);
    // Only the last 65536 due characters are generated. The earlier ones only move rowPos_ forward
    // and use neither pending errors nor random draws.
    if (skip > 0) {
        // For example, rowPos_ 10, a skip of 100 and a 58-byte row give 110 % 58 = 52.
        rowPos_ = static_cast<int>((rowPos_ + skip) % kRowLengths[select_ & kRowKind]);
        charsSent_ += skip;
    }
    for (; charsSent_ < due; ++charsSent_) {
        // Characters are still generated, using up errors and random draws, when the FIFO is full;
        // they are simply dropped.
        const std::uint8_t c = nextCharacter();
        if (chars_.size() < kCharFifoDepth)
            chars_.push_back(c);
    }
}

std::uint8_t FpgaFifos::nextCharacter()
{
    const int kind = select_ & kRowKind;
    // The position can lie past the end after the row kind changes from a 62-byte row to a 58-byte
    // row.
    if (rowPos_ >= kRowLengths[kind])
        rowPos_ = 0;
    std::uint8_t c = kRows[kind][rowPos_];
    rowPos_ = (rowPos_ + 1) % kRowLengths[kind];
    bool corrupt = false;
    // A forced error from 0xB03 bit 7 comes first and uses no random draw to decide.
    if (pendingErrors_ > 0) {
        --pendingErrors_;
        corrupt = true;
    } else if (charErrorRate_ > 0.0) {
        // Draws a value in [0, 1) from the board's seeded source and corrupts when it falls below
        // the rate.
        corrupt = std::generate_canonical<double, 32>(wiring().random()) < charErrorRate_;
    }
    if (corrupt)
        c ^= static_cast<std::uint8_t>(1u << (wiring().random()() % 8));
    return c;
}

} // namespace qv::sim
