#pragma once

#include <cstdio>
#include <cstdlib>

// Stops the fuzzer with the property that failed.
inline void Check(bool ok, const char* property)
{
    if (!ok) {
        std::fprintf(stderr, "property failed: %s\n", property);
        std::abort();
    }
}
