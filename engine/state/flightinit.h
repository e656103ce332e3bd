#pragma once
// What the flight initialisation reads and sets beyond the records of the
// Parts it calls: the engine state version, the configuration and folder
// checks, the device's re-initialisation request and the per-flight values
// it clears.

constexpr int EngineStateVersionExpected = 8;

struct FlightInitState {
    int EngineStateVersion;     // 8; a restored save may bring another
    int Ran;                    // the initialisation ran to its end this run
    int ConfigLoaded;
    int FolderAccessConfirmed;  // the pilot confirmed access on the device
    int FolderAccessResult;
    int ReinitRequested;        // the device's re-initialisation entry
    int Sct;
    int LoadingMarks[2];        // set again by a resumed flight's loading
    int MusicOpen;
    int ZuluDisplay;
    int FlightFoundMark;
    int LogbookExists;
    int SeatCount;
    int JumpSeats;              // the aircraft's seats by flight type
    int PassengerSeats;
    int FlightType;
    int MissionOffersBuilt;
    char FaultText[16];
    int PerFlightMark;
    int PerFlightValues[3];
    int FlightResetValues[6];
    int ConfigMismatch;         // the aircraft check's code (1 or 10: mismatch)
    int ConfigMismatchFlag;
    int MappingMismatches;
    int MappingAcknowledged;
    int SpeedWaiver;            // the 250-knot waiver state
    int Aao;                    // feet above ground at initialisation
    int Isp;
    int OrvoFlag;               // "(L:ORVOFLAG,enum)" at initialisation
    char AircraftTitle[256];    // set by the aircraft identification
    char FoPack[64];            // crew packs chosen (ground operations)
    char FaPack[64];
    int GroundCrewClips;
    int ItemsLoaded;
    int NodeNext;               // the airline's next node
};
extern FlightInitState FlightInit;

void ResetFlightInitState();
