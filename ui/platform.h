#pragma once

// A thin layer over Qt Widgets giving the windows what they are designed
// against: positions and font sizes in pixels at 120 dpi, group boxes and
// check boxes drawn as designed, fixed dialog-style windows centred with
// their frames, the stop-icon message dialogs, push buttons that Enter
// clicks, size boxes the wheel leaves alone, what a screen reader is told,
// Qt's own texts in the user's language, and the user locale's decimal
// separator.

#include <QComboBox>
#include <QFont>
#include <QPushButton>
#include <QRect>
#include <QString>
#include <QVariant>

class QDialog;
class QLabel;
class QLineEdit;
class QLocale;
class QRadioButton;
class QShowEvent;
class QWidget;

namespace ui {

inline constexpr double kDesignDpi = 120.0;        // the density the layouts are drawn at
inline constexpr int kDesignFontPixels = 18;       // character height at 120 dpi
inline const char* const kDesignFontFamily = "宋体";
inline const char* const kTabIndexProperty = "tabIndex";

// Scales design pixels to the screen's logical density, as integers rounded
// to nearest: 760 at 96 dpi -> 608.
class TDesignScale {
public:
    explicit TDesignScale(double logicalDpi) : factor_(logicalDpi / kDesignDpi) {}

    int operator()(int designPixels) const;
    QRect operator()(const QRect& design) const;
    // Unrounded: 18 at 144 dpi -> 21.6.
    double Exact(int designPixels) const { return designPixels * factor_; }

private:
    double factor_;
};

// The scale for the primary screen as it is now.
TDesignScale ScreenDesignScale();

// Makes the song-style CJK face on this machine answer for 宋体 and SimSun
// where the system has no SimSun of its own (Windows has; Linux and Wine
// have not). Call it once the application object exists.
void MapSongFontFamilies();

// 宋体, regular, 18 pixels at the design density, scaled and rounded to
// whole pixels. Where that rounds up, the glyphs are as much narrower (a
// stretch below 100 %), so that texts stay as wide as designed: 22 pixels
// for 21.6 at 144 dpi, stretched to 98 %.
QFont DesignFont(const TDesignScale& scale);

// Gives the application the platform's style with what the windows are
// designed against: group boxes with the frame line through the middle of the
// title, and check boxes and radio buttons as wide as what they paint. Called
// once, after the application object is made.
void InstallDesignStyle();

// Loads Qt's own translations for the user's locale, so that what Qt shows
// in the windows (an edit's context menu) is in the user's language; Qt has
// them where it keeps its translations. The windows stay laid out left to
// right, as designed, whatever the language's direction (Qt would take it
// from an Arabic or Persian translation and mirror them). Called once, after
// the application object is made.
void InstallToolkitTranslations();

// A dialog-style window as designed: the client size in design pixels, fixed,
// with a thin dialog frame where the window system draws frames itself
// (Windows would otherwise give it a resizable one); a title bar with only
// the close button; the button-face background; the design font. The window
// keeps its type: a QDialog stays a dialog to the window manager.
void MakeDialogStyle(QWidget* window, const QSize& designClientSize, const TDesignScale& scale);

// Shows `dialog` modally as a dialog of `owner`'s window, and returns its
// result: transient for that window, so that the window manager keeps it
// above the window and minimises and restores the two together. (A dialog
// without a parent widget is otherwise transient for no window in
// particular, and minimising it alone leaves the window it blocks on screen,
// dead to the user.)
int ExecDialogOf(QDialog* dialog, QWidget* owner);

// For a window's showEvent: moves the window so that it is centred on its
// screen with its frame each time the program shows it, but not when the
// window system shows it again (restored after a minimise): it stays where
// the user left it. A frame wider or taller than the screen's work area
// starts at the area's left or top edge instead, so that its title bar and
// close button stay on screen. Under a window manager the frame is known
// only once the shown window has it, so a window without one yet is centred
// again then.
void CentreOnScreen(QWidget* window, const QShowEvent& event);

// A modal message box, centred on the screen: the stop icon, the text and a
// single "OK" button.
void ShowStopMessage(QWidget* parent, const QString& caption, const QString& text);

// The error-kind message dialog: ShowStopMessage with the caption "Error".
void ShowErrorKindMessage(QWidget* parent, const QString& text);

// The text the application error box shows: the message with "." appended
// when its last character sorts after ".": "Floating point overflow" ->
// "Floating point overflow."; "" and "Done." stay as they are.
QString ErrorBoxText(const QString& message);

// The application title from the executable's path: its file name cut at the
// first ".", every character after the first in lower case:
// "/opt/bin/DuctCalc.bin" -> "Ductcalc".
QString ApplicationTitle(const QString& executablePath);

// The locale's decimal separator as the core takes it; a full stop when the
// locale's is not a single character duct::IsUsableDecimalSeparator accepts.
char DecimalSeparator(const QLocale& locale);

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

// Shows a screen reader the windows as they present themselves:
// - a top-level window as a window, named by its title (Qt reports a plain
//   widget as a filler);
// - a bare frame (a panel) as an unnamed pane: Qt would name it by the group
//   box around it, as if it were a second group of that name;
// - a TComboBox named by its label (its accessible name) as an edit is, with
//   its text as its value; Qt names a combo box by its text on Linux.
// Called once, after the application object is made.
void InstallAccessibleInterfaces();

// Names a field for a screen reader, and tells one that already reads it.
// An editable combo box's edit, where the focus sits, gets the same name.
void NameField(QWidget* field, const QString& name);

// Sets a label's caption and names the field it labels (its buddy) by it, so
// that a screen reader hears of the change.
void SetLabelCaption(QLabel* label, const QString& caption);

// Keeps the checked one of a radio pair as the pair's only tab stop.
void KeepCheckedRadioAsTabStop(QRadioButton* a, QRadioButton* b);

// Names a control, sets its place in design pixels and, when given, its tab
// index within its parent (kTabIndexProperty).
template <class W>
W* Place(W* control, const char* name, const TDesignScale& scale, const QRect& design, int tabIndex = -1)
{
    control->setObjectName(QString::fromLatin1(name));
    control->setGeometry(scale(design));
    if (tabIndex >= 0)
        control->setProperty(kTabIndexProperty, tabIndex);
    return control;
}

// Widens each label, check box and radio button below `window` whose
// caption would otherwise be clipped in the font this machine has.
void FitCaptions(QWidget* window);

// Chains the tab order of every focusable control below `window` by the
// kTabIndexProperty each carries, counted within its parent, depth first.
void ApplyTabOrder(QWidget* window);

}  // namespace ui
