/*
 * Runs a posting as one unit of voucher writing and keeps the reasons why it stopped. runPosting()
 * holds a VoucherWriter on its stack and lends it out through m_writer; the helpers that write,
 * empty or remove vouchers reach it through writer(), so they work only while the posted function
 * runs. Reads go straight to the ledger's connection. fail() and requireAccount() leave their
 * texts in m_failure and m_refusals, which the outermost runPosting() empties at its start and
 * reasons() merges afterwards. The documents' voucher keys go through a separate function, which
 * must be set before the first storeVoucherKeys().
 */
#include "PostingClass.h"

#include "LedgerConnection.h"
#include "VoucherSeries.h"
#include "platform/db/DbConnection.h"

#include <QLocale>
#include <QScopeGuard>
#include <QRegularExpression>
#include <QSqlQuery>
#include <stdexcept>

QVariant PostingClass::keyOrNull(std::optional<qint64> key)
{
    // The null still carries the integer type, so an empty key is bound as a missing number and
    // not as an untyped value.
    return key ? QVariant(*key) : QVariant(QMetaType::fromType<qint64>());
}

std::optional<qint64> PostingClass::optionalKey(const QVariant &v)
{
    // Only Null or an invalid value means no key; a stored 0 comes back as the key 0.
    if (!v.isValid() || v.isNull()) return std::nullopt;
    return v.toLongLong();
}

DbConnection &PostingClass::db() const
{
    return ledgerConnection();
}

bool PostingClass::runPosting(const std::function<bool()> &post)
{
    // A nested call neither clears the reasons nor catches errors: its false goes back to the
    // enclosing post function, and a DbError rises to the outermost call.
    if (m_depth > 0)
        return post();

    m_failure.clear();
    m_refusals.clear();
    // Counts down in its destructor, so the depth returns to 0 on an early return or a throw as
    // well; left at 1, the next posting would pass for a nested one and get no writer.
    struct Depth {
        int &d;
        explicit Depth(int &x) : d(x) { ++d; }
        ~Depth() { --d; }
    } depth(m_depth);

    try {
        // Joins the caller's transaction; left uncommitted it abandons the
        // whole save, so a failed posting can never be committed by mistake.
        VoucherWriter writer(db());
        m_writer = &writer;
        // Declared after the writer and therefore run before the writer is destroyed, so m_writer
        // never points to a dead object.
        const auto done = qScopeGuard([this] { m_writer = nullptr; });
        if (!post()) {
            // Covers a post function that answered false without calling fail(), so that the
            // window still has a reason to show.
            if (m_failure.isEmpty()) m_failure = QStringLiteral("The posting was stopped.");
            return false;
        }
        // An empty result means that the vouchers balance; otherwise it holds the voucher that
        // does not, with its two sums.
        if (const std::optional<VoucherWriter::Unbalanced> u = writer.commit()) {
            // The voucher's number goes with the rollback: the clerk is told
            // which documents to look at.
            const QString documents = documentsOf(u->voucherID);
            m_failure = documents.isEmpty()
                            ? QStringLiteral("Voucher %1 does not balance: debits %2, credits %3.")
                                  .arg(u->voucherNo, u->debits.toString(4, true), u->credits.toString(4, true))
                            : QStringLiteral("%1: the voucher would not balance: debits %2, credits %3.")
                                  .arg(documents, u->debits.toString(4, true), u->credits.toString(4, true));
            return false;
        }
        return true;
    } catch (const DbError &e) {
        // A line to the server gone dead is no refusal of the posting: the
        // save that holds it tells the clerk in its own words, and only those.
        if (e.cause() != DbError::Cause::Refused) throw;
        m_failure = e.message();
        return false;
    }
}

QString PostingClass::documentsOf(qint64 voucherID)
{
    // A voucher can be named by either key, and one voucher by several documents, as after a day's
    // joint posting. The keys must already be stored to be found here; with none found,
    // runPosting() names the voucher's number instead.
    if (voucherID <= 0) return QString();
    QSqlQuery q = db().exec(QStringLiteral("SELECT Type, SalesVNo, SalesDate FROM data_SalesInfo"
                                           " WHERE AccountVoucherID = ? OR CashVoucherID = ? ORDER BY SalesVNo"),
                            {voucherID, voucherID});
    QStringList named;
    while (q.next())
        named << QStringLiteral("%1 %2 of %3").arg(q.value(0).toString(), q.value(1).toString(), dateText(q.value(2).toDate()));
    return named.join(QStringLiteral(", "));
}

