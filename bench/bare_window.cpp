// The floor for start-up: a bare Qt 6 window with a few Chinese labels.

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("裸窗口"));
    auto* layout = new QVBoxLayout(&window);
    for (const char* text : {"通风管道", "阻力计算", "流速(m/s)"})
        layout->addWidget(new QLabel(QString::fromUtf8(text)));
    window.show();
    return app.exec();
}
