#pragma once
// A report window opened as the menu opens it: shown and active, so that its
// first activation (dates, first choices, focus) has run before the test types.

#include "reports/windows/ReportCriteriaForm.h"

#include "Waits.h"

#include <QTest>
#include <memory>

inline std::unique_ptr<ReportCriteriaForm> openReportWindow(const ReportWindowDeclaration &d)
{
    auto form = std::make_unique<ReportCriteriaForm>(d);
    form->show();
    form->activateWindow();
    if (!Waits::active(form.get())) qWarning("the window did not become active");
    return form;
}
