#pragma once

// The desktop's own rules: the application title, the decimal separator.
// (The error box's text is the description's: shown.h.)

#include <QString>

class QLocale;

namespace ui {

// The application title from the executable's path: its file name cut at the
// first ".", every character after the first in lower case:
// "/opt/bin/DuctCalc.bin" -> "Ductcalc".
QString ApplicationTitle(const QString& executablePath);

// The locale's decimal separator as the core takes it; a full stop when the
// locale's is not a single character duct::IsUsableDecimalSeparator accepts.
char DecimalSeparator(const QLocale& locale);

}  // namespace ui
