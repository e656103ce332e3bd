/*
 * Draws four pages and handles their keys: Pushback (56), Cancel Flight (28), Deicing (70) and
 * Refueling (31). A draw routine turns shared state into rows and key codes, and its action
 * routine turns a code back into a state change, often followed by another drawing. Drawing is not
 * free of effects: the pushback and de-icing pages can start a state or force each other open, and
 * refuelling borrows the flight's planning fields and puts them back. The tug and de-icing
 * progress is kept in state numbers, so the order of those numbers matters throughout.
 */
#include "engine/device/ramppages.h"

#include <cstdio>
#include <cstring>
#include <strings.h>

#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/core/units.h"
#include "engine/device/display.h"
#include "engine/device/keys.h"
#include "engine/device/messages.h"
#include "engine/device/window.h"
#include "engine/groundops/ramp.h"
#include "engine/groundops/rampvars.h"
#include "engine/groundops/soundout.h"
#include "engine/groundops/sounds.h"
#include "engine/simlink/modulelink.h"
#include "engine/weather/icing.h"
#include "engine/groundops/arrival.h"
#include "engine/groundops/loading.h"
#include "engine/world/airports.h"
#include "engine/world/geodesy.h"
#include "engine/world/parking.h"
#include "engine/state/parking.h"
#include "engine/world/schedule.h"
#include "engine/state/airports.h"
#include "engine/device/pages.h"
#include "engine/simlink/getters.h"
#include "engine/simlink/groundservice.h"
#include "engine/monitor/monitor.h"
#include "engine/world/currentflight.h"
#include "engine/world/flightplan.h"
#include "engine/state/airline.h"
#include "engine/state/career.h"
#include "engine/state/flightrecord.h"
#include "engine/state/worldinputs.h"
#include "engine/state/aircraft.h"
#include "engine/state/departure.h"
#include "engine/state/device.h"
#include "engine/state/interface.h"
#include "engine/state/monitor.h"
#include "engine/state/profile.h"
#include "engine/state/options.h"
#include "engine/state/ramp.h"
#include "engine/state/reports.h"
#include "engine/state/simlink.h"
#include "engine/simlink/linkrecords.h"
#include "engine/state/loadmap.h"
#include "engine/state/planning.h"

namespace {

constexpr int PushDistanceLimit = 1000;     // three digits on the page

// Returns a reference, so assigning to the call or to an alias of it changes the running sequence
// itself. State 0 means idle.
int& PushState() { return LinkInputs.PushbackRunning; }
bool ServicePresent() { return Monitor.GroundServicePresent != 0; }
const char* ServiceName() { return Monitor.GroundServiceName; }
// As the pushback page reads it, 4 is requested, 5 in progress and 6 completed; below 4 the
// service has not taken the pushback on.
int DepartureState() { return InterfaceState.Ground.DEPARTURE; }

void Centre(int row, const char* text, int colour = ColourGreen, int font = 0) { CentreText(row, text, colour, font); }
void Left(int row, const char* text, int colour = ColourGreen) { AddDisplayItem(row, 1, 0, text, colour); }
void Right(int row, const char* text, int colour = ColourGreen) { AddDisplayItem(row, -2, 0, text, colour); }

// The distance as the page shows it: feet, or whole metres.
int ShownDistance() {
    // Feet are the stored unit. The units key changes only how the figure is shown and how an
    // entry is read, never the stored distance.
    const int feet = DeparturePages.PushDistanceFeet;
    return DeparturePages.PushUnitsMeters ? static_cast<int>(feet / FeetPerMetre) : feet;
}

// The tug reads its own record: the distance in feet, the turn and the stop.
void HandToTug() {
    Push.PushDistance = DeparturePages.PushDistanceFeet;
    // The metres flag is cleared together with every copy because the distance handed over is in
    // feet.
    Push.PushDistanceInMetres = 0;
}

}  // namespace

bool ScratchpadDigits(const char* text, int* out) {
    if (text == nullptr || text[0] == '\0') return false;
    int n = 0;
    for (int i = 0; text[i] != '\0'; ++i) {
        // A tenth character is refused, which keeps the largest result at 999999999 and so inside
        // a 32-bit int. Signs, spaces and decimal points are refused too, and the output is
        // written only on success.
        if (text[i] < '0' || text[i] > '9' || i >= 9) return false;
        n = n * 10 + (text[i] - '0');
    }
    *out = n;
    return true;
}

