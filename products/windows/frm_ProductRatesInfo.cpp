/*
 * Lists products with their rates and opening stock, lets cells be edited in place and saves the
 * grid as a whole. Group, category and product narrow one another in that order, and a new choice
 * in any of them empties the grid, so rows must be loaded again before saving. Loading and
 * printing both take the filter from the boxes; loading passes through m_rates into m_model, and
 * saving hands the model's cells back to m_rates. The m_filling flag and the remembered keys keep
 * refills and mere typing from counting as new choices.
 */
#include "frm_ProductRatesInfo.h"

#include "products/ProductTools.h"
#include "products/RatesGridModel.h"

#include "accounts/windows/AccountsWindowKit.h"
#include "platform/db/DbConnection.h"
#include "platform/report/ReportRun.h"
#include "platform/report/ReportTable.h"
#include "platform/ui/MessageService.h"
#include "shell/AmountBox.h"
#include "shell/AppConfig.h"
#include "shell/EnterAsTab.h"
#include "shell/FormToolkit.h"
#include "shell/GridCellEditor.h"
#include "shell/PickListLaunchers.h"
#include "shell/ScalarLookups.h"
#include "shell/frm_ReportViewer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// No key gives an empty text, which the product search takes as no limit; key 7 gives "7".
QString keyText(const QVariant &key) { return key.isValid() ? QString::number(key.toLongLong()) : QString(); }

// The editable columns, in the order the editor walks them.
const QList<int> Editable{ProductRates::CodeColumn,      ProductRates::TitleColumn,      ProductRates::UnitPriceColumn,
                          ProductRates::SalePriceColumn, ProductRates::SalePrice2Column, ProductRates::StockColumn};

// What the operator may type into a cell: as much as the product's column
// keeps of a code or a title, ten characters of a figure.
int maxLengthOf(int column)
{
    if (column == ProductRates::CodeColumn) return 20;
    if (column == ProductRates::TitleColumn) return 100;
    return 10;
}

} // namespace

