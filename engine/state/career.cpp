/*
 * Holds the career, scoring and flight-request globals and sets their starting values, once during
 * static initialisation and again on each reset call. Most fields start at zero; those where zero
 * could be a real value get a marker instead.
 */
#include "engine/state/career.h"

#include <cstring>

PhaseSensingState Phase;
ScoreSheetState ScoreSheet;
EmployeeLevelTables EmployeeLevels;
PilotTotalsState PilotTotals;
ResumeState Resume;
FlightRequestState Requests;
CareerEventListState CareerEventList;

void ResetCareerState() {
    std::memset(&Phase, 0, sizeof Phase);
    Phase.ClimbReference = -9999;
    Phase.RunwayIndex = -1;
    Phase.LaserTimer = -2;
    Phase.LaserBursts = 2;
    std::memset(&ScoreSheet, 0, sizeof ScoreSheet);
    static const int hours[EmployeeLevelCount] = {10, 50, 100, 200, 250, 350, 500, 750, 1000, 1500};
    static const int scores[EmployeeLevelCount] = {75, 80, 80, 82, 85, 88, 90, 92, 94, 95};
    static const int req[EmployeeLevelCount] = {3, 5, 15, 20, 25, 35, 50, 75, 95, 100};
    // The three arrays are parallel by level: entry 0 pairs 10 hours with score 75 and requirement
    // 3.
    std::memcpy(EmployeeLevels.Hours, hours, sizeof hours);
    std::memcpy(EmployeeLevels.LevelScore, scores, sizeof scores);
    std::memcpy(EmployeeLevels.Requirement, req, sizeof req);
    std::memset(&PilotTotals, 0, sizeof PilotTotals);
    PilotTotals.LevelAverage = -1;
    std::memset(&Resume, 0, sizeof Resume);
    Resume.RecordIndex = -1;
    std::memset(&Requests, 0, sizeof Requests);
    Requests.RecordToShow = -1;
    // Only the count is cleared; old entries stay in memory but lie beyond it.
    CareerEventList.Count = 0;
}

namespace {
struct InitialCareer {
    InitialCareer() { ResetCareerState(); }
} initialCareer;
} // namespace
