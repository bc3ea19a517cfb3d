#pragma once

// PKWARE strong encryption with a password: the decryption header in front
// of an entry's data (or of an encrypted central directory), the keys it
// leads to, and the block ciphers in CBC mode (RC4 as a stream).
//
// The data after the header is one cipher stream: the password validation
// data and its CRC, then the compressed data, padded to the cipher's block
// (PKCS #7). The file session key comes from the random data that the
// master key (from the password) decrypts.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zz {

namespace StrongAlgorithm {
inline constexpr std::uint16_t Des = 0x6601;
inline constexpr std::uint16_t Rc2Old = 0x6602; // RC2 as older Windows versions computed it
inline constexpr std::uint16_t TripleDes168 = 0x6603;
inline constexpr std::uint16_t TripleDes112 = 0x6609;
inline constexpr std::uint16_t Aes128 = 0x660E;
inline constexpr std::uint16_t Aes192 = 0x660F;
inline constexpr std::uint16_t Aes256 = 0x6610;
inline constexpr std::uint16_t Rc2 = 0x6702;
inline constexpr std::uint16_t Blowfish = 0x6720;
inline constexpr std::uint16_t Twofish = 0x6721;
inline constexpr std::uint16_t Rc4 = 0x6801;
} // namespace StrongAlgorithm

// Flags of the decryption header: how the keys are protected.
namespace StrongFlags {
inline constexpr std::uint16_t Password = 0x0001;
inline constexpr std::uint16_t Certificates = 0x0002;
} // namespace StrongFlags

// A readable name of the algorithm, for messages ("AES-256", "3DES-168", ...).
std::string StrongAlgorithmName(std::uint16_t algorithm);

struct StrongHeader {
    std::uint16_t algorithm = 0;
    std::uint16_t bitLength = 0;
    std::uint16_t flags = 0;
    std::vector<unsigned char> iv; // as stored, or made from the CRC and size
    std::vector<unsigned char> encryptedRandom;
    std::uint32_t recipients = 0;   // certificates that may open it
    std::size_t validationSize = 0; // bytes of validation data and CRC
    std::size_t headerSize = 0;     // bytes before the validation data
};

enum class StrongHeaderStatus { Ok, Broken, Unsupported };

struct StrongHeaderResult {
    StrongHeaderStatus status = StrongHeaderStatus::Ok;
    std::string detail; // why it is broken or unsupported
    StrongHeader header;
};

// Bytes of the header that must be read to parse it: at most this many.
inline constexpr std::size_t StrongHeaderMaxSize = 2 + 0xFFFF + 4 + 0xFFFF * 4;

// Parses the header at the start of `data` (`length` bytes are there). An
// empty stored IV is made from `crc` and `size`, as writers do.
StrongHeaderResult ParseStrongHeader(const unsigned char *data, std::size_t length,
                                     std::uint32_t crc, std::uint64_t size);

// One entry's cipher, once a password has opened it.
class StrongCipher {
  public:
    StrongCipher();
    ~StrongCipher();
    StrongCipher(const StrongCipher &) = delete;
    StrongCipher &operator=(const StrongCipher &) = delete;

    // Derives the keys and checks them on the validation data at the start
    // of the cipher stream (`start`, at least ValidationSpan() bytes). False
    // when the password fails the check; a wrong password passes it about
    // once in four billion. Leaves the cipher at the start of the stream.
    bool Open(const StrongHeader &header, const std::string &password, const unsigned char *start,
              std::size_t length);
    // The bytes of the stream that hold the validation data, whole blocks.
    static std::size_t ValidationSpan(const StrongHeader &header);
    // 1 for a stream cipher.
    std::size_t BlockSize() const;
    // Decrypts whole blocks in place, continuing the chain.
    void Decrypt(unsigned char *data, std::size_t length);
    // Decrypts one block with `previous` (the block of cipher text before
    // it) as its chain, leaving the running chain as it was.
    void DecryptAlone(const unsigned char *previous, unsigned char *block);

  private:
    struct Keys;
    std::unique_ptr<Keys> m_keys;
};

} // namespace zz
