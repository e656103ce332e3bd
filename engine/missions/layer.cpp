// Objects in the simulator: creation, waypoints, freezing, lights, release
// and removal, the scan of the objects around the aircraft, drops and the
// frozen AI aircraft. Every call is entered in the request ring so that an
// exception names it; results come back through the dispatch.
#include <cstdio>
#include <cstring>

#include "engine/missions/contracts.h"
#include "engine/missions/objects.h"
#include "engine/simlink/connect.h"
#include "engine/simlink/ids.h"
#include "engine/state/missions.h"
#include "engine/state/simlink.h"
#include "platform/sim/simconnect.h"
#include "platform/win/byteorder.h"

using namespace SimConnectIds;

namespace {

// Read afresh for each request, so a handle replaced in SimLink is used from the next call on.
sim::Handle Link() { return SimLink.Handle; }

// The flag makes the simulator read the group argument as a priority, so no notification group has
// to be set up for these events. The request is entered in the ring straight after the call, with
// the text that names it.
void SendObjectEvent(int objectId, uint32_t event, uint32_t value, const char* text) {
    sim::TransmitClientEvent(Link(), static_cast<uint32_t>(objectId), event, value,
                             sim::kGroupPriorityHighestMaskable, sim::kEventFlagGroupIdIsPriority);
    TrackSimRequest(objectId, text);
}

// The mission route as the 44-byte waypoints of the simulator.
int SendWaypoints(int objectId, uint32_t flags, uint32_t lastFlags, const char* text) {
    // A negative count becomes 0 and one beyond the array is cut to MissionRoutePointMax, which
    // keeps the loop inside both the route and the byte buffer.
    const int count = RoutePath.Count < 0 ? 0 : RoutePath.Count < MissionRoutePointMax ? RoutePath.Count
                                                                                         : MissionRoutePointMax;
    // One static buffer serves the calls to both Drive and Fly, so two threads must not be in here
    // together.
    static uint8_t bytes[MissionRoutePointMax * sim::kWaypointSize];
    for (int i = 0; i < count; ++i) {
        const RoutePathPoint& p = RoutePath.Points[i];
        uint8_t* w = bytes + i * sim::kWaypointSize;
        win::PutF64(w + 0, p.Lat);
        win::PutF64(w + 8, p.Long);
        win::PutF64(w + 16, p.Altitude);
        // The last point alone gets the extra flags. On a route of three with wrap, points 0 and 1
        // carry the plain flags and point 2 also tells the simulator to go back to the first.
        win::PutU32(w + 24, flags | (i == count - 1 ? lastFlags : 0));
        // Speed starts at byte 28, right behind the 4-byte flags. A plain C++ struct would usually
        // pad it to 32, so the fields are put at fixed offsets one by one.
        win::PutF64(w + 28, p.Speed);
        // The throttle percentage of SimConnect's waypoint, the same for every point. It fills
        // bytes 36 to 43 and completes the 44.
        win::PutF64(w + 36, 100.0);
    }
    sim::SetDataOnSimObject(Link(), DefWaypoints, static_cast<uint32_t>(objectId), 0, static_cast<uint32_t>(count),
                            sim::kWaypointSize, bytes);
    TrackSimRequest(objectId, text);
    return count;
}

// Fills the start position shared by the creation calls: level, with the ground flag as 1 or 0.
sim::InitPosition Position(double lat, double lon, double alt, double heading, bool onGround, double airspeed) {
    sim::InitPosition p;
    p.latitude = lat;
    p.longitude = lon;
    p.altitude = alt;
    p.heading = heading;
    p.pitch = 0;
    p.bank = 0;
    p.onGround = onGround ? 1 : 0;
    // Converting a negative or too large double to unsigned is undefined, so the range is tested
    // first. 4.0e9 lies just under the 32-bit limit. 120.9 becomes 120, while -5 and NaN fail the
    // test and give 0.
    p.airspeed = airspeed > 0 && airspeed < 4.0e9 ? static_cast<uint32_t>(airspeed) : 0;
    return p;
}

} // namespace

