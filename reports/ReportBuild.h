#pragma once
// A report's reading, its opening and its statements at one moment of the
// books, on the report reader's connection off the window's thread
// (ReportReader): the window stays responsive, shows how many rows have
// come, and Cancel stops the reading at once: the statement it waits on
// as well as the rows after it.
//
//   build.start(DbConnection::require(), declaration, criteria);
//   ... rowsAhead(): first = build.takeRowsAhead()  (the plan, the main statement's first rows)
//   ... finished(): read = build.takeRows()  (read.rows.cancelled after Cancel)
//   ... failed(text): the books refused a statement; nothing is shown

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
    // The plans handed back point into `declaration`, kept alive by them.
    void start(const DbConnection &books, std::shared_ptr<const ReportWindowDeclaration> declaration, const ReportCriteria &criteria);
    void cancel();
    bool isRunning() const { return m_running; }
    ReportRead takeRows();
    ReportRead takeRowsAhead();

signals:
    void progress(int rows);
    void rowsAhead();
    void finished();
    void failed(const QString &error);

private:
    std::shared_ptr<std::atomic<bool>> m_cancel;
    ReportRead m_rows;
    ReportRead m_ahead;
    bool m_running = false;
};
