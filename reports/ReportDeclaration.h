#pragma once
// A report window is a declaration: the criteria it shows, its styles, and
// for each style the statements that fill its template, the template itself
// and its formula texts. The criteria form (windows/ReportCriteriaForm) lays
// the panel out from it and the runner (ReportRunner) builds the report from
// it; a window of its own is only ever a declaration handed to the form.
//
// Declaring a report window, from the top:
//
//   ReportWindowDeclaration d;
//   d.windowName = "frm_rpt_DayBookReport";        // the registry's name
//   d.caption = " Cash Book Report";               // the child window's caption
//   d.heading = "Cash Book Report";                // the name on the picture band
//   d.criteria = {ReportCriterion::session(), ReportCriterion::businessUnit(),
//                 ReportCriterion::dates(), ReportCriterion::decimals(),
//                 ReportCriterion::check("ChK_AllVouchers", "Include All Vouchers")};
//   d.defaultStyle = [] { return AppConfig::values().DefaultCashBookReportStyle; };
//   d.title = [](const ReportCriteria &c) { return c.isTicked("ChK_AllVouchers") ? "Day Book Report" : "Cash Book Report"; };
//   d.openingAccount = [](const ReportCriteria &c) { return c.cashAccount; };
//   d.styles = {
//       {"Style A", &Cls_Business::rpt_TransactionBookReport, CashBook::lines, {}, {}, ReportFormulas::standard},
//       {"Style B", &Cls_Business::rpt_CashBookReport, CashBook::linesByReceipts,
//        {{"Sub_Income.rpt", CashBook::income}, {"Sub_Expense.rpt", CashBook::expense}},
//        "Cash Book Report", ReportFormulas::standard},
//   };
//
// Statements are functions from the criteria to a statement with bound
// values (ReportConditions adds the shared conditions); they live beside
// their report in the subsystem's statement file, never in a window. A
// template takes the statement's columns by position, so the order of the
// select list is the order of the template's record fields.
//
// The formulas of a style are the texts of its numbered formula fields, from
// position 1; every sub-report gets the number of decimals as its formula 1.

#include "ReportCriteria.h"

#include "core/Money.h"
#include "shell/EntryField.h"
#include "shell/NumberRule.h"
#include "platform/db/BoundStatement.h"
#include "platform/report/Cls_Business.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <optional>

class DbConnection;
class ReportTable;

// One box (or pair of boxes) of the criteria panel.
struct ReportCriterion
{
    enum Kind {
        Session,       // dbc_Session: the sessions, newest first and chosen; a pick moves the dates
        BusinessUnit,  // dbc_BusinessUnit: the units in use, none chosen
        Dates,         // dtp_From and dtp_To, both on the working date at the first activation
        Decimals,      // cbo_Decimal: "0", "1", "2"
        Check,         // a check box, cleared at the first activation
        LookUp,        // a data-bound combo over `listSql` (key, shown text), none chosen
        Choice,        // a drop-down list of `items`, the first chosen
        TypedChoice,   // a combo of `items` whose text may be typed; empty at the start
        Account,       // txt_AccountNo beside dbc_AccountTitle, kept in step, F1 picks a Detail account
                       // (the list: `listSql` or `listStatement` when given, else every Detail account in use)
        Party,         // a party code box (`codeBox`) beside the party list `name`, kept in step, F1 picks a party
        Options,       // option buttons of `items` in a frame of their own; the chosen text is the value
        Text,          // a text box holding `text` at the first activation; its text as typed is the value (absent when blank)
    };

