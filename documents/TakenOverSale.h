#pragma once
// The sale (or purchase) a return takes over, as the return's figures follow
// it: goods come back in part, so the return proposes what the customer is
// owed for those goods alone. The sale's discount and its expense each in
// the share of the returned lines' amount in the sale's lines' amount, and
// the cash the refund, up to what was paid; a figure the clerk types is the
// clerk's from then on. The walk-in customer's cash follows the refund as it
// follows any bill of his, but a sale he paid only in part gives back no
// more cash than it took: the rest of the refund clears what he still owes.
//
//   sale: 14 items, lines 4,280, expense 50, cash 600; 3 returned for 1,000
//       -> expense 11.68, the refund what the net comes to
//   walk-in sale: net 812.90, cash 534.58; every line returned
//       -> refund 812.90, cash paid back 534.58, 278.32 against his account
//
// The screen and the tests drive the same draft through it: after the lines
// or a charge change, follow() figures the return's boxes afresh.

#include "DocumentDraft.h"
#include "core/Money.h"

struct TemplateDocument;

class TakenOverSale
{
public:
    explicit TakenOverSale(const TemplateDocument &sale);

    // The boxes the sale gives the draft as it is taken over, before any
    // line is trimmed: the whole expense and gross (follow() shares them out),
    // and the most cash that follows the refund.
    void takeInto(DocumentDraft &draft) const;
    // The sale is no longer on the screen: the draft's cash follows its bill whole again.
    static void letGo(DocumentDraft &draft) { draft.cashAtMost.reset(); }

    // The expense, gross, discount, net and cash of the draft as the returned
    // lines give them (the draft's lines' total as last figured), except the
    // figures the clerk typed.
    void follow(DocumentDraft &draft);

    // The clerk typed a figure: it stays as typed.
    void discountTyped() { m_discountFollows = false; }
    void expenseTyped() { m_expenseFollows = false; }
    void cashTyped() { m_cashFollows = false; }

private:
    // The sale's expense and gross as stored (a NULL shows nothing).
    QVariant m_storedExpense;
    QVariant m_storedGross;
    Money m_discount;
    Money m_expense;
    Money m_linesAmount;
    Money m_cash;
    // The expense last proposed: another in the draft was typed over it.
    Money m_expenseShown;
    bool m_discountFollows = true;
    bool m_expenseFollows = true;
    bool m_cashFollows = true;
};
