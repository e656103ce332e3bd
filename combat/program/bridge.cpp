// The combat logic's services over the program's log and link, and the
// hand-ons of the simulator client into the combat tables.
#include <cstring>

#include "combat/program/combat.h"
#include "combat/program/helpers.h"
#include "combat/program/services.h"

namespace korivx {

void LogMessage(const char* text) { kvx::LogMessage(text); }
// The size given on is fixed, so textOut must have room for 256 characters. integer may be null;
// the value is fetched into a local either way, which starts at 0.
void GetLVar(const char* text, double* number, int* integer, char* textOut) {
    int32_t value = 0;
    kvx::GetLVar(text, number, &value, textOut, 256);
    if (integer) *integer = value;
}
void SetLvarInt(int value, const char* text) { kvx::SetLvarInt(value, text); }
void RecordPacket(int data, const char* label) { kvx::RecordPacket(data, label); }
int OpenLogFile() { return kvx::OpenLogFile(); }
void DefineAiData() { kvx::DefineAiData(); }

}  // namespace korivx

namespace kvx {

void OnCombatObjectRemoved(uint32_t objectId) { korivx::ObjectRemoved(static_cast<int>(objectId)); }

// Turns one entry of an object listing into the combat tables' form. Entry 3 of 5 goes in at place
// 2 of 5. With outOf 0 the listing is empty and nullptr is handed on, but b is still read before
// that, so it must refer to a real block.
void OnAiObjectEntry(const AiObjectBlock& b, uint32_t objectId, uint32_t entry, uint32_t outOf) {
    korivx::AiObject a{};
    a.ObjectId = static_cast<int>(objectId);
    // The limit is the size of the target field, so the block's texts may be longer than the
    // table's.
    korivx::BoundedCopy(a.Title, sizeof a.Title, b.title);
    korivx::BoundedCopy(a.Category, sizeof a.Category, b.category);
    korivx::BoundedCopy(a.AtcId, sizeof a.AtcId, b.atcId);
    korivx::BoundedCopy(a.AtcType, sizeof a.AtcType, b.atcType);
    korivx::BoundedCopy(a.AtcModel, sizeof a.AtcModel, b.atcModel);
    korivx::BoundedCopy(a.TrafficState, sizeof a.TrafficState, b.trafficState);
    korivx::BoundedCopy(a.From, sizeof a.From, b.fromAirport);
    korivx::BoundedCopy(a.To, sizeof a.To, b.toAirport);
    korivx::BoundedCopy(a.Runway, sizeof a.Runway, b.runway);
    a.Altitude = b.altitude;
    a.Latitude = b.latitude;
    a.Longitude = b.longitude;
    a.Heading = b.headingMagnetic;
    a.Speed = b.groundVelocity;
    // Switches come as doubles, and anything but 0.0 counts as on. The same holds for the lights,
    // battery and combustion below.
    a.OnGround = b.simOnGround != 0.0;
    // The cast drops any fraction: 4.9 would become 4.
    a.Surface = static_cast<int>(b.surfaceType);
    a.AltAboveGround = b.altAboveGround;
    a.Battery = b.battery != 0.0;
    a.Nav = b.lightNav != 0.0;
    a.Beacon = b.lightBeacon != 0.0;
    a.Landing = b.lightLanding != 0.0;
    a.Taxi = b.lightTaxi != 0.0;
    a.Strobe = b.lightStrobe != 0.0;
    a.Logo = b.lightLogo != 0.0;
    a.Wing = b.lightWing != 0.0;
    a.EngineType = static_cast<int>(b.engineType);
    a.Combustion = b.combustion1 != 0.0;
    a.DesignSpeed = b.designSpeedVc;
    a.Radius = b.visualModelRadius;
    a.VerticalSpeed = b.verticalSpeed;
    a.Pitch = b.pitch;
    a.WingSpan = b.wingSpan;
    // Entries are numbered from 1 of n; the list's places from 0.
    korivx::AiListIntake(outOf == 0 ? nullptr : &a, static_cast<int>(entry) - 1, static_cast<int>(outOf));
}

// Same conversions as for a listed object, but with fewer fields and no place in a list; the
// object id alone tells ObjectUpdate which object is meant.
void OnTrackedObject(const ObjectBlock& b, uint32_t objectId) {
    korivx::ObjectData d{};
    d.ObjectId = static_cast<int>(objectId);
    korivx::BoundedCopy(d.Title, sizeof d.Title, b.title);
    d.Altitude = b.altitude;
    d.Latitude = b.latitude;
    d.Longitude = b.longitude;
    d.Heading = b.headingMagnetic;
    d.Speed = b.groundVelocity;
    d.OnGround = b.simOnGround != 0.0;
    d.AltAboveGround = b.altAboveGround;
    d.Combustion = b.combustion1 != 0.0;
    d.VerticalSpeed = b.verticalSpeed;
    d.Pitch = b.pitch;
    korivx::ObjectUpdate(d);
}

// The request id is what ties the simulator's new object id to the creation that asked for it.
void OnAssignedObjectId(uint32_t requestId, uint32_t objectId) {
    korivx::AssignedObjectId(static_cast<int>(requestId), static_cast<int>(objectId));
}

}  // namespace kvx
