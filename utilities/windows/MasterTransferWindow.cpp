/*
 * Builds the form that moves recorded entries from one product or account to another. Two
 * factories pair a Look with a Variant, and the constructor and the later overrides branch on that
 * Variant for labels, lookups, SQL and the transfer call. On each side a CodeTitleBinding ties the
 * typed code to a title list, and criteria() takes the key from the list, not from the code box.
 * validate() and work() each call criteria() afresh, so the controls themselves are the state both
 * rely on.
 */
#include "MasterTransferWindow.h"

#include "CodeTitleBinding.h"
#include "ledger/AccountLookups.h"
#include "platform/db/DbConnection.h"
#include "shell/AppConfig.h"
#include "shell/DataBoundList.h"
#include "shell/DateBox.h"
#include "shell/EnterAsTab.h"
#include "shell/PickListLaunchers.h"
#include "shell/ScalarLookups.h"

#include <QLineEdit>
#include <QPushButton>

// The constructor is private, so this factory keeps the product Look together with
// Variant::Products. A Look paired with the other Variant would show one title and run the other
// transfer.
MasterTransferWindow *MasterTransferWindow::productTransfer(QWidget *parent)
{
    Look l;
    l.name = QStringLiteral("frm_ProductTransferData");
    l.caption = QStringLiteral(" Transfer Products Data");
    l.heading = QStringLiteral("Transfer Products Data");
    l.action = QStringLiteral("&Transfer Data");
    l.status = QStringLiteral("Accounts Data Shift...");
    l.rightsKey = QStringLiteral("mnuTransferProdcutData");
    l.checks = {Check::Sessions, Check::WorkingDays, Check::Products};
    l.sessions = Sessions::Current;
    return new MasterTransferWindow(Variant::Products, l, parent);
}

// Differs from productTransfer() in its name and titles, in the rights key, and in listing
// Check::Accounts in place of Check::Products.
MasterTransferWindow *MasterTransferWindow::accountTransfer(QWidget *parent)
{
    Look l;
    l.name = QStringLiteral("frm_AccountTransferData");
    l.caption = QStringLiteral(" Transfer Account Data");
    l.heading = QStringLiteral("Transfer Account Data");
    l.action = QStringLiteral("&Transfer Data");
    l.status = QStringLiteral("Accounts Data Shift...");
    l.rightsKey = QStringLiteral("mnuTransferAccData");
    l.checks = {Check::Sessions, Check::WorkingDays, Check::Accounts};
    l.sessions = Sessions::Current;
    return new MasterTransferWindow(Variant::Accounts, l, parent);
}

