#pragma once
// The long step of a report's build, the statements, on a connection of its
// own off the window's thread: the window stays responsive, shows how many
// rows have come, and Cancel stops the reading at the next thousand rows.
// The connection is opened at the first Show and kept for the next ones
// while the books stay the same (opening an SQLite file checks it whole).
//
//   build.start(DbConnection::require(), *plan.style, criteria);
//   ... finished(): rows = build.takeRows()  (rows.cancelled after Cancel)
//   ... failed(text): the books refused the statement; nothing is shown

#include "ReportRunner.h"

#include <QObject>
#include <atomic>
#include <memory>

class QThread;
class ReportReader;

class ReportBuild : public QObject
{
    Q_OBJECT
public:
    explicit ReportBuild(QObject *parent = nullptr);
    // Cancels a build still running and waits for its thread.
    ~ReportBuild() override;

    // Reads on a connection to the same books as `books`.
    void start(const DbConnection &books, const ReportStyle &style, const ReportCriteria &criteria);
    void cancel();
    bool isRunning() const { return m_running; }
    ReportRows takeRows();

signals:
    void progress(int rows);
    void finished();
    void failed(const QString &error);

private:
    QThread *m_thread = nullptr;
    ReportReader *m_reader = nullptr;
    std::shared_ptr<std::atomic<bool>> m_cancel;
    ReportRows m_rows;
    bool m_running = false;
};
