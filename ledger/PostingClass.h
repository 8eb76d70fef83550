#pragma once
// What every posting class has in common: it turns one document (or one day
// of the walk-in customer's sales) into vouchers, inside the transaction of
// the window that saves the document, and answers true or false.
//
//   sale 1057: 1000.00 goods, 50.00 special discount, 400.00 cash received
//     SV-1057   sales account        Cr 1000.00
//               discount account     Dr   50.00
//               customer             Dr  950.00
//     CR-88     customer             Cr  400.00
//               cash in hand         Dr  400.00
//
// The shape of one save:
//
//   TransactionGuard tx(db);
//   ...write the document...
//   if (!sales.Add_SalesAccountVoucher(salesID)) {
//       tx.rollback();
//       MessageService::instance().critical(
//           this, sales.failureMessages("Error Found Posting Sales Account Voucher Transaction...."));
//       return;
//   }
//   tx.commit();
//
// Nothing is shown while the transaction is open (on SQLite it holds the
// write lock of every workstation): a class only records why it stopped, and
// the window shows it once it has rolled back.
//
// A class never commits or rolls back the caller's transaction. Its vouchers
// go through the ledger's VoucherWriter, whose commit checks that every
// voucher written has equal debits and credits before the class answers true;
// a voucher that does not balance (a discount larger than the bill, say) is
// never committed: the class answers false and the whole save is abandoned,
// even if the caller tried to commit it. A document key that names
// no document also answers false, with nothing written. A refused statement
// ends the posting with false as well; the caller rolls back. A line to the
// server lost on the way is thrown on to the caller's save (DbError), which
// tells it alone.
//
// Lines are signed amounts: positive is a credit (VoucherWriter::signedLine).
//
// The saving road posts the document it has in hand (PostingDocument); the
// calls by key read the document first, for the windows and routines that
// post a document already in the books.

#include "PostingDocument.h"
#include "SystemVoucher.h"
#include "VoucherWriter.h"
#include "core/Money.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class DbConnection;

class PostingClass
{
public:
    virtual ~PostingClass() = default;
    PostingClass(const PostingClass &) = delete;
    PostingClass &operator=(const PostingClass &) = delete;

    // Why the last call answered false, in plain words (empty after success).
    QString failureReason() const { return m_failure; }

    // What the class itself has to tell the operator about the last call
    // ("Sales Account is missing in Configuration..."), in order; empty when
    // it stopped for no reason of the operator's.
    QStringList refusals() const { return m_refusals; }

    // Why the last call was refused, for the operator: the class's own
    // messages, or, when it stopped for another reason (a voucher that does
    // not balance, a statement the books refused), that reason. Empty after
    // success.
    QStringList reasons() const;

    // What the window shows after a failed posting, once it has rolled back,
    // each in an error box: the reasons, then the window's own message.
    QStringList failureMessages(const QString &windowMessage) const { return reasons() + QStringList{windowMessage}; }

protected:
    PostingClass() = default;

    DbConnection &db() const;

    // Runs one Add, Update or Delete of the class: `post` writes, and answers
    // false after calling fail() or requireAccount(). Inside the caller's
    // transaction; a nested call (Update posting afresh through Add) joins the
    // outer one, which alone checks the balances.
    bool runPosting(const std::function<bool()> &post);

    // The document header with the party's ledger account, and the class's
    // own columns besides; nothing when no document has that key.
    std::optional<PostingDocument> readDocument(qint64 salesID, const QStringList &ownColumns = {});
    // The documents whose keys name the voucher, "SALES 12 of 16-Dec-2026", in their order; empty for none.
    QString documentsOf(qint64 voucherID);

    // Writes a voucher header and remembers it for the balance check.
    qint64 insertSystemVoucher(const SystemVoucher &voucher);
    // Re-posting into the voucher the document already holds: its lines go,
    // its header takes the new values (the number stays).
    void rewriteSystemVoucher(qint64 voucherID, const SystemVoucher &voucher);
    // The voucher takes another number of its series ("SV-12").
    void renumberVoucher(qint64 voucherID, const QString &voucherNo);
    // A line by the line rule of AddVoucherDetail.
    void addLine(qint64 voucherID, qint64 accountNo, const Money &signedAmount, const QString &remarks);
    // Removes a voucher with its header.
    void removeVoucher(qint64 voucherID);
    // Empties a voucher kept for new lines.
    void clearVoucherLines(qint64 voucherID);
    // Lines written into one of this posting's vouchers by another routine
    // (the cost of goods sold) are checked with it; a voucher the class
    // wrote some other way is remembered here.
    void rememberVoucher(qint64 voucherID);

    // The next number of a series, taken under the series lock.
    qint64 takeVoucherNumber(const QString &prefix, int sessionID);

    // A configured account of 0: records the class's message ("Sales Account
    // is missing in Configuration...") for the caller to show, and answers false.
    bool requireAccount(qint64 accountNo, const QString &missingMessage);

    // Stores the keys of the document's vouchers; a missing key is stored empty.
    void storeVoucherKeys(qint64 salesID, std::optional<qint64> accountVoucherID, std::optional<qint64> cashVoucherID);
    // The same keys on every document of a joint posting (a day's cash sales).
    void storeVoucherKeys(const QList<qint64> &salesIDs, std::optional<qint64> accountVoucherID,
                          std::optional<qint64> cashVoucherID);

    // Records why the posting stops; answers false so that `return fail(...)` reads plainly.
    bool fail(const QString &reason);

    // Removes both vouchers of a document and clears its keys; refused for a
    // key that names no document.
    bool removeDocumentVouchers(qint64 salesID);
    static QString missingDocument(qint64 salesID);
    // A voucher key as a statement binds it (empty: Null).
    static QVariant keyOrNull(std::optional<qint64> key);

public:
    // The documents keep the keys of the vouchers posted for them, but the
    // documents' records are their one writer and are built after the
    // ledger: the program hands the posting their writer at start.
    using VoucherKeysWriter = std::function<void(DbConnection &db, const QList<qint64> &salesIDs,
                                                 std::optional<qint64> accountVoucherID,
                                                 std::optional<qint64> cashVoucherID)>;
    static void setVoucherKeysWriter(VoucherKeysWriter writer);

    // A date as the vouchers' remarks write it: 05-Mar-2011.
    static QString dateText(const QDate &date);
    // The ledger account of a party, as a document's posting books it; 0
    // when the party has none.
    static qint64 partyAccountNo(qint64 partyID);
    // A voucher key as the books hold it: none for Null.
    static std::optional<qint64> optionalKey(const QVariant &v);

private:
    // The writer of the posting under way; refused outside one.
    VoucherWriter &writer() const;

    VoucherWriter *m_writer = nullptr;
    QString m_failure;
    QStringList m_refusals;
    int m_depth = 0;
};