void DrawPushback() {
    char text[DisplayTextSize];
    HeaderLine(1, 1, "Pushback", 56);
    // An alias, not a copy: the assignment a few lines below moves the real sequence out of idle.
    int& s = PushState();
    const int dep = DepartureState();
    bool canReturn = true;
    if (ServicePresent() && s == 0) Centre(2, ServiceName());
    // The engine's sequence follows the ground service's request.
    if (dep == 4 && s == 0) s = 1;
    // One of three faces is chosen here: the settings while idle and not yet requested, the ground
    // service's own progress from departure state 4, and otherwise the tug sequence by its number.
    if (s == 0 && dep < 4) {
        Left(3, "Distance");
        std::snprintf(text, sizeof text, "%d", ShownDistance());
        Left(4, text);
        Right(3, "Units");
        Right(4, DeparturePages.PushUnitsMeters ? "Meters" : "Feet");
        Left(5, "Direction");
        Left(6, Push.PushDirection ? "Tail Right" : "Tail Left");
        Left(7, "Angle");
        std::snprintf(text, sizeof text, "%d", Push.PushAngle);
        Left(8, text);
        if (IsServiceOpen(dep)) {
            FormatCut(text, static_cast<int>(sizeof text), "You may start %s Pushback now", ServiceName());
            Centre(9, text, ColourWhite);
        }
    } else if (dep >= 4 && s != 0) {
        FormatCut(text, static_cast<int>(sizeof text), "PUSHBACK BY %s", ServiceName());
        Centre(6, text, ColourWhite);
        switch (dep) {
        case 4: Centre(7, "Requested", ColourWhite); break;
        // Return is withheld once the service is moving the aircraft or has completed. While
        // merely requested, the page can still be left.
        case 5: Centre(7, "In Progress", ColourWhite); canReturn = false; break;
        case 6: Centre(7, "Completed", ColourWhite); canReturn = false; break;
        default:
            std::snprintf(text, sizeof text, "Other (%d)", dep);
            Centre(7, text, ColourWhite);
            break;
        }
    } else {
        Centre(6, "PUSHBACK SEQUENCE", ColourWhite);
        bool brake = s >= 5 && s <= 8 && GetParkingBrake() != 0;
        switch (s) {
        case 1: Centre(7, "    Request   ", ColourWhite); break;
        case 2:
            // In state 2 a timer below 0 means that the tug is waiting for the parking brake to
            // come off; from 0 upwards it is preparing.
            if (Push.PushTimer < 0) {
                Centre(7, "    Waiting   ", ColourWhite);
                Centre(9, "Release Parking Brake", ColourYellow);
            } else {
                Centre(7, "  Preparation ", ColourWhite);
            }
            break;
        case 3: {
            char dist[16];
            // The distance pushed is converted from metres to feet first, then formatted with the
            // pilot's altitude unit setting.
            DisplayAltitude(static_cast<int>(Push.PushedDistance * FeetPerMetre), Profile.Altitude, 0, dist,
                            sizeof dist);
            Centre(7, "  In Progress ", ColourWhite);
            std::snprintf(text, sizeof text, "Distance %s", dist);
            Centre(9, text);
            canReturn = false;
            break;
        }
        case 4:
            Centre(7, "  In Progress ", ColourWhite);
            std::snprintf(text, sizeof text, "Angle %d", Push.PushHeadingDiff);
            Centre(9, text);
            canReturn = false;
            break;
        case 5: case 6: case 7: case 8:
            Centre(7, s == 5 ? "  Stopping..  " : s == 6 ? "  Stopping... " : s == 7 ? " Releasing tug" : " Completing... ",
                   ColourWhite);
            if (s == 8) brake = GetParkingBrake() != 0;
            // The tug's wait counter runs below 0 while it waits for the brake.
            if (!brake && Push.PushTimer < 0) Centre(9, "Set Parking Brake", ColourYellow);
            canReturn = false;
            break;
        default:
            std::snprintf(text, sizeof text, "Status %d", s);
            Centre(7, text, ColourWhite);
            break;
        }
    }
    int r5 = 0, r6 = 0;
    // De-icing is offered only before the push starts, on the stand, with no holdover time
    // running, an air temperature below 8 and no service push under way.
    if (s == 0 && DeparturePages.HoldoverSeconds == 0 && Icing.RemoteDeIce == 0 && LinkInputs.TotalAirTemp < 8 &&
        IsGSXPushing() == 0) {
        AddLskText(11, 0, "DEICING>", ColourGreen);
        r5 = 35;
    }
    // From departure state 4 a present ground service runs the push, so this page offers neither
    // start nor stop. Without a service the key stays: START when idle, STOP up to state 5, and
    // nothing from state 6 on, when the stop is already being completed.
    if (!ServicePresent() || dep < 4) {
        if (s == 0) {
            AddLskText(12, 0, IsServiceOpen(dep) ? "ORVO START>" : "START>", ColourGreen);
            r6 = 8;
        } else if (s <= 5) {
            AddLskText(12, 0, "STOP>", ColourGreen);
            r6 = 8;
        }
    }
    if (canReturn) AddLskText(6, 0, "<RETURN", ColourGreen);
    const int ice = InterfaceState.Ground.DEICING;
    // The ground service has begun de-icing on its own, so that page takes over. PreviousPage is
    // set first so that its return key leads back here.
    if (ice == 4 || ice == 5) {
        DeviceShell.PreviousPage = 56;
        if (!Options.DisableLogGroundServices) LogF("%s Trigger: #70 forced from #56", ServiceName());
        // Drawn at once: the pushback's face and keys must not stand for page 70.
        SetPage(70);
        // This call is made during a drawing, so it is kept and run once afterwards. That later
        // run replaces the key map which the lines below still set for page 56.
        RenderPage();
    }
    // The codes for distance, direction, angle and units are mapped in every state, not only on
    // the settings face.
    SetLskActions(0, 31, 32, 33, 0, canReturn ? 9 : 0, 0, 34, 0, 0, r5, r6);
    SetKeyActions(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1);
    Pages.RefreshCountdown = 1;
}

void PushbackAction(int code) {
    LogF("ACARS %d: F%d", Pages.PageId, code);
    FlushLogBuf();
    DeparturePagesState& d = DeparturePages;
    switch (code) {
    case 31: {
        // An empty scratchpad is filled with the present distance so that the pilot can edit it; a
        // filled one is taken as the new distance.
        if (Scratchpad.Length <= 0) {
            char text[16];
            std::snprintf(text, sizeof text, "%d", ShownDistance());
            std::snprintf(Scratchpad.ScratchpadText, ScratchpadSize, "%s", text);
            Scratchpad.Length = static_cast<int>(std::strlen(Scratchpad.ScratchpadText));
            Pages.DisplayChanged = 1;
        } else {
            int n = 0;
            if (!ScratchpadDigits(Scratchpad.ScratchpadText, &n)) {
                ScratchpadMessage("INVALID ENTRY");
            } else if (n >= PushDistanceLimit) {
                ScratchpadMessage("MAX IS 999");
            } else {
                // An entry in metres is stored as feet, cut to a whole number, and passed to the
                // tug's record at once.
                d.PushDistanceFeet = d.PushUnitsMeters ? static_cast<int>(n * FeetPerMetre) : n;
                HandToTug();
                Scratchpad.ScratchpadText[0] = '\0';
                Scratchpad.Length = 0;
            }
        }
        GoToPage(56);
        break;
    }
    case 32: Push.PushDirection = Push.PushDirection ? 0 : 1; GoToPage(56); break;
    // Steps through 0, 90, 45 and back to 0; any other stored angle also goes to 0.
    case 33: Push.PushAngle = Push.PushAngle == 0 ? 90 : Push.PushAngle == 90 ? 45 : 0; GoToPage(56); break;
    case 34: d.PushUnitsMeters = d.PushUnitsMeters ? 0 : 1; GoToPage(56); break;
    case 35: DeviceShell.PreviousPage = 56; GoToPage(70); break;
    case 8:
        // One key both starts and stops. While a push is running it only raises the stop requests
        // and leaves the state number to the sequence.
        if (PushState() != 0) {
            Push.PushStopRequested = 1;
            d.PushStopRequested = 1;
        } else {
            // The distance goes into the tug's record and its old stop request is cleared before
            // the state leaves 0, so the push begins with the present settings.
            HandToTug();
            Push.PushStopRequested = 0;
            GoToPage(56);
            PushState() = 1;
        }
        break;
    case 9:
        GoToPage(22);
        // Leaving the page drops the tug sequence back to idle, unless a ground service is
        // present, in which case its state is kept.
        if (!ServicePresent()) PushState() = 0;
        break;
    default: break;
    }
}

