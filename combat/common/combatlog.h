#pragma once
// The log writer both combat deliverables use: one file per run, each line
// the local time "%H:%M:%S " and the text; a text equal to either of the
// two texts last accepted is dropped. The file is opened and closed for
// every line.
#include <cstddef>

constexpr int CombatLogPathSize = 300;
constexpr int CombatLogTextSize = 4096;

struct CombatLogWriter {
    char path[CombatLogPathSize];        // empty until the file exists
    char last[CombatLogTextSize];        // the text last accepted
    char beforeLast[CombatLogTextSize];  // and the one before it
    int maxText;   // texts this long or longer are refused (0: cut to the buffer instead)
};

// Forgets the path and the remembered texts.
void ResetCombatLog(CombatLogWriter* w, int maxText);
// Creates (or empties) the file at a Windows path and records it: 0, or -1
// when it cannot be created (the path stays empty).
int CreateCombatLog(CombatLogWriter* w, const char* winPath);
// Appends one line: 0 written, 1 dropped as a repeat, -1 refused or lost
// (too long, no file yet, cannot open).
int WriteCombatLog(CombatLogWriter* w, const char* text);
// The log's name part for a run started now: "<stem>_%Y%m%d_%H%M%S.log" on
// the local clock.
void CombatLogName(const char* stem, char* out, size_t size);
