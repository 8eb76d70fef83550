// The counter sale board on big books (100,000 products, 200,000 documents
// by default): opening the board until its window is painted, a product code
// typed until its line shows in the grid, and saving a 20-line sale until the
// next sale is ready; each as p50/p99, beside the bare statements that step
// runs, in the same run.
// Run: tools/with-postgres.sh build/bench/bench_SaleBoard (RB_TEST_BACKEND=sqlite or postgres;
// RB_BENCH_PRODUCTS and RB_BENCH_DOCUMENTS set the size of the books).

#include "SaleBooks.h"
#include "documents/DocumentLinesModel.h"
#include "documents/frm_SalesBoard.h"
#include "ledger/StockQueries.h"
#include "platform/db/TransactionGuard.h"
#include "platform/login/TextScrambler.h"
#include "platform/ui/ScriptedMessages.h"
#include "shell/AppConfig.h"
#include "shell/RecordNavigator.h"
#include "shell/ScalarLookups.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

DbConnection &db() { return *DbConnection::current(); }

struct Figures
{
    double p50 = 0;
    double p99 = 0;
};

Figures figures(std::vector<double> ms)
{
    std::sort(ms.begin(), ms.end());
    return {ms[ms.size() / 2], ms[std::min(ms.size() - 1, ms.size() * 99 / 100)]};
}

Figures timed(int runs, const std::function<void()> &before, const std::function<void()> &work)
{
    std::vector<double> ms;
    QElapsedTimer t;
    for (int i = 0; i < runs; ++i) {
        before();
        t.start();
        work();
        ms.push_back(t.nsecsElapsed() / 1e6);
    }
    return figures(ms);
}

QString code(int n) { return QStringLiteral("1%1").arg(n, 11, 10, QLatin1Char('0')); }

