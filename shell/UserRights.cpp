/*
 * Answers what a user may do by joining two scrambled tables in memory: the user's string of
 * letters and the list of menu objects. The object's ObjectId is the position of its letter in the
 * string.
 */
#include "UserRights.h"

#include "platform/db/DbConnection.h"
#include "platform/login/RightsStore.h"
#include "platform/login/TextScrambler.h"

#include <QSqlQuery>

namespace {
constexpr int kReadPositions = 500;
const QString kNothing = QStringLiteral("NOTHING");
} // namespace

QString RightsLetterText(const QString &letter)
{
    return letter.size() == 1 ? RightsStore::letterText(letter.at(0)) : kNothing;
}

QString GetRightsString(const QString &menuKey, int employeeCode)
{
    DbConnection *db = &DbConnection::require();
    QString letters;
    {
        QSqlQuery q = db->exec(QStringLiteral("SELECT RightsString FROM LoginInfo WHERE EmployeeCode = ?"), {employeeCode});
        if (q.next() && !q.value(0).isNull()) letters = UnscrambleText(q.value(0).toString()).left(kReadPositions);
    }
    const QString wanted = menuKey.toUpper();
    int position = 0;
    QSqlQuery q = db->exec(QStringLiteral("SELECT MenuName, ObjectId FROM sec_RightsObjects ORDER BY ObjectId"));
    while (q.next()) {
        if (q.value(0).isNull()) continue;
        // Stored names are scrambled, so they are compared here row by row rather than in the SQL.
        if (UnscrambleText(q.value(0).toString()).toUpper() == wanted) {
            position = q.value(1).toInt();
            break;
        }
    }
    // A key that names no rights object gets no rights, not those of some other command.
    if (position < 1 || position > letters.size()) return kNothing;
    // Positions count from 1: ObjectId 3 reads the letter at index 2.
    return RightsLetterText(letters.mid(position - 1, 1));
}
