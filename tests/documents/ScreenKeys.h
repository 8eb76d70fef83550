#pragma once
// Driving a document screen as its clerk does: open it and wait for its
// first activation, type into whatever has the focus, press Enter along the
// tab order to Save. The logged-in user of a test (code 0) holds the rights
// of one letter on every document screen's key.

#include "ActiveOnDisplay.h"
#include "documents/windows/DocumentEntryScreen.h"
#include "platform/db/DbConnection.h"
#include "platform/login/TextScrambler.h"

#include <QApplication>
#include <QPushButton>
#include <QStringList>
#include <QTableView>
#include "Waits.h"

#include <QTest>
#include <memory>

namespace ScreenKeys {

// The rights of one letter on each command key for the test's user.
inline void giveRightsOnKeys(const QStringList &keys, QChar letter)
{
    DbConnection &db = *DbConnection::current();
    db.exec("DELETE FROM sec_RightsObjects");
    db.exec("DELETE FROM LoginInfo WHERE EmployeeCode = 0");
    int id = 1;
    QString letters;   // one a key, in the keys' order
    for (const QString &key : keys) {
        db.exec("INSERT INTO sec_RightsObjects (ObjectId, ObjectName, ObjectType, MenuName, ObjectLetters) VALUES (?, ?, ?, ?, ?)",
                {id++, ScrambleText(key, 40), ScrambleText("Form", 15), ScrambleText(key, 40), ScrambleText("NQ", 20)});
        letters += letter;
    }
    db.exec("INSERT INTO LoginInfo (EmployeeCode, RightsString) VALUES (0, ?)", {ScrambleText(letters, 10)});
}

inline void giveRights(QChar letter)
{
    giveRightsOnKeys({QStringLiteral("mnuNetCashSale"), QStringLiteral("mnuInvSales"), QStringLiteral("mnuInvPurchase"),
                      QStringLiteral("mnuStockInVoucher"), QStringLiteral("mnuStockOutVoucher"), QStringLiteral("mnuPanelInvoice")},
                     letter);
}

// Every right on one command key for the test's user.
inline void giveRightsOn(const QString &key)
{
    DbConnection &db = *DbConnection::current();
    db.exec("DELETE FROM sec_RightsObjects");
    db.exec("DELETE FROM LoginInfo WHERE EmployeeCode = 0");
    db.exec("INSERT INTO sec_RightsObjects (ObjectId, ObjectName, ObjectType, MenuName, ObjectLetters) VALUES (1, ?, ?, ?, ?)",
            {ScrambleText(key, 40), ScrambleText(QStringLiteral("Form"), 15), ScrambleText(key, 40),
             ScrambleText(QStringLiteral("NQ"), 20)});
    db.exec("INSERT INTO LoginInfo (EmployeeCode, RightsString) VALUES (0, ?)", {ScrambleText(QStringLiteral("Q"), 10)});
}

// What a line shows in the grid's column of that caption.
inline QString cell(DocumentEntryScreen *w, int row, const char *caption)
{
    QAbstractItemModel *model = w->Grid->model();
    for (int c = 0; c < model->columnCount(); ++c)
        if (model->headerData(c, Qt::Horizontal).toString() == QLatin1String(caption)) return model->index(row, c).data().toString();
    return QStringLiteral("<no column %1>").arg(QLatin1String(caption));
}

// A screen built elsewhere (the window table, the registry), shown and waited for until it has loaded.
template <typename W>
std::unique_ptr<W> shown(std::unique_ptr<W> w)
{
    if (!w) return nullptr;
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    if (!Waits::shownActive(w.get()) || !Waits::until([&w] { return w->isLoaded(); }, "the screen to load")) return nullptr;
    return w;
}

template <typename W>
std::unique_ptr<W> open()
{
    return shown(std::make_unique<W>());
}

inline void screenshot(QWidget *w, const QString &name)
{
    if (const QString dir = qEnvironmentVariable("RB_SCREENSHOT_DIR"); !dir.isEmpty())
        w->grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
}

inline QWidget *focus() { return QApplication::focusWidget(); }
inline void type(const QString &text) { QTest::keyClicks(focus(), text); }
inline void enter() { QTest::keyClick(focus(), Qt::Key_Return); }
// Replaces what the focused box holds.
inline void retype(const QString &text)
{
    QTest::keyClick(focus(), Qt::Key_A, Qt::ControlModifier);
    type(text);
}
// Tab along the tab order until the target has the focus, at most `keys` presses.
inline bool tabTo(QWidget *target, int keys = 60)
{
    for (int i = 0; i < keys && focus() != target; ++i) QTest::keyClick(focus(), Qt::Key_Tab);
    return focus() == target;
}
// Enter along the tab order to the New button ("&Save", "&Update"), and Enter on it.
inline bool enterToSave(DocumentEntryScreen *w)
{
    for (int i = 0; i < 16 && focus() != w->cmd_New; ++i) enter();
    if (focus() != w->cmd_New) return false;
    enter();
    return true;
}

} // namespace ScreenKeys
