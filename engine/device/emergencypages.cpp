/*
 * Declares an emergency, follows it until the flight is closed, and lets failures be triggered as
 * a test. Each page pairs a drawing routine, which gives the line keys their action codes, with an
 * action routine that takes those codes. Confirming sets OpenFlight.EmergencyState to 1 in the air
 * or 5 on the ground, sees that the flight end is written and opens page 48. That page waits for
 * the aircraft to stop, then offers evacuation or closing, and closing leads to page 10.
 */
#include "engine/device/emergencypages.h"

#include <cstdio>
#include <cstring>

#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/core/units.h"
#include "engine/device/display.h"
#include "engine/device/messages.h"
#include "engine/device/pages.h"
#include "engine/groundops/arrival.h"
#include "engine/monitor/crew.h"
#include "engine/monitor/monitor.h"
#include "engine/persistence/logentries.h"
#include "engine/simlink/aircraft.h"
#include "engine/simlink/simwrites.h"
#include "engine/state/aircraft.h"
#include "engine/state/airline.h"
#include "engine/state/airportconditions.h"
#include "engine/state/airports.h"
#include "engine/state/career.h"
#include "engine/state/device.h"
#include "engine/state/emergency.h"
#include "engine/state/failures.h"
#include "engine/state/flightrecord.h"
#include "engine/state/geodesy.h"
#include "engine/state/interface.h"
#include "engine/state/monitor.h"
#include "engine/state/departure.h"
#include "engine/state/profile.h"
#include "engine/state/worldinputs.h"
#include "engine/world/airports.h"
#include "engine/world/flightplan.h"
#include "engine/world/geodesy.h"

namespace {

// The status code of the emergency: "CP", "CM" with faults found this
// cycle or damaged controls, "CE" when a cabin event got worse (the later
// test wins).
void ChooseEmergencyCode(char* logText, int size) {
    FlightRequestState& q = Requests;
    const char* code = "CP";
    if (Failures.DetectedCount > 0 || Crew.ControlsDamaged) code = "CM";
    if (Emergencies.MedicalWorse || Emergencies.SmokeWorse) code = "CE";
    scpy(q.PendingCode, sizeof q.PendingCode, code);
    scpy(OpenFlight.Code, sizeof OpenFlight.Code, q.PendingCode);
    std::snprintf(logText, size, " C%s - Emergency Declared", OpenFlight.Code);
}

void MarkEmergency() {
    // These are fixed values and nothing is counted, so confirming, evacuating and closing can
    // each set them again for the same emergency.
    LinkInputs.EmergencyFlags[0] = 1;
    OpenFlight.Emergency = 1;
    DeviceShell.EmergencyDeclared = 1;
    Environment.CabinResponse = 2;
    OpenFlight.CabinResponse = 2;
    Monitor.Status = 0;
}

// The crew no longer warn of the take-off and landing nor serve anyone.
void MarkCabinClosed() {
    Monitor.TakeoffAlertGiven = 1;
    Monitor.LandingAlertGiven = 1;
    Crew.PassengersNotServed = 0;
}

void StartEvacuation() {
    Boarding.UnloadStarted = 0;
    Boarding.UnloadRequested = 1;
}

// The end of the flight is written once, whoever asks first.
void WriteEmergencyEnd(const char* tag) {
    // Two marks guard the write. The first is set even when Monitor shows the end as already
    // written, so later calls leave at once.
    if (Requests.FlightEndWritten) return;
    Requests.FlightEndWritten = 1;
    if (Monitor.EndOfFlightWritten == 1) return;
    WriteFlightEnd(tag);
    Monitor.EndOfFlightWritten = 1;
}

}  // namespace

