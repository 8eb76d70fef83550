#pragma once
// Passwords are kept only as Argon2id hashes (libsodium's crypto_pwhash_str):
// the hash carries its own salt and cost, so checking needs nothing else.

#include <QString>

namespace PasswordHash {

// An empty QString when hashing fails (out of memory).
QString hash(const QString &password);
bool verify(const QString &storedHash, const QString &password);

} // namespace PasswordHash