    Kind kind = Check;
    QString name;           // the control's name, and the key in ReportCriteria::values
    QString label;          // the label beside it ("Sector :")
    QString captionLabel;   // how the criteria caption names a choice ("Sector : "); empty: never named
    QString text;           // a check box's own text
    QString listSql;        // LookUp: key and shown text, in the order shown
    QStringList items;      // Choice and TypedChoice
    bool clearsUnmatched = true;   // LookUp: text that names no row is cleared on leaving the box
    // LookUp and Party: filled from this statement over the criteria as they stand
    // (instead of listSql), and filled again with its choice cleared whenever
    // one of the look-ups `narrowedBy` names changes (group -> category -> product).
    std::function<BoundStatement(const ReportCriteria &)> listStatement = {};
    QStringList narrowedBy = {};
    bool choosesFirst = false;     // LookUp: its first row stands chosen at the first activation
    // LookUp of products: the name of the code box before it, kept in step
    // with it; F1 in the list opens the product pick list. Party: the code
    // box beside the party list ("txt_PCode").
    QString codeBox = {};
    int row = 0;            // the panel row it stands in (0 to 3)
    bool ticked = false;         // Check: ticked at the first activation
    QStringList disables;        // Check: ticked, these boxes are emptied and disabled
    int initial = 0;             // Options: the item chosen at the first activation
    QList<QStringList> disablesByItem;   // Options: the boxes each item empties and disables
    QStringList itemNames = {};  // Options: the buttons' own names (Opt_All ...), in the order of `items`
    // Text: holds a number (a document's number, a count of labels); its
    // keys follow from what it holds: no blank, "$", "+", "," or "-", typed or pasted.
    std::optional<NumberRole> numberRole;
    int maxLength = 0;           // Text: at most this many characters; 0 for no limit
    // LookUp of products without a code box: F1 opens the product pick list.
    bool picksProduct = false;
    bool picksOnF1 = true;       // LookUp with a code box: F1 in the list opens the product pick list
    bool picksOnEnter = true;    // Party and Account: Enter with no row chosen opens the pick list (else Enter is Show's)
    // Account: F1 in the list opens the pick list of Detail accounts (a list of
    // group accounts has none).
    bool picksAccount = true;
    // Enter in the box keeps the focus there while nothing is chosen, and
    // goes to Show once something is.
    bool enterWaitsForChoice = false;
    // Check: cleared, these boxes are emptied and disabled (ticked, they
    // follow `disables`).
    QStringList disablesWhenClear = {};
    // Options: the boxes each item empties when it is chosen (they stay enabled).
    QList<QStringList> emptiesByItem = {};

    static ReportCriterion session();
    static ReportCriterion businessUnit();
    static ReportCriterion dates();
    static ReportCriterion decimals();
    static ReportCriterion check(const QString &name, const QString &text);
    static ReportCriterion lookUp(const QString &name, const QString &label, const QString &listSql);
    static ReportCriterion choice(const QString &name, const QString &label, const QStringList &items);
    static ReportCriterion typedChoice(const QString &name, const QString &label, const QStringList &items);
    static ReportCriterion account();
    static ReportCriterion party(const QString &codeBox, const QString &label = QStringLiteral("Party :"));
    static ReportCriterion options(const QString &name, const QStringList &items, int initial = 0);
    static ReportCriterion textBox(const QString &name, const QString &label, const QString &initial = QString());

    // The box the criterion shows, told as every entry screen tells its
    // boxes: its control, caption, kind, width and what it starts with. The
    // pair of dates and a frame of option buttons are boxes of their own:
    // they answer only their control and caption.
    EntryField field() const;
};

using ReportStatementFn = std::function<BoundStatement(const ReportCriteria &)>;

// What the formulas of a style are made from at Show.
struct ReportContext
{
    const ReportCriteria &criteria;
    QString caption;          // the criteria caption, with the style's start text
    Money opening;            // the ledger opening; 0 for a report without one
};

using ReportFormulasFn = std::function<QVariantList(const ReportContext &)>;

// Work a style does on the build's own connection before its statements run,
// inside one transaction with them that is rolled back afterwards: rows
// worked out for this run alone, in a temporary table of that connection.
using ReportPrepareFn = std::function<void(DbConnection &, const ReportCriteria &)>;

struct ReportSubreport
{
    QString name;             // as the template names it ("Sub_Income.rpt")
    ReportStatementFn statement;
};

struct ReportStyle
{
    QString text;                         // the item of Cbo_Style ("Style A")
    Cls_Business::Method method = nullptr; // the template's report method
    ReportStatementFn statement;          // the main rows
    QList<ReportSubreport> subreports;    // in the order they are filled
    QString captionStart;                 // the criteria caption's start text
    ReportFormulasFn formulas;            // formula fields from position 1
    ReportPrepareFn prepare = {};         // none for most styles
    // Whether the "Decimal" box gives the fewest places a figure prints
    // with rather than its only ones: quantities of loose goods keep the
    // places they have. None for most styles, which print every amount at
    // the places chosen.
    std::function<bool(const ReportCriteria &)> decimalsAtLeast = {};
    // Choosing the style moves To this many days past the working date
    // (below 0: To stays where it is).
    int toDaysAfterWorkingDate = -1;
    // After a build the viewer shows the page at this zoom on a screen wider
    // than 15000 twips and fits it to its width on a narrower one; 0: the
    // window's own zoom.
    int wideScreenZoom = 0;
};

