#include "support/ZipBuilder.h"

#include <zlib.h>

#include <algorithm>
#include <fstream>
#include <map>

namespace {

void Put16(std::string &s, std::uint32_t v) {
    s += static_cast<char>(v & 0xFF);
    s += static_cast<char>((v >> 8) & 0xFF);
}
void Put32(std::string &s, std::uint32_t v) {
    Put16(s, v & 0xFFFF);
    Put16(s, v >> 16);
}

// Traditional PKWARE encryption, written independently of the engine's.
class Encrypter {
  public:
    explicit Encrypter(const std::string &password) {
        for (unsigned char c : password)
            Update(c);
    }
    std::string Encrypt(const std::string &plain) {
        std::string out = plain;
        for (char &c : out) {
            const std::uint32_t t = (k2 & 0xFFFF) | 2;
            const auto p = static_cast<unsigned char>(c);
            c = static_cast<char>(p ^ ((t * (t ^ 1)) >> 8));
            Update(p);
        }
        return out;
    }

  private:
    static std::uint32_t Step(std::uint32_t crc, unsigned char b) {
        crc ^= b;
        for (int k = 0; k < 8; ++k)
            crc = (crc & 1) ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
        return crc;
    }
    void Update(unsigned char c) {
        k0 = Step(k0, c);
        k1 = (k1 + (k0 & 0xFF)) * 134775813u + 1;
        k2 = Step(k2, static_cast<unsigned char>(k1 >> 24));
    }
    std::uint32_t k0 = 0x12345678, k1 = 0x23456789, k2 = 0x34567890;
};

} // namespace

std::string Deflate(const std::string &data) {
    z_stream z{};
    deflateInit2(&z, 6, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    std::string out(deflateBound(&z, data.size()) + 16, '\0');
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.data()));
    z.avail_in = static_cast<uInt>(data.size());
    z.next_out = reinterpret_cast<Bytef *>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

std::uint32_t Crc32(const std::string &data) {
    return static_cast<std::uint32_t>(
        crc32(0, reinterpret_cast<const Bytef *>(data.data()), static_cast<uInt>(data.size())));
}

ZipBuilderPacked FirstEntryPacked(const std::string &archive) {
    auto u16 = [&](std::size_t at) {
        return static_cast<unsigned>(static_cast<unsigned char>(archive[at]) |
                                     static_cast<unsigned char>(archive[at + 1]) << 8);
    };
    ZipBuilderPacked packed;
    packed.flags = static_cast<std::uint16_t>(u16(6));
    packed.method = static_cast<std::uint16_t>(u16(8));
    const std::size_t size = u16(18) | u16(20) << 16;
    packed.bytes = archive.substr(30 + u16(26) + u16(28), size);
    return packed;
}

std::string UnicodePathExtra(const std::string &rawName, const std::string &utf8Name) {
    std::string e;
    Put16(e, 0x7075);
    Put16(e, static_cast<std::uint32_t>(5 + utf8Name.size()));
    e += '\x01';
    Put32(e, Crc32(rawName));
    e += utf8Name;
    return e;
}

