#pragma once
// The users' rights letters as the log-in component keeps them: one letter
// per rights object, the letter at position p belonging to the object whose
// ObjectId is p, stored scrambled in LoginInfo.RightsString. Groups keep a
// set of letters the same way, for handing one set to several users.
//
//   objects: 1 "&General"  2 "Chart of Accounts" (mnuAccCOA)  3 "Account Opening Balances"
//   letters: "QFN"  -> full rights on the menu heading, New and Edit on the
//                      chart of accounts, nothing on the opening balances
//
// Letters: A "ALLOWED" .. Q "ALLOWED, ADD NEW, EDIT, DELETE, PRINT"; N and any
// other character stand for "NOTHING".

#include <QList>
#include <QString>

class DbConnection;

namespace RightsStore {

struct RightsObject
{
    int objectId = 0;
    QString caption;   // plain
    QString key;       // plain menu key
};

struct Group
{
    int groupId = 0;
    QString name;
};

// The property of a menu item every user may use whatever their letters
// (Log Off, Shut Down, Change Password, About): the rights list shows it
// allowed and lets nobody take it away.
inline constexpr char kEveryUsersRight[] = "rbEveryUsersRight";

// The letter that stands for "ALLOWED" alone.
constexpr QChar kAllowed = u'A';
// The letter that stands for every word ("ALLOWED, ADD NEW, EDIT, DELETE, PRINT").
constexpr QChar kEverything = u'Q';
constexpr QChar kNothing = u'N';

// The rights text a letter stands for (case ignored); "NOTHING" for N, for
// any other character and for none.
QString letterText(QChar letter);
// The sixteen letters that grant something, and N, in the order A .. Q.
QString allLetters();

// The rights objects in ObjectId order, unscrambled.
QList<RightsObject> objects(DbConnection &db);

// A user's letters, unscrambled (empty for no row or no text).
QString userLetters(DbConnection &db, int employeeCode);
// Writes a user's letters; creates the user's LoginInfo row when missing.
void setUserLetters(DbConnection &db, int employeeCode, const QString &letters);

QList<Group> groups(DbConnection &db);
// A new group with no letters; its key. Throws DbError for a name in use.
int addGroup(DbConnection &db, const QString &name);
void removeGroup(DbConnection &db, int groupId);
QString groupLetters(DbConnection &db, int groupId);
void setGroupLetters(DbConnection &db, int groupId, const QString &letters);

// After the rights objects were renumbered from a changed menu: moves every
// user's and group's letters from the old numbering to the new one by menu
// key, so that no right lands on another command. A key that stands several
// times (a separator key used in two submenus) is matched by its order of
// occurrence; an object with no old counterpart gets "N". Runs inside the
// caller's transaction.
void carryOver(DbConnection &db, const QList<RightsObject> &before, const QList<RightsObject> &after);

// The letters of one text moved from one numbering to another (see carryOver).
QString remapLetters(const QString &letters, const QList<RightsObject> &before, const QList<RightsObject> &after);

} // namespace RightsStore
