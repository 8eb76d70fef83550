#pragma once
// The settings record as the settings editor sees it: the 58 columns of
// gen_AppConfig that it shows and saves, each of one of seven kinds, and the
// save that writes them back.
//
//   kind            stored as          an empty box is stored as
//   style text      text               the empty text
//   list position   whole number       -1 (no entry chosen)
//   margin          number             0
//   free text       text               NULL (DefaultArmyNo/1: '' on update)
//   option          1 or 0             0
//   key             a row key          NULL
//   account number  an Accounts no.    NULL
//
// A save writes only the settings the user changed since the window read the
// record, so a value the window could not show (a cash party discontinued
// since) is never erased by an unrelated change; and it refuses to overwrite
// quietly a record that another workstation saved in the meantime.

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

class DbConnection;

namespace SettingsStore {

enum class Kind { StyleText, ListPosition, Margin, FreeText, Option, Key, AccountNumber };

struct Column
{
    QString column;    // gen_AppConfig column and the settings value of the same name
    QString control;   // the editor's control
    Kind kind;
    QString label;     // account rows: the row's caption, for messages
};

// The 58 columns in the order the save names them.
const QList<Column> &columns();
const Column *find(const QString &column);
// An account setting that vouchers post to: it must name a Detail account.
bool postsLines(const Column &c);

// What the table holds: `exists` is false when it has no row; `values` are
// the first row's columns (a NULL column is a null QVariant).
struct Stored
{
    bool exists = false;
    QHash<QString, QVariant> values;
};
Stored read(DbConnection &db);

// A value of the control's kind, as its save rule stores it.
QVariant savedValue(Kind kind, const QVariant &controlValue);
// Two stored values are the same setting (numbers compare as numbers).
bool sameValue(const QVariant &a, const QVariant &b);

struct Outcome
{
    enum class Status { Saved, NothingToSave, Refused, ChangedElsewhere };
    Status status = Status::Saved;
    QString message;   // for Refused: what the user must put right
    QString control;   // for Refused: where the focus goes
};

// Saves the settings whose value differs from `baseline` (what the controls
// gave right after the record was read). `asRead` is the record as the window
// read it: when the stored record differs from it, nothing is written and
// the outcome is ChangedElsewhere, unless `overwrite` is set. An account
// number that names no account refuses the save, and so does a General
// account where vouchers post (postsLines). One statement, one
// transaction; a database error is thrown (DbError) and writes nothing.
Outcome SaveSettings(DbConnection &db, const Stored &asRead, const QHash<QString, QVariant> &values,
                     const QHash<QString, QVariant> &baseline, bool overwrite = false);

} // namespace SettingsStore
