/*
 * Keeps the parent's title, the parent's number and the proposed account number of a new party
 * type in step. A title picked in the focused list fills in both numbers, while a typed parent
 * number only looks up the title. The focus test keeps a title set by code from running the first
 * path and overwriting what was typed.
 */
#include "frm_PartyTypeInfo.h"

#include "PartyEditorVariants.h"
#include "parties/PartyTypeRecords.h"

#include "ledger/AccountLookups.h"
#include "shell/DataBoundList.h"

#include <QLineEdit>

frm_PartyTypeInfo::frm_PartyTypeInfo(QWidget *parent)
    : MasterDataEditor(PartyEditorVariants::partyTypes(), parent)
{
}

void frm_PartyTypeInfo::fieldChanged(const QString &control)
{
    // An existing type keeps its numbers whatever is changed in these boxes.
    if (editorMode() != EditorMode::New) return;
    if (control == QLatin1String("dbc_AccountTitle")) {
        // Only the operator's pick proposes a number; typing a parent number
        // chooses the title without proposing one.
        auto *parents = box<DataBoundList>(control);
        if (!parents->hasFocus()) return;
        const QVariant chosen = parents->boundKey();
        if (!chosen.isValid() || chosen.isNull()) {
            setInput(QStringLiteral("txt_ParentAccountNo"), QString());
            setInput(QStringLiteral("txt_AccountNo"), QString());
            return;
        }
        // An empty answer clears both number boxes, and no number is proposed.
        const QString parent = AccountExists(chosen.toLongLong());
        setInput(QStringLiteral("txt_ParentAccountNo"), parent);
        setInput(QStringLiteral("txt_AccountNo"),
                 parent.isEmpty() ? QString() : QString::number(PartyTypeRecords::proposedAccountNo(chosen.toLongLong())));
    } else if (control == QLatin1String("txt_ParentAccountNo")) {
        // A result of zero or less clears the title.
        const qint64 parent = FindAccountNo(box<QLineEdit>(control)->text().trimmed());
        setInput(QStringLiteral("dbc_AccountTitle"), parent > 0 ? QVariant(parent) : QVariant());
    }
}
