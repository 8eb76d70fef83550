#pragma once
// The pick list as the user sees it: the list's caption, a search line that
// takes everything typed, and the rows under it. Typing narrows the rows at
// once; the arrow and page keys move through them; Enter (or a double click)
// chooses the current row; Esc closes the list with nothing chosen.

#include "PickListModel.h"

#include <QDialog>
#include <QVariant>

class QLabel;
class QLineEdit;
class QTableView;

class PickListWindow : public QDialog
{
    Q_OBJECT
public:
    PickListWindow(PickListRows &rows, const QList<PickListModel::Column> &columns, int keyField,
                   QWidget *parent = nullptr);

    // The key of the chosen row; empty when the list was closed without a choice.
    QVariant chosenKey() const { return m_chosen; }

    QLineEdit *searchBox() const { return m_search; }
    QTableView *view() const { return m_view; }
    PickListModel *model() const { return m_model; }

    // The list's font size in points; the rows grow with it.
    void setListFontSize(int points);
    // Narrows the rows to the text (what typing into the search line does).
    void applyFilter(const QString &typed);
    // Chooses the current row, as Enter does; false when no row is current.
    bool chooseCurrent();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Codes and figures are never cut: their columns widen to the widest.
    void fitCodeColumns();
    void showCount();

    PickListRows &m_rows;
    PickListModel *m_model;
    QLineEdit *m_search;
    QTableView *m_view;
    QLabel *m_count;
    int m_keyField;
    QVariant m_chosen;
};
