#pragma once
// The books' side of the voucher windows, for every kind alike: what the
// window lists and shows, the checks of a line and of a whole voucher, and
// the save, update and delete, each in one transaction.
//
//   VoucherBook book(VoucherKind::cashPayment());
//   entry.lines = {{200001, "RENT", Money::parse("100"), {}, "Dec rent"},
//                  {200002, "TEA",  Money::parse("50"),  {}, "CP.V.No. 7"}};
//   VoucherBook::Saved s = book.insert(entry);
//     -> CP-7: Dr RENT 100, Dr TEA 50, Cr CASH 150 ("the master remark")
//
// Every amount is stored rounded to two decimals, as the grid shows it, and
// a voucher is committed only when its stored lines balance (the ledger's
// VoucherWriter writes it and checks). The number is
// taken inside the saving transaction under the series lock: the number the
// window showed at New is only a proposal.
//
// Nothing here shows a message. A refusal comes back in the words the window
// shows once the transaction is over.

#include "VoucherEntry.h"
#include "VoucherKind.h"

#include "ledger/VoucherWriter.h"
#include "shell/LookupRow.h"
#include "shell/Refusal.h"
#include "shell/NavigationState.h"
#include "shell/RecordNavigator.h"

#include <QList>
#include <QSqlQuery>
#include <optional>

class VoucherBook
{
public:
    explicit VoucherBook(const VoucherKind &kind) : m_kind(kind) {}
    const VoucherKind &kind() const { return m_kind; }

    // The first table, in the kind's order, that holds no row yet.
    std::optional<Refusal> missingPrecondition() const;

    // The look-up boxes: the current session, the business units in use by
    // title, the bank accounts (Detail children of BanksAccount), and the
    // accounts a line may take (Detail, in use; the cash windows leave Cash out).
    QList<LookupRow> sessions() const;
    QList<LookupRow> businessUnits() const;
    QList<LookupRow> bankAccounts() const;
    QList<LookupRow> lineAccounts() const;

    // The vouchers of the kind's series, in the session when one is given.
    BoundStatement BuildVoucherListQuery(const QVariant &sessionID) const;
    // Moves the window's navigator; a stop at an end comes back in the result.
    NavigationResult navigate(NavigationState &state, const QVariant &sessionID, qint64 mode) const;
    // The voucher numbered by the text (its leading number) in the session.
    // No value, with the refusal to show, when the text holds no number or
    // the session has no such voucher.
    std::optional<qint64> findByNumber(const QString &numberText, const QVariant &sessionID, Refusal *refusal) const;

    // The lines the grid shows: all of a journal's, a single-sided voucher's
    // without its balancing lines (on Cash, or on the voucher's bank account).
    QList<VoucherLine> shownLines(qint64 voucherID, const QVariant &bankAccountID) const;

    // Whether the shown voucher may be edited and deleted: never one posted
    // from a document; one not dated on the working date only while
    // ModifyBackDateVouchers is set; then as the rights text says.
    struct Permission
    {
        bool edit = false;
        bool remove = false;
    };
    static Permission permission(const NavigationState &state, const QString &rightsText);

    // The line about to be added, against the lines already in the grid.
    // The amount is taken as the grid will hold it, rounded to two decimals.
    std::optional<Refusal> ValidateVoucherLine(const QList<VoucherLine> &lines, const VoucherLine &candidate,
                                               bool accountChosen, const QVariant &bankAccount) const;
    // The remark a line takes when its own is blank: "CP.V.No. " and the number.
    QString defaultRemark(const QString &numberText) const;
    // The running totals, rounded to two decimals after every line.
    VoucherTotals totals(const QList<VoucherLine> &lines) const;

    // The save checks, in the kind's order.
    std::optional<Refusal> ValidateVoucher(const VoucherEntry &entry) const;

    struct Saved
    {
        qint64 voucherID = 0;
        qint64 number = 0;
        std::optional<Refusal> refusal;
        bool ok() const { return !refusal; }
    };
    // Stores a new voucher under the next free number of its series.
    Saved insert(const VoucherEntry &entry) const;
    // Rewrites the voucher's date, business unit, bank account, working day,
    // remark and every line; its number and session stay.
    std::optional<Refusal> update(qint64 voucherID, const VoucherEntry &entry) const;
    // Removes the voucher and its lines.
    void remove(qint64 voucherID) const;

    // The rows a print hands to its report: the line list (cash "Style-1")
    // and the cash voucher sheet leave the Cash lines out; the bank and
    // journal sheet prints every line.
    enum class PrintRows { LineList, CashSheet, JournalSheet };
    QSqlQuery printRows(qint64 voucherID, PrintRows rows) const;

    // The account a single-sided voucher balances on: Cash, or the bank
    // account chosen; 0 for a journal or for a bank voucher without one.
    qint64 contraAccount(const QVariant &bankAccount) const;

private:
    // The lines the voucher is stored with: the typed ones rounded as the
    // grid shows them, and a single-sided voucher's balancing lines.
    QList<VoucherWriter::Line> storedLines(const VoucherEntry &entry) const;
    // Writes them under the voucher, on the saving transaction (it opens none).
    void SaveVoucherLines(VoucherWriter &writer, qint64 voucherID, const VoucherEntry &entry) const;
    // Whether the account already stands on a line of the grid.
    static bool IsAccountInGrid(const QList<VoucherLine> &lines, qint64 accountNo);
    VoucherWriter::Header header(const VoucherEntry &entry, qint64 dailyID) const;
    static Refusal unbalancedRefusal();
    QString storedRemarks(const QString &typed) const;

    const VoucherKind &m_kind;
};
