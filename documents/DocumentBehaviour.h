#pragma once
// What only some kinds of document do, each told by a declaration of its
// own that the kind lists (DocumentKind::behaviours) and the screen turns
// into a small class it calls at fixed points. No widget here: a
// declaration names the boxes it works from and what it needs of the books.
//
//   panel invoice   PercentDiscount{"txt_InvDiscPercent"}: 6.5 % of a gross
//                   of 1,184 is a discount of 76.96, and 100 off it is 8.45 %

#include <QString>
#include <variant>

namespace Behaviour {

// A header box typed as the invoice discount's percent of the gross: the
// discount box holds its amount, each follows the other, and both are
// figured afresh whenever the gross moves.
struct PercentDiscount
{
    QString percentBox;
};

} // namespace Behaviour

using DocumentBehaviour = std::variant<Behaviour::PercentDiscount>;
