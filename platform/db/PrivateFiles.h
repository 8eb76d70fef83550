#pragma once
// The books, their backups and the connection file are the shop's accounts
// and hold a password hash: other users of the computer may not read them.
// Files are made readable and writable by their owner only (0600), folders
// the program makes for them are the owner's only (0700).

#include <QString>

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

} // namespace PrivateFiles
