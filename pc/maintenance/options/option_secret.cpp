/*
 * Seals and opens option-set passwords with libsodium's secretbox under one key per installation,
 * kept in a key file. key() reads that file, or creates it when Seal asks and there is none; Open
 * never creates it. A sealed text is "sb1:" followed by the Base64 of the nonce, then the MAC and
 * the ciphertext. An empty password seals to an empty text, and an empty text opens to an empty
 * password.
 */
#include "option_secret.h"

#include "app_home.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <sodium.h>

#include <stdexcept>

namespace {

constexpr auto kOwnerOnly = QFile::ReadOwner | QFile::WriteOwner;
const QByteArray kPrefix = QByteArrayLiteral("sb1:");

void initSodium()
{
    // sodium_init runs once per process; its result is kept in the static, so a failed start
    // throws on every later call as well.
    static const bool ready = sodium_init() >= 0;
    if (!ready)
        throw std::runtime_error(
            QCoreApplication::translate("TOptionSecret", "Библиотека шифрования не запустилась")
                .toStdString());
}

} // namespace

QString TOptionSecret::DefaultKeyPath()
{
    return qv::homePath(QStringLiteral("OptionSet.key"));
}

TOptionSecret::TOptionSecret(QString keyPath) : path_(std::move(keyPath)) {}

std::optional<QByteArray> TOptionSecret::readKey(QString* error) const
{
    QFile file(path_);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QCoreApplication::translate("TOptionSecret", "Не удалось прочитать ключ %1: %2")
                     .arg(path_, file.errorString());
        return std::nullopt;
    }
    // Asking for one byte more than a key lets a longer file be caught: any size other than
    // KEYBYTES counts as a damaged file.
    QByteArray k = file.read(crypto_secretbox_KEYBYTES + 1);
    if (k.size() != crypto_secretbox_KEYBYTES) {
        *error = QCoreApplication::translate("TOptionSecret", "Файл ключа %1 повреждён").arg(path_);
        return std::nullopt;
    }
    // Kept private even when someone widened its permissions.
    constexpr auto kOthers = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther |
                             QFile::WriteOther | QFile::ExeOther;
    if (file.permissions() & kOthers)
        file.setPermissions(kOwnerOnly);
    return k;
}

QByteArray TOptionSecret::key(bool create) const
{
    initSodium();
    QString error;
    // When the key must not be created, a missing file goes through readKey and fails with its
    // read error.
    if (QFileInfo::exists(path_) || !create) {
        if (auto k = readKey(&error))
            return *k;
        throw std::runtime_error(error.toStdString());
    }
    QByteArray k(crypto_secretbox_KEYBYTES, '\0');
    crypto_secretbox_keygen(reinterpret_cast<unsigned char*>(k.data()));
    QFile file(path_);
    // Private from its first byte on.
    if (!file.open(QIODevice::NewOnly | QIODevice::WriteOnly, kOwnerOnly) || file.write(k) != k.size() ||
        !file.flush()) {
        const QString reason = file.errorString();
        file.close();
        file.remove();
        throw std::runtime_error(
            QCoreApplication::translate("TOptionSecret", "Не удалось создать ключ %1: %2")
                .arg(path_, reason)
                .toStdString());
    }
    return k;
}

QString TOptionSecret::Seal(const QString& password) const
{
    if (password.isEmpty())
        return {};
    const QByteArray k = key(true);
    const QByteArray plain = password.toUtf8();
    // For a 5-byte password the box is 24 + 16 + 5 = 45 bytes: the nonce first, then the MAC and
    // the ciphertext written by crypto_secretbox_easy.
    QByteArray box(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + plain.size(), '\0');
    auto* nonce = reinterpret_cast<unsigned char*>(box.data());
    // Each seal uses a fresh random nonce, so the same password seals to a different text each
    // time.
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES,
                          reinterpret_cast<const unsigned char*>(plain.data()),
                          static_cast<unsigned long long>(plain.size()), nonce,
                          reinterpret_cast<const unsigned char*>(k.data()));
    return QString::fromLatin1(kPrefix + box.toBase64());
}

std::optional<QString> TOptionSecret::Open(const QString& sealed) const
{
    if (sealed.isEmpty())
        return QString();
    const QByteArray text = sealed.toLatin1();
    // Text without the prefix, or with any Base64 error, is treated as not sealed, and nothing is
    // returned.
    if (!text.startsWith(kPrefix))
        return std::nullopt;
    const auto decoded =
        QByteArray::fromBase64Encoding(text.mid(kPrefix.size()), QByteArray::AbortOnBase64DecodingErrors);
    // A box shorter than the nonce plus the MAC would make the plain size below negative.
    if (!decoded || decoded.decoded.size() <
                        static_cast<qsizetype>(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES))
        return std::nullopt;
    QByteArray k;
    try {
        // key(false) never creates a key, so opening cannot leave a new key that does not match
        // the stored texts.
        k = key(false);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    const QByteArray& box = decoded.decoded;
    const auto* nonce = reinterpret_cast<const unsigned char*>(box.constData());
    const qsizetype cipherLen = box.size() - crypto_secretbox_NONCEBYTES;
    QByteArray plain(cipherLen - crypto_secretbox_MACBYTES, '\0');
    // Decryption fails, and nothing is returned, when the MAC does not match: wrong key or changed
    // text.
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(plain.data()),
                                   nonce + crypto_secretbox_NONCEBYTES,
                                   static_cast<unsigned long long>(cipherLen), nonce,
                                   reinterpret_cast<const unsigned char*>(k.constData())) != 0)
        return std::nullopt;
    return QString::fromUtf8(plain);
}
