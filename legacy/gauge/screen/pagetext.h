#pragma once
// Small helpers the page builders share: a formatted screen line, centred
// lines, the key row and the value texts in the profile's units.
#include <cstdarg>
#include <cstdio>

#include "legacy/common/aircraft.h"
#include "legacy/common/config.h"
#include "legacy/gauge/screen/screen.h"

namespace legacy::pagetext {

// One formatted line; the add cuts it to a screen line.
class Line {
public:
    Line(const char* format, ...) __attribute__((format(printf, 2, 3))) {
        va_list args;
        va_start(args, format);
        std::vsnprintf(text_, sizeof text_, format, args);
        va_end(args);
    }
    operator const char*() const { return text_; }

private:
    char text_[128];
};

inline void Centre(int row, const char* text, int colourClass = ClassGreen) { AddDisplayText(row, -1, text, colourClass); }
inline void At(int row, int column, const char* text, int colourClass = ClassGreen) {
    AddDisplayText(row, column, text, colourClass);
}

// Keys 1..10 as given (0 off, anything else on), the power key left alone.
inline void SetKeys(int k1, int k2, int k3, int k4, int k5, int k6, int k7, int k8, int k9, int k10) {
    auto on = [](int k) { return k ? 1 : 0; };
    SetLskEnables(on(k1), on(k2), on(k3), on(k4), on(k5), on(k6), on(k7), on(k8), on(k9), on(k10), -1);
}

// A value text in the profile's units.
struct Value {
    char s[32] = {};
    operator const char*() const { return s; }
};
inline Value Weight(int pounds) {
    Value v;
    DisplayWeight(pounds, Profile.Weight, 0, v.s, 6);
    return v;
}
inline Value Fuel(int pounds) {
    Value v;
    DisplayFuel(pounds, Profile.Liquid, 0, Aircraft.FuelType > 0 ? Aircraft.FuelType : 67, v.s, 6);
    return v;
}
inline Value Speed(int knots) {
    Value v;
    DisplaySpeed(knots, Profile.Speed, 0, v.s, 6);
    return v;
}
inline Value Distance(int nm) {
    Value v;
    DisplayDistance(nm, Profile.Distance, 0, v.s, 6);
    return v;
}
inline Value Altitude(int feet) {
    Value v;
    DisplayAltitude(feet, Profile.Altitude, 0, v.s, 6);
    return v;
}

} // namespace legacy::pagetext
