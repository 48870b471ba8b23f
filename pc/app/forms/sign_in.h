#pragma once
// Signing in: the login window's attempts and the automatic sign-in.
#include "user_settings.h"
#include "user_store.h"

#include <functional>

// The login window's attempts in one showing of the window.
class TLoginAttempts {
  public:
    enum class Outcome { SignedIn, Refused, TooManyFailures };
    static constexpr int kMaxFailures = 3;

    // The built-in account when name and password match it exactly; otherwise
    // the one user row that verifies. A success sets CurrentUser. Throws
    // qv::DbError when the database fails (not counted as a failure).
    Outcome Attempt(const QString& user, const QString& password, const BuiltInAccount& builtIn,
                    TUserStore& store);
    // The same, opening the store only when the built-in account does not
    // match, so that it signs in even without a database.
    Outcome Attempt(const QString& user, const QString& password, const BuiltInAccount& builtIn,
                    const std::function<TUserStore()>& openStore);
    int failures() const { return failures_; }

  private:
    int failures_ = 0;
};

// With AutoLogin on, signs in the LastLogin user whose row holds the token
// kept beside it; sets CurrentUser and returns true. A name alone grants nothing.
bool AutoSignIn(const TUserSettings& settings, TUserStore& store);

// On closing the user list: writes AutoLogin; with automatic sign-in chosen,
// a new token for the signed-in user (when it has a row of its own) goes into
// the settings and that row; otherwise both are cleared.
void SaveAutoLogin(bool autoLogin, const TUserInfo& user, TUserSettings& settings, TUserStore& store);
