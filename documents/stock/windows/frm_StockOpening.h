#pragma once
// "Stock Opening Balances": the opening quantity and rate of every product
// of the current session, one product group and category at a time, typed
// into the grid after the count and stored by Update (only the rows that
// changed); Print lists the opening quantities of the chosen products.

#include "documents/stock/StockOpening.h"

#include <QWidget>

class GridCellEditor;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;
class QTableWidget;

class frm_StockOpening : public QWidget
{
    Q_OBJECT
public:
    enum class Mode { Browse, Edit };
    enum Column { IdColumn, CodeColumn, TitleColumn, QuantityColumn, RateColumn, AmountColumn };

    explicit frm_StockOpening(QWidget *parent = nullptr);

    Mode mode() const { return m_mode; }
    // The first activation has run its checks and filled the lists.
    bool isLoaded() const { return m_activated; }
    // The grid's rows as typed, with the figures they were loaded with.
    QList<StockOpening::Row> gridRows() const;
    QString statusText() const;

    QLabel *lbl_Caption = nullptr;
    QComboBox *dbc_Session = nullptr;
    QComboBox *dbc_Group = nullptr;
    QComboBox *dbc_Category = nullptr;
    QCheckBox *Chk_OrderBy = nullptr;
    QTableWidget *Grid = nullptr;
    GridCellEditor *txt_Grid = nullptr;
    QLineEdit *txt_NetStockIn = nullptr;
    QLineEdit *txt_NetStockOut = nullptr;
    QPushButton *cmd_New = nullptr;
    QPushButton *cmd_Edit = nullptr;
    QPushButton *cmd_Print = nullptr;
    QPushButton *cmd_Close = nullptr;
    QStatusBar *stb_Message = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void openingChecks();
    void FillCombo();
    void FillGroupCombo();
    void FillCategoryCombo();
    void categoryChanged();
    void RefreshStockOpening();
    void LoadStockOpening();
    void CalculateOpeningTotals();
    void SetButtonsForMode(Mode mode);
    void SetCriteriaState(int code);
    void EditRecord();
    void SaveStockOpening();
    void PrintStockOpening();
    void PlaceGridEditor();
    void MoveGridEditor(int move, int row, int column);
    void cellStored(int row, int column);
    void findProduct();
    void closeClicked();
    bool typedKeyRefused(const QKeyEvent *key) const;
    StockOpening::Filter filter() const;
    bool editable() const;

    Mode m_mode = Mode::Browse;
    bool m_activated = false;
    bool m_shown = false;
    bool m_closing = false;
    bool m_listRow = false;
    // The rows as loaded, which an update compares the grid with.
    QList<StockOpening::Row> m_loaded;
    QLabel *m_status = nullptr;
};
