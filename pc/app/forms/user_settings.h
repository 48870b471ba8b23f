#pragma once
// The [User] section of "Parameter.dll" beside the program (an INI file):
// LastLogin, AutoLogin, the automatic sign-in token and the built-in account.
#include "ini_file.h"

struct BuiltInAccount {
    QString name;         // compared exactly, case and all
    QString passwordHash; // salted hash
};

class TUserSettings {
  public:
    explicit TUserSettings(const QString& path = DefaultPath());
    static QString DefaultPath();

    QString LastLogin(const QString& def) const;
    bool AutoLogin() const;
    QString LoginToken() const;
    // Each write saves the file; std::runtime_error with the reason when it cannot.
    void setLastLogin(const QString& name);
    void setAutoLogin(bool on);
    // An empty token removes it.
    void setLoginToken(const QString& token);

    // The built-in account; when the file has none yet, the default account
    // is written to it (its password hashed).
    BuiltInAccount BuiltIn();

  private:
    void check(bool saved) const;
    qv::IniFile ini_;
};
