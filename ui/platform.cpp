#include "platform.h"

#include "number_text.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <QAccessibleWidget>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QFrame>
#include <QGuiApplication>
#include <QFileInfo>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPointer>
#include <QProxyStyle>
#include <QRadioButton>
#include <QScreen>
#include <QShowEvent>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTranslator>
#include <QValidator>
#include <QWheelEvent>
#include <QWindow>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace ui {

int TDesignScale::operator()(int designPixels) const
{
    return static_cast<int>(std::lround(Exact(designPixels)));
}

QRect TDesignScale::operator()(const QRect& d) const
{
    return {(*this)(d.x()), (*this)(d.y()), (*this)(d.width()), (*this)(d.height())};
}

TDesignScale ScreenDesignScale()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return TDesignScale(screen ? screen->logicalDotsPerInch() : kDesignDpi);
}

void MapSongFontFamilies()
{
    if (QFontDatabase::families().contains(QStringLiteral("SimSun"), Qt::CaseInsensitive))
        return;
    const QStringList songFaces{QStringLiteral("AR PL UMing CN"), QStringLiteral("Noto Serif CJK SC")};
    QFont::insertSubstitutions(QString::fromUtf8(kDesignFontFamily), songFaces);
    QFont::insertSubstitutions(QStringLiteral("SimSun"), songFaces);
}

QFont DesignFont(const TDesignScale& scale)
{
    QFont font(QString::fromUtf8(kDesignFontFamily));
    font.setPixelSize(scale(kDesignFontPixels));
    font.setWeight(QFont::Normal);
    // The captions are as wide as their boxes at the design density, so a
    // character height rounded up would widen them past their boxes.
    const double exact = scale.Exact(kDesignFontPixels);
    if (font.pixelSize() > exact)
        font.setStretch(static_cast<int>(std::floor(100 * exact / font.pixelSize())));
    return font;
}

namespace {

// Between a check box's or radio button's indicator and its caption.
constexpr int kCaptionGapDesign = 4;  // design pixels

// The platform's style, but for what the windows are designed against:
// - Group boxes as Qt's Windows style draws and measures them, with the frame
//   line through the middle of the title, clear of the controls placed just
//   below it. (Fusion draws it below the title, across them.)
// - Check boxes and radio buttons as wide as what they paint: the indicator,
//   the gap and the caption up to its last visible character. The design
//   gives them no room for more, and cuts the two trailing blanks of
//   "矩形管  " off.
class TDesignStyle : public QProxyStyle {
    Q_OBJECT

public:
    TDesignStyle(const QString& platformStyle, const TDesignScale& scale)
        : QProxyStyle(platformStyle),
          groupBoxStyle_(QStyleFactory::create(QStringLiteral("Windows"))),
          captionGap_(scale(kCaptionGapDesign))
    {
    }

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override
    {
        if (control == CC_GroupBox)
            groupBoxStyle_->drawComplexControl(control, option, painter, widget);
        else
            QProxyStyle::drawComplexControl(control, option, painter, widget);
    }

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                         const QWidget* widget) const override
    {
        if (control == CC_GroupBox)
            return groupBoxStyle_->subControlRect(control, option, part, widget);
        return QProxyStyle::subControlRect(control, option, part, widget);
    }

    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override
    {
        if (metric == PM_CheckBoxLabelSpacing || metric == PM_RadioButtonLabelSpacing)
            return captionGap_;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }

    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contents,
                           const QWidget* widget) const override
    {
        QSize size = QProxyStyle::sizeFromContents(type, option, contents, widget);
        const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
        if (button && (type == CT_CheckBox || type == CT_RadioButton)) {
            QString caption = button->text;
            while (caption.endsWith(QLatin1Char(' ')))
                caption.chop(1);
            const PixelMetric indicator = type == CT_CheckBox ? PM_IndicatorWidth : PM_ExclusiveIndicatorWidth;
            size.setWidth(pixelMetric(indicator, option, widget) + captionGap_ +
                          button->fontMetrics.horizontalAdvance(caption));
        }
        return size;
    }

