#include "DocumentEntryScreen.h"

#include "DocumentHeaderLists.h"
#include "DocumentLinesModel.h"
#include "DocumentPickLists.h"
#include "DocumentPrinting.h"
#include "DocumentScreenLayout.h"
#include "DocumentScreenWiring.h"
#include "EntryLineBoxes.h"
#include "EntryLineChecks.h"
#include "frm_SearchWindowSystem.h"
#include "behaviours/ScreenBehaviour.h"
#include "core/Money.h"
#include "ledger/AccountLookups.h"
#include "ledger/StockQueries.h"
#include "platform/db/DbConnection.h"
#include "platform/login/LoginManager.h"
#include "platform/ui/MessageService.h"
#include "shell/GuardedWork.h"
#include "shell/GridCellEditor.h"
#include "shell/RefusedKey.h"
#include "shell/AppConfig.h"
#include "shell/DataBoundList.h"
#include "shell/EntryBoxes.h"
#include "shell/TitleListModel.h"
#include "shell/DateBox.h"
#include "shell/FormToolkit.h"
#include "shell/PickListLaunchers.h"
#include "shell/ScalarLookups.h"
#include "shell/TableRelationships.h"
#include "shell/frm_Main.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStatusBar>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>
#include <algorithm>
#include <utility>

using DocumentRules::plainNumber;
using DocumentRules::DocumentNumber;
using DocumentRules::documentNumber;

namespace {

const SettingsRecord &settings() { return AppConfig::values(); }
MessageService &messages() { return MessageService::instance(); }

bool noValue(const QVariant &v) { return !v.isValid() || v.isNull(); }

// The first row's key of a list just filled; none for an empty list.
QVariant firstKey(const DataBoundList *list)
{
    return list->rows().isEmpty() ? QVariant() : list->rows().first().key;
}

} // namespace

DocumentEntryScreen::DocumentEntryScreen(DocumentKind kind, QWidget *parent)
    : QWidget(parent), m_records(std::move(kind)), m_draft(m_records.kind())
{
    setObjectName(m_records.kind().windowName);
    setWindowTitle(m_records.kind().caption);
    setAttribute(Qt::WA_DeleteOnClose);
    m_employeeCode = LoginManager::instance().CurrentEmployeeCode();
    m_rights = RightsGate(m_records.kind().rightsKey, m_employeeCode);
    m_lines = new DocumentLinesModel(m_records.kind().lines.columns, this);
    m_lines->setLayout(&m_records.kind().lines);
    m_behaviours = ScreenBehaviour::forKind(*this);
    DocumentScreenLayout::Built built = DocumentScreenLayout::build(this, m_behaviours);
    m_entryFrame = built.entryFrame;
    m_headerBoxes = std::move(built.headerBoxes);
    m_headerButtons = std::move(built.headerButtons);
    m_lineBoxes = std::move(built.lineBoxes);
    m_cellEditor = built.cellEditor;
    // The boxes the kind's behaviours built, by the names they gave them.
    Grid1 = findChild<QTableWidget *>(QStringLiteral("Grid1"));
    txt_PVNo = findChild<QLineEdit *>(QStringLiteral("txt_PVNo"));
    Cmd_Pending = findChild<QPushButton *>(QStringLiteral("Cmd_Pending"));
    // The boxes stand empty until a document is shown.
    m_boxes.takeBuilt(m_draft);
    m_entryLine.takeBuilt();
    m_entryLine.takeProduct(dbc_Product, txt_ProductCode);
    DocumentScreenWiring::wire(this, this);
}

DocumentEntryScreen::~DocumentEntryScreen() = default;

frm_SearchWindowSystem *DocumentEntryScreen::finder() const
{
    return m_finderLink.finder();
}

QString DocumentEntryScreen::statusText() const
{
    return stb_Message->currentMessage();
}

// ---------------------------------------------------------------- start-up

void DocumentEntryScreen::activateFirstTime()
{
    if (m_loaded) return;
    const bool ok = guarded([this] {
        if (const std::optional<QString> missing = m_records.missingPrerequisite()) {
            messages().inform(this, *missing);
            closeWindow();
            return;
        }
        LoadDocuments();
        m_loaded = true;
        SetPrintDefaults();
    });
    if (!ok) return;
    if (m_loaded && cmd_New->isEnabled()) cmd_New->setFocus();
}

void DocumentEntryScreen::closeEvent(QCloseEvent *event)
{
    if (m_mode != DocumentMode::Browse) {
        messages().inform(this, QStringLiteral("Current Entry Must be Save or Cancel ? "));
        event->ignore();
        return;
    }
    m_finderLink.close();
    QWidget::closeEvent(event);
}

void DocumentEntryScreen::closeWindow()
{
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget())) sub->close();
    else close();
}

bool DocumentEntryScreen::guarded(const std::function<void()> &work)
{
    return GuardedWork(this, work);
}

void DocumentEntryScreen::LoadDocuments()
{
    stb_Message->showMessage(QStringLiteral("Please wait while loading Products Information"));
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    FillCombo();
    m_list = m_records.listStatement(m_draft.sessionID);
    NavigateRecord(m_list, QStringLiteral("data_SalesInfo"), QStringLiteral("SalesID"), m_nav, NavigationMode::Newest);
    SetEntryControls(1);
    m_mode = SetButtonsForMode(DocumentMode::Browse);
    FillProductList();
    ShowDocument();
    listMoved();
    ArrangeGrid();
}

void DocumentEntryScreen::FillCombo()
{
    const SettingsRecord &s = settings();
    FillSessionAndBusinessUnitLists(dbc_Session, dbc_BusinessUnit);
    // Each list chooses its first row.
    changeDraft([this](DocumentDraft &d) {
        d.sessionID = firstKey(dbc_Session);
        d.businessUnitID = firstKey(dbc_BusinessUnit);
    });
    dbc_BusinessUnit->setEnabled(dbc_BusinessUnit->rows().size() > 1);
    // Parties shown for the kind's side of trade: 0 both, 1 purchases, 2 sales.
    QStringList marks;
    QVariantList params;
    for (const QString &showIn : kind().partyShowIn.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        marks << QStringLiteral("?");
        params << showIn.trimmed().toInt();
    }
    QString parties = QStringLiteral("SELECT PartyID, PartyTitle FROM vw_PartiesInfo WHERE Discontinue = 0");
    if (!marks.isEmpty()) parties += QStringLiteral(" AND ShowIn IN (") + marks.join(QStringLiteral(", ")) + QLatin1Char(')');
    if (kind().parties == PartyScope::AllButCashParty) {
        parties += QStringLiteral(" AND PartyID <> ?");
        params << s.CashPartyID;
    }
    if (kind().parties != PartyScope::None) dbc_Party->fill(parties + QStringLiteral(" ORDER BY PartyTitle"), params);
    if (!dbc_Party->rows().isEmpty()) {
        const QVariant first = firstKey(dbc_Party);
        if (kind().parties != PartyScope::CashPartyOnly) {
            changeDraft([&first](DocumentDraft &d) {
                d.partyID = first;
                d.partyCode = GetPartyCode(first.toInt());
            });
        } else {
            changeDraft([&first](DocumentDraft &d) { d.partyID = first; });
            ShowPartyBalance();
        }
    }
    // In the order declared, so that a list that follows another reads the rows of its choice.
    for (const HeaderField &f : kind().headerFields)
        if (auto *list = qobject_cast<DataBoundList *>(m_headerBoxes.value(f.control))) {
            fillHeaderList(f);
            if (f.choosesFirst && !list->rows().isEmpty()) setHeaderValue(f, firstKey(list));
        }
    cbo_PrintStyle->clear();
    cbo_PrintStyle->addItems(kind().printStyleNames());
}