// ------------------------------------------------------------ page 28

void DrawCancelFlight() {
    char text[64];
    HeaderLine(1, 1, "Cancel Flight", 28);
    CentreText(3, "Select Reason", ColourGreen, 0);
    const char* code = Requests.PendingCode;
    const char* current = std::strcmp(code, "CP") == 0   ? "Pilot Error"
                          : std::strcmp(code, "CW") == 0 ? "Weather"
                          : std::strcmp(code, "CM") == 0 ? "Mechanical"
                                                         : "None Selected";
    std::snprintf(text, sizeof text, "Current: %s", current);
    CentreText(5, text, ColourGreen, 0);
    // The weather verdict is shown only at stage 4. It is text alone: the reason keys are mapped
    // the same whatever it says.
    if (LinkInputs.Stage == 4) {
        const OpenFlightValues& f = OpenFlight;
        if (f.SnapFlag < 1) {
            std::snprintf(text, sizeof text, "(No Wx for %s)", CurrentFlight.Destination);
            CentreText(6, text, ColourRed, 0);
        } else {
            // One met condition is enough, and the visibility, wind and ceiling limits themselves
            // count as met. A visibility of 2100 authorises on its own, while 2101 needs one of
            // the others. SnapFlag below 1 never gets here, since there is no weather to judge.
            const bool authorised = f.SnapVis <= 2100 || f.SnapWind >= Airline.LandMaxWind ||
                                    f.SnapCeil <= Airline.LandCeiling || Icing.HoldoverMinutes < 10 ||
                                    f.SnapFlag >= 3;
            CentreText(6, authorised ? "(Wx Cancel Authorized)" : "(Wx Cancel NOT Authorized)", ColourGreen, 0);
        }
    }
    AddLskText(4, 0, "<WEATHER", ColourGreen);
    AddLskText(5, 0, "<MECHANICAL", ColourGreen);
    AddLskText(10, 0, "PILOT ERROR>", ColourGreen);
    AddLskText(6, 0, "<RETURN", ColourGreen);
    SetLskActions(0, 0, 0, 2, 3, 9, 0, 0, 0, 1, 0, 0);
    // Key slot 4 sends code 4, which carries out the cancellation; the line keys only pick the
    // reason.
    SetKeyActions(0, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1);
    Pages.RefreshCountdown = 0;
}

void CancelFlightAction(int code) {
    LogF("ACARS %d: F%d-", Pages.PageId, code);
    switch (code) {
    case 1: case 2: case 3:
        // The choice is stored before the inspection check, so it is kept when that check sends
        // the pilot to page 74.
        scpy(Requests.PendingCode, sizeof Requests.PendingCode, code == 1 ? "CP" : code == 2 ? "CW" : "CM");
        if (CheckInspection()) {
            GoToPage(74);
            return;
        }
        ForceRepaint(1);
        GoToPage(28);
        return;
    case 4: {
        ForceRepaint(0);
        QueueMessage(0, "Request Transmitted", "", "", 0, 2, 0);
        char closed[40];
        // The log number is copied into text here, ahead of ClearFlight, so the reply and the log
        // line do not depend on the flight record afterwards.
        std::snprintf(closed, sizeof closed, "FLIGHT %d CLOSED", OpenFlight.Logno);
        ReplyDelayed(1, 4, "FLIGHT CANCELLATION RECEIVED", closed, Random(20) + 15, 0);
        LogF("ACARS 28 - resetting timers and flags - %s", closed);
        // Off the ground both stages become -2 and the flight is marked as cancelled in the air;
        // on the ground they become -1. SFACT and SFOCT get 1 and 0 to match.
        if (Monitor.OnGround != 1) {
            LinkInputs.Stage = LinkInputs.ActualStage = -2;
            SFACT(1);
            SFOCT(1);
            Requests.CancelledInFlight = 1;
        } else {
            LinkInputs.Stage = LinkInputs.ActualStage = -1;
            SFACT(0);
            SFOCT(0);
            Requests.CancelledInFlight = 0;
        }
        // The cancelled flight's messages go with it; the next one starts the queue afresh.
        MessageQueue.count = MessageQueue.viewed = -1;
        Monitor.Status = 0;
        Monitor.FlightCommitted = 0;
        ReadyChecks.ReadyCheckBypass = 0;
        // The clearing calls come after the reply text is built and before page 23 is opened, so
        // that page is drawn from the cleared state.
        ClearPlan();
        ClearChangedPlan();
        FlightPlan.Path[0] = '\0';
        ClearFlight();
        RFD(1);
        RFT(1);
        ZR(2);
        GoToPage(23);
        return;
    }
    case 9: GoToPage(DeviceShell.PreviousPage); return;
    default: FlushLogBuf(); return;
    }
}

// ------------------------------------------------------------ page 70

