#include "engine/device/emergencypages.h"

#include <cstdio>

#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/device/display.h"
#include "engine/device/messages.h"
#include "engine/device/pages.h"
#include "engine/persistence/logentries.h"
#include "engine/state/airline.h"
#include "engine/state/career.h"
#include "engine/state/device.h"
#include "engine/state/emergency.h"
#include "engine/state/failures.h"
#include "engine/state/flightrecord.h"
#include "engine/state/interface.h"
#include "engine/state/monitor.h"
#include "engine/state/departure.h"
#include "engine/state/worldinputs.h"
#include "engine/world/airports.h"
#include "engine/world/flightplan.h"

namespace {

// The status code of the emergency: "CP", "CM" with faults found this
// cycle, "CE" when a cabin event got worse (the later test wins).
void ChooseEmergencyCode(char* logText, int size) {
    FlightRequestState& q = Requests;
    const char* code = "CP";
    if (Failures.DetectedCount > 0) code = "CM";
    if (Emergencies.MedicalWorse || Emergencies.SmokeWorse) code = "CE";
    scpy(q.PendingCode, sizeof q.PendingCode, code);
    scpy(OpenFlight.Code, sizeof OpenFlight.Code, q.PendingCode);
    std::snprintf(logText, size, " C%s - Emergency Declared", OpenFlight.Code);
}

void MarkEmergency() {
    LinkInputs.EmergencyFlags[0] = 1;
    OpenFlight.Emergency = 1;
    DeviceShell.EmergencyDeclared = 1;
    Environment.CabinResponse = 2;
}

// The end of the flight is written once, whoever asks first.
void WriteEmergencyEnd(const char* tag) {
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
        m.TakeoffAlertGiven = 1;
        m.LandingAlertGiven = 1;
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
        Boarding.UnloadStarted = 0;
        Boarding.UnloadRequested = 1;
    }
    SetPage(48);
    LogMessage(logText);
    RenderPage();
}
