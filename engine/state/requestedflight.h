#pragma once
// The flight the pilot specified in the Specify Flight Details dialog, for
// the dispatch page's flight generation, and the open marks of that dialog
// and of the Enroute Winds dialog. One instance; values keep their last
// accepted form between openings.

struct FlightSpecState {
    char Destination[8];     // upper case; required
    char Alternate[8];       // empty: generated
    int FlightNumber;        // -1 generated
    int Passengers;          // -1 generated
    int Cargo;               // pounds, -1 generated
    int Departure;           // hhmm, -1 none
    int Arrival;             // hhmm, -1 none
    int ServiceCode;         // -1 none, 0 optional, 1 snack, 2 meal
    int AirportWindow;       // nm around the destination for the alternate search
    int DestinationIndex;
    int FlightType;          // the dispatch page's: 1 cargo, 2 passenger, 3 ferry
    int PassengerWeight;     // pounds of the last accepted passengers
    int Capacity;            // pounds, and where it came from (1 load map .. 5 landing weight)
    int CapacityBasis;
    int SpecifyOpen;         // dialog 169 is up
    int WindsOpen;           // dialog 167 is up
};
extern FlightSpecState FlightSpec;
void ResetFlightSpec();
