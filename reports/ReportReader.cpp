#include "ReportReader.h"

#include "platform/db/DbConnection.h"

#include <QCoreApplication>
#include <QPointer>

namespace {
QPointer<ReportReader> &theReader()
{
    static QPointer<ReportReader> reader;
    return reader;
}
} // namespace

ReportReader &ReportReader::shared()
{
    QPointer<ReportReader> &reader = theReader();
    if (!reader) {
        Q_ASSERT(QCoreApplication::instance());
        reader = new ReportReader;
    }
    return *reader;
}

ReportReader::ReportReader()
    : QObject(QCoreApplication::instance())
{
    m_thread.setObjectName(QStringLiteral("report reader"));
    m_context = new QObject;
    m_context->moveToThread(&m_thread);
    m_thread.start();
}

ReportReader::~ReportReader()
{
    // The connection closes on the thread that opened it, after the build
    // it may still be reading (a cancelled build stops at once).
    QMetaObject::invokeMethod(m_context, [this] { m_db.reset(); }, Qt::BlockingQueuedConnection);
    m_thread.quit();
    m_thread.wait();
    delete m_context;
}

DbConnection *ReportReader::connectionTo(const ConnectionSettings &settings, quint64 booksSerial, QString *error)
{
    if (m_db && m_db->isOpen() && m_booksSerial == booksSerial) return m_db.get();
    m_db = std::make_unique<DbConnection>();
    m_booksSerial = booksSerial;
    if (!m_db->open(settings, error, DbConnection::Opening::Alongside)) {
        if (error->isEmpty()) *error = QStringLiteral("The books could not be opened.");
        m_db.reset();
    }
    return m_db.get();
}

void ReportReader::openBeside(const DbConnection &books)
{
    run(books, [](DbConnection *, const QString &) {});
}

void ReportReader::run(const DbConnection &books, Job job, CancelFlag cancel)
{
    QMetaObject::invokeMethod(
        m_context,
        [this, settings = books.settings(), serial = books.openSerial(), timeout = books.commandTimeout(), job = std::move(job),
         cancel = std::move(cancel)] {
            QString error;
            DbConnection *db = connectionTo(settings, serial, &error);
            if (db) {
                // A Cancel of the job before this one is done with.
                db->clearInterrupt();
                // A statement waits for another workstation as long as the
                // window's own statements would.
                try {
                    if (db->commandTimeout() != timeout) db->setCommandTimeout(timeout);
                } catch (const DbError &) {
                    // The job's first statement meets what refused it.
                }
            }
            {
                // From here a Cancel reaches the job's statements; one that
                // came before is seen by the job itself, in its flag.
                QMutexLocker lock(&m_runningLock);
                m_running = cancel.get();
                m_runningOn = db;
            }
            // What the job calls reads the reader's connection, not the window's.
            DbConnection::setCurrentForThisThread(db);
            job(db, error);
            DbConnection::setCurrentForThisThread(nullptr);
            QMutexLocker lock(&m_runningLock);
            m_running = nullptr;
            m_runningOn = nullptr;
        },
        Qt::QueuedConnection);
}

void ReportReader::cancel(const CancelFlag &cancel)
{
    if (!cancel) return;
    cancel->store(true);
    // No reader (the program closing): nothing of the job reads any more.
    ReportReader *reader = theReader();
    if (!reader) return;
    QMutexLocker lock(&reader->m_runningLock);
    if (reader->m_running == cancel.get() && reader->m_runningOn) reader->m_runningOn->interrupt();
}

void ReportReader::closeConnection()
{
    ReportReader *reader = theReader();
    if (!reader) return;
    {
        QMutexLocker lock(&reader->m_runningLock);
        if (reader->m_runningOn) reader->m_runningOn->interrupt();
    }
    QMetaObject::invokeMethod(reader->m_context, [reader] { reader->m_db.reset(); }, Qt::BlockingQueuedConnection);
}
