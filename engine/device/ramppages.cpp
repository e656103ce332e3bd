#include "engine/device/ramppages.h"

#include <cstdio>
#include <cstring>

#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/core/units.h"
#include "engine/device/display.h"
#include "engine/device/keys.h"
#include "engine/device/messages.h"
#include "engine/device/window.h"
#include "engine/groundops/ramp.h"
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

namespace {

constexpr int PushDistanceLimit = 1000;     // three digits on the page

int& PushState() { return LinkInputs.PushbackRunning; }
bool ServicePresent() { return Monitor.GroundServicePresent != 0; }
const char* ServiceName() { return Monitor.GroundServiceName; }
int DepartureState() { return InterfaceState.Ground.DEPARTURE; }

void Centre(int row, const char* text, int colour = ColourGreen, int font = 0) { CentreText(row, text, colour, font); }
void Left(int row, const char* text, int colour = ColourGreen) { AddDisplayItem(row, 1, 0, text, colour); }
void Right(int row, const char* text, int colour = ColourGreen) { AddDisplayItem(row, -2, 0, text, colour); }

// The distance as the page shows it: feet, or whole metres.
int ShownDistance() {
    const int feet = DeparturePages.PushDistanceFeet;
    return DeparturePages.PushUnitsMeters ? static_cast<int>(feet / FeetPerMetre) : feet;
}

// The tug reads its own record: the distance in feet, the turn and the stop.
void HandToTug() {
    Push.PushDistance = DeparturePages.PushDistanceFeet;
    Push.PushDistanceInMetres = 0;
}

}  // namespace

bool ScratchpadDigits(const char* text, int* out) {
    if (text == nullptr || text[0] == '\0') return false;
    int n = 0;
    for (int i = 0; text[i] != '\0'; ++i) {
        if (text[i] < '0' || text[i] > '9' || i >= 9) return false;
        n = n * 10 + (text[i] - '0');
    }
    *out = n;
    return true;
}

void DrawPushback() {
    char text[DisplayTextSize];
    HeaderLine(1, 1, "Pushback", 56);
    int& s = PushState();
    const int dep = DepartureState();
    bool canReturn = true;
    if (ServicePresent() && s == 0) Centre(2, ServiceName());
    // The engine's sequence follows the ground service's request.
    if (dep == 4 && s == 0) s = 1;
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
            std::snprintf(text, sizeof text, "You may start %s Pushback now", ServiceName());
            Centre(9, text, ColourWhite);
        }
    } else if (dep >= 4 && s != 0) {
        std::snprintf(text, sizeof text, "PUSHBACK BY %s", ServiceName());
        Centre(6, text, ColourWhite);
        switch (dep) {
        case 4: Centre(7, "Requested", ColourWhite); break;
        case 5: Centre(7, "In Progress", ColourWhite); canReturn = false; break;
        case 6: Centre(7, "Completed", ColourWhite); canReturn = false; break;
        default:
            std::snprintf(text, sizeof text, "Other (%d)", dep);
            Centre(7, text, ColourWhite);
            break;
        }
    } else {
        Centre(6, "PUSHBACK SEQUENCE", ColourWhite);
        const bool brake = s >= 5 && s <= 8 && GetParkingBrake() != 0;
        switch (s) {
        case 1: Centre(7, "    Request   ", ColourWhite); break;
        case 2:
            if (Push.PushTimer < 0) {
                Centre(7, "    Waiting   ", ColourWhite);
                Centre(9, "Release Parking Brake", ColourYellow);
            } else {
                Centre(7, "  Preparation ", ColourWhite);
            }
            break;
        case 3: {
            char dist[16];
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
            if (!brake && Push.PushCounter < 0) Centre(9, "Set Parking Brake", ColourYellow);
            canReturn = false;
            break;
        default:
            std::snprintf(text, sizeof text, "Status %d", s);
            Centre(7, text, ColourWhite);
            break;
        }
    }
    int r5 = 0, r6 = 0;
    if (s == 0 && DeparturePages.HoldoverSeconds == 0 && Icing.RemoteDeIce == 0 && LinkInputs.TotalAirTemp < 8 &&
        IsGSXPushing() == 0) {
        AddLskText(11, 0, "DEICING>", ColourGreen);
        r5 = 35;
    }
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
    if (ice == 4 || ice == 5) {
        DeviceShell.PreviousPage = 56;
        if (!Options.DisableLogGroundServices) LogF("%s Trigger: #70 forced from #56", ServiceName());
        SetPage(70);
    }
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
    case 33: Push.PushAngle = Push.PushAngle == 0 ? 90 : Push.PushAngle == 90 ? 45 : 0; GoToPage(56); break;
    case 34: d.PushUnitsMeters = d.PushUnitsMeters ? 0 : 1; GoToPage(56); break;
    case 35: DeviceShell.PreviousPage = 56; GoToPage(70); break;
    case 8:
        if (PushState() != 0) {
            Push.PushStopRequested = 1;
            d.PushStopRequested = 1;
        } else {
            HandToTug();
            Push.PushStopRequested = 0;
            GoToPage(56);
            PushState() = 1;
        }
        break;
    case 9:
        GoToPage(22);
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
    if (LinkInputs.Stage == 4) {
        const OpenFlightValues& f = OpenFlight;
        if (f.SnapFlag < 1) {
            std::snprintf(text, sizeof text, "(No Wx for %s)", CurrentFlight.Destination);
            CentreText(6, text, ColourRed, 0);
        } else {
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
    SetKeyActions(0, 0, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1);
    Pages.RefreshCountdown = 0;
}

void CancelFlightAction(int code) {
    LogF("ACARS %d: F%d-", Pages.PageId, code);
    switch (code) {
    case 1: case 2: case 3:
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
        QueueMessage(0, "Request Transmitted", "", "", 2, 0, 0);
        char closed[40];
        std::snprintf(closed, sizeof closed, "FLIGHT %d CLOSED", OpenFlight.Logno);
        ReplyDelayed(1, 4, "FLIGHT CANCELLATION RECEIVED", closed, Random(20) + 15, 0);
        LogF("ACARS 28 - resetting timers and flags - %s", closed);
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
        Monitor.Status = 0;
        Monitor.FlightCommitted = 0;
        ReadyChecks.ReadyCheckBypass = 0;
        ClearPlan();
        ClearChangedPlan();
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
