#pragma once
// The three product editors as declarations for the master-data editor: the
// boxes of each style, the list of one group and category, and the hooks by
// which the product rules of ProductRecords make the codes, save, and guard
// and carry out the delete.
//
//   Standard  txt_code (digits only), re-order quantity, second prices copied from the first
//   A         short code beside its bar-code number, unit with its pack size beside it,
//             loose prices derived from the pack prices, Urdu title typed as the keys say
//   B         as A, with the pack size beside the brand, the weight, and the Urdu keyboard

#include "products/ProductRecords.h"
#include "products/ProductStyle.h"

#include "masterdata/MasterDataVariant.h"

#include <memory>

namespace ProductEditorVariants {

// The window's name and captions of each style.
QString windowName(ProductStyle style);

// The declaration of a style. The rules object keeps what New offered, so
// that the save can take an offered code again; the window holds it.
MasterDataVariant products(ProductStyle style, const std::shared_ptr<ProductRecords> &rules);

// The control of the product code box: "txt_code" in the standard style.
QString codeControl(ProductStyle style);

// What the boxes hold, as the product rules take it.
ProductEntry productEntry(ProductStyle style, const MasterDataEntry &entry);
// A refusal of the product rules in the editor's terms (the box to go back to).
Refusal refusalOf(ProductStyle style, const ProductRefusal &refusal);

} // namespace ProductEditorVariants
