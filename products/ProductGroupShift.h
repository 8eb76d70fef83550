#pragma once
// Moving one product to another group and category, its brand set in the
// same step. Documents and stock rows name the product by its key alone, so
// every report that groups by group or category counts the product's whole
// history under the new ones. The product's code stays as it is.

#include "ProductRecords.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

class ProductGroupShift
{
public:
    // Every group and every category (of the group when one is chosen),
    // discontinued ones too, by title; the brands in use; the active products.
    static QList<ProductLookupRow> groups();
    static QList<ProductLookupRow> categories(const QVariant &groupId);
    static QStringList brands();
    static QList<ProductLookupRow> products();

    // Sets the product's group, category and brand (trimmed) in one
    // transaction. False when the product is no longer there.
    static bool shift(qint64 productId, qint64 groupId, qint64 categoryId, const QString &brand);

    // " All The Products Transactions In Given Criteria....." ... " Have Been Successfully Shifted..."
    static QString confirmation(const QString &codeText, const QString &productTitle);
};