// Controls come first, then the rows, then the bindings and Enter rules, because the later steps
// take pointers to controls made earlier.
MasterTransferWindow::MasterTransferWindow(Variant variant, const Look &look, QWidget *parent)
    : MaintenanceWindow(look, parent), m_variant(variant)
{
    const bool products = variant == Variant::Products;
    // Product codes may have 20 characters, account numbers 10. setMaxLength() also cuts longer
    // text that is pasted in.
    const int chars = products ? 20 : 10;
    // Captures by reference, which holds because the helper is called only while this constructor
    // runs.
    auto codeBox = [&](const QString &name) {
        auto *b = new QLineEdit(panel());
        b->setObjectName(name);
        b->setMaxLength(chars);
        b->setMaximumWidth(150);
        return b;
    };
    auto titleList = [&](const QString &name) {
        auto *l = new DataBoundList(panel());
        l->setObjectName(name);
        l->setMatchesTypedText(true);
        return l;
    };
    txt_AccountNo = codeBox(QStringLiteral("txt_AccountNo"));
    dbc_AccountTitle = titleList(QStringLiteral("dbc_AccountTitle"));
    txt_AccountNoTo = codeBox(QStringLiteral("txt_AccountNoTo"));
    dbc_AccountTitleTo = titleList(QStringLiteral("dbc_AccountTitleTo"));
    dtp_From = dateBox(QStringLiteral("dtp_From"), true);
    dtp_To = dateBox(QStringLiteral("dtp_To"), true);
    addRow(products ? QStringLiteral("Product From :") : QStringLiteral("A/c No From :"), QStringLiteral("Label6"),
           {txt_AccountNo, dbc_AccountTitle});
    addRow(products ? QStringLiteral("Product To :") : QStringLiteral("A/c No To :"), QStringLiteral("Label2"),
           {txt_AccountNoTo, dbc_AccountTitleTo});
    addRow(QStringLiteral("Date From :"), QStringLiteral("lbl_PartyName(7)"), {dtp_From});
    addRow(QStringLiteral("To :"), QStringLiteral("lbl_PartyName(6)"), {dtp_To});

    // Declared outside the branches because the Enter jumps further down are set the same way for
    // both variants.
    CodeTitleBinding *from = nullptr;
    CodeTitleBinding *to = nullptr;
    if (products) {
        // The list is keyed by ProductID while the user types a product code, so the binding needs
        // a lookup in each direction: ID to code here, code to ID in the lambdas that follow.
        const auto codeOf = [](const QVariant &key) { return GetProductCode(key.toInt()); };
        const auto pick = [] { return SearchProductByTitle(QString(), QString()); };
        from = new CodeTitleBinding(txt_AccountNo, dbc_AccountTitle, [](const QString &code) { return QVariant(GetProductID(code)); },
                                    codeOf, pick);
        // The To code is turned into a number and back into text before the lookup, while the From
        // code is handed over as typed.
        to = new CodeTitleBinding(txt_AccountNoTo, dbc_AccountTitleTo,
                                  [](const QString &code) { return QVariant(GetProductID(QString::number(leadingNumber(code)))); },
                                  codeOf, pick);
    } else {
        // Account keys are read as 64-bit numbers, the same width criteria() uses. Product keys
        // are read as int for GetProductCode().
        const auto codeOf = [](const QVariant &key) { return AccountExists(key.toLongLong()); };
        const auto pick = [] { return SearchAccountByTitle(0, QString(), false, QString()); };
        from = new CodeTitleBinding(txt_AccountNo, dbc_AccountTitle,
                                    [](const QString &code) { return QVariant(FindAccountNo(code.trimmed())); }, codeOf, pick);
        to = new CodeTitleBinding(txt_AccountNoTo, dbc_AccountTitleTo,
                                  [](const QString &code) { return QVariant(FindAccountNo(QString::number(leadingNumber(code)))); },
                                  codeOf, pick);
    }
    // The FROM code with its row found needs nothing more than the run: Enter
    // goes straight to Transfer; the TO code goes on to the dates. Enter moves
    // on by itself only from the dates.
    from->setEnterJumps(actionButton());
    to->setEnterJumps(dtp_From);
    EnterAsTab *enter = EnterAsTab::install(this);
    // The bindings handle Enter in these four controls, so the window-wide rule must leave them
    // out; otherwise one key press could be acted on twice.
    for (QWidget *w : std::initializer_list<QWidget *>{txt_AccountNo, dbc_AccountTitle, txt_AccountNoTo, dbc_AccountTitleTo})
        enter->exempt(w);
    // The To date follows the From date: none without it, never before it,
    // else the working date.
    connect(dtp_From, &DateBox::valueEdited, this, [this](const QDate &from) {
        // With the To date on the 5th, a From date of the 10th moves it to the 10th, while a From
        // date of the 3rd puts the working date there in place of the 5th. Clearing the From date
        // clears the To date.
        if (!from.isValid()) dtp_To->setValue(QDate());
        else if (dtp_To->value().isValid() && from > dtp_To->value()) dtp_To->setValue(from);
        else dtp_To->setValue(AppConfig::values().WorkingDate);
    });
}

