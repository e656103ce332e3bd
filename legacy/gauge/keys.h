#pragma once
// The older gauge's key handler: D (key) acts on the current page and the
// pressed device key (1..10 under the screen, 11 power), changes the
// flight's state and picks the next page. The fields below are the ones
// it keeps between presses that no other record holds; the pages read
// them. The record itself lives in the screen library (keystate.cpp) so
// the pages link without the gauge around them.
#include <cstdint>

namespace legacy {

constexpr int EntrySize = 5;          // four characters and the end
constexpr int EntryMessageSize = 32;
constexpr int EntryDestination = 1, EntryAlternate = 2, EntryWeather = 3;
constexpr int FailureTestRows = 36;

struct KeyState {
    int32_t ReturnPage = 0;
    // The four-character entry of page 54.
    int32_t EntryMode = 0;
    int32_t EntryBackPage = 0;
    int32_t EntryNextPage = 0;
    char Entry[EntrySize] = "____";
    int32_t EntryCursor = 0;
    int32_t EntryCycle = 0;
    char EntryMessage[EntryMessageSize] = {};

    int32_t Resumed = 0;            // the flight was resumed at start-up
    int32_t RouteFlight = 0;        // set up from the simulator's flight plan
    int32_t TypedDestination = 0;   // to a destination typed on page 54
    char DispatchAirport[EntrySize] = {};
    int32_t TimeLimit = 120;        // minutes
    int32_t SavedTimeLimit = 120;
    int32_t TimeLimitSet = 0;       // 0: the limit is still to be taken from the airline
    int32_t SavedEte = 0;
    int32_t HistoryPosted = 0;
    char RequestReason[3] = {};
    int32_t WeatherToggle = 0;      // 0 destination, 1 departure next on page 13
    int32_t WeatherMissing = 0;     // the airport pick found nothing
    int32_t RecordIndex = 0;
    int32_t AuditScroll = 0, AuditLines = 0;
    int32_t ManifestScroll = 0;
    int32_t WindsScroll = 0;
    int32_t ForecastShown = 0;      // page 38 shows the forecast, not the report
    int32_t LegStored = 0;          // a leg waits in leg slot 0
    int32_t NextLegPending = 0;     // the next leg of a multi-stop flight is due
    int32_t PassengerEntry = 0;     // page 57
    int32_t EteRevised = 0;
    int32_t RequestedEte = 0, RequestedChange = 0;   // page 24
    int32_t LoadAnnounced = 0;
    int32_t LoadConfirmed = 0, FuelConfirmed = 0;
    int32_t FlightUpdateSent = 0;
    int32_t ArrivalAccepted = 0;
    int32_t AircraftNotConfigured = 0;
    int32_t LinkFailed = 0, LinkWatchdog = 0;
    int32_t DiversionCount = 0;
    int32_t DiversionAccepted = 0;
    int32_t WeatherDivert = 0;
    int32_t EmergencyFlag = 0;
    int32_t EvacuationStarted = 0;
    int32_t ReturnedForCabin = 0;
    int32_t CrewToggle = 0;         // page 35 key 6 without a running service
    int32_t InterfaceData = 0;      // page 60 shows the interface values
    int32_t AssignedSpot = -1, AssignedSpotKind = -1;
    int32_t PlanningWind = 0;       // knots, page 44
    // Check ride tests: 0 emergency landing, 1 steep turn, 2 stall.
    int32_t TestSelected[3] = {};
    int32_t TestApplied = 0;        // page 47 sent a failure
    // Suspended loading (page 21 key 9).
    int32_t SuspendMarked = 0, SuspendPassengers = 0, SuspendCargo = 0, SuspendStep = 0;
    int32_t LoadSuspended = 0;
    int32_t CareerAtDeparture = -1;
};
extern KeyState Keys;

// Back to the load state.
void ResetKeys();

// The key handler; key 1..11.
void D(int key);
// While the ETE is revised before departure: 1 and the ETE kept when the
// revision began; else 0. The ETE limits start from it.
int RevisionEte(int* ete);
// The airport the next flight departs from ("" until one is known).
const char* DispatchAirport();

// What D uses of the start-up (defined by it): starts or resumes a flight
// and picks the page.
void InitializeOrvo();
// The simulator's local weekday, 1 Monday .. 7 Sunday; 0 unknown.
int GetLocalWeekday();

} // namespace legacy
