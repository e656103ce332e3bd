#pragma once
// Turns a ModuleCommand record from "VEXU_Output" into checked values. The
// area can be written by any client of the simulator, so nothing of a record
// is acted on before it passed these checks: the fixed header words, a known
// command code, reply slots within the reply's 256 values, L: variable names
// that fit a table entry and cannot carry calculator code of their own,
// calculator code limited to the key-event and L: writes the device program
// sends, key events within the simulator's key-event ids, sound files by
// name and extension, and finite values within their ranges.
#include <cstddef>
#include <cstdint>

#include "engine/simlink/linkrecords.h"

// Results of DecodeLinkCommand; every failure is below 0.
enum LinkCheck : int {
    LINK_OK = 1,
    LINK_SHORT = -1,        // fewer bytes than a record
    LINK_BAD_HEADER = -2,   // header words other than 1, 8, 3, 0
    LINK_BAD_CODE = -3,     // command code outside 1..16
    LINK_BAD_SLOT = -4,     // reply slot outside 0..255
    LINK_BAD_NAME = -5,     // L: variable name
    LINK_BAD_VALUE = -6,    // value not finite or beyond its integer
    LINK_BAD_KEY = -7,      // key event id
    LINK_BAD_CODE_TEXT = -8,// calculator code
    LINK_BAD_PATH = -9,     // sound file
};

// The simulator's key-event ids, including the add-on aircraft's own.
constexpr int32_t KeyEventFirst = 0x10000;
constexpr int32_t KeyEventLast = 0x1FFFF;
constexpr int LvarNameMax = 63;

struct LinkCommand {
    int32_t code;        // ModuleCommandCode
    int32_t index;       // a checked slot (2, 3), key event id (7), channel selector
    double value;        // finite
    int32_t intValue;    // value truncated: key data (7), volume 0..1000 (12), sound selector (13, 14)
    char text[260];      // checked for the command's use, terminated
};

// LINK_OK and *out filled, or a LinkCheck failure (out is then zeroed, with
// the code set when the record got that far).
int DecodeLinkCommand(const uint8_t* bytes, size_t size, LinkCommand* out);
// A short text for a failure code, for the log.
const char* LinkCheckText(int check);

// The single checks, also used on their own.
bool IsLvarName(const char* text);
bool IsLinkCalcCode(const char* text);
bool IsSoundFilePath(const char* text);
