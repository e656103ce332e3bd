// SA: identifies the simulator's aircraft, reads its configuration file and
// load map, merges both into PlaneRecord, and writes the files that are
// missing.
#include <cstdio>
#include <cstring>

#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/core/units.h"
#include "engine/groundops/aircraft.h"
#include "engine/groundops/loadmap.h"
#include "engine/groundops/merge.h"
#include "engine/simlink/adapters.h"
#include "engine/simlink/vars.h"
#include "engine/state/aircraft.h"
#include "engine/state/flightrecord.h"
#include "engine/state/folders.h"
#include "engine/state/interface.h"
#include "engine/state/loadmap.h"
#include "engine/state/profile.h"
#include "engine/state/career.h"
#include "engine/state/simkind.h"
#include "engine/state/simlink.h"
#include "engine/world/airports.h"

namespace {

// Builds the PlaneRecord of the current aircraft from simulator variables, class defaults, the
// aircraft file and the user's profile. SA runs the steps in an order that matters: simulator
// values come first, defaults fill in by size and engine, MergeFile lays the file's values over
// them, and the profile's switches come last. The results live in shared records, so a value may
// be set several times before it is final. Load maps are fetched along the way through FetchMap,
// and files that are missing are written once the values are settled.
double Number(const char* text) {
    double v = 0;
    GetAVar(text, &v, nullptr, nullptr);
    return v;
}

void Text(const char* text, char* out, int size) {
    // Starts empty, so a read that delivers nothing yields an empty text and not stack contents.
    char value[256] = "";
    GetAVar(text, nullptr, nullptr, value);
    scpy(out, size, value);
}

// The name of the folder that holds the simulator's aircraft file.
void SimFolderName(char* out, int size) {
    out[0] = '\0';
    if (!SimLink.AirPath[0]) return;
    char path[sizeof SimLink.AirPath];
    scpy(path, sizeof path, SimLink.AirPath);
    char* last = std::strrchr(path, '\\');
    if (!last) return;
    *last = '\0';
    // From "Airplanes\Foo\foo.air" the file name is cut off first and "Foo" is what remains after
    // the previous backslash. With just one backslash the whole remainder is the name; with none
    // the result stays empty.
    const char* prev = std::strrchr(path, '\\');
    scpy(out, size, prev ? prev + 1 : path);
}

int ClassVspeedLimit(int volumeClass) {
    static const int limits[4] = {600, 700, 800, 900};
    // A class outside 0 to 3 gets 1000, so the table is not read past its ends.
    return volumeClass >= 0 && volumeClass <= 3 ? limits[volumeClass] : 1000;
}

// Knots by volume class (rows) and simulator engine type (columns piston,
// jet, helicopter turbine, turboprop, any other).
const int CruiseTable[5][5] = {
    {75, 170, 75, 130, 20}, {90, 250, 110, 160, 25}, {110, 300, 120, 210, 30},
    {125, 375, 130, 240, 35}, {130, 420, 140, 260, 40},
};

int CruiseColumn(int engineType) {
    switch (engineType) {
    case 0: return 0;
    case 1: return 1;
    case 3: return 2;
    case 5: return 3;
    default: return 4;
    }
}

// Marks the fields as not given. SA tests Config with ">= 0" even when no file was read, so a
// value remaining in the shared record would otherwise be taken for this aircraft.
void FillsForNoFile() {
    AircraftConfig& c = AcConfig;
    int32_t* fields[] = {
        &c.VolumeClass, &c.Config, &c.CruiseSpeed, &c.FuelCapacity, &c.CruisePPH, &c.FuelType, &c.Min_Runway,
        &c.PAXSeats, &c.Jumpseats, &c.Attendants, &c.Copilot, &c.Pressurized, &c.MaxHeadwind, &c.FuelReserve,
        &c.EmptyPayload, &c.GrassTaxi, &c.Reliability, &c.SeatBeltSwitch, &c.MaxLandingWeight, &c.MaxTakeoffWeight,
        &c.Hydraulic, &c.RetractGear, &c.ServiceAGL, &c.IFE, &c.GPWS, &c.NoLoad, &c.NoLoadFuel, &c.SimLoad,
        &c.NoFO, &c.NoFA, &c.PaxPrompt, &c.Disable_PAX_and_Crew_Number_Reports,
    };
    for (int32_t* f : fields) *f = -1;
    c.Engines = 1;
}

// Runs FM and remembers whether a map came in this run.
int FetchMap(const char* type, const char* reg, int caller, int* fetched) {
    const int r = FM(type, reg, caller);
    SimAircraft.LoadMapResult = r;
    // The flag is only ever raised, so one success in a run survives later failures, while
    // LoadMapResult keeps the latest result alone.
    if (r == 1) *fetched = 1;
    return r;
}

// Lays the file's values over the simulator values and class defaults, so it has to run after
// those are set. Without a file it changes nothing.
void MergeFile(bool fileRead) {
    if (!fileRead) return;
    const AircraftConfig& c = AcConfig;
    PlaneRecord& p = Plane;
    p.PlaneIFE = c.IFE;
    TakeSet(p.PlaneFuelReserve, c.FuelReserve);
    TakeSet(p.PlaneEmptyPayload, c.EmptyPayload);
    TakeSet(p.PlaneReliability, c.Reliability);
    TakeSet(p.PlaneAttendants, c.Attendants);
    TakeSet(p.PlaneCopilot, c.Copilot);
    TakeSet(p.PlaneRotor, c.Rotor);
    TakeSet(p.PlanePressurized, c.Pressurized);
    TakeSet(p.PlaneGPWS, c.GPWS);
    for (int i = 0; i < InopFlagCount; ++i) TakeSet(p.*PlaneInopFields[i], c.Inop[i]);
    TakeSet(p.PlaneNoSmokingInop, c.NoSmoking_INOP);
    TakeSet(p.PlaneSeatBeltsInop, c.Seat_Belts_INOP);
    // The file's engine count replaces the one read from the simulator, also for later users of
    // the cache.
    if (c.Engines >= 0) Getters.EngineCountCache = c.Engines;
    TakeLogged(p.PlaneNoLoad, c.NoLoad, 2, "PlaneNoLoad-SA1");
    TakeLogged(p.PlaneNoLoadFuel, c.NoLoadFuel, 1, "PlaneNoLoadFuel-SA1");
    TakeLogged(p.PlaneSimLoad, c.SimLoad, 1, "PlaneSimLoad-SA1");
    TakeLogged(p.PlaneNoCrewPaxReport, c.Disable_PAX_and_Crew_Number_Reports, 0, "PlaneNoCrewPaxReport-SA1");
    TakeLogged(p.PlaneBaggageOnly, c.BaggageOnly, 0, "PlaneBaggageOnly-SA1");
    // The file decides only when the profile's setting is 0; with the profile at 1 and the file at
    // 0 the result is 1.
    p.PlanePaxPrompt = c.PaxPrompt >= 0 && Profile.PaxPrompt == 0 ? c.PaxPrompt : Profile.PaxPrompt;
    LogF("PlanePaxPrompt-SA1 Set to %d (GPP:%d, OPP:%d)", p.PlanePaxPrompt, Profile.PaxPrompt, c.PaxPrompt);
    TakeSet(p.FlapDamageSpeed, c.Flap_Damage_Speed, 51);
    TakeSet(p.GearDamageSpeed, c.Gear_Damage_Speed, 51);
    TakeSet(p.PlaneNoFO, c.NoFO);
    TakeSet(p.PlaneNoFA, c.NoFA);
    if (c.NoFO >= 0) TakeSet(p.PlaneNoSlickRwy, c.NoSlickRwy);
    TakeSet(p.PlaneGrassTaxi, c.GrassTaxi);
    TakeSet(p.PlaneHydraulic, c.Hydraulic);
    TakeSet(p.PlaneRetractGear, c.RetractGear);
    TakeSet(p.PlaneServiceAGL, c.ServiceAGL, 1);
    // 0 and 3 mean off and on for any simulator, while 1 is on only for SimVersion 10 and 2 only
    // for SimVersion 9. Any other value, such as -1, leaves the class default in place.
    switch (c.SeatBeltSwitch) {
    case 0: p.PlaneSeatBeltSwitch = 0; break;
    case 3: p.PlaneSeatBeltSwitch = 1; break;
    case 1: p.PlaneSeatBeltSwitch = Sim.SimVersion == 10 ? 1 : 0; break;
    case 2: p.PlaneSeatBeltSwitch = Sim.SimVersion == 9 ? 1 : 0; break;
    default: break;
    }
    TakeSet(p.PlaneMaxHeadwind, c.MaxHeadwind);
    TakeSet(SimAircraft.SimCruiseSpeed, c.CruiseSpeed);
    TakeSet(p.PlaneMinRunway, c.Min_Runway);
    TakeSet(p.PlaneMinRunwayTakeoff, c.Min_Runway_Takeoff, 1);
    TakeSet(p.PlaneMinRunwayLanding, c.Min_Runway_Landing, 1);
    TakeSet(p.PlaneFuelType, c.FuelType);
    TakeSet(p.PlaneFuelCapacity, c.FuelCapacity);
    TakeSet(p.PreloadFuelPct, c.Preload_Fuel_Pct, 11);
    // Hourly burn becomes burn per minute, with 1 added so that it is never 0: 600 gives 11 and 0
    // gives 1.
    if (c.CruisePPH >= 0) p.PlaneCruiseBurn = c.CruisePPH / 60 + 1;
    if (c.ClimbPPH >= 0) p.PlaneClimbBurn = c.ClimbPPH / 60 + 1;
    if (c.DescentPPH >= 0) p.PlaneDescentBurn = c.DescentPPH / 60 + 1;
    TakeSet(p.PlaneMaxLandingWeight, c.MaxLandingWeight);
    TakeSet(p.PlaneMaxTakeoffWeight, c.MaxTakeoffWeight);
    TakeSet(p.DeadReckoningMinutes, c.Dead_Reckoning_Minutes);
    TakeSet(p.PlaneExtraCockpitCrew, c.Extra_Cockpit_Crew);
    // Multipliers outside 251 to 3999, including one that is not given, fall back to 1000.
    p.TaxiPpmMultiplier = c.Taxi_PPM_Multiplier >= 251 && c.Taxi_PPM_Multiplier <= 3999 ? c.Taxi_PPM_Multiplier : 1000;
}

// CfgSource decides what is written: 0 writes an override and a type file, 1 and 4 an override
// only, 2 and 5 a type file if none is found. Other sources write nothing.
void WriteMissingFiles() {
    const int source = AcConfig.CfgSource;
    int typeWritten = 0, overrideWritten = 0;
    // Only source 1 passes the registration on; the other sources write a file without one.
    const char* usedReg = source == 1 ? SimAircraft.AtcId : "";
    auto writeOverride = [&]() {
        // Without a load-map lookup nor a registration the file would have
        // no name (".cfg"), and no lookup ever reads that.
        if (!MapLookup.LookupType[0] && !usedReg[0]) return;
        char folder[2048];
        scpy(folder, sizeof folder, Folders.RootFolder);
        BoundedCat(folder, sizeof folder, "Skyhollow\\Aircraft\\OVERRIDES\\");
        BoundedCat(folder, sizeof folder, MapLookup.LookupType);
        overrideWritten = WriteAircraft("", usedReg, 0, folder) == 1 ? 1 : 0;
    };
    auto writeType = [&]() { typeWritten = WriteAircraft(SimAircraft.AtcModel, "", 0, "") == 1 ? 1 : 0; };
    switch (source) {
    case 0:
        writeOverride();
        writeType();
        // The notice tells of a file made in the Overrides folder.
        if (overrideWritten) Plane.AircraftConfigNotice = 1;
        break;
    case 1:
        writeOverride();
        if (overrideWritten) Plane.AircraftConfigNotice = 10;
        break;
    case 2:
    case 5:
        if (!FindAircraftCfg(SimAircraft.AtcModel)) writeType();
        break;
    case 4:
        writeOverride();
        if (overrideWritten) Plane.AircraftConfigNotice = 10;
        break;
    default: break;
    }
    LogF("How:%d, WT:%d, WO:%d, TR:%s", source, typeWritten, overrideWritten, usedReg);
}

void WriteDefaultMap() {
    // Runs only while no mapping has been checked, and needs the aircraft path for the target
    // folder.
    if (Mapping.MappingChecked || !SimLink.AirPath[0]) return;
    char folder[260];
    SimFolderName(folder, sizeof folder);
    // Stations and tanks are read before the loops below, which take the station count, the names
    // and the tank capacities from the shared state.
    ReadSimStations();
    GetFuelTanks(0);
    LoadMap& m = Mapping;
    scpy(m.Type, sizeof m.Type, Plane.PlaneModel);
    scpy(m.Name, sizeof m.Name, SimAircraft.AircraftTitle);
    m.Attendants = Plane.PlaneAttendants;
    m.PAXSeats = Plane.PlanePaxSeats;
    m.Config = 0;
    for (int i = 0; i < StationSlotCount; ++i) {
        StationSlot& s = m.Slots[i];
        // The whole slot is wiped before its number is set, so nothing of an earlier map remains.
        // With three stations, slots 0 to 2 are declared and named, and the rest carry only their
        // number.
        std::memset(&s, 0, sizeof s);
        s.AcStation = i;
        if (i >= LoadState.SimStationCount) continue;
        s.Declared = 1;
        s.Priority = 1;
        scpy(s.StationName, sizeof s.StationName, SimStations[i].Name);
    }
    for (int t = 0; t < FuelTankCount; ++t) {
        const bool has = FuelTanks.Tanks[t].Capacity > 0;
        // A tank with no capacity is left out of the map and gets no fill priority.
        m.Tanks[t].MapFlag = has ? 1 : 0;
        m.Tanks[t].FillPriority = has ? 1 : 0;
    }
    const int r = WriteMapping(folder, 0, m.MapPath);
    LogF("WriteMapping (%s) = %d", folder, r);
}

}  // namespace

