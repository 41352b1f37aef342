/*
 * Applies the description's title rule and the core's separator check to Qt's types: a path's file
 * name and a locale's decimal point.
 */
#include "ui/shell_rules.h"

#include "design/application_title.h"
#include "calc/number_text.h"

#include <QFileInfo>
#include <QLocale>

namespace ui {

QString ApplicationTitle(const QString& executablePath)
{
    // Qt's standard strings are UTF-8.
    return QString::fromStdString(duct::design::ApplicationTitle(QFileInfo(executablePath).fileName().toStdString()));
}

char DecimalSeparator(const QLocale& locale)
{
    const QString point = locale.decimalPoint();
    // A point longer than one character reaches the check as the null character.
    const char c = point.size() == 1 ? point.at(0).toLatin1() : '\0';
    return duct::IsUsableDecimalSeparator(c) ? c : '.';
}

}  // namespace ui
