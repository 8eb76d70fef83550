#pragma once
// An in-memory table of rows for a report: what a report is bound to. A
// query's result is copied into one at the moment of binding, so the window
// may close or reuse its result set while the report lives on in a viewer.
//
// A long report's rows are read into its table on the report reader's thread
// while the window already lays out the pages of the rows read so far: rows
// once added never move and never change, and rowCount() counts only rows
// whose values are all in place, so the window may read them as the reader
// goes on adding more (one thread adding, any number reading).

#include "ReportDataSource.h"

#include <QList>
#include <QStringList>
#include <QVariantList>
#include <array>
#include <atomic>
#include <memory>

class QAbstractItemModel;
class QSqlQuery;

class ReportTable : public ReportDataSource
{
public:
    ReportTable() = default;
    explicit ReportTable(const QStringList &columnNames);
    // A copy of the rows added so far.
    ReportTable(const ReportTable &other);
    ReportTable &operator=(const ReportTable &) = delete;
    ~ReportTable() override;

    // Copies every remaining row of an executed query (from the first row when
    // the query can go back; a forward-only query from where it stands).
    static std::shared_ptr<ReportTable> fromQuery(QSqlQuery &query);
    // Copies the display values of a model's rows.
    static std::shared_ptr<ReportTable> fromModel(const QAbstractItemModel &model);

    void setColumnNames(const QStringList &names) { m_columns = names; }
    void addRow(const QVariantList &row);
    // The row the query stands on, its columns in order: a long report's
    // rows are taken this way, one after the other, as they are read.
    void addRowOf(const QSqlQuery &query, int columns);
    // A row whose `columns` values `fill` writes in place, straight into the
    // table's block (fill(QVariant *cells) -> bool): no row is made apart and
    // copied. When `fill` gives false no row is added.
    template<typename Fill>
    bool addRowBy(int columns, Fill &&fill)
    {
        QVariant *cells = beginRow(columns);
        if (!fill(cells)) {
            dropRow(cells);
            return false;
        }
        endRow();
        return true;
    }

    int rowCount() const override { return m_published.load(std::memory_order_acquire); }
    int columnCount() const override;
    QVariant value(int row, int column) const override;
    const QVariant *cell(int row, int column) const override;
    QString columnName(int column) const override;

private:
    // The rows stand in blocks that double in size (64 rows, 128, 256 ...),
    // each row `m_width` cells: half a million lines are a few blocks of
    // values, not half a million small lists, and a block once made is
    // never moved, so a row read stays where its reader found it.
    static constexpr int kFirstBlockRowsLog = 6;
    static constexpr int kBlocks = 31 - kFirstBlockRowsLog;
    // The block a row stands in, its place there, and the rows the block holds.
    struct Place
    {
        int block;
        unsigned within;
        size_t rows;
    };
    static Place placeOf(int row);
    QVariant *rowCells(int row) const;
    QVariant *beginRow(int columns);
    void dropRow(QVariant *cells);
    void endRow();
    void widen(int width);
    void freeAll();

    QStringList m_columns;
    std::array<QVariant *, kBlocks> m_blocks{};
    int m_width = 0;
    int m_rowCount = 0;
    std::atomic<int> m_published{0};
    int m_firstRowSize = 0;
};