std::optional<PostingDocument> PostingClass::readDocument(qint64 salesID, const QStringList &ownColumns)
{
    // Column names cannot be bound as parameters and are joined into the statement's text, so each
    // must first pass as a plain identifier.
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    QString own;
    for (const QString &c : ownColumns) {
        if (!identifier.match(c).hasMatch())
            throw DbError(QStringLiteral("Not a column name: \"%1\".").arg(c));
        own += QStringLiteral(", s.") + c;
    }
    // The columns are read by position: 0 to 14 are fixed, the class's own follow from 15, and the
    // Null flag of Remarks comes last. With two own columns they stand at 15 and 16 and the flag
    // at 17. A column added to the fixed part shifts them all. The LEFT JOIN keeps a document
    // whose party is not found; its PartyAccountNo is then 0.
    QSqlQuery q = db().exec(
        QStringLiteral("SELECT s.SalesID, s.SalesVNo, s.SalesDate, s.SessionID, s.BusinessUnitID, s.PartyID, s.Remarks,"
                       " s.TotalAmount, s.Expense, s.GrossAmount, s.SpecialDiscount, s.CashReceived,"
                       " s.AccountVoucherID, s.CashVoucherID, p.AccountNo AS PartyAccountNo") + own +
            QStringLiteral(", CASE WHEN s.Remarks IS NULL THEN 1 ELSE 0 END") +
            QStringLiteral(" FROM data_SalesInfo s LEFT JOIN vw_PartiesInfo p ON p.PartyID = s.PartyID"
                           " WHERE s.SalesID = ?"),
        {salesID});
    if (!q.next()) return std::nullopt;
    PostingDocument d;
    d.SalesID = q.value(0).toLongLong();
    d.SalesVNo = q.value(1).toLongLong();
    d.SalesDate = q.value(2).toDate();
    d.SessionID = q.value(3).toInt();
    d.BusinessUnitID = q.value(4).toInt();
    d.PartyID = q.value(5).toLongLong();
    d.Remarks = q.value(6).toString();
    d.TotalAmount = Money::fromVariant(q.value(7));
    d.Expense = Money::fromVariant(q.value(8));
    d.GrossAmount = Money::fromVariant(q.value(9));
    d.SpecialDiscount = Money::fromVariant(q.value(10));
    d.CashReceived = Money::fromVariant(q.value(11));
    d.AccountVoucherID = optionalKey(q.value(12));
    d.CashVoucherID = optionalKey(q.value(13));
    d.PartyAccountNo = q.value(14).toLongLong();
    // Own columns are stored under their lower-case names, so look-ups in d.own must use lower
    // case too.
    for (int i = 0; i < ownColumns.size(); ++i)
        d.own.insert(ownColumns.at(i).toLower(), q.value(15 + i));
    // Remarks read as text are empty for Null and for an empty string alike; the flag keeps the
    // two apart.
    d.RemarksNull = q.value(15 + ownColumns.size()).toInt() == 1;
    return d;
}

VoucherWriter &PostingClass::writer() const
{
    // Outside runPosting() there would be no balance check to cover the voucher, so the call is
    // refused with an error.
    if (!m_writer) throw DbError(QStringLiteral("A voucher is written only inside a posting."));
    return *m_writer;
}

namespace {
VoucherWriter::Header headerOf(const SystemVoucher &v)
{
    VoucherWriter::Header h;
    h.VoucherDate = v.VoucherDate;
    h.VoucherNo = v.VoucherNo;
    h.SessionID = v.SessionID;
    h.BusinessUnitID = v.BusinessUnitID;
    h.Remarks = v.Remarks;
    h.DailyBalancesID = v.DailyBalancesID;
    h.ReadOnly = v.ReadOnly;
    return h;
}
} // namespace

qint64 PostingClass::insertSystemVoucher(const SystemVoucher &v)
{
    return writer().insert(headerOf(v));
}

