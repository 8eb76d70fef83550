/*
 * Turns a report formula from text into a tree of nodes and works that tree out against a row, the
 * formula slots and the running totals. Lexer cuts the text into tokens, and Compiler reads them
 * one ahead by recursive descent, resolving names to field indexes and adding a slot to the
 * scope's list for each total. ReportExpression keeps the root, and evaluate walks it anew for
 * each context, so compiling is needed once and evaluating many times. The indexes stored in the
 * nodes tie a compiled formula to the template and the totals list it was compiled with.
 * Arithmetic, comparison and truth share one set of rules for empty values, whole numbers and
 * Money, and amounts can also be spelled out in words.
 */
#include "ReportExpression.h"

#include "ReportFormat.h"
#include "ReportObject.h"

#include "core/Money.h"
#include "core/SystemDates.h"

#include <QDateTime>
#include <vector>

// One step of a compiled formula. The op decides which other members carry meaning: constant for
// Const, index for Field, Formula and Agg, fn for Call, and args for whatever has operands. Nodes
// are filled in while parsing and held as const from then on, so a tree can be shared between
// copies of an expression.
struct ReportExprNode
{
    enum Op { Const, Field, Formula, Agg, Neg, Not, Add, Sub, Mul, Div, Concat, Eq, Ne, Lt, Le, Gt, Ge, And, Or, Call };
    enum Fn { If, Page, Title, Date, DateTimeText, Abs, DrCr, AmountText, QtyText, Text, Words, Nz, IsNull, Trim, Upper,
              Round, Max, Min, Decimals, Left, ChargedRate };
    Op op = Const;
    Fn fn = If;
    int index = -1;
    // Set on an Agg node that counts rows. It is copied here from the aggregate's kind because
    // evaluation sees only the list of totals, and has to know whether to give a whole number or
    // an amount.
    bool count = false;
    QVariant constant;
    std::vector<std::shared_ptr<const ReportExprNode>> args;
};

using NodePtr = std::shared_ptr<ReportExprNode>;

