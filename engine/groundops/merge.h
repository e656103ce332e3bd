#pragma once
// Field-by-field merges of a file's values over the working ones: a value
// at or above its floor replaces the working value; one below it (the
// file's "not given", mostly -1) leaves it alone.
#include <cstdint>

#include "engine/core/log.h"

inline void TakeSet(int32_t& field, int32_t value, int32_t floor = 0) {
    if (value >= floor) field = value;
}

// The same, with the log line "<label> Set to <value>" when it takes.
inline void TakeLogged(int32_t& field, int32_t value, int32_t floor, const char* label) {
    if (value < floor) return;
    field = value;
    LogF("%s Set to %d", label, field);
}