void DocumentEntryScreen::FillProductList()
{
    // One list of the shop's products for every document window, read again
    // only once a product has been written somewhere (the view only adds
    // columns to the products: its rows are theirs).
    dbc_Product->setSharedRows(TitleListModel::shared(
        QStringLiteral("SELECT ProductID, ProductTitle FROM ") +
            (kind().productsFromView ? QStringLiteral("vw_ProductsInfo") : QStringLiteral("gen_ProductsInfo")) +
            QStringLiteral(" WHERE Discontinue = 0 ORDER BY ProductTitle"),
        {QStringLiteral("gen_ProductsInfo")}));
}

void DocumentEntryScreen::SetPrintDefaults()
{
    const QString style = kind().defaultStyle(settings());
    if (cbo_PrintStyle->findText(style) < 0) cbo_PrintStyle->addItem(style);
    cbo_PrintStyle->setCurrentText(style);
    chk_AutoPrint->setChecked(settings().AutoPrintSales);
}

// ---------------------------------------------------------------- modes

DocumentMode DocumentEntryScreen::SetButtonsForMode(DocumentMode mode)
{
    const bool browse = mode == DocumentMode::Browse;
    m_lines->setEditable(!browse);
    if (m_cellEditor && browse) m_cellEditor->dismiss();
    const bool listed = m_nav.ListCount > 0;
    for (QPushButton *b : {cmd_First, cmd_Previous, cmd_Next, cmd_Last}) b->setEnabled(browse && listed);
    cmd_Search->setEnabled(browse && (listed || m_nav.TableCount != 0));
    cmd_Search->setText(QStringLiteral("Searc&h"));
    if (browse) {
        m_rights.enable(cmd_New, RightsGate::AddNew);
        cmd_New->setText(QStringLiteral("&New"));
        m_rights.enable(cmd_Edit, RightsGate::Edit, listed);
        m_rights.enable(cmd_Delete, RightsGate::Delete, listed);
        m_rights.enable(cmd_Print, RightsGate::Print, listed);
        cmd_Print->setText(QStringLiteral("&Print"));
        cmd_Close->setText(QStringLiteral("&Close"));
    } else {
        cmd_New->setText(mode == DocumentMode::Edit ? QStringLiteral("&Update") : QStringLiteral("&Save"));
        cmd_Edit->setEnabled(false);
        cmd_Delete->setEnabled(false);
        if (kind().savesAndPrints) {
            // The counter saves and prints with one key; only a user who may print.
            m_rights.enable(cmd_Print, RightsGate::Print);
            cmd_Print->setText(mode == DocumentMode::Edit ? QStringLiteral("Update + &Print") : QStringLiteral("Save + &Print"));
        } else {
            cmd_Print->setEnabled(false);
        }
        cmd_Close->setText(QStringLiteral("&Cancel"));
        // Saving an edit is the EDIT right's; ADD NEW governs only a new document.
        if (mode == DocumentMode::Edit) m_rights.enable(cmd_New, RightsGate::Edit);
        else m_rights.enable(cmd_New, RightsGate::AddNew);
    }
    return mode;
}

void DocumentEntryScreen::SetEntryControls(int code)
{
    const LineLayout &layout = kind().lines;
    const SettingsRecord &s = settings();
    if (code == 2) {
        m_pulled.forget();
        for (const auto &b : m_behaviours) b->cleared();
        m_boxes.forgetTypedNumber();
        changeDraft([this, &s](DocumentDraft &d) {
            d.date = s.WorkingDate;
            d.number = {};
            d.remarks.clear();
            d.customerName = kind().customerNameCleared;
        });
        // Emptied before the bill, which would figure the last customer's change anew.
        for (const HeaderField &f : kind().headerFields)
            if (!f.standing && !f.keptOnClear) setHeaderValue(f, HeaderFields::cleared(f));
        // An empty screen names no party; New presets the walk-in customer.
        changeDraft([this](DocumentDraft &d) {
            d.partyCode.clear();
            d.partyID = QVariant();
            if (Cbo_Type) d.type = kind().typeChoices.value(0);
        });
        m_lines->clear();
        txt_ProductCode->clear();
        dbc_Product->setBoundKey(QVariant());
        if (dbc_Product->lineEdit()) dbc_Product->lineEdit()->clear();
        m_entryLine.takeProduct(dbc_Product, txt_ProductCode);
        m_entryLine.renew([&layout, &s](LineEntry &e) { layout.clear(e, s.WorkingDate, true); });
        for (const auto &figure : m_boxes.figureBoxes())
            if (figure.first != QLatin1String("txt_Received")) m_draft.setFigure(figure.first, QVariant());
        m_boxes.show(m_draft);
        lbl_StockQty->clear();
        showBalance(DocumentDraft::BalanceMoment::Emptied);
        return;
    }
    const bool open = code == 0;
    dbc_Session->setEnabled(false);
    dbc_BusinessUnit->setEnabled(false);
    const bool partyOpen = open && kind().parties != PartyScope::CashPartyOnly && kind().parties != PartyScope::None;
    if (Cbo_Type) Cbo_Type->setEnabled(open);
    txt_PartyCode->setEnabled(partyOpen);
    dbc_Party->setEnabled(partyOpen);
    dtp_Date->setEnabled(open && !kind().dateFixed);
    txt_VNo->setEnabled(!open);
    cmd_GO->setEnabled(!open);
    txt_Remarks->setEnabled(open);
    txt_CustomerName->setEnabled(open && kind().customerName);
    for (const HeaderField &f : kind().headerFields)
        if (!f.standing) m_headerBoxes.value(f.control)->setEnabled(open);
    for (QPushButton *b : std::as_const(m_headerButtons)) b->setEnabled(open);
    for (QWidget *w : {static_cast<QWidget *>(txt_ProductCode), static_cast<QWidget *>(dbc_Product),
                       static_cast<QWidget *>(cmd_AddEntry), static_cast<QWidget *>(cmd_ClearEntry),
                       static_cast<QWidget *>(txt_Expense), static_cast<QWidget *>(txt_SaleTax),
                       static_cast<QWidget *>(txt_AdvTax)})
        if (w) w->setEnabled(open);
    for (const LineField &f : layout.fields) {
        if (f.hidden || f.kind == LineFieldKind::Label) continue;
        const bool typed = f.access == LineAccess::Typed || (f.access == LineAccess::AmountSetting && s.AllowAmountChangeInNetSale);
        m_lineBoxes.value(f.control)->setEnabled(open && typed);
    }
    txt_SpecicalDisc->setEnabled(open);
    txt_CashPaid->setEnabled(open && txt_CashPaid->isVisibleTo(this));
    chk_AutoPrint->setEnabled(kind().savesAndPrints || !open);
    for (const auto &b : m_behaviours) b->entryOpened(open);
}

