// The stop boxes, the error-kind dialog and the application's error box,
// draw their text in the font Windows gives message boxes (the message font
// of its non-client metrics, which its own message boxes use), not in the
// windows' design font.

#include "ui/application.h"
#include "tests/window/dialog_probe.h"
#include "ui/stop_message.h"

#include <windows.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <cmath>

class TestMessageFont : public QObject {
    Q_OBJECT

private slots:
    void stopBoxesInTheMessageFont_data()
    {
        QTest::addColumn<bool>("errorKind");
        QTest::newRow("the error-kind dialog") << true;
        QTest::newRow("the application's error box") << false;
    }

    void stopBoxesInTheMessageFont()
    {
        QFETCH(bool, errorKind);
        NONCLIENTMETRICSW metrics{};
        metrics.cbSize = sizeof metrics;
        QVERIFY(SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0));
        const QString family = QString::fromWCharArray(metrics.lfMessageFont.lfFaceName);
        constexpr double kPointsPerPixelAt96Dpi = 72.0 / 96.0;  // the metrics' density
        const double points = std::abs(metrics.lfMessageFont.lfHeight) * kPointsPerPixelAt96Dpi;

        QFont font;
        test::TModalProbe probe([&font](QWidget* box) {
            font = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))->font();
            box->findChild<QPushButton*>()->click();
        });
        if (errorKind)
            ui::ShowErrorKindMessage(nullptr, QStringLiteral("请输入风量！"));
        else
            ui::ShowStopMessage(nullptr, QStringLiteral("Ductcalc"), QStringLiteral("'abc' is not a valid floating point value."));
        QVERIFY(probe.fired());
        QCOMPARE(font.family(), family);
        QVERIFY2(std::abs(font.pointSizeF() - points) < 1.0,
                 qPrintable(QString("%1 pt, the message font %2 pt").arg(font.pointSizeF()).arg(points)));
    }
};

int main(int argc, char** argv)
{
    TApplication app(argc, argv);
    TestMessageFont test;
    return QTest::qExec(&test, argc, argv);
}

#include "message_font_test.moc"
