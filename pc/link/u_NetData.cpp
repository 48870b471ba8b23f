/*
 * Builds requests for the TCP link as a 4-byte little-endian byte count followed by the bytes,
 * then hands the whole request to the socket in one write.
 */
#include "u_NetData.h"

#include "byte_reader.h"

#include <QAbstractSocket>

#include <vector>

QByteArray WithLengthPrefix(const std::uint8_t* bytes, int n)
{
    std::vector<std::uint8_t> out;
    out.reserve(4 + static_cast<std::size_t>(n));
    qv::putU32(out, static_cast<std::uint32_t>(n), qv::Endian::Little);
    out.insert(out.end(), bytes, bytes + n);
    return QByteArray(reinterpret_cast<const char*>(out.data()), static_cast<qsizetype>(out.size()));
}

bool SocketSendWithLength(QAbstractSocket& socket, const std::uint8_t* bytes, int n)
{
    const QByteArray request = WithLengthPrefix(bytes, n);
    // QIODevice::write returns -1 on error, so both a failed write and a partial write give false.
    return socket.write(request) == request.size();
}
