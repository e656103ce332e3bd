// The schedulable failures of the older gauge: code x 10 + the simulator
// digit, FO response index (-1 none), response time limit, flag,
// mechanical mark and weight, with each row's name.
#include "legacy/common/failuretable.h"

namespace legacy {

// Holds the fixed failure rows with their screen names and looks a row up by failure code.
// IsMechFault goes through FailureRowOf, so both fold engine and tank numbers alike. The data is
// constant and the lookups keep no state.
const FailureRow FailureTable[FailureRows] = {
    {1001, 15, 20, 0, 0, 3},
    {1017, -1, 15, 1, 1, 6},
    {1025, -1, 15, 0, 0, 6},
    {1035, -1, 15, 1, 1, 6},
    {1045, -1, 15, 0, 0, 6},
    {1055, -1, 10, 0, 0, 6},
    {1061, 14, 10, 0, 0, 6},
    {1075, -1, 25, 1, 0, 8},
    {1081, 13, 5, 0, 0, 5},
    {1095, -1, 5, 0, 0, 5},
    {1107, -1, 10, 0, 0, 8},
    {2005, 4, 5, 1, 1, 5},
    {2011, 18, 5, 1, 1, 5},
    {2021, 16, 4, 1, 1, 7},
    {2037, -1, 3, 1, 1, 7},
    {2041, 17, 3, 1, 1, 7},
    {3010, 5, 4, 1, 1, 5},
    {3020, 1, 2, 1, 1, 5},
    {3030, 8, 2, 1, 1, 5},
    {3040, 4, 5, 1, 1, 8},
    {3050, 11, 1, 1, 1, 6},
    {3060, 10, 1, 1, 1, 6},
    {3070, 9, 1, 1, 1, 6},
    {3082, 3, 2, 1, 1, 9},
    {3105, 7, 2, 1, 1, 9},
    {3111, 2, 1, 1, 0, 7},
    {3121, 6, 5, 1, 1, 10},
    {3130, 23, 1, 1, 1, 1},
    {3140, 24, 1, 1, 1, 1},
    {3150, 25, 1, 1, 1, 1},
    {4001, 19, 25, 1, 1, 5},
    {5003, 12, 25, 1, 1, 5},
    {6007, -1, 25, 1, 1, 5},
    {7000, 20, 2, 1, 1, 15},
    {8003, 22, 2, 1, 1, 10},
    {9007, 0, 1, 1, 0, 10},
};

// Indexed by the same row number as FailureTable, so a row added, removed or moved there needs the
// same change here.
const char FailureNames[FailureRows][FailureNameSize] = {
    "Magnetic Compass INOP",
    "NAV1 INOP",
    "NAV2 INOP",
    "COM1 INOP",
    "COM2 INOP",
    "ADF INOP",
    "RMI INOP",
    "Transponder INOP",
    "VSI INOP",
    "Turn Coordinator INOP",
    "Fuel Gauge INOP",
    "Pitot Static Line INOP",
    "Altimiter INOP",
    "Attitude Indicator INOP",
    "Avionics INOP",
    "Airspeed Gauge INOP",
    "Hydraulics INOP",
    "Vacuum INOP",
    "Electrics INOP",
    "Pitot Blockage",
    "Brakes INOP",
    "Left Brake INOP",
    "Right Brake INOP",
    "Pressurization INOP",
    "Flaps INOP",
    "Spoilers INOP",
    "Gear INOP",
    "Ailerons IOP",
    "Rudder INOP",
    "Elevator INOP",
    "Fuel Leak",
    "Oil Leak",
    "Hydraulic Leak",
    "Engine Failure",
    "Engine Fire",
    "Thrust Reversers INOP",
};

// A linear search that takes the code without the simulator digit: 401 to 411 fold to 400, which
// matches 4001 / 10 at row 30.
int FailureRowOf(int code) {
    int key = code;
    if (key >= 401 && key <= 411) key = 400;
    // Numbers 1 to 4 fold onto their hundred: 703 becomes 700 and finds row 33, while 605 stays as
    // it is and ends as -1.
    for (int base = 500; base <= 900; base += 100)
        if (key > base && key <= base + 4) key = base;
    for (int r = 0; r < FailureRows; ++r)
        if (FailureTable[r].Code / 10 == key) return r;
    return -1;
}

// An unknown code counts as not mechanical, since the row test comes before the table is read.
int IsMechFault(int code) {
    const int r = FailureRowOf(code);
    return r >= 0 && FailureTable[r].Mechanical ? 1 : 0;
}

} // namespace legacy
