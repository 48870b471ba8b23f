/*
 * TLoginAttempts counts refused attempts across calls. Each attempt tries the built-in account
 * before the user store, and a success replaces the global CurrentUser. AutoSignIn and
 * SaveAutoLogin keep the remembered token in the settings and in the store in step.
 */
#include "sign_in.h"

#include "password_hash.h"

TLoginAttempts::Outcome TLoginAttempts::Attempt(const QString& user, const QString& password,
                                                const BuiltInAccount& builtIn, TUserStore& store)
{
    return Attempt(user, password, builtIn, [&store] { return store; });
}

TLoginAttempts::Outcome TLoginAttempts::Attempt(const QString& user, const QString& password,
                                                const BuiltInAccount& builtIn,
                                                const std::function<TUserStore()>& openStore)
{
    // Only Match::Yes counts, so a built-in hash still in the old MD5 form never signs in here.
    if (!builtIn.name.isEmpty() && user == builtIn.name &&
        pwd::VerifyPassword(builtIn.passwordHash, password) == pwd::Match::Yes) {
        // Id 0 marks the built-in account; SaveAutoLogin gives a token only to an Id above 0.
        CurrentUser = TUserInfo{0, builtIn.name, builtIn.passwordHash, 0};
        return Outcome::SignedIn;
    }
    if (auto row = openStore().SignIn(user, password)) {
        CurrentUser = *row;
        return Outcome::SignedIn;
    }
    ++failures_;
    // The third failure and every later one report TooManyFailures; a thrown database error skips
    // the increment.
    return failures_ >= kMaxFailures ? Outcome::TooManyFailures : Outcome::Refused;
}

bool AutoSignIn(const TUserSettings& settings, TUserStore& store)
{
    if (!settings.AutoLogin())
        return false;
    const QString name = settings.LastLogin({}).toUpper();
    if (name.isEmpty())
        return false;
    if (auto row = store.FindByToken(name, settings.LoginToken())) {
        CurrentUser = *row;
        return true;
    }
    return false;
}

void SaveAutoLogin(bool autoLogin, const TUserInfo& user, TUserSettings& settings, TUserStore& store)
{
    // The choice is kept even when the token cannot be: without a matching
    // token the login window is asked, which is safe.
    settings.setAutoLogin(autoLogin);
    if (autoLogin && user.Id > 0) {
        const QString token = pwd::NewLoginToken();
        store.SetLoginToken(user.Id, token);
        settings.setLoginToken(token);
    } else {
        store.ClearLoginTokens();
        settings.setLoginToken({});
    }
}
