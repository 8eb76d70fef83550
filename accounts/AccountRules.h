#pragma once
// The rules of the chart of accounts: a tree of three levels whose numbers
// leave room for their children.
//
//   100000 ASSESTS            General, level 1 (comes with the books)
//     110000 CASH AND BANK    General, level 2: next under 100000 is 120000 ...
//       110001 CASH IN HAND   Detail, level 3: next under 110000 is 110002
//
// General accounts group; only Detail accounts take voucher lines. Every new
// account gets a zero opening-balance row in the current session, in the same
// transaction, so that the balance look-ups and the opening-balance window
// find it at once. What the windows show and ask stays with the windows.

#include <QString>
#include <functional>
#include <optional>

struct ChartAccount
{
    qint64 AccountNo = 0;
    QString AccountTitle;
    QString AccountType;      // "ASSESTS", "LIABILITIES", "EQUITY", "REVENUES", "EXPENSES"
    QString AccountNature;    // "General" or "Detail"
    qint64 ParentAccount = 0;
    QString Remarks;          // the title in Urdu
    // Written and kept by the system (the ledger accounts of party types and
    // parties): read-only, changed only through the editors that own them,
    // and titled after their owner, whose own editor keeps its titles apart.
    bool ThroughSystemOnly = false;
};

class AccountRules
{
public:
    enum class SaveResult { Saved, NumberTaken, TitleTaken, ReadOnlyAccount, SystemAccount, Missing };
    // NamedBySetting: a setting (the cash account, the sales account...) names
    // it, and every posting that reads the setting would post to nothing.
    enum class Usage { Free, InVouchers, HasOpeningBalance, HasChildren, NamedBySetting };

    struct Proposal
    {
        qint64 accountNo = 0;   // 0: no proposal, the user types the number
        QString nature;
    };

    // Natures are compared without regard to letter case, as the books always have.
    static bool isDetail(const QString &nature);

    // A new account under `parent`: under a first-level account a General one
    // (numbered by GetNextChildAccount, the parent's number plus its step for
    // the first child), under a second-level account a Detail one
    // (GetMaxChildAccount); nothing under a Detail account or a missing one.
    // The number proposed is the first one from there that no account holds,
    // inside the parent's block of numbers; 0 when the block is full.
    static std::optional<Proposal> proposeChild(qint64 parentAccount);

    // Level 3 for a Detail account; the parent's level plus one for a General
    // account (a parent without a level counts as 0).
    static int levelFor(const QString &nature, qint64 parentAccount);
    // 1 for a General account, 0 for a Detail account.
    static int readOnlyFor(const QString &nature);

    // Inserts the account (trimmed texts, level and read-only flag by the rules
    // above, Discontinue 0) and its zero balance row in the current session, in
    // one transaction (the caller's, when one is open). A number another account
    // has, or a title another account has (letter case and blanks aside), is
    // refused and nothing is written. An account kept through the system is
    // held to its number alone.
    static SaveResult createAccount(const ChartAccount &account);

    // A first-level account (General, no parent, level 1): it comes with the
    // books and is never edited.
    static bool isFirstLevel(qint64 accountNo);
    // An account of a party type, party or employee, kept by their own screens.
    static bool isSystemOnly(qint64 accountNo);

    // Changes an account's title, Urdu title and, for a Detail account, its
    // number (the edit began on `originalNo`). A new number takes with it, in
    // the same transaction, everything filed under the old one: voucher lines,
    // session balances, bank vouchers' bank, the parties and employees whose
    // ledger it is, and the settings' posting accounts (which are then read
    // again), so that nothing is left naming a number that no longer exists. The
    // account keeps its type, nature, parent and flag. First-level and
    // system accounts are refused, as are a number or a title that another
    // account has.
    static SaveResult updateAccount(qint64 originalNo, const ChartAccount &account);
    // Moves every record that names account `from` to `to`, inside the
    // caller's transaction; true when a setting of gen_AppConfig moved.
    static bool carryReferences(qint64 from, qint64 to);
    // What the libraries built after this one file under an account (the
    // parties' and employees' ledgers, party types' control accounts, the
    // paid balances) is theirs to move: the program hands their move here at
    // start, and carryReferences() calls it inside the same transaction.
    using ReferenceCarrier = std::function<void(qint64 from, qint64 to)>;
    static void setLaterReferences(ReferenceCarrier carrier);
    // The account of a party or a party type follows the title it is the
    // ledger of; with `remarks` its remarks (the Urdu title) follow too.
    static void followTitle(qint64 accountNo, const QString &title, const std::optional<QString> &remarks = std::nullopt);
    // The type of an account made under one parent and filed under another.
    static void setAccountType(qint64 accountNo, const QString &accountType);

    // Whether the account may be deleted, and if not, why (checked in this order).
    static Usage usage(qint64 accountNo);
    // Deletes the account with its balance rows of every session, in one
    // transaction, when it is still free then; otherwise deletes nothing and
    // says why.
    static Usage deleteAccount(qint64 accountNo);
    // Why an account that a setting names can't go, naming that setting;
    // `who` names the account as the window does ("Account No").
    static QString namedBySettingText(qint64 accountNo, const QString &who);
};
