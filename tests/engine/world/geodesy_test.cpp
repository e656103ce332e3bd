// Great-circle distance and course, destination points, the variation
// readers and the side-of-line test.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "engine/simlink/vars.h"
#include "engine/state/geodesy.h"
#include "engine/state/worldinputs.h"
#include "engine/world/geodesy.h"

namespace {

class GeodesyTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetGeodesyState();
        ResetWorldInputs();
        ClearStandInVars();
    }
    void TearDown() override { ClearStandInVars(); }
};

struct CityPair {
    const char* name;
    double lat1, lon1, lat2, lon2;
    double nm;      // on the sphere of one nm per minute of arc
    double course;  // initial true course from the first to the second
};

const CityPair Pairs[] = {
    {"KSEA-KPDX", 47.4490, -122.3093, 45.5887, -122.5975, 112.250, 186.190},
    {"KSEA-CYVR", 47.4490, -122.3093, 49.1939, -123.1844, 110.360, 341.883},
    {"JFK-LHR", 40.6413, -73.7781, 51.4700, -0.4543, 2989.351, 51.353},
    {"SYD-LAX", -33.9399, 151.1753, 33.9416, -118.4085, 6507.945, 61.000},
    {"NRT-SFO", 35.7720, 140.3929, 37.6213, -122.3790, 4438.765, 54.837},
    {"GRU-JNB", -23.4356, -46.4731, -26.1392, 28.2460, 4014.155, 109.703},
};

TEST_F(GeodesyTest, CityPairDistancesAndCourses) {
    for (const CityPair& p : Pairs) {
        double back = -1;
        EXPECT_NEAR(Haversine(&back, p.lat1, p.lon1, p.lat2, p.lon2), p.nm, 0.01) << p.name;
        // Haversine's course runs from the second position to the first.
        double there = -1;
        Haversine(&there, p.lat2, p.lon2, p.lat1, p.lon1);
        EXPECT_NEAR(there, p.course, 0.01) << p.name;

        EXPECT_EQ(GetDistance(p.lat1, p.lon1, p.lat2, p.lon2, 0.0), static_cast<int>(p.nm)) << p.name;
        EXPECT_NEAR(Geo.LastDistance, p.nm, 0.01) << p.name;
        EXPECT_NEAR(Geo.LastMagneticCourse, p.course, 0.01) << p.name;
        EXPECT_DOUBLE_EQ(Geo.LastBackCourse, back) << p.name;
    }
}

TEST_F(GeodesyTest, OneDegreeOfLongitudeOnTheEquator) {
    double c = 0;
    EXPECT_NEAR(Haversine(&c, 0, 0, 0, 1), 60.0, 1e-9);
    EXPECT_NEAR(c, 270.0, 1e-9);
    EXPECT_EQ(GetDistance(0, 0, 0, 1, 0), 60);
    EXPECT_NEAR(Geo.LastMagneticCourse, 90.0, 1e-9);
    EXPECT_NEAR(Geo.LastBackCourse, 270.0, 1e-9);
}

TEST_F(GeodesyTest, SamePositionGivesZeroAndCourse180) {
    double c = 0;
    EXPECT_EQ(Haversine(&c, 47.5, -122.3, 47.5, -122.3), 0.0);
    EXPECT_EQ(c, 180.0);
    EXPECT_EQ(GetDistance(47.5, -122.3, 47.5, -122.3, 16.0), 0);
    EXPECT_DOUBLE_EQ(Geo.LastMagneticCourse, 164.0);
    EXPECT_EQ(GetDistance(47.5, -122.3, 47.5, -122.3, -190.0), 0);
    EXPECT_DOUBLE_EQ(Geo.LastMagneticCourse, 10.0);  // 370 brought back into range
    GetDistance(47.5, -122.3, 47.5, -122.3, -180.0);
    EXPECT_DOUBLE_EQ(Geo.LastMagneticCourse, 360.0);  // exactly 360 stays
}

TEST_F(GeodesyTest, AntipodesAreHalfTheWorldAway) {
    EXPECT_EQ(Haversine(nullptr, 0, 0, 0, 180), 10800.0);
    EXPECT_EQ(Haversine(nullptr, 90, 0, -90, 0), 10800.0);
    EXPECT_EQ(GetDistance(0, 0, 0, 180, 0), 10800);
    EXPECT_FALSE(std::isnan(Geo.LastMagneticCourse));
}

TEST_F(GeodesyTest, MeridianCoursesStayNumbers) {
    double c = -1;
    Haversine(&c, 10, 5, 20, 5);  // second north of first: course south
    EXPECT_NEAR(c, 180.0, 1e-6);
    Haversine(&c, 20, 5, 10, 5);
    EXPECT_NEAR(c, 0.0, 1e-6);
}

