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
//
// A cell is kept as its value, not as a general variant: eight bytes and the
// kind of value it is (a whole number, a real, a date as its day number, an
// amount's text as its whole count and its places), a text as the one string
// the cells of its column share wherever it repeats (the day's date, "Dr",
// an account's title). A year's half a million voucher lines take some
// forty megabytes, not three hundred. Every value reads back as the very
// value the statement gave: its type, its text, a missing one as missing.

#include "BlockList.h"
#include "ReportDataSource.h"

#include <QMetaType>
#include <QStringList>
#include <QVariantList>
#include <array>
#include <atomic>
#include <memory>
#include <vector>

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
    // A row whose `columns` values `fill` writes into the cells it is handed
    // (fill(QVariant *cells) -> bool), empty ones, used again from row to
    // row: no row is made apart as a list. When `fill` gives false no row
    // is added.
    template<typename Fill>
    bool addRowBy(int columns, Fill &&fill)
    {
        QVariant *cells = rowToFill(columns);
        if (!fill(cells)) {
            clearFilled(columns);
            return false;
        }
        keepRow(columns);
        return true;
    }

    int rowCount() const override { return m_published.load(std::memory_order_acquire); }
    int columnCount() const override;
    QVariant value(int row, int column) const override;
    QVariant coerced(int row, int column, const ReportField &field) const override;
    QString columnName(int column) const override;

private:
    // What a cell's eight bytes hold.
    enum class Form : quint8 {
        Missing,  // no value at all (an invalid variant)
        Null,     // a missing value of the kind's type
        Plain,    // the value's own bytes: a number, a yes/no, a date as its day number
        Text,     // the place of its string among the table's texts
        Decimal,  // an amount's text ("-12.5000") as its whole count at the kind's places
        Other,    // the place of the value among the table's other values
    };
    struct Kind
    {
        Form form = Form::Missing;
        quint8 places = 0;
        QMetaType type;
        bool is(Form f, QMetaType t, int p) const;
    };
    // Kinds are numbered in a byte; the first stands for a missing value.
    static constexpr int kKinds = 256;
    // A column's texts met lately, by where their characters lie: the same
    // string handed over again is the text already kept.
    static constexpr int kTextSlots = 1024;
    struct TextSlot
    {
        const QChar *characters = nullptr;
        qsizetype size = -1;
        quint32 place = 0;
    };

    // The rows stand in blocks that double in size (64 rows, 128, 256 ...),
    // each row its cells' eight bytes and then a byte of each cell's kind:
    // a block once made is never moved, so a row read stays where its
    // reader found it.
    static constexpr int kFirstBlockRowsLog = 6;
    static constexpr int kBlocks = 31 - kFirstBlockRowsLog;
    struct Place
    {
        size_t block;
        size_t within;
        size_t rows;
    };
    static Place placeOf(int row);
    const unsigned char *rowAt(int row) const;

    QVariant *rowToFill(int columns);
    void clearFilled(int columns);
    void keepRow(int columns);
    void keep(int column, QVariant &value, quint64 &bits, quint8 &kind);
    quint8 kindOf(int column, Form form, QMetaType type, int places);
    quint8 otherKindOf(int column, Form form, QMetaType type, int places);
    quint32 textPlace(int column, QString &text);
    void widen(int width);
    void freeAll();
    QVariant valueOf(quint64 bits, quint8 kind) const;
    QVariant valueAt(int row, int column) const;

    QStringList m_columns;
    int m_width = 0;
    int m_rowCount = 0;
    std::atomic<int> m_published{0};
    int m_firstRowSize = 0;
    std::array<unsigned char *, kBlocks> m_blocks{};
    size_t m_rowBytes = 0;
    std::array<Kind, kKinds> m_kinds{};
    int m_kindCount = 1;
    BlockList<QString> m_texts;
    BlockList<QVariant> m_others;
    // The adding thread's own: the row being filled, each column's last
    // kind and its texts met lately.
    std::vector<QVariant> m_filling;
    std::vector<quint8> m_lastKind;
    std::vector<std::unique_ptr<TextSlot[]>> m_textSlots;
};
