#pragma once
// The device's weather pages: which report page 38 shows and from where,
// the winds-aloft level marked on page 44 with the wind adjustment it
// hands to the planning, and the caution shown on page 71.
#include <cstdint>

struct WeatherPagesState {
    int32_t TafView;                // page 38 shows the TAF
    int32_t AltWeatherSource;       // page 38 takes the configured file or web source
    char SourceName[32];            // the source's display name, "(none)" at start
    char SourceKeyLabel[16];        // its key's label, "SOURCE" at start
    int32_t SelectedWindLevel;      // index of the level marked ">"
    int32_t WindsDecodeTried;       // the winds were decoded again for this visit
    int32_t WindHeading;            // degrees the components were taken for
    int32_t MarkedComponent;        // knots, negative a headwind
    int32_t MarkedAltitude;         // feet
    int32_t WindAdjust;             // knots, the flight's wind component for the planning
    int32_t WindRecalc;             // 0 once PROCEED set a new adjustment
    int32_t CautionIndex;           // the caution page 71 shows
};
extern WeatherPagesState WeatherPages;

void ResetWeatherPages();
