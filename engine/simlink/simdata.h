#pragma once
// The engine's fixed SimConnect data definitions: the user-aircraft state
// block (definition 0), the AI object (definition 4), the fuel-tank and
// payload-station write definitions and the client events, with the
// readers that decode the state block by each datum's offset.
#include <cstddef>
#include <cstdint>

#include "engine/state/simlink.h"

// One datum of a definition. Kind: 'A' a number read by GetAVar, 'T' a text
// read by GetAVar, 'E' read by GetEVar, 'P' read by GetPVar. Size in bytes:
// 8 for a float64, else the text field's length.
struct SimDatum {
    const char* Name;
    const char* Unit;   // nullptr for texts
    int Size;
    char Kind;
};

extern const SimDatum StateDatums[SimStateDatumCount];
int StateDatumOffset(int datum);

// Datums the link itself reads.
constexpr int DatumSimOnGround = 0;
constexpr int DatumPlaneAltitude = 1;
constexpr int DatumPlaneLatitude = 2;
constexpr int DatumPlaneLongitude = 3;
constexpr int DatumSimulationRate = 14;
constexpr int DatumIndicatedAltitude = 66;
constexpr int DatumPayloadStationCount = 194;
constexpr int StationCountOffset = 2792;

// Definition 4, one AI object entry.
constexpr int AIObjectDatumCount = 26;
constexpr int AIObjectEntrySize = 632;
extern const SimDatum AIObjectDatums[AIObjectDatumCount];

// Little-endian float64 at an offset of a byte block.
double ReadF64(const uint8_t* bytes, int offset);
void WriteF64(uint8_t* bytes, int offset, double value);
// A text field copied into out (size bytes), stopping at the field's end
// when the simulator filled it without a terminating zero.
void ReadFieldText(const uint8_t* field, int fieldSize, char* out, int size);

double StateNumber(int datum);
void StateText(int datum, char* out, int size);

// Decodes one 632-byte definition-4 entry (objectId and Adoption are left).
void DecodeAIObject(const uint8_t* entry, AIObject* out);

// Registers every fixed definition and client event; called once per
// connection right after SimConnect opened.
void DefineSimData();
