#pragma once
// What the airport-selection pages keep between drawings: the typed flight
// number waiting for the next set-up, the field the ICAO entry copies back,
// the chosen entries, and the captain's pick from the list of airports
// around the aircraft.
#include <cstdint>

struct AirportSelectState {
    int32_t RevisedFlightNumber;        // -1 none
    char RememberedField[8];            // the row-6 entry last drawn
    char DestinationEntry[8];           // a revenue flight's chosen destination
    char FerryDestination[8];
    // The list of nearby airports.
    char PreviousNearestIcao[8];
    char ChosenIcao[8];
    int32_t AirportChosen;
    // The loaded model stands in for an aircraft of its own; a ferry to the
    // airport it stands at then offers no check ride.
    int32_t ModelIsToken;
};
extern AirportSelectState AirportSelect;

void ResetAirportSelect();