namespace {

constexpr int PadReachedMetres = 50;
constexpr int PadShownMetres = 4000;
constexpr int MinFlapDegrees = 2;

// Every facility class other than 2 is treated as manual: such a procedure has no mixture choice
// and no flap requirement.
bool ManualMethod() { return Icing.DeIceFacilityClass != 2; }
// RemoteDeIce at 0 means treatment where the aircraft is parked; any other value means a pad, with
// its own rules for engines and flaps.
bool OnStand() { return Icing.RemoteDeIce == 0; }
int IceFigure() { return Environment.AirframeIce; }

// Above it the page recommends de-icing; the monitor keeps the figure.
int RecommendThreshold() { return Icing.DeIceRecommendLimit; }

const char* FluidName(int code, bool antiIce) {
    static const char* const deice[] = {"<None", "<Deicing Fluid: Type I", "<Deicing Fluid: Type II",
                                        "<Deicing Fluid: Type III", "<Deicing Fluid: Type IV",
                                        "<Deicing Fluid: Alcohol Mix"};
    static const char* const anti[] = {"<None", "<Anti-ice Fluid: Type I", "<Anti-ice Fluid: Type II",
                                       "<Anti-ice Fluid: Type III", "<Anti-ice Fluid: Type IV",
                                       "<Anti-ice Fluid: Alcohol Mix"};
    // Keeps a code outside the six names from reading past either table.
    if (code < 0 || code > 5) return "Error";
    return antiIce ? anti[code] : deice[code];
}

// The fluid's name without the key's marker, for the progress lines.
const char* FluidShortName(int code) {
    static const char* const names[] = {"None", "Type I", "Type II", "Type III", "Type IV", "Alcohol Mix"};
    return code >= 0 && code <= 5 ? names[code] : "Error";
}

const char* AccumulationText(int ice, int state) {
    // Under 100 counts as no ice. States 7 to 10, from anti-ice application to completion, also
    // read as clear whatever figure is still stored.
    if (ice < 100 || (state >= 7 && state <= 10)) return "Clear of Ice";
    // Each 10000 is one step: 9999 gives 0 and "Slight Accumulation", 25000 gives 2 and "Moderate
    // Accumulation", and from 40000 on the text is "Extreme Accumulation".
    const int cls = ice / 10000;
    if (cls < 0) return "Trace";
    static const char* const rows[] = {"Slight Accumulation", "Minor Accumulation", "Moderate Accumulation",
                                       "Severe Accumulation"};
    return cls <= 3 ? rows[cls] : "Extreme Accumulation";
}

const char* TrendText(int cls, int ice, int state) {
    // Without ice there is nothing left to melt, so a falling trend is shown as "No Change".
    if (ice < 100 && cls < 0) cls = 0;
    // The procedure's state overrides the measured class: anti-ice application shows a slow
    // build-up, and the closing states show no change.
    if (state == 7) cls = 1;
    if (state == 8 || state == 9 || state == 10 || state == 14) cls = 0;
    static const char* const rows[] = {"Melting Very Rapidly", "Melting Rapidly", "Melting", "Melting Slowly",
                                       "No Change", "Accumulating Slowly", "Accumulating", "Accumulating Rapidly",
                                       "Accumulating Very Rapidly"};
    if (cls < -4) cls = -4;
    if (cls > 4) cls = 4;
    // The limits above keep the class within -4 to 4, which the offset turns into rows 0 to 8. A
    // class of 2 picks row 6, "Accumulating"; -6 is first raised to -4 and picks row 0.
    return rows[cls + 4];
}

// What the page reads of the aircraft and the place once per drawing.
struct DeIceView {
    bool brake;
    bool engines;
    bool jet;
    bool exitOpen;
    bool flapsWork;
    int flaps;          // degrees, read only where the crew needs them out
    int mode;           // the airport's de-icing mode; 1 sends everyone to a facility
    bool facilities;    // the airport's facility list is loaded
    bool spots;         // parking spots are loaded
};

// Protects the Spots table from an index that is negative, past the last loaded row or past the
// table's size.
bool SpotKnown() {
    const int g = CurrentSpot.GateIndex;
    return g >= 0 && g < ParkingSpotMax && g <= ParkingTable.HighestIndex;
}
bool OutsideSpot() { return SpotKnown() && CurrentSpot.Distance > ParkingTable.Spots[CurrentSpot.GateIndex].Radius; }
// Not simply the opposite of OutsideSpot: with no known spot both are false, so an unknown
// position never counts as being parked.
bool WithinSpot() { return SpotKnown() && !OutsideSpot(); }

// "Nearest: GATE A10 (90/120M)"; the bearing only while outside the spot and
// within sight.
void NearestText(char* text, int size) {
    char name[32] = "";
    ParkingName(CurrentSpot.GateIndex, name, 1);
    // Stays empty inside the spot or from 4000 metres on, and the line then ends after the name.
    char where[32] = "";
    if (OutsideSpot() && CurrentSpot.Distance < PadShownMetres)
        std::snprintf(where, sizeof where, " (%d/%dM)", CurrentSpot.Course, CurrentSpot.Distance);
    std::snprintf(text, size, "%s %s%s", "Nearest:", name, where);
}

void Blocker(int row, const DeIceView& v) {
    const int b = DeIcing.DeIceHold;
    const bool oneEngine = AcConfig.Engines == 1;
    char text[64];
    switch (b) {
    case 1: CentreText(row, "Set your Brakes", ColourRed, 2); break;
    case 2: CentreText(row, "Stop the Aircraft", ColourRed, 2); break;
    case 3:
        // A jet at a pad keeps its engines running.
        if (OnStand() || !v.jet) CentreText(row, oneEngine ? "Stop your Engine" : "Stop your Engines", ColourRed, 2);
        break;
    case 4: case 6:
        if (!OnStand()) {
            const int dist = DeIcing.PadDistance;
            // Cyan covers two cases, the pad reached at 50 metres or less and the pad at 4000
            // metres or more. In both, only the pad's name is shown; in between, the heading turns
            // red and bearing and distance are added.
            const bool cyan = dist <= PadReachedMetres || dist >= PadShownMetres;
            CentreText(row, "Taxi to Deicing Facility", cyan ? ColourCyan : ColourRed, 2);
            if (cyan) std::snprintf(text, sizeof text, "%s", DeIcing.SelectedPadName);
            else std::snprintf(text, sizeof text, "%s (%3.1f/%dM)", DeIcing.SelectedPadName,
                               static_cast<double>(DeIcing.PadBearing), dist);
            CentreText(row + 1, text, ColourCyan, 1);
        } else {
            CentreText(row, "Taxi to Deicing Position", ColourRed, 2);
            if (Profile.RequireGate && v.spots && SpotKnown()) {
                NearestText(text, sizeof text);
                CentreText(row + 1, text, ColourCyan, 1);
            }
        }
        break;
    case 5:
        // The flap request is left out when the flaps are inoperative, except for a manual
        // procedure.
        if (!(Plane.PlaneFlapsInop && !ManualMethod())) CentreText(row, "Extend your Flaps", ColourRed, 2);
        break;
    default: break;
    }
}

// The crew may start when the aircraft stands where and how they need it.
bool InPosition(const DeIceView& v) {
    DeIceStateRecord& d = DeIcing;
    const bool padReached = d.PadDistance <= PadReachedMetres;
    bool in = false;
    // The pad way in: some ice, a loaded facility list, the pad within 50 metres, and either
    // remote de-icing or an airport whose mode sends everyone to a facility.
    if (IceFigure() > 0 && (!OnStand() || v.mode == 1) && v.facilities && padReached) {
        in = true;
        // A waiting state of -1 moves to 1 on arrival. This happens before the refusals below, so
        // an aircraft with its brake off still leaves the waiting state and then gets the
        // checklist.
        if (d.DeIceState == -1) d.DeIceState = 1;
    }
    // The stand way in needs mode 0 and loaded spots. Before stage 3 the place itself is not
    // checked; from stage 3 on the aircraft must be inside a known spot.
    if (OnStand() && v.mode == 0 && v.spots && (LinkInputs.ActualStage < 3 || WithinSpot())) in = true;
    // From here on the tests can only take the permission away, so they must follow both ways in.
    if (!v.brake || v.exitOpen) in = false;
    if (OnStand() && v.engines) in = false;
    // Engines may run at a pad only on a jet. On the stand the line above refuses them for every
    // type.
    if (!OnStand() && v.engines && !v.jet) in = false;
    // Flaps count only at a pad, with a procedure that is not manual and flaps that work; 2
    // degrees is enough.
    if (!OnStand() && !ManualMethod() && v.flapsWork && v.flaps < MinFlapDegrees) in = false;
    return in;
}

void PrepFace(const DeIceView& v) {
    char text[64];
    DeIceStateRecord& d = DeIcing;
    HeaderLine(1, 1, "Deicing Prep", 70);
    CentreText(2, "Deicing Checklist:", ColourGreen, 0);
    CentreText(4, "Parking Brake Set", v.brake ? ColourGreen : ColourRed, 2);
    CentreText(5, "External Exit(s) Closed", v.exitOpen ? ColourRed : ColourGreen, 2);
    const char* off = AcConfig.Engines == 1 ? "Engine Off" : "Engines Off";
    int colour = v.engines && (!OnStand() || ManualMethod()) ? ColourRed : ColourGreen;
    // The engine line is greyed as not applying for a jet bound for a designated facility,
    // whatever colour was chosen above.
    if (Options.EnableDesignatedDeicing == 1 && v.jet && (!OnStand() || v.mode == 1)) colour = ColourGrey;
    CentreText(6, off, colour, 2);
    // Grey covers the cases in which InPosition does not ask for flaps, so the two conditions
    // should be changed together.
    if (Plane.PlaneFlapsInop || ManualMethod() || OnStand()) colour = ColourGrey;
    else colour = v.flaps < MinFlapDegrees ? ColourRed : ColourGreen;
    CentreText(7, "Flaps Extended", colour, 2);
    if (!OnStand() || v.mode != 0) {
        const bool far = d.PadDistance > PadReachedMetres;
        const int c = v.facilities && far ? ColourRed : ColourGreen;
        CentreText(8, d.SelectedPadName, c, 0);
        // Bearing and distance are a taxi aid, shown from 51 to 3999 metres.
        if (far && d.PadDistance < PadShownMetres) {
            std::snprintf(text, sizeof text, " (%3.1f/%dM)", static_cast<double>(d.PadBearing), d.PadDistance);
            CentreText(9, text, c, 0);
        }
    } else if (LinkInputs.Stage < 3 && SpotKnown()) {
        NearestText(text, sizeof text);
        CentreText(8, text, ColourGreen, 0);
    }
    AddLskText(6, 0, "<STOP DEICING", ColourGreen);
}

}  // namespace

