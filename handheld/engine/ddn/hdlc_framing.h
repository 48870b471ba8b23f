#pragma once
// HDLC-like framing of the DDN line in software (RFC 1662): the synchronous
// line's bit stuffing and the asynchronous line's byte stuffing. The FPGA
// offers only a byte FIFO per direction; flags, stuffing and the FCS are ours.
#include <cstddef>
#include <cstdint>

namespace ddn {

inline constexpr std::uint8_t kFlag = 0x7E;
inline constexpr std::uint8_t kEscape = 0x7D;
inline constexpr std::uint8_t kEscapeXor = 0x20;
// Bytes of one frame as line bytes (transmit) or as read from the FIFO (receive).
inline constexpr std::size_t kLineBufferSize = 2048;

// Synchronous line (RFC 1662 section 5): bits leave least significant first,
// packed the same way into the output bytes; a 0 follows every five 1 bits;
// an opening flag, the closing flag merged after the last bits. Writes at most
// `capacity` bytes and returns how many it wrote, or 0 when the encoding does
// not fit (nothing is sent then). `tailBits` (optional) gets the bits of the
// last data byte (1..7, or 8 with none left over).
std::size_t EncodeSyncHdlc(const std::uint8_t* frame, std::size_t length, std::uint8_t* out,
                           std::size_t capacity, int* tailBits = nullptr);

// The most a synchronous encoding of `length` bytes can take.
std::size_t SyncHdlcBound(std::size_t length);

// Asynchronous line (RFC 1662 section 4): "7E 7E FF 7E 7E" ahead, every byte
// below 0x20 and 0x7D, 0x7E as 0x7D, byte XOR 0x20, then "7E 7E". Returns the
// bytes written, or 0 when they would not fit in `capacity`.
std::size_t EncodeAsyncHdlc(const std::uint8_t* frame, std::size_t length, std::uint8_t* out,
                            std::size_t capacity);

// Undoes the asynchronous escaping of a received frame: leading flags are
// skipped and the last byte (the closing flag) is not decoded; a 0x7D with
// nothing after it is dropped. `out` may be `in`; it is zeroed from the
// decoded length up to `length`. Returns the decoded length.
std::size_t DecodeAsyncHdlc(const std::uint8_t* in, std::size_t length, std::uint8_t* out);

} // namespace ddn
