/*
 * Builds the declarations from which the shared master-data editor makes four windows: customers,
 * suppliers, party types and employees. Each declaration is a value that lists fields, queries,
 * focus and guards, and carries lambdas for saving and deleting. Those lambdas turn the editor's
 * entry into a record struct, hand it to PartyRecords, PartyTypeRecords or EmployeeRecords, and
 * turn the answer back into the editor's refusal. The rules stay in the record classes. Control
 * names tie the parts together, so the name given to a field must match the one read back in the
 * entry functions.
 */
#include "PartyEditorVariants.h"

#include "parties/ContactDefaults.h"
#include "parties/EmployeeRecords.h"
#include "parties/PartyRecords.h"

#include "masterdata/MasterDataFields.h"
#include "shell/AppConfig.h"
#include "shell/BusinessUnitRecords.h"

namespace PartyEditorVariants {

// Goes out with the question of linkAccountQuestion and comes back as a tick in the entry when the
// operator agrees. The save lambdas look for the same constant, so that the second try links
// instead of asking again.
const QString LinkExistingAccount = QStringLiteral("linkExistingAccount");

namespace {

using namespace MasterDataFields;

// Takes the field by value and returns the changed copy, so a declaration can be wrapped in place
// inside a field list. Enter in the box then leads to the named control instead of the next one in
// the walk.
MasterDataField goesTo(MasterDataField f, const QString &control)
{
    f.enterTo = control;
    return f;
}

// The lambda keeps its own copy of the text, because it runs whenever the boxes are cleared, long
// after the defaults it came from are gone.
MasterDataField clearedTo(MasterDataField f, const QString &text)
{
    f.cleared = [text] { return QVariant(text); };
    return f;
}

// An example of what goes in the box, shown grey while it is empty: the
// leading digits of a number are no number, and the party keeps nothing
// the operator has not typed.
MasterDataField sampled(MasterDataField f, const QString &sample)
{
    f.placeholder = sample;
    return f;
}

MasterDataField selectionBox(const QString &control, const QString &column, const QString &label, const QString &select,
                             const QString &order)
{
    MasterDataField f = dataList(control, column, label, select, order);
    f.lookup.matchesTypedText = true;
    return f;
}

// A parent box of the party editors: it narrows the list and the grid to
// its choice, and holds nothing of its own for the party's row.
MasterDataField partyFilter(const QString &control, const QString &label, const QString &select, const QString &order,
                            const QString &column, FieldAccess access)
{
    // The empty column keeps the choice out of the row, though partyEntry still reads it by
    // control name and passes it on. The column serves only the condition: AreaID gives
    // "gen_PartiesInfo.AreaID = ?", with the mark standing for the chosen key.
    MasterDataField f = dataList(control, {}, label, select, order);
    f.access = access;
    f.lookup.listCondition = QStringLiteral("gen_PartiesInfo.%1 = ?").arg(column);
    f.lookup.matchesTypedText = true;
    return f;
}

// The contact boxes of a new party: the town and country the shop is in are
// given, the usual leading digits and the e-mail domain only shown.
struct ContactBoxes
{
    // Customers, suppliers and employees share these six boxes, so a change of control name or
    // length here reaches all three windows. Both partyEntry and employeeEntry read them by the
    // names set below.
    MasterDataField mobile, city, phone, country, nic, email;

