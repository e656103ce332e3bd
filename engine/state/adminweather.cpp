/*
 * Keeps the weather answers; the definition and the reset must list the same values.
 */
#include "engine/state/adminweather.h"

WeatherSessionAnswers WeatherSession = {7, 0, 0, 0};

void ResetWeatherSession() { WeatherSession = {7, 0, 0, 0}; }
