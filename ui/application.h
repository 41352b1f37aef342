#pragma once

#include <QApplication>
#include <QString>

class QWidget;

// The application object: its title, its top-level error box, and the guard
// that keeps any exception from crossing the event loop. Constructing it
// sets up what the windows are designed against: the Song face, the design
// style, the screen-reader interfaces and Qt's translations.
class TApplication : public QApplication {
    Q_OBJECT

public:
    TApplication(int& argc, char** argv);

    // From the executable's name: DuctCalc -> "Ductcalc".
    const QString& title() const { return title_; }

    // The error box over `window`, the one whose action failed: the
    // application title as caption, the stop icon, the message with a full
    // stop appended (see duct::design::ErrorBoxText) and "OK". The program
    // goes on running afterwards.
    void ShowError(QWidget* window, const QString& message) const;

    bool notify(QObject* receiver, QEvent* event) override;

private:
    QString title_;
};
