#pragma once
// Why a save or a delete cannot go on, in the words the operator reads. The
// logic of every entry screen returns it; the window shows it once the
// transaction is over, and then moves the focus.

#include <QString>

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
