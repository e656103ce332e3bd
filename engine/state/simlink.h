#pragma once
// The simulator link's state: the connection, the user-aircraft state block
// and payload blocks the dispatch copies in, the ring of recent SimConnect
// calls, the L: variable registration table, the copy of the module's last
// reply, and what the dispatch stores for the missions, weather and saves.
#include <cstdint>

namespace sim {
struct Client;
}

// ---------------------------------------------------------------- connection

struct SimLinkState {
    sim::Client* Handle;    // nullptr when SimConnect is not open
    int SimConnectOpen;
    int FsuipcOpen;
    int Connected;          // either link opened
    int SimRunning;         // set once SimConnect has opened
    int StateBlockArrived;  // 0 until the first accepted state block
    int StationCount;       // payload stations defined in definitions 2 and 3
    int WeightsLength;      // bytes last copied into the payload weights block
    int NamesLength;        // bytes last copied into the payload names block
    int StationLimit;       // station weight definitions registered at connect (160)
    char AirPath[256];      // .AIR path of the loaded aircraft
    int PlanOwnLoad;        // the program itself asked the simulator to load a plan
    int SavedAltitude;      // position recorded when the simulator saved a flight
    double SavedLatitude;
    double SavedLongitude;
    char SavedFlightFile[260];
    int VoiceTextLength;    // seconds the last screen text shows
    int VoiceTextRemaining; // counted down by the flight monitor
    int AutosaveCountdown;  // monitor cycles until the next autosave
    int UnimplementedAvarCount;  // "Unimplemented Avar" lines written this run (200 at most)
    int DrainAgain;         // a handler asked for the messages behind its own at once
    int Draining;           // the dispatch is draining them
};
extern SimLinkState SimLink;

// ---------------------------------------------------------------- state block

constexpr int SimStateBlockSize = 2816;
constexpr int SimStateDatumCount = 197;

// Definition 0 as the simulator sends it: 197 datums packed in definition
// order (little-endian float64 and fixed text fields). Read through the
// datum table in engine/simlink/simdata.h, never as a struct.
struct SimStateBlock {
    uint8_t Bytes[SimStateBlockSize];
};
static_assert(sizeof(SimStateBlock) == SimStateBlockSize);
extern SimStateBlock StateBlock;

// Definitions 2 and 3: four header datums (32 bytes), then one weight
// (float64) or one name (char[256]) per station.
constexpr int PayloadStationMax = 160;
constexpr int PayloadHeaderSize = 32;
constexpr int PayloadWeightsSize = PayloadHeaderSize + 8 * PayloadStationMax;    // 1312
constexpr int PayloadNamesSize = PayloadHeaderSize + 256 * PayloadStationMax;    // 40992
static_assert(PayloadWeightsSize == 1312 && PayloadNamesSize == 40992);

struct PayloadBlock {
    uint8_t Weights[PayloadWeightsSize];
    uint8_t Names[PayloadNamesSize];
};
extern PayloadBlock Payload;

// ---------------------------------------------------------------- request ring

constexpr int RequestRingSize = 32768;

struct RequestSlot {
    char Name[64];
    uint32_t SendId;
    int32_t Value;
};
struct RequestRingState {
    RequestSlot Slots[RequestRingSize];
    int Position;   // next slot written; wraps to 0 before a write at 32768
};
extern RequestRingState RequestRing;

// ---------------------------------------------------------------- L: variables

constexpr int LvarMax = 256;
constexpr int LvarNameSize = 64;

struct LvarTableState {
    char Names[LvarMax][LvarNameSize];  // "NAME,unit", registration order
    int Count;
    int ValueSlot[LvarMax];             // index into the reply's values
    int FullReported;                   // the table-full report was written
};
extern LvarTableState LvarTable;

// ---------------------------------------------------------------- module reply copy

struct ModuleReplyCopy {
    int32_t Words[7];       // versions 1,8,3,0, sequence, command answered, flags
    int LockedByOther;      // flags bit 0
    int Belts;              // one-shot requests; the flight monitor clears them
    int NoSmoking;
    int AlertAttendant;
    int DeviceWindow;
    int SayAgain;
    double Values[LvarMax]; // L: values by reply slot
    int Arrived;            // some reply has arrived
    int PollReplies;        // replies that answered a poll
    int VoicePlayPending;   // a voice play was sent and not yet seen playing
};
extern ModuleReplyCopy ModuleLink;

// ---------------------------------------------------------------- objects

// The simulator object watched for collisions.
struct ObjectOfInterestState {
    int Id;             // 0 = none
    double Latitude;
    double Longitude;
    double Altitude;
    double Heading;
    int Radius;         // visual model radius, metres
    int Distance;       // from the user aircraft, metres
    int CollisionCounter;  // 60 on a collision report; the monitor counts it down
};
extern ObjectOfInterestState ObjectOfInterest;

// One entry of the AI-object scan (definition 4).
struct AIObject {
    int ObjectId;
    char Title[256];
    char Category[32];
    char AtcId[32];
    char AtcType[32];
    char AtcModel[32];
    char AtcAirline[64];
    char AtcFlightNumber[8];
    char TrafficState[32];
    char FromAirport[8];
    char ToAirport[8];
    char AssignedRunway[8];
    double Altitude;
    double Latitude;
    double Longitude;
    double Heading;
    double GroundVelocity;
    double SimOnGround;
    double SurfaceType;
    double AltAboveGround;
    double Battery;
    double NavLight;
    double BeaconLight;
    double EngineType;
    double Engine1Combustion;
    double DesignCruiseSpeed;
    double VisualModelRadius;
    int Adoption;       // result of the missions' scenery-object adoption
};

constexpr int AIObjectMax = 1024;
struct AIObjectList {
    AIObject Entries[AIObjectMax];
    int Count;
    int OutOf;
    int BatchComplete;
};
extern AIObjectList ScgiList;

void ResetSimLinkState();
