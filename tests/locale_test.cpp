// The windows under a Chinese locale (CTest runs this test with
// LC_ALL=zh_CN.UTF-8): what Qt itself shows in them, the edits' context menu
// here, is in Chinese too.

#include "window_test_main.h"

#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include <memory>

class TestLocale : public QObject {
    Q_OBJECT

private slots:
    void editMenuInTheUsersLanguage_data()
    {
        QTest::addColumn<int>("action");
        QTest::addColumn<QString>("text");
        QTest::newRow("&Undo -> 撤消(&U)") << 0 << "撤消(&U)";
        QTest::newRow("&Copy -> 复制(&C)") << 4 << "复制(&C)";
        QTest::newRow("&Paste -> 粘贴(&P)") << 5 << "粘贴(&P)";
        QTest::newRow("Select All -> 全选") << 8 << "全选";
    }

    void editMenuInTheUsersLanguage()
    {
        QFETCH(int, action);
        QFETCH(QString, text);
        QCOMPARE(QLocale::system().name(), QString("zh_CN"));
        test::TWindows windows('.');
        const std::unique_ptr<QMenu> menu(windows.main.findChild<QLineEdit*>("Edit_InG")->createStandardContextMenu());
        QVERIFY(action < menu->actions().size());
        QCOMPARE(menu->actions().at(action)->text().section(QLatin1Char('\t'), 0, 0), text);  // without its keys
    }
};

int main(int argc, char** argv)
{
    return test::RunWindowTests<TestLocale>(argc, argv);
}

#include "locale_test.moc"
