// The desktop's own rules, and the design's scale: plain functions, with no
// window.

#include "ui/screen_scale.h"
#include "ui/shell_rules.h"

#include <QLocale>
#include <QRect>
#include <QTest>

// Data-driven Qt Test cases check that ui::ApplicationTitle turns an executable path into a title
// and that ui::DecimalSeparator picks one char per locale, while TestDesign checks
// ui::TScreenScale against fixed numbers; main runs both test objects.
class TestShellRules : public QObject {
    Q_OBJECT

private slots:
    void applicationTitle_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("title");
        // The rule itself is the description's (design_test.cpp): these
        // check that it gets the executable's file name, whole and intact.
        QTest::newRow("/usr/bin/DuctCalc -> Ductcalc") << "/usr/bin/DuctCalc" << "Ductcalc";
        // Only the last path component counts and its extension is dropped, so the dot in "duct.d"
        // must not cut the name.
        QTest::newRow("a folder with a dot -> the file's name") << "/opt/duct.d/DuctCalc.bin" << "Ductcalc";
        // The first letter keeps its case and the rest are lowered, so À stays and É becomes é.
        QTest::newRow("non-ASCII, there and back as UTF-8") << QStringLiteral("/x/ÀÉ风管.exe") << QStringLiteral("Àé风管");
    }

    void applicationTitle()
    {
        QFETCH(QString, path);
        QFETCH(QString, title);
        QCOMPARE(ui::ApplicationTitle(path), title);
    }

    void decimalSeparator_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<char>("separator");
        QTest::newRow("C -> .") << "C" << '.';
        QTest::newRow("zh_CN -> .") << "zh_CN" << '.';
        QTest::newRow("de_DE -> ,") << "de_DE" << ',';
        // Expects '.' here, not the locale's own Arabic decimal sign.
        QTest::newRow("ar_EG (Arabic decimal sign) -> .") << "ar_EG" << '.';
    }

    void decimalSeparator()
    {
        QFETCH(QString, locale);
        QFETCH(char, separator);
        QCOMPARE(ui::DecimalSeparator(QLocale(locale)), separator);
    }
};

class TestDesign : public QObject {
    Q_OBJECT

private slots:
    void designScale()
    {
        // These fit a factor of dpi/120 rounded to nearest: 343*0.8 is 274.4, giving 274; at 192
        // dpi, 8*1.6 is 12.8, giving 13.
        QCOMPARE(ui::TScreenScale(96)(760), 608);
        QCOMPARE(ui::TScreenScale(96)(343), 274);
        QCOMPARE(ui::TScreenScale(192)(QRect(8, 8, 745, 329)), QRect(13, 13, 1192, 526));
    }
};


int main(int argc, char** argv)
{
    TestShellRules rules;
    TestDesign design;
    // The bitwise | runs both objects even when the first fails, and the exit code is nonzero if
    // either reports failures.
    return QTest::qExec(&rules, argc, argv) | QTest::qExec(&design, argc, argv);
}

#include "shell_rules_test.moc"
