/*
 * Shows the sale and cost totals of one day in editable boxes and stores what stands in them when
 * the action button runs. On opening, the base window fills the session list, then prepare() sets
 * the working date and ShowData() loads the sums; the Show Data button loads them again for
 * another date or session. Edits go through recompute(), which refreshes the profit box of that
 * side. The boxes themselves are the only copy of the figures: validate() and work() both read
 * them through typed().
 */
#include "DailySalesWindow.h"

#include "platform/db/DbConnection.h"
#include "platform/db/DbError.h"
#include "platform/ui/MessageService.h"
#include "shell/AppConfig.h"
#include "shell/DataBoundList.h"
#include "shell/DateBox.h"
#include "shell/NumberKeys.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using DailySaleSummary::roundedToWhole;

namespace {

// A free function, because its result is an argument of the base constructor and has to exist
// before the window does.
MaintenanceWindow::Look look()
{
    MaintenanceWindow::Look l;
    l.name = QStringLiteral("frm_DailySalesUpdation");
    l.caption = QStringLiteral("  Daily Sales Information");
    l.heading = QStringLiteral("Daily Sales Information");
    l.action = QStringLiteral("&Update Data");
    l.status = QStringLiteral("Daily Sales Information Updation...");
    l.rightsKey = QStringLiteral("mnuwinArrange");
    // Tested in this order when the window comes to the front; the first empty table gives its
    // message and closes the window.
    l.checks = {MaintenanceWindow::Check::Sessions, MaintenanceWindow::Check::WorkingDays, MaintenanceWindow::Check::Accounts};
    // Makes the base build the session list; without it sessionList() would be null and
    // chosenSession() would give 0 to ShowData().
    l.sessions = MaintenanceWindow::Sessions::Current;
    return l;
}

// Reads a box under the same number role that its key filter was set up with, so typing and
// reading follow one rule.
Money amountOf(const QLineEdit *box)
{
    return NumberRule::read(NumberRole::Amount, box->text());
}

QString whole(const Money &m)
{
    return m.toString(0);
}

} // namespace

// The base constructor has already built the panel and both buttons, so panel(), addRow() and
// actionButton() can be used from the first line here.
DailySalesWindow::DailySalesWindow(QWidget *parent) : MaintenanceWindow(look(), parent)
{
    dtp_From = dateBox(QStringLiteral("dtp_From"), false);
    // Digits and one point: a sum of the day is never typed with a sign.
    auto amountBox = [&](const QString &name, bool typed) {
        auto *b = new QLineEdit(panel());
        // validate() names the box to correct by this object name and start() finds it with
        // findChild, so a renamed box needs its string in validate() changed as well.
        b->setObjectName(name);
        b->setMaxLength(15);
        b->setAlignment(Qt::AlignRight);
        if (typed) {
            NumberKeys::forRole(b, NumberRole::Amount);
        } else {
            // Profit is derived from the two boxes above it, so it takes neither typing nor focus.
            b->setEnabled(false);
            QFont bold = b->font();
            bold.setBold(true);
            b->setFont(bold);
        }
        return b;
    };
    txt_SalesB = amountBox(QStringLiteral("txt_SalesB"), true);
    txt_SalesS = amountBox(QStringLiteral("txt_SalesS"), true);
    txt_PurchaseB = amountBox(QStringLiteral("txt_PurchaseB"), true);
    txt_PurchaseS = amountBox(QStringLiteral("txt_PurchaseS"), true);
    txt_ProfitB = amountBox(QStringLiteral("txt_ProfitB"), false);
    txt_ProfitS = amountBox(QStringLiteral("txt_ProfitS"), false);
    lbl_ProfitB = new QLabel(QStringLiteral("Profti B"), panel());
    lbl_ProfitB->setObjectName(QStringLiteral("lbl_ProfitB"));
    lbl_ProfitS = new QLabel(QStringLiteral("Profit S"), panel());
    lbl_ProfitS->setObjectName(QStringLiteral("lbl_ProfitS"));
    for (QLabel *l : {lbl_ProfitB, lbl_ProfitS}) {
        QFont bold = l->font();
        bold.setBold(true);
        l->setFont(bold);
    }
    auto *cmd_ShowData = new QPushButton(QStringLiteral("&Show Data"), panel());
    cmd_ShowData->setObjectName(QStringLiteral("cmd_ShowData"));
    auto sideLabel = [&](const QString &text, const QString &name) {
        auto *l = new QLabel(text, panel());
        l->setObjectName(name);
        return l;
    };
    // The empty widget fills column 2, which pushes the button into column 3, in line with the S
    // boxes of the rows below.
    addRow(QStringLiteral("Date :"), QStringLiteral("Label2"), {dtp_From, new QWidget(panel()), cmd_ShowData});
    addRow(QStringLiteral("Sales B :"), QStringLiteral("Label3"),
           {txt_SalesB, sideLabel(QStringLiteral("Sales S :"), QStringLiteral("Label6")), txt_SalesS});
    addRow(QStringLiteral("Purchase B :"), QStringLiteral("Label4"),
           {txt_PurchaseB, sideLabel(QStringLiteral("Purchase S :"), QStringLiteral("Label7")), txt_PurchaseS});
    addRow(QStringLiteral("Profit Value B :"), QStringLiteral("Label5"),
           {txt_ProfitB, sideLabel(QStringLiteral("Profit Value S :"), QStringLiteral("Label8")), txt_ProfitS});
    addRow(QString(), QString(), {lbl_ProfitB, new QWidget(panel()), lbl_ProfitS});
    // Columns 1 and 3, the boxes, share the spare width equally. The 0 for column 2 undoes the
    // stretch the base constructor gave it.
    stretchColumns({0, 1, 0, 1});
    connect(cmd_ShowData, &QPushButton::clicked, this, &DailySalesWindow::ShowData);
    // textEdited fires for the user's typing but not for setText, so the fills in ShowData() do
    // not start a recompute half way through.
    connect(txt_SalesB, &QLineEdit::textEdited, this, [this] { recompute(true); });
    connect(txt_PurchaseB, &QLineEdit::textEdited, this, [this] { recompute(true); });
    connect(txt_SalesS, &QLineEdit::textEdited, this, [this] { recompute(false); });
    connect(txt_PurchaseS, &QLineEdit::textEdited, this, [this] { recompute(false); });
    // These calls come after the last addRow(), which sets a tab order of its own. Each one puts
    // its second widget behind its first, so the chain has to be built from front to back; Show
    // Data ends up last, after Close.
    setTabOrder(sessionList(), dtp_From);
    setTabOrder(dtp_From, txt_SalesB);
    setTabOrder(txt_SalesB, txt_SalesS);
    setTabOrder(txt_SalesS, txt_PurchaseB);
    setTabOrder(txt_PurchaseB, txt_PurchaseS);
    setTabOrder(txt_PurchaseS, actionButton());
    setTabOrder(actionButton(), closeButton());
    setTabOrder(closeButton(), cmd_ShowData);
}

