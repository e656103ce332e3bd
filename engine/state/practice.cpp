/*
 * Zeroes both records, which leaves CheckStage idle; the CheckRide values stay untouched.
 */
#include "engine/state/practice.h"

#include <cstring>

PracticeState Practice;
SpecialPagesState SpecialPages;

void ResetPracticeState() {
    std::memset(&Practice, 0, sizeof Practice);
    std::memset(&SpecialPages, 0, sizeof SpecialPages);
}