void DocumentEntryScreen::ArrangeGrid()
{
    // In Browse the grid rises over the entry line, which is not used there.
    m_entryFrame->setVisible(m_mode != DocumentMode::Browse);
}

void DocumentEntryScreen::ShowDocument()
{
    SetEntryControls(2);
    stb_Message->showMessage(QStringLiteral("Record:%1/%2").arg(m_nav.Position).arg(m_nav.ListCount));
    if (!m_nav.hasRecord()) return;
    const SettingsRecord &s = settings();
    const QDate date = m_nav.value(QStringLiteral("SalesDate")).toDate();
    changeDraft([&date](DocumentDraft &d) { d.date = date; });
    // Set afresh for every document shown, whatever the one before allowed.
    const bool readOnly = m_nav.value(QStringLiteral("ReadOnly")).toInt() != 0;
    const bool browse = m_mode == DocumentMode::Browse;
    cmd_Delete->setEnabled(browse && DocumentRules::deleteAllowed(m_rights.allows(RightsGate::Delete), date, s.WorkingDate,
                                                                  readOnly, s.ModifyBackDateVouchers));
    if (kind().backDateLocksEdit)
        cmd_Edit->setEnabled(browse && DocumentRules::deleteAllowed(m_rights.allows(RightsGate::Edit), date, s.WorkingDate,
                                                                    readOnly, s.ModifyBackDateVouchers));
    else
        m_rights.enable(cmd_Edit, RightsGate::Edit, browse);
    const QVariant party = m_nav.value(QStringLiteral("PartyID"));
    changeDraft([this, &party](DocumentDraft &d) {
        d.sessionID = m_nav.value(QStringLiteral("SessionID"));
        d.businessUnitID = m_nav.value(QStringLiteral("BusinessUnitID"));
        d.partyCode = GetPartyCode(noValue(party) ? 0 : party.toInt());
        d.partyID = party;
    });
    if (m_draft.showsPartyBalance()) ShowPartyBalance();
    changeDraft([this](DocumentDraft &d) { d.number = DocumentNumber::of(m_nav.value(QStringLiteral("SalesVNo")).toLongLong()); });
    if (Cbo_Type) {
        // A type this screen does not choose shows its first.
        const QString type = m_nav.value(QStringLiteral("Type")).toString().trimmed();
        changeDraft([this, &type](DocumentDraft &d) {
            d.type = kind().typeChoices.contains(type) ? type : kind().typeChoices.value(0);
        });
    }
    changeDraft([this](DocumentDraft &d) {
        d.remarks = m_nav.value(QStringLiteral("Remarks")).toString();
        if (txt_ArmyNo) d.headerValues.insert(QStringLiteral("txt_ArmyNo"), m_nav.value(QStringLiteral("ArmyNo")).toString());
    });
    for (const HeaderField &f : kind().headerFields)
        if (!f.column.isEmpty()) setHeaderValue(f, HeaderFields::shown(f, m_nav.value(f.column)));
    changeDraft([this](DocumentDraft &d) { d.customerName = m_nav.value(QStringLiteral("CustomerName")).toString(); });
    const auto figure = [this](const char *box, const char *column) {
        m_draft.setFigure(QString::fromLatin1(box), m_nav.value(QString::fromLatin1(column)));
    };
    figure("txt_Expense", "Expense");
    if (txt_SaleTax) figure("txt_SaleTax", "SaleTax");
    if (txt_AdvTax) figure("txt_AdvTax", "AdvTax");
    figure("txt_GrossAmount", "GrossAmount");
    figure("txt_SpecicalDisc", "SpecialDiscount");
    figure("txt_CashPaid", "CashReceived");
    if (txt_Received) figure("txt_Received", "Received");
    figure("txt_TotalAmount", "TotalAmount");
    m_boxes.show(m_draft);
    ShowDocumentLines();
    for (const auto &b : m_behaviours) b->documentShown();
    showBalance(DocumentDraft::BalanceMoment::CashOrShown);
}

void DocumentEntryScreen::ShowDocumentLines()
{
    m_lines->setLines(m_records.storedLines(m_nav.value(QStringLiteral("SalesID")).toLongLong()));
    if (!m_lines->isEmpty()) {
        CalculateTotals();
        // A board that adds its discount up from its lines lists bills other
        // boards made, whose discount is the bill's own (a pack sale's 25 off
        // 875): the bill is shown as it was stored, discount and net.
        if (kind().lines.discountFromLines)
            changeDraft([this](DocumentDraft &d) {
                d.setFigure(QStringLiteral("txt_SpecicalDisc"), m_nav.value(QStringLiteral("SpecialDiscount")));
                d.setFigure(QStringLiteral("txt_NetAmount"), LineArithmetic::net(d.shownGross, d.discount));
            });
    } else {
        changeDraft([](DocumentDraft &d) {
            d.setFigure(QStringLiteral("txt_NetAmount"), LineArithmetic::net(d.shownGross, d.discount));
        });
    }
}

void DocumentEntryScreen::NewDocument()
{
    // What the next document keeps of the one shown last.
    const NewParty newParty = kind().newParty;
    QVariant keptParty;
    if (newParty == NewParty::LastShown || newParty == NewParty::LastShownOrFirst) keptParty = m_draft.partyID;
    if (newParty == NewParty::LastShownOrFirst && noValue(keptParty)) keptParty = firstKey(dbc_Party);
    QList<QPair<const HeaderField *, QVariant>> kept;
    for (const HeaderField &f : kind().headerFields)
        if (f.keptOnNew) kept.append({&f, headerValue(f)});
    m_mode = SetButtonsForMode(DocumentMode::New);
    SetEntryControls(0);
    SetEntryControls(2);
    for (const auto &b : m_behaviours) b->newDocument();
    for (const auto &k : std::as_const(kept)) setHeaderValue(*k.first, k.second);
    if (!noValue(keptParty)) {
        changeDraft([&keptParty](DocumentDraft &d) { d.partyID = keptParty; });
        ShowPartyBalance();
    }
    changeDraft([](DocumentDraft &d) { d.sessionID = settings().CurrentSessionID; });
    const qint64 proposed = m_records.NextDocumentNo(m_draft.sessionID);
    changeDraft([&](DocumentDraft &d) {
        d.number = DocumentNumber::of(proposed);
        d.remarks = kind().remarksPrefix + QString::number(proposed);
    });
    const bool cashParty = newParty == NewParty::CashParty;
    if (cashParty) {
        changeDraft([](DocumentDraft &d) { d.partyID = settings().CashPartyID; });
        ShowPartyBalance();
    }
    stb_Message->showMessage(QStringLiteral("Record:%1/%1").arg(m_nav.ListCount + 1));
    ArrangeGrid();
    m_proposedDate = settings().WorkingDate;
    changeDraft([this](DocumentDraft &d) { d.date = m_proposedDate; });
    QWidget *first = cashParty ? static_cast<QWidget *>(txt_ProductCode) : static_cast<QWidget *>(txt_PartyCode);
    if (kind().parties == PartyScope::None) first = Cbo_Type ? static_cast<QWidget *>(Cbo_Type) : txt_ProductCode;
    if (!kind().newFocus.isEmpty()) focusControl(kind().newFocus);
    else if (first->isEnabled()) first->setFocus();
}

