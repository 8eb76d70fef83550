#include "TemplateBehaviour.h"

#include "documents/windows/EntryLineChecks.h"
#include "documents/windows/EntryScreen.h"
#include "documents/windows/DocumentLinesModel.h"
#include "platform/ui/MessageService.h"
#include "shell/AppConfig.h"
#include "shell/FormToolkit.h"
#include "shell/ScalarLookups.h"

#include <QLineEdit>
#include <algorithm>
#include <QPushButton>

using DocumentRules::plainNumber;
using DocumentRules::DocumentNumber;
using DocumentRules::documentNumber;

TemplateBehaviour::TemplateBehaviour(EntryScreen &screen, Behaviour::TemplateOf declared)
    : ScreenBehaviour(screen), m_declared(std::move(declared))
{
}

QLineEdit *TemplateBehaviour::numberBox() const
{
    return qobject_cast<QLineEdit *>(m_screen.headerControl(m_declared.numberBox));
}

QList<QWidget *> TemplateBehaviour::ownKeys() const
{
    // Enter in the template's number box brings the template, as "&?" does.
    if (QLineEdit *box = numberBox()) return {box};
    return {};
}

void TemplateBehaviour::entryOpened(bool open)
{
    // In New and Edit "&?" takes the template.
    if (open) box<QPushButton>(QStringLiteral("cmd_GO"))->setEnabled(true);
}

bool TemplateBehaviour::enterPressed(QWidget *box)
{
    QLineEdit *number = numberBox();
    if (!number || box != number) return false;
    // A return needs no sale behind it: an empty box moves on.
    if (m_screen.draft().headerValues.value(m_declared.numberBox).toString().trimmed().isEmpty())
        MoveToNextControl(m_screen.widget(), box, 0);
    else take();
    return true;
}

void TemplateBehaviour::numberAsked()
{
    take();
}

void TemplateBehaviour::wire()
{
    QObject::connect(box<QLineEdit>(QStringLiteral("txt_SpecicalDisc")), &QLineEdit::textEdited, m_screen.widget(), [this] {
        if (!m_taken) return;
        m_taken->discountTyped();
        follow();
    });
    QObject::connect(box<QLineEdit>(QStringLiteral("txt_Expense")), &QLineEdit::textEdited, m_screen.widget(), [this] {
        if (m_taken) m_taken->expenseTyped();
    });
    QObject::connect(box<QLineEdit>(QStringLiteral("txt_CashPaid")), &QLineEdit::textEdited, m_screen.widget(), [this] {
        if (m_taken) m_taken->cashTyped();
    });
}

void TemplateBehaviour::cleared()
{
    letGo();
}

void TemplateBehaviour::newDocument()
{
    letGo();
}

void TemplateBehaviour::documentShown()
{
    letGo();
}

void TemplateBehaviour::letGo()
{
    m_taken.reset();
    if (m_screen.draft().cashAtMost) m_screen.changeDraft([](DocumentDraft &d) { TakenOverSale::letGo(d); });
}

void TemplateBehaviour::totalsChanged()
{
    follow();
}

void TemplateBehaviour::follow()
{
    EntryScreen &s = m_screen;
    if (!m_taken || s.mode() == DocumentMode::Browse) return;
    s.changeDraft([this](DocumentDraft &d) { m_taken->follow(d); });
}

