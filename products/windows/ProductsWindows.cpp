/*
 * Enters the product editors and the products' bulk tools in the window registry, each under its
 * name with a function that makes it. Nothing is built here: a window comes into being when its
 * function is called with a parent.
 */
#include "ProductsWindows.h"

#include "platform/ui/WindowRegistry.h"
#include "products/windows/frm_Product.h"
#include "products/windows/frm_ProductA.h"
#include "products/windows/frm_ProductB.h"
#include "products/windows/frm_BarCodePrint.h"
#include "products/windows/frm_ProductGroupChange.h"
#include "products/windows/frm_ProductRatesInfo.h"
#include "products/windows/frm_ProductRatesInfo2.h"

void registerProductsWindows(WindowRegistry &registry)
{
    // The product editors; the products command opens the one DefaultProductForm names.
    registry.add(QStringLiteral("frm_Product"), [](QWidget *parent) { return new frm_Product(parent); });
    registry.add(QStringLiteral("frm_ProductA"), [](QWidget *parent) { return new frm_ProductA(parent); });
    registry.add(QStringLiteral("frm_ProductB"), [](QWidget *parent) { return new frm_ProductB(parent); });
    // The products' bulk tools.
    registry.add(QStringLiteral("frm_ProductRatesInfo"), [](QWidget *parent) { return new frm_ProductRatesInfo(parent); });
    registry.add(QStringLiteral("frm_ProductRatesInfo2"), [](QWidget *parent) { return new frm_ProductRatesInfo2(parent); });
    registry.add(QStringLiteral("frm_ProductGroupChange"), [](QWidget *parent) { return new frm_ProductGroupChange(parent); });
    // This window sets WA_DeleteOnClose on itself, so a pointer to it must not be used once it has
    // been closed.
    registry.add(QStringLiteral("frm_BarCodePrint"), [](QWidget *parent) { return new frm_BarCodePrint(parent); });
}
