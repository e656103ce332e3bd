#pragma once
// Read-mostly pages about the flight and the aircraft: commitments and the
// flight's statistics, the captain's cockpit settings and the restrictions
// notice, the aircraft definition, information, systems data and signal
// test pages, and the parking page.

void DrawStatistics();              // 5
void StatisticsAction(int code);
void DrawCommitments();             // 6
void CommitmentsAction(int code);

void DrawCockpit();                 // 75
void CockpitAction(int code);
void DrawRestrictions();            // 76
void RestrictionsAction(int code);

void DrawAircraftDefinition();      // 39
void AircraftDefinitionAction(int code);
void DrawInformation();             // 59
void InformationAction(int code);
void DrawSystemsData();             // 60
void SystemsDataAction(int code);
void DrawSignalTest();              // 66
void SignalTestAction(int code);

void DrawParking();                 // 61
void ParkingAction(int code);
// The gate line of the information page and the parking page: the spot
// shown (assigned at the destination, else the nearest at the current
// airport) as "airport name (bearing/distanceM)"; false without a spot.
bool ParkingSpotText(char* out, int size);
