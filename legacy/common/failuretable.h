#pragma once
// The 36 schedulable failures of the older gauge: code x 10 + simulator
// digit, FO response index (-1 none), response time limit, flag,
// mechanical mark, weight; and their names. The data (scoring) and the
// gauge (firing, checks, screen) read the one table.
#include <cstdint>

namespace legacy {

constexpr int FailureRows = 36;
constexpr int FailureNameSize = 41;   // one screen line
struct FailureRow {
    int32_t Code;
    int32_t Response;
    int32_t Limit;
    int32_t Flag;
    int32_t Mechanical;
    int32_t Weight;
};
extern const FailureRow FailureTable[FailureRows];
extern const char FailureNames[FailureRows][FailureNameSize];

// The table row of a code (engine and tank numbers folded), -1 none.
int FailureRowOf(int code);
// 1 when the code's row is marked mechanical.
int IsMechFault(int code);

} // namespace legacy
