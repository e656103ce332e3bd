/*
 * Turns internal whole-number quantities into short texts in the user's chosen unit, and turns
 * entries back into pounds. A formatter converts and rounds the value, picks a suffix and lets
 * WriteValue build the text; the fuel and weight formatters then have PadAndCut fit it to a field,
 * while visibility writes its own text. An unknown unit code leaves the number unconverted. The
 * heading and size helpers stand apart and share no state.
 */
#include "engine/core/units.h"
#include "platform/win/saturate.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

int Round(double v) { return SaturateInt(v + 0.5); }

// A density of 0 or below would divide by zero; the stock figure stands in.
double Density(int tenths) { return (tenths > 0 ? tenths : 67) / 10.0; }

// The form depends on plus being exactly 1; a plus of 2 gives the upper-case form. The cast to
// unsigned char is needed because tolower and toupper are undefined for negative char values.
void WriteValue(int value, const char* unit, int plus, char* text) {
    char u[8];
    std::size_t n = 0;
    for (; unit[n] && n < sizeof u - 1; ++n)
        u[n] = static_cast<char>(plus == 1 ? std::tolower(static_cast<unsigned char>(unit[n]))
                                           : std::toupper(static_cast<unsigned char>(unit[n])));
    u[n] = '\0';
    std::snprintf(text, UnitTextMax, plus == 1 ? "%d+%s" : "%d%s", value, u);
}

// Right-aligns with blanks up to length when asked, then cuts to length.
int PadAndCut(char* text, int pad, int length) {
    // The cap leaves room for the terminator in a buffer of UnitTextMax. "350KT" at length 8 moves
    // right by 3, terminator included (n + 1), and gets 3 blanks in front. A cut drops the right
    // end, so the unit goes first.
    if (length > UnitTextMax - 1) length = UnitTextMax - 1;
    int n = static_cast<int>(std::strlen(text));
    if (pad && n < length) {
        std::memmove(text + (length - n), text, n + 1);
        std::memset(text, ' ', length - n);
        n = length;
    }
    if (n > length) text[length] = '\0';
    return static_cast<int>(std::strlen(text));
}

} // namespace

int DisplayAltitude(int feet, int unit, int plus, char* text, int /*length*/) {
    int v = feet;
    const char* u = "";
    if (unit == 0) { v = Round(feet / FeetPerMetre); u = "m"; }
    else if (unit == 1) u = "ft";
    WriteValue(v, u, plus, text);
    return v;
}

int DisplayDistance(int nm, int unit, int plus, char* text, int /*length*/) {
    int v = nm;
    const char* u = "";
    if (unit == 0) { v = Round(nm * KmPerNm); u = "km"; }
    else if (unit == 1) { v = Round(nm * SmPerNm); u = "sm"; }
    else if (unit == 2) u = "nm";
    WriteValue(v, u, plus, text);
    return v;
}

int DisplaySpeed(int knots, int unit, int plus, char* text, int /*length*/) {
    int v = knots;
    const char* u = "";
    if (unit == 0) { v = Round(knots * KmPerNm); u = "kh"; }
    else if (unit == 1) u = "kt";
    WriteValue(v, u, plus, text);
    return v;
}

int DisplayVisibility(int hundredths, int unit, int whole, char* text, int /*length*/) {
    // 150 gives "1.50SM" and 300 gives "3SM"; the return stays in hundredths here, while unit 1
    // returns metres.
    if (unit == 0) {
        if (whole) std::snprintf(text, UnitTextMax, "%d%s", hundredths, "SM");
        else if (hundredths % 100 == 0) std::snprintf(text, UnitTextMax, "%d%s", hundredths / 100, "SM");
        else std::snprintf(text, UnitTextMax, "%2.2f%s", hundredths / 100.0, "SM");
        return hundredths;
    }
    if (unit == 1) {
        int metres = Round(hundredths * MetresPerHundredthSm);
        std::snprintf(text, UnitTextMax, "%d%s", metres, "M");
        return metres;
    }
    std::snprintf(text, UnitTextMax, "%d", hundredths);
    return hundredths;
}

int DisplayFuelPadded(int pounds, int unit, int plus, int density, int pad, char* text, int length) {
    // 6700 pounds at density 67 are 1000 gallons, or 3785 litres. A length of 0 or below empties
    // the text, unlike in the weight formatter.
    int v = pounds;
    const char* u = "";
    switch (unit) {
    case 0: v = Round(pounds / Density(density) * LitresPerGallon); u = "lt"; break;
    case 1: v = Round(pounds / Density(density)); u = "gl"; break;
    case 2: v = Round(pounds / PoundsPerKg); u = "kg"; break;
    case 3: u = "lb"; break;
    default: break;
    }
    WriteValue(v, u, plus, text);
    const int n = PadAndCut(text, pad, length > 0 ? length : 0);
    return pad ? n : v;
}

int DisplayFuel(int pounds, int unit, int plus, int density, char* text, int length) {
    return DisplayFuelPadded(pounds, unit, plus, density, 0, text, length);
}

int DisplayWeightPadded(int pounds, int unit, int plus, int pad, char* text, int length) {
    if (length == 0) length = 8;
    int v = pounds;
    const char* u = "lb";
    if (unit == 0) { v = Round(pounds / PoundsPerKg); u = "kg"; }
    WriteValue(v, u, plus, text);
    // A negative length skips padding and cutting, so the converted number is returned even with
    // pad set.
    if (length > 0) {
        int n = PadAndCut(text, pad, length);
        if (pad) return n;
    }
    return v;
}

int DisplayWeight(int pounds, int unit, int plus, char* text, int length) {
    return DisplayWeightPadded(pounds, unit, plus, 0, text, length);
}

int ConvertFuel(int quantity, int unit, int density) {
    switch (unit) {
    case 0: return Round(quantity * Density(density) / LitresPerGallon);
    case 1: return Round(quantity * Density(density));
    case 2: return Round(quantity * PoundsPerKg);
    default: return quantity;
    }
}

int ConvertWeight(int value, int poundsFlag) {
    if (poundsFlag) return value;
    return Round(value * PoundsPerKg);
}

double CalcAngleDiff(double a, double b) {
    // 350 and 10 differ by 340, which folds to 20. Folding once is enough as long as the inputs
    // are at most 360 apart.
    double d = std::fabs(a - b);
    return d > 180.0 ? 360.0 - d : d;
}

int CalcHeadingDiff(int a, int b) {
    if (a == b) return 0;
    if (a < b) return b - a > 180 ? a - b + 360 : b - a;
    return a - b > 180 ? b - a + 360 : a - b;
}

int CheckHeadingSector(int a, int b) {
    // For headings 0..359 the fold puts d in 0..359: a 10 and b 350 give 20, so 1. Differences of
    // 46..135 and 226..314 are sideways and give 0.
    int d = a - b;
    if (d < 0) d += 360;
    if ((d >= 0 && d <= 45) || (d >= 315 && d <= 360)) return 1;
    if (d >= 136 && d <= 225) return -1;
    return 0;
}

int GetTypeClass(int weight) {
    if (weight >= 180000) return 4;
    if (weight >= 90000) return 3;
    if (weight >= 30000) return 2;
    if (weight >= 5000) return 1;
    return 0;
}

int GetTypeSpan(int sizeClass) {
    switch (sizeClass) {
    case 0: return 5;
    case 1: return 10;
    case 2: return 14;
    case 3: return 18;
    case 4: return 34;
    case 5: return 42;
    default: return 28;
    }
}