    ContactBoxes()
    {
        const ContactDefaults d = ContactDefaults::load();
        mobile = sampled(text(QStringLiteral("txt_Mobile"), QStringLiteral("MobilePhone"), QStringLiteral("Mobile No :"), 20),
                         d.mobile);
        city = clearedTo(text(QStringLiteral("txt_City"), QStringLiteral("City"), QStringLiteral("Ci&ty :"), 50), d.city);
        phone = sampled(text(QStringLiteral("txt_Phone"), QStringLiteral("HomePhone"), QStringLiteral("Home Phone :"), 20),
                        d.phone);
        country = clearedTo(text(QStringLiteral("txt_Country"), QStringLiteral("Country"), QStringLiteral("Country :"), 50),
                            d.country);
        nic = sampled(text(QStringLiteral("txt_NICNo"), QStringLiteral("NICNO"), QStringLiteral("NIC No :"), 20), d.nicNo);
        email = sampled(text(QStringLiteral("txt_Email"), QStringLiteral("Email"), QStringLiteral("Email Add :"), 30),
                        d.email);
    }
};

// Reduces an invalid variant and a typed null to the same plain empty one, so later code has one
// form of no choice to test. A key of 0 is valid and passes through.
QVariant chosenOrNull(const QVariant &key)
{
    return key.isValid() && !key.isNull() ? key : QVariant();
}

// One design for customers and suppliers; the table of the two windows is
// the only difference.
MasterDataVariant parties(int partyType)
{
    const bool customers = partyType == 1;
    MasterDataVariant v;
    v.windowName = customers ? QStringLiteral("frm_PartiesInfo") : QStringLiteral("frm_PayablesInfo");
    v.caption = customers ? QStringLiteral(" Account Receiveables Information") : QStringLiteral(" Account Payables Information");
    v.heading = customers ? QStringLiteral("Account Receiveables Information") : QStringLiteral("Account Payables Information");
    v.entryColour = customers ? 0xC0FFC0 : 0xFFFFC0;
    v.entryWidthTwips = 8400;
    v.preconditions = {{QStringLiteral("gen_RegionInfo"),
                        QStringLiteral("No Region is Defined. Please First Make At least One Region.")},
                       {QStringLiteral("gen_AreaInfo"), QStringLiteral("No Area is Defined. Please First Make At least One Area.")}};
    v.table = QStringLiteral("gen_PartiesInfo");
    v.keyColumn = QStringLiteral("PartyID");

    // The list holds at most the window's own type, and the operator cannot change it. Its value
    // still matters: it narrows the list, chooses the control account for the proposed number and
    // goes into the saved party. If the type is discontinued the list is empty.
    const MasterDataField type = partyFilter(
        QStringLiteral("dbc_PartyType"), QStringLiteral("Party Type :"),
        QStringLiteral("SELECT PartyTypeID, PartyTypeTitle FROM gen_PartyTypesInfo WHERE Discontinue = 0 AND PartyTypeID = %1")
            .arg(partyType),
        QStringLiteral("PartyTypeTitle"), QStringLiteral("PartyTypeID"), FieldAccess::Never);
    // Ordinary areas only: panel areas are the lists of the panel invoice.
    const MasterDataField area = goesTo(
        partyFilter(QStringLiteral("dbc_Area"), QStringLiteral("Area Title :"),
                    QStringLiteral("SELECT AreaID, AreaTitle FROM gen_AreaInfo WHERE Discontinue = 0 AND Type = 0"),
                    QStringLiteral("AreaTitle, AreaID"), QStringLiteral("AreaID"), FieldAccess::Browse),
        QStringLiteral("dbc_Sector"));
    // This filter stays open during an entry too, so a new party can be given its sector, whereas
    // the area is open only while browsing.
    MasterDataField sector = partyFilter(QStringLiteral("dbc_Sector"), QStringLiteral("Sector Title :"),
                                         QStringLiteral("SELECT SectorID, SectorTitle FROM gen_SectorInfo WHERE Discontinue = 0"),
                                         QStringLiteral("SectorTitle, SectorID"), QStringLiteral("SectorID"),
                                         FieldAccess::Always);
    // Choosing area 4 lists only the sectors with AreaID 4. With no area chosen the list is loaded
    // without this condition and offers the active sectors of every area.
    sector.lookup.narrowedBy = area.control;
    sector.lookup.narrowing = QStringLiteral("AreaID = ?");
    sector.lookup.reloadsWithoutChoice = true;

    MasterDataField showIn = choice(QStringLiteral("Cbo_ShowIn"), QStringLiteral("ShowIn"), QStringLiteral("Show In :"),
                                    {QStringLiteral("BOTH"), QStringLiteral("PURCHASE"), QStringLiteral("SALES")});
    showIn.cleared = [] { return QVariant(0); };
    // The code is the account's number: both follow New's proposal.
    MasterDataField code = generatedCode(QStringLiteral("txt_Code"), QStringLiteral("PartyCode"), QStringLiteral("Party Code*"), 8);
    MasterDataField account = generatedCode(QStringLiteral("txt_AccountNo"), QStringLiteral("AccountNo"), QStringLiteral("A/c No :"));
    MasterDataField title = text(QStringLiteral("txt_Title"), QStringLiteral("PartyTitle"), QStringLiteral("Party Name*"), 100);
    // The Urdu name is kept in the Address column and box; partyEntry reads it back as urduTitle.
    // These windows have no box for a postal address.
    MasterDataField urduName = urdu(QStringLiteral("txt_Address"), QStringLiteral("Address"),
                                    customers ? QStringLiteral("Title In Urdu :") : QStringLiteral("Name In Urdu :"), 150);
    // One line of Nastaliq is as tall as two of the other boxes; more scroll.
    urduName.lines = 1;
    MasterDataField joined = date(QStringLiteral("dtp_Date"), QStringLiteral("HireDate"), QStringLiteral("Join Date :"));
    // Read when the box is cleared, not when the window is declared, so a working day changed in
    // the meantime is the date a new party gets.
    joined.cleared = [] { return QVariant(AppConfig::values().WorkingDate); };
    // The choices are the texts already stored on parties, discontinued ones included, so a new
    // business type is offered once one party has been saved with it. That is why typed text must
    // be accepted: on empty books the list has nothing to choose.
    MasterDataField business = dataList(
        QStringLiteral("dbc_Business"), QStringLiteral("BusinessType"), QStringLiteral("Business :"),
        QStringLiteral("SELECT DISTINCT BusinessType FROM gen_PartiesInfo WHERE BusinessType IS NOT NULL AND BusinessType <> ''"),
        QStringLiteral("BusinessType"));
    business.lookup.takesTypedText = true;
    business.maxLength = 100;
    business.cleared = [] { return QVariant(QString()); };
    const MasterDataField remarks =
        goesTo(notes(QStringLiteral("txt_Notes"), QStringLiteral("Remarks"), QStringLiteral("Remarks :"), 100),
               QStringLiteral("cmd_New"));
    const ContactBoxes c;

    // The area and the sector each take a row, so that their titles read
    // whole; the two short lists share the first. The walk keeps its order.
    v.fields = {type, beside(showIn), area, sector, code, beside(account),
                editableFlag(QStringLiteral("chk_discontinue")), title, urduName, joined, beside(business),
                c.mobile, beside(c.city), c.phone, beside(c.country)};
    // The suppliers keep the identity number last, out of the Enter walk.
    if (customers) v.fields << c.nic << beside(c.email) << remarks;
    else v.fields << c.email << remarks << c.nic;
    // The walk starts as the field order; only Show In is moved below, because on screen it sits
    // beside the type while its turn comes later.
    for (const MasterDataField &f : std::as_const(v.fields)) v.tabOrder << f.control;
    // Show In stands at 1 and the sector at 3, and move takes the item out before putting it in at
    // 3: type, Show In, area, sector becomes type, area, sector, Show In.
    v.tabOrder.move(v.tabOrder.indexOf(showIn.control), v.tabOrder.indexOf(sector.control));
    v.titleControl = title.control;
    // A new party starts at the name, where the clerk's typing starts: the
    // sector stands chosen from the list (and is a Shift+Tab back), so the
    // name typed first is never lost in a list or on the Discontinue box.
    v.newFocus = title.control;

    v.listSelect = QStringLiteral("SELECT * FROM gen_PartiesInfo");
    v.listCondition = QStringLiteral("gen_PartiesInfo.Discontinue = 0");
    v.gridSelect = QStringLiteral("SELECT PartyID, PartyCode, PartyTitle FROM gen_PartiesInfo");
    v.gridOrder = QStringLiteral("PartyTitle, PartyID");
    v.grid = {{QStringLiteral("Code"), 0, 1, QStringLiteral("PartyID")},
              // Wide enough for a six-digit code in this font.
              {QStringLiteral("Code"), 1000, 4, QStringLiteral("PartyCode")},
              {QStringLiteral("Party Name"), 2800, 1, QStringLiteral("PartyTitle")}};
    v.navigatorButtons = true;
    v.searchButton = true;
    v.cancelFocusesNew = true;

    // A number of 0 means that none can be proposed, and becomes an empty text so that 0 does not
    // stand in the box as a code.
    v.proposeCode = [](const DbConnection &, const MasterDataEntry &entry) {
        const qint64 next = PartyRecords::nextAccountNo(entry.value(QStringLiteral("dbc_PartyType")));
        return next > 0 ? QString::number(next) : QString();
    };
    v.saveNew = [](const MasterDataEntry &entry) {
        // On the first try the tick is absent, and a taken number comes back as a question with
        // key 0, nothing written. After a yes the entry is sent again with the tick set, and
        // InsertParty links the party to the existing account.
        const PartyRecords::Result r = PartyRecords::InsertParty(partyEntry(entry), entry.ticked(LinkExistingAccount));
        if (r.status == PartyRecords::Status::AccountNumberTaken) return SaveOutcome{0, linkAccountQuestion()};
        return SaveOutcome{r.partyID, refusalOf(r.refusal)};
    };
    v.saveChanges = [](qint64 key, const MasterDataEntry &entry) {
        return refusalOf(PartyRecords::UpdateParty(key, partyEntry(entry)).refusal);
    };
    // partyType is captured by value because the lambda is called after this function has
    // returned. The guard gets the title as shown, since the walk-in cash party is told by key and
    // title.
    v.editGuard = [partyType](qint64 key, const MasterDataEntry &shown) {
        return refusalOf(PartyRecords(partyType).editGuard(key, shown.text(QStringLiteral("txt_Title"))));
    };
    // The guards stand from the special case to the general: the cash party, then related rows,
    // then the ledger account. DeleteParty can still refuse when the row is to be removed.
    v.deleteGuards = {DeleteGuard::custom([partyType](DbConnection &, qint64 key, const MasterDataEntry &shown) {
                          return refusalOf(PartyRecords(partyType).deleteGuard(key, shown.text(QStringLiteral("txt_Title"))));
                      }),
                      DeleteGuard::relationships(),
                      DeleteGuard::custom([](DbConnection &, qint64 key, const MasterDataEntry &) {
                          return refusalOf(PartyRecords::CheckRecordUsage(key));
                      })};
    v.removeRow = [](DbConnection &, qint64 key) { return refusalOf(PartyRecords::DeleteParty(key)); };
    return v;
}

} // namespace

// Only Critical keeps its icon; every other kind is shown as Information. The last member, the
// name of a tick to set on agreement, stays empty, so the message merely informs and cannot lead
// to a second try.
Refusal refusalOf(const EntryRefusal &r)
{
    return Refusal{r.text, r.caption,
                   r.icon == EntryRefusal::Icon::Critical ? Refusal::Icon::Critical : Refusal::Icon::Information, r.focus,
                   {}};
}

std::optional<Refusal> refusalOf(const std::optional<EntryRefusal> &r)
{
    if (!r) return std::nullopt;
    return refusalOf(*r);
}

// Asked for both parties and party types, in the same words. It differs from an ordinary refusal
// by the Question icon and the tick it names; the caption and the focus stay empty.
Refusal linkAccountQuestion()
{
    return Refusal{QStringLiteral("Current Account No. is Already Available In Accounts, Do You Want To Associate This "
                                  "Party To Current Account"),
                   {}, Refusal::Icon::Question, {}, LinkExistingAccount};
}

// The texts go on as the entry gives them; trimming and line breaks are left to the record class.
// The control names are plain strings that the compiler cannot check against the fields in
// parties(), so a renamed box must be renamed here as well.
PartyEntry partyEntry(const MasterDataEntry &e)
{
    PartyEntry p;
    p.partyTypeID = chosenOrNull(e.value(QStringLiteral("dbc_PartyType")));
    p.areaID = chosenOrNull(e.value(QStringLiteral("dbc_Area")));
    p.sectorID = chosenOrNull(e.value(QStringLiteral("dbc_Sector")));
    p.showIn = e.value(QStringLiteral("Cbo_ShowIn")).toInt();
    p.code = e.text(QStringLiteral("txt_Code"));
    // Text that is no whole number gives 0: " 120018 " gives 120018, "12A" gives 0.
    p.accountNo = e.text(QStringLiteral("txt_AccountNo")).trimmed().toLongLong();
    p.title = e.text(QStringLiteral("txt_Title"));
    p.urduTitle = e.text(QStringLiteral("txt_Address"));
    p.joinDate = e.value(QStringLiteral("dtp_Date")).toDate();
    p.businessType = e.text(QStringLiteral("dbc_Business"));
    p.mobile = e.text(QStringLiteral("txt_Mobile"));
    p.city = e.text(QStringLiteral("txt_City"));
    p.homePhone = e.text(QStringLiteral("txt_Phone"));
    p.country = e.text(QStringLiteral("txt_Country"));
    p.nicNo = e.text(QStringLiteral("txt_NICNo"));
    p.email = e.text(QStringLiteral("txt_Email"));
    p.remarks = e.text(QStringLiteral("txt_Notes"));
    p.discontinue = e.ticked(QStringLiteral("chk_discontinue"));
    return p;
}

// Both account boxes stay text, unlike in partyEntry, because PartyTypeRecords reads the numbers
// itself and names the box to return to when one is unusable.
PartyTypeEntry partyTypeEntry(const MasterDataEntry &e)
{
    PartyTypeEntry t;
    t.parentAccountText = e.text(QStringLiteral("txt_ParentAccountNo"));
    t.chosenParent = chosenOrNull(e.value(QStringLiteral("dbc_AccountTitle")));
    t.accountNoText = e.text(QStringLiteral("txt_AccountNo"));
    t.title = e.text(QStringLiteral("txt_Name"));
    t.remarks = e.text(QStringLiteral("txt_Remarks"));
    t.discontinue = e.ticked(QStringLiteral("chk_discontinue"));
    return t;
}

EmployeeEntry employeeEntry(const MasterDataEntry &e)
{
    EmployeeEntry m;
    m.code = e.text(QStringLiteral("txt_Code"));
    m.accountNoText = e.text(QStringLiteral("txt_AccountNo"));
    m.name = e.text(QStringLiteral("txt_Title"));
    m.staffGroupID = chosenOrNull(e.value(QStringLiteral("dbc_StaffGroup")));
    m.businessUnitID = chosenOrNull(e.value(QStringLiteral("dbc_BusinessUnit")));
    // The record keeps date and time, so a hire date becomes the start of that day in local time.
    // An emptied box gives an invalid date and then a null QDateTime, not some default day.
    const QDate hired = e.value(QStringLiteral("DTHireDate")).toDate();
    m.hireDate = hired.isValid() ? hired.startOfDay() : QDateTime();
    m.address = e.text(QStringLiteral("txt_Address"));
    m.city = e.text(QStringLiteral("txt_City"));
    m.country = e.text(QStringLiteral("txt_Country"));
    m.nicNo = e.text(QStringLiteral("txt_NICNo"));
    m.mobile = e.text(QStringLiteral("txt_Mobile"));
    m.email = e.text(QStringLiteral("txt_Email"));
    m.homePhone = e.text(QStringLiteral("txt_Phone"));
    m.remarks = e.text(QStringLiteral("txt_Notes"));
    m.monthlySalary = e.text(QStringLiteral("txt_MonthlySalary"));
    m.discontinue = e.ticked(QStringLiteral("chk_discontinue"));
    m.salesman = e.ticked(QStringLiteral("chk_Salesman"));
    m.salaried = e.ticked(QStringLiteral("Chk_SalariedEmployee"));
    return m;
}

// 1 here and 2 below are the stored keys of the two party types that come with the books, not
// positions in a list.
MasterDataVariant customers()
{
    return parties(1);
}

MasterDataVariant suppliers()
{
    return parties(2);
}

MasterDataVariant partyTypes()
{
    MasterDataVariant v;
    v.windowName = QStringLiteral("frm_PartyTypeInfo");
    v.caption = QStringLiteral("Party Types Information");
    v.heading = QStringLiteral("Party Types Information");
    v.entryWidthTwips = 6600;
    v.table = QStringLiteral("gen_PartyTypesInfo");
    v.keyColumn = QStringLiteral("PartyTypeID");
    // The control account stands under the top-level account chosen here,
    // by title or by number, once, when the type is made.
    MasterDataField parentNo = holding(NumberRole::AccountNumber,
                                       number(QStringLiteral("txt_ParentAccountNo"), QStringLiteral("ParentAccount"),
                                              QStringLiteral("Parent A/c :"), 10));
    // Open only for a new type, because PartyTypeRecords::update writes neither the parent nor the
    // control account.
    parentNo.access = FieldAccess::NewOnly;
    // Both parent boxes stand on the ParentAccount column, one showing the number and the other
    // the title. Validation wants both: a number above 0 and a title chosen.
    MasterDataField parent = selectionBox(
        QStringLiteral("dbc_AccountTitle"), QStringLiteral("ParentAccount"), QString(),
        QStringLiteral("SELECT AccountNo, AccountTitle FROM Accounts WHERE Discontinue = 0"
                       " AND lower(AccountNature) = 'general' AND COALESCE(ParentAccount, 0) = 0"),
        QStringLiteral("AccountTitle, AccountNo"));
    parent.access = FieldAccess::NewOnly;
    // A new type starts with no parent chosen.
    parent.cleared = [] { return QVariant(); };
    parent.besidePrevious = true;
    // The control account and the Discontinue box are only shown, yet both are read into the entry
    // on saving.
    v.fields = {parentNo, parent,
                shownOnly(holding(NumberRole::AccountNumber, number(QStringLiteral("txt_AccountNo"),
                                                                    QStringLiteral("AssociatedAccouunt"),
                                                                    QStringLiteral("Account No :"), 10))),
                shownOnly(tickBox(QStringLiteral("chk_discontinue"), QStringLiteral("Discontinue"), QStringLiteral("Discontinue"))),
                goesTo(text(QStringLiteral("txt_Name"), QStringLiteral("PartyTypeTitle"), QStringLiteral("Party Type Title :"), 50),
                       QStringLiteral("txt_Remarks")),
                goesTo(notes(QStringLiteral("txt_Remarks"), QStringLiteral("Remarks"), QStringLiteral("Remarks :"), 100),
                       QStringLiteral("cmd_New"))};
    // Index 5 is the remarks box, after parent number, parent title, account, Discontinue and
    // title; a field added before it moves the index.
    v.fields[5].lines = 2;
    v.titleControl = QStringLiteral("txt_Name");
    v.newFocus = parent.control;
    // Discontinued types are out of this window; their titles stay taken.
    v.listSelect = QStringLiteral("SELECT * FROM gen_PartyTypesInfo");
    v.listCondition = QStringLiteral("gen_PartyTypesInfo.Discontinue = 0");
    v.gridOrder = QStringLiteral("PartyTypeID");
    v.grid = {{QStringLiteral("ID"), 0, 1, QStringLiteral("PartyTypeID")},
              {QStringLiteral("Party Type Title"), 3700, 1, QStringLiteral("PartyTypeTitle")},
              {QStringLiteral("Remarks"), 0, 1, QStringLiteral("Remarks")}};
    v.saveNew = [](const MasterDataEntry &entry) {
        const PartyTypeRecords::Result r =
            PartyTypeRecords::insert(partyTypeEntry(entry), entry.ticked(LinkExistingAccount));
        if (r.status == PartyTypeRecords::Status::AccountNumberTaken) return SaveOutcome{0, linkAccountQuestion()};
        return SaveOutcome{r.partyTypeID, refusalOf(r.refusal)};
    };
    v.saveChanges = [](qint64 key, const MasterDataEntry &entry) {
        return refusalOf(PartyTypeRecords::update(key, partyTypeEntry(entry)).refusal);
    };
    // The single guard covers parties, child accounts and the control account's own use, and
    // remove asks it again inside its transaction.
    v.deleteGuards = {DeleteGuard::custom([](DbConnection &, qint64 key, const MasterDataEntry &) {
        return refusalOf(PartyTypeRecords::CheckRecordUsage(key));
    })};
    v.removeRow = [](DbConnection &, qint64 key) { return refusalOf(PartyTypeRecords::remove(key)); };
    return v;
}

MasterDataVariant employees()
{
    MasterDataVariant v;
    v.windowName = QStringLiteral("frm_EmployeesInfo");
    v.caption = QStringLiteral(" Employees Information");
    v.heading = QStringLiteral("Employees Information");
    v.entryWidthTwips = 8400;
    v.preconditions = {{QStringLiteral("gen_StaffGroups"),
                        QStringLiteral("No Staff Group is Defined. Please First Make At least One Staff Group.")}};
    v.table = QStringLiteral("Employees");
    v.keyColumn = QStringLiteral("EmployeeID");

    // The business unit opens for an entry only where there is a choice
    // (frm_EmployeesInfo); the staff group is given when the employee is made.
    MasterDataField unit = goesTo(
        selectionBox(QStringLiteral("dbc_BusinessUnit"), QStringLiteral("BusinessUnitID"), QStringLiteral("Business Unit"),
                     BusinessUnitRecords::listStatement(BusinessUnitRecords::Order::AsStored),
                     QStringLiteral("BusinessUnitTitle, BusinessUnitID")),
        QStringLiteral("dbc_StaffGroup"));
    unit.access = FieldAccess::Never;
    // The first unit in title order stands chosen, because a box that stays closed must still give
    // the new employee a unit.
    unit.lookup.firstChosen = true;
    MasterDataField group = goesTo(
        selectionBox(QStringLiteral("dbc_StaffGroup"), QStringLiteral("StaffGroupID"), QStringLiteral("Staff Group:"),
                     QStringLiteral("SELECT StaffGroupID, StaffGroupTitle FROM gen_StaffGroups WHERE Discontinue = 0"),
                     QStringLiteral("StaffGroupTitle, StaffGroupID")),
        QStringLiteral("txt_Title"));
    group.access = FieldAccess::NewOnly;
    group.lookup.firstChosen = true;
    MasterDataField account = shownOnly(text(QStringLiteral("txt_AccountNo"), QStringLiteral("AccountNo"), QStringLiteral("A/c # :"), 10));
    account.widthTwips = 1200;
    MasterDataField hired = goesTo(date(QStringLiteral("DTHireDate"), QStringLiteral("HireDate"), QStringLiteral("Hi&re Date")),
                                   QStringLiteral("txt_Mobile"));
    hired.emptyAllowed = true;
    // Today by this computer's clock, read at each clearing, whereas a party's join date takes the
    // working date.
    hired.cleared = [] { return QVariant(QDate::currentDate()); };
    const ContactBoxes c;
    // The business unit and the staff group each take a row, so that their titles read whole.
    v.fields = {unit, group, editableFlag(QStringLiteral("chk_discontinue")),
                generatedCode(QStringLiteral("txt_Code"), QStringLiteral("EmployeeCode"), QStringLiteral(" Code*")),
                beside(account),
                text(QStringLiteral("txt_Title"), QStringLiteral("EmployeeName"), QStringLiteral("Employee Name*"), 50),
                goesTo(notes(QStringLiteral("txt_Address"), QStringLiteral("Address"), QStringLiteral("Address :"), 200),
                       QStringLiteral("DTHireDate")),
                hired, beside(c.mobile), c.city, beside(c.phone), goesTo(c.country, c.nic.control), beside(c.nic), c.email,
                goesTo(notes(QStringLiteral("txt_Notes"), QStringLiteral("Remarks"), QStringLiteral("Remarks :"), 200),
                       QStringLiteral("txt_MonthlySalary")),
                holding(NumberRole::Money, number(QStringLiteral("txt_MonthlySalary"), QStringLiteral("MonthlySalary"),
                                                  QStringLiteral("Monthly Salary"), 10)),
                beside(tickBox(QStringLiteral("Chk_SalariedEmployee"), QStringLiteral("SalariedEmployee"),
                               QStringLiteral("Salaried Employee"))),
                tickBox(QStringLiteral("chk_Salesman"), QStringLiteral("Salesman"), QStringLiteral("Salesman"))};
    // The loop needs the reference: a copy would take the new height and leave the declaration as
    // it was.
    for (MasterDataField &f : v.fields)
        if (f.kind == FieldKind::Notes) f.lines = 2;
    v.titleControl = QStringLiteral("txt_Title");
    v.newFocus = group.control;
    // Only the text of the query is taken, without bound values, so BuildListQuery must stay free
    // of placeholders.
    v.listSelect = EmployeeRecords::BuildListQuery().sql;
    v.gridSelect = QStringLiteral("SELECT EmployeeID, EmployeeCode, EmployeeName FROM Employees");
    v.gridOrder = QStringLiteral("EmployeeID");
    v.grid = {{QStringLiteral("ID"), 0, 1, QStringLiteral("EmployeeID")},
              {QStringLiteral("Code"), 700, 4, QStringLiteral("EmployeeCode")},
              {QStringLiteral("Employee Name"), 2700, 1, QStringLiteral("EmployeeName")}};
    v.navigatorButtons = true;
    v.cancelQuestion = QStringLiteral("Cancel the Current Voucher???");
    v.cancelCaption = QStringLiteral("Voucher Cancellation");
    v.cancelAsksAsQuestion = true;
    v.cancelShowsPrevious = true;
    v.cancelFocusesNew = true;

    v.saveNew = [](const MasterDataEntry &entry) {
        qint64 key = 0;
        // The insert stands in its own statement because it writes the key through the pointer.
        // Inside the braces below, key would be read first and the window would get 0 for a saved
        // employee.
        const std::optional<EntryRefusal> refused = EmployeeRecords::InsertEmployee(employeeEntry(entry), &key);
        return SaveOutcome{key, refusalOf(refused)};
    };
    v.saveChanges = [](qint64 key, const MasterDataEntry &entry) {
        return refusalOf(EmployeeRecords::UpdateEmployee(key, employeeEntry(entry)));
    };
    v.editGuard = [](qint64 key, const MasterDataEntry &shown) {
        return refusalOf(EmployeeRecords::editGuard(key, shown.text(QStringLiteral("txt_Title"))));
    };
    v.deleteGuards = {DeleteGuard::custom([](DbConnection &, qint64 key, const MasterDataEntry &shown) {
                          return refusalOf(EmployeeRecords::deleteGuard(key, shown.text(QStringLiteral("txt_Title"))));
                      }),
                      DeleteGuard::custom([](DbConnection &, qint64 key, const MasterDataEntry &) {
                          return refusalOf(EmployeeRecords::CheckRecordUsage(key));
                      })};
    // As with parties, the delete is left to the record class, and the connection handed in goes
    // unused.
    v.removeRow = [](DbConnection &, qint64 key) { return refusalOf(EmployeeRecords::DeleteEmployee(key)); };
    return v;
}

} // namespace PartyEditorVariants