bool DocumentEntryScreen::ConfirmEdit()
{
    if (!m_nav.hasRecord()) {
        messages().inform(this, QStringLiteral("Please Select The Proper Record."), QStringLiteral("Edit Validation"));
        return false;
    }
    return messages().show(this, QStringLiteral("Are you sure you want to Edit this Record..."), QString(),
                           MessageService::Icon::Information, QMessageBox::Yes | QMessageBox::No,
                           QMessageBox::Yes) == QMessageBox::Yes;
}

bool DocumentEntryScreen::EditDocument()
{
    if (!m_rights.guard(this, RightsGate::Edit)) return false;
    if (m_nav.hasRecord()) {
        std::optional<Refusal> refused;
        if (!guarded([&] { refused = m_records.editRefusal(m_nav.CurrentKey); })) return false;
        if (refused) {
            showRefusal(*refused);
            return false;
        }
    }
    if (!ConfirmEdit()) return false;
    m_mode = SetButtonsForMode(DocumentMode::Edit);
    SetEntryControls(0);
    // Such a board stores the discount its lines add up to: from the edit's
    // first moment the boxes show what Update will store.
    if (kind().lines.discountFromLines) CalculateTotals();
    ArrangeGrid();
    ClearLineEntry();
    txt_ProductCode->setFocus();
    return true;
}

void DocumentEntryScreen::newClicked()
{
    const bool updating = m_mode == DocumentMode::Edit;
    switch (m_mode) {
    case DocumentMode::Browse:
        if (!m_rights.guard(this, RightsGate::AddNew)) return;
        NewDocument();
        return;
    case DocumentMode::New:
        if (kind().savesAndPrints) chk_AutoPrint->setChecked(false);
        InsertDocument();
        break;
    case DocumentMode::Edit:
        if (kind().savesAndPrints) chk_AutoPrint->setChecked(false);
        UpdateDocument();
        // The updated document stays on the screen to be looked over.
        if (kind().afterSave == AfterSave::NewUnlessUpdate) return;
        break;
    }
    // The counter is ready for the next customer at once.
    if (updating && kind().afterSave == AfterSave::NewUnlessUpdate) return;
    if (m_mode == DocumentMode::Browse && leadsToNew()) NewDocument();
}

bool DocumentEntryScreen::leadsToNew() const
{
    return kind().afterSave != AfterSave::Stay && m_rights.allows(RightsGate::AddNew);
}

void DocumentEntryScreen::printClicked()
{
    if (m_mode == DocumentMode::Browse) {
        if (!m_rights.guard(this, RightsGate::Print)) return;
        cmd_Print->setEnabled(false);
        PrintDocument();
        cmd_Print->setEnabled(true);
        return;
    }
    if (!kind().savesAndPrints || !m_rights.guard(this, RightsGate::Print)) return;
    chk_AutoPrint->setChecked(true);
    if (m_mode == DocumentMode::New) InsertDocument();
    else UpdateDocument();
    chk_AutoPrint->setChecked(false);
    if (m_mode == DocumentMode::Browse && leadsToNew()) NewDocument();
}

void DocumentEntryScreen::closeClicked(bool escape)
{
    if (m_mode == DocumentMode::Browse) {
        closeWindow();
        return;
    }
    if (!kind().escapeFocus.isEmpty()) {
        // Esc first clears the line being typed, then leads to the totals;
        // only on Close itself does it cancel. A line taken out of the grid
        // goes back as it stood: clearing the strip never drops a line of the bill.
        // A line the clerk has gone on into, to its quantity, is his, finished
        // or not: Esc, pressed to reach the cash, takes it into the bill
        // first, as Enter on it would (a refusal keeps it in the strip to be
        // mended). A code just typed or scanned is still cleared by Esc.
        QWidget *at = QApplication::focusWidget();
        const bool inCode = at && (at == txt_ProductCode || at == dbc_Product || dbc_Product->isAncestorOf(at));
        if (escape && !inCode && !m_pulled.isOut() && isLineFilled()) {
            addLine();
            if (!isLineFilled()) focusControl(kind().escapeFocus);
            return;
        }
        if (!txt_ProductCode->text().isEmpty() || m_pulled.isOut()) {
            m_pulled.putBack();
            ClearLineEntry();
            if (txt_ProductCode->isEnabled()) txt_ProductCode->setFocus();
            return;
        }
        // Esc leads to the totals; the button itself, clicked, pressed or
        // by its Alt key, cancels.
        if (escape && QApplication::focusWidget() != cmd_Close) {
            focusControl(kind().escapeFocus);
            return;
        }
    }
    // No by default: a reflexive Enter keeps the typed lines.
    if (messages().show(this, QStringLiteral("Cancel the Current Voucher???"), QStringLiteral("Voucher Cancellation"),
                        MessageService::Icon::Question, QMessageBox::Yes | QMessageBox::No,
                        QMessageBox::No) != QMessageBox::Yes)
        return;
    m_mode = SetButtonsForMode(DocumentMode::Browse);
    guarded([this] {
        if (m_nav.hasRecord())
            NavigateRecord(m_list, QStringLiteral("data_SalesInfo"), QStringLiteral("SalesID"), m_nav, m_nav.CurrentKey);
        ShowDocument();
        listMoved();
    });
    SetEntryControls(1);
    ArrangeGrid();
    if (cmd_New->isEnabled()) cmd_New->setFocus();
}

// ---------------------------------------------------------------- browsing

void DocumentEntryScreen::navigate(qint64 mode)
{
    guarded([this, mode] {
        const NavigationResult r =
            NavigateRecord(m_list, QStringLiteral("data_SalesInfo"), QStringLiteral("SalesID"), m_nav, mode);
        if (r.atEnd()) messages().inform(this, r.message());
        ShowDocument();
    });
}

void DocumentEntryScreen::findByNumber()
{
    if (m_mode != DocumentMode::Browse) {
        for (const auto &b : m_behaviours) b->numberAsked();
        return;
    }
    const DocumentNumber typed = m_draft.number;
    const qint64 number = typed.number;
    if (!typed.named) {
        messages().inform(this, QStringLiteral("Invalid Voucher No..."));
        if (txt_VNo->isEnabled()) txt_VNo->setFocus();
        return;
    }
    guarded([this, number] {
        const qint64 key = m_records.findByNumber(number, m_draft.sessionID);
        // A document found since the list was built (the working date moved)
        // may lie outside the list: it is not shown, the shown one stays.
        if (key == 0 || !isListed(key)) {
            const DocumentNumber typed = m_draft.number;
            messages().inform(this, QStringLiteral("Sorry.. Voucher No Not Found..."));
            changeDraft([&typed](DocumentDraft &d) { d.number = typed; });
            if (txt_VNo->isEnabled()) txt_VNo->setFocus();
            return;
        }
        showListed(key);
        listMoved();
        if (cmd_New->isEnabled()) cmd_New->setFocus();
    });
}

