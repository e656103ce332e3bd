/*
 * Sorts the fleet into aircraft the dispatch page can offer and aircraft it leaves out, and loads
 * the one the pilot picks. FillAircraftCombo test-loads the fleet's definitions and fills the
 * shared DispatchAircraft lists, whose rejected half the dialog turns into text. The combo line
 * links the two halves: FAS takes it back, finds the fleet entry that builds the same line and
 * loads its definition and load map into AcConfig. SetAircraftWorkValues then copies AcConfig into
 * Plane and SimAircraft, so it has to follow whatever changes AcConfig.
 */
#include "engine/admin/dispatchaircraft.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <unordered_set>

#include "engine/admin/fleet.h"
#include "engine/admin/shell.h"
#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/groundops/aircraft.h"
#include "engine/groundops/loadmap.h"
#include "engine/state/aircraft.h"
#include "engine/state/airline.h"
#include "engine/state/profile.h"
#include "engine/world/airline.h"
#include "engine/state/simkind.h"
#include "platform/win/controls.h"
#include "platform/win/window.h"

DispatchAircraftState DispatchAircraft;

void ResetDispatchAircraft() {
    DispatchAircraft.Accepted.clear();
    DispatchAircraft.Rejected.clear();
    DispatchAircraft.RejectedAircraft = 0;
    DispatchAircraft.LoadedMapName[0] = '\0';
}

namespace {

// FAS finds an aircraft by this same text, so both uses must build it here and with buffers of one
// size (400); otherwise a long name could be cut differently and not match.
void ComboLine(char* out, int size, const FleetEntry& e) { std::snprintf(out, size, "%s %s", e.type, e.name); }

// Adds one reason line and leaves RejectedAircraft alone, because one aircraft can have several
// lines. fmt may place up to three strings; arguments it has no place for are ignored.
void Reason(const char* type, const char* fmt, const char* a, const char* b = "", const char* c = "") {
    RejectedReason r{};
    scpy(r.Type, sizeof r.Type, type);
    std::snprintf(r.Reason, sizeof r.Reason, fmt, a, b, c);
    DispatchAircraft.Rejected.push_back(r);
}

// The simulator folder name as the definition search takes it.
void FolderOf(const FleetEntry& e, char* out, int size) {
    scpy(out, size, e.folderName);
    for (char* c = out; *c; ++c)
        if (*c == '/') *c = '\\';
}

// Type, registration and name: two entries alike in all three are one aircraft.
std::string Identity(const FleetEntry& e) {
    std::string s;
    s.reserve(sizeof e.type + sizeof e.registration + sizeof e.name);
    // The zero byte keeps the fields apart: type "AB" with registration "C" must not equal type
    // "A" with registration "BC". strnlen stops at the field's size even if no terminator is
    // found.
    s.append(e.type, strnlen(e.type, sizeof e.type)).push_back('\0');
    s.append(e.registration, strnlen(e.registration, sizeof e.registration)).push_back('\0');
    s.append(e.name, strnlen(e.name, sizeof e.name));
    return s;
}

// Both callers count a result below 1 as not loaded.
int LoadEntryDefinition(const FleetEntry& e) {
    char type[64], folder[260];
    scpy(type, sizeof type, e.type);
    FolderOf(e, folder, sizeof folder);
    return LoadAircraft(type, e.registration, "", folder);
}

// A null combo is allowed, so the fill can rebuild the two lists without a window.
void AddCombo(win::HWND combo, const char* text) {
    if (combo) win::SendMessage(combo, win::CB_ADDSTRING, 0, reinterpret_cast<win::LPARAM>(text));
}

} // namespace

