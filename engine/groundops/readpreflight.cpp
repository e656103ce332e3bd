// The preflight reader as flight planning and the monitor call it, in a file
// of its own so a caller's test can stand in for it.
#include "engine/groundops/dispatch.h"
#include "engine/state/notices.h"

// What a read brings is booked, so that it can be put back into the flight.
int ReadPreflight(const char* place) {
    const int r = ReadPreflightFile(place);
    if (r == 1) StoreBookedValues();
    return r;
}
