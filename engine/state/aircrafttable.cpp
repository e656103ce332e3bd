/*
 * Describes the keys of an aircraft configuration file as one table of rows and finds the row for
 * a spelling. A row ties a key, and sometimes an alias, to the byte offset of its AircraftConfig
 * field, and where one applies to the PlaneRecord field it is written from. FindAircraftKey
 * returns a row number into AircraftKeys, using an index it builds from the table at its first
 * call. A key added to the table is therefore found without any change to the search code.
 */
#include "engine/state/aircrafttable.h"

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/state/aircraft.h"

namespace {

// Each word stands beside the number its field holds, so the numbers must stay those of
// AircraftConfig::Config: "Cargo" is 1 there too.
constexpr AcWord ConfigWords[] = {{"Convertible", 0}, {"Cargo", 1}, {"Passenger", 2}};
constexpr AcWord VolumeWords[] = {{"Tiny", 0}, {"Small", 1}, {"Medium", 2}, {"Large", 3}, {"Heavy", 4}};
// The numbers are SeatBeltSwitch codes, not a scale: "FSX" is 1 (SimConnect only), "FS9" is 2
// (FS2004 only) and "Yes" is 3 (always).
constexpr AcWord SeatBeltWords[] = {{"No", 0}, {"FSX", 1}, {"FS9", 2}, {"Yes", 3}};
// Shared by the YESNO_P rows and the WATER row, so a word added here applies to them all.
constexpr AcWord YesNoWords[] = {{"No", 0}, {"Yes", 1}};
// The numbers are fuel weights in tenths of a pound per gallon: 60 is 6.0 for avgas, 67 is 6.7 for
// jet fuel.
constexpr AcWord FuelWords[] = {{"Avgas", 60}, {"Jet", 67}};

// A field's byte offset, held in a short. The cast hides an overflow, so a field named in the
// table must begin within the first 32767 bytes of its record; keep that in mind when enlarging
// the arrays ahead of it.
#define CF(f) static_cast<short>(offsetof(AircraftConfig, f))
// The same for the field a row is written from; rows without a PlaneRecord field carry -1 in this
// place, since 0 is a real offset.
#define PF(f) static_cast<short>(offsetof(PlaneRecord, f))
// Fills two neighbouring members of a row, the word list and its length: WORDS(YesNoWords) gives
// the array and 2. It needs the array itself, because sizeof on a pointer would give a wrong
// length, and the length has to fit an unsigned char.
#define WORDS(w) w, static_cast<unsigned char>(sizeof w / sizeof w[0])

// Number keys: the AircraftConfig field; written from the PlaneRecord field.
#define NUM_P(key, f, pf) {key, nullptr, AK_NUMBER, AE_NONE, CF(f), 0, 0, 0, nullptr, 0, 0, AS_PLANE, PF(pf), AW_ALWAYS, AF_INT}
// For number keys with no PlaneRecord field: the source is AS_CONFIG and the second offset is -1.
#define NUM_C(key, f) {key, nullptr, AK_NUMBER, AE_NONE, CF(f), 0, 0, 0, nullptr, 0, 0, AS_CONFIG, -1, AW_ALWAYS, AF_INT}
// Differs from NUM_C in its kind and in the upper bound hi.
#define MOST_C(key, f, hi) {key, nullptr, AK_AT_MOST, AE_NONE, CF(f), 0, 0, hi, nullptr, 0, 0, AS_CONFIG, -1, AW_ALWAYS, AF_INT}
// One flag of the Inop array with an upper bound of 1. The index i and the field pf are given
// separately and must name the same system, in step with PlaneInopFields. INOP_BATTERY, for
// example, is index 2, so its offset lies 8 bytes past the start of Inop.
#define INOP(key, alias, i, pf) \
    {key, alias, AK_AT_MOST, AE_NONE, CF(Inop[i]), 0, 0, 1, nullptr, 0, 0, AS_PLANE, PF(pf), AW_ALWAYS, AF_INT}
// A yes/no key, kept as 0 or 1 in the configuration and as a word in the file: "Yes" in the list
// stands for 1.
#define YESNO_P(key, f, pf) \
    {key, nullptr, AK_WORD, AE_NONE, CF(f), 0, 0, 0, WORDS(YesNoWords), 0, AS_PLANE, PF(pf), AW_ALWAYS, AF_WORD}

} // namespace

