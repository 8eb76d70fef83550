#pragma once
// The document-entry screen every inventory document is entered on: a
// header (session, business unit, date, number, party, texts), an entry line
// above the line grid, the totals and a bar of buttons, in the modes Browse,
// Edit and New. A window is a DocumentKind and a thin class:
//
//   class frm_SalesBoard : public DocumentEntryScreen {
//       frm_SalesBoard(QWidget *p) : DocumentEntryScreen(DocumentKind::counterSaleBoard(), p) {}
//   };
//
// The kind says everything the screens differ in. Its line layout names the
// boxes of the entry line after the product (a weight line's weight; a batch
// line's expiry month, batch and sale rate) and the grid's columns; the
// screen builds them, reaches them by their control names, clears, opens and
// locks them with the rest, and leaves pricing, figuring and checking a line
// to the layout's rules.
//
// Nothing is shown while a save's transaction is open: the books answer
// with their refusal and the screen shows it afterwards, in its own words.

#include "documents/DocumentDraft.h"
#include "documents/DocumentKind.h"
#include "documents/DocumentRecords.h"
#include "documents/windows/DocumentDraftBoxes.h"
#include "documents/windows/DocumentFinderLink.h"
#include "documents/windows/DocumentScreenHandlers.h"
#include "documents/windows/EntryLineBoxes.h"
#include "documents/windows/EntryScreen.h"
#include "documents/windows/PulledLine.h"
#include "shell/NavigationState.h"
#include "shell/RightsGate.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class AmountBox;
class ScreenBehaviour;
class DataBoundList;
class DateBox;
class DocumentLinesModel;
class GridCellEditor;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;
class QTableView;
class QTableWidget;
class frm_SearchWindowSystem;

class DocumentEntryScreen : public QWidget, public EntryScreen, private DocumentScreenHandlers
{
    Q_OBJECT
public:
    DocumentEntryScreen(DocumentKind kind, QWidget *parent = nullptr);
    ~DocumentEntryScreen() override;

    QWidget *widget() override { return this; }
    const DocumentKind &kind() const override { return m_records.kind(); }
    DocumentRecords &records() override { return m_records; }
    DocumentMode mode() const override { return m_mode; }
    bool isLoaded() const { return m_loaded; }
    QString statusText() const;
    const NavigationState &navigator() const override { return m_nav; }
    DocumentLinesModel *lines() const override { return m_lines; }
    // The document as the screen shows it: its lines and the bill's figures.
    DocumentDraft draft() const override;
    // The draft changed by a rule or a behaviour, then shown: the screen
    // alone writes the boxes of the header and the totals.
    void changeDraft(const std::function<void(DocumentDraft &)> &change) override;

    // Shows a document found elsewhere (the finder's choice). One that is
    // not in the screen's list is refused with a message; the shown one stays.
    bool showKey(qint64 salesID);
    // Prints the shown document in the chosen style (to PDF under tests).
    void PrintDocument();

    // Header.
    QLabel *lbl_Caption = nullptr;
    DataBoundList *dbc_Session = nullptr;
    DataBoundList *dbc_BusinessUnit = nullptr;
    DateBox *dtp_Date = nullptr;
    QLineEdit *txt_VNo = nullptr;
    QPushButton *cmd_GO = nullptr;
    QLineEdit *txt_PartyCode = nullptr;
    DataBoundList *dbc_Party = nullptr;
    QLineEdit *txt_ArmyNo = nullptr;   // the kind's header box of that name, when it declares one
    QLineEdit *txt_CustomerName = nullptr;
    QLineEdit *txt_Remarks = nullptr;
    QComboBox *Cbo_Type = nullptr;   // "Stock Type :", where the kind chooses its type
    QLabel *lbl_Balance = nullptr;
    QLabel *lbl_BalanceP = nullptr;   // the party's balance before the bill, where the kind shows it after the bill too
    // Entry line: the product, then the layout's boxes (lineBox).
    QLineEdit *txt_ProductCode = nullptr;
    DataBoundList *dbc_Product = nullptr;
    QLabel *lbl_StockQty = nullptr;
    QPushButton *cmd_AddEntry = nullptr;
    QPushButton *cmd_ClearEntry = nullptr;
    QTableView *Grid = nullptr;
    QTableWidget *Grid1 = nullptr;   // the pending bills beside the lines, where the kind lists them
    // Totals.
    QLineEdit *txt_NetQty = nullptr;
    QLineEdit *txt_TotalAmount = nullptr;
    QLineEdit *txt_SaleTax = nullptr;   // a purchase's only
    QLineEdit *txt_AdvTax = nullptr;
    QLineEdit *txt_Expense = nullptr;
    QLineEdit *txt_GrossAmount = nullptr;
    QLineEdit *txt_SpecicalDisc = nullptr;
    QLineEdit *txt_NetAmount = nullptr;
    QLineEdit *txt_CashPaid = nullptr;
    QLineEdit *txt_Received = nullptr;  // the kind's header box of that name, when it declares one
    // Buttons.
    QPushButton *cmd_First = nullptr;
    QPushButton *cmd_Previous = nullptr;
    QPushButton *cmd_Next = nullptr;
    QPushButton *cmd_Last = nullptr;
    QPushButton *cmd_New = nullptr;
    QPushButton *cmd_Edit = nullptr;
    QPushButton *cmd_Delete = nullptr;
    QPushButton *cmd_Search = nullptr;
    QPushButton *cmd_Print = nullptr;
    QPushButton *cmd_Close = nullptr;
    QCheckBox *chk_AutoPrint = nullptr;
    QComboBox *cbo_PrintStyle = nullptr;
    QLineEdit *txt_CashierName = nullptr;   // the kind's header box of that name, when it declares one
    QStatusBar *stb_Message = nullptr;
    // "Pending # :" and its "&?", where the kind pulls in pending bills.
    QLineEdit *txt_PVNo = nullptr;
    QPushButton *Cmd_Pending = nullptr;

