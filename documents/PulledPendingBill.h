#pragma once
// A pending bill pulled into a sale: its key, its number and the lines it
// brought. The save ends the bill in its own transaction only while the sale
// still holds those lines; the clerk who removed them all has made another
// sale, and one who kept a part is asked first whether the bill ends or keeps
// what the sale did not take. Either way the sale's goods leave the bill.
//
//   bill 1: BRUFEN x 5       sale: BRUFEN x 5, PANADOL x 1   -> Whole (the bill ends)
//                            sale: BRUFEN x 3                -> Part  (asked)
//                            sale: PANADOL x 1               -> None  (the bill stays)

#include "InventoryDocument.h"

class DocumentDraft;

#include <QList>

class PulledPendingBill
{
public:
    enum class Held { Whole, Part, None };

    void pull(qint64 salesID, qint64 number, const QList<DocumentLine> &lines);
    void clear();
    bool armed() const { return m_salesID > 0; }
    qint64 salesID() const { return m_salesID; }
    qint64 number() const { return m_number; }
    const QList<DocumentLine> &lines() const { return m_lines; }

    // How much of the bill the sale's lines still hold: every pulled line
    // unchanged (its product and quantity), none of its products at all, or
    // anything between.
    Held heldBy(const QList<DocumentLine> &saleLines) const;

    // The clerk's answer where the sale holds a part of the bill: Yes ends
    // the bill (what the sale did not take goes back to the shelf), No keeps
    // it open with only what the sale did not take, Cancel takes the save back.
    enum class Answer { Yes, No, Cancel };
    // What the sale's save is to do with the bill, its lines as they stand
    // and (only where they hold a part of it) the answer given.
    void settle(DocumentDraft &sale, Answer answer) const;

private:
    qint64 m_salesID = 0;
    qint64 m_number = 0;
    QList<DocumentLine> m_lines;
};
