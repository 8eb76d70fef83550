/*
 * Offers two buttons that both end in build, which walks the menu and hands the result to
 * RightsObjectBuilder with the program's current connection. The outcome is told in a message box,
 * whether it worked or raised a database error.
 */
#include "frmCreateRightsObjects.h"

#include "RightsObjectBuilder.h"
#include "frm_Main.h"
#include "platform/db/DbConnection.h"
#include "platform/ui/MenuKit.h"
#include "platform/ui/MessageService.h"

#include <QPushButton>
#include <QVBoxLayout>

frmCreateRightsObjects::frmCreateRightsObjects(QWidget *parent, MenuKit *menu)
    : QWidget(parent), m_menu(menu)
{
    setObjectName(QStringLiteral("frmCreateRightsObjects"));
    setWindowTitle(QStringLiteral("Creating Rights Objects "));
    auto *layout = new QVBoxLayout(this);
    m_start = new QPushButton(QStringLiteral("Start"), this);
    m_start->setObjectName(QStringLiteral("cmdStart"));
    m_plain = new QPushButton(QStringLiteral("Rights Objects Table"), this);
    m_plain->setObjectName(QStringLiteral("Command1"));
    layout->addWidget(m_start);
    layout->addWidget(m_plain);
    // The flag picks the table: true for the scrambled one, false for the plain one.
    connect(m_start, &QPushButton::clicked, this, [this] { build(true); });
    connect(m_plain, &QPushButton::clicked, this, [this] { build(false); });
    resize(320, sizeHint().height());
}

void frmCreateRightsObjects::build(bool scrambled)
{
    // A menu given to the constructor wins. The main window is looked up at each click, so it may
    // be created after this one.
    MenuKit *menu = m_menu ? m_menu : (frm_Main::instance() ? frm_Main::instance()->menuKit() : nullptr);
    DbConnection *db = DbConnection::current();
    // Without a menu or a connection the click does nothing and shows no message.
    if (!menu || !db) return;
    try {
        // The menu as it is at this moment: removed items get no object.
        if (scrambled) RightsObjectBuilder::rebuild(*db, menu->walk());
        else RightsObjectBuilder::rebuildPlain(*db, menu->walk());
    } catch (const DbError &e) {
        MessageService::instance().critical(this, QStringLiteral("The rights objects could not be created; nothing was changed.\n%1")
                                                      .arg(e.message()),
                                            QStringLiteral("Rights Objects Created"));
        // Leaves here so that the success message below is not shown after a failure.
        return;
    }
    MessageService::instance().show(this, QStringLiteral("All Rights Objects Created Successfully"),
                                    QStringLiteral("Rights Objects Created"), MessageService::Icon::Information,
                                    QMessageBox::Ok, QMessageBox::Ok);
}
