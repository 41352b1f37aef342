// Qt's own texts in the windows follow the user's language on Windows too.
// Run from a package's folder, beside DuctCalc.exe and the translations/
// folder the package ships, under the locale it is named (Wine takes it
// from LC_ALL): an edit's context menu reads as Qt's translation has it.
// Usage: context_menu_test LOCALE   (zh_CN, zh_TW, de_DE or en_US)

#include "ui/application.h"

#include <QLineEdit>
#include <QLocale>
#include <QMenu>

#include <cstdio>
#include <memory>

namespace {

struct TMenuTexts {
    const char* locale;
    const char* undo;
    const char* copy;
    const char* selectAll;
};

const TMenuTexts kMenus[] = {
    {"zh_CN", "撤消(&U)", "复制(&C)", "全选"},
    {"zh_TW", "復原(&U)", "複製(&C)", "全部選擇"},
    {"de_DE", "&Rückgängig", "&Kopieren", "Alles auswählen"},
    {"en_US", "&Undo", "&Copy", "Select All"},
};

// Where the entries stand in the menu, separators counted.
constexpr int kUndoEntry = 0;
constexpr int kCopyEntry = 4;
constexpr int kSelectAllEntry = 8;

}  // namespace

int main(int argc, char** argv)
{
    TApplication app(argc, argv);  // which loads Qt's translations as the program does
    const QString locale = QCoreApplication::arguments().value(1);
    const TMenuTexts* expected = nullptr;
    for (const TMenuTexts& row : kMenus)
        expected = locale == QLatin1String(row.locale) ? &row : expected;
    if (!expected) {
        std::fprintf(stderr, "usage: context_menu_test zh_CN|zh_TW|de_DE|en_US\n");
        return 2;
    }
    if (QLocale::system().name() != locale) {
        std::printf("FAIL: the system's locale is %s, not %s\n", qPrintable(QLocale::system().name()),
                    qPrintable(locale));
        return 1;
    }
    QLineEdit edit;
    const std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    const auto entry = [&menu](int i) {
        return i < menu->actions().size() ? menu->actions().at(i)->text().section(QLatin1Char('\t'), 0, 0)
                                          : QString();  // without its keys
    };
    int failures = 0;
    for (const auto& [index, text] : {std::pair{kUndoEntry, expected->undo}, std::pair{kCopyEntry, expected->copy},
                                      std::pair{kSelectAllEntry, expected->selectAll}}) {
        const bool ok = entry(index) == QString::fromUtf8(text);
        std::printf("%s: entry %d reads '%s', expected '%s'\n", ok ? "PASS" : "FAIL", index,
                    entry(index).toUtf8().constData(), text);
        failures += ok ? 0 : 1;
    }
    return failures == 0 ? 0 : 1;
}
