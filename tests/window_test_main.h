#pragma once

// The entry point of a window test program: the application object the
// program itself uses, then each Qt Test class in turn.

#include "application.h"
#include "platform.h"

#include <QTest>

namespace test {

template <class Test>
int RunTest(int argc, char** argv)
{
    Test t;
    return QTest::qExec(&t, argc, argv);
}

template <class... Tests>
int RunWindowTests(int argc, char** argv)
{
    ui::MapSongFontFamilies();
    TApplication app(argc, argv);
    int status = 0;
    ((status |= RunTest<Tests>(argc, argv)), ...);  // in order
    return status;
}

}  // namespace test