bool DocumentEntryScreen::showKey(qint64 salesID)
{
    bool shown = false;
    guarded([&] {
        if (!isListed(salesID)) {
            messages().inform(this, QStringLiteral("This Voucher is not in the List of this Window..."));
            return;
        }
        showListed(salesID);
        listMoved();
        shown = true;
    });
    return shown;
}

// ---------------------------------------------------------------- saving

DocumentDraft DocumentEntryScreen::draftToSave() const
{
    DocumentDraft d = draft();
    if (m_mode == DocumentMode::New) d.proposedDate = m_proposedDate;
    return d;
}

void DocumentEntryScreen::showRefusal(const Refusal &r)
{
    messages().show(this, r.text, r.caption,
                    r.icon == Refusal::Icon::Critical ? MessageService::Icon::Critical : MessageService::Icon::Information,
                    QMessageBox::Ok, QMessageBox::Ok);
    if (!r.focus.isEmpty()) focusControl(r.focus);
}

Money DocumentEntryScreen::readBox(const QLineEdit *box, const QString &text) const
{
    for (const auto &[declared, role] : m_numberBoxes)
        if (declared == box) return NumberRule::read(role, text);
    return NumberRule::read(NumberRole::Figure, text);
}

QWidget *DocumentEntryScreen::control(const QString &name) const
{
    return findChild<QWidget *>(kind().captions.boxName(name));
}

void DocumentEntryScreen::focusControl(const QString &name)
{
    QWidget *w = control(name);
    if (w && w->isEnabled() && w->isVisible()) w->setFocus();
}

void DocumentEntryScreen::showOutcome(const DocumentRecords::Outcome &o)
{
    // After the rollback: the posting's own reasons first, then the screen's words.
    for (const QString &m : o.messages) messages().critical(this, m);
}

void DocumentEntryScreen::InsertDocument()
{
    if (!m_rights.guard(this, RightsGate::AddNew)) return;
    if (m_pulled.leftOut()) return;
    if (kind().dateFixed) {
        // Dated on the working date of the save: the day shown at New may have been closed since.
        m_proposedDate = settings().WorkingDate;
        changeDraft([this](DocumentDraft &d) { d.date = m_proposedDate; });
    }
    DocumentDraft e = draftToSave();
    if (const std::optional<Refusal> r = m_records.ValidateDocument(e)) {
        showRefusal(*r);
        return;
    }
    for (const auto &b : m_behaviours) b->beforeSave(e);
    DocumentRecords::Outcome o = m_records.InsertDocument(e, m_employeeCode);
    if (!o.ok) {
        showOutcome(o);
        return;
    }
    // The next sale is ready as soon as its boxes are; the painting follows
    // when the counter hands back to the event loop. The sale shown is the
    // one just saved, even when another counter has saved one since. Where
    // the save goes straight on to the next customer and prints nothing, the
    // sale is not read back only to be cleared away: the list moves onto it
    // by its key, and Cancel on the next one brings it up whole.
    if (leadsToNew() && !chk_AutoPrint->isChecked()) {
        guarded([this, &o] {
            NavigateToKey(m_list, QStringLiteral("data_SalesInfo"), QStringLiteral("SalesID"), m_nav, o.salesID);
            listMoved();
        });
        NewDocument();
        return;
    }
    guarded([this, &o] {
        NavigateRecord(m_list, QStringLiteral("data_SalesInfo"), QStringLiteral("SalesID"), m_nav, o.salesID);
        m_mode = SetButtonsForMode(DocumentMode::Browse);
        SetEntryControls(1);
        ArrangeGrid();
        ShowDocument();
        listMoved();
    });
    focusNewAfterSave();
    if (chk_AutoPrint->isChecked()) PrintDocument();
}

void DocumentEntryScreen::UpdateDocument()
{
    if (!m_rights.guard(this, RightsGate::Edit)) return;
    if (m_pulled.leftOut()) return;
    DocumentDraft e = draftToSave();
    if (const std::optional<Refusal> r = m_records.ValidateDocument(e)) {
        showRefusal(*r);
        return;
    }
    for (const auto &b : m_behaviours) b->beforeSave(e);
    const DocumentRecords::Outcome o = m_records.UpdateDocument(m_nav.CurrentKey, e, m_employeeCode);
    if (!o.ok) {
        showOutcome(o);
        return;
    }
    guarded([this] {
        NavigateRecord(m_list, QStringLiteral("data_SalesInfo"), QStringLiteral("SalesID"), m_nav, m_nav.CurrentKey);
        m_mode = SetButtonsForMode(DocumentMode::Browse);
        SetEntryControls(1);
        ArrangeGrid();
        ShowDocument();
        listMoved();
    });
    focusNewAfterSave();
    if (kind().printsAfterUpdate && chk_AutoPrint->isChecked()) PrintDocument();
}

void DocumentEntryScreen::focusNewAfterSave()
{
    // The box the clerk saved from is locked now; the keyboard stays in the
    // window, on New, ready for the next document.
    if (cmd_New->isEnabled()) cmd_New->setFocus();
}

void DocumentEntryScreen::DeleteDocument()
{
    if (m_mode != DocumentMode::Browse || !m_nav.hasRecord()) return;
    if (!m_rights.guard(this, RightsGate::Delete)) return;
    const qint64 key = m_nav.CurrentKey;
    const QString refs = TableRelationshipMessages(QStringLiteral("data_SalesInfo"), QStringLiteral("SalesID"), key);
    if (!refs.isEmpty()) {
        messages().critical(this, refs);
        return;
    }
    if (messages().show(this, QStringLiteral("Are you sure you want to Delete this Record..."),
                        QStringLiteral("Delete Confirmation"), MessageService::Icon::Critical,
                        QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) != QMessageBox::Yes)
        return;
    const DocumentRecords::Outcome o = m_records.DeleteDocument(key);
    if (!o.ok) {
        showOutcome(o);
        return;
    }
    guarded([this, key] { moveOffRemoved(key); });
}

void DocumentEntryScreen::moveOffRemoved(qint64 key)
{
    // To its neighbour below, else above, else whatever the list still holds.
    qint64 move = NavigationMode::Newest;
    if (key > m_nav.MinKey) move = NavigationMode::Previous;
    else if (key < m_nav.MaxKey) move = NavigationMode::Next;
    NavigateRecord(m_list, QStringLiteral("data_SalesInfo"), QStringLiteral("SalesID"), m_nav, move);
    if (!m_nav.hasRecord() && m_nav.ListCount > 0)
        NavigateRecord(m_list, QStringLiteral("data_SalesInfo"), QStringLiteral("SalesID"), m_nav, NavigationMode::Newest);
    m_mode = SetButtonsForMode(DocumentMode::Browse);
    ShowDocument();
    listMoved();
}

void DocumentEntryScreen::listMoved()
{
    for (const auto &b : m_behaviours) b->listMoved();
}

bool DocumentEntryScreen::isListed(qint64 salesID) const
{
    return m_records.isListed(m_list, salesID);
}

void DocumentEntryScreen::showListed(qint64 salesID)
{
    NavigateRecord(m_list, QStringLiteral("data_SalesInfo"), QStringLiteral("SalesID"), m_nav, salesID);
    ShowDocument();
}

