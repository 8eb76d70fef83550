/*
 * Holds the rules for one kind of voucher, described by m_kind: the lists to choose from,
 * browsing, validation, saving, deleting and the rows for printing. Single-sided kinds get their
 * balancing lines added when they are stored, against the cash or the bank account, while journals
 * store the two sides as entered. insert() and update() both run ValidateVoucher(), turn the entry
 * into stored lines with storedLines() and commit through a VoucherWriter. Refusals come back as
 * values carrying the text and the control to focus, while database errors travel as exceptions.
 */
#include "VoucherBook.h"

#include "VoucherNumbers.h"

#include "ledger/AccountLookups.h"
#include "ledger/LedgerConnection.h"
#include "ledger/VoucherSeries.h"
#include "ledger/VoucherWriter.h"
#include "shell/AppConfig.h"
#include "shell/SessionRecords.h"
#include "shell/BusinessUnitRecords.h"

#include <QSqlRecord>
#include <algorithm>
#include <functional>

namespace {

const QString Dr = QStringLiteral("Dr");
const QString Cr = QStringLiteral("Cr");
const QString SavingValidation = QStringLiteral("Saving Validation");
const QString DateMissing = QStringLiteral("Date Missing");

// The statement must give the key in its first column and the text in its second.
QList<LookupRow> lookupRows(const QString &sql, const QVariantList &params = {})
{
    QList<LookupRow> rows;
    QSqlQuery q = ledgerConnection().exec(sql, params);
    while (q.next()) rows.append({q.value(0), q.value(1).toString()});
    return rows;
}

Refusal refusal(const QString &text, const QString &caption, const QString &focus,
                Refusal::Icon icon = Refusal::Icon::Information)
{
    return Refusal{text, caption, icon, focus};
}

// A key of 0 counts as chosen; an invalid or null value does not.
bool chosen(const QVariant &key) { return key.isValid() && !key.isNull(); }

// The commit of a voucher's save; cut off there, the words name the voucher,
// since the clerk must look it up before entering it again.
std::optional<VoucherWriter::Unbalanced> commitNaming(VoucherWriter &writer, const QString &voucherNo,
                                                      const QString &done = QStringLiteral("saved"))
{
    // Errors with a known outcome pass through unchanged. Where the outcome is unknown, the new
    // error keeps the statement and the cause of the old one and changes just the words.
    try {
        return writer.commit();
    } catch (const DbError &e) {
        if (!e.outcomeUnknown()) throw;
        throw DbError(DbError::outcomeUnknownText(QStringLiteral("voucher %1").arg(voucherNo), done), e.statement(), e.cause());
    }
}

} // namespace

// ---------------------------------------------------------------- opening

std::optional<Refusal> VoucherBook::missingPrecondition() const
{
    struct Check
    {
        bool applies;
        const char *table;
        const char *text;
    };
    // The order matters, since the first empty table that applies decides the message. The working
    // day and business unit rows count for those kinds of voucher that need them.
    const Check checks[] = {
        {true, "SessionInfo", "No Accounting Session is Strarted. Please First Strart A New Session."},
        {m_kind.needsWorkingDay, "DailyBalances", "No Accounting Date is Strarted. Please First Strart A New Date."},
        {m_kind.needsBusinessUnit, "gen_BusinessUnitsInfo",
         "No Business Unit is Defined. Please First Make At least one Business Unit."},
        {true, "Accounts", "No Account No is  Defined. Please First Make At least One Account."},
    };
    DbConnection &db = ledgerConnection();
    for (const Check &c : checks) {
        if (!c.applies) continue;
        // A table name cannot be a bound parameter, so it is put into the text; the names come
        // from the fixed list above.
        if (!db.exists(QStringLiteral("SELECT 1 FROM %1 LIMIT 1").arg(QLatin1String(c.table))))
            return refusal(QString::fromLatin1(c.text), {}, {});
    }
    return std::nullopt;
}

QList<LookupRow> VoucherBook::sessions() const
{
    return SessionRecords::rows(SessionRecords::Which::Current);
}

