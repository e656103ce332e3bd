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
    int FolderAccess = 1;      // TestFolderAccess: 1 or a negative code
    char LogNotice[32] = {};   // the logbook reader's version notice, or empty
    int OpenFlight = 0;        // an open logbook flight exists
    char OpenDeparture[8] = {};  // its departure airport
};
extern StartupResults Startup;

// What the loading and ground pages read that neither the key handler's
// record (keys.h) nor the loading and the monitor keep. Kept between
// renders.
struct FlightPageState {
    int32_t OverrideAllowed = 0;      // the open items of the last check may be overridden
    int32_t AutoloadFailed = 0;       // the automatic loading gave up
    int32_t LoadingComplete = 0;      // page 21 found passengers, payload and fuel ready
    char LastShownAirport[8] = {};    // where page 32 last showed the schedule times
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

// The en-route pages.
void PageStatus();        // 23
void PageReviseEteEnRoute();    // 24
void PageDivert();              // 25
void PageProgress();            // 26
void PageRequestDelay();        // 27
void PageCancelRequest();       // 28
void PageCommunications();      // 35
void PageEmergencyRequest();    // 36
void PageEmergency();           // 48
void PageAnnouncements();       // 55
void PageInformation();         // 59
void PageInterfaceData();       // 60

// The weather pages.
void PageWxRequest();           // 37
void PageWeather();             // 38
void PageCloudLayers();         // 43
void PageWindsAloft();          // 44
// The cruise wind the winds page shows for its selected level: the speed
// adjustment (knots, + tailwind) and the level's altitude, speed and
// direction.
struct CruiseWindChoice {
    int32_t Adjust = 0;
    int32_t Altitude = 0;
    int32_t Speed = 0;
    int32_t Direction = 0;
};
extern CruiseWindChoice CruiseWind;

// The arrival, logbook and career pages.
void PageStatistics();          // 5
void PageHistory();             // 18
void PageFlightRecord();        // 19
void PageArrived();             // 29
void PageFlightComplete();      // 30
void PageScoreAudit();          // 40
void PageLevelReached();        // 49
void PageCheckRequired();       // 50
void PageCheckStatus();         // 51
void PageInstructions();        // 52
// The next leg's passengers, drawn once when the flight is accepted at the
// gate (the flight and leg it was drawn for beside it).
struct NextLegDraw {
    int32_t Passengers = 0;
    int32_t Flight = 0;
    int32_t Leg = -1;
};
extern NextLegDraw NextLegLoad;
// Half the flight's passengers less a random share of that half, when the
// flight has a next leg; otherwise the last draw stays.
void DrawNextLegPassengers();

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
