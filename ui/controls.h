#pragma once

// The controls as the windows use them, where Qt's differ from the
// platform's native ones.

#include <QComboBox>
#include <QPushButton>

#include <vector>

class QLineEdit;
class QRadioButton;

namespace ui {

// A push button that Enter and Return click while it has the focus, as Space
// does. It is never a default button.
class TPushButton : public QPushButton {
    Q_OBJECT

public:
    TPushButton(const QString& caption, QWidget* parent);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

// Makes an edit take text as the platform's native single-line edit does:
// - a text of any length (Qt cuts what is typed or pasted at 32767
//   characters unless told otherwise);
// - of a paste or drop of several lines, what comes before the first line
//   break (CR or LF): "1000\r\n", as a spreadsheet cell is copied, gives
//   "1000", and "34\n56" pasted into "1|2" gives "1342". Blanks and every
//   other character are kept.
void MakeSingleLineEdit(QLineEdit* edit);

// An editable combo box that takes wheel steps only while it has the focus,
// and is not given the focus by the wheel: rolling the wheel over the window
// on the way to another control must not change a value nobody touched.
// Without the focus the wheel goes on to the parent. Its edit is a
// single-line edit as the others are (MakeSingleLineEdit). While its list is
// closed, no item of the list is current, so that a screen reader reports
// none of them as focused.
class TComboBox : public QComboBox {
    Q_OBJECT

public:
    explicit TComboBox(QWidget* parent);

    void hidePopup() override;

protected:
    void wheelEvent(QWheelEvent* event) override;
};

// Keeps the checked one of a group of radio buttons (the children of one
// parent) as the group's only tab stop.
void KeepCheckedRadioAsTabStop(const std::vector<QRadioButton*>& group);

}  // namespace ui