// The grid has to exist before its cell editor, event filters and signals are set up. The boxes
// stay empty here; activated() fills them the first time.
frm_ProductRatesInfo::frm_ProductRatesInfo(QWidget *parent)
    : ToolWindow(QStringLiteral("frm_ProductRatesInfo"),
                 QStringLiteral(" Products Purchase Sales Rate And Stock Opening Quantity Modifications"),
                 QStringLiteral("Product Rates And Stocks Updation Informations"), parent),
      m_rights(QStringLiteral("mnuProductRatesInfo"))
{
    setAttribute(Qt::WA_DeleteOnClose);
    auto *page = new QVBoxLayout(body());
    page->setContentsMargins(0, 0, 0, 0);
    auto *filters = new QGridLayout;
    page->addLayout(filters);

    dbc_Group = addSelectionBox(QStringLiteral("dbc_Group"));
    dbc_Category = addSelectionBox(QStringLiteral("dbc_Category"));
    dbc_Product = addSelectionBox(QStringLiteral("dbc_Product"));
    // Wide enough for a long title, narrow enough for the work area of a 1024×768 screen.
    for (QComboBox *box : {dbc_Group, dbc_Category, dbc_Product}) box->setMinimumWidth(240);
    txt_ProductCode = new QLineEdit(body());
    txt_ProductCode->setObjectName(QStringLiteral("txt_ProductCode"));
    txt_ProductCode->setMaxLength(20);
    txt_ProductCode->setAlignment(Qt::AlignCenter);
    txt_ProductCode->installEventFilter(this);
    txt_DiscPercent = new AmountBox(NumberRole::Percent, body());
    txt_DiscPercent->setObjectName(QStringLiteral("txt_DiscPercent"));
    txt_DiscPercent->setFixedWidth(60);
    txt_DiscPercent->installEventFilter(this);
    chk_OrderBy = new QCheckBox(QStringLiteral("Order By Title"), body());
    chk_OrderBy->setObjectName(QStringLiteral("chk_OrderBy"));
    Chk_ShowZeroBalance = new QCheckBox(QStringLiteral("Show Zero Open."), body());
    Chk_ShowZeroBalance->setObjectName(QStringLiteral("Chk_ShowZeroBalance"));
    auto button = [this](const char *name, const QString &caption) {
        auto *b = new QPushButton(caption, body());
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        return b;
    };
    cmd_ShowReport = button("cmd_ShowReport", QStringLiteral("Sho&w Data"));
    Cmd_Print = button("Cmd_Print", QStringLiteral("&Print"));
    Cmd_Update = button("Cmd_Update", QStringLiteral("&Update"));
    cmd_Close = button("cmd_Close", QStringLiteral("&Close"));

    filters->addWidget(new QLabel(QStringLiteral("Group :"), body()), 0, 0, Qt::AlignRight);
    filters->addWidget(dbc_Group, 0, 1);
    filters->addWidget(txt_DiscPercent, 0, 2);
    filters->addWidget(new QLabel(QStringLiteral("Code :"), body()), 0, 3, Qt::AlignRight);
    filters->addWidget(txt_ProductCode, 0, 4);
    filters->addWidget(chk_OrderBy, 0, 5);
    filters->addWidget(cmd_ShowReport, 0, 6);
    filters->addWidget(Cmd_Print, 0, 7);
    filters->addWidget(new QLabel(QStringLiteral("Category :"), body()), 1, 0, Qt::AlignRight);
    filters->addWidget(dbc_Category, 1, 1);
    filters->addWidget(new QLabel(QStringLiteral("Product :"), body()), 1, 3, Qt::AlignRight);
    filters->addWidget(dbc_Product, 1, 4);
    filters->addWidget(Chk_ShowZeroBalance, 1, 5);
    filters->addWidget(Cmd_Update, 1, 6);
    filters->addWidget(cmd_Close, 1, 7);
    filters->setColumnStretch(1, 1);
    filters->setColumnStretch(4, 1);

    InitRatesGrid();
    page->addWidget(Grid, 1);

    txt_Grid = new GridCellEditor(Grid);
    txt_Grid->setEditableColumns(Editable);
    // The opener answers whether an editor really opened: PlaceRatesCellEditor() leaves without
    // placing one when the grid is empty or the current column cannot be edited.
    txt_Grid->setOpener([this] {
        PlaceRatesCellEditor();
        return txt_Grid->isEditing();
    });
    Grid->installEventFilter(this);
    Grid->viewport()->installEventFilter(this);

    prg_Update = new QProgressBar(statusBar());
    prg_Update->setObjectName(QStringLiteral("prg_Update"));
    prg_Update->setMaximumWidth(220);
    prg_Update->hide();
    statusBar()->addPermanentWidget(prg_Update);

    const QList<QWidget *> order{dbc_Group,   dbc_Category, txt_ProductCode, dbc_Product, cmd_ShowReport, Cmd_Print,
                                 Cmd_Update,  cmd_Close,    Grid,            chk_OrderBy, txt_DiscPercent,
                                 Chk_ShowZeroBalance};
    for (qsizetype i = 1; i < order.size(); ++i) setTabOrder(order.at(i - 1), order.at(i));
    // Enter moves on like Tab except in these four: the code and product boxes handle Enter in
    // eventFilter(), and the cell editor reports its own moves to cellMoved().
    EnterAsTab *enter = EnterAsTab::install(this);
    enter->exempt(txt_ProductCode);
    enter->exempt(dbc_Product);
    enter->exempt(txt_Grid);
    enter->exempt(Grid);   // Enter on a cell opens it, as on every grid of typed cells

    // textChanged also fires when the program sets a box. That is wanted for the product, since a
    // product chosen through the code box or a search must empty the grid too; refills are held
    // off by m_filling.
    connect(dbc_Group->lineEdit(), &QLineEdit::textChanged, this, [this] { groupChanged(); });
    connect(dbc_Category->lineEdit(), &QLineEdit::textChanged, this, [this] { categoryChanged(); });
    connect(dbc_Product->lineEdit(), &QLineEdit::textChanged, this, [this] { productChanged(); });
    connect(txt_ProductCode, &QLineEdit::textEdited, this, &frm_ProductRatesInfo::codeTyped);
    connect(cmd_ShowReport, &QPushButton::clicked, this, [this] {
        Grid->setVisible(true);
        guarded([this] { LoadProductRates(); });
    });
    connect(Cmd_Update, &QPushButton::clicked, this, &frm_ProductRatesInfo::SaveProductRates);
    connect(Cmd_Print, &QPushButton::clicked, this, [this] {
        // The button is off while the report is prepared, so it cannot be started twice;
        // afterwards the Print right decides whether it comes back on.
        Cmd_Print->setEnabled(false);
        guarded([this] { PrintProductRates(); });
        m_rights.enable(Cmd_Print, RightsGate::Print);
    });
    connect(cmd_Close, &QPushButton::clicked, this, &ToolWindow::closeWindow);
    connect(Grid, &QTableView::clicked, this, [this] { PlaceRatesCellEditor(); });
    // A double click on the serial column deletes the product of that row. The column is not among
    // the editable ones, so the click itself opens no editor there.
    connect(Grid, &QTableView::doubleClicked, this, [this](const QModelIndex &at) {
        if (at.column() == ProductRates::SerialColumn) DeleteRatesProduct(m_model->productId(at.row()));
    });
    connect(txt_Grid, &GridCellEditor::moved, this,
            [this](GridCellEditor::Move m, int row, int column) { cellMoved(int(m), row, column); });
    m_rights.enable(Cmd_Update, RightsGate::Edit);
    m_rights.enable(Cmd_Print, RightsGate::Print);
    resize(sizeHint());
}

