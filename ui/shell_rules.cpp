#include "shell_rules.h"

#include "number_text.h"

#include <QFileInfo>
#include <QLocale>

namespace ui {

QString ApplicationTitle(const QString& executablePath)
{
    const QString name = QFileInfo(executablePath).baseName();  // up to the first "."
    return name.left(1) + name.mid(1).toLower();
}

char DecimalSeparator(const QLocale& locale)
{
    const QString point = locale.decimalPoint();
    const char c = point.size() == 1 ? point.at(0).toLatin1() : '\0';
    return duct::IsUsableDecimalSeparator(c) ? c : '.';
}

}  // namespace ui
