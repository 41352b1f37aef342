#pragma once

// The stop-icon message boxes: the error-kind dialog and the application's
// error box.

class QString;
class QWidget;

namespace ui {

// A modal message box, centred on the screen: the stop icon, the text and a
// single "OK" button (duct::design::kOkButtonCaption).
void ShowStopMessage(QWidget* parent, const QString& caption, const QString& text);

// The error-kind message dialog: ShowStopMessage with the caption "Error"
// (duct::design::kErrorKindCaption).
void ShowErrorKindMessage(QWidget* parent, const QString& text);

}  // namespace ui
