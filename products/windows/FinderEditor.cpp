/*
 * Opens the finder in Browse mode only, first closing one left from before, and acts on its two
 * signals: one fills two neighbouring filter boxes, the other shows the chosen record. The finder
 * is closed along with the editor.
 */
#include "FinderEditor.h"

#include "frm_SearchWindowProducts.h"

#include <QCloseEvent>

FinderEditor::FinderEditor(MasterDataVariant variant, ProductSearchKind finderKind, int firstBox, QWidget *parent)
    : MasterDataEditor(std::move(variant), parent), m_finderKind(finderKind), m_firstBox(firstBox)
{
}

FinderEditor::~FinderEditor()
{
    if (m_finder) m_finder->close();
}

frm_SearchWindowProducts *FinderEditor::finder() const
{
    return m_finder.data();
}

void FinderEditor::searchClicked()
{
    if (editorMode() != EditorMode::Browse) return;
    if (m_finder) m_finder->close();
    auto *finder = new frm_SearchWindowProducts(m_finderKind, this);
    m_finder = finder;
    connect(finder, &frm_SearchWindowProducts::classificationPicked, this,
            [this](const QVariant &first, const QVariant &second) {
                chooseParent(m_firstBox, first);
                chooseParent(m_firstBox + 1, second);
            });
    connect(finder, &frm_SearchWindowProducts::finished, this, [this](const QVariant &chosen) {
        // A finder that ends without a positive key leaves the record on show as it was.
        if (chosen.isValid() && !chosen.isNull() && chosen.toLongLong() > 0) showKey(chosen.toLongLong());
    });
    finder->showInWorkArea();
}

void FinderEditor::closeEvent(QCloseEvent *event)
{
    MasterDataEditor::closeEvent(event);
    // The base class may refuse the close, and then the finder stays open too.
    if (event->isAccepted() && m_finder) m_finder->close();
}