void DocumentEntryScreen::PrintDocument()
{
    if (!m_nav.hasRecord()) return;
    DocumentPrinting::Request req;
    req.kind = &kind();
    req.style = cbo_PrintStyle->currentText();
    req.salesID = m_nav.CurrentKey;
    req.date = m_draft.date;
    req.businessUnitTitle = dbc_BusinessUnit->hasChoice() ? dbc_BusinessUnit->currentText() : QString();
    req.partyID = m_draft.partyID.toLongLong();
    if (txt_ArmyNo) req.armyNo = m_draft.headerValues.value(QStringLiteral("txt_ArmyNo")).toString();
    if (txt_CashierName) req.cashierName = m_draft.headerValues.value(QStringLiteral("txt_CashierName")).toString();
    if (dbc_Party->hasChoice()) req.partyTitle = dbc_Party->currentText();
    req.printAtOnce = chk_AutoPrint->isChecked();
    for (const HeaderField &f : kind().headerFields) {
        if (f.doublesPrint && headerValue(f).toBool()) req.copies = 2;
        if (f.showsCompanyName) req.companyNameShown = headerValue(f).toBool();
    }
    guarded([this, &req] { m_lastPrintFile = DocumentPrinting::print(req, this); });
}

// ---------------------------------------------------------------- the line

void DocumentEntryScreen::setProduct(const QVariant &productID)
{
    dbc_Product->setBoundKey(productID);
    FillLineFromProduct();
}

void DocumentEntryScreen::productCodeTyped(const QString &text)
{
    const QString code = text.trimmed();
    m_typed = code.isEmpty() ? DocumentRecords::TypedProduct{} : m_records.typedProduct(code, settings().CurrentSessionID);
    setProduct(code.isEmpty() ? QVariant() : QVariant(int(m_typed.productID)));
    // The typed code stays as typed while it names no product.
    if (!dbc_Product->hasChoice()) txt_ProductCode->setText(text);
}

QLineEdit *DocumentEntryScreen::lineBox(const QString &control) const
{
    return qobject_cast<QLineEdit *>(m_lineBoxes.value(control));
}

QVariant DocumentEntryScreen::headerValue(const HeaderField &f) const
{
    return m_draft.headerValue(f);
}

void DocumentEntryScreen::setHeaderValue(const HeaderField &f, const QVariant &shown)
{
    changeDraft([&](DocumentDraft &d) {
        if (DocumentDraft::figure(f.control)) d.setFigure(f.control, shown);
        else if (qobject_cast<QLineEdit *>(m_headerBoxes.value(f.control))) d.headerValues.insert(f.control, shown.toString());
        else d.headerValues.insert(f.control, shown);
    });
}

void DocumentEntryScreen::changeLine(const std::function<void(LineEntry &)> &change)
{
    m_entryLine.change(change);
}

void DocumentEntryScreen::FillLineFromProduct()
{
    const LineLayout &layout = kind().lines;
    const DocumentRecords::TypedProduct typed = std::exchange(m_typed, {});
    const qint64 product = dbc_Product->boundKey().toLongLong();
    const bool answered = typed.productID != 0 && typed.productID == product;
    if (!dbc_Product->hasChoice()) {
        if (QApplication::focusWidget() != txt_ProductCode) txt_ProductCode->clear();
        lbl_StockQty->clear();
    } else {
        showProductCodeAndStock(product, answered ? &typed : nullptr);
    }
    m_entryLine.takeProduct(dbc_Product, txt_ProductCode);
    if (!layout.propose) return;
    LineContext context;
    context.prices = [this, product, typed, answered] { return answered ? typed.prices : m_records.productPrices(product); };
    context.lastLineRate = [this, product] { return m_records.lastLineRate(product); };
    context.lastRateKg = [this, product] {
        return m_records.lastRateKg(settings().CurrentSessionID, product, m_draft.partyID.toLongLong());
    };
    context.lastPurchaseRate = [this, product] { return m_records.lastPurchaseRate(product); };
    context.supplierPurchaseRate = [this, product] {
        return m_records.lastPurchaseRate(product, m_draft.partyChosen() ? m_draft.partyID.toLongLong() : 0);
    };
    context.codeTyped = QApplication::focusWidget() == txt_ProductCode;
    context.averageRate = [this, product] {
        return Money::fromVariant(GetAverageRate(m_draft.sessionID.toInt(), product));
    };
    const QString reference = kind().priceReference.isEmpty() ? QStringLiteral("txt_ArmyNo") : kind().priceReference;
    const bool referenced = qobject_cast<const QLineEdit *>(headerControl(reference));
    context.priceLevel = DocumentRules::priceLevel(referenced ? m_draft.headerValues.value(reference).toString() : QString(),
                                                   settings().DefaultArmyNo, settings().DefaultArmyNo1);
    context.entering = m_mode != DocumentMode::Browse;
    changeLine([&layout, &context](LineEntry &e) { layout.propose(e, context); });
}

void DocumentEntryScreen::showProductCodeAndStock(qint64 product, const DocumentRecords::TypedProduct *typed)
{
    if (QApplication::focusWidget() != txt_ProductCode) txt_ProductCode->setText(GetProductCode(int(product)));
    if (kind().lines.stockInPacks) {
        // Shown only: a purchase is never held back by the stock.
        const QVariant stock =
            typed ? typed->stock(true) : GetStockQty(settings().CurrentSessionID, product, settings().WorkingDate, true, true);
        lbl_StockQty->setText(stock.isValid() ? stock.toString() : QString());
        return;
    }
    // The stock in the product's own unit, the unit these lines count in
    // (pack text would read "0 - 9" for nine pieces of a pack of twelve).
    const QVariant stock =
        typed ? typed->stock(false) : GetStockQty(settings().CurrentSessionID, product, settings().WorkingDate, true, false);
    lbl_StockQty->setText(stock.isValid() ? plainNumber(Money::fromVariant(stock)) : QString());
}

void DocumentEntryScreen::lineTyped(const QString &control)
{
    const LineLayout &layout = kind().lines;
    if (m_mode == DocumentMode::Browse || !layout.figure) return;
    changeLine([&](LineEntry &e) {
        const LineEntry typed = e;
        try {
            layout.figure(e, control);
        } catch (const MoneyRangeError &) {
            // A line beyond what the books keep shows no amount, as a weight line
            // does, and cannot be added; the box says why.
            e = typed;
            if (lineControl(QStringLiteral("txt_Amount"))) e.setFigure(QStringLiteral("txt_Amount"), LineFigure::blank());
            RefusedKey::tell(lineBox(control), QStringLiteral("The line's amount would go beyond what the books keep"));
        }
    });
}

void DocumentEntryScreen::addLine()
{
    if (m_mode == DocumentMode::Browse) return;
    const LineEntry typed = m_draft.entry;
    const EntryLineChecks checks(*this);
    if (!checks.withinTheBooks(typed) || !checks.passes(typed)) return;
    // Checked above, the line as typed joins the draft's lines; the grid shows it.
    DocumentDraft d = draft();
    if (d.addLine(typed, QString())) return;
    m_lines->append(d.lines.constLast());
    // A line put back as it was pulled leaves the bill's remarks (the clerk's own too).
    if (const std::optional<QString> described = kind().lines.describedOnAdding(typed, m_pulled.line()))
        changeDraft([&described](DocumentDraft &d) { d.remarks = *described; });
    Grid->scrollToBottom();
    CalculateTotals();
    ClearLineEntry();
    if (txt_ProductCode->isEnabled()) txt_ProductCode->setFocus();
}

