// Pages about the aircraft: its definition (39), Information (59), Systems
// Data on four sub-pages (60) and Test FS Signals (66).
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/core/units.h"
#include "engine/device/display.h"
#include "engine/device/infopages.h"
#include "engine/device/pages.h"
#include "engine/groundops/arrival.h"
#include "engine/groundops/deice.h"
#include "engine/groundops/loading.h"
#include "engine/groundops/ramp.h"
#include "engine/missions/objects.h"
#include "engine/monitor/crewhazards.h"
#include "engine/monitor/crew.h"
#include "engine/monitor/steps.h"
#include "engine/simlink/aircraft.h"
#include "engine/simlink/getters.h"
#include "engine/simlink/modulelink.h"
#include "engine/simlink/vars.h"
#include "engine/state/aircraft.h"
#include "engine/state/career.h"
#include "engine/state/device.h"
#include "engine/state/dispatch.h"
#include "engine/state/dumpstate.h"
#include "engine/state/geodesy.h"
#include "engine/state/interface.h"
#include "engine/state/loadmap.h"
#include "engine/state/monitor.h"
#include "engine/state/options.h"
#include "engine/state/planning.h"
#include "engine/state/profile.h"
#include "engine/state/ramp.h"
#include "engine/state/reports.h"
#include "engine/state/simkind.h"
#include "engine/state/watch.h"
#include "engine/state/airports.h"
#include "engine/world/airports.h"
#include "engine/world/geodesy.h"
#include "platform/win/saturate.h"

