#pragma once

// The application's own rules for what it shows: the error box's text, the
// application title, the decimal separator.

#include <QString>

class QLocale;

namespace ui {

// The text the application error box shows: the message with "." appended
// when its last character sorts after ".": "Floating point overflow" ->
// "Floating point overflow."; "" and "Done." stay as they are.
QString ErrorBoxText(const QString& message);

// The application title from the executable's path: its file name cut at the
// first ".", every character after the first in lower case:
// "/opt/bin/DuctCalc.bin" -> "Ductcalc".
QString ApplicationTitle(const QString& executablePath);

// The locale's decimal separator as the core takes it; a full stop when the
// locale's is not a single character duct::IsUsableDecimalSeparator accepts.
char DecimalSeparator(const QLocale& locale);

}  // namespace ui
