/*
 * Collects lines of products and label counts and prints them as bar-code stickers. The code box
 * and the product box fill each other, Add hands the entry to m_sheet, and the grid and total are
 * redrawn from m_sheet after each change, so the sheet is the truth and the grid a picture of it.
 * A click on a grid row moves that line back into the entry boxes. Printing asks m_sheet for the
 * finished label rows and gives them to a report. While the lists are being filled, m_filling
 * keeps the group box's text changes from counting as a choice.
 */
#include "frm_BarCodePrint.h"

#include "products/Ean13.h"

#include "masterdata/MasterDataRecords.h"
#include "platform/report/ReportRun.h"
#include "platform/report/ReportTable.h"
#include "platform/ui/MessageService.h"
#include "shell/AmountBox.h"
#include "shell/AppConfig.h"
#include "shell/EnterAsTab.h"
#include "shell/FormToolkit.h"
#include "shell/PickListLaunchers.h"
#include "shell/frm_ReportViewer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Grid, total and a line taken back share this one way of writing a count, so a number looks the
// same in each place.
QString countText(const Money &m) { return MasterDataRecords::numberText(m.toVariant()); }

} // namespace

frm_BarCodePrint::frm_BarCodePrint(QWidget *parent)
    : ToolWindow(QStringLiteral("frm_BarCodePrint"), QStringLiteral(" Bar Code Stickers Printing"),
                 QStringLiteral("Bar Code Stickers Printing"), parent),
      m_rights(QStringLiteral("mnuProductBarCodePrint"))
{
    // The window frees itself when closed, so nothing may hold on to it or its boxes afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    auto *page = new QVBoxLayout(body());
    page->setContentsMargins(0, 0, 0, 0);
    auto *entry = new QGridLayout;
    page->addLayout(entry);

    dbc_Group = addSelectionBox(QStringLiteral("dbc_Group"));
    dbc_Product = addSelectionBox(QStringLiteral("dbc_Product"));
    dbc_Product->setMinimumWidth(340);
    // A code is typed as the product editor takes it: a number's keys, no
    // range of an amount, so a maker's thirteen-digit code goes in whole.
    txt_Code = new AmountBox(NumberRole::DigitsCode, body());
    txt_Code->setObjectName(QStringLiteral("txt_Code"));
    txt_Code->setMaxLength(20);
    txt_Code->setAlignment(Qt::AlignCenter);
    txt_Code->setMinimumWidth(TwipsToPixels(1750, this));
    txt_QtyUsed = new AmountBox(NumberRole::Count, body());
    txt_QtyUsed->setObjectName(QStringLiteral("txt_QtyUsed"));
    txt_QtyUsed->setMaxLength(9);
    txt_QtyUsed->setAlignment(Qt::AlignCenter);
    cmd_AddEntry = new QPushButton(QStringLiteral("&Add "), body());
    cmd_AddEntry->setObjectName(QStringLiteral("cmd_AddEntry"));
    cmd_ClearEntry = new QPushButton(QStringLiteral("Clea&r "), body());
    cmd_ClearEntry->setObjectName(QStringLiteral("cmd_ClearEntry"));
    entry->addWidget(new QLabel(QStringLiteral("Group Name"), body()), 0, 0);
    entry->addWidget(dbc_Group, 1, 0, 1, 2);
    entry->addWidget(new QLabel(QStringLiteral("Code"), body()), 2, 0);
    entry->addWidget(new QLabel(QStringLiteral("Item Name :"), body()), 2, 1);
    entry->addWidget(new QLabel(QStringLiteral("No.of Labels"), body()), 2, 2);
    entry->addWidget(txt_Code, 3, 0);
    entry->addWidget(dbc_Product, 3, 1);
    entry->addWidget(txt_QtyUsed, 3, 2);
    entry->addWidget(cmd_AddEntry, 3, 3);
    entry->addWidget(cmd_ClearEntry, 3, 4);
    entry->setColumnStretch(1, 1);

    Grid = new QTableWidget(body());
    Grid->setObjectName(QStringLiteral("Grid"));
    SetUpListGrid(Grid);
    // The code column holds a twelve-digit bar-code number whole; the title gives way.
    SetGridColumns(Grid, {QStringLiteral("ID"), 0, 1, QStringLiteral("P.Code"), 1750, 4, QStringLiteral("Product Name"),
                          5350, 1, QStringLiteral("No.Of.Labels"), 1850, 4});
    Grid->horizontalHeader()->setFixedHeight(int(Grid->horizontalHeader()->sizeHint().height() * 1.5));
    // Wide enough for the three visible columns: 1750 + 5350 + 1850 = 8950 twips, about 597 pixels
    // at 96 dots to the inch, with 24 pixels to spare.
    Grid->setMinimumSize(TwipsToPixels(1750 + 5350 + 1850, this) + 24, 260);
    page->addWidget(Grid, 1);

    auto *foot = new QGridLayout;
    page->addLayout(foot);
    txt_Total = new QLineEdit(body());
    txt_Total->setObjectName(QStringLiteral("txt_Total"));
    txt_Total->setReadOnly(true);
    // Without focus the box stays out of the way of Tab and mouse; its text comes from FillGrid.
    txt_Total->setFocusPolicy(Qt::NoFocus);
    txt_Total->setAlignment(Qt::AlignCenter);
    txt_Total->setText(QStringLiteral("0"));
    Cbo_Sheet = new QComboBox(body());
    Cbo_Sheet->setObjectName(QStringLiteral("Cbo_Sheet"));
    txt_EmptyCounter = new AmountBox(NumberRole::Count, body());
    txt_EmptyCounter->setObjectName(QStringLiteral("txt_EmptyCounter"));
    txt_EmptyCounter->setMaxLength(9);
    txt_EmptyCounter->setAlignment(Qt::AlignCenter);
    Chk_HideRate = new QCheckBox(QStringLiteral("Hide Rate"), body());
    Chk_HideRate->setObjectName(QStringLiteral("Chk_HideRate"));
    Chk_ClearGrid = new QCheckBox(QStringLiteral("Clear All Grid Items"), body());
    Chk_ClearGrid->setObjectName(QStringLiteral("Chk_ClearGrid"));
    chk_AutoPrint = new QCheckBox(QStringLiteral("Auto Print"), body());
    chk_AutoPrint->setObjectName(QStringLiteral("chk_AutoPrint"));
    cmd_Print = new QPushButton(QStringLiteral("&Print"), body());
    cmd_Print->setObjectName(QStringLiteral("cmd_Print"));
    cmd_Close = new QPushButton(QStringLiteral("&Close"), body());
    cmd_Close->setObjectName(QStringLiteral("cmd_Close"));
    picBarcode = new QLabel(body());
    picBarcode->setObjectName(QStringLiteral("picBarcode"));
    picBarcode->setFixedSize(133, 43);
    txt_BarCode = new QLineEdit(body());
    txt_BarCode->setObjectName(QStringLiteral("txt_BarCode"));
    txt_BarCode->setReadOnly(true);
    txt_BarCode->setFocusPolicy(Qt::NoFocus);
    foot->addWidget(new QLabel(QStringLiteral("Total Labels"), body()), 0, 0);
    foot->addWidget(txt_Total, 1, 0);
    foot->addWidget(new QLabel(QStringLiteral("Sheet Style"), body()), 0, 1);
    foot->addWidget(Cbo_Sheet, 1, 1);
    foot->addWidget(new QLabel(QStringLiteral("Empty Labels"), body()), 0, 2);
    foot->addWidget(txt_EmptyCounter, 1, 2);
    foot->addWidget(Chk_HideRate, 0, 3);
    foot->addWidget(Chk_ClearGrid, 1, 3);
    foot->addWidget(chk_AutoPrint, 0, 4);
    foot->addWidget(cmd_Print, 1, 4);
    foot->addWidget(cmd_Close, 2, 4);
    foot->addWidget(picBarcode, 0, 5, 2, 1);
    foot->addWidget(txt_BarCode, 2, 5);

    const QList<QWidget *> order{dbc_Group,     txt_Code,   dbc_Product,      txt_QtyUsed,  cmd_AddEntry,
                                 cmd_ClearEntry, Grid,      Cbo_Sheet,        txt_EmptyCounter, Chk_HideRate,
                                 Chk_ClearGrid,  chk_AutoPrint, cmd_Print, cmd_Close};
    // Links neighbours in pairs, so fourteen controls need thirteen calls and the loop starts at
    // 1. The code comes before the product here, although the product box was created first.
    for (qsizetype i = 1; i < order.size(); ++i) setTabOrder(order.at(i - 1), order.at(i));
    EnterAsTab *enter = EnterAsTab::install(this);
    // Enter does more than move on in these two boxes, so they are taken out of the general rule
    // and handled in eventFilter: it may open the product search in the one and adds the line in
    // the other.
    enter->exempt(dbc_Product);
    enter->exempt(txt_QtyUsed);
    for (QWidget *w : {static_cast<QWidget *>(txt_Code), static_cast<QWidget *>(txt_QtyUsed),
                       static_cast<QWidget *>(txt_EmptyCounter)})
        w->installEventFilter(this);

    // textChanged also fires when the program changes the text, unlike the signals used for the
    // product and code boxes. That is why categoryChanged has to check m_filling.
    connect(dbc_Group->lineEdit(), &QLineEdit::textChanged, this, [this] { categoryChanged(); });
    connect(dbc_Product, &QComboBox::activated, this, [this] { productChosen(); });
    connect(dbc_Product->lineEdit(), &QLineEdit::textEdited, this, [this] { productChosen(); });
    // textEdited fires for the user's typing but not for setText. Product and code can therefore
    // fill each other without going round in a circle; with textChanged, productChosen would set
    // off codeTyped.
    connect(txt_Code, &QLineEdit::textEdited, this, &frm_BarCodePrint::codeTyped);
    connect(cmd_AddEntry, &QPushButton::clicked, this, &frm_BarCodePrint::AddLabelLine);
    connect(cmd_Close, &QPushButton::clicked, this, &ToolWindow::closeWindow);
    connect(cmd_ClearEntry, &QPushButton::clicked, this, &frm_BarCodePrint::clearEntry);
    connect(Grid, &QTableWidget::cellClicked, this, [this](int row, int) { takeBackLine(row); });
    connect(Chk_ClearGrid, &QCheckBox::clicked, this, &frm_BarCodePrint::clearAll);
    // Both controls are switched off during the run so that a second click cannot start another
    // print. The button comes back through m_rights and not by setEnabled(true), which would also
    // light it for a user without the print right.
    connect(cmd_Print, &QPushButton::clicked, this, [this] {
        cmd_Print->setEnabled(false);
        chk_AutoPrint->setEnabled(false);
        guarded([this] { PrintBarcodeLabels(); });
        m_rights.enable(cmd_Print, RightsGate::Print);
        chk_AutoPrint->setEnabled(true);
    });
    m_rights.enable(cmd_Print, RightsGate::Print);
    resize(sizeHint());
}

