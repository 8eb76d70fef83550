#pragma once
// A header recall (the panel invoice): the newest earlier document of the
// kind that holds what the clerk named (an organisation number, a relation)
// fills in the boxes declared, by Enter in the box or by a choice made in
// the list; nothing found leaves the boxes as they were.

#include "ScreenBehaviour.h"
#include "documents/DocumentBehaviour.h"

class RecallBehaviour : public ScreenBehaviour
{
public:
    RecallBehaviour(DocumentEntryScreen &screen, Behaviour::Recall declared);

    void wire() override;
    QList<QWidget *> ownKeys() const override;
    bool enterPressed(QWidget *box) override;

private:
    void recall();

    Behaviour::Recall m_declared;
};
