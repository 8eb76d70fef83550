/*
 * Opens the finder over a screen in Browse and keeps the chosen id in m_choice until the screen
 * calls cameBack(), which shows it. An id of 0 stands for no choice.
 */
#include "DocumentFinderLink.h"

#include "DocumentEntryScreen.h"
#include "frm_SearchWindowSystem.h"
#include "shell/frm_Main.h"

#include <QMdiArea>
#include <QMdiSubWindow>

void DocumentFinderLink::open()
{
    if (m_screen.mode() != DocumentMode::Browse) return;
    auto *finder = new frm_SearchWindowSystem();
    finder->gCallingObject = &m_screen;
    finder->gSelectedSearchWindow = int(m_screen.kind().searchKind);
    m_finder = finder;
    QObject::connect(finder, &frm_SearchWindowSystem::chosen, &m_screen, [this](qint64 id) { m_choice = id; });
    if (QMdiArea *area = frm_Main::instance() ? frm_Main::instance()->mdiArea() : nullptr) {
        QMdiSubWindow *sub = area->addSubWindow(finder);
        // Closing the subwindow deletes the finder inside it, and the QPointer then turns null by
        // itself.
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->show();
    } else {
        finder->show();
    }
    m_openedLast = true;
}

void DocumentFinderLink::cameBack()
{
    if (!m_openedLast || m_choice == 0) return;
    const qint64 id = m_choice;
    // Both are reset before showKey(), so a repeated call shows nothing until open() runs again.
    m_choice = 0;
    m_openedLast = false;
    m_screen.showKey(id);
}

frm_SearchWindowSystem *DocumentFinderLink::finder() const
{
    return m_finder;
}

void DocumentFinderLink::close()
{
    if (m_finder) m_finder->close();
}
