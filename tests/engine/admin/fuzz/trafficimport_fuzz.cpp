// The traffic import's readers: the first byte picks the aircraft listing
// ('0'), the fleet file ('1') or the flight plans ('2', read for a fleet of
// AC#1 and AC#2 onto a schedule with one entry).
#include <cstring>

#include "engine/admin/trafficimport.h"
#include "engine/core/strings.h"
#include "engine/state/planning.h"
#include "tests/engine/fuzz_env.h"

namespace {

// Feeds the input to one of three import readers and checks what it leaves in TrafficImport or
// Schedule. The readers take no arguments, so each case first stores the path in the field for its
// file. DaysValid judges the day text of every schedule entry: "135" passes, "331" fails because
// its digits do not rise.
bool DaysValid(const char* days) {
    if (!fuzzenv::Ends(days, 8)) return false;
    // "0" has to be accepted before the loop, which takes digits 1 to 7 only.
    if (!std::strcmp(days, "0")) return true;
    // Otherwise rising weekday digits, never the whole week.
    for (size_t i = 0; days[i]; ++i) {
        if (days[i] < '1' || days[i] > '7') return false;
        if (i > 0 && days[i] <= days[i - 1]) return false;
    }
    // An empty text passes the loop untested, so it is turned down here.
    return std::strcmp(days, "1234567") != 0 && days[0] != '\0';
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzenv::Fresh();
    ResetTrafficImport();
    const fuzzenv::Split in = fuzzenv::Choose(data, size, 3);
    fuzzenv::Write("Traffic/input.txt", in.data, in.size);
    const char* path = "C:\\Traffic\\input.txt";
    switch (in.choice) {
    case 0: {
        scpy(TrafficImport.ListingFile, sizeof TrafficImport.ListingFile, path);
        const int r = ReadImportAircraftFile();
        // Both results are accepted, and the count and entries must hold after either one.
        FUZZ_CHECK(r == 1 || r == -1);
        FUZZ_CHECK(TrafficImport.ListingCount >= 0 && TrafficImport.ListingCount <= ImportListingMax);
        for (int i = 0; i < TrafficImport.ListingCount; ++i) {
            const ImportAircraft& a = TrafficImport.Listing[i];
            FUZZ_CHECK(fuzzenv::Ends(a.Code, sizeof a.Code) && std::strncmp(a.Code, "AC#", 3) == 0);
            FUZZ_CHECK(fuzzenv::Ends(a.Title, sizeof a.Title) && a.Title[0] && !std::strchr(a.Title, '"'));
        }
        break;
    }
    case 1: {
        scpy(TrafficImport.FleetFile, sizeof TrafficImport.FleetFile, path);
        // Unlike the listing reader, this one must return 1 for any content.
        FUZZ_CHECK(ReadFleetFile() == 1);
        FUZZ_CHECK(TrafficImport.FleetCount >= 0 && TrafficImport.FleetCount <= ImportFleetMax);
        for (int i = 0; i < TrafficImport.FleetCount; ++i) {
            const ImportAircraft& a = TrafficImport.Fleet[i];
            FUZZ_CHECK(fuzzenv::Ends(a.Code, sizeof a.Code) && a.Code[0] && !std::strchr(a.Code, '\t'));
            FUZZ_CHECK(fuzzenv::Ends(a.Title, sizeof a.Title) && a.Title[0] && !std::strchr(a.Title, '\t'));
        }
        break;
    }
    default: {
        scpy(TrafficImport.PlansFile, sizeof TrafficImport.PlansFile, path);
        TrafficImport.FleetCount = 2;
        std::strcpy(TrafficImport.Fleet[0].Code, "AC#1");
        std::strcpy(TrafficImport.Fleet[1].Code, "AC#2");
        // Spreads the adjustment over -23 to 23 by input length: size 0 gives -23, size 23 gives
        // 0, size 46 gives 23.
        TrafficImport.Adjustment = static_cast<int>(size % 47) - 23;
        Schedule.Count = 1;
        ScheduleEntry& first = Schedule.Entries[0];
        // The checks below also cover this entry, so the fields not set here need valid values:
        // zero gives departure time 0, no legs and empty leg texts.
        std::memset(&first, 0, sizeof first);
        first.FlightNumber = 101;
        std::strcpy(first.From, "KSEA");
        std::strcpy(first.To, "KPDX");
        std::strcpy(first.Days, "135");
        FUZZ_CHECK(ImportFlightplanLines() == 1);
        // At least one, since the entry put in beforehand must not be lost.
        FUZZ_CHECK(Schedule.Count >= 1 && Schedule.Count <= ScheduleMax);
        for (int i = 0; i < Schedule.Count; ++i) {
            const ScheduleEntry& e = Schedule.Entries[i];
            FUZZ_CHECK(e.DepartureTime >= 0 && e.DepartureTime <= 2359);
            FUZZ_CHECK(DaysValid(e.Days));
            FUZZ_CHECK(fuzzenv::Ends(e.From, sizeof e.From) && fuzzenv::Ends(e.To, sizeof e.To));
            FUZZ_CHECK(e.LegCount >= 0 && e.LegCount <= 5);
            // All six leg texts must be terminated, including those beyond LegCount, which is at
            // most 5.
            for (int k = 0; k < 6; ++k) FUZZ_CHECK(fuzzenv::Ends(e.Legs[k], sizeof e.Legs[k]));
        }
        break;
    }
    }
    return 0;
}
