/*
 * Reads a report through the shared reader and brings progress, first rows and result back as
 * queued calls, so members change and signals go out in this object's own thread. Every start
 * cancels the build before it and makes a new flag, which also serves as the build's identity:
 * rows or a result carrying another flag are dropped. Rows wait here until they are taken.
 */
#include "ReportBuild.h"

#include "ReportReader.h"

#include "platform/db/DbConnection.h"

#include <QPointer>

ReportBuild::ReportBuild(QObject *parent)
    : QObject(parent)
{
}

ReportBuild::~ReportBuild()
{
    // Queued calls may still be on their way; they hold a QPointer and do nothing once this object
    // is gone.
    cancel();
}

void ReportBuild::start(const DbConnection &books, std::shared_ptr<const ReportWindowDeclaration> declaration,
                        const ReportCriteria &criteria)
{
    cancel();
    m_rows = {};
    m_ahead = {};
    m_running = true;
    // A new flag, not the old one reset: an earlier read still holds the old one and would take a
    // reset as leave to go on.
    m_cancel = std::make_shared<std::atomic<bool>>(false);
    QPointer<ReportBuild> self(this);
    auto cancelFlag = m_cancel;
    ReportReader::shared().run(books, [self, declaration, criteria, cancelFlag](DbConnection *db, const QString &openError) {
        ReportRead rows;
        // Without a connection nothing is read, and this text goes on to failed().
        QString error = openError;
        if (db && !cancelFlag->load()) {
            try {
                const auto progress = [self, cancelFlag](int read) {
                    if (!cancelFlag->load()) QMetaObject::invokeMethod(self.data(), [self, read] {
                        if (self) emit self->progress(read);
                    }, Qt::QueuedConnection);
                };
                const auto ahead = [self, cancelFlag](const ReportPlan &plan, const std::shared_ptr<ReportTable> &first) {
                    if (cancelFlag->load()) return;
                    ReportRead rows;
                    rows.plan = plan;
                    // The table the reader goes on filling: the window counts
                    // its pages as its rows come.
                    rows.rows.main = first;
                    QMetaObject::invokeMethod(self.data(), [self, rows, cancelFlag] {
                        if (!self || self->m_cancel != cancelFlag || cancelFlag->load()) return;
                        self->m_ahead = rows;
                        emit self->rowsAhead();
                    }, Qt::QueuedConnection);
                };
                rows = ReportRunner::read(*db, *declaration, criteria, cancelFlag.get(), progress, ahead);
            } catch (const DbError &e) {
                // A statement stopped by Cancel is no refusal of the books.
                if (!cancelFlag->load()) error = e.message();
            }
        }
        QMetaObject::invokeMethod(
            self.data(),
            [self, rows, error, cancelFlag] {
                if (!self || self->m_cancel != cancelFlag) return;   // a later build took over
                self->m_running = false;
                // A cancelled build ends in finished() with its rows marked cancelled, not in
                // failed().
                if (!error.isEmpty() && !cancelFlag->load()) {
                    emit self->failed(error);
                    return;
                }
                self->m_rows = rows;
                if (cancelFlag->load()) self->m_rows.rows.cancelled = true;
                emit self->finished();
            },
            Qt::QueuedConnection);
    }, cancelFlag);
}

void ReportBuild::cancel()
{
    ReportReader::cancel(m_cancel);
}

ReportRead ReportBuild::takeRowsAhead()
{
    // Taking empties the store, but the table inside is shared and may still be growing.
    ReportRead rows = m_ahead;
    m_ahead = {};
    return rows;
}

ReportRead ReportBuild::takeRows()
{
    ReportRead rows = m_rows;
    m_rows = {};
    return rows;
}