// The lists are filled on the first activation only, because addItem appends and a second pass
// would double the sheet styles. Index 3 preselects the fourth style. Each activation, first or
// later, puts the cursor in the code box.
void frm_BarCodePrint::activated(bool first)
{
    if (first) {
        setStatus(QStringLiteral("Bar Code Stickers Printing Utility..."));
        for (const BarcodeSheet::Style &s : BarcodeSheet::styles()) Cbo_Sheet->addItem(s.text);
        Cbo_Sheet->setCurrentIndex(3);
        guarded([this] {
            m_filling = true;
            fillBox(dbc_Group, BarcodeSheet::categories());
            m_filling = false;
            // Called outright because the group fill above was muted by m_filling, so
            // categoryChanged did not load the products.
            FillProducts();
        });
    }
    txt_Code->setFocus();
}

// Loads the products of the group chosen at this moment; with no group chosen, an invalid key is
// passed on.
void frm_BarCodePrint::FillProducts()
{
    m_filling = true;
    fillBox(dbc_Product, BarcodeSheet::products(chosenKey(dbc_Group)));
    m_filling = false;
}

// Runs at each change of the group's text but acts only when the key behind it has changed. If the
// key was 4 and is still 4 after another letter, the code and count already entered stay; if it
// becomes 5, both are cleared and the products are loaded again.
void frm_BarCodePrint::categoryChanged()
{
    if (m_filling) return;
    const QVariant key = chosenKey(dbc_Group);
    if (sameKey(key, m_category)) return;
    m_category = key;
    txt_Code->clear();
    txt_QtyUsed->clear();
    guarded([this] { FillProducts(); });
}

