// The Choose Object page and the mission status report.
#include "engine/missions/objectpage.h"

#include <cstdio>
#include <cstring>
#include <strings.h>

#include "engine/core/strings.h"
#include "engine/device/display.h"
#include "engine/device/keys.h"
#include "engine/device/messages.h"
#include "engine/device/pages.h"
#include "engine/device/ramppages.h"
#include "engine/missions/monitoring.h"
#include "engine/missions/objects.h"
#include "engine/state/airports.h"
#include "engine/state/device.h"
#include "engine/state/missions.h"
#include "engine/state/monitor.h"
#include "engine/state/geodesy.h"
#include "engine/state/worldinputs.h"
#include "engine/world/airports.h"
#include "engine/world/geodesy.h"

namespace {

// The position in this table is the value of P.Category, so the order is also the order in which
// the category key steps through them. Fewer names than ObjectCategoryCount would leave null
// pointers at the end.
constexpr const char* Categories[ObjectCategoryCount] = {"TRUCK", "CAR",  "BUS",  "PLANE", "SHIP",
                                                          "MIL",   "EMS", "MISC", "STATIC"};
constexpr int RowsShown = 8;
constexpr int SpawnRequestId = 55507;
constexpr double SpawnAheadMetres = 20;
constexpr double MetresPerNm = 1852;

ObjectPageState& P = ObjectPageInfo;

const char* Category() {
    // An index outside the table falls back to the first category instead of reading past the
    // array.
    const int c = P.Category >= 0 && P.Category < ObjectCategoryCount ? P.Category : 0;
    return Categories[c];
}

bool Matches(const char* category, const char* chosen) {
    return std::strcmp(chosen, "ALL") == 0 || strcasecmp(category, chosen) == 0;
}

void RebuildList() {
    // P.Entries translates a position in the filtered list to an index in SimObjects. Filling
    // stops at ObjectListMax, so further matches are not listed.
    P.Count = 0;
    for (int i = 0; i < SimObjects.Count && i < SimObjectMax && P.Count < ObjectListMax; ++i)
        if (Matches(SimObjects.Entries[i].Class, Category())) P.Entries[P.Count++] = i;
}

// The scratchpad as a listed entry's catalogue index (the scratchpad is
// cleared); -1 with the scratchpad message for anything else.
int ChosenEntry() {
    // The pilot types the number shown on the page, which counts from 1: "3" returns P.Entries[2].
    // The scratchpad is emptied before the check, so a refused entry does not stay there either.
    int n = 0;
    const bool digits = ScratchpadDigits(Scratchpad.ScratchpadText, &n);
    Scratchpad.ScratchpadText[0] = '\0';
    Scratchpad.Length = 0;
    if (!digits || n < 1 || n > P.Count) {
        ScratchpadMessage("INVALID SELECTION");
        return -1;
    }
    return P.Entries[n - 1];
}

void Spawn(int entry) {
    const MonitorState& m = Monitor;
    const double heading = m.AircraftHeadingTrue;
    double lat = 0, lon = 0;
    // The new object is placed 20 metres from the aircraft along its true heading, at the
    // aircraft's own altitude.
    CalcDestPoint(m.AircraftLatitude, m.AircraftLongitude, SpawnAheadMetres, heading, &lat, &lon);
    int facing = static_cast<int>(heading) + 90;
    if (facing > 359) facing = 0;
    SimObjectCreate(SimObjects.Entries[entry].SimObjectTitle, lat, lon, m.Altitude, facing, 1, 0, SpawnRequestId);
    // Marks the request only. The id needed to remove the object is held in
    // MissionSim.TestObjectId, which is not set here.
    P.Spawned = 1;
}

int WholeMetres(double lat1, double lon1, double lat2, double lon2) {
    return static_cast<int>(Haversine(nullptr, lat1, lon1, lat2, lon2) * MetresPerNm);
}

void Appendf(char* out, int size, const char* fmt, int a, int b = 0, int c = 0) {
    // Writes from the present end of the text, so calls can be chained. A full buffer is left
    // alone and a text too long for the rest is cut. Arguments the format does not use are
    // ignored, which lets one function serve formats with up to three numbers.
    const int used = static_cast<int>(std::strlen(out));
    if (used >= size - 1) return;
    std::snprintf(out + used, static_cast<size_t>(size - used), fmt, a, b, c);
}

}  // namespace

