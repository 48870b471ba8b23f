/*
 * Hashes bytes with Qt's MD5 and returns the digest as hex text.
 */
#include "md5.h"

#include <QCryptographicHash>

QString MD5Hex(const QByteArray& bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex());
}