void FillAircraftCombo(win::HWND combo) {
    if (combo) win::SendMessage(combo, win::CB_RESETCONTENT, 0, 0);
    DispatchAircraft.Accepted.clear();
    DispatchAircraft.Rejected.clear();
    DispatchAircraft.RejectedAircraft = 0;
    const int count = FleetCount();
    // A full fleet loads thousands of definitions: their lines go out
    // together, the definition folders are listed once for the fill, and
    // the accepted aircraft are found by their identity, not by a walk.
    HoldLogOpen();
    // EndDefinitionLookups and ReleaseLog after the loop close what is opened here; a return added
    // in between would skip both.
    BeginDefinitionLookups();
    std::unordered_set<std::string> accepted;
    // A negative count is taken as 0, since as size_t it would ask for an enormous reservation.
    accepted.reserve(static_cast<size_t>(count > 0 ? count : 0));
    for (int i = 0; i < count; ++i) {
        const FleetEntry* e = FleetAt(i);
        if (!e) continue;
        std::string identity = Identity(*e);
        // Compared with accepted aircraft only: when the first of two twins was rejected, the
        // second is judged on its own and is not called a duplicate.
        const bool duplicate = accepted.count(identity) != 0;
        int loaded = 1;
        if (!duplicate) loaded = LoadEntryDefinition(*e);
        // In economic mode the airline must fly the type.
        const bool unlisted = !duplicate && loaded > 0 && AirlineHasRoutes == 1 && LoadAirlineAircraft(e->type) < 0;
        // Goes by the fleet's flag, not by whether the registration text is empty.
        const bool noAtcId = e->noRegistration != 0;
        if (!duplicate && loaded > 0 && !unlisted && !noAtcId) {
            AcceptedAircraft a{};
            // Positions in Accepted skip the rejected aircraft, so the fleet index is kept: with
            // entry 1 of 0, 1, 2 rejected, Accepted[1].Entry is 2.
            a.Entry = i;
            ComboLine(a.Line, sizeof a.Line, *e);
            DispatchAircraft.Accepted.push_back(a);
            accepted.insert(std::move(identity));
            AddCombo(combo, a.Line);
            continue;
        }
        // Counted once per aircraft, before its reasons. A duplicate that is also under both
        // weight limits adds 1 here but three lines to Rejected.
        ++DispatchAircraft.RejectedAircraft;
        if (duplicate) Reason(e->type, "Duplicate Model ID - %s %s %s", e->type, e->registration, e->name);
        // Not found is 0 without a registration: it is a reason all the same.
        else if (loaded <= 0) Reason(e->type, "No %s.cfg found in Skyhollow\\Aircraft", e->type);
        if (unlisted) Reason(e->type, "Not defined in %s_Aircraft.cfg", Profile.CurrentAirline);
        if (!duplicate && loaded > 0 && noAtcId) Reason(e->type, "ATC_ID not defined, or blank", "");
        char folder[260];
        FolderOf(*e, folder, sizeof folder);
        if (!e->type[0]) Reason(e->type, "No ATC_MODEL or ATC_TYPE in %s", folder);
        // The two weight checks add detail to an entry that has already failed; they are not
        // reached for an accepted one.
        if (e->maxGrossWeight < 2000) Reason(e->type, "MAX GROSS WEIGHT too low in %s", folder);
        if (e->emptyWeight < 1000) Reason(e->type, "EMPTY WEIGHT too low in %s", folder);
    }
    EndDefinitionLookups();
    ReleaseLog();
    // These lines have no entry in Accepted. Outside Msfs the line is added however many aircraft
    // were accepted; with Msfs one appears only when none was.
    if (!Sim.Msfs) AddCombo(combo, "<Unlisted Type>");
    else if (DispatchAircraft.Accepted.empty()) AddCombo(combo, "<No Aircraft found.  Check your 'My Fleet' tab.>");
}

