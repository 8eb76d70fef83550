#include "PartyEditor.h"

namespace {

// The filter boxes from the top: the party type, the area, the sector.
constexpr int AreaBox = 1;

} // namespace

PartyEditor::PartyEditor(MasterDataVariant variant, ProductSearchKind finderKind, QWidget *parent)
    : FinderEditor(std::move(variant), finderKind, AreaBox, parent)
{
}
