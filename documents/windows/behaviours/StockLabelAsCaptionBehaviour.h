#pragma once
// The stock windows' label of the chosen product's stock is its own
// caption: "Stock Available" stands in it while the window opens, and the
// first load empties it like every document shown after, for the stock of
// the product the storekeeper chooses. No caption stands beside it.

#include "ScreenBehaviour.h"
#include "documents/DocumentBehaviour.h"

class StockLabelAsCaptionBehaviour : public ScreenBehaviour
{
public:
    StockLabelAsCaptionBehaviour(DocumentEntryScreen &screen, Behaviour::StockLabelAsCaption declared);

    void wire() override;
};
