#pragma once
// The criteria line a report prints under its title: the window's start text,
// each chosen criterion by its label, then the dates, joined by ", ":
//
//   "Cash Book Report, Session : 2010-2011, B-Unit : Main,  From :01-Jul-2010 To 31-Jul-2010"
//   " As on Date : 15-Aug-2010"          (nothing chosen, From equal to To)
//
// The date part begins with a blank, so it stands two blanks after a comma.

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>

namespace CriteriaCaption {

// (label, shown text) of every chosen criterion, in the window's order.
using Named = QList<QPair<QString, QString>>;

// `oneDate` names the day when From equals To; a window without dates
// (`withDates` false) prints no date part.
QString build(const QString &startText, const Named &chosen, const QDate &from, const QDate &to,
              const QString &oneDate = QStringLiteral(" As on Date : "), bool withDates = true);

} // namespace CriteriaCaption
