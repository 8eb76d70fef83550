#pragma once
// A statement text with the values bound to its '?' placeholders, in order.

#include <QString>
#include <QVariantList>

struct BoundStatement
{
    QString sql;
    QVariantList params;

    BoundStatement() = default;
    BoundStatement(const QString &text) : sql(text) {}
    BoundStatement(const char *text) : sql(QString::fromUtf8(text)) {}
    BoundStatement(QString text, QVariantList values) : sql(std::move(text)), params(std::move(values)) {}
    bool isEmpty() const { return sql.trimmed().isEmpty(); }
};
