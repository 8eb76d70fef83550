#pragma once
// The long step of a report's build, the statements, on the report reader's
// connection off the window's thread (ReportReader): the window stays
// responsive, shows how many rows have come, and Cancel stops the reading at
// the next thousand rows.
//
//   build.start(DbConnection::require(), *plan.style, criteria);
//   ... rowsAhead(): first = build.takeRowsAhead()  (the main statement's first rows)
//   ... finished(): rows = build.takeRows()  (rows.cancelled after Cancel)
//   ... failed(text): the books refused the statement; nothing is shown

#include "ReportRunner.h"

#include <QObject>
#include <atomic>
#include <memory>


class ReportBuild : public QObject
{
    Q_OBJECT
public:
    explicit ReportBuild(QObject *parent = nullptr);
    // Cancels a build still running; the reader drops its rows.
    ~ReportBuild() override;

    // Reads on a connection to the same books as `books`.
    void start(const DbConnection &books, const ReportStyle &style, const ReportCriteria &criteria);
    void cancel();
    bool isRunning() const { return m_running; }
    ReportRows takeRows();
    ReportRows takeRowsAhead();

signals:
    void progress(int rows);
    void rowsAhead();
    void finished();
    void failed(const QString &error);

private:
    std::shared_ptr<std::atomic<bool>> m_cancel;
    ReportRows m_rows;
    ReportRows m_ahead;
    bool m_running = false;
};
