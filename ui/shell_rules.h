#pragma once

// The desktop's own rules: the application title, the decimal separator.
// (The title's rule and the error box's text are the description's:
// application_title.h, shown.h.)

#include <QString>

class QLocale;

namespace ui {

// The application title from the executable's path, by the description's
// rule over its file name: "/opt/bin/DuctCalc.bin" -> "Ductcalc".
QString ApplicationTitle(const QString& executablePath);

// The locale's decimal separator as the core takes it; a full stop when the
// locale's is not a single character duct::IsUsableDecimalSeparator accepts.
char DecimalSeparator(const QLocale& locale);

}  // namespace ui
