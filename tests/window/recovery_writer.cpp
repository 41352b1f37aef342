// A process for the recovery test to kill: it opens the schedule file it is
// given, changes one cell as a user would, prints "kept" once the change is
// in its recovery file, and runs until it is killed.

#include "design/schedule_design.h"
#include "ui/schedule_document.h"
#include "ui/screen_scale.h"

#include <QApplication>
#include <QFile>
#include <QStandardPaths>
#include <QTimer>

#include <cstdio>

int main(int argc, char** argv)
{
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("DuctCalc"));
    if (argc < 3)
        return 2;
    ui::TScheduleDocument document(nullptr, ui::Text(duct::design::kScheduleWindowCaption), '.');
    if (!document.OpenFile(QString::fromLocal8Bit(argv[1])) || document.schedule().rows.empty())
        return 2;
    document.schedule().rows[0].entries[duct::schedule::TEntry::Note] = argv[2];
    document.MarkChanged();
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (!QFile::exists(document.RecoveryFilePath()))
            return;
        poll.stop();
        std::puts("kept");
        std::fflush(stdout);
    });
    poll.start(10);
    return app.exec();
}