std::string ZipBuilder::Build() const {
    std::string out;
    std::string central;
    std::vector<std::uint32_t> offsets;
    for (const ZipBuilderEntry &e : m_entries) {
        const std::uint32_t crc = e.declaredCrc.value_or(Crc32(e.data));
        std::string body = e.packed ? e.packed->bytes : e.deflate ? Deflate(e.data) : e.data;
        std::uint16_t flags = e.packed ? e.packed->flags : 0;
        if (e.utf8Flag)
            flags |= 0x0800;
        if (e.dataDescriptor)
            flags |= 0x0008;
        if (e.password) {
            flags |= 0x0001;
            std::string header(12, '\x5a');
            header[11] = static_cast<char>(e.dataDescriptor ? (e.dosTime >> 8) : (crc >> 24));
            body = Encrypter(*e.password).Encrypt(header + body);
        }
        if (e.corruptData && body.size() > 4)
            for (std::size_t i = body.size() / 2; i < body.size() / 2 + 4; ++i)
                body[i] = static_cast<char>(body[i] ^ 0x5A);
        const std::uint32_t size =
            e.declaredSize.value_or(static_cast<std::uint32_t>(e.data.size()));
        const std::uint16_t method = e.packed ? e.packed->method : e.deflate ? 8 : 0;
        const std::string localName = e.localName.value_or(e.name);

        const auto offset = static_cast<std::uint32_t>(out.size());
        offsets.push_back(offset);
        Put32(out, 0x04034b50);
        Put16(out, 20);
        Put16(out, flags);
        Put16(out, method);
        Put16(out, e.dosTime);
        Put16(out, e.dosDate);
        Put32(out, e.dataDescriptor ? 0 : crc);
        Put32(out, e.dataDescriptor ? 0 : static_cast<std::uint32_t>(body.size()));
        Put32(out, e.dataDescriptor ? 0 : size);
        Put16(out, static_cast<std::uint32_t>(localName.size()));
        Put16(out, static_cast<std::uint32_t>(e.localExtra.size()));
        out += localName;
        out += e.localExtra;
        out += body;
        if (e.dataDescriptor) {
            Put32(out, 0x08074b50);
            Put32(out, crc);
            Put32(out, static_cast<std::uint32_t>(body.size()));
            Put32(out, size);
        }

        const std::uint32_t centralOffset = e.sameLocalAs ? offsets.at(*e.sameLocalAs) : offset;
        Put32(central, 0x02014b50);
        Put16(central, (e.madeOnHost.value_or(e.unixMode ? 3 : 0) << 8) | 20);
        Put16(central, 20);
        Put16(central, flags);
        Put16(central, method);
        Put16(central, e.dosTime);
        Put16(central, e.dosDate);
        Put32(central, crc);
        Put32(central, static_cast<std::uint32_t>(body.size()));
        Put32(central, size);
        Put16(central, static_cast<std::uint32_t>(e.name.size()));
        Put16(central, static_cast<std::uint32_t>(e.centralExtra.size()));
        Put16(central, 0);
        Put16(central, 0);
        Put16(central, 0);
        Put32(central, e.unixMode ? (*e.unixMode << 16) : 0);
        Put32(central, centralOffset);
        central += e.name;
        central += e.centralExtra;
    }
    const auto cdOffset = static_cast<std::uint32_t>(out.size());
    out += central;
    Put32(out, 0x06054b50);
    Put16(out, 0);
    Put16(out, 0);
    Put16(out, endRecordCount.value_or(static_cast<std::uint16_t>(m_entries.size())));
    Put16(out, endRecordCount.value_or(static_cast<std::uint16_t>(m_entries.size())));
    Put32(out, static_cast<std::uint32_t>(central.size()));
    Put32(out, cdOffset);
    Put16(out, endRecordCommentLength.value_or(static_cast<std::uint16_t>(comment.size())));
    out += comment;
    return out;
}

bool ZipBuilder::Save(const std::string &path) const {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    const std::string bytes = Build();
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file);
}

ZipBuilderEntry DeflatedZeros(const std::string &name, std::uint32_t size) {
    static std::map<std::uint32_t, std::pair<std::string, std::uint32_t>> made;
    auto &[packed, crc] = made[size];
    if (packed.empty()) {
        z_stream z{};
        deflateInit2(&z, 1, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
        const std::string piece(1u << 20, '\0');
        std::string out(1u << 16, '\0');
        crc = 0;
        for (std::uint32_t left = size; left > 0 || z.avail_in > 0;) {
            const auto n = std::min<std::uint32_t>(left, static_cast<std::uint32_t>(piece.size()));
            crc = static_cast<std::uint32_t>(
                ::crc32(crc, reinterpret_cast<const Bytef *>(piece.data()), n));
            left -= n;
            z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(piece.data()));
            z.avail_in = n;
            int status = Z_OK;
            do {
                z.next_out = reinterpret_cast<Bytef *>(out.data());
                z.avail_out = static_cast<uInt>(out.size());
                status = deflate(&z, left == 0 ? Z_FINISH : Z_NO_FLUSH);
                packed.append(out.data(), out.size() - z.avail_out);
            } while (z.avail_out == 0 || (left == 0 && status != Z_STREAM_END));
            if (left == 0)
                break;
        }
        deflateEnd(&z);
    }
    ZipBuilderEntry e;
    e.name = name;
    e.packed = ZipBuilderPacked{8, packed};
    e.declaredSize = size;
    e.declaredCrc = crc;
    return e;
}
