/*
 * Holds the last distance results, starting at zero with the variation unread.
 */
#include "engine/state/geodesy.h"

GeodesyState Geo;

void ResetGeodesyState() { Geo = GeodesyState{0.0, 0.0, 0.0, -999.0}; }

namespace {
struct InitialGeodesy {
    InitialGeodesy() { ResetGeodesyState(); }
} initialGeodesy;
} // namespace
