#pragma once
// The books, their backups and the connection file are the shop's accounts
// and hold a password hash: other users of the computer may not read them.
// Files are made readable and writable by their owner only (0600), folders
// the program makes for them are the owner's only (0700).

#include <QString>
#include <QStringList>

namespace PrivateFiles {

// Makes the folder (and any missing parents) when it is missing; the folders
// made here are the owner's only, a folder that was there is left as it is.
// False when the folder can't be made.
bool makeFolder(const QString &path);
// Makes the folder when missing and makes it the owner's only: for the
// program's own folders (the backups, the connection file).
bool restrictFolder(const QString &path);
// The file becomes the owner's only; false when that can't be done.
bool restrictFile(const QString &path);

// Books put in place by hand (moved from another machine, copied from a
// backup) keep the mode they came with, and SQLite gives their journal the
// same. A file there that its group or others may read or write is made its
// owner's only, and the log says so; one that can't be (it belongs to another
// user) is remembered, for the operator to be told at start. True when the
// file is missing or now the owner's only.
bool keepPrivate(const QString &path);
// keepPrivate for every file in the folder (not the folders below it).
void keepFilesPrivate(const QString &folder);
// The files that others may still read, since the last call.
QStringList takeStillReadable();

} // namespace PrivateFiles
