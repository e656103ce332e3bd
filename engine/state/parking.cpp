/*
 * Holds the parking, helipad and de-icing records and gives them their start values, first during
 * static initialisation and again on each reset call.
 */
#include "engine/state/parking.h"

#include <cstring>

ParkingTableState ParkingTable;
FuelSpotList FuelSpots;
NoParkingListState NoParkingList;
int ParkingFileState;
HelipadTableState HelipadTable;
DdfTableState DdfTable;
CurrentSpotState CurrentSpot;
unsigned char FsuipcTrafficTable[FsuipcTrafficSize];
ParkingInputs ParkingIn;

void ResetParkingState() {
    std::memset(&ParkingTable, 0, sizeof ParkingTable);
    // Index 0 is a real spot, so empty is -1; DdfTable keeps a count, where 0 is empty.
    ParkingTable.HighestIndex = -1;
    std::memset(&FuelSpots, 0, sizeof FuelSpots);
    std::memset(&NoParkingList, 0, sizeof NoParkingList);
    NoParkingList.Index = -1;
    ParkingFileState = 1;
    // Also clears LoadState, so the -2 of a failed open is forgotten.
    std::memset(&HelipadTable, 0, sizeof HelipadTable);
    HelipadTable.HighestIndex = -1;
    std::memset(&DdfTable, 0, sizeof DdfTable);
    CurrentSpot.GateIndex = -1;
    CurrentSpot.Distance = 0;
    CurrentSpot.Course = 0;
    std::memset(FsuipcTrafficTable, 0, sizeof FsuipcTrafficTable);
    std::memset(&ParkingIn, 0, sizeof ParkingIn);
}

namespace {
struct InitialParkingState {
    InitialParkingState() { ResetParkingState(); }
} initialParkingState;
} // namespace