namespace {

// Sub-pages are numbered 0 to 3 in SubPageIndex and shown as 1 to 4 in the header;
// SystemsDataAction clamps to this range.
constexpr int SystemsSubPages = 4;
constexpr int SimKindFs2004 = 9;
// The fuel type value also serves as the density in tenths of a pound per gallon, so 67 means 6.7.
constexpr int FuelJet = 67;
constexpr int NearestDistanceLimit = 35000;

void Left(int row, const char* text, int colour = ColourGreen) { AddDisplayItem(row, 1, 1, text, colour); }
void Right(int row, const char* text, int colour = ColourGreen) { AddDisplayItem(row, -2, 1, text, colour); }

const char* YesNo(int v) { return v > 0 ? "Yes" : "No "; }

const char* VolumeClassName(int c) {
    switch (c) {
    case 0: return "Tiny";
    case 1: return "Small";
    case 3: return "Large";
    case 4: return "Heavy";
    default: return "Medium";
    }
}

// DataSourceLabel is shared and not tied to a value. The sub-pages therefore call a getter, use
// the label and colour, and then call the next getter; changing that order can show a reading with
// another one's source.
bool Inop() { return std::strcmp(DataSourceLabel, "INOP") == 0; }
int SourceColour() { return Inop() ? ColourGrey : ColourGreen; }

// A value line of the systems page: the format's last %s is the source.
void ValueLine(int row, const char* text, int colour = -1) {
    AddDisplayItem(row, 1, 1, text, colour < 0 ? SourceColour() : colour);
}

// ---------------------------------------------------------------- page 59

void HoldingLine(char* text, int size) {
    // A delay set in ATCDelay outranks HoldState. Otherwise below 0 reads None, 0 No, 1 the
    // heading and anything else Maybe.
    const NavigationWatchState& n = NavWatch;
    if (n.ATCDelay) {
        scpy(text, size, "HOLDING: Yes");
        return;
    }
    if (n.HoldState < 0) scpy(text, size, "HOLDING: None");
    else if (n.HoldState == 0) scpy(text, size, "HOLDING: No");
    else if (n.HoldState == 1) std::snprintf(text, size, "HOLDING: HDG %d", n.HoldHeading);
    else scpy(text, size, "HOLDING: Maybe");
}

void GroundLine(char* text, int size) {
    // Whole minutes come from integer division: 59 seconds reads Maybe, 125 seconds reads MIN 2. A
    // GroundDelay request outranks the timer.
    const int seconds = NavWatch.StoppedSeconds;
    if (Requests.GroundDelay) scpy(text, size, "GROUND : Yes");
    else if (seconds < 1) scpy(text, size, "GROUND : No");
    else if (seconds < 60) scpy(text, size, "GROUND : Maybe");
    else std::snprintf(text, size, "GROUND : MIN %d", seconds / 60);
}

// -999 marks a variation that is not known; used as a number it would spoil the magnetic course,
// so 0 stands in.
double Variation() { return Geo.GroundMagVar == -999.0 ? 0.0 : Geo.GroundMagVar; }

void NextWaypointLines() {
    char text[48];
    char ident[16];
    scpy(ident, sizeof ident, Monitor.NextWaypointName);
    // The field is seven wide, so a name of seven or more characters keeps six and ends in a
    // percent sign: ABCDEFGH becomes ABCDEF%. The sign is printed literally because ident is an
    // argument, not the format.
    if (std::strlen(ident) >= 7) {
        ident[6] = '%';
        ident[7] = '\0';
    }
    const double lat = Monitor.NextWaypointLatitude, lon = Monitor.NextWaypointLongitude;
    // GetDistance also leaves the course in Geo.LastMagneticCourse, so the heading line below must
    // be filled before another distance is calculated.
    const int distance = GetDistance(Monitor.AircraftLatitude, Monitor.AircraftLongitude, lat, lon, Variation());
    std::snprintf(text, sizeof text, "NEXT WP: %7s", ident);
    Right(3, text);
    std::snprintf(text, sizeof text, "HDG    : %7d", SaturateInt(Geo.LastMagneticCourse));
    Right(4, text);
    std::snprintf(text, sizeof text, "DIST   : %7d", distance);
    Right(5, text);
}

void NearestAirportLines() {
    char text[48];
    GetCurrentAirport(1);
    const CurrentAirportState& c = CurrentAirport;
    FormatCut(text, static_cast<int>(sizeof text), "NEAREST: %7s", c.Icao);
    Right(3, text);
    // Without a valid table index the name line stands alone: rows 4 and 5 are not written, and
    // the table is not read outside its Count.
    if (c.Index < 0 || c.Index >= AirportTable.Count) return;
    const int distance = GetDistance(Monitor.AircraftLatitude, Monitor.AircraftLongitude, AirportTable.Lat[c.Index],
                                     AirportTable.Lon[c.Index], Variation());
    std::snprintf(text, sizeof text, "HDG    : %7d", SaturateInt(Geo.LastMagneticCourse));
    Right(4, text);
    if (distance < 0 || distance >= NearestDistanceLimit) scpy(text, sizeof text, "DIST   : N/A");
    else std::snprintf(text, sizeof text, "DIST   : %7d", distance);
    Right(5, text);
}

// Trackers 2 and 3 are compared for the highest load and 0 and 1 for the lowest, in
// ten-thousandths of a g: 12500 is shown as 1.2500.
int HighestG() { return Monitor.GTrackers[2] > Monitor.GTrackers[3] ? Monitor.GTrackers[2] : Monitor.GTrackers[3]; }
int LowestG() { return Monitor.GTrackers[0] < Monitor.GTrackers[1] ? Monitor.GTrackers[0] : Monitor.GTrackers[1]; }

// ---------------------------------------------------------------- page 60

void SubPageSigns() {
    char text[64];
    CentreText(2, "Internal Signs and Systems", ColourWhite, 1);
    int v = GetBelts();
    std::snprintf(text, sizeof text, "    BELT SIGN      %8d %s", v, DataSourceLabel);
    ValueLine(4, text);
    v = GetSmoking(-1);
    std::snprintf(text, sizeof text, "    NO SMOKING SIGN   %5d %s", v, DataSourceLabel);
    // INOP grey comes first; otherwise white shows that EngineNoSmoking is below 0, and green that
    // it is not.
    ValueLine(5, text, Inop() ? ColourGrey : (LinkInputs.EngineNoSmoking < 0 ? ColourWhite : ColourGreen));
    v = GetBaro();
    std::snprintf(text, sizeof text, "    ALTIMETER (MB)   %6d %s", v, DataSourceLabel);
    ValueLine(6, text);
    v = GetAutopilot();
    std::snprintf(text, sizeof text, "    AUTOPILOT         %5d %s", v, DataSourceLabel);
    ValueLine(7, text);
    v = GetIgnition();
    // Kept for SubPageEngines, which shows its CAT line when this is 1. It has to be set before
    // GetBattery is called, while the label still belongs to the ignition reading.
    DeviceShell.IgnitionReadable = Inop() ? 0 : 1;
    std::snprintf(text, sizeof text, "    IGNITION   %12d %s", v, DataSourceLabel);
    ValueLine(8, text);
    const int battery = GetBattery();
    const int avionics = GetAvionics();
    std::snprintf(text, sizeof text, "    BATTERY / AVIONICS  %d %d %s", battery, avionics, DataSourceLabel);
    ValueLine(9, text);
    v = GetWindowHeat();
    std::snprintf(text, sizeof text, "    WINDSHIELD HEAT  %6d %s", v, DataSourceLabel);
    ValueLine(10, text);
}

void SubPageCabin() {
    char text[64];
    CentreText(2, "Cabin Conditions", ColourWhite, 1);
    int v = GetCabinAlt();
    std::snprintf(text, sizeof text, "        CABIN ALT %7d %s", v, DataSourceLabel);
    ValueLine(4, text);
    v = GetCabinRate();
    std::snprintf(text, sizeof text, "        CABIN ROC %7d %s", v, DataSourceLabel);
    ValueLine(5, text);
    v = GetCabinTemp();
    std::snprintf(text, sizeof text, "        CABIN TEMP %6d %s", v, DataSourceLabel);
    ValueLine(6, text);
    v = GetGalley();
    std::snprintf(text, sizeof text, "        GALLEY POWER %4d %s", v, DataSourceLabel);
    ValueLine(7, text);
    v = GetVS();
    std::snprintf(text, sizeof text, "        V-SPEED  %8d %s", v, DataSourceLabel);
    ValueLine(8, text);
    const CabinServiceState& s = DumpIn.CabinService;
    // The service line needs passengers, attendants and a status of 1 or 2; status 2 turns it
    // yellow. Otherwise row 10 is not written.
    if (Plan.PaxCount > 0 && Plane.PlaneAttendants > 0 && (s.Status == 1 || s.Status == 2)) {
        char status[64] = "";
        GetServiceStatus(status, sizeof status);
        CentreText(10, status, s.Status == 2 ? ColourYellow : ColourGreen, 1);
    }
}

void SubPageExternal() {
    char text[64];
    CentreText(2, "External Systems", ColourWhite, 1);
    const int brake = GetBrakeTemp();
    // -39 is still printed as a temperature; -40 and below counts as no reading and is grey even
    // when the label is not INOP.
    if (brake < -39) {
        std::snprintf(text, sizeof text, "      BRAKE TEMP      N/A %s", DataSourceLabel);
        ValueLine(3, text, ColourGrey);
    } else {
        std::snprintf(text, sizeof text, "      BRAKE TEMP %8d %s", brake, DataSourceLabel);
        ValueLine(3, text);
    }
    int left = 0, right = 0;
    GetFlaps(&left, &right);
    std::snprintf(text, sizeof text, "      FLAPS    %7d %2d %s", left, right, DataSourceLabel);
    // A difference of 3 or more between the two sides is red: 10 and 13 are red, 10 and 12 green.
    // INOP grey wins over both.
    ValueLine(4, text, Inop() ? ColourGrey : (std::abs(left - right) >= 3 ? ColourRed : ColourGreen));
    int v = GetFlapsHandle();
    std::snprintf(text, sizeof text, "      FLAPS HANDLE    %3d %s", v, DataSourceLabel);
    ValueLine(5, text);
    v = GetGear();
    std::snprintf(text, sizeof text, "      LANDING GEAR    %3d %s", v, DataSourceLabel);
    ValueLine(6, text);
    v = GetParkingBrake();
    std::snprintf(text, sizeof text, "      PARKING BRAKE   %3d %s", v, DataSourceLabel);
    ValueLine(7, text);
    v = GetBeacon();
    std::snprintf(text, sizeof text, "      BEACON LIGHTS %5d %s", v, DataSourceLabel);
    ValueLine(8, text);
    v = GetLandingLights();
    std::snprintf(text, sizeof text, "      LANDING LIGHTS %4d %s", v, DataSourceLabel);
    ValueLine(9, text);
    v = GetNavLights();
    std::snprintf(text, sizeof text, "      NAV LIGHTS %8d %s", v, DataSourceLabel);
    ValueLine(10, text);
}

bool PaxExits() { return Exits.ORVO_PaxExitValid != 0; }
bool CargoExits() { return Exits.ORVO_CargoExitValid != 0; }
bool OtherExits() { return Exits.ORVO_OtherExitValid != 0; }

// A blank means the aircraft has no such group, a dot that it is closed and the letter that it is
// open.
const char* GroupMark(bool exists, int open, const char* letter) {
    if (!exists) return " ";
    return open ? letter : ".";
}

// Besides drawing, this fills the caller's key actions in lsk. The array must come in zeroed,
// since a group without control leaves its entries untouched, and so does a running engine.
void SubPageEngines(int* lsk) {
    char text[64];
    CentreText(2, "Anti-ice, Engines and Exits", ColourWhite, 1);
    GetAntiIce();
    char digits[4][2];
    for (int i = 0; i < 4; ++i) {
        digits[i][0] = Icing.EngineAntiIce[i + 1] ? static_cast<char>('1' + i) : ' ';
        digits[i][1] = '\0';
    }
    std::snprintf(text, sizeof text, "       ANTI-ICE  %s %s %s %s %s %s", digits[0], digits[1], digits[2], digits[3],
                  LinkInputs.AntiIceStructural ? "+" : "-", DataSourceLabel);
    ValueLine(4, text);

    ReadEngines();
    const int engines = GetEngineCount();
    char marks[4][2];
    bool anyRunning = false;
    for (int i = 0; i < 4; ++i) {
        const bool runs = Getters.EngineRunning[i + 1] != 0;
        if (runs) anyRunning = true;
        // An engine beyond the count is blank, a stopped one a dot, a running one its number. With
        // two engines and the first running, the line reads 1, a dot and two blanks. anyRunning
        // looks at all four flags, whatever the count.
        marks[i][0] = i >= engines ? ' ' : (runs ? static_cast<char>('1' + i) : '.');
        marks[i][1] = '\0';
    }
    std::snprintf(text, sizeof text, "        ENGINES  %s %s %s %s   %s", marks[0], marks[1], marks[2], marks[3],
                  DataSourceLabel);
    ValueLine(5, text);

    ReadExits();
    const bool inop = LinkInputs.Inop.EXITS_INOP || Plane.PlaneExitsInop > 0;
    // Comes after ReadExits and before the text is built, so the line carries the INOP label even
    // if ReadExits set another source.
    if (inop) SetSourceInop();
    const char* f[6] = {" ", " ", " ", " ", " ", " "};
    char numbered[6][3] = {};
    // With exit maps the first three fields stand for the passenger, cargo and other groups;
    // without them exits 0 to 6 are shown by number. The f pointers then refer into numbered,
    // which must live until the text is built.
    if (Exits.AreExitmapsValid) {
        f[0] = GroupMark(PaxExits(), Getters.ORVO_PaxExitOpen, "P");
        f[1] = GroupMark(CargoExits(), Getters.ORVO_CargoExitOpen, "C");
        f[2] = GroupMark(OtherExits(), Getters.ORVO_OtherExitOpen, "O");
    } else {
        // Exits 0 and 1 share the first field; exits 2 to 6 have one each.
        std::snprintf(numbered[0], sizeof numbered[0], "%c%c", Getters.Exits_open[0] ? '0' : ' ',
                      Getters.Exits_open[1] ? '1' : ' ');
        for (int i = 1; i < 6; ++i) {
            numbered[i][0] = Getters.Exits_open[i + 1] ? static_cast<char>('1' + i) : ' ';
            numbered[i][1] = '\0';
        }
        for (int i = 0; i < 6; ++i) f[i] = numbered[i];
    }
    std::snprintf(text, sizeof text, "EXITS  %s %s %s %s %s %s   %s", f[0], f[1], f[2], f[3], f[4], f[5], DataSourceLabel);
    CentreText(6, text, inop ? ColourGrey : ColourGreen, 1);

    if (Options.PeekEnginePrecipIntake) {
        char first[DisplayTextSize], second[DisplayTextSize];
        EngineIceStatus(first, sizeof first, second, sizeof second);
        std::snprintf(text, sizeof text, "  %s", first);
        CentreText(8, text, ColourGreen, 1);
        std::snprintf(text, sizeof text, "  %s", second);
        CentreText(9, text, ColourGreen, 1);
    }
    // The second figure grows with the option's value: 2 gives 2 * 10800 = 21600. IgnitionReadable
    // is set by the signs sub-page.
    if (Options.EnableEngineFailureInCat && DeviceShell.IgnitionReadable) {
        std::snprintf(text, sizeof text, "        CAT Ign:%6d /%6d", Crew.IgnitionScore,
                      Options.EnableEngineFailureInCat * 10800);
        ValueLine(10, text, ColourGreen);
    }

    // Exit keys while no engine runs: open at the left, close at the right.
    if (anyRunning) return;
    struct Group {
        bool exists;
        int control;
        const char* letter;
        int row;
        int openCode;
    };
    // The codes must match SystemsDataAction: an even one opens, the next odd one closes. Cargo
    // has row 6, so key 3 gets code 4 and key 9 gets code 5.
    const Group groups[3] = {{PaxExits(), Exits.ORVO_PaxExitControllable, "P", 4, 2},
                             {CargoExits(), Exits.ORVO_CargoExitControllable, "C", 6, 4},
                             {OtherExits(), Exits.ORVO_OtherExitControllable, "O", 8, 6}};
    for (const Group& g : groups) {
        if (!g.exists) continue;
        const int key = g.row / 2;
        // Bit value 2 allows opening and 1 closing, so a control of 3 offers both keys and 0
        // neither. Keys count from 1 and lsk from 0, hence key - 1 on the left and key + 5 on the
        // right.
        if (g.control & 2) {
            AddLskText(key, 0, g.letter, ColourRed);
            lsk[key - 1] = g.openCode;
        }
        if (g.control & 1) {
            AddLskText(key + 6, 0, g.letter, ColourCyan);
            lsk[key + 5] = g.openCode + 1;
        }
    }
}

void OpenOrClose(int passenger, int cargo, int other, bool open, int caller) {
    // Logging is armed and the exits are logged before CAE is asked to act. The callers pass 3 to
    // 8, so CAE receives 1 to 6.
    Exits.ExitLoggingArmed = 1;
    LogExits(caller);
    CAE(passenger, cargo, other, open ? Exits.ExitOpenValue : Exits.ExitCloseValue, caller - 2);
}

// ---------------------------------------------------------------- page 66

struct Signal {
    const char* label;
    const char* variable;
};
// Position matters: the left entries answer codes 1 to 4 and the right ones 5 to 8, and
// SignalTestAction's events table uses the same codes. Moving an entry means moving its event too.
constexpr Signal LeftSignals[4] = {{"No Smoking/Chime", "(A:CABIN NO SMOKING ALERT SWITCH,bool)"},
                                   {"Seat Belts", "(A:CABIN SEATBELTS ALERT SWITCH,bool)"},
                                   {"NAV Lights", "(A:LIGHT NAV,bool)"},
                                   {"Landing Lights", "(A:LIGHT LANDING,bool)"}};
constexpr Signal RightSignals[4] = {{"Eng1 Anti-Ice", "(A:ENG ANTI ICE:1,bool)"},
                                    {"Structural Deice", "(A:STRUCTURAL DEICE SWITCH,bool)"},
                                    {"Prop Deice", "(A:PROP DEICE SWITCH,bool)"},
                                    {"Pitot Heat", "(A:PITOT HEAT,bool)"}};

const char* OnOff(const char* variable) {
    // Starts at 0, so a variable that yields nothing reads OFF; a value other than 1 does too.
    int v = 0;
    GetAVar(variable, nullptr, &v, nullptr);
    return v == 1 ? "ON" : "OFF";
}

} // namespace

