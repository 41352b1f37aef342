#pragma once

// The window tests' fixture: the two windows as the program makes them, the
// result fields' edits, the rule for a clipped caption, and the entry point,
// which makes the application object the program itself uses and runs each
// Qt Test class in turn.

#include "ui/application.h"
#include "calc/calculation.h"
#include "ui/form_duct.h"
#include "ui/form_help1.h"
#include "ui/screen_scale.h"
#include "design/shown.h"

#include <QAbstractButton>
#include <QLabel>
#include <QList>
#include <QPushButton>
#include <QStringList>
#include <QTest>

namespace test {

inline TApplication& App() { return *qobject_cast<TApplication*>(qApp); }

// The help window, then the main window that shows it, with the
// application's title for its error box: as main() makes them.
struct TWindows {
    explicit TWindows(char decimalSeparator) : main(decimalSeparator, App().title(), help) {}

    TForm_help1 help;
    TForm_Duct main;
};

// The result edits' names in writing order, as the description has them.
inline QStringList ResultEditNames()
{
    QStringList names;
    for (const duct::TResultField field : duct::kResultFields)
        names << ui::Text(duct::design::ResultControl(field));
    return names;
}

// The labels, check boxes, radio buttons and push buttons below `window`
// whose caption does not fit them: a label's text is wider than the label;
// a check box or radio button paints more than its width; a push button's
// text comes nearer than 4 pixels to either side (its size hint has a
// style minimum, so it is no guide).
inline QList<QWidget*> ClippedCaptions(const QWidget* window)
{
    constexpr int kPushButtonMargins = 8;  // pixels, both sides together
    QList<QWidget*> clipped;
    for (QLabel* label : window->findChildren<QLabel*>())
        if (label->fontMetrics().horizontalAdvance(label->text()) > label->width())
            clipped << label;
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        const int needed = qobject_cast<const QPushButton*>(button)
                               ? button->fontMetrics().horizontalAdvance(button->text()) + kPushButtonMargins
                               : button->sizeHint().width();
        if (needed > button->width())
            clipped << button;
    }
    return clipped;
}

template <class Test>
int RunTest(int argc, char** argv)
{
    Test t;
    return QTest::qExec(&t, argc, argv);
}

template <class... Tests>
int RunWindowTests(int argc, char** argv)
{
    TApplication app(argc, argv);
    int status = 0;
    ((status |= RunTest<Tests>(argc, argv)), ...);  // in order
    return status;
}

}  // namespace test
