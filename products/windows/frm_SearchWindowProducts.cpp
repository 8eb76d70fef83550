/*
 * Shows a finder that narrows a list through four linked boxes or a typed code, lists the matches
 * in a grid and reports the chosen key to the window that opened it. The boxes' keys are gathered
 * by choices(), passed to m_finder and come back as rows; a click, Enter or Space on a row leads
 * to ReturnSearchSelection, which stores the key and closes the window. The caller stays disabled
 * meanwhile. Closing enables it again and emits finished once, guarded by m_done, with gSelectedId
 * as it then stands, whether or not a row was picked.
 */
#include "frm_SearchWindowProducts.h"

#include "platform/db/DbError.h"
#include "platform/ui/MessageService.h"
#include "shell/CenterInMdi.h"
#include "shell/FormToolkit.h"
#include "shell/PickListLaunchers.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Climbs from the widget itself through its parents to the nearest work area; the result is null
// if there is none or if the start is null.
QMdiArea *workAreaOf(QWidget *w)
{
    for (; w; w = w->parentWidget())
        if (auto *area = qobject_cast<QMdiArea *>(w)) return area;
    return nullptr;
}

} // namespace

frm_SearchWindowProducts::frm_SearchWindowProducts(ProductSearchKind kind, QWidget *caller, QWidget *parent)
    : QWidget(parent), gCallingObject(caller), gSelectedSearchWindow(kind), m_finder(kind)
{
    setObjectName(QStringLiteral("frm_SearchWindowProducts"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(m_finder.caption());
    buildWindow();
    // The caller waits, disabled, until the finder has closed.
    if (gCallingObject) gCallingObject->setEnabled(false);
}

// Covers a finder destroyed without a close event, for example along with its parent: the caller
// must not stay disabled. After a normal close m_done is already set and nothing is sent twice.
frm_SearchWindowProducts::~frm_SearchWindowProducts()
{
    if (!m_done) {
        m_done = true;
        if (gCallingObject) gCallingObject->setEnabled(true);
        emit finished(gSelectedId);
    }
}

void frm_SearchWindowProducts::buildWindow()
{
    auto *outer = new QVBoxLayout(this);
    lbl_Caption = new QLabel(m_finder.caption(), this);
    lbl_Caption->setObjectName(QStringLiteral("lbl_Caption"));
    QFont heading(QStringLiteral("Arial"), 13, QFont::Bold);
    lbl_Caption->setFont(heading);
    outer->addWidget(lbl_Caption);

    auto *filters = new QFrame(this);
    filters->setFrameShape(QFrame::StyledPanel);
    auto *grid = new QGridLayout(filters);
    const QStringList labels = m_finder.boxLabels();
    auto box = [this](const char *name) {
        auto *b = new QComboBox(this);
        b->setObjectName(QLatin1String(name));
        b->setMinimumWidth(150);
        return b;
    };
    dbc_Group = box("dbc_Group");
    dbc_Category = box("dbc_Category");
    dbc_Unit = box("dbc_Unit");
    dbc_Product = box("dbc_Product");
    dbc_Product->setMinimumWidth(240);
    txt_PCode = new QLineEdit(this);
    txt_PCode->setObjectName(QStringLiteral("txt_PCode"));
    txt_PCode->setMaxLength(20);
    txt_PCode->setAlignment(Qt::AlignCenter);
    txt_PCode->setMaximumWidth(130);
    // The position in this list is the box number used by fillBox, boxChosen and choices(), and it
    // is passed to m_finder. Changing the order changes the meaning of each search; number 3, the
    // product, is also treated specially in fillBox.
    m_boxes = {dbc_Group, dbc_Category, dbc_Unit, dbc_Product};
    const char *labelNames[] = {"lbl_Group", "lbl_Category", "lbl_Unit", "lbl_Product"};
    // The first three labels stand over their own boxes; the fourth spans columns 3 and 4, over
    // both the code and the product. boxLabels() must therefore supply at least four texts.
    for (int i = 0; i < 4; ++i) {
        auto *l = new QLabel(labels.at(i), filters);
        l->setObjectName(QLatin1String(labelNames[i]));
        grid->addWidget(l, 0, i < 3 ? i : 3, 1, i < 3 ? 1 : 2);
    }
    grid->addWidget(dbc_Group, 1, 0);
    grid->addWidget(dbc_Category, 1, 1);
    grid->addWidget(dbc_Unit, 1, 2);
    grid->addWidget(txt_PCode, 1, 3);
    grid->addWidget(dbc_Product, 1, 4);
    cmd_Clear = new QPushButton(QStringLiteral("C&lear"), filters);
    cmd_Clear->setObjectName(QStringLiteral("cmd_Clear"));
    cmd_Show = new QPushButton(QStringLiteral("Sho&w"), filters);
    cmd_Show->setObjectName(QStringLiteral("cmd_Show"));
    Cmd_Cancel = new QPushButton(QStringLiteral("&Cancel"), filters);
    Cmd_Cancel->setObjectName(QStringLiteral("Cmd_Cancel"));
    for (QPushButton *b : {cmd_Clear, cmd_Show, Cmd_Cancel}) b->setAutoDefault(false);
    grid->addWidget(cmd_Clear, 1, 5);
    grid->addWidget(cmd_Show, 1, 6);
    grid->addWidget(Cmd_Cancel, 1, 7);
    outer->addWidget(filters);

    Grid = new QTableWidget(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    SetUpListGrid(Grid);
    SetGridColumns(Grid, m_finder.gridColumns());
    Grid->verticalHeader()->setMinimumSectionSize(TwipsToPixels(250, Grid));
    Grid->horizontalHeader()->setFixedHeight(TwipsToPixels(375, Grid));
    outer->addWidget(Grid, 1);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    outer->addWidget(StatusBar1);
    resize(TwipsToPixels(12405, this), TwipsToPixels(7050, this));

    // The focus order is not the order on screen: the code and the product come before the unit,
    // which stands to their left.
    setTabOrder(dbc_Group, dbc_Category);
    setTabOrder(dbc_Category, txt_PCode);
    setTabOrder(txt_PCode, dbc_Product);
    setTabOrder(dbc_Product, dbc_Unit);
    setTabOrder(dbc_Unit, cmd_Clear);
    setTabOrder(cmd_Clear, cmd_Show);
    setTabOrder(cmd_Show, Cmd_Cancel);
    setTabOrder(Cmd_Cancel, Grid);
    for (QWidget *w : {static_cast<QWidget *>(dbc_Group), static_cast<QWidget *>(dbc_Category),
                       static_cast<QWidget *>(dbc_Unit), static_cast<QWidget *>(txt_PCode),
                       static_cast<QWidget *>(dbc_Product), static_cast<QWidget *>(cmd_Clear),
                       static_cast<QWidget *>(cmd_Show), static_cast<QWidget *>(Cmd_Cancel),
                       static_cast<QWidget *>(Grid)})
        w->installEventFilter(this);

    // Only a choice the operator makes starts the cascade.
    for (int i = 0; i < 3; ++i)
        connect(m_boxes.at(i), &QComboBox::activated, this, [this, i] { boxChosen(i); });
    // Keeps the code in step with the product and drops results that no longer fit the choice. It
    // does not run while fillBox blocks the box's signals, so fillBox clears the code itself.
    connect(dbc_Product, &QComboBox::currentIndexChanged, this, [this] {
        ClearResults();
        m_programChange = true;
        txt_PCode->setText(m_finder.codeOfKey(dbc_Product->currentIndex() >= 0 ? dbc_Product->currentData() : QVariant()));
        m_programChange = false;
    });
    connect(txt_PCode, &QLineEdit::textEdited, this, [this](const QString &text) {
        if (m_programChange) return;
        try {
            const qint64 key = text.trimmed().isEmpty() ? 0 : m_finder.keyOfCode(text);
            const QSignalBlocker codeStays(txt_PCode);
            // An empty code, an unknown one, or one whose product is not in the list as currently
            // narrowed leaves no product selected, since findData answers -1 for a missing key.
            dbc_Product->setCurrentIndex(key ? dbc_Product->findData(key) : -1);
            // Needed beside the product box's own handler, which stays silent when the index does
            // not change, for instance from -1 to -1.
            ClearResults();
        } catch (const DbError &e) {
            MessageService::instance().critical(this, e.message());
        }
    });
    connect(cmd_Show, &QPushButton::clicked, this, [this] {
        RunSearch();
        // Moving to the grid also ends the phase in which Enter presses Show, so the next Enter
        // picks the current row.
        Grid->setFocus();
    });
    connect(cmd_Clear, &QPushButton::clicked, this, [this] {
        ClearResults();
        m_programChange = true;
        for (QComboBox *b : m_boxes) b->setCurrentIndex(-1);
        txt_PCode->clear();
        m_programChange = false;
        StatusBar1->showMessage(QStringLiteral("Ready..."));
    });
    connect(Cmd_Cancel, &QPushButton::clicked, this, &frm_SearchWindowProducts::closeWindow);
    connect(Grid, &QTableWidget::cellClicked, this, [this](int, int) { ReturnSearchSelection(); });
}

void frm_SearchWindowProducts::showInWorkArea()
{
    ShowInWorkArea(this, workAreaOf(gCallingObject), gCallingObject);
}

// Loads the boxes at the first showing only, so hiding and showing the window again keeps the
// choices. A database error stops the filling at that box, and the window still opens.
void frm_SearchWindowProducts::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_loaded) return;
    m_loaded = true;
    try {
        for (int i = 0; i < 4; ++i) fillBox(i);
    } catch (const DbError &e) {
        MessageService::instance().critical(this, e.message());
    }
    StatusBar1->showMessage(QStringLiteral("Ready"));
    // Queued so that the focus is set once the showing has been dealt with.
    QTimer::singleShot(0, dbc_Group, qOverload<>(&QWidget::setFocus));
}

void frm_SearchWindowProducts::fillBox(int box)
{
    QComboBox *b = m_boxes.at(box);
    m_programChange = true;
    const QSignalBlocker quiet(b);
    // Emptied before choices() is read below, so the box's own former choice does not restrict its
    // new rows; the choices of the other boxes do go into the request.
    b->clear();
    for (const ProductLookupRow &r : m_finder.boxRows(box, choices())) b->addItem(r.title, r.key.toLongLong());
    // A combo box selects its first item when one is added to an empty list; this takes that
    // selection back so that nothing counts as chosen.
    b->setCurrentIndex(-1);
    m_programChange = false;
    if (box == 3) {
        const QSignalBlocker codeQuiet(txt_PCode);
        txt_PCode->clear();
    }
}

// Gives one entry per box in the order of m_boxes, with a null value where nothing is chosen: a
// group with key 4 alone gives 4, null, null, null.
QVariantList frm_SearchWindowProducts::choices() const
{
    QVariantList c;
    for (QComboBox *b : m_boxes) c << (b->currentIndex() >= 0 ? b->currentData() : QVariant());
    return c;
}

void frm_SearchWindowProducts::boxChosen(int box)
{
    ClearResults();
    try {
        // Each box narrows the ones after it.
        for (int later = box + 1; later < 4; ++later) {
            m_programChange = true;
            const QSignalBlocker quiet(m_boxes.at(later));
            m_boxes.at(later)->setCurrentIndex(-1);
            m_programChange = false;
        }
        for (int later = box + 1; later < 4; ++later) fillBox(later);
    } catch (const DbError &e) {
        MessageService::instance().critical(this, e.message());
    }
}

void frm_SearchWindowProducts::ClearResults()
{
    Grid->setRowCount(0);
}

void frm_SearchWindowProducts::RunSearch()
{
    QList<QStringList> rows;
    try {
        // The search runs before the old rows are removed, so a failed one leaves the previous
        // results on view.
        rows = m_finder.search(choices());
    } catch (const DbError &e) {
        MessageService::instance().critical(this, e.message());
        return;
    }
    ClearResults();
    StatusBar1->showMessage(QString::number(rows.size()) + QStringLiteral(" Items Found."));
    if (rows.isEmpty()) {
        MessageService::instance().inform(this, QStringLiteral("No Data Found...."));
        return;
    }
    Grid->setRowCount(int(rows.size()));
    // Each row must bring at least seven texts. ReturnSearchSelection reads keys from columns 0, 3
    // and 5, so the column order here and there has to stay the same.
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < 7; ++c) {
            auto *item = new QTableWidgetItem(rows.at(r).at(c));
            if (c == 1) item->setTextAlignment(Qt::AlignCenter);
            Grid->setItem(r, c, item);
        }
    // Makes the first row current, so that Enter or Space in the grid returns it without a further
    // step.
    Grid->setCurrentCell(0, 1);
}