bool DocumentEntryScreen::isLineFilled() const
{
    if (!dbc_Product->hasChoice()) return false;
    return kind().lines.line(m_draft.entry).Quantity != Money();
}

void DocumentEntryScreen::ClearLineEntry()
{
    m_pulled.forget();
    txt_ProductCode->clear();
    dbc_Product->setBoundKey(QVariant());
    if (dbc_Product->lineEdit()) dbc_Product->lineEdit()->clear();
    FillLineFromProduct();
    m_entryLine.renew([this](LineEntry &e) { kind().lines.clear(e, settings().WorkingDate, false); });
}

bool DocumentEntryScreen::editCell()
{
    if (!m_cellEditor || m_mode == DocumentMode::Browse || !m_lines->isEditable(Grid->currentIndex().column())) return false;
    return m_cellEditor->place();
}

void DocumentEntryScreen::fillHeaderList(const HeaderField &f)
{
    auto *list = qobject_cast<DataBoundList *>(m_headerBoxes.value(f.control));
    if (!list) return;
    const QVariant followed = qobject_cast<DataBoundList *>(m_headerBoxes.value(f.follows)) ? m_draft.headerValues.value(f.follows)
                                                                                             : QVariant();
    if (!noValue(followed)) list->fill(f.followingQuery, {followed});
    else list->fill(f.listQuery, f.listValues);
    // Filled afresh, the list names none of its rows.
    m_draft.headerValues.insert(f.control, QVariant());
}

DocumentDraft DocumentEntryScreen::draft() const
{
    // The lines are the grid's.
    DocumentDraft d = m_draft;
    d.lines = m_lines->lines();
    for (const auto &b : m_behaviours) b->readDraft(d);
    d.cashParty = isCashParty(d);
    return d;
}

bool DocumentEntryScreen::isCashParty(const DocumentDraft &d) const
{
    return d.partyChosen() && d.partyID.toInt() == settings().CashPartyID;
}

void DocumentEntryScreen::changeDraft(const std::function<void(DocumentDraft &)> &change)
{
    // A rule that asks who pays the bill (the cash that follows it) reads
    // the party the screen holds now.
    m_draft.cashParty = isCashParty(m_draft);
    change(m_draft);
    m_boxes.show(m_draft);
}

void DocumentEntryScreen::CalculateTotals()
{
    const DocumentDraft d = draft();
    const LineArithmetic::DocumentTotals t = d.totals();
    changeDraft([&](DocumentDraft &shown) {
        shown.setFigure(QStringLiteral("txt_NetQty"), d.netQty());
        shown.setFigure(QStringLiteral("txt_TotalAmount"), t.total);
        shown.setFigure(QStringLiteral("txt_GrossAmount"), t.gross);
        if (kind().lines.discountFromLines) shown.setFigure(QStringLiteral("txt_SpecicalDisc"), t.discount);
        shown.setFigure(QStringLiteral("txt_NetAmount"), t.net);
    });
    // New lines, new gross: what follows the gross is figured afresh.
    if (m_mode != DocumentMode::Browse)
        for (const auto &b : m_behaviours) b->totalsChanged();
}

// ---------------------------------------------------------------- totals

void DocumentEntryScreen::expenseTyped()
{
    if (m_mode == DocumentMode::Browse) return;
    CalculateNetAmount();
}

void DocumentEntryScreen::CalculateNetAmount()
{
    const DocumentDraft d = draft();
    const Money gross = LineArithmetic::gross(d.shownTotal, d.charges());
    changeDraft([&](DocumentDraft &shown) {
        shown.setFigure(QStringLiteral("txt_GrossAmount"), gross);
        shown.setFigure(QStringLiteral("txt_NetAmount"), d.typedNet(gross));
    });
    for (const auto &b : m_behaviours) b->totalsChanged();
}

void DocumentEntryScreen::discountTyped()
{
    if (m_mode == DocumentMode::Browse) return;
    for (const auto &b : m_behaviours)
        if (b->discountTyped()) return;
    const DocumentDraft d = draft();
    changeDraft([&](DocumentDraft &shown) { shown.setFigure(QStringLiteral("txt_NetAmount"), d.typedNet(d.shownGross)); });
}

void DocumentEntryScreen::cashTyped()
{
    const DocumentDraft d = draft();
    if (const Money kept = d.cashAsTyped(); kept != d.cash) {
        changeDraft([&](DocumentDraft &shown) { shown.setFigure(QStringLiteral("txt_CashPaid"), kept); });
        txt_CashPaid->end(false);
    }
    showBalance(DocumentDraft::BalanceMoment::CashOrShown);
}

const HeaderField *DocumentEntryScreen::headerFieldOf(const QWidget *control) const
{
    if (!control) return nullptr;
    const HeaderField *f = kind().headerField(control->objectName());
    return f && m_headerBoxes.value(f->control) == control ? f : nullptr;
}

void DocumentEntryScreen::netChanged()
{
    // An emptied screen has no bill for the cash to follow.
    if (m_mode == DocumentMode::Browse || m_draft.blank.contains(QStringLiteral("txt_NetAmount"))) return;
    // Who pays the bill across the counter pays it whole, up and down. The
    // cash another party handed over is the clerk's figure: a net that drops
    // for a moment (a line pulled back to change it, a discount typed) leaves
    // it as typed, and an update stores what the box shows.
    changeDraft([](DocumentDraft &d) { d.netMoved(); });
    showBalance(DocumentDraft::BalanceMoment::NetMoved);
}

void DocumentEntryScreen::receivedTyped()
{
    showBalance(DocumentDraft::BalanceMoment::ReceivedTyped);
}

// ---------------------------------------------------------------- the party and the reference

void DocumentEntryScreen::partyCodeTyped(const QString &text)
{
    const QString code = text.trimmed();
    changeDraft([&code](DocumentDraft &d) { d.partyID = code.isEmpty() ? QVariant() : QVariant(GetPartyID(code)); });
    // The balance follows the party the code names; the code being typed stays as it is.
    switch (m_draft.partyCodeTyped(m_draft.partyChosen())) {
    case DocumentDraft::CodeLeads::PartyRead:
        ShowPartyBalance();
        break;
    case DocumentDraft::CodeLeads::BalanceCleared:
        changeDraft([](DocumentDraft &d) {
            d.balance.clear();
            d.balanceBefore.clear();
        });
        break;
    case DocumentDraft::CodeLeads::Nothing:
        break;
    }
}