QList<LookupRow> VoucherBook::businessUnits() const
{
    return BusinessUnitRecords::rows();
}

QList<LookupRow> VoucherBook::bankAccounts() const
{
    // The choice is made up of the detail accounts directly under the banks account named in the
    // settings, without the discontinued ones.
    return lookupRows(QStringLiteral("SELECT AccountNo, AccountTitle FROM Accounts WHERE ParentAccount = ?"
                                     " AND Discontinue = 0 AND AccountNature = 'Detail' ORDER BY AccountTitle"),
                      {AppConfig::values().BanksAccount});
}

QList<LookupRow> VoucherBook::lineAccounts() const
{
    // Kinds with this flag do not offer the cash account from the settings at all. For the others
    // it is listed, and ValidateVoucherLine() refuses it where it is the balancing account.
    if (m_kind.titleListWithoutCash)
        return lookupRows(QStringLiteral("SELECT AccountNo, AccountTitle FROM Accounts WHERE AccountNo <> ?"
                                         " AND Discontinue = 0 AND AccountNature = 'Detail' ORDER BY AccountTitle"),
                          {AppConfig::values().Cash});
    return lookupRows(QStringLiteral("SELECT AccountNo, AccountTitle FROM Accounts"
                                     " WHERE Discontinue = 0 AND AccountNature = 'Detail' ORDER BY AccountTitle"));
}

// ---------------------------------------------------------------- browsing

BoundStatement VoucherBook::BuildVoucherListQuery(const QVariant &sessionID) const
{
    // The series prefix is compared exactly, as the number series reads it.
    BoundStatement s(QStringLiteral("SELECT VoucherID, VoucherDate, VoucherNo, SessionID, BusinessUnitID, Remarks,"
                                    " ReadOnly, BankAccountID FROM Voucher WHERE SUBSTR(VoucherNo, 1, 3) = ?"),
                     {m_kind.prefix});
    // Without a chosen session the list runs over all sessions, unlike findByNumber(), which then
    // looks for session 0.
    if (chosen(sessionID)) {
        s.sql += QStringLiteral(" AND SessionID = ?");
        s.params << sessionID.toLongLong();
    }
    return s;
}

NavigationResult VoucherBook::navigate(NavigationState &state, const QVariant &sessionID, qint64 mode) const
{
    return NavigateRecord(BuildVoucherListQuery(sessionID), QStringLiteral("Voucher"), QStringLiteral("VoucherID"), state, mode);
}

std::optional<qint64> VoucherBook::findByNumber(const QString &numberText, const QVariant &sessionID, Refusal *why) const
{
    // The number is taken from the start of the typed text, and a result of 0 or less is refused
    // before the books are asked. The caller may pass no place for the reason, so it is tested
    // before each use.
    const qint64 number = VoucherNumbers::leadingWhole(numberText);
    if (number <= 0) {
        if (why) *why = refusal(QStringLiteral("Invalid Voucher No..."), {}, QStringLiteral("txt_VNo"));
        return std::nullopt;
    }
    // The stored number is put together again from prefix and digits: a prefix "JV-" with 12 looks
    // for "JV-12". If several vouchers match within the session, the one with the lowest ID is
    // returned.
    const QVariant id = ledgerConnection().scalar(
        QStringLiteral("SELECT VoucherID FROM Voucher WHERE VoucherNo = ? AND SessionID = ? ORDER BY VoucherID LIMIT 1"),
        {m_kind.prefix + QString::number(number), chosen(sessionID) ? sessionID.toLongLong() : 0});
    if (!id.isValid() || id.isNull()) {
        if (why) *why = refusal(QStringLiteral("Sorry.. Voucher No Not Found..."), {}, QStringLiteral("txt_VNo"));
        return std::nullopt;
    }
    return id.toLongLong();
}

