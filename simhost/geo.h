#pragma once
// Great-circle geometry for the flight model. Positions in decimal degrees
// (north and east positive), distances in nautical miles, courses in true
// degrees 0..360.

namespace simhost {

constexpr double kEarthRadiusNm = 3440.065;
constexpr double kFeetPerNm = 6076.12;
constexpr double kMetresPerNm = 1852.0;

double DistanceNm(double lat1, double lon1, double lat2, double lon2);
// Initial course from the first position to the second.
double CourseDeg(double lat1, double lon1, double lat2, double lon2);
// The position reached from (lat, lon) after distNm on the initial course.
void MovePoint(double lat, double lon, double courseDeg, double distNm, double* outLat,
               double* outLon);
// Normalises to 0..360 and to -180..180.
double Wrap360(double deg);
double Wrap180(double deg);

// Along-track and cross-track distances (nm) of a position from a line
// through (lat0, lon0) on courseDeg; cross-track is positive right of the
// line. A flat local frame: good for a runway's approach (tens of miles).
void AlongCross(double lat0, double lon0, double courseDeg, double lat, double lon,
                double* alongNm, double* crossNm);

} // namespace simhost
