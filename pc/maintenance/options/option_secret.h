#pragma once
// Seals the passwords of stored option sets (libsodium secretbox) under a
// random key of this installation, kept in a file beside config.ini that only
// its owner can read. The instrument needs the password in the clear, so it is
// sealed rather than hashed, and opened only to fill the edit or the block.
#include <QByteArray>
#include <QString>

#include <optional>

class TOptionSecret {
  public:
    // The key file beside the program's other files.
    static QString DefaultKeyPath();
    explicit TOptionSecret(QString keyPath = DefaultKeyPath());

    // The sealed text of a password ("" for ""). Creates the key file when
    // there is none. Throws std::runtime_error with the reason when the key
    // cannot be read or made.
    QString Seal(const QString& password) const;
    // The password of a sealed text; nothing when the key is missing or
    // unreadable or the text was not sealed under it.
    std::optional<QString> Open(const QString& sealed) const;

  private:
    std::optional<QByteArray> readKey(QString* error) const;
    QByteArray key(bool create) const;
    QString path_;
};
