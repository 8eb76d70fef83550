#pragma once
// The three product editors, as the setting DefaultProductForm numbers them.
//
//   Standard (0)  "* Products Information *"    one code, re-order quantity, a second price of each kind
//   A (1)         "* Products Information * A"  short code and its bar-code number, pack and loose prices
//   B (2)         "* Products Information * B"  as A, with the weight, and Urdu typed on the Latin keys
//
// Everything else they share, so one record engine and one window serve all three.

enum class ProductStyle : int {
    Standard = 0,
    A = 1,
    B = 2,
};

// Whether the style keeps a short code and derives the product code from it.
constexpr bool keepsShortCode(ProductStyle style) { return style != ProductStyle::Standard; }
