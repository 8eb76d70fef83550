#pragma once
// A typed text as the party and employee editors store it: without the
// blanks around it, and with its line breaks either dropped or turned into
// one blank each (which of the two is each editor's own rule per column).
//
//   "  AHMED\r\nTRADERS "  ->  "AHMEDTRADERS"   (dropped)
//                          ->  "AHMED TRADERS"  (as blanks)

#include <QString>

namespace StoredText {

QString withoutBreaks(const QString &typed);
QString breaksAsBlanks(const QString &typed);

} // namespace StoredText
