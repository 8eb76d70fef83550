#include "PackRateLeadsToAmountBehaviour.h"

#include "documents/windows/EntryScreen.h"
#include "shell/AppConfig.h"
#include "shell/NumberKeys.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>

PackRateLeadsToAmountBehaviour::PackRateLeadsToAmountBehaviour(EntryScreen &screen,
                                                               Behaviour::PackRateLeadsToAmount)
    : ScreenBehaviour(screen)
{
}

bool PackRateLeadsToAmountBehaviour::keyPressed(QWidget *box, QKeyEvent *k)
{
    QLineEdit *rate = m_screen.lineBox(QStringLiteral("txt_PackRate"));
    QWidget *amount = m_screen.lineControl(QStringLiteral("txt_Amount"));
    if (m_passing || !rate || box != rate || !amount) return false;
    if (!AppConfig::values().AllowAmountChangeInNetSale || !amount->isEnabled() || !rate->isEnabled()) return false;
    if (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier) || k->text().isEmpty()) return false;
    // Enter goes on to Amount by the line's own rule; Tab and Esc are the window's.
    const QChar c = k->text().at(0);
    const bool backspace = k->key() == Qt::Key_Backspace;
    if (!backspace && !c.isPrint()) return false;
    // A key the box refuses is no key typed: the cashier stays.
    const NumberKeys *keys = rate->findChild<NumberKeys *>();
    const bool allSelected = rate->hasSelectedText() && rate->selectedText() == rate->text();
    if (!backspace && keys && !keys->rule().keyAccepted(rate->text(), c, rate->cursorPosition(), allSelected)) return false;
    // The key goes into the pack rate first, figuring the line as any key there does.
    m_passing = true;
    QCoreApplication::sendEvent(rate, k);
    m_passing = false;
    amount->setFocus();
    return true;
}