void DrawEmergencyConfirm() {
    HeaderLine(1, 1, "EMERGENCY", 36);
    if (Monitor.OnGround) {
        CentreText(6, "PROCEED for evacuation", ColourWhite, 0);
    } else {
        CentreText(3, "PROCEED to Confirm", ColourGreen, 2);
        char text[96];
        std::snprintf(text, sizeof text, "Message to %s Dispatch", Airline.ShortName);
        CentreText(5, text, ColourGreen, 2);
        CentreText(6, "Flight will be canceled", ColourGreen, 2);
    }
    AddLskText(6, 0, "<RETURN", ColourGreen);
    AddLskText(12, 0, "PROCEED>", ColourGreen);
    // Entries follow key numbers 1 to 12. The sixth and twelfth must match the two labels above
    // and the codes tested in EmergencyConfirmAction.
    SetLskActions(0, 0, 0, 0, 0, 9, 0, 0, 0, 0, 0, 1);
    SetKeyActions(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    Pages.RefreshCountdown = 0;
}

void EmergencyConfirmAction(int code) {
    MonitorState& m = Monitor;
    if (code == 9) {
        LogF("ACARS %d: F%d G%d", Pages.PageId, code, m.OnGround);
        GoToPage(23);
        return;
    }
    if (code != 1) {
        LogF("ACARS %d: F%d G%d", Pages.PageId, code, m.OnGround);
        return;
    }
    char logText[64];
    if (!m.OnGround) {
        MarkCabinClosed();
        // The code and the emergency mark go into OpenFlight before WriteEmergencyEnd, so the new
        // values are in place when the flight end is written. The ground branch keeps the same
        // order.
        ChooseEmergencyCode(logText, sizeof logText);
        QueueMessage(0, "Message Transmitted", "", "", 2, 0, 0);
        MarkEmergency();
        WriteEmergencyEnd("WCLABAF(3)");
        ClearPlan();
        OpenFlight.EmergencyState = 1;
        if (CurrentFlight.Destination[0] && !CheckAwayFromAirport(CurrentFlight.Destination))
            Requests.DiversionAccepted = 1;
    } else {
        OpenFlight.EmergencyState = 5;
        ChooseEmergencyCode(logText, sizeof logText);
        MarkEmergency();
        WriteEmergencyEnd("WCLABAF(4)");
        ClearPlan();
        StartEvacuation();
    }
    SetPage(48);
    LogMessage(logText);
    RenderPage();
}

// ================================================================ Emergency (48)

namespace {

// Drawing and action share this test, so the keys shown and the keys accepted follow one rule. A
// speed of exactly 0.5 still counts as moving.
bool StoppedOnGround() { return Monitor.OnGround && LinkInputs.GroundSpeed < 0.5; }

int PassengersRemaining() { return OpenFlight.PAX - Boarding.Unloaded; }

// Distance (nm) and magnetic heading to an airport of the table.
int AirportBearing(int index, int* heading) {
    // GetDistance leaves the course in the shared Geo, so it is read straight after the call,
    // before another distance can replace it. The index must be a valid table row, which the
    // callers check.
    const int d = GetDistance(Monitor.AircraftLatitude, Monitor.AircraftLongitude, AirportTable.Lat[index],
                              AirportTable.Lon[index], GetMagVar());
    *heading = static_cast<int>(Geo.LastMagneticCourse);
    return d;
}

// Fills rows 8 to 10 on the left for mode 1 or the right for -2. The distance handed back is not
// converted to the profile's unit, because the caller compares it with the range.
void AirportLines(int mode, const char* format, const char* icao, int index, int* distance) {
    char text[DisplayTextSize], value[UnitTextMax];
    int heading = 0;
    *distance = AirportBearing(index, &heading);
    FormatCut(text, sizeof text, format, icao);
    AddDisplayItem(8, mode, 1, text, ColourGreen);
    FormatCut(text, sizeof text, mode == 1 ? "HDG   :  %7d" : "HDG     :%7d", heading);
    AddDisplayItem(9, mode, 1, text, ColourGreen);
    DisplayDistance(*distance, Profile.Distance, 0, value, 7);
    FormatCut(text, sizeof text, mode == 1 ? "Dist  :  %7s" : "Dist    :%7s", value);
    AddDisplayItem(10, mode, 1, text, ColourGreen);
}

void DrawEmergencyInTheAir() {
    CentreText(6, "Emergency Landing Pending", ColourWhite, 2);
    GetCurrentAirport(1);
    const int nearest = FindIcao(CurrentAirport.Icao);
    const int destination = CurrentFlight.Destination[0] ? FindIcao(CurrentFlight.Destination) : -1;
    // -1 stands for an airport not found. A range of 0 or more is never below it, so a missing
    // airport changes no colour.
    int nearestDistance = -1, destinationDistance = -1;
    if (nearest >= 0) AirportLines(-2, "Nearest :%7s", CurrentAirport.Icao, nearest, &nearestDistance);
    if (destination >= 0)
        AirportLines(1, "Dest  :  %7s", CurrentFlight.Destination, destination, &destinationDistance);

    char text[DisplayTextSize], value[UnitTextMax];
    const int range = Requests.EnduranceDistance;
    if (range < 1) {
        scpy(text, sizeof text, " Range   : N/A   ");
    } else {
        DisplayDistance(range, Profile.Distance, 0, value, 7);
        FormatCut(text, sizeof text, "Range   :%7s", value);
    }
    int colour = ColourGreen;
    // The later test wins, so falling short of the nearest airport outranks falling short of the
    // destination. With 40 to the nearest and 300 to the destination, a range of 120 is yellow and
    // 30 is red.
    if (range < destinationDistance) colour = ColourYellow;
    if (range < nearestDistance) colour = ColourRed;
    AddDisplayItem(12, -2, 1, text, colour);

    const int gross = GetTotalWeight();
    DisplayWeight(gross, Profile.Weight, 0, value, 8);
    FormatCut(text, sizeof text, "Gross : %8s", value);
    // An aircraft without a landing limit has nothing to compare with.
    const int limit = Plane.PlaneMaxLandingWeight;
    colour = ColourGreen;
    // Up to a tenth over the limit is yellow, beyond that red: with a limit of 100000, a gross of
    // 110000 is yellow and 110001 is red.
    if (limit > 0 && gross > limit) colour = ColourYellow;
    if (limit > 0 && gross > limit + limit / 10) colour = ColourRed;
    AddDisplayItem(12, 1, 1, text, colour);
}

bool FlightGotAirborne() {
    const MonitorState& m = Monitor;
    // One sign is enough, so a flight with an empty OffText still counts if MaxAGL reached 21. A
    // MaxAGL of 20 alone does not.
    return m.OffText[0] || m.OnText[0] || m.MaxAGL >= 21 || LinkInputs.ActualStage >= 4 || LinkInputs.Alp != 0;
}

void CloseAirborneFlight() {
    MonitorState& m = Monitor;
    m.Status = 0;
    LogMessage("EL-SL");
    MarkCabinClosed();
    MarkEmergency();
    m.ServiceExcused = 1;
    m.SuccessfulLanding = 1;
    // Evacuated passengers do not applaud.
    const bool evacuated = Boarding.Evacuation || OpenFlight.EmergencyState >= 5;
    if (!evacuated && !WeatherHolds.ApplausePlayed) WeatherHolds.ApplausePending = 1;
    L();
}

void CloseGroundedFlight() {
    MonitorState& m = Monitor;
    scpy(OpenFlight.Code, sizeof OpenFlight.Code, "CM");
    m.Status = 0;
    LogMessage("NLG");
    MarkCabinClosed();
    MarkEmergency();
    m.SuccessfulLanding = 1;
    if (!m.OnText[0]) SOnT(1);
    if (m.InMinute != 0) return;
    SIT(OpenFlight.Logno);
    // Tested again because SIT may have set it in the meantime. The update is announced just in
    // that case; otherwise an error goes to the log.
    if (m.InMinute != 0) {
        TAGI("Writelog(0) Location 09", 0);
        QueueMessage(0, "Flight Update Transmitted", "", "", 2, 0, 0);
    } else {
        LogMessage("ERROR - Writelog() Location 09 not called!");
    }
}

}  // namespace

void DrawEmergency() {
    HeaderLine(1, 1, "Emergency", 48);
    // r5 and r6 hold the action codes and also decide whether the labels are drawn, so a key left
    // without a label has no action.
    int r5 = 0, r6 = 0;
    if (StoppedOnGround()) {
        const int remaining = PassengersRemaining();
        if (OpenFlight.EmergencyState >= 5) {
            CentreText(7, "Evacuation in Progress", ColourRed, 2);
            char text[DisplayTextSize];
            FormatCut(text, sizeof text, "PAX Remaining: %d", remaining);
            CentreText(8, text, ColourGreen, 2);
            if (remaining <= 0) r6 = 1;
        } else {
            CentreText(6, "Ready to Close Flight", ColourWhite, 0);
            // With passengers on the flight, evacuation comes first and the closing key appears
            // once none remain. A flight without passengers can be closed directly.
            if (OpenFlight.PAX > 0) r5 = 5;
            else r6 = 1;
        }
    } else if (Monitor.OnGround) {
        CentreText(6, "Emergency Stop Pending", ColourWhite, 2);
    } else {
        DrawEmergencyInTheAir();
    }
    if (r5) AddLskText(11, 0, "EVACUATION>", ColourGreen);
    if (r6) AddLskText(12, 0, "CABIN SECURE>", ColourGreen);
    SetLskActions(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, r5, r6);
    SetKeyActions(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    Pages.RefreshCountdown = 1;
}

void EmergencyAction(int code) {
    const MonitorState& m = Monitor;
    LogF("ACARS %d: F%d O1:%s O2:%s MA:%d S:%d ALP:%d", Pages.PageId, code, m.OffText, m.OnText, m.MaxAGL,
         LinkInputs.ActualStage, LinkInputs.Alp);
    // The aircraft may have moved since the page was drawn, so the stop is tested again. The
    // passenger count is not: this relies on DrawEmergency assigning code 1 only when nobody
    // remains.
    if ((code != 1 && code != 5) || !StoppedOnGround()) return;
    if (code == 1) {
        if (FlightGotAirborne()) CloseAirborneFlight();
        else CloseGroundedFlight();
        SetPage(10);
    } else {
        OpenFlight.EmergencyState = 5;
        MarkEmergency();
        Boarding.Evacuation = 1;
        StartEvacuation();
        SetPage(48);
    }
    RenderPage();
}

// ================================================================ Failure Trigger Tests (47)

namespace {

constexpr int FuelLeakCode = 400;

int ShownFailureCode() {
    // An index outside the table is put back to 0 and stored, so later uses of it are in range.
    // The division drops the last digit of the packed value: 5012 gives code 501.
    int i = FailureTest.FailureTestIndex;
    if (i < 0 || i >= FailureRowCount) i = FailureTest.FailureTestIndex = 0;
    return FailureTable[i].CodeAndChannels / 10;
}

void FireTestFailure(int code) {
    const int c = ShownFailureCode();
    int engine = 0;
    // Codes from 500 up get an engine number: 1 when at most one engine is reported, otherwise a
    // random pick. Lower codes pass 0.
    if (c >= 500) {
        const int engines = GetEngineCount();
        engine = engines <= 1 ? 1 : 1 + Random(engines);
    }
    // The fuel leak is started through Failures whichever key was pressed. For other codes, FAIL>
    // leaves the code in ForcedFailure, while TRIGGER> calls SimAction at once.
    if (c == FuelLeakCode) Failures.FuelLeakTank = 1;
    else if (code == 4) Failures.ForcedFailure = c;
    else SimAction(c, engine, 0);
    FailureTest.FailureTestSent = 1;
    Pages.FailureTripped = 1;
    Pages.FlightFailure = c;
    AddFaultCode(1000 + c);
    FaultMessage();
}

}  // namespace

void DrawFailureTest() {
    ClearScreen(47);
    CentreText(0, "Failure Trigger Tests", ColourWhite, 0);
    char text[DisplayTextSize];
    // ShownFailureCode must run before the name is looked up, because it brings a stray index back
    // into the table.
    FormatCut(text, sizeof text, "Fault Code: %d", ShownFailureCode());
    CentreText(4, text, ColourWhite, 0);
    // A name may fill its 40 characters without a terminator.
    const char* row = FailureNames[FailureTest.FailureTestIndex];
    char name[FailureNameSize + 1];
    const size_t n = strnlen(row, FailureNameSize);
    std::memcpy(name, row, n);
    name[n] = '\0';
    CentreText(5, name, ColourGreen, 1);
    if (FailureTest.FailureTestSent == 0) {
        CentreText(6, "Pending", ColourBlue, 0);
    } else {
        const SimWriteState& w = SimWrites;
        FormatCut(text, sizeof text, "Sent! Code=%d,%d,%d", w.LastActionCode, w.LastActionNumber, w.LastEngineBits);
        CentreText(6, text, ColourRed, 0);
    }
    AddLskText(4, 0, "<INCREMENT", ColourGreen);
    AddLskText(5, 0, "<DECREMENT", ColourGreen);
    AddLskText(11, 0, "FAIL>", ColourGreen);
    AddLskText(12, 0, "TRIGGER>", ColourGreen);
    AddLskText(6, 0, "<RETURN", ColourGreen);
    SetLskActions(0, 0, 0, 2, 1, 9, 0, 0, 0, 0, 4, 3);
    SetOnlyFunctionKeys(1);
}

void FailureTestAction(int code) {
    LogF("ACARS %d: F%d", Pages.PageId, code);
    FailureTestPageState& t = FailureTest;
    switch (code) {
    case 1:
        // Moving to another row clears the sent mark, so the page shows Pending again. The index
        // wraps: a step down from 0 goes to FailureRowCount - 1.
        t.FailureTestSent = 0;
        t.FailureTestIndex = t.FailureTestIndex <= 0 ? FailureRowCount - 1 : t.FailureTestIndex - 1;
        break;
    case 2:
        t.FailureTestSent = 0;
        t.FailureTestIndex = t.FailureTestIndex >= FailureRowCount - 1 ? 0 : t.FailureTestIndex + 1;
        break;
    case 3:
    case 4: FireTestFailure(code); break;
    case 9: SetPage(58); break;
    default: return;
    }
    RenderPage();
}