void ObjectPage() {
    // Must come before the header and the rows, which both use P.Count and P.Entries for the
    // category now chosen.
    RebuildList();
    HeaderLine(P.SubPage, P.Count / RowsShown + 1, "Choose Object", 73);
    char text[DisplayTextSize];
    std::snprintf(text, sizeof text, "<%s", Category());
    AddLskText(1, 0, text, ColourGreen);
    // DESPAWN is offered only when the object was requested and its id is known; the removal in
    // ObjectPageKeys needs that id.
    AddLskText(7, 0, P.Spawned && MissionSim.TestObjectId != 0 ? "DESPAWN>" : "SPAWN>", ColourGreen);
    for (int k = 0; k < RowsShown; ++k) {
        const int i = P.Offset + k;
        if (i < 0 || i >= P.Count) break;
        // The number counts through the whole list, not the page, and is the one ChosenEntry
        // accepts.
        FormatCut(text, sizeof text, " %d %.32s", i + 1, SimObjects.Entries[P.Entries[i]].SimObjectTitle);
        AddDisplayItem(3 + k, 1, 1, text, ColourGreen);
    }
    AddLskText(6, 0, "<RETURN", ColourGreen);
    AddLskText(12, 0, "UPLINK SELECTION>", ColourGreen);
    // Assigns the codes handled in ObjectPageKeys: 2 changes the category, 9 returns, 3 spawns or
    // despawns and 1 takes the selection. The call below adds 6 and 7 for paging.
    SetLskActions(2, 0, 0, 0, 0, 9, 3, 0, 0, 0, 0, 1);
    SetKeyActions(6, 7, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1);
}

void ObjectPageKeys(int code) {
    switch (code) {
    case 1: {
        const int e = ChosenEntry();
        if (e < 0) break;
        // Title and name are copied as text, so the selection does not depend on the list, which
        // is rebuilt whenever the page is drawn.
        scpy(P.SelectedTitle, sizeof P.SelectedTitle, SimObjects.Entries[e].SimObjectTitle);
        scpy(P.SelectedShortName, sizeof P.SelectedShortName, SimObjects.Entries[e].Name);
        P.RouteRecording = 1;
        GoToPage(72);
        return;
    }
    case 2:
        // The remainder wraps from the last category to the first. Paging starts again from the
        // top because the old offset may lie beyond the end of the new list.
        P.Category = (P.Category + 1) % ObjectCategoryCount;
        P.Offset = 0;
        P.SubPage = 1;
        break;
    case 3:
        // One key does both jobs. After a request whose id is still 0 neither branch runs, so the
        // key does not create a second object.
        if (!P.Spawned) {
            const int e = ChosenEntry();
            if (e >= 0) Spawn(e);
        } else if (MissionSim.TestObjectId != 0) {
            SimObjectRemove(MissionSim.TestObjectId);
            MissionSim.TestObjectId = 0;
            P.Spawned = 0;
        }
        break;
    case 6:
        P.Offset += RowsShown;
        ++P.SubPage;
        if (P.Offset > ObjectListMax) P.Offset = P.Count;
        break;
    case 7:
        P.Offset -= RowsShown;
        // At the start of the list the offset is put back to 0 and the page number stays.
        if (P.Offset < 0) P.Offset = 0;
        else --P.SubPage;
        break;
    case 9:
        P.RouteRecording = 0;
        GoToPage(72);
        return;
    default: return;
    }
    // Reached by the codes that stay on this page, to draw it again with the new values. Codes 1
    // and 9 have already gone to page 72, and a refused selection also ends here.
    GoToPage(73);
}