void DailySalesWindow::prepare()
{
    // The date goes in first because ShowData() reads it from the box. The session list is filled
    // by then, as the base does that before it calls prepare().
    dtp_From->setValue(AppConfig::values().WorkingDate);
    ShowData();
}

QWidget *DailySalesWindow::firstFocus() const
{
    return txt_PurchaseB;
}

// Replaces whatever stands in the boxes, hand corrections included, with the sums for the chosen
// date and session. After a database error the method returns before the first setText, so the
// earlier figures stay.
void DailySalesWindow::ShowData()
{
    DailySaleSummary::Totals t;
    try {
        t = DailySaleSummary::sumDay(DbConnection::require(), dtp_From->value(), chosenSession());
    } catch (const DbError &e) {
        MessageService::instance().critical(this, e.message());
        return;
    }
    // Rounding comes before subtracting, so the profit shown is exactly the difference of the two
    // figures shown: sales of 100 and purchases of 61 give 39, whatever the fractions were.
    const Money saleB = roundedToWhole(t.saleB), purchaseB = roundedToWhole(t.purchaseB);
    const Money saleS = roundedToWhole(t.saleS), purchaseS = roundedToWhole(t.purchaseS);
    txt_SalesB->setText(whole(saleB));
    txt_PurchaseB->setText(whole(purchaseB));
    txt_ProfitB->setText(whole(saleB - purchaseB));
    txt_SalesS->setText(whole(saleS));
    txt_PurchaseS->setText(whole(purchaseS));
    txt_ProfitS->setText(whole(saleS - purchaseS));
    lbl_ProfitB->setText(whole(saleB - purchaseB));
    lbl_ProfitS->setText(whole(saleS - purchaseS));
}

// Works out one side only. Here the difference of the typed amounts is taken first and then
// rounded, because the user may have typed decimals.
void DailySalesWindow::recompute(bool groupB)
{
    QLineEdit *sale = groupB ? txt_SalesB : txt_SalesS;
    QLineEdit *cost = groupB ? txt_PurchaseB : txt_PurchaseS;
    (groupB ? txt_ProfitB : txt_ProfitS)->setText(whole(roundedToWhole(amountOf(sale) - amountOf(cost))));
}

DailySaleSummary::Totals DailySalesWindow::typed() const
{
    // Filled by position: sale B, cost B, sale S, cost S. Two values swapped here would still
    // compile and be stored under the wrong heading.
    return {amountOf(txt_SalesB), amountOf(txt_PurchaseB), amountOf(txt_SalesS), amountOf(txt_PurchaseS)};
}

std::optional<RepairRefusal> DailySalesWindow::validate()
{
    // A day sold below its cost happens (a clearance, a price cut): it is
    // stored once the user has said so, and otherwise corrected.
    const DailySaleSummary::Totals t = typed();
    // Equal sums are no loss: 1000 against 1000 passes unasked, 900 against 1000 brings the
    // question for that side.
    const struct
    {
        bool loss;
        const char *side;
        const char *field;
    } sides[] = {{t.saleB < t.purchaseB, "B", "txt_SalesB"}, {t.saleS < t.purchaseS, "S", "txt_SalesS"}};
    // B is asked before S, and a No ends the loop, so S is then not asked about. The empty text in
    // the refusal keeps start() from showing a second message; it only moves the focus to the
    // sales box of that side.
    for (const auto &s : sides) {
        if (!s.loss) continue;
        const QString text = QStringLiteral("The Sales Value of %1 is below its Purchase Value: the day shows a loss.\n\n"
                                            "Do You Want to Store It as it is?")
                                 .arg(QString::fromLatin1(s.side));
        if (MessageService::instance().show(this, text, MessageService::appTitle(), MessageService::Icon::Question,
                                            QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
            != QMessageBox::Yes)
            return RepairRefusal{QString(), QString::fromLatin1(s.field)};
    }
    return std::nullopt;
}

QString DailySalesWindow::question() const
{
    return QStringLiteral("Are You Sure... want to Update All Transaction In Given Criteria...");
}

RepairOutcome DailySalesWindow::work()
{
    // Only the four typed sums are handed over; the profit boxes are for display.
    return DailySaleSummary::SaveDailySaleSummary(DbConnection::require(), dtp_From->value(), typed());
}

QString DailySalesWindow::nothingDone() const
{
    return {};
}

QString DailySalesWindow::success(const RepairOutcome &) const
{
    return QStringLiteral(" All The Sales Transactions In Given Criteria has been update successfully...");
}
