#pragma once
// The program opens the reports' reader behind the log-in; a bench that
// writes its books and then shows a report opens it where the log-in would,
// so the first window is measured as a clerk meets it.

#include "platform/db/DbConnection.h"
#include "reports/ReportReader.h"

#include <QThread>
#include <atomic>
#include <memory>

inline void openReportReaderAsAtLogIn()
{
    auto open = std::make_shared<std::atomic<bool>>(false);
    ReportReader::shared().run(DbConnection::require(), [open](DbConnection *, const QString &) { open->store(true); });
    while (!open->load()) QThread::msleep(1);
}
