-- Users of the desktop program. Password holds a salted slow hash (an older
-- row may still hold an MD5 digest, upgraded at its next sign-in).
CREATE TABLE IF NOT EXISTS UserManage (
  Id INTEGER PRIMARY KEY AUTOINCREMENT,
  "User" TEXT NOT NULL,
  Password TEXT NOT NULL,
  IsAdmin INTEGER NOT NULL DEFAULT 1
);
