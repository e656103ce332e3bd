// What a delayed reply does once it is posted: a block revision accepted,
// a diversion to the alternate, the flight cancelled in the air or ended as
// an emergency, the holds released, a mission's request or target.
#include <cstdio>
#include <cstring>

#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/core/timeutil.h"
#include "engine/device/pages.h"
#include "engine/missions/monitoring.h"
#include "engine/monitor/monitor.h"
#include "engine/monitor/names.h"
#include "engine/monitor/steps.h"
#include "engine/persistence/logentries.h"
#include "engine/state/airports.h"
#include "engine/state/career.h"
#include "engine/state/departure.h"
#include "engine/state/flightrecord.h"
#include "engine/state/worldinputs.h"
#include "engine/world/airports.h"
#include "engine/world/flightplan.h"
#include "engine/world/fuel.h"
#include "engine/world/geodesy.h"

using namespace mon;

namespace {

// An empty pending code leaves the code already in the record untouched.
void TakeStatusCode() {
    if (Requests.PendingCode[0]) scpy(OpenFlight.Code, sizeof OpenFlight.Code, Requests.PendingCode);
}

// Cancelling and declaring an emergency share this guard, so once one has written the flight end,
// the other adds no second entry while the flag stands.
void WriteEndOnce(const char* tag) {
    if (Requests.FlightEndWritten) return;
    Requests.FlightEndWritten = 1;
    // A record closed already would be logged a second time.
    if (Monitor.EndOfFlightWritten == 1) return;
    WriteFlightEnd(tag);
    Monitor.EndOfFlightWritten = 1;
}

void DivertToAlternate() {
    FlightInputs& f = CurrentFlight;
    MonitorState& m = Monitor;
    TakeStatusCode();
    if (!f.Alternate[0]) {
        LogMessage("Divert reply without an alternate");
        return;
    }
    // The alternate must be copied and looked up before it is cleared below. Its index then
    // becomes -1, the mark for no alternate.
    scpy(f.Destination, sizeof f.Destination, f.Alternate);
    f.DestinationIndex = FindIcao(f.Destination);
    f.Alternate[0] = '\0';
    f.AlternateIndex = -1;
    ClearPlan();
    const int i = f.DestinationIndex;
    // If the new destination is not in the airport table, distance and taxi time keep their
    // earlier values, because there are no coordinates to work from.
    if (i >= 0) {
        f.Distance = GetDistance(m.AircraftLatitude, m.AircraftLongitude, AirportTable.Lat[i], AirportTable.Lon[i], 0);
        // Taxi time grows with the airport's altitude: at 5000 feet it is 5 + 2 = 7 minutes.
        f.TaxiMinutes = AirportTable.Alt[i] / 1000 + 2;
    }
    DirectRoute("Diverting to alternate", f.Departure, f.Destination, m.Altitude);
    // Only a missing cruise altitude is filled in, since CalcAltTime needs one. A planned value is
    // kept.
    if (m.CruiseAltitude == 0) m.CruiseAltitude = m.Altitude;
    CalcAltTime(0, f.Distance, f.TaxiMinutes, m.CruiseAltitude, 0);
    const int before = m.FlightMinutes;
    m.FlightMinutes = GetMinutes(3);
    // Only time that has moved forward is added. From 95 to 100 minutes gives 5, while a clock
    // that went back gives 0 and cannot shorten the block time.
    const int elapsed = m.FlightMinutes > before ? m.FlightMinutes - before : 0;
    m.PlannedBlockMinutes += elapsed;
    Requests.LegTimeTotals[0] += elapsed;
    Requests.LegTimeTotals[1] += elapsed;
    Requests.DiversionAdvised = 0;
    LogF("Diverting to alternate %s", f.Destination);
}

} // namespace

// Runs the effect that belongs to the reply's action code. A code without a case changes nothing.
void CarryOutReply(int action) {
    MonitorState& m = Monitor;
    FlightRequestState& q = Requests;
    switch (action) {
    case 1:
        m.PlannedBlockMinutes += q.RevisionMinutes;
        OpenFlight.ETE = m.PlannedBlockMinutes;
        // A revision caused by a ground delay uses up that flag and is not counted. Other accepted
        // revisions raise the count copied to the record.
        if (q.GroundDelay) q.GroundDelay = 0;
        else ++q.RevisionCount;
        OpenFlight.EteRevisions = q.RevisionCount;
        // A block revision takes over the pending code only if it starts with D, whereas cases 3,
        // 4 and 5 take whatever code is pending.
        if (q.PendingCode[0] == 'D') TakeStatusCode();
        break;
    case 3: DivertToAlternate(); break;
    case 4:
        TakeStatusCode();
        m.Status = 0;
        LogMessage("Writelog(0) Location 18");
        WriteEndOnce("WCLABAF(5)");
        SetPage(30);
        RenderPage();
        break;
    case 5:
        TakeStatusCode();
        EmergencyDeclared = 1;
        LinkInputs.EmergencyFlags[0] = 1;
        WriteEndOnce("WCLABAF(6)");
        ClearPlan();
        SetPage(48);
        RenderPage();
        q.TerminationState = 1;
        break;
    case 6: {
        // Whether a hold was in force has to be noted before both are cleared, because the log
        // line below depends on it.
        const bool held = DeparturePages.HoldCode != 0 || DeparturePages.IcingHold != 0;
        DeparturePages.HoldCode = 0;
        DeparturePages.IcingHold = 0;
        // Approved: a hold the weather check declares again no longer stops the flight.
        DeparturePages.WeatherHoldApproved = 1;
        // Page 70 is the one DeIceStep opens, so it stays in view when the holds are released.
        if (Pages.PageId != 70) {
            SetPage(22);
            RenderPage();
        }
        if (held) LogMessage("All holds released on Captain's request");
        break;
    }
    case 11:
        q.MissionRequest = 0;
        // Only state 1 moves on to 2, so a repeated reply cannot push a later mission state back
        // or forward.
        if (q.MissionState == 1) q.MissionState = 2;
        break;
    // Codes 12 to 16 stand for targets 1 to 5, so 14 marks target 3.
    case 12: case 13: case 14: case 15: case 16: MarkTarget(action - 11); break;
    default: break;
    }
}
