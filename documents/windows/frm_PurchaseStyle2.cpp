#include "frm_PurchaseStyle2.h"

#include "DocumentLinesModel.h"
#include "ledger/StockQueries.h"
#include "platform/ui/MessageService.h"
#include "shell/AppConfig.h"
#include "shell/DataBoundList.h"
#include "shell/ScalarLookups.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>

using DocumentRules::plainNumber;
using DocumentRules::readNumber;

namespace {
MessageService &messages() { return MessageService::instance(); }
}

frm_PurchaseStyle2::frm_PurchaseStyle2(QWidget *parent) : DocumentEntryScreen(DocumentKind::purchaseByWeight(), parent)
{
    connect(txt_Remarks, &QLineEdit::textEdited, this, &frm_PurchaseStyle2::remarksTyped);
}

std::optional<Money> frm_PurchaseStyle2::figuredAmount() const
{
    try {
        return LineArithmetic::weightLineAmount(readNumber(txt_Quantity->text()), readNumber(txt_Weight->text()),
                                                readNumber(txt_rate->text()));
    } catch (const MoneyRangeError &) {
        return std::nullopt;
    }
}

void frm_PurchaseStyle2::showAmount()
{
    const std::optional<Money> amount = figuredAmount();
    txt_Amount->setText(amount ? plainNumber(*amount) : QString());
}

void frm_PurchaseStyle2::lineFiguresTyped()
{
    if (mode() == DocumentMode::Browse) return;
    showAmount();
}

void frm_PurchaseStyle2::fillLineFromProduct()
{
    if (!dbc_Product->hasChoice()) {
        // The code being typed stays while it names no product.
        if (QApplication::focusWidget() != txt_ProductCode) txt_ProductCode->clear();
        txt_rate->setText(QStringLiteral("0"));
        lbl_StockQty->clear();
    } else {
        const qint64 product = dbc_Product->boundKey().toLongLong();
        const SettingsRecord &s = AppConfig::values();
        if (QApplication::focusWidget() != txt_ProductCode) txt_ProductCode->setText(GetProductCode(int(product)));
        // Shown only: a purchase is never held back by the stock.
        const QVariant stock = GetStockQty(s.CurrentSessionID, product, s.WorkingDate, true, true);
        lbl_StockQty->setText(stock.isValid() ? stock.toString() : QString());
        txt_rate->setText(plainNumber(records().lastLineRate(product)));
    }
    // Another product's rate: the amount follows it, so the line never keeps
    // the amount of the product picked before.
    if (mode() != DocumentMode::Browse) showAmount();
}

bool frm_PurchaseStyle2::validateLineEntry()
{
    if (!checkLineProduct()) return false;
    if (readNumber(txt_Weight->text()) <= Money()) {
        messages().inform(this, QStringLiteral("Product Weight is Missing"));
        txt_Weight->clear();
        txt_Weight->setFocus();
        return false;
    }
    // The quantity keeps what was typed; no stock is asked about on a purchase.
    if (!checkLineQuantity(false) || !checkLineRate()) return false;
    if (!figuredAmount()) {
        messages().critical(this, MoneyRangeError().message());
        focusControl(QStringLiteral("txt_Quantity"));
        return false;
    }
    return AppConfig::values().AllowDuplicateInSystemVouchers || !isProductInGrid();
}

ShownLine frm_PurchaseStyle2::entryLine() const
{
    ShownLine s;
    s.line.ProductID = dbc_Product->boundKey().toLongLong();
    s.ProductCode = txt_ProductCode->text();
    s.ProductTitle = dbc_Product->currentText();
    s.line.Remarks = txt_DetailRemarks->text();
    s.line.Weight = readNumber(txt_Weight->text());
    s.line.Quantity = readNumber(txt_Quantity->text());
    s.line.UnitRate = readNumber(txt_rate->text());
    // Figured afresh from the three, whatever the box was last shown.
    s.line.Amount = figuredAmount().value_or(Money());
    return s;
}

void frm_PurchaseStyle2::showEntryLine(const ShownLine &l)
{
    // The product first (it proposes its newest rate), then the line's own figures.
    DocumentEntryScreen::showEntryLine(l);
    txt_Weight->setText(plainNumber(l.line.Weight.value_or(Money())));
}

void frm_PurchaseStyle2::clearLineEntry()
{
    DocumentEntryScreen::clearLineEntry();
    txt_Weight->clear();
}

void frm_PurchaseStyle2::lineAdded()
{
    // The document's remarks describe the line just added, in the words typed.
    const QString what = txt_DetailRemarks->text().trimmed().isEmpty() ? dbc_Product->currentText() : txt_DetailRemarks->text();
    txt_Remarks->setText(what + QStringLiteral(" - ") + txt_Weight->text() + QStringLiteral(" Kg * ") + txt_Quantity->text() +
                         QStringLiteral(" @ Rate ") + txt_rate->text());
}

void frm_PurchaseStyle2::remarksTyped(const QString &text)
{
    // What the clerk types as the document's remarks is the next line's remark too.
    txt_DetailRemarks->setText(text.trimmed());
}
