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
    cancel();
}

void ReportBuild::start(const DbConnection &books, const ReportStyle &style, const ReportCriteria &criteria)
{
    cancel();
    m_rows = {};
    m_ahead = {};
    m_running = true;
    m_cancel = std::make_shared<std::atomic<bool>>(false);
    QPointer<ReportBuild> self(this);
    auto cancelFlag = m_cancel;
    ReportReader::shared().run(books, [self, style, criteria, cancelFlag](DbConnection *db, const QString &openError) {
        ReportRows rows;
        QString error = openError;
        if (db && !cancelFlag->load()) {
            try {
                const auto progress = [self, cancelFlag](int read) {
                    if (!cancelFlag->load()) QMetaObject::invokeMethod(self.data(), [self, read] {
                        if (self) emit self->progress(read);
                    }, Qt::QueuedConnection);
                };
                const auto ahead = [self, cancelFlag](const ReportTable &first) {
                    if (cancelFlag->load()) return;
                    ReportRows rows;
                    rows.main = std::make_shared<ReportTable>(first);
                    QMetaObject::invokeMethod(self.data(), [self, rows, cancelFlag] {
                        if (!self || self->m_cancel != cancelFlag || cancelFlag->load()) return;
                        self->m_ahead = rows;
                        emit self->rowsAhead();
                    }, Qt::QueuedConnection);
                };
                rows = ReportRunner::runStatements(*db, style, criteria, cancelFlag.get(), progress, ahead);
            } catch (const DbError &e) {
                error = e.message();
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
    });
}

void ReportBuild::cancel()
{
    if (m_cancel) m_cancel->store(true);
}

ReportRows ReportBuild::takeRowsAhead()
{
    ReportRows rows = m_ahead;
    m_ahead = {};
    return rows;
}

ReportRows ReportBuild::takeRows()
{
    ReportRows rows = m_rows;
    m_rows = {};
    return rows;
}
