// Letter grades of scores and the fuel and altitude quantities typed on the
// dispatch page.
#include <cstdlib>
#include <cstring>

#include "engine/admin/dispatch.h"
#include "engine/core/strings.h"
#include "engine/state/aircraft.h"
#include "engine/state/profile.h"
#include "platform/win/saturate.h"

// Turns a score into a letter grade in the shared GradeText, and typed fuel and altitude values
// into pounds and feet.
char GradeText[4] = "F";

void GradeFromScore(int score) {
    struct Step {
        int from;
        const char* grade;
    };
    static constexpr Step Steps[] = {{96, "A+"}, {93, "A"},  {90, "A-"}, {87, "B+"}, {84, "B"},  {81, "B-"},
                                     {78, "C+"}, {75, "C"},  {72, "C-"}, {69, "D+"}, {65, "D"},  {60, "D-"}};
    const char* grade = "F";
    // The steps run downward, so the first match is the highest: 83 gives B-, and below 60 the F
    // stays.
    for (const Step& s : Steps)
        if (score >= s.from) {
            grade = s.grade;
            break;
        }
    scpy(GradeText, sizeof GradeText, grade);
}

int ParseFuelText(const char* text) {
    if (!text) return 0;
    char upper[64];
    scpy(upper, sizeof upper, text);
    const double v = std::strtod(upper, nullptr);
    MakeUpper(upper);
    const double density = (Plane.PlaneFuelType > 0 ? Plane.PlaneFuelType : 67) / 10.0;
    double pounds = v;
    // LT is tested first, and the unit may stand anywhere in the text; without one the number
    // counts as pounds. At density 6.7, "100 GA" gives 671.
    if (std::strstr(upper, "LT"))
        pounds = v / 3.78541178 * density + 1;
    else if (std::strstr(upper, "GA") || std::strstr(upper, "GL"))
        pounds = density * v + 1;
    else if (std::strstr(upper, "KG"))
        pounds = v * 2.204622621848776 + 1;
    return SaturateInt(pounds);
}

int ParseAltitude(int altitude) {
    if (Profile.Altitude != 0) return altitude;
    // Converts metres to feet, rounded: 3000 gives 9843.
    return SaturateInt(altitude * 3.280839895013123 + 0.5);
}
