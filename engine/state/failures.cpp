/*
 * Holds the fixed failure tables and the flight's failure record. A failure code is turned into a
 * row number by FindFailureRow, and that row number also picks the failure's name, so FailureTable
 * and FailureNames must keep the same order and length.
 */
#include "engine/state/failures.h"

#include <cstring>

// clang-format off
const FailureRow FailureTable[FailureRowCount] = {
    {1001, 15, 20, 0, 0, 3},   {1017, -1, 15, 1, 0, 6},   {1025, -1, 15, 0, 0, 6},   {1035, -1, 15, 1, 0, 6},
    {1045, -1, 15, 0, 0, 6},   {1055, -1, 10, 0, 0, 6},   {1061, 14, 10, 0, 0, 6},   {1075, -1, 25, 1, 0, 8},
    {1081, 13, 5, 0, 0, 5},    {1095, -1, 5, 0, 0, 5},    {1107, -1, 10, 0, 0, 8},   {2005, 4, 5, 1, 15, 5},
    {2011, 18, 5, 1, 15, 5},   {2021, 16, 4, 1, 20, 7},   {2037, -1, 3, 1, 20, 7},   {2041, 17, 3, 1, 20, 7},
    {3010, 5, 4, 1, 20, 5},    {3020, 1, 2, 1, 20, 5},    {3030, 8, 2, 1, 20, 5},    {3040, 4, 5, 1, 20, 8},
    {3050, 11, 1, 1, 20, 6},   {3060, 10, 1, 1, 20, 6},   {3070, 9, 1, 1, 20, 6},    {3082, 3, 2, 1, 15, 9},
    {3105, 7, 2, 1, 15, 9},    {3111, 2, 1, 1, 10, 7},    {3121, 6, 5, 1, 20, 10},   {3130, 23, 1, 1, 25, 1},
    {3140, 24, 1, 1, 25, 1},   {3150, 25, 1, 1, 25, 1},   {4001, 19, 25, 1, 20, 5},  {5003, 12, 25, 1, 20, 5},
    {6007, -1, 25, 1, 20, 5},  {7000, 20, 2, 1, 10, 15},  {8002, 22, 2, 1, 20, 10},  {9007, 0, 1, 1, 10, 10},
};

// Row by row with FailureTable: row 23 is {3082, 3, ...} there and "Pressurization INOP" here.
const char FailureNames[FailureRowCount][FailureNameSize] = {
    "Magnetic Compass INOP", "NAV1 INOP", "NAV2 INOP", "COM1 INOP", "COM2 INOP", "ADF INOP", "RMI INOP",
    "Transponder INOP", "VSI INOP", "Turn Coordinator INOP", "Fuel Gauge INOP", "Pitot Static Line INOP",
    "Altimeter INOP", "Attitude Indicator INOP", "Avionics INOP", "Airspeed Gauge INOP", "Hydraulics INOP",
    "Vacuum INOP", "Electrics INOP", "Pitot Blockage", "Brakes INOP", "Left Brake INOP", "Right Brake INOP",
    "Pressurization INOP", "Flaps INOP", "Spoilers INOP", "Gear INOP", "Ailerons IOP", "Rudder INOP",
    "Elevator INOP", "Fuel Leak", "Oil Leak", "Hydraulic Leak", "Engine Failure", "Engine Fire",
    "Thrust Reversers INOP",
};

// The second number of a FailureTable row fits an index here, -1 for no clip: row 23 has 3, which
// is SYSPRS. Reordering the clips would break that match. Each name is six letters and the closing
// zero.
const char FoReactionClips[FoReactionClipCount][7] = {
    "THRUST", "SYSVAC", "SYSSPL", "SYSPRS", "SYSPIT", "SYSHYD", "SYSGER", "SYSFLP", "SYSELE",
    "SYSBRR", "SYSBRL", "SYSBRA", "OILLEK", "INDVSI", "INDDIR", "INDCOM", "INDATT", "INDASI",
    "INDALT", "FUELLK", "ENGPRP", "ENGTRB", "ENGFIR", "SYSFCA", "SYSFCR", "SYSFCE",
};
// clang-format on

FlightFailureState Failures;

// Takes the code without the table value's last digit: 308 matches 3082 / 10 and gives row 23,
// while 3082 itself finds nothing.
int FindFailureRow(int code) {
    for (int r = 0; r < FailureRowCount; ++r)
        if (FailureTable[r].CodeAndChannels / 10 == code) return r;
    // Not a valid index, so test for it before using the result on a table.
    return -1;
}

void ResetFailureState() {
    std::memset(&Failures, 0, sizeof Failures);
    // 0 would be a real clip, THRUST, so -1 has to replace the zero left by the memset.
    Failures.ReactionFaultIndex = -1;
    Failures.ReactionClip = -1;
    Failures.DamageChance = DefaultDamageChance;
}
