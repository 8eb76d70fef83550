// The editors of customers, suppliers, party types and employees, driven
// from the keyboard through their real widgets.

#include "PartyBooks.h"

#include "masterdata/windows/MasterDataEditor.h"
#include "parties/windows/frm_EmployeesInfo.h"
#include "parties/windows/frm_PartiesInfo.h"
#include "parties/windows/frm_PartyTypeInfo.h"
#include "parties/windows/frm_PayablesInfo.h"
#include "platform/db/DbConnection.h"
#include "platform/ui/ScriptedMessages.h"
#include "shell/DataBoundList.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTest>

using namespace PartyBooks;

namespace {

// Shows an editor and waits until it is the active window and has loaded, since key presses and
// focus checks mean nothing before that. A timeout only warns; the window is returned all the
// same, and the checks of the test then tell what is wrong. The caller owns the window, which is
// destroyed at the end of the case.
template <class Window>
std::unique_ptr<Window> openEditor()
{
    auto w = std::make_unique<Window>();
    w->show();
    w->activateWindow();
    if (!Waits::active(w.get()) || !Waits::until([&w] { return w->isLoaded(); }, "the editor to load"))
        qWarning("the editor did not load");
    return w;
}

// Null when no widget of the application has the focus, so callers that may meet that moment test
// for it.
QWidget *focused()
{
    return QApplication::focusWidget();
}

QString focusName()
{
    return focused() ? focused()->objectName() : QString();
}

// Enter from box to box until the New (Save, Update) button has the focus,
// typing what `typed` holds for a box on the way; the boxes passed.
QStringList walk(MasterDataEditor *e, const QMap<QString, QString> &typed = {})
{
    QStringList route;
    // The limit of 25 steps ends the walk if the focus runs in a circle or sticks in one box. The
    // box focused at the start is the first in the route; New itself is not listed.
    for (int step = 0; step < 25 && focused() && focused() != e->cmd_New; ++step) {
        const QString name = focusName();
        route << name;
        if (typed.contains(name)) {
            QWidget *box = focused();
            // Line and plain text boxes are emptied first, so the typed text replaces a default
            // such as the city. Lists, dates and check boxes get the keys as they stand.
            if (auto *line = qobject_cast<QLineEdit *>(box)) line->clear();
            if (auto *plain = qobject_cast<QPlainTextEdit *>(box)) plain->clear();
            QTest::keyClicks(box, typed.value(name));
        }
        // The focus is asked for again, as typing may have moved it.
        QTest::keyClick(focused(), Qt::Key_Return);
    }
    return route;
}

QString text(MasterDataEditor *e, const char *control)
{
    return e->box<QLineEdit>(QLatin1String(control))->text();
}

// Does nothing unless RB_SCREENSHOT_DIR is set, so ordinary runs write no pictures.
void screenshot(QWidget *w, const QString &name)
{
    if (const QString dir = qEnvironmentVariable("RB_SCREENSHOT_DIR"); !dir.isEmpty())
        w->grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
}

QVariant value(const QString &sql, const QVariantList &params = {})
{
    return db().scalar(sql, params);
}

} // namespace

class tst_PartyEditors : public QObject
{
    Q_OBJECT
private slots:
    // Empties the books before each case and data row, so the record counts and account numbers
    // expected below are fixed.
    void init() { reset(); }

    void customerNewEditDeleteByKeyboard();
    void theCashPartyStaysAsItIs();
    void accountNumberInTheChartAsksFirst();
    void suppliersShareNamesWithNoCustomer();
    void partyTypeControlAccount_data();
    void partyTypeControlAccount();
    void employeesByKeyboard();
    void theAdministratorIsLeftAlone();
};

