#pragma once
// What a program leaves beside the books or among the backups while it works
// (an open mark being made, a half-written backup, a restore's scratch
// folder) proves that the program is still at work by a lock it holds on the
// file or folder for as long as it uses it. The system lets go of a dead
// program's lock, so a leftover whose lock is free was left by a kill, a
// crash or a power cut, whatever program has its process number since.
//
//   InUseLock partial(file + ".4711.new", InUseLock::Kind::File);   // made and held
//   if (!InUseLock::held(path)) QFile::remove(path);                 // a dead program's
//
// The lock is flock(2)'s, on its own open file: SQLite's own locks on the
// same file (fcntl) neither see it nor are seen by it.

#include <QString>

class InUseLock
{
public:
    enum class Kind { File, Folder };

    // A file is made (emptied when it lies there already); a folder must be
    // there. Either is then held locked until the lock is released or ends.
    // A prober that cleared the path as a dead program's in the moment
    // before the lock was taken is noticed, and the path made again.
    InUseLock(const QString &path, Kind kind);
    ~InUseLock();
    InUseLock(const InUseLock &) = delete;
    InUseLock &operator=(const InUseLock &) = delete;

    // Whether the path is made and held.
    bool isHeld() const { return m_fd >= 0; }
    // Lets go of the lock; the file or folder stays.
    void release();
    // The descriptor holding the lock, handed over to a caller that keeps it
    // for the rest of the program (an open mark); -1 once released.
    int takeDescriptor();

    // Whether a program holds the lock of the file or folder now. A path
    // that is not there is held by no one (`vanished` says so); one that
    // can't be opened is taken as held: it is left alone.
    static bool held(const QString &path, bool *vanished = nullptr);

private:
    int m_fd = -1;
};
