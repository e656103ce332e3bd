#pragma once
// A logbook of mixed pilots (7 the current one), codes, days, violations,
// comments and appeal marks drawn from a seed, for the career walk's tests
// and bench.
#include <cstring>
#include <random>

#include "engine/state/flightrecord.h"
#include "tests/engine/monitor/clean_record.h"

// A logbook of mixed pilots, codes, days and marks, drawn from a seed.
inline void FillCareerLogbook(unsigned seed, int count) {
    std::mt19937 rng(seed);
    auto pick = [&rng](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    static const char* const codes[] = {"--", "--", "--", "--", "--", "XX", "AO", "CA", "--", "AO"};
    Logbook.Count = 0;
    int day = 1, year = 2015;
    for (int i = 0; i < count; ++i) {
        FlightRecord r = CleanFlightRecord(1000 + i, 30 + pick(400));
        r.PilotNo = static_cast<uint16_t>(pick(5) == 0 ? 8 : 7);
        r.Status = static_cast<int8_t>(pick(12) == 0 ? 0 : 1);
        r.Type = static_cast<uint16_t>(1 + pick(3));
        std::strcpy(r.Code, codes[pick(10)]);
        day += pick(3);
        if (day > 365) {
            day = 1;
            ++year;
        }
        r.OutYear = static_cast<int16_t>(pick(2) ? year : -year);
        r.OutDay = static_cast<int16_t>(day);
        r.OutHour = static_cast<int16_t>(pick(24));
        r.ETE = static_cast<int16_t>(r.Minutes + pick(80) - 40);
        r.Violations = static_cast<uint16_t>(pick(3) == 0 ? rng() & 0x1BD7 : 0);
        r.Comment = static_cast<uint16_t>(pick(3) == 0 ? rng() & 0x0BDF : 0);
        if (pick(8) == 0) r.Carried[0] = static_cast<int32_t>(rng());
        if (pick(8) == 0) r.Carried[1] = static_cast<int32_t>(rng() & 0x1C4A);
        r.Fault = pick(20) == 0 ? 250 : 0;
        r.EmergencyState = static_cast<int16_t>(pick(15) == 0);
        r.CabinEvent = static_cast<int16_t>(pick(3) == 0);
        r.Special = static_cast<int8_t>(pick(4) == 0);
        r.Arrival = static_cast<int16_t>(pick(2) ? -1 : 800 + pick(12) * 100 + pick(60));
        r.InHourLocal = static_cast<int16_t>(pick(24));
        r.InMinLocal = static_cast<int16_t>(pick(60));
        Logbook.Records[i] = r;
        Logbook.Count = i + 1;
    }
}

