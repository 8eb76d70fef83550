#pragma once
// What the operator has typed or chosen for one row of a master table, and
// why the books refuse it. An entry holds one value per input, by the
// input's control name:
//
//   txt_Title   "Tea"           text boxes, Urdu boxes, numbers and codes as typed
//   Cbo_Type    1               a fixed list: the position chosen
//   dbc_Region  7               a data-bound list: the key chosen, null for no choice
//   dtp_DateTo  2026-12-31      a date, a null QDate when the box is empty
//   chk_...     true            a tick box

#include <QDate>
#include <QMap>
#include <QString>
#include <QVariant>

struct MasterDataEntry
{
    QMap<QString, QVariant> values;

    QVariant value(const QString &control) const { return values.value(control); }
    QString text(const QString &control) const
    {
        const QVariant v = values.value(control);
        return v.isNull() ? QString() : v.toString();
    }
    bool ticked(const QString &control) const { return values.value(control).toBool(); }
    bool has(const QString &control) const { return values.contains(control); }
    void set(const QString &control, const QVariant &value) { values.insert(control, value); }
};

// Why a save or a delete cannot go on, in the words the operator reads. The
// window shows it once the transaction is over, and then moves the focus.
struct Refusal
{
    enum class Icon { Information, Critical, Question };

    Refusal() = default;
    Refusal(QString text_, QString caption_, Icon icon_ = Icon::Information, QString focus_ = {}, QString askedAs_ = {})
        : text(std::move(text_)), caption(std::move(caption_)), icon(icon_), focus(std::move(focus_)),
          askedAs(std::move(askedAs_))
    {
    }

    QString text;
    QString caption;        // empty: the program's title
    Icon icon = Icon::Information;
    QString focus;          // the control that takes the focus afterwards; empty: none
    // Not a refusal but a question the save cannot answer by itself (the
    // party's account number is in the chart already: link the party to
    // that account?). Yes saves again with this value of the entry ticked;
    // No leaves the entry open with what was typed. Empty: a refusal.
    QString askedAs;

    bool isQuestion() const { return !askedAs.isEmpty(); }
};

// One row a data-bound list offers.
struct LookupRow
{
    QVariant key;
    QString title;
};
