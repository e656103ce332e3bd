#pragma once
// The older generation's flight scoring: the score sheet of one logbook
// record, the passengers' comfort complaints and the cargo's condition
// grade, shared by the gauge's pages and the older Administrator.
#include <cstdint>

namespace legacy {

constexpr int ScoreLineTextSize = 32;   // at most 31 characters
constexpr int ScoreLineMax = 64;        // more than one flight can ever write

struct ScoreLine {
    char Text[ScoreLineTextSize];
    int32_t Points;
    int32_t Adjustment;   // 0 for the base and the final line
};

struct ScoreSheetState {
    int32_t Count = 0;
    ScoreLine Lines[ScoreLineMax] = {};
    int32_t Final = 0;
    int32_t ExtraEte = 0;      // S of the extra ETE revisions (doubled)
    int32_t Damage = 0;        // D
    int32_t PenaltySum = 0;    // status and violation lines
    int32_t ReasonAccepted = 1;   // 0: the record's status code cost points
};
extern ScoreSheetState ScoreSheet;

// Builds the sheet of Logbook.Records[index]; the final score (85 less
// penalties plus bonuses; 0 for a crash). A bad index leaves an empty
// sheet and answers 0.
int ScoreFlight(int index);

// Bits 1 hard landing, 2 rough flying, 4 difficult breathing, 8 late.
// G values are G x 10000, rates fpm.
int PaxComfortFlags(int minG, int maxG, int touchdownRate, int exposure, int turbulence, int maxBank,
                    int plannedMinutes, int blockMinutes);
// 0..10; `code` is the record's two-letter status.
int ConditionGrade(int special, int passengers, int minG, int maxG, int touchdownRate, int exposure,
                   const char* code);

// What scoring reads of the gauge's cabin state, which the gauge defines
// (see simreads.h). The failure table's IsMechFault is in failuretable.h.
int PassengersUninformed();

} // namespace legacy
