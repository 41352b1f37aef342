// The windows' layout at the screen's density (CTest runs this test at the
// offscreen screen's 96 dpi and again on screens of other densities, each
// named by LAYOUT_TEST_DPI): no control covers the frame lines or the title
// of the group box or panel it sits in, or another control beside it; and no
// caption is clipped.

#include "tests/window/window_fixture.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QTest>

#include <memory>

namespace {

// Fainter than this is a tint a style may give a group box's inside, not a
// line or text.
constexpr int kFaint = 32;  // alpha, of 255

// The controls the windows place: named, unlike Qt's own parts of them.
QList<QWidget*> Controls(const QWidget* parent)
{
    QList<QWidget*> controls;
    for (QWidget* w : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_")) && !w->isWindow())
            controls << w;
    }
    return controls;
}

// What QGroupBox hands its style when it paints itself.
QStyleOptionGroupBox GroupBoxOption(const QGroupBox* box)
{
    QStyleOptionGroupBox option;
    option.initFrom(box);
    option.text = box->title();
    option.textAlignment = box->alignment();
    option.lineWidth = 1;
    option.midLineWidth = 0;
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    return option;
}

QString Where(const QWidget* w, const QRect& r)
{
    return QStringLiteral("%1 (%2, %3, %4 x %5)")
        .arg(w->objectName())
        .arg(r.x())
        .arg(r.y())
        .arg(r.width())
        .arg(r.height());
}

}  // namespace

class TestLayout : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<test::TWindows> windows_;

    QList<QWidget*> Windows() const { return {&windows_->main, &windows_->help}; }

private slots:
    void initTestCase()
    {
        bool given = false;
        const int dpi = qEnvironmentVariableIntValue("LAYOUT_TEST_DPI", &given);
        if (given)
            QCOMPARE(QGuiApplication::primaryScreen()->logicalDotsPerInch(), qreal(dpi));
        qInfo("%g dpi", QGuiApplication::primaryScreen()->logicalDotsPerInch());
        windows_ = std::make_unique<test::TWindows>('.');
        for (QWidget* window : Windows()) {
            window->show();
            QVERIFY(QTest::qWaitForWindowExposed(window));
        }
    }

    void cleanupTestCase() { windows_.reset(); }

    // Clear of what the group box or panel they sit in paints itself: its
    // frame lines and its title, wherever the style draws them.
    void controlsStayClearOfTheirFrames()
    {
        QStringList crossing;
        for (QWidget* window : Windows()) {
            QList<QWidget*> boxes = window->findChildren<QWidget*>();
            boxes << window;
            for (QWidget* box : boxes) {
                const QList<QWidget*> controls = Controls(box);
                if (controls.isEmpty())
                    continue;
                QImage painted(box->size(), QImage::Format_ARGB32_Premultiplied);
                painted.fill(Qt::transparent);
                box->render(&painted, QPoint(), QRegion(), {});  // itself alone: no background, no children
                for (const QWidget* control : controls) {
                    const QRect r = control->geometry().intersected(painted.rect());
                    int covered = 0;
                    QPoint first;
                    for (int y = r.top(); y <= r.bottom(); ++y)
                        for (int x = r.left(); x <= r.right(); ++x)
                            if (qAlpha(painted.pixel(x, y)) > kFaint && covered++ == 0)
                                first = QPoint(x, y);
                    if (covered > 0 || r != control->geometry())
                        crossing << QStringLiteral("%1 covers %2 pixels of %3's frame or title, first at (%4, %5)")
                                        .arg(Where(control, control->geometry()))
                                        .arg(covered)
                                        .arg(box->objectName())
                                        .arg(first.x())
                                        .arg(first.y());
                }
            }
        }
        QVERIFY2(crossing.isEmpty(), qPrintable(crossing.join("\n")));
    }

    void controlsDoNotOverlap()
    {
        QStringList overlapping;
        for (QWidget* window : Windows()) {
            QList<QWidget*> parents = window->findChildren<QWidget*>();
            parents << window;
            for (const QWidget* parent : parents) {
                const QList<QWidget*> controls = Controls(parent);
                for (int i = 0; i < controls.size(); ++i)
                    for (int j = i + 1; j < controls.size(); ++j)
                        if (controls[i]->geometry().intersects(controls[j]->geometry()))
                            overlapping << Where(controls[i], controls[i]->geometry()) + " and " +
                                               Where(controls[j], controls[j]->geometry());
            }
        }
        QVERIFY2(overlapping.isEmpty(), qPrintable(overlapping.join("\n")));
    }

    void captionsAreNotClipped()
    {
        QStringList clipped;
        for (QWidget* window : Windows()) {
            for (const QWidget* control : test::ClippedCaptions(window))
                clipped << Where(control, control->geometry());
            for (const QGroupBox* group : window->findChildren<QGroupBox*>()) {
                const QStyleOptionGroupBox option = GroupBoxOption(group);
                const QRect title =
                    group->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, group);
                if (group->fontMetrics().horizontalAdvance(group->title()) > title.width() ||
                    !group->rect().contains(title))
                    clipped << Where(group, title);
            }
        }
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join("\n")));
    }
};

int main(int argc, char** argv)
{
    return test::RunWindowTests<TestLayout>(argc, argv);
}

#include "layout_test.moc"
