#include "PartyCodeAsNumberBehaviour.h"

#include "documents/DocumentRules.h"
#include "documents/windows/EntryScreen.h"

#include <QLineEdit>

PartyCodeAsNumberBehaviour::PartyCodeAsNumberBehaviour(EntryScreen &screen, Behaviour::PartyCodeAsNumber)
    : ScreenBehaviour(screen)
{
}

void PartyCodeAsNumberBehaviour::wire()
{
    QObject::connect(box<QLineEdit>(QStringLiteral("txt_PartyCode")), &QLineEdit::textEdited, m_screen.widget(), [this] { codeTyped(); });
}

void PartyCodeAsNumberBehaviour::codeTyped()
{
    // The keys as typed, which have reached the draft first.
    const QString typed = m_screen.draft().partyCode;
    // An emptied box names no supplier and stays empty.
    if (m_screen.mode() == DocumentMode::Browse || typed.isEmpty()) return;
    QLineEdit *box = ScreenBehaviour::box<QLineEdit>(QStringLiteral("txt_PartyCode"));
    const QString plain = DocumentRules::plainNumber(m_screen.readBox(box, typed));
    if (plain == typed) return;
    m_screen.changeDraft([&plain](DocumentDraft &d) { d.partyCode = plain; });
    // The screen found the supplier from the keys as typed ("12." names none);
    // it looks again at the code as it now stands, so box and choice agree.
    emit box->textEdited(plain);
}