// Sends the request and returns 1 at once, whatever the simulator makes of it. The new object's id
// is not known here; it comes later under requestId, so the caller must pick an id that the
// dispatch can tell apart.
int SimObjectCreate(const char* title, double latitude, double longitude, double altitude, double heading, int kind,
                    double airspeed, int requestId) {
    char t[257];
    SimObjectTitle(title, t, sizeof t);
    const uint32_t req = static_cast<uint32_t>(requestId);
    // Kind 1 is a ground object: the caller's altitude and airspeed are ignored, and it is put on
    // the ground at altitude 0.
    if (kind == 1) {
        sim::AICreateSimulatedObject(Link(), t, Position(latitude, longitude, 0, heading, true, 0), req);
        TrackSimRequest(requestId, "SimConnect_AICreateSimulatedObject");
    } else if (kind == 2) {
        // An altitude of exactly 0 means on the ground; any other value places the object at that
        // height.
        const sim::InitPosition p = Position(latitude, longitude, altitude, heading, altitude == 0, airspeed);
        sim::AICreateSimulatedObject(Link(), t, p, req);
        TrackSimRequest(requestId, "SimConnect_AICreateSimulatedObject");
    } else {
        const sim::InitPosition p = Position(latitude, longitude, altitude, heading, altitude == 0, airspeed);
        // Any other kind is made as an aircraft outside air traffic control, and all of these
        // share one tail number.
        sim::AICreateNonATCAircraft(Link(), t, "SKHOBJ", p, req);
        TrackSimRequest(requestId, "SimConnect_AICreateNonATCAircraft");
    }
    return 1;
}

int SimObjectRemove(int objectId) {
    sim::AIRemoveObject(Link(), static_cast<uint32_t>(objectId), ReqRemoveObject);
    TrackSimRequest(objectId, "SimConnect_AIRemoveObject(DeSpawn)");
    return 1;
}

// Sends the stored mission route, so RoutePath must be filled first. The result is the number of
// points after the limits, 0 for an empty route.
int SimObjectDrive(int objectId, int onGround) {
    return SendWaypoints(objectId, sim::kWaypointSpeedRequested | (onGround ? sim::kWaypointOnGround : 0), 0,
                         "SetDataOnSimObject (Drive)");
}

// Takes the route from RoutePath as Drive does, but without the ground flag. With wrap the object
// flies the route as a circuit.
int SimObjectFly(int objectId, int wrap) {
    return SendWaypoints(objectId, sim::kWaypointSpeedRequested, wrap ? sim::kWaypointWrapToFirst : 0,
                         "SetDataOnSimObject (Fly)");
}

int SimObjectDrop(const char* title, double latitude, double longitude, double altitude, double heading,
                  double airspeed) {
    // A cleared or stray counter falls outside the drop range and starts again at ReqDropFirst.
    int req = DropList.NextRequestId;
    // Past 10999 the ids would be routed to the de-icing trucks.
    if (req < static_cast<int>(ReqDropFirst) || req > static_cast<int>(ReqDropLast)) req = ReqDropFirst;
    char t[257];
    SimObjectTitle(title, t, sizeof t);
    sim::AICreateSimulatedObject(Link(), t, Position(latitude, longitude, altitude, heading, false, airspeed),
                                 static_cast<uint32_t>(req));
    TrackSimRequest(req, "SimConnect_AICreateSimulatedObject(Drop)");
    // With the list full the object is still created and its request id returned, but no entry is
    // kept for it.
    if (DropList.Count >= 0 && DropList.Count < DropListMax) {
        DropEntry& d = DropList.Entries[DropList.Count++];
        // ResetMission empties the list by its count alone, so a reused slot may still hold an
        // earlier drop.
        std::memset(&d, 0, sizeof d);
        d.RequestId = req;
    }
    // The id after ReqDropLast is ReqDropFirst again, so the ids go round within their range.
    DropList.NextRequestId = req == static_cast<int>(ReqDropLast) ? static_cast<int>(ReqDropFirst) : req + 1;
    return req;
}

// These events set a state instead of toggling it, so freezing twice does no harm. Position,
// altitude and attitude are separate freezes and need one event each.
int SimObjectFreeze(int objectId) {
    SendObjectEvent(objectId, EvFreezeLatLon, 1, "F KEY_FREEZE_LATITUDE_LONGITUDE_SET");
    SendObjectEvent(objectId, EvFreezeAltitude, 1, "F KEY_FREEZE_ALT_SET");
    SendObjectEvent(objectId, EvFreezeAttitude, 1, "F KEY_FREEZE_ATTITUDE_SET");
    return 1;
}

// Must undo the same three freezes that SimObjectFreeze sets, or the object stays held in one of
// them.
int SimObjectThaw(int objectId) {
    SendObjectEvent(objectId, EvFreezeLatLon, 0, "T KEY_FREEZE_LATITUDE_LONGITUDE_SET");
    SendObjectEvent(objectId, EvFreezeAltitude, 0, "T KEY_FREEZE_ALT_SET");
    SendObjectEvent(objectId, EvFreezeAttitude, 0, "T KEY_FREEZE_ATTITUDE_SET");
    return 1;
}

