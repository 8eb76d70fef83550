#pragma once
// The grid windows of one sector's parties (the bill-tracking openings, the
// contact update): a sector box, one row per party, and an entry mode in
// which some columns are typed into in place.
//
//   Browse: the sector box chooses the rows; "&Edit", "&Print", "&Close"
//   Edit:   the sector box locked; the cell editor opens on the typed
//           columns; "&Update" writes every row shown, "&Cancel" drops them
//
// The cell editor (txt_Grid) lies over the current cell. Enter stores what
// it holds and moves on as the window says; Esc, a click elsewhere or a
// scroll of the grid drop it. F1 on the grid opens the window's pick list
// and lights the row of the party picked. What differs between the windows
// (the columns, the rows, what a cell takes, where Enter leads, the save,
// the print) are the virtuals below.

#include "parties/EntryRefusal.h"
#include "PartyToolWindow.h"

#include <QList>
#include <QStringList>
#include <optional>

class QLineEdit;
class QPushButton;
class QTableWidget;

class SectorGridWindow : public PartyToolWindow
{
    Q_OBJECT
public:
    struct Column
    {
        QString caption;
        int twips = 0;         // 0 hides the column
        int alignment = 1;     // 1 left, 4 centre
        bool typed = false;    // opens the cell editor in Edit
    };
    enum class Mode { Browse = 0, Edit = 1 };
    // Why the rows were not written, shown after the rollback, and the cell
    // the operator is taken back to (-1: the grid stays as it is).
    struct Refusal
    {
        EntryRefusal what;
        int row = -1;
        int column = -1;
    };

    SectorGridWindow(const QString &windowName, const QString &caption, const QString &heading,
                     const QList<Column> &columns, int rowsInView, QWidget *parent = nullptr);

    Mode mode() const { return m_mode; }
    // The key of the sector chosen; null when none is.
    QVariant chosenSector() const;
    // The grid's data rows as their texts.
    QList<QStringList> gridRows() const;

    void FillCombo();

    QComboBox *dbc_Sector = nullptr;
    QTableWidget *Grid = nullptr;
    QLineEdit *txt_Grid = nullptr;
    QPushButton *cmd_New = nullptr;
    QPushButton *cmd_Edit = nullptr;
    QPushButton *cmd_Print = nullptr;
    QPushButton *cmd_Close = nullptr;

protected:
    // The message when the window cannot be used (no session ...); empty: it can.
    virtual QString missingPrecondition() = 0;
    // Work of the first opening after the checks (the seeding of the openings).
    virtual void firstOpening() {}
    virtual ListRows sectors() = 0;
    // The rows the sector's list holds (the navigator's count) and the grid's rows.
    virtual qint64 listCount(const QVariant &sectorID) = 0;
    virtual QList<QStringList> loadRows(const QVariant &sectorID) = 0;
    virtual QString loadingText() const = 0;
    virtual QString sectorStatus(const QString &sectorText) const = 0;
    // The grid has just been filled, or a cell stored (the totals).
    virtual void rowsChanged() {}
    // Whether the cell editor takes a typed character (the text it would then hold).
    virtual bool accepts(int column, const QString &textAfter, QChar typed) const;
    // The editor's text after a change, as the column keeps it.
    virtual QString guarded(int column, const QString &text) const;
    // The cell the editor goes on to after a store by the key; nullopt: the Update button.
    virtual std::optional<QPair<int, int>> nextCell(int row, int column, int key) const = 0;
    // Whether the key stores and moves (Enter, and what else the window lets move).
    virtual bool storesAndMoves(int key) const = 0;
    // The pick list of F1 on the grid; the key picked, or null.
    virtual QVariant pickParty() = 0;
    // Writes the rows; the refusal to show after the rollback, or nothing.
    virtual std::optional<Refusal> save(const QList<QStringList> &rows) = 0;
    virtual void print() = 0;

    void activated(bool first) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void escapePressed() override;
    void closeEvent(QCloseEvent *event) override;
    // The widgets a window adds between the sector box and the grid.
    void addBeside(QWidget *widget);
    void addBelow(QWidget *widget);
    void LoadGrid();

private:
    void sectorChanged();
    void ShowSectorRows();
    void SetButtonsForMode(Mode mode);
    void EditRecord();
    void Update();
    void closeClicked();
    void openEditor();
    void hideEditor();
    void storeAndMove(int key);
    void findPicked();
    void showLastRows();

    QList<Column> m_columns;
    int m_rowsInView;
    Mode m_mode = Mode::Browse;
    qint64 m_listCount = 0;
    bool m_loaded = false;
    bool m_filling = false;
    QVariant m_picked;
    class QHBoxLayout *m_top = nullptr;
    class QVBoxLayout *m_bottom = nullptr;
};
