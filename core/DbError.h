#pragma once
// A statement the database refused, or an amount the books can't keep. Thrown
// by DbConnection and Money so that a save can unwind through its
// TransactionGuard, which rolls the whole save back, and the window shows the
// message after the rollback.

#include <QString>
#include <stdexcept>

class DbError : public std::runtime_error
{
public:
    DbError(const QString &message, const QString &statement = {})
        : std::runtime_error(message.toStdString()), m_message(message), m_statement(statement) {}
    const QString &message() const { return m_message; }
    const QString &statement() const { return m_statement; }

private:
    QString m_message;
    QString m_statement;
};
