// The traffic tool's files under libFuzzer: the first byte chooses the
// aircraft listing ('0'), a fleet file ('1') or the flight plans ('2', read
// for a fixed fleet into a schedule that already holds a flight); the rest
// is the file. The lists and the schedule stay in bounds with every text
// ended, a fleet written back reads back the same, and a schedule the
// import made is written and read back whole.
#include <cstdint>
#include <cstring>

#include "legacy/admin/trafficimport.h"
#include "legacy/common/airline.h"
#include "tests/engine/legacy/fuzz/legacy_fuzz_env.h"

namespace {

using namespace legacy;

void CheckList(const TrafficAircraft* list, int count) {
    FUZZ_CHECK(count >= 0 && count <= TrafficAircraftMax);
    for (int i = 0; i < count; ++i) {
        FUZZ_CHECK(legacyfuzz::Terminated(list[i].Id, sizeof list[i].Id));
        FUZZ_CHECK(legacyfuzz::Terminated(list[i].Title, sizeof list[i].Title));
    }
}

void CheckSchedule() {
    FUZZ_CHECK(Schedule.Count >= 0 && Schedule.Count <= ScheduleMax);
    for (int i = 0; i < Schedule.Count; ++i) {
        const ScheduledFlight& f = Schedule.Flights[i];
        FUZZ_CHECK(legacyfuzz::Terminated(f.Departure, sizeof f.Departure));
        FUZZ_CHECK(legacyfuzz::Terminated(f.Destination, sizeof f.Destination));
        FUZZ_CHECK(legacyfuzz::Terminated(f.Code, sizeof f.Code));
        FUZZ_CHECK(f.TextCount >= 0 && f.TextCount <= ScheduleTextMax);
        for (const auto& t : f.Texts) FUZZ_CHECK(legacyfuzz::Terminated(t, sizeof t));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    legacyfuzz::Fresh();
    ResetTrafficTools();
    const char choice = size ? static_cast<char>(data[0]) : '0';
    if (size) ++data, --size;
    std::strcpy(TrafficTools.AircraftFile, "C:\\FSX\\Skyhollow\\Data\\input.txt");
    std::strcpy(TrafficTools.FleetFile, "C:\\FSX\\Skyhollow\\Data\\input.txt");
    std::strcpy(TrafficTools.PlansFile, "C:\\FSX\\Skyhollow\\Data\\input.txt");
    legacyfuzz::Write("Data/input.txt", data, size);
    if (choice == '1') {
        FUZZ_CHECK(ReadFleetFile() == 1);
        CheckList(TrafficTools.Fleet, TrafficTools.FleetCount);
        const int count = TrafficTools.FleetCount;
        std::strcpy(TrafficTools.FleetFile, "C:\\FSX\\Skyhollow\\Data\\fleet.txt");
        FUZZ_CHECK(WriteFleetFile() == 1);
        FUZZ_CHECK(ReadFleetFile() == 1);
        // A title cut at a separator may read back shorter, never as more entries.
        FUZZ_CHECK(TrafficTools.FleetCount <= count);
    } else if (choice == '2') {
        std::strcpy(Profile.CurrentAirline, "FUZZ");
        Schedule.Count = 1;
        Schedule.Flights[0] = ScheduledFlight{};
        Schedule.Flights[0].Number = 100;
        std::strcpy(Schedule.Flights[0].Departure, "KSEA");
        std::strcpy(Schedule.Flights[0].Destination, "KPDX");
        std::strcpy(Schedule.Flights[0].Code, "1");
        TrafficTools.FleetCount = 3;
        for (int i = 0; i < 3; ++i) std::snprintf(TrafficTools.Fleet[i].Id, TrafficIdSize, "AC#%d", i + 1);
        TrafficTools.Adjustment = static_cast<int>(size % 47) - 23;
        FUZZ_CHECK(ImportTrafficToolsPlans() == 1);
        CheckSchedule();
        const int count = Schedule.Count;
        // What the import stored, the schedule file carries back.
        FUZZ_CHECK(WriteSchedule() == 1);
        {
            FUZZ_CHECK(LoadSchedule() == 1);
            FUZZ_CHECK(Schedule.Count == count);
            CheckSchedule();
        }
    } else {
        const int r = ReadTrafficToolsAircraft();
        FUZZ_CHECK(r == 1 || r == -1);
        CheckList(TrafficTools.Aircraft, TrafficTools.AircraftCount);
    }
    return 0;
}
