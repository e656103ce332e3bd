// The MARK page: the forward air controller finds the stage's primary
// target, the unarmed target and the strongest threat near it, and answers
// mark requests by radio, placing coloured smoke when the reply arrives.
#include <cstdio>
#include <cstring>

#include "engine/core/strings.h"
#include "engine/device/display.h"
#include "engine/device/messages.h"
#include "engine/device/pages.h"
#include "engine/missions/laser.h"
#include "engine/missions/monitoring.h"
#include "engine/missions/objectpage.h"
#include "engine/missions/objects.h"
#include "engine/state/device.h"
#include "engine/state/missionpages.h"
#include "engine/state/missions.h"
#include "engine/state/simlink.h"
#include "engine/world/geodesy.h"

namespace {

constexpr double MetresPerNm = 1852;
constexpr int FriendlyRangeMetres = 10000;
constexpr int SmokeSeconds = 900;
constexpr int NotFoundDelay = 3;
// Reply actions: 11 + the mark kind.
constexpr int MarkActionBase = 11;

// Haversine's result is in nautical miles here. The cast drops the fraction, so 0.5 gives 926.
int WholeMetres(double lat1, double lon1, double lat2, double lon2) {
    return static_cast<int>(Haversine(nullptr, lat1, lon1, lat2, lon2) * MetresPerNm);
}

bool Live(const MissionObject& o) { return !o.Destroyed; }

MissionObject* ObjectBySim(int simObjectId) {
    // Id 0 stands for no object, as when FindFacTarget found no threat, so it is turned away
    // before the search.
    if (simObjectId == 0) return nullptr;
    return MissionObjectAt(FindObjectSim(simObjectId));
}

// How far from the target other units are still seen, in metres, by the surface the target stands
// on. Cover shortens it.
int SurfaceRange(int surface) {
    switch (surface) {
    case 6: return 2500;    // long grass
    case 10: return 400;    // urban
    case 11: return 800;    // forest
    default: return 5000;
    }
}

// Chooses the range by the primary target's state in the last scan. A target with id 0, or one the
// scan does not hold, gets the 5000 of open ground.
int DetectionRange(int targetId) {
    const int s = targetId ? FindScgi(targetId) : -1;
    if (s < 0 || s >= AIObjectMax) return 5000;
    const AIObject& e = ScgiList.Entries[s];
    // An airborne target is seen from at least 10000 metres, or from the whole target radius where
    // that is larger: 8000 gives 10000, 15000 gives 15000.
    if (e.SimOnGround == 0) return MissionRun.TargetRadius > 10000 ? MissionRun.TargetRadius : 10000;
    return SurfaceRange(static_cast<int>(e.SurfaceType));
}

// A two-line notice as the controller's reply.
void Reply(int action, const char* text, int delaySeconds) { ReplyDelayed(1, action, text, "", delaySeconds, 0); }

int Delay(int low, int span) { return low + Random(span); }

// The reply to a mark request on an object: the found text with the
// object's name and the mark action, or the not-found text.
void MarkRequest(int simObjectId, const char* format, const char* colour, int kind, int low, int span,
                 const char* notFound) {
    const MissionObject* o = ObjectBySim(simObjectId);
    if (!o) {
        // Action 0 makes this a plain notice, with no mark to follow it.
        Reply(0, notFound, NotFoundDelay);
        return;
    }
    char text[96];
    // The format must fit the colour argument: the smoke texts have two %s, colour and name, while
    // the laser texts have one and pass a null colour.
    if (colour) FormatCut(text, sizeof text, format, colour, o->Name);
    else FormatCut(text, sizeof text, format, o->Name);
    // Only a reply that will place the mark holds the keys: one that says
    // nothing was found would leave them grey for the rest of the mission.
    TargetMark.MarkRequested = 1;
    // The kinds are those MarkTarget switches on, so a threat's smoke, kind 2, is sent as action
    // 13.
    Reply(MarkActionBase + kind, text, Delay(low, span));
}

// The id is tested first, so without a target no search for friendly units is made.
bool FriendlyNearTarget() { return TargetMark.TargetId && FindFriendly(TargetMark.TargetId, FriendlyRangeMetres) >= 0; }

}  // namespace