void DrawDeIcing() {
    char text[64];
    Pages.RefreshCountdown = 2;
    DeIceStateRecord& d = DeIcing;
    const int dep = InterfaceState.Ground.DEPARTURE;
    const int gsIce = InterfaceState.Ground.DEICING;
    // Departure state 6 is a completed pushback. Without it, a ground speed above 1 counts as
    // moving off only if no service push is causing it.
    if (LinkInputs.ActualStage == 2 && (dep == 6 || (LinkInputs.GroundSpeed > 1.0 && IsGSXPushing() == 0))) {
        Transit(6);
        SetPage(23);
    }
    // All fields start at zero, so flaps stays 0 in the cases where it is not read below; the log
    // line then shows 0 as well.
    DeIceView v{};
    v.flapsWork = Plane.PlaneFlapsInop == 0;
    if (!OnStand() && !ManualMethod() && v.flapsWork) {
        int left = 0;
        GetFlaps(&left, nullptr);
        v.flaps = left;
    }
    // Holdover time running with the procedure idle on the ground means that the work is done, so
    // the page gives way. It returns at once so that the keys of page 70 are not set over those of
    // the new page.
    if (DeparturePages.HoldoverSeconds > 0 && d.DeIceState == 0 && Monitor.OnGround) {
        GoToPage(OnStand() ? 22 : 23);
        return;
    }
    v.brake = GetParkingBrake() != 0;
    v.engines = AnyEngineRunning() != 0;
    v.jet = SimAircraft.SimEngineType == 1;
    v.exitOpen = Getters.ORVO_AnyExitOpen != 0;
    v.mode = Icing.StandDeIceRestriction;
    const char* airport = Icing.AssessedAirport;
    // The spot table must belong to the assessed airport before the nearest spot is sought and
    // HighestIndex is read. Here the codes are compared without regard to case.
    if (airport[0] && strcasecmp(ParkingTable.Icao, airport) != 0) LoadG5Spots(airport, 1);
    if (Icing.RemoteDeIce == 1) GetDeIcePad(d.SelectedPad);
    else GetNearestSpot(0);
    v.facilities = DdfTable.Count > 0;
    v.spots = ParkingTable.HighestIndex >= 0;
    // Called before the face is chosen, because it may raise DeIceState from -1 to 1 and the lines
    // below test that state.
    const bool inPosition = InPosition(v);
    int r6 = 0, l2 = 0, l3 = 0, l4 = 0, condition = 0;
    bool proceed = false;
    const int ice = IceFigure();
    int cls = 0;
    // The checklist face is for a procedure that has begun, with a state above 0, while the
    // aircraft does not yet meet the conditions. At state 0 the status face is shown instead.
    const bool prep = !inPosition && d.DeIceState > 0;
    if (!prep) condition = GetIcingCondition();
    if (prep) {
        PrepFace(v);
    } else if (d.DeIceState == 1 && gsIce != 4) {
        HeaderLine(1, 1, "Deicing Options", 70);
        const int t = static_cast<int>(LinkInputs.TotalAirTemp);
        AddDisplayItem(4, 1, 2, ManualMethod() ? "<Manual Procedure" : FluidName(Icing.DeIceFluid, false), ColourGreen);
        l2 = 2;
        if (ManualMethod() && !Icing.FluidAvailable[0])
            AddDisplayItem(6, 1, 2, " Anti-ice not available", ColourGreen);
        else AddDisplayItem(6, 1, 2, FluidName(Icing.AntiIceFluid, true), ColourGreen);
        l3 = 3;
        if (!ManualMethod()) {
            const int mix = Icing.FluidMix;
            AddDisplayItem(8, 1, 2, mix == 50 ? "<Mixture: 50%" : mix == 75 ? "<Mixture: 75%" : mix == 100 ? "<Mixture: 100%" : "Error",
                           ColourGreen);
            l4 = 4;
            int minutes = 0;
            // The lookup is made only with a fluid chosen. With none, or with a negative result,
            // the time reads 00:00; 95 minutes reads 01:35.
            if (Icing.DeIceFluid || Icing.AntiIceFluid)
                minutes = FindHoldover(ramp::ConditionText(), Icing.DeIceFluid, Icing.AntiIceFluid, mix, t,
                                       ramp::Intensity());
            if (minutes < 0) minutes = 0;
            std::snprintf(text, sizeof text, "Projected HOT: %02d:%02d", minutes / 60, minutes % 60);
            CentreText(10, text, ColourWhite, 0);
        }
        // Proceeding needs at least one of the two fluids; with both at none the key has no label
        // and no code.
        if (Icing.DeIceFluid || Icing.AntiIceFluid) {
            AddLskText(12, 0, "PROCEED>", ColourGreen);
            r6 = 1;
        }
        AddLskText(6, 0, "<RETURN", ColourGreen);
    } else {
        HeaderLine(1, 1, "Deicing Status", 70);
        const int s = d.DeIceState;
        AddDisplayItem(2, 1, 1, "Ambient Conditions", ColourGreen);
        AddDisplayItem(3, 1, 2, ramp::ConditionText(), ColourWhite);
        AddDisplayItem(4, 1, 0, "Structural Icing", ColourGreen);
        AddDisplayItem(5, 1, 2, AccumulationText(ice, s), ColourWhite);
        AddDisplayItem(6, 1, 0, "Trend", ColourGreen);
        cls = GetIcingClass();
        AddDisplayItem(7, 1, 2, TrendText(cls, ice, s), ColourWhite);
        if (s != 0) {
            AddDisplayItem(8, 1, 0, "Status:", ColourGreen);
            // The status line follows DeIcePrevState, while ice, trend and the test for an idle
            // procedure follow DeIceState, so the two can differ within one drawing.
            const int shown = d.DeIcePrevState;
            const char* name = ServiceName();
            char line[64] = "";
            switch (shown) {
            case -1: scpy(line, sizeof line, "Start, then taxi to DDF"); break;
            case 0: scpy(line, sizeof line, OnStand() ? "Prepare to deice" : "Start, then taxi to DDF"); break;
            case 1: scpy(line, sizeof line, "Initialize"); break;
            case 2: case 3: scpy(line, sizeof line, "Contact and Response"); break;
            case 4: scpy(line, sizeof line, ManualMethod() || !OnStand() ? "Preparation" : "Equipment Enroute"); break;
            case 5: scpy(line, sizeof line, "Confirm Aircraft Configured"); Blocker(10, v); break;
            case 6:
                scpy(line, sizeof line, "Deicing Underway");
                if (ManualMethod()) scpy(text, sizeof text, "Removal in Process");
                else std::snprintf(text, sizeof text, "%s %d%% Fluid", FluidShortName(Icing.DeIceFluid), Icing.FluidMix);
                AddDisplayItem(10, 1, 2, text, ColourWhite);
                break;
            case 7:
                scpy(line, sizeof line, "Anti-Ice Application Underway");
                if (ManualMethod()) scpy(text, sizeof text, "Applying Anti-Ice Fluid");
                else std::snprintf(text, sizeof text, "%s %d%% Anti-Ice", FluidShortName(Icing.AntiIceFluid), Icing.FluidMix);
                AddDisplayItem(10, 1, 2, text, ColourWhite);
                break;
            case 8:
                scpy(line, sizeof line, "Withdrawing equipment");
                if (Icing.AntiIceFluid) DrawHOTRemaining(10, ColourWhite);
                break;
            case 9: case 10:
                scpy(line, sizeof line, "Procedure Complete");
                // Holds 4 and 6 ask for a taxi to the pad, which no longer applies once the
                // procedure is complete; other holds are still shown.
                if (d.DeIceHold != 4 && d.DeIceHold != 6) Blocker(10, v);
                DrawHOTRemaining(11, ColourWhite);
                proceed = true;
                break;
            case 11: std::snprintf(line, sizeof line, "%s Trucks Enroute", name); break;
            case 12: std::snprintf(line, sizeof line, "%s Procedure Initiating", name); break;
            case 13: std::snprintf(line, sizeof line, "%s Procedure in Progress", name); break;
            case 14: std::snprintf(line, sizeof line, "%s Procedure Ending", name); break;
            default: break;
            }
            if (Options.ShowIcemanTimes && s >= 1) {
                // The timer holds 18 counts for each one shown, the same factor used when
                // DeIcingAction sets it; 126 is shown as 7.
                std::snprintf(text, sizeof text, " %d", d.DeIceTimer / 18);
                BoundedCat(line, sizeof line, text);
            }
            AddDisplayItem(9, 1, 2, line, ColourWhite);
        } else if (DeparturePages.HoldoverSeconds > 0) {
            DrawHOTRemaining(3, ColourWhite);
        } else {
            AddDisplayItem(8, 1, 0, "Recommendation:", ColourGreen);
            // The strict option makes de-icing compulsory above 10 instead of above 9999. A figure
            // of 5000 is therefore "REQUIRED" under strict rules and is otherwise measured against
            // the recommendation threshold.
            const int threshold = Options.StrictDeiceProcs ? 10 : 9999;
            if (ice > threshold) {
                AddDisplayItem(9, 1, 2, "DEICING REQUIRED", ColourRed);
                proceed = true;
            } else if (ice > RecommendThreshold()) {
                AddDisplayItem(9, 1, 2, "Deicing Recommended", ColourWhite);
                proceed = true;
            } else {
                AddDisplayItem(9, 1, 2, "Deicing Not Required", ColourWhite);
            }
            // Anti-ice counts as available when a fluid is already chosen or one of the fluids 2
            // to 5 is on hand. The class then decides: 2 or more requires it, 1 recommends it, and
            // lower needs none.
            bool offered = Icing.AntiIceFluid != 0;
            for (int f = 2; f <= 5 && !offered; ++f) offered = Icing.FluidAvailable[f] != 0;
            if (!offered) AddDisplayItem(10, 1, 2, "Anti-Ice Not Available", ColourWhite);
            else if (cls >= 2) { AddDisplayItem(10, 1, 2, "ANTI-ICE REQUIRED", ColourRed); proceed = true; }
            else if (cls == 1) { AddDisplayItem(10, 1, 2, "Anti-Ice Recommended", ColourWhite); proceed = true; }
            else AddDisplayItem(10, 1, 2, "Anti-Ice Not Required", ColourWhite);
            if (OnStand() && IsServiceOpen(gsIce)) {
                std::snprintf(text, sizeof text, "To Choose %s Start Procedure Now", ServiceName());
                AddDisplayItem(11, 1, 0, text, ColourWhite);
            }
        }
        // The key gets a code only at the two resting points, idle and finished; during the work
        // it does nothing even though proceed is set.
        if (proceed && (s == 0 || s == 10)) {
            r6 = 1;
            if (s == 0) AddLskText(12, 0, "PROCEED>", ColourGreen);
        }
        if (proceed && (s == 0 || s == 10) && dep > 4 && gsIce == 6) {
            // Opened as Load Complete opens it: the class's distance in feet.
            DeparturePages.PushDistanceFeet = Plane.PlaneVolumeClass * 30;
            DeparturePages.PushUnitsMeters = 0;
            DeparturePages.PushStopRequested = 0;
            Push.PushStopRequested = 0;
            HandToTug();
            SetPage(56);
            // Starts at 2, the step that waits for the brake or prepares, so the request step 1 is
            // passed over.
            PushState() = 2;
            if (!Options.DisableLogGroundServices) LogF("%s Trigger: #56 forced from #70", ServiceName());
        }
        if (s == 0) AddLskText(6, 0, "<RETURN", ColourGreen);
        else if (!ServicePresent()) AddLskText(6, 0, "<STOP", ColourGreen);
    }
    SetLskActions(0, l2, l3, l4, 0, 9, 0, 0, 0, 0, 0, r6);
    SetKeyActions(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1);
    // Limits these diagnostic lines to drawings that fall on a monitor cycle divisible by 10.
    if (Monitor.MonitorCycle % 10 == 0) {
        LogF("#70 - DDC:%d, HOT:%d, DIP:%d, DIS:%d, DIT:%d, PB:%d, E:%d, F:%d, AAEO:%d, GN:%d, REQ:%d.", Icing.RemoteDeIce,
             DeparturePages.HoldoverSeconds, d.DeIcePrevState, d.DeIceState, ManualMethod() ? 1 : 2, v.brake ? 1 : 0,
             v.engines ? 1 : 0, v.flaps, v.exitOpen ? 1 : 0, ParkingTable.HighestIndex + 1, Pages.PageId);
        LogF("#70 - AH:%d, IH:%d, AAT:%d, ACE:%d, GI:%d, ROC:%d, MAOIFOCS:%d, INVP:%d.", DeparturePages.HoldCode,
             DeparturePages.IcingHold, static_cast<int>(LinkInputs.TotalAirTemp), condition, ice, cls,
             RecommendThreshold(), proceed ? 1 : 0);
        LogF("#70 - 1:%d, 2:%d, 3:%d, 4%d, 5:%d, 9:%d.", r6, l2, l3, l4, 0, inPosition ? 1 : 0);
    }
}

