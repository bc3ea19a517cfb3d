#include "engine/StrongEncryption.h"

#include "engine/LittleEndian.h"

#include <libdeflate.h>
#include <nettle/aes.h>
#include <nettle/arcfour.h>
#include <nettle/arctwo.h>
#include <nettle/blowfish.h>
#include <nettle/cbc.h>
#include <nettle/des.h>
#include <nettle/sha1.h>
#include <nettle/twofish.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>

namespace zz {

namespace {

// How many key bytes an algorithm takes, and its block; 0 when unknown.
struct Shape {
    std::size_t keyBytes = 0;
    std::size_t block = 0;
};

Shape ShapeOf(std::uint16_t algorithm, std::uint16_t bitLength) {
    const std::size_t bytes = bitLength / 8u;
    switch (algorithm) {
    case StrongAlgorithm::Aes128:
        return {16, 16};
    case StrongAlgorithm::Aes192:
        return {24, 16};
    case StrongAlgorithm::Aes256:
        return {32, 16};
    case StrongAlgorithm::TripleDes168:
        return {24, 8};
    case StrongAlgorithm::TripleDes112:
        return {16, 8};
    case StrongAlgorithm::Des:
        return {8, 8};
    case StrongAlgorithm::Rc2:
    case StrongAlgorithm::Rc2Old:
        return {bytes >= 5 && bytes <= 16 ? bytes : 0, 8};
    case StrongAlgorithm::Blowfish:
        return {bytes >= BLOWFISH_MIN_KEY_SIZE && bytes <= 40 ? bytes : 0, 8};
    case StrongAlgorithm::Twofish:
        return {bytes == 16 || bytes == 24 || bytes == 32 ? bytes : 0, 16};
    case StrongAlgorithm::Rc4:
        return {bytes >= 5 && bytes <= 40 ? bytes : 0, 1};
    default:
        return {};
    }
}

using Digest = std::array<unsigned char, SHA1_DIGEST_SIZE>;

Digest Sha1(const unsigned char *a, std::size_t aLength, const unsigned char *b = nullptr,
            std::size_t bLength = 0) {
    sha1_ctx sha;
    sha1_init(&sha);
    sha1_update(&sha, aLength, a);
    if (bLength)
        sha1_update(&sha, bLength, b);
    Digest digest;
    sha1_digest(&sha, digest.size(), digest.data());
    return digest;
}

// Keys from a hash, the way the Windows crypto library derives them: the
// hash itself for short keys, and for AES and 3DES (or whenever the hash is
// too short) two more hashes of it padded with 0x36 and 0x5C.
enum class Derivation { Plain, Extended };

std::array<unsigned char, 2 * SHA1_DIGEST_SIZE> DeriveKey(const Digest &hash,
                                                          Derivation derivation) {
    std::array<unsigned char, 2 * SHA1_DIGEST_SIZE> key{};
    if (derivation == Derivation::Plain) {
        std::copy(hash.begin(), hash.end(), key.begin());
        return key;
    }
    unsigned char inner[64];
    unsigned char outer[64];
    std::memset(inner, 0x36, sizeof inner);
    std::memset(outer, 0x5C, sizeof outer);
    for (std::size_t i = 0; i < hash.size(); ++i) {
        inner[i] ^= hash[i];
        outer[i] ^= hash[i];
    }
    const Digest a = Sha1(inner, sizeof inner);
    const Digest b = Sha1(outer, sizeof outer);
    std::copy(a.begin(), a.end(), key.begin());
    std::copy(b.begin(), b.end(), key.begin() + SHA1_DIGEST_SIZE);
    return key;
}

// nettle's functions, with the signature its modes call.
template <typename Context,
          void (*F)(const Context *, std::size_t, std::uint8_t *, const std::uint8_t *)>
void Call(const void *ctx, std::size_t length, std::uint8_t *dst, const std::uint8_t *src) {
    F(static_cast<const Context *>(ctx), length, dst, src);
}

// RC2's takes its context as writable, though it does not write it.
void Rc2Decrypt(const void *ctx, std::size_t length, std::uint8_t *dst, const std::uint8_t *src) {
    arctwo_decrypt(const_cast<arctwo_ctx *>(static_cast<const arctwo_ctx *>(ctx)), length, dst,
                   src);
}

} // namespace

std::string StrongAlgorithmName(std::uint16_t algorithm) {
    switch (algorithm) {
    case StrongAlgorithm::Des:
        return "DES";
    case StrongAlgorithm::Rc2Old:
    case StrongAlgorithm::Rc2:
        return "RC2";
    case StrongAlgorithm::TripleDes168:
        return "3DES-168";
    case StrongAlgorithm::TripleDes112:
        return "3DES-112";
    case StrongAlgorithm::Aes128:
        return "AES-128";
    case StrongAlgorithm::Aes192:
        return "AES-192";
    case StrongAlgorithm::Aes256:
        return "AES-256";
    case StrongAlgorithm::Blowfish:
        return "Blowfish";
    case StrongAlgorithm::Twofish:
        return "Twofish";
    case StrongAlgorithm::Rc4:
        return "RC4";
    default: {
        char text[32];
        std::snprintf(text, sizeof text, "algorithm 0x%04x", algorithm);
        return text;
    }
    }
}

StrongHeaderResult ParseStrongHeader(const unsigned char *data, std::size_t length,
                                     std::uint32_t crc, std::uint64_t size) {
    StrongHeaderResult result;
    const auto broken = [&](const char *why) {
        result.status = StrongHeaderStatus::Broken;
        result.detail = std::string("broken decryption header (") + why + ")";
        return result;
    };
    std::size_t at = 0;
    const auto has = [&](std::size_t n) { return n <= length - at; };
    if (!has(2))
        return broken("too short");
    const std::size_t ivSize = Get16(data);
    at = 2;
    if (!has(ivSize + 4))
        return broken("too short");
    StrongHeader &header = result.header;
    if (ivSize > 0) {
        header.iv.assign(data + at, data + at + ivSize);
    } else {
        // No IV stored: the entry's CRC and size stand for it.
        for (int i = 0; i < 4; ++i)
            header.iv.push_back(static_cast<unsigned char>(crc >> (8 * i)));
        for (int i = 0; i < 8; ++i)
            header.iv.push_back(static_cast<unsigned char>(size >> (8 * i)));
    }
    at += ivSize;
    const std::size_t recordSize = Get32(data + at);
    at += 4;
    const std::size_t recordStart = at;
    if (!has(recordSize) || recordSize < 12)
        return broken("too short");
    const std::size_t end = recordStart + recordSize;
    const std::uint16_t format = Get16(data + at);
    header.algorithm = Get16(data + at + 2);
    header.bitLength = Get16(data + at + 4);
    header.flags = Get16(data + at + 6);
    const std::size_t randomSize = Get16(data + at + 8);
    at += 10;
    if (format != 3)
        return broken("unknown format");
    if (randomSize > end - at)
        return broken("random data too long");
    header.encryptedRandom.assign(data + at, data + at + randomSize);
    at += randomSize;
    if (end - at < 4)
        return broken("too short");
    header.recipients = Get32(data + at);
    at += 4;
    if (header.recipients > 0) {
        // The certificates' recipient list: a hash algorithm, the hash size,
        // then one record per recipient.
        if (end - at < 4)
            return broken("recipient list too short");
        at += 4;
        for (std::uint32_t i = 0; i < header.recipients; ++i) {
            if (end - at < 2 || Get16(data + at) > end - at - 2)
                return broken("recipient list too short");
            at += 2 + Get16(data + at);
        }
    }
    if (end - at < 2)
        return broken("too short");
    header.validationSize = Get16(data + at);
    at += 2;
    if (header.validationSize != end - at)
        return broken("sizes disagree");
    if (header.validationSize < 8)
        return broken("validation data too short");
    header.headerSize = at;

    if (!(header.flags & StrongFlags::Password)) {
        result.status = StrongHeaderStatus::Unsupported;
        result.detail = "unsupported encryption (PKWARE strong encryption with a certificate: "
                        "only passwords are supported)";
        return result;
    }
    const Shape shape = ShapeOf(header.algorithm, header.bitLength);
    if (shape.keyBytes == 0) {
        result.status = StrongHeaderStatus::Unsupported;
        result.detail = "unsupported encryption (PKWARE strong encryption, " +
                        StrongAlgorithmName(header.algorithm) + ", " +
                        std::to_string(header.bitLength) + "-bit key)";
        return result;
    }
    if (shape.block > 1 && (randomSize == 0 || randomSize % shape.block != 0))
        return broken("random data is not whole blocks");
    return result;
}

struct StrongCipher::Keys {
    std::uint16_t algorithm = 0;
    Shape shape;
    union {
        aes128_ctx aes128;
        aes192_ctx aes192;
        aes256_ctx aes256;
        des_ctx des;
        des3_ctx des3;
        arctwo_ctx rc2;
        blowfish_ctx blowfish;
        twofish_ctx twofish;
        arcfour_ctx rc4;
    } ctx{};
    nettle_cipher_func *decrypt = nullptr;
    unsigned char iv[16] = {};
    unsigned char chain[16] = {};

