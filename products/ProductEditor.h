#pragma once
// The product editor, one window for the three styles that the setting
// DefaultProductForm chooses between. A list-and-detail window of the
// master-data kind over the products of one group and category:
//
//   Browse: the group and category boxes filter; navigator, Search, New, Edit, Delete
//   New:    a code offered (style A and B: the short code, its bar-code
//           number and symbol), "&Save" and "&Cancel"
//   Edit:   "&Update" and "&Cancel"
//
// New, Edit and Delete follow the user's rights for "mnuProductsInfo" and
// are checked again when they run. Enter moves on from box to box, Esc
// presses Close (or Cancel), F1 in the brand and unit boxes opens their pick
// lists, the price boxes take digits and one decimal point, and the loose
// prices follow the pack prices as they are typed.

#include "ProductRecords.h"
#include "ProductStyle.h"

#include "shell/RightsGate.h"

#include <QPointer>
#include <QWidget>
#include <functional>

class EditorButtons;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStatusBar;
class QTableWidget;
class frm_SearchWindowProducts;

class ProductEditor : public QWidget
{
    Q_OBJECT
public:
    explicit ProductEditor(ProductStyle style, QWidget *parent = nullptr);

    ProductStyle style() const { return m_records.style(); }
    const ProductRecords &records() const { return m_records; }
    EditorMode editorMode() const { return m_records.mode(); }
    bool isLoaded() const { return m_loaded; }
    QString statusText() const;
    // The finder this window opened last (null once it is gone).
    frm_SearchWindowProducts *finder() const;

    // The first activation: checks what the window stands on and loads it.
    // It runs by itself when the window is first shown.
    void activateFirstTime();

    // The finder's pick: the product's group, then its category, chosen in
    // the boxes as the operator would; then the product itself shown.
    void takeFinderClassification(const QVariant &groupId, const QVariant &categoryId);
    void takeFinderSelection(const QVariant &productId);

    QLabel *lbl_Caption = nullptr;
    QFrame *Frame1 = nullptr;
    QFrame *FrameBrowse = nullptr;
    QFrame *Frame3 = nullptr;
    QComboBox *dbc_Group = nullptr;
    QComboBox *dbc_Category = nullptr;
    QLineEdit *txt_ProductCode = nullptr;     // "txt_code" in the standard style
    QLineEdit *txt_ProductCodeOld = nullptr;  // styles A and B
    QCheckBox *chk_discontinue = nullptr;
    QPlainTextEdit *txt_Title = nullptr;
    QComboBox *dbc_Brand = nullptr;
    QComboBox *dbc_Unit = nullptr;
    QLineEdit *txt_Scale = nullptr;           // styles A and B
    QLineEdit *txt_ReOrder = nullptr;         // standard style
    QLineEdit *txt_Weight = nullptr;          // style B
    QLineEdit *txt_Unitprice = nullptr;
    QLineEdit *txt_Unitprice2 = nullptr;
    QLineEdit *txt_SPrice = nullptr;
    QLineEdit *txt_SPrice2 = nullptr;
    QPlainTextEdit *txt_Remarks = nullptr;
    QLabel *picBarcode = nullptr;             // styles A and B
    QTableWidget *Grid = nullptr;
    QStatusBar *stb_Message = nullptr;
    EditorButtons *buttons = nullptr;
    QPushButton *cmd_New = nullptr;
    QPushButton *cmd_Edit = nullptr;
    QPushButton *cmd_Delete = nullptr;
    QPushButton *cmd_Search = nullptr;
    QPushButton *cmd_Close = nullptr;
    QPushButton *cmd_First = nullptr;
    QPushButton *cmd_Previous = nullptr;
    QPushButton *cmd_Next = nullptr;
    QPushButton *cmd_Last = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildWindow();
    void wireKeyboard();
    QLineEdit *lineBox(const char *name, int maxLength);

    void LoadRecords();
    void FillGroupCombo();
    void FillCategoryCombo();
    void FillUnitAndBrandCombos();
    void categoryChosen();
    void reloadList();
    void SetButtonsForMode(EditorMode mode);
    void SetEntryControls(int code);
    void ShowRecord();
    void FillGrid();
    void followShownRecord();
    void NewRecord();
    void EditRecord();
    void saveEntry();
    void DeleteProduct();
    void cancelOrClose();
    void navigate(qint64 mode);
    void openFinder();
    void gridRowChosen(int row);
    void unitChosen();
    void drawBarcode(const QString &shortCode);
    void pickBrand();
    void pickUnit();

    ProductEntry entryFromInputs() const;
    void showEntry(const ProductEntry &e, bool withCodes);
    void showRefusal(const ProductRefusal &refusal);
    QWidget *fieldWidget(ProductField field) const;
    bool guarded(const std::function<void()> &work);
    void closeWindow();

    ProductRecords m_records;
    RightsGate m_rights;
    QPointer<frm_SearchWindowProducts> m_finder;
    bool m_searchPending = false;
    bool m_loaded = false;
    bool m_activationQueued = false;
    bool m_filling = false;   // the window itself is filling a box or the grid
};
