// The weapons add-on's laser: the gauge answers its request for the ground
// unit nearest to where the laser points.
#include "engine/missions/laser.h"

#include "engine/simlink/modulelink.h"
#include "engine/simlink/vars.h"
#include "engine/state/simlink.h"
#include "engine/world/geodesy.h"
#include "gauges/frame/vars.h"
#include "platform/win/saturate.h"

namespace {

constexpr int NoDistance = 999999;   // metres, when no unit is on the ground
constexpr double MetresPerNm = 1852.0;

} // namespace

void WriteLaserUpdate(double latitude, double longitude, double altitudeFeet) {
    SetLvarInt(1, "(L:VRSLaserUpdateFlag,bool)");
    SetLvar(latitude, "(L:VRSLaserLatUpdate,degrees)");
    SetLvar(longitude, "(L:VRSLaserLongUpdate,degrees)");
    SetLvar(altitudeFeet, "(L:VRSLaserAltUpdate,degrees)");
}

int ReadLaserTarget() {
    int request = 0;
    GetLVar("(L:VRSLaserUpdateReq,bool)", nullptr, &request, nullptr);
    if (request == 0) return 0;
    SetLvarInt(0, "(L:VRSLaserUpdateReq,bool)");

    double spotLat = 0.0, spotLon = 0.0;
    GetLVar("(L:VRSLaserLat,degrees)", &spotLat, nullptr, nullptr);
    GetLVar("(L:VRSLaserLong,degrees)", &spotLon, nullptr, nullptr);
    const int count = ScgiList.Count < 0 ? 0 : (ScgiList.Count > AIObjectMax ? AIObjectMax : ScgiList.Count);
    if (count == 0 || spotLat == 0.0 || spotLon == 0.0) return 0;

    int best = -1;
    int distance = NoDistance;
    double course = -1.0;
    for (int i = 0; i < count; ++i) {
        const AIObject& o = ScgiList.Entries[i];
        // Only units standing on the ground: the simulator reports 0.5
        // and the like while a unit settles.
        if (o.SimOnGround != 1.0) continue;
        double c = 0.0;
        const double nm = Haversine(&c, o.Latitude, o.Longitude, spotLat, spotLon);
        const int metres = SaturateInt(nm * MetresPerNm);
        if (metres < distance) {
            distance = metres;
            course = c;
            best = i;
        }
    }
    SetLvarInt(distance, "(L:LaserDistance,meters)");
    SetLvar(course, "(L:LaserHeading,degrees)");
    if (best < 0) return 0;
    const AIObject& o = ScgiList.Entries[best];
    WriteLaserUpdate(o.Latitude, o.Longitude, o.Altitude);
    return 0;
}

int LaserAvailable() { return 1; }

int AimLaser(double latitude, double longitude, double altitudeFeet) {
    if (!(latitude > 0.0)) return 0;
    WriteLaserUpdate(latitude, longitude, altitudeFeet);
    return 1;
}
