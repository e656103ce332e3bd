/*
 * Gives names to the numbers the engine passes to SimConnect. Definitions, requests and events are
 * separate number spaces, so the same value may stand in more than one group; within a group, the
 * ranges built from a first id must not run into the next id.
 */
#pragma once
// The engine's fixed SimConnect numbers, in one place so every caller uses
// the same ids.
#include <cstdint>

namespace SimConnectIds {

// Data definitions.
constexpr uint32_t DefStateBlock = 0;
constexpr uint32_t DefPayloadWeights = 2;
constexpr uint32_t DefPayloadNames = 3;
constexpr uint32_t DefAIObject = 4;
constexpr uint32_t DefFuelTankFirst = 5;          // 5..15, tanks 1..11
// Station n uses this plus n - 1: station 1 is 16 and station 300 is 315.
constexpr uint32_t DefStationWeightFirst = 16;    // 16..315, stations 1..300
// Ids from 16 leave room for 322 stations before DefEngineFire at 338.
constexpr int StationDefinitionsReserved = 300;
constexpr uint32_t DefEngineFire = 338;
// The instrument table in simaction.cpp writes ids of this range as plain numbers, so both must
// change together.
constexpr uint32_t DefPartialPanelFirst = 339;    // 339..354
constexpr uint32_t DefOilLeak = 356;
constexpr uint32_t DefAtcFlightNumber = 357;
constexpr uint32_t DefAtcAirline = 358;
constexpr uint32_t DefBattery = 403;
constexpr uint32_t DefEngineCombustion = 404;
constexpr uint32_t DefWaypoints = 55506;
constexpr uint32_t DefZapPosition = 55510;      // the gate zap's own position definition

// Requests.
constexpr uint32_t ReqStateBlock = 0;
// The two answers arrive as different SimConnect message types, so the type has to be looked at
// before the id.
constexpr uint32_t ReqPayloadWeights = 1;   // also the "AircraftLoaded" system state
constexpr uint32_t ReqPayloadNames = 2;
constexpr uint32_t ReqWeather = 3;
constexpr uint32_t ReqModuleReply = 89;
constexpr uint32_t ReqAIObjects = 387;
constexpr uint32_t ReqObjectData = 388;
constexpr uint32_t ReqAIRelease = 7;
constexpr uint32_t ReqControlObject = 1999;
constexpr uint32_t ReqMissionObjectFirst = 2000;
constexpr uint32_t ReqMissionObjectLast = 8999;
constexpr uint32_t ReqEffectFirst = 9000;
constexpr uint32_t ReqDropFirst = 10000;
constexpr uint32_t ReqDropLast = 10999;
constexpr uint32_t ReqDeIcerFirst = 11000;
constexpr uint32_t ReqRemoveObject = 55502;
constexpr uint32_t ReqTestObject = 55507;

// System events.
constexpr uint32_t EvFlightLoaded = 0;
constexpr uint32_t EvFlightSaved = 1;
constexpr uint32_t EvSimStart = 2;
constexpr uint32_t EvObjectAdded = 3;
constexpr uint32_t EvObjectRemoved = 4;
constexpr uint32_t EvPaused = 5;
constexpr uint32_t EvUnpaused = 6;
constexpr uint32_t EvCrashed = 7;
constexpr uint32_t EvFlightPlanActivated = 8;
constexpr uint32_t EvScreenText = 8;

// Client events sent to AI objects.
constexpr uint32_t EvFreezeLatLon = 389;
constexpr uint32_t EvFreezeAltitude = 390;
constexpr uint32_t EvFreezeAttitude = 391;
constexpr uint32_t EvToggleBeacon = 392;
constexpr uint32_t EvStrobesOff = 393;
constexpr uint32_t EvToggleNav = 394;

} // namespace SimConnectIds
