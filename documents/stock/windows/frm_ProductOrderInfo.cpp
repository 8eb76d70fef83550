/*
 * Lists products with two flags and a stock figure, lets the flags be turned over in the grid,
 * stores them and previews an order list. The two boxes make a Choice, from which both the grid
 * and the preview get their rows through ProductOrderPlan. The loaded rows stay in m_rows, in step
 * with the grid; a toggle changes both, and saving hands over m_rows and then loads the list
 * again. m_filling keeps the category handler quiet while the code itself refills a box.
 */
#include "frm_ProductOrderInfo.h"

#include "documents/DocumentRules.h"
#include "platform/ui/MessageService.h"
#include "platform/db/DbConnection.h"
#include "products/ProductRates.h"
#include "products/ProductTools.h"
#include "shell/AppConfig.h"
#include "shell/CenterInMdi.h"
#include "shell/FormToolkit.h"
#include "shell/PickListLaunchers.h"
#include "shell/frm_ReportViewer.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Zero-based grid columns of the two flags. They must follow the order of the headings in
// SetupFlagsGrid, where ID is 0 and Product Name is 1, because toggleCurrentFlag picks the flag by
// them.
const int kDiscontinue = 2;
const int kDisplayInOrder = 3;

QString flagText(bool on) { return on ? QStringLiteral("True") : QStringLiteral("False"); }

struct ListRow
{
    QVariant key;
    QString title;
};

// Reshapes key and title pairs into the rows given to fillBox; the order is kept, and an empty
// list gives no rows.
QList<ListRow> listRows(const QList<QPair<qint64, QString>> &pairs)
{
    QList<ListRow> rows;
    for (const auto &p : pairs) rows.append({p.first, p.second});
    return rows;
}

} // namespace

