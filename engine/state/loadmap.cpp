/*
 * Defines the load records and gives them their starting values, at program start through the
 * initialisers and later through ResetLoadMapState. Both paths share StartMap and StartStations
 * for the non-zero defaults; the other records start as plain zeros.
 */
#include "engine/state/loadmap.h"

#include <cstring>

namespace {

LoadMap StartMap() {
    LoadMap m;
    std::memset(&m, 0, sizeof m);
    m.Config = -1;
    m.PaxPrompt = -1;
    m.NoCrewPaxReports = -1;
    m.Baggage_Only = -1;
    m.Pounds_Per_PAX = 170;
    // Slot 5 starts on simulator station 5; the zeros from memset alone would put every slot on
    // station 0.
    for (int i = 0; i < StationSlotCount; ++i) m.Slots[i].AcStation = i;
    return m;
}

void StartStations() {
    std::memset(PayloadStations, 0, sizeof PayloadStations);
    for (int i = 0; i < StationSlotCount; ++i) PayloadStations[i].AcStation = i;
}

int StartAll() {
    StartStations();
    return 1;
}

} // namespace

LoadMap Mapping = StartMap();
MapLookupState MapLookup;
PayloadStation PayloadStations[StationSlotCount];
StationFlags StationInfo;
SimStation SimStations[StationSlotCount];
FuelTankTable FuelTanks;
LoadFigures LoadState;
ItemCatalogue ManifestItems;

namespace {
// Exists for its side effect: initialising it numbers PayloadStations before any reset is called.
[[maybe_unused]] const int Started = StartAll();
}

void ResetLoadMapState() {
    Mapping = StartMap();
    std::memset(&MapLookup, 0, sizeof MapLookup);
    StartStations();
    std::memset(&StationInfo, 0, sizeof StationInfo);
    std::memset(SimStations, 0, sizeof SimStations);
    std::memset(&FuelTanks, 0, sizeof FuelTanks);
    std::memset(&LoadState, 0, sizeof LoadState);
    std::memset(&ManifestItems, 0, sizeof ManifestItems);
}
