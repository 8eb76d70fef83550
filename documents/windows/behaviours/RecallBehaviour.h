#pragma once
// A header recall (the panel invoice): the newest earlier document of the
// kind that holds what the clerk named (an organisation number, a relation)
// fills in the boxes declared, by Enter in the box or by a choice made in
// the list; nothing found leaves the boxes as they were. A box the clerk has
// typed in or chosen in himself keeps what he gave it: the recall fills the
// others, empty or as the screen put them.

#include "ScreenBehaviour.h"
#include "documents/DocumentBehaviour.h"

#include <QSet>

class RecallBehaviour : public ScreenBehaviour
{
public:
    RecallBehaviour(EntryScreen &screen, Behaviour::Recall declared);

    void wire() override;
    QList<QWidget *> ownKeys() const override;
    bool enterPressed(QWidget *box) override;
    void cleared() override;
    void documentShown() override;

private:
    void RecallPanelDetails();
    bool givenByTheClerk(QWidget *box) const;

    Behaviour::Recall m_declared;
    QSet<QWidget *> m_chosen;   // the lists the clerk chose in, since the document was put on the screen
};
