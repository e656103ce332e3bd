#pragma once
// Airport corrections of exceptions.cfg and the NOTAM list of one airport
// and phase.
#include <cstdint>

constexpr int ExceptionMax = 2048;

// Saved with the flight.
struct ExceptionsTableState {
    char Icao[ExceptionMax][8];
    int32_t Flags[ExceptionMax];
    int Count;
};
extern ExceptionsTableState ExceptionsTable;

// Flag bits of an exceptions line.
enum : int {
    EXC_SURFACE = 1,
    EXC_TOWER = 2,
    EXC_GROUND = 4,
    EXC_ILS = 8,
    EXC_SLICK = 16,
};
// The Status column's bit for slick runways.
constexpr int AirportStatusSlick = 4;

constexpr int NotamEntryMax = 64;
constexpr int NotamTextLength = 512;

struct NotamRecord {
    char Runway[8];
    char Code[8];
    char Flag[2];
    char Text[NotamTextLength];
};

struct NotamListState {
    char Icao[8];
    char Phase[8];
    NotamRecord Entries[NotamEntryMax];
    int Count;
    int Wildlife; // a wildlife NOTAM was kept
};
extern NotamListState NotamList;

void ResetExceptionsState();
