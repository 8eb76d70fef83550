#pragma once
// A row of boxes, each under its caption (a button under none), as a clerk
// reads an entry line or a strip of totals: the captions level, the boxes
// level under them. Where the window is too narrow for the whole row at the
// boxes' least widths, the row goes on in a second row (a third, ...), each
// holding about as much of it as the others, so that no box is pushed out of
// the window nor squeezed below its caption. Only where the boxes stand
// changes: the order the keys take through them is the window's own.
//
//   Code | Product Title | Pack Size | ... | Amount | Add | Clear         at 1366
//   Code | Product Title | Pack Size | Weight | Rate/Kg | Pack Qty        at 1024
//   Lose Qty | Total Qty | ... | Amount | Add | Clear
//
// The room a row has beyond what its boxes ask for goes to the boxes by
// their stretch, as in a grid of the same columns.

#include <QLayout>
#include <QList>

class CaptionedRowLayout : public QLayout
{
public:
    explicit CaptionedRowLayout(QWidget *parent = nullptr);
    ~CaptionedRowLayout() override;

    // A box and what stands over it: its caption, a layout of captions, or nothing.
    void addCell(QWidget *caption, QWidget *box, int stretch = 0);
    void addCell(QLayout *caption, QWidget *box, int stretch = 0);
    // The room between a caption and its box.
    void setCaptionSpacing(int pixels) { m_captionSpacing = pixels; }

    void addItem(QLayoutItem *item) override;
    int count() const override;
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    void setGeometry(const QRect &rect) override;

private:
    struct Cell
    {
        QLayoutItem *caption = nullptr;
        QLayoutItem *box = nullptr;
        int stretch = 0;
    };
    void addCell(QLayoutItem *caption, QLayoutItem *box, int stretch);
    bool shown(const Cell &c) const;
    int least(const Cell &c) const;
    int wanted(const Cell &c) const;
    int most(const Cell &c) const;
    bool grows(const Cell &c) const;
    int gap() const;
    // The shown cells, row by row, at the width given (inside the margins).
    QList<QList<int>> rows(int width) const;
    int rowHeight(const QList<int> &row, int *captionHeight = nullptr) const;
    int height(const QList<QList<int>> &rows) const;
    QList<int> widths(const QList<int> &row, int width) const;

    QList<Cell> m_cells;
    int m_captionSpacing = 1;
};
