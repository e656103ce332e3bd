#pragma once
// Results of the last GetDistance call (read by many pages after the call,
// kept in the flight save) and the variation last read on the ground.

struct GeodesyState {
    double LastDistance;        // nm, unrounded
    double LastBackCourse;      // degrees true, from the second position to the first
    double LastMagneticCourse;  // degrees, first to second minus the variation, 0..360
    double GroundMagVar;        // -999 until first read
};
extern GeodesyState Geo;

void ResetGeodesyState();
