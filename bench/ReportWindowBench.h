#pragma once
// What the report benches do as a clerk would.
//
// The program opens the reports' reader behind the log-in; a bench that
// writes its books and then shows a report opens it where the log-in would,
// so the first window is measured as a clerk meets it.
//
// Show is timed to the first page painted on the viewer: a long report's
// first page comes from its first rows, before the rest are read. The rest
// of the build is waited for outside the time, so that the next window's
// build does not queue behind it on the reader.

#include "platform/db/DbConnection.h"
#include "platform/report/ReportView.h"
#include "reports/ReportReader.h"
#include "reports/windows/ReportCriteriaForm.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QThread>
#include <atomic>
#include <memory>

inline void openReportReaderAsAtLogIn()
{
    auto open = std::make_shared<std::atomic<bool>>(false);
    ReportReader::shared().run(DbConnection::require(), [open](DbConnection *, const QString &) { open->store(true); });
    while (!open->load()) QThread::msleep(1);
}

// Milliseconds from Show to the first page painted; *whole, when given, to
// the end of the build.
inline double showFirstPage(ReportCriteriaForm &form, double *whole = nullptr)
{
    QElapsedTimer t;
    t.start();
    bool ended = false;
    QEventLoop first;
    QObject::connect(&form, &ReportCriteriaForm::firstPageShown, &first, &QEventLoop::quit);
    QObject::connect(&form, &ReportCriteriaForm::buildEnded, &first, [&] {
        ended = true;
        first.quit();
    });
    form.BuildReport();
    first.exec();
    form.CRViewer->pageWidget()->grab();
    const double ms = t.nsecsElapsed() / 1e6;
    if (!ended) {
        QEventLoop rest;
        QObject::connect(&form, &ReportCriteriaForm::buildEnded, &rest, &QEventLoop::quit);
        rest.exec();
    }
    if (whole) *whole = t.nsecsElapsed() / 1e6;
    return ms;
}
