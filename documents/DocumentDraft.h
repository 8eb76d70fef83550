#pragma once
// A document as the clerk has it on the screen, without a widget: its header
// (the session, the business unit, the party, the stock type, the date, the
// texts and the kind's own boxes), its lines and the bill's figures (the
// charges typed, the discount as an amount or a percent, the cash taken, the
// money handed over, the party's balance), and what the kind's rules make of
// them. The screen shows a draft and types
// into it; totals and checks are figured here, on exact amounts, so the
// same bill comes to the same figures whichever screen or test holds it.
//
//   pack purchase   3 packs of 12 and 5 loose at 250 a pack  -> 41 pieces at 20.8333, 854.17
//   panel bill      lines 1,184, 6.5 % off                  -> discount 76.96, net 1,107.04
//   counter         bill 190, 200 handed over               -> change 10

#include "DocumentKind.h"
#include "LineArithmetic.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QSet>
#include <QVariant>
#include <optional>

class DocumentDraft
{
public:
    explicit DocumentDraft(const DocumentKind &kind);

    const DocumentKind &kind() const { return *m_kind; }

    QList<ShownLine> lines;
    // The line being typed into the entry strip, as its boxes hold it, until
    // Add takes it into the lines.
    LineEntry entry;
    // The header's choices: the session, the business unit and the party by
    // their keys (none chosen: an invalid value), the stock type as its text
    // (where the kind chooses one), the document's date.
    QVariant sessionID;
    QVariant businessUnitID;
    QVariant partyID;
    QString type;
    QDate date;
    bool partyChosen() const { return partyID.isValid() && !partyID.isNull(); }
    // The document's number, read once by its role from what its box holds
    // (in Browse, what the clerk typed to find a document by).
    DocumentRules::DocumentNumber number;
    // The header's texts as the clerk has them: the party's code, the
    // customer's name and the remarks.
    QString partyCode;
    QString customerName;
    QString remarks;
    // The kind's own header boxes as they stand, by control, each as the box
    // holds it: a text ("txt_InvDiscPercent" -> "6.5"), a tick's state, a
    // choice's place in its list, a pick list's key (none: an invalid value).
    QHash<QString, QVariant> headerValues;
    Money expense;
    Money saleTax;   // a purchase's, both added to the gross
    Money advTax;
    Money discount;   // the invoice discount as typed (the counter's: its lines')
    QString discountPercent;   // the percent box's text, where the kind has one
    bool discountByPercent = false;   // the percent was typed last, and leads
    Money cash;
    Money received;   // handed over at the counter
    Money partyBalance;   // the party's ledger balance before this bill, kept with it (PrvBalance)
    bool cashParty = false;   // the walk-in customer, who pays the bill across the counter
    // The most the cash that follows the bill comes to: a return taken over
    // from a sale the customer paid only in part gives back in cash no more
    // than that sale took, and the rest of the refund goes back against the
    // party's account. None: the cash follows the whole bill.
    std::optional<Money> cashAtMost;
    // What only the save reads. The working date New proposed: a new
    // document kept on it after that day was closed is refused. Invalid: an
    // edit, or none proposed.
    QDate proposedDate;
    // The pending bill pulled into the entry, which its save ends; 0: none.
    qint64 pendingSalesID = 0;
    // The bill stays open with the goods this sale does not take (the clerk
    // kept only a part of it and said so); the sale's own goods leave it.
    bool pendingKeepsRest = false;
    // The bill's lines as they were pulled in; the save finds the bill so or
    // refuses it (another workstation sold from it meanwhile). Empty: not checked.
    QList<DocumentLine> pendingLines;
    // The clerk took the save back at a question: nothing is written, and
    // nothing more is said.
    bool withdrawn = false;
    // The totals as last figured and shown: a typed charge or discount
    // figures the gross and the net afresh without the lines.
    Money shownTotal;
    Money shownGross;
    Money shownNet;
    Money shownNetQty;
    // The figure boxes that show nothing rather than a 0 (an empty screen, a
    // column never filled in), by the box's control ("txt_Expense").
    QSet<QString> blank;

    // The figure a box of the totals shows, by the box's control
    // ("txt_Expense" -> expense); null for a box that holds no figure.
    static Money DocumentDraft::*figure(const QString &control);
    // The header text a box every document has shows, by its control ("txt_Remarks"); null for
    // another, and for the number's box, whose text is read as a number.
    static QString DocumentDraft::*headerText(const QString &control);
    // The key a list of every document's header holds, by its control ("dbc_Party" -> partyID); null for another.
    static QVariant DocumentDraft::*headerKey(const QString &control);
    // What one of the kind's own header boxes holds: a figure box's figure as
    // its text (nothing where it shows nothing), another box as it stands.
    QVariant headerValue(const HeaderField &field) const;
    // A figure as the books keep it: NULL shows nothing.
    void setFigure(const QString &control, const QVariant &stored);
    // A figure the rules worked out, shown as a number.
    void setFigure(const QString &control, const Money &value);

