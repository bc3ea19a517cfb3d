#pragma once

// The traditional PKWARE ("ZipCrypto") stream cipher.

#include "engine/ZipFormat.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace zz {

class ZipCrypto {
  public:
    explicit ZipCrypto(const std::string &password);

    // Decrypts the 12-byte encryption header and tells whether its check byte
    // matches `checkByte`. About one wrong password in 256 passes this test.
    bool CheckHeader(const unsigned char header[ZipCryptoHeaderSize], unsigned char checkByte);
    void Decrypt(unsigned char *data, std::size_t length);

  private:
    void Update(unsigned char c);
    std::uint32_t m_keys[3];
};

// The check byte an entry's encryption header ends with: the high byte of the
// modification time when sizes follow the data, else the CRC's high byte.
inline unsigned char ZipCryptoCheckByte(std::uint16_t flags, std::uint32_t crc,
                                        std::uint16_t dosTime) {
    return (flags & GeneralFlag::DataDescriptor) ? static_cast<unsigned char>(dosTime >> 8)
                                                 : static_cast<unsigned char>(crc >> 24);
}

} // namespace zz
