#pragma once
// The rate inquiry window the last-sale and last-purchase windows are told
// on: a product's last rate and party, its average rate and stock in the
// session, and the purchase and sale lines it appears on. A variant declares
// its captions, its criteria, its grid and whether it prints; nothing is
// written to the books.

#include "documents/stock/ProductInquiry.h"

#include "shell/ToolWindow.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

struct RateInquiryDeclaration
{
    QString windowName, caption, heading;
    QString documentType;        // whose last rate: "SALES" or "PURCHASE"
    QString loadingStatus;       // the status text while the lists load
    QString lastFromCaption, lastRateCaption, avgCaption, stockCaption;
    QString lastFromInitial, lastRateInitial;
    bool partyCriteria = false;  // sector, party code and party
    bool showsOnChoice = false;  // choosing a product shows it at once
    bool prints = false;         // Print, and Show as the default button
    QVariantList gridColumns;    // caption, twips, alignment per column
};

class ProductRateInquiry : public ToolWindow
{
    Q_OBJECT
public:
    ProductRateInquiry(const RateInquiryDeclaration &declaration, QWidget *parent);

    void PopulateSectors();
    void PopulateParties();
    void PopulateProducts();
    void ShowData();
    void ShowLastRate();
    void LoadProductTransactions();
    void PrintProductTransactions();

    // What the last Show listed, which the print lists again.
    const InquiryStatement &lastTransactionQuery() const { return m_lastQuery; }

    QComboBox *dbc_Sector = nullptr;
    QLineEdit *txt_PartyCode = nullptr;
    QComboBox *dbc_Party = nullptr;
    QLineEdit *txt_PCode = nullptr;
    QComboBox *dbc_Product = nullptr;
    QComboBox *Cbo_Type = nullptr;
    QCheckBox *Chk_OrderBy = nullptr;
    QPushButton *cmd_ShowReport = nullptr;
    QPushButton *Cmd_Print = nullptr;
    QPushButton *cmd_Close = nullptr;
    QLabel *lbl_LastPurchaseFrom = nullptr;
    QLabel *lbl_LastPurchaseRate = nullptr;
    QLabel *lbl_AvgRate = nullptr;
    QLabel *lbl_StockQty = nullptr;
    QTableWidget *Grid = nullptr;

protected:
    void activated(bool first) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void LoadInquiryLists();
    void FormatTransactionGrid();
    void sectorChanged();
    void partyChanged();
    void productChanged();
    void partyCodeTyped(const QString &text);
    void productCodeTyped(const QString &text);
    void pickParty();
    void pickProduct();
    QWidget *firstFocus() const;

    RateInquiryDeclaration m_decl;
    InquiryStatement m_lastQuery;
    QString m_shownProductTitle;   // the product the rows on the grid belong to
    bool m_filling = false;
};