// In the writer's order; the rows after Use_This_Interface are the reader's
// alone or written by the writer's own blocks.
const AircraftKeyRow AircraftKeys[] = {
    {"Type", nullptr, AK_UPPER, AE_NONE, CF(Type), 16, 0, 0, nullptr, 0, 0, AS_PLANE, PF(PlaneModel), AW_ALWAYS, AF_TEXT},
    {"Name", nullptr, AK_TEXT, AE_NONE, CF(Name), 256, 0, 0, nullptr, 0, 0, AS_NAME, -1, AW_ALWAYS, AF_TEXT},
    {"Reg", nullptr, AK_TEXT, AE_NONE, CF(Reg), 16, 0, 0, nullptr, 0, 0, AS_CONFIG, -1, AW_TEXT, AF_TEXT},
    {"Config", nullptr, AK_WORD, AE_NONE, CF(Config), 0, 0, 0, WORDS(ConfigWords), 0, AS_PLANE, PF(PlaneConfigType), AW_ALWAYS, AF_WORD},
    {"VolumeClass", nullptr, AK_WORD, AE_NONE, CF(VolumeClass), 0, 0, 0, WORDS(VolumeWords), 2, AS_PLANE, PF(PlaneVolumeClass), AW_ALWAYS, AF_WORD},
    NUM_P("Copilot", Copilot, PlaneCopilot),
    {"Engines", nullptr, AK_RANGE, AE_ENGINES, CF(Engines), 0, 1, 4, nullptr, 0, 0, AS_ENGINES, -1, AW_ALWAYS, AF_INT},
    {"Min_Runway_Takeoff", nullptr, AK_NUMBER, AE_RWY_TAKEOFF, CF(Min_Runway_Takeoff), 0, 0, 0, nullptr, 0, 0, AS_PLANE, PF(PlaneMinRunwayTakeoff), AW_ALWAYS, AF_INT},
    {"Min_Runway_Landing", nullptr, AK_NUMBER, AE_RWY_LANDING, CF(Min_Runway_Landing), 0, 0, 0, nullptr, 0, 0, AS_PLANE, PF(PlaneMinRunwayLanding), AW_ALWAYS, AF_INT},
    NUM_P("PAXSeats", PAXSeats, PlanePaxSeats),
    {"Jumpseats", nullptr, AK_AT_MOST, AE_NONE, CF(Jumpseats), 0, 0, 120, nullptr, 0, 0, AS_PLANE, PF(PlaneJumpseats), AW_ALWAYS, AF_INT},
    NUM_P("Attendants", Attendants, PlaneAttendants),
    {"Dead_Reckoning_Minutes", nullptr, AK_AT_MOST, AE_NONE, CF(Dead_Reckoning_Minutes), 0, 0, 60, nullptr, 0, 0, AS_CONFIG, -1, AW_POSITIVE, AF_INT},
    MOST_C("Disable_PAX_and_Crew_Number_Reports", Disable_PAX_and_Crew_Number_Reports, 1),
    NUM_P("GPWS", GPWS, PlaneGPWS),
    NUM_P("IFE", IFE, PlaneIFE),
    INOP("Autopilot_INOP", nullptr, INOP_AUTOPILOT, PlaneAutopilotInop),
    INOP("Barometer_INOP", "BARO_INOP", INOP_BAROMETER, PlaneBarometerInop),
    INOP("Battery_INOP", nullptr, INOP_BATTERY, PlaneBatteryInop),
    INOP("BeaconLight_INOP", nullptr, INOP_BEACONLIGHT, PlaneBeaconLightInop),
    INOP("CabinTemp_INOP", nullptr, INOP_CABINTEMP, PlaneCabinTempInop),
    INOP("EngineIce_INOP", "ICEINOP", INOP_ENGINEICE, PlaneEngineIceInop),
    INOP("Exits_INOP", nullptr, INOP_EXITS, PlaneExitsInop),
    INOP("Flaps_INOP", nullptr, INOP_FLAPS, PlaneFlapsInop),
    INOP("GalleyPower_INOP", nullptr, INOP_GALLEYPOWER, PlaneGalleyPowerInop),
    INOP("Ignition_INOP", nullptr, INOP_IGNITION, PlaneIgnitionInop),
    INOP("LandingLight_INOP", "LLINOP", INOP_LANDINGLIGHT, PlaneLandingLightInop),
    INOP("NavLight_INOP", nullptr, INOP_NAVLIGHT, PlaneNavLightInop),
    {"NoSmoking_INOP", nullptr, AK_AT_MOST, AE_NONE, CF(NoSmoking_INOP), 0, 0, 1, nullptr, 0, 0, AS_PLANE, PF(PlaneNoSmokingInop), AW_ALWAYS, AF_INT},
    INOP("ParkingBrake_INOP", nullptr, INOP_PARKINGBRAKE, PlaneParkingBrakeInop),
    INOP("Pressurized_INOP", "PRESSURE_INOP", INOP_PRESSURIZED, PlanePressurizedInop),
    {"Seat_Belts_INOP", nullptr, AK_AT_MOST, AE_NONE, CF(Seat_Belts_INOP), 0, 0, 1, nullptr, 0, 0, AS_PLANE, PF(PlaneSeatBeltsInop), AW_ALWAYS, AF_INT},
    INOP("WindowHeat_INOP", nullptr, INOP_WINDOWHEAT, PlaneWindowHeatInop),
    INOP("WingIce_INOP", nullptr, INOP_WINGICE, PlaneWingIceInop),
    {"Max_Inspective_Landing_Vspeed", nullptr, AK_RANGE, AE_NONE, CF(Max_Inspective_Landing_Vspeed), 0, 400, 1200, nullptr, 0, 0, AS_CONFIG, -1, AW_ALWAYS, AF_INT},
    {"NoLoad", nullptr, AK_NUMBER, AE_NOLOAD, CF(NoLoad), 0, 0, 0, nullptr, 0, 0, AS_PLANE, PF(PlaneNoLoad), AW_ALWAYS, AF_INT},
    {"NoLoadFuel", nullptr, AK_NUMBER, AE_NOLOADFUEL, CF(NoLoadFuel), 0, 0, 0, nullptr, 0, 0, AS_PLANE, PF(PlaneNoLoadFuel), AW_ALWAYS, AF_INT},
    {"SimLoad", nullptr, AK_NUMBER, AE_SIMLOAD, CF(SimLoad), 0, 0, 0, nullptr, 0, 0, AS_PLANE, PF(PlaneSimLoad), AW_ALWAYS, AF_INT},
    NUM_P("NoFO", NoFO, PlaneNoFO),
    NUM_P("NoFA", NoFA, PlaneNoFA),
    {"Extra_Cockpit_Crew", nullptr, AK_AT_MOST, AE_NONE, CF(Extra_Cockpit_Crew), 0, 0, 4, nullptr, 0, 0, AS_PLANE, PF(PlaneExtraCockpitCrew), AW_ALWAYS, AF_INT},
    {"SeatBeltSwitch", nullptr, AK_WORD, AE_NONE, CF(SeatBeltSwitch), 0, 0, 0, WORDS(SeatBeltWords), 0, AS_PLANE, PF(PlaneSeatBeltSwitch), AW_ALWAYS, AF_WORD},
    YESNO_P("Pressurized", Pressurized, PlanePressurized),
    YESNO_P("GrassTaxi", GrassTaxi, PlaneGrassTaxi),
    YESNO_P("Hydraulic", Hydraulic, PlaneHydraulic),
    {"Undercarriage", nullptr, AK_TEXT, AE_UNDERCARRIAGE, CF(Undercarriage), 16, 0, 0, nullptr, 0, 0, AS_PLANE, PF(PlaneUndercarriage), AW_ALWAYS, AF_TEXT},
    {"EngineType", nullptr, AK_TEXT, AE_NONE, CF(EngineType), 16, 0, 0, nullptr, 0, 0, AS_CONFIG, -1, AW_ALWAYS, AF_TEXT},
    YESNO_P("Rotor", Rotor, PlaneRotor),
    YESNO_P("RetractGear", RetractGear, PlaneRetractGear),
    NUM_C("Disable_FO_Takeoff", Disable_FO_Takeoff),
    NUM_C("Disable_FO_Cleanup", Disable_FO_Cleanup),
    NUM_C("Disable_FO_Rollout", Disable_FO_Rollout),
    NUM_C("Disable_FA_Preflight", Disable_FA_Preflight),
    NUM_C("Disable_FA_Inflight", Disable_FA_Inflight),
    NUM_C("Disable_FA_Postflight", Disable_FA_Postflight),
    NUM_P("EmptyWeight", EmptyWeight, PlaneEmptyWeight),
    NUM_P("MaxGrossWeight", MaxGrossWeight, PlaneMaxGrossWeight),
    NUM_P("MaxLandingWeight", MaxLandingWeight, PlaneMaxLandingWeight),
    NUM_P("MaxTakeoffWeight", MaxTakeoffWeight, PlaneMaxTakeoffWeight),
    NUM_P("MaxPayload", MaxPayload, PlaneMaxPayload),
    NUM_P("ServiceAGL", ServiceAGL, PlaneServiceAGL),
    NUM_P("MaxHeadwind", MaxHeadwind, PlaneMaxHeadwind),
    NUM_P("CruiseAlt", CruiseAlt, PlaneCruiseAlt),
    NUM_P("CruiseSpeed", CruiseSpeed, PlaneCruiseSpeed),
    NUM_P("ClimbSpeed", ClimbSpeed, PlaneClimbSpeed),
    NUM_P("DescentSpeed", DescentSpeed, PlaneDescentSpeed),
    NUM_P("ClimbFPM", ClimbFPM, PlaneClimbFPM),
    {"Reliability", nullptr, AK_RELIABILITY, AE_NONE, CF(Reliability), 0, 0, 0, nullptr, 0, 0, AS_PLANE, PF(PlaneReliability), AW_ALWAYS, AF_RELIABILITY},
    {"FuelType", nullptr, AK_WORD, AE_NONE, CF(FuelType), 0, 0, 0, WORDS(FuelWords), 0, AS_PLANE, PF(PlaneFuelType), AW_ALWAYS, AF_WORD},
    NUM_P("FuelCapacity", FuelCapacity, PlaneFuelCapacity),
    NUM_P("FuelReserve", FuelReserve, PlaneFuelReserve),
    {"ClimbPPH", nullptr, AK_NUMBER, AE_NONE, CF(ClimbPPH), 0, 0, 0, nullptr, 0, 0, AS_PLANE, PF(PlaneClimbBurn), AW_ALWAYS, AF_PPH},
    {"CruisePPH", nullptr, AK_NUMBER, AE_NONE, CF(CruisePPH), 0, 0, 0, nullptr, 0, 0, AS_PLANE, PF(PlaneCruiseBurn), AW_ALWAYS, AF_PPH},
    {"DescentPPH", nullptr, AK_NUMBER, AE_NONE, CF(DescentPPH), 0, 0, 0, nullptr, 0, 0, AS_PLANE, PF(PlaneDescentBurn), AW_ALWAYS, AF_PPH},
    {"Taxi_PPM_Multiplier", nullptr, AK_NUMBER, AE_TAXI_PPM, CF(Taxi_PPM_Multiplier), 0, 0, 0, nullptr, 0, 0, AS_CONFIG, -1, AW_NOT_1000, AF_INT},
    {"Preload_Fuel_Pct", nullptr, AK_RANGE, AE_NONE, CF(Preload_Fuel_Pct), 0, 10, 1000, nullptr, 0, 0, AS_PLANE, PF(PreloadFuelPct), AW_ALWAYS, AF_INT},
    {"Combat", nullptr, AK_AT_MOST, AE_NONE, CF(Combat), 0, 0, 1, nullptr, 0, 0, AS_CONFIG, -1, AW_POSITIVE, AF_INT},
    {"Flap_Damage_Speed", nullptr, AK_AT_MOST, AE_NONE, CF(Flap_Damage_Speed), 0, 0, 350, nullptr, 0, 0, AS_CONFIG, -1, AW_ALWAYS, AF_INT},
    {"Gear_Damage_Speed", nullptr, AK_AT_MOST, AE_NONE, CF(Gear_Damage_Speed), 0, 0, 350, nullptr, 0, 0, AS_CONFIG, -1, AW_ALWAYS, AF_INT},
    {"Use_This_Interface", nullptr, AK_RANGE, AE_USE_INTERFACE, CF(Use_This_Interface), 0, -1, 70, nullptr, 0, 0, AS_CONFIG, -1, AW_OVERRIDES, AF_INT},
    // The reader's alone, or written by the writer's own blocks.
    {"ALIAS", nullptr, AK_ALIAS, AE_NONE, -1, 0, 0, 0, nullptr, 0, 0, AS_NONE, -1, AW_ALWAYS, AF_INT},
    {"MINRUNWAY", nullptr, AK_NUMBER, AE_MINRUNWAY, CF(Min_Runway), 0, 0, 0, nullptr, 0, 0, AS_NONE, -1, AW_ALWAYS, AF_INT},
    {"WATER", nullptr, AK_WORD, AE_WATER, -1, 0, 0, 0, WORDS(YesNoWords), 0, AS_NONE, -1, AW_ALWAYS, AF_INT},
    {"Station", nullptr, AK_LIST, AE_STATION, -1, 0, 0, 0, nullptr, 0, 0, AS_NONE, -1, AW_ALWAYS, AF_INT},
    {"Load", nullptr, AK_LIST, AE_LOAD, -1, 0, 0, 0, nullptr, 0, 0, AS_NONE, -1, AW_ALWAYS, AF_INT},
    {"Tank", nullptr, AK_LIST, AE_TANK, -1, 0, 0, 0, nullptr, 0, 0, AS_NONE, -1, AW_ALWAYS, AF_INT},
    {"Speedcall", nullptr, AK_LIST, AE_SPEEDCALL, -1, 0, 0, 0, nullptr, 0, 0, AS_NONE, -1, AW_ALWAYS, AF_INT},
    {"Brake_Temp_Warning", nullptr, AK_RANGE, AE_BRAKE_TEMP, -1, 0, 5000, 100000, nullptr, 0, 0, AS_NONE, -1, AW_ALWAYS, AF_INT},
    {"Skid_Divisor", nullptr, AK_LIST, AE_SKID, -1, 0, 0, 0, nullptr, 0, 0, AS_NONE, -1, AW_ALWAYS, AF_INT},
};