void DrawAircraftDefinition() {
    ClearScreen(39);
    ClearStatusLines();
    PlaneRecord& p = Plane;
    const AircraftConfig& c = AcConfig;
    // Drawing changes Plane here: seats and attendants from the aircraft's configuration replace
    // the stored ones. A negative number keeps the stored value, while 0 is taken as a real entry.
    if (c.PAXSeats >= 0) p.PlanePaxSeats = c.PAXSeats;
    if (c.Attendants >= 0) p.PlaneAttendants = c.Attendants;
    char text[64];
    char value[UnitTextMax];
    FormatCut(text, static_cast<int>(sizeof text), "%s Aircraft", c.Type);
    CentreText(0, text, ColourWhite, 1);
    CentreText(1, c.CfgFileName, ColourCyan, 1);
    CentreText(2, Mapping.MapFileName, ColourCyan, 1);
    std::snprintf(text, sizeof text, "Volume Class.. %s", VolumeClassName(p.PlaneVolumeClass));
    Left(3, text);
    std::snprintf(text, sizeof text, "Seats......... %d", p.PlanePaxSeats);
    Left(4, text);
    std::snprintf(text, sizeof text, "Attendants.... %d", p.PlaneAttendants);
    Left(5, text);
    std::snprintf(text, sizeof text, "Min Runway.... %d", p.PlaneMinRunway);
    Left(6, text);
    DisplaySpeed(p.PlaneCruiseSpeed, Profile.Speed, 0, value, 8);
    std::snprintf(text, sizeof text, "Cruise Spd.... %s", value);
    Left(7, text);
    std::snprintf(text, sizeof text, "Pressurized?.. %s   ", YesNo(p.PlanePressurized));
    Left(8, text);
    std::snprintf(text, sizeof text, "Taxi on Grass? %s   ", YesNo(p.PlaneGrassTaxi));
    Left(9, text);
    std::snprintf(text, sizeof text, "Reliability... %3.1f", p.PlaneReliability / 10.0);
    Left(10, text);
    std::snprintf(text, sizeof text, "Belt Switch?.. %s", YesNo(p.PlaneSeatBeltSwitch));
    Left(11, text);

    // DisplayFuel needs a density above 0 to turn pounds into litres or gallons; a fuel type of 0
    // or below takes the jet figure.
    const int density = p.PlaneFuelType > 0 ? p.PlaneFuelType : FuelJet;
    Right(6, "Fuel    ");
    Right(7, "---------------");
    std::snprintf(text, sizeof text, "Type... %7s", p.PlaneFuelType == FuelJet ? "Jet  " : "Avgas");
    Right(8, text);
    DisplayFuel(p.PlaneFuelReserve, Profile.Liquid, 0, density, value, 8);
    std::snprintf(text, sizeof text, "Rsrve.. %7s", value);
    Right(9, text);
    DisplayFuel(p.PlaneFuelCapacity, Profile.Liquid, 0, density, value, 8);
    std::snprintf(text, sizeof text, "Cap....%8s", value);
    Right(10, text);
    // The burn is held per minute and shown per hour: 100 reads 6000.
    std::snprintf(text, sizeof text, "PPH.... %7d", p.PlaneCruiseBurn * 60);
    Right(11, text);

    AddLskText(6, 0, "<RETURN", ColourGreen);
    SetOnlyLsk(5, 9);
    SetOnlyFunctionKeys(1);
    Pages.RefreshCountdown = 0;
}