void MissionStatusReport() {
    const MissionRunState& r = MissionRun;
    const MonitorState& m = Monitor;
    const double variation = GetMagVar();
    char line1[256], line2[256];
    int nm = GetDistance(m.AircraftLatitude, m.AircraftLongitude, r.TargetLat, r.TargetLon, variation);
    // GetDistance leaves the course of its last calculation in Geo, so the bearing has to be taken
    // before the next call replaces it.
    int bearing = static_cast<int>(Geo.LastMagneticCourse);
    std::snprintf(line1, sizeof line1, "TARGET %dNM BEARING %d", nm, bearing);
    const int departure = FindIcao(CurrentFlight.Departure);
    // Inbound and at least 10 miles from the target, the report gives the departure airport
    // instead. The line is written over, not extended, and stays with the target when the airport
    // is not found.
    if (r.MissionState == MissionInbound && nm >= 10 && departure >= 0) {
        nm = GetDistance(m.AircraftLatitude, m.AircraftLongitude, AirportTable.Lat[departure],
                         AirportTable.Lon[departure], variation);
        bearing = static_cast<int>(Geo.LastMagneticCourse);
        std::snprintf(line1, sizeof line1, "%s %dNM BEARING %d", AirportTable.Icao[departure], nm, bearing);
    }

    double lat = 0, lon = 0;
    int target = 0, threat = 0, unarmed = 0, range = 0;
    const int primary = FindFacTarget(&lat, &lon, &target, &threat, &unarmed, &range);
    int friendly = 0, hostile = 0, neutral = 0, armed[4] = {0, 0, 0, 0};
    if (primary > 0) {
        for (int i = 0; i < MissionObjects.Count && i < MissionObjectMax; ++i) {
            const MissionObject& o = MissionObjects.Entries[i];
            // Range is measured in metres from the primary target, not from the aircraft, and
            // destroyed objects are left out.
            if (o.Destroyed || WholeMetres(lat, lon, o.Lat, o.Long) > range) continue;
            // The tens of the role give the side: 10 to 19 friendly, 20 to 29 hostile, 0 to 9
            // neutral. Other roles are not counted.
            if (o.Role >= 10 && o.Role <= 19) ++friendly;
            else if (o.Role >= 20 && o.Role <= 29) ++hostile;
            else if (o.Role >= 0 && o.Role <= 9) ++neutral;
            // Roles 21 to 24 are counted a second time by weapon: role 23 goes to armed[2],
            // reported as FLK. The vehicle counts above still include them.
            if (o.Role >= 21 && o.Role <= 24) ++armed[o.Role - 21];
        }
    }
    const int size = sizeof line1;
    if (primary > 0 && (hostile > 0 || friendly > 0))
        Appendf(line1, size, " VEH OBSRVD: RED %d BLU %d NEU %d", hostile, friendly, neutral);
    if (armed[0] + armed[1] + armed[2] + armed[3] > 0) {
        Appendf(line1, size, " THREAT: ", 0);
        Appendf(line1, size, "GUN %d ", armed[0]);
        Appendf(line1, size, "AA %d ", armed[1]);
        Appendf(line1, size, "FLK %d ", armed[2]);
        Appendf(line1, size, "SAM %d ", armed[3]);
    }
    // Only a combat mission reports the missing primary target; in others the line simply ends
    // after the bearing.
    if (primary <= 0 && ContractState.CombatMission == 1) Appendf(line1, size, " NO FAC AVAIL", 0);

    // The second line depends on the kind of mission: hits for combat, drops for action D, and for
    // the rest whether the objective is met. Combat is tested first, so it wins over a drop
    // action.
    if (ContractState.CombatMission == 1)
        std::snprintf(line2, sizeof line2, " HITS: RED %d BLUE %d US %d", r.CombatPoints, r.FriendlyKillCount,
                      r.HostileHits);
    else if (std::strcmp(ContractState.LastTargetAction, "D") == 0)
        std::snprintf(line2, sizeof line2, " DROPS: %d OF %d IN ZONE %d", DropList.Count, r.DropTotal, DropHits());
    else
        std::snprintf(line2, sizeof line2, "%s", r.ObjectiveMet ? " BASE OBJ MET" : " BASE OBJ PENDING");
    ReplyDelayed(1, 11, line1, line2, 5 + Random(5), 0);
}
