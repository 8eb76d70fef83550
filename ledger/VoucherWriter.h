#pragma once
// The one road by which a voucher reaches the books: the vouchers a posting
// makes from a document and those a clerk types in a voucher window alike.
//
//   VoucherWriter writer(db);                  // begins: opens the save's transaction, or joins it
//   const qint64 v = writer.insert(header);    // JV-12 of 15-Dec-2026
//   writer.addLine(v, 110001, Money::parse("-500"), "float");   // Dr cash in hand 500
//   writer.addLine(v, 200001, Money::parse("500"), "float");    // Cr owner's capital 500
//   if (const auto u = writer.commit()) ...    // refused: u->voucherNo does not balance
//
// The commit adds up, as money, the stored lines of every voucher the writer
// wrote, rewrote or was told of, and refuses when one of them has debits and
// credits apart: then nothing is committed, and the guard rolls the whole save
// back when it goes, even if a caller tried to commit around it. What was
// written is what must balance, not what a screen added up; a voucher without
// lines balances. Joined to an outer save, the commit checks and leaves the
// committing to the outer guard.
//
// Nothing here shows a message; a refused statement throws DbError.

#include "core/Money.h"
#include "platform/db/TransactionGuard.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

class DbConnection;
struct BoundStatement;

class VoucherWriter
{
public:
    // The columns of a voucher's header. A rewrite leaves what is not set as
    // it stands (a typed voucher keeps its session; its ReadOnly flag is the
    // table's default of 0).
    struct Header
    {
        QDate VoucherDate;
        QString VoucherNo;                    // prefix and number; a rewrite keeps the stored one
        std::optional<int> SessionID;
        int BusinessUnitID = 0;
        std::optional<qint64> BankAccountID;  // the bank vouchers' own account
        qint64 DailyBalancesID = 0;
        QString Remarks;
        std::optional<int> ReadOnly;
    };

    // One line as stored: a side ("Dr" or "Cr") and the amount on it.
    struct Line
    {
        qint64 accountNo = 0;
        Money amount;
        QString side;
        QString remarks;
    };
    // The posting rule of a signed amount: a credit when above zero, a debit
    // otherwise (a zero amount is a debit of 0).
    static Line signedLine(qint64 accountNo, const Money &signedAmount, const QString &remarks);

    // The voucher that did not balance, with its two sides.
    struct Unbalanced
    {
        QString voucherNo;
        Money debits;
        Money credits;
        qint64 voucherID = 0;   // 0: lines not stored yet
    };

    explicit VoucherWriter(DbConnection &db);
    VoucherWriter(const VoucherWriter &) = delete;
    VoucherWriter &operator=(const VoucherWriter &) = delete;

    DbConnection &db() const { return m_db; }

    qint64 insert(const Header &header);
    // The voucher's lines go and its header takes the new values.
    void rewrite(qint64 voucherID, const Header &header);
    // The voucher's lines go; its header stays to take new ones.
    void clearLines(qint64 voucherID);
    // The voucher takes another number of its series (prefix and number).
    void renumber(qint64 voucherID, const QString &voucherNo);
    // The voucher goes with its lines and is no longer checked.
    void remove(qint64 voucherID);

    void addLine(qint64 voucherID, qint64 accountNo, const Money &signedAmount, const QString &remarks);
    // The lines in one statement, in their order.
    void addLines(qint64 voucherID, const QList<Line> &lines);
    // Lines another routine wrote into the voucher are checked with it.
    void include(qint64 voucherID);

    // Checks every voucher of the writer and, when each balances, commits.
    std::optional<Unbalanced> commit();

    // The books' one rule of a voucher: its debits equal its credits. Asked
    // of the stored lines at the commit, and by a screen of the lines it is
    // about to store.
    static std::optional<Unbalanced> unbalanced(const QString &voucherNo, const QList<Line> &lines);

    // Writes lines under a voucher without any check: the writer's own
    // statement, for the routines that add lines to a voucher being written.
    static void insertLines(DbConnection &db, qint64 voucherID, const QList<Line> &lines);

    // The repairs of the utilities, inside the caller's transaction; each
    // gives the rows it moved.
    //   The lines on account `from` of the vouchers `vouchers` selects (their
    //   VoucherID) move to account `to`.
    //   Every day's cash-sales voucher of an earlier version takes the number
    //   of the last sale it posts.
    static void numberDayVouchersByTheirLastSale(DbConnection &db);
    static int moveAccountLines(DbConnection &db, qint64 from, qint64 to, const BoundStatement &vouchers);
    //   An account renumbered: every line on `from`, and every bank voucher
    //   whose bank it is, now names `to`.
    static void moveAccountNumber(DbConnection &db, qint64 from, qint64 to);
    //   The vouchers dated `from` that meet `condition` (" AND ..." over
    //   Voucher, no values) move to the day `to` and its working-day row.
    static int moveVouchersToDay(DbConnection &db, const QDate &from, const QDate &to, qint64 dailyBalancesID,
                                 const QString &condition);

private:
    std::optional<Unbalanced> firstUnbalanced() const;

    DbConnection &m_db;
    TransactionGuard m_tx;
    QList<qint64> m_vouchers;
};