    // Sets the key; false when the cipher refuses it.
    bool SetKey(const unsigned char *key, unsigned rc2Bits) {
        using namespace StrongAlgorithm;
        switch (algorithm) {
        case Aes128:
            aes128_set_decrypt_key(&ctx.aes128, key);
            decrypt = Call<aes128_ctx, aes128_decrypt>;
            return true;
        case Aes192:
            aes192_set_decrypt_key(&ctx.aes192, key);
            decrypt = Call<aes192_ctx, aes192_decrypt>;
            return true;
        case Aes256:
            aes256_set_decrypt_key(&ctx.aes256, key);
            decrypt = Call<aes256_ctx, aes256_decrypt>;
            return true;
        case Des:
            des_set_key(&ctx.des, key); // a weak key is still a key
            decrypt = Call<des_ctx, des_decrypt>;
            return true;
        case TripleDes168:
        case TripleDes112: {
            unsigned char full[DES3_KEY_SIZE];
            std::memcpy(full, key, 16);
            // Two keys: the first is used again as the third.
            std::memcpy(full + 16, algorithm == TripleDes112 ? key : key + 16, 8);
            des3_set_key(&ctx.des3, full);
            decrypt = Call<des3_ctx, des3_decrypt>;
            return true;
        }
        case Rc2Old:
        case Rc2:
            arctwo_set_key_ekb(&ctx.rc2, shape.keyBytes, key, rc2Bits);
            decrypt = Rc2Decrypt;
            return true;
        case Blowfish:
            decrypt = Call<blowfish_ctx, blowfish_decrypt>;
            return blowfish_set_key(&ctx.blowfish, shape.keyBytes, key) != 0;
        case Twofish:
            twofish_set_key(&ctx.twofish, shape.keyBytes, key);
            decrypt = Call<twofish_ctx, twofish_decrypt>;
            return true;
        case Rc4:
            arcfour_set_key(&ctx.rc4, shape.keyBytes, key);
            return true;
        }
        return false;
    }