    // The line typed into the entry strip, figured from the box typed last
    // and checked by the kind's layout, joins the lines; a refused one
    // changes nothing.
    std::optional<LineRefusal> addLine(const LineEntry &entry, const QString &typedLast);

    // The lines as the books keep them.
    QList<DocumentLine> documentLines() const;
    // What the gross adds to the lines' total.
    Money charges() const { return expense + saleTax + advTax; }
    LineArithmetic::DocumentTotals totals() const;
    // "Net Qty": the lines' count, or their pieces where the kind sums them.
    Money netQty() const;
    // The net of a typed charge or discount on the gross as it stands, lines
    // or none: an expense of 10.12 less a discount of 50 is -39.88.
    Money typedNet(const Money &gross) const;
    // The invoice discount figured afresh on the gross: the percent or the
    // amount, whichever was typed last, and what the other box shows.
    DocumentRules::InvoiceDiscount invoiceDiscount(const Money &gross) const;
    // The cash the bill takes when its net changes: the whole net where the
    // party pays the bill (up to cashAtMost), else what the clerk typed, as
    // typed: a bill that drops for a moment (a line pulled back, a discount
    // typed) never lowers it.
    Money cashAfterNet(const Money &net) const;
    // The cash box holds the bill, whatever was typed there.
    bool cashFollowsNet() const;
    // Cash typed above the bill is cut back to it.
    bool cashCapped() const { return m_kind->cashTaken != CashTaken::TypedUnlimited; }
    // What the cash box keeps of the figure the clerk is typing into it: never
    // more than the bill where the kind caps it. Cash handed over before any
    // goods are on the bill has no bill to be held to, and stands as typed.
    Money cashAsTyped() const;
    // The net moved (a line added, pulled back or put back, a charge or a
    // discount typed): the cash of who pays the bill across the counter
    // follows it up and down; any other party's cash stays as typed. Where
    // every bill is paid across the counter (the staff's and the patients'
    // boards) the cash follows while it held the whole bill: a smaller sum
    // the clerk typed (or a stored bill's) is what was handed over, and a
    // line pulled back and put back leaves it so.
    void netMoved();
    // What the Balance among the totals reads, and the party's balance
    // beside the party where the kind shows it there too (lbl_BalanceP).
    QString balance;
    QString balanceBefore;
    // The moments the Balance is read afresh at.
    enum class BalanceMoment {
        Emptied,         // the screen emptied for another document
        NetMoved,        // the bill's net changed while the bill is entered
        ReceivedTyped,   // what the customer handed over was typed
        CashOrShown,     // the cash was typed, or a stored document shown
        PartyRead,       // the chosen party's ledger balance was read (partyBalance)
        PartyCleared,    // no party is named
    };
    struct BalanceView
    {
        bool entering = false;        // New or Edit
        bool editing = false;         // Edit: the bill is in the party's ledger balance already
        bool listed = false;          // a stored document is on the screen
        bool partyChosen = false;
        bool codeBeingTyped = false;  // the clerk is in the party's code
    };
    // The Balance by the kind's choice: the change due from what was handed
    // over, what the bill still owes, the party's balance, or that balance
    // with this bill. A moment that is not the kind's leaves it as it reads.
    void readBalance(BalanceMoment moment, const BalanceView &view);
    // The party's ledger balance is read when the party changes: for the
    // Balance, or to be kept with the document (PrvBalance).
    bool readsPartyBalance(bool codeBeingTyped) const;
    // A stored document shown reads its party's balance.
    bool showsPartyBalance() const;
    // What the party's code being typed leads to.
    enum class CodeLeads { Nothing, PartyRead, BalanceCleared };
    CodeLeads partyCodeTyped(bool partyChosen) const;
    // The code box follows the party chosen, unless the clerk is typing the code the kind keeps as typed.
    bool codeFollowsParty(bool codeBeingTyped) const { return !m_kind->keepsPartyBalance || !codeBeingTyped; }

    // The three readings of the Balance among the totals.
    Money changeDue(const Money &net) const { return LineArithmetic::changeDue(received, net); }
    Money owed(const Money &net) const { return net - cash; }
    Money afterBill(const Money &net) const { return partyBalance + net; }

private:
    const DocumentKind *m_kind;
    // What the cash stood at if it held the bill: the net before its last
    // change, and the net the cash last answered to (several changes may
    // come between two moves the screen tells, a pending bill pulled in).
    Money m_netBefore;
    Money m_netAnswered;
};