// One party is followed from entry to removal. The steps build on each other: the number 120002
// given at New is used by the checks of Edit and Delete, so a failure early on ends the whole
// case.
void tst_PartyEditors::customerNewEditDeleteByKeyboard()
{
    // Declared before the window, so it is destroyed after it and can still take a message shown
    // while the window closes.
    ScriptedMessages messages;
    auto w = openEditor<frm_PartiesInfo>();
    // The first area and sector by title, and the newest party of that sector.
    QCOMPARE(w->parentBox(1)->currentText(), QString("GENERAL"));
    QCOMPARE(w->parentBox(2)->currentText(), QString("GENERAL"));
    QCOMPARE(w->statusText(), QString("Record(s) : 1/1"));
    QCOMPARE(w->box<QLineEdit>("txt_Title")->text(), QString("NET CASH SALE"));
    // The focus arrives through the event loop, so it is waited for rather than compared at once.
    QTRY_VERIFY(w->cmd_New->hasFocus());

    // The same button starts an entry and later saves it. Return in Browse mode opens the new
    // record, counted as 2 of 2 before it is stored.
    QTest::keyClick(w->cmd_New, Qt::Key_Return);
    QCOMPARE(w->statusText(), QString("New Record:2/2"));
    QCOMPARE(text(w.get(), "txt_AccountNo"), QString("120002"));
    QCOMPARE(text(w.get(), "txt_Code"), QString("120002"));
    QCOMPARE(text(w.get(), "txt_City"), QString("Lahore"));
    // The usual leading digits and the e-mail domain are examples in the empty boxes, no value.
    for (const auto &[box, sample] : {std::pair{"txt_Mobile", "03"}, std::pair{"txt_Phone", "042-"},
                                      std::pair{"txt_NICNo", "35202-"}, std::pair{"txt_Email", "@gmail.com"}}) {
        QCOMPARE(text(w.get(), box), QString());
        QCOMPARE(w->box<QLineEdit>(QLatin1String(box))->placeholderText(), QString(sample));
    }
    // The cash party shown before is offered on sales only; a new party starts at BOTH.
    QCOMPARE(w->box<QComboBox>("Cbo_ShowIn")->currentText(), QString("BOTH"));
    // New starts at the name; the sector, Show In and Discontinue before it are Shift+Tab away.
    QTRY_COMPARE(focusName(), QString("txt_Title"));
    // Stepping back checks the order in reverse and also leaves the focus on the sector, so the
    // walk that follows passes all the boxes from the first one.
    for (const char *back : {"chk_discontinue", "Cbo_ShowIn", "dbc_Sector"}) {
        QTest::keyClick(focused(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(focusName(), QString(back));
    }
    // Boxes not named here are only passed with Return and keep what New put in them, or stay
    // empty.
    const QStringList route = walk(w.get(), {{"txt_Title", "AHMED TRADERS"},
                                             {"txt_Address", "ahmd"},
                                             {"dbc_Business", "GROCER"},
                                             {"txt_Mobile", "03001234567"}});
    // The whole route is compared, so adding, removing or moving a box in the window means
    // changing this list.
    QCOMPARE(route, (QStringList{"dbc_Sector", "Cbo_ShowIn", "chk_discontinue", "txt_Title", "txt_Address", "dtp_Date",
                                 "dbc_Business", "txt_Mobile", "txt_City", "txt_Phone", "txt_Country", "txt_NICNo",
                                 "txt_Email", "txt_Notes"}));
    screenshot(w.get(), "frm_PartiesInfo-new");
    // The area and sector each hold a title of forty letters whole.
    for (int parent : {1, 2}) {
        QComboBox *box = w->parentBox(parent);
        // Measured in the box's own font, so the check holds for whatever font and scale the
        // machine uses.
        const int needs = box->fontMetrics().horizontalAdvance(QString("GULBERG III MAIN BOULEVARD AND MM ALAM R"));
        QVERIFY2(box->lineEdit()->width() >= needs, qPrintable(QString("%1: %2 px").arg(box->objectName()).arg(box->lineEdit()->width())));
    }
    QTest::keyClick(w->cmd_New, Qt::Key_Return);
    // An ordinary save asks and reports nothing; if a message did appear, its text is printed with
    // the failure.
    QVERIFY2(messages.shown().isEmpty(), qPrintable(messages.texts().join(" | ")));
    QCOMPARE(w->editorMode(), EditorMode::Browse);
    QCOMPARE(w->statusText(), QString("Record(s) : 2/2"));

    // The party with its Detail account under CUSTOMERS and that account's zero balance.
    const qint64 party = w->records().state().CurrentKey;
    // COALESCE makes null and an empty string look alike, so three contacts without a value give
    // "||" in either case.
    QSqlQuery p = db().exec("SELECT PartyCode, AccountNo, PartyTypeID, BusinessType, MobilePhone, Address,"
                            " COALESCE(HomePhone, '') || '|' || COALESCE(NICNO, '') || '|' || COALESCE(Email, '')"
                            " FROM gen_PartiesInfo WHERE PartyID = ?",
                            {party});
    QVERIFY(p.next());
    QCOMPARE(p.value(0).toString(), QString("120002"));
    QCOMPARE(p.value(1).toLongLong(), 120002);
    QCOMPARE(p.value(2).toInt(), 1);
    // A business type typed on insert is kept, as an update keeps it.
    QCOMPARE(p.value(3).toString(), QString("GROCER"));
    QCOMPARE(p.value(4).toString(), QString("03001234567"));
    // Contacts not typed are stored empty.
    QCOMPARE(p.value(6).toString(), QString("||"));
    // The stored address is not compared with the typed "ahmd", only required to have text. The
    // account's Remarks must then hold exactly the same text.
    const QString urdu = p.value(5).toString();
    QVERIFY(!urdu.isEmpty());
    QSqlQuery a = db().exec("SELECT AccountTitle, AccountNature, ParentAccount, AccountLevel, Remarks, ThroughSystemOnly"
                            " FROM Accounts WHERE AccountNo = 120002");
    QVERIFY(a.next());
    QCOMPARE(a.value(0).toString(), QString("AHMED TRADERS"));
    QCOMPARE(a.value(1).toString(), QString("Detail"));
    // The account hangs under 120000, the control account of the customers, one level below it.
    QCOMPARE(a.value(2).toLongLong(), 120000);
    QCOMPARE(a.value(3).toInt(), 3);
    QCOMPARE(a.value(4).toString(), urdu);
    QCOMPARE(a.value(5).toInt(), 1);
    // Exactly one row is expected for session 1; a missing or doubled balance row would both fail.
    QCOMPARE(count("SELECT COUNT(*) FROM SessionBalances WHERE AccountNo = 120002 AND SessionID = 1"
                   " AND OpeningBal = 0 AND DrAmount = 0 AND CrAmount = 0"), 1);

    // Edit renames the party and its account in one go.
    messages.answer(QMessageBox::Yes);
    QTest::keyClick(w.get(), Qt::Key_E, Qt::AltModifier);
    QTRY_COMPARE(focusName(), QString("txt_Title"));
    // Selecting everything first makes the typed name replace the old one instead of adding to it.
    QTest::keyClick(focused(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(focused(), "AHMED & SONS");
    QTest::keyClick(w->cmd_New, Qt::Key_Return);
    QCOMPARE(w->editorMode(), EditorMode::Browse);
    QCOMPARE(value("SELECT AccountTitle FROM Accounts WHERE AccountNo = 120002").toString(), QString("AHMED & SONS"));
    // The sector's parties by name.
    QCOMPARE(w->Grid->rowCount(), 2);
    // Column 2 holds the title. AHMED sorts before NET CASH SALE, so the renamed party stands in
    // row 0.
    QCOMPARE(w->Grid->item(0, 2)->text(), QString("AHMED & SONS"));

    // A voucher line on the account holds the party back; without it the
    // party goes with its account and balance rows.
    post(120002, Money::fromWhole(500), "Dr", workingDate());
    // Earlier messages are dropped, so the list compared next holds only what Delete says.
    messages.clear();
    QTest::keyClick(w.get(), Qt::Key_D, Qt::AltModifier);
    QTRY_COMPARE(messages.texts(), QStringList{"This Party Account is Used in Accounts Vouchers..."});
    QCOMPARE(count("SELECT COUNT(*) FROM gen_PartiesInfo WHERE PartyID = ?", {party}), 1);
    // Only the line is removed and the voucher header stays, so it is the line on the account that
    // counts as use.
    db().exec("DELETE FROM VoucherDetails");
    messages.clear();
    messages.answer(QMessageBox::Yes);
    QTest::keyClick(w.get(), Qt::Key_D, Qt::AltModifier);
    // Delete has to take the party, its account and the balance row together; the two counts after
    // this one look for leftovers.
    QTRY_COMPARE(count("SELECT COUNT(*) FROM gen_PartiesInfo WHERE PartyID = ?", {party}), 0);
    QCOMPARE(count("SELECT COUNT(*) FROM Accounts WHERE AccountNo = 120002"), 0);
    QCOMPARE(count("SELECT COUNT(*) FROM SessionBalances WHERE AccountNo = 120002"), 0);
    QCOMPARE(w->statusText(), QString("Record(s) : 1/1"));
}

void tst_PartyEditors::theCashPartyStaysAsItIs()
{
    ScriptedMessages messages;
    auto w = openEditor<frm_PartiesInfo>();
    // After reset() the cash party is the only one on file, so the window opens on it, under key
    // 1.
    QCOMPARE(w->records().state().CurrentKey, 1);
    QTest::keyClick(w.get(), Qt::Key_E, Qt::AltModifier);
    QTRY_COMPARE(messages.texts(), QStringList{"Can Not Edit the NET CASH SALE PARTY."});
    QCOMPARE(messages.shown().last().caption, QString("Edit Validation"));
    QCOMPARE(w->editorMode(), EditorMode::Browse);
    QTest::keyClick(w.get(), Qt::Key_D, Qt::AltModifier);
    // The refusal to edit is still in the list, so only the last text is compared. The spelling is
    // that of the message itself.
    QTRY_COMPARE(messages.lastText(), QString("Can Not Deltete the NET CASH SALE PARTY."));
    QCOMPARE(count("SELECT COUNT(*) FROM gen_PartiesInfo WHERE PartyID = 1"), 1);
}

void tst_PartyEditors::accountNumberInTheChartAsksFirst()
{
    // 120002 is in the chart already, though not under CUSTOMERS.
    db().exec("INSERT INTO Accounts (AccountNo, AccountTitle, AccountType, AccountNature, ParentAccount, AccountLevel,"
              " Discontinue, ReadOnly, ThroughSystemOnly) VALUES (120002, 'OLD DEBTOR', 'ASSESTS', 'Detail', 110000, 3, 0, 0, 0)");
    ScriptedMessages messages;
    auto w = openEditor<frm_PartiesInfo>();
    QTest::keyClick(w->cmd_New, Qt::Key_Return);
    QCOMPARE(text(w.get(), "txt_AccountNo"), QString("120002"));
    // The name is the one box filled in; the focus is set directly, as the order of the boxes is
    // not the matter here.
    w->box<QLineEdit>("txt_Title")->setFocus();
    QTest::keyClicks(focused(), "BILAL STORE");
    const QString question =
        "Current Account No. is Already Available In Accounts, Do You Want To Associate This Party To Current Account";

    // No: nothing is written, not even a second account of the number.
    messages.answer(QMessageBox::No);
    QTest::keyClick(w->cmd_New, Qt::Key_Return);
    QCOMPARE(messages.texts(), QStringList{question});
    QCOMPARE(messages.shown().last().icon, MessageService::Icon::Question);
    // After No the editor stays in New with the entry intact, which lets the second save below go
    // ahead without typing anything again.
    QCOMPARE(w->editorMode(), EditorMode::New);
    QCOMPARE(count("SELECT COUNT(*) FROM gen_PartiesInfo WHERE PartyTitle = 'BILAL STORE'"), 0);
    QCOMPARE(count("SELECT COUNT(*) FROM Accounts WHERE AccountNo = 120002"), 1);

    // Yes: the party is linked to the account that is there.
    messages.answer(QMessageBox::Yes);
    QTest::keyClick(w->cmd_New, Qt::Key_Return);
    QCOMPARE(w->editorMode(), EditorMode::Browse);
    QCOMPARE(count("SELECT COUNT(*) FROM gen_PartiesInfo WHERE PartyTitle = 'BILAL STORE' AND AccountNo = 120002"), 1);
    QCOMPARE(count("SELECT COUNT(*) FROM Accounts WHERE AccountNo = 120002"), 1);
    // Linking leaves the account as it was: it keeps its own title, and no balance row is made for
    // it.
    QCOMPARE(value("SELECT AccountTitle FROM Accounts WHERE AccountNo = 120002").toString(), QString("OLD DEBTOR"));
    QCOMPARE(count("SELECT COUNT(*) FROM SessionBalances WHERE AccountNo = 120002"), 0);

    // Deleting the party leaves the account it was only linked to.
    messages.clear();
    messages.answer(QMessageBox::Yes);
    QTest::keyClick(w.get(), Qt::Key_D, Qt::AltModifier);
    QTRY_COMPARE(count("SELECT COUNT(*) FROM gen_PartiesInfo WHERE PartyTitle = 'BILAL STORE'"), 0);
    // In the customer case above, the account made along with the party is deleted with it. This
    // one was there before, so it has to remain.
    QCOMPARE(count("SELECT COUNT(*) FROM Accounts WHERE AccountNo = 120002"), 1);
}

void tst_PartyEditors::suppliersShareNamesWithNoCustomer()
{
    // One customer and one supplier share the sector: the list must tell them apart, while the
    // check for double names must look at both.
    const Place north = addPlace("NORTH", "MALL ROAD");
    addParty(1, north, "ZAFAR STORE");
    addParty(2, north, "KHAN BROTHERS");
    ScriptedMessages messages;
    auto w = openEditor<frm_PayablesInfo>();
    QCOMPARE(w->windowTitle(), QString(" Account Payables Information"));
    // The suppliers' own list: GENERAL has none of them.
    QCOMPARE(w->statusText(), QString("Record(s) : 0/0"));
    // Without a record there is nothing to edit or search, so both buttons are off.
    QVERIFY(!w->cmd_Edit->isEnabled());
    QVERIFY(!w->cmd_Search->isEnabled());
    // Choosing the area by typing lists its sector's suppliers.
    DataBoundList *area = w->parentBox(1);
    area->setFocus();
    // The text is selected so that typing replaces the area shown. The count then becomes 1/1, as
    // the customer of the same sector is left out.
    area->lineEdit()->selectAll();
    QTest::keyClicks(area->lineEdit(), "NORTH");
    QTRY_COMPARE(w->statusText(), QString("Record(s) : 1/1"));
    QCOMPARE(w->box<QLineEdit>("txt_Title")->text(), QString("KHAN BROTHERS"));

    QTest::keyClick(w->cmd_New, Qt::Key_Return);
    // KHAN BROTHERS is on file already, so the new entry is offered the next number, 210002.
    QCOMPARE(text(w.get(), "txt_AccountNo"), QString::number(210000 + 2));
    // A new supplier starts at the name; the sector stands chosen, three Shift+Tabs back.
    QTRY_COMPARE(focusName(), QString("txt_Title"));
    for (const char *back : {"chk_discontinue", "Cbo_ShowIn", "dbc_Sector"}) {
        QTest::keyClick(focused(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(focusName(), QString(back));
    }
    // The focus stands on the sector after the steps back. It is put on the name again so that the
    // walk starts there.
    w->box<QLineEdit>("txt_Title")->setFocus();
    // Remarks ends the walk; the identity number stands last, out of it.
    const QStringList route = walk(w.get(), {{"txt_Title", "zafar store"}});
    QCOMPARE(route.last(), QString("txt_Notes"));
    QVERIFY(!route.contains("txt_NICNo"));
    screenshot(w.get(), "frm_PayablesInfo-new");
    QTest::keyClick(w->cmd_New, Qt::Key_Return);
    QCOMPARE(messages.texts(), QStringList{"Party Name Already Exists"});
    QCOMPARE(messages.shown().last().caption, QString("Repetation Discouraged"));
    // The refusal puts the focus back in the box that has to be changed.
    QCOMPARE(focusName(), QString("txt_Title"));

    // Cancel: Yes drops the entry and shows the newest supplier of the list.
    messages.clear();
    messages.answer(QMessageBox::Yes);
    // During an entry the Close button cancels it, after a question, and the window stays open.
    QTest::keyClick(w->cmd_Close, Qt::Key_Return);
    QCOMPARE(messages.texts(), QStringList{"Do you want to Cancel Current Operation"});
    QCOMPARE(w->editorMode(), EditorMode::Browse);
    QCOMPARE(w->box<QLineEdit>("txt_Title")->text(), QString("KHAN BROTHERS"));
    // QCOMPARE needs both sides to be of one type, hence the cast from the button to QWidget.
    QCOMPARE(focused(), static_cast<QWidget *>(w->cmd_New));
}

// An empty refusal means that the save is expected to succeed; the test branches on it.
void tst_PartyEditors::partyTypeControlAccount_data()
{
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QString>("proposed");
    QTest::addColumn<QString>("refusal");
    // ASSESTS holds 110000 and 120000: the next step of ten thousand.
    QTest::newRow("under assets") << "ASSESTS" << "130000" << "";
    // EQUITY has no child yet: nothing can be proposed.
    QTest::newRow("parent without children") << "EQUITY" << "0"
                                             << "Please Select a Proper Account No for This Party Type....";
}

void tst_PartyEditors::partyTypeControlAccount()
{
    QFETCH(QString, parent);
    QFETCH(QString, proposed);
    QFETCH(QString, refusal);
    ScriptedMessages messages;
    auto w = openEditor<frm_PartyTypeInfo>();
    QCOMPARE(w->statusText(), QString("Record(s) : 2/2"));
    QTest::keyClick(w->cmd_New, Qt::Key_Return);
    QTRY_COMPARE(focusName(), QString("dbc_AccountTitle"));
    // Typing chooses the parent account, and the proposed number must follow at once, so it is
    // compared without waiting.
    QTest::keyClicks(focused(), parent);
    QCOMPARE(text(w.get(), "txt_AccountNo"), proposed);
    const QStringList route = walk(w.get(), {{"txt_Name", "AGENTS"}});
    QCOMPARE(route, (QStringList{"dbc_AccountTitle", "txt_Name", "txt_Remarks"}));
    QTest::keyClick(w->cmd_New, Qt::Key_Return);
    // The row that expects a refusal ends here: the editor keeps the entry and only the two
    // starting types are on file.
    if (!refusal.isEmpty()) {
        QCOMPARE(messages.texts(), QStringList{refusal});
        QCOMPARE(w->editorMode(), EditorMode::New);
        QCOMPARE(count("SELECT COUNT(*) FROM gen_PartyTypesInfo"), 2);
        return;
    }
    QVERIFY2(messages.shown().isEmpty(), qPrintable(messages.texts().join(" | ")));
    screenshot(w.get(), "frm_PartyTypeInfo");
    // The type has to carry both its new control account, 130000, and the parent it was placed
    // under, 100000.
    QCOMPARE(count("SELECT COUNT(*) FROM gen_PartyTypesInfo WHERE PartyTypeTitle = 'AGENTS' AND AssociatedAccouunt = 130000"
                   " AND ParentAccount = 100000"), 1);
    QSqlQuery a = db().exec("SELECT AccountNature, ParentAccount, AccountLevel FROM Accounts WHERE AccountNo = 130000");
    QVERIFY(a.next());
    // A control account is General at level 2, between its parent and the Detail accounts of
    // parties at level 3.
    QCOMPARE(a.value(0).toString(), QString("General"));
    QCOMPARE(a.value(1).toLongLong(), 100000);
    QCOMPARE(a.value(2).toInt(), 2);

    // The new type goes again with its control account and balance rows.
    messages.answer(QMessageBox::Yes);
    QTest::keyClick(w.get(), Qt::Key_D, Qt::AltModifier);
    QTRY_COMPARE(count("SELECT COUNT(*) FROM gen_PartyTypesInfo"), 2);
    QCOMPARE(count("SELECT COUNT(*) FROM Accounts WHERE AccountNo = 130000"), 0);
    QCOMPARE(count("SELECT COUNT(*) FROM SessionBalances WHERE AccountNo = 130000"), 0);
    // A type with parties stays: the customers, with the cash party.
    messages.clear();
    QCOMPARE(w->box<QLineEdit>("txt_Name")->text(), QString("SUPPLIERS"));
    // The arrow key moves the current row only when it goes to the grid. From SUPPLIERS, shown
    // after the deletion, one step up leads to CUSTOMERS.
    w->Grid->setFocus();
    QTest::keyClick(w->Grid, Qt::Key_Up);
    QCOMPARE(w->box<QLineEdit>("txt_Name")->text(), QString("CUSTOMERS"));
    QTest::keyClick(w.get(), Qt::Key_D, Qt::AltModifier);
    // The cash party is the one customer reset() keeps, and a single party is enough to hold its
    // type.
    QTRY_COMPARE(messages.texts(), QStringList{"This Party Type is Used in Parties Information..."});
}

// Saves one employee from the keyboard, then tries a second under the administrator's name and
// cancels it, so the first must be the only one left at the end.
void tst_PartyEditors::employeesByKeyboard()
{
    ScriptedMessages messages;
    auto w = openEditor<frm_EmployeesInfo>();
    QCOMPARE(w->statusText(), QString("Record(s) : 0/0"));
    QVERIFY(!w->cmd_Edit->isEnabled());
    QTest::keyClick(w->cmd_New, Qt::Key_Return);
    QCOMPARE(text(w.get(), "txt_Code"), QString("1"));
    QCOMPARE(w->box<DataBoundList>("dbc_StaffGroup")->currentText(), QString("GENERAL"));
    // One business unit: nothing to choose.
    QVERIFY(!w->box<DataBoundList>("dbc_BusinessUnit")->isEnabled());
    QTRY_COMPARE(focusName(), QString("dbc_StaffGroup"));
    // The salary is sent as single key presses, so the box has to turn away each wrong character
    // as it comes; 12.5 must remain.
    const QStringList route = walk(w.get(), {{"txt_Title", "SALEEM AKHTAR"},
                                             {"txt_Address", "12 MALL ROAD"},
                                             {"txt_MonthlySalary", "12.5.-$"}});
    // The code and the business unit are not on the route: the code is given by New, and a
    // disabled list cannot take the focus.
    QCOMPARE(route, (QStringList{"dbc_StaffGroup", "txt_Title", "txt_Address", "DTHireDate", "txt_Mobile", "txt_City",
                                 "txt_Phone", "txt_Country", "txt_NICNo", "txt_Email", "txt_Notes",
                                 "txt_MonthlySalary", "Chk_SalariedEmployee", "chk_Salesman"}));
    screenshot(w.get(), "frm_EmployeesInfo-new");
    for (const char *box : {"dbc_BusinessUnit", "dbc_StaffGroup"}) {
        auto *list = w->box<DataBoundList>(QLatin1String(box));
        // The same forty letters as for the party lists; the disabled list is measured too, as its
        // text still has to be readable.
        const int needs = list->fontMetrics().horizontalAdvance(QString("GULBERG III MAIN BOULEVARD AND MM ALAM R"));
        QVERIFY2(list->lineEdit()->width() >= needs, qPrintable(QString("%1: %2 px").arg(box).arg(list->lineEdit()->width())));
    }
    QTest::keyClick(w->cmd_New, Qt::Key_Return);
    QVERIFY2(messages.shown().isEmpty(), qPrintable(messages.texts().join(" | ")));
    // No WHERE is needed, as the table was empty before this save.
    QSqlQuery e = db().exec("SELECT EmployeeCode, StaffGroupID, BusinessUnitID, AccountNo, MonthlySalary FROM Employees");
    QVERIFY(e.next());
    QCOMPARE(e.value(0).toInt(), 1);
    QCOMPARE(e.value(1).toInt(), 1);
    QCOMPARE(e.value(2).toInt(), 1);
    // Saving an employee opens no account, so the number stays 0.
    QCOMPARE(e.value(3).toInt(), 0);
    // The second full stop, the minus and the dollar sign were refused.
    QCOMPARE(Money::fromVariant(e.value(4)), Money::parse("12.5"));

    // No other employee takes the administrator's name, in any letter case.
    QTest::keyClick(w->cmd_New, Qt::Key_Return);
    QCOMPARE(text(w.get(), "txt_Code"), QString("2"));
    w->box<QLineEdit>("txt_Title")->setFocus();
    QTest::keyClicks(focused(), "Administrator");
    QTest::keyClick(w->cmd_New, Qt::Key_Return);
    // The first save showed nothing, so this refusal is the only message although the list was not
    // cleared.
    QCOMPARE(messages.texts(), QStringList{"Employee Name Already Exists"});
    // Cancel asks in the employees' words and shows the employee shown before.
    messages.clear();
    messages.answer(QMessageBox::Yes);
    QTest::keyClick(w->cmd_Close, Qt::Key_Return);
    QCOMPARE(messages.texts(), QStringList{"Cancel the Current Voucher???"});
    QCOMPARE(messages.shown().last().caption, QString("Voucher Cancellation"));
    QCOMPARE(messages.shown().last().icon, MessageService::Icon::Question);
    QCOMPARE(w->box<QLineEdit>("txt_Title")->text(), QString("SALEEM AKHTAR"));
    // Neither the refused save nor the cancelled entry left a row.
    QCOMPARE(count("SELECT COUNT(*) FROM Employees"), 1);
}

void tst_PartyEditors::theAdministratorIsLeftAlone()
{
    // Inserted directly, because the editor would refuse this name. The mixed letters show that
    // the windows guard it whatever its case.
    db().exec("INSERT INTO Employees (EmployeeCode, EmployeeName, StaffGroupID, BusinessUnitID, Discontinue, Salesman,"
              " SalariedEmployee, MonthlySalary, AccountNo) VALUES (1, 'Administrator', 1, 1, 0, 0, 0, 0, 0)");
    ScriptedMessages messages;
    auto w = openEditor<frm_EmployeesInfo>();
    QCOMPARE(w->box<QLineEdit>("txt_Title")->text(), QString("Administrator"));
    QTest::keyClick(w.get(), Qt::Key_E, Qt::AltModifier);
    // The refusal appears instead of the edit mode; the check for Browse at the end covers both
    // key presses.
    QTRY_COMPARE(messages.texts(), QStringList{"Can Not Edit the Administrator Account."});
    QTest::keyClick(w.get(), Qt::Key_D, Qt::AltModifier);
    QTRY_COMPARE(messages.lastText(), QString("Can Not Delete the Administrator Account."));
    QCOMPARE(w->editorMode(), EditorMode::Browse);
    QCOMPARE(count("SELECT COUNT(*) FROM Employees"), 1);
}

// Makes a full QApplication, which the widgets and their focus need, unlike the employee record
// tests.
QTEST_MAIN(tst_PartyEditors)
#include "tst_PartyEditors.moc"
