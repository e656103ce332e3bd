// Moving a parked AI aircraft out of the way of the assigned gate.
#include "engine/missions/objects.h"
#include "engine/simlink/connect.h"
#include "engine/simlink/ids.h"
#include "engine/state/missions.h"
#include "engine/state/simlink.h"
#include "platform/sim/simconnect.h"
#include "platform/win/byteorder.h"

namespace {
// Far from any airport the pilot flies to.
constexpr double ZapLatitude = 37.323029;
constexpr double ZapLongitude = -79.969165;
constexpr double ZapAltitude = 1184.0;
} // namespace

void SimObjectZap(int objectId) {
    using namespace SimConnectIds;
    sim::Handle h = SimLink.Handle;
    // The definition is emptied before the fields are added because SimConnect appends to an
    // existing one; a second zap would otherwise describe six doubles and no longer match the 24
    // bytes sent below.
    sim::ClearDataDefinition(h, DefZapPosition);
    sim::AddToDataDefinition(h, DefZapPosition, "Plane Latitude", "degrees");
    sim::AddToDataDefinition(h, DefZapPosition, "Plane Longitude", "degrees");
    sim::AddToDataDefinition(h, DefZapPosition, "Plane Altitude", "feet");
    ObjectLayer.ZapDefined = 1;
    SimObjectFreeze(objectId);
    SimObjectRelease(objectId);
    uint8_t position[24];
    // Three doubles of 8 bytes at offsets 0, 8 and 16, in the order the fields were added above;
    // changing one order without the other would swap the coordinates.
    win::PutF64(position + 0, ZapLatitude);
    win::PutF64(position + 8, ZapLongitude);
    win::PutF64(position + 16, ZapAltitude);
    sim::SetDataOnSimObject(h, DefZapPosition, static_cast<uint32_t>(objectId), 0, 0, sizeof position, position);
    TrackSimRequest(objectId, "SetDataOnSimObject Zap");
    ObjectLayer.LastZappedId = objectId;
}