void AircraftDefinitionAction(int code) {
    LogF("ACARS %d: F%d", Pages.PageId, code);
    if (code == 9) GoToPage(Pages.OfflineMode ? 58 : 10);
}

void DrawInformation() {
    HeaderLine(1, 1, "Information", 59);
    // These readings come first because the lines below use the payload and fuel weight they leave
    // in LoadState and FuelTanks.
    GetSimPayload();
    GetFuelTanks(0);
    const int total = GetTotalWeight();
    // The variable is asked for as a fraction, so 0.25 is multiplied by 100 further down and shown
    // as 25.00%.
    double cg = 0;
    GetAVar("(A:CG PERCENT,percent over 100)", &cg, nullptr, nullptr);
    char text[64];
    char value[UnitTextMax];
    auto weight = [&](int row, const char* label, int pounds) {
        DisplayWeight(pounds, Profile.Weight, 0, value, 8);
        std::snprintf(text, sizeof text, "%s: %s", label, value);
        Left(row, text);
    };
    weight(3, "ZFW    ", Plane.PlaneEmptyWeight + LoadState.SimPayload);
    weight(4, "PAYLOAD", LoadState.SimPayload);
    weight(5, "FUEL WT", FuelTanks.FuelWeight);
    weight(6, "XTRA WT", DumpIn.ExtraWeight);
    weight(7, "GRS WGT", total);
    HoldingLine(text, sizeof text);
    Left(8, text);
    GroundLine(text, sizeof text);
    Left(9, text);

    // Either call fills rows 3 to 5 on the right. With fewer than two points in the plan the
    // nearest airport takes the place of the next waypoint.
    if (FlightPlan.Count >= 2) NextWaypointLines();
    else NearestAirportLines();
    if (Requests.EnduranceDistance < 1 || Monitor.OnGround) {
        scpy(text, sizeof text, "RANGE  : N/A    ");
    } else {
        DisplayDistance(Requests.EnduranceDistance, Profile.Distance, 0, value, 7);
        std::snprintf(text, sizeof text, "RANGE  : %7s", value);
    }
    Right(6, text);
    std::snprintf(text, sizeof text, "MAX G  :  %1.4f", HighestG() / 10000.0);
    Right(7, text);
    std::snprintf(text, sizeof text, "MIN G  :  %1.4f", LowestG() / 10000.0);
    Right(8, text);
    std::snprintf(text, sizeof text, "MAX BNK: %7d", Monitor.MaxBank);
    Right(9, text);

    if (Monitor.OnGround) {
        char spot[DisplayTextSize];
        if (ParkingSpotText(spot, sizeof spot)) FormatCut(text, sizeof text, "GATE   : %s", spot);
        else scpy(text, sizeof text, "GATE   : None in range");
        Left(10, text);
    } else {
        std::snprintf(text, sizeof text, "GFORCE : %1.4f", Monitor.GForceSample / 10000.0);
        Left(10, text, Options.DisableGforce ? ColourGrey : ColourGreen);
    }
    std::snprintf(text, sizeof text, " CG:  %2.2f%%", cg * 100);
    Right(10, text);
    // A nonzero IBB is subtracted as a flight minute: at minute 50 with IBB 40 the text shows 9 m.
    if (Guard.IBB != 0) {
        std::snprintf(text, sizeof text, "Captain Away: %d m (%d kt)", Monitor.FlightMinutes - Guard.IBB - 1,
                      Guard.ReferenceGroundSpeed);
        CentreText(11, text, ColourCyan, 1);
    }
    AddLskText(6, 0, "<RETURN", ColourGreen);
    AddLskText(12, 0, "SYSTEMS>", ColourGreen);
    // Keys 7, 10 and 11 send 47, 5 and 6 although no label is drawn for them: a traffic dump
    // request, the reset of the G trackers and the reset of the largest bank.
    SetLskActions(0, 0, 0, 0, 0, 9, 47, 0, 0, 5, 6, 2);
    SetOnlyFunctionKeys(1);
    Pages.RefreshCountdown = 1;
}

