#pragma once
// EAN-13, the bar code printed on every product's sticker and read back by
// the counter's scanner. A product's code becomes a 13-digit number (12 digits,
// zero-filled on the left, and the check digit) and is drawn as the standard
// symbol of 95 one-pixel modules with its digits beneath.
//
//   "123"            -> "0000000001236"
//   "400638133393"   -> "4006381333931"
//   "4006381333931"  -> "4006381333931"   (a whole EAN-13 with a sound check digit)
//   "4006381333932"  -> refused "Invalid number"
//
// The last drawn symbol is also kept as a picture file, "barcode.jpg" (a
// Windows bitmap whatever the name says), which the sticker sheets of a
// continuous roll take their picture from.

#include <QImage>
#include <QString>

class Ean13
{
public:
    // The message a refused code is answered with.
    static const QString InvalidNumber;   // "Invalid number"

    // The 13-digit EAN text of a code, or an empty text when the code is no
    // number, is negative, has more than 13 digits, or has 13 digits whose
    // last is not the check digit of the first twelve.
    static QString MakeEAN13(const QString &code);
    // The same, drawing the symbol and writing the picture file; an empty
    // result draws nothing and leaves the file as it was. *picture may be null.
    static QString MakeEAN13(const QString &code, QImage *picture, QString *fileError = nullptr);

    // The check digit of the first twelve digits of a text of digits.
    static int checkDigit(const QString &twelveDigits);
    // The 95 modules of a 13-digit text, as '1' (bar) and '0' (space).
    static QString modules(const QString &thirteenDigits);
    // The symbol with its digits, 1995 by 650 twips at the screen's 15 twips a pixel.
    static QImage DrawEAN13(const QString &thirteenDigits);

    // Where the picture file is kept: the user's data folder, which a normal
    // install can write (the program folder cannot be).
    static QString pictureFile();
    // Writes the picture as a bitmap into pictureFile(); false with the reason when it cannot.
    static bool savePicture(const QImage &picture, QString *error = nullptr);
};
