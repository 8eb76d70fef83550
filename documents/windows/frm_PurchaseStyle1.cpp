#include "frm_PurchaseStyle1.h"

#include "DocumentLinesModel.h"
#include "platform/ui/MessageService.h"
#include "shell/AppConfig.h"
#include "shell/DataBoundList.h"
#include "shell/DateBox.h"
#include "shell/FormToolkit.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>

using DocumentRules::plainNumber;
using DocumentRules::readNumber;

namespace {

MessageService &messages() { return MessageService::instance(); }

} // namespace

frm_PurchaseStyle1::frm_PurchaseStyle1(QWidget *parent) : DocumentEntryScreen(DocumentKind::purchaseInvoice(), parent)
{
    txt_PurRate = txt_rate;
    // The boxes the clerk types a bill into stand out in light yellow.
    const QList<QLineEdit *> line{txt_ProductCode, txt_Batch, txt_Quantity, txt_PurRate, txt_Amount, txt_SaleRate};
    const QList<QLineEdit *> totals{txt_NetQty,      txt_TotalAmount,  txt_SaleTax,   txt_AdvTax,  txt_Expense,
                                    txt_GrossAmount, txt_SpecicalDisc, txt_NetAmount, txt_CashPaid};
    for (QLineEdit *b : line + totals) {
        QPalette p = b->palette();
        for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) p.setColor(g, QPalette::Base, QColor(255, 255, 192));
        b->setPalette(p);
    }
    for (QLineEdit *b : totals) b->setAlignment(Qt::AlignCenter);
    txt_Quantity->setAlignment(Qt::AlignCenter);
    txt_ProductCode->setAlignment(Qt::AlignCenter);
}

void frm_PurchaseStyle1::fillLineFromProduct()
{
    if (!dbc_Product->hasChoice()) {
        if (QApplication::focusWidget() != txt_ProductCode) txt_ProductCode->clear();
        txt_PurRate->setText(QStringLiteral("0"));
        txt_SaleRate->setText(QStringLiteral("0"));
        lbl_StockQty->clear();
        return;
    }
    const qint64 product = dbc_Product->boundKey().toLongLong();
    showProductCodeAndStock(product);
    // The prices the product was last bought and sold at, both for its unit (a pack).
    const std::optional<DocumentRules::ProductPrices> prices = records().productPrices(product);
    txt_PurRate->setText(plainNumber(prices ? prices->UnitPrice : Money()));
    txt_SaleRate->setText(plainNumber(prices ? prices->SalePrice : Money()));
    // Another product picked over a line typed so far: the amount is this one's.
    txt_Amount->setText(
        plainNumber(LineArithmetic::lineAmount(readNumber(txt_Quantity->text()), readNumber(txt_PurRate->text()))));
}

bool frm_PurchaseStyle1::validateLineEntry()
{
    const QString missing = QStringLiteral("Missing Informtion");
    if (!checkLineProduct() || !checkLineQuantity(false)) return false;
    if (readNumber(txt_PurRate->text()) <= Money()) {
        messages().critical(this, QStringLiteral("Product Purchase Rate is Missing"), missing);
        focusControl(QStringLiteral("txt_PurRate"));
        return false;
    }
    if (readNumber(txt_SaleRate->text()) <= Money()) {
        messages().critical(this, QStringLiteral("Product Sale Rate A is Missing"), missing);
        focusControl(QStringLiteral("txt_SaleRate"));
        return false;
    }
    if (txt_Batch->text().trimmed().isEmpty()) {
        messages().critical(this, QStringLiteral("Product Batch No is Missing"), missing);
        focusControl(QStringLiteral("txt_Batch"));
        return false;
    }
    return AppConfig::values().AllowDuplicateInSystemVouchers || !isProductInGrid();
}

ShownLine frm_PurchaseStyle1::entryLine() const
{
    ShownLine s = DocumentEntryScreen::entryLine();
    const QDate expiry = dtp_ExpDate->value();
    s.line.ExpDate = QDate(expiry.year(), expiry.month(), 1);
    s.line.Batch = txt_Batch->text().trimmed();
    s.line.SaleRate = readNumber(txt_SaleRate->text());
    s.line.Weight = Money::fromWhole(1);
    s.line.DiscRate = s.line.DiscAmount = Money();
    return s;
}

void frm_PurchaseStyle1::showEntryLine(const ShownLine &l)
{
    DocumentEntryScreen::showEntryLine(l);
    // A line loaded without an expiry leaves the picker's month as it was.
    if (l.line.ExpDate.isValid()) dtp_ExpDate->setValue(QDate(l.line.ExpDate.year(), l.line.ExpDate.month(), 1));
    txt_Batch->setText(l.line.Batch.trimmed());
    txt_SaleRate->setText(plainNumber(l.line.SaleRate.value_or(Money())));
}

void frm_PurchaseStyle1::clearLineEntry()
{
    DocumentEntryScreen::clearLineEntry();
    txt_SaleRate->clear();
    // The expiry stays: a run of lines of one expiry is typed once.
    txt_Batch->setText(QStringLiteral("GEN"));
}

void frm_PurchaseStyle1::enterPressed(QWidget *w)
{
    if (w == txt_ProductCode) {
        if (!dbc_Product->hasChoice()) dbc_Product->setFocus();
        else focusControl(QStringLiteral("dtp_ExpDate"));
    } else if (w == txt_PurRate) {
        MoveToNextControl(this, w, 0);
    } else if (w == txt_Amount || w == txt_SaleRate) {
        MoveToNextControl(this, w, 0);
        addLine();
    } else {
        DocumentEntryScreen::enterPressed(w);
    }
}
