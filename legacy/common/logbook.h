#pragma once
// The older generation's airline logbook: up to 4096 flight records of 276
// bytes, loaded once from <airline>.log in the Data folder and written back
// whole after every change. The flight in progress is an open record; the
// next start-up resumes it. The record has its own codec: its layout is
// fixed by the files the older gauge and the older Administrator share.
#include <cstdint>

namespace legacy {

constexpr int FlightRecordSize = 276;
constexpr int LogbookMax = 4096;
constexpr int LogbookVersion = 7;
constexpr int RecordAirportSize = 5;
constexpr int RecordLegMax = 5;

// One flight, field for field as the file holds it (see EncodeFlightRecord
// for the byte offsets). Pad and reserved bytes are kept so a record read
// and written again is byte for byte the same, apart from the leading 32
// bytes, which are always written as zeros.
struct FlightRecord {
    uint8_t Reserved[32];
    int32_t Logno;          // flight number; <= 0 is an unused slot, never written
    int32_t Seq;            // leg, 0 for the first
    int8_t Status;          // 0 open, 1 closed
    int8_t Exported;        // the Administrator's export mark; carried
    int16_t EngineType;
    int32_t PilotNo;
    char ACType[16];
    char ACID[16];
    int16_t Type;           // 1 cargo, 2 passenger
    int16_t EngineCount;
    char SRC[RecordAirportSize];
    char DST[RecordAirportSize];
    char ALT[RecordAirportSize];
    uint8_t Pad99;
    int32_t Payload;
    uint16_t PAX;
    uint16_t NightMinutes;
    uint8_t Special;        // 1 priority, 2 fragile, 4 live, 8 ferry
    int8_t Carried;
    int16_t TouchdownIAS;
    int16_t LoadTime;
    int16_t TouchdownPitch; // hundredths of a degree
    int16_t ETE;
    uint8_t Pad118[2];
    int16_t OutYear, OutYearLocal, OutDay, OutDayLocal, OutHour, OutHourLocal, LogOutMin, OutMinLocal;
    int16_t InYear, InYearLocal, InDay, InDayLocal, InHour, InHourLocal, Min, InMinLocal;
    int32_t Minutes;
    char Code[3];
    int8_t SnapFlag;
    int8_t WeatherDivert;
    uint8_t Pad161;
    uint16_t GroundMinutes;
    int32_t SnapVis, SnapWind, AvgTAS, AvgGS, ETERev, SnapCeil, SnapDist, AltMins, MaxHead, Fault, LogDamage;
    uint16_t MaxG;
    uint16_t CabinResponse;
    uint16_t MinG;
    uint16_t CabinOutcome;
    int16_t LandSpeed;
    uint16_t VaFlight;
    uint16_t Violations;
    int16_t Arrival;        // hhmm
    uint16_t Comment;
    int16_t Service;
    uint16_t MaxTurb;
    int16_t FuelWeight;
    uint16_t Check;         // low three bits progress, bits 3..5 items; 63 complete
    uint16_t MaxAlt;
    uint8_t GateName;
    uint8_t GateNumber;
    uint16_t FaultAlt;
    int32_t FuelBurn;
    char Legs[RecordLegMax][RecordAirportSize];
    uint8_t Pad269;
    int32_t OutWeight;      // at 270: not aligned in the file
    uint16_t OutFuel;
};

// The record's bytes, little-endian at the file's offsets, and back.
void EncodeFlightRecord(const FlightRecord& r, uint8_t out[FlightRecordSize]);
void DecodeFlightRecord(const uint8_t in[FlightRecordSize], FlightRecord& r);

struct LogbookTable {
    int32_t Count = 0;          // slots in use, in table order
    int32_t Loaded = 0;         // 1 after a logbook file was read
    uint8_t HeaderByte = 0;     // reserved header values, written back as read
    uint16_t HeaderWord = 0;
    FlightRecord Records[LogbookMax] = {};
};
extern LogbookTable Logbook;

// The current flight, in the record's shape: CopyToRecord stores it, RF
// loads it.
extern FlightRecord CurrentFlight;

// What the logbook needs of the gauge around it (the airline's STRICTMODE,
// DROPHOURS and CHECKRIDE it reads of Airline). A link left empty is not
// there: no clock means no overdue rule, no messages, no rating test, no
// scores.
struct LogbookRules {
    int32_t CheckWaived = 0;    // set on the check-ride page
    int (*ZuluNow)(int* year, int* day, int* hour, int* minute) = nullptr;
    void (*PostMessage)(const char* title, const char* line1, const char* line2, int delay, int hold) = nullptr;
    int (*RatingAllows)() = nullptr;
    int (*ScoreFlight)(int index) = nullptr;
    void (*CareerLevel)(int lastIndex) = nullptr;
};
extern LogbookRules LogRules;

// Check-ride state and the pilot's totals, as the pages read them.
struct CheckRideState {
    int32_t State = 1;      // 1 no check ride needed, 0 required
    int32_t Progress = 0;
    int32_t Items[3] = {};
    int32_t Accident = 0;
};
extern CheckRideState CheckRide;

struct PilotTotalValues {
    int32_t Flights = 0;
    int32_t Minutes = 0;
    int32_t Score = 0;
};
extern PilotTotalValues Totals;

// Screen status text of the text reader's first-line faults ("" when none).
extern char LogbookStatus[32];

// Data folder + airline code + ".log"; the backup path of the current flight.
const char* LogbookPath();
const char* BackupPath();

// 0 read. -1 no file or no version byte; the binary and text codes below.
int LoadLog();
// 0; -7 not opened, -8 no "A", -9 no version byte, -6 version, -10 more
// than 4096 records (4096 kept).
int LoadLogBin();
// 0; -1 not opened, -2 ends in line 1, -3 line 1 empty, -4 no word, -5 not
// VERSION, -6 version. Rows past the 4096th are left with a log line.
int LoadLogTxt();
// At start-up: a missing logbook gets a new empty one; one that could not be
// read is left as it is. Returns LoadLog's result.
int OpenLogbook();

// backup 1: the Backup copy; 0: the logbook. 0 written, -2 not created. The
// logbook is written beside itself and renamed over the old one, so a failed
// write leaves the previous file whole. A logbook file that is there but was
// never read is not written over; one this table wrote counts as read.
int Writelog(int backup);
// Asked before each write of the file (0 the header, then 1, 2, ... for the
// records); answering 0 makes that write fail, as a full disk would.
extern int (*LogbookWriteHook)(int write);
int WriteLogBin(int backup);

// Stores the current flight with this status (0 open, 1 closed). 0 stored,
// -1 when it would be a 4097th record (refused and logged).
int CopyToRecord(int status);
// Loads a record into the current flight and the plan (airports, distance
// and course; the block time when the record has no ETE). 0, -1 for a bad
// index.
int RF(int index);
// The open record of the current pilot, aircraft type and registration (or
// none given) at the current airport, the last one; -1 when none or the
// airport is not known.
int FindOpenFlight();
int FindOpenFlightAt(const char* icao);
int LOFS(int flight, int leg);
int NextLeg(int flight);
// The overdue rule for the record at slot Logbook.Count while loading.
void CancelOverdueFlight();
void CheckRideStatus();
void PilotTotals();

int LogbookLoaded();
void ResetLogbook();

} // namespace legacy