namespace {

// The text holds the piece without its marks: a string without quotes, a slot without @, a
// bracketed name without brackets. Brackets, commas and End leave it empty.
struct Token
{
    enum Kind { End, Number, String, Ident, Slot, Op, LParen, RParen, Comma };
    Kind kind = End;
    QString text;
};

// Reads the formula from left to right without ever stepping back, keeping only the position
// between calls. It knows no keywords: and, or, not, true and the function names all come out as
// Ident, and Compiler tells them apart.
class Lexer
{
public:
    explicit Lexer(const QString &s) : m_s(s) {}
    // Gives the next token, or End once the text is used up, however often it is called after
    // that. A failure is told through error, which the caller must hand in empty and look at after
    // each call.
    Token next(QString *error)
    {
        while (m_i < m_s.size() && m_s.at(m_i).isSpace()) ++m_i;
        Token t;
        if (m_i >= m_s.size()) return t;
        const QChar c = m_s.at(m_i);
        // A point starts a number only when a digit follows, so .5 is a number. The loop below
        // takes any mix of digits and points as one token; whether it makes a number is decided in
        // parsePrimary.
        if (c.isDigit() || (c == QLatin1Char('.') && m_i + 1 < m_s.size() && m_s.at(m_i + 1).isDigit())) {
            const int start = m_i;
            while (m_i < m_s.size() && (m_s.at(m_i).isDigit() || m_s.at(m_i) == QLatin1Char('.'))) ++m_i;
            t.kind = Token::Number;
            t.text = m_s.mid(start, m_i - start);
            return t;
        }
        if (c == QLatin1Char('\'')) {
            ++m_i;
            QString out;
            while (true) {
                if (m_i >= m_s.size()) {
                    *error = QStringLiteral("a text without its closing quote");
                    return {};
                }
                const QChar d = m_s.at(m_i++);
                if (d == QLatin1Char('\'')) {
                    // A doubled quote inside a text stands for one quote: 'it''s' gives it's. Only
                    // a quote without another right behind it ends the text.
                    if (m_i < m_s.size() && m_s.at(m_i) == QLatin1Char('\'')) {
                        out += d;
                        ++m_i;
                        continue;
                    }
                    break;
                }
                out += d;
            }
            t.kind = Token::String;
            t.text = out;
            return t;
        }
        if (c == QLatin1Char('@')) {
            ++m_i;
            const int start = m_i;
            while (m_i < m_s.size() && m_s.at(m_i).isDigit()) ++m_i;
            t.kind = Token::Slot;
            t.text = m_s.mid(start, m_i - start);
            if (t.text.isEmpty()) *error = QStringLiteral("@ without a slot number");
            return t;
        }
        if (c == QLatin1Char('[')) {
            // The name runs to the nearest ], so it may hold spaces and signs that would otherwise
            // split it, but not a ] of its own.
            const int end = int(m_s.indexOf(QLatin1Char(']'), m_i));
            if (end < 0) {
                *error = QStringLiteral("a [name] without its ]");
                return {};
            }
            t.kind = Token::Ident;
            t.text = m_s.mid(m_i + 1, end - m_i - 1);
            m_i = end + 1;
            return t;
        }
        if (c.isLetter() || c == QLatin1Char('_')) {
            const int start = m_i;
            // A point belongs to the name, so a.b is one identifier and is looked up as a whole.
            while (m_i < m_s.size() && (m_s.at(m_i).isLetterOrNumber() || m_s.at(m_i) == QLatin1Char('_')
                                        || m_s.at(m_i) == QLatin1Char('.')))
                ++m_i;
            t.kind = Token::Ident;
            t.text = m_s.mid(start, m_i - start);
            return t;
        }
        // The character is passed before it is judged, so the cases below look at m_i to see the
        // one after it.
        ++m_i;
        switch (c.unicode()) {
        case '(': t.kind = Token::LParen; return t;
        case ')': t.kind = Token::RParen; return t;
        case ',': t.kind = Token::Comma; return t;
        case '<':
            t.kind = Token::Op;
            // Two-character signs are tried first; otherwise <= would come out as < followed by =,
            // and the comparison would fail on its right side.
            if (m_i < m_s.size() && (m_s.at(m_i) == QLatin1Char('=') || m_s.at(m_i) == QLatin1Char('>'))) {
                t.text = QString(c) + m_s.at(m_i++);
            } else {
                t.text = c;
            }
            return t;
        case '>':
            t.kind = Token::Op;
            if (m_i < m_s.size() && m_s.at(m_i) == QLatin1Char('=')) t.text = QStringLiteral(">="), ++m_i;
            else t.text = c;
            return t;
        case '+': case '-': case '*': case '/': case '&': case '=':
            t.kind = Token::Op;
            t.text = c;
            return t;
        default:
            *error = QStringLiteral("unexpected \"%1\"").arg(c);
            return {};
        }
    }

private:
    QString m_s;
    int m_i = 0;
};

// A function of the language with the fewest and most values it takes. parseCall checks these
// limits, and evaluate relies on them when it reaches for an argument by position.
struct FunctionName
{
    const char *name;
    ReportExprNode::Fn fn;
    int minArgs;
    int maxArgs;
};
// Names must be in lower case here, since parseCall lowers the written name before comparing. The
// functions sum, running, runningall and count are absent because they need a slot in the totals
// list and are handled before this table is searched.
constexpr FunctionName kFunctions[] = {
    {"if", ReportExprNode::If, 3, 3},           {"page", ReportExprNode::Page, 0, 0},
    {"title", ReportExprNode::Title, 0, 0},     {"date", ReportExprNode::Date, 1, 1},
    {"datetime", ReportExprNode::DateTimeText, 1, 1}, {"abs", ReportExprNode::Abs, 1, 1},
    {"drcr", ReportExprNode::DrCr, 1, 1},       {"amount", ReportExprNode::AmountText, 1, 2},
    {"qty", ReportExprNode::QtyText, 1, 1},     {"text", ReportExprNode::Text, 1, 1},
    {"words", ReportExprNode::Words, 1, 1},     {"nz", ReportExprNode::Nz, 2, 2},
    {"isnull", ReportExprNode::IsNull, 1, 1},   {"trim", ReportExprNode::Trim, 1, 1},
    {"upper", ReportExprNode::Upper, 1, 1},     {"round", ReportExprNode::Round, 1, 2},
    {"max", ReportExprNode::Max, 2, 2},         {"min", ReportExprNode::Min, 2, 2},
    {"decimals", ReportExprNode::Decimals, 0, 0}, {"left", ReportExprNode::Left, 2, 2},
    {"chargedrate", ReportExprNode::ChargedRate, 3, 3},
};

// Recursive descent parser with one method for each level of precedence, loosest first: or, and,
// not, comparison, &, + and -, * and /, sign, primary. Each method calls the next tighter one for
// its operands, so 1 + 2 * 3 becomes Add(1, Mul(2, 3)). A new operator belongs in the method of
// its level. On an error the methods still return a node, never null, and m_error carries the
// failure up to compile.
class Compiler
{
public:
    Compiler(const ReportExpression::Scope &scope, QStringList calcStack)
        : m_scope(scope), m_calcStack(std::move(calcStack)) {}