TEST_F(GeodesyTest, MagneticCourseWrapsAtNorth) {
    struct Case {
        double trueCourse, variation, magnetic;
    } cases[] = {{350, -15, 5}, {5, 10, 355}, {90, 16, 74}, {90, -15, 105}};
    for (const Case& c : cases) {
        double lat = 0, lon = 0;
        CalcDestPoint(10.0, 20.0, 20000.0, c.trueCourse, &lat, &lon);
        GetDistance(10.0, 20.0, lat, lon, c.variation);
        EXPECT_NEAR(Geo.LastMagneticCourse, c.magnetic, 0.01) << c.trueCourse << " " << c.variation;
    }
}

// Answers are kept for repeated inputs: each input, asked again after
// others (more than are kept), gives the distance and the three recorded
// values of its first answer, and inputs that differ only in the sign of a
// zero are their own.
TEST_F(GeodesyTest, RepeatedInputsGiveTheirOwnAnswers) {
    struct In {
        double lat1, lon1, lat2, lon2, variation;
    };
    const In ins[] = {
        {47.45, -122.31, 45.59, -122.6, 16.0}, {47.45, -122.31, 47.45, -122.31, 0.0}, {0, 0, 0, 180, 0},
        {10.0, 20.0, 11.0, 20.0, -5.0},       {0.0, 0.0, 0.0, 1.0, 0.0},            {0.0, -0.0, 0.0, 1.0, -0.0},
        {51.47, -0.45, 40.64, -73.78, 359.0},  {47.45, -122.31, 45.59, -122.6, -20.0},
    };
    struct Out {
        int nm;
        double distance, back, magnetic;
    };
    auto ask = [](const In& i) {
        const int nm = GetDistance(i.lat1, i.lon1, i.lat2, i.lon2, i.variation);
        return Out{nm, Geo.LastDistance, Geo.LastBackCourse, Geo.LastMagneticCourse};
    };
    constexpr int n = sizeof ins / sizeof ins[0];
    Out first[n];
    for (int i = 0; i < n; ++i) first[i] = ask(ins[i]);
    const int order[] = {6, 6, 0, 7, 1, 0, 5, 4, 5, 3, 2, 1, 0, 7, 0, 6, 4, 4, 2};
    for (int k : order) {
        const Out o = ask(ins[k]);
        EXPECT_EQ(o.nm, first[k].nm) << k;
        EXPECT_EQ(std::memcmp(&o.distance, &first[k].distance, sizeof(double) * 3), 0) << k;
    }
}

TEST_F(GeodesyTest, DestinationPointLiesAtDistanceAndCourse) {
    struct Case {
        double lat, lon, metres, course;
    } cases[] = {{47.4638, -122.3081, 3627.4, 180.0}, {45.586, -122.565, 3352.8, 295.0}, {0, 179.99, 5000, 90},
                 {-33.9, 151.2, 100000, 225}};
    for (const Case& c : cases) {
        double lat = 0, lon = 0;
        CalcDestPoint(c.lat, c.lon, c.metres, c.course, &lat, &lon);
        EXPECT_GE(lon, -180.0);
        EXPECT_LE(lon, 180.0);
        GetDistance(c.lat, c.lon, lat, lon, 0);
        // The destination formula's sphere is 6378137 m, the distance's one nm per arc minute.
        EXPECT_NEAR(Geo.LastDistance, c.metres / 6378137.0 * 10800.0 / M_PI, 0.001) << c.course;
        EXPECT_NEAR(Geo.LastMagneticCourse, c.course, 0.01) << c.course;
    }
}

TEST_F(GeodesyTest, VariationReadersAndTheGroundOnlyReader) {
    SetStandInVar("(A:MAGVAR,degrees)", 15.75);
    EXPECT_DOUBLE_EQ(GetMagVar(), 15.75);
    EXPECT_EQ(GetMagDegrees(), 15);
    EXPECT_DOUBLE_EQ(Geo.GroundMagVar, -999.0);

    Monitor.OnGround = 0;
    EXPECT_EQ(GetMagVarLinked(), 0.0);
    EXPECT_EQ(Geo.GroundMagVar, 0.0);
    Monitor.OnGround = 1;
    EXPECT_DOUBLE_EQ(GetMagVarLinked(), 15.75);
    EXPECT_DOUBLE_EQ(Geo.GroundMagVar, 15.75);
}

TEST_F(GeodesyTest, CrossProductTellsTheSideOfASegment) {
    // Segment from (0,0) to (1,0): points east of it (positive longitude) and west.
    EXPECT_EQ(CrossProduct(0.5, 0, 0, 0, 1, 0), 0.0);
    EXPECT_EQ(CrossProduct(2.0, 0, 0, 0, 1, 0), 0.0);  // on the line beyond the segment
    double east = CrossProduct(0.5, 0.2, 0, 0, 1, 0);
    double west = CrossProduct(0.5, -0.2, 0, 0, 1, 0);
    EXPECT_GT(east, 0);
    EXPECT_LT(west, 0);
    EXPECT_DOUBLE_EQ(CrossProduct(0.5, 0.2, 1, 0, 0, 0), -east);
}

} // namespace
