#pragma once
// Penalties: a violation that counts against the flight. Every penalty of
// the monitor goes through GivePenalty, so each is logged once per flight
// with the "PENALTY - " head and raises its flag; the block-in turns the
// flags into the record's Violations bits, which the score sheet charges.
#include <cstdint>

// Gives the penalty unless the flag already holds all of `bits`: sets them
// in *flag and logs "PENALTY - " followed by the formatted finding. Returns
// 1 when the penalty was given now, 0 when it had been given before (then
// nothing is logged). A plain once-a-flight flag takes bits 1.
int GivePenalty(int32_t* flag, int32_t bits, const char* format, ...) __attribute__((format(printf, 3, 4)));

// The penalties given since the flight's monitor flags were last cleared.
int PenaltiesGiven();