void DeIcingAction(int code) {
    LogF("ACARS %d: F%d", Pages.PageId, code);
    DeIceStateRecord& d = DeIcing;
    switch (code) {
    case 1:
        FlushLogBuf();
        // One key has three meanings: from the fluid choice at 1 it starts the work, from
        // completion at 10 it resets and leaves, and from any other state it opens the choice with
        // a fresh timer.
        if (d.DeIceState == 1) {
            d.DeIceState = 2;
            GoToPage(70);
        } else if (d.DeIceState == 10) {
            d.DeIceState = 0;
            LogF("R(C):%d", DeviceShell.PreviousPage);
            GoToPage(DeviceShell.PreviousPage);
        } else {
            d.DeIceState = 1;
            d.DeIceTimer = (5 + Random(5)) * 18;
            GoToPage(70);
        }
        break;
    case 2: Icing.DeIceFluid = 1; break;   // Type I is the only de-icing fluid
    case 3: {
        // Anti-icing takes the thicker fluids only; without the assessment's
        // leave only Type III and the alcohol mix.
        int next = 0;
        // Looks for the next usable fluid above the present one and falls back to 0, none, after
        // the last. From 2, with only 4 and 5 on hand, the next is 4; with JetFluidChoice at 0
        // fluid 4 is passed over and 5 is taken.
        for (int f = Icing.AntiIceFluid + 1; f <= 5; ++f) {
            if (f < 2 || !Icing.FluidAvailable[f]) continue;
            if (Icing.JetFluidChoice == 0 && f != 3 && f != 5) continue;
            next = f;
            break;
        }
        Icing.AntiIceFluid = next;
        break;
    }
    case 4:
        LogF("F:%d", Icing.FluidMix);
        // Steps through 50, 75, 100 and back to 50; any other stored value also becomes 50.
        Icing.FluidMix = Icing.FluidMix == 50 ? 75 : Icing.FluidMix == 75 ? 100 : 50;
        break;
    case 9:
        FlushLogBuf();
        // The flag makes sure that the sound call is made only if spraying had turned it on, and
        // just once.
        if (d.SpraySoundOn) {
            SS("ss_pushback");
            d.SpraySoundOn = 0;
        }
        // Set to idle before the page changes, so whatever is drawn next already sees the
        // procedure as ended.
        d.DeIceState = 0;
        SetLvarInt(0, "(L:FSDT_Deice_Angle1,enum)");
        SetLvarInt(0, "(L:FSDT_Deice_Rotation1,enum)");
        LogF("R(C):%d", DeviceShell.PreviousPage);
        GoToPage(DeviceShell.PreviousPage);
        break;
    default: break;
    }
}

