/*
 * Shows one sector's parties with two opening amounts and lets the second be typed over. Rows
 * travel as text: loadRows writes the records into strings, rowsChanged adds the strings up, and
 * save parses them back by position, so the column order given to the constructor binds all three.
 * Queries, seeding and writing are left to PartyOpeningBalances. Printing queries the database
 * again and not the grid, so amounts typed but not yet saved do not reach the paper.
 */
#include "frm_PartyOpening.h"

#include "parties/PartyOpeningBalances.h"

#include "ledger/LedgerConnection.h"
#include "platform/report/ReportRun.h"
#include "platform/report/ReportTable.h"
#include "shell/AppConfig.h"
#include "shell/FormToolkit.h"
#include "shell/PickListLaunchers.h"
#include "shell/frm_ReportViewer.h"
#include "shell/NumberRule.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTableWidget>

namespace {

// Has to stay the index of "Opening Balance" in the constructor's column list: the second total,
// the cursor's moves and save all go by it.
constexpr int OpeningColumn = 4;

// Counts by wrapping the list's own statement as a subquery, so the count follows whatever filter
// the list has. The values are passed on untouched because the wrapper adds no placeholder of its
// own; the statement must therefore be one that can stand inside brackets.
qint64 rowsOf(const BoundStatement &list)
{
    return ledgerConnection()
        .scalar(QStringLiteral("SELECT COUNT(*) FROM (%1) listed").arg(list.sql), list.params)
        .toLongLong();
}

} // namespace

frm_PartyOpening::frm_PartyOpening(QWidget *parent)
    : SectorGridWindow(QStringLiteral("frm_PartyOpening"), QString(60, QLatin1Char(' ')) + QStringLiteral("Parties Opening Balances"),
                       QStringLiteral("Parties Opening Balances"),
                       {{QStringLiteral("ID"), 0, 1, false},
                        {QStringLiteral("Account No"), 1000, 4, false},
                        {QStringLiteral("Party Title"), 3800, 1, false},
                        {QStringLiteral("Opening Bal 1st"), 1700, 4, false},
                        {QStringLiteral("Opening Balance"), 1700, 4, true}},
                       20, parent)
{
    // The box is wired to clicked, which setChecked() does not raise, so setting it from code
    // leaves the grid as it is. loadRows and print both read its state at the time they run.
    Chk_OrderBy = new QCheckBox(QStringLiteral("Order By Account No"));
    Chk_OrderBy->setObjectName(QStringLiteral("Chk_OrderBy"));
    addBeside(Chk_OrderBy);
    // In either mode: in Edit this brings back the stored amounts.
    connect(Chk_OrderBy, &QCheckBox::clicked, this, [this] { LoadGrid(); });

    auto *totals = new QWidget;
    auto *row = new QHBoxLayout(totals);
    row->setContentsMargins(0, 0, 0, 0);
    row->addStretch();
    row->addWidget(new QLabel(QStringLiteral("GrandTotal :"), totals));
    // The loop goes over the addresses of the two members, so it can create each box and store it
    // in place. The order here is the order on screen: the total of column 3 stands left of the
    // total of the typed column.
    for (QLineEdit **box : {&txt_NetDebit, &txt_NetCredit}) {
        *box = new QLineEdit(totals);
        (*box)->setReadOnly(true);
        (*box)->setAlignment(Qt::AlignCenter);
        (*box)->setFixedWidth(TwipsToPixels(1700, this));
        row->addWidget(*box);
    }
    txt_NetDebit->setObjectName(QStringLiteral("txt_NetDebit"));
    txt_NetCredit->setObjectName(QStringLiteral("txt_NetCredit"));
    addBelow(totals);
    // The limit counts every character, so an amount with a minus and a decimal point has room for
    // 16 digits.
    txt_Grid->setMaxLength(18);
}

// Returns the message for the first thing found missing, or an empty string when nothing is. The
// session is asked for first, so its message wins when there are no parties either.
QString frm_PartyOpening::missingPrecondition()
{
    DbConnection &db = ledgerConnection();
    if (!db.exists(QStringLiteral("SELECT 1 FROM SessionInfo")))
        return QStringLiteral("No Accounting Session is Strarted. Please First Strart A New Session.");
    if (!db.exists(QStringLiteral("SELECT 1 FROM vw_PartiesInfo")))
        return QStringLiteral("No vw_PartiesInfo is  Defined. Please First Make At least One Account.");
    return {};
}

void frm_PartyOpening::firstOpening()
{
    PartyOpeningBalances::seedIfEmpty();
}

ListRows frm_PartyOpening::sectors()
{
    return PartyOpeningBalances::sectors();
}

qint64 frm_PartyOpening::listCount(const QVariant &sectorID)
{
    return rowsOf(PartyOpeningBalances::listQuery(sectorID));
}