// The colour codes must stay in step with SmokeTitle, or the radio would name another colour than
// the smoke that appears. Codes not listed are white in both.
void SmokeColourName(int colour, char* text, int size) {
    const char* name = "WHITE";
    switch (colour) {
    case 2: name = "ORANGE"; break;
    case 3: name = "GREEN"; break;
    case 4: name = "RED"; break;
    case 5: name = "BLUE"; break;
    default: break;
    }
    scpy(text, size, name);
}

const char* SmokeTitle(int colour) {
    switch (colour) {
    case 2: return "DEZ_Smoke_Orange";
    case 3: return "DEZ_Smoke_Green";
    case 4: return "DEZ_Smoke_Red";
    case 5: return "DEZ_Smoke_Blue";
    default: return "DEZ_Smoke_White";
    }
}

// Makes two passes: the first finds the live primary nearest the stage's target point, the second
// looks round it for the threat and the unarmed target. The results are kept in TargetMark, which
// the page, the keys and MarkTarget read, so a caller that wants just the refresh passes null
// pointers. Returns the primary's role, 11 to 13, or 0 without one.
int FindFacTarget(double* latitude, double* longitude, int* targetId, int* threatId, int* unarmedId,
                  int* detectionRange) {
    TargetMarkState& t = TargetMark;
    const MissionRunState& r = MissionRun;
    const int n = MissionObjects.Count < MissionObjectMax ? MissionObjects.Count : MissionObjectMax;
    int hostiles = 0, primary = -1, nearest = 0;
    for (int i = 0; i < n; ++i) {
        const MissionObject& o = MissionObjects.Entries[i];
        if (!Live(o)) continue;
        // Counts live hostiles at any distance, the unarmed role 20 included. With none the second
        // pass is skipped.
        if (o.Role >= 20 && o.Role <= 29) ++hostiles;
        if (o.Role < 11 || o.Role > 13) continue;
        const int d = WholeMetres(r.TargetLat, r.TargetLon, o.Lat, o.Long);
        // On equal distances the earlier object in the list is kept.
        if (primary < 0 || d < nearest) {
            primary = i;
            nearest = d;
        }
    }
    // The primary may have no simulator id yet. TargetId is then 0 although a role is returned, so
    // the page tests both.
    t.TargetId = primary >= 0 ? MissionObjects.Entries[primary].SimObjectId : 0;
    // Cleared before the search, so a unit destroyed or out of range since the last call does not
    // linger as a mark.
    t.ThreatId = 0;
    t.UnarmedId = 0;
    const int range = DetectionRange(t.TargetId);

    if (hostiles > 0 && primary >= 0) {
        const MissionObject& p = MissionObjects.Entries[primary];
        int threatRole = 0;
        for (int i = 0; i < n; ++i) {
            const MissionObject& o = MissionObjects.Entries[i];
            if (!Live(o)) continue;
            // A unit must pass both tests: inside the stage's radius round the target point, and
            // within detection range of the primary itself.
            if (WholeMetres(r.TargetLat, r.TargetLon, o.Lat, o.Long) > r.TargetRadius) continue;
            if (WholeMetres(p.Lat, p.Long, o.Lat, o.Long) > range) continue;
            // The highest role counts as the strongest threat, and the first found wins a tie. Of
            // roles 23, 27 and 27 the second object is taken.
            if (o.Role >= 21 && o.Role <= 29 && o.Role > threatRole) {
                threatRole = o.Role;
                t.ThreatId = o.SimObjectId;
            }
            // The first unarmed target in the list is kept, not the nearest.
            if (o.Role == 20 && t.UnarmedId == 0) t.UnarmedId = o.SimObjectId;
        }
    }

    // Red unless the ground under the threat calls for another colour. On surface 11, forest, it
    // is orange. Without a threat, or with one missing from the last scan, it stays red.
    t.SmokeColour = 4;
    const int s = t.ThreatId ? FindScgi(t.ThreatId) : -1;
    if (s >= 0 && s < AIObjectMax) {
        const int surface = static_cast<int>(ScgiList.Entries[s].SurfaceType);
        if (surface == 11) t.SmokeColour = 2;
        else if (surface == 12 || surface == 21) t.SmokeColour = 3;
    }

    // Without a primary the position is given as 0, 0, so a caller should go by the returned role.
    if (latitude) *latitude = primary >= 0 ? MissionObjects.Entries[primary].Lat : 0;
    if (longitude) *longitude = primary >= 0 ? MissionObjects.Entries[primary].Long : 0;
    if (targetId) *targetId = t.TargetId;
    if (threatId) *threatId = t.ThreatId;
    if (unarmedId) *unarmedId = t.UnarmedId;
    if (detectionRange) *detectionRange = range;
    return primary >= 0 ? MissionObjects.Entries[primary].Role : 0;
}

