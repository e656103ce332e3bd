#pragma once
// A closed, clean, on-time passenger flight of pilot 7, Seattle to
// Portland, as the scoring and the career pages read one.
#include <cstdint>
#include <cstring>

#include "engine/state/flightrecord.h"

inline FlightRecord CleanFlightRecord(int logno, int minutes) {
    FlightRecord r{};
    r.Status = 1;
    r.PilotNo = 7;
    r.Logno = logno;
    r.Type = 2;
    std::strcpy(r.SRC, "KSEA");
    std::strcpy(r.DST, "KPDX");
    std::strcpy(r.Code, "--");
    r.ETE = static_cast<int16_t>(minutes);
    r.Minutes = minutes;
    r.MinG = 9000;
    r.MaxG = 12000;
    r.LandSpeed = -150;
    r.PAX = 100;
    r.Arrival = -1;
    r.ComplainerCode = 10;
    r.Version[0] = 1;
    r.Version[1] = 8;
    r.Version[2] = 3;
    return r;
}
