#pragma once
// The search-list control: one modal pick list, shared by every window of the
// program, over a query that a launcher sets up. A launcher sets the members
// below in order, adds the list's columns and calls Show(); the window that
// asked reads ReturnValue() straight after.
//
//   PickSearch &list = PickSearch::shared();
//   list.setCaption("Units Search List ...");
//   list.setSQL("SELECT UnitTitle, Scale, Remarks, UnitID FROM gen_Units WHERE Discontinue = 0");
//   list.AddColumn("UnitTitle", "UnitTitle", 4500); ... list.AddColumn("UnitID", "UnitID", 0);
//   list.setKeyField("UnitID"); list.setSearchField("UnitTitle"); list.setListField("UnitTitle");
//   list.Show();                      // returns when a row is chosen or the list is closed
//   QVariant unit = list.ReturnValue();   // empty when nothing was chosen
//
// The query runs once per Show; typing filters the loaded rows in memory.
//
// A list that names the tables its rows come from (setSourceTables) keeps
// its rows between openings: while none of those tables has been written
// anywhere since the rows were read, the next opening shows them at once.
// A write from any workstation, a new query or bound value, another
// connection or a reconnect reads the rows afresh. Lists without sources are
// read at every opening.

#include "PickListModel.h"
#include "PickListRows.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <memory>

class DbConnection;
#include "PickListWindow.h"
class QWidget;

class PickSearch
{
public:
    // The control of the main window.
    static PickSearch &shared();

    // The connection the list runs its query on; the program's own when unset.
    void setConnection(DbConnection *connection) { m_connection = connection; }
    void setFontSize(int points) { m_fontSize = points; }
    void setCaption(const QString &caption) { m_caption = caption; }
    void setListHeight(int twips) { m_listHeight = twips; }
    void setListWidth(int twips) { m_listWidth = twips; }
    // A new query; the columns of the previous list go with the old query.
    void setSQL(const QString &sql, const QVariantList &params = {});
    // One column of the query; the heading shown above it; width in twips, 0 hidden.
    void AddColumn(const QString &name, const QString &heading, int widthTwips);
    // The tables whose writes change the rows of the list (see above); the
    // sources of the previous list go with the old query too.
    void setSourceTables(const QStringList &tables) { m_sourceTables = tables; }
    void setKeyField(const QString &field) { m_keyField = field; }
    void setSearchField(const QString &field) { m_searchField = field; }
    void setListField(const QString &field) { m_listField = field; }
    void setSearchMode(int mode) { m_searchMode = mode; }

    // Shows the list modally over the active window; returns when the user has
    // chosen a row or closed the list. Database errors go to the caller (DbError).
    void Show();
    // The same list shown without waiting (the caller's event loop runs it);
    // ReturnValue() is set when the list closes. Tests and timings use it.
    PickListWindow *open();
    // The key field's value of the chosen row; empty when nothing was chosen.
    QVariant ReturnValue() const { return m_returnValue; }

    // What the last launch set, for those who need to know (and for tests).
    QString caption() const { return m_caption; }
    QString sql() const { return m_sql; }
    QVariantList params() const { return m_params; }
    const QList<PickListModel::Column> &columns() const { return m_columns; }
    QString keyField() const { return m_keyField; }
    QString searchField() const { return m_searchField; }
    QString listField() const { return m_listField; }
    int searchMode() const { return m_searchMode; }
    int fontSize() const { return m_fontSize; }
    int listHeight() const { return m_listHeight; }
    int listWidth() const { return m_listWidth; }
    // The list window while it is shown, else null.
    PickListWindow *window() const { return m_window; }
    // True when the last opening showed the rows kept from the one before.
    bool lastOpeningReused() const { return m_reused; }
    // Lets the next opening read its rows afresh.
    void forgetRows();

private:
    // What the kept rows were read under; the same again means they still hold.
    struct RowsKey
    {
        const DbConnection *connection = nullptr;
        quint64 openSerial = 0;
        QString sql;
        QVariantList params;
        QString searchField;
        QString listField;
        int searchMode = 0;
        QStringList sourceTables;
        QList<qint64> counts;
        bool operator==(const RowsKey &o) const = default;
    };

    DbConnection *m_connection = nullptr;
    int m_fontSize = 0;
    QString m_caption;
    int m_listHeight = 0;
    int m_listWidth = 0;
    QString m_sql;
    QVariantList m_params;
    QList<PickListModel::Column> m_columns;
    QString m_keyField;
    QString m_searchField;
    QString m_listField;
    int m_searchMode = PickListRows::Anywhere;
    QVariant m_returnValue;
    PickListRows m_rows;
    QStringList m_sourceTables;
    RowsKey m_rowsKey;
    bool m_rowsKept = false;
    bool m_reused = false;
    std::unique_ptr<PickListWindow> m_owned;
    QPointer<PickListWindow> m_window;
};