    // A number box and what it holds, said where the box is made; the wiring
    // puts each under the rule of its role.
    void declareNumber(QLineEdit *box, NumberRole role) override { m_numberBoxes.append({box, role}); }
    Money readBox(const QLineEdit *box, const QString &text) const override;
    // A box of a behaviour's own whose text is the document's (the pending
    // bill's number), said where it is made: the draft holds it by the box's
    // name, as it holds the kind's header boxes.
    void declareDraftText(QLineEdit *box) override { m_boxes.declareText(box); }

    // A box of the entry line by its control name; null when the layout has none.
    QWidget *lineControl(const QString &control) const override { return m_lineBoxes.value(control); }
    QLineEdit *lineBox(const QString &control) const override;
    // A header box the kind declares, by its control name; null when it has none.
    QWidget *headerControl(const QString &control) const override { return m_headerBoxes.value(control); }
    // Any control of the screen by its name, the shared name or the kind's own.
    QWidget *control(const QString &name) const override;

    // Where the last print went when printing to files (tests).
    QString lastPrintFile() const { return m_lastPrintFile; }
    // The finder this screen opened last.
    frm_SearchWindowSystem *finder() const;

    // What the behaviours of the kind (behaviours/) work the screen by.
    const RightsGate &rights() const override { return m_rights; }
    int employeeCode() const override { return m_employeeCode; }
    bool guarded(const std::function<void()> &work) override;
    void showOutcome(const DocumentRecords::Outcome &o) override;
    // Whether the document is in the screen's list; the list's document of that key shown.
    bool isListed(qint64 salesID) const override;
    void showListed(qint64 salesID) override;
    // Where the screen goes once the shown document has left the books.
    void moveOffRemoved(qint64 key) override;
    void ShowPartyBalance() override;
    void CalculateTotals() override;
    void netChanged() override;
    // What a declared header box holds in the draft, as the box holds it
    // (HeaderFields::stored reads it), and the draft changed to hold another.
    QVariant headerValue(const HeaderField &field) const override;
    void setHeaderValue(const HeaderField &field, const QVariant &shown) override;
    void focusControl(const QString &name) override;
    // The boxes set for a mode: 0 opened (New, Edit), 1 locked (Browse), 2 emptied.
    void SetEntryControls(int code) override;

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Entering a text box selects what it holds, so that typing replaces it.
    static void SelectAllText(QLineEdit *box);

private:
    // The walk-in customer, who pays the bill across the counter.
    bool isCashParty(const DocumentDraft &d) const;
    void activateFirstTime() override;
    void LoadDocuments();
    void FillCombo();
    void FillProductList();
    DocumentMode SetButtonsForMode(DocumentMode mode);
    void ArrangeGrid();
    void ShowDocument();
    // The shown document's lines in the grid, and the totals figured from them.
    void ShowDocumentLines();
    void NewDocument();
    bool EditDocument() override;
    bool ConfirmEdit();
    void InsertDocument();
    void UpdateDocument();
    void focusNewAfterSave();
    // A save clears the screen for the next document (the kind's after-save and the clerk's right).
    bool leadsToNew() const;
    void DeleteDocument() override;
    // The list was read again: the behaviours that show from it follow.
    void listMoved();
    void SetPrintDefaults();
    void navigate(qint64 mode) override;
    void findByNumber() override;