void frm_ProductRatesInfo::InitRatesGrid()
{
    m_model = new RatesGridModel(this);
    Grid = new QTableView(body());
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setModel(m_model);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    Grid->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    Grid->verticalHeader()->hide();
    Grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    Grid->verticalHeader()->setDefaultSectionSize(Grid->fontMetrics().height() + 8);
    Grid->setWordWrap(true);
    Grid->setAlternatingRowColors(true);
    QHeaderView *header = Grid->horizontalHeader();
    header->setFixedHeight(int(header->sizeHint().height() * 1.3));
    // Widths are in twips, 1440 to the inch; at 96 dots per inch 4500 becomes 300 pixels. A width
    // of 0 hides the column, and its place in the list has to match the column's number.
    const int widths[ProductRates::ColumnCount] = {0, 700, 2000, 4500, 1000, 1000, 1000, 1000, 1000};
    int total = 0;
    for (int c = 0; c < ProductRates::ColumnCount; ++c) {
        if (widths[c] == 0) Grid->setColumnHidden(c, true);
        else Grid->setColumnWidth(c, TwipsToPixels(widths[c], this));
        total += TwipsToPixels(widths[c], this);
    }
    Grid->setMinimumSize(total + Grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 4, 360);
}

void frm_ProductRatesInfo::activated(bool first)
{
    // Only the first activation loads anything. Coming back later just sets the focus, so the
    // chosen filter, the loaded rows and figures not yet saved stay as they were.
    if (first) {
        if (!standsOn(ProductTools::missingPrecondition)) return;
        guarded([this] {
            FillGroups();
            setStatus(QStringLiteral("Products Purchase Sales Rates Updation Information..."));
        });
    }
    focusCode();
}

void frm_ProductRatesInfo::focusCode()
{
    if (txt_ProductCode->isEnabled()) txt_ProductCode->setFocus();
}

// ---------------------------------------------------------------- filters

void frm_ProductRatesInfo::FillGroups()
{
    // m_filling also covers the choice below, which would otherwise run groupChanged(); that is
    // why m_group is set by hand and categories, products and grid are brought up to date here.
    m_filling = true;
    const QList<ProductLookupRow> groups = ProductRates::groups();
    fillBox(dbc_Group, groups);
    // The title last in alphabetical order is chosen at once.
    if (!groups.isEmpty()) choose(dbc_Group, groups.first().key);
    m_filling = false;
    m_group = chosenKey(dbc_Group);
    FillCategories();
    txt_ProductCode->clear();
    PopulateProducts();
    emptyGrid();
}

void frm_ProductRatesInfo::FillCategories()
{
    m_filling = true;
    fillBox(dbc_Category, ProductRates::categories(chosenKey(dbc_Group)));
    m_filling = false;
    m_category = QVariant();
}

// Reads the product list for the group and category now chosen; the refill itself does not get
// past the check in productChanged(), so callers deal with the grid themselves.
void frm_ProductRatesInfo::PopulateProducts()
{
    m_filling = true;
    fillBox(dbc_Product, ProductRates::products(chosenKey(dbc_Group), chosenKey(dbc_Category)));
    m_filling = false;
    m_product = QVariant();
}

void frm_ProductRatesInfo::groupChanged()
{
    if (m_filling) return;
    const QVariant key = chosenKey(dbc_Group);
    // Typing that leaves the key as it was stops here; otherwise each letter would wipe the grid
    // and figures not yet saved.
    if (sameKey(key, m_group)) return;
    m_group = key;
    guarded([this] {
        FillCategories();
        txt_ProductCode->clear();
        PopulateProducts();
        emptyGrid();
    });
}

