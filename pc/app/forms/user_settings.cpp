/*
 * Reads and writes the [User] keys of the settings INI through qv::IniFile. Readers fall back to
 * defaults. Each setter passes the write's success to check, which turns a failure into
 * std::runtime_error naming the file and the reason. BuiltIn seeds the built-in account the first
 * time it is asked for.
 */
#include "user_settings.h"

#include "app_home.h"
#include "password_hash.h"

#include <QCoreApplication>

#include <stdexcept>

namespace {
const QString kSection = QStringLiteral("User");
const QString kLastLogin = QStringLiteral("LastLogin");
const QString kAutoLogin = QStringLiteral("AutoLogin");
const QString kToken = QStringLiteral("LoginToken");
const QString kBuiltInUser = QStringLiteral("BuiltInUser");
const QString kBuiltInPassword = QStringLiteral("BuiltInPassword");
// The service account every installation has had; kept here only as the
// default of the setting, which stores its password hashed.
const QString kDefaultBuiltInName = QStringLiteral("RmTp");
const QString kDefaultBuiltInPassword = QStringLiteral("RmTp");
} // namespace

TUserSettings::TUserSettings(const QString& path) : ini_(path) {}

QString TUserSettings::DefaultPath()
{
    return qv::homePath(QStringLiteral("Parameter.dll"));
}

QString TUserSettings::LastLogin(const QString& def) const
{
    return ini_.readString(kSection, kLastLogin, def);
}
bool TUserSettings::AutoLogin() const
{
    return ini_.readBool(kSection, kAutoLogin, false);
}
QString TUserSettings::LoginToken() const
{
    // Trimmed, so whitespace around the value in the file is not part of the token.
    return ini_.readString(kSection, kToken).trimmed();
}

void TUserSettings::check(bool saved) const
{
    if (!saved)
        throw std::runtime_error(
            QCoreApplication::translate("TUserSettings", "Не удалось записать файл настроек %1: %2")
                .arg(ini_.path(), ini_.lastError())
                .toStdString());
}

void TUserSettings::setLastLogin(const QString& name)
{
    check(ini_.writeString(kSection, kLastLogin, name));
}
void TUserSettings::setAutoLogin(bool on)
{
    check(ini_.writeBool(kSection, kAutoLogin, on));
}

void TUserSettings::setLoginToken(const QString& token)
{
    // An empty token deletes the key only when it exists, so clearing an absent token does no
    // write at all.
    if (token.isEmpty()) {
        if (ini_.valueExists(kSection, kToken))
            check(ini_.deleteKey(kSection, kToken));
        return;
    }
    check(ini_.writeString(kSection, kToken, token));
}

BuiltInAccount TUserSettings::BuiltIn()
{
    // The password key alone decides seeding. When it exists but the name key is missing, the
    // default name is returned with the stored hash.
    if (!ini_.valueExists(kSection, kBuiltInPassword)) {
        // The default password is hashed before it is stored or returned, so the caller gets a
        // hash either way.
        BuiltInAccount seeded{kDefaultBuiltInName, pwd::HashPassword(kDefaultBuiltInPassword)};
        // Best effort: the account works from memory when the file is read-only,
        // and the next start tries again.
        ini_.writeString(kSection, kBuiltInUser, seeded.name);
        ini_.writeString(kSection, kBuiltInPassword, seeded.passwordHash);
        return seeded;
    }
    return {ini_.readString(kSection, kBuiltInUser, kDefaultBuiltInName),
            ini_.readString(kSection, kBuiltInPassword).trimmed()};
}