// A plain copy that keeps no link to AcConfig: a later change there reaches Plane only through
// another call, which is why FAS calls it twice.
void SetAircraftWorkValues() {
    const AircraftConfig& c = AcConfig;
    PlaneRecord& p = Plane;
    scpy(p.PlaneModel, sizeof p.PlaneModel, c.Type);
    scpy(p.PlaneRegistration, sizeof p.PlaneRegistration, c.Reg);
    scpy(p.PlaneUndercarriage, sizeof p.PlaneUndercarriage, c.Undercarriage);
    scpy(p.PlaneEngineType, sizeof p.PlaneEngineType, c.EngineType);
    const char* e = c.EngineType;
    // The names must match exactly, case included. The codes are those FAS reads from the fleet
    // entry; an unknown name gives -1.
    SimAircraft.SimEngineType = !std::strcmp(e, "Piston")        ? 0
                                : !std::strcmp(e, "Jet")         ? 1
                                : !std::strcmp(e, "HeliTurbine") ? 3
                                : !std::strcmp(e, "Turboprop")   ? 5
                                                                 : -1;
    p.PlaneConfigType = c.Config;
    p.PlaneVolumeClass = c.VolumeClass;
    p.PlaneCopilot = c.Copilot;
    p.PlaneMinRunwayTakeoff = c.Min_Runway_Takeoff;
    p.PlaneMinRunwayLanding = c.Min_Runway_Landing;
    // The longer of the two: 6100 for takeoff and 5200 for landing give 6100.
    p.PlaneMinRunway = c.Min_Runway_Landing > c.Min_Runway_Takeoff ? c.Min_Runway_Landing : c.Min_Runway_Takeoff;
    p.PlanePaxSeats = c.PAXSeats;
    p.PlaneJumpseats = c.Jumpseats;
    p.PlaneAttendants = c.Attendants;
    p.PlaneExtraCockpitCrew = c.Extra_Cockpit_Crew;
    p.PlaneSeatBeltSwitch = c.SeatBeltSwitch;
    p.PlanePressurized = c.Pressurized;
    p.PlaneIFE = c.IFE;
    p.PlaneGPWS = c.GPWS;
    // Every flag, those without a control on the aircraft page too: the
    // writer gives back what was loaded.
    for (int i = 0; i < InopFlagCount; ++i) p.*PlaneInopFields[i] = c.Inop[i];
    p.PlaneNoSmokingInop = c.NoSmoking_INOP;
    p.PlaneSeatBeltsInop = c.Seat_Belts_INOP;
    p.PlaneNoLoad = c.NoLoad;
    p.PlaneNoLoadFuel = c.NoLoadFuel;
    p.PlaneSimLoad = c.SimLoad;
    p.PlaneNoFO = c.NoFO;
    p.PlaneNoFA = c.NoFA;
    p.PlaneGrassTaxi = c.GrassTaxi;
    p.PlaneHydraulic = c.Hydraulic;
    p.PlaneRetractGear = c.RetractGear;
    p.PlaneRotor = c.Rotor;
    p.PlaneMaxLandingWeight = c.MaxLandingWeight;
    p.PlaneMaxTakeoffWeight = c.MaxTakeoffWeight;
    p.PlaneMaxGrossWeight = c.MaxGrossWeight;
    p.PlaneEmptyWeight = c.EmptyWeight;
    p.PlaneMaxPayload = c.MaxPayload;
    p.PlaneServiceAGL = c.ServiceAGL;
    p.PlaneMaxHeadwind = c.MaxHeadwind;
    p.PlaneCruiseAlt = c.CruiseAlt;
    p.PlaneCruiseSpeed = c.CruiseSpeed;
    p.PlaneClimbSpeed = c.ClimbSpeed;
    p.PlaneDescentSpeed = c.DescentSpeed;
    p.PlaneClimbFPM = c.ClimbFPM;
    p.PlaneReliability = c.Reliability;
    p.PlaneFuelType = c.FuelType;
    p.PlaneFuelCapacity = c.FuelCapacity;
    p.PlaneFuelReserve = c.FuelReserve;
    p.PreloadFuelPct = c.Preload_Fuel_Pct;
    // Hourly burn to whole units a minute, cut down but not below 1: 2400 gives 40, 119 gives 1,
    // and 45 gives 1 instead of 0.
    const auto perMinute = [](int pph) { return pph / 60 >= 1 ? pph / 60 : 1; };
    p.PlaneClimbBurn = perMinute(c.ClimbPPH);
    p.PlaneCruiseBurn = perMinute(c.CruisePPH);
    p.PlaneDescentBurn = perMinute(c.DescentPPH);
    // Values outside 251 to 3999 fall back to 1000, so 250 and 4000 both become 1000.
    p.TaxiPpmMultiplier =
        c.Taxi_PPM_Multiplier >= 251 && c.Taxi_PPM_Multiplier <= 3999 ? c.Taxi_PPM_Multiplier : 1000;
}