// Reads the lines back for the grid without the balancing account, which the user did not type. If
// it came back as a line, ValidateVoucher() would refuse the voucher at the next save.
QList<VoucherLine> VoucherBook::shownLines(qint64 voucherID, const QVariant &bankAccountID) const
{
    QString sql = QStringLiteral("SELECT d.AccountNo, a.AccountTitle, d.Amount, d.DrOrCr, d.Remarks FROM VoucherDetails d"
                                 " INNER JOIN Accounts a ON a.AccountNo = d.AccountNo WHERE d.VoucherID = ?");
    QVariantList params{voucherID};
    qint64 leftOut = 0;
    if (m_kind.contra == VoucherKind::Contra::Cash) leftOut = AppConfig::values().Cash;
    else if (m_kind.contra == VoucherKind::Contra::Bank && chosen(bankAccountID))
        leftOut = FindAccountNo(bankAccountID.toString());
    // 0 stands for no account to leave out, as for a journal or a bank voucher without a bank
    // account; the full set of lines is then shown.
    if (leftOut) {
        sql += QStringLiteral(" AND d.AccountNo <> ?");
        params << leftOut;
    }
    sql += QStringLiteral(" ORDER BY d.VoucherDetailID");
    QList<VoucherLine> lines;
    QSqlQuery q = ledgerConnection().exec(sql, params);
    while (q.next())
        lines.append({q.value(0).toLongLong(), q.value(1).toString(), Money::fromVariant(q.value(2)),
                      q.value(3).toString(), q.value(4).toString()});
    return lines;
}

// A voucher marked read-only gets neither right. Unless the settings allow changes to back-dated
// vouchers, one whose date is not the working date gets neither as well: with a working date of 5
// March, a voucher of 4 March cannot be edited or deleted.
VoucherBook::Permission VoucherBook::permission(const NavigationState &state, const QString &rightsText)
{
    Permission p;
    if (!state.hasRecord()) return p;
    if (state.value(QStringLiteral("ReadOnly")).toInt() != 0) return p;
    const SettingsRecord &s = AppConfig::values();
    if (!s.ModifyBackDateVouchers && state.value(QStringLiteral("VoucherDate")).toDate() != s.WorkingDate) return p;
    // The two rights are independent, and the search is case-sensitive, so the text must hold them
    // in capitals.
    p.edit = rightsText.contains(QLatin1String("EDIT"));
    p.remove = rightsText.contains(QLatin1String("DELETE"));
    return p;
}

// ---------------------------------------------------------------- lines

qint64 VoucherBook::contraAccount(const QVariant &bankAccount) const
{
    // 0 means there is no balancing account, or that the bank account is not chosen yet; callers
    // test for it before comparing. The chosen bank key serves directly as the account number, as
    // bankAccounts() lists it.
    switch (m_kind.contra) {
    case VoucherKind::Contra::Cash: return AppConfig::values().Cash;
    case VoucherKind::Contra::Bank: return chosen(bankAccount) ? bankAccount.toLongLong() : 0;
    case VoucherKind::Contra::None: break;
    }
    return 0;
}

