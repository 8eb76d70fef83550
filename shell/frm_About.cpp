/*
 * Fills a small dialog with the program's title and version and with the company name and
 * letterhead footer from the configuration. Everything is read once in the constructor, so a later
 * change of the configuration appears only in a newly made dialog.
 */
#include "frm_About.h"

#include "AppConfig.h"
#include "CenterInMdi.h"
#include "frm_Main.h"
#include "platform/ui/MessageService.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

frm_About::frm_About(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frm_About"));
    setWindowTitle(QStringLiteral("About ") + MessageService::appTitle());
    auto *layout = new QVBoxLayout(this);
    // The heading is built as rich text, so markup characters in the title would be interpreted.
    auto *title = new QLabel(QStringLiteral("<h2>%1</h2>").arg(MessageService::appTitle()), this);
    auto *version = new QLabel(QStringLiteral("Version ") + frm_Main::versionText(), this);
    version->setObjectName(QStringLiteral("lblVersion"));
    auto *licensed = new QLabel(QStringLiteral("Licensed To."), this);
    licensed->setObjectName(QStringLiteral("Label3"));
    auto *company = new QLabel(AppConfig::values().CompanyName, this);
    company->setObjectName(QStringLiteral("lbl_COMPANY"));
    // Plain text keeps a name containing "<" or "&" as it was entered, where the label would
    // otherwise guess whether it is rich text.
    company->setTextFormat(Qt::PlainText);
    auto *footer = new QLabel(AppConfig::values().LetterHeadFooter, this);
    footer->setObjectName(QStringLiteral("lbl_COMPANYFooter"));
    footer->setTextFormat(Qt::PlainText);
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    connect(ok, &QPushButton::clicked, this, &QDialog::close);
    layout->addWidget(title);
    layout->addWidget(version);
    layout->addSpacing(12);
    layout->addWidget(licensed);
    layout->addWidget(company);
    layout->addWidget(footer);
    layout->addWidget(ok, 0, Qt::AlignRight);
    resize(380, 240);
    CenterInMdi(this, nullptr);
}
