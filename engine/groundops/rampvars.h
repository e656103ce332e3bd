#pragma once
// Short readers of simulator variables for the ramp's routines.
#include <cmath>

#include "engine/simlink/vars.h"
#include "engine/state/weather.h"

namespace ramp {
inline double A(const char* text) {
    double v = 0;
    GetAVar(text, &v, nullptr, nullptr);
    return std::isnan(v) ? 0.0 : v;
}
inline int AInt(const char* text) {
    const double v = A(text);
    return v > 2e9 ? 2000000000 : v < -2e9 ? -2000000000 : static_cast<int>(v);
}
inline double E(const char* text) {
    double v = 0;
    GetEVar(text, &v, nullptr, nullptr);
    return std::isnan(v) ? 0.0 : v;
}
inline double L(const char* text) {
    double v = 0;
    GetLVar(text, &v, nullptr, nullptr);
    return std::isnan(v) ? 0.0 : v;
}
inline int LInt(const char* text) {
    const double v = L(text);
    return v > 2e9 ? 2000000000 : v < -2e9 ? -2000000000 : static_cast<int>(v);
}

// The ground icing condition GetIcingCondition found last.
inline const char* ConditionText() { return Weather.IcingConditionText ? Weather.IcingConditionText : "No icing"; }
inline char PrecipKind() { return Weather.IcingPrecipKind ? Weather.IcingPrecipKind : 'N'; }
inline char Intensity() { return Weather.IcingIntensity ? Weather.IcingIntensity : 'L'; }
inline int Oat() { return Weather.OutsideAirTemp; }
// The airport report's temperature and dew point when the condition found
// that report in agreement with the simulator.
inline bool ReportTemperatures(double* t, double* td) {
    if (!Weather.PrecipConfirmed) return false;
    *t = AirportWeather.Temperature;
    *td = AirportWeather.DewPoint;
    return true;
}
// The weather's copies of the icing values it reads.
inline void ShareIcing(int arrivalIcing, int holdoverMinutes) {
    WxInputs.ArrivalIcing = arrivalIcing;
    WxInputs.HoldoverMinutes = holdoverMinutes;
}
}  // namespace ramp
