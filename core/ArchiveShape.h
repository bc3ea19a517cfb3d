#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

// What an archive puts at the top of the folder it is extracted into, read
// from its central directory before anything is written: with the folders
// kept, the first part of each entry's path (made safe as the engine makes
// it); without them, the file names, since every file lands there.
//
// A "__MACOSX" folder at the top is left out: the archiver of macOS adds it
// beside the real contents to hold their resource forks and Finder data, and
// dtrx, Ark, unar and 7-Zip leave it out of the same decision. Its files are
// left out without the folders too.
struct ArchiveTopLevel {
    // The items' names (each file once, even where several share a name).
    QSet<QString> names;
    qsizetype count = 0;
};

// The archive's top level; no value when its directory cannot be read (not
// a ZIP archive, unreadable, or encrypted and none of `passwords` opens it).
// `nameEncoding` is the code page of names not stored as UTF-8; empty:
// detected, as the engine detects it.
std::optional<ArchiveTopLevel> ReadArchiveTopLevel(const QString &archivePath, bool keepFolders,
                                                   const QString &nameEncoding,
                                                   const QStringList &passwords);
