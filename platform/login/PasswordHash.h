#pragma once
// Passwords are kept only as Argon2id hashes (libsodium's crypto_pwhash_str):
// the hash carries its own salt and cost, so checking needs nothing else.

#include <QString>

namespace PasswordHash {

// What a new hash costs: what an interactive log-in may take on a
// workstation, or the least libsodium allows, for test programs that make
// hundreds of log-ins. A hash carries its own cost, so checking is the same
// either way; only code can choose the least, never a setting or a user.
enum class Cost { Interactive, Least };
void setCost(Cost cost);

// An empty QString when hashing fails (out of memory).
QString hash(const QString &password);
bool verify(const QString &storedHash, const QString &password);

} // namespace PasswordHash
