#pragma once
// The patient sale board of the hospital pharmacy: a cash sale with the
// patient's number (PT-ID), name and treatment, the patient's name recalled
// from the last sale of that number, a pending bill pulled in and ended by
// the sale, and its slip printed once or twice.

#include "DocumentEntryScreen.h"

class frm_SalesBoard2 : public DocumentEntryScreen
{
    Q_OBJECT
public:
    explicit frm_SalesBoard2(QWidget *parent = nullptr)
        : DocumentEntryScreen(DocumentKind::patientSaleBoard(), parent)
    {
    }
};