struct ReportWindowDeclaration
{
    QString windowName;
    QString caption;
    QString heading;
    QList<ReportCriterion> criteria;
    QList<ReportStyle> styles;            // one style: no style list is shown
    // The style chosen at the first activation (a setting); the first style
    // when this is empty or names none of them.
    std::function<QString()> defaultStyle;
    std::function<QString(const ReportCriteria &)> title;
    // The style the criteria choose (a tick box, an option) where the window
    // shows no style list.
    std::function<QString(const ReportCriteria &)> styleOf;
    // The account whose balance before From opens the report; none when unset.
    std::function<qint64(const ReportCriteria &)> openingAccount;
    // "No Data Found To Preview Report...." instead of an empty report.
    bool refusesEmpty = false;
    // Enter in a criteria box presses Show.
    bool showIsDefault = true;
    // Enter in a criteria box moves to the next control in tab order (a box
    // that waits for a choice excepted), and on a button presses it.
    bool enterMovesOn = false;
    // Where each activation puts the focus (a control's name); none when empty.
    QString focusOnActivation;
    // The first activation sets From to the first working day on record
    // (To stays on the working date), not both on the working date.
    bool fromFirstDailyDate = false;
    // A criterion Show needs (a control's name): without it Show tells
    // `requiredMessage`, puts the focus there and builds nothing.
    QString required;
    QString requiredMessage;
    // The window's own criteria caption in place of the family's; the
    // family's when unset.
    std::function<QString(const ReportCriteria &)> captionText;
    // A change of From leaves To as it stands.
    bool toKeepsItsDate = false;
    // A text the criteria caption ends with (after ", "); none when empty.
    std::function<QString(const ReportCriteria &)> captionNote;
    // How the criteria caption names the day when From equals To.
    QString oneDateCaption = QStringLiteral(" As on Date : ");
    // A new From carries To along to the same day (else the frame's rule:
    // To goes to From when From passes it, and back to the working date).
    bool toFollowsFrom = false;
    // The balance the report opens with, when it is not an account's (a
    // product's stock before From); none when unset.
    std::function<Money(const ReportCriteria &)> opening = {};
    // Why Show is refused for these criteria ("" when it is not), and the
    // control that then takes the focus.
    std::function<QString(const ReportCriteria &)> refusal = {};
    QString focusOnRefusal = {};
    // From opens on the first working day on record and To on the working
    // date, and neither box is ever empty.
    bool rangeFromFirstDailyDate = false;
    // The statements' openings hold the session's opening of all units, the
    // books keeping it so: with a unit chosen the caption says so.
    bool opensWithAllUnits = false;
    // The page's top and bottom margins in twips for these criteria (a letter
    // printed on the shop's own paper); the template's when unset or empty.
    std::function<std::optional<QPair<int, int>>(const ReportCriteria &)> pageMargins = {};
    // The viewer fits the page to its width after a resize, and after a
    // build shows the page at its printed size only on a screen wider than
    // 15000 twips (else it fits the width there too), not at 120.
    bool fitsPageWidth = false;
    // The label of the style list, and the criteria row it stands on (0 the
    // first): a row too full for its longest style's name gives it a row of
    // its own, so that the style reads whole at 1024×768.
    QString styleLabel = QStringLiteral("Style :");
    int styleRow = 0;

    const ReportStyle *style(const QString &text) const;
    const ReportCriterion *criterion(ReportCriterion::Kind kind) const;
    bool shows(ReportCriterion::Kind kind) const { return criterion(kind) != nullptr; }
};

namespace ReportFormulas {
// A figure as a formula reads it: "1500", "-250.5".
QString number(const Money &amount);
// The family's five: 1 company, 2 caption, 3 footer, 4 opening, 5 decimals.
QVariantList standard(const ReportContext &context);
// The first three alone: 1 company, 2 caption, 3 footer.
QVariantList firstThree(const ReportContext &context);
} // namespace ReportFormulas

// A style of the given template, rows and formulas (no caption start).
ReportStyle reportStyle(const QString &text, Cls_Business::Method method, ReportStatementFn statement,
                        ReportFormulasFn formulas, QList<ReportSubreport> subreports = {});
