#include "StockLabelAsCaptionBehaviour.h"

#include "documents/windows/DocumentEntryScreen.h"

#include <QLabel>

StockLabelAsCaptionBehaviour::StockLabelAsCaptionBehaviour(DocumentEntryScreen &screen, Behaviour::StockLabelAsCaption)
    : ScreenBehaviour(screen)
{
}

void StockLabelAsCaptionBehaviour::wire()
{
    DocumentEntryScreen &s = m_screen;
    delete s.findChild<QLabel *>(QStringLiteral("lbl_StockCaption"));
    // Emptied by the first load: the window has loaded even when it finds no document.
    s.lbl_StockQty->setText(QStringLiteral("Stock Available"));
}
