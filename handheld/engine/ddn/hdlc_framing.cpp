/*
 * Frames bytes for the DDN line in both of its forms and undoes the asynchronous one. The
 * synchronous encoder feeds each data bit, least significant first, through BitPacker, stuffs a 0
 * after five 1s, and merges the closing flag after the leftover bits. The asynchronous encoder
 * sizes its output first, then writes the preamble, the escaped bytes and two flags. The decoder
 * skips leading flags and the last byte and unescapes, possibly in place.
 */
#include "hdlc_framing.h"

#include <algorithm>

namespace ddn {

namespace {

// Collects line bits least significant first and emits whole bytes.
class BitPacker {
  public:
    BitPacker(std::uint8_t* out, std::size_t capacity) : out_(out), capacity_(capacity) {}

    void put(bool one)
    {
        // Each new bit enters at the top and shifts down, so after eight puts the first bit sits
        // at bit 0.
        acc_ = static_cast<std::uint8_t>((acc_ >> 1) | (one ? 0x80 : 0));
        if (++bits_ == 8) {
            push(acc_);
            bits_ = 0;
        }
    }
    void push(std::uint8_t byte)
    {
        // A byte past capacity is dropped but still counted, so count() can exceed capacity;
        // EncodeSyncHdlc checks SyncHdlcBound first so this cannot happen there.
        if (n_ < capacity_)
            out_[n_] = byte;
        ++n_;
    }
    int bits() const { return bits_; }
    std::uint8_t acc() const { return acc_; }
    std::size_t count() const { return n_; }

  private:
    std::uint8_t* out_;
    std::size_t capacity_;
    std::size_t n_ = 0;
    std::uint8_t acc_ = 0;
    int bits_ = 0;
};

bool MustEscape(std::uint8_t b)
{
    return b < 0x20 || b == kEscape || b == kFlag;
}

} // namespace

std::size_t SyncHdlcBound(std::size_t length)
{
    // Opening flag, 8 bits a byte plus one stuffed bit per five, closing flag
    // split over two bytes.
    return 1 + (length * 8 + length * 8 / 5 + 7) / 8 + 2;
}

std::size_t EncodeSyncHdlc(const std::uint8_t* frame, std::size_t length, std::uint8_t* out,
                           std::size_t capacity, int* tailBits)
{
    if (SyncHdlcBound(length) > capacity)
        return 0;
    BitPacker packer(out, capacity);
    packer.push(kFlag);
    int ones = 0;
    for (std::size_t i = 0; i < length; ++i) {
        for (int bit = 0; bit < 8; ++bit) {
            const bool one = (frame[i] >> bit) & 1u;
            packer.put(one);
            // The run of 1s continues across byte boundaries and restarts after any 0, the stuffed
            // one included.
            ones = one ? ones + 1 : 0;
            if (ones == 5) {
                packer.put(false);
                ones = 0;
            }
        }
    }
    const int n = packer.bits();
    if (n == 0) {
        packer.push(kFlag);
    } else {
        // The n bits move to the bottom; the flag follows them across two bytes.
        const auto low = static_cast<std::uint8_t>(packer.acc() >> (8 - n));
        packer.push(static_cast<std::uint8_t>(low | ((kFlag << n) & 0xFF)));
        packer.push(static_cast<std::uint8_t>(kFlag >> (8 - n)));
    }
    if (tailBits)
        *tailBits = n == 0 ? 8 : n;
    return packer.count();
}

std::size_t EncodeAsyncHdlc(const std::uint8_t* frame, std::size_t length, std::uint8_t* out,
                            std::size_t capacity)
{
    static constexpr std::uint8_t kPreamble[] = {kFlag, kFlag, 0xFF, kFlag, kFlag};
    // The preamble plus two closing flags, then one or two bytes per data byte.
    std::size_t need = sizeof kPreamble + 2;
    for (std::size_t i = 0; i < length; ++i)
        need += MustEscape(frame[i]) ? 2 : 1;
    if (need > capacity)
        return 0;
    std::size_t n = 0;
    for (const std::uint8_t b : kPreamble)
        out[n++] = b;
    for (std::size_t i = 0; i < length; ++i) {
        if (MustEscape(frame[i])) {
            out[n++] = kEscape;
            out[n++] = static_cast<std::uint8_t>(frame[i] ^ kEscapeXor);
        } else {
            out[n++] = frame[i];
        }
    }
    out[n++] = kFlag;
    out[n++] = kFlag;
    return n;
}

std::size_t DecodeAsyncHdlc(const std::uint8_t* in, std::size_t length, std::uint8_t* out)
{
    std::size_t skip = 0;
    while (skip < length && in[skip] == kFlag)
        ++skip;
    // The last byte is the closing flag.
    const std::size_t end = length > skip ? length - 1 : skip;
    std::size_t n = 0;
    for (std::size_t i = skip; i < end; ++i) {
        if (in[i] == kEscape) {
            if (i + 1 >= end)
                break;
            out[n++] = static_cast<std::uint8_t>(in[++i] ^ kEscapeXor);
        } else {
            out[n++] = in[i];
        }
    }
    // This fills up to length, so out must hold length bytes even when fewer were decoded.
    std::fill(out + n, out + length, std::uint8_t{0});
    return n;
}

} // namespace ddn
