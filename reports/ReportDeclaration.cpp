/*
 * Turns short declarations into the data a report window is built from. The factories fill a
 * criterion's kind, names and the few values that kind needs, leaving the rest at the defaults of
 * the struct; a declaration may then change single fields before field() translates the criterion
 * into an entry box. The look-ups on the declaration find a style by its text or a criterion by
 * its kind. The formula functions write the texts a template reads by position.
 */
#include "ReportDeclaration.h"

namespace {
// Without a caption label the criterion is never named in the criteria caption, so a factory that
// passes none leaves that to the declaration.
ReportCriterion make(ReportCriterion::Kind kind, const QString &name, const QString &label, const QString &captionLabel = {})
{
    ReportCriterion c;
    c.kind = kind;
    c.name = name;
    c.label = label;
    c.captionLabel = captionLabel;
    return c;
}
} // namespace

ReportCriterion ReportCriterion::session()
{
    return make(Session, QStringLiteral("dbc_Session"), QStringLiteral("Session :"), QStringLiteral("Session : "));
}

ReportCriterion ReportCriterion::businessUnit()
{
    ReportCriterion c = make(BusinessUnit, QStringLiteral("dbc_BusinessUnit"), QStringLiteral("B-Unit :"), QStringLiteral("B-Unit : "));
    c.row = 1;
    return c;
}

ReportCriterion ReportCriterion::dates()
{
    return make(Dates, QStringLiteral("dtp_From"), QStringLiteral("From :"));
}

ReportCriterion ReportCriterion::decimals()
{
    return make(Decimals, QStringLiteral("cbo_Decimal"), QStringLiteral("Decimal :"));
}

ReportCriterion ReportCriterion::check(const QString &name, const QString &text)
{
    // The label stays empty because a check box carries its words itself; field() takes them from
    // the text instead.
    ReportCriterion c = make(Check, name, QString());
    c.text = text;
    return c;
}

ReportCriterion ReportCriterion::lookUp(const QString &name, const QString &label, const QString &listSql)
{
    ReportCriterion c = make(LookUp, name, label);
    c.listSql = listSql;
    return c;
}

ReportCriterion ReportCriterion::textBox(const QString &name, const QString &label, const QString &initial)
{
    ReportCriterion c = make(Text, name, label);
    c.text = initial;
    return c;
}

ReportCriterion ReportCriterion::choice(const QString &name, const QString &label, const QStringList &items)
{
    ReportCriterion c = make(Choice, name, label);
    c.items = items;
    return c;
}

ReportCriterion ReportCriterion::typedChoice(const QString &name, const QString &label, const QStringList &items)
{
    ReportCriterion c = make(TypedChoice, name, label);
    c.items = items;
    return c;
}

ReportCriterion ReportCriterion::account()
{
    ReportCriterion c = make(Account, QStringLiteral("dbc_AccountTitle"), QStringLiteral("&A/c No :"));
    c.row = 1;
    return c;
}

ReportCriterion ReportCriterion::party(const QString &codeBox, const QString &label)
{
    ReportCriterion c = make(Party, QStringLiteral("dbc_Party"), label, QStringLiteral("Party : "));
    c.codeBox = codeBox;
    return c;
}

ReportCriterion ReportCriterion::options(const QString &name, const QStringList &items, int initial)
{
    ReportCriterion c = make(Options, name, QString());
    c.items = items;
    c.initial = initial;
    return c;
}

// Works from the criterion's values at the time of the call, so changes to its fields must come
// before it. Kinds that share a case differ only in what their list holds, not in how the box
// looks.
EntryField ReportCriterion::field() const
{
    EntryField f;
    f.control = name;
    f.caption = label;
    switch (kind) {
    case Session:
    case BusinessUnit:
        f.kind = EntryFieldKind::List;
        f.minimumWidth = 150;
        break;
    case LookUp:
        f.kind = EntryFieldKind::List;
        f.minimumWidth = 130;
        // Only a look-up hands its query on here. An account or party criterion with a listSql of
        // its own gets no listQuery from this function, so whoever fills those boxes must read the
        // criterion itself.
        f.listQuery = listSql;
        break;
    case Account:
    case Party:
        f.kind = EntryFieldKind::List;
        f.minimumWidth = 200;
        break;
    case Decimals:
        f.kind = EntryFieldKind::Choice;
        f.entries = {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")};
        // The box starts on "0", the same number of decimals the criteria hold by default.
        f.cleared = f.entries.constFirst();
        break;
    case Check:
        f.kind = EntryFieldKind::Check;
        f.caption = text;
        // An unticked box leaves the starting value as EntryField sets it.
        if (ticked) f.cleared = QStringLiteral("1");
        break;
    case Choice:
        f.kind = EntryFieldKind::Choice;
        f.entries = items;
        // The initial index is held within the list: with three items, 5 gives the last and -1 the
        // first. An empty list has to be passed over, since its upper bound would be -1 and there
        // is no item to read.
        if (!items.isEmpty()) f.cleared = items.at(qBound(0, initial, int(items.size()) - 1));
        break;
    case TypedChoice:
        // Typed over: it starts empty.
        f.kind = EntryFieldKind::Choice;
        f.entries = items;
        f.typedText = true;
        break;
    case Text:
        f.kind = EntryFieldKind::Text;
        f.maxLength = maxLength;
        f.cleared = text;
        break;
    // These keep the kind EntryField starts with; the control and caption set above are all they
    // answer.
    case Dates:
    case Options:
        break;
    }
    return f;
}

// The text must match exactly, case included, and of two styles with the same text the first wins.
// The pointer leads into the list of styles, so it holds only while the declaration lives and that
// list is unchanged; null means no such style.
const ReportStyle *ReportWindowDeclaration::style(const QString &text) const
{
    for (const ReportStyle &s : styles)
        if (s.text == text) return &s;
    return nullptr;
}

// Gives the first criterion of the kind, so with several look-ups or check boxes the later ones
// can't be reached this way. Null when the window has none, which is what shows() tests.
const ReportCriterion *ReportWindowDeclaration::criterion(ReportCriterion::Kind kind) const
{
    for (const ReportCriterion &c : criteria)
        if (c.kind == kind) return &c;
    return nullptr;
}

namespace ReportFormulas {

QString number(const Money &amount)
{
    QString text = amount.toString(4);
    // Zeros are cut only behind a decimal point; without this test "1500" would shrink to "15". So
    // "1500.0000" loses its zeros and then the bare point, giving "1500", while "-250.5000" stops
    // at "-250.5".
    if (text.contains(u'.')) {
        while (text.endsWith(u'0')) text.chop(1);
        if (text.endsWith(u'.')) text.chop(1);
    }
    return text;
}

QVariantList standard(const ReportContext &context)
{
    // Numbers travel as the number written out, as every template reads them.
    return {context.criteria.companyName, context.caption, context.criteria.letterHeadFooter,
            number(context.opening), QString::number(context.criteria.decimals)};
}

QVariantList firstThree(const ReportContext &context)
{
    return {context.criteria.companyName, context.caption, context.criteria.letterHeadFooter};
}

} // namespace ReportFormulas

ReportStyle reportStyle(const QString &text, Cls_Business::Method method, ReportStatementFn statement,
                        ReportFormulasFn formulas, QList<ReportSubreport> subreports)
{
    // The values are matched to the fields of ReportStyle by position, not by name: the
    // sub-reports come before the formulas here, and the empty text between them is the caption
    // start. Moving a field in the struct means changing this line too.
    return {text, method, std::move(statement), std::move(subreports), QString(), std::move(formulas)};
}