void TemplateBehaviour::take()
{
    EntryScreen &s = m_screen;
    MessageService &messages = MessageService::instance();
    QLineEdit *box = numberBox();
    if (!box) return;
    const DocumentNumber asked = documentNumber(s.draft().headerValues.value(m_declared.numberBox).toString());
    const qint64 number = asked.number;
    if (!asked.named) {
        messages.inform(s.widget(), QStringLiteral("Invalid Voucher No..."));
        if (box->isEnabled()) box->setFocus();
        return;
    }
    std::optional<TemplateDocument> found;
    if (!s.guarded([&] { found = s.records().templateDocument(number, s.draft().sessionID); }))
        return;
    if (!found) {
        messages.inform(s.widget(), QStringLiteral("Sorry.. Voucher No Not Found..."));
        if (box->isEnabled()) box->setFocus();
        return;
    }
    // The template takes the place of the lines and the party entered so far: asked first, No by default.
    if (!s.lines()->isEmpty() || s.draft().partyChosen()) {
        const HeaderField *f = s.kind().headerField(m_declared.numberBox);
        const QString q = QStringLiteral("Taking %1 %2 will replace the entered Products and Party.\r\n \r\n"
                                         " Do You Want To Continue...")
                              .arg(f ? f->caption : QStringLiteral("Voucher No"))
                              .arg(number);
        if (messages.show(s.widget(), q, QString(), MessageService::Icon::Question, QMessageBox::Yes | QMessageBox::No,
                          QMessageBox::No) != QMessageBox::Yes) {
            if (box->isEnabled()) box->setFocus();
            return;
        }
    }
    // The screen stays on the document being entered: its number (an edited
    // one keeps its own) and its place in the list; only the boxes and the
    // lines come from the template, which is never written to.
    const DocumentDraft before = s.draft();
    const QString typed = before.headerValues.value(m_declared.numberBox).toString();
    const DocumentNumber ownNumber = before.number;
    const auto value = [&found](const char *column) { return found->header.value(QString::fromLatin1(column)); };
    s.SetEntryControls(2);
    s.changeDraft([&](DocumentDraft &d) {
        d.headerValues.insert(m_declared.numberBox, typed);
        d.number = ownNumber;
        d.date = value("salesdate").toDate();
        d.sessionID = value("sessionid");
        d.businessUnitID = value("businessunitid");
        const QVariant party = value("partyid");
        d.partyCode = GetPartyCode(!party.isValid() || party.isNull() ? 0 : party.toInt());
        d.partyID = party;
        d.remarks = value("remarks").toString();
        d.customerName = value("customername").toString();
    });
    const TakenOverSale sale(*found);
    s.changeDraft([&sale](DocumentDraft &d) { sale.takeInto(d); });
    // Each line taken over passes the checks a typed line passes; one that
    // fails stays behind, and the clerk is told which.
    QList<ShownLine> taken;
    QStringList left;
    const bool ok = s.guarded([&] {
        for (const ShownLine &l : std::as_const(found->lines)) {
            const QString refused = lineRefusal(l, taken);
            if (refused.isEmpty()) taken << l;
            else left << l.ProductTitle + QStringLiteral(" : ") + refused;
        }
    });
    if (!ok) {
        letGo();
        return;
    }
    m_taken = sale;
    s.lines()->setLines(taken);
    // The discount and cash follow the lines as they come and as the clerk trims them.
    s.CalculateTotals();
    if (!left.isEmpty())
        messages.inform(s.widget(), QStringLiteral("These Lines are not Taken :\r\n") + left.join(QStringLiteral("\r\n")));
    // The clerk goes on in the lines: a return is looked over before it is saved, never saved by the next Enter.
    if (QWidget *code = ScreenBehaviour::box(QStringLiteral("txt_ProductCode")); code->isEnabled()) code->setFocus();
}

QString TemplateBehaviour::lineRefusal(const ShownLine &l, const QList<ShownLine> &taken)
{
    const LineLayout &layout = m_screen.kind().lines;
    LineEntry e;
    e.productChosen = l.line.ProductID != 0;
    e.ProductID = l.line.ProductID;
    e.ProductCode = l.ProductCode;
    e.ProductTitle = l.ProductTitle;
    layout.show(l.line, e);
    if (const std::optional<LineRefusal> r = layout.refusal(e)) return r->refusal.text;
    Money onScreen;
    for (const ShownLine &t : taken)
        if (t.line.ProductID == l.line.ProductID) {
            if (layout.duplicates == DuplicateProduct::RefusedUnlessAllowed && !AppConfig::values().AllowDuplicateInSystemVouchers)
                return QStringLiteral("This Product has Been Already Entered...");
            onScreen += t.line.Quantity;
        }
    if (layout.checksStock && !EntryLineChecks(m_screen).stockAllows(l.line.ProductID, l.ProductTitle, l.line.Quantity, onScreen))
        return QStringLiteral("InSufficent Stock Qty");
    return QString();
}
