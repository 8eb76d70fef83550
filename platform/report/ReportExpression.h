#pragma once
// The small formula language of the report templates: what a printed box
// shows, worked out from the row's fields, the formula slots the window filled
// and the running totals of the report.
//
//   Quantity * UnitRate                     the amount of an invoice line
//   @3 & ', ' & EmployeeName                a slot and a field, joined
//   OpeningBalance + running(Debit - Credit) a ledger's running balance
//   sum(Debit)                              the total of a group or report
//   if(Amount < 0, 'Cr', 'Dr')
//
// Fields are the template's record fields (any case), or a named expression
// of the template; @n is formula slot n. Texts stand in single quotes.
// An empty field counts as 0 in arithmetic and as '' when joined.

#include <QList>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>

class ReportObject;
class ReportTemplate;
class Money;

struct ReportExprNode;

// What a running total adds up, and from which group on it starts again.
struct ReportAggregate
{
    enum Kind { Sum, Count };
    Kind kind = Sum;
    std::shared_ptr<const ReportExprNode> argument; // null for a count
    int resetLevel = -1;                            // -1: the whole section
};

// The fields of the row being printed, each taken into its field's type
// once: a row's amount feeds its column, its group's total, the report's
// total and the running balance, and is read from the rows only the first time.
class ReportRowCache
{
public:
    const QVariant &value(const ReportObject &report, int row, int field);

private:
    // Each field remembers the row it was read for: passing to the next row
    // of a long report forgets nothing by hand.
    struct Slot
    {
        QVariant value;
        int row = -1;
    };
    const ReportObject *m_report = nullptr;
    QList<Slot> m_slots;
    QVariant m_none;
};

struct ReportEvalContext
{
    const ReportObject *report = nullptr;
    int row = -1;                         // -1: no row (an empty report)
    int page = 0;
    QString title;
    const QList<Money> *aggregates = nullptr;
    int decimals = 2;
    bool decimalsAtLeast = false;         // the decimals are the fewest places an amount prints with
    ReportRowCache *rowCache = nullptr;   // optional: fields of `row` read once
};

class ReportExpression
{
public:
    // Where a formula stands decides what its totals count: in a group footer
    // the group's rows, in the report footer all rows, in the detail the rows
    // so far of the innermost group.
    struct Scope
    {
        const ReportTemplate *reportTemplate = nullptr;
        int sumResetLevel = -1;     // for sum() and count()
        int runningResetLevel = -1; // for running()
        QList<ReportAggregate> *aggregates = nullptr; // slots are added here
    };

    ReportExpression() = default;
    static ReportExpression compile(const QString &text, const Scope &scope, QString *error);

    bool isNull() const { return !m_root; }
    // A text that is the same for every row (a heading, a label).
    bool isConstant() const;
    QVariant evaluate(const ReportEvalContext &context) const;
    static QVariant evaluate(const ReportExprNode &node, const ReportEvalContext &context);
    // True when two formulas are written alike, so that they give the same
    // value for every row (a column's group total and its report total).
    static bool sameFormula(const ReportExprNode &a, const ReportExprNode &b);

    // Reading values the way the formulas do.
    static Money toMoney(const QVariant &value);
    // A total that went beyond what the books keep: it stays so for the rest
    // of its group and prints blank, as any other figure beyond the range.
    static Money beyondRange();
    static bool isBeyondRange(const Money &m);
    static bool isNumber(const QVariant &value);
    static bool truth(const QVariant &value);
    // Orders two values the way the formulas compare them (numbers as numbers,
    // dates as dates, texts without regard to case); for grouping and sorting.
    static int compare(const QVariant &a, const QVariant &b);
    // "One Thousand Two Hundred Fifty" for 1250, for the amount line of a voucher.
    static QString inWords(qint64 whole);
    // An amount in words with its paisa: "One Thousand and Five Paisa" for 1000.05.
    static QString amountInWords(const Money &amount);

private:
    std::shared_ptr<const ReportExprNode> m_root;
};
