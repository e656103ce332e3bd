#pragma once
// What every reader of the add-on folder list must leave behind: a count
// within the table and each folder a terminated, non-empty path ending in a
// backslash.
#include <cstring>

#include "engine/state/adminstart.h"
#include "tests/engine/fuzz_env.h"

inline void CheckAddOnFolderList() {
    FUZZ_CHECK(AdminStart.AddOnFolderCount >= 0 && AdminStart.AddOnFolderCount <= AddOnFolderMax);
    for (int i = 0; i < AdminStart.AddOnFolderCount; ++i) {
        const char* f = AdminStart.AddOnFolderList[i];
        const size_t n = strnlen(f, sizeof AdminStart.AddOnFolderList[i]);
        FUZZ_CHECK(n > 0 && n < sizeof AdminStart.AddOnFolderList[i] && f[n - 1] == '\\');
    }
}
