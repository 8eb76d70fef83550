/*
 * Reads and writes the rights texts of users and groups, in which the letter at place n, counted
 * from 1, belongs to the rights object with ObjectId n. Texts are scrambled on the way into the
 * database and unscrambled on the way out, so callers handle plain letters only. Because a letter
 * is tied to its object by place alone, a changed list of objects would shift everybody's rights;
 * carryOver and remapLetters move the letters to their new places.
 */
#include "RightsStore.h"
// Writes: LoginInfo sec_LoginGroups (the rights letters carried over).

#include "TextScrambler.h"
#include "platform/db/DbConnection.h"
#include "platform/db/TransactionGuard.h"

#include <QHash>
#include <QSqlQuery>

namespace RightsStore {

namespace {

// Stored with the end mark and no fill: the width is the component's choice.
QString scrambledLetters(const QString &letters)
{
    // Three letters are given a width of 4, the extra place being for the end mark.
    return ScrambleText(letters, int(letters.size()) + 1);
}

QString decoded(const QVariant &stored)
{
    // A missing value or NULL counts as no letters at all.
    return stored.isValid() && !stored.isNull() ? UnscrambleText(stored.toString()) : QString();
}

} // namespace

QString letterText(QChar letter)
{
    // Indexed by the distance from 'A', so the order is fixed and the range test below must match
    // its length. 'f' is raised to F, distance 5, and gives "ALLOWED, ADD NEW, EDIT".
    static const char *const texts[] = {
        "ALLOWED",                                   // A
        "ALLOWED, ADD NEW",                          // B
        "ALLOWED, EDIT",                             // C
        "ALLOWED, DELETE",                           // D
        "ALLOWED, PRINT",                            // E
        "ALLOWED, ADD NEW, EDIT",                    // F
        "ALLOWED, ADD NEW, DELETE",                  // G
        "ALLOWED, ADD NEW, PRINT",                   // H
        "ALLOWED, EDIT, DELETE",                     // I
        "ALLOWED, EDIT, PRINT",                      // J
        "ALLOWED, DELETE, PRINT",                    // K
        "ALLOWED, ADD NEW, EDIT, DELETE",            // L
        "ALLOWED, ADD NEW, EDIT, PRINT",             // M
        "NOTHING",                                   // N
        "ALLOWED, ADD NEW, DELETE, PRINT",           // O
        "ALLOWED, EDIT, DELETE, PRINT",              // P
        "ALLOWED, ADD NEW, EDIT, DELETE, PRINT",     // Q
    };
    const char16_t c = letter.toUpper().unicode();
    if (c < u'A' || c > u'Q') return QStringLiteral("NOTHING");
    return QString::fromLatin1(texts[c - u'A']);
}

// RightsGrid fills its letter boxes in this order and uses a letter's index here as the box index.
QString allLetters()
{
    return QStringLiteral("ABCDEFGHIJKLMNOPQ");
}

QList<RightsObject> objects(DbConnection &db)
{
    QList<RightsObject> out;
    QSqlQuery q = db.exec(QStringLiteral("SELECT ObjectId, ObjectName, MenuName FROM sec_RightsObjects ORDER BY ObjectId"));
    while (q.next())
        out.append({q.value(0).toInt(), decoded(q.value(1)), decoded(q.value(2))});
    return out;
}

QString userLetters(DbConnection &db, int employeeCode)
{
    QSqlQuery q = db.exec(QStringLiteral("SELECT RightsString FROM LoginInfo WHERE EmployeeCode = ?"), {employeeCode});
    return q.next() ? decoded(q.value(0)) : QString();
}

void setUserLetters(DbConnection &db, int employeeCode, const QString &letters)
{
    TransactionGuard tx(db);
    const QString stored = scrambledLetters(letters);
    // A user may lack a LoginInfo row, and an UPDATE alone would then change nothing without any
    // error.
    if (db.exists(QStringLiteral("SELECT 1 FROM LoginInfo WHERE EmployeeCode = ?"), {employeeCode}))
        db.exec(QStringLiteral("UPDATE LoginInfo SET RightsString = ? WHERE EmployeeCode = ?"), {stored, employeeCode});
    else
        db.exec(QStringLiteral("INSERT INTO LoginInfo (EmployeeCode, RightsString) VALUES (?, ?)"), {employeeCode, stored});
    tx.commit();
}

QList<Group> groups(DbConnection &db)
{
    QList<Group> out;
    QSqlQuery q = db.exec(QStringLiteral("SELECT GroupID, GroupName FROM sec_LoginGroups ORDER BY GroupName"));
    while (q.next()) out.append({q.value(0).toInt(), q.value(1).toString()});
    return out;
}

int addGroup(DbConnection &db, const QString &name)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty()) throw DbError(QStringLiteral("A group needs a name."));
    // The unique index on lower(GroupName) guards the names in the table as well; asking first
    // gives a message the user can understand.
    if (db.exists(QStringLiteral("SELECT 1 FROM sec_LoginGroups WHERE %1")
                      .arg(db.dialect().sameFolded(QStringLiteral("GroupName"))),
                  {trimmed}))
        throw DbError(QStringLiteral("A group of that name exists already."));
    return int(db.insertReturning(QStringLiteral("INSERT INTO sec_LoginGroups (GroupName, RightsString) VALUES (?, '')"),
                                  {trimmed}, QStringLiteral("GroupID")));
}