    NodePtr compile(const QString &text, QString *error)
    {
        // The first advance fills m_tok, which every parse method expects to hold the token it is
        // to look at.
        m_lexer = std::make_unique<Lexer>(text);
        m_error.clear();
        advance();
        NodePtr n = parseOr();
        // parseOr stops at the first token it cannot use, so anything left over means the text was
        // not one whole formula, as in 1 2.
        if (m_error.isEmpty() && m_tok.kind != Token::End) m_error = QStringLiteral("\"%1\" after the end").arg(m_tok.text);
        // Only here does an error become a null result. The formula text is added to the message,
        // so an error inside a named expression names that expression's text first and then the
        // formula that used it.
        if (!m_error.isEmpty()) {
            *error = m_error + QStringLiteral(" in: ") + text;
            return nullptr;
        }
        return n;
    }

private:
    void advance()
    {
        QString e;
        m_tok = m_lexer->next(&e);
        // A lexer failure comes in beside the token, so it is kept in m_error, where the loops of
        // the parse methods see it and stop. An error already noted is not replaced.
        if (!e.isEmpty() && m_error.isEmpty()) m_error = e;
    }
    bool isOp(const char *op) const { return m_tok.kind == Token::Op && m_tok.text == QLatin1String(op); }
    bool isWord(const char *w) const
    {
        return m_tok.kind == Token::Ident && m_tok.text.compare(QLatin1String(w), Qt::CaseInsensitive) == 0;
    }
    static NodePtr binary(ReportExprNode::Op op, NodePtr a, NodePtr b)
    {
        auto n = std::make_shared<ReportExprNode>();
        n->op = op;
        n->args = {a, b};
        return n;
    }
    NodePtr parseOr()
    {
        NodePtr a = parseAnd();
        // Looping rather than recursing makes equal operators group from the left: a or b or c
        // becomes Or(Or(a, b), c). In the same way 10 - 3 - 2 gives 5 in parseAdd, not 9.
        while (m_error.isEmpty() && isWord("or")) {
            advance();
            a = binary(ReportExprNode::Or, a, parseAnd());
        }
        return a;
    }
    NodePtr parseAnd()
    {
        NodePtr a = parseNot();
        while (m_error.isEmpty() && isWord("and")) {
            advance();
            a = binary(ReportExprNode::And, a, parseNot());
        }
        return a;
    }
    NodePtr parseNot()
    {
        // Stands above comparison, so not a = b means not (a = b). It calls itself for the
        // operand, which allows not not a.
        if (isWord("not")) {
            advance();
            auto n = std::make_shared<ReportExprNode>();
            n->op = ReportExprNode::Not;
            n->args = {parseNot()};
            return n;
        }
        return parseCompare();
    }
    NodePtr parseCompare()
    {
        NodePtr a = parseConcat();
        static const struct { const char *t; ReportExprNode::Op op; } ops[] = {
            {"=", ReportExprNode::Eq}, {"<>", ReportExprNode::Ne}, {"<", ReportExprNode::Lt},
            {"<=", ReportExprNode::Le}, {">", ReportExprNode::Gt}, {">=", ReportExprNode::Ge}};
        for (const auto &o : ops) {
            // At most one comparison is taken: in a < b < c the second < is left over and compile
            // reports it. Chaining needs brackets or and.
            if (isOp(o.t)) {
                advance();
                return binary(o.op, a, parseConcat());
            }
        }
        return a;
    }
    NodePtr parseConcat()
    {
        NodePtr a = parseAdd();
        while (m_error.isEmpty() && isOp("&")) {
            advance();
            a = binary(ReportExprNode::Concat, a, parseAdd());
        }
        return a;
    }
    NodePtr parseAdd()
    {
        NodePtr a = parseMul();
        while (m_error.isEmpty() && (isOp("+") || isOp("-"))) {
            // The sign has to be noted before advance, which overwrites m_tok.
            const bool plus = isOp("+");
            advance();
            a = binary(plus ? ReportExprNode::Add : ReportExprNode::Sub, a, parseMul());
        }
        return a;
    }
    NodePtr parseMul()
    {
        NodePtr a = parseUnary();
        while (m_error.isEmpty() && (isOp("*") || isOp("/"))) {
            const bool times = isOp("*");
            advance();
            a = binary(times ? ReportExprNode::Mul : ReportExprNode::Div, a, parseUnary());
        }
        return a;
    }
    NodePtr parseUnary()
    {
        // The sign binds tighter than * and /, so -a * b is (-a) * b. As parseMul takes its right
        // side from here too, 2 * -3 needs no brackets.
        if (isOp("-")) {
            advance();
            auto n = std::make_shared<ReportExprNode>();
            n->op = ReportExprNode::Neg;
            n->args = {parseUnary()};
            return n;
        }
        return parsePrimary();
    }
    NodePtr constant(const QVariant &v)
    {
        auto n = std::make_shared<ReportExprNode>();
        n->op = ReportExprNode::Const;
        n->constant = v;
        return n;
    }
    NodePtr parsePrimary()
    {
        if (!m_error.isEmpty()) return constant({});
        // A copy, because advance replaces m_tok while the text is still needed.
        const Token t = m_tok;
        switch (t.kind) {
        case Token::Number: {
            advance();
            bool ok = false;
            // Digits without a point stay a whole number, so 3 is an integer and 3.0 is Money.
            // This matters later: arithmetic keeps whole numbers whole, and sameFormula tells the
            // two apart. Digits too long for 64 bits go on to Money::parse.
            if (!t.text.contains(QLatin1Char('.'))) {
                const qlonglong n = t.text.toLongLong(&ok);
                if (ok) return constant(n);
            }
            const Money m = Money::parse(t.text, &ok);
            if (!ok) m_error = QStringLiteral("\"%1\" is no number").arg(t.text);
            return constant(QVariant::fromValue(m));
        }
        case Token::String:
            advance();
            return constant(t.text);
        case Token::Slot: {
            advance();
            auto n = std::make_shared<ReportExprNode>();
            n->op = ReportExprNode::Formula;
            n->index = t.text.toInt();
            return n;
        }
        case Token::LParen: {
            advance();
            NodePtr inner = parseOr();
            if (m_tok.kind != Token::RParen) {
                if (m_error.isEmpty()) m_error = QStringLiteral("a ( without its )");
                return inner;
            }
            advance();
            return inner;
        }
        case Token::Ident:
            advance();
            // A name is a function only when ( follows, so a field may share its name with a
            // function.
            if (m_tok.kind == Token::LParen) return parseCall(t.text);
            return resolve(t.text);
        default:
            m_error = t.kind == Token::End ? QStringLiteral("the formula ends too soon")
                                            : QStringLiteral("unexpected \"%1\"").arg(t.text);
            return constant({});
        }
    }
    // Expects m_tok to stand on the opening bracket and leaves it behind the closing one. Each
    // argument is a full formula of its own, starting again at the loosest level.
    QList<NodePtr> parseArgs()
    {
        QList<NodePtr> args;
        advance(); // (
        if (m_tok.kind == Token::RParen) {
            advance();
            return args;
        }
        while (m_error.isEmpty()) {
            args << parseOr();
            if (m_tok.kind == Token::Comma) {
                advance();
                continue;
            }
            if (m_tok.kind == Token::RParen) {
                advance();
                break;
            }
            m_error = QStringLiteral("expected , or ) in a call");
        }
        return args;
    }
    // Adds a slot for the total and returns a node that reads it by position, so the list must not
    // be reordered or shortened while formulas compiled with it are in use. Equal totals are not
    // merged: sum(Debit) - sum(Debit) takes two slots, 0 and 1 in an empty list.
    NodePtr aggregate(ReportAggregate::Kind kind, NodePtr arg, int resetLevel)
    {
        if (!m_scope.aggregates) {
            m_error = QStringLiteral("a total where no totals are kept");
            return constant({});
        }
        ReportAggregate a;
        a.kind = kind;
        a.argument = arg;
        a.resetLevel = resetLevel;
        m_scope.aggregates->append(a);
        auto n = std::make_shared<ReportExprNode>();
        n->op = ReportExprNode::Agg;
        n->index = int(m_scope.aggregates->size()) - 1;
        n->count = kind == ReportAggregate::Count;
        return n;
    }
    NodePtr parseCall(const QString &name)
    {
        const QString lower = name.toLower();
        // Arguments are parsed before the function is looked up, so a total nested in another
        // total gets its slot, and the lower index, before the outer one.
        QList<NodePtr> args = parseArgs();
        if (!m_error.isEmpty()) return constant({});
        if (lower == QLatin1String("sum") || lower == QLatin1String("running") || lower == QLatin1String("runningall")) {
            if (args.size() != 1) {
                m_error = QStringLiteral("%1() takes one value").arg(name);
                return constant({});
            }
            // The three differ only in where they start again: sum and running at the levels the
            // scope gives them, runningall at -1, which is no group at all.
            const int level = lower == QLatin1String("sum") ? m_scope.sumResetLevel
                              : lower == QLatin1String("running") ? m_scope.runningResetLevel : -1;
            return aggregate(ReportAggregate::Sum, args.first(), level);
        }
        if (lower == QLatin1String("count")) {
            if (!args.isEmpty()) {
                m_error = QStringLiteral("count() takes nothing");
                return constant({});
            }
            return aggregate(ReportAggregate::Count, nullptr, m_scope.sumResetLevel);
        }
        for (const auto &f : kFunctions) {
            if (lower == QLatin1String(f.name)) {
                if (args.size() < f.minArgs || args.size() > f.maxArgs) {
                    m_error = QStringLiteral("%1() takes %2 values").arg(name).arg(f.minArgs);
                    return constant({});
                }
                auto n = std::make_shared<ReportExprNode>();
                n->op = ReportExprNode::Call;
                n->fn = f.fn;
                for (const NodePtr &a : args) n->args.push_back(a);
                return n;
            }
        }
        m_error = QStringLiteral("no function %1()").arg(name);
        return constant({});
    }
    // Looks a name up in a fixed order: true, false and null first, then the template's fields,
    // then its named expressions. A field therefore hides a named expression of the same name.
    NodePtr resolve(const QString &name)
    {
        if (name.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) return constant(true);
        if (name.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) return constant(false);
        if (name.compare(QLatin1String("null"), Qt::CaseInsensitive) == 0) return constant({});
        const ReportTemplate *t = m_scope.reportTemplate;
        if (t) {
            const int i = t->fieldIndex(name);
            if (i >= 0) {
                auto n = std::make_shared<ReportExprNode>();
                n->op = ReportExprNode::Field;
                n->index = i;
                return n;
            }
            for (const auto &c : t->calcs) {
                if (c.first.compare(name, Qt::CaseInsensitive) != 0) continue;
                // The stack holds the named expressions being compiled around this one. If A uses
                // B and B uses A, it grows to A, then A and B, and the second A is caught here;
                // without the check the compilers would nest without end. The template's own
                // spelling is stored and compared, so the case used in the formula makes no
                // difference.
                if (m_calcStack.contains(c.first)) {
                    m_error = QStringLiteral("%1 is worked out from itself").arg(name);
                    return constant({});
                }
                // The named expression is compiled afresh at each use and its tree put in as one
                // operand. With Net as Debit - Credit, Net * 2 is (Debit - Credit) * 2. The inner
                // compiler shares the totals list, so totals in the expression take new slots at
                // each use.
                Compiler inner(m_scope, m_calcStack + QStringList{c.first});
                QString e;
                NodePtr n = inner.compile(c.second, &e);
                if (!n) {
                    m_error = e;
                    return constant({});
                }
                return n;
            }
        }
        m_error = QStringLiteral("no field %1").arg(name);
        return constant({});
    }

