#pragma once
// The pilot's career judged from the logbook: milestones, promotions,
// awards and concerns in CareerEventList (engine/state/career.h), and the
// Quality Point balance they sum to. Pure functions over the logbook in
// memory; nothing is stored.

// Rebuilds CareerEventList over the first records of the logbook and
// returns the balance (0 when the current pilot has no closed flight).
// Leaves the pilot totals of those records in PilotTotals and the grade of
// the last promotion in GradeText.
int CareerEvents(int records);
// The same list by the walk that recomputes the pilot totals from the first
// record at every flight (its cost grows with the square of the logbook);
// kept as the reference the linear walk is checked against.
int CareerEventsStraightWalk(int records);
// How many of the newest window + 1 records (any pilot, any status) carry
// bit in their violation bits (CountLogFlags) or comment bits
// (CountLogFlags2) with none of the given appeal bits set in the matching
// appeal mask.
int CountLogFlags(int bit, int window, int firstMask, int secondMask);
int CountLogFlags2(int bit, int window, int firstMask, int secondMask);
