/*
 * Holds the signed-in user; ResetCurrentUser restores its no-rights defaults.
 */
#include "users.h"

TUserInfo CurrentUser;

void ResetCurrentUser()
{
    CurrentUser = TUserInfo{};
}
