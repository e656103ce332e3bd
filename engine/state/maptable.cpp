/*
 * Ties each load-map key to a value form, a byte offset in LoadMap, a range and a writing rule,
 * and finds the row for a given key. The row number from FindMapKey leads to the field through its
 * offset.
 */
#include "engine/state/maptable.h"

#include <cstddef>

#include "engine/state/loadmap.h"

// The offset must fit a short. The fields named below lie ahead of Slots, so Config, for example,
// is at 772 (three 256-byte texts and one int32_t). Slots alone exceeds 32767 bytes, so a field
// placed after it would not fit.
#define MF(f) static_cast<short>(offsetof(LoadMap, f))

// Rows with Field -1 stand for blocks or repeated lines without a single LoadMap field, so test
// Field before using it as an offset.
const MapKeyRow MapKeys[] = {
    {"Type", "TYPE", MK_UPPER, MF(Type), 256, 0, 0, MW_ALWAYS},
    {"Name", "NAME", MK_TEXT, MF(Name), 256, 0, 0, MW_ALWAYS},
    {"EmptyPayload", "EMPTYPAYLOAD", MK_INT, MF(EmptyPayload), 0, 0, 0, MW_ALWAYS},
    {"Config", "CONFIG", MK_CONFIG, MF(Config), 0, 0, 2, MW_NONNEG},
    {"PAXSeats", "PAXSEATS", MK_AT_MOST, MF(PAXSeats), 0, 0, 800, MW_NONNEG},
    {"Jumpseats", "JUMPSEATS", MK_AT_MOST, MF(Jumpseats), 0, 0, 120, MW_NONNEG},
    {"Attendants", "ATTENDANTS", MK_INT, MF(Attendants), 0, 0, 0, MW_NONNEG},
    {"Reg", "REG", MK_TEXT, MF(Reg), 256, 0, 0, MW_TEXT},
    {"NoGPWS", "NOGPWS", MK_FLAG, MF(NoGPWS), 0, 0, 0, MW_ALWAYS},
    {"NoFO", "NOFO", MK_FLAG, MF(NoFO), 0, 0, 0, MW_ALWAYS},
    {"NoFA", "NOFA", MK_FLAG, MF(NoFA), 0, 0, 0, MW_ALWAYS},
    {"NoLoad", "NOLOAD", MK_FLAG, MF(NoLoad), 0, 0, 0, MW_ALWAYS},
    {"NoLoadFuel", "NOLOADFUEL", MK_FLAG, MF(NoLoadFuel), 0, 0, 0, MW_ALWAYS},
    {"SimLoad", "SIMLOAD", MK_AT_MOST, MF(SimLoad), 0, 0, 1, MW_ALWAYS},
    {"PaxPrompt", "PAXPROMPT", MK_AT_MOST, MF(PaxPrompt), 0, 0, 1, MW_ALWAYS},
    {"NoCrewPaxReports", "NOCREWPAXREPORTS", MK_AT_MOST, MF(NoCrewPaxReports), 0, 0, 1, MW_ALWAYS},
    {"NoSlickRwy", "NOSLICKRWY", MK_AT_MOST, MF(NoSlickRwy), 0, 0, 1, MW_ALWAYS},
    {"Baggage_Only", "BAGGAGE_ONLY", MK_AT_MOST, MF(Baggage_Only), 0, 0, 1, MW_ALWAYS},
    {"Tank", nullptr, MK_TANK, -1, 0, 0, 0, MW_BLOCK},
    {"AC_Stations", "AC_STATIONS", MK_AC_STATIONS, MF(AC_Stations), 0, 0, 160, MW_POSITIVE},
    {"Station", nullptr, MK_STATION, -1, 0, 0, 0, MW_BLOCK},
    {"Load", nullptr, MK_LOAD, -1, 0, 0, 0, MW_NEVER},
    {"Pax_Exitmap", nullptr, MK_EXITMAP, -1, 0, 0, 0, MW_EXITMAPS},
    {"Cargo_Exitmap", nullptr, MK_EXITMAP, -1, 0, 1, 0, MW_EXITMAPS},
    {"Other_Exitmap", nullptr, MK_EXITMAP, -1, 0, 2, 0, MW_EXITMAPS},
    {"Exit_Speed_Seconds", "EXIT_SPEED_SECONDS", MK_EXIT_SPEED, MF(Exit_Speed_Seconds), 0, 1, 30, MW_NONZERO},
    {"Max_Payload", "MAX_PAYLOAD", MK_AT_MOST, MF(Max_Payload), 0, 0, 9999999, MW_NONNEG},
    {"Pounds_Per_PAX", nullptr, MK_POUNDS, MF(Pounds_Per_PAX), 0, 130, 250, MW_POUNDS},
};

// Counted here because the header declares the array without a size, so sizeof cannot work
// elsewhere.
const int MapKeyCount = static_cast<int>(sizeof MapKeys / sizeof MapKeys[0]);

// Folds only the table's spelling, so a key passed in lower case finds nothing. Both strings must
// end together: NOLOADFUEL runs past the end of NoLoad at row 11, fails there and matches row 12.
// Null and empty keys give -1.
int FindMapKey(const char* upperKey) {
    if (!upperKey || !*upperKey) return -1;
    for (int i = 0; i < MapKeyCount; ++i) {
        const char* a = upperKey;
        const char* b = MapKeys[i].Key;
        for (; *a && *b; ++a, ++b) {
            char c = *b;
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
            if (*a != c) break;
        }
        if (*a == 0 && *b == 0) return i;
    }
    return -1;
}
