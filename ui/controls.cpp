#include "ui/controls.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QValidator>
#include <QWheelEvent>
#include <algorithm>
#include <limits>

namespace ui {

TPushButton::TPushButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent)
{
    setAutoDefault(false);
    setDefault(false);
}

void TPushButton::keyPressEvent(QKeyEvent* event)
{
    // The keypad's Enter comes with the keypad modifier.
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && plain) {
        animateClick();
        return;
    }
    QPushButton::keyPressEvent(event);
}

namespace {

// Keeps an edit's text to one line. Qt validates every change before it
// shows it, with the cursor where the change left it: a line break can only
// have come with the text just inserted, which ends at the cursor, so the
// break and the rest of that insertion go; what stood after the cursor was
// there before and stays.
class TSingleLineValidator : public QValidator {
    Q_OBJECT

public:
    using QValidator::QValidator;

    State validate(QString& text, int& cursor) const override
    {
        const auto isBreak = [](QChar c) { return c == QLatin1Char('\r') || c == QLatin1Char('\n'); };
        const qsizetype lineBreak = std::find_if(text.cbegin(), text.cend(), isBreak) - text.cbegin();
        if (lineBreak == text.size())
            return Acceptable;
        const qsizetype insertedEnd = cursor > lineBreak ? cursor : text.size();
        text.remove(lineBreak, insertedEnd - lineBreak);
        cursor = static_cast<int>(lineBreak);
        return Acceptable;
    }
};

}  // namespace

void MakeSingleLineEdit(QLineEdit* edit)
{
    edit->setMaxLength(std::numeric_limits<int>::max());
    edit->setValidator(new TSingleLineValidator(edit));
}

TComboBox::TComboBox(QWidget* parent) : QComboBox(parent)
{
    setEditable(true);
    MakeSingleLineEdit(lineEdit());
    setFocusPolicy(Qt::StrongFocus);  // not Qt's wheel focus, which would take the focus and the step
}

void TComboBox::hidePopup()
{
    QComboBox::hidePopup();
    // Opening the list makes the combo box's item current in it again.
    view()->selectionModel()->clearCurrentIndex();
}

void TComboBox::wheelEvent(QWheelEvent* event)
{
    if (!hasFocus()) {
        event->ignore();
        return;
    }
    QComboBox::wheelEvent(event);
}

void KeepCheckedRadioAsTabStop(const std::vector<QRadioButton*>& group)
{
    const auto update = [group] {
        for (QRadioButton* radio : group)
            radio->setFocusPolicy(radio->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
    };
    for (QRadioButton* radio : group)
        QObject::connect(radio, &QRadioButton::toggled, radio, update);
    update();
}

}  // namespace ui

#include "controls.moc"
