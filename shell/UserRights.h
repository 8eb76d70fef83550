#pragma once
// What a user may do in a window. Every item of the main menu is a rights
// object; each user holds one letter per object, and a window asks with its
// command's key for the user's rights text, then enables New ("ADD NEW"),
// Edit ("EDIT"), Delete ("DELETE") and Print ("PRINT") by the words in it.
//
//   GetRightsString("mnuAccCPV", 7)  -> "ALLOWED, ADD NEW, PRINT"  (letter H)
//   GetRightsString("noSuchKey", 7)  -> "NOTHING"
//
// Nothing is cached: a change of rights applies at the next opening of a window.

#include <QString>

// The rights text of one letter (case ignored); "NOTHING" for N, for any
// other character and for none.
QString RightsLetterText(const QString &letter);

// The rights text of a user for the rights object of the menu key (compared
// without regard to case, blanks kept). A key that names no object answers
// "NOTHING", as does a user without letters. Only the first 500 positions
// of a rights text count.
QString GetRightsString(const QString &menuKey, int employeeCode);