void frm_ProductRatesInfo::categoryChanged()
{
    if (m_filling) return;
    const QVariant key = chosenKey(dbc_Category);
    if (sameKey(key, m_category)) return;
    m_category = key;
    guarded([this] {
        PopulateProducts();
        emptyGrid();
    });
}

void frm_ProductRatesInfo::productChanged()
{
    if (m_filling) return;
    const QVariant key = chosenKey(dbc_Product);
    if (sameKey(key, m_product)) return;
    m_product = key;
    // The code box follows a product chosen in the box, not one its own typing chose.
    if (!txt_ProductCode->hasFocus())
        guarded([this, &key] { txt_ProductCode->setText(key.isValid() ? GetProductCode(key.toInt()) : QString()); });
    emptyGrid();
}

// Runs on each edit: typing 12 looks up 1 first, then 12, and the product box follows each result.
// An unknown code takes the choice away. Spaces around the code are ignored.
void frm_ProductRatesInfo::codeTyped(const QString &text)
{
    if (text.trimmed().isEmpty()) {
        choose(dbc_Product, QVariant());
        return;
    }
    guarded([this, &text] {
        const int id = GetProductID(text.trimmed());
        choose(dbc_Product, id > 0 ? QVariant(id) : QVariant());
    });
}

void frm_ProductRatesInfo::codeEntered()
{
    if (chosenKey(dbc_Product).isValid()) {
        Grid->setVisible(true);
        guarded([this] { LoadProductRates(); });
    } else if (dbc_Product->isEnabled()) {
        dbc_Product->setFocus();
    }
}

void frm_ProductRatesInfo::pickCode()
{
    const QVariant code = SearchProductByCode(QString(), QString());
    if (code.isValid() && !code.toString().isEmpty()) {
        // setText() raises no textEdited, so the lookup is called directly.
        txt_ProductCode->setText(code.toString());
        codeTyped(code.toString());
    }
}

void frm_ProductRatesInfo::pickProduct()
{
    // Limited to the chosen group (every group when none is chosen) and category.
    const QVariant picked = SearchProductByTitle(keyText(chosenKey(dbc_Group)), keyText(chosenKey(dbc_Category)));
    if (picked.isValid() && !picked.toString().isEmpty()) choose(dbc_Product, picked.toLongLong());
}

// Load and print both use this, so they select by the same settings. A box without a choice gives
// an invalid key; the discount goes along as typed text.
RatesFilter frm_ProductRatesInfo::filter() const
{
    RatesFilter f;
    f.groupId = chosenKey(dbc_Group);
    f.categoryId = chosenKey(dbc_Category);
    f.productId = chosenKey(dbc_Product);
    f.orderByTitle = chk_OrderBy->isChecked();
    f.zeroOpeningOnly = Chk_ShowZeroBalance->isChecked();
    f.discount = txt_DiscPercent->text();
    return f;
}

// ---------------------------------------------------------------- the grid

void frm_ProductRatesInfo::emptyGrid()
{
    // The editor lies over a cell, so it is closed before the rows go.
    txt_Grid->dismiss();
    m_model->clear();
}

void frm_ProductRatesInfo::LoadProductRates()
{
    txt_Grid->dismiss();
    const QList<RatesRow> &rows = m_rates.load(filter());
    m_model->setRows(rows);
    const int n = int(rows.size());
    // From 23 rows on, the view starts 22 rows before the end: 23 rows put index 1 on top, 100
    // rows put index 78 there. An empty result leaves the status text as it was.
    if (n > 0) {
        // With more rows than the grid shows, the last ones are in view.
        if (n + 1 > 23) Grid->scrollTo(m_model->index(n - 22, ProductRates::CodeColumn), QAbstractItemView::PositionAtTop);
        setStatus(QStringLiteral("Total Records Found....") + QString::number(n));
    }
    focusCode();
}

void frm_ProductRatesInfo::PlaceRatesCellEditor()
{
    txt_Grid->dismiss();
    if (m_model->rowCount() == 0) return;
    const QModelIndex at = Grid->currentIndex();
    if (!at.isValid() || !Editable.contains(at.column())) return;
    txt_Grid->setLimit(maxLengthOf(at.column()));
    txt_Grid->place();
}