    void Restart() { std::memcpy(chain, iv, sizeof chain); }

    void Decrypt(unsigned char *data, std::size_t length) {
        if (algorithm == StrongAlgorithm::Rc4)
            arcfour_crypt(&ctx.rc4, length, data, data);
        else
            cbc_decrypt(&ctx, decrypt, shape.block, chain, length, data, data);
    }
};

StrongCipher::StrongCipher() : m_keys(std::make_unique<Keys>()) {}
StrongCipher::~StrongCipher() = default;

std::size_t StrongCipher::ValidationSpan(const StrongHeader &header) {
    const std::size_t block = ShapeOf(header.algorithm, header.bitLength).block;
    if (block == 0)
        return header.validationSize;
    return (header.validationSize + block - 1) / block * block;
}

std::size_t StrongCipher::BlockSize() const {
    return m_keys->shape.block;
}

bool StrongCipher::Open(const StrongHeader &header, const std::string &password,
                        const unsigned char *start, std::size_t length) {
    Keys &keys = *m_keys;
    keys.algorithm = header.algorithm;
    keys.shape = ShapeOf(header.algorithm, header.bitLength);
    const std::size_t span = ValidationSpan(header);
    if (keys.shape.keyBytes == 0 || length < span)
        return false;
    std::memset(keys.iv, 0, sizeof keys.iv);
    std::memcpy(keys.iv, header.iv.data(), std::min(header.iv.size(), keys.shape.block));

    const Digest passwordHash =
        Sha1(reinterpret_cast<const unsigned char *>(password.data()), password.size());
    // Writers differ in how they turn hashes into keys, and older RC2 in its
    // effective key size: every way is tried, and the check tells which.
    const bool longKey = keys.shape.keyBytes > SHA1_DIGEST_SIZE ||
                         header.algorithm == StrongAlgorithm::Aes128 ||
                         header.algorithm == StrongAlgorithm::TripleDes112;
    const Derivation order[2] = {longKey ? Derivation::Extended : Derivation::Plain,
                                 longKey ? Derivation::Plain : Derivation::Extended};
    const bool rc2 =
        header.algorithm == StrongAlgorithm::Rc2 || header.algorithm == StrongAlgorithm::Rc2Old;
    const unsigned rc2Bits[2] = {static_cast<unsigned>(keys.shape.keyBytes * 8), 40};
    std::vector<unsigned char> scratch;
    for (const Derivation derivation : order) {
        if (derivation == Derivation::Plain && keys.shape.keyBytes > SHA1_DIGEST_SIZE)
            continue;
        // The master key opens the random data, which with the IV makes the
        // file's key.
        const auto masterKey = DeriveKey(passwordHash, derivation);
        for (const unsigned bits : rc2Bits) {
            if (!rc2 && bits != rc2Bits[0])
                continue;
            if (!keys.SetKey(masterKey.data(), bits))
                continue;
            scratch = header.encryptedRandom;
            keys.Restart();
            keys.Decrypt(scratch.data(), scratch.size());
            std::size_t randomSize = scratch.size();
            if (keys.shape.block > 1) {
                const std::size_t pad = scratch.back();
                if (pad == 0 || pad > keys.shape.block ||
                    !std::all_of(scratch.end() - static_cast<std::ptrdiff_t>(pad), scratch.end(),
                                 [pad](unsigned char c) { return c == pad; }))
                    continue;
                randomSize -= pad;
            }
            const Digest fileHash =
                Sha1(header.iv.data(), header.iv.size(), scratch.data(), randomSize);
            const auto fileKey = DeriveKey(fileHash, derivation);
            if (!keys.SetKey(fileKey.data(), bits))
                continue;
            scratch.assign(start, start + span);
            keys.Restart();
            keys.Decrypt(scratch.data(), scratch.size());
            const std::size_t dataSize = header.validationSize - 4;
            if (libdeflate_crc32(0, scratch.data(), dataSize) == Get32(scratch.data() + dataSize)) {
                if (header.algorithm == StrongAlgorithm::Rc4)
                    keys.SetKey(fileKey.data(), bits); // back to the stream's start
                keys.Restart();
                return true;
            }
        }
    }
    return false;
}

void StrongCipher::Decrypt(unsigned char *data, std::size_t length) {
    m_keys->Decrypt(data, length);
}

void StrongCipher::DecryptAlone(const unsigned char *previous, unsigned char *block) {
    Keys &keys = *m_keys;
    unsigned char saved[16];
    std::memcpy(saved, keys.chain, sizeof saved);
    std::memcpy(keys.chain, previous, keys.shape.block);
    keys.Decrypt(block, keys.shape.block);
    std::memcpy(keys.chain, saved, sizeof saved);
}

} // namespace zz
