-- Automatic sign-in: the digest of the random token that the settings file
-- holds beside LastLogin; empty when the user has no automatic sign-in.
ALTER TABLE UserManage ADD COLUMN LoginToken TEXT;