void frm_ProductRatesInfo::cellMoved(int move, int row, int column)
{
    const int last = m_model->rowCount() - 1;
    const qsizetype at = Editable.indexOf(column);
    int toRow = row, toColumn = column;
    bool leave = false;
    // Forward and Back walk the editable columns and wrap between rows: from the stock column of
    // row 2 Forward goes to the code column of row 3, and Back returns. Down and Up keep the
    // column. A step past the edge of the grid leaves it.
    switch (GridCellEditor::Move(move)) {
    case GridCellEditor::Move::Forward:
        if (at + 1 < Editable.size()) toColumn = Editable.at(at + 1);
        else if (row < last) toRow = row + 1, toColumn = Editable.first();
        else leave = true;
        break;
    case GridCellEditor::Move::Back:
        if (at > 0) toColumn = Editable.at(at - 1);
        else if (row > 0) toRow = row - 1, toColumn = Editable.last();
        else leave = true;
        break;
    case GridCellEditor::Move::Down:
        if (row < last) toRow = row + 1;
        else leave = true;
        break;
    case GridCellEditor::Move::Up:
        if (row > 0) toRow = row - 1;
        else leave = true;
        break;
    }
    // Update may be off for lack of the Edit right; the focus then is not moved, and no editor is
    // opened.
    if (leave) {
        if (Cmd_Update->isEnabled()) Cmd_Update->setFocus();
        return;
    }
    // PlaceRatesCellEditor() works on the current cell, so that is moved first, and scrolled into
    // view before the editor is laid over it.
    Grid->setCurrentIndex(m_model->index(toRow, toColumn));
    Grid->scrollTo(m_model->index(toRow, toColumn));
    PlaceRatesCellEditor();
}

void frm_ProductRatesInfo::findProductRow()
{
    QVariant picked;
    // The search has no limits here, so the product picked may not be in the grid.
    picked = SearchProductByTitle(QString(), QString());
    if (!picked.isValid() || picked.toString().isEmpty()) return;
    const qint64 key = picked.toLongLong();
    const int n = m_model->rowCount();
    for (int r = 0; r < n; ++r)
        if (m_model->productId(r) == key) {
            // setCurrentIndex() selects one cell only, as the view is set to single cells. The
            // whole row is marked through the selection model, which is not bound by that, and has
            // to come second or it would be undone.
            Grid->setCurrentIndex(m_model->index(r, ProductRates::SerialColumn));
            Grid->selectionModel()->select(QItemSelection(m_model->index(r, 0), m_model->index(r, ProductRates::ColumnCount - 1)),
                                           QItemSelectionModel::ClearAndSelect);
            Grid->scrollTo(m_model->index(r, ProductRates::SerialColumn), QAbstractItemView::PositionAtTop);
            return;
        }
    // No such row: the selection stays, and from 21 rows on the view goes to the last 20, so 21
    // rows put index 1 on top.
    if (n + 1 >= 22) Grid->scrollTo(m_model->index(n - 20, ProductRates::SerialColumn), QAbstractItemView::PositionAtTop);
}

// ---------------------------------------------------------------- update, delete, print

void frm_ProductRatesInfo::SaveProductRates()
{
    MessageService &m = MessageService::instance();
    if (!m_rights.guard(this, RightsGate::Edit)) return;
    txt_Grid->dismiss();
    if (m_model->rowCount() == 0) {
        m.inform(this, QStringLiteral("Sorry, No Data Found to update..."));
        focusCode();
        return;
    }
    if (m.show(this, QStringLiteral("Are you sure you want to update selected Products Rates information..."), {},
               MessageService::Icon::Information, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes)
        != QMessageBox::Yes) {
        focusCode();
        return;
    }
    // Stays empty when the save went through, but also when it broke off before returning; done
    // tells the two apart.
    std::optional<RatesRefusal> refused;
    prg_Update->setValue(0);
    prg_Update->show();
    // Off during the save so that a second one cannot start from the button; the Edit right brings
    // it back.
    Cmd_Update->setEnabled(false);
    const bool done = guarded([&] {
        refused = m_rates.save(m_model->cells(),
                               [this](int n, int total) { AccountsWindowKit::showProgress(prg_Update, n, total); });
    });
    prg_Update->hide();
    m_rights.enable(Cmd_Update, RightsGate::Edit);
    if (!done) return;
    if (refused) {
        // The transaction is gone; the grid keeps what was typed, at the row refused.
        m.show(this, refused->text, refused->caption, MessageService::Icon::Information, QMessageBox::Ok, QMessageBox::Ok);
        // A negative row means the refusal belongs to no single row, and the message is all there
        // is.
        if (refused->row >= 0) {
            // A column number below the code column, such as -1, is raised to it, so the mark
            // never falls on hidden column 0.
            const QModelIndex at = m_model->index(refused->row, std::max(refused->column, int(ProductRates::CodeColumn)));
            Grid->setCurrentIndex(at);
            Grid->scrollTo(at);
            Grid->setFocus();
        }
        return;
    }
    m.inform(this, QStringLiteral("Products Infomration has been successfully updated...."));
    guarded([this] {
        const QVariant product = chosenKey(dbc_Product);
        txt_ProductCode->setText(product.isValid() ? GetProductCode(product.toInt()) : QString());
        // filter() reads the discount box, so it is emptied before the reload; the saved rows are
        // then loaded without it.
        txt_DiscPercent->clear();
        LoadProductRates();
    });
}

