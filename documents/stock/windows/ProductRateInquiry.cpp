/*
 * Builds an inquiry window from a declaration and runs its lookups. A code box and its selection
 * box are kept in step: typing a code chooses the entry, and choosing an entry writes its code,
 * with the focus deciding which side leads. ShowData() refreshes the last rate, average and stock
 * labels and then lists the transactions, leaving the statement and product title in m_lastQuery
 * and m_shownProductTitle for the print. The lists are loaded on the first activation, with
 * m_filling keeping the change handlers quiet meanwhile. Key presses pass through eventFilter(),
 * which opens the pick lists and handles Enter.
 */
#include "ProductRateInquiry.h"

#include "documents/DocumentRules.h"
#include "ledger/StockQueries.h"
#include "platform/db/DbConnection.h"
#include "platform/db/DbError.h"
#include "platform/report/ReportRun.h"
#include "platform/report/ReportTable.h"
#include "platform/ui/MessageService.h"
#include "products/ProductTools.h"
#include "shell/AppConfig.h"
#include "shell/CenterInMdi.h"
#include "shell/FormToolkit.h"
#include "shell/PickListLaunchers.h"
#include "shell/ScalarLookups.h"
#include "shell/frm_ReportViewer.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The figures beside the product are looked at only; a figure the books
// can't give leaves its label as it was and the next one is still read.
template <typename Work> void skipOnFailure(Work work)
{
    try {
        work();
    } catch (const DbError &) {
    }
}

QString cellText(const QVariant &v)
{
    if (v.isNull()) return {};
    return v.toString();
}

QString numberCell(const QVariant &v)
{
    if (v.isNull()) return {};
    return DocumentRules::plainNumber(Money::fromVariant(v));
}

QString dateCell(const QVariant &v)
{
    // A value that doesn't convert to a date is tried by its first ten characters, so a time
    // behind 2024-03-05 is ignored. The C locale writes 05-Mar-2024 whatever language the
    // workstation uses; text that is no date is shown as it stands.
    const QDate d = v.toDate().isValid() ? v.toDate() : QDate::fromString(v.toString().left(10), Qt::ISODate);
    return d.isValid() ? QLocale::c().toString(d, QStringLiteral("dd-MMM-yyyy")) : cellText(v);
}

} // namespace

