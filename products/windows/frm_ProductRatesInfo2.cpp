/*
 * Runs the one-product window for prices and stock: it finds a product by code or title, shows its
 * stored values and current stock, and hands the edited entries to ProductStockAdjustment.
 * Whichever way a product is chosen, the change of the product box's text leads to productChanged,
 * which loads the stock and the rates once per new key. m_product remembers the key last acted on
 * and m_filling silences that path while the box is refilled or cleared. SaveRatesAndAdjustStock
 * passes the entries on as typed, puts the focus on the box of a refused value, and after a
 * success refills the list and clears the window.
 */
#include "frm_ProductRatesInfo2.h"

#include "products/ProductTools.h"

#include "accounts/windows/AccountsWindowKit.h"
#include "masterdata/MasterDataRecords.h"
#include "platform/db/DbError.h"
#include "platform/ui/MessageService.h"
#include "shell/AmountBox.h"
#include "shell/DateBox.h"
#include "shell/EnterAsTab.h"
#include "shell/FormToolkit.h"
#include "shell/PickListLaunchers.h"
#include "shell/ScalarLookups.h"
#include "shell/TextBoxRules.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString stockText(const Money &m) { return MasterDataRecords::numberText(m.toVariant()); }

// Builds the look shared by the stock as it is (red) and the stock after the adjustment (blue).
// The caption "Stock" is a placeholder that stays until a product is shown or the window is
// cleared.
QLabel *stockLabel(const char *name, const QColor &colour, QWidget *parent)
{
    auto *l = new QLabel(QStringLiteral("Stock"), parent);
    l->setObjectName(QLatin1String(name));
    QFont f = l->font();
    f.setPointSize(24);
    f.setBold(true);
    f.setUnderline(true);
    l->setFont(f);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, colour);
    l->setPalette(p);
    l->setAlignment(Qt::AlignCenter);
    // Room for a figure of the stock, not more: the window fits a 1024×768 screen.
    l->setMinimumWidth(120);
    return l;
}

} // namespace

