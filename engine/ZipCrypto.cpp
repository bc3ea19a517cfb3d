#include "engine/ZipCrypto.h"

#include <array>

namespace zz {

namespace {

constexpr std::array<std::uint32_t, 256> MakeCrcTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t c = i;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[i] = c;
    }
    return table;
}

constexpr std::array<std::uint32_t, 256> CrcTable = MakeCrcTable();

std::uint32_t CrcStep(std::uint32_t crc, unsigned char c) {
    return CrcTable[(crc ^ c) & 0xFF] ^ (crc >> 8);
}

} // namespace

ZipCrypto::ZipCrypto(const std::string &password) : m_keys{0x12345678u, 0x23456789u, 0x34567890u} {
    for (char c : password)
        Update(static_cast<unsigned char>(c));
}

void ZipCrypto::Update(unsigned char c) {
    m_keys[0] = CrcStep(m_keys[0], c);
    m_keys[1] = (m_keys[1] + (m_keys[0] & 0xFF)) * 134775813u + 1;
    m_keys[2] = CrcStep(m_keys[2], static_cast<unsigned char>(m_keys[1] >> 24));
}

void ZipCrypto::Decrypt(unsigned char *data, std::size_t length) {
    for (std::size_t i = 0; i < length; ++i) {
        const std::uint32_t t = (m_keys[2] & 0xFFFF) | 2;
        const auto plain = static_cast<unsigned char>(data[i] ^ ((t * (t ^ 1)) >> 8));
        Update(plain);
        data[i] = plain;
    }
}

bool ZipCrypto::CheckHeader(const unsigned char header[ZipCryptoHeaderSize],
                            unsigned char checkByte) {
    unsigned char copy[ZipCryptoHeaderSize];
    for (std::size_t i = 0; i < ZipCryptoHeaderSize; ++i)
        copy[i] = header[i];
    Decrypt(copy, sizeof copy);
    return copy[ZipCryptoHeaderSize - 1] == checkByte;
}

} // namespace zz
