#include "ReportReader.h"

#include "platform/db/DbConnection.h"

#include <QCoreApplication>
#include <QPointer>

ReportReader &ReportReader::shared()
{
    static QPointer<ReportReader> reader;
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
    // it may still be reading (a cancelled build stops at its next thousand rows).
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

void ReportReader::run(const DbConnection &books, Job job)
{
    QMetaObject::invokeMethod(
        m_context,
        [this, settings = books.settings(), serial = books.openSerial(), job = std::move(job)] {
            QString error;
            DbConnection *db = connectionTo(settings, serial, &error);
            // What the job calls reads the reader's connection, not the window's.
            DbConnection::setCurrentForThisThread(db);
            job(db, error);
            DbConnection::setCurrentForThisThread(nullptr);
        },
        Qt::QueuedConnection);
}
