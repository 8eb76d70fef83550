/*
 * Decides whether a typed line may join the bill, and tells the clerk in a message box when
 * something stands in the way. passes() goes in order through the layout's refusals, the product's
 * presence in the grid and the stock, and stops at the first that fails. withinTheBooks() is a
 * separate trial of the figures and totals, worked on copies. Nothing here adds the line: callers
 * act on the returned bool.
 */
#include "EntryLineChecks.h"

#include "DocumentLinesModel.h"
#include "EntryScreen.h"
#include "platform/ui/MessageService.h"
#include "shell/AppConfig.h"

namespace {

MessageService &messages() { return MessageService::instance(); }

} // namespace

bool EntryLineChecks::withinTheBooks(const LineEntry &typed) const
{
    // Each figure of the line worked out again, and the bill's totals with
    // the line in them: a product beyond what the books keep never joins the grid.
    try {
        const LineLayout &layout = m_screen.kind().lines;
        // The probe takes the refigured amounts and is then dropped; it is worked only so that a
        // figure out of range throws MoneyRangeError inside this try.
        LineEntry probe = typed;
        if (layout.figure)
            for (const LineField &f : layout.fields)
                if (f.kind == LineFieldKind::Number && !f.hidden) layout.figure(probe, f.control);
        DocumentDraft d = m_screen.draft();
        // draft() returns a copy, so the trial line never reaches the screen's document, and the
        // totals too are worked for the exception alone.
        d.lines << ShownLine{layout.line(typed), typed.ProductCode, typed.ProductTitle};
        (void)d.totals();
        return true;
    } catch (const MoneyRangeError &) {
        messages().inform(m_screen.widget(),
                          QStringLiteral("This line would take the bill beyond %1, the largest amount these books keep"
                                         " exactly; it is not added.")
                              .arg(Money::max().toString(4, true)));
        if (m_screen.lineControl(QStringLiteral("txt_Quantity"))) m_screen.focusControl(QStringLiteral("txt_Quantity"));
        return false;
    }
}

// True stops the line. A clerk who answers Yes to the question gets false although the product is
// in the grid, so passes() goes on to the stock.
bool EntryLineChecks::productInGrid(const LineEntry &e) const
{
    if (m_screen.lines()->rowOf(e.ProductID) < 0) return false;
    if (m_screen.kind().lines.duplicates != DuplicateProduct::RefusedUnlessAllowed) {
        const QString q = QStringLiteral("This Product Name : [ ") + e.ProductTitle + QStringLiteral(" ] ") +
                          QStringLiteral("\r\n \r\n has Been Already Entered... \r\n \r\n Do You Want To Add This Product Again...");
        if (messages().show(m_screen.widget(), q, QString(), MessageService::Icon::Critical, QMessageBox::Yes | QMessageBox::No,
                            QMessageBox::No) == QMessageBox::Yes)
            return false;
    } else {
        messages().inform(m_screen.widget(), QStringLiteral("This Product has Been Already Entered..."));
    }
    if (QWidget *list = m_screen.control(QStringLiteral("dbc_Product"))) list->setFocus();
    return true;
}

bool EntryLineChecks::passes(const LineEntry &e) const
{
    const SettingsRecord &s = AppConfig::values();
    const LineLayout &layout = m_screen.kind().lines;
    if (const std::optional<LineRefusal> r = layout.refusal(e)) {
        messages().show(m_screen.widget(), r->refusal.text, r->refusal.caption,
                        r->refusal.icon == Refusal::Icon::Critical ? MessageService::Icon::Critical
                                                                   : MessageService::Icon::Information,
                        QMessageBox::Ok, QMessageBox::Ok);
        // The box is emptied through the entry line, so the draft and the box agree before the
        // focus returns there.
        if (r->emptiesBox) m_screen.changeLine([&r, &layout](LineEntry &line) { layout.type(line, r->refusal.focus, QString()); });
        m_screen.focusControl(r->refusal.focus);
        return false;
    }
    // A layout that asks about duplicates does so whatever the setting says; for the others
    // AllowDuplicateInSystemVouchers switches this check off.
    const bool duplicatesAsked = layout.duplicates == DuplicateProduct::Asked;
    if ((duplicatesAsked || !s.AllowDuplicateInSystemVouchers) && productInGrid(e)) return false;
    if (!layout.checksStock) return true;
    if (stockAllows(e.ProductID, e.ProductTitle, layout.line(e).Quantity, m_screen.lines()->quantityOf(e.ProductID))) return true;
    m_screen.focusControl(QStringLiteral("dbc_Product"));
    return false;
}

bool EntryLineChecks::stockAllows(qint64 product, const QString &title, const Money &qty, const Money &onScreen) const
{
    const LineLayout &layout = m_screen.kind().lines;
    const bool ownQuestion = !layout.ownStockQuestion.isEmpty();
    // A layout with a stock question of its own is checked even when CheckStockQtyInSales is off.
    if (!layout.checksStock || (!ownQuestion && !AppConfig::values().CheckStockQtyInSales)) return true;
    const DocumentDraft d = m_screen.draft();
    // Key 0 stands for no stored document being edited.
    const qint64 editing = m_screen.mode() == DocumentMode::Edit ? m_screen.navigator().CurrentKey : 0;
    const Money available = m_screen.records().GetAvailableStock(d.sessionID.toInt(), product, editing, onScreen);
    // Equal is enough: with 5 available a quantity of 5 passes silently, while 6 brings the
    // question.
    if (available >= qty) return true;
    const QString q = QStringLiteral("There is InSufficent Stock Qty For This Product [ ") + title +
                      QStringLiteral(" ] \r\n") +
                      (ownQuestion ? layout.ownStockQuestion
                                   : QStringLiteral(" Do You Want To Stock Out This Product in Negative Stock..."));
    // Enter alone refuses under the layout's own question but accepts under the general one, since
    // the default button differs.
    return messages().show(m_screen.widget(), q, QString(), MessageService::Icon::Critical, QMessageBox::Yes | QMessageBox::No,
                           ownQuestion ? QMessageBox::No : QMessageBox::Yes) == QMessageBox::Yes;
}
