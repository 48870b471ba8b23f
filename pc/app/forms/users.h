#pragma once
// The signed-in desktop user.
#include <QString>

#include <cstdint>

struct TUserInfo {
    std::int32_t Id = -1;
    QString User;
    QString Password; // the stored hash, never the password itself
    std::uint8_t IsAdmin = 255;
};

// The signed-in user: Id -1 and IsAdmin 255 (no rights) until someone signs
// in, and again after the user list closes. The built-in account is Id 0.
extern TUserInfo CurrentUser;
void ResetCurrentUser();

// IsAdmin 0 may add and delete users.
inline bool MayManageUsers(const TUserInfo& u)
{
    return u.Id >= 0 && u.IsAdmin == 0;
}
inline bool IsBuiltInUser(const TUserInfo& u)
{
    return u.Id == 0;
}
