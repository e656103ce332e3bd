#pragma once
// Field steps over the shared line reader for the ground-operations file
// readers.
#include "engine/core/linereader.h"

// Steps over the separator the last field stopped on and reads the next
// field with the flags; its length (0 when the line has no further field).
inline int NextField(int flags) {
    const char c = Reader.Line[Reader.Position];
    if (c != '\0' && c != '\r' && c != '\n') ++Reader.Position;
    return ReadToken(flags);
}
