#pragma once
// The log writer both combat deliverables use: one file per run, each line
// the local time "%H:%M:%S " and the text; a text equal to either of the
// two texts last accepted is dropped. Between lines the file stays open,
// each line flushed as it is written, so a program that dies has lost none.
#include <cstddef>
#include <cstdint>
#include <cstdio>

constexpr int CombatLogPathSize = 300;
constexpr int CombatLogTextSize = 4096;

struct CombatLogWriter {
    char path[CombatLogPathSize];        // empty until the file exists
    char last[CombatLogTextSize];        // the text last accepted
    char beforeLast[CombatLogTextSize];  // and the one before it
    int maxText;   // texts this long or longer are refused (0: cut to the buffer instead)
    FILE* kept;           // the open file, or null
    uint64_t generation;  // the drive map it was opened under
};

// Closes the file and forgets the path and the remembered texts.
void ResetCombatLog(CombatLogWriter* w, int maxText);
// Closes the kept file (the next line opens it again).
void CloseCombatLog(CombatLogWriter* w);
// Creates (or empties) the file at a Windows path and records it: 0, or -1
// when it cannot be created (the path stays empty).
int CreateCombatLog(CombatLogWriter* w, const char* winPath);
// Appends one line: 0 written, 1 dropped as a repeat, -1 refused or lost
// (too long, no file yet, cannot open or write). The file is opened again
// when the drive map changes, after a failed write and when it was removed.
int WriteCombatLog(CombatLogWriter* w, const char* text);
// The log's name part for a run started now: "<stem>_%Y%m%d_%H%M%S.log" on
// the local clock.
void CombatLogName(const char* stem, char* out, size_t size);