// ------------------------------------------------------------ page 31

void DrawRefueling() {
    char text[64], value[24];
    HeaderLine(1, 1, "Refueling", 31);
    GetCurrentAirport(0);
    FlightInputs& f = CurrentFlight;
    MonitorState& m = Monitor;
    // The leg planned from here must not change the flight's own planning.
    const int savedDistance = f.Distance, savedCourse = f.Course, savedTaxi = f.TaxiMinutes, savedFuel = f.BlockFuel;
    const int dst = FindIcao(f.Destination);
    int distance = 0;
    // A destination that is not in the airport table leaves the distance at 0.
    if (dst >= 0)
        distance = GetDistance(m.AircraftLatitude, m.AircraftLongitude, AirportTable.Lat[dst], AirportTable.Lon[dst],
                               GetMagVar());
    // This one is not put back: a missing monitor cruise altitude is filled from the flight's for
    // good.
    if (m.CruiseAltitude == 0) m.CruiseAltitude = f.CruiseAltitude;
    int legAltitude = m.CruiseAltitude;
    // A short leg gets a lower altitude of its own. At a distance of 120 the product is 12000,
    // below a cruise of 35000, so a new altitude is worked out; at 400 it is 40000 and the cruise
    // altitude stays.
    if (distance * 100 < m.CruiseAltitude)
        legAltitude = DirectionalAltitude(distance, 0, CurrentAirport.Index, dst);
    // What is aboard now, not what the flight was planned with.
    GetSimPayload();
    NewDes(6, LoadState.SimPayload, 1, legAltitude, CurrentAirport.Icao, f.Destination);
    // Read before the saved value is restored, since BlockFuel holds the new leg's fuel only until
    // then.
    const int fuel = f.BlockFuel;
    std::snprintf(text, sizeof text, "Refueling at %s", CurrentAirport.Icao);
    CentreText(4, text, ColourGreen, 0);
    DisplayDistance(distance, Profile.Distance, 0, value, sizeof value);
    FormatCut(text, static_cast<int>(sizeof text), "Dest: %s Distance: %s", f.Destination, value);
    CentreText(6, text, ColourGreen, 0);
    // When the aircraft gives no fuel weight, 67 is used in its place, in the same scale as
    // FuelWeight10.
    DisplayFuel(fuel, Profile.Liquid, 0, m.FuelWeight10 > 0 ? m.FuelWeight10 : 67, value, sizeof value);
    std::snprintf(text, sizeof text, "Est. Fuel Needed: %s", value);
    CentreText(8, text, ColourGreen, 0);
    CentreText(9, "Proceed when Refueling complete", ColourGreen, 0);
    DisplayAltitude(legAltitude, Profile.Altitude, 0, value, sizeof value);
    std::snprintf(text, sizeof text, "Est. Cruise Altitude: %s", value);
    CentreText(10, text, ColourGreen, 0);
    f.Distance = savedDistance;
    f.Course = savedCourse;
    f.TaxiMinutes = savedTaxi;
    f.BlockFuel = savedFuel;
    AddLskText(6, 0, "<CANCEL FLT", ColourGreen);
    AddLskText(12, 0, "PROCEED>", ColourGreen);
    SetLskActions(0, 0, 0, 0, 0, 9, 0, 0, 0, 0, 0, 1);
    SetKeyActions(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1);
    Pages.RefreshCountdown = 0;
}