void PostingClass::rewriteSystemVoucher(qint64 voucherID, const SystemVoucher &v)
{
    writer().rewrite(voucherID, headerOf(v));
}

void PostingClass::renumberVoucher(qint64 voucherID, const QString &voucherNo)
{
    writer().renumber(voucherID, voucherNo);
}

void PostingClass::addLine(qint64 voucherID, qint64 accountNo, const Money &signedAmount, const QString &remarks)
{
    writer().addLine(voucherID, accountNo, signedAmount, remarks);
}

void PostingClass::removeVoucher(qint64 voucherID)
{
    writer().remove(voucherID);
}

void PostingClass::clearVoucherLines(qint64 voucherID)
{
    writer().clearLines(voucherID);
}

void PostingClass::rememberVoucher(qint64 voucherID)
{
    writer().include(voucherID);
}

qint64 PostingClass::partyAccountNo(qint64 partyID)
{
    // An unknown party and a party without an account both give 0, the value requireAccount()
    // refuses.
    const QVariant no = ledgerConnection().scalar(QStringLiteral("SELECT AccountNo FROM vw_PartiesInfo WHERE PartyID = ?"), {partyID});
    return no.isValid() && !no.isNull() ? no.toLongLong() : 0;
}

qint64 PostingClass::takeVoucherNumber(const QString &prefix, int sessionID)
{
    return TakeNextVoucherNumber(prefix, sessionID);
}

bool PostingClass::requireAccount(qint64 accountNo, const QString &missingMessage)
{
    if (accountNo != 0) return true;
    // The message goes into both the refusals and the failure; reasons() lists it once.
    m_refusals.append(missingMessage);
    return fail(missingMessage);
}

namespace {
// One function for the whole process, shared by every posting object.
PostingClass::VoucherKeysWriter g_voucherKeysWriter;
}

void PostingClass::setVoucherKeysWriter(VoucherKeysWriter writer)
{
    g_voucherKeysWriter = std::move(writer);
}

void PostingClass::storeVoucherKeys(qint64 salesID, std::optional<qint64> accountVoucherID, std::optional<qint64> cashVoucherID)
{
    // The explicit list selects the overload for several documents, so both forms end in the same
    // writer.
    storeVoucherKeys(QList<qint64>{salesID}, accountVoucherID, cashVoucherID);
}

void PostingClass::storeVoucherKeys(const QList<qint64> &salesIDs, std::optional<qint64> accountVoucherID,
                                    std::optional<qint64> cashVoucherID)
{
    if (!g_voucherKeysWriter)
        throw std::logic_error("The documents' voucher keys are written through the documents' records, which are not wired");
    g_voucherKeysWriter(db(), salesIDs, accountVoucherID, cashVoucherID);
}

QString PostingClass::missingDocument(qint64 salesID)
{
    return QStringLiteral("No document has the key %1.").arg(salesID);
}

QString PostingClass::dateText(const QDate &date)
{
    // The C locale keeps the month names English whatever the workstation's language, so remarks
    // read alike everywhere.
    return QLocale::c().toString(date, QStringLiteral("dd-MMM-yyyy"));
}

bool PostingClass::removeDocumentVouchers(qint64 salesID)
{
    return runPosting([&] {
        // The keys are read first because they are the only way from the document to its vouchers,
        // and the last step empties them. A key that is not set is skipped, so a document without
        // vouchers also answers true.
        const auto d = readDocument(salesID);
        if (!d) return fail(missingDocument(salesID));
        if (d->AccountVoucherID) removeVoucher(*d->AccountVoucherID);
        if (d->CashVoucherID) removeVoucher(*d->CashVoucherID);
        storeVoucherKeys(salesID, std::nullopt, std::nullopt);
        return true;
    });
}

QStringList PostingClass::reasons() const
{
    QStringList out = m_refusals;
    // An unbalanced voucher leaves the refusals empty and gives one reason, the failure; a missing
    // account stands in both and is still told once.
    if (!m_failure.isEmpty() && !out.contains(m_failure)) out << m_failure;
    return out;
}

bool PostingClass::fail(const QString &reason)
{
    m_failure = reason;
    return false;
}
