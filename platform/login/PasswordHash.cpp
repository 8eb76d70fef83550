/*
 * Makes and checks password hashes through libsodium, wiping each UTF-8 copy of a password after
 * use. The cost set by setCost counts for new hashes only.
 */
#include "PasswordHash.h"

#include <sodium.h>

#include <atomic>

namespace {
bool ready()
{
    // sodium_init gives 1 when the library is set up already, which is no failure; only a negative
    // result is.
    static const bool ok = sodium_init() >= 0;
    return ok;
}

std::atomic<bool> g_least{false};
} // namespace

namespace PasswordHash {

void setCost(Cost cost)
{
    g_least = cost == Cost::Least;
}

QString hash(const QString &password)
{
    if (!ready()) return {};
    QByteArray utf8 = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    // Read once, so that both limits below belong to the same cost even if setCost runs meanwhile.
    const bool least = g_least;
    const int rc = crypto_pwhash_str(out, utf8.constData(), quint64(utf8.size()),
                                     least ? crypto_pwhash_OPSLIMIT_MIN : crypto_pwhash_OPSLIMIT_INTERACTIVE,
                                     least ? crypto_pwhash_MEMLIMIT_MIN : crypto_pwhash_MEMLIMIT_INTERACTIVE);
    sodium_memzero(utf8.data(), size_t(utf8.size()));
    if (rc != 0) return {};
    return QString::fromLatin1(out);
}

bool verify(const QString &storedHash, const QString &password)
{
    if (!ready() || storedHash.isEmpty()) return false;
    const QByteArray h = storedHash.toLatin1();
    QByteArray utf8 = password.toUtf8();
    const bool ok = crypto_pwhash_str_verify(h.constData(), utf8.constData(), quint64(utf8.size())) == 0;
    sodium_memzero(utf8.data(), size_t(utf8.size()));
    return ok;
}

} // namespace PasswordHash
