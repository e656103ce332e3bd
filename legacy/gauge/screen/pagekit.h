#pragma once
// Small helpers the en-route, weather and arrival pages share: one
// formatted line, a centred item, the key enables and a fixed-width copy.
#include <cstdarg>
#include <cstdio>

#include "legacy/gauge/screen/screen.h"

namespace legacy::pagekit {

// One screen line formatted into a buffer of the caller's (cut to its
// size; the add cuts it to 40 again).
struct Line {
    char text[128];
    Line(const char* format, ...) __attribute__((format(printf, 2, 3))) {
        va_list args;
        va_start(args, format);
        std::vsnprintf(text, sizeof text, format, args);
        va_end(args);
    }
    operator const char*() const { return text; }
};

inline void Centre(int row, const char* text, int colourClass = ClassGreen) {
    AddDisplayText(row, -1, text, colourClass);
}
inline void Text(int row, int column, const char* text, int colourClass = ClassGreen) {
    AddDisplayText(row, column, text, colourClass);
}

// Keys 1..10 as given (0 or 1), the power key left alone.
inline void KeysOn(int k1, int k2, int k3, int k4, int k5, int k6, int k7, int k8, int k9, int k10) {
    SetLskEnables(k1, k2, k3, k4, k5, k6, k7, k8, k9, k10, -1);
}

// Hours and minutes of a minute count, taken as its absolute value.
inline int AbsMinutes(int minutes) { return minutes < 0 ? -minutes : minutes; }

} // namespace legacy::pagekit

namespace legacy {

// The flight's flags as the pages show them: "Priority", "Fragile", "Live"
// and "Ferry" for bits 1, 2, 4 and 8 joined by ", ", then "%d PAX", and
// with withService the running cabin service's suffix.
constexpr int FlagsTextSize = 96;
extern char FlagsText[FlagsTextSize];
void GetFlagsText(int flags, int passengers, int withService);

// The longest ETE an in-flight revision may ask for, from the remaining
// block time and the distance left: what the revision page shows and
// what its accept key checks.
int EnRouteMaxEte();

} // namespace legacy
