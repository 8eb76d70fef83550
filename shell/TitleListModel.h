#pragma once
// A long list of keyed titles (the shop's products) held once for every
// window that offers it: each row a key and a title, kept packed (the
// titles side by side in one block of UTF-8), with an order by key and an
// order by title, letter case aside, so that a key or a typed title is found
// by a binary search, not by reading the list through.
//
//   auto products = TitleListModel::shared(
//       "SELECT ProductID, ProductTitle FROM vw_ProductsInfo WHERE Discontinue = 0 ORDER BY ProductTitle",
//       {"gen_ProductsInfo", "gen_CategoryInfo", "gen_Units"});
//   products->rowOfKey(7)            -> the row of product 7, -1 when it is not listed
//   products->rowOfText("panadol")   -> the first row titled "PANADOL" in any letter case
//
// shared() reads the list once and hands the same rows to the next window
// while the change counts of its source tables say nothing they hold has
// been written since, on any workstation; otherwise it reads them afresh
// (a window already open keeps the rows it was given).
//
// A million products take a second or more to read: shared() reads them on
// a connection of its own while the window opens and the clerk starts. The
// list says isRead() once they are in (rowsRead() tells it); any look-up
// asked before then waits for the rest of the rows, so nothing ever answers
// from part of the list.

#include <QAbstractListModel>
#include <QByteArray>
#include <QStringList>
#include <QVariantList>
#include <memory>
#include <vector>

class DbConnection;
class QAbstractProxyModel;

class TitleListModel : public QAbstractListModel
{
    Q_OBJECT
public:
    // The rows of a query of two columns: an integer key and its title.
    static std::shared_ptr<TitleListModel> read(const DbConnection &db, const QString &sql,
                                                const QVariantList &params = {});
    // The rows of the query as every window shares them (see above).
    static std::shared_ptr<TitleListModel> shared(const QString &sql, const QStringList &sourceTables,
                                                  const QVariantList &params = {});
    // Lets the next shared() read its rows afresh (a restore, a test).
    static void forgetShared();

    ~TitleListModel() override;

    // False while the rows are still being read on their own connection.
    bool isRead() const { return !m_reading; }
    // Waits for the rest of the rows; at once when they are in.
    void waitUntilRead() const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    // The title (display and edit) and the key (Qt::UserRole).
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    int count() const { return int(rows().keys.size()); }
    qint64 key(int row) const { return rows().keys[size_t(row)]; }
    QString text(int row) const;
    // The first row with the key; -1 when none.
    int rowOfKey(qint64 key) const;
    // The first row whose title is the text, letter case aside; -1 when none.
    int rowOfText(const QString &text) const;
    // The rows in the order of their titles, letter case aside, for a
    // completer that finds a typed beginning by a binary search.
    QAbstractProxyModel *completionModel() const;
    // The row shown at a place of the completion order, and back.
    int rowAtTitlePlace(int place) const { return rows().byTitle[size_t(place)]; }
    int titlePlaceOfRow(int row) const;
    // The most characters any title has.
    int longestTitle() const;

signals:
    // The rows read on their own connection are in.
    void rowsRead();

private:
    struct Rows
    {
        std::vector<qint64> keys;
        std::vector<quint32> ends;   // where each title ends in titles
        QByteArray titles;
        std::vector<int> byKey;      // rows by key, then row
        std::vector<int> byTitle;    // rows by title letter case aside, then row
        int longest = 0;

        void append(qint64 key, const QString &title);
        // Packs the rows and orders them by key and by title.
        void finish();
        QByteArray utf8(int row) const;
    };
    struct Reading;

    TitleListModel();
    // Starts reading the rows on a connection of its own; false when the
    // connection cannot be copied (the rows are then read in place).
    bool startReading(const DbConnection &db, const QString &sql, const QVariantList &params);
    // Takes in the rows read on their own connection (waiting for them).
    void takeRows();
    void madeWhole();
    const Rows &rows() const;

    Rows m_rows;
    std::unique_ptr<Reading> m_reading;
    QAbstractProxyModel *m_completion = nullptr;
};
