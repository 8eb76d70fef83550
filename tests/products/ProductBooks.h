#pragma once
// Books for the product tests: a new database whose products and their
// classification are emptied, then given the groups, categories and units a
// case names.

#include <QString>
#include <QVariant>

class DbConnection;
class QWidget;

namespace ProductBooks {

// The one database of the test run, products and classification emptied.
DbConnection &cleared();

qint64 addGroup(DbConnection &db, int code, const QString &title, bool discontinued = false);
qint64 addCategory(DbConnection &db, qint64 group, int code, const QString &title, bool discontinued = false);
qint64 addUnit(DbConnection &db, const QString &title, const QString &scale);
// A product as another window or workstation would have saved it.
qint64 addProduct(DbConnection &db, const QString &code, const QString &title, qint64 group, qint64 category,
                  const QString &codeOld = {}, bool discontinued = false);

// The current session of the year (and its working date, 5 March) for the
// tools that stand on a session and a working day; AppConfig follows it.
int openSession(DbConnection &db, int year = 2026);
// A closed session of an earlier year.
int closedSession(DbConnection &db, int year);

// With RB_SCREENSHOT_DIR set: the window as drawn, and the whole screen as
// the window manager shows it when the test runs on a display of its own.
void screenshot(QWidget *window, const QString &name);

qint64 count(DbConnection &db, const QString &sql, const QVariantList &params = {});

} // namespace ProductBooks
