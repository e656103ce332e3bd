#pragma once
// The page renderer: RenderPage draws the current page into the screen
// model. The pages are numbered -3..61; 62 and 99 are the message screens
// the monitor draws; any other number draws nothing.

#include <cstdint>

namespace legacy {

// Device revision the start pages show.
constexpr int RevisionMajor = 1;
constexpr int RevisionMinor = 2;
constexpr int RevisionBuild = 0;
constexpr int RevisionBeta = 6;

constexpr int FirstPage = -3;
constexpr int LastPage = 61;
constexpr int MessagePage = 62;
constexpr int MessageAckPage = 99;

// Pages that have their own header title (the directory); null for the
// pages without one and for numbers out of range.
const char* PageTitle(int page);

struct PageState {
    int CurrentPage = 0;
    int DeviceOn = 0;
    // Failure trigger tests: the selected failure table row, whether the
    // key handler has sent it.
    int FailureRow = 0;
    int FailureSent = 0;
};
extern PageState Pages;

// Start-up results the start and setup pages report (set by the start-up
// sequence).
struct StartupResults {
    int ConfigRead = 0;        // LoadCfg found a profile or base file
    int AirlineRead = 0;
    int AirportsRead = 0;
    int FolderAccess = 1;      // TestFolderAccess: 1 or a negative code
    char LogNotice[32] = {};   // the logbook reader's version notice, or empty
    int OpenFlight = 0;        // an open logbook flight exists
    char OpenDeparture[8] = {};  // its departure airport
};
extern StartupResults Startup;

// What the dispatch, loading and ground pages read beside the flight's own
// records: the key handler sets most of it, the loading and the departure
// the rest. Kept between renders; a new flight starts it afresh.
constexpr int EntrySize = 5;          // four characters and the terminator
constexpr int EntryMessageSize = 32;
struct FlightPageState {
    // Offers and the flight chosen (key handler).
    int32_t TimeLimit = 120;          // minutes: the longest flight offered
    int32_t LocalMinutes = 0;         // local minute of the day the offers were built at
    int32_t TypedDestination = 0;     // a flight to a destination typed on the entry page
    int32_t WeatherToggle = 0;        // 1: page 13's weather key names the departure
    int32_t Resumed = 0;              // the flight was resumed at start-up
    int32_t OnBoardLoad = 0;          // a new flight set up with its load already on board
    int32_t WindAdjust = 0;           // knots the planning wind adds to the cruise speed
    char LastShownAirport[8] = {};    // where page 32 last showed the schedule times
    // The four-character entry page.
    int32_t EntryMode = 0;            // 1 destination, 2 alternate, 3 weather station
    char EntryBuffer[EntrySize] = {};
    int32_t EntryCursor = 0;          // 0..3
    char EntryMessage[EntryMessageSize] = {};
    int32_t PaxEntry = 0;             // passengers typed on page 57
    // Checks and loading.
    int32_t OverrideAllowed = 0;      // the open items of the last check may be overridden
    int32_t LoadOverrideUsed = 0;     // once per flight each
    int32_t FlyOverrideUsed = 0;
    int32_t AutoloadStarted = 0;
    int32_t AutoloadFailed = 0;
    int32_t AutoloadHold = 0;         // the monitor's automatic loading waits for a check
    int32_t LoadingComplete = 0;      // page 21 found passengers, payload and fuel ready
    // Departure.
    int32_t WeatherHold = 0;          // 0 none, 1 departure below minimums, else destination
    int32_t UpdateSent = 0;           // the flight was committed
    // Manifest page.
    int32_t ManifestResult = -1;      // the last manifest build; negative none
    int32_t ManifestScroll = 0;       // first item shown
    // Parking: the assigned spot (1 or more) and its name type; -1 none.
    int32_t AssignedSpot = -1;
    int32_t AssignedNameType = 0;
    // Offline mode.
    int32_t NoReports = 0;            // the last weather request found nothing
};
extern FlightPageState FlightPages;
void ResetFlightPages();

void RenderPage();

// 1 when the draw puts the page number in the corner ("%02d", green, row 0
// column 38): the device is on and the screen's page number is 0..61.
int PageNumberShown();

// The pages of the start and setup group (called by RenderPage).
void PageOldLogbook();          // -3
void PagePilotChoice();         // -2
void PageStart();               // -1
void PageConfigError();         // 0
void PageEmpty(int page);       // 2, 3
void PageMapMismatch();         // 4
void PageWrongAircraft();       // 7
void PageWrongAirport();        // 8
void PageNotConfigured();       // 9
void PageFdrLost();             // 33
void PageNoFdr();               // 46
void PageFailureTests();        // 47

// The dispatch pages.
void PageCommitments();         // 6
void PageDispatch();            // 10
void PageOffer();               // 11
void PageNoOffer();             // 12
void PageReview();              // 13
void PageReviseEte();           // 14
void PageTimeConstraint();      // 15
void PageDeregister();          // 16
void PageRemoved();             // 17
void PageResume();              // 32
void PageCharacteristics();     // 39
void PageReviseFlight();        // 53
void PageIcaoEntry();           // 54
void PageSpecifyPax();          // 57
void PageOffline();             // 58

// The loading and ground pages.
void PageReadyToLoad();         // 20
void PageLoading();             // 21
void PageLoadComplete();        // 22
void PageRefueling();           // 31
void PageLoadSuspended();       // 34
void PageManifest();            // 41
void PageLoadConfirm();         // 42
void PageLoadAborted();         // 45
void PagePushback();            // 56
void PageParking();             // 61

} // namespace legacy
