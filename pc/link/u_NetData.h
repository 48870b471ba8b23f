#pragma once
// Requests on the network link: every request the program sends to an
// instrument over TCP is its length as a 32-bit little-endian value followed
// by the request bytes. The instrument's replies carry no length.
#include <QByteArray>

#include <cstdint>

class QAbstractSocket;

// The 4 length bytes and then the n bytes.
QByteArray WithLengthPrefix(const std::uint8_t* bytes, int n);
// Writes the request to the socket; false when the socket did not take it all.
bool SocketSendWithLength(QAbstractSocket& socket, const std::uint8_t* bytes, int n);
// The client socket's form; the same on the Qt socket.
inline bool ClientSendWithLength(QAbstractSocket& socket, const std::uint8_t* bytes, int n)
{
    return SocketSendWithLength(socket, bytes, n);
}
