/*
 * Watches one path for opens through a non-blocking inotify descriptor; the process stops if that
 * watch cannot be set.
 */
#include "tests/window/open_watch.h"

#include <QFile>

#include <sys/inotify.h>
#include <unistd.h>

namespace test {

TOpenWatch::TOpenWatch(const QString& path) : fd_(inotify_init1(IN_NONBLOCK))
{
    if (fd_ < 0 || inotify_add_watch(fd_, QFile::encodeName(path).constData(), IN_OPEN) < 0)
        qFatal("cannot watch %s", qPrintable(path));
}

TOpenWatch::~TOpenWatch()
{
    close(fd_);
}

bool TOpenWatch::opened() const
{
    char events[4096];
    // With no event queued, the read fails at once instead of waiting.
    return read(fd_, events, sizeof events) > 0;
}

}  // namespace test
