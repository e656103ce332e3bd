// The display text of the destination's parking spots in the dispatch
// page's combo, and the way back from a chosen text to its spot.
#include <cstdio>
#include <cstring>

#include "engine/admin/dispatchplan.h"
#include "engine/state/airline.h"
#include "engine/state/parking.h"

namespace {

// Each text is exactly eight characters, which keeps the numbers after it aligned in the list.
// Kinds 12 to 37 are the lettered gates, so 14 gives "GATE C"; 10 and negative kinds fall through
// to the plain gate text.
const char* KindName(int kind) {
    static const char* const Ramps[10] = {"   GATE ", "   RAMP ", " N RAMP ", "NE RAMP ", " E RAMP ",
                                          "SE RAMP ", " S RAMP ", "SW RAMP ", " W RAMP ", "NW RAMP "};
    static const char* const Gates[26] = {"  GATE A", "  GATE B", "  GATE C", "  GATE D", "  GATE E", "  GATE F",
                                          "  GATE G", "  GATE H", "  GATE I", "  GATE J", "  GATE K", "  GATE L",
                                          "  GATE M", "  GATE N", "  GATE O", "  GATE P", "  GATE Q", "  GATE R",
                                          "  GATE S", "  GATE T", "  GATE U", "  GATE V", "  GATE W", "  GATE X",
                                          "  GATE Y", "  GATE Z"};
    if (kind >= 0 && kind <= 9) return Ramps[kind];
    if (kind == 11) return "   DOCK ";
    if (kind >= 12 && kind <= 37) return Gates[kind - 12];
    if (kind > 37) return "UNKNOWN ";
    return "   GATE ";
}

// Types from 1 to 11 without a letter of their own give a single blank; those outside that range
// give a question mark.
const char* TypeMark(int type) {
    switch (type) {
    case 5: return " C";
    case 6: return " MC";
    case 7: return " MO";
    case 11: return " D";
    default: return type >= 1 && type <= 11 ? " " : " ?";
    }
}

// A spot code matches a wanted code as written or in its other form: a
// three-letter code with "X" appended, a four-letter one ending in "X"
// without it.
bool CodeMatches(const char* spotCode, const char* wanted) {
    const size_t n = std::strlen(wanted);
    // Shorter codes never match, so an empty parking or airline code cannot mark a spot that has
    // no code.
    if (n < 2) return false;
    if (std::strcmp(spotCode, wanted) == 0) return true;
    char other[8] = "";
    if (n == 3) {
        std::snprintf(other, sizeof other, "%sX", wanted);
    } else if (n == 4 && wanted[3] == 'X') {
        std::memcpy(other, wanted, 3);
        other[3] = '\0';
    } else {
        return false;
    }
    return std::strcmp(spotCode, other) == 0;
}

} // namespace

void ParkingSpotText(int spot, const char* parkingCode, char* text, size_t size) {
    if (!text || size == 0) return;
    text[0] = '\0';
    if (spot < 0 || spot >= ParkingSpotMax) return;
    const ParkingSpot& s = ParkingTable.Spots[spot];
    // The code is copied by its full field size and terminated here, so it need not carry a
    // terminator in the table.
    char codes[ParkingCodeSize + 1];
    bool airline = false;
    const char* wanted[2] = {parkingCode ? parkingCode : "", Airline.Code};
    for (int c = 0; c < ParkingCodeMax && !airline; ++c) {
        std::memcpy(codes, s.Codes[c], ParkingCodeSize);
        codes[ParkingCodeSize] = '\0';
        if (!codes[0]) continue;
        for (const char* w : wanted)
            if (CodeMatches(codes, w)) airline = true;
    }
    // The loop may have left a later code in the buffer, so the first one is copied again for the
    // jetway test.
    std::memcpy(codes, s.Codes[0], ParkingCodeSize);
    codes[ParkingCodeSize] = '\0';
    char marks[8] = "";
    if (std::strcmp(codes, "JETWAY") == 0) std::strcat(marks, "/J");
    if (airline) std::strcat(marks, " A");
    // Kind 12, number 5, radius 30 and type 5 with a matching code give "  GATE A  5 (30m) C A".
    std::snprintf(text, size, "%8s%3d (%dm)%s%s", KindName(s.Kind), s.Number, s.Radius, TypeMark(s.Type), marks);
}

// Rebuilds each spot's text and compares it whole, so parkingCode has to be the one the list was
// filled with, or the " A" mark may differ. Of spots with equal texts the lowest index is
// returned, and -1 when none matches.
int FindParkingSpotByText(const char* text, const char* parkingCode) {
    if (!text) return -1;
    char shown[96];
    // HighestIndex is itself a valid index, hence the inclusive loop; it is capped to stay inside
    // the table.
    const int last = ParkingTable.HighestIndex < ParkingSpotMax ? ParkingTable.HighestIndex : ParkingSpotMax - 1;
    for (int i = 0; i <= last; ++i) {
        ParkingSpotText(i, parkingCode, shown, sizeof shown);
        if (std::strcmp(shown, text) == 0) return i;
    }
    return -1;
}
