#pragma once
// The current airline's settings (the airline file of the Airlines folder).
// Only what the pages read so far; the airline reader fills and extends it.
#include <cstdint>

namespace legacy {

constexpr int AirlineTextSize = 64;   // at most 63 characters
constexpr int AirlineShortCodeSize = 8;

struct LegacyAirline {
    char Name[AirlineTextSize] = {};
    char Code[AirlineShortCodeSize] = {};
    char ShortName[AirlineTextSize] = {};
    char DisplayName[AirlineTextSize] = {};
    char AtcName[AirlineTextSize] = {};   // what the aircraft's atc_airline must say
};
extern LegacyAirline Airline;

} // namespace legacy
