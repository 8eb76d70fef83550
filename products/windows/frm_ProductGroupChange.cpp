/*
 * Moves one product to a chosen group and category and sets its brand, after the operator
 * confirms. Each activation reloads the lists; the group narrows the category list, while the code
 * box and the product box set each other and both bring up the product's brand. The handlers work
 * on the key chosen in a box rather than its text, and m_filling mutes the group handler while
 * lists are replaced. The transfer reads those keys, refuses missing ones, asks, and runs the
 * shift with the buttons and main window locked.
 */
#include "frm_ProductGroupChange.h"

#include "products/ProductGroupShift.h"
#include "products/ProductTools.h"

#include "accounts/windows/AccountsWindowKit.h"
#include "platform/db/DbError.h"
#include "platform/ui/MessageService.h"
#include "shell/PickListLaunchers.h"
#include "shell/ScalarLookups.h"

#include <QComboBox>
#include <QCompleter>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Buttons and main window off while the shift runs, on again however it ends.
class ShiftLock
{
public:
    // m_main is built before this body runs and destroyed after the destructor's body, so the main
    // window is locked first and released last, around the switching of the buttons.
    ShiftLock(QPushButton *a, QPushButton *b) : m_a(a), m_b(b)
    {
        m_a->setEnabled(false);
        m_b->setEnabled(false);
    }
    // Both buttons come back on without regard to the rights, so the caller has to apply the Edit
    // right to Transfer again once the lock is gone.
    ~ShiftLock()
    {
        m_a->setEnabled(true);
        m_b->setEnabled(true);
    }

private:
    QPushButton *m_a;
    QPushButton *m_b;
    AccountsWindowKit::MainWindowLock m_main;
};

} // namespace

