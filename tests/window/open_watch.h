#pragma once

#include <QString>

namespace test {

// Notices whether anything opens a file, from its construction on, where
// the system lets a program watch that (Linux's inotify); elsewhere it
// watches nothing.
class TOpenWatch {
public:
    explicit TOpenWatch(const QString& path);
    ~TOpenWatch();
    TOpenWatch(const TOpenWatch&) = delete;
    TOpenWatch& operator=(const TOpenWatch&) = delete;

    bool watching() const { return fd_ >= 0; }
    bool opened() const;

private:
    int fd_ = -1;
};

}  // namespace test
