#pragma once
// The patient's bill pulled into a sale (the patients' pharmacy): "Pending
// # :" beside the print presets brings an open bill of the session onto the
// screen, its lines at the rates it charged, and the sale's save ends that
// bill in the same transaction, so that the goods leave the shelf once and
// the bill can't be sold twice.

#include "ScreenBehaviour.h"
#include "documents/DocumentBehaviour.h"
#include "documents/PulledPendingBill.h"

class QLineEdit;
class QPushButton;

class PullsPendingBillBehaviour : public ScreenBehaviour
{
public:
    PullsPendingBillBehaviour(EntryScreen &screen, Behaviour::PullsPendingBill);

    void buildStatusBar(QWidget *bar, QHBoxLayout *row) override;
    void wire() override;
    QList<QWidget *> ownKeys() const override;
    void entryOpened(bool open) override;
    void cleared() override;
    bool enterPressed(QWidget *box) override;
    void beforeSave(DocumentDraft &e) override;

private:
    // The bill of the number typed replaces the lines and the bill's figures.
    void LoadPendingInvoice();

    PulledPendingBill m_pulled;
    QLineEdit *m_number = nullptr;   // "Pending # :"
    QPushButton *m_find = nullptr;   // its "&?"
};
