/*
 * Runs the finder behind the Search button: a click closes the previous finder, opens a new one,
 * and feeds its picks back into the filter boxes and the shown record.
 */
#include "PartyEditor.h"

#include "products/frm_SearchWindowProducts.h"

namespace {

// The filter boxes from the top: the party type, the area, the sector.
constexpr int AreaBox = 1;
constexpr int SectorBox = 2;

} // namespace

PartyEditor::PartyEditor(MasterDataVariant variant, ProductSearchKind finderKind, QWidget *parent)
    : MasterDataEditor(std::move(variant), parent), m_finderKind(finderKind)
{
}

PartyEditor::~PartyEditor()
{
    if (m_finder) m_finder->close();
}

frm_SearchWindowProducts *PartyEditor::finder() const
{
    return m_finder.data();
}

void PartyEditor::searchClicked()
{
    if (m_finder) m_finder->close();
    auto *finder = new frm_SearchWindowProducts(m_finderKind, this);
    m_finder = finder;
    connect(finder, &frm_SearchWindowProducts::classificationPicked, this,
            [this](const QVariant &area, const QVariant &sector) {
                // The area goes in before the sector, because the sectors on offer depend on the
                // area.
                chooseParent(AreaBox, area);
                chooseParent(SectorBox, sector);
            });
    connect(finder, &frm_SearchWindowProducts::finished, this, [this](const QVariant &chosen) {
        // An invalid or null choice leaves the record on show as it is.
        if (chosen.isValid() && !chosen.isNull()) showKey(chosen.toLongLong());
    });
    finder->showInWorkArea();
}
