// Both windows draw every control in the window's font, the Song face that
// 宋体 resolves to on this machine: each control and every widget Qt makes
// inside one (a combo box's edit and list, a memo's viewport), read from the
// face the font engine matched; and the main window's edits, read from the
// pixels they draw, which are those of their text painted in that font.

#include "tests/window/window_fixture.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QTest>

#include <algorithm>
#include <memory>

namespace {

using duct::design::TControl;
using duct::design::TControlKind;
using ui::Text;

const duct::design::TWindowDesign& kMain = duct::design::MainWindow();

// The widgets that draw a control's text: the control and those Qt makes
// in it, which the description does not name (a combo box's edit and list,
// the list made when first asked for; a memo's viewport).
QList<QWidget*> DrawingWidgets(QWidget* control, const duct::design::TWindowDesign& design)
{
    const auto named = [&design](const QWidget* w) {
        return duct::design::FindControl(design, w->objectName().toStdString()) != nullptr;
    };
    if (auto* combo = qobject_cast<QComboBox*>(control))
        combo->view();
    QList<QWidget*> widgets{control};
    for (QWidget* part : control->findChildren<QWidget*>()) {
        const QWidget* owner = part;
        while (owner && !named(owner))
            owner = owner->parentWidget();
        if (owner == control)
            widgets << part;
    }
    return widgets;
}

QString FaceOf(const QFont& font)
{
    const QFontInfo face(font);
    return QStringLiteral("%1 %2 px").arg(face.family()).arg(face.pixelSize());
}

// The smallest rectangle that holds every pixel where `a` and `b` differ.
QRect Difference(const QImage& a, const QImage& b)
{
    QRect bounds;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

int DarkestGrey(const QImage& image)
{
    int darkest = 255;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            darkest = std::min(darkest, qGray(image.pixel(x, y)));
    return darkest;
}

// What `edit` draws of `text`: the edit drawn showing it, cut to where that
// differs from the edit drawn empty.
QImage DrawnText(QLineEdit* edit, const QString& text)
{
    const auto draw = [edit] {
        QImage image(edit->size(), QImage::Format_RGB32);
        image.fill(edit->palette().color(QPalette::Base));
        edit->render(&image);
        return image;
    };
    const QString shown = edit->text();
    edit->setText(QString());
    const QImage empty = draw();
    edit->setText(text);
    const QImage drawn = draw();
    edit->setText(shown);
    return drawn.copy(Difference(drawn, empty));
}

// `text` painted in `font` in an edit's colours, cut to its ink.
QImage PaintedText(const QString& text, const QFont& font, const QPalette& colours)
{
    constexpr int kMargin = 4;  // pixels around the text
    const QFontMetrics metrics(font);
    const QColor base = colours.color(QPalette::Base);
    QImage background(metrics.horizontalAdvance(text) + 2 * kMargin, metrics.height() + 2 * kMargin,
                      QImage::Format_RGB32);
    background.fill(base);
    QImage painted = background;
    QPainter painter(&painted);
    painter.setFont(font);
    painter.setPen(colours.color(QPalette::Text));
    painter.drawText(QPoint(kMargin, kMargin + metrics.ascent()), text);
    painter.end();
    return painted.copy(Difference(painted, background));
}

}  // namespace

class TestWindowFont : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<test::TWindows> windows_;

private slots:
    void init()
    {
        windows_ = std::make_unique<test::TWindows>('.');
        windows_->main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&windows_->main));
    }

    void cleanup() { windows_.reset(); }

    void everyControlInTheWindowFont_data()
    {
        QTest::addColumn<bool>("help");
        QTest::newRow("main window") << false;
        QTest::newRow("help window") << true;
    }

    void everyControlInTheWindowFont()
    {
        QFETCH(bool, help);
        QWidget* window = help ? static_cast<QWidget*>(&windows_->help) : &windows_->main;
        const duct::design::TWindowDesign& design = help ? duct::design::HelpWindow() : kMain;
        // 宋体 itself (Windows' SimSun), or the face it is mapped to.
        const QString family = QFontInfo(window->font()).family();
        const QString song = Text(duct::design::kDesignFontFamily);
        QVERIFY2(QStringList({song, QStringLiteral("SimSun")}).contains(family, Qt::CaseInsensitive) ||
                     QFont::substitutes(song).contains(family, Qt::CaseInsensitive),
                 qPrintable(family));
        const QString face = FaceOf(window->font());
        QStringList others;
        for (const TControl& control : design.controls) {
            QWidget* w = window->findChild<QWidget*>(Text(control.name));
            QVERIFY2(w, control.name.data());
            for (const QWidget* part : DrawingWidgets(w, design))
                if (FaceOf(part->font()) != face)
                    others << (part == w ? w->objectName()
                                         : w->objectName() + QStringLiteral("'s ") + part->metaObject()->className()) +
                                  QStringLiteral(": ") + FaceOf(part->font());
        }
        QVERIFY2(others.isEmpty(), qPrintable(face + QStringLiteral(" but ") + others.join(QStringLiteral("; "))));
    }

    // The size boxes' own figures in every edit of the main window, as they
    // show them: drawn as the window's font paints them, as dark.
    void editsDrawTheirTextInTheWindowFont()
    {
        TForm_Duct& window = windows_->main;
        QStringList texts;
        for (const TControl& control : kMain.controls)
            if (control.kind == TControlKind::Combo)
                texts << Text(control.text);
        texts.removeDuplicates();
        QStringList others;
        for (const TControl& control : kMain.controls) {
            QWidget* w = window.findChild<QWidget*>(Text(control.name));
            auto* combo = qobject_cast<QComboBox*>(w);
            QLineEdit* edit = combo ? combo->lineEdit() : qobject_cast<QLineEdit*>(w);
            if (!edit)
                continue;
            for (const QString& text : texts) {
                const QImage drawn = DrawnText(edit, text);
                const QImage painted = PaintedText(text, window.font(), edit->palette());
                if (drawn != painted)
                    others << QStringLiteral("%1 \"%2\": %3x%4, darkest grey %5 (the window's font: %6x%7, %8)")
                                  .arg(w->objectName(), text)
                                  .arg(drawn.width())
                                  .arg(drawn.height())
                                  .arg(DarkestGrey(drawn))
                                  .arg(painted.width())
                                  .arg(painted.height())
                                  .arg(DarkestGrey(painted));
            }
        }
        QVERIFY2(others.isEmpty(), qPrintable(others.join(QStringLiteral("; "))));
    }
};

int main(int argc, char** argv)
{
    return test::RunWindowTests<TestWindowFont>(argc, argv);
}

#include "window_font_test.moc"