// Checks one line before it enters the grid and returns the first objection, so the order below is
// the order in which the user hears of them. The amount is judged after rounding to two places:
// 0.004 becomes 0.00 and is refused as missing.
std::optional<Refusal> VoucherBook::ValidateVoucherLine(const QList<VoucherLine> &lines, const VoucherLine &candidate,
                                                        bool accountChosen, const QVariant &bankAccount) const
{
    const bool journal = m_kind.doubleEntry();
    if (!accountChosen)
        return refusal(journal ? QStringLiteral("Account Title is Missing...") : QStringLiteral("Account Title is Missing"),
                       {}, QStringLiteral("dbc_AccountTitle"), Refusal::Icon::Critical);
    // The grid holds the amount rounded as it shows it; one that rounds to
    // nothing would be a line of 0 in the books.
    if (candidate.amount.rounded(2) <= Money())
        return refusal(journal ? QStringLiteral("Account Amount is Missing...") : QStringLiteral("Account Amount is Missing"),
                       {}, QStringLiteral("txt_Amount"));
    if (journal && candidate.side.isEmpty())
        return refusal(QStringLiteral("Dr or Cr Amount Choice is Missing"), {}, QStringLiteral("Cbo_DrorCr"));
    // The balancing account takes the voucher's other side by itself: typed on
    // a line it would cancel out against its own balancing entry.
    const qint64 contra = contraAccount(bankAccount);
    // While no bank account is chosen contra is 0 and this test is passed over; ValidateVoucher()
    // repeats it for all lines at saving.
    if (contra && candidate.accountNo == contra)
        return refusal(m_kind.contra == VoucherKind::Contra::Bank
                           ? QStringLiteral("The Bank Account of the Voucher Can't be Entered as its Detail Entry...")
                           : QStringLiteral("The Cash Account Can't be Entered as a Detail Entry of a Cash Voucher..."),
                       {}, QStringLiteral("dbc_AccountTitle"));
    // Whether an account may appear twice in one voucher is a setting; the comparison is by
    // account number, not by title.
    if (!AppConfig::values().AllowDuplicateInAccountsVouchers && IsAccountInGrid(lines, candidate.accountNo))
        return refusal(QStringLiteral("This Account Name Transiction has Been Already Entered..."), {},
                       QStringLiteral("dbc_AccountTitle"));
    // A line that would carry a total beyond what the books keep never enters
    // the grid: there it would stand outside the total it is shown under.
    QList<VoucherLine> after = lines;
    // The totals are tried on a copy with the new line added, rounded as the grid will hold it, so
    // the caller's list stays as it is whether or not the line is accepted.
    after.append(candidate);
    after.last().amount = candidate.amount.rounded(2);
    try {
        totals(after);
    } catch (const MoneyRangeError &) {
        return refusal(QStringLiteral("This amount would carry the voucher's total beyond %1, the largest these books "
                                      "keep exactly; the line was not added.")
                           .arg(Money::max().toString(4, true)),
                       {}, QStringLiteral("txt_Amount"), Refusal::Icon::Critical);
    }
    return std::nullopt;
}

bool VoucherBook::IsAccountInGrid(const QList<VoucherLine> &lines, qint64 accountNo)
{
    return std::any_of(lines.cbegin(), lines.cend(), [accountNo](const VoucherLine &l) { return l.accountNo == accountNo; });
}

QString VoucherBook::defaultRemark(const QString &numberText) const
{
    return m_kind.remarkLabel + VoucherNumbers::plain(VoucherNumbers::leading(numberText));
}

// In a journal, Dr lines make up the debit and the rest the credit: Dr 100, Cr 60 and Cr 40 give
// 100 and 100. In a single-sided voucher the same three amounts give a debit of 200, and nothing
// is added to the credit. ValidateVoucherLine() relies on the range error an oversized sum raises
// here.
VoucherTotals VoucherBook::totals(const QList<VoucherLine> &lines) const
{
    VoucherTotals t;
    for (const VoucherLine &l : lines) {
        // A single-sided voucher's lines all count to its one total.
        if (!m_kind.doubleEntry() || l.side == Dr) t.debit = (t.debit + l.amount).rounded(2);
        else t.credit = (t.credit + l.amount).rounded(2);
    }
    return t;
}

// ---------------------------------------------------------------- saving