// Carries out a mark by the ids in TargetMark at this moment. These may differ from those at the
// key press, since each drawing of the page searches again.
void MarkTarget(int kind) {
    TargetMarkState& t = TargetMark;
    // Cleared before anything can return, so the mark keys come back even when the object has gone
    // and nothing is placed.
    t.MarkRequested = 0;
    const MissionObject* o = nullptr;
    int colour = t.SmokeColour;
    switch (kind) {
    case 1: case 4: o = ObjectBySim(t.UnarmedId); break;
    case 2: case 5: o = ObjectBySim(t.ThreatId); break;
    case 3:
        // Blue whatever the ground, since the reply has already announced blue smoke.
        colour = 5;
        o = ObjectBySim(t.TargetId);
        if (o && std::strcmp(o->Type, "AIR") == 0)
            o = MissionObjectAt(FindFriendly(t.TargetId, FriendlyRangeMetres));
        break;
    default: return;
    }
    // A position of 0, 0 counts as not known, and nothing is marked there.
    if (!o || (o->Lat == 0 && o->Long == 0)) return;
    double lat = 0, lon = 0;
    // The smoke comes down a random way off the object in a random direction. The laser below uses
    // the object's own position instead.
    CalcDestPoint(o->Lat, o->Long, 20 + Random(30), Random(360), &lat, &lon);
    if (kind == 4 || kind == 5) {
        if (LaserAvailable()) AimLaser(o->Lat, o->Long, o->Altitude);
        else Reply(0, "UNABLE TO SET LASER WITH EXTERNAL VEXU", NotFoundDelay);
        return;
    }
    char name[MissionNameMax + 1];
    FormatCut(name, sizeof name, "BRND%d", t.ThreatId);
    AddEffect(name, SmokeTitle(colour), lat, lon, SmokeSeconds, 0);
}

