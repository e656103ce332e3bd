#pragma once
// The one table of option keys: every spelling the reader accepts, the value
// kind, the OptionSet field, its default and range, what reading it does
// beyond storing, and the line the writer gives it. The reader, the writer
// and ResetOptions all walk this table, so they cannot drift apart.
#include <cstddef>

#include "engine/state/options.h"

enum OptionKind : unsigned char {
    OK_INT,     // atoi of a ReadToken(1) field, clamped when the row says so
    OK_HOTKEY,  // as OK_INT, kept as its low 8 bits
    OK_REAL,    // RUNWAY_FACTOR_FOR_SCHEDULE
    OK_PATH,    // ReadTokenMax(32, 256): ':' stays in the value
    OK_NAME,    // ReadTokenMax(24, 62): a blank or ';' ends it
    OK_SITE,    // ReadTokenMax(0, 256): weather-site texts
    OK_URL,     // DISPATCH_URL: the rest of the line, six kept
    OK_CPI,     // six ascending ints, all or nothing
    OK_WALOFT,  // two ints, each with its own range
};

// What reading a key does beyond storing its value.
enum OptionEffect : unsigned char {
    OE_NONE,
    OE_DONT_DISPLAY_OPTIONS,  // negative reads as 0; an earlier non-zero stays
    OE_KEEP_NONZERO,          // an earlier non-zero value stays
    OE_AIRCRAFT_ECHO,         // as OE_KEEP_NONZERO, and sets AircraftEchoOff
    OE_AIRLINE_ECHO,          // as OE_KEEP_NONZERO, and sets AirlineEchoOff
    OE_MSD,                   // MsdHalfThreshold
    OE_RUNWAY_DETECT,         // half-seconds to monitor cycles
    OE_STRICT_DEICE,          // HAZARDDEICE and GroundIceHoldLimit
    OE_WAYPOINT_MINS,         // read with flags 13, echoed as WAYPOINT_MISS_COUNT
    OE_POSITIVE_CROSSWIND,    // crosswind sign texts
    OE_POSITIVE_HEADWIND,     // headwind sign texts
    OE_SPECIAL_PAX,           // 0..100 taken, anything else gives 1
    OE_REQUIRE_GLIDESLOPE,    // ILS level 2
    OE_AUTOSAVE_ON_GROUND,    // taken only while still -1
    OE_ACARS_AUTO_START,      // not read while negative
    OE_IBB_MINIMUM_FUEL,      // IbbMinimumFuelFraction
    OE_DISABLE_ZIR,           // skipped under FS2004; 1 clears ZirFeaturesOn
    OE_NOT_UNDER_FS9,         // skipped under FS2004
    OE_USE_ZULU_TIME,         // the open flight's zulu-times flag
    OE_LANDING_RATE_NICE,     // NiceLandingRates
    OE_GO_OUT_SPEED,          // GoOutSpeed
};

// When the writer writes a row.
enum WriterWhen : unsigned char {
    WW_NEVER,
    WW_ALWAYS,
    WW_NONZERO,
    WW_NOT_DEFAULT,       // hot keys: only a customised key
    WW_CPI_CHANGED,       // none of the six equals its default
    WW_WALOFT_CHANGED,    // not both at 100 and 20000
    WW_FS9_NONZERO,       // under FS2004 and not 0
    WW_TRUCK_CUSTOM,      // not empty and not the built-in truck
    WW_TEXT,              // text not empty
    WW_URLS,              // once per stored URL
    WW_NOT_MSFS,
    WW_MSFS_KEPT_VOICES,  // under MSFS, the REMOTE_VOICES kept aside
    WW_HEADER,            // the four-line file header
};

struct OptionRow {
    const char* Key;     // current spelling: echo and writer use it
    const char* Legacy;  // older spelling the reader also accepts, or nullptr
    OptionKind Kind;
    OptionEffect Effect;
    unsigned short Offset;  // of the field in OptionSet
    unsigned short Size;    // bytes of a text or list field
    int Default;            // OK_INT, OK_HOTKEY
    const char* TextDefault;
    double RealDefault;
    unsigned char Clamp;  // CapInt(Low, High) after reading
    int Low, High;
    short WriterRow;  // place in the written file, 0 when never written
    WriterWhen When;
    unsigned char ArgCount;  // fixed numbers after the value in the format
    int Args[3];
    const char* WriterFormat;
};

// A line of the written file that belongs to no single key.
struct OptionWriterLine {
    short WriterRow;
    WriterWhen When;
    const char* Format;
};

constexpr int OptionEntryCount = 209;
constexpr int OptionWriterRowCount = 201;
extern const OptionRow OptionTable[OptionEntryCount];
extern const OptionWriterLine OptionWriterLines[7];

// List defaults.
extern const int CpiMinutesDefault[6];
extern const int CpiOddsDefault[6];
constexpr int WaloftCautionDefault[2] = {100, 20000};

// Index of the entry whose current or legacy spelling is key, -1 unknown.
int FindOptionEntry(const char* key);

inline int* OptionInt(OptionSet& o, const OptionRow& r) {
    return reinterpret_cast<int*>(reinterpret_cast<char*>(&o) + r.Offset);
}
inline unsigned char* OptionByte(OptionSet& o, const OptionRow& r) {
    return reinterpret_cast<unsigned char*>(&o) + r.Offset;
}
inline double* OptionReal(OptionSet& o, const OptionRow& r) {
    return reinterpret_cast<double*>(reinterpret_cast<char*>(&o) + r.Offset);
}
inline char* OptionText(OptionSet& o, const OptionRow& r) {
    return reinterpret_cast<char*>(&o) + r.Offset;
}
