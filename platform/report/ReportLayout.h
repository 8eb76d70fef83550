#pragma once
// Lays a report out into pages, as they are asked for. Opening a report of two
// thousand pages lays out its first page only; each later page is laid out
// when it is shown or printed, starting from where the page before it ended
// (the layout remembers the start of every page it has passed, so going back
// costs one page, not the whole report).
//
//   ReportLayout layout(report);
//   LaidOutPage first = layout.page(0);        // only page 1 is worked out
//   int pages = layout.pageCount();             // now all of them are

#include "LaidOutPage.h"
#include "ReportObject.h"

#include <QDeadlineTimer>
#include <QList>
#include <QString>
#include <memory>

class ReportLayout
{
public:
    explicit ReportLayout(std::shared_ptr<const ReportObject> report);
    ~ReportLayout();
    ReportLayout(const ReportLayout &) = delete;
    ReportLayout &operator=(const ReportLayout &) = delete;

    // False when a formula of the template cannot be read; errorString() says which.
    bool isValid() const;
    QString errorString() const;
    const ReportObject &report() const;
    const QList<ReportFont> &fonts() const;

    // Pages laid out so far, and whether the last page is among them.
    int pagesKnown() const;
    bool isComplete() const;
    // Lays out as far as needed. A page beyond the last is a null page.
    bool hasPage(int index);
    LaidOutPage page(int index);
    int pageCount();
    // How many pages the layout keeps at hand besides the starts of all pages.
    void setCacheSize(int pages);

    // A report whose main rows are still being read (its table growing on
    // the reader's thread): pages are known only as far as the rows read so
    // far settle them, and pageCount() counts those. The report's end (its
    // totals, its sub-reports) waits until the rows are said to be all in.
    // A report whose groups sort its rows is never laid out so.
    void setRowsComing(bool coming);
    bool rowsComing() const;
    // Passes on through the pages the rows read so far settle, until `until`;
    // true while more could be counted right away (time ran out first).
    bool countOn(const QDeadlineTimer &until);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};
