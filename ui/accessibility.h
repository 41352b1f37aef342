#pragma once

// What a screen reader is told of the windows.

class QLabel;
class QString;
class QWidget;

namespace ui {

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

}  // namespace ui
