#pragma once

// WinZip AES encryption (AE-1 and AE-2): PBKDF2-HMAC-SHA1 key derivation,
// AES in counter mode, and an HMAC-SHA1 authentication code over the
// encrypted data.

#include "engine/ZipFormat.h"

#include <nettle/aes.h>
#include <nettle/hmac.h>

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace zz {

// What PBKDF2 makes of a password and an entry's salt: the AES key, the
// HMAC key and the verification value, in that order.
struct WinZipAesKeys {
    int strength = 0;
    unsigned char bytes[2 * 32 + 2] = {};

    static constexpr std::size_t KeyLength(int strength) {
        return 8 + 8 * static_cast<std::size_t>(strength);
    }
    ~WinZipAesKeys();
};

// Keys derived for entries of one call, so that an entry whose password was
// checked before it is decoded (the usual case) pays for the derivation once:
// its 1,000 iterations cost more than decrypting a small entry. Each is taken
// by the decode that uses it, and wiped. Shared by the call's threads.
class AesKeyMemo {
  public:
    void Keep(const void *entry, const std::string &password, const WinZipAesKeys &keys);
    std::optional<WinZipAesKeys> Take(const void *entry, const std::string &password);

  private:
    struct Item {
        const void *entry;
        std::string password;
        WinZipAesKeys keys;
    };
    static constexpr std::size_t Capacity = 64;
    std::mutex m_mutex;
    std::vector<Item> m_items;
};

class WinZipAes {
  public:
    // Key strength 1, 2 or 3 (AesExtra::Strength128 to Strength256): AES-128,
    // -192 or -256.
    static constexpr std::size_t SaltLength(int strength) {
        return 4 + 4 * static_cast<std::size_t>(strength);
    }
    static constexpr std::size_t VerifierLength = 2;
    static constexpr std::size_t CodeLength = 10;
    // Bytes an encrypted entry carries besides its data.
    static std::size_t Overhead(int strength) {
        return SaltLength(strength) + VerifierLength + CodeLength;
    }

    // Derives the keys; false when the password fails the verification value
    // (about one wrong password in 65,536 passes it).
    // The derived keys go to `derived` when given, whatever the outcome.
    bool Init(const std::string &password, int strength, const unsigned char *salt,
              const unsigned char *verifier, WinZipAesKeys *derived = nullptr);
    // The same from keys derived before for this entry and password.
    bool Init(const WinZipAesKeys &keys, const unsigned char *verifier);
    // Adds encrypted bytes to the authentication code.
    void Authenticate(const unsigned char *data, std::size_t length);
    // Whether the stored code matches the bytes added so far.
    bool Verify(const unsigned char *storedCode);
    // Decrypts in place.
    void Decrypt(unsigned char *data, std::size_t length);

  private:
    // Fills m_stream with the key stream of the next blocks.
    void NextStream();

    int m_strength = 0;
    union {
        aes128_ctx a128;
        aes192_ctx a192;
        aes256_ctx a256;
    } m_aes{};
    hmac_sha1_ctx m_hmac{};
    std::uint64_t m_counter = 0; // the last block's number
    // Key stream for this many blocks at a time: one call into AES for all.
    static constexpr std::size_t StreamBlocks = 64;
    unsigned char m_counters[16 * StreamBlocks] = {};
    unsigned char m_stream[16 * StreamBlocks] = {};
    std::size_t m_used = sizeof m_stream;
};

} // namespace zz