std::optional<Refusal> VoucherBook::ValidateVoucher(const VoucherEntry &entry) const
{
    const SettingsRecord &s = AppConfig::values();
    const bool journal = m_kind.doubleEntry();
    const std::optional<Refusal> none;
    // The checks are kept as functions so that the loop at the end can run them in an order that
    // depends on the kind.
    auto dates = [&]() -> std::optional<Refusal> {
        // The working date and the first daily date are themselves allowed. When the first daily
        // date is not valid, there is no lower limit.
        if (entry.date > s.WorkingDate)
            return refusal(QStringLiteral("Entry Date Can't Greater then Current Date..."), DateMissing, QStringLiteral("dtp_Date"));
        if (s.FirstDailyDate.isValid() && entry.date < s.FirstDailyDate)
            return refusal(QStringLiteral("Entry Date Can't Less Than Current Session Start Date..."), DateMissing,
                           QStringLiteral("dtp_Date"));
        return std::nullopt;
    };
    auto number = [&]() -> std::optional<Refusal> {
        if (VoucherNumbers::leading(entry.numberText) <= Money())
            return refusal(QStringLiteral("Invalid or Missing V.No."), SavingValidation, QStringLiteral("txt_VNo"));
        return std::nullopt;
    };
    // Bank vouchers are held to this too: one without lines would store a
    // balancing line of 0 and use up a number.
    auto lines = [&]() -> std::optional<Refusal> {
        if (entry.lines.isEmpty())
            return refusal(QStringLiteral("Sorry, Empty Detail Of Voucher Not Allowed...."), SavingValidation,
                           QStringLiteral("txt_AccountNo"));
        // A line may have been entered before the bank account was chosen, when there was nothing
        // to compare it with, so the balancing account is looked for again here.
        const qint64 contra = contraAccount(entry.bankAccount);
        for (const VoucherLine &l : entry.lines) {
            if (l.amount.rounded(2) <= Money())
                return refusal(journal ? QStringLiteral("Account Amount is Missing...") : QStringLiteral("Account Amount is Missing"),
                               SavingValidation, QStringLiteral("txt_AccountNo"));
            if (contra && l.accountNo == contra)
                return refusal(m_kind.contra == VoucherKind::Contra::Bank
                                   ? QStringLiteral("The Bank Account of the Voucher Can't be Entered as its Detail Entry...")
                                   : QStringLiteral("The Cash Account Can't be Entered as a Detail Entry of a Cash Voucher..."),
                               SavingValidation, QStringLiteral("txt_AccountNo"));
        }
        return std::nullopt;
    };
    // The lines as they will be stored, under the books' own rule.
    auto balance = [&]() -> std::optional<Refusal> {
        // The journals alone run this check, as the single-sided kinds get a balancing amount from
        // storedLines(). The voucher number is left empty because just the fact of an imbalance is
        // used.
        if (VoucherWriter::unbalanced(QString(), storedLines(entry))) return unbalancedRefusal();
        return std::nullopt;
    };

    // These three choices are tested first for journals and single-sided vouchers alike. The bank
    // account in particular must be there before storedLines() uses it for the other side.
    if (!chosen(entry.sessionID))
        return refusal(QStringLiteral("Please Select The Session"), SavingValidation, QStringLiteral("dbc_Session"));
    if (m_kind.requiresBusinessUnit && !chosen(entry.businessUnitID))
        return refusal(QStringLiteral("Please Select The Business Unit"), SavingValidation, QStringLiteral("dbc_BusinessUnit"));
    if (m_kind.hasBankAccount && !chosen(entry.bankAccount))
        return refusal(QStringLiteral("Bank Account is Missing..."), {}, QStringLiteral("dbc_BankAccount"),
                       Refusal::Icon::Critical);
    // The journals check the lines first and the dates last; the single-sided
    // vouchers the other way round.
    for (const auto &check : journal ? QList<std::function<std::optional<Refusal>()>>{number, lines, balance, dates}
                                     : QList<std::function<std::optional<Refusal>()>>{dates, number, lines})
        if (std::optional<Refusal> r = check()) return r;
    return none;
}

// Kinds that strip line breaks lose each CR LF pair with nothing put in its place; a line feed on
// its own stays.
QString VoucherBook::storedRemarks(const QString &typed) const
{
    QString r = typed;
    if (m_kind.stripsLineBreaks) r.remove(QStringLiteral("\r\n"));
    return r;
}

