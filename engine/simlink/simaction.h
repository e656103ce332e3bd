#pragma once
// The simulator write dispatcher (declared in simwrites.h) and its
// SimConnect half.
#include "engine/simlink/simwrites.h"
#include "engine/state/interface.h"

// Codes SimAction knows (SimActionCode).
enum SimActionCode : int {
    SA_ATC_IDENTITY = 10,
    SA_PAYLOAD_STATIONS = 11,
    SA_AIRCRAFT_WEIGHTS = 13,
    SA_READ_STATIONS = 14,
    SA_FUEL_TANK = 20,
    SA_FETCH_AIR_PATH = 32,
    SA_OIL_LEAK = 50,
    SA_REMOVE_OBJECT = 99,
    SA_HYDRAULICS = 301,
    SA_VACUUM = 302,
    SA_ELECTRICS = 303,
    SA_PITOT = 304,
    SA_BRAKES = 305,
    SA_LEFT_BRAKE = 306,
    SA_RIGHT_BRAKE = 307,
    SA_PRESSURISATION = 308,
    SA_FLAPS = 310,
    SA_SPOILERS = 311,
    SA_GEAR = 312,
    SA_ENGINE_FAILURE = 700,
    SA_ENGINE_FIRE = 800,
    SA_REVERSERS = 900,
};

// The SimConnect half; returns at once without a SimConnect handle.
void SimConnectAction(int code, int number, int value);

// The FSUIPC byte of a payload-station record and back, little-endian.
void EncodePayloadStation(const FsuipcStation& in, unsigned char out[PayloadStationRecordSize]);
void DecodePayloadStation(const unsigned char in[PayloadStationRecordSize], FsuipcStation* out);