void InformationAction(int code) {
    LogF("ACARS %d: F%d", Pages.PageId, code);
    FlushLogBuf();
    switch (code) {
    case 2:
        Pages.SubPageIndex = 0;
        DeviceShell.PreviousPage = 59;
        SetPage(60);
        // Set again after SetPage, so the first sub-page is drawn even if SetPage touched the
        // index.
        Pages.SubPageIndex = 0;
        RenderPage();
        break;
    case 5:
        // 10000 is 1 g, the load of level flight, so both extremes start again from there. Nothing
        // is drawn here; the new values appear with the next drawing.
        for (int i = 0; i < 4; ++i) Monitor.GTrackers[i] = 10000;
        break;
    case 6: Monitor.MaxBank = 0; break;
    // Uses SecondReturnPage because code 2 overwrites PreviousPage with 59 for the way back from
    // Systems Data.
    case 9: GoToPage(DeviceShell.SecondReturnPage); break;
    case 47:
        Reports.TrafficDumpRequested = 1;
        RenderPage();
        break;
    default: break;
    }
}

void DrawSystemsData() {
    const int sub = Pages.SubPageIndex;
    const char* label = Adapters.InterfaceLabel;
    const size_t n = std::strlen(label);
    HeaderLine(sub + 1, SystemsSubPages, n >= 1 && n <= 16 ? label : "Systems Data", 60);
    int lsk[LskCount] = {};
    switch (sub) {
    case 0: SubPageSigns(); break;
    case 1: SubPageCabin(); break;
    case 2: SubPageExternal(); break;
    default: SubPageEngines(lsk); break;
    }
    AddLskText(6, 0, "<RETURN", ColourGreen);
    lsk[5] = 9;
    if (sub == 3) {
        // The grey label goes with code 0, so Test FS Signals opens from stage 3 on.
        const bool signals = LinkInputs.ActualStage > 2;
        AddLskText(12, 0, "SIGNALS>", signals ? ColourGreen : ColourGrey);
        lsk[11] = signals ? 1 : 0;
        lsk[0] = 10;
    }
    SetLskActions(lsk[0], lsk[1], lsk[2], lsk[3], lsk[4], lsk[5], lsk[6], lsk[7], lsk[8], lsk[9], lsk[10], lsk[11]);
    // Code 101 pages forward and is absent on the last sub-page; 102 pages back and is absent on
    // the first.
    SetKeyActions(sub <= 2 ? 101 : 0, sub >= 1 ? 102 : 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1);
    Pages.RefreshCountdown = 1;
}