void MasterTransferWindow::prepare()
{
    // The key column comes first and the title second; criteria() later reads the bound key as a
    // number, so a changed first column would change what is transferred. Discontinued items are
    // left out, and for accounts only those of nature 'Detail' are offered.
    const QString sql = m_variant == Variant::Products
        ? QStringLiteral("SELECT ProductID, ProductTitle FROM gen_ProductsInfo WHERE Discontinue = 0 ORDER BY ProductTitle")
        : QStringLiteral("SELECT AccountNo, AccountTitle FROM Accounts WHERE Discontinue = 0 AND AccountNature = 'Detail'"
                         " ORDER BY AccountTitle");
    // Both sides get the same rows, so one item can be picked in both lists.
    dbc_AccountTitle->fill(sql);
    dbc_AccountTitleTo->fill(sql);
    const SettingsRecord &s = AppConfig::values();
    dtp_From->setValue(s.FirstDailyDate);
    dtp_To->setValue(s.WorkingDate);
}

QWidget *MasterTransferWindow::firstFocus() const
{
    return dbc_AccountTitle;
}

// A side with no row chosen gives key 0, even if text stands in its code box.
DataTransfer::Criteria MasterTransferWindow::criteria() const
{
    DataTransfer::Criteria c;
    c.sessionID = chosenSession();
    c.fromKey = dbc_AccountTitle->hasChoice() ? dbc_AccountTitle->boundKey().toLongLong() : 0;
    c.toKey = dbc_AccountTitleTo->hasChoice() ? dbc_AccountTitleTo->boundKey().toLongLong() : 0;
    c.from = dtp_From->value();
    // Without a valid From date the To date is dropped too, so a lone To date never reaches the
    // transfer.
    c.to = c.from.isValid() ? dtp_To->value() : QDate();
    return c;
}

std::optional<RepairRefusal> MasterTransferWindow::validate()
{
    return m_variant == Variant::Products ? DataTransfer::validateProducts(criteria()) : DataTransfer::validateAccounts(criteria());
}

QString MasterTransferWindow::noun() const
{
    return m_variant == Variant::Products ? QStringLiteral("Product") : QStringLiteral("Account No");
}

// Gives for example " [ 12  -  Sugar ] ". The title is filled in last, so a percent sign within it
// is not taken for a placeholder.
QString MasterTransferWindow::named(bool to) const
{
    const QLineEdit *code = to ? txt_AccountNoTo : txt_AccountNo;
    const DataBoundList *title = to ? dbc_AccountTitleTo : dbc_AccountTitle;
    return QStringLiteral(" [ %1  -  %2 ] ").arg(leadingNumber(code->text())).arg(title->currentText().trimmed());
}

QString MasterTransferWindow::question() const
{
    // Each arg() works on its own literal before the pieces are joined, so the titles added by
    // named() are not searched for placeholders.
    return QStringLiteral("Are You Sure..... You Want to Transfer All Transaction In Given Criteria \n \n Of %1  ").arg(noun()) +
           named(false) + QStringLiteral(" \n \n To %1  ").arg(noun()) + named(true) + QLatin1Char(' ');
}

// Reads the controls again instead of keeping what validate() saw, so a control changed between
// the two calls would change the run.
RepairOutcome MasterTransferWindow::work()
{
    DbConnection &db = DbConnection::require();
    return m_variant == Variant::Products ? DataTransfer::TransferProductData(db, criteria())
                                          : DataTransfer::TransferAccountData(db, criteria());
}

QString MasterTransferWindow::nothingDone() const
{
    return QStringLiteral(" No Transaction Of %1 ").arg(noun()) + named(false) +
           QStringLiteral(" Found In Given Criteria.....\n \n Nothing Has Been Transfered.");
}

// The outcome is not used: the text is built from the variant and from the codes and titles still
// standing in the controls.
QString MasterTransferWindow::success(const RepairOutcome &) const
{
    const QString plural = m_variant == Variant::Products ? QStringLiteral("Products") : QStringLiteral("Accounts");
    return QStringLiteral(" All The %1 Transactions In Given Criteria.....\n \n Of  %2  ").arg(plural, noun()) + named(false) +
           QStringLiteral("  \n  \n Have Been Successfully Transfered........  \n \n To %1  ").arg(noun()) + named(true) +
           QStringLiteral("   ");
}
