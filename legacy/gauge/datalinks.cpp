/*
 * Fills the hooks through which the weather and flight-generation code reach this gauge's
 * simulator link, clock, payload and flight reset. The link hooks are functions that read Link at
 * each call, so a connection opened or lost after LinkData has run is still seen. With
 * LEGACY_QORM9 defined, the two SimConnect hooks are not assigned here.
 */
#include "legacy/gauge/datalinks.h"

#include <cstdint>

#include "legacy/common/flightgen.h"
#include "legacy/common/simreads.h"
#include "legacy/common/times.h"
#include "legacy/common/weather.h"
#include "legacy/gauge/keys.h"
#include "legacy/gauge/pending.h"
#include "legacy/gauge/screen/sim.h"
#include "legacy/gauge/simlink.h"
#include "legacy/gauge/stages.h"
#include "platform/fsuipc/fsuipc.h"
#include "platform/sim/simconnect.h"

namespace legacy {

namespace {

// Takes whole months off the day of the year. Day 60 leaves 29 after January, which is 29 February
// in a leap year and 1 March otherwise. Below 1 gives 1, past the year's end gives 31.
int DayOfMonth(int year, int dayOfYear) {
    static const int Days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    int d = dayOfYear;
    for (int m = 0; m < 12; ++m) {
        const int n = Days[m] + (m == 1 && leap ? 1 : 0);
        if (d <= n) return d < 1 ? 1 : d;
        d -= n;
    }
    return 31;
}

void Zulu(int* day, int* hour, int* minute) {
    int year = 0, dayOfYear = 0;
    GetDateTime(&year, &dayOfYear, hour, minute, nullptr);
    *day = DayOfMonth(year, dayOfYear);
}

} // namespace

void LinkData() {
    OtherAircraftReader = ReadTrafficPositions;
    WxLinks.LinkUp = [] { return Link.LinkUp; };
    WxLinks.FsuipcOpen = [] { return Link.FsuipcOpen; };
    WxLinks.FsuipcWrite = [](uint32_t offset, const void* data, int size) {
        return fsuipc::Write(offset, static_cast<uint32_t>(size), data, &Link.FsuipcResult);
    };
    // FSUIPC queues writes until Process sends them, so a write needs this call after it.
    WxLinks.FsuipcProcess = [] { return fsuipc::Process(&Link.FsuipcResult); };
#ifndef LEGACY_QORM9
    WxLinks.SimConnectOpen = [] { return Link.SimConnectOpen && Link.Handle ? 1 : 0; };
    WxLinks.RequestObservation = [](int requestId, const char* station) {
        // Set before the request goes out, so an earlier ready or error mark cannot pass for its
        // answer.
        Link.WeatherPending = 1;
        Link.WeatherReady = 0;
        Link.WeatherError = 0;
        return sim::WeatherRequestObservationAtStation(Link.Handle, static_cast<uint32_t>(requestId), station) ==
                       sim::kOk
                   ? 1
                   : 0;
    };
#endif
    WxLinks.ZuluDateTime = Zulu;
    GenLinks.SimPayload = GetSimPayload;
    GenLinks.ClearFlight = ClearFlight;
    RevisionEteHook = RevisionEte;
}

} // namespace legacy