void SystemsDataAction(int code) {
    const int sub = Pages.SubPageIndex;
    switch (code) {
    case 1: GoToPage(66); break;
    case 2:
    case 3:
        // The passenger codes also check for sub-page 3 and go to page 60 whether or not an exit
        // was commanded; the cargo and other codes below do neither.
        if (sub == 3 && PaxExits()) OpenOrClose(1, 0, 0, code == 2, code == 2 ? 3 : 4);
        GoToPage(60);
        break;
    case 4:
    case 5:
        if (CargoExits()) OpenOrClose(0, 1, 0, code == 4, code == 4 ? 5 : 6);
        break;
    case 6:
    case 7:
        if (OtherExits()) OpenOrClose(0, 0, 1, code == 6, code == 6 ? 7 : 8);
        break;
    case 9:
        LogF("Stats (Ex) R: %d, C:%d", Pages.PageId, DeviceShell.PreviousPage);
        GoToPage(DeviceShell.PreviousPage);
        break;
    case 10:
        if (sub == 3) Exits.ExitLoggingArmed = 1;
        RefreshPage();
        break;
    case 101:
        // Clamped at both ends: forward from 3 stays at 3, and code 102 from 0 stays at 0.
        Pages.SubPageIndex = sub + 1 > SystemsSubPages - 1 ? SystemsSubPages - 1 : sub + 1;
        if (Pages.SubPageIndex == 3) Exits.ExitLoggingArmed = 1;
        RefreshPage();
        break;
    case 102:
        Pages.SubPageIndex = sub - 1 < 0 ? 0 : sub - 1;
        RefreshPage();
        break;
    default: break;
    }
}