void frm_SearchWindowProducts::ReturnSearchSelection()
{
    const int row = Grid->currentRow();
    // With no current row, as after ClearResults, nothing is returned and the window stays open.
    if (row < 0 || row >= Grid->rowCount() || !Grid->item(row, 0)) return;
    gSelectedId = Grid->item(row, 0)->text().toLongLong();
    // A missing cell or a text that is not a number gives 0.
    auto keyAt = [this, row](int column) { return Grid->item(row, column) ? Grid->item(row, column)->text().toLongLong() : 0; };
    // Written into the window that opened the finder, whichever that is.
    emit classificationPicked(keyAt(5), keyAt(3));
    // Closing comes last because it sends finished with gSelectedId, which must be set by then;
    // the receiver thus gets classificationPicked before finished.
    closeWindow();
}

// Lets the operator pick from a separate list, of products or of parties according to the finder's
// kind. An empty answer, or a key not in the box as currently narrowed, clears the product choice.
void frm_SearchWindowProducts::pickProduct()
{
    const QVariant key = m_finder.searchesProducts()
                             ? SearchProductByTitle(QString(), QString())
                             : SearchPartyByTitle(m_finder.kind() == ProductSearchKind::Customers ? QStringLiteral("0,2")
                                                                                                   : QStringLiteral("0,1"),
                                                  QString());
    dbc_Product->setCurrentIndex(key.isValid() && !key.isNull() ? dbc_Product->findData(key.toLongLong()) : -1);
}