    ReportExpression::Scope m_scope;
    QStringList m_calcStack;
    std::unique_ptr<Lexer> m_lexer;
    Token m_tok;
    QString m_error;
};

// Bool is left out on purpose of the rules below: it is no number to isNumber, and arithmetic
// takes it through toMoney as 1 or 0.
bool isIntegral(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

bool isMoney(const QVariant &v)
{
    return v.userType() == qMetaTypeId<Money>();
}

bool isDate(const QVariant &v)
{
    return v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime;
}

// A plain day becomes its midnight, so it can be ordered beside a value with a time.
QDateTime dateOf(const QVariant &v)
{
    if (v.typeId() == QMetaType::QDate) return QDateTime(v.toDate(), QTime(0, 0));
    return v.toDateTime();
}

// Two texts joined by + are concatenated; every other pair is worked out as numbers, with a value
// that cannot be read as one counting as 0.
QVariant arithmetic(ReportExprNode::Op op, const QVariant &a, const QVariant &b)
{
    if (op == ReportExprNode::Add && a.typeId() == QMetaType::QString && b.typeId() == QMetaType::QString)
        return a.toString() + b.toString();
    // Whole numbers give a whole number, and an empty side counts as 0 there: empty + 5 is the
    // integer 5. Division is kept out so that 7 / 2 gives 3.5 and not 3. When both sides are empty
    // there is no whole number to follow, and the result is Money.
    if (op != ReportExprNode::Div && (isIntegral(a) || !a.isValid()) && (isIntegral(b) || !b.isValid())
        && (a.isValid() || b.isValid())) {
        const qlonglong x = a.toLongLong(), y = b.toLongLong();
        switch (op) {
        case ReportExprNode::Add: return x + y;
        case ReportExprNode::Sub: return x - y;
        case ReportExprNode::Mul: return x * y;
        default: break;
        }
    }
    const Money x = ReportExpression::toMoney(a), y = ReportExpression::toMoney(b);
    try {
        switch (op) {
        case ReportExprNode::Add: return QVariant::fromValue(x + y);
        case ReportExprNode::Sub: return QVariant::fromValue(x - y);
        case ReportExprNode::Mul: return QVariant::fromValue(x.times(y));
        case ReportExprNode::Div: return QVariant::fromValue(x.dividedBy(y)); // a zero divisor gives 0
        default: return {};
        }
    } catch (const MoneyRangeError &) {
        // A figure beyond what the books keep is left blank rather than printed wrong.
        return {};
    }
}

// Tells whether a text can be ordered by its length alone. A leading zero rules it out, because
// 007 is longer than 12 and yet smaller.
bool isDigits(const QString &s)
{
    if (s.isEmpty() || s.startsWith(QLatin1Char('0'))) return false;
    for (const QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

// Gives a negative number, 0 or a positive number; only the sign has meaning, as the text
// comparison at the end need not return 1 or -1. The tests run from exact kinds to looser ones,
// and whatever matches none of them is compared as displayed text.
int compareValues(const QVariant &a, const QVariant &b)
{
    // A long report compares its group key (a voucher, a party, a day) at
    // every line: two keys of one kind compare without being made amounts.
    if (a.userType() == b.userType()) {
        const int t = a.userType();
        if (t == QMetaType::LongLong || t == QMetaType::Int) {
            const qlonglong x = a.toLongLong(), y = b.toLongLong();
            constexpr qlonglong whole = Money::MaxUnits / Money::Scale;
            // Only whole numbers that fit into Money take the short way. Larger ones go on to the
            // Money comparison below.
            if (x >= -whole && x <= whole && y >= -whole && y <= whole) return x < y ? -1 : (x > y ? 1 : 0);
        } else if (t == qMetaTypeId<Money>()) {
            // Reading the stored value in place avoids a copy, and is allowed only because the
            // type of both sides was just checked.
            const Money &x = *static_cast<const Money *>(a.constData()), &y = *static_cast<const Money *>(b.constData());
            return x < y ? -1 : (x > y ? 1 : 0);
        } else if (t == QMetaType::QDate) {
            const QDate &x = *static_cast<const QDate *>(a.constData()), &y = *static_cast<const QDate *>(b.constData());
            return x < y ? -1 : (x > y ? 1 : 0);
        }
    }
    if (ReportExpression::isNumber(a) && ReportExpression::isNumber(b)) {
        const Money x = ReportExpression::toMoney(a), y = ReportExpression::toMoney(b);
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    if (isDate(a) && isDate(b)) {
        // Two days order as days; a day's midnight is only worked out beside a time of day.
        if (a.typeId() == QMetaType::QDate && b.typeId() == QMetaType::QDate) {
            const QDate x = a.toDate(), y = b.toDate();
            return x < y ? -1 : (x > y ? 1 : 0);
        }
        const QDateTime x = dateOf(a), y = dateOf(b);
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    if (a.typeId() == QMetaType::Bool && b.typeId() == QMetaType::Bool) return int(a.toBool()) - int(b.toBool());
    if (!a.isValid() && !b.isValid()) return 0;
    // A number compared with a text that holds a number compares as numbers.
    if (ReportExpression::isNumber(a) != ReportExpression::isNumber(b)) {
        // So 5 equals the text '5.00', while 5 against 'abc' goes on to the text comparison.
        const QVariant &text = ReportExpression::isNumber(a) ? b : a;
        bool ok = false;
        Money::parse(text.toString(), &ok);
        if (ok) {
            const Money x = ReportExpression::toMoney(a), y = ReportExpression::toMoney(b);
            return x < y ? -1 : (x > y ? 1 : 0);
        }
    }
    // The two places are fixed here and do not follow the context, so the order of two values is
    // the same whatever decimals a report prints with.
    const QString x = ReportFormat::display(a, 2), y = ReportFormat::display(b, 2);
    // Codes kept as text still order as numbers: party 99999 before party 110001.
    if (isDigits(x) && isDigits(y) && x.size() != y.size()) return x.size() < y.size() ? -1 : 1;
    return QString::compare(x, y, Qt::CaseInsensitive);
}

const char *const kOnes[] = {"",        "One",     "Two",       "Three",    "Four",     "Five",    "Six",
                             "Seven",   "Eight",   "Nine",      "Ten",      "Eleven",   "Twelve",  "Thirteen",
                             "Fourteen", "Fifteen", "Sixteen",  "Seventeen", "Eighteen", "Nineteen"};
// The first two entries are never read, since numbers below 20 come from kOnes.
const char *const kTens[] = {"", "", "Twenty", "Thirty", "Forty", "Fifty", "Sixty", "Seventy", "Eighty", "Ninety"};

// Expects 0 to 999; the tables have no entry beyond that. 342 gives "Three Hundred Forty Two", 300
// only "Three Hundred", and 0 an empty text, so the word for zero is left to inWords.
QString belowThousand(int n)
{
    QStringList parts;
    if (n >= 100) {
        parts << QString::fromLatin1(kOnes[n / 100]) << QStringLiteral("Hundred");
        n %= 100;
    }
    if (n >= 20) {
        parts << QString::fromLatin1(kTens[n / 10]);
        n %= 10;
    }
    if (n > 0) parts << QString::fromLatin1(kOnes[n]);
    return parts.join(QLatin1Char(' '));
}

} // namespace

ReportExpression ReportExpression::compile(const QString &text, const Scope &scope, QString *error)
{
    ReportExpression e;
    QString why;
    Compiler c(scope, {});
    // A blank text is replaced by a quoted empty one, as the parser refuses a formula with nothing
    // in it. A blank box thus compiles to a constant and isNull stays false, which keeps it apart
    // from a formula that failed.
    NodePtr root = c.compile(text.trimmed().isEmpty() ? QStringLiteral("''") : text, &why);
    if (!root) {
        if (error) *error = why;
        return e;
    }
    e.m_root = root;
    return e;
}

bool ReportExpression::isConstant() const
{
    // A std::function, because the lambda has to call itself by name for the arguments.
    std::function<bool(const ReportExprNode &)> constantNode = [&](const ReportExprNode &n) {
        switch (n.op) {
        case ReportExprNode::Field:
        case ReportExprNode::Formula:
        case ReportExprNode::Agg:
            return false;
        case ReportExprNode::Call:
            // These take their result from the context and not just from their arguments. amount()
            // is refused even with its places given, although only the short form reads the
            // context's decimals. A formula that failed to compile is not constant either.
            if (n.fn == ReportExprNode::Page || n.fn == ReportExprNode::Title || n.fn == ReportExprNode::Decimals
                || n.fn == ReportExprNode::AmountText)
                return false;
            break;
        default:
            break;
        }
        for (const auto &a : n.args)
            if (!constantNode(*a)) return false;
        return true;
    };
    return m_root && constantNode(*m_root);
}

QVariant ReportExpression::evaluate(const ReportEvalContext &context) const
{
    return m_root ? evaluate(*m_root, context) : QVariant();
}

QVariant ReportExpression::evaluate(const ReportExprNode &n, const ReportEvalContext &ctx)
{
    using N = ReportExprNode;
    // Arguments are worked out only when asked for, and again at each asking. That is why if, and,
    // or and nz touch only the side they need, and why cases that use a value twice keep it in a
    // local first.
    auto arg = [&](int i) { return evaluate(*n.args[size_t(i)], ctx); };
    switch (n.op) {
    case N::Const: return n.constant;
    case N::Field:
        // With no row a field is empty, so a footer of an empty report still evaluates.
        if (!ctx.report || ctx.row < 0) return {};
        if (ctx.rowCache) return ctx.rowCache->value(*ctx.report, ctx.row, n.index);
        return ctx.report->value(ctx.row, n.index);
    case N::Formula:
        return ctx.report ? ctx.report->formula(n.index) : QVariant();
    case N::Agg: {
        // A total with no slot filled yet reads as nothing added: 0 as a whole number for a count,
        // zero Money for a sum.
        if (!ctx.aggregates || n.index >= ctx.aggregates->size()) return n.count ? QVariant(0LL) : QVariant::fromValue(Money());
        const Money m = ctx.aggregates->at(n.index);
        // Must come before the value is used, because the mark for a total out of range is itself
        // a Money and would otherwise print as a huge negative amount.
        if (isBeyondRange(m)) return {};
        // Counts are kept in the same Money list as sums, so three rows stand as 3 * Scale units
        // and are divided back to 3.
        if (n.count) return qlonglong(m.units() / Money::Scale);
        return QVariant::fromValue(m);
    }
    case N::Neg: {
        const QVariant v = arg(0);
        if (isIntegral(v)) return -v.toLongLong();
        return QVariant::fromValue(-toMoney(v));
    }
    case N::Not: return !truth(arg(0));
    case N::Add:
    case N::Sub:
    case N::Mul:
    case N::Div: return arithmetic(n.op, arg(0), arg(1));
    case N::Concat: return ReportFormat::display(arg(0), ctx.decimals) + ReportFormat::display(arg(1), ctx.decimals);
    case N::Eq: return compareValues(arg(0), arg(1)) == 0;
    case N::Ne: return compareValues(arg(0), arg(1)) != 0;
    case N::Lt: return compareValues(arg(0), arg(1)) < 0;
    case N::Le: return compareValues(arg(0), arg(1)) <= 0;
    case N::Gt: return compareValues(arg(0), arg(1)) > 0;
    case N::Ge: return compareValues(arg(0), arg(1)) >= 0;
    case N::And: return truth(arg(0)) && truth(arg(1));
    case N::Or: return truth(arg(0)) || truth(arg(1));
    case N::Call: break;
    }
    switch (n.fn) {
    case N::If: return truth(arg(0)) ? arg(1) : arg(2);
    case N::Page: return qlonglong(ctx.page);
    case N::Title: return ctx.title;
    case N::Date: {
        const QVariant v = arg(0);
        if (v.typeId() == QMetaType::QDate) return ReportFormat::dayText(v.toDate());
        return isDate(v) ? ReportFormat::dayText(dateOf(v).date()) : ReportFormat::display(v, ctx.decimals);
    }
    case N::DateTimeText: {
        const QVariant v = arg(0);
        if (!isDate(v)) return ReportFormat::display(v, ctx.decimals);
        return ReportFormat::dateTimeText(v);
    }
    case N::Abs: {
        const QVariant v = arg(0);
        if (isIntegral(v)) return qAbs(v.toLongLong());
        return QVariant::fromValue(toMoney(v).abs());
    }
    case N::DrCr: {
        const Money m = toMoney(arg(0));
        // Positive is Dr, negative Cr, and zero gives an empty text, so a settled balance prints
        // no side.
        return m.isZero() ? QString() : (m.isNegative() ? QStringLiteral("Cr") : QStringLiteral("Dr"));
    }
    case N::AmountText: {
        // The places are cut to a whole number and then held between 0 and 4: 2.9 gives 2, 7 gives
        // 4 and -1 gives 0. Round does the same below, but starts from 0 places when none are
        // given.
        const int d = n.args.size() > 1 ? int(toMoney(arg(1)).units() / Money::Scale) : ctx.decimals;
        return toMoney(arg(0)).toString(qBound(0, d, 4), true);
    }
    case N::QtyText: return ReportFormat::format(arg(0), QStringLiteral("qty"), ctx.decimals, false);
    case N::Text: return ReportFormat::display(arg(0), ctx.decimals);
    case N::Words: return amountInWords(toMoney(arg(0)));
    case N::Nz: {
        const QVariant v = arg(0);
        // A text of spaces counts as empty here, whereas isnull takes only a text without any
        // characters. A zero is a value and is kept.
        if (!v.isValid() || (v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty())) return arg(1);
        return v;
    }
    case N::IsNull: {
        const QVariant v = arg(0);
        return !v.isValid() || (v.typeId() == QMetaType::QString && v.toString().isEmpty());
    }
    case N::Trim: return ReportFormat::display(arg(0), ctx.decimals).trimmed();
    case N::Upper: return ReportFormat::display(arg(0), ctx.decimals).toUpper();
    case N::Round: {
        const int d = n.args.size() > 1 ? int(toMoney(arg(1)).units() / Money::Scale) : 0;
        return QVariant::fromValue(toMoney(arg(0)).rounded(qBound(0, d, 4)));
    }
    case N::Max: {
        const QVariant a = arg(0), b = arg(1);
        // The chosen argument is returned as it was, with its own type, and on a tie the first one
        // wins. Min does the same.
        return compareValues(a, b) >= 0 ? a : b;
    }
    case N::Min: {
        const QVariant a = arg(0), b = arg(1);
        return compareValues(a, b) <= 0 ? a : b;
    }
    case N::Decimals: return qlonglong(ctx.decimals);
    case N::Left: return ReportFormat::display(arg(0), ctx.decimals).left(int(toMoney(arg(1)).units() / Money::Scale));
    case N::ChargedRate: return ReportFormat::chargedRateText(arg(0), arg(1), arg(2));
    }
    return {};
}

// Compares the trees node by node, so spacing and the case of names make no difference, but the
// order of operands does: a + b and b + a are not the same.
bool ReportExpression::sameFormula(const ReportExprNode &a, const ReportExprNode &b)
{
    if (a.op != b.op || a.fn != b.fn || a.index != b.index || a.count != b.count || a.args.size() != b.args.size())
        return false;
    // A total inside a formula is another slot: the same text at another level is another value.
    if (a.op == ReportExprNode::Agg) return false;
    // The type is compared before the value, as QVariant may call values of different numeric
    // types equal. So 1 and 1.00 count as different formulas.
    if (a.op == ReportExprNode::Const
        && (a.constant.typeId() != b.constant.typeId() || a.constant.userType() != b.constant.userType() || a.constant != b.constant))
        return false;
    for (size_t i = 0; i < a.args.size(); ++i)
        if (!sameFormula(*a.args[i], *b.args[i])) return false;
    return true;
}

// Reads a field from the report only when the slot's row is not the one asked for. The key is the
// report's address and the row number, so the rows must not change while a cache is in use. The
// reference holds only until the next call, which may resize the slots or overwrite them; evaluate
// copies the value at once.
const QVariant &ReportRowCache::value(const ReportObject &report, int row, int field)
{
    // Row numbers of another report would match the old slots, so changing reports empties them.
    if (&report != m_report) {
        m_report = &report;
        m_slots.clear();
    }
    if (field < 0 || row < 0) {
        // Not cached, as there is no slot for a negative index and -1 marks a slot not read yet.
        // The member only gives the returned reference something to point to.
        m_none = report.value(row, field);
        return m_none;
    }
    if (field >= m_slots.size()) m_slots.resize(field + 1);
    Slot &slot = m_slots[field];
    if (slot.row != row) {
        slot.value = report.value(row, field);
        slot.row = row;
    }
    return slot.value;
}

// Never fails: an empty value or one that cannot be read as an amount gives zero. A caller that
// must tell 'abc' from 0 has to check first, as compareValues does with Money::parse.
Money ReportExpression::toMoney(const QVariant &value)
{
    if (!value.isValid()) return {};
    if (isMoney(value)) return value.value<Money>();
    if (value.typeId() == QMetaType::Bool) return Money::fromWhole(value.toBool() ? 1 : 0);
    bool ok = false;
    const Money m = Money::fromVariant(value, &ok);
    return ok ? m : Money();
}

Money ReportExpression::beyondRange()
{
    // One unit below the lowest amount in range, so no regular total can equal it, and the list of
    // totals needs no separate flag.
    return Money::fromUnits(-Money::MaxUnits - 1);
}

bool ReportExpression::isBeyondRange(const Money &m)
{
    return m.units() == -Money::MaxUnits - 1;
}

int ReportExpression::compare(const QVariant &a, const QVariant &b)
{
    return compareValues(a, b);
}

bool ReportExpression::isNumber(const QVariant &value)
{
    return isMoney(value) || isIntegral(value) || value.typeId() == QMetaType::Double;
}

bool ReportExpression::truth(const QVariant &value)
{
    if (!value.isValid()) return false;
    if (value.typeId() == QMetaType::Bool) return value.toBool();
    if (isNumber(value)) return !toMoney(value).isZero();
    if (value.typeId() == QMetaType::QString) {
        const QString s = value.toString().trimmed().toLower();
        // Of the texts only a blank one, 0, false and no are false, whatever their case and the
        // spaces around them. Values of other kinds, such as dates, are true by being there.
        return !s.isEmpty() && s != QLatin1String("0") && s != QLatin1String("false") && s != QLatin1String("no");
    }
    return true;
}

QString ReportExpression::amountInWords(const Money &amount)
{
    // Rupees in words, then the paisa, as a cheque or a voucher writes them:
    // 18,250.50 -> "Eighteen Thousand Two Hundred Fifty and Fifty Paisa".
    const Money cents = amount.rounded(2);
    // Scale / 100 units make one hundredth, so 1000.05 becomes 100005, which splits into 1000 and
    // 5 below. The sign is read after rounding, so -0.004 gives "Zero" without a Minus.
    const qint64 hundredths = cents.units() / (Money::Scale / 100);
    const bool negative = hundredths < 0;
    const qint64 abs = negative ? -hundredths : hundredths;
    QString words = inWords(abs / 100);
    if (abs % 100 != 0) words += QStringLiteral(" and ") + inWords(abs % 100) + QStringLiteral(" Paisa");
    return negative ? QStringLiteral("Minus ") + words : words;
}

QString ReportExpression::inWords(qint64 whole)
{
    if (whole == 0) return QStringLiteral("Zero");
    if (whole < 0) return QStringLiteral("Minus ") + inWords(-whole);
    static const struct { qint64 size; const char *name; } scales[] = {
        {1000000000000LL, "Trillion"}, {1000000000LL, "Billion"}, {1000000LL, "Million"}, {1000LL, "Thousand"}};
    QStringList parts;
    for (const auto &s : scales) {
        if (whole >= s.size) {
            // The number of units of each size is itself spelled by this method: 1,250,000 is one
            // Million, then 250 Thousand, giving "One Million Two Hundred Fifty Thousand". The
            // sizes must stay in falling order, as each takes its share and leaves the rest to the
            // next.
            parts << inWords(whole / s.size) << QString::fromLatin1(s.name);
            whole %= s.size;
        }
    }
    // After the Thousand step less than 1000 is left, which is what belowThousand expects. A rest
    // of 0 adds nothing, so 2000 is just "Two Thousand".
    if (whole > 0) parts << belowThousand(int(whole));
    return parts.join(QLatin1Char(' '));
}