// Taken from the array itself, so it follows when rows are added or removed; both loops in
// FindAircraftKey run to it.
const int AircraftKeyCount = static_cast<int>(sizeof AircraftKeys / sizeof AircraftKeys[0]);

// These names are not rows of AircraftKeys, so FindAircraftKey answers -1 for "LEFTMAIN". Each
// name is known by its position alone, so a change of order changes which name an index gives.
const char* const TankKeyNames[11] = {"Center1",   "Center2",  "Center3",  "LeftMain",  "LeftAux",  "LeftTip",
                                      "RightMain", "RightAux", "RightTip", "External1", "External2"};

namespace {

// Changes only the letters a to z, whatever the locale; digits, underscores and other bytes stay
// as they are.
std::string Upper(const char* spelling) {
    std::string s = spelling;
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

} // namespace

// Returns the row number in AircraftKeys for a key or an alias, or -1 for a null, empty or unknown
// one. The caller must pass the spelling in upper case and without surrounding blanks, because it
// is compared as given: "JUMPSEATS" is found, "Jumpseats" is not.
int FindAircraftKey(const char* upperKey) {
    if (!upperKey || !*upperKey) return -1;
    // Every definition line asks: the fixed table's spellings are indexed
    // once, the first row that takes a spelling keeping it.
    static const std::vector<std::string> spellings = [] {
        // Two places for each row, the key at 2 * i and the alias at 2 * i + 1. Barometer_INOP is
        // row 17, so "BAROMETER_INOP" is at 34 and "BARO_INOP" at 35.
        std::vector<std::string> v;
        for (int i = 0; i < AircraftKeyCount; ++i) {
            // The table keeps the mixed-case spelling; only this copy is in upper case, to match
            // what callers pass.
            v.push_back(Upper(AircraftKeys[i].Key));
            // A row without an alias still adds an empty string, or the places of all later rows
            // would shift.
            v.push_back(AircraftKeys[i].Alias ? Upper(AircraftKeys[i].Alias) : std::string());
        }
        return v;
    }();
    // The map's keys are views into the strings of spellings and own no text. That list must
    // therefore be complete before this one is built and must not change afterwards, as a string
    // that moved would leave its view dangling. Declaring it first also means it is destroyed
    // last.
    static const std::unordered_map<std::string_view, int> index = [] {
        std::unordered_map<std::string_view, int> m;
        for (int i = 0; i < AircraftKeyCount; ++i) {
            // emplace leaves an existing entry alone, so for a spelling used twice the order of
            // the rows decides.
            m.emplace(spellings[2 * i], i);
            // The test keeps the empty placeholders out of the index. Key and alias lead to the
            // same row: "ICEINOP" and "ENGINEICE_INOP" give one number.
            if (AircraftKeys[i].Alias) m.emplace(spellings[2 * i + 1], i);
        }
        return m;
    }();
    // The lookup takes a view of the caller's text, so no string is allocated for a line; the view
    // isn't kept after the call.
    const auto it = index.find(std::string_view(upperKey));
    return it == index.end() ? -1 : it->second;
}
