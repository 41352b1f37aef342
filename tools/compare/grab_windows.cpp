// Pictures of the windows as the program shows them, for comparing two
// builds pixel for pixel: the main window at start and with results, the
// help window, the error-kind dialog and the application error box. Run on
// the offscreen platform at the density to compare.
// Usage: grab_windows OUT_FOLDER

#include "ui/application.h"
#include "ui/form_duct.h"
#include "ui/form_help1.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <memory>
#include <type_traits>

namespace {

void Save(QWidget* window, const QString& folder, const char* name)
{
    if (!window->grab().save(QDir(folder).filePath(QString::fromLatin1(name) + QStringLiteral(".png"))))
        std::fprintf(stderr, "could not save %s\n", name);
}

// Presses `button`, saves the modal window it opens and closes that.
void SaveModalOf(QPushButton* button, const QString& folder, const char* name)
{
    QTimer::singleShot(0, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) {
            std::fprintf(stderr, "%s: no modal window\n", name);
            return;
        }
        Save(modal, folder, name);
        modal->close();
    });
    button->click();
}

// The main window as the version being compared makes it: with the error
// box's caption given, or, in versions before that, with its errors handed
// to the application's error box.
template <class Form>
std::unique_ptr<Form> MainWindow(TApplication& app, TForm_help1& help)
{
    if constexpr (std::is_constructible_v<Form, char, QString, TForm_help1&>) {
        return std::make_unique<Form>('.', app.title(), help);
    } else {
        auto form = std::make_unique<Form>('.', help);
        QObject::connect(form.get(), &Form::errorRaised, &app, &TApplication::ShowError);
        return form;
    }
}

}  // namespace

int main(int argc, char** argv)
{
    TApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: grab_windows OUT_FOLDER\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(folder);

    TForm_help1 help;
    const std::unique_ptr<TForm_Duct> window = MainWindow<TForm_Duct>(app, help);
    TForm_Duct& main = *window;
    main.show();
    QApplication::processEvents();
    auto* calculate = main.findChild<QPushButton*>(QStringLiteral("Button_H_cal"));
    auto* flow = main.findChild<QLineEdit*>(QStringLiteral("Edit_InG"));

    Save(&main, folder, "main_start");
    SaveModalOf(calculate, folder, "error_kind_dialog");
    flow->setText(QStringLiteral("abc"));
    SaveModalOf(calculate, folder, "error_box");
    flow->setText(QStringLiteral("1000"));
    calculate->click();
    Save(&main, folder, "main_results");
    SaveModalOf(main.findChild<QPushButton*>(QStringLiteral("Button_H_help")), folder, "help");
    return 0;
}