// The account number goes in twice: column 0 is the key that save reads back, column 1 the one
// shown under "Account No". Amounts are written by plainNumber and later read by cellAmount, so a
// change to the format of one has to suit the other.
QList<QStringList> frm_PartyOpening::loadRows(const QVariant &sectorID)
{
    QList<QStringList> rows;
    for (const PartyOpeningRow &r : PartyOpeningBalances::rows(sectorID, Chk_OrderBy->isChecked())) {
        const QString account = QString::number(r.accountNo);
        rows << QStringList{account, account, r.partyTitle, PartyOpeningBalances::plainNumber(r.openingFirst),
                            PartyOpeningBalances::plainNumber(r.opening)};
    }
    return rows;
}

QString frm_PartyOpening::loadingText() const
{
    return QStringLiteral("Please wait while loading vw_PartiesInfo Information");
}

QString frm_PartyOpening::sectorStatus(const QString &sectorText) const
{
    return QStringLiteral("Stock Opening Balance of Current ") + sectorText;
}

// Works both totals out afresh from the cells, so they include amounts not yet saved. By the code
// txt_NetDebit holds the sum of column 3 and txt_NetCredit that of the typed column; neither
// splits debits from credits. Signs count: 1500, -200 and 300 in a column give 1600.
void frm_PartyOpening::rowsChanged()
{
    Money first, opening;
    for (int r = 0; r < Grid->rowCount(); ++r) {
        // QTableWidget returns null for a cell that was never given an item; such a cell is read
        // as empty text.
        const auto text = [this, r](int c) { return Grid->item(r, c) ? Grid->item(r, c)->text() : QString(); };
        first = PartyOpeningBalances::addRounded(first, PartyOpeningBalances::cellAmount(text(3)));
        opening = PartyOpeningBalances::addRounded(opening, PartyOpeningBalances::cellAmount(text(OpeningColumn)));
    }
    txt_NetDebit->setText(PartyOpeningBalances::plainNumber(first));
    txt_NetCredit->setText(PartyOpeningBalances::plainNumber(opening));
}

bool frm_PartyOpening::accepts(int, const QString &textAfter, QChar) const
{
    // An amount keeps its sign as typed: digits, one decimal point, a leading minus.
    return NumberRule::of(NumberRole::SignedAmount).textAccepted(textAfter);
}

// Moves within the typed column alone: Left and Up go one row back, every other key one row on.
// There is no wrapping: with three rows, Enter in row 2 makes next 3 and Up in row 0 makes it -1,
// and both return nullopt.
std::optional<QPair<int, int>> frm_PartyOpening::nextCell(int row, int column, int key) const
{
    const bool up = key == Qt::Key_Left || key == Qt::Key_Up;
    const int next = up ? row - 1 : row + 1;
    if (column != OpeningColumn || next < 0 || next >= Grid->rowCount()) return std::nullopt;
    return QPair<int, int>(next, column);
}

// Left and Right are here as well, so they change the row and do not move within the text. A key
// added to this list goes downwards in nextCell unless it is named there too.
bool frm_PartyOpening::storesAndMoves(int key) const
{
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Right || key == Qt::Key_Down
        || key == Qt::Key_Left || key == Qt::Key_Up;
}

QVariant frm_PartyOpening::pickParty()
{
    return SearchAccountByTitle(0, QString(), false, QString());
}

// Only the account number and the two amounts are filled in, the title being left out. Column 3
// cannot be typed into, yet its amount is handed over with the typed one. No refusal arises here:
// the result is nullopt whenever update returns.
std::optional<SectorGridWindow::Refusal> frm_PartyOpening::save(const QList<QStringList> &rows)
{
    QList<PartyOpeningRow> openings;
    for (const QStringList &r : rows) {
        PartyOpeningRow o;
        o.accountNo = r.value(0).toLongLong();
        o.openingFirst = PartyOpeningBalances::cellAmount(r.value(3));
        o.opening = PartyOpeningBalances::cellAmount(r.value(OpeningColumn));
        openings << o;
    }
    PartyOpeningBalances::update(openings);
    return std::nullopt;
}

void frm_PartyOpening::print()
{
    const BoundStatement list = PartyOpeningBalances::printQuery(chosenSector(), Chk_OrderBy->isChecked());
    QSqlQuery q = ledgerConnection().exec(list.sql, list.params);
    auto rows = ReportTable::fromQuery(q);
    // Checked before the report is created, so an empty list ends here without one.
    if (ReportRun::noData(rows->rowCount(), this)) return;
    ReportPtr rpt = ReportRun::create(&Cls_Business::rpt_TrialBalanceReport2, this);
    if (!rpt) return;
    const SettingsRecord &s = AppConfig::values();
    rpt->setDataSource(rows);
    rpt->discardSavedData();
    // With no sector chosen the title stops after "Of ", whatever text the combo box shows.
    rpt->setTitle(QStringLiteral("Opening Balances Of ") + (chosenSector().isValid() ? dbc_Sector->currentText() : QString()));
    rpt->setFormula(1, s.CompanyName);
    rpt->setFormula(2, QStringLiteral("As On Date : ") + s.WorkingDate.toString(QStringLiteral("dd-MMM-yyyy")));
    rpt->setFormula(3, s.LetterHeadFooter);
    rpt->setFormula(4, QStringLiteral("2"));
    frm_ReportViewer::preview(rpt, this);
}
