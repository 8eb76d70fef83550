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

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    // The title (display and edit) and the key (Qt::UserRole).
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    int count() const { return int(m_keys.size()); }
    qint64 key(int row) const { return m_keys[size_t(row)]; }
    QString text(int row) const;
    // The first row with the key; -1 when none.
    int rowOfKey(qint64 key) const;
    // The first row whose title is the text, letter case aside; -1 when none.
    int rowOfText(const QString &text) const;
    // The rows in the order of their titles, letter case aside, for a
    // completer that finds a typed beginning by a binary search.
    QAbstractProxyModel *completionModel() const { return m_completion; }
    // The row shown at a place of the completion order, and back.
    int rowAtTitlePlace(int place) const { return m_byTitle[size_t(place)]; }
    int titlePlaceOfRow(int row) const;
    // The most characters any title has.
    int longestTitle() const { return m_longest; }

private:
    TitleListModel();
    void append(qint64 key, const QString &title);
    void finish();
    QByteArray utf8(int row) const;

    std::vector<qint64> m_keys;
    std::vector<quint32> m_ends;     // where each title ends in m_titles
    QByteArray m_titles;
    std::vector<int> m_byKey;        // rows by key, then row
    std::vector<int> m_byTitle;      // rows by title letter case aside, then row
    int m_longest = 0;
    QAbstractProxyModel *m_completion = nullptr;
};