void fillBooks(int products, int documents)
{
    TransactionGuard tx(db());
    QSqlQuery p(db().database());
    p.prepare(QStringLiteral("INSERT INTO gen_ProductsInfo (ProductCode, ProductTitle, UnitPrice, UnitPrice2, SalePrice,"
                             " SalePrice2, Discontinue) VALUES (?, ?, ?, ?, ?, ?, 0)"));
    for (int n = 1; n <= products; ++n) {
        p.addBindValue(code(n));
        p.addBindValue(QStringLiteral("PRODUCT %1 TABLETS").arg(n, 6, 10, QLatin1Char('0')));
        p.addBindValue(QStringLiteral("%1.50").arg(10 + n % 90));
        p.addBindValue(QStringLiteral("%1.25").arg(9 + n % 90));
        p.addBindValue(QStringLiteral("%1.75").arg(12 + n % 90));
        p.addBindValue(QStringLiteral("%1.00").arg(11 + n % 90));
        if (!p.exec()) qFatal("product: %s", qPrintable(p.lastError().text()));
    }
    // Documents of the last two years, half the walk-in customer's, two lines each.
    QSqlQuery h(db().database()), l(db().database());
    h.prepare(QStringLiteral("INSERT INTO data_SalesInfo (SalesID, Type, SalesVNo, SalesDate, SessionID, BusinessUnitID,"
                             " StoreID, PartyID, TotalAmount, GrossAmount, CashReceived, Paid, ReadOnly)"
                             " VALUES (?, 'SALES', ?, ?, 1, 1, 1, ?, 100, 100, 100, 1, 1)"));
    l.prepare(QStringLiteral("INSERT INTO data_SalesDetail (SalesID, ProductID, Quantity, UnitRate, Amount) VALUES (?, ?, 1, 50, 50)"));
    const QDate working = AppConfig::values().WorkingDate;
    for (int n = 1; n <= documents; ++n) {
        h.addBindValue(n);
        h.addBindValue(n);
        h.addBindValue(working.addDays(-(730 - qint64(730) * n / documents)));
        h.addBindValue(n % 2 ? 1 : 2);
        if (!h.exec()) qFatal("document: %s", qPrintable(h.lastError().text()));
        for (int k = 0; k < 2; ++k) {
            l.addBindValue(n);
            l.addBindValue(1 + (n * 7 + k) % products);
            if (!l.exec()) qFatal("line: %s", qPrintable(l.lastError().text()));
        }
    }
    tx.commit();
    if (db().kind() == DbConnection::Kind::Postgres) {
        db().exec(QStringLiteral("SELECT setval(pg_get_serial_sequence('data_SalesInfo', 'salesid'), ?)"), {documents});
        // As the server's own vacuum leaves books that have been in use a while.
        db().exec(QStringLiteral("VACUUM ANALYZE"));
    } else {
        db().exec(QStringLiteral("ANALYZE"));
    }
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ScriptedMessages messages;
    const int products = qEnvironmentVariableIntValue("RB_BENCH_PRODUCTS") > 0 ? qEnvironmentVariableIntValue("RB_BENCH_PRODUCTS") : 100000;
    const int documents =
        qEnvironmentVariableIntValue("RB_BENCH_DOCUMENTS") > 0 ? qEnvironmentVariableIntValue("RB_BENCH_DOCUMENTS") : 200000;
    auto conn = SaleBooks::fresh();
    db().exec(QStringLiteral("INSERT INTO gen_PartiesInfo (PartyID, PartyCode, PartyTitle, PartyTypeID, AccountNo, ShowIn,"
                             " Discontinue) VALUES (2, '120002', 'CITY HOSPITAL', 1, 120002, 0, 0)"));
    // The cashier (code 0 here) may do everything on the board.
    db().exec(QStringLiteral("INSERT INTO sec_RightsObjects (ObjectId, ObjectName, ObjectType, MenuName, ObjectLetters)"
                             " VALUES (1, ?, ?, ?, ?)"),
              {ScrambleText(QStringLiteral("mnuNetCashSale"), 40), ScrambleText(QStringLiteral("Form"), 15),
               ScrambleText(QStringLiteral("mnuNetCashSale"), 40), ScrambleText(QStringLiteral("NQ"), 20)});
    db().exec(QStringLiteral("INSERT INTO LoginInfo (EmployeeCode, RightsString) VALUES (0, ?)"),
              {ScrambleText(QStringLiteral("Q"), 10)});
    QElapsedTimer fill;
    fill.start();
    fillBooks(products, documents);
    std::printf("books: %d products, %d documents (%s), filled in %.1f s\n", products, documents,
                qPrintable(TestDb::backend()), fill.nsecsElapsed() / 1e9);

    // 1. Opening the board until it is painted.
    std::unique_ptr<frm_SalesBoard> board;
    const Figures open = timed(
        7, [&] { board.reset(); },
        [&] {
            board = std::make_unique<frm_SalesBoard>();
            board->setAttribute(Qt::WA_DeleteOnClose, false);
            board->show();
            board->activateWindow();
            while (!board->isLoaded()) QApplication::processEvents();
            board->repaint();
        });
    const Figures openBare = timed(
        7, [] {},
        [] {
            DocumentRecords r(DocumentKind::counterSaleBoard());
            (void)r.missingPrerequisite();
            QSqlQuery q = db().exec(QStringLiteral("SELECT ProductID, ProductTitle FROM vw_ProductsInfo WHERE Discontinue = 0"
                                                   " ORDER BY ProductTitle"));
            while (q.next()) {}
            NavigationState nav;
            NavigateRecord(r.listStatement(1), QStringLiteral("data_SalesInfo"), QStringLiteral("SalesID"), nav, 0);
            (void)r.storedLines(nav.CurrentKey);
        });

    // 2. A typed product code until its line shows.
    if (!QTest::qWaitForWindowActive(board.get())) qFatal("the board never became active");
    board->cmd_New->click();
    int next = 1;
    const Figures line = timed(
        200, [] {},
        [&] {
            board->txt_ProductCode->setFocus();
            QTest::keyClicks(board->txt_ProductCode, code(next++ * 37 % products + 1));
            QTest::keyClick(board->txt_ProductCode, Qt::Key_Return);
            QTest::keyClick(board->txt_Quantity, Qt::Key_Return);
        });
    const int shown = board->lines()->rowCount();
    int bareNext = 1;
    const Figures lineBare = timed(200, [] {}, [&] {
        const int id = GetProductID(code(bareNext++ * 41 % products + 1));
        (void)GetProductCode(id);
        (void)GetStockQty(1, id, AppConfig::values().WorkingDate, true, true);
        DocumentRecords r(DocumentKind::counterSaleBoard());
        (void)r.productPrices(id);
    });
    // The cancelled sale of 200 lines goes; the saves start afresh.
    board->cmd_Close->setFocus();
    messages.answer(QMessageBox::Yes);
    QTest::keyClick(board->cmd_Close, Qt::Key_Space);
    if (board->mode() != DocumentMode::Browse) qFatal("the sale was not cancelled");

    // 3. Saving a 20-line sale until the next sale is ready.
    board->cmd_New->click();
    const Figures save = timed(
        60,
        [&] {
            for (int k = 0; k < 20; ++k) {
                board->txt_ProductCode->setFocus();
                QTest::keyClicks(board->txt_ProductCode, code((next++ * 13) % products + 1));
                QTest::keyClick(board->txt_ProductCode, Qt::Key_Return);
                QTest::keyClick(board->txt_Quantity, Qt::Key_Return);
            }
        },
        [&] {
            board->cmd_New->click();
            if (board->lines()->rowCount() != 0 || board->mode() != DocumentMode::New)
                qFatal("save failed: mode %d, %d lines: %s", int(board->mode()), int(board->lines()->rowCount()),
                       qPrintable(messages.texts().join(QLatin1Char('|'))));
        });
    int bareNo = documents + 100000;
    const Figures saveBare = timed(60, [] {}, [&] {
        TransactionGuard tx(db());
        const qint64 id = db().insertReturning(
            QStringLiteral("INSERT INTO data_SalesInfo (Type, SalesVNo, SalesDate, SessionID, BusinessUnitID, PartyID,"
                           " TotalAmount, GrossAmount, CashReceived) VALUES ('SALES', ?, ?, 1, 1, 1, 1000, 1000, 1000)"),
            {bareNo++, AppConfig::values().WorkingDate}, QStringLiteral("SalesID"));
        for (int k = 0; k < 20; ++k) {
            db().exec(QStringLiteral("INSERT INTO data_SalesDetail (SalesID, ProductID, Quantity, UnitRate, Amount)"
                                     " VALUES (?, ?, 1, 50, 50)"),
                      {id, 1 + k});
            db().exec(QStringLiteral("INSERT INTO data_StockInfo (StockDate, SessionID, DailyBalancesID, ProductID, StockIn,"
                                     " StockOut, UnitCost, InAmount, OutAmount, VoucherID, Type)"
                                     " VALUES (?, 1, 1, ?, 0, 1, 50, 0, 50, ?, 'SALES')"),
                      {AppConfig::values().WorkingDate, 1 + k, id});
        }
        tx.commit();
    });

    // Where a save's time goes: the saving road with its vouchers, and one move of the navigator.
    DocumentRecords road(DocumentKind::counterSaleBoard());
    const Figures saver = timed(60, [] {}, [&] {
        DocumentEntry e;
        e.SessionID = 1;
        e.BusinessUnitID = 1;
        e.PartyID = 1;
        e.SalesDate = AppConfig::values().WorkingDate;
        e.VNoText = QStringLiteral("1");
        for (int k = 0; k < 20; ++k) {
            ShownLine l;
            l.line.ProductID = 1 + k;
            l.line.Quantity = Money::fromWhole(1);
            l.line.UnitRate = l.line.DiscRate = l.line.Amount = Money::fromWhole(50);
            e.lines << l;
        }
        e.CashReceived = Money::fromWhole(1000);
        if (!road.InsertDocument(e, 0).ok) qFatal("the saving road refused");
    });
    const BoundStatement list = road.listStatement(1);
    const Figures move = timed(60, [] {}, [&] {
        NavigationState nav;
        NavigateRecord(list, QStringLiteral("data_SalesInfo"), QStringLiteral("SalesID"), nav, 0);
    });

    std::printf("%-44s %10s %10s\n", "step (ms)", "p50", "p99");
    std::printf("%-44s %10.2f %10.2f\n", "open the board, painted", open.p50, open.p99);
    std::printf("%-44s %10.2f %10.2f\n", "  bare: checks, product list, list, lines", openBare.p50, openBare.p99);
    std::printf("%-44s %10.2f %10.2f\n", "product code typed to its line shown", line.p50, line.p99);
    std::printf("%-44s %10.2f %10.2f\n", "  bare: code, prices and stock look-ups", lineBare.p50, lineBare.p99);
    std::printf("%-44s %10.2f %10.2f\n", "save a 20-line sale, next sale ready", save.p50, save.p99);
    std::printf("%-44s %10.2f %10.2f\n", "  bare: header, 20 lines, 20 stock rows", saveBare.p50, saveBare.p99);
    std::printf("%-44s %10.2f %10.2f\n", "  of it: the saving road with its vouchers", saver.p50, saver.p99);
    std::printf("%-44s %10.2f %10.2f\n", "  of it: the navigator to the newest", move.p50, move.p99);
    std::printf("lines shown: %d of 200\n", shown);
    return 0;
}