void DrawSignalTest() {
    HeaderLine(1, 1, "Test FS Signals", 66);
    const bool fs9 = Sim.SimVersion == SimKindFs2004;
    for (int i = 0; i < 4; ++i) {
        const int row = 3 + 2 * i;
        AddDisplayItem(row, 1, 0, LeftSignals[i].label, ColourGreen);
        // With FS2004 the first two left values, no smoking and seat belts, are grey though still
        // read.
        AddDisplayItem(row + 1, 1, 1, OnOff(LeftSignals[i].variable), fs9 && i < 2 ? ColourGrey : ColourGreen);
        AddDisplayItem(row, -2, 0, RightSignals[i].label, ColourGreen);
        AddDisplayItem(row + 1, -2, 1, OnOff(RightSignals[i].variable), ColourGreen);
    }
    AddLskText(6, 0, "<RETURN", ColourGreen);
    char text[32];
    std::snprintf(text, sizeof text, "FS Hertz: %2d", Monitor.CyclesPerSecond);
    AddDisplayItem(12, -2, 1, text, ColourGreen);
    SetLskActions(0, 1, 2, 3, 4, 9, 0, 5, 6, 7, 8, 0);
    SetKeyActions(0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1);
    Pages.RefreshCountdown = 1;
}

void SignalTestAction(int code) {
    // Indexed by the action code. Entries 0 and 7 are fillers: 0 is turned away by the range test
    // and code 7 goes through calculator code.
    static const int events[9] = {0, 66718, 66719, 66379, 65751, 66484, 66337, 0, 65858};
    if (code == 9) {
        SetPage(60);
        // Set after SetPage, so RETURN lands on the engines sub-page, where the SIGNALS key is.
        Pages.SubPageIndex = 3;
        RenderPage();
        return;
    }
    if (code < 1 || code > 8) return;
    if (code == 7) ExecCalcCode("(>K:TOGGLE_PROPELLER_DEICE)", 0);
    else SendKeyEvent(events[code], 0);
    RefreshPage();
}
