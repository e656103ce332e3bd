// One simulator aircraft.cfg through the fleet parser; the first byte
// chooses whether the aircraft has a panel folder ('0', '2': it has) and
// whether the input is its aircraft.cfg ('0', '1') or the flight_model.cfg
// beside a fixed aircraft.cfg ('2', '3').
#include "tests/engine/admin/fuzz/fleet_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FleetFresh();
    const fuzzenv::Split in = fuzzenv::Choose(data, size, 4);
    fuzzenv::Write("SIM/Skyhollow/Aircraft/B738.cfg", "Type=B738\nName=Boeing\n");
    fuzzenv::Write("SIM/Skyhollow/Aircraft/B738_N738B.cfg", "Type=B738\nName=Charter\nReg=N738B\n");
    if (in.choice < 2) {
        fuzzenv::Write("SIM/SimObjects/Airplanes/A/aircraft.cfg", in.data, in.size);
        fuzzenv::Remove("SIM/SimObjects/Airplanes/A/flight_model.cfg");
    } else {
        fuzzenv::Write("SIM/SimObjects/Airplanes/A/aircraft.cfg",
                       "[fltsim.0]\ntitle = \"B738\" ; x\natc_id=N738B\n[GENERAL]\natc_model = \"TT:ATCCOM.AC_MODEL B738.0.text\"\n");
        fuzzenv::Write("SIM/SimObjects/Airplanes/A/flight_model.cfg", in.data, in.size);
    }
    if (in.choice % 2 == 0) fuzzenv::Write("SIM/SimObjects/Airplanes/A/panel/panel.cfg", "[x]\n");
    else fuzzenv::Remove("SIM/SimObjects/Airplanes/A/panel/panel.cfg");
    ParseAircraftCfg("C:\\SIM\\SimObjects\\Airplanes");
    FUZZ_CHECK(FleetCount() >= 0 && FleetCount() <= FleetMax);
    for (int i = 0; i < FleetCount(); ++i) {
        const FleetEntry& e = *FleetAt(i);
        FUZZ_CHECK(fuzzenv::Ends(e.type, sizeof e.type) && fuzzenv::Ends(e.name, sizeof e.name));
        FUZZ_CHECK(fuzzenv::Ends(e.titleList, sizeof e.titleList));
        FUZZ_CHECK(fuzzenv::Ends(e.registrationList, sizeof e.registrationList));
        const size_t n = std::strlen(e.registrationList);
        FUZZ_CHECK(n == 0 || e.registrationList[n - 1] == FleetRegSeparator);
        FUZZ_CHECK(!std::strchr(e.cfgPath, '/'));
    }
    // What the parser took is what the database keeps.
    std::string bin, csv, liveries;
    EncodeFleet(&bin, &csv, &liveries);
    const int count = FleetCount();
    FUZZ_CHECK(DecodeFleet(reinterpret_cast<const unsigned char*>(bin.data()), bin.size()));
    FUZZ_CHECK(FleetCount() == count);
    return 0;
}