// Goes from product to code. Without a valid choice, as when the typed title matches nothing, the
// code is emptied so that it cannot stand for a product no longer chosen. The label count is left
// alone.
void frm_BarCodePrint::productChosen()
{
    const QVariant product = chosenKey(dbc_Product);
    if (!product.isValid()) {
        txt_Code->clear();
        return;
    }
    guarded([this, &product] { txt_Code->setText(BarcodeSheet::codeOf(product.toLongLong())); });
}

// Goes from code to product, at each keystroke: typing 105 looks up 1, 10 and 105, and the last
// answer stands. The label count is proposed from the product found, which replaces a count
// entered before the code.
void frm_BarCodePrint::codeTyped(const QString &text)
{
    if (text.isEmpty()) {
        choose(dbc_Product, QVariant());
        txt_QtyUsed->clear();
        return;
    }
    guarded([this, &text] {
        const std::optional<BarcodeSheet::Found> found = BarcodeSheet::findByCode(text);
        choose(dbc_Product, found ? QVariant(found->productId) : QVariant());
        // A product of another category is not in the list: no choice then.
        if (found && chosenKey(dbc_Product).isValid()) txt_QtyUsed->setText(found->opening);
        else txt_QtyUsed->clear();
    });
}

// Opens the product search, limited to the chosen group if there is one. An invalid or empty
// answer means nothing was picked and leaves the entry as it was. productChosen is called by hand
// because the box's activated signal comes from the user's own choice, not from one made in code.
void frm_BarCodePrint::pickProduct()
{
    const QVariant category = chosenKey(dbc_Group);
    const QVariant picked =
        SearchProductByTitle(QString(), category.isValid() ? QString::number(category.toLongLong()) : QString());
    if (picked.isValid() && !picked.toString().isEmpty()) {
        choose(dbc_Product, picked.toLongLong());
        productChosen();
    }
}

