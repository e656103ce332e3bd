#pragma once
// The transition altitude table, Config/Transitions.cfg: one rule a line,
// patterns separated by ':' or '|', then '=' and the altitude in feet.
// '?' stands for any one character; a prefix followed by ".{2}" takes two
// more characters, one followed by ".{2,3}" two or three; other dots are
// dropped.

namespace legacy {

constexpr const char* TransitionsFile = "Transitions.cfg";
constexpr int TransitionPatternMax = 15;   // characters of one pattern

// The altitude of the first rule matching icao; 1 when none does, -1 when
// the file cannot be opened.
int LoadTransitions(const char* icao);
// -1 when either text is empty (or null) or the lengths differ; 1 when each
// pattern character equals the code's there or is '?'; else 0.
int MatchPattern(const char* code, const char* pattern);

} // namespace legacy
