/*
 * Holds the route weather; zeroing sets Count to no points.
 */
#include "engine/state/routeweather.h"

#include <cstring>

RouteWeatherState RouteWeather;

void ResetRouteWeather() { std::memset(&RouteWeather, 0, sizeof RouteWeather); }