void RefuelingAction(int code) {
    MonitorState& m = Monitor;
    switch (code) {
    case 1: {
        SFACT(0);
        SFOCT(0);
        // Kept across FDR_Init and put back after it, so the count does not depend on what the
        // reset clears.
        const int served = m.ServicesGiven;   // the cabin's services count for the whole flight
        FDR_Init();
        m.ServicesGiven = served;
        // Landing again records ON afresh; OUT and OFF stay.
        m.TouchdownVS = m.TouchdownIas = m.TouchdownPitch = m.TouchdownBank = m.TouchdownG = 0;
        m.TouchdownWeight = 0;
        LinkInputs.Alp = 0;
        m.OnMinute = 0;
        m.OnText[0] = '\0';
        // The position report's minute is moved to the present flight time instead of being
        // cleared.
        m.ReportMinutes[RPT_POSITION] = m.FlightMinutes;
        // Both stage fields are set together, as elsewhere in these handlers, and before page 23
        // is opened.
        LinkInputs.Stage = LinkInputs.ActualStage = 3;
        CheckLightsAndSigns();
        // Music is stopped only if it is playing, the airline does not have MusicTaxi at 1 and
        // SoundOk is not 99. The channel is closed only when it is really in use.
        if (m.MusicPlaying && Airline.MusicTaxi != 1 && DeviceShell.SoundOk != 99) {
            m.MusicStopped = 1;
            if (MusicChannelPlaying()) CloseMusicChannel();
        }
        GoToPage(23);
        break;
    }
    // CANCEL FLT clears nothing itself; it opens the Cancel Flight page, where a reason is chosen
    // and the cancellation is carried out.
    case 9: GoToPage(28); break;
    default: break;
    }
    if (!Options.DisableLogStage) LogF("ACARS %d: F%d-", Pages.PageId, code);
}