// The codes are those MarkPage assigns to its keys, so a code changed in one must be changed in
// the other.
void MarkPageKeys(int code) {
    TargetMarkState& t = TargetMark;
    // Searches again at the key press, so the reply names what is there now. It has to run before
    // the colour is read below, as it also sets SmokeColour.
    if (code >= 2 && code <= 6) FindFacTarget(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    char colour[16];
    SmokeColourName(t.SmokeColour, colour, sizeof colour);
    switch (code) {
    case 1:
        FindFacTarget(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
        MissionStatusReport();
        // Greys the REPORT key and takes away its action at the next drawing.
        t.ReportGiven = 1;
        break;
    case 2: MarkRequest(t.UnarmedId, "%s SMOKE DOWN ON TARGET %s", colour, 1, 30, 30, "TARGET NOT FOUND"); break;
    case 3: MarkRequest(t.ThreatId, "%s SMOKE DOWN ON THREAT %s", colour, 2, 30, 30, "THREAT NOT FOUND"); break;
    case 4:
        if (FriendlyNearTarget()) {
            // This request does not go through MarkRequest, so it sets the flag itself, and again
            // just where the reply carries a mark action.
            t.MarkRequested = 1;
            Reply(MarkActionBase + 3, "BLUE SMOKE ON FRIENDLY POSITION", Delay(5, 5));
        } else {
            Reply(0, "NO FRIENDLIES WITHIN RANGE", NotFoundDelay);
        }
        break;
    case 5: MarkRequest(t.UnarmedId, "LASER LOCKED ON TARGET %s", nullptr, 4, 5, 5, "TARGET NOT FOUND"); break;
    case 6: MarkRequest(t.ThreatId, "LASER LOCKED ON THREAT %s", nullptr, 5, 5, 5, "THREAT NOT FOUND"); break;
    case 9: GoToPage(51); break;
    // Codes 10 to 12 clear input slots 0 to 2. An empty first character is enough, as the page
    // skips such a slot.
    case 10: case 11: case 12: MissionInputs.Slots[code - 10][0] = '\0'; break;
    default: break;
    }
}

void MarkPage() {
    const TargetMarkState& t = TargetMark;
    // Each drawing searches again, so the keys follow units that move or are destroyed.
    const int role = FindFacTarget(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    // Indexed by key number less one: the action of key 8 is in actions[7]. A 0 leaves the key
    // without effect.
    int actions[12] = {};
    AddLskText(2, 0, "<REPORT", t.ReportGiven ? ColourGrey : ColourGreen);
    if (!t.ReportGiven) actions[1] = 1;

    const MissionObject* target = ObjectBySim(t.TargetId);
    // The mark keys need role 12 or 13; with role 11 the page offers the report and the inputs
    // alone.
    if (role > 11 && target) {
        AddDisplayItem(2, -1, 1, target->Name, ColourCyan);
        // While a mark is on its way the keys are grey and have no action, so a second request
        // cannot overtake the first.
        const bool free = !t.MarkRequested;
        const bool unarmed = free && ObjectBySim(t.UnarmedId);
        const bool threat = free && ObjectBySim(t.ThreatId);
        const bool friendly = free && FriendlyNearTarget();
        AddLskText(8, 0, "MARK TARGET>", unarmed ? ColourGreen : ColourGrey);
        AddLskText(9, 0, "MARK THREAT>", threat ? ColourGreen : ColourGrey);
        AddLskText(10, 0, "MARK FRIEND>", friendly ? ColourGreen : ColourGrey);
        if (unarmed) actions[7] = 2;
        if (threat) actions[8] = 3;
        if (friendly) actions[9] = 4;
    }
    // Lasing needs role 13 as well as a build that can aim the laser.
    if (role > 12 && LaserAvailable()) {
        const bool free = !t.MarkRequested;
        const bool unarmed = free && ObjectBySim(t.UnarmedId);
        const bool threat = free && ObjectBySim(t.ThreatId);
        AddLskText(11, 0, "LASE TARGET>", unarmed ? ColourGreen : ColourGrey);
        AddLskText(12, 0, "LASE THREAT>", threat ? ColourGreen : ColourGrey);
        if (unarmed) actions[10] = 5;
        if (threat) actions[11] = 6;
    }
    for (int i = 0; i < MissionInputMax; ++i) {
        char line[MissionInputSize];
        scpy(line, sizeof line, MissionInputs.Slots[i]);
        if (!line[0]) continue;
        // Slots 0 to 2 take keys 3 to 5 with codes 10 to 12, so slot 1 is on key 4 and sets
        // actions[3] to 11. A fourth slot would land on key 6, which is RETURN, and send a code
        // that MarkPageKeys does not handle.
        AddLskText(3 + i, 0, line, ColourGreen);
        actions[2 + i] = 10 + i;
    }
    AddLskText(6, 0, "<RETURN", ColourGreen);
    actions[5] = 9;
    SetLskActions(actions[0], actions[1], actions[2], actions[3], actions[4], actions[5], actions[6], actions[7],
                  actions[8], actions[9], actions[10], actions[11]);
    SetKeyActions(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1);
    Pages.RefreshCountdown = 1;
}