// Shows the message first and moves the focus after it, so the user returns to the box to be
// corrected. A refusal that names none of the three boxes leaves the focus where it is.
void frm_BarCodePrint::refuse(const BarcodeSheet::Refusal &r)
{
    MessageService::instance().show(this, r.text, {}, MessageService::Icon::Information, QMessageBox::Ok,
                                    QMessageBox::Ok);
    QWidget *to = r.focus == BarcodeSheet::Focus::Product ? static_cast<QWidget *>(dbc_Product)
                  : r.focus == BarcodeSheet::Focus::Labels ? static_cast<QWidget *>(txt_QtyUsed)
                  : r.focus == BarcodeSheet::Focus::Code   ? static_cast<QWidget *>(txt_Code)
                                                           : nullptr;
    if (to && to->isEnabled()) to->setFocus();
}

// Reads the entry boxes into a line and lets m_sheet decide whether it is taken. A refusal returns
// before clearEntry, so what was typed stays there to be corrected. Only an accepted line redraws
// the grid and empties the boxes for the next one.
void frm_BarCodePrint::AddLabelLine()
{
    BarcodeSheet::Line line;
    const QVariant product = chosenKey(dbc_Product);
    // 0 stands for "no product chosen".
    line.productId = product.isValid() ? product.toLongLong() : 0;
    line.code = txt_Code->text();
    line.title = dbc_Product->currentText();
    line.labels = txt_QtyUsed->money();
    if (const std::optional<BarcodeSheet::Refusal> refused = m_sheet.add(line, Cbo_Sheet->currentText()))
        return refuse(*refused);
    if (BarcodeSheet::style(Cbo_Sheet->currentText()).roll) {
        // The product's own symbol, whichever of its codes the line was entered by.
        QString source;
        // The source stays empty if the lookup fails inside guarded; the line itself is already in
        // the sheet by then and still reaches the grid.
        guarded([&] { source = BarcodeSheet::symbolCode(line.productId); });
        txt_BarCode->setText(source);
        QImage symbol;
        const QString ean = Ean13::MakeEAN13(source, &symbol);
        txt_BarCode->setText(ean);
        if (!ean.isEmpty()) picBarcode->setPixmap(QPixmap::fromImage(symbol));
    }
    FillGrid();
    clearEntry();
}

// Rebuilds the grid from nothing, so grid row r is line r of m_sheet. takeBackLine relies on this
// when it uses the clicked row as an index; sorting the grid by itself would make it take back the
// wrong line. The grid owns the items handed to setItem.
void frm_BarCodePrint::FillGrid()
{
    Grid->setRowCount(0);
    for (const BarcodeSheet::Line &l : m_sheet.lines()) {
        const int r = Grid->rowCount();
        Grid->insertRow(r);
        const QString texts[] = {QString::number(l.productId), l.code, l.title, countText(l.labels)};
        for (int c = 0; c < 4; ++c) {
            auto *item = new QTableWidgetItem(texts[c]);
            if (c == 1 || c == 3) item->setTextAlignment(Qt::AlignCenter);
            Grid->setItem(r, c, item);
        }
    }
    txt_Total->setText(countText(m_sheet.total()));
}

// Empties the entry but not the sheet, and puts the cursor back in the code box, ready for the
// next product.
void frm_BarCodePrint::clearEntry()
{
    txt_Code->clear();
    choose(dbc_Product, QVariant());
    txt_QtyUsed->clear();
    txt_Code->setFocus();
}

