// The manifest writer as flight planning and the monitor call it, in a file
// of its own so a caller's test can stand in for it.
#include "engine/groundops/dispatch.h"

int WriteManifest(const char* place, int leg) { return WriteManifestFile(place, leg); }
