#pragma once
// Unit texts for the device pages and the dispatch release, conversions of
// the pilot's entries back into pounds, and small heading and aircraft-size
// helpers. Internal units: feet, nautical miles, knots, hundredths of a
// statute mile, pounds; densities in tenths of a pound per US gallon.
//
// The formatters write at most UnitTextMax - 1 characters: text must hold
// UnitTextMax. A plus form of 1 writes "350+kt", else "350KT".

constexpr int UnitTextMax = 32;

constexpr double FeetPerMetre = 3.280839895013123;
constexpr double KmPerNm = 1.852;
constexpr double SmPerNm = 1.150779448023543;
constexpr double MetresPerHundredthSm = 16.09344;
constexpr double LitresPerGallon = 3.78541178;
constexpr double PoundsPerKg = 2.204622621848776;

// Codes: 0 metres, 1 feet.
int DisplayAltitude(int feet, int unit, int plus, char* text, int length);
// Codes: 0 km, 1 sm, 2 nm.
int DisplayDistance(int nm, int unit, int plus, char* text, int length);
// Codes: 0 km/h ("kh"), 1 knots.
int DisplaySpeed(int knots, int unit, int plus, char* text, int length);
// Codes: 0 statute miles, 1 metres; whole writes the unit's base number.
int DisplayVisibility(int hundredths, int unit, int whole, char* text, int length);
// Codes: 0 litres, 1 gallons, 2 kg, 3 lb. Returns the converted number, or
// with padding the padded length.
int DisplayFuelPadded(int pounds, int unit, int plus, int density, int pad, char* text, int length);
int DisplayFuel(int pounds, int unit, int plus, int density, char* text, int length);
// Codes: 0 kg, any other lb; length 0 means 8.
int DisplayWeightPadded(int pounds, int unit, int plus, int pad, char* text, int length);
int DisplayWeight(int pounds, int unit, int plus, char* text, int length);

// Pounds from a quantity in unit 0 litres, 1 gallons, 2 kg, other pounds.
int ConvertFuel(int quantity, int unit, int density);
// Pounds from the pilot's weight entry; poundsFlag is the WEIGHT setting.
int ConvertWeight(int value, int poundsFlag);

// The smaller angle between two headings.
double CalcAngleDiff(double a, double b);
// The same for whole headings 0..359, case by case.
int CalcHeadingDiff(int a, int b);
// 1 when a lies within 45 degrees ahead of b, -1 behind (136..225), else 0.
int CheckHeadingSector(int a, int b);

// Size class by weight in pounds (0..4) and typical wingspan in metres.
int GetTypeClass(int weight);
int GetTypeSpan(int sizeClass);