// Strobes have an event of their own for off, so they need no known state. The other lights have
// to be looked up in the last scan; an object missing from it gets the strobe event and the result
// is 0.
int SimObjectLightsOff(int objectId) {
    SendObjectEvent(objectId, EvStrobesOff, 0, "STROBES_OFF");
    const int i = FindScgi(objectId);
    if (i < 0) return 0;
    // A toggle would switch on a light that is off, so it is sent just where the scan showed the
    // light burning.
    if (ScgiList.Entries[i].NavLight != 0) SendObjectEvent(objectId, EvToggleNav, 0, "TOGGLE_NAV_LIGHTS");
    if (ScgiList.Entries[i].BeaconLight != 0) SendObjectEvent(objectId, EvToggleBeacon, 0, "TOGGLE_BEACON_LIGHTS");
    return 1;
}

int SimObjectRelease(int objectId) {
    sim::AIReleaseControl(Link(), static_cast<uint32_t>(objectId), ReqAIRelease);
    TrackSimRequest(objectId, "AIReleaseControl");
    return 1;
}

int SimObjectList(int radiusMetres, int allKinds) {
    // The list is emptied before the request and filled again by the replies. Until they arrive
    // FindScgi finds nothing, so callers have to cope with -1.
    ScgiList.Count = 0;
    ScgiList.BatchComplete = 0;
    // A negative radius would turn into a huge unsigned number; it becomes 0 instead.
    const uint32_t radius = radiusMetres > 0 ? static_cast<uint32_t>(radiusMetres) : 0;
    sim::RequestDataOnSimObjectType(Link(), ReqAIObjects, DefAIObject, radius,
                                    allKinds == 1 ? sim::ObjectKind::All : sim::ObjectKind::Aircraft);
    TrackSimRequest(radiusMetres, "SimConnectRequestDataOnSimObjectType");
    return 1;
}

void SimObjectQuery(int objectId, int repeat) {
    // One request id serves these queries, so a new one replaces the one before, including a query
    // that repeats at each frame.
    sim::RequestDataOnSimObject(Link(), ReqObjectData, DefAIObject, static_cast<uint32_t>(objectId),
                                repeat ? sim::Period::SimFrame : sim::Period::Once);
    TrackSimRequest(objectId, "SimConnectRequestObjectData-ID");
}

// Unlike SimObjectCreate it sends the title as given, without SimObjectTitle, and places the
// object on the ground, facing north.
int SpawnByTitle(const char* title, double latitude, double longitude, double altitude) {
    char text[64 + 257];
    std::snprintf(text, sizeof text, "AICreateSimulatedObject (Spawn %s)", title ? title : "");
    // The control request id is stored before the call goes out, so it is in place when the reply
    // comes.
    MissionSim.ControlRequestId = static_cast<int>(ReqControlObject);
    sim::AICreateSimulatedObject(Link(), title ? title : "", Position(latitude, longitude, altitude, 0, true, 0),
                                 ReqControlObject);
    TrackSimRequest(static_cast<int>(ReqControlObject), text);
    return 1;
}

// Returns the index in the last scan, or -1. The count is limited first, so an index found can be
// used on Entries directly.
int FindScgi(int objectId) {
    const int count = ScgiList.Count < 0 ? 0 : ScgiList.Count < AIObjectMax ? ScgiList.Count : AIObjectMax;
    for (int i = 0; i < count; ++i)
        if (ScgiList.Entries[i].ObjectId == objectId) return i;
    return -1;
}

int FindFrozenAI(int objectId) {
    for (int i = 0; i < FrozenAI.Count && i < FrozenAIMax; ++i)
        if (FrozenAI.Entries[i].ObjectId == objectId) return i;
    return -1;
}

// The id -99 clears the whole list; any other id removes one entry, and an unknown one changes
// nothing.
void PurgeFrozenAI(int objectId) {
    // The count is brought within the array first, as the loops below use it as an index.
    if (FrozenAI.Count > FrozenAIMax) FrozenAI.Count = FrozenAIMax;
    if (objectId == -99) {
        while (FrozenAI.Count > 0) std::memset(&FrozenAI.Entries[--FrozenAI.Count], 0, sizeof(FrozenAIEntry));
        return;
    }
    const int i = FindFrozenAI(objectId);
    if (i < 0) return;
    // Later entries move down one, which keeps their order and leaves no gap. Removing B from A,
    // B, C gives A, C, and the third slot is then zeroed.
    for (int j = i; j + 1 < FrozenAI.Count; ++j) FrozenAI.Entries[j] = FrozenAI.Entries[j + 1];
    --FrozenAI.Count;
    std::memset(&FrozenAI.Entries[FrozenAI.Count], 0, sizeof(FrozenAIEntry));
}
