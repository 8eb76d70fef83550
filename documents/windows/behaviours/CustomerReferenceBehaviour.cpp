/*
 * Watches the txt_ArmyNo box of an entry screen and decides what an edit there does to the lines
 * and the print style. A key that would alter the text is caught in keyPressed, which asks before
 * the lines go; an edit that arrives another way reaches typed, which empties them unasked. Both
 * act only where the reference reprices, the screen is not browsing and lines exist. Enter looks
 * up a customer name for the reference and moves on to that box.
 */
#include "CustomerReferenceBehaviour.h"

#include "documents/windows/EntryScreen.h"
#include "documents/windows/DocumentLinesModel.h"
#include "platform/ui/MessageService.h"
#include "shell/AppConfig.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

CustomerReferenceBehaviour::CustomerReferenceBehaviour(EntryScreen &screen, Behaviour::CustomerReference declared)
    : ScreenBehaviour(screen), m_declared(declared)
{
}

void CustomerReferenceBehaviour::wire()
{
    QLineEdit *reference = box<QLineEdit>(QStringLiteral("txt_ArmyNo"));
    if (!reference) return;
    // Qt sends textEdited only for the user's own edits, but textChanged for a setText as well. A
    // reference shown by the program therefore leaves the lines alone, yet still picks the print
    // style.
    QObject::connect(reference, &QLineEdit::textEdited, m_screen.widget(), [this] { typed(); });
    QObject::connect(reference, &QLineEdit::textChanged, m_screen.widget(), [this] { changed(); });
}

QList<QWidget *> CustomerReferenceBehaviour::ownKeys() const
{
    if (QLineEdit *reference = box<QLineEdit>(QStringLiteral("txt_ArmyNo"))) return {reference};
    return {};
}

bool CustomerReferenceBehaviour::keyPressed(QWidget *box, QKeyEvent *k)
{
    // The parameter hides the inherited box template, hence the qualified call.
    if (!box || box != ScreenBehaviour::box<QLineEdit>(QStringLiteral("txt_ArmyNo")) || (k->modifiers() & Qt::AltModifier)) return false;
    // Control combinations carry no printable key here, so paste and cut are matched by name.
    // Arrows, Tab and Enter change nothing and pass without a question.
    const bool changes = k->matches(QKeySequence::Paste) || k->matches(QKeySequence::Cut) ||
                         k->key() == Qt::Key_Backspace || k->key() == Qt::Key_Delete ||
                         (!(k->modifiers() & Qt::ControlModifier) && !k->text().isEmpty() && k->text().at(0).isPrint());
    // After a Yes the lines are already gone, so the key goes on to the box and typed finds
    // nothing left to empty.
    return changes && !mayChange();
}

bool CustomerReferenceBehaviour::mayChange()
{
    EntryScreen &s = m_screen;
    if (!m_declared.reprices || s.mode() == DocumentMode::Browse || s.lines()->isEmpty()) return true;
    // A new reference prices every line anew: the lines typed so far go, after asking.
    const HeaderField *reference = s.kind().headerField(QStringLiteral("txt_ArmyNo"));
    // No is preset, and any answer but Yes keeps both the lines and the old reference.
    if (MessageService::instance().show(
            s.widget(),
            QStringLiteral("Changing the %1 will remove the entered products. Do You Want To Continue...")
                .arg(reference ? reference->caption : QStringLiteral("Army No")),
            QString(), MessageService::Icon::Question, QMessageBox::Yes | QMessageBox::No,
            QMessageBox::No) != QMessageBox::Yes)
        return false;
    s.lines()->clear();
    s.CalculateTotals();
    return true;
}

void CustomerReferenceBehaviour::typed()
{
    // Keys were asked about before they changed the text; a change by other means (the mouse) empties the grid.
    EntryScreen &s = m_screen;
    if (!m_declared.reprices || s.mode() == DocumentMode::Browse || s.lines()->isEmpty()) return;
    s.lines()->clear();
    s.CalculateTotals();
}

void CustomerReferenceBehaviour::changed()
{
    if (!m_declared.picksSlipStyle || !m_declared.reprices) return;
    const QString ref = m_screen.draft().headerValues.value(QStringLiteral("txt_ArmyNo")).toString();
    const SettingsRecord &settings = AppConfig::values();
    // Either of the two default references gives Style-6, and any other text gives Style-7.
    box<QComboBox>(QStringLiteral("cbo_PrintStyle"))->setCurrentText(ref == settings.DefaultArmyNo || ref == settings.DefaultArmyNo1
                                                ? QStringLiteral("Style-6")
                                                : QStringLiteral("Style-7"));
}

bool CustomerReferenceBehaviour::enterPressed(QWidget *box)
{
    EntryScreen &s = m_screen;
    if (!box || box != ScreenBehaviour::box<QLineEdit>(QStringLiteral("txt_ArmyNo"))) return false;
    // A reference of spaces alone counts as blank and leaves the entry line's rate as it is; the
    // lookup and the move of focus follow either way.
    if (!s.draft().headerValues.value(QStringLiteral("txt_ArmyNo")).toString().trimmed().isEmpty()) s.changeLine([](LineEntry &e) { e.setText(QStringLiteral("Cbo_Rate"), QStringLiteral("A")); });
    GetLastCustomerName();
    s.focusControl(QStringLiteral("txt_CustomerName"));
    return true;
}

void CustomerReferenceBehaviour::GetLastCustomerName()
{
    EntryScreen &s = m_screen;
    s.guarded([&s] {
        // A name found replaces whatever customer name the draft holds, even one just typed.
        if (const std::optional<QString> name =
                s.records().lastCustomerName(s.draft().headerValues.value(QStringLiteral("txt_ArmyNo")).toString()))
            s.changeDraft([&name](DocumentDraft &d) { d.customerName = *name; });
    });
}
