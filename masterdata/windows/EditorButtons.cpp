/*
 * Builds a framed strip of record buttons, switches their captions and enabling with the editing
 * mode, and puts the yes-or-no questions that go with them. The strip keeps no mode of its own:
 * the caller passes the mode and the number of listed records to SetButtonsForMode and keeps what
 * comes back. Rights are read on the Browse pass, so a text given to setRights takes effect at the
 * next such call. The question methods are static and share one helper.
 */
#include "EditorButtons.h"

#include "platform/ui/MessageService.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QPushButton>

namespace {

// The parent owns the button and the row places it. The object name repeats the member's name, so
// that the button can be found by it.
QPushButton *button(QWidget *parent, QHBoxLayout *row, const char *name, const QString &caption)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    // Inside a dialog a push button is auto-default and would take an Enter pressed in another
    // control.
    b->setAutoDefault(false);
    b->setMinimumWidth(72);
    row->addWidget(b);
    return b;
}

bool askYesNo(QWidget *parent, const QString &text, const QString &caption, MessageService::Icon icon)
{
    // A true result needs an explicit Yes; whatever else comes back counts as No.
    return MessageService::instance().show(parent, text, caption, icon, QMessageBox::Yes | QMessageBox::No,
                                           QMessageBox::Yes)
           == QMessageBox::Yes;
}

} // namespace

EditorButtons::EditorButtons(QWidget *parent, bool withSearch, bool withNavigator)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("Frame2"));
    setFrameShape(QFrame::StyledPanel);
    auto *rows = new QVBoxLayout(this);
    rows->setContentsMargins(6, 6, 6, 6);
    if (withNavigator) {
        auto *moves = new QHBoxLayout;
        rows->addLayout(moves);
        cmd_First = button(this, moves, "cmd_First", QStringLiteral("&First"));
        cmd_Previous = button(this, moves, "cmd_Previous", QStringLiteral("Pre&vious"));
        cmd_Next = button(this, moves, "cmd_Next", QStringLiteral("Ne&xt"));
        cmd_Last = button(this, moves, "cmd_Last", QStringLiteral("&Last"));
    }
    auto *row = new QHBoxLayout;
    rows->addLayout(row);
    cmd_New = button(this, row, "cmd_New", QStringLiteral("&New"));
    cmd_Edit = button(this, row, "cmd_Edit", QStringLiteral("&Edit"));
    cmd_Delete = button(this, row, "cmd_Delete", QStringLiteral("&Delete"));
    // Without the flag the pointer stays null, which is why SetButtonsForMode tests it before use.
    if (withSearch) cmd_Search = button(this, row, "cmd_Search", QStringLiteral("Searc&h"));
    cmd_Close = button(this, row, "cmd_Close", QStringLiteral("&Close"));
}

int EditorButtons::SetButtonsForMode(int mode, qint64 listedCount)
{
    // With the rights "ALLOWED, ADD NEW" and 5 listed records, Browse enables New and Close and
    // leaves Edit and Delete grey. With full rights and 0 records these four end up the same.
    switch (mode) {
    case int(EditorMode::Browse):
        cmd_New->setText(QStringLiteral("&New"));
        cmd_New->setEnabled(allows("ADD NEW"));
        cmd_Edit->setEnabled(listedCount > 0 && allows("EDIT"));
        cmd_Delete->setEnabled(listedCount > 0 && allows("DELETE"));
        if (cmd_Search) cmd_Search->setEnabled(listedCount > 0);
        for (QPushButton *b : {cmd_First, cmd_Previous, cmd_Next, cmd_Last})
            if (b) b->setEnabled(listedCount > 0);
        cmd_Close->setText(QStringLiteral("&Close"));
        cmd_Close->setEnabled(true);
        break;
    case int(EditorMode::Edit):
    case int(EditorMode::New):
        cmd_New->setText(mode == int(EditorMode::Edit) ? QStringLiteral("&Update") : QStringLiteral("&Save"));
        // New keeps what Browse gave it: without "ADD NEW" an edit can only be cancelled.
        cmd_Edit->setEnabled(false);
        cmd_Delete->setEnabled(false);
        if (cmd_Search) cmd_Search->setEnabled(false);
        for (QPushButton *b : {cmd_First, cmd_Previous, cmd_Next, cmd_Last})
            if (b) b->setEnabled(false);
        // Its enabling is left as Browse set it, so that an open entry can be cancelled whatever
        // the rights are.
        cmd_Close->setText(QStringLiteral("&Cancel"));
        break;
    default:
        break;
    }
    // Handed back unchanged, even where no case matched.
    return mode;
}

EditorMode EditorButtons::SetButtonsForMode(EditorMode mode, qint64 listedCount)
{
    return EditorMode(SetButtonsForMode(int(mode), listedCount));
}

bool EditorButtons::ConfirmEdit(QWidget *parent, bool hasRecord, const QString &noRecordCaption)
{
    if (!hasRecord) {
        MessageService::instance().inform(parent, QStringLiteral("Please Select The Proper Record."), noRecordCaption);
        return false;
    }
    return askYesNo(parent, QStringLiteral("Are you sure you want to Edit this Record..."),
                    QStringLiteral("Edit Confirmation"), MessageService::Icon::Information);
}

bool EditorButtons::ConfirmDelete(QWidget *parent, const QString &recordName)
{
    // The record is named under the question, so that no one deletes the
    // wrong row because another was lit in the list.
    QString question = QStringLiteral("Are you sure you want to Delete this Record...");
    // A name that is empty or all spaces adds nothing, and the question stands alone.
    if (!recordName.trimmed().isEmpty()) question += QStringLiteral("\n\n") + recordName.trimmed();
    return askYesNo(parent, question,
                    QStringLiteral("Delete Confirmation"), MessageService::Icon::Critical);
}

bool EditorButtons::ConfirmCancel(QWidget *parent)
{
    return ConfirmCancel(parent, QStringLiteral("Do you want to Cancel Current Operation"),
                         QStringLiteral("Cancel Confirmation"), false);
}

bool EditorButtons::ConfirmCancel(QWidget *parent, const QString &question, const QString &caption, bool questionIcon)
{
    return askYesNo(parent, question, caption, questionIcon ? MessageService::Icon::Question : MessageService::Icon::Critical);
}

void EditorButtons::refuseClose(QWidget *parent, const QString &caption)
{
    MessageService::instance().inform(parent, QStringLiteral("Current Entry Must be Save or Cancel ? "), caption);
}
