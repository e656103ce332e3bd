#pragma once
// The route weather of the active flight plan: one entry per route point
// with its reporting station, the wind and temperature at the point's
// planned altitude, the station's winds line and METAR. One instance; the
// preflight file and the flight save keep it.

constexpr int RoutePointMax = 191;  // entries kept
constexpr int RoutePointSlots = 192;

struct RoutePoint {
    char PointName[32];
    char PointStation[32];
    double PointLatitude;
    double PointLongitude;
    int PointAltitude;          // feet
    int PointWindDirection;     // degrees
    int PointWindSpeed;         // knots
    int PointTemperature;       // degrees Celsius
    char PointWindsLine[1024];
    char PointMetar[1024];
};

struct RouteWeatherState {
    int Count;
    RoutePoint Points[RoutePointSlots];
    char DepartureWindsLine[256];
    char DestinationWindsLine[256];
    char WindsHeader[256];      // WindsAloftHeader's text
};
extern RouteWeatherState RouteWeather;

void ResetRouteWeather();