    void newClicked() override;
    void printClicked() override;
    // Esc, or the Close (Cancel) button itself.
    void closeClicked(bool escape) override;
    // Enter or F2 on a cell the layout lets the clerk change: the cell editor opens there.
    bool editCell() override;
    // A header pick list's rows, narrowed by the list it follows.
    void fillHeaderList(const HeaderField &f) override;
    // The draft as the save takes it: a new document with the date New proposed.
    DocumentDraft draftToSave() const;
    void showRefusal(const Refusal &r);
    void partyCodeTyped(const QString &text) override;
    void productCodeTyped(const QString &text) override;
    void expenseTyped() override;
    // The gross and the net figured afresh from the boxes, without the lines.
    void CalculateNetAmount();
    void discountTyped() override;
    void cashTyped() override;
    void receivedTyped() override;
    // The Balance read afresh at a moment of the bill, as the kind reads it.
    void showBalance(DocumentDraft::BalanceMoment moment);
    void setProduct(const QVariant &productID) override;
    // The entry line the draft holds changed as the change says; only the boxes it changed are written.
    void changeLine(const std::function<void(LineEntry &)> &change) override;
    void lineTyped(const QString &control) override;
    void FillLineFromProduct() override;
    void ClearLineEntry() override;
    // Enter in a box of the line or the header that moves on by a rule of its own.
    void enterPressed(QWidget *control);
    const HeaderField *firstBesideParty() const;
    // The chosen product's code in the code box (unless it is being typed)
    // and its stock in the label.
    void showProductCodeAndStock(qint64 productID, const DocumentRecords::TypedProduct *typed = nullptr);
    void addLine() override;
    // A product chosen with a quantity: what the clerk means to sell or buy, not a slip of the scanner.
    bool isLineFilled() const;
    void closeWindow();
    // What the wiring reaches the screen's own parts by.
    void typedIntoDraft(const QString &control, const QString &text) override { m_boxes.typed(m_draft, control, text); }
    void chosenIntoDraft(const QString &control, const QVariant &value) override { DocumentDraftBoxes::chosen(m_draft, control, value); }
    const QList<QPair<QLineEdit *, NumberRole>> &numberBoxes() const override { return m_numberBoxes; }
    const DocumentDraftBoxes &draftBoxes() const override { return m_boxes; }
    EntryLineBoxes &entryLine() override { return m_entryLine; }
    DocumentFinderLink &finderLink() override { return m_finderLink; }
    PulledLine &pulled() override { return m_pulled; }
    GridCellEditor *cellEditor() const override { return m_cellEditor; }
    const std::vector<std::unique_ptr<ScreenBehaviour>> &behaviours() const override { return m_behaviours; }
    // The header box a control is, or null.
    const HeaderField *headerFieldOf(const QWidget *control) const override;

    DocumentRecords m_records;
    // The document on the screen; the boxes of the header and the totals show it.
    DocumentDraft m_draft;
    // The boxes of the header and the totals, which show the draft.
    DocumentDraftBoxes m_boxes{*this};
    // A typed code's product, prices and stock, for the one fill of the line it answers.
    DocumentRecords::TypedProduct m_typed;
    RightsGate m_rights;
    NavigationState m_nav;
    BoundStatement m_list;
    DocumentMode m_mode = DocumentMode::Browse;
    bool m_loaded = false;
    DocumentLinesModel *m_lines = nullptr;
    QFrame *m_entryFrame = nullptr;
    QHash<QString, QWidget *> m_lineBoxes;
    // The entry line's boxes and the line the draft holds of them.
    EntryLineBoxes m_entryLine{m_lineBoxes, m_draft.entry, m_records.kind().lines};
    QList<QPair<QLineEdit *, NumberRole>> m_numberBoxes;
    QHash<QString, QWidget *> m_headerBoxes;
    QHash<QString, QPushButton *> m_headerButtons;   // by the control of the box they stand beside
    // Over the grid when the layout lets a cell be changed in place.
    GridCellEditor *m_cellEditor = nullptr;
    // A drop-down list closed by the key being handled (its Esc is the list's alone).
    DocumentFinderLink m_finderLink{*this};
    QString m_lastPrintFile;
    int m_employeeCode = 0;
    // The line taken out of the grid into the entry strip, until it is added again or cleared.
    PulledLine m_pulled{*this};
    // The working date New proposed, held against the day's closing at the save.
    QDate m_proposedDate;
    // What only some kinds do, called at the screen's fixed points.
    std::vector<std::unique_ptr<ScreenBehaviour>> m_behaviours;
};