ProductRateInquiry::ProductRateInquiry(const RateInquiryDeclaration &declaration, QWidget *parent)
    : ToolWindow(declaration.windowName, declaration.caption, declaration.heading, parent), m_decl(declaration)
{
    setAttribute(Qt::WA_DeleteOnClose);
    auto *page = new QVBoxLayout(body());
    page->setContentsMargins(0, 0, 0, 0);
    auto *frame = new QWidget(body());
    frame->setObjectName(QStringLiteral("Frame1"));
    auto *form = new QGridLayout(frame);
    page->addWidget(frame);
    const auto caption = [frame](const QString &text) { return new QLabel(text, frame); };
    const auto value = [frame](const char *name, const QString &text) {
        auto *l = new QLabel(text, frame);
        l->setObjectName(QLatin1String(name));
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
        l->setMinimumWidth(TwipsToPixels(2400, frame));
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        return l;
    };
    const auto codeBox = [frame](const char *name) {
        auto *box = new QLineEdit(frame);
        box->setObjectName(QLatin1String(name));
        box->setMaximumWidth(TwipsToPixels(1800, frame));
        return box;
    };

    // The row moves on only with the last widget of a line, so a widget added to a line must come
    // before the one that carries row++.
    int row = 0;
    // Without party criteria these three boxes are not made and their pointers stay null, so code
    // that uses them must test partyCriteria or the pointer first.
    if (m_decl.partyCriteria) {
        dbc_Sector = addSelectionBox(QStringLiteral("dbc_Sector"));
        txt_PartyCode = codeBox("txt_PartyCode");
        dbc_Party = addSelectionBox(QStringLiteral("dbc_Party"));
        form->addWidget(caption(QStringLiteral("Sector :")), row, 0, Qt::AlignRight);
        form->addWidget(dbc_Sector, row++, 2, 1, 3);
        form->addWidget(caption(QStringLiteral("Party :")), row, 0, Qt::AlignRight);
        form->addWidget(txt_PartyCode, row, 1);
        form->addWidget(dbc_Party, row++, 2, 1, 3);
    }
    txt_PCode = codeBox("txt_PCode");
    dbc_Product = addSelectionBox(QStringLiteral("dbc_Product"));
    form->addWidget(caption(QStringLiteral("Product :")), row, 0, Qt::AlignRight);
    form->addWidget(txt_PCode, row, 1);
    form->addWidget(dbc_Product, row++, 2, 1, 3);

    Cbo_Type = new QComboBox(frame);
    Cbo_Type->setObjectName(QStringLiteral("Cbo_Type"));
    Chk_OrderBy = new QCheckBox(QStringLiteral("Sort Ascending"), frame);
    Chk_OrderBy->setObjectName(QStringLiteral("Chk_OrderBy"));
    form->addWidget(caption(QStringLiteral("V.Type :")), row, 0, Qt::AlignRight);
    form->addWidget(Cbo_Type, row, 1);
    form->addWidget(Chk_OrderBy, row++, 2);

    lbl_LastPurchaseFrom = value("lbl_LastPurchaseFrom", m_decl.lastFromInitial);
    lbl_LastPurchaseRate = value("lbl_LastPurchaseRate", m_decl.lastRateInitial);
    lbl_AvgRate = value("lbl_AvgRate", QStringLiteral("Average Rate"));
    lbl_StockQty = value("lbl_StockQty", QStringLiteral("Stock Available"));
    form->addWidget(caption(m_decl.lastFromCaption), row, 0, Qt::AlignRight);
    form->addWidget(lbl_LastPurchaseFrom, row, 1, 1, 2);
    form->addWidget(caption(m_decl.lastRateCaption), row, 3, Qt::AlignRight);
    form->addWidget(lbl_LastPurchaseRate, row++, 4);
    form->addWidget(caption(m_decl.avgCaption), row, 0, Qt::AlignRight);
    form->addWidget(lbl_AvgRate, row, 1, 1, 2);
    form->addWidget(caption(m_decl.stockCaption), row, 3, Qt::AlignRight);
    form->addWidget(lbl_StockQty, row++, 4);
    form->setColumnStretch(2, 1);

    cmd_ShowReport = new QPushButton(QStringLiteral("Sho&w Data"), frame);
    cmd_ShowReport->setObjectName(QStringLiteral("cmd_ShowReport"));
    cmd_Close = new QPushButton(QStringLiteral("&Close"), frame);
    cmd_Close->setObjectName(QStringLiteral("cmd_Close"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmd_ShowReport);
    // Cmd_Print stays null in a window that doesn't print; the tab order and the connections below
    // test it for that reason.
    if (m_decl.prints) {
        Cmd_Print = new QPushButton(QStringLiteral("&Print"), frame);
        Cmd_Print->setObjectName(QStringLiteral("Cmd_Print"));
        buttons->addWidget(Cmd_Print);
        cmd_ShowReport->setDefault(true);
    }
    buttons->addWidget(cmd_Close);
    form->addLayout(buttons, row++, 0, 1, 5);

    Grid = new QTableWidget(frame);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Tab leaves the grid for the next box; the arrows move inside it.
    Grid->setTabKeyNavigation(false);
    Grid->verticalHeader()->hide();
    Grid->setWordWrap(true);
    Grid->setMinimumHeight(TwipsToPixels(4500, frame));
    Grid->hide();
    form->addWidget(Grid, row++, 0, 1, 5);
    FormatTransactionGrid();

    // Holds only the widgets this variant made, since the loops below use each entry without a
    // null test. Its order is the tab order.
    QList<QWidget *> order;
    if (m_decl.partyCriteria) order << dbc_Sector << txt_PartyCode << dbc_Party;
    order << txt_PCode << dbc_Product << Cbo_Type << Chk_OrderBy << cmd_ShowReport;
    if (Cmd_Print) order << Cmd_Print;
    order << cmd_Close << Grid;
    for (qsizetype i = 1; i < order.size(); ++i) setTabOrder(order.at(i - 1), order.at(i));
    for (QWidget *w : order) w->installEventFilter(this);
    // Keys typed into an editable box arrive at its line edit, not at the box, so both need the
    // filter.
    for (QComboBox *box : {dbc_Sector, dbc_Party, dbc_Product})
        if (box) box->lineEdit()->installEventFilter(this);

    // textChanged also reports changes made by code, so a choice set by choose() reaches the
    // handlers too; textEdited on the code boxes reports typing only, so writing a code back with
    // setText() doesn't start another lookup.
    if (m_decl.partyCriteria) {
        connect(dbc_Sector->lineEdit(), &QLineEdit::textChanged, this, [this] { sectorChanged(); });
        connect(dbc_Party->lineEdit(), &QLineEdit::textChanged, this, [this] { partyChanged(); });
        connect(txt_PartyCode, &QLineEdit::textEdited, this, &ProductRateInquiry::partyCodeTyped);
    }
    connect(dbc_Product->lineEdit(), &QLineEdit::textChanged, this, [this] { productChanged(); });
    connect(txt_PCode, &QLineEdit::textEdited, this, &ProductRateInquiry::productCodeTyped);
    connect(cmd_ShowReport, &QPushButton::clicked, this, [this] { guarded([this] { ShowData(); }); });
    if (Cmd_Print) {
        connect(Cmd_Print, &QPushButton::clicked, this, [this] {
            Cmd_Print->setEnabled(false);
            guarded([this] { PrintProductTransactions(); });
            Cmd_Print->setEnabled(true);
            QApplication::processEvents();
        });
    }
    connect(cmd_Close, &QPushButton::clicked, this, &ToolWindow::closeWindow);
    resize(sizeHint());
}

void ProductRateInquiry::FormatTransactionGrid()
{
    SetGridColumns(Grid, m_decl.gridColumns);
    // Multiplying before dividing matters in whole numbers: a row height of 30 gives 45, while 3 /
    // 2 taken first would give 1 and leave 30.
    Grid->horizontalHeader()->setFixedHeight(Grid->verticalHeader()->defaultSectionSize() * 3 / 2);
}

QWidget *ProductRateInquiry::firstFocus() const
{
    return m_decl.partyCriteria ? static_cast<QWidget *>(dbc_Party) : static_cast<QWidget *>(dbc_Product);
}

void ProductRateInquiry::activated(bool first)
{
    if (first) {
        // The lists load on the first activation only. If the precondition isn't met or the
        // loading fails, the focus is not set either.
        if (!standsOn(ProductTools::missingPrecondition)) return;
        if (!guarded([this] { LoadInquiryLists(); })) return;
    }
    if (firstFocus()->isEnabled()) firstFocus()->setFocus();
}

void ProductRateInquiry::LoadInquiryLists()
{
    if (m_decl.partyCriteria) {
        // Sectors come first because PopulateParties() reads the chosen sector.
        PopulateSectors();
        PopulateParties();
    }
    PopulateProducts();
    Cbo_Type->clear();
    Cbo_Type->addItems({QStringLiteral("All"), QStringLiteral("PURCHASE"), QStringLiteral("SALES")});
    // The declared type must match one of the three items exactly, or the box stays on All.
    Cbo_Type->setCurrentText(m_decl.documentType);
    setStatus(m_decl.loadingStatus);
    // Cleared so that the print, which tests it, waits for the first Show.
    m_lastQuery = InquiryStatement();
    QApplication::processEvents();
}

void ProductRateInquiry::PopulateSectors()
{
    m_filling = true;
    fillBox(dbc_Sector, ProductInquiry::sectors());
    m_filling = false;
}

void ProductRateInquiry::PopulateParties()
{
    m_filling = true;
    fillBox(dbc_Party, ProductInquiry::parties(chosenKey(dbc_Sector)));
    m_filling = false;
}

void ProductRateInquiry::PopulateProducts()
{
    m_filling = true;
    fillBox(dbc_Product, ProductInquiry::products());
    m_filling = false;
}

void ProductRateInquiry::sectorChanged()
{
    // Filling a box changes its text and leads here; acting on that would drop the party and start
    // a second fill.
    if (m_filling) return;
    {
        const QSignalBlocker quiet(dbc_Party);
        // The party may not belong to the new sector, so its choice, text and code are dropped
        // before the list is filled again.
        dbc_Party->setCurrentIndex(-1);
        dbc_Party->setEditText(QString());
    }
    txt_PartyCode->clear();
    guarded([this] { PopulateParties(); });
}

void ProductRateInquiry::partyChanged()
{
    // While the clerk types in the code box, partyCodeTyped() changes the party box and so leads
    // back here; writing the code then would replace what is being typed.
    if (m_filling || txt_PartyCode->hasFocus()) return;
    const QVariant key = chosenKey(dbc_Party);
    if (!key.isValid()) {
        txt_PartyCode->clear();
        return;
    }
    guarded([this, &key] { txt_PartyCode->setText(GetPartyCode(key.toInt())); });
}

void ProductRateInquiry::productChanged()
{
    // With the focus in the code box, productCodeTyped() both chooses and shows the product, so
    // this handler leaves it alone and the data isn't loaded twice.
    if (m_filling || txt_PCode->hasFocus()) return;
    const QVariant key = chosenKey(dbc_Product);
    if (!key.isValid()) {
        txt_PCode->clear();
        return;
    }
    guarded([this, &key] {
        txt_PCode->setText(GetProductCode(key.toInt()));
        if (m_decl.showsOnChoice) ShowData();
    });
}

void ProductRateInquiry::partyCodeTyped(const QString &text)
{
    guarded([this, &text] {
        // Runs at each keystroke, so unfinished codes are normal: an id of 0 or less hands
        // choose() an invalid key in place of a party.
        const int id = text.isEmpty() ? 0 : GetPartyID(text);
        choose(dbc_Party, id > 0 ? QVariant(id) : QVariant());
    });
}

void ProductRateInquiry::productCodeTyped(const QString &text)
{
    // A product code is looked up as typed: "12AB" is never product 12.
    guarded([this, &text] {
        const int id = text.trimmed().isEmpty() ? 0 : GetProductID(text.trimmed());
        choose(dbc_Product, id > 0 ? QVariant(id) : QVariant());
        if (id > 0 && m_decl.showsOnChoice) ShowData();
    });
}

void ProductRateInquiry::pickParty()
{
    guarded([this] {
        const QVariant sector = chosenKey(dbc_Sector);
        const QVariant picked = SearchPartyByTitle(QStringLiteral("0,1,2"), sector.isValid() ? sector.toString() : QString());
        // An invalid or empty result from the search leaves the party chosen before as it is.
        if (picked.isValid() && !picked.toString().isEmpty()) choose(dbc_Party, picked.toLongLong());
    });
}

void ProductRateInquiry::pickProduct()
{
    guarded([this] {
        const QVariant key = SearchProductByTitle(QString(), QString());
        // A new choice changes the box's text and so runs productChanged(), which shows the data
        // by itself where showsOnChoice is set; that is why the click on Show below is kept for
        // the other variant.
        if (key.isValid() && !key.toString().isEmpty()) choose(dbc_Product, key.toLongLong());
    });
    // The purchase window shows what was picked (and says so when nothing was).
    if (!m_decl.showsOnChoice) cmd_ShowReport->click();
}

void ProductRateInquiry::ShowData()
{
    // Only a printing window insists on a product; another one goes on without it, with product 0
    // in ShowLastRate() and an invalid key in the criteria.
    if (m_decl.prints && !chosenKey(dbc_Product).isValid()) {
        MessageService::instance().inform(this, QStringLiteral("Please Select A Valid Product To View its Ledger..."));
        if (dbc_Product->isEnabled()) dbc_Product->setFocus();
        return;
    }
    ShowLastRate();
    // Shown before the rows are loaded because the scrolling at the end of the load needs a grid
    // that is laid out.
    Grid->show();
    LoadProductTransactions();
    // The grid was hidden when the window took its size: it gets its room now.
    GrowForGrid(this, Grid);
    QApplication::processEvents();
}

void ProductRateInquiry::ShowLastRate()
{
    const QVariant key = chosenKey(dbc_Product);
    const qint64 product = key.isValid() ? key.toLongLong() : 0;
    const SettingsRecord &s = AppConfig::values();
    skipOnFailure([&] {
        // Both labels are set after the query has returned, so a failed query leaves the old party
        // with the old rate, while finding no last rate empties both. The type comes from the
        // declaration, not from Cbo_Type: that box narrows the list only.
        const std::optional<LastRate> last = ProductInquiry::lastRate(product, m_decl.documentType);
        lbl_LastPurchaseFrom->setText(last ? last->partyTitle : QString());
        lbl_LastPurchaseRate->setText(last ? DocumentRules::plainNumber(last->rate) : QString());
    });
    skipOnFailure([&] { lbl_AvgRate->setText(ProductInquiry::averageRateText(s.CurrentSessionID, product)); });
    skipOnFailure([&] {
        const QVariant stock = GetStockQty(s.CurrentSessionID, product, s.WorkingDate, true, true);
        lbl_StockQty->setText(stock.isValid() ? stock.toString() : QString());
    });
}

void ProductRateInquiry::LoadProductTransactions()
{
    InquiryCriteria c;
    c.sessionID = AppConfig::values().CurrentSessionID;
    c.type = Cbo_Type->currentText();
    if (m_decl.partyCriteria) {
        c.sector = chosenKey(dbc_Sector);
        c.party = chosenKey(dbc_Party);
    }
    c.product = chosenKey(dbc_Product);
    c.ascending = Chk_OrderBy->isChecked();
    c.withRateKg = m_decl.partyCriteria;
    const InquiryStatement st = ProductInquiry::transactions(c);
    m_lastQuery = st;
    // Empty when no product was chosen, and the print then leaves the product name out.
    m_shownProductTitle = c.product.isValid() ? dbc_Product->currentText() : QString();

    Grid->setRowCount(0);
    QSqlQuery q = DbConnection::current()->exec(st.sql, st.params);
    // Which result columns the grid shows, in its order; the rest (the
    // remarks, and the product on the purchase list) stay for the print.
    const QList<int> shown = c.withRateKg ? QList<int>{0, 1, 2, 3, 4, 6, 7, 8, 10, 9, 11} : QList<int>{0, 1, 2, 3, 4, 8, 9, 10};
    const QList<int> numbers = c.withRateKg ? QList<int>{8, 9, 10, 11} : QList<int>{8, 9, 10};
    while (q.next()) {
        const int r = Grid->rowCount();
        Grid->insertRow(r);
        for (int col = 0; col < shown.size(); ++col) {
            // The position in shown is the grid column and the entry there is the query field. On
            // the short list column 5 takes field 8, which is in numbers and so is formatted as a
            // number; on the long one column 8 takes field 10 and column 9 takes field 9.
            const int field = shown.at(col);
            const QVariant v = q.value(field);
            const QString text = field == 1 ? dateCell(v) : numbers.contains(field) ? numberCell(v) : cellText(v);
            Grid->setItem(r, col, new QTableWidgetItem(text));
        }
    }
    const int found = Grid->rowCount();
    // A long list opens on its last rows: once the grid has laid them out
    // (before that it has nothing to scroll), and by the date, the first
    // column the clerk sees (a hidden one never scrolls).
    if (found + 1 > 21) {
        QApplication::processEvents();
        // With 50 rows, row 30 goes to the top and rows 30 to 49, the last twenty, follow from
        // there. The condition means at least 21 rows, so the index is never below 1.
        Grid->scrollToItem(Grid->item(found - 20, 1), QAbstractItemView::PositionAtTop);
    }
    if (found > 0) setStatus(QStringLiteral("Total Records Found....") + QString::number(found));
    QApplication::processEvents();
}

void ProductRateInquiry::PrintProductTransactions()
{
    if (m_lastQuery.isEmpty()) return;
    // The print lists the rows last shown, so it names their product, not
    // one chosen since without Show.
    const SettingsRecord &s = AppConfig::values();
    QString criteria;
    if (!m_shownProductTitle.isEmpty()) criteria = QStringLiteral("Product Name : ") + m_shownProductTitle + QStringLiteral(", ");
    criteria += QStringLiteral(" As On Date : ") + QLocale::c().toString(s.WorkingDate, QStringLiteral("dd-MMM-yyyy"));
    // The statement is run again, so the print carries what the books hold now, which may differ
    // from the rows on the grid.
    QSqlQuery q = DbConnection::current()->exec(m_lastQuery.sql, m_lastQuery.params);
    frm_ReportViewer::previewListing(&Cls_Business::rpt_ProductlLedgerReport3, q, QStringLiteral("Product Purchase Sale Verification Report"),
                                     criteria, this);
}

bool ProductRateInquiry::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<const QKeyEvent *>(event);
        const bool onProduct = watched == dbc_Product || watched == dbc_Product->lineEdit();
        const bool onParty = dbc_Party && (watched == dbc_Party || watched == dbc_Party->lineEdit());
        // Enter opens the pick list only while no valid product is chosen; with one it falls
        // through to the tests below, and in a printing window clicks Show.
        if (onProduct && (key->key() == Qt::Key_F1 || (isEnter(key) && !chosenKey(dbc_Product).isValid()))) {
            pickProduct();
            return true;
        }
        if (onParty && (key->key() == Qt::Key_F1 || (isEnter(key) && !chosenKey(dbc_Party).isValid()))) {
            pickParty();
            return true;
        }
        // Must come before the default-button test, which in a printing window would otherwise
        // take Enter from the code box as well.
        if (watched == txt_PCode && isEnter(key)) {
            (chosenKey(dbc_Product).isValid() ? static_cast<QWidget *>(cmd_ShowReport) : dbc_Product)->setFocus();
            return true;
        }
        // Show is the purchase window's default button.
        if (m_decl.prints && isEnter(key) && qobject_cast<QPushButton *>(watched) == nullptr) {
            // A focused button is left out by the condition, so Enter on Close isn't turned into a
            // Show.
            cmd_ShowReport->click();
            return true;
        }
    }
    return ToolWindow::eventFilter(watched, event);
}