// Returns 0 when the simulator names no aircraft and 1 otherwise, even if no aircraft file was
// found. With setFlightType at 0 the FlightType from before the call is kept.
int SA(int setFlightType) {
    SimAircraftValues& s = SimAircraft;
    PlaneRecord& p = Plane;
    AircraftConfig& c = AcConfig;

    // 1-3. Identity.
    Text("(A:ATC ID,string)", s.AtcId, sizeof s.AtcId);
    Text("(A:ATC TYPE,string)", s.AtcType, sizeof s.AtcType);
    Text("(A:ATC MODEL,string)", s.AtcModel, sizeof s.AtcModel);
    ReplaceSpaces(s.AtcModel);
    // An empty PlaneModel marks that there is no aircraft; the other plane fields keep their
    // earlier values.
    if (!s.AtcType[0] && !s.AtcModel[0]) {
        p.PlaneModel[0] = '\0';
        return 0;
    }
    Phase.LaserTimer = 4;   // one laser episode after each set-up
    Text("(A:TITLE,string)", s.AircraftTitle, sizeof s.AircraftTitle);
    if (!s.AtcModel[0]) scpy(s.AtcModel, sizeof s.AtcModel, s.AtcType);
    // The model name is held to 16 characters; the copy from an alias further down keeps to the
    // same limit with its size of 17.
    s.AtcModel[16] = '\0';

    // 4. Gear, engines and weights.
    p.PlaneRetractGear = Number("(A:IS GEAR RETRACTABLE,bool)") != 0 ? 1 : 0;
    // The simulator's own answer is kept aside, because class defaults and the file may overwrite
    // PlaneRetractGear before LinkInputs is filled at the end.
    const int retractable = p.PlaneRetractGear;
    scpy(p.PlaneUndercarriage, sizeof p.PlaneUndercarriage, "Wheels");
    // PlaneFloats ends as 0 without floats, 1 with floats and wheels, and 2 with floats alone.
    p.PlaneFloats = Number("(A:IS GEAR FLOATS,bool)") != 0 ? 1 : 0;
    const bool wheels = Number("(A:IS GEAR WHEELS,bool)") != 0;
    if (wheels && p.PlaneFloats == 1) scpy(p.PlaneUndercarriage, sizeof p.PlaneUndercarriage, "Amphibious");
    if (!wheels && p.PlaneFloats == 1) {
        scpy(p.PlaneUndercarriage, sizeof p.PlaneUndercarriage, "Floats");
        p.PlaneFloats = 2;
    }
    s.SimEngineType = static_cast<int>(Number("(A:ENGINE TYPE,enum)"));
    EngineTypeName();
    Getters.EngineCountCache = static_cast<int>(Number("(A:NUMBER OF ENGINES,number)"));
    s.SimMaxGrossWeight = static_cast<int>(Number("(A:MAX GROSS WEIGHT,pounds)"));
    s.SimEmptyWeight = static_cast<int>(Number("(A:EMPTY WEIGHT,pounds)"));
    p.PlaneMaxGrossWeight = s.SimMaxGrossWeight;
    p.PlaneEmptyWeight = s.SimEmptyWeight;

    // 5. Speed and runways.
    s.SimCruiseSpeed = static_cast<int>(Number("(A:DESIGN SPEED VC,feet per second)") * 60) * 60 / 6076;
    p.PlaneMinRunwayTakeoff = static_cast<int>(Number("(A:ATC SUGGESTED MIN RWY TAKEOFF,feet)"));
    p.PlaneMinRunwayLanding = static_cast<int>(Number("(A:ATC SUGGESTED MIN RWY LANDING,feet)"));
    p.PlaneMinRunway = p.PlaneMinRunwayTakeoff > p.PlaneMinRunwayLanding ? p.PlaneMinRunwayTakeoff
                                                                         : p.PlaneMinRunwayLanding;

    // 6. Fuel.
    s.FuelWeightPerGallon = Number("(A:FUEL WEIGHT PER GALLON,pounds)");
    // A weight above 10 pounds per gallon is taken as unusable and replaced by 6.
    if (s.FuelWeightPerGallon > 10) s.FuelWeightPerGallon = 6;
    p.PlaneFuelType = static_cast<int>(s.FuelWeightPerGallon * 10);
    // Only two fuel types are left: 60 for a weight from 6.0 to just under 6.1, and 67 for
    // everything else.
    if (p.PlaneFuelType != 60) p.PlaneFuelType = 67;
    p.PlaneFuelCapacity = static_cast<int>(Number("(A:FUEL TOTAL CAPACITY,gallons)") * s.FuelWeightPerGallon);
    // Burn is in pounds per minute. A flow of 600 per hour gives 11 in cruise, 22 in climb and 6
    // in descent.
    p.PlaneCruiseBurn = static_cast<int>(Number("(A:ESTIMATED FUEL FLOW,pounds per hour)") / 60) + 1;
    p.PlaneClimbBurn = 2 * p.PlaneCruiseBurn;
    p.PlaneDescentBurn = p.PlaneCruiseBurn / 2 + 1;
    if (p.PlaneDescentBurn < 1) p.PlaneDescentBurn = 1;
    p.PlaneFuelOnBoard = static_cast<int>(Number("(A:FUEL TOTAL QUANTITY,gallons)") * s.FuelWeightPerGallon);

    // 7. Start values.
    p.PlaneSeatBeltSwitch = 0;
    p.PlaneFuelReserve = 0;
    p.PlaneEmptyPayload = 0;
    p.PlaneReliability = 1000 - Profile.FailurePct;
    p.PlaneConfigType = 0;
    p.PlanePressurized = 0;
    p.PlaneGrassTaxi = 1;
    p.PlaneHydraulic = 0;
    p.PlaneMaxHeadwind = Profile.MaxHeadwind;
    p.PlaneServiceAGL = 8000;
    p.PlaneIFE = 0;
    p.PlaneClimbFPM = 700;
    p.PlaneCruiseAlt = 10000;
    s.LoadMapResult = 0;

    // 8. The aircraft file.
    char folder[260] = "";
    int result = 0;
    bool regSpecific = false;
    int fetched = 0;
    if (s.AtcModel[0]) {
        SimFolderName(folder, sizeof folder);
        char type[64];
        // Under Msfs no type is passed, so the lookup has to work from the registration and the
        // folder.
        scpy(type, sizeof type, Sim.Msfs ? "" : s.AtcModel);
        // A file for this very registration is tried first and a general one after it. Which of
        // them succeeded is kept in regSpecific, because both load-map steps depend on it.
        result = LoadAircraft(type, s.AtcId, "", folder);
        if (result > 0) {
            regSpecific = true;
        } else {
            LogF("No reg-specific config found (%d). Checking for general types.", result);
            result = LoadAircraft(type, "", "", folder);
        }
        // A file reached through an ALIAS line names the aircraft by the alias.
        if (!Sim.Msfs && type[0] && std::strcmp(type, s.AtcModel) != 0) scpy(s.AtcModel, 17, type);
        LogF("Aircraft Loaded (%s %s) = %d", s.AtcModel, s.AtcId, result);
        LogF("Config used = %s", folder);
        if (result == 0) FillsForNoFile();
        if (result > 0 && folder[0]) {
            if (regSpecific) {
                // A map that was already loaded for this folder or registration is not fetched
                // again. The load plan is unlocked only when a new map is about to come in.
                if (std::strcmp(folder, MapLookup.LastMapType) != 0 && s.AtcId[0] &&
                    std::strcmp(s.AtcId, MapLookup.LastMapType) != 0) {
                    MapLookup.LoadPlanLocked = 0;
                    FetchMap(folder, s.AtcId, 5, &fetched);
                }
            } else if (std::strcmp(folder, MapLookup.LastMapType) != 0) {
                MapLookup.LoadPlanLocked = 0;
                FetchMap(folder, "", 6, &fetched);
            }
            scpy(s.AircraftFolder, sizeof s.AircraftFolder, folder);
            SetUseThisInterface(c.Use_This_Interface);
            DetectSimulation();
            LMD();
        }
        LogF("StationsLoaded: %d, TanksLoaded: %d", c.StationLineCount, c.TankLineCount);
    }
    // Later steps test this flag before using most file values, because AcConfig is shared and
    // filled even when no file was read.
    const bool fileRead = result > 0;

    // 9-10. Size and cabin from the simulator.
    p.PlaneVolumeClass = GetTypeClass(s.SimEmptyWeight);
    p.PlaneEmptyWeight = s.SimEmptyWeight;
    p.PlaneMaxLandingWeight = s.SimMaxGrossWeight;
    FloatType();
    // Seats follow from empty weight: 90000 pounds give 18 jumpseats and 90 passenger seats. These
    // are estimates that the file may replace in step 15.
    p.PlaneJumpseats = s.SimEmptyWeight / 5000;
    p.PlanePaxSeats = s.SimEmptyWeight / 1000;
    if (p.PlaneSeats < 2) p.PlaneSeats = 2;
    if (p.PlaneJumpseats < 2) p.PlaneJumpseats = 2;
    // Provisional, because the file may still change the volume class; step 17 works out
    // LandingVspeedLimit again.
    p.LandingVspeedLimit = c.Max_Inspective_Landing_Vspeed = ClassVspeedLimit(p.PlaneVolumeClass);

    // 11. Class defaults.
    const int engine = s.SimEngineType;
    // Jets of any size and turboprops from volume class 2 up are taken as pressurized, hydraulic
    // and unfit for grass.
    if (engine == 1 || (engine == 5 && p.PlaneVolumeClass >= 2)) {
        p.PlaneGrassTaxi = 0;
        p.PlanePressurized = 1;
        p.PlaneHydraulic = 1;
        p.PlaneRetractGear = 1;
    }
    if (s.SimMaxGrossWeight >= 20000) {
        p.PlaneGrassTaxi = 0;
        p.PlaneHydraulic = 1;
        p.PlaneRetractGear = 1;
        p.PlaneIFE = 1;
    }
    if (s.SimMaxGrossWeight >= 100000) p.PlanePressurized = 1;
    // Must follow both places that can set PlanePressurized, or heavy aircraft would keep 8000.
    if (p.PlanePressurized) p.PlaneServiceAGL = 12000;
    // A jet gets 2, or 3 from 200000 pounds, in place of the 1 set by weight. The next line then
    // cuts small aircraft back to 1, so the order of the two matters.
    if (engine == 1) p.PlaneIFE = s.SimMaxGrossWeight >= 200000 ? 3 : 2;
    if (p.PlaneVolumeClass <= 1 && p.PlaneIFE > 1) p.PlaneIFE = 1;
    if ((p.PlaneVolumeClass >= 2 && Sim.SimVersion == 10) || InterfaceState.BELTS != 0) p.PlaneSeatBeltSwitch = 1;
    if (s.SimCruiseSpeed > 300) p.PlaneMaxHeadwind = 80;

    // 12. Cruise speed from the logbook's arrivals in this model.
    int arrivals = 0;
    long speedSum = 0;
    for (int i = 0; i < Logbook.Count && i < LogbookMax; ++i) {
        const FlightRecord& r = Logbook.Records[i];
        if (r.Status != 1 || std::strcmp(r.ACType, s.AtcModel) != 0) continue;
        ++arrivals;
        speedSum += r.AvgGS;
    }
    // At least five arrivals are needed before the logbook outweighs the design speed: five with
    // speeds adding up to 2100 give 420.
    if (arrivals > 4) s.SimCruiseSpeed = static_cast<int>(speedSum / arrivals);

    // 13. Flight type.
    if (c.Config >= 0) p.PlaneConfigType = c.Config;
    const int previousType = FlightType;
    // Called in either case; only the change to FlightType is undone when the caller asked for
    // none.
    SetFlightType();
    if (setFlightType == 0) FlightType = previousType;

    // 14. Load map, second step.
    if (regSpecific) {
        if (folder[0] && std::strcmp(folder, MapLookup.LastMapType) != 0 && s.AtcId[0] &&
            std::strcmp(s.AtcId, MapLookup.LastMapType) != 0) {
            FetchMap(folder, s.AtcId, 7, &fetched);
            LogF("FetchMap: %s-%s", folder, s.AtcId);
            LMD();
            LogMessage("Mapping Data Loaded");
        } else if (MapLookup.LookupDone) {
            char type[256], reg[256];
            scpy(type, sizeof type, MapLookup.LookupType);
            scpy(reg, sizeof reg, MapLookup.LookupReg);
            int r = FetchMap(type, reg, 10, &fetched);
            if (r != 1) r = FetchMap(type, "", 11, &fetched);
            if (r == 1) LMD();
            else LogF("LM(SA(1)) No load map for %s - %s.", type, reg);
        } else {
            LogMessage("LM(SA(1)) - No LNAC");
        }
    } else {
        if (folder[0] && std::strcmp(folder, MapLookup.LastMapType) != 0) {
            FetchMap(folder, "", 8, &fetched);
            LogF("FetchMap: %s", folder);
            LMD();
            LogMessage("Mapping Data Loaded");
        } else if (!MapLookup.LookupDone || fetched) {
            LogMessage("LM(SA(2)) - No LNAC");
        } else {
            char type[256];
            scpy(type, sizeof type, MapLookup.LookupType);
            if (FetchMap(type, "", 12, &fetched) == 1) LMD();
            else LogF("LM(SA(2)) No load map for %s.", type);
        }
    }

    // 15. Cabin.
    if (FlightType == FLIGHT_TYPE_CARGO && p.PlaneVolumeClass <= 1) {
        p.PlaneAttendants = 0;
    } else {
        if (fileRead) {
            if (c.VolumeClass >= 0) p.PlaneVolumeClass = c.VolumeClass;
            if (c.PAXSeats >= 0) p.PlanePaxSeats = c.PAXSeats;
            if (c.Jumpseats >= 0) p.PlaneJumpseats = c.Jumpseats;
        }
        // One attendant per started block of 50 seats: 49 seats give 1, 50 give 2 and 149 give 3.
        p.PlaneAttendants = p.PlanePaxSeats / 50 + 1;
    }
    // Tested again because the file may have lowered the class just above. MergeFile runs later
    // and can still set both crew counts.
    if (p.PlaneVolumeClass <= 1) p.PlaneAttendants = 0;
    p.PlaneCopilot = p.PlaneVolumeClass <= 1 ? 0 : 1;

    // 16. The file's values.
    MergeFile(fileRead);

    // 17. Final values.
    p.LandingVspeedLimit = ClassVspeedLimit(p.PlaneVolumeClass);
    scpy(p.PlaneRegistration, sizeof p.PlaneRegistration, s.AtcId);
    scpy(p.PlaneModel, sizeof p.PlaneModel, s.AtcModel);
    ReplaceSpaces(p.PlaneModel);
    MakeUpper(p.PlaneModel);
    // The longer runway is worked out again, as the file may have changed either length. If one of
    // them is 0, the PlaneMinRunway from before stands.
    if (p.PlaneMinRunwayTakeoff > 0 && p.PlaneMinRunwayLanding > 0)
        p.PlaneMinRunway = p.PlaneMinRunwayTakeoff > p.PlaneMinRunwayLanding ? p.PlaneMinRunwayTakeoff
                                                                             : p.PlaneMinRunwayLanding;
    p.PlaneMaxPayloadWeight = s.SimMaxGrossWeight - s.SimEmptyWeight;

    // 18. A cruise speed by class and engine when nothing gave one.
    if (s.SimCruiseSpeed == 0) {
        // Classes below 0 use the first row and those above 4 the last. A class 2 jet gets 300
        // knots.
        const int row = p.PlaneVolumeClass < 0 ? 0 : p.PlaneVolumeClass > 4 ? 4 : p.PlaneVolumeClass;
        s.SimCruiseSpeed = CruiseTable[row][CruiseColumn(engine)];
    }

    // 19. Range and speeds.
    const int burn = p.PlaneCruiseBurn < 1 ? 1 : p.PlaneCruiseBurn;
    // Only full hours of fuel count, and the distance is cut to full hundreds: 900 pounds at 11
    // per minute last 1 hour, which at 118 knots gives 100. The lower bound on burn prevents a
    // division by zero.
    p.PlaneMaxRange = (p.PlaneFuelCapacity / (burn * 60)) * s.SimCruiseSpeed / 100 * 100;
    p.PlaneCruiseSpeed = s.SimCruiseSpeed;
    p.PlaneClimbSpeed = fileRead && c.ClimbSpeed > 0 ? c.ClimbSpeed : s.SimCruiseSpeed / 2;
    // Three quarters of cruise speed, capped at 290: 450 gives 225 + 112 = 337 and so 290, while
    // 118 gives 88.
    int descent = s.SimCruiseSpeed / 2 + s.SimCruiseSpeed / 4;
    if (descent > 290) descent = 290;
    p.PlaneDescentSpeed = fileRead && c.DescentSpeed > 0 ? c.DescentSpeed : descent;

    // 20. Climb rate and cruise altitude.
    if (fileRead) {
        if (c.CruiseAlt >= 0) p.PlaneCruiseAlt = c.CruiseAlt;
        if (c.ClimbFPM >= 0) p.PlaneClimbFPM = c.ClimbFPM;
    } else {
        if (engine == 0 && p.PlanePressurized) {
            p.PlaneClimbFPM = 1000;
            p.PlaneCruiseAlt = 20000;
        } else if (engine == 5 && p.PlanePressurized) {
            p.PlaneClimbFPM = 1800;
            p.PlaneCruiseAlt = 25000;
        } else if (engine == 1) {
            p.PlaneClimbFPM = 1800;
            // A jet cruising at 400 or less gets 25000, up to 489 gets 30000, and a faster one
            // 35000.
            p.PlaneCruiseAlt = s.SimCruiseSpeed <= 400 ? 25000 : s.SimCruiseSpeed <= 489 ? 30000 : 35000;
        }
        // Comes last so that rotor values replace those chosen by engine type; a runway need of 0
        // means that any length will do.
        if (p.PlaneRotor) {
            p.PlaneClimbFPM = 600;
            p.PlaneCruiseAlt = 4000;
            p.PlaneRotor = 1;
            p.PlaneGrassTaxi = 1;
            p.PlaneMaxHeadwind = 30;
            p.PlaneMinRunway = p.PlaneMinRunwayTakeoff = p.PlaneMinRunwayLanding = 0;
        }
    }

    // 21-22. Files that are missing.
    if (s.AtcModel[0]) WriteMissingFiles();
    // Copies the model, attendants and seats from PlaneRecord, so it waits until they are settled.
    // It also comes before the profile's switches, which may set the attendants to 0.
    WriteDefaultMap();

    // 23-24. The profile's switches.
    if (Profile.NoLoad == 1) {
        p.PlaneNoLoad = 1;
        LogF("PlaneNoLoad-SA2 Set to %d", p.PlaneNoLoad);
    }
    if (Profile.NoLoadFuel == 1) {
        p.PlaneNoLoadFuel = 1;
        LogF("PlaneNoLoadFuel-SA2 Set to %d", p.PlaneNoLoadFuel);
    }
    if (Profile.SimLoad == 1) {
        p.PlaneSimLoad = 1;
        LogF("PlaneSimLoad-SA2 Set to %d", p.PlaneSimLoad);
    }
    if (Profile.NoFo == 1) p.PlaneNoFO = 1;
    if (Profile.NoFa == 1) p.PlaneNoFA = 1;
    // The test is on the merged flag, so a file that sets it removes the copilot just as the
    // profile does.
    if (p.PlaneNoFO) p.PlaneCopilot = 0;
    if (p.PlaneNoFA) {
        // The number must be saved before it is cleared, or SilencedAttendants would be 0 as well.
        p.SilencedAttendants = p.PlaneAttendants;
        p.PlaneAttendants = 0;
    }

    // Published only now, after the switches have had their say on load and crew.
    PublishAircraft();
    // Passes on what the simulator reported, not the PlaneRetractGear that weight, engine or file
    // may have changed.
    LinkInputs.RetractableGear = retractable;

    // 25. The airports around the aircraft.
    LoadAirports();
    return 1;
}
