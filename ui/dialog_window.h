#pragma once

// Fixed dialog-style windows: their frame, their modal showing for an
// owner, their centring on the screen.

class QDialog;
class QShowEvent;
class QSize;
class QWidget;

namespace ui {

class TScreenScale;

// A dialog-style window as designed: the client size in design pixels, fixed,
// with a thin dialog frame where the window system draws frames itself
// (Windows would otherwise give it a resizable one); a title bar with only
// the close button; the button-face background; the design font. The window
// keeps its type: a QDialog stays a dialog to the window manager.
void MakeDialogStyle(QWidget* window, const QSize& designClientSize, const TScreenScale& scale);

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

}  // namespace ui
