#include "core/PathHelpers.h"

#include <QDir>
#include <QStringList>

#include <optional>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <QByteArray>
#include <QFile>
#include <dirent.h>
#include <sys/stat.h>
#endif

namespace PathHelpers {

bool ParsePath(const QString &path, QString &drive, QString &folder, QString &name,
               QString &extension, QChar separator) {
    drive.clear();
    folder.clear();
    name.clear();
    extension.clear();
    QString s = path;
    if (s.size() >= 2 && s.at(1) == QLatin1Char(':')) {
        drive = s.left(2);
        s.remove(0, 2);
    }
    // Scan from the end: the last dot with text after it starts the
    // extension, every dot cuts the name, and the last separator with text
    // after it ends the name.
    bool atSeparator = false;
    for (qsizetype a = s.size() - 1; a >= 0; --a) {
        const QChar c = s.at(a);
        const bool followed = a + 1 < s.size();
        if (c == QLatin1Char('.')) {
            if (followed && extension.isEmpty())
                extension = s.mid(a);
            s.truncate(a);
            // A name that starts with a dot has an empty name part.
            if (a > 0 && s.at(a - 1) == separator) {
                atSeparator = true;
                break;
            }
        } else if (c == separator && followed) {
            name = s.mid(a + 1);
            s.truncate(a + 1);
            atSeparator = true;
            break;
        }
    }
    if (atSeparator)
        folder = s;
    else
        name = s;
    return true;
}

QString GetFileNameFromPath(const QString &path, QChar separator) {
    return path.mid(path.lastIndexOf(separator) + 1);
}

bool IsArchive(const QString &filePath) {
    QString drive, folder, name, extension;
    return ParsePath(filePath, drive, folder, name, extension) &&
           extension.toUpper() == QStringLiteral(".ZIP");
}

#ifdef Q_OS_WIN

namespace {

// The stored name of the last component of `prefix`, or no value when it
// cannot be looked up.
std::optional<QString> StoredName(const QString &prefix) {
    WIN32_FIND_DATAW data;
    const std::wstring wide = prefix.toStdWString();
    HANDLE find = FindFirstFileW(wide.c_str(), &data);
    if (find == INVALID_HANDLE_VALUE)
        return std::nullopt;
    FindClose(find);
    return QString::fromWCharArray(data.cFileName);
}

} // namespace

QString GetLongPath(const QString &path) {
    // Paths that do not begin with a drive letter are left alone.
    if (path.size() < 2 || path.at(1) != QLatin1Char(':'))
        return path;
    QString result = path.left(2);
    qsizetype p = path.indexOf(QLatin1Char('\\'));
    if (p < 0)
        return path;
    while (p >= 0) {
        const qsizetype next = path.indexOf(QLatin1Char('\\'), p + 1);
        const QString component = path.mid(p + 1, next < 0 ? -1 : next - p - 1);
        const QString prefix = next < 0 ? path : path.left(next);
        p = next;
        if (component.isEmpty()) {
            // A trailing or doubled backslash: keep it as written.
            result += QLatin1Char('\\');
            continue;
        }
        result += QLatin1Char('\\') + StoredName(prefix).value_or(component);
    }
    return result;
}

#else

namespace {

// The stored name of `component` inside the folder `parent`. The exact name is
// the stored one when the folder lists it; otherwise, on a case-folding file
// system, it is the listed name that refers to the same file.
std::optional<QString> StoredName(const QString &parent, const QString &component) {
    const QByteArray full = QFile::encodeName(parent + QLatin1Char('/') + component);
    struct stat target {};
    if (::lstat(full.constData(), &target) != 0)
        return std::nullopt;

    const QByteArray wanted = QFile::encodeName(component);
    DIR *dir = ::opendir(QFile::encodeName(parent.isEmpty() ? QStringLiteral("/") : parent));
    if (!dir)
        return std::nullopt;
    std::optional<QString> found;
    while (const dirent *entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name == wanted) {
            found = component;
            break;
        }
        if (!found && name.compare(wanted, Qt::CaseInsensitive) == 0) {
            struct stat candidate {};
            const QByteArray candidatePath = QFile::encodeName(parent) + '/' + name;
            if (::lstat(candidatePath.constData(), &candidate) == 0 &&
                candidate.st_dev == target.st_dev && candidate.st_ino == target.st_ino)
                found = QFile::decodeName(name);
        }
    }
    ::closedir(dir);
    return found;
}

} // namespace

QString GetLongPath(const QString &path) {
    if (!path.startsWith(QLatin1Char('/')))
        return path;
    const QStringList parts = path.split(QLatin1Char('/'));
    QString result;
    QString parent; // the part already looked up, as written
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const QString &component = parts.at(i);
        result += QLatin1Char('/');
        if (component.isEmpty() || component == QLatin1String(".") ||
            component == QLatin1String("..")) {
            result += component;
        } else {
            result += StoredName(parent, component).value_or(component);
        }
        parent += QLatin1Char('/') + component;
    }
    return result;
}

#endif

QString ExpandHome(const QString &typed) {
    if (typed == QStringLiteral("~"))
        return QDir::toNativeSeparators(QDir::homePath());
    if (typed.startsWith(QStringLiteral("~/")) ||
        (NativeSeparator != u'/' && typed.startsWith(QStringLiteral("~") + QChar(NativeSeparator))))
        return QDir::toNativeSeparators(QDir::homePath()) + typed.mid(1);
    return typed;
}

} // namespace PathHelpers
