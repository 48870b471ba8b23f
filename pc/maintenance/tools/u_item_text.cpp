/*
 * Builds and reads the item record (one code byte and 40 GBK text bytes) and wraps it in serial
 * requests, left in SendBuf for the port, or in TCP message bodies. GbkWithin does all the cutting
 * of text, so Make and TextWithin always cut at the same place.
 */
#include "u_item_text.h"

#include "gbk.h"
#include "link_globals.h"
#include "u_commfun.h"

#include <algorithm>

QByteArray GbkWithin(const QString& text, int maxBytes)
{
    QByteArray out;
    // Walks by code point: a high surrogate and the unit after it go to GBK together, so a pair is
    // never split.
    for (int i = 0; i < text.size();) {
        const int n = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        QByteArray bytes = qv::toGbk(text.mid(i, n)).value_or(QByteArray("?"));
        // Stops at the first character that would overflow instead of skipping it. With maxBytes
        // 40, 39 ASCII bytes followed by a Chinese character (2 GBK bytes) give 41 > 40, so the
        // result is 39 bytes.
        if (out.size() + bytes.size() > maxBytes)
            break;
        out.append(bytes);
        i += n;
    }
    return out;
}

QString TextWithin(const QString& text, int maxBytes)
{
    return qv::fromGbk(GbkWithin(text, maxBytes));
}

ItemTextRecord ItemTextRecord::Make(std::uint8_t code, const QString& text)
{
    ItemTextRecord r;
    r.Code = code;
    const QByteArray bytes = GbkWithin(text);
    // At most 40 bytes are copied, and Text starts zeroed, so a shorter text stays zero-padded.
    std::copy(bytes.begin(), bytes.end(), r.Text.begin());
    return r;
}

ItemTextRecord ItemTextRecord::FromBytes(const QByteArray& bytes)
{
    ItemTextRecord r;
    // Empty input gives code 0 and an all-zero text.
    if (bytes.isEmpty())
        return r;
    r.Code = std::uint8_t(bytes[0]);
    // The text count is the input length minus the code byte, capped at 40. For example, 10 input
    // bytes give the code and 9 text bytes.
    const int n = std::min<int>(kItemTextBytes, int(bytes.size()) - 1);
    for (int i = 0; i < n; ++i)
        r.Text[std::size_t(i)] = std::uint8_t(bytes[1 + i]);
    return r;
}

QByteArray ItemTextRecord::ToBytes() const
{
    QByteArray out(1, char(Code));
    out.append(reinterpret_cast<const char*>(Text.data()), kItemTextBytes);
    return out;
}

QString ItemTextRecord::TextString() const
{
    // With no zero byte, end is Text.end() and all 40 bytes are decoded.
    const auto end = std::find(Text.begin(), Text.end(), std::uint8_t(0));
    return qv::fromGbk(QByteArray(reinterpret_cast<const char*>(Text.data()), int(end - Text.begin())));
}

bool PrepareItemRead(std::uint8_t code)
{
    // When the canned command cannot be loaded, false is returned before SendBuf is touched.
    if (!TMscomm_global::LoadCommand(38))
        return false;
    SendBuf[7] = code;
    return TMscomm_global::EncodeFrame();
}

bool PrepareItemWrite(const ItemTextRecord& record)
{
    // Clears the whole frame, so byte 48, where the header places the sum, is zero before
    // EncodeFrame runs.
    std::fill(SendBuf.begin(), SendBuf.begin() + kItemWriteFrame, std::uint8_t(0));
    SendBuf[0] = 0xFD;
    SendBuf[1] = 0xFF;
    // The length field holds the whole frame's length, as the instrument expects.
    SendBuf[4] = 0;
    SendBuf[5] = kItemWriteFrame;
    SendBuf[6] = 39;
    const QByteArray rec = record.ToBytes();
    std::copy(rec.begin(), rec.end(), SendBuf.begin() + 7);
    SendBuf[kItemWriteFrame - 1] = 0xFE;
    // No canned command is loaded here, so the frame length is set by hand to match bytes 4..5.
    FrameLen = kItemWriteFrame;
    return TMscomm_global::EncodeFrame();
}

QByteArray ItemReadMessage(std::uint8_t code)
{
    // The explicit length 2 is needed: the literal contains a NUL, and a plain const char*
    // constructor would stop before it. The body is 3 bytes.
    return QByteArray("\x04\x00", 2) + char(code);
}

QByteArray ItemWriteMessage(const ItemTextRecord& r)
{
    // Always 43 bytes: 2 header bytes and the 41-byte record.
    return QByteArray("\x05\x00", 2) + r.ToBytes();
}