private:
    const std::unique_ptr<QStyle> groupBoxStyle_;
    const int captionGap_;
};

}  // namespace

void InstallDesignStyle()
{
    QApplication::setStyle(new TDesignStyle(QApplication::style()->name(), ScreenDesignScale()));
}

void InstallToolkitTranslations()
{
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(QLocale::system(), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
    // Set, not left to follow the translation.
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);
}

void MakeDialogStyle(QWidget* window, const QSize& designClientSize, const TDesignScale& scale)
{
    window->setWindowFlags(window->windowType() | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                           Qt::MSWindowsFixedSizeDialogHint);
    window->setFixedSize(scale(designClientSize.width()), scale(designClientSize.height()));
    QPalette face = window->palette();
    face.setColor(QPalette::Window, face.color(QPalette::Button));
    window->setPalette(face);
    window->setFont(DesignFont(scale));
}

int ExecDialogOf(QDialog* dialog, QWidget* owner)
{
    dialog->winId();  // its native window, to hint before it is shown
    dialog->windowHandle()->setTransientParent(owner->window()->windowHandle());
    return dialog->exec();
}

namespace {

// Where a frame `frameLength` long starts on a work-area edge `areaLength`
// long from `areaStart`: centred, or at the start if it does not fit.
int CentredStart(int areaStart, int areaLength, int frameLength)
{
    return areaStart + std::max(0, (areaLength - frameLength) / 2);
}

// Moves a window so that its frame, of the given margins, is centred on its
// screen's work area (see CentreOnScreen). The widget's own frameGeometry()
// is no guide: it keeps the frame Qt knew at the window's last move or
// resize, which under X11 may predate the window manager's.
void MoveToCentre(QWidget* window, const QMargins& frameMargins)
{
    const QScreen* screen = window->screen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const QSize frame = window->size().grownBy(frameMargins);
    const QPoint frameTopLeft(CentredStart(area.x(), area.width(), frame.width()),
                              CentredStart(area.y(), area.height(), frame.height()));
    window->setGeometry(QRect(frameTopLeft + QPoint(frameMargins.left(), frameMargins.top()), window->size()));
}

// Centres a window again once the window manager has shown it in its frame,
// and again while that frame still changes; forgets it when the window hides,
// or once the frame has settled. Until the window shows, Qt may report a
// frame it worked out from a half-made one. A window manager that frames the
// window where it already stands (one started after the program, say) only
// exposes it again: the native window hears of that, the widget does not.
class TCentreWhenFramed : public QObject {
    Q_OBJECT

public:
    TCentreWhenFramed(QWidget* window, QWindow* handle) : QObject(window), window_(window), handle_(handle)
    {
        window->installEventFilter(this);
        handle->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Hide:
            Forget();
            break;
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Expose:
            if (handle_ && handle_->isExposed())
                CentreInFrame(handle_->frameMargins());
            break;
        default:
            break;
        }
        return false;
    }

private:
    void CentreInFrame(const QMargins& margins)
    {
        if (margins.isNull())
            return;
        if (margins == centredMargins_) {
            Forget();
        } else {
            centredMargins_ = margins;
            MoveToCentre(window_, margins);
        }
    }

    void Forget()
    {
        window_->removeEventFilter(this);
        if (handle_)
            handle_->removeEventFilter(this);
        deleteLater();
    }

    QWidget* const window_;
    const QPointer<QWindow> handle_;  // the window's native window
    QMargins centredMargins_;         // the frame the window was last centred with
};

}  // namespace

void CentreOnScreen(QWidget* window, const QShowEvent& event)
{
    if (event.spontaneous())
        return;
    QWindow* handle = window->windowHandle();
    // Where the window system frames windows itself, the frame is known
    // before the window shows.
    const QMargins margins = handle ? handle->frameMargins() : QMargins();
    MoveToCentre(window, margins);
    if (handle && margins.isNull() && !window->findChild<TCentreWhenFramed*>(QString(), Qt::FindDirectChildrenOnly))
        new TCentreWhenFramed(window, handle);
}

