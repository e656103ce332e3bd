#pragma once
// The traffic flight-plan import (dialog 147): an aircraft listing of the
// traffic tool, the airline's fleet picked from it (saved to and loaded from
// fleet files), and the flight plans of that fleet turned into entries of
// the schedule in memory. Only the schedule dialog's "Save" writes them.
#include <cstdio>
#include <string>

#include "platform/win/dialog.h"

constexpr int ImportListingMax = 4096;
constexpr int ImportFleetMax = 512;
constexpr int ImportCodeSize = 16;    // 15 characters
constexpr int ImportTitleSize = 256;  // 255 characters
constexpr int ImportPathSize = 260;   // 259 characters

struct ImportAircraft {
    char Code[ImportCodeSize];
    int Number;                 // kept and saved, not otherwise used
    char Title[ImportTitleSize];
};
struct TrafficImportState {
    ImportAircraft Listing[ImportListingMax];
    int ListingCount;
    ImportAircraft Fleet[ImportFleetMax];
    int FleetCount;
    // The files chosen in this run, shown again when the dialog reopens.
    char ListingFile[ImportPathSize];
    char PlansFile[ImportPathSize];
    char FleetFile[ImportPathSize];
    int ListingRow = -1;        // the remembered rows of the two lists, -1 none
    int FleetRow = -1;
    int Adjustment;             // hours from -23 to 23 added to every departure
    int Open;                   // the dialog is open
    // Legs of weekly plans whose day digit is no weekday (above 6), refused:
    // how many, and the first lines that held them.
    int RefusedDays;
    int RefusedLines[8];
    int RefusedLineCount;
    int Changes;                // entries the last import added or changed
};
extern TrafficImportState TrafficImport;
// Program start: no files, empty lists.
void ResetTrafficImport();
// Empties the listing and the fleet (the schedule dialog does it before it
// opens the import).
void ClearTrafficImportLists();

win::INT_PTR ImportFlightplansProc(win::HWND, win::UINT, win::WPARAM, win::LPARAM);
// The remembered listing into the listing (emptied first): 1, or -1 when it
// cannot be opened or a code does not begin with "AC#" (the aircraft read
// before that line stay).
int ReadImportAircraftFile();
// The remembered fleet file into the fleet (emptied first): 1, or -1 when
// it cannot be opened.
int ReadFleetFile();
// The fleet into the remembered fleet file, written whole or not at all: 1,
// or -1.
int WriteFleetFile();
// One line of a fleet file, "code,number,title".
struct FleetRow {
    const char* Code;
    int Number;
    const char* Title;
};
// count rows, row(i) giving each, into path as fleet lines, written whole or
// not at all: 1, or -1. The older import writes its fleet with it too.
int WriteFleetRows(const char* path, int count, FleetRow (*row)(int index));
// The remembered plans file's legs of fleet aircraft appended to the
// schedule: 1, or -1 when it cannot be opened.
int ImportFlightplanLines();
// The line ends from fp's position to its end (the progress bar's range).
int CountLineEnds(FILE* fp);
// The refused lines kept ("12, 40"), with ", ..." when more were refused
// than kept: the import's message names them so.
std::string RefusedLineList(const int* lines, int kept, int refused);
// qsort order of two weekday digits (their first characters).
int CompareFirstChar(const void* a, const void* b);
