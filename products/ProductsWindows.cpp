/*
 * Enters the three product editors in the window registry under their class names, each with a
 * function that builds a new window on the parent it is handed when called.
 */
#include "ProductsWindows.h"

#include "platform/ui/WindowRegistry.h"
#include "products/frm_Product.h"
#include "products/frm_ProductA.h"
#include "products/frm_ProductB.h"

void registerProductsWindows(WindowRegistry &registry)
{
    // The product editors; the products command opens the one DefaultProductForm names.
    registry.add(QStringLiteral("frm_Product"), [](QWidget *parent) { return new frm_Product(parent); });
    registry.add(QStringLiteral("frm_ProductA"), [](QWidget *parent) { return new frm_ProductA(parent); });
    registry.add(QStringLiteral("frm_ProductB"), [](QWidget *parent) { return new frm_ProductB(parent); });
}
