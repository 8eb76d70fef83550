#pragma once
// What a test installs to see the print-outs of a window without a printer:
// while it lives, ReportRun::printOut hands each report here instead of
// printing it. Like the scripted messages, it puts everything back when it ends.
//
//   ReportPrintCapture prints;
//   window.clickSaveAndPrint();
//   QCOMPARE(prints.count(), 2);          // Double Print ticked

#include "ReportObject.h"

#include <QList>

class ReportPrintCapture
{
public:
    ReportPrintCapture();
    ~ReportPrintCapture();
    ReportPrintCapture(const ReportPrintCapture &) = delete;
    ReportPrintCapture &operator=(const ReportPrintCapture &) = delete;

    static ReportPrintCapture *active();

    void record(const ReportPtr &report) { m_printed.append(report); }
    int count() const { return int(m_printed.size()); }
    const QList<ReportPtr> &printed() const { return m_printed; }
    ReportPtr last() const { return m_printed.isEmpty() ? nullptr : m_printed.last(); }
    void clear() { m_printed.clear(); }

private:
    QList<ReportPtr> m_printed;
    ReportPrintCapture *m_previous = nullptr;
};