frm_ProductOrderInfo::frm_ProductOrderInfo(QWidget *parent)
    : ToolWindow(QStringLiteral("frm_ProductOrderInfo"), QStringLiteral(" Product Purchase Order Information"),
                 QStringLiteral("Product Purchase Order Information"), parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
    auto *page = new QVBoxLayout(body());
    page->setContentsMargins(0, 0, 0, 0);
    auto *frame = new QWidget(body());
    frame->setObjectName(QStringLiteral("Frame1"));
    auto *form = new QGridLayout(frame);
    page->addWidget(frame);

    dbc_Category = addSelectionBox(QStringLiteral("dbc_Category"));
    dbc_Product = addSelectionBox(QStringLiteral("dbc_Product"));
    form->addWidget(new QLabel(QStringLiteral("Category :"), frame), 0, 0, Qt::AlignRight);
    form->addWidget(dbc_Category, 0, 1);
    form->addWidget(new QLabel(QStringLiteral("Product :"), frame), 1, 0, Qt::AlignRight);
    form->addWidget(dbc_Product, 1, 1);
    form->setColumnStretch(1, 1);

    cmd_ShowReport = new QPushButton(QStringLiteral("Sho&w Data"), frame);
    cmd_ShowReport->setObjectName(QStringLiteral("cmd_ShowReport"));
    cmd_ShowReport->setDefault(true);
    Cmd_Update = new QPushButton(QStringLiteral("&Update Status"), frame);
    Cmd_Update->setObjectName(QStringLiteral("Cmd_Update"));
    Cmd_Print = new QPushButton(QStringLiteral("&Print"), frame);
    Cmd_Print->setObjectName(QStringLiteral("Cmd_Print"));
    cmd_Close = new QPushButton(QStringLiteral("&Close"), frame);
    cmd_Close->setObjectName(QStringLiteral("cmd_Close"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton *b : {cmd_ShowReport, Cmd_Update, Cmd_Print, cmd_Close}) buttons->addWidget(b);
    form->addLayout(buttons, 2, 0, 1, 2);

    Grid = new QTableWidget(frame);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    // Tab leaves the grid for the next box; the arrows move inside it.
    Grid->setTabKeyNavigation(false);
    Grid->verticalHeader()->hide();
    Grid->setMinimumHeight(TwipsToPixels(4500, frame));
    Grid->setMinimumWidth(TwipsToPixels(10200, frame));
    Grid->hide();
    form->addWidget(Grid, 3, 0, 1, 2);
    SetupFlagsGrid();

    const QList<QWidget *> order{dbc_Category, dbc_Product, cmd_ShowReport, Cmd_Update, Cmd_Print, cmd_Close, Grid};
    for (qsizetype i = 1; i < order.size(); ++i) setTabOrder(order.at(i - 1), order.at(i));
    for (QWidget *w : order) w->installEventFilter(this);
    // A key may arrive at the box or at its line edit, so both get the filter, and eventFilter
    // tests for both.
    for (QComboBox *box : {dbc_Category, dbc_Product}) box->lineEdit()->installEventFilter(this);

    // A change of the category text, typed or chosen, drops the product and reads the products
    // again. Without the m_filling test, filling the category box would set off the same work.
    connect(dbc_Category->lineEdit(), &QLineEdit::textChanged, this, [this] {
        if (m_filling) return;
        {
            // The old product goes first, index and text both, so that it cannot stay chosen under
            // a category it may not belong to.
            const QSignalBlocker quiet(dbc_Product);
            dbc_Product->setCurrentIndex(-1);
            dbc_Product->setEditText(QString());
        }
        guarded([this] { PopulateProducts(); });
    });
    connect(cmd_ShowReport, &QPushButton::clicked, this, [this] {
        Grid->show();
        guarded([this] { LoadStockFlags(); });
        // The grid was hidden when the window took its size: it gets its room now.
        GrowForGrid(this, Grid);
    });
    connect(Cmd_Update, &QPushButton::clicked, this, [this] { guarded([this] { SaveProductFlags(); }); });
    connect(Cmd_Print, &QPushButton::clicked, this, [this] {
        // The button is off while the preview is made, so that a further click cannot start a
        // second one meanwhile.
        Cmd_Print->setEnabled(false);
        guarded([this] { PrintPurchaseOrderPlan(); });
        Cmd_Print->setEnabled(true);
    });
    // The click has already made its cell the current one, so toggleCurrentFlag can take row and
    // column from the grid.
    connect(Grid, &QTableWidget::cellClicked, this, [this] { toggleCurrentFlag(); });
    connect(cmd_Close, &QPushButton::clicked, this, &ToolWindow::closeWindow);
    resize(sizeHint());
}

void frm_ProductOrderInfo::SetupFlagsGrid()
{
    SetGridColumns(Grid, {QStringLiteral("ID"), 0, 1, QStringLiteral("Product Name"), 5000, 1, QStringLiteral("Discontinue"), 1600, 4,
                          QStringLiteral("Display In Order"), 1600, 4, QStringLiteral("Available Stock"), 1600, 4});
    Grid->horizontalHeader()->setFixedHeight(qRound(Grid->verticalHeader()->defaultSectionSize() * 1.3));
    Grid->setWordWrap(true);
}

// The first activation fills the lists, provided the precondition holds; if the check or the
// filling fails, the focus is left alone. Later activations only move the focus, so the criteria
// and the loaded grid stay as they were.
void frm_ProductOrderInfo::activated(bool first)
{
    if (first) {
        if (!standsOn(ProductTools::missingPrecondition)) return;
        if (!guarded([this] { FillCriteriaLists(); })) return;
    }
    focusProduct();
}

void frm_ProductOrderInfo::focusProduct()
{
    if (dbc_Product->isEnabled()) dbc_Product->setFocus();
}

void frm_ProductOrderInfo::FillCriteriaLists()
{
    // The category handler stays out of this fill; the products are then read by the direct call
    // below.
    m_filling = true;
    fillBox(dbc_Category, listRows(ProductOrderPlan::categories()));
    m_filling = false;
    PopulateProducts();
    setStatus(QStringLiteral("Products Purchase Order Information..."));
}

void frm_ProductOrderInfo::PopulateProducts()
{
    m_filling = true;
    fillBox(dbc_Product, listRows(ProductOrderPlan::products(chosenKey(dbc_Category))));
    m_filling = false;
}

// Takes the criteria as the boxes stand at the call. The title is whatever text the box holds,
// even when the key is not valid, so test the key before using the title.
ProductOrderPlan::Choice frm_ProductOrderInfo::choice() const
{
    ProductOrderPlan::Choice c;
    c.category = chosenKey(dbc_Category);
    c.product = chosenKey(dbc_Product);
    c.categoryTitle = dbc_Category->currentText();
    c.productTitle = dbc_Product->currentText();
    return c;
}

void frm_ProductOrderInfo::LoadStockFlags()
{
    Grid->setRowCount(0);
    m_rows = ProductOrderPlan::stockFlags(choice());
    // Row i of the grid shows m_rows.at(i), and toggling and saving rely on it: sorting the grid
    // alone would turn over the flags of another product.
    Grid->setRowCount(int(m_rows.size()));
    for (int i = 0; i < m_rows.size(); ++i) {
        const ProductOrderPlan::Row &r = m_rows.at(i);
        const QStringList cells{QString::number(r.productID), r.title, flagText(r.discontinue), flagText(r.displayInOrder),
                                DocumentRules::plainNumber(r.availableStock)};
        for (int c = 0; c < cells.size(); ++c) {
            auto *item = new QTableWidgetItem(cells.at(c));
            item->setTextAlignment(c <= 1 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
            Grid->setItem(i, c, item);
        }
    }
    // A long list opens on its last rows: more than 22 of them, and the top
    // one is the list's length less 22, counted from the first (23 rows: the second).
    if (m_rows.size() > 22) {
        // Pending events run first so that the grid, perhaps shown only just now, can be laid out
        // before it scrolls. With 30 rows the item at index 8, the ninth, goes to the top.
        QApplication::processEvents();
        Grid->scrollToItem(Grid->item(int(m_rows.size()) - 22, 1), QAbstractItemView::PositionAtTop);
    }
    if (!m_rows.isEmpty()) setStatus(QStringLiteral("Total Records Found....") + QString::number(m_rows.size()));
    focusProduct();
}

void frm_ProductOrderInfo::toggleCurrentFlag()
{
    const int row = Grid->currentRow();
    const int column = Grid->currentColumn();
    // With no current cell the row is -1 and nothing happens; the same goes for a cell outside the
    // two flag columns, such as the product name.
    if (row < 0 || row >= m_rows.size() || (column != kDiscontinue && column != kDisplayInOrder)) return;
    ProductOrderPlan::Row &r = m_rows[row];
    // The reference points into m_rows, so the turn is kept in the data that SaveProductFlags
    // stores, and the cell's text then follows it.
    bool &flag = column == kDiscontinue ? r.discontinue : r.displayInOrder;
    flag = !flag;
    Grid->item(row, column)->setText(flagText(flag));
}

void frm_ProductOrderInfo::SaveProductFlags()
{
    if (m_rows.isEmpty()) {
        MessageService::instance().inform(this, QStringLiteral("Sorry, No Data Found to update..."));
        focusProduct();
        return;
    }
    // The whole loaded list goes to the plan, changed rows or not. After a refusal the grid keeps
    // its marks, so they can be corrected and sent again.
    const std::optional<ProductOrderPlan::Refusal> refused = ProductOrderPlan::update(m_rows);
    if (refused) {
        MessageService::instance().inform(this, refused->message);
        // The refusal's row is an index into m_rows and therefore the grid's row too. Moving the
        // current cell turns no flag; that takes a click or the space bar.
        if (refused->row >= 0) Grid->setCurrentCell(refused->row, 1);
        return;
    }
    MessageService::instance().inform(this, QStringLiteral("Products Infomration has been successfully updated...."));
    // Reads by the boxes as they stand now, which need not be the criteria the saved rows were
    // loaded with.
    LoadStockFlags();
}

void frm_ProductOrderInfo::PrintPurchaseOrderPlan()
{
    // The list reads the marks as stored, not the grid's unsaved ones.
    const ProductOrderPlan::Choice c = choice();
    const BoundStatement list = ProductOrderPlan::LoadPurchaseOrderPlan(c);
    QSqlQuery q = DbConnection::require().exec(list.sql, list.params);
    // A box without a valid key gives an empty title here, even if some text stands in it.
    frm_ReportViewer::previewListing(&Cls_Business::rpt_PurchaseAnalysisReport, q, QStringLiteral("Product Purchase Order Report"),
                                     ProductRates::criteriaLine(c.category.isValid() ? c.categoryTitle : QString(),
                                                                c.product.isValid() ? c.productTitle : QString(),
                                                                AppConfig::values().WorkingDate),
                                     this);
}

bool frm_ProductOrderInfo::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<const QKeyEvent *>(event);
        const bool onProduct = watched == dbc_Product || watched == dbc_Product->lineEdit();
        // F1 opens the search in any case, Enter only while no product is chosen. Once one is
        // chosen, Enter passes on to the test further down, so one Enter can find the product and
        // the next list it.
        if (onProduct && (key->key() == Qt::Key_F1 || (isEnter(key) && !chosenKey(dbc_Product).isValid()))) {
            guarded([this] {
                const QVariant picked = SearchProductByTitle(QString(), QString());
                // A search that returns nothing leaves the box as it was; the key is used up
                // either way.
                if (picked.isValid() && !picked.toString().isEmpty()) choose(dbc_Product, picked.toLongLong());
            });
            return true;
        }
        // The keyboard's click on a mark.
        if (watched == Grid && key->key() == Qt::Key_Space) {
            toggleCurrentFlag();
            return true;
        }
        // Show Data is the window's default button.
        if (isEnter(key) && qobject_cast<QPushButton *>(watched) == nullptr && watched != Grid) {
            cmd_ShowReport->click();
            return true;
        }
    }
    return ToolWindow::eventFilter(watched, event);
}