// Deletes the group's row only; the letters of users in LoginInfo stay as they are.
void removeGroup(DbConnection &db, int groupId)
{
    db.exec(QStringLiteral("DELETE FROM sec_LoginGroups WHERE GroupID = ?"), {groupId});
}

QString groupLetters(DbConnection &db, int groupId)
{
    return decoded(db.scalar(QStringLiteral("SELECT RightsString FROM sec_LoginGroups WHERE GroupID = ?"), {groupId}));
}

void setGroupLetters(DbConnection &db, int groupId, const QString &letters)
{
    db.exec(QStringLiteral("UPDATE sec_LoginGroups SET RightsString = ? WHERE GroupID = ?"),
            {scrambledLetters(letters), groupId});
}

// Moves each letter from its object's old place to its new one. With "QAB" for the keys open,
// print, line before and line, open, new after, the result is "BQN": line brings its B, open its
// Q, and new had no letter. The letter of print is dropped with its object.
QString remapLetters(const QString &letters, const QList<RightsObject> &before, const QList<RightsObject> &after)
{
    // (key, n-th occurrence) -> the letter the text held there.
    QHash<QString, QList<QChar>> old;
    for (const RightsObject &o : before) {
        const int position = o.objectId;
        // Objects past the end of the text are entered too, as kNothing; left out, later
        // occurrences of the same key would move up and take each other's letters.
        old[o.key].append(position >= 1 && position <= letters.size() ? letters.at(position - 1) : kNothing);
    }
    QHash<QString, int> seen;
    int length = 0;
    // The length follows the highest new ObjectId, so gaps in the numbering are filled with
    // kNothing.
    for (const RightsObject &o : after) length = qMax(length, o.objectId);
    QString out(length, kNothing);
    for (const RightsObject &o : after) {
        if (o.objectId < 1) continue;
        // Keys can repeat, so the second occurrence of a key now takes the letter of its second
        // occurrence before.
        const int n = seen[o.key]++;
        // For a new key the lookup adds an empty list, so the size test below fails and the object
        // gets kNothing.
        const QList<QChar> &was = old[o.key];
        out[o.objectId - 1] = n < was.size() ? was.at(n) : kNothing;
    }
    return out;
}

// The list before must be the one the stored letters were written for. Run it once for each change
// of the list: a second run would move letters that are already in place. One transaction covers
// both tables, so users and groups change over together.
void carryOver(DbConnection &db, const QList<RightsObject> &before, const QList<RightsObject> &after)
{
    TransactionGuard tx(db);
    struct Row
    {
        QVariant key;
        QString letters;
    };
    for (const auto &[table, keyColumn] : {std::pair{"LoginInfo", "EmployeeCode"}, std::pair{"sec_LoginGroups", "GroupID"}}) {
        // The rows are collected before the first UPDATE, so the table isn't changed while the
        // query is still stepping through it.
        QList<Row> rows;
        QSqlQuery q = db.exec(QStringLiteral("SELECT %1, RightsString FROM %2").arg(QLatin1String(keyColumn), QLatin1String(table)));
        while (q.next()) rows.append({q.value(0), decoded(q.value(1))});
        for (const Row &row : rows) {
            // A user who held no letters keeps none.
            if (row.letters.isEmpty()) continue;
            db.exec(QStringLiteral("UPDATE %1 SET RightsString = ? WHERE %2 = ?").arg(QLatin1String(table), QLatin1String(keyColumn)),
                    {scrambledLetters(remapLetters(row.letters, before, after)), row.key});
        }
    }
    tx.commit();
}

} // namespace RightsStore
