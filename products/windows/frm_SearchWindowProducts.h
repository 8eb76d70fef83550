#pragma once
// The product and party finder: up to four filter boxes, Show, and a pick
// from the result grid that answers the window that opened it. That window
// is disabled while the finder is open; the pick hands it the row's two
// classification keys (group and category, or area and sector) and then,
// as the finder closes, the chosen key.
//
//   Enter presses Show until the grid has had the focus; from then on Enter
//   moves on in the boxes and Enter or Space on a grid row picks it.

#include "products/ProductFinder.h"

#include <QPointer>
#include <QVariant>
#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;
class QTableWidget;

class frm_SearchWindowProducts : public QWidget
{
    Q_OBJECT
public:
    frm_SearchWindowProducts(ProductSearchKind kind, QWidget *caller, QWidget *parent = nullptr);
    ~frm_SearchWindowProducts() override;

    // The window that opened the finder, and the key of the row picked
    // (empty until a pick).
    QPointer<QWidget> gCallingObject;
    ProductSearchKind gSelectedSearchWindow;
    QVariant gSelectedId;

    // Shows the finder in the work area of the caller's main window (on its
    // own where there is none), without waiting for it.
    void showInWorkArea();

    void ClearResults();
    void RunSearch();
    void ReturnSearchSelection();
    QString statusText() const;

    QLabel *lbl_Caption = nullptr;
    QComboBox *dbc_Group = nullptr;
    QComboBox *dbc_Category = nullptr;
    QComboBox *dbc_Unit = nullptr;
    QLineEdit *txt_PCode = nullptr;
    QComboBox *dbc_Product = nullptr;
    QPushButton *cmd_Clear = nullptr;
    QPushButton *cmd_Show = nullptr;
    QPushButton *Cmd_Cancel = nullptr;
    QTableWidget *Grid = nullptr;
    QStatusBar *StatusBar1 = nullptr;

signals:
    // At the pick, before the finder closes: group and category of a
    // product, area and sector of a party.
    void classificationPicked(const QVariant &first, const QVariant &second);
    // The finder has closed; the key picked, or empty.
    void finished(const QVariant &chosen);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildWindow();
    void fillBox(int box);
    void boxChosen(int box);
    QVariantList choices() const;
    void pickProduct();
    void closeWindow();

    ProductFinder m_finder;
    QList<QComboBox *> m_boxes;
    bool m_loaded = false;
    bool m_showIsDefault = true;
    bool m_programChange = false;
    bool m_done = false;
};
