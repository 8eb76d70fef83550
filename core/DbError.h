#pragma once
// A statement the database refused, or an amount the books can't keep. Thrown
// by DbConnection and Money so that a save can unwind through its
// TransactionGuard, which rolls the whole save back, and the window shows the
// message after the rollback.
//
// A lost server connection is told apart from a refusal: a save cut off before
// its commit was surely not kept, one cut off at the commit may have been, and
// the clerk must look it up before typing it in twice.

#include <QString>
#include <stdexcept>

class DbError : public std::runtime_error
{
public:
    enum class Cause {
        Refused,          // the database said no; nothing of the save was kept
        ConnectionLost,   // the line to the server went dead before any commit
        OutcomeUnknown,   // it went dead at the commit: the save may have landed
        DiskFull,         // the disk ran out of room; nothing of it was kept
        Damaged,          // the database calls the books damaged: they are written no more
    };

    DbError(const QString &message, const QString &statement = {}, Cause cause = Cause::Refused)
        : std::runtime_error(message.toStdString()), m_message(message), m_statement(statement), m_cause(cause) {}
    const QString &message() const { return m_message; }
    const QString &statement() const { return m_statement; }
    Cause cause() const { return m_cause; }
    bool outcomeUnknown() const { return m_cause == Cause::OutcomeUnknown; }

    // The words for a save whose commit may or may not have landed; `what`
    // names it ("Purchase Invoice (1) No. 7"), `done` says what was being done.
    static QString outcomeUnknownText(const QString &what, const QString &done = QStringLiteral("saved"))
    {
        return QStringLiteral("The connection to the server was lost while %1 was being %2, so it is not known "
                              "whether it was %2.\nLook the document up before entering it again.")
            .arg(what, done);
    }

private:
    QString m_message;
    QString m_statement;
    Cause m_cause = Cause::Refused;
};
