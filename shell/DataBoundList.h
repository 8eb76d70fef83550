#pragma once
// The data-bound list box of every entry window (the dbc_... boxes): rows
// from a query, each a shown text and a bound key, one of them chosen or
// none. A box that matches typed text chooses the row whose text is typed
// (letter case aside) and empties itself when left naming no row; a box that
// takes typed text keeps any text, which is then its value (a new brand).
//
//   box.fill("SELECT GroupID, GroupTitle FROM gen_GroupInfo WHERE Discontinue = 0 ORDER BY GroupTitle");
//   box.setBoundKey(7);       // GROCERY shown, boundKey() 7
//   box.setBoundKey(99);      // no such row: no choice, boundKey() null
//
// A long list (the shop's products) is offered from rows shared by every
// window (setSharedRows): the box holds no copy of them, finds a key or a
// typed title by a binary search, and its completer searches them in the
// order of their titles. Rows still being read come in when they are read,
// or when the box is first asked for one of them, entered or opened.

#include <QComboBox>
#include <QHash>
#include <QList>
#include <QVariant>
#include <memory>

class TitleListModel;

class DataBoundList : public QComboBox
{
    Q_OBJECT
public:
    struct Row
    {
        QVariant key;
        QString text;
    };

    explicit DataBoundList(QWidget *parent = nullptr);
    ~DataBoundList() override;

    // The rows offered, nothing chosen. Signals nothing.
    void setRows(const QList<Row> &rows);
    // Rows from a query: key and shown text (a query of one column shows its key).
    void fill(const QString &sql, const QVariantList &params = {});
    // Shared rows offered in place of the box's own, nothing chosen. Signals nothing.
    void setSharedRows(std::shared_ptr<TitleListModel> rows);
    const std::shared_ptr<TitleListModel> &sharedRows() const { return m_shared; }
    QList<Row> rows() const;

    void setMatchesTypedText(bool on);
    void setTakesTypedText(bool on);
    bool takesTypedText() const { return m_takesText; }

    bool hasChoice() const { return m_chosen >= 0; }
    int chosenRow() const { return m_chosen; }
    // The key of the row chosen; null when none. A box that takes typed text
    // gives its text (null when empty).
    QVariant boundKey() const;
    // Chooses the row with the key (none when no row has it); a box that
    // takes typed text shows a text key as it is. Signals nothing.
    void setBoundKey(const QVariant &key);
    // Chooses the row at the place, or none for -1, as the operator would: choiceChanged follows.
    void choose(int row);
    void clearChoice();
    // The row the box's text names as it shows now, the completer's ending
    // included, is chosen (choiceChanged follows); whether a row is chosen.
    bool takeCompletion();
    void showPopup() override;

signals:
    // The operator (or choose()) changed the choice.
    void choiceChanged(const QVariant &key);

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool event(QEvent *event) override;

private:
    // Enter about to reach the box (its shortcut check): the completed row is taken.
    void enterComing(QEvent *event);
    void left();
    void typed(const QString &text);
    void picked(int index);
    void setChosen(int row, bool notify);
    int rowTotal() const;
    QVariant keyAt(int row) const;
    QString textAt(int row) const;
    // The first row whose text is the text, letter case aside; -1 when none.
    int rowOfText(const QString &text) const;
    void dropSharedRows();
    // Offers the shared rows once they are read, keeping what the box shows.
    void takeSharedRows();
    // An empty list of the box's own in place of the rows offered.
    void offerNothing();

    QList<Row> m_rows;
    QHash<QString, int> m_keyRows;
    std::shared_ptr<TitleListModel> m_shared;
    int m_chosen = -1;
    bool m_matchesText = false;
    bool m_takesText = false;
    bool m_quiet = false;
};
