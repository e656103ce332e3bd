// The preflight reader as flight planning and the monitor call it, in a file
// of its own so a caller's test can stand in for it.
#include "engine/groundops/dispatch.h"

int ReadPreflight(const char* place) { return ReadPreflightFile(place); }
