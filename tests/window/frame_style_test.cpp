// The windows' frames as Windows draws them (run under Wine, on Qt's windows
// platform): fixed dialog frames, which the user cannot drag to another
// size, with neither a minimise nor a maximise box; the close box only.

#include "tests/window/window_fixture.h"

#include <QTest>

#include <windows.h>

namespace {

LONG_PTR Style(QWidget& window) { return GetWindowLongPtrW(reinterpret_cast<HWND>(window.winId()), GWL_STYLE); }

}  // namespace

class TestFrameStyle : public QObject {
    Q_OBJECT

private slots:
    void fixedDialogFrames_data()
    {
        QTest::addColumn<bool>("help");
        QTest::newRow("Form_Duct -> fixed frame, close box only") << false;
        QTest::newRow("Form_help1 -> fixed frame, close box only") << true;
    }

    void fixedDialogFrames()
    {
        QFETCH(bool, help);
        test::TWindows windows('.');
        QWidget& window = help ? static_cast<QWidget&>(windows.help) : windows.main;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const LONG_PTR style = Style(window);
        QVERIFY2(!(style & WS_THICKFRAME), "a frame the user can resize");
        QVERIFY2(!(style & WS_MAXIMIZEBOX), "a maximise box");
        QVERIFY2(!(style & WS_MINIMIZEBOX), "a minimise box");
        QVERIFY2(style & WS_SYSMENU, "no close box");
        QVERIFY2((style & WS_CAPTION) == WS_CAPTION, "no title bar");
    }
};

int main(int argc, char** argv)
{
    return test::RunWindowTests<TestFrameStyle>(argc, argv);
}

#include "frame_style_test.moc"
