#pragma once
// The flight record of the airline logbook (276 bytes on disk), the
// in-memory logbook and the open flight's values the logbook entries copy
// into a record. One instance of each for the run.
#include <cstdint>

constexpr int FlightRecordSize = 276;
constexpr int LogbookMax = 4096;
constexpr int WorkingRecordCount = 8;   // slot 0 is the open flight's record
constexpr int LogbookVersion = 7;

// Text field widths on disk. The struct keeps one byte more for each so a
// field that fills its width still reads as a terminated text.
constexpr int IcaoWidth = 5;
constexpr int NameWidth = 16;
constexpr int CodeWidth = 3;
constexpr int NextLegCount = 5;

struct FlightRecord {
    uint8_t Reserved[3];       // 0
    int8_t FriendlyKills;      // 3
    int8_t ObjectivePoints;    // 4
    int8_t GoArounds;          // 5
    int8_t ComplainerCode;     // 6: 10 + complaining-passenger value
    int8_t AnnounceCountA;     // 7
    int8_t AnnounceCountB;     // 8
    char AtAirport[IcaoWidth + 1];  // 9
    uint16_t ContractNo;       // 14
    int8_t ContractStageNo;    // 16
    int8_t IcingState;         // 17: holdover state + 1
    uint8_t Version[3];        // 18: 1, 8, 3
    int8_t FormatFlag;         // 21
    int32_t Carried[2];        // 22: low word, high word; never produced anew
    int16_t Carried16;         // 30
    int32_t Logno;             // 32
    uint16_t Seq;              // 36
    uint16_t ContractSeq;      // 38
    int8_t Status;             // 40: 0 open, 1 closed
    int8_t VaState;            // 41
    int16_t EngineType;        // 42
    uint16_t PilotNo;          // 44
    uint8_t TargetsDamaged;    // 46
    uint8_t HitsSustained;     // 47
    char ACType[NameWidth + 1];  // 48
    char ACID[NameWidth + 1];    // 64
    uint16_t Type;             // 80
    int16_t Engines;           // 82
    char SRC[IcaoWidth + 1];   // 84
    char DST[IcaoWidth + 1];   // 89
    char ALT[IcaoWidth + 1];   // 94
    uint8_t Reserved99;        // 99
    int32_t Payload;           // 100
    uint16_t PAX;              // 104
    int16_t NightMinutes;      // 106
    int8_t Special;            // 108
    int8_t Emergency;          // 109
    int16_t TouchdownIas;      // 110
    int16_t LoadTime;          // 112
    int16_t TouchdownPitch;    // 114
    int16_t ETE;               // 116
    uint8_t Reserved118[2];    // 118
    int16_t OutYear;           // 120: negated for a zulu-times flight
    int16_t OutYearLocal;      // 122
    int16_t OutDay;            // 124
    int16_t OutDayLocal;       // 126
    int16_t OutHour;           // 128
    int16_t OutHourLocal;      // 130
    int16_t LogOutMin;         // 132
    int16_t OutMinLocal;       // 134
    int16_t InYear;            // 136
    int16_t InYearLocal;       // 138
    int16_t InDay;             // 140
    int16_t InDayLocal;        // 142
    int16_t InHour;            // 144
    int16_t InHourLocal;       // 146
    int16_t Min;               // 148
    int16_t InMinLocal;        // 150
    int32_t Minutes;           // 152
    char Code[CodeWidth + 1];  // 156
    int8_t SnapFlag;           // 159
    int8_t Diverted;           // 160
    uint8_t Reserved161;       // 161
    int16_t GroundMinutes;     // 162
    int32_t SnapVis;           // 164
    int32_t SnapWind;          // 168
    int32_t AvgTAS;            // 172
    int32_t AvgGS;             // 176
    int32_t ETERev;            // 180
    int32_t SnapCeil;          // 184
    int32_t SnapDist;          // 188
    int32_t AltMins;           // 192
    int32_t MaxHead;           // 196
    int32_t Fault;             // 200
    int32_t LogDamage;         // 204
    uint16_t MaxG;             // 208
    int16_t EmergencyState;    // 210 the response to a cabin emergency
    uint16_t MinG;             // 212
    int16_t CabinEvent;        // 214
    int16_t LandSpeed;         // 216
    int16_t AssignedNo;        // 218
    uint16_t Violations;       // 220
    int16_t Arrival;           // 222
    uint16_t Comment;          // 224
    int16_t Service;           // 226
    uint16_t MaxTurb;          // 228
    int16_t FuelDensity;       // 230
    uint16_t Check;            // 232
    int16_t MaxAlt;            // 234
    int8_t GateNumber;         // 236
    int8_t GateName;           // 237
    uint16_t FaultAlt;         // 238
    int32_t FuelBurn;          // 240
    char NextLegs[NextLegCount][IcaoWidth + 1];  // 244
    uint8_t Reserved269;       // 269
    int32_t TakeoffWeight;     // 270
    int16_t TakeoffFuel;       // 274
};

