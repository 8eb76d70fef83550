// The launchers' statements against the tables a new database really has
// (the product view is not among them yet: the product lists are proven on
// their own fixture in tst_PickListLaunchers).
#include "TestBooks.h"
#include "platform/picklist/PickSearch.h"
#include "shell/PickListLaunchers.h"

#include <QTest>
#include <QTimer>
#include <functional>

namespace {
QStringList listed(const std::function<QVariant()> &launcher)
{
    QStringList rows;
    QTimer::singleShot(0, [&] {
        PickListWindow *w = PickSearch::shared().window();
        if (!w) return;
        for (int r = 0; r < w->model()->rowCount(); ++r) rows << w->model()->index(r, 0).data().toString();
        w->reject();
    });
    launcher();
    return rows;
}
} // namespace

class tst_PickListsOnTheBooks : public QObject
{
    Q_OBJECT
private slots:
    void startingChartAndMasterLists();
};

void tst_PickListsOnTheBooks::startingChartAndMasterLists()
{
    auto db = TestBooks::fresh();
    QStringList general, detail;
    RB_VERIFY_NO_THROW(general = listed([] { return SearchAccountByNo(1, "", false, ""); }));
    RB_VERIFY_NO_THROW(detail = listed([] { return SearchAccountByTitle(0, "", false, "110000"); }));
    QCOMPARE(general, (QStringList{"100000", "110000", "120000", "200000", "210000", "300000", "400000", "500000"}));
    QCOMPARE(detail, QStringList{"CASH IN HAND"});
    RB_VERIFY_NO_THROW(listed([] { return SearchAccountByNo(0, "ASSESTS,EXPENSES", true, "110000,120000"); }));
    RB_VERIFY_NO_THROW(listed([] { return SearchPartyByCode("0,2", "1"); }));
    RB_VERIFY_NO_THROW(listed([] { return SearchPartyByTitle("0,1,2", ""); }));
    RB_VERIFY_NO_THROW(listed([] { return SearchUnit(); }));
    RB_VERIFY_NO_THROW(listed([] { return SearchArea("2,3,4,5"); }));
}

QTEST_MAIN(tst_PickListsOnTheBooks)
#include "tst_PickListsOnTheBooks.moc"