int FAS(const char* text) {
    LogMessage("FAS() initialized");
    const int count = FleetCount();
    int index = -1;
    char line[400];
    // Stops at the first entry in fleet order whose line matches. A null text matches nothing and
    // ends in -1.
    for (int i = 0; i < count && index < 0; ++i) {
        ComboLine(line, sizeof line, *FleetAt(i));
        if (text && !std::strcmp(line, text)) index = i;
    }
    if (index < 0) return -1;
    const FleetEntry& e = *FleetAt(index);
    SimAircraft.SimMaxGrossWeight = e.maxGrossWeight;
    SimAircraft.SimEmptyWeight = e.emptyWeight;
    const char* engine = e.engineType == 0   ? "Piston"
                         : e.engineType == 1 ? "Jet"
                         : e.engineType == 3 ? "HeliTurbine"
                         : e.engineType == 5 ? "Turboprop"
                                             : nullptr;
    // An engine code without a name leaves the field as it was. After a successful load
    // SetAircraftWorkValues replaces it with the definition's own engine type.
    if (engine) scpy(Plane.PlaneEngineType, sizeof Plane.PlaneEngineType, engine);
    const bool heli = engine && !std::strcmp(engine, "HeliTurbine");

    char type[64];
    scpy(type, sizeof type, e.type);
    const int loaded = LoadEntryDefinition(e);
    // Not found is 0 without a registration: no aircraft either.
    if (loaded < 1) {
        LogF("LoadAircraft(%s) Returned %d", type, loaded);
        return -2;
    }
    // The simulator's helicopter turbine makes a rotorcraft whatever the
    // definition (read after it) says.
    if (heli) Plane.PlaneRotor = AcConfig.Rotor = 1;
    SetAircraftWorkValues();

    // The load map is named after the folder that holds the aircraft.cfg.
    char map[260];
    // The map name is the last folder of the path: "Airplanes/Heron/aircraft.cfg" becomes
    // "Airplanes\Heron" and then "Heron".
    scpy(map, sizeof map, e.cfgPath);
    for (char* c = map; *c; ++c)
        if (*c == '/') *c = '\\';
    if (char* slash = std::strrchr(map, '\\')) {
        *slash = '\0';
        const char* before = std::strrchr(map, '\\');
        // Source and target overlap in one buffer, hence memmove; the + 1 takes the terminator
        // along. With a single separator, as in "Heron\aircraft.cfg", before is null and the name
        // already starts the buffer.
        std::memmove(map, before ? before + 1 : map, std::strlen(before ? before + 1 : map) + 1);
    } else {
        // A path without a separator names no folder, so the entry's folder name serves instead.
        FolderOf(e, map, sizeof map);
    }
    // Read again even under the same name: the definition just read has
    // none of the map's overrides. The model id finds a registration's own
    // map before the folder's.
    if (map[0] && FM(map, e.registration, -1) == 1) {
        LogF("OverNoLoad-FAS Set to %d", AcConfig.NoLoad);
        LogF("OverNoLoadFuel-FAS Set to %d", AcConfig.NoLoadFuel);
        LogF("OverSimLoad-FAS Set to %d", AcConfig.SimLoad);
    }
    // Stored whatever FM returned, so it is the name last asked for.
    scpy(DispatchAircraft.LoadedMapName, sizeof DispatchAircraft.LoadedMapName, map);
    // Copied a second time because the load map's overrides went into AcConfig after the first
    // copy.
    SetAircraftWorkValues();
    return index;
}

void RejectedAircraftText(char* out, int size, bool log) {
    if (!out || size <= 0) return;
    std::snprintf(out, size,
                  "The following %d aircraft types were not included in\r\n"
                  "the Dispatch list for the reasons indicated:\r\n\r\n",
                  DispatchAircraft.RejectedAircraft);
    // Once set, nothing more is appended, but the loop runs on so that the remaining reasons still
    // reach the log.
    bool full = false;
    for (const RejectedReason& r : DispatchAircraft.Rejected) {
        if (log) LogF("Rejected a/c: %s: %s", r.Type, r.Reason);
        if (full) continue;
        // The line that crosses the limit is the last one shown.
        if (static_cast<int>(std::strlen(out)) >= RejectedTextLimit) {
            full = true;
            continue;
        }
        // At most 290 characters are used: 31 of type, 255 of reason and 4 of separator and line
        // end, so no line is cut here.
        char line[320];
        std::snprintf(line, sizeof line, "%s: %s\r\n", r.Type, r.Reason);
        BoundedCat(out, size, line);
    }
}

win::INT_PTR RejectedAircraftProc(win::HWND dialog, win::UINT message, win::WPARAM wParam, win::LPARAM) {
    switch (message) {
    case win::WM_INITDIALOG: {
        ReportWriteFailure();
        // The last line is added at a length of 7999 or less, so 7999 + 290 and the terminator fit
        // in the 8400 bytes. Raising the line length means raising the 400.
        static char text[RejectedTextLimit + 400];
        RejectedAircraftText(text, sizeof text, true);
        win::SetDlgItemText(dialog, 1827, text);
        return 1;
    }
    case win::WM_COMMAND:
        // Windows sends IDCANCEL for Esc as well, so both ids close the dialog, and the id becomes
        // its result.
        if (win::LOWORD(wParam) == win::IDOK || win::LOWORD(wParam) == win::IDCANCEL) {
            win::EndDialog(dialog, win::LOWORD(wParam));
            return 1;
        }
        return 0;
    default: return 0;
    }
}