frm_ProductRatesInfo2::frm_ProductRatesInfo2(QWidget *parent)
    : ToolWindow(QStringLiteral("frm_ProductRatesInfo2"), QStringLiteral(" Products Purchase Sales Rate And Stock Adjustment "),
                 QStringLiteral("Product Rates And Stocks Updation Informations"), parent),
      m_rights(QStringLiteral("mnuProductRatesInfo2"))
{
    setAttribute(Qt::WA_DeleteOnClose);
    auto *page = new QVBoxLayout(body());
    page->setContentsMargins(0, 0, 0, 0);
    auto *form = new QGridLayout;
    page->addLayout(form);

    QFont entryFont = font();
    entryFont.setPointSizeF(13.5);
    entryFont.setBold(true);
    // Gives an entry box its name, length limit, font and colour. It returns the box as a plain
    // QLineEdit, so callers that passed in an AmountBox cast the result back; the cast holds
    // because it is the very object they created.
    const auto dress = [&entryFont](QLineEdit *box, const char *name, int maxLength) {
        box->setObjectName(QLatin1String(name));
        // A stored price of more figures than the box takes typed (21428.5714)
        // is shown and written back whole.
        TextBoxRules::setLimit(box, maxLength);
        box->setFont(entryFont);
        // Room for a code of thirteen figures; the four columns fit a 1024×768 screen.
        box->setMaximumWidth(150);
        QPalette p = box->palette();
        p.setColor(QPalette::Base, QColor(0xC0, 0xFF, 0xC0));
        box->setPalette(p);
        return box;
    };
    txt_ProductCode = dress(new QLineEdit(body()), "txt_ProductCode", 20);
    txt_ProductCode->setAlignment(Qt::AlignCenter);
    txt_ProductCodeOld = dress(new QLineEdit(body()), "txt_ProductCodeOld", 20);
    txt_ProductCodeOld->setAlignment(Qt::AlignCenter);
    lbl_StockQty = stockLabel("lbl_StockQty", Qt::red, body());
    dbc_Product = addSelectionBox(QStringLiteral("dbc_Product"));
    dbc_Product->setFont(entryFont);
    txt_UnitPrice = static_cast<AmountBox *>(dress(new AmountBox(NumberRole::Rate, body()), "txt_UnitPrice", 9));
    txt_UnitPrice2 = dress(new QLineEdit(body()), "txt_UnitPrice2", 9);
    txt_SPrice = static_cast<AmountBox *>(dress(new AmountBox(NumberRole::Rate, body()), "txt_SPrice", 9));
    txt_SPrice2 = static_cast<AmountBox *>(dress(new AmountBox(NumberRole::Rate, body()), "txt_SPrice2", 9));
    txt_Stock = dress(new QLineEdit(body()), "txt_Stock", 9);
    lbl_NewStock = stockLabel("lbl_NewStock", Qt::blue, body());
    txt_ReOrder = static_cast<AmountBox *>(dress(new AmountBox(NumberRole::Quantity, body()), "txt_ReOrder", 9));
    dtp_ExpDate = new DateBox(body());
    dtp_ExpDate->setObjectName(QStringLiteral("dtp_ExpDate"));
    // The date starts out empty, and a null date stands for no expiry throughout this window.
    dtp_ExpDate->setEmptyAllowed(true);
    dtp_ExpDate->setValue(QDate());
    dtp_ExpDate->setFont(entryFont);

    const auto label = [this](const QString &text) { return new QLabel(text, body()); };
    // Four rows: the codes and the stock; the product; the purchase rates,
    // the quantity and the stock after it; the sale rates, re-order level and expiry.
    form->addWidget(label(QStringLiteral("Product Code :")), 0, 0, Qt::AlignRight);
    form->addWidget(txt_ProductCode, 0, 1);
    form->addWidget(label(QStringLiteral("Product Code Old :")), 0, 2, Qt::AlignRight);
    form->addWidget(txt_ProductCodeOld, 0, 3);
    form->addWidget(lbl_StockQty, 0, 4, 1, 4);
    form->addWidget(label(QStringLiteral("Product Name :")), 1, 0, Qt::AlignRight);
    form->addWidget(dbc_Product, 1, 1, 1, 7);
    form->addWidget(label(QStringLiteral("Puchase Rate :")), 2, 0, Qt::AlignRight);
    form->addWidget(txt_UnitPrice, 2, 1);
    form->addWidget(label(QStringLiteral("Purchase Rate 2 :")), 2, 2, Qt::AlignRight);
    form->addWidget(txt_UnitPrice2, 2, 3);
    auto *stockCaption = label(QStringLiteral("Stoc&k :"));
    stockCaption->setBuddy(txt_Stock);
    form->addWidget(stockCaption, 2, 4, Qt::AlignRight);
    form->addWidget(txt_Stock, 2, 5);
    form->addWidget(lbl_NewStock, 2, 6, 1, 2);
    form->addWidget(label(QStringLiteral("Sale Rate C :")), 3, 0, Qt::AlignRight);
    form->addWidget(txt_SPrice, 3, 1);
    form->addWidget(label(QStringLiteral("Sale Rate A :")), 3, 2, Qt::AlignRight);
    form->addWidget(txt_SPrice2, 3, 3);
    form->addWidget(label(QStringLiteral("ReOrder Level :")), 3, 4, Qt::AlignRight);
    form->addWidget(txt_ReOrder, 3, 5);
    form->addWidget(label(QStringLiteral("Exp. Date")), 3, 6, Qt::AlignRight);
    form->addWidget(dtp_ExpDate, 3, 7);

    Cmd_Update = new QPushButton(QStringLiteral("&Stock Update"), body());
    Cmd_Update->setObjectName(QStringLiteral("Cmd_Update"));
    cmd_Close = new QPushButton(QStringLiteral("&Close"), body());
    cmd_Close->setObjectName(QStringLiteral("cmd_Close"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Cmd_Update);
    buttons->addWidget(cmd_Close);
    page->addLayout(buttons);

    // The focus order differs from the layout: both sale rates come before the stock quantity,
    // although the quantity stands in the row above them. The loop links neighbours in pairs, so a
    // new box needs only its place in this list to join both the tab chain and the event filter.
    const QList<QWidget *> order{txt_ProductCode, txt_ProductCodeOld, dbc_Product, txt_UnitPrice, txt_UnitPrice2,
                                 txt_SPrice,      txt_SPrice2,        txt_Stock,   txt_ReOrder,   dtp_ExpDate,
                                 Cmd_Update,      cmd_Close};
    for (qsizetype i = 1; i < order.size(); ++i) setTabOrder(order.at(i - 1), order.at(i));
    EnterAsTab *enter = EnterAsTab::install(this);
    // Enter in these three boxes does not simply go to the next one: eventFilter decides the
    // target by whether a product is chosen, so the general Enter-as-Tab handling must leave them
    // alone.
    for (QWidget *w : {static_cast<QWidget *>(txt_ProductCode), static_cast<QWidget *>(txt_ProductCodeOld),
                       static_cast<QWidget *>(dbc_Product)})
        enter->exempt(w);
    for (QWidget *w : order) w->installEventFilter(this);

    // Listening to the text catches choices made by the operator and by choose() alike. It also
    // fires for each letter typed, which is why productChanged compares keys before it loads.
    connect(dbc_Product->lineEdit(), &QLineEdit::textChanged, this, [this] { productChanged(); });
    // textEdited is emitted for typing but not for setText, so the code that ShowProductRates
    // writes into the box does not start another lookup.
    connect(txt_ProductCode, &QLineEdit::textEdited, this, &frm_ProductRatesInfo2::codeTyped);
    // While a pack price is typed the second price follows it.
    connect(txt_UnitPrice, &QLineEdit::textEdited, txt_UnitPrice2, &QLineEdit::setText);
    // Because textEdited ignores setText, loading a product does not copy the first price over a
    // different stored second price; only typing in the first box does.
    connect(txt_SPrice, &QLineEdit::textEdited, txt_SPrice2, &QLineEdit::setText);
    connect(txt_Stock, &QLineEdit::textEdited, this, &frm_ProductRatesInfo2::showNewStock);
    connect(dtp_ExpDate, &DateBox::valueEdited, this, [this] { m_expiryGiven = true; });
    connect(Cmd_Update, &QPushButton::clicked, this, &frm_ProductRatesInfo2::SaveRatesAndAdjustStock);
    connect(cmd_Close, &QPushButton::clicked, this, &ToolWindow::closeWindow);
    m_rights.enable(Cmd_Update, RightsGate::Edit);
    resize(sizeHint());
}

void frm_ProductRatesInfo2::activated(bool first)
{
    // The list is filled on the first activation alone; later ones just return the focus to the
    // code. If the precondition fails, the method leaves before filling anything.
    if (first) {
        if (!standsOn(ProductTools::missingPrecondition)) return;
        guarded([this] { PopulateProducts(); });
        setStatus(QStringLiteral("Products Purchase Sales Rates Updation Information..."));
    }
    if (txt_ProductCode->isEnabled()) txt_ProductCode->setFocus();
}

void frm_ProductRatesInfo2::PopulateProducts()
{
    // Refilling changes the box's text, and without the flag productChanged would act on those
    // passing values. Forgetting m_product afterwards makes the next choice load afresh, even if
    // it is the same product as before.
    m_filling = true;
    fillBox(dbc_Product, ProductStockAdjustment::products());
    m_filling = false;
    m_product = QVariant();
}

void frm_ProductRatesInfo2::codeTyped(const QString &text)
{
    // An emptied code clears the whole window, including prices and quantity already typed, and
    // not just the product choice.
    if (text.isEmpty()) {
        ClearProductRates();
        return;
    }
    guarded([this, &text] {
        const int id = GetProductID(text.trimmed());
        // An id of 0 or less means no such product and deselects the box. While a code is typed,
        // its beginnings may match nothing or another product, so the choice can change with each
        // figure; productChanged then follows through the box's text.
        choose(dbc_Product, id > 0 ? QVariant(id) : QVariant());
    });
}

void frm_ProductRatesInfo2::productChanged()
{
    if (m_filling) return;
    const QVariant key = chosenKey(dbc_Product);
    if (sameKey(key, m_product)) return;
    // The key is noted before the lookup, so a failing lookup is not repeated at each further
    // change of text that leaves the same key.
    m_product = key;
    // Zeroed first, so that a failed lookup cannot leave the previous product's stock as the base
    // of the new figure.
    m_currentStock = Money();
    if (key.isValid()) {
        guarded([this, &key] {
            m_currentStock = ProductStockAdjustment::currentStock(key.toLongLong());
            lbl_StockQty->setText(stockText(m_currentStock));
            ShowProductRates();
        });
    } else {
        lbl_StockQty->clear();
    }
    // A quantity already typed stays when the product changes, so the resulting stock has to be
    // worked out again on the new base.
    showNewStock();
}

// Adds the signed quantity to the stock last loaded: with 10 in stock, "-3" shows 7 and "5" shows
// 15. This is a preview and writes nothing.
void frm_ProductRatesInfo2::showNewStock()
{
    lbl_NewStock->setText(stockText(m_currentStock + ProductStockAdjustment::quantityOf(txt_Stock->text())));
}

void frm_ProductRatesInfo2::ShowProductRates()
{
    const QVariant key = chosenKey(dbc_Product);
    if (!key.isValid()) return;
    const std::optional<AdjustmentShown> s = ProductStockAdjustment::show(key.toLongLong());
    // A product that yields no record leaves the boxes as they are.
    if (!s) return;
    // The box being typed in keeps what is typed.
    if (!txt_ProductCode->hasFocus()) txt_ProductCode->setText(s->code);
    txt_ProductCodeOld->setText(s->codeOld);
    txt_UnitPrice->setText(s->unitPrice);
    txt_UnitPrice2->setText(s->unitPrice2);
    txt_SPrice->setText(s->salePrice);
    txt_SPrice2->setText(s->salePrice2);
    txt_ReOrder->setText(s->reOrder);
    // No expiry recorded shows none: a date is stored only when one is given.
    dtp_ExpDate->setValue(s->expDate);
    // Reset after the date is set, so that showing a stored date does not count as the operator
    // giving one.
    m_expiryGiven = false;
    setStatus(QStringLiteral("Total Records Found....1"));
}

void frm_ProductRatesInfo2::ClearProductRates()
{
    // choose() below changes the product box's text; with the flag up, productChanged does not run
    // in the middle of the clearing and write a figure back into the new-stock label.
    m_filling = true;
    for (QLineEdit *box : {txt_ProductCode, txt_ProductCodeOld, static_cast<QLineEdit *>(txt_UnitPrice), txt_UnitPrice2,
                           static_cast<QLineEdit *>(txt_SPrice), static_cast<QLineEdit *>(txt_SPrice2),
                           static_cast<QLineEdit *>(txt_ReOrder), txt_Stock})
        box->clear();
    choose(dbc_Product, QVariant());
    m_filling = false;
    // Without this, choosing the same product again would look like no change to productChanged,
    // and its rates would not be shown.
    m_product = QVariant();
    m_currentStock = Money();
    lbl_StockQty->clear();
    lbl_NewStock->clear();
    dtp_ExpDate->setValue(QDate());
    m_expiryGiven = false;
    if (txt_ProductCode->isEnabled()) txt_ProductCode->setFocus();
}

void frm_ProductRatesInfo2::SaveRatesAndAdjustStock()
{
    MessageService &m = MessageService::instance();
    // The right is asked for here too, not just when the button is enabled, because this public
    // method can be called without the button.
    if (!m_rights.guard(this, RightsGate::Edit)) return;
    const QVariant product = chosenKey(dbc_Product);
    if (!product.isValid()) {
        m.inform(this, QStringLiteral("Sorry, No Data Found to update..."));
        txt_ProductCode->setFocus();
        return;
    }
    if (m.show(this, QStringLiteral("Are you sure you want to update selected Products Rates information..."), {},
               MessageService::Icon::Information, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes)
        != QMessageBox::Yes) {
        txt_ProductCode->setFocus();
        return;
    }
    AdjustmentEntry e;
    // The texts go over unconverted; save() judges them and answers with a refusal that names the
    // field, so this window holds no price rules of its own.
    e.code = txt_ProductCode->text();
    e.codeOld = txt_ProductCodeOld->text();
    e.unitPrice = txt_UnitPrice->text();
    e.unitPrice2 = txt_UnitPrice2->text();
    e.salePrice = txt_SPrice->text();
    e.salePrice2 = txt_SPrice2->text();
    e.reOrder = txt_ReOrder->text();
    e.quantity = txt_Stock->text();
    e.expDate = dtp_ExpDate->value();
    // Tells an untouched date from one deliberately emptied: both may be null, but only the second
    // comes with the flag set.
    e.expDateGiven = m_expiryGiven;
    std::optional<ProductRefusal> refused;
    // On a failure the method stops before the window is cleared, so the entries stay for another
    // attempt.
    if (!guarded([&] { refused = ProductStockAdjustment::save(product.toLongLong(), e); })) return;
    if (refused) {
        m.show(this, refused->text, refused->caption, MessageService::Icon::Information, QMessageBox::Ok, QMessageBox::Ok);
        // A refusal for a field not listed here sends the focus to the stock quantity.
        QWidget *to = refused->focus == ProductField::Code         ? static_cast<QWidget *>(txt_ProductCode)
                      : refused->focus == ProductField::UnitPrice  ? txt_UnitPrice
                      : refused->focus == ProductField::UnitPrice2 ? txt_UnitPrice2
                      : refused->focus == ProductField::SalePrice  ? txt_SPrice
                      : refused->focus == ProductField::SalePrice2 ? txt_SPrice2
                      : refused->focus == ProductField::ReOrder    ? txt_ReOrder
                                                                   : txt_Stock;
        to->setFocus();
        return;
    }
    m.inform(this, QStringLiteral("Products Infomration has been successfully updated...."));
    // The list is read again before the window is cleared, so the next choice is made from the
    // titles as they are after the update, and the clearing ends with the focus on the code.
    guarded([this] { PopulateProducts(); });
    ClearProductRates();
}

// Answers true for a key that must not reach the quantity box. Keys without a single printable
// character, such as Backspace or the arrows, and Ctrl or Alt combinations pass, so editing and
// shortcuts keep working.
bool frm_ProductRatesInfo2::stockKeyRefused(const QKeyEvent *key) const
{
    const QString typed = key->text();
    if (typed.size() != 1 || !typed.at(0).isPrint() || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return false;
    const QChar c = typed.at(0);
    // A quantity out is typed with a minus sign, wherever it stands.
    if (c == u'-') return false;
    // These characters are turned away before the parser is asked, so its own view of them does
    // not matter here.
    if (QStringLiteral(" +,$").contains(c)) return true;
    bool ok = false;
    // The character is tried at the end of the present text, wherever the cursor stands: with "12"
    // in the box, "a" is tested as "12a" and refused if that does not parse.
    Money::parse(txt_Stock->text() + c, &ok);
    return !ok;
}

bool frm_ProductRatesInfo2::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn) {
        // The selection is queued to run after the current event, because a mouse click that
        // brings the focus would otherwise place the cursor and undo it. The second purchase price
        // is left out and keeps its cursor.
        if (auto *line = qobject_cast<QLineEdit *>(watched); line && line != txt_UnitPrice2)
            QMetaObject::invokeMethod(line, &QLineEdit::selectAll, Qt::QueuedConnection);
    }
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool chosen = chosenKey(dbc_Product).isValid();
        const auto moveTo = [this](QWidget *w) {
            // A disabled target cannot take the focus, so the product box stands in for it.
            QWidget *to = w->isEnabled() ? w : static_cast<QWidget *>(dbc_Product);
            to->setFocus();
            if (auto *line = qobject_cast<QLineEdit *>(to)) line->selectAll();
        };
        if (watched == txt_ProductCode) {
            if (key->key() == Qt::Key_F1) {
                guarded([this] {
                    const QVariant code = SearchProductByCode(QString(), QString());
                    if (code.isValid() && !code.toString().isEmpty()) {
                        txt_ProductCode->setText(code.toString());
                        // setText does not emit textEdited, so the lookup for the picked code is
                        // started by hand.
                        codeTyped(code.toString());
                    }
                });
                return true;
            }
            if (isEnter(key)) {
                // With a product found, Enter goes straight to the quantity and skips the prices;
                // without one it goes to the product box to choose by title.
                chosen ? moveTo(txt_Stock) : dbc_Product->setFocus();
                return true;
            }
        }
        if (watched == txt_ProductCodeOld && isEnter(key)) {
            chosen ? moveTo(txt_UnitPrice) : dbc_Product->setFocus();
            return true;
        }
        if ((watched == dbc_Product || watched == dbc_Product->lineEdit()) && (key->key() == Qt::Key_F1 || isEnter(key))) {
            // F1 opens the title list even when a product is chosen, while Enter opens it only if
            // none is and otherwise moves on. Picking a title changes the box's text and so loads
            // the product.
            if (key->key() == Qt::Key_F1 || !chosen) {
                guarded([this] {
                    const QVariant picked = SearchProductByTitle(QString(), QString());
                    if (picked.isValid() && !picked.toString().isEmpty()) choose(dbc_Product, picked.toLongLong());
                });
            } else {
                MoveToNextControl(this, dbc_Product, 0);
            }
            return true;
        }
        // Returning true swallows the refused key before the box sees it; accepted keys go on to
        // the base class.
        if (watched == txt_Stock && stockKeyRefused(key)) return true;
    }
    return ToolWindow::eventFilter(watched, event);
}
