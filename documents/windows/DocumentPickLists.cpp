/*
 * Opens the search that belongs to a control of the entry screen and puts the answer back through
 * the screen's own methods. pick() finds the control by name and tells its caller whether a search
 * took the request, and whether an Enter is to follow. The code boxes answer TakenThenEnter, the
 * title lists and the area list plain Taken. A null or unknown control gives None.
 */
#include "DocumentPickLists.h"

#include "EntryScreen.h"
#include "shell/DataBoundList.h"
#include "shell/PickListLaunchers.h"

#include <QLineEdit>

DocumentPickLists::Picked DocumentPickLists::pick(EntryScreen &screen, QWidget *w)
{
    const auto is = [&screen, w](const char *name) { return w && w == screen.control(QString::fromLatin1(name)); };
    const HeaderField *f = w ? screen.kind().headerField(w->objectName()) : nullptr;
    // A control that merely shares a declared field's name is not taken for it; it must be the
    // very box the screen holds.
    if (f && screen.headerControl(f->control) != w) f = nullptr;
    if (is("txt_ProductCode")) {
        pickProductByCode(screen);
        return Picked::TakenThenEnter;
    }
    if (is("dbc_Product")) {
        pickProductByTitle(screen);
    } else if (is("txt_PartyCode") && w->isEnabled()) {
        // A disabled party box fails this test and falls through to the later ones.
        pickPartyByCode(screen);
        return Picked::TakenThenEnter;
    } else if (is("dbc_Party") && w->isEnabled()) {
        pickPartyByTitle(screen);
    } else if (f && !f->pickRegions.isEmpty()) {
        pickArea(screen, *f);
    } else {
        return Picked::None;
    }
    return Picked::Taken;
}

void DocumentPickLists::pickProductByCode(EntryScreen &screen)
{
    const QVariant code = SearchProductByCode(QString(), QString());
    // An answer holding no value becomes empty text and empties the box. The code is then handed
    // on as if typed, because setText() emits no textEdited.
    qobject_cast<QLineEdit *>(screen.control(QStringLiteral("txt_ProductCode")))->setText(code.toString());
    screen.productCodeTyped(code.toString());
}

void DocumentPickLists::pickProductByTitle(EntryScreen &screen)
{
    screen.setProduct(SearchProductByTitle(QString(), QString()));
}

void DocumentPickLists::pickPartyByCode(EntryScreen &screen)
{
    const QVariant code = SearchPartyByCode(screen.kind().partyShowIn, QString());
    qobject_cast<QLineEdit *>(screen.control(QStringLiteral("txt_PartyCode")))->setText(code.toString());
    screen.partyCodeTyped(code.toString());
}

void DocumentPickLists::pickPartyByTitle(EntryScreen &screen)
{
    const QVariant party = SearchPartyByTitle(screen.kind().partyShowIn, QString());
    // The party goes into the draft first; the check below and the balance both come after that
    // change.
    screen.changeDraft([&party](DocumentDraft &d) { d.partyID = party; });
    // Nothing picked leaves no typed text behind either.
    auto *list = qobject_cast<DataBoundList *>(screen.control(QStringLiteral("dbc_Party")));
    if (!screen.draft().partyChosen() && list->lineEdit()) list->lineEdit()->clear();
    screen.ShowPartyBalance();
}

void DocumentPickLists::pickArea(EntryScreen &screen, const HeaderField &f)
{
    auto *list = qobject_cast<DataBoundList *>(screen.headerControl(f.control));
    // A locked list opens no search, though pick() still answers Taken for it.
    if (!list || !list->isEnabled()) return;
    const QVariant key = SearchArea(f.pickRegions);
    screen.setHeaderValue(f, key);
    // A key the list does not hold chooses nothing, and leaves no typed text behind.
    if (!list->hasChoice() && list->lineEdit()) list->lineEdit()->clear();
}
