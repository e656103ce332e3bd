// Unit texts, conversions into pounds and the heading helpers.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/units.h"

namespace {

using Formatter = int (*)(int value, int unit, int plus, char* text, int length);

// One row of the formatter table. All four formatters share a signature, so one loop can drive
// them: value is the stored figure, unit picks the label and conversion, and plus selects the
// alternative text.
struct FormatCase {
    const char* name;
    Formatter format;
    int value, unit, plus;
    const char* want;
};

TEST(UnitsTest, DisplayFormattersConvertAndLabel) {
    // Altitudes come in feet, distances in nautical miles, speeds in knots, weights in pounds and
    // visibility in hundredths of a statute mile. So 35000 * 0.3048 gives 10668M, 100 * 1.852 is
    // cut to 185KM, and 250 means 2.50SM or 4023M. An unknown unit code drops the altitude label
    // but leaves a weight in LB.
    const FormatCase cases[] = {
        {"alt m", DisplayAltitude, 35000, 0, 0, "10668M"},
        {"alt ft", DisplayAltitude, 35000, 1, 0, "35000FT"},
        {"alt plus", DisplayAltitude, 35000, 1, 1, "35000+ft"},
        {"alt code without unit", DisplayAltitude, 1234, 7, 0, "1234"},
        {"dist km", DisplayDistance, 100, 0, 0, "185KM"},
        {"dist sm", DisplayDistance, 100, 1, 0, "115SM"},
        {"dist nm", DisplayDistance, 100, 2, 0, "100NM"},
        {"speed kh", DisplaySpeed, 250, 0, 0, "463KH"},
        {"speed kt", DisplaySpeed, 350, 1, 0, "350KT"},
        {"speed plus", DisplaySpeed, 350, 1, 1, "350+kt"},
        {"vis sm part", DisplayVisibility, 250, 0, 0, "2.50SM"},
        {"vis sm whole miles", DisplayVisibility, 1000, 0, 0, "10SM"},
        {"vis m", DisplayVisibility, 250, 1, 0, "4023M"},
        {"vis whole flag sm", DisplayVisibility, 250, 0, 1, "250SM"},
        {"weight kg", DisplayWeight, 2205, 0, 0, "1000KG"},
        {"weight lb", DisplayWeight, 2205, 1, 0, "2205LB"},
        {"weight other code", DisplayWeight, 2205, 5, 0, "2205LB"},
    };
    for (const FormatCase& c : cases) {
        // The buffer starts with text in it, so a formatter that wrote nothing or appended would
        // fail the comparison.
        char text[UnitTextMax] = "junk";
        c.format(c.value, c.unit, c.plus, text, 0);
        EXPECT_STREQ(text, c.want) << c.name;
    }
}

TEST(UnitsTest, FuelTextsByLiquidUnitAndDensity) {
    struct Case {
        int unit;
        // Density is in tenths of a pound per gallon: 6700 lb at 67 is 6700 / 6.7 = 1000 gallons,
        // which is 3785 litres.
        const char* want;
    } cases[] = {{0, "3785LT"}, {1, "1000GL"}, {2, "3039KG"}, {3, "6700LB"}};
    for (const auto& c : cases) {
        char text[UnitTextMax];
        EXPECT_GT(DisplayFuel(6700, c.unit, 0, 67, text, 16), 0);
        EXPECT_STREQ(text, c.want) << c.unit;
    }
}

TEST(UnitsTest, PaddedTextsAlignRightAndCut) {
    char text[UnitTextMax];
    // With padding on, the return value is the width of the text, 8 here, and not the converted
    // number.
    EXPECT_EQ(DisplayFuelPadded(6700, 3, 0, 67, 1, text, 8), 8);
    EXPECT_STREQ(text, "  6700LB");
    EXPECT_EQ(DisplayFuelPadded(6700, 3, 0, 67, 0, text, 8), 6700);  // unpadded: the converted number
    EXPECT_STREQ(text, "6700LB");
    DisplayFuelPadded(1234567, 3, 0, 67, 1, text, 5);
    EXPECT_STREQ(text, "12345");
    // A length of 0 cuts the fuel text away; the number still comes back.
    EXPECT_EQ(DisplayFuelPadded(6700, 3, 0, 67, 0, text, 0), 6700);
    EXPECT_STREQ(text, "");

    DisplayWeightPadded(6700, 1, 0, 1, text, 0);  // length 0 stands for 8
    EXPECT_STREQ(text, "  6700LB");
    // "123456789LB" has 11 characters. The cut keeps the first 8, so the label and the last digit
    // go.
    DisplayWeightPadded(123456789, 1, 0, 0, text, 0);
    EXPECT_STREQ(text, "12345678");
    // A length beyond the text buffer is held to it.
    DisplayWeightPadded(1, 1, 0, 1, text, 500);
    EXPECT_EQ(std::string(text).size(), static_cast<size_t>(UnitTextMax - 1));
}

// A density of zero or below falls back to 67, hence 1000 gallons and 6700 pounds again.
TEST(UnitsTest, ZeroDensityDoesNotDivideByZero) {
    char text[UnitTextMax];
    DisplayFuel(6700, 1, 0, 0, text, 16);
    EXPECT_STREQ(text, "1000GL");
    EXPECT_EQ(ConvertFuel(1000, 1, -5), 6700);
}

TEST(UnitsTest, ConversionsIntoPounds) {
    // 1000 litres / 3.785 is about 264.2 gallons, and times 6.7 that makes 1770 pounds.
    EXPECT_EQ(ConvertFuel(1000, 0, 67), 1770);
    EXPECT_EQ(ConvertFuel(1000, 1, 67), 6700);
    EXPECT_EQ(ConvertFuel(1000, 2, 67), 2205);
    EXPECT_EQ(ConvertFuel(1000, 3, 67), 1000);
    // An unknown unit code is taken as pounds, so the value comes back unchanged.
    EXPECT_EQ(ConvertFuel(1000, 9, 67), 1000);
    EXPECT_EQ(ConvertWeight(1000, 0), 2205);
    EXPECT_EQ(ConvertWeight(1000, 1), 1000);
}

TEST(UnitsTest, HeadingHelpers) {
    struct Sector {
        // The result is 1 for roughly the same direction, -1 for roughly opposite and 0 for
        // across. The edges are not symmetrical: 45, 225 and 315 belong to their sector, but 135
        // still counts as across.
        int a, b, want;
    } sectors[] = {{10, 350, 1}, {170, 0, -1}, {90, 0, 0},  {45, 0, 1},   {46, 0, 0},
                   {135, 0, 0},  {136, 0, -1}, {225, 0, -1}, {226, 0, 0}, {315, 0, 1}};
    for (const Sector& s : sectors) EXPECT_EQ(CheckHeadingSector(s.a, s.b), s.want) << s.a << " vs " << s.b;

    struct Diff {
        // The difference is taken the short way round, so it stays within 180: 100 and 281 lie 181
        // apart, which becomes 360 - 181 = 179.
        double a, b, want;
    } diffs[] = {{10, 350, 20}, {350, 10, 20}, {90, 270, 180}, {0, 0, 0}, {100, 281, 179}};
    for (const Diff& d : diffs) {
        EXPECT_DOUBLE_EQ(CalcAngleDiff(d.a, d.b), d.want) << d.a << " vs " << d.b;
        EXPECT_EQ(CalcHeadingDiff(static_cast<int>(d.a), static_cast<int>(d.b)), static_cast<int>(d.want));
    }
}

TEST(UnitsTest, SizeClassAndSpan) {
    struct Case {
        // Each limit belongs to the class above it: 29999 is class 1 and 30000 is class 2.
        int weight, sizeClass;
    } cases[] = {{4999, 0}, {5000, 1}, {29999, 1}, {30000, 2}, {90000, 3}, {179999, 3}, {180000, 4}};
    for (const auto& c : cases) EXPECT_EQ(GetTypeClass(c.weight), c.sizeClass) << c.weight;
    const int spans[] = {5, 10, 14, 18, 34, 42, 28};
    for (int k = 0; k <= 6; ++k) EXPECT_EQ(GetTypeSpan(k), spans[k]) << k;
    // A class below the range gets the same span of 28 as class 6.
    EXPECT_EQ(GetTypeSpan(-1), 28);
}

} // namespace
