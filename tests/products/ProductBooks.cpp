/*
 * Sets up one shared test database with direct SQL. cleared() comes first in a case: it empties
 * the tables, makes the connection current and resets two AppConfig values. The add functions then
 * insert rows and return the generated keys, so a group's key can be passed on to its categories
 * and products. openSession() also moves AppConfig to the session it inserts, so it has to follow
 * cleared(), which sets the session number back.
 */
#include "ProductBooks.h"

#include "TestBooks.h"

#include "platform/db/DbConnection.h"
#include "shell/AppConfig.h"

#include "Waits.h"

#include <QDate>
#include <QGuiApplication>
#include <QProcess>
#include <QTest>
#include <QWidget>

namespace ProductBooks {

DbConnection &cleared()
{
    // Built on the first call and kept until the program ends, so later calls empty the same
    // database and earlier references stay valid.
    static std::unique_ptr<DbConnection> books = TestBooks::fresh();
    DbConnection &db = *books;
    DbConnection::setCurrent(&db);
    // Products go before categories and categories before groups, because a product row holds keys
    // of both and a category row holds its group's key.
    for (const char *table : {"data_StockInfo", "data_SalesDetail", "data_SalesInfo", "StockBalances",
                              "gen_ProductsInfo", "gen_CategoryInfo", "gen_GroupInfo", "SessionInfo", "DailyBalances"})
        db.exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
    db.exec(QStringLiteral("DELETE FROM gen_Units"));
    // SessionInfo has just been emptied, so no row stands behind this number until a case adds
    // sessions.
    AppConfig::mutableValues().CurrentSessionID = 3;
    AppConfig::mutableValues().ProductDefaultCode = false;
    return db;
}

qint64 addGroup(DbConnection &db, int code, const QString &title, bool discontinued)
{
    return db.insertReturning(
        QStringLiteral("INSERT INTO gen_GroupInfo (GroupCode, GroupTitle, Discontinue) VALUES (?, ?, ?)"),
        {code, title, discontinued ? 1 : 0}, QStringLiteral("GroupID"));
}

qint64 addCategory(DbConnection &db, qint64 group, int code, const QString &title, bool discontinued)
{
    return db.insertReturning(QStringLiteral("INSERT INTO gen_CategoryInfo (CategoryCode, CategoryTitle, GroupID,"
                                             " Discontinue) VALUES (?, ?, ?, ?)"),
                              {code, title, group, discontinued ? 1 : 0}, QStringLiteral("CategoryID"));
}

qint64 addUnit(DbConnection &db, const QString &title, const QString &scale)
{
    // cleared() leaves the unit categories alone, and the lowest existing one will do for a test
    // unit.
    const qint64 category = db.scalar(QStringLiteral("SELECT MIN(UnitCategoryId) FROM gen_UnitCategoriesInfo")).toLongLong();
    return db.insertReturning(QStringLiteral("INSERT INTO gen_Units (UnitTitle, UnitCategoryId, Scale, Discontinue)"
                                             " VALUES (?, ?, ?, 0)"),
                              {title, category, scale}, QStringLiteral("UnitId"));
}

qint64 addProduct(DbConnection &db, const QString &code, const QString &title, qint64 group, qint64 category,
                  const QString &codeOld, bool discontinued)
{
    // A group or category of 0 and an empty old code are stored as NULL, not as 0 or an empty
    // text.
    return db.insertReturning(
        QStringLiteral("INSERT INTO gen_ProductsInfo (ProductCode, ProductCodeOld, ProductTitle, GroupID, CategoryID,"
                       " Brand, Discontinue) VALUES (?, ?, ?, ?, ?, 'MY BRAND', ?)"),
        {code, codeOld.isEmpty() ? QVariant() : QVariant(codeOld), title, group ? QVariant(group) : QVariant(),
         category ? QVariant(category) : QVariant(), discontinued ? 1 : 0},
        QStringLiteral("ProductID"));
}

namespace {

int addSession(DbConnection &db, int year, bool current)
{
    return int(db.insertReturning("INSERT INTO SessionInfo (SessionTitle, SessionFrom, SessionTo, CurrentSession)"
                                  " VALUES (?, ?, ?, ?)",
                                  {QString::number(year), QDate(year, 1, 1), QDate(year, 12, 31), current ? 1 : 0},
                                  "SessionID"));
}

} // namespace

int closedSession(DbConnection &db, int year)
{
    return addSession(db, year, false);
}

int openSession(DbConnection &db, int year)
{
    // The session is inserted first because the day's row needs its key. A second call without
    // cleared() leaves two sessions marked current, with AppConfig on the later one.
    const int session = addSession(db, year, true);
    const QDate day(year, 3, 5);
    db.exec("INSERT INTO DailyBalances (DailyDate, CurrentDate, SessionId) VALUES (?, 1, ?)", {day, session});
    AppConfig::mutableValues().CurrentSessionID = session;
    AppConfig::mutableValues().WorkingDate = day;
    return session;
}

void screenshot(QWidget *w, const QString &name)
{
    const QString dir = qEnvironmentVariable("RB_SCREENSHOT_DIR");
    if (dir.isEmpty()) return;
    w->grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
    // Only an X11 display has a root window for import to capture. execute() waits for the tool to
    // end, so the window is still there while it is captured.
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        Waits::settled();
        QProcess::execute("import", {"-window", "root", dir + QLatin1Char('/') + name + QStringLiteral("-screen.png")});
    }
}

qint64 count(DbConnection &db, const QString &sql, const QVariantList &params)
{
    return db.scalar(sql, params).toLongLong();
}

} // namespace ProductBooks
