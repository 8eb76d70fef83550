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
// Steps 1 to 3 read one moment of the books (read()): an opening read
// before a save and lines read after it would not add up to the closing.
// They may run on a connection of its own, off the window's thread
// (ReportBuild), so the window stays responsive and Cancel can stop it;
// step 4 runs where the window is.
//
//   ReportRead read = ReportRunner::read(DbConnection::require(), declaration, criteria);
//   ReportPtr report = (factory->*read.plan.style->method)();
//   ReportRunner::fill(*report, read.plan, read.rows);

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
    bool decimalsAtLeast = false;          // ... as the fewest places: a quantity keeps the places it has
    std::optional<QPair<int, int>> margins; // top and bottom, in twips; the template's when empty
};

struct ReportRows
{
    std::shared_ptr<ReportTable> main;
    QList<QPair<QString, std::shared_ptr<ReportTable>>> subreports;
    bool cancelled = false;
    int rowCount() const;
};

struct ReportRead
{
    ReportPlan plan;
    ReportRows rows;
};

namespace ReportRunner {

// The style the criteria choose; null when the window has no such style.
const ReportStyle *styleFor(const ReportWindowDeclaration &declaration, const ReportCriteria &criteria);

// Runs `reads` at one moment of the books: a read-only snapshot, or, for a
// style that works its figures out in the books first, a transaction at one
// moment that is rolled back at the end.
void atOneMoment(DbConnection &db, const ReportStyle &style, const std::function<void()> &reads);

// Steps 1 and 2 on the connection current on this thread (DbError to the caller).
ReportPlan prepare(const ReportWindowDeclaration &declaration, const ReportCriteria &criteria);

// The rows of the main statement read before the rest, for a first page on
// screen while the rest are still coming (a page holds a few dozen).
constexpr int kRowsAhead = 500;

// The rows of the style's statements on the given connection. With `cancel`
// set the copying stops at the next thousand rows and the result says so;
// `progress` hears the rows read so far; `ahead` hears the main statement's
// first kRowsAhead rows, once, as soon as they are read: the table itself,
// which goes on growing on this thread as the rest are read (a reader on
// another thread sees the rows its rowCount() counts).
using RowsAhead = std::function<void(const std::shared_ptr<ReportTable> &rowsSoFar)>;
ReportRows runStatements(DbConnection &db, const ReportStyle &style, const ReportCriteria &criteria,
                         const std::atomic<bool> *cancel = nullptr, const std::function<void(int rows)> &progress = {},
                         const RowsAhead &ahead = {});

// Steps 1 to 3 at one moment of the books, on `db`, which must be the
// connection current on this thread (the opening's routines read on it).
// `ahead` hears the plan with the main statement's first rows.
ReportRead read(DbConnection &db, const ReportWindowDeclaration &declaration, const ReportCriteria &criteria,
                const std::atomic<bool> *cancel = nullptr, const std::function<void(int rows)> &progress = {},
                const std::function<void(const ReportPlan &plan, const std::shared_ptr<ReportTable> &rowsSoFar)> &ahead = {});

// Step 4 on a report object of the style's template.
void fill(ReportObject &report, const ReportPlan &plan, const ReportRows &rows);

// All steps on the process's connection, with the report library's factory:
// for tests and benchmarks, and for printing without a window.
ReportPtr build(Cls_Business &factory, const ReportWindowDeclaration &declaration, const ReportCriteria &criteria);

} // namespace ReportRunner
