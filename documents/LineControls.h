#pragma once
// The entry line's boxes by control name, as every line layout and the
// screen call them, and the caption a line's refusals carry. A layout reads
// and writes a line through these names; one spelling here keeps the pack
// boards, the purchase in packs and the plain lines on the same boxes.

#include <QString>

namespace LineControls {
inline const QString kQty = QStringLiteral("txt_Quantity");
inline const QString kRate = QStringLiteral("txt_rate");
inline const QString kAmount = QStringLiteral("txt_Amount");
inline const QString kWeight = QStringLiteral("txt_Weight");
inline const QString kRateKg = QStringLiteral("txt_RateKg");
inline const QString kSize = QStringLiteral("txt_PSize");
inline const QString kPacks = QStringLiteral("txt_PackQty");
inline const QString kLoose = QStringLiteral("txt_LoseQty");
inline const QString kPackRate = QStringLiteral("txt_PackRate");
inline const QString kLooseRate = QStringLiteral("txt_LoseRate");
// The pieces in all of a purchase in packs (packs times their size, and the loose ones).
inline const QString kTotalQty = QStringLiteral("txt_QTY");
inline const QString kSaleA = QStringLiteral("txt_SRateA");
inline const QString kSaleC = QStringLiteral("txt_SRateC");
inline const QString kLastRate = QStringLiteral("lbl_Rate");
inline const QString kDiscRate = QStringLiteral("txt_DiscRate");
inline const QString kDiscAmount = QStringLiteral("txt_DiscAmount");
inline const QString kCostRate = QStringLiteral("txt_CostRate");
inline const QString kRemarks = QStringLiteral("txt_DetailRemarks");
// The caption of a refused line (the system's own spelling).
inline const QString kMissing = QStringLiteral("Missing Informtion");
} // namespace LineControls
