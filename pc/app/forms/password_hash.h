#pragma once
// Passwords of desktop users are kept as salted slow hashes (Argon2id strings
// of libsodium). An older row may still hold the bare MD5 digest of the
// password; it is accepted once and then replaced by a hash.
#include <QString>

namespace pwd {

enum class Match { No, Yes, YesLegacy };

// A new salted hash of the password. Throws std::runtime_error when the
// hashing cannot get its memory.
QString HashPassword(const QString& password);
// Yes: `stored` is a hash of the password; YesLegacy: `stored` is the old
// 32-hex-digit MD5 digest of it (to be replaced now).
Match VerifyPassword(const QString& stored, const QString& password);
bool IsLegacyDigest(const QString& stored);
// The old form: MD5 of the password's 8-bit code-page bytes, lower-case hex.
QString LegacyDigest(const QString& password);

// A new random sign-in token (hex text) and the digest under which a user's
// row keeps it.
QString NewLoginToken();
QString TokenDigest(const QString& token);

} // namespace pwd
