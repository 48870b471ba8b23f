/*
 * Wraps libsodium for password hashing and sign-in tokens, and uses MD5 only to recognise and
 * check old digests. HashPassword, VerifyPassword and NewLoginToken each call initSodium first.
 * Its static result runs sodium_init once and rethrows a failure on every later call.
 */
#include "password_hash.h"

#include "cp1251.h"
#include "md5.h"

#include <QCryptographicHash>
#include <QRegularExpression>

#include <sodium.h>

#include <stdexcept>

namespace pwd {
namespace {

void initSodium()
{
    static const bool ready = sodium_init() >= 0;
    if (!ready)
        throw std::runtime_error("The password library could not start");
}

} // namespace

QString HashPassword(const QString& password)
{
    initSodium();
    const QByteArray bytes = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, bytes.constData(), static_cast<unsigned long long>(bytes.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw std::runtime_error("Not enough memory to hash the password");
    return QString::fromLatin1(out);
}

bool IsLegacyDigest(const QString& stored)
{
    static const QRegularExpression hex32(QStringLiteral("^[0-9A-Fa-f]{32}$"));
    return hex32.match(stored).hasMatch();
}

QString LegacyDigest(const QString& password)
{
    return MD5Hex(qv::toCp1251(password));
}

Match VerifyPassword(const QString& stored, const QString& password)
{
    initSodium();
    if (IsLegacyDigest(stored)) {
        // The stored hex may be upper-case, so it is lowered to match LegacyDigest's lower-case
        // output; both sides are then 32 bytes.
        const QByteArray want = stored.toLower().toLatin1();
        const QByteArray got = LegacyDigest(password).toLatin1();
        // sodium_memcmp takes the same time wherever the bytes differ, so timing does not reveal
        // how much of the digest matched.
        return sodium_memcmp(want.constData(), got.constData(), 32) == 0 ? Match::YesLegacy : Match::No;
    }
    const QByteArray hash = stored.toLatin1();
    // An empty stored text, or one too long to fit crypto_pwhash_STRBYTES with its terminator, is
    // refused without calling the verifier.
    if (hash.isEmpty() || hash.size() >= crypto_pwhash_STRBYTES)
        return Match::No;
    const QByteArray bytes = password.toUtf8();
    return crypto_pwhash_str_verify(hash.constData(), bytes.constData(),
                                    static_cast<unsigned long long>(bytes.size())) == 0
               ? Match::Yes
               : Match::No;
}

QString NewLoginToken()
{
    initSodium();
    unsigned char raw[32];
    randombytes_buf(raw, sizeof raw);
    const QString token =
        QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(raw), sizeof raw).toHex());
    // The raw bytes are wiped once encoded; the token leaves only as 64 hex characters.
    sodium_memzero(raw, sizeof raw);
    return token;
}

QString TokenDigest(const QString& token)
{
    // The token is hex, so toLatin1 loses nothing; rows keep only this SHA-256 hex.
    return QString::fromLatin1(
        QCryptographicHash::hash(token.toLatin1(), QCryptographicHash::Sha256).toHex());
}

} // namespace pwd
