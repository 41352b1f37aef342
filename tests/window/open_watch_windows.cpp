/*
 * Watches nothing: fd_ stays -1, so watching() and opened() report false.
 */
#include "tests/window/open_watch.h"

namespace test {

TOpenWatch::TOpenWatch(const QString&) {}

TOpenWatch::~TOpenWatch() = default;

bool TOpenWatch::opened() const
{
    return false;
}

}  // namespace test