QString frm_SearchWindowProducts::statusText() const
{
    return StatusBar1->currentMessage();
}

// Gives the keys their meaning for the watched controls. The order of the checks matters: Escape
// and F1 come first, then a focused button, then Show as the default, and last what Enter does in
// each control.
bool frm_SearchWindowProducts::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn && watched == Grid) {
        // From the first visit of the grid on, Enter no longer presses Show.
        m_showIsDefault = false;
    } else if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (key->key() == Qt::Key_Escape) {
            closeWindow();
            return true;
        }
        if (watched == dbc_Product && key->key() == Qt::Key_F1) {
            pickProduct();
            return true;
        }
        // Other keys go on to the control untouched; Space counts as a choice in the grid alone,
        // so it still works normally on buttons and in boxes.
        if (!enter && !(watched == Grid && key->key() == Qt::Key_Space)) return false;
        // Until the grid has had the focus, Enter presses Show even from Clear or Cancel;
        // afterwards it presses the button it is on.
        if (auto *button = qobject_cast<QPushButton *>(watched); button && enter && !m_showIsDefault) {
            button->click();
            return true;
        }
        if (m_showIsDefault) {
            cmd_Show->click();
            return true;
        }
        if (watched == Grid) {
            ReturnSearchSelection();
            return true;
        }
        // With a product found for the code, Enter goes on to the Show button; without one it goes
        // to the product box.
        if (watched == txt_PCode) {
            if (dbc_Product->currentIndex() < 0) dbc_Product->setFocus();
            else cmd_Show->setFocus();
            return true;
        }
        // Enter on an empty product box offers the pick list first and then moves on, whether or
        // not something was picked.
        if (watched == dbc_Product && dbc_Product->currentIndex() < 0) pickProduct();
        MoveToNextControl(this, static_cast<QWidget *>(watched), 0);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void frm_SearchWindowProducts::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
    if (!m_done) {
        m_done = true;
        // The caller is enabled before the signal goes out, so a receiver can give it the focus at
        // once.
        if (gCallingObject) gCallingObject->setEnabled(true);
        emit finished(gSelectedId);
    }
}

void frm_SearchWindowProducts::closeWindow()
{
    // Inside a work area the surrounding subwindow is closed, and it closes this widget with it,
    // so closeEvent runs either way.
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget())) sub->close();
    else close();
}
