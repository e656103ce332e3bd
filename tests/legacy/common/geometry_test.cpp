// Great-circle distances, courses and the winds of the paperwork.
#include <gtest/gtest.h>

#include "legacy/common/geometry.h"

namespace {

using namespace legacy;

TEST(LegacyGeometry, DistancesAndCourses) {
    struct Case {
        double lat1, lon1, lat2, lon2;
        int nm;
        double reverse;   // at point 2 towards point 1
    } cases[] = {
        {0, 0, 1, 1, 84, 225.004},
        {40, -74, 51.5, 0, 3037, 287.69},
        {0, 0, 0, 180, 10800, -1},   // antipodal: course not checked
        {12.5, 7, 12.5, 7, 0, 180},
        // So close that rounding carries the course's cosine past -1.
        {45, 45, 45.0000001, 45, 0, 180},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lat1 << "," << c.lon1 << " -> " << c.lat2 << "," << c.lon2);
        EXPECT_EQ(GetDistance(c.lat1, c.lon1, c.lat2, c.lon2, 0), c.nm);
        if (c.reverse >= 0) {
            EXPECT_NEAR(Geometry.LastReverseCourse, c.reverse, 0.01);
        }
    }
    GetDistance(0, 0, 1, 1, 0);
    EXPECT_NEAR(Geometry.LastMagneticCourse, 44.996, 0.001);
    EXPECT_NEAR(Geometry.LastReverseCourse, 225.004, 0.001);
    EXPECT_NEAR(Geometry.LastDistance, 84.85, 0.01);
}

TEST(LegacyGeometry, MagneticCourseStaysWithinTheCircle) {
    // Due north (true 0) and a bearing of true 358.
    GetDistance(0, 0, 1, 0, -5);
    EXPECT_NEAR(Geometry.LastMagneticCourse, 5, 1e-6);
    GetDistance(0, 0, 1, 0, 5);
    EXPECT_NEAR(Geometry.LastMagneticCourse, 355, 1e-6);
    GetDistance(0, 0, 1, -0.0349, -5);
    EXPECT_NEAR(Geometry.LastMagneticCourse, 3, 0.01);
}

TEST(LegacyGeometry, WindIncrease) {
    EXPECT_EQ(WindIncrease(30000, 50, 35000), 10);
    EXPECT_EQ(WindIncrease(10000, 130, 20000), 21);
    EXPECT_EQ(WindIncrease(20000, 130, 10000), -20);   // at 20000 ft B stays 100
    // Far below sea level the base can never reach the speed: it still ends.
    EXPECT_EQ(WindIncrease(-100000, 60, 0), 200);
    EXPECT_GT(WindIncrease(0, 2000000000, 1000), 0);
}

TEST(LegacyGeometry, WindDirectionsAverageTheShortWayRound) {
    struct Case {
        int a, b, average;
    } cases[] = {{350, 10, 0}, {10, 350, 0}, {340, 20, 0}, {300, 40, 350}, {0, 90, 45}, {90, 270, 180}, {200, 220, 210}};
    for (const Case& c : cases) EXPECT_EQ(AverageDirection(c.a, c.b), c.average) << c.a << " " << c.b;
}

TEST(LegacyGeometry, WindComponentAlongTheCourse) {
    GetWindComponent(90, 270, 20, 0, 0, 0, 0, 0);
    EXPECT_EQ(Geometry.LastWindComponent, 20);   // from behind
    GetWindComponent(90, 90, 20, 0, 0, 0, 0, 0);
    EXPECT_EQ(Geometry.LastWindComponent, -20);
    // Two reports either side of north flown into: a headwind, not a tailwind.
    GetWindComponent(0, 350, 20, 0, 0, 0, 10, 20);
    EXPECT_EQ(Geometry.LastWindComponent, -20);
    // The two speeds average to the nearer knot: 15 and 20 give 18.
    GetWindComponent(0, 180, 15, 0, 0, 0, 180, 20);
    EXPECT_EQ(Geometry.LastWindComponent, 18);
    // The second report fills an empty first; the growth to altitude1 added.
    GetWindComponent(90, 0, 0, 20000, 10000, 130, 270, 20);
    EXPECT_EQ(Geometry.LastWindComponent, 20 + 21);
}

TEST(LegacyGeometry, HeadingDifference) {
    struct Case {
        int a, b, d;
    } cases[] = {{0, 0, 0}, {350, 10, 20}, {10, 350, 20}, {0, 180, 180}, {720, 90, 90}, {-90, 90, 180}, {95, 85, 10}};
    for (const Case& c : cases) EXPECT_EQ(CalcHeadingDiff(c.a, c.b), c.d) << c.a << " " << c.b;
}

} // namespace
