#pragma once
// The one table of load-map keys, in the writer's order: spelling, value
// form, the LoadMap field and range, and when the writer writes the line.
// The map reader and WriteMapping both walk it.

enum MapKind : unsigned char {
    MK_UPPER,         // text, upper-cased
    MK_TEXT,          // text, case kept
    MK_INT,           // atoi
    MK_AT_MOST,       // a larger value becomes High, negative values stay
    MK_FLAG,          // negative read as 0
    MK_CONFIG,        // CONVERTIBLE 0, CARGO 1, PASSENGER 2
    MK_AC_STATIONS,   // above 160 counts as 160; negative is not given
    MK_POUNDS,        // clamped to 130..250, taken strictly between
    MK_EXIT_SPEED,    // 1..30, also the exit map's
    MK_TANK,          // the writer's tank block
    MK_STATION,       // the writer's station and load block
    MK_LOAD,
    MK_EXITMAP,       // group in Low: 0 passenger, 1 cargo, 2 other
};

enum MapWhen : unsigned char {
    MW_ALWAYS,
    MW_NONNEG,        // 0 or more
    MW_POSITIVE,
    MW_TEXT,          // not empty
    MW_NONZERO,
    MW_POUNDS,        // 130..250
    MW_EXITMAPS,      // a passenger or cargo exit is mapped
    MW_BLOCK,         // the block's own rule
    MW_NEVER,
};

struct MapKeyRow {
    const char* Key;      // writer's spelling; compared upper-cased
    const char* Echo;     // the echo text's label, nullptr for the raw line only
    MapKind Kind;
    short Field;          // byte offset in LoadMap, -1 none
    unsigned short Size;  // text field bytes
    int Low, High;
    MapWhen When;
};

extern const MapKeyRow MapKeys[];
extern const int MapKeyCount;

// Row of an upper-cased key, -1 unknown.
int FindMapKey(const char* upperKey);
