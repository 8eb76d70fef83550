#include "ReportBuild.h"

#include "platform/db/DbConnection.h"

#include <QPointer>
#include <QThread>

// Lives on the build's thread and owns its connection there.
class ReportReader : public QObject
{
public:
    std::unique_ptr<DbConnection> db;
    quint64 booksSerial = 0;
};

ReportBuild::ReportBuild(QObject *parent)
    : QObject(parent)
{
}

ReportBuild::~ReportBuild()
{
    cancel();
    if (!m_thread) return;
    // The connection closes on the thread that opened it, once the rows
    // being read have stopped.
    QMetaObject::invokeMethod(m_reader, [reader = m_reader] { reader->db.reset(); }, Qt::BlockingQueuedConnection);
    m_thread->quit();
    m_thread->wait();
    delete m_reader;
    delete m_thread;
}

void ReportBuild::start(const DbConnection &books, const ReportStyle &style, const ReportCriteria &criteria)
{
    cancel();
    if (!m_thread) {
        m_thread = new QThread;
        m_thread->setObjectName(QStringLiteral("report build"));
        m_reader = new ReportReader;
        m_reader->moveToThread(m_thread);
        m_thread->start();
    }
    m_rows = {};
    m_running = true;
    m_cancel = std::make_shared<std::atomic<bool>>(false);
    const ConnectionSettings settings = books.settings();
    const quint64 serial = books.openSerial();
    QPointer<ReportBuild> self(this);
    auto cancelFlag = m_cancel;
    ReportReader *reader = m_reader;
    QMetaObject::invokeMethod(
        m_reader,
        [self, reader, settings, serial, style, criteria, cancelFlag] {
            ReportRows rows;
            QString error;
            if (!cancelFlag->load()) {
                if (!reader->db || !reader->db->isOpen() || reader->booksSerial != serial) {
                    reader->db = std::make_unique<DbConnection>();
                    reader->booksSerial = serial;
                    if (!reader->db->open(settings, &error, DbConnection::Opening::Alongside)) {
                        if (error.isEmpty()) error = QStringLiteral("The books could not be opened.");
                        reader->db.reset();
                    }
                }
                if (reader->db) {
                    try {
                        rows = ReportRunner::runStatements(*reader->db, style, criteria, cancelFlag.get(), [self, cancelFlag](int read) {
                            if (!cancelFlag->load()) QMetaObject::invokeMethod(self.data(), [self, read] {
                                if (self) emit self->progress(read);
                            }, Qt::QueuedConnection);
                        });
                    } catch (const DbError &e) {
                        error = e.message();
                    }
                }
            }
            QMetaObject::invokeMethod(
                self.data(),
                [self, rows, error, cancelFlag] {
                    if (!self || self->m_cancel != cancelFlag) return;   // a later build took over
                    self->m_running = false;
                    if (!error.isEmpty() && !cancelFlag->load()) {
                        emit self->failed(error);
                        return;
                    }
                    self->m_rows = rows;
                    if (cancelFlag->load()) self->m_rows.cancelled = true;
                    emit self->finished();
                },
                Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
}

void ReportBuild::cancel()
{
    if (m_cancel) m_cancel->store(true);
}

ReportRows ReportBuild::takeRows()
{
    ReportRows rows = m_rows;
    m_rows = {};
    return rows;
}
