// Resume Flight (32): the flight about to start or continue, and its
// PROCEED into the flight's paperwork.
#include <cstdio>
#include <cstring>

#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/core/timeutil.h"
#include "engine/device/display.h"
#include "engine/device/enroute.h"
#include "engine/device/pages.h"
#include "engine/groundops/planning.h"
#include "engine/monitor/monitor.h"
#include "engine/state/airline.h"
#include "engine/state/career.h"
#include "engine/state/device.h"
#include "engine/state/dispatch.h"
#include "engine/state/flightrecord.h"
#include "engine/state/monitor.h"
#include "engine/state/worldinputs.h"
#include "engine/world/schedule.h"

namespace {

void Centre(int row, const char* text, int colour = ColourGreen, int font = 0) {
    AddDisplayItem(row, -1, font, text, colour);
}

void Go(int page) {
    SetPage(page);
    RenderPage();
}

} // namespace

void DrawResumeFlight() {
    HeaderLine(1, 1, "Resume Flight", 32);
    char text[64];
    const char* destination = CurrentFlight.Destination;
    if (Resume.OtherVersion) {
        std::snprintf(text, sizeof text, "Flight %d to %s", OpenFlight.Logno, destination);
        Centre(4, text);
        if (Resume.OtherVersionMajor || Resume.OtherVersionMinor)
            std::snprintf(text, sizeof text, "Booked in Administrator %d.%d", Resume.OtherVersionMajor,
                          Resume.OtherVersionMinor);
        else scpy(text, sizeof text, "Booked in an Administrator");
        Centre(5, text);
        std::snprintf(text, sizeof text, "Not compatible with this %d.%d VEXU", 1, 8);
        Centre(7, text);
        SetLskActions(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    } else {
        if (Monitor.ContinuingLeg)
            std::snprintf(text, sizeof text, "Resuming Flt %d to %s", OpenFlight.Logno, OpenFlight.NextLegs[0]);
        else std::snprintf(text, sizeof text, "Starting Flt %d to %s", OpenFlight.Logno, destination);
        Centre(5, text);
        if (OpenFlight.PAX > 0) {
            const int s = OpenFlight.Service;
            const char* service = s == 0 ? "CABIN SERVICE OPTIONAL" : s == 1 ? "SNACK SERVICE REQD"
                                : s == 2 ? "MEAL SERVICE REQD" : "NO CABIN SERVICE";
            Centre(7, service, ColourGreen, 1);
        }
        AddLskText(12, 0, "PROCEED>", ColourGreen);
        const bool manifest = OpenFlight.Type != 3;
        if (manifest) AddLskText(6, 0, "<MANIFEST", ColourGreen);
        SetLskActions(8, 0, 0, 0, 0, manifest ? 2 : 0, 0, 0, 0, 0, 0, 1);
    }
    SetKeyActions(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1);
    Pages.RefreshCountdown = 0;
}

void ResumeFlightAction(int code) {
    char line[160];
    std::snprintf(line, sizeof line, "ACARS %d: F%d-", Pages.PageId, code);
    MonitorState& m = Monitor;
    switch (code) {
    case 1:
        if (m.FerryFlight) {
            BoundedCat(line, sizeof line, "F-");
            Go(22);
            WriteRelease(Airline.Name, 1, "Ferry 22 (2)", CurrentFlight.Sequence, 0);
            CopyReleaseToKneeboard(static_cast<const char*>(Airline.Name), 0, "Ferry 22 (2)");
            DeviceShell.PreviousPage = 32;
        } else {
            BoundedCat(line, sizeof line, "NF-");
            if (m.ContinuingLeg) {
                BoundedCat(line, sizeof line, "L-");
                if (!m.NextLegPrepared) {
                    BoundedCat(line, sizeof line, "NSFF-");
                    GF(OpenFlight.NextLegs[0], m.PassengersStaying, GetLocalWeekday());
                    BoundedCat(line, sizeof line, ReadPreflight(CurrentFlight.Destination) == 1 ? "PF-" : "NPF-");
                    StoreRF(0);
                    m.NextLegPrepared = 1;
                    WriteRelease(Airline.Name, 1, "32", CurrentFlight.Sequence, 0);
                    CopyReleaseToKneeboard(static_cast<const char*>(Airline.Name), 0, "32 (2)");
                }
            }
            BoundedCat(line, sizeof line, "PNL-13-");
            DeviceShell.PreviousPage = 32;
            Go(13);
        }
        {
            char ete[32];
            std::snprintf(ete, sizeof ete, "Block Time=%d", OpenFlight.ETE);
            BoundedCat(line, sizeof line, ete);
        }
        LogMessage(line);
        return;
    case 2:
        DeviceShell.PreviousPage = 32;
        Go(41);
        return;
    case 8:
        Pages.VoiceMute = !Pages.VoiceMute;
        break;
    default: break;
    }
    RenderPage();
}
