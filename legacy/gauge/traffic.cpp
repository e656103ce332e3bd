// The other aircraft near the user as the data's gate checks ask for them:
// the FSUIPC traffic table the monitor's proximity hold reads, read afresh.
#include <cmath>
#include <cstring>

#include "legacy/gauge/datalinks.h"
#include "legacy/gauge/monitor.h"
#include "legacy/gauge/simlink.h"
#include "platform/fsuipc/fsuipc.h"

namespace legacy {

int ReadTrafficPositions(double* lat, double* lon, int capacity) {
    if (!Link.FsuipcOpen || !lat || !lon) return -1;
    static uint8_t block[4096];
    std::memset(block, 0, sizeof block);
    if (!fsuipc::Read(0xE000, sizeof block, block, &Link.FsuipcResult) || !fsuipc::Process(&Link.FsuipcResult))
        return -1;
    uint16_t header = 0;
    std::memcpy(&header, block, sizeof header);
    if (header == 0) return -1;   // no list
    TrafficEntry entries[TrafficHoldMarks];
    const int n = ParseTrafficTable(block, sizeof block, entries, TrafficHoldMarks);
    int out = 0;
    for (int i = 0; i < n && out < capacity; ++i) {
        if (entries[i].id == 0 || !std::isfinite(entries[i].lat) || !std::isfinite(entries[i].lon)) continue;
        lat[out] = entries[i].lat;
        lon[out] = entries[i].lon;
        ++out;
    }
    return out;
}

} // namespace legacy