// For lines of 100 and 50 with one balancing line each, the rows are 100, 100 balancing, 50, 50
// balancing. With a single balancing line they are 100, 50 and 150 balancing. A journal gives its
// own two lines with their own sides and nothing more.
QList<VoucherWriter::Line> VoucherBook::storedLines(const VoucherEntry &entry) const
{
    // Every line in grid order, each balancing line after its own when the
    // settings ask for one per line, else one at the end for the lot.
    QList<VoucherWriter::Line> rows;
    const bool eachLine = AppConfig::values().AddEachDetailEntryInAccountVouchers;
    const qint64 contra = contraAccount(entry.bankAccount);
    Money total;
    for (const VoucherLine &l : entry.lines) {
        // Rounding before storing and adding makes the balancing amount equal to the sum of the
        // stored lines, and matches what totals() shows.
        const Money amount = l.amount.rounded(2);
        rows.append({l.accountNo, amount, m_kind.doubleEntry() ? l.side : m_kind.lineSide, l.remarks});
        total += amount;
        // A balancing line of its own repeats the remark of the line it belongs to.
        if (!m_kind.doubleEntry() && eachLine) rows.append({contra, amount, m_kind.contraSide(), l.remarks});
    }
    if (!m_kind.doubleEntry() && !eachLine) {
        // The single balancing line carries the voucher's remarks, or the standard text of the
        // kind when they are empty or just spaces.
        const QString remark = storedRemarks(entry.remarks).trimmed();
        rows.append({contra, total, m_kind.contraSide(), remark.isEmpty() ? m_kind.contraRemark : remark});
    }
    return rows;
}

void VoucherBook::SaveVoucherLines(VoucherWriter &writer, qint64 voucherID, const VoucherEntry &entry) const
{
    writer.addLines(voucherID, storedLines(entry));
}

// Used both when the check before saving finds an imbalance and when the commit reports one, so
// the user reads the same words.
Refusal VoucherBook::unbalancedRefusal()
{
    return refusal(QStringLiteral("Total Debit And Total Credit Amount Must Be Equal..."), SavingValidation,
                   QStringLiteral("txt_AccountNo"));
}

// Fills the part of the header that a new and a changed voucher share. The number and the session
// are left out on purpose: insert() adds them, and update() must not change them. A business unit
// that is not chosen is stored as 0.
VoucherWriter::Header VoucherBook::header(const VoucherEntry &entry, qint64 dailyID) const
{
    VoucherWriter::Header h;
    h.VoucherDate = entry.date;
    h.BusinessUnitID = chosen(entry.businessUnitID) ? int(entry.businessUnitID.toLongLong()) : 0;
    if (m_kind.hasBankAccount) h.BankAccountID = entry.bankAccount.toLongLong();
    h.DailyBalancesID = dailyID;
    h.Remarks = storedRemarks(entry.remarks);
    return h;
}

// Saves a new voucher. The header goes in first because the lines need its ID, and the commit
// comes last. The caller has to look at the refusal before using the ID or the number.
VoucherBook::Saved VoucherBook::insert(const VoucherEntry &entry) const
{
    Saved saved;
    // The assignment inside the condition is intended: a refusal is kept in the result and
    // returned before a number is taken.
    if ((saved.refusal = ValidateVoucher(entry))) return saved;
    DbConnection &db = ledgerConnection();
    const qint64 dailyID = GetDailyBalancesID(entry.date);
    const int sessionID = int(entry.sessionID.toLongLong());
    VoucherWriter writer(db);
    const qint64 number = TakeNextVoucherNumber(m_kind.prefix, sessionID);
    VoucherWriter::Header h = header(entry, dailyID);
    h.VoucherNo = m_kind.prefix + QString::number(number);
    h.SessionID = sessionID;
    const qint64 id = writer.insert(h);
    SaveVoucherLines(writer, id, entry);
    // A value returned by the commit means the voucher did not balance. The result then carries
    // the refusal and neither ID nor number.
    if (commitNaming(writer, h.VoucherNo)) {
        saved.refusal = unbalancedRefusal();
        return saved;
    }
    // ID and number are filled in after the commit has succeeded, so they stand for a voucher that
    // is in the books.
    saved.voucherID = id;
    saved.number = number;
    return saved;
}

