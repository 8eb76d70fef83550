#pragma once
// A master-data editor whose Search button opens the product and party
// finder over its own records. The finder keeps this window disabled while
// it is open; a record picked there brings its classification (a product's
// group and category, a party's area and sector) into two of the window's
// filter boxes, as the operator would choose them, and is then shown.

#include "products/ProductFinder.h"

#include "masterdata/windows/MasterDataEditor.h"

#include <QPointer>

class frm_SearchWindowProducts;

class FinderEditor : public MasterDataEditor
{
    Q_OBJECT
public:
    // firstBox: the filter box, counted from the top, that takes the first
    // classification key; the next box takes the second.
    FinderEditor(MasterDataVariant variant, ProductSearchKind finderKind, int firstBox, QWidget *parent = nullptr);
    ~FinderEditor() override;

    // The finder this window opened last (null once it is gone).
    frm_SearchWindowProducts *finder() const;

protected:
    void searchClicked() override;
    void closeEvent(QCloseEvent *event) override;

private:
    ProductSearchKind m_finderKind;
    int m_firstBox;
    QPointer<frm_SearchWindowProducts> m_finder;
};
