// ravenbook-check: proves a set of books sound, or lists what is wrong.
//
//   ravenbook-check /home/shop/.local/share/ravenbook/ravenbook.db
//   ravenbook-check --postgres 192.0.2.10 5432 ravenbook shop
//
// Exit status 0 when the books are clean, 1 with one line per violation,
// 2 when the books cannot be opened. It only reads: the files' modes too
// are left as they are, a journal found beside the books is never written
// into them, and no journal file of its own making is left beside them.

#include "platform/db/DbConnection.h"
#include "utilities/BooksChecker.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTextStream>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments().mid(1);
    QTextStream out(stdout);
    QTextStream err(stderr);
    ConnectionSettings settings;
    if (args.size() == 1 && !args.first().startsWith(QLatin1String("--"))) {
        // An SQLite file that is not there is not made here.
        if (!QFileInfo(args.first()).isFile()) {
            err << "ravenbook-check: no books file " << args.first() << "\n";
            return 2;
        }
        settings = ConnectionSettings::sqliteFile(args.first());
    } else if (args.size() == 5 && args.first() == QLatin1String("--postgres")) {
        bool ok = false;
        const int port = args.at(2).toInt(&ok);
        if (!ok) {
            err << "ravenbook-check: the port must be a number\n";
            return 2;
        }
        settings = ConnectionSettings::postgres(args.at(1), port, args.at(3), args.at(4));
    } else {
        err << "usage: ravenbook-check BOOKS.db\n"
               "       ravenbook-check --postgres HOST PORT DATABASE USER   (password from ~/.pgpass or PGPASSWORD)\n";
        return 2;
    }
    DbConnection db;
    QString error;
    // Only read: a file others may read is a finding, not a thing to mend here.
    if (!db.open(settings, &error, DbConnection::Opening::Checking)) {
        err << "ravenbook-check: the books cannot be opened: " << error << "\n";
        return 2;
    }
    QList<BooksChecker::Violation> violations;
    // A journal that lay beside books no program had open was read with them:
    // what is wrong may be the journal's, and the words say so.
    const auto journalTold = [&] {
        if (!db.strayJournal().isEmpty()) err << "ravenbook-check: " << DbConnection::strayJournalText(settings.sqlitePath, db.strayJournal()) << "\n";
    };
    try {
        violations = BooksChecker::check(db);
    } catch (const DbError &e) {
        // What SQLite or the server said stands in the log line above; the
        // clerk's words of a save (what was kept, what to do) are not for here.
        if (e.cause() == DbError::Cause::Damaged)
            err << "ravenbook-check: " << settings.describe() << " can't be read: the file is damaged.\n";
        else
            err << "ravenbook-check: " << settings.describe()
                << " can't be read, or holds no books of Ravenbook (the reason is in the line above).\n";
        journalTold();
        return 2;
    }
    if (violations.isEmpty()) {
        out << "clean: " << settings.describe() << "\n";
        return 0;
    }
    journalTold();
    out << BooksChecker::report(violations) << "\n";
    out << violations.size() << " violation(s) in " << settings.describe() << "\n";
    return 1;
}
