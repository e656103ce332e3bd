#pragma once
#include <cstdint>
// The flight's score sheet, the pilot's totals and level, the good-flight
// check, and the start and resume of an open flight.

// Scores logbook record |index| onto ScoreSheet and returns the final score.
// The stored record is never changed.
int ScoreFlight(int index);
// Appends an item; refused (and logged) when the sheet is full. 1 added.
int AddScoreItem(const char* text, int points, int waiverBit, int kind);
// The aircraft's condition after a flight, 0..10, with its flag letters
// (room for at least 8 bytes).
int EvalCondition(int special, int pax, int minG, int maxG, int landSpeed, int altMins, const char* code,
                  char* letters);
// Pay total in dollars over records 0..lastIndex; a negative index resets.
int GetPilotTotals(int lastIndex);
// The same walk one record at a time, for callers that need the totals after
// every record: Begin resets PilotTotals, Add takes record k (1 when it is a
// closed flight of the current pilot). PilotTotals then holds what
// GetPilotTotals(k) leaves, except TotalHours, PayTotal and the standing,
// which Finish adds; it returns what GetPilotTotals(lastIndex) returns.
struct PilotTotalsWalk {
    int64_t PayCents, Minutes, ScoreSum, CountTotal;
    int Hours;
};
void BeginPilotTotals(PilotTotalsWalk& w);
int AddPilotTotalsRecord(PilotTotalsWalk& w, int k);
int FinishPilotTotals(PilotTotalsWalk& w, int lastIndex);
int EvalHistory();
int LastLogIndex();
// 1 when the flight at block-in was a good one.
int GoodFlightCheck();
// Starts or resumes the open flight of logbook record index.
void ResumeFlight(int index);
