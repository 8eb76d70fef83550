/*
 * Fills header boxes from the newest record that matches values now on the screen. The lookup
 * starts when the clerk picks from the trigger list or, where the trigger is a line edit, presses
 * Enter in it. RecallPanelDetails collects the values to match, fetches the columns to fill and
 * writes them back, passing over boxes the clerk has filled. Choices in lists are remembered in
 * m_chosen until the screen is cleared or a document is shown; for line edits the modified flag
 * tells.
 */
#include "RecallBehaviour.h"

#include "documents/windows/EntryScreen.h"
#include "shell/DataBoundList.h"
#include "shell/FormToolkit.h"

#include <QApplication>
#include <QLineEdit>

RecallBehaviour::RecallBehaviour(EntryScreen &screen, Behaviour::Recall declared)
    : ScreenBehaviour(screen), m_declared(std::move(declared))
{
}

void RecallBehaviour::wire()
{
    // A choice made while the list has the keyboard is the clerk's; what the
    // program shows there (a recall, a document) is not.
    for (const QString &control : std::as_const(m_declared.fills))
        if (auto *filled = qobject_cast<DataBoundList *>(m_screen.headerControl(control)))
            QObject::connect(filled, &DataBoundList::choiceChanged, m_screen.widget(), [this, filled] {
                // The keyboard may be with a child of the list instead of the list itself, so the
                // parent of the focused widget is checked too.
                QWidget *f = QApplication::focusWidget();
                if (f == filled || (f && f->parentWidget() == filled)) m_chosen.insert(filled);
            });
    // A choice the clerk makes in a list recalls at once; one the program shows does not.
    auto *list = qobject_cast<DataBoundList *>(m_screen.headerControl(m_declared.trigger));
    if (!list) return;
    QObject::connect(list, &DataBoundList::choiceChanged, m_screen.widget(), [this, list] {
        QWidget *f = QApplication::focusWidget();
        const bool active = f == list || (f && f->parentWidget() == list);
        if (active && m_screen.mode() != DocumentMode::Browse && list->hasChoice()) RecallPanelDetails();
    });
}

QList<QWidget *> RecallBehaviour::ownKeys() const
{
    if (auto *box = qobject_cast<QLineEdit *>(m_screen.headerControl(m_declared.trigger))) return {box};
    return {};
}

bool RecallBehaviour::enterPressed(QWidget *box)
{
    // A trigger that is a list is not handled here; it recalls through its choiceChanged signal.
    if (!box || box != m_screen.headerControl(m_declared.trigger) || !qobject_cast<QLineEdit *>(box)) return false;
    RecallPanelDetails();
    // The focus moves on whether or not the recall found anything.
    if (!m_declared.focusAfter.isEmpty()) m_screen.focusControl(m_declared.focusAfter);
    else MoveToNextControl(m_screen.widget(), box, 0);
    return true;
}

void RecallBehaviour::cleared()
{
    m_chosen.clear();
}

void RecallBehaviour::documentShown()
{
    m_chosen.clear();
}

bool RecallBehaviour::givenByTheClerk(QWidget *box) const
{
    // setText resets Qt's modified flag, so a text the program wrote can be replaced by a later
    // recall. A box the clerk has blanked counts as not given and is filled again.
    if (auto *text = qobject_cast<QLineEdit *>(box)) return text->isModified() && !text->text().trimmed().isEmpty();
    auto *list = qobject_cast<DataBoundList *>(box);
    return list && list->hasChoice() && m_chosen.contains(list);
}

void RecallBehaviour::RecallPanelDetails()
{
    EntryScreen &s = m_screen;
    const DocumentKind &kind = s.kind();
    // The box's column, and what it holds as the column keeps it.
    const auto columnOf = [&kind, &s](const QString &control) {
        // Controls are compared, not names, so the customer name is recognised under whichever
        // name the declaration uses for its box.
        if (s.control(control) == s.control(QStringLiteral("txt_CustomerName"))) return QStringLiteral("CustomerName");
        const HeaderField *f = kind.headerField(control);
        return f ? f->column : QString();
    };
    QList<QPair<QString, QVariant>> matches;
    for (const QString &control : m_declared.matches) {
        const HeaderField *f = kind.headerField(control);
        // A control without a header field is matched by the draft's customer name.
        const QVariant value = f ? HeaderFields::stored(*f, s.headerValue(*f)) : QVariant(s.draft().customerName);
        matches.append({columnOf(control), value});
    }
    // A blank text trigger ends the recall before the records are asked, so an empty number does
    // not bring in someone else's details.
    if (const HeaderField *trigger = kind.headerField(m_declared.trigger);
        trigger && trigger->kind == HeaderFieldKind::Text && s.headerValue(*trigger).toString().trimmed().isEmpty())
        return;
    QStringList columns;
    for (const QString &control : m_declared.fills) columns << columnOf(control);
    std::optional<QVariantList> found;
    // A failed read and a search without a match both end here with the boxes unchanged.
    if (!s.guarded([&] { found = s.records().newestWith(matches, columns); }) || !found) return;
    for (int i = 0; i < m_declared.fills.size(); ++i) {
        const QString &control = m_declared.fills.at(i);
        // The columns were asked for in the order of the fills, so the same index ties each value
        // to its box; changing one order alone would put values in the wrong boxes.
        const QVariant v = found->value(i);
        const HeaderField *f = kind.headerField(control);
        QWidget *box = f ? s.headerControl(control) : qobject_cast<QLineEdit *>(s.control(control));
        // The patient's name typed before the number was looked up stays.
        if (!box || givenByTheClerk(box)) continue;
        // A null from the record is written as well: for the customer name it becomes an empty
        // text, replacing one the clerk did not type.
        if (f) s.setHeaderValue(*f, HeaderFields::shown(*f, v));
        else if (box == s.control(QStringLiteral("txt_CustomerName")))
            s.changeDraft([&v](DocumentDraft &d) { d.customerName = v.isNull() ? QString() : v.toString(); });
    }
}
