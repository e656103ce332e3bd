// The aircraft set-up: the simulator's view of the aircraft, its definition
// file and load map, and the default files written for a new aircraft.
#include "legacy/gauge/aircraftsetup.h"

#include <cstdio>
#include <cstring>

#include "legacy/common/aircraft.h"
#include "legacy/common/airline.h"
#include "legacy/common/airports.h"
#include "legacy/common/log.h"
#include "legacy/gauge/panelvars.h"
#include "legacy/gauge/pending.h"
#include "legacy/gauge/screenlink.h"
#include "legacy/gauge/simlink.h"
#include "platform/win/saturate.h"

namespace legacy {

namespace {

// The simulator's tanks in slot order, for their capacities.
const char* const TankVars[AircraftTankMax] = {
    "(A:FUEL TANK CENTER CAPACITY,gallons)",     "(A:FUEL TANK CENTER2 CAPACITY,gallons)",
    "(A:FUEL TANK CENTER3 CAPACITY,gallons)",    "(A:FUEL TANK LEFT MAIN CAPACITY,gallons)",
    "(A:FUEL TANK LEFT AUX CAPACITY,gallons)",   "(A:FUEL TANK LEFT TIP CAPACITY,gallons)",
    "(A:FUEL TANK RIGHT MAIN CAPACITY,gallons)", "(A:FUEL TANK RIGHT AUX CAPACITY,gallons)",
    "(A:FUEL TANK RIGHT TIP CAPACITY,gallons)",  "(A:FUEL TANK EXTERNAL1 CAPACITY,gallons)",
    "(A:FUEL TANK EXTERNAL2 CAPACITY,gallons)",
};

void ReadSim(LegacyAircraftSim* s) {
    std::memset(s, 0, sizeof *s);
    CalcText("(A:ATC ID, string)", s->AtcId, sizeof s->AtcId);
    CalcText("(A:ATC TYPE, string)", s->AtcType, sizeof s->AtcType);
    CalcText("(A:ATC MODEL, string)", s->AtcModel, sizeof s->AtcModel);
    CalcText("(A:TITLE, string)", s->Title, sizeof s->Title);
    s->EngineType = SaturateInt(CalcNumber("(A:ENGINE TYPE,enum)"));
    s->EngineCount = SaturateInt(CalcNumber("(A:NUMBER OF ENGINES,number)"));
    s->MaxGrossWeight = CalcNumber("(A:MAX GROSS WEIGHT, pounds)");
    s->EmptyWeight = CalcNumber("(A:EMPTY WEIGHT, pounds)");
    s->GearRetractable = SaturateInt(CalcNumber("(A:IS GEAR RETRACTABLE,bool)"));
    s->DesignSpeedFps = CalcNumber("(A:DESIGN SPEED VC,feet per second)");
    s->MinRunwayTakeoff = CalcNumber("(A:ATC SUGGESTED MIN RWY TAKEOFF,feet)");
    s->MinRunwayLanding = CalcNumber("(A:ATC SUGGESTED MIN RWY LANDING,feet)");
    s->FuelPerGallon = CalcNumber("(A:FUEL WEIGHT PER GALLON,pounds)");
    s->FuelCapacityGallons = CalcNumber("(A:FUEL TOTAL CAPACITY,gallons)");
    s->FuelFlowPph = CalcNumber("(A:ESTIMATED FUEL FLOW,pounds per hour)");
    s->FuelQuantityGallons = CalcNumber("(A:FUEL TOTAL QUANTITY,gallons)");
    s->Fsx = Link.SimKind == SimKindFs2004 ? 0 : 1;
    s->Belts = NamedValue(RegisterNamed("ORVOBELTS"));
}

// Stations are numbered from 1 and slot 0 is left out, while tanks count from 0. The loops below
// follow the same split.
bool AnyMapped() {
    for (int n = 1; n <= AircraftStationMax; ++n)
        if (Aircraft.Stations[n].Mapped) return true;
    for (const AircraftTank& t : Aircraft.Tanks)
        if (t.Mapped) return true;
    return false;
}

// The definition's mapping as the link's check sees it.
void PublishMapping() {
    for (int n = 1; n <= AircraftStationMax && n <= StationCapacity; ++n)
        Loading.StationMapped[n] = Aircraft.Stations[n].Mapped ? 1 : 0;
    // An unmapped tank is published as 0, so a Value left behind in its slot does not count.
    for (int i = 0; i < AircraftTankMax && i < TankCount; ++i)
        Loading.TankMapping[i] = Aircraft.Tanks[i].Mapped ? Aircraft.Tanks[i].Value : 0;
}

// Drops the mapping by its flags and counts; the rest of a slot, such as a tank's Value, stays but
// no longer counts. Publishing last keeps the link's copy in step.
void ClearMapping() {
    for (int n = 1; n <= AircraftStationMax; ++n) Aircraft.Stations[n].Mapped = 0;
    for (AircraftTank& t : Aircraft.Tanks) t.Mapped = 0;
    Aircraft.StationCount = 0;
    Aircraft.TankLines = 0;
    PublishMapping();
}

// Every station the simulator has with kind 1 and limit 0, every tank
// with a capacity.
void DefaultMap(const char* mapName) {
    LegacyLoadMap& m = Map;
    std::memset(&m, 0, sizeof m);
    m.Config = m.PaxSeats = m.Jumpseats = m.Attendants = -1;
    m.NoGpws = m.NoFo = m.NoFa = m.NoLoad = m.NoLoadFuel = m.SimLoad = -1;
    m.EmptyPayload = 0;
    std::snprintf(m.Type, sizeof m.Type, "%s", Aircraft.Model);
    std::snprintf(m.Name, sizeof m.Name, "%s", mapName);
    // Takes the smaller of the two counts, so a simulator with more stations than the map has
    // slots cannot write past the array. With no stations the map stays without any.
    const int stations = Link.SimStationCount < AircraftStationMax ? Link.SimStationCount : AircraftStationMax;
    for (int n = 1; n <= stations; ++n) {
        m.Stations[n].Kind = 1;
        m.Stations[n].Limit = 0;
        m.Stations[n].Mapped = 1;
        ++m.StationCount;
    }
    for (int i = 0; i < AircraftTankMax; ++i) {
        // For example, an aircraft with capacity in its left and right main tanks alone gets slots
        // 3 and 6 mapped and TankLines 2.
        if (CalcNumber(TankVars[i]) > 0) {
            m.Tanks[i].Value = 1;
            m.Tanks[i].Mapped = 1;
            ++m.TankLines;
        }
    }
}

} // namespace

// Works in a strict order: identify, load the definition, lay the map over it, check the result
// against the simulator, derive, write defaults, apply the profile, publish. Later steps build on
// what earlier ones left in Aircraft.
void SA() {
    LegacyAircraftConfig& a = Aircraft;
    LegacyAircraftSim sim;
    ReadSim(&sim);
    IdentifyAircraft(sim);
    std::snprintf(a.ConfigPath, sizeof a.ConfigPath, "%s", Link.AirFile);
    a.NewAircraft = 0;
    a.DefinitionRead = 0;
    // Stays 1 unless CheckMapping rejects a mapping, so an aircraft with nothing mapped also
    // counts as good.
    a.StationsGood = 1;
    ReadSimStations();
    a.SimStationCount = Link.SimStationCount;
    char mapName[AircraftPathSize] = {};
    FolderNameOf(a.ConfigPath, mapName, sizeof mapName);
    // Stays -1 when there is no model to load by; 1 is the one value treated as success.
    int loaded = -1;
    if (a.Model[0]) {
        loaded = LoadAircraft(a.Model, a.AtcId, "");
        LogF("Aircraft Loaded (%s %s) = %d", a.Model, a.AtcId, loaded);
        if (loaded != 1) {
            ClearDefinition(&a.Def);
            ClearMapping();
        } else if (mapName[0]) {
            // The load map of the aircraft's folder takes precedence: when it reads well it is
            // copied over the definition's own mapping, otherwise that mapping stands.
            const int m = LoadMapping(mapName, 1);
            LogF("LoadMapping (%s) = %d", mapName, m);
            if (m == 1) CopyMapToDefinition();
        }
        if (loaded == 1 && AnyMapped()) {
            // CheckMapping goes by the link's copies, so stations, tanks and mapping are all
            // refreshed before it runs.
            ReadSimStations();
            GetFuelTanks();
            PublishMapping();
            const int check = CheckMapping();
            if (check != 1) {
                LogF("CheckMapping Returned: %d", check);
                // The rejected mapping is dropped but the definition stays loaded; StationsGood at
                // 0 leads to a default map being written below when the folder name is known.
                a.StationsGood = 0;
                ClearMapping();
            }
        }
    } else {
        ClearDefinition(&a.Def);
    }
    a.DefinitionRead = loaded == 1 ? 1 : 0;
    DeriveAircraft(sim);
    if (loaded != 1 && a.Model[0]) {
        // The pages tell the pilot a default file was created: only when it was.
        a.NewAircraft = WriteAircraft(a.Model, "", 0, "") == 1 ? 1 : 0;
    }
    // A default map is built in memory in both cases, but written out here only after a rejected
    // mapping.
    if ((a.StationsGood == 0 || loaded != 1) && mapName[0]) {
        DefaultMap(mapName);
        if (a.StationsGood == 0) LogF("WriteMapping (%s) = %d", mapName, WriteMapping(mapName, 0));
    }
    // After DeriveAircraft, so the profile has the last word, and before PublishPlanning, so the
    // published values include it.
    ApplyProfileSwitches();
    // The load window and the planning formulas read these.
    PublishPlanning();
    LSA();
}

// Settings the monitor and the simulator link read.
int ServiceAgl() { return Aircraft.ServiceAgl; }
int EmptyWeightPounds() { return Aircraft.EmptyWeight; }

// The crew sets the airline prefers.
const char* FirstOfficerSet() { return Airline.PreferredFo; }
const char* AttendantSet() { return Airline.PreferredFa; }

} // namespace legacy
