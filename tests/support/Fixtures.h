#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <optional>
#include <string>

// The contents of hello.txt and data.bin in the archives of fixtures/archives
// (see fixtures/make-fixtures.sh).
inline std::string FixtureHello() {
    std::string text;
    for (int i = 0; i < 200; ++i)
        text += "Hello, Zorpler!\n";
    return text;
}

inline std::string FixtureData() {
    std::string bytes(6000, '\0');
    for (int i = 0; i < 6000; ++i)
        bytes[static_cast<std::size_t>(i)] = static_cast<char>((i * 7 + i / 251) % 256);
    return bytes;
}

inline std::string FixturePath(const char *relative) {
    return std::string(ZZ_FIXTURES_DIR) + "/" + relative;
}

inline std::optional<std::string> ReadWholeFile(const std::string &path) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll().toStdString();
}

inline bool WriteWholeFile(const std::string &path, const std::string &bytes) {
    QFile file(QString::fromStdString(path));
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes.data(), static_cast<qint64>(bytes.size())) ==
               static_cast<qint64>(bytes.size());
}
