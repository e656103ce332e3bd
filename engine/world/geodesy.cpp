/*
 * Computes great-circle distances and courses, destination points and magnetic variation.
 * GetDistance calls Haversine once in each direction, turns the outbound course magnetic and
 * returns the distance as an integer. The unrounded distance and both courses go to Geo, where
 * they stay until the next GetDistance call. Variation is read from the simulator by separate
 * functions and handed in by the caller.
 */
#include "engine/world/geodesy.h"

#include "engine/simlink/vars.h"
#include "engine/state/geodesy.h"
#include "engine/state/worldinputs.h"
#include "platform/win/saturate.h"

#include <cmath>
#include <cstring>

namespace {
constexpr double HaversineDegPerRad = 57.29577951308232;
// These differ from the Haversine constant in the last digits; sharing one value could change the
// lowest bits of results.
constexpr double DestRadPerDeg = 0.0174532925199433;
constexpr double DestDegPerRad = 57.29577951308233;
constexpr double Pi = 3.14159265358979323846;
} // namespace

// The course written is the one from the second point back to the first, in degrees true. From 0,0
// to a point 10 degrees east on the equator it is 270. Equal points give distance 0 and course
// 180.
double Haversine(double* course, double lat1, double lon1, double lat2, double lon2) {
    double p1 = lat1 / HaversineDegPerRad;
    double p2 = lat2 / HaversineDegPerRad;
    double l1 = lon1 / HaversineDegPerRad;
    double l2 = lon2 / HaversineDegPerRad;
    double dLat = (p2 - p1) / 2.0;
    double dLon = (l2 - l1) / 2.0;
    double a = std::sin(dLat) * std::sin(dLat) + std::cos(p1) * std::cos(p2) * std::sin(dLon) * std::sin(dLon);
    double c = 180.0;
    double distance = a;
    if (a > 0) {
        double s = std::sqrt(a);
        // Rounding can push s to 1 or beyond, where asin would fail, so such points count as
        // antipodal.
        distance = s < 1.0 ? 2.0 * std::asin(s) * EarthRadiusNm : AntipodalDistanceNm;
        double delta = distance / EarthRadiusNm;
        c = std::acos((std::sin(p1) - std::sin(p2) * std::cos(delta)) / (std::cos(p2) * std::sin(delta))) *
            HaversineDegPerRad;
    }
    if (std::sin(l2 - l1) > 0) c = 360.0 - c;
    // On a shared meridian rounding can take the acos argument past 1 and give NaN; the course is
    // then due south or due north.
    if (lon1 == lon2 && std::isnan(c)) c = lat1 < lat2 ? 180.0 : 0.0;
    if (course) *course = c;
    return a > 0 ? distance : a;
}

namespace {

// The cycle asks for the same few distances again and again (the aircraft
// standing, the same two airports): the last answers are kept by their
// inputs, compared bit for bit, so a kept answer is the one computed.
struct DistanceAnswer {
    double In[5];
    double Distance, BackCourse, MagneticCourse;
    int Result;
};
constexpr int DistanceMemoSize = 4;
DistanceAnswer DistanceMemo[DistanceMemoSize];
// Count limits the search to filled entries, and Next is the slot overwritten next, so the oldest
// answer goes first.
int DistanceMemoCount = 0, DistanceMemoNext = 0;

} // namespace

// The order of the points matters for the courses left in Geo.
int GetDistance(double lat1, double lon1, double lat2, double lon2, double variation) {
    const double in[5] = {lat1, lon1, lat2, lon2, variation};
    for (int i = 0; i < DistanceMemoCount; ++i) {
        const DistanceAnswer& a = DistanceMemo[i];
        if (std::memcmp(a.In, in, sizeof in) != 0) continue;
        // A kept answer must also restore Geo, or its fields would still describe another pair of
        // points.
        Geo.LastDistance = a.Distance;
        Geo.LastBackCourse = a.BackCourse;
        Geo.LastMagneticCourse = a.MagneticCourse;
        return a.Result;
    }
    Geo.LastDistance = Haversine(&Geo.LastBackCourse, lat1, lon1, lat2, lon2);
    double course = 0.0;
    // The points are swapped because Haversine gives the course back from its second point; this
    // yields the one from the first point to the second.
    Haversine(&course, lat2, lon2, lat1, lon1);
    if (std::isnan(course)) course = 0.0;
    // East variation is positive: a true course of 5 with a variation of 10 gives -5, wrapped to
    // 355.
    double mag = course - variation;
    if (mag < 0) mag += 360.0;
    if (mag > 360.0) mag -= 360.0;
    Geo.LastMagneticCourse = mag;
    const int result = SaturateInt(Geo.LastDistance);
    DistanceAnswer& kept = DistanceMemo[DistanceMemoNext];
    std::memcpy(kept.In, in, sizeof in);
    kept.Distance = Geo.LastDistance;
    kept.BackCourse = Geo.LastBackCourse;
    kept.MagneticCourse = Geo.LastMagneticCourse;
    kept.Result = result;
    DistanceMemoNext = (DistanceMemoNext + 1) % DistanceMemoSize;
    if (DistanceMemoCount < DistanceMemoSize) ++DistanceMemoCount;
    return result;
}

// Distance is in metres and angles are in degrees; either output may be null.
void CalcDestPoint(double lat, double lon, double metres, double course, double* latOut, double* lonOut) {
    double p1 = lat * DestRadPerDeg;
    double l1 = lon * DestRadPerDeg;
    double theta = course * DestRadPerDeg;
    double delta = metres / EarthRadiusMetres;
    double p2 = std::asin(std::sin(p1) * std::cos(delta) + std::cos(p1) * std::sin(delta) * std::cos(theta));
    // The shift by Pi wraps an eastward crossing of the date line: 181 degrees becomes -179.
    double l2 = std::fmod(l1 + std::atan2(std::sin(theta) * std::sin(delta) * std::cos(p1),
                                          std::cos(delta) - std::sin(p1) * std::sin(p2)) + Pi,
                          2.0 * Pi) - Pi;
    if (latOut) *latOut = p2 * DestDegPerRad;
    if (lonOut) *lonOut = l2 * DestDegPerRad;
}

int GetMagDegrees() {
    int v = 0;
    GetAVar("(A:MAGVAR,degrees)", nullptr, &v, nullptr);
    return v;
}

double GetMagVar() {
    double v = 0.0;
    GetAVar("(A:MAGVAR,degrees)", &v, nullptr, nullptr);
    return v;
}

// Away from the ground this returns 0 and stores that 0 in Geo as well.
double GetMagVarLinked() {
    double v = 0.0;
    if (Monitor.OnGround == 1) GetAVar("(A:MAGVAR,degrees)", &v, nullptr, nullptr);
    Geo.GroundMagVar = v;
    return v;
}

// Takes three points as (a,b), (c,d), (e,f); the sign tells on which side the turn at the middle
// one lies, and 0 means they are in line. For (1,0), (0,0), (0,1) it is -1.
double CrossProduct(double a, double b, double c, double d, double e, double f) {
    return (b - d) * (e - c) - (a - c) * (f - d);
}
