#pragma once
// Where the document screens' tests print: the build's report library, no
// printer, and the PDF files in RB_PRINT_DIR (the test's scratch folder when
// it is not set), which is returned.

#include "TestDb.h"
#include "documents/windows/DocumentPrinting.h"
#include "platform/report/ReportRun.h"
#include "tests/reportlib/ReportFixtures.h"

namespace ScreenPrints {

inline QString printToFiles()
{
    ReportFixtures::useBuildLibrary();
    ReportRun::setPrintersInUse(false);
    QString dir = TestDb::scratchDir() + QStringLiteral("/prints");
    if (const QString set = qEnvironmentVariable("RB_PRINT_DIR"); !set.isEmpty()) dir = set;
    DocumentPrinting::setPdfFolder(dir);
    return dir;
}

} // namespace ScreenPrints
