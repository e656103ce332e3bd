/*
 * Holds the time record; its fetch source reads 0, not -1, until ResetTimeState runs.
 */
#include "engine/state/timeinfo.h"

#include <cstring>

TimeState Times;

void ResetTimeState() {
    std::memset(&Times, 0, sizeof Times);
    Times.WeatherFetchSource = -1;  // no fetch yet
}
