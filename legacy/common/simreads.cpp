// The readers the data is handed by the program around it.
#include "legacy/common/simreads.h"

namespace legacy {

int (*OtherAircraftReader)(double*, double*, int) = nullptr;

int OtherAircraftPositions(double* lat, double* lon, int capacity) {
    if (!OtherAircraftReader || !lat || !lon || capacity <= 0) return -1;
    return OtherAircraftReader(lat, lon, capacity);
}

} // namespace legacy