namespace {

// Qt centres a message box on its parent; these are centred on the screen.
class TStopMessageBox : public QMessageBox {
    Q_OBJECT

public:
    TStopMessageBox(QWidget* parent, const QString& caption, const QString& text)
        : QMessageBox(QMessageBox::Critical, caption, text, QMessageBox::NoButton, parent)
    {
        setObjectName(QStringLiteral("StopMessageBox"));
        // The text names what the user entered: never read it as markup.
        setTextFormat(Qt::PlainText);
        // Our own caption: platform themes may otherwise show "&OK" or a translation.
        setDefaultButton(addButton(QStringLiteral("OK"), QMessageBox::AcceptRole));
    }

protected:
    void showEvent(QShowEvent* event) override
    {
        QMessageBox::showEvent(event);
        CentreOnScreen(this, *event);
    }
};

}  // namespace

void ShowStopMessage(QWidget* parent, const QString& caption, const QString& text)
{
    TStopMessageBox box(parent, caption, text);
    box.exec();
}

void ShowErrorKindMessage(QWidget* parent, const QString& text)
{
    ShowStopMessage(parent, QStringLiteral("Error"), text);
}

QString ErrorBoxText(const QString& message)
{
    if (!message.isEmpty() && message.back() > QLatin1Char('.'))
        return message + QLatin1Char('.');
    return message;
}

QString ApplicationTitle(const QString& executablePath)
{
    const QString name = QFileInfo(executablePath).baseName();  // up to the first "."
    return name.left(1) + name.mid(1).toLower();
}

char DecimalSeparator(const QLocale& locale)
{
    const QString point = locale.decimalPoint();
    const char c = point.size() == 1 ? point.at(0).toLatin1() : '\0';
    return duct::IsUsableDecimalSeparator(c) ? c : '.';
}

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
    auto* widget = qobject_cast<QWidget*>(object);
    if (className == QLatin1String(QWidget::staticMetaObject.className()) && widget &&
        widget->windowType() == Qt::Window)
        return new QAccessibleWidget(widget, QAccessible::Window);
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

void KeepCheckedRadioAsTabStop(QRadioButton* a, QRadioButton* b)
{
    const auto update = [a, b] {
        a->setFocusPolicy(a->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
        b->setFocusPolicy(b->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
    };
    QObject::connect(a, &QRadioButton::toggled, a, update);
    QObject::connect(b, &QRadioButton::toggled, b, update);
    update();
}

void FitCaptions(QWidget* window)
{
    for (QWidget* w : window->findChildren<QWidget*>()) {
        const bool caption = qobject_cast<QLabel*>(w) || qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w);
        if (caption && w->sizeHint().width() > w->width())
            w->resize(w->sizeHint().width(), w->height());
    }
}

namespace {

int TabIndex(const QWidget* w)
{
    const QVariant v = w->property(kTabIndexProperty);
    return v.isValid() ? v.toInt() : -1;
}

void CollectTabStops(QWidget* parent, std::vector<QWidget*>& out)
{
    std::vector<QWidget*> children;
    for (QWidget* child : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (TabIndex(child) >= 0)
            children.push_back(child);
    }
    std::stable_sort(children.begin(), children.end(),
                     [](const QWidget* x, const QWidget* y) { return TabIndex(x) < TabIndex(y); });
    for (QWidget* child : children) {
        const std::size_t before = out.size();
        CollectTabStops(child, out);
        if (out.size() == before)  // a control, not a container of controls
            out.push_back(child);
    }
}

}  // namespace

void ApplyTabOrder(QWidget* window)
{
    std::vector<QWidget*> order;
    CollectTabStops(window, order);
    for (std::size_t i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

}  // namespace ui

#include "platform.moc"
