#include "core/NativePath.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

#include <system_error>

#ifndef _WIN32
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <sys/stat.h>
#endif

namespace NativePath {

namespace {

constexpr char16_t EscapeBase = 0xDC00; // + the byte (0x80 to 0xFF)

// The length of the valid UTF-8 sequence at `i`, or 0.
int Utf8Length(const unsigned char *p, qsizetype i, qsizetype n) {
    const unsigned char c = p[i];
    int length = 0;
    char32_t cp = 0, min = 0;
    if (c < 0x80)
        return 1;
    if ((c & 0xE0) == 0xC0)
        length = 2, cp = c & 0x1F, min = 0x80;
    else if ((c & 0xF0) == 0xE0)
        length = 3, cp = c & 0x0F, min = 0x800;
    else if ((c & 0xF8) == 0xF0)
        length = 4, cp = c & 0x07, min = 0x10000;
    else
        return 0;
    if (i + length > n)
        return 0;
    for (int k = 1; k < length; ++k) {
        if ((p[i + k] & 0xC0) != 0x80)
            return 0;
        cp = (cp << 6) | (p[i + k] & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return length;
}

bool IsEscape(char16_t u) {
    return u >= EscapeBase + 0x80 && u <= EscapeBase + 0xFF;
}

} // namespace

QString FromNative(const QByteArray &bytes) {
#ifdef _WIN32
    return QString::fromUtf8(bytes);
#else
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.constData());
    const qsizetype n = bytes.size();
    QString out;
    out.reserve(n);
    qsizetype start = 0; // of the run of valid UTF-8 not yet added
    for (qsizetype i = 0; i < n;) {
        const int length = Utf8Length(p, i, n);
        if (length > 0) {
            i += length;
            continue;
        }
        out += QString::fromUtf8(bytes.constData() + start, i - start);
        out += QChar(static_cast<char16_t>(EscapeBase + p[i]));
        start = ++i;
    }
    out += QString::fromUtf8(bytes.constData() + start, n - start);
    return out;
#endif
}

QByteArray ToNative(const QString &path) {
#ifdef _WIN32
    return path.toUtf8();
#else
    QByteArray out;
    out.reserve(path.size());
    qsizetype start = 0;
    for (qsizetype i = 0; i < path.size(); ++i) {
        const char16_t u = path.at(i).unicode();
        if (!IsEscape(u))
            continue;
        out += path.mid(start, i - start).toUtf8();
        out += static_cast<char>(u - EscapeBase);
        start = i + 1;
    }
    out += path.mid(start).toUtf8();
    return out;
#endif
}

std::filesystem::path ToFileSystem(const QString &path) {
#ifdef _WIN32
    return std::filesystem::path(path.toStdWString());
#else
    return std::filesystem::path(ToNative(path).toStdString());
#endif
}

QString Shown(const QString &path) {
    const auto escaped = [](unsigned value) {
        return QStringLiteral("\\x%1").arg(value, 2, 16, QLatin1Char('0'));
    };
    QString out;
    out.reserve(path.size());
    for (const QChar c : path) {
        const char16_t u = c.unicode();
        if (IsEscape(u))
            out += escaped(u - EscapeBase);
        // Control characters never reach a terminal or a box raw: a newline
        // in a name could forge a line of the run's report.
        else if (u < 0x20 || (u >= 0x7F && u < 0xA0))
            out += escaped(u);
        else
            out += c;
    }
    return out;
}

std::optional<QStringList> List(const QString &folder, Kind kind, QString &error) {
#ifdef _WIN32
    if (!QFileInfo(folder).isReadable()) {
        error = QCoreApplication::translate("NativePath", "cannot be read");
        return std::nullopt;
    }
    QStringList paths;
    QDirIterator it(folder, (kind == Kind::Files ? QDir::Files : QDir::Dirs) | QDir::Hidden |
                                QDir::System | QDir::NoDotAndDotDot);
    while (it.hasNext())
        paths << QDir::toNativeSeparators(it.next());
    return paths;
#else
    const QByteArray base = ToNative(folder);
    DIR *dir = ::opendir(base.constData());
    if (!dir) {
        error = QString::fromLocal8Bit(std::strerror(errno));
        return std::nullopt;
    }
    const QByteArray prefix = base.endsWith('/') ? base : base + '/';
    QStringList paths;
    while (const dirent *entry = ::readdir(dir)) {
        const char *name = entry->d_name;
        if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0)
            continue;
        const QByteArray path = prefix + name;
        struct stat st {};
        if (::stat(path.constData(), &st) != 0) // links count as what they point at
            continue;
        if (kind == Kind::Files ? S_ISREG(st.st_mode) : S_ISDIR(st.st_mode))
            paths << FromNative(path);
    }
    ::closedir(dir);
    return paths;
#endif
}

bool IsFolder(const QString &path) {
    std::error_code error;
    return std::filesystem::is_directory(ToFileSystem(path), error);
}

QString Canonical(const QString &path) {
#ifdef _WIN32
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
#else
    char resolved[PATH_MAX];
    if (::realpath(ToNative(path).constData(), resolved))
        return FromNative(QByteArray(resolved));
    return QDir::cleanPath(
        QDir::isAbsolutePath(path) ? path : QDir::currentPath() + QLatin1Char('/') + path);
#endif
}

} // namespace NativePath
