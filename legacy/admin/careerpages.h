#pragma once
// The older Administrator's career pages: Achievements (1200) and Areas of
// Concern (1210), both filled from one pass over the airline logbook that
// writes dated milestones, awards and concerns with signed quality points.
#include <cstdint>

#include "platform/win/window.h"

namespace legacy {

constexpr int CareerLineMax = 512;
constexpr int CareerLineSize = 256;   // at most 255 characters

struct CareerLine {
    char Text[CareerLineSize];
    int32_t Points;    // 0 or more: an achievement; below 0: a concern
};
struct CareerLineList {
    int32_t Count;
    CareerLine Lines[CareerLineMax];
    int32_t Dropped;           // lines a full list could not take
    int32_t DroppedConcerns;   // those of them with points below 0
};
extern CareerLineList CareerLines;

// Rebuilds CareerLines for the current pilot over records 0..count-1; the
// quality point balance (the sum of the listed lines' points).
int BuildAchievements(int count);
// How many of the last n+1 logbook records (every pilot's) have any of the
// bits in their Violations / Comment word.
int CountRecentViolations(int bits, int n);
int CountRecentComments(int bits, int n);

// ShowCareerSummary and ShowAreasOfConcern (the two pages' fills; nothing
// for a null window): legacy/admin/pages.h.

} // namespace legacy
