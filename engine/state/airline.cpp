/*
 * Holds the selected airline's settings, pay levels, nodes, tickets and economics as globals and
 * gives them their starting values. A static object runs the reset during static initialisation,
 * and a later call discards whatever has been loaded since and restores the same values.
 */
#include "engine/state/airline.h"

#include <cstring>

AirlineRecord Airline;
PayLevel PayLevelTable[PayLevelCount];
NodeTableState NodeTable;
TicketTable RouteTickets;
TicketTable CompetitionTickets;
int AirlineHasRoutes;
EconomicsRecord Economics;
int AirlineEchoOn;

void ResetAirlineState() {
    // Must come before the assignments, which list only the non-zero starts. It also empties the
    // text fields and returns Loaded to 0.
    std::memset(&Airline, 0, sizeof Airline);
    Airline.Role = 1;
    Airline.MusicBoard = 1;
    Airline.StrictMode = 1;
    Airline.DropHours = 12;
    Airline.LoadWhat = 3;
    Airline.ItemFloor = 999;
    Airline.MaxFlightNo = 9999;
    Airline.CrewDoExits = 1;
    Airline.SpecialPct = 10;
    Airline.PaxPct = 25;
    Airline.DefTimeLimit = 120;
    Airline.Transition = 18000;
    Airline.HomeBias = 50;
    Airline.MaxFlights = 32;
    Airline.LandVisibility = 2100;
    Airline.LandCeiling = 400;
    Airline.LandMaxWind = 30;
    Airline.AutoService = 10;
    Airline.PolicyBlockTime = 1;
    Airline.EteDenyMin = 20;
    Airline.PolicyPos = 1;
    Airline.PositionReportMode = 1;
    Airline.PositionReportLimit = 40;
    Airline.PolicyFuel = 1;
    Airline.PolicyCargo = 1;
    Airline.PolicyLightsOffAbove = 1;
    Airline.PolicyLightsAltitude = 10000;
    Airline.PolicyGrass = 1;
    Airline.CharterPct = 100;
    Airline.CharterMax = 10;
    Airline.ArrivalMin = 15;
    Airline.ArrivalMax = 75;
    Airline.GateReady = 30;
    std::strcpy(Airline.Language, "EN");
    Airline.HoursBetweenMeals = 8;

    static const PayLevel initialLevels[PayLevelCount] = {
        {20, "Qualifier"}, {40, "Probationary"}, {50, "Novice"}, {60, "Pilot I"},
        {75, "Pilot II"}, {100, "Captain I"}, {120, "Captain II"},
        {140, "Senior Captain"}, {160, "Eagle"}, {200, "Ace"},
    };
    // The length is the destination's, so both arrays need PayLevelCount elements. A shorter
    // initialiser list would still compile, leaving the last levels with pay 0 and an empty name.
    std::memcpy(PayLevelTable, initialLevels, sizeof PayLevelTable);

    std::memset(&NodeTable, 0, sizeof NodeTable);
    std::memset(&RouteTickets, 0, sizeof RouteTickets);
    std::memset(&CompetitionTickets, 0, sizeof CompetitionTickets);
    AirlineHasRoutes = 0;

    std::memset(&Economics, 0, sizeof Economics);
    static const int initialLoadFactor[6] = {-5, 0, 5, 10, 15, 20};
    // Indexed by airport class: class 0 starts at -5, class 5 at 20. The source must keep six ints
    // to match the copied size.
    std::memcpy(Economics.LoadFactor, initialLoadFactor, sizeof Economics.LoadFactor);
    Economics.AirlineUsage = 100.0;

    AirlineEchoOn = 1;
}

namespace {
struct InitialAirlineState {
    InitialAirlineState() { ResetAirlineState(); }
} initialAirlineState;
} // namespace
