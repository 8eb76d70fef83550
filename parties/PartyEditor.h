#pragma once
// The window of customers and of suppliers: one design on the master-data
// editor, told apart only by its declaration (PartyEditorVariants) and the
// list its finder offers. The Search button opens the finder over the
// window's own parties; a party picked there brings its area and sector
// into the filter boxes and is then shown.

#include "masterdata/MasterDataEditor.h"
#include "products/ProductFinder.h"

#include <QPointer>

class frm_SearchWindowProducts;

class PartyEditor : public MasterDataEditor
{
    Q_OBJECT
public:
    PartyEditor(MasterDataVariant variant, ProductSearchKind finderKind, QWidget *parent = nullptr);
    ~PartyEditor() override;

    // The finder this window opened last (null once it is gone).
    frm_SearchWindowProducts *finder() const;

protected:
    void searchClicked() override;

private:
    ProductSearchKind m_finderKind;
    QPointer<frm_SearchWindowProducts> m_finder;
};