frm_ProductGroupChange::frm_ProductGroupChange(QWidget *parent)
    : ToolWindow(QStringLiteral("frm_ProductGroupChange"), QStringLiteral(" Product Group Category Shifting"),
                 QStringLiteral("Product Group Category Shifting"), parent),
      m_rights(QStringLiteral("mnuProductGroupCategoryShifting"))
{
    setAttribute(Qt::WA_DeleteOnClose);
    auto *grid = new QGridLayout(body());
    dbc_Group = addSelectionBox(QStringLiteral("dbc_Group"));
    dbc_Category = addSelectionBox(QStringLiteral("dbc_Category"));
    txt_PCode = new QLineEdit(body());
    txt_PCode->setObjectName(QStringLiteral("txt_PCode"));
    txt_PCode->setMaxLength(20);
    txt_PCode->setAlignment(Qt::AlignCenter);
    txt_PCode->setFixedWidth(130);
    txt_PCode->installEventFilter(this);
    dbc_Product = addSelectionBox(QStringLiteral("dbc_Product"));
    dbc_Product->setMinimumWidth(320);
    // The brand box lists the known brands and takes a new one as typed.
    dbc_Brand = new QComboBox(body());
    dbc_Brand->setObjectName(QStringLiteral("dbc_Brand"));
    // Has to come before the next lines: line edit and completer do not exist on a box that is not
    // editable.
    dbc_Brand->setEditable(true);
    dbc_Brand->setInsertPolicy(QComboBox::NoInsert);
    dbc_Brand->completer()->setCaseSensitivity(Qt::CaseInsensitive);
    dbc_Brand->installEventFilter(this);
    dbc_Brand->lineEdit()->installEventFilter(this);
    cmd_Transfer = new QPushButton(QStringLiteral("&Transfer Data"), body());
    cmd_Transfer->setObjectName(QStringLiteral("cmd_Transfer"));
    cmd_Close = new QPushButton(QStringLiteral("&Close"), body());
    cmd_Close->setObjectName(QStringLiteral("cmd_Close"));
    // Enter on a button presses it, as the code box's Enter leads to Transfer.
    cmd_Transfer->setAutoDefault(true);
    cmd_Close->setAutoDefault(true);

    grid->addWidget(new QLabel(QStringLiteral("Group :"), body()), 0, 0, Qt::AlignRight);
    grid->addWidget(dbc_Group, 0, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Category :"), body()), 1, 0, Qt::AlignRight);
    grid->addWidget(dbc_Category, 1, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Product :"), body()), 2, 0, Qt::AlignRight);
    grid->addWidget(txt_PCode, 2, 1);
    grid->addWidget(dbc_Product, 2, 2);
    grid->addWidget(new QLabel(QStringLiteral("Brand :"), body()), 3, 0, Qt::AlignRight);
    grid->addWidget(dbc_Brand, 3, 1, 1, 2);
    grid->addWidget(cmd_Transfer, 0, 3, 2, 1);
    grid->addWidget(cmd_Close, 2, 3, 2, 1);
    const QList<QWidget *> order{dbc_Group, dbc_Category, txt_PCode, dbc_Product, dbc_Brand, cmd_Transfer, cmd_Close};
    // setTabOrder() links two widgets at a time, so the chain is built from neighbouring pairs:
    // group to category first, then category to code, up to Transfer to Close.
    for (qsizetype i = 1; i < order.size(); ++i) setTabOrder(order.at(i - 1), order.at(i));

    // textChanged also fires when code changes the text, which is why groupChanged() checks
    // m_filling. The product and code boxes use activated and textEdited, raised by the operator
    // alone, so they can set each other without calling back and forth.
    connect(dbc_Group->lineEdit(), &QLineEdit::textChanged, this, [this] { groupChanged(); });
    connect(dbc_Product, &QComboBox::activated, this, [this] { productChosen(); });
    connect(dbc_Product->lineEdit(), &QLineEdit::textEdited, this, [this] { productChosen(); });
    connect(txt_PCode, &QLineEdit::textEdited, this, &frm_ProductGroupChange::codeTyped);
    connect(cmd_Transfer, &QPushButton::clicked, this, &frm_ProductGroupChange::ShiftProductGroup);
    connect(cmd_Close, &QPushButton::clicked, this, &ToolWindow::closeWindow);
    m_rights.enable(cmd_Transfer, RightsGate::Edit);
    resize(sizeHint().expandedTo(QSize(640, 0)));
}

void frm_ProductGroupChange::activated(bool)
{
    // Every activation: another window may have closed the session or
    // deleted the last product meanwhile, or added groups and brands.
    if (!standsOn(ProductTools::missingPrecondition)) return;
    guarded([this] { RefreshShiftLists(); });
    if (dbc_Group->isEnabled()) dbc_Group->setFocus();
}

// Groups come before categories, because the category list is read for the group chosen at that
// moment.
void frm_ProductGroupChange::RefreshShiftLists()
{
    FillGroupAndBrandLists();
    FillCategoryList();
    PopulateProducts();
    setStatus(QStringLiteral("Products Data Shifting..."));
}

void frm_ProductGroupChange::FillGroupAndBrandLists()
{
    m_filling = true;
    fillBox(dbc_Group, ProductGroupShift::groups());
    // Forgets the last group seen, so that the next one chosen counts as a change and its
    // categories are loaded.
    m_group = QVariant();
    const QSignalBlocker quiet(dbc_Brand);
    // The typed brand is kept across the refill: adding items to an empty box selects the first
    // one, setCurrentIndex(-1) takes that away again, and setEditText() puts the operator's text
    // back.
    const QString brand = dbc_Brand->currentText();
    dbc_Brand->clear();
    dbc_Brand->addItems(ProductGroupShift::brands());
    dbc_Brand->setCurrentIndex(-1);
    dbc_Brand->setEditText(brand);
    m_filling = false;
}

void frm_ProductGroupChange::FillCategoryList()
{
    m_filling = true;
    fillBox(dbc_Category, ProductGroupShift::categories(chosenKey(dbc_Group)));
    m_filling = false;
}

void frm_ProductGroupChange::PopulateProducts()
{
    m_filling = true;
    fillBox(dbc_Product, ProductGroupShift::products());
    m_filling = false;
}

// Runs for each letter typed in the group box. The categories are read again only when the key
// behind the text differs from m_group, so letters that choose nothing new cost no query.
void frm_ProductGroupChange::groupChanged()
{
    if (m_filling) return;
    const QVariant key = chosenKey(dbc_Group);
    if (sameKey(key, m_group)) return;
    m_group = key;
    guarded([this] { FillCategoryList(); });
}

void frm_ProductGroupChange::showBrandOf(const QVariant &product)
{
    dbc_Brand->setEditText(GetProductBrand(product.isValid() ? product.toInt() : 0));
}

void frm_ProductGroupChange::productChosen()
{
    const QVariant product = chosenKey(dbc_Product);
    guarded([this, &product] {
        txt_PCode->setText(product.isValid() ? GetProductCode(product.toInt()) : QString());
        showBrandOf(product);
    });
}

void frm_ProductGroupChange::codeTyped(const QString &text)
{
    if (text.isEmpty()) {
        choose(dbc_Product, QVariant());
        dbc_Brand->setEditText(QStringLiteral("My Company"));
        return;
    }
    // The code is read as a number: "0012" looks up "12".
    const QString number = ProductTools::plainNumber(text);
    // Rewriting the box raises no textEdited, so the handler does not run a second time for the
    // changed code.
    if (number != text) txt_PCode->setText(number);
    guarded([this, &number] {
        const int id = GetProductID(number);
        // An id of 0 or less means no such code: the product choice is dropped, which later makes
        // the transfer refuse.
        choose(dbc_Product, id > 0 ? QVariant(id) : QVariant());
        showBrandOf(chosenKey(dbc_Product));
    });
}

void frm_ProductGroupChange::ShiftProductGroup()
{
    MessageService &m = MessageService::instance();
    if (!m_rights.guard(this, RightsGate::Edit)) return;
    // The keys are taken once, before any dialog, and these same values go to the shift after the
    // operator agrees.
    const QVariant group = chosenKey(dbc_Group), category = chosenKey(dbc_Category), product = chosenKey(dbc_Product);
    const auto refuse = [&](const QString &text, QWidget *focus) {
        m.critical(this, text);
        focus->setFocus();
    };
    if (!group.isValid()) return refuse(QStringLiteral("Pleases Select a Valid Group Title..."), dbc_Group);
    if (!category.isValid()) return refuse(QStringLiteral("Pleases Select a Valid Category Title..."), dbc_Category);
    if (!product.isValid())
        return refuse(QStringLiteral("Pleases Select A Valid Product To Shifts Its Group And Category."), dbc_Product);
    const QString brand = dbc_Brand->currentText().trimmed();
    if (brand.isEmpty()) {
        m.inform(this, QStringLiteral(" Please Enter The Brand Title "), QStringLiteral("Save Validation"));
        if (dbc_Brand->isEnabled()) dbc_Brand->setFocus();
        return;
    }
    // No is the default button, so a stray Enter leaves the product where it is.
    if (m.show(this,
               QStringLiteral("Are You Sure..... You Want to Change The All Transaction Of Given Product in Selected "
                              "Group And Category..."),
               {}, MessageService::Icon::Question, QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        != QMessageBox::Yes)
        return;

    // Outcome and error text are only recorded inside the block, so that the messages appear after
    // the lock has been released.
    bool shifted = false;
    QString failure;
    {
        // The buttons and the main window come back on however the shift ends.
        ShiftLock lock(cmd_Transfer, cmd_Close);
        try {
            shifted = ProductGroupShift::shift(product.toLongLong(), group.toLongLong(), category.toLongLong(), brand);
        } catch (const DbError &e) {
            failure = e.message();
        }
    }
    m_rights.enable(cmd_Transfer, RightsGate::Edit);
    if (!failure.isEmpty()) {
        m.critical(this, QStringLiteral("The product could not be shifted; nothing was changed.\n") + failure);
        return;
    }
    if (!shifted) {
        m.critical(this, QStringLiteral("The product is no longer in the books; nothing was changed."));
        guarded([this] { RefreshShiftLists(); });
        return;
    }
    m.show(this, ProductGroupShift::confirmation(txt_PCode->text(), dbc_Product->currentText()),
           QStringLiteral("Shifting Data Confirmation"), MessageService::Icon::Information, QMessageBox::Ok,
           QMessageBox::Ok);
    if (dbc_Product->isEnabled()) dbc_Product->setFocus();
}

bool frm_ProductGroupChange::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // A code that found a product leads straight to Transfer, any other to the product box.
        // Returning true keeps the key from going further.
        if (watched == txt_PCode && isEnter(key)) {
            if (chosenKey(dbc_Product).isValid()) cmd_Transfer->setFocus();
            else dbc_Product->setFocus();
            return true;
        }
        const bool inProduct = watched == dbc_Product || watched == dbc_Product->lineEdit();
        // F1 opens the search at any time, Enter only while no product is chosen; otherwise Enter
        // goes on to the base class.
        if (inProduct && (key->key() == Qt::Key_F1 || (isEnter(key) && !chosenKey(dbc_Product).isValid()))) {
            guarded([this] {
                const QVariant picked = SearchProductByTitle(QString(), QString());
                if (picked.isValid() && !picked.toString().isEmpty()) {
                    choose(dbc_Product, picked.toLongLong());
                    // Choosing from here raises neither activated nor textEdited, so code and
                    // brand are brought up by a direct call.
                    productChosen();
                }
            });
            return true;
        }
        const bool inBrand = watched == dbc_Brand || watched == dbc_Brand->lineEdit();
        // Enter opens the brand search only on a blank box, so a newly typed brand is left as it
        // is.
        if (inBrand && (key->key() == Qt::Key_F1 || (isEnter(key) && dbc_Brand->currentText().trimmed().isEmpty()))) {
            guarded([this] {
                const QVariant brand = SearchBrand();
                if (brand.isValid() && !brand.toString().isEmpty()) dbc_Brand->setEditText(brand.toString());
            });
            return true;
        }
    }
    return ToolWindow::eventFilter(watched, event);
}
