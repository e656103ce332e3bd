// Great-circle geometry and the winds of the flight paperwork.
#include "legacy/common/geometry.h"

#include <cmath>
#include <cstdlib>

#include "legacy/common/simreads.h"
#include "platform/win/saturate.h"

namespace legacy {

// The pages read their figures from this one shared object. GetDistance overwrites the first three
// fields and GetWindComponent the last, so a result must be taken before the next call; the place
// test of the load manifest calls GetDistance too.
GeometryResults Geometry;

namespace {
constexpr int MagVarToken = 82;
double Clamp1(double v) { return v > 1.0 ? 1.0 : (v < -1.0 ? -1.0 : v); }
} // namespace

double Haversine(double* course, double lat1, double lon1, double lat2, double lon2) {
    const double p1 = lat1 / DegreesPerRadian;
    const double p2 = lat2 / DegreesPerRadian;
    const double s = std::sin((lon2 - lon1) / 2.0 / DegreesPerRadian);
    const double t = std::sin((lat2 - lat1) / 2.0 / DegreesPerRadian);
    const double h = std::cos(p1) * std::cos(p2) * s * s + t * t;
    // The negated test catches a NaN as well as zero: bad coordinates then give distance 0 and
    // course 180 like the same point does, and the divisions below are skipped.
    if (!(h > 0.0)) {
        if (course) *course = 180.0;
        return h == h ? h : 0.0;
    }
    const double root = std::sqrt(h);
    // Rounding can lift the root above 1, where asin gives NaN, so half the circumference is
    // returned instead.
    const double distance = root >= 1.0 ? AntipodalNm : 2.0 * std::asin(root) * EarthRadiusNm;
    const double delta = distance / EarthRadiusNm;
    // Rounding can carry the quotient just past +-1 (and to an infinity at
    // the poles or antipodes): held to acos's domain.
    const double q = (std::sin(p1) - std::sin(p2) * std::cos(delta)) / (std::cos(p2) * std::sin(delta));
    const double a = std::acos(Clamp1(q == q ? q : 1.0)) * DegreesPerRadian;
    // acos yields 0 to 180, so the sign of the longitude difference picks the side. With point 2
    // one degree east of point 1 on the equator a is 90 and the course back is 270.
    if (course) *course = std::sin((lon2 - lon1) / DegreesPerRadian) > 0.0 ? 360.0 - a : a;
    return distance;
}

int GetDistance(double lat1, double lon1, double lat2, double lon2, double variation) {
    double reverse = 0, course = 0;
    const double distance = Haversine(&reverse, lat1, lon1, lat2, lon2);
    Geometry.LastDistance = distance;
    Geometry.LastReverseCourse = reverse;
    // The points are swapped because the course comes out at the second one given: this call
    // yields the course at point 1. Course 5 with variation 10 gives -5, wrapped to 355.
    Haversine(&course, lat2, lon2, lat1, lon1);
    double magnetic = course - variation;
    if (magnetic < 0) magnetic += 360.0;
    if (magnetic > 360.0) magnetic -= 360.0;
    Geometry.LastMagneticCourse = magnetic;
    return SaturateInt(distance);
}

int GetMagVar() { return SaturateInt(TokenValue(MagVarToken)); }

int CalcHeadingDiff(int a, int b) {
    // The subtraction is widened first, since two ints far apart would overflow. 350 and 10 leave
    // 340, folded to 20.
    int d = static_cast<int>((static_cast<long long>(a) - b) % 360);
    if (d < 0) d += 360;
    return d > 180 ? 360 - d : d;
}

int AverageDirection(int a, int b) {
    const int low = a < b ? a : b;
    const int high = a < b ? b : a;
    const long long diff = static_cast<long long>(high) - low;
    // The short way round: across north the average lies past the larger.
    if (diff <= 180) return static_cast<int>(low + diff / 2);
    const long long across = 360 - diff;
    long long avg = (high + across / 2) % 360;
    if (avg < 0) avg += 360;
    return static_cast<int>(avg);
}

void GetWindComponent(int course, int direction1, int speed1, int altitude1, int altitude2, int reference,
                      int direction2, int speed2) {
    // A zero direction or speed counts as not reported and is filled from the second report, so
    // the average below does not pull it towards zero.
    if (direction1 == 0 && direction2 > 0) direction1 = direction2;
    if (speed1 == 0 && speed2 > 0) speed1 = speed2;
    int direction = direction1;
    int speed = speed1;
    if (direction2 > 0 && speed2 > 0) {
        speed = SaturateInt((static_cast<double>(speed1) + speed2) / 2.0 + 0.5);
        direction = AverageDirection(direction1, direction2);
    }
    const double angle = (static_cast<double>(direction) - course) / DegreesPerRadian;
    // The direction is where the wind blows from, hence the minus: course 90 with wind 270 at 20
    // gives +20.
    int component = SaturateInt(-std::cos(angle) * speed);
    if (altitude1 > 0 && altitude2 > 0 && altitude1 != altitude2 && reference > 0)
        component += WindIncrease(altitude2, reference, altitude1);
    Geometry.LastWindComponent = component;
}

int WindIncrease(int fromAltitude, int speed, int toAltitude) {
    const int k = fromAltitude / 1000;
    // With a growth factor of 0 or less (far below sea level) no base
    // reaches the speed: the base stays 100. The limit ends the search for
    // speeds no wind has.
    constexpr int BaseLimit = 100000;
    // Searches the base wind that grows to `speed` at fromAltitude. At 10000 feet 180 knots gives
    // base 150, so 3 knots a thousand feet and 30 more at 20000. Slower winds keep 100.
    int base = 100;
    if (1.0 + 0.02 * k > 0.0)
        while (base < BaseLimit && SaturateInt(base + 0.02 * base * k + 0.5) < speed) ++base;
    const double rate = 0.02 * base;
    const long long thousands = (static_cast<long long>(toAltitude) - fromAltitude) / 1000;
    return SaturateInt(rate * static_cast<double>(thousands));
}

} // namespace legacy