// Little-endian codec at the record's fixed offsets. Decoding always
// terminates the text fields; encoding writes each text field's full width
// as it lies in the record, so a record read and written again keeps every
// byte.
void EncodeFlightRecord(const FlightRecord& r, uint8_t out[FlightRecordSize]);
void DecodeFlightRecord(const uint8_t in[FlightRecordSize], FlightRecord& r);

// The in-memory logbook of the selected airline, in file order, with the
// working records of the open flight right behind it.
struct LogbookState {
    FlightRecord Records[LogbookMax];
    FlightRecord Working[WorkingRecordCount];
    int Count;              // -1 before any logbook is read
    int Loaded;             // 1 after a successful read
    uint8_t HeaderByte;     // header reserved byte, written back unchanged
    uint16_t HeaderWord;    // header reserved word, written back unchanged
    int TextLogFlag;        // 1: Writelog writes the comma-separated export only
    // Set when a logbook that exists could not be read whole; the file is
    // then never overwritten, so a career survives a bad read.
    int WriteBlocked;
    int DropNoticeShown;    // a record was cancelled by the drop-hours rule
    int ContractFlag;       // the flight's contract goes into the record
    char StatusText[64];    // the engine's shared status line
    // The last write of the logbook itself failed (the record is then only
    // where RecordKeptAt says, or nowhere when that is empty).
    int LastWriteFailed;
    char RecordKeptAt[2048];  // the flight's END backup last written, Windows form
    // Set by the Administrator builds: LoadLog then brings older records up
    // to the current scoring marks (AmendLoadedLogbook) as it loads them.
    int AmendOnLoad;
};
extern LogbookState Logbook;
// The records Logbook holds: its count within the array, 0 before a read.
inline int LogbookRecords() {
    const int n = Logbook.Count > 0 ? Logbook.Count : 0;
    return n < LogbookMax ? n : LogbookMax;
}

// The open flight's working values that the logbook entries copy into its
// record. The flight monitor, the mission code and the dispatch fill them;
// each field carries the record field's name unless it is kept in another
// form (noted). Departure, destination and alternate are the current
// flight's (CurrentFlight, engine/state/worldinputs.h); the pilot number, the
// engine type and the engine count are read from the profile and the
// aircraft when the record is written.
struct OpenFlightValues {
    int Logno;
    int AssignedNo;
    int Seq;
    char AtAirport[8];
    char ACType[32];          // the loaded aircraft's type
    char ACID[32];            // the loaded aircraft's registration
    int Type;
    int Payload;
    int PAX;
    int Special;
    int Emergency;
    int EmergencyState;
    int NightMinutes;
    int GroundMinutes;
    int TouchdownIas;
    int TouchdownPitch;
    int LoadTime;
    int ETE;
    int OutYear, OutYearLocal, OutDay, OutDayLocal, OutHour, OutHourLocal, LogOutMin, OutMinLocal;  // years positive
    int InYear, InYearLocal, InDay, InDayLocal, InHour, InHourLocal, Min, InMinLocal;
    int Minutes;
    char Code[4];
    int SnapFlag, SnapVis, SnapWind, SnapCeil, SnapDist;
    int Diverted;
    int AvgTAS;
    int AvgGS;
    int EteRevisions;         // ETE revisions sent
    int ExcusedCounts[3];     // the monitor's three excused revision counts
    int GoArounds;
    int AltMins;
    int MaxHead;
    int Fault;
    int LogDamage;
    int MaxG;
    int MinG;
    int CabinEmergencyCode;   // the cabin event's outcome; stored as code - 1 (0 for none)
    int CabinResponse;        // the response to a cabin emergency: 1 diversion, 2 emergency declared
    int LandSpeed;
    int Violations;
    int Arrival;
    int Comment;
    int Service;
    int MaxTurb;
    int FuelDensity;
    int Check;
    int MaxAlt;
    int GateNumber;
    int GateName;
    int FaultAlt;
    int FuelBurn;             // stored as its absolute value
    char NextLegs[NextLegCount][8];
    int TakeoffWeight;
    int TakeoffFuel;
    int ComplainerValue;      // stored as value + 10
    int AnnounceCountA;
    int AnnounceCountB;
    int HoldoverState;        // stored as state + 1
    int FriendlyKills;
    int ObjectivePoints;
    int TargetsDamaged;
    int HitsSustained;
    int32_t Carried[2];       // carried over from the record the flight resumed
    int Carried16;
    int CommitTime;           // scheduled departure HHMM of the committed flight, -1 none
};
extern OpenFlightValues OpenFlight;

// The flight monitor's check-ride values.
struct CheckRideValues {
    int CheckMode;
    int CheckWaived;
    int CheckFinished;
    int Landings;
    int Exercise[3];          // the exercises of the bits 0x08, 0x10, 0x20
    int Wrecked;
};
extern CheckRideValues CheckRide;

// Program-start values: empty logbook (count -1), open flight cleared with
// "--" as its code and no commit time, check ride cleared.
void ResetLogbookState();
