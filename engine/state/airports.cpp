/*
 * Holds the airport and runway globals and their empty states. Two independent resets cover them,
 * airports in one and runways in the other, so a full restart needs both calls.
 */
#include "engine/state/airports.h"

#include <cstring>

AirportColumns AirportTable;
SelectedAirportRecord SelectedAirport;
CurrentAirportState CurrentAirport;
RunwayTableState RunwayTable;
RunwayChoiceState RunwayChoice;

void ResetAirportState() {
    std::memset(&AirportTable, 0, sizeof AirportTable);
    std::memset(&SelectedAirport, 0, sizeof SelectedAirport);
    // Zero is a valid table index, so none needs -1.
    SelectedAirport.SelectedIndex = -1;
    std::memset(&CurrentAirport, 0, sizeof CurrentAirport);
    CurrentAirport.Index = -1;
    CurrentAirport.CheckDistance = 5;
}

void ResetRunwayState() {
    std::memset(&RunwayTable, 0, sizeof RunwayTable);
    RunwayTable.Highest = -1;
    std::memset(&RunwayChoice, 0, sizeof RunwayChoice);
    RunwayChoice.CurrentNumber = -1;
    RunwayChoice.CurrentIndex = -1;
}

namespace {
// Repeats the non-zero values of both resets; a changed start value must be changed here too.
struct InitialAirports {
    // The columns start zeroed as static storage; only the non-zero starts.
    InitialAirports() {
        SelectedAirport.SelectedIndex = -1;
        CurrentAirport.Index = -1;
        CurrentAirport.CheckDistance = 5;
        RunwayTable.Highest = -1;
        RunwayChoice.CurrentNumber = -1;
        RunwayChoice.CurrentIndex = -1;
    }
} initialAirports;
} // namespace
