#include "ui/accessibility.h"

#include "ui/controls.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

namespace ui {

namespace {

// A TComboBox to a screen reader: its name as for any widget (its accessible
// name, else its label's text), its text as its value, the list and the edit
// as its parts, and an action that opens or closes the list.
class TAccessibleComboBox : public QAccessibleWidget {
public:
    explicit TAccessibleComboBox(TComboBox* combo) : QAccessibleWidget(combo, QAccessible::ComboBox) {}

    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Value ? combo()->currentText() : QAccessibleWidget::text(t);
    }

    int childCount() const override { return 2; }

    QAccessibleInterface* child(int index) const override
    {
        switch (index) {
        case 0: return QAccessible::queryAccessibleInterface(combo()->view());
        case 1: return QAccessible::queryAccessibleInterface(combo()->lineEdit());
        default: return nullptr;
        }
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        const QObject* part = child ? child->object() : nullptr;
        if (part && part == combo()->view())
            return 0;
        if (part && part == combo()->lineEdit())
            return 1;
        return -1;
    }

    QStringList actionNames() const override { return QAccessibleWidget::actionNames() << showMenuAction(); }

    void doAction(const QString& action) override
    {
        if (action != showMenuAction())
            QAccessibleWidget::doAction(action);
        else if (combo()->view()->isVisible())
            combo()->hidePopup();
        else
            combo()->showPopup();
    }

private:
    TComboBox* combo() const { return static_cast<TComboBox*>(widget()); }
};

// A bare frame to a screen reader: a pane with no name of its own.
class TAccessiblePanel : public QAccessibleWidget {
public:
    explicit TAccessiblePanel(QWidget* panel) : QAccessibleWidget(panel, QAccessible::Pane) {}

    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? QString() : QAccessibleWidget::text(t);
    }
};

// Asked for each class of `object`, most derived first, before Qt's own.
QAccessibleInterface* AccessibleInterfaceOf(const QString& className, QObject* object)
{
    if (className == QLatin1String(TComboBox::staticMetaObject.className()))
        return new TAccessibleComboBox(static_cast<TComboBox*>(object));
    if (object->metaObject() == &QFrame::staticMetaObject)
        return new TAccessiblePanel(static_cast<QWidget*>(object));
    // Reached for a window class with no interface of its own.
    if (className == QLatin1String(QWidget::staticMetaObject.className())) {
        auto* widget = qobject_cast<QWidget*>(object);
        if (widget && widget->windowType() == Qt::Window)
            return new QAccessibleWidget(widget, QAccessible::Window);
    }
    return nullptr;
}

}  // namespace

void InstallAccessibleInterfaces()
{
    QAccessible::installFactory(&AccessibleInterfaceOf);
}

void NameField(QWidget* field, const QString& name)
{
    field->setAccessibleName(name);  // Qt tells screen readers of the new name
    if (auto* combo = qobject_cast<QComboBox*>(field); combo && combo->lineEdit())
        combo->lineEdit()->setAccessibleName(name);
}

void SetLabelCaption(QLabel* label, const QString& caption)
{
    label->setText(caption);
    if (QWidget* field = label->buddy())
        NameField(field, caption);
}

}  // namespace ui