std::optional<Refusal> VoucherBook::update(qint64 voucherID, const VoucherEntry &entry) const
{
    if (std::optional<Refusal> r = ValidateVoucher(entry)) return r;
    DbConnection &db = ledgerConnection();
    const qint64 dailyID = GetDailyBalancesID(entry.date);
    VoucherWriter writer(db);
    // Another workstation may have deleted it meanwhile: its lines would be
    // written under no voucher.
    if (!db.exists(QStringLiteral("SELECT 1 FROM Voucher WHERE VoucherID = ?"), {voucherID}))
        return refusal(QStringLiteral("Sorry.. Voucher No Not Found..."), {}, {});
    // The number and the session stay as first saved.
    writer.rewrite(voucherID, header(entry, dailyID));
    SaveVoucherLines(writer, voucherID, entry);
    // The number typed in the window serves for the wording of an error here; it is not written to
    // the voucher.
    if (commitNaming(writer, m_kind.prefix + VoucherNumbers::plain(VoucherNumbers::leading(entry.numberText))))
        return unbalancedRefusal();
    return std::nullopt;
}

void VoucherBook::remove(qint64 voucherID) const
{
    DbConnection &db = ledgerConnection();
    VoucherWriter writer(db);
    // The number is read before the removal, as the row can no longer be asked for it afterwards.
    // It is needed if the commit is cut off and the message has to name the voucher.
    const QString number = db.scalar(QStringLiteral("SELECT VoucherNo FROM Voucher WHERE VoucherID = ?"), {voucherID}).toString();
    writer.remove(voucherID);
    commitNaming(writer, number, QStringLiteral("deleted"));
}

// ---------------------------------------------------------------- printing

QSqlQuery VoucherBook::printRows(qint64 voucherID, PrintRows rows) const
{
    // The ID is the first placeholder in the shared part, so it must come first in each parameter
    // list below, with the cash account after it. The LEFT JOINs keep a line on the print when its
    // account, session or business unit has no record, as with a voucher stored with business unit
    // 0.
    static const QString joins = QStringLiteral(
        " FROM VoucherDetails d INNER JOIN Voucher v ON v.VoucherID = d.VoucherID"
        " LEFT JOIN Accounts a ON a.AccountNo = d.AccountNo"
        " LEFT JOIN SessionInfo s ON s.SessionID = v.SessionID"
        " LEFT JOIN gen_BusinessUnitsInfo b ON b.BusinessUnitID = v.BusinessUnitID"
        " WHERE d.VoucherID = ?");
    // Whether the cash account is left out depends on the rows asked for, not on the kind of
    // voucher.
    const qint64 cash = AppConfig::values().Cash;
    switch (rows) {
    // This list is sorted by account title, with the line ID settling the order of lines on the
    // same account; the two sheets keep to the line ID alone.
    case PrintRows::LineList:
        return ledgerConnection().exec(
            QStringLiteral("SELECT d.VoucherID, v.VoucherDate, v.VoucherNo, d.AccountNo, a.AccountTitle, d.Amount,"
                           " d.Remarks AS DetailRemarks, d.VoucherDetailID")
                + joins + QStringLiteral(" AND d.AccountNo <> ? ORDER BY a.AccountTitle, d.VoucherDetailID"),
            {voucherID, cash});
    case PrintRows::CashSheet:
        return ledgerConnection().exec(
            QStringLiteral("SELECT s.SessionTitle, b.BusinessUnitTitle, v.VoucherDate, v.VoucherNo, v.Remarks AS Description,"
                           " a.AccountNo, a.AccountTitle, d.DrOrCr, d.Amount, d.Remarks AS DetailDescription")
                + joins + QStringLiteral(" AND d.AccountNo <> ? ORDER BY d.VoucherDetailID"),
            {voucherID, cash});
    // The journal sheet leaves the switch for the last statement, which prints both sides in full,
    // cash lines included.
    case PrintRows::JournalSheet:
        break;
    }
    return ledgerConnection().exec(
        QStringLiteral("SELECT s.SessionTitle, b.BusinessUnitTitle, v.VoucherDate, v.VoucherNo, v.Remarks,"
                       " a.AccountNo, a.AccountTitle, d.DrOrCr, d.Amount, d.Remarks AS DetailRemarks")
            + joins + QStringLiteral(" ORDER BY d.VoucherDetailID"),
        {voucherID});
}
