#pragma once
// Makers for the usual inputs of a master-data editor, so that a declaration
// reads as the window's own list of boxes. Each returns a field that can
// still be adjusted (a length, an Enter target, a width).

#include "MasterDataField.h"

namespace MasterDataFields {

MasterDataField text(const QString &control, const QString &column, const QString &label, int maxLength = 50,
                     const QString &labelName = {});
MasterDataField notes(const QString &control, const QString &column, const QString &label, int maxLength = 100,
                      const QString &labelName = {});
MasterDataField urdu(const QString &control, const QString &column, const QString &label, int maxLength = 100,
                     const QString &labelName = {});
MasterDataField number(const QString &control, const QString &column, const QString &label, int maxLength = 9,
                       const QString &labelName = {});
MasterDataField money(const QString &control, const QString &column, const QString &label, int maxLength = 9,
                      const QString &labelName = {});
MasterDataField date(const QString &control, const QString &column, const QString &label, const QString &labelName = {});
MasterDataField tickBox(const QString &control, const QString &column, const QString &caption);
MasterDataField choice(const QString &control, const QString &column, const QString &label, const QStringList &entries,
                       const QString &labelName = {});
// A data-bound list over a query of key and title.
MasterDataField dataList(const QString &control, const QString &column, const QString &label, const QString &select,
                         const QString &order, const QString &labelName = {});
// A parent box: the active rows of a parent table by title. In Browse it
// chooses which rows the list shows; in New and Edit it is locked and gives
// the entry its parent (stored in storedColumn when that is given).
MasterDataField parentBox(const QString &control, const QString &label, const QString &table, const QString &key,
                          const QString &title, const QString &listCondition, const QString &notChosenText,
                          const QString &storedColumn = {}, const QString &labelName = {});
MasterDataField generatedCode(const QString &control, const QString &column, const QString &label, int maxLength = 10,
                              const QString &labelName = {});
// The Discontinue flag: kept but neither shown nor changed (a new row is
// active, an update writes the stored flag back), or shown and set in New and Edit.
MasterDataField hiddenFlag(const QString &control, const QString &column = QStringLiteral("Discontinue"));
MasterDataField editableFlag(const QString &control, const QString &column = QStringLiteral("Discontinue"));

// The same box holding what the role says (a price, a salary, a code of
// digits): its keys and its reading follow.
MasterDataField holding(NumberRole role, MasterDataField field);
// The same field standing beside the one before it (MasterDataField::besidePrevious).
MasterDataField beside(MasterDataField field);
// The same field shown only: never open to typing.
MasterDataField shownOnly(MasterDataField field);

} // namespace MasterDataFields
