#pragma once
// The one table of aircraft-file keys: spellings, value form, the
// AircraftConfig field, range, what reading does beyond storing, and the
// line the writer gives it (rows are in the writer's order). The reader and
// the writer both walk it, so the Administrator's pages and the set-up
// write what the reader takes back.
#include <cstdint>

enum AcKind : unsigned char {
    AK_NUMBER,       // atoi of the value
    AK_AT_MOST,      // a larger value becomes High
    AK_RANGE,        // limited to Low..High
    AK_WORD,         // one of the row's words, compared upper-cased; others leave the field
    AK_TEXT,         // case kept, cut to the field
    AK_UPPER,        // upper-cased word, cut to the field
    AK_RELIABILITY,  // every "." removed before atoi
    AK_LIST,         // Station, Load, Tank, Speedcall, Skid_Divisor: the reader's own
    AK_ALIAS,        // redirect to another file
};

enum AcEffect : unsigned char {
    AE_NONE,
    AE_MINRUNWAY,        // also the take-off and landing lengths still 0
    AE_RWY_TAKEOFF,      // also the working take-off length
    AE_RWY_LANDING,      // also the working landing length
    AE_UNDERCARRIAGE,    // then FloatType
    AE_WATER,            // NO "Wheels", YES "Amphibious", then FloatType
    AE_ENGINES,          // also the working engine count
    AE_NOLOAD,           // a non-zero value also sets the working flag; 0 changes nothing
    AE_NOLOADFUEL,
    AE_SIMLOAD,
    AE_BRAKE_TEMP,       // hundredths, 5000..100000
    AE_USE_INTERFACE,    // honoured only under "\OVERRIDES"; 1 is no interface
    AE_TAXI_PPM,         // below 250 or above 4000 gives 1000
    AE_STATION,
    AE_LOAD,
    AE_TANK,
    AE_SPEEDCALL,
    AE_SKID,
};

// Where the writer takes a row's value.
enum AcSource : unsigned char {
    AS_NONE,     // never written from the table
    AS_CONFIG,   // the AircraftConfig field
    AS_PLANE,    // a PlaneRecord field
    AS_ENGINES,  // the working engine count, only when 0 or more
    AS_NAME,     // the configured name, filled from the aircraft title when empty
};

enum AcWhen : unsigned char {
    AW_ALWAYS,
    AW_TEXT,        // not empty
    AW_POSITIVE,    // above 0
    AW_NOT_1000,
    AW_OVERRIDES,   // Use_This_Interface: the value under "\OVERRIDES", else -1
};

enum AcForm : unsigned char {
    AF_INT,          // "%d"
    AF_TEXT,         // "%s"
    AF_WORD,         // the row's word for the value, else its default word
    AF_RELIABILITY,  // tenths as "%3.1f"
    AF_PPH,          // pounds per minute times 60
};

struct AcWord {
    const char* Word;   // writer's spelling; the reader compares it upper-cased
    int Value;
};

struct AircraftKeyRow {
    const char* Key;     // writer's spelling; the reader compares it upper-cased
    const char* Alias;   // a further spelling the reader takes, or nullptr
    AcKind Kind;
    AcEffect Effect;
    short Field;         // byte offset in AircraftConfig, -1 none
    unsigned short Size; // bytes of a text field
    int Low, High;
    const AcWord* Words;
    unsigned char WordCount;
    unsigned char DefaultWord;  // the writer's word for any other value
    AcSource Source;
    short PlaneField;    // byte offset in PlaneRecord for AS_PLANE
    AcWhen When;
    AcForm Form;
};

extern const AircraftKeyRow AircraftKeys[];
extern const int AircraftKeyCount;

// The eleven tanks as the Tank lines spell them (the writer's spelling).
extern const char* const TankKeyNames[11];

// Row of an upper-cased key (either spelling), -1 unknown.
int FindAircraftKey(const char* upperKey);
