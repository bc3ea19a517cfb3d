#include "engine/WinZipAes.h"

#include <nettle/pbkdf2.h>
#include <nettle/sha1.h>

#include <algorithm>
#include <cstring>

namespace zz {

namespace {

constexpr unsigned KeyDerivationIterations = 1000;

// Clears secrets in a way the compiler may not leave out.
void Wipe(void *data, std::size_t length) {
    volatile unsigned char *bytes = static_cast<volatile unsigned char *>(data);
    for (std::size_t i = 0; i < length; ++i)
        bytes[i] = 0;
}

} // namespace

WinZipAesKeys::~WinZipAesKeys() {
    Wipe(bytes, sizeof bytes);
}

void AesKeyMemo::Keep(const void *entry, const std::string &password, const WinZipAesKeys &keys) {
    std::lock_guard lock(m_mutex);
    for (Item &item : m_items)
        if (item.entry == entry && item.password == password) {
            item.keys = keys;
            return;
        }
    // Entries are checked shortly before they are decoded: the oldest that
    // was never taken (its entry failed first) makes room.
    if (m_items.size() == Capacity)
        m_items.erase(m_items.begin());
    m_items.push_back({entry, password, keys});
}

std::optional<WinZipAesKeys> AesKeyMemo::Take(const void *entry, const std::string &password) {
    std::lock_guard lock(m_mutex);
    const auto at = std::find_if(m_items.begin(), m_items.end(), [&](const Item &item) {
        return item.entry == entry && item.password == password;
    });
    if (at == m_items.end())
        return std::nullopt;
    std::optional<WinZipAesKeys> keys = at->keys;
    m_items.erase(at);
    return keys;
}

bool WinZipAes::Init(const std::string &password, int strength, const unsigned char *salt,
                     const unsigned char *verifier, WinZipAesKeys *derived) {
    WinZipAesKeys keys;
    keys.strength = strength;
    const std::size_t keyLength = WinZipAesKeys::KeyLength(strength);
    pbkdf2_hmac_sha1(password.size(), reinterpret_cast<const std::uint8_t *>(password.data()),
                     KeyDerivationIterations, SaltLength(strength), salt,
                     2 * keyLength + VerifierLength, keys.bytes);
    if (derived)
        *derived = keys;
    return Init(keys, verifier);
}

bool WinZipAes::Init(const WinZipAesKeys &keys, const unsigned char *verifier) {
    m_strength = keys.strength;
    const std::size_t keyLength = WinZipAesKeys::KeyLength(keys.strength);
    if (std::memcmp(keys.bytes + 2 * keyLength, verifier, VerifierLength) != 0)
        return false;
    switch (keys.strength) {
    case AesExtra::Strength128:
        aes128_set_encrypt_key(&m_aes.a128, keys.bytes);
        break;
    case AesExtra::Strength192:
        aes192_set_encrypt_key(&m_aes.a192, keys.bytes);
        break;
    default:
        aes256_set_encrypt_key(&m_aes.a256, keys.bytes);
        break;
    }
    hmac_sha1_set_key(&m_hmac, keyLength, keys.bytes + keyLength);
    m_counter = 0;
    m_used = sizeof m_stream;
    return true;
}

void WinZipAes::NextStream() {
    // The counter is a little-endian number starting at 1, over the whole
    // block; past 2^64 blocks (never, in practice) its upper half stays 0.
    for (std::size_t block = 0; block < StreamBlocks; ++block) {
        std::uint64_t number = ++m_counter;
        unsigned char *counter = m_counters + 16 * block;
        for (int i = 0; i < 8; ++i, number >>= 8)
            counter[i] = static_cast<unsigned char>(number);
    }
    switch (m_strength) {
    case AesExtra::Strength128:
        aes128_encrypt(&m_aes.a128, sizeof m_stream, m_stream, m_counters);
        break;
    case AesExtra::Strength192:
        aes192_encrypt(&m_aes.a192, sizeof m_stream, m_stream, m_counters);
        break;
    default:
        aes256_encrypt(&m_aes.a256, sizeof m_stream, m_stream, m_counters);
        break;
    }
    m_used = 0;
}

void WinZipAes::Authenticate(const unsigned char *data, std::size_t length) {
    hmac_sha1_update(&m_hmac, length, data);
}

void WinZipAes::Decrypt(unsigned char *data, std::size_t length) {
    while (length > 0) {
        if (m_used == sizeof m_stream)
            NextStream();
        const std::size_t n = std::min(length, sizeof m_stream - m_used);
        const unsigned char *stream = m_stream + m_used;
        std::size_t i = 0;
        for (; i + 8 <= n; i += 8) {
            std::uint64_t a;
            std::uint64_t b;
            std::memcpy(&a, data + i, 8);
            std::memcpy(&b, stream + i, 8);
            a ^= b;
            std::memcpy(data + i, &a, 8);
        }
        for (; i < n; ++i)
            data[i] ^= stream[i];
        data += n;
        length -= n;
        m_used += n;
    }
}

bool WinZipAes::Verify(const unsigned char *storedCode) {
    unsigned char digest[SHA1_DIGEST_SIZE];
    hmac_sha1_digest(&m_hmac, sizeof digest, digest);
    return std::memcmp(digest, storedCode, CodeLength) == 0;
}

} // namespace zz
