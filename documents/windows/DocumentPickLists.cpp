#include "DocumentPickLists.h"

#include "DocumentEntryScreen.h"
#include "shell/DataBoundList.h"
#include "shell/PickListLaunchers.h"

#include <QLineEdit>

bool DocumentPickLists::pick(DocumentEntryScreen *screen, QWidget *w)
{
    if (w == screen->txt_ProductCode) {
        pickProductByCode(screen);
        screen->enterPressed(screen->txt_ProductCode);
    } else if (w == screen->dbc_Product) {
        pickProductByTitle(screen);
    } else if (w == screen->txt_PartyCode && screen->txt_PartyCode->isEnabled()) {
        pickPartyByCode(screen);
        screen->enterPressed(screen->txt_PartyCode);
    } else if (w == screen->dbc_Party && screen->dbc_Party->isEnabled()) {
        pickPartyByTitle(screen);
    } else if (const HeaderField *f = screen->headerFieldOf(w); f && !f->pickRegions.isEmpty()) {
        pickArea(screen, *f);
    } else {
        return false;
    }
    return true;
}

void DocumentPickLists::pickProductByCode(DocumentEntryScreen *screen)
{
    const QVariant code = SearchProductByCode(QString(), QString());
    screen->txt_ProductCode->setText(code.toString());
    screen->productCodeTyped(code.toString());
}

void DocumentPickLists::pickProductByTitle(DocumentEntryScreen *screen)
{
    screen->setProduct(SearchProductByTitle(QString(), QString()));
}

void DocumentPickLists::pickPartyByCode(DocumentEntryScreen *screen)
{
    const QVariant code = SearchPartyByCode(screen->kind().partyShowIn, QString());
    screen->txt_PartyCode->setText(code.toString());
    screen->partyCodeTyped(code.toString());
}

void DocumentPickLists::pickPartyByTitle(DocumentEntryScreen *screen)
{
    const QVariant party = SearchPartyByTitle(screen->kind().partyShowIn, QString());
    screen->changeDraft([&party](DocumentDraft &d) { d.partyID = party; });
    // Nothing picked leaves no typed text behind either.
    if (!screen->m_draft.partyChosen() && screen->dbc_Party->lineEdit()) screen->dbc_Party->lineEdit()->clear();
    screen->ShowPartyBalance();
}

void DocumentPickLists::pickArea(DocumentEntryScreen *screen, const HeaderField &f)
{
    auto *list = qobject_cast<DataBoundList *>(screen->m_headerBoxes.value(f.control));
    if (!list || !list->isEnabled()) return;
    const QVariant key = SearchArea(f.pickRegions);
    screen->setHeaderValue(f, key);
    // A key the list does not hold chooses nothing, and leaves no typed text behind.
    if (!list->hasChoice() && list->lineEdit()) list->lineEdit()->clear();
}
