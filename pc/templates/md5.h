#pragma once
// MD5 (RFC 1321) as 32 lower-case hexadecimal digits. It serves the template
// signature and the one-time check of password digests stored by older
// versions; it proves nothing about who wrote a file.
#include <QByteArray>
#include <QString>

QString MD5Hex(const QByteArray& bytes);