// Moves a line out of the sheet and into the entry boxes, where it can be changed and added again;
// until then it is not part of the print. With three lines, a click on the second leaves two in
// the grid and puts its count, say 25, in the label box. It refuses while an entry box still holds
// something, since that would be overwritten.
void frm_BarCodePrint::takeBackLine(int row)
{
    if (!txt_Code->text().isEmpty() || !dbc_Product->currentText().isEmpty() || !txt_QtyUsed->text().isEmpty()) {
        MessageService::instance().inform(this, QStringLiteral("First Clear the above entry...."));
        return;
    }
    // The line is copied before the boxes are filled, as takeBack removes it from the sheet.
    // Setting the code by setText does not run codeTyped, so the line's own count is not replaced
    // by a proposed one.
    if (row >= 0 && row < m_sheet.lines().size()) {
        const BarcodeSheet::Line line = m_sheet.takeBack(row);
        // The code as a number, as the list wrote it.
        txt_Code->setText(MasterDataRecords::leadingNumber(line.code));
        choose(dbc_Product, line.productId);
        txt_QtyUsed->setText(countText(line.labels));
        FillGrid();
    }
    txt_Code->setFocus();
}

// The sheet is emptied before the grid is drawn, as FillGrid shows whatever the sheet holds.
void frm_BarCodePrint::clearAll()
{
    m_sheet.clear();
    FillGrid();
}

// Asks for the print right again, apart from the button's own state, and then has m_sheet turn the
// lines into report rows. It stops without printing on a missing right, a refusal, no rows or a
// report that could not be made.
void frm_BarCodePrint::PrintBarcodeLabels()
{
    if (!m_rights.guard(this, RightsGate::Print)) return;
    BarcodeSheet::PrintOptions o;
    o.styleText = Cbo_Sheet->currentText();
    o.emptyLabels = txt_EmptyCounter->text();
    o.hideRate = Chk_HideRate->isChecked();
    const SettingsRecord &s = AppConfig::values();
    o.companyName = s.CompanyName;
    o.prefix = s.BarCode;
    BarcodeSheet::Print print;
    if (const std::optional<BarcodeSheet::Refusal> refused = m_sheet.labels(o, &print)) return refuse(*refused);
    // The symbol is stored before the report is made, so a report that reads the stored image gets
    // the one from this run.
    if (print.style.roll) BarcodeSheet::StoreBarcodeImage(print.lastSymbol);
    if (ReportRun::noData(print.rows->rowCount(), this)) return;
    ReportPtr report = ReportRun::create(print.style.method, this);
    if (!report) return;
    report->setTitle(QStringLiteral("Product Barcode Report"));
    report->setDataSource(print.rows);
    // Makes the report use the rows just set, not data saved along with its design.
    report->discardSavedData();
    // The formula numbers belong to the report's layout: for sheet style "33" the first takes the
    // value 1 and the company name moves to the second, while in the other styles the name is the
    // first.
    if (o.styleText == QLatin1String("33")) {
        report->setFormula(1, 1);
        report->setFormula(2, s.CompanyName);
    } else {
        report->setFormula(1, s.CompanyName);
    }
    if (chk_AutoPrint->isChecked()) ReportRun::printOut(report, this);
    else frm_ReportViewer::preview(report, this, 120);
}

bool frm_BarCodePrint::eventFilter(QObject *watched, QEvent *event)
{
    // The selection is queued because a mouse click that brings the focus is handled after FocusIn
    // and would place the cursor, undoing a selection made at once.
    if (event->type() == QEvent::FocusIn
        && (watched == txt_Code || watched == txt_QtyUsed || watched == txt_EmptyCounter))
        QMetaObject::invokeMethod(static_cast<QLineEdit *>(watched), &QLineEdit::selectAll, Qt::QueuedConnection);
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // A key may arrive at the box or at the line edit inside it, so both count. F1 opens the
        // search in either case; Enter opens it only while no product is chosen and otherwise
        // moves on.
        const bool inProduct = watched == dbc_Product || watched == dbc_Product->lineEdit();
        if (inProduct && (key->key() == Qt::Key_F1 || (isEnter(key) && !chosenKey(dbc_Product).isValid()))) {
            guarded([this] { pickProduct(); });
            return true;
        }
        if (inProduct && isEnter(key)) {
            MoveToNextControl(this, dbc_Product, 0);
            return true;
        }
        // The move comes before the add on purpose: AddLabelLine sets the focus itself, to the
        // code box after success or to the box at fault after a refusal. In the reverse order, the
        // move would carry the cursor away from there.
        if (watched == txt_QtyUsed && isEnter(key)) {
            MoveToNextControl(this, txt_QtyUsed, 0);
            AddLabelLine();
            return true;
        }
    }
    return ToolWindow::eventFilter(watched, event);
}
