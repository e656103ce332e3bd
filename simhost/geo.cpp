/*
 * Solves distance, course and offset problems on a sphere, converting degrees to radians on entry
 * and back on return. The functions share no state, and the two wrapping helpers bring resulting
 * angles back into range.
 */
#include "simhost/geo.h"

#include <cmath>

namespace simhost {

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr double kRad = kPi / 180.0;
} // namespace

double Wrap360(double deg) {
    double d = std::fmod(deg, 360.0);
    // fmod keeps the sign of its input, so -90 stays -90 and becomes 270 here.
    if (d < 0) d += 360.0;
    return d;
}

double Wrap180(double deg) {
    double d = Wrap360(deg);
    // Exactly 180 stays positive, while 190 becomes -170.
    return d > 180.0 ? d - 360.0 : d;
}

double DistanceNm(double lat1, double lon1, double lat2, double lon2) {
    double p1 = lat1 * kRad, p2 = lat2 * kRad;
    double dp = (lat2 - lat1) * kRad, dl = (lon2 - lon1) * kRad;
    double a = std::sin(dp / 2) * std::sin(dp / 2) +
               std::cos(p1) * std::cos(p2) * std::sin(dl / 2) * std::sin(dl / 2);
    // Rounding near opposite points could exceed 1, where asin gives NaN.
    if (a > 1.0) a = 1.0;
    return 2.0 * kEarthRadiusNm * std::asin(std::sqrt(a));
}

double CourseDeg(double lat1, double lon1, double lat2, double lon2) {
    double p1 = lat1 * kRad, p2 = lat2 * kRad, dl = (lon2 - lon1) * kRad;
    double y = std::sin(dl) * std::cos(p2);
    double x = std::cos(p1) * std::sin(p2) - std::sin(p1) * std::cos(p2) * std::cos(dl);
    if (x == 0.0 && y == 0.0) return 0.0;
    return Wrap360(std::atan2(y, x) / kRad);
}

void MovePoint(double lat, double lon, double courseDeg, double distNm, double* outLat,
               double* outLon) {
    double d = distNm / kEarthRadiusNm, c = courseDeg * kRad;
    double p1 = lat * kRad, l1 = lon * kRad;
    double s = std::sin(p1) * std::cos(d) + std::cos(p1) * std::sin(d) * std::cos(c);
    if (s > 1.0) s = 1.0;
    if (s < -1.0) s = -1.0;
    double p2 = std::asin(s);
    double l2 = l1 + std::atan2(std::sin(c) * std::sin(d) * std::cos(p1),
                                std::cos(d) - std::sin(p1) * std::sin(p2));
    *outLat = p2 / kRad;
    *outLon = Wrap180(l2 / kRad);
}

void AlongCross(double lat0, double lon0, double courseDeg, double lat, double lon,
                double* alongNm, double* crossNm) {
    // Wrapping keeps the difference short across the date line: 179.9 to -179.9 is 0.2 degrees, 12
    // nm at the equator.
    double east = Wrap180(lon - lon0) * 60.0 * std::cos(lat0 * kRad);
    double north = (lat - lat0) * 60.0;
    // On course 90, a point 1 nm north gives along 0 and cross -1, left of the line.
    double c = courseDeg * kRad;
    *alongNm = east * std::sin(c) + north * std::cos(c);
    *crossNm = east * std::cos(c) - north * std::sin(c);
}

} // namespace simhost
