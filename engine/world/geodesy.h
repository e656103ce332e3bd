#pragma once
// Great-circle distance and course on a sphere, the point at a distance and
// course, the simulator's magnetic variation, and a planar side-of-line test.
// Positions are decimal degrees (north and east positive), distances nm.

constexpr double EarthRadiusNm = 3437.7467707849396;  // one nm per minute of arc
constexpr double AntipodalDistanceNm = 10800.0;
constexpr double EarthRadiusMetres = 6378137.0;

// Distance in nm. When course is given, writes the initial true course from
// the SECOND position towards the FIRST (0..360).
double Haversine(double* course, double lat1, double lon1, double lat2, double lon2);

// Whole nm (truncated). Sets Geo.LastDistance, Geo.LastBackCourse and
// Geo.LastMagneticCourse (course first -> second minus variation).
int GetDistance(double lat1, double lon1, double lat2, double lon2, double variation);

// The position reached from (lat, lon) after metres along a true course.
void CalcDestPoint(double lat, double lon, double metres, double course, double* latOut, double* lonOut);

int GetMagDegrees();
double GetMagVar();
// The variation while the aircraft is on the ground, else 0; kept in
// Geo.GroundMagVar.
double GetMagVarLinked();

// (b - d)(e - c) - (a - c)(f - d): which side of the segment (c,d)-(e,f) the
// point (a,b) lies on; 0 on the line.
double CrossProduct(double a, double b, double c, double d, double e, double f);
