#pragma once
// The window of customers and of suppliers: one design on the master-data
// editor, told apart only by its declaration (PartyEditorVariants) and the
// list its finder offers. The Search button opens the finder over the
// window's own parties; a party picked there brings its area and sector
// into the filter boxes and is then shown.

#include "products/windows/FinderEditor.h"

class PartyEditor : public FinderEditor
{
    Q_OBJECT
public:
    PartyEditor(MasterDataVariant variant, ProductSearchKind finderKind, QWidget *parent = nullptr);
};
