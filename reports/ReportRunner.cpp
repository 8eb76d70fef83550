#include "ReportRunner.h"

#include "CriteriaCaption.h"
#include "LedgerOpening.h"

#include "platform/db/DbConnection.h"
#include "platform/db/ReadRows.h"
#include "platform/db/ReadSnapshot.h"
#include "platform/db/TransactionGuard.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <optional>

int ReportRows::rowCount() const
{
    int rows = main ? main->rowCount() : 0;
    for (const auto &s : subreports) rows += s.second ? s.second->rowCount() : 0;
    return rows;
}

namespace ReportRunner {

namespace {

CriteriaCaption::Named chosenCriteria(const ReportWindowDeclaration &d, const ReportCriteria &c)
{
    CriteriaCaption::Named named;
    for (const ReportCriterion &k : d.criteria) {
        if (k.captionLabel.isEmpty()) continue;
        switch (k.kind) {
        case ReportCriterion::Session:
            if (c.sessionID) named.append({k.captionLabel, c.sessionTitle});
            break;
        case ReportCriterion::BusinessUnit:
            if (c.businessUnitID) named.append({k.captionLabel, c.businessUnitTitle});
            break;
        default:
            if (c.has(k.name)) named.append({k.captionLabel, c.shown.value(k.name, c.text(k.name))});
            break;
        }
    }
    return named;
}

// What a saved copy of the report is called: its title and the period it
// covers ("Trial Balance Report 01-Jan-2026 to 31-Dec-2026"), one date for a
// report of one day, the title alone for a report without dates.
QString exportName(const ReportWindowDeclaration &d, const ReportCriteria &c, const QString &title)
{
    QString name = title.trimmed();
    if (name.isEmpty()) name = d.heading.trimmed();
    if (!d.shows(ReportCriterion::Dates)) return name;
    const QString format = QStringLiteral("dd-MMM-yyyy");
    if (c.from.isValid() && c.to.isValid() && c.from != c.to)
        return name + u' ' + c.from.toString(format) + QStringLiteral(" to ") + c.to.toString(format);
    const QDate day = c.to.isValid() ? c.to : c.from;
    return day.isValid() ? name + u' ' + day.toString(format) : name;
}

// Copies a result while watching for Cancel: rows are read in the order the
// statement gives them, values as the database hands them over.
std::shared_ptr<ReportTable> readRows(DbConnection &db, const BoundStatement &statement, const std::atomic<bool> *cancel,
                                      const std::function<void(int)> &progress, int &readSoFar, bool &cancelled,
                                      const RowsAhead &ahead = {})
{
    QSqlQuery q = db.execStreaming(statement);
    auto table = std::make_shared<ReportTable>();
    const QSqlRecord record = q.record();
    QStringList names;
    for (int i = 0; i < record.count(); ++i) names << record.fieldName(i);
    table->setColumnNames(names);
    const int columns = record.count();
    // A result that can hand its values over is read straight into the
    // report's block; any other row by row.
    RowTaker *taker = dynamic_cast<RowTaker *>(const_cast<QSqlResult *>(q.result()));
    const auto next = [&] {
        if (taker) return table->addRowBy(columns, [&](QVariant *cells) { return taker->takeNext(cells, columns); });
        if (!q.next()) return false;
        table->addRowOf(q, columns);
        return true;
    };
    while (next()) {
        if (ahead && table->rowCount() == kRowsAhead) ahead(table);
        if (++readSoFar % 1000 == 0) {
            if (cancel && cancel->load()) {
                cancelled = true;
                break;
            }
            if (progress) progress(readSoFar);
        }
    }
    // A refusal after the first rows (the server gone, the statement
    // stopped) never passes for the end of the report.
    if (!cancelled && q.lastError().isValid()) throw DbError(q.lastError().databaseText(), statement.sql);
    return table;
}

} // namespace

const ReportStyle *styleFor(const ReportWindowDeclaration &d, const ReportCriteria &c)
{
    const ReportStyle *style = d.style(d.styleOf ? d.styleOf(c) : c.style);
    if (!style && d.styles.size() == 1) style = &d.styles.first();
    return style;
}

void atOneMoment(DbConnection &db, const ReportStyle &style, const std::function<void()> &reads)
{
    if (!style.prepare) {
        ReadSnapshot moment(db);
        reads();
        return;
    }
    // What the style works out in the books is for this run alone, and is
    // taken back at the end; the books it reads stay at the moment it began.
    TransactionGuard run(db);
    if (run.isOuter())
        if (const QString sql = db.dialect().oneMomentInTransaction(); !sql.isEmpty()) db.exec(sql);
    reads();
    run.rollback();
}

ReportPlan prepare(const ReportWindowDeclaration &d, const ReportCriteria &c)
{
    ReportPlan plan;
    plan.style = styleFor(d, c);
    if (!plan.style) return plan;
    bool allUnits = false;
    if (d.openingAccount) {
        const LedgerOpeningResult opening = LedgerOpening::of(d.openingAccount(c), c);
        plan.opening = opening.amount;
        allUnits = opening.includesAllUnitsOpening;
    } else if (d.opening) {
        plan.opening = d.opening(c);
    }
    plan.decimals = c.decimals;
    plan.decimalsChosen = d.shows(ReportCriterion::Decimals);
    plan.decimalsAtLeast = plan.style->decimalsAtLeast && plan.style->decimalsAtLeast(c);
    plan.title = d.title ? d.title(c) : d.heading;
    plan.exportName = exportName(d, c, plan.title);
    plan.caption = d.captionText ? d.captionText(c)
                                 : CriteriaCaption::build(plan.style->captionStart, chosenCriteria(d, c), c.from, c.to, d.oneDateCaption,
                                                          d.shows(ReportCriterion::Dates));
    if (d.opensWithAllUnits && c.businessUnitID) allUnits = true;
    if (allUnits) plan.caption += QStringLiteral(", ") + LedgerOpening::allUnitsNote();
    if (d.captionNote)
        if (const QString note = d.captionNote(c); !note.isEmpty()) plan.caption += QStringLiteral(", ") + note;
    const ReportContext context{c, plan.caption, plan.opening};
    plan.formulas = plan.style->formulas ? plan.style->formulas(context) : ReportFormulas::standard(context);
    if (d.pageMargins) plan.margins = d.pageMargins(c);
    return plan;
}

ReportRows runStatements(DbConnection &db, const ReportStyle &style, const ReportCriteria &criteria, const std::atomic<bool> *cancel,
                         const std::function<void(int)> &progress, const RowsAhead &ahead)
{
    // The statements are written for the database they are read from.
    ReportCriteria c = criteria;
    if (!c.databaseKind) c.databaseKind = db.dialect().kind();
    ReportRows rows;
    int read = 0;
    // The main statement and the sub-reports print one moment of the books.
    atOneMoment(db, style, [&] {
        if (style.prepare) style.prepare(db, c);
        rows.main = readRows(db, style.statement(c), cancel, progress, read, rows.cancelled, ahead);
        for (const ReportSubreport &s : style.subreports) {
            if (rows.cancelled) break;
            rows.subreports.append({s.name, readRows(db, s.statement(c), cancel, progress, read, rows.cancelled)});
        }
    });
    if (progress && !rows.cancelled) progress(read);
    return rows;
}

ReportRead read(DbConnection &db, const ReportWindowDeclaration &d, const ReportCriteria &criteria, const std::atomic<bool> *cancel,
                const std::function<void(int)> &progress,
                const std::function<void(const ReportPlan &, const std::shared_ptr<ReportTable> &)> &ahead)
{
    ReportRead out;
    const ReportStyle *style = styleFor(d, criteria);
    if (!style) return out;
    atOneMoment(db, *style, [&] {
        out.plan = prepare(d, criteria);
        const ReportPlan &plan = out.plan;
        out.rows = runStatements(db, *style, criteria, cancel, progress,
                                 ahead ? RowsAhead([&](const std::shared_ptr<ReportTable> &first) { ahead(plan, first); })
                                       : RowsAhead());
    });
    return out;
}

void fill(ReportObject &report, const ReportPlan &plan, const ReportRows &rows)
{
    report.setDataSource(rows.main);
    // Every sub-report has its decimals before its rows: a report shown
    // ahead of its sub-reports' rows lays them out with the decimals it was
    // made with.
    const auto decimalsOf = [&](ReportObject *sub) {
        sub->setFormula(1, QString::number(plan.decimals));
        if (plan.decimalsChosen) sub->setChosenDecimals(plan.decimals);
    };
    if (plan.style)
        for (const ReportSubreport &s : plan.style->subreports)
            if (ReportObject *sub = report.openSubreport(s.name)) decimalsOf(sub);
    for (const auto &s : rows.subreports)
        if (ReportObject *sub = report.openSubreport(s.first)) {
            sub->setDataSource(s.second);
            decimalsOf(sub);
        }
    if (plan.decimalsChosen) report.setChosenDecimals(plan.decimals);
    report.setDecimalsAtLeast(plan.decimalsAtLeast);
    report.setTitle(plan.title);
    report.setExportName(plan.exportName);
    report.discardSavedData();
    for (int i = 0; i < plan.formulas.size(); ++i) report.setFormula(i + 1, plan.formulas.at(i));
    if (plan.margins) {
        report.setTopMargin(plan.margins->first);
        report.setBottomMargin(plan.margins->second);
    }
}

ReportPtr build(Cls_Business &factory, const ReportWindowDeclaration &declaration, const ReportCriteria &criteria)
{
    const ReportRead read = ReportRunner::read(DbConnection::require(), declaration, criteria);
    if (!read.plan.style) return {};
    ReportPtr report = (factory.*read.plan.style->method)();
    if (report) fill(*report, read.plan, read.rows);
    return report;
}

} // namespace ReportRunner