// Two checks stand around the question: deleteRefusal() first, so the operator is not asked about
// a product that cannot go, and remove(), which can still refuse when it runs.
void frm_ProductRatesInfo::DeleteRatesProduct(qint64 productId)
{
    if (productId <= 0 || !m_rights.guard(this, RightsGate::Delete)) return;
    MessageService &m = MessageService::instance();
    const auto tell = [this, &m](const RatesRefusal &r) {
        m.show(this, r.text, r.caption, r.critical ? MessageService::Icon::Critical : MessageService::Icon::Information,
               QMessageBox::Ok, QMessageBox::Ok);
    };
    std::optional<RatesRefusal> refused;
    if (!guarded([&] { refused = ProductRates::deleteRefusal(productId); })) return;
    if (refused) return tell(*refused);
    if (m.show(this, QStringLiteral("Are you sure you want to Delete this Product Record..."),
               QStringLiteral("Delete Confirmation"), MessageService::Icon::Critical, QMessageBox::Yes | QMessageBox::No,
               QMessageBox::No)
        != QMessageBox::Yes)
        return;
    if (!guarded([&] { refused = ProductRates::remove(productId); })) return;
    if (refused) return tell(*refused);
    guarded([this] {
        // The product list is refilled first because filter() reads the product box. The reload
        // also replaces figures typed in other rows and not yet saved.
        PopulateProducts();
        LoadProductRates();
    });
}

void frm_ProductRatesInfo::PrintProductRates()
{
    if (!m_rights.guard(this, RightsGate::Print)) return;
    QVariantList params;
    // The report runs its own query on the current filter and does not look at the grid, so
    // figures typed but not saved do not appear in it. reportQuery() fills params along with the
    // text; both have to go to exec() together.
    const QString sql = ProductRates::reportQuery(filter(), &params);
    QSqlQuery q = DbConnection::current()->exec(sql, params);
    // Category and product are named in the criteria line only when a valid key is chosen;
    // half-typed text is left out.
    frm_ReportViewer::previewListing(&Cls_Business::rpt_ProductsInfo, q, QStringLiteral("Product Purchase Sale Rate Updation Report"),
                                     ProductRates::criteriaLine(chosenKey(dbc_Category).isValid() ? dbc_Category->currentText() : QString(),
                                                                chosenKey(dbc_Product).isValid() ? dbc_Product->currentText() : QString(),
                                                                AppConfig::values().WorkingDate),
                                     this);
}

// ---------------------------------------------------------------- keys

bool frm_ProductRatesInfo::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn && (watched == txt_ProductCode || watched == txt_DiscPercent)) {
        auto *box = static_cast<QLineEdit *>(watched);
        // Queued, because a mouse click that brings the focus would place the cursor afterwards
        // and undo the selection.
        QMetaObject::invokeMethod(box, &QLineEdit::selectAll, Qt::QueuedConnection);
    }
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (watched == txt_ProductCode && (key->key() == Qt::Key_F1 || isEnter(key))) {
            // F1 picks a code first, then goes on as Enter does. After a cancelled search
            // codeEntered() still runs with the product chosen before.
            if (key->key() == Qt::Key_F1) guarded([this] { pickCode(); });
            codeEntered();
            return true;
        }
        const bool inProduct = watched == dbc_Product || watched == dbc_Product->lineEdit();
        if (inProduct && (key->key() == Qt::Key_F1 || (isEnter(key) && !chosenKey(dbc_Product).isValid()))) {
            guarded([this] { pickProduct(); });
            return true;
        }
        if (inProduct && isEnter(key)) {
            MoveToNextControl(this, dbc_Product, 0);
            return true;
        }
        if (watched == Grid) {
            if (key->key() == Qt::Key_F1) {
                guarded([this] { findProductRow(); });
                return true;
            }
        }
    }
    return ToolWindow::eventFilter(watched, event);
}
