// The value texts pages print: weight, speed and fuel in the profile's units.
#include <cctype>
#include <cstdio>
#include <cstring>

#include "legacy/common/timetext.h"
#include "platform/win/saturate.h"

namespace legacy {

namespace {

// To the nearest whole number as the device does it: 0.5 added to the
// single-precision value, then truncated.
int Nearest(float v) { return SaturateInt(static_cast<double>(v + 0.5f)); }

void ValueText(int value, const char* unit, int plus, char* out) {
    if (!out) return;
    if (plus) {
        std::snprintf(out, 32, "%d+%s", value, unit);
    } else {
        std::snprintf(out, 32, "%d%s", value, unit);
        MakeUpper(out);
    }
}

} // namespace

int MakeUpper(char* text) {
    if (!text) return 0;
    int n = 0;
    for (; text[n]; ++n) text[n] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[n])));
    return n;
}

void DisplayWeight(int pounds, int lbMode, int plus, char* out, int) {
    if (lbMode == 0) ValueText(Nearest(static_cast<float>(pounds) / 2.2f), "kg", plus, out);
    else ValueText(pounds, "lb", plus, out);
}

void DisplaySpeed(int knots, int mode, int plus, char* out, int) {
    if (mode == 0) ValueText(Nearest(static_cast<float>(knots) * 1.852f), "kh", plus, out);
    else ValueText(knots, "kt", plus, out);
}

void DisplayFuel(int pounds, int mode, int plus, int densityTenths, char* out, int) {
    // A density of zero or less would divide by nothing: the usual 6.7.
    const float density = static_cast<float>(densityTenths > 0 ? densityTenths : 67) / 10.0f;
    const float gallons = static_cast<float>(pounds) / density;
    switch (mode) {
    case 0: ValueText(Nearest(gallons * 3.78541178f), "lt", plus, out); break;
    case 1: ValueText(Nearest(gallons), "gl", plus, out); break;
    case 2: ValueText(Nearest(static_cast<float>(pounds) / 2.2f), "kg", plus, out); break;
    default: ValueText(pounds, "lb", plus, out); break;
    }
}

} // namespace legacy
