// One simulator aircraft.cfg through the load chart import and the station
// count the map reader asks for; the first byte '1' makes the input the
// folder's flight_model.cfg beside an aircraft.cfg with no stations.
#include <cstring>

#include "engine/admin/loadmaps.h"
#include "tests/engine/admin/fuzz/fleet_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FleetFresh();
    ResetLoadMapsPage();
    const fuzzenv::Split in = fuzzenv::Choose(data, size, 2);
    if (in.choice == 1) {
        fuzzenv::Write("SIM/SimObjects/Airplanes/A/aircraft.cfg", "[GENERAL]\natc_model = \"TT:ATCCOM.AC_MODEL_B738.0.text\"\n");
        fuzzenv::Write("SIM/SimObjects/Airplanes/A/flight_model.cfg", in.data, in.size);
    } else {
        fuzzenv::Write("SIM/SimObjects/Airplanes/A/aircraft.cfg", in.data, in.size);
        fuzzenv::Remove("SIM/SimObjects/Airplanes/A/flight_model.cfg");
    }
    FleetEntry* e = ClearedFleetSlot(0);
    FUZZ_CHECK(e != nullptr);
    std::strcpy(e->cfgPath, "C:\\SIM\\SimObjects\\Airplanes\\A\\aircraft.cfg");
    std::strcpy(e->folderName, "A");
    SetFleetCount(1);
    ClearLoadMap();
    ImportAircraftCfgChart(e->cfgPath);
    const LoadMap& m = Mapping;
    FUZZ_CHECK(m.AC_Stations >= 0 && m.AC_Stations <= MapPageSlotCount);
    FUZZ_CHECK(fuzzenv::Ends(m.Type, sizeof m.Type));
    for (int i = 0; i < MapPageSlotCount; ++i) {
        const StationSlot& s = MapSlot(i);
        FUZZ_CHECK(fuzzenv::Ends(s.StationName, sizeof s.StationName));
        // Filled slots are the first AC_Stations, each loading its own station.
        FUZZ_CHECK((s.Declared != 0) == (i < m.AC_Stations));
        FUZZ_CHECK(!s.Declared || s.AcStation == i);
        FUZZ_CHECK(LoadMapsPage.Values[i] >= 0);
    }
    for (const TankMapEntry& t : m.Tanks) FUZZ_CHECK(t.MapFlag == 0 || (t.MapFlag == 1 && t.FillPriority == 1));
    // The count reads the same lines the import filled slots from.
    FUZZ_CHECK(CountAircraftStations("A.cfg") == m.AC_Stations);
    return 0;
}