void DocumentEntryScreen::ShowPartyBalance()
{
    const bool codeTyped = QApplication::focusWidget() == txt_PartyCode;
    if (!m_draft.partyChosen()) {
        m_draft.partyBalance = Money();
        // The typed code that names no party stays as typed.
        if (m_draft.codeFollowsParty(codeTyped)) changeDraft([](DocumentDraft &d) { d.partyCode.clear(); });
        showBalance(DocumentDraft::BalanceMoment::PartyCleared);
        return;
    }
    const QString code = GetPartyCode(m_draft.partyID.toInt());
    if (m_draft.codeFollowsParty(codeTyped)) changeDraft([&code](DocumentDraft &d) { d.partyCode = code; });
    if (!m_draft.readsPartyBalance(codeTyped)) return;
    // The chosen party's, however it was chosen: by its code, by its name,
    // preset for a new sale or named by the sale shown; in the session, every
    // voucher counted, also those after the working date.
    Money balance;
    guarded([&] {
        balance = GetAccountBalance(code.toLongLong(), settings().WorkingDate, settings().CurrentSessionID, true).value_or(Money());
    });
    m_draft.partyBalance = balance;
    showBalance(DocumentDraft::BalanceMoment::PartyRead);
}

void DocumentEntryScreen::showBalance(DocumentDraft::BalanceMoment moment)
{
    DocumentDraft::BalanceView view;
    view.entering = m_mode != DocumentMode::Browse;
    view.editing = m_mode == DocumentMode::Edit;
    view.listed = m_nav.hasRecord();
    view.partyChosen = m_draft.partyChosen();
    view.codeBeingTyped = QApplication::focusWidget() == txt_PartyCode;
    changeDraft([&](DocumentDraft &d) { d.readBalance(moment, view); });
}

// ---------------------------------------------------------------- keys

const HeaderField *DocumentEntryScreen::firstBesideParty() const
{
    // The boxes beside the party come next in the order Enter follows (a patient's treatment).
    for (const HeaderField &f : kind().headerFields)
        if (f.place == HeaderPlace::PartyRow) return &f;
    return nullptr;
}

void DocumentEntryScreen::enterPressed(QWidget *w)
{
    if (w == txt_PartyCode) {
        // The customer's reference follows the party, where the kind has one.
        if (!m_draft.partyChosen()) dbc_Party->setFocus();
        else if (const HeaderField *beside = firstBesideParty()) focusControl(beside->control);
        else if (txt_ArmyNo && txt_ArmyNo->isEnabled()) txt_ArmyNo->setFocus();   // the patient's id comes next
        else focusControl(kind().customerName ? QStringLiteral("txt_CustomerName") : QStringLiteral("txt_Remarks"));
    } else if (w == dbc_Party) {
        if (!m_draft.partyChosen()) DocumentPickLists::pickPartyByTitle(*this);
        else if (!kind().enterPath.afterParty.isEmpty()) focusControl(kind().enterPath.afterParty);
        else MoveToNextControl(this, dbc_Party, 0);
    } else if (w == txt_ProductCode) {
        if (!dbc_Product->hasChoice()) dbc_Product->setFocus();
        else focusControl(kind().lines.firstShown());
    } else if (w == dbc_Product) {
        if (!dbc_Product->hasChoice()) DocumentPickLists::pickProductByTitle(*this);
        else MoveToNextControl(this, dbc_Product, 0);
    } else if (const LineField *f = m_entryLine.fieldOf(kind().lines, w)) {
        switch (f->enter) {
        case LineEnter::Next:
            MoveToNextControl(this, w, 0);
            break;
        case LineEnter::AddLine:
            addLine();
            break;
        case LineEnter::AddWhenLast: {
            // The line is complete when no box after this one is open.
            bool later = false, open = false;
            for (const LineField &next : kind().lines.fields) {
                // Unseen boxes and labels are never typed in.
                if (later && !next.hidden && next.kind != LineFieldKind::Label &&
                    m_lineBoxes.value(next.control)->isEnabled())
                    open = true;
                if (&next == f) later = true;
            }
            if (open) MoveToNextControl(this, w, 0);
            else addLine();
            break;
        }
        case LineEnter::NextThenAdd:
            MoveToNextControl(this, w, 0);
            addLine();
            break;
        }
    } else if (w == txt_Received || std::any_of(kind().printAfter.cbegin(), kind().printAfter.cend(),
                                                 [this, w](const QString &name) { return control(name) == w; })) {
        if (cmd_Print->isEnabled()) cmd_Print->setFocus();
    } else if (w == txt_CashPaid) {
        if (cmd_New->isEnabled()) cmd_New->setFocus();
    } else if (std::any_of(m_behaviours.cbegin(), m_behaviours.cend(), [w](const auto &b) { return b->enterPressed(w); })) {
        // The kind's own box, answered by its behaviour.
    } else if (const HeaderField *f = headerFieldOf(w); f && !f->pickRegions.isEmpty()) {
        // An empty box offers its pick list, when it has anything to offer,
        // and Enter moves on either way: a blank designation never holds the clerk.
        auto *list = qobject_cast<DataBoundList *>(w);
        if (list && !list->hasChoice() && !list->rows().isEmpty()) DocumentPickLists::pickArea(*this, *f);
        MoveToNextControl(this, w, 0);
    } else if (w == Grid) {
        if (editCell()) return;
        if (m_mode != DocumentMode::Browse && Grid->currentIndex().isValid()) m_pulled.pullCurrent();
        else MoveToNextControl(this, Grid, 0);
    }
}

void DocumentEntryScreen::SelectAllText(QLineEdit *box)
{
    box->selectAll();
    QTimer::singleShot(0, box, [box] { box->selectAll(); });
}

bool DocumentEntryScreen::eventFilter(QObject *watched, QEvent *event)
{
    auto *w = qobject_cast<QWidget *>(watched);
    if (!w) return QWidget::eventFilter(watched, event);
    // A list box's own line edit speaks for the box.
    if (auto *c = qobject_cast<QComboBox *>(w->parentWidget()); c && c->lineEdit() == w) w = c;
    if (event->type() == QEvent::FocusIn) {
        // At once for the keys that follow, and again after a click has placed the caret.
        if (auto *b = qobject_cast<QLineEdit *>(watched)) SelectAllText(b);
        return false;
    }
    if (event->type() == QEvent::ShortcutOverride && w == Grid) {
        auto *k = static_cast<QKeyEvent *>(event);
        if (k->key() == Qt::Key_F2 && k->modifiers() == Qt::NoModifier && m_mode != DocumentMode::Browse) {
            event->accept();
            return true;
        }
        return false;
    }
    if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    auto *k = static_cast<QKeyEvent *>(event);
    for (const auto &b : m_behaviours)
        if (b->keyPressed(w, k)) return true;
    if (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
    if (k->key() == Qt::Key_F1) {
        const DocumentPickLists::Picked picked = DocumentPickLists::pick(*this, w);
        if (picked == DocumentPickLists::Picked::TakenThenEnter) enterPressed(w);
        return picked != DocumentPickLists::Picked::None;
    }
    // A figure typed on a grid of figures goes into the cell it stands on: the
    // cashier who types 3 and Enter means 3, not the quantity that was there.
    if (w == Grid && m_cellEditor && !k->text().isEmpty() &&
        (k->text().at(0).isDigit() || k->text().at(0) == QLatin1Char('.')) && editCell()) {
        m_cellEditor->insert(k->text());
        return true;
    }
    // F2 opens a cell of such a grid, never pulls its line back (a double
    // click or Enter does); on the other grids it brings the line back.
    if (k->key() == Qt::Key_F2 && w == Grid) {
        if (!editCell() && !m_cellEditor) m_pulled.pullCurrent();
        return true;
    }
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
        enterPressed(w);
        return true;
    }
    return false;
}
