#pragma once
// The build of a report window's report, in the steps every report window
// takes when Show is pressed:
//
//   1. the opening balance, before anything is shown       prepare()
//   2. the criteria caption and the formula texts          prepare()
//   3. the main statement and each sub-report's own        runStatements()
//   4. a report object of the style's template, its rows,
//      title and formulas, sub-reports filled by name       fill()
//
// Steps 1, 2 and 4 are quick and run where the window is; step 3 is the long
// one and may run on a connection of its own, off the window's thread
// (ReportBuild), so the window stays responsive and Cancel can stop it.
//
//   ReportPlan plan = ReportRunner::prepare(declaration, criteria);
//   ReportRows rows = ReportRunner::runStatements(DbConnection::require(), *plan.style, criteria);
//   ReportPtr report = (factory->*plan.style->method)();
//   ReportRunner::fill(*report, plan, rows);

#include "ReportDeclaration.h"

#include "platform/report/ReportTable.h"

#include <QList>
#include <QPair>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>

class DbConnection;

struct ReportPlan
{
    const ReportStyle *style = nullptr;    // null: the window has no such style
    QString title;
    QString caption;
    Money opening;
    QVariantList formulas;                 // from position 1
    int decimals = 0;                      // every sub-report's formula 1
    QString exportName;                    // the title and the dates, for a saved copy
    bool decimalsChosen = false;           // the window has a "Decimal" box: every amount prints with its decimals
    std::optional<QPair<int, int>> margins; // top and bottom, in twips; the template's when empty
};

struct ReportRows
{
    std::shared_ptr<ReportTable> main;
    QList<QPair<QString, std::shared_ptr<ReportTable>>> subreports;
    bool cancelled = false;
    int rowCount() const;
};

namespace ReportRunner {

// Steps 1 and 2 on the process's connection (DbError to the caller).
ReportPlan prepare(const ReportWindowDeclaration &declaration, const ReportCriteria &criteria);

// The rows of the main statement read before the rest, for a first page on
// screen while the rest are still coming (a page holds a few dozen).
constexpr int kRowsAhead = 500;

// The rows of the style's statements on the given connection. With `cancel`
// set the copying stops at the next thousand rows and the result says so;
// `progress` hears the rows read so far; `ahead` hears the main statement's
// first kRowsAhead rows, once, as soon as they are read.
ReportRows runStatements(DbConnection &db, const ReportStyle &style, const ReportCriteria &criteria,
                         const std::atomic<bool> *cancel = nullptr, const std::function<void(int rows)> &progress = {},
                         const std::function<void(const ReportTable &firstRows)> &ahead = {});

// Step 4 on a report object of the style's template.
void fill(ReportObject &report, const ReportPlan &plan, const ReportRows &rows);

// All steps on the process's connection, with the report library's factory:
// for tests and benchmarks, and for printing without a window.
ReportPtr build(Cls_Business &factory, const ReportWindowDeclaration &declaration, const ReportCriteria &criteria);

} // namespace ReportRunner
