#pragma once
// The one connection the report windows read their statements on, off the
// window's thread, kept for the program's life. A report window's first
// statements on a connection of its own paid for the connection every time
// (on the server a new session, its catalogue read afresh, its plans made
// anew): a trial balance of a few hundred rows took three times as long in
// a new window as in the same window shown again. The reader opens as soon
// as a report window opens, while the clerk picks the dates, and serves the
// windows one build at a time, in the order Show was pressed.
//
//   ReportReader::shared().openBeside(DbConnection::require());     // a window opened
//   ReportReader::shared().run(DbConnection::require(), [](DbConnection *db, const QString &error) {
//       ... on the reader's thread: db is null when the books could not be opened (error says why)
//   }, cancel);
//   ReportReader::cancel(cancel);           // the window's Cancel: the flag set, the statement stopped
//
// The connection is opened again when the books are opened again (another
// file, a reconnect, a log-in to other books). It closes with the program,
// and with the books when the program ends on a lost display.

#include <QMutex>
#include <QObject>
#include <QThread>
#include <atomic>
#include <functional>
#include <memory>

class DbConnection;
struct ConnectionSettings;

class ReportReader : public QObject
{
    Q_OBJECT
public:
    using Job = std::function<void(DbConnection *db, const QString &openError)>;
    // A job's Cancel: set when the window no longer wants what it reads.
    using CancelFlag = std::shared_ptr<std::atomic<bool>>;

    // Made at its first use, owned by the application.
    static ReportReader &shared();
    ~ReportReader() override;

    void openBeside(const DbConnection &books);
    void run(const DbConnection &books, Job job, CancelFlag cancel = {});
    // From the window's thread: sets the flag, and when its job is the one
    // reading now, stops the statement it waits on (one held behind another
    // workstation's lock, or still short of its first rows); the statements
    // the job would run after it are refused. Another window's job reads on.
    static void cancel(const CancelFlag &cancel);
    // Closes the reader's connection now, on its thread, the statement it
    // waits on stopped first: the program that ends where it stands (its
    // display gone) leaves no connection to the books behind its own, and
    // SQLite writes the journal into the file at the last close. The next
    // window's build opens it again.
    static void closeConnection();

private:
    ReportReader();
    // On the reader's thread: its connection to the books, opened if need be.
    DbConnection *connectionTo(const ConnectionSettings &settings, quint64 booksSerial, QString *error);

    QThread m_thread;
    QObject *m_context = nullptr;      // lives on m_thread
    std::unique_ptr<DbConnection> m_db;  // touched on m_thread only
    quint64 m_booksSerial = 0;
    // The job reading now, and its connection: what cancel() stops.
    QMutex m_runningLock;
    const std::atomic<bool> *m_running = nullptr;
    DbConnection *m_runningOn = nullptr;
};
