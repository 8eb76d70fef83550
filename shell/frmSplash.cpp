/*
 * Builds a frameless splash window with the program's title, version and two fixed lines of text.
 * It only lays itself out; frm_Login shows it before connecting and closes it afterwards.
 */
#include "frmSplash.h"

#include "frm_Main.h"
#include "platform/ui/MessageService.h"

#include <QCoreApplication>
#include <QLabel>
#include <QVBoxLayout>

frmSplash::frmSplash(QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmSplash"));
    // The background rule selects by the object name set above, so renaming the window loses its
    // colour.
    setStyleSheet(QStringLiteral("QWidget#frmSplash { background: #1f3b57; } QLabel { color: white; }"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(30, 24, 30, 24);
    auto *name = new QLabel(MessageService::appTitle(), this);
    name->setObjectName(QStringLiteral("lbl_ProductName"));
    QFont f = name->font();
    f.setPointSize(f.pointSize() * 2);
    f.setBold(true);
    name->setFont(f);
    auto *version = new QLabel(QStringLiteral("Version ") + frm_Main::versionText(), this);
    version->setObjectName(QStringLiteral("lblVersion"));
    auto *company = new QLabel(QStringLiteral("Accounts & Inventory for shops and pharmacy counters"), this);
    company->setObjectName(QStringLiteral("lbl_COMPANY"));
    auto *footer = new QLabel(QStringLiteral("Ravenbook developers"), this);
    footer->setObjectName(QStringLiteral("lbl_COMPANYFooter"));
    layout->addWidget(name);
    layout->addWidget(version);
    layout->addSpacing(20);
    layout->addWidget(company);
    layout->addWidget(footer);
    resize(460, 220);
    // Handles events already waiting. The window is not visible yet, so the caller has to process
    // events again after show().
    QCoreApplication::processEvents();
}
