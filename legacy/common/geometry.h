#pragma once
// Distances and courses on the sphere, and the winds of the flight
// paperwork. Every distance of the older generation comes from Haversine.

namespace legacy {

constexpr double EarthRadiusNm = 3437.7467707849396;   // one radian of arc
constexpr double DegreesPerRadian = 57.29577951308232;
constexpr double AntipodalNm = 10800.0;

// What the last GetDistance and GetWindComponent left for the pages.
struct GeometryResults {
    double LastDistance = 0;        // nm
    double LastReverseCourse = 0;   // true, at point 2 towards point 1
    double LastMagneticCourse = 0;  // from point 1 to point 2, 0..360
    int LastWindComponent = 0;      // knots, + tailwind
};
extern GeometryResults Geometry;

// Great-circle distance in nm; course (when given) is the true course at
// point 2 towards point 1. The same point gives 0 and 180.
double Haversine(double* course, double lat1, double lon1, double lat2, double lon2);
// Whole nm (truncated); sets the last distance, reverse course and the
// magnetic course from point 1 to point 2 (true minus variation).
int GetDistance(double lat1, double lon1, double lat2, double lon2, double variation);
// The simulator's magnetic variation in whole degrees (token 82).
int GetMagVar();
// Heading difference 0..180 of two courses in degrees.
int CalcHeadingDiff(int a, int b);
// Average of two wind directions taken as directions: 350 and 10 give 0.
int AverageDirection(int a, int b);
// The wind along course from one report (direction2/speed2 0) or the
// average of two, plus the growth from altitude2 to altitude1 at the
// reference speed; into Geometry.LastWindComponent.
void GetWindComponent(int course, int direction1, int speed1, int altitude1, int altitude2, int reference,
                      int direction2, int speed2);
// Knots a wind of `speed` at fromAltitude grows by up to toAltitude
// (2 percent of its base a thousand feet).
int WindIncrease(int fromAltitude, int speed, int toAltitude);

} // namespace legacy
