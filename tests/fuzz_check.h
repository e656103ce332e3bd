#pragma once
// A check that stays in every build type: a broken invariant is a crash the
// fuzzer reports. A bare macro, so fuzz programs of either product tree can
// share it without linking anything.
#include <cstdio>
#include <cstdlib>

#define FUZZ_CHECK(cond)                                                                   \
    do {                                                                                   \
        if (!(cond)) {                                                                     \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #cond); \
            std::abort();                                                                  \
        }                                                                                  \
    } while (0)
