// The page renderer: the frame every page shares and the page directory.
#include "legacy/gauge/screen/renderer.h"

#include "legacy/gauge/screen/screen.h"

namespace legacy {

// Turns the current page number into a drawn page: RenderPage looks the number up in a fixed
// directory and calls the routine found there, which rebuilds the item list in Screen.
// Pages.CurrentPage says which page is wanted, while Screen.PageNumber says which one was last put
// on the list, and the two can differ. While a dispatch message is shown, rendering does nothing,
// so page changes made meanwhile stay invisible until the message step clears Shown and renders
// again.
PageState Pages;
StartupResults Startup;

namespace {

using PageRoutine = void (*)();

// Rows are found by position alone, so leaving one out in the middle shifts each later page by
// one. The directory's size is fixed at 61 + 3 + 1 = 65, so a short table still compiles, with
// null rows at its end.
struct PageEntry {
    const char* title;     // header title; null for pages without a header
    PageRoutine draw;      // null until the page's group is built
};

// Directory routines take no argument, so the two pages that share PageEmpty need a wrapper each
// to pass their number.
void PageTwo() { PageEmpty(2); }
void PageThree() { PageEmpty(3); }

// Pages -3..61 at index page + 3.
const PageEntry Directory[LastPage - FirstPage + 1] = {
    {nullptr, PageOldLogbook},            // -3
    {nullptr, PagePilotChoice},           // -2
    {nullptr, PageStart},                 // -1
    {nullptr, PageConfigError},           // 0
    {nullptr, nullptr},                   // 1: no page
    {nullptr, PageTwo},                   // 2
    {nullptr, PageThree},                 // 3
    {"Notice", PageMapMismatch},          // 4
    {"Statistics", PageStatistics},              // 5
    {"Commitments", PageCommitments},     // 6
    {"Wrong Aircraft", PageWrongAircraft},  // 7
    {"Wrong Airport", PageWrongAirport},  // 8 ("Unknown Airport" without an open flight)
    {"Notice", PageNotConfigured},        // 9
    {"Dispatch Online", PageDispatch},    // 10
    {"Flight Available", PageOffer},      // 11
    {"Flight Unavailable", PageNoOffer},  // 12
    {"Flight Review", PageReview},        // 13
    {"Revise ETE", PageReviseEte},        // 14
    {"Time Constraint", PageTimeConstraint},  // 15
    {"Deregister Airport", PageDeregister},   // 16
    {"Airport Removed", PageRemoved},     // 17
    {"History Summary", PageHistory},         // 18
    {"Flight Record", PageFlightRecord},           // 19
    {"Ready to Load", PageReadyToLoad},   // 20
    {"Load in Progress", PageLoading},    // 21
    {"Load Complete", PageLoadComplete},  // 22
    {"Flight Status", PageStatus},           // 23
    {"Revise ETE", PageReviseEteEnRoute},              // 24
    {"Divert to Alternate", PageDivert},     // 25
    {"Enroute Progress", PageProgress},        // 26
    {"Request Delay", PageRequestDelay},           // 27
    {"Dispatch Request", PageCancelRequest},        // 28
    {"Arrival", PageArrived},                 // 29
    {"Flight Complete", PageFlightComplete},         // 30
    {"Refueling", PageRefueling},         // 31
    {"Resume Flight", PageResume},        // 32
    {nullptr, PageFdrLost},               // 33
    {"Load Suspended", PageLoadSuspended},  // 34
    {"Communications", PageCommunications},          // 35
    {"EMERGENCY", PageEmergencyRequest},               // 36
    {"Wx Request", PageWxRequest},              // 37
    {"Weather", PageWeather},                 // 38
    {nullptr, PageCharacteristics},       // 39
    {"Score Audit", PageScoreAudit},             // 40
    {"Review Manifest", PageManifest},    // 41
    {"Load Confirm", PageLoadConfirm},    // 42
    {"Cloud Layers", PageCloudLayers},            // 43
    {"Winds Aloft", PageWindsAloft},             // 44
    {nullptr, PageLoadAborted},           // 45
    {nullptr, PageNoFdr},                 // 46
    {nullptr, PageFailureTests},          // 47
    {"Emergency", PageEmergency},               // 48
    {nullptr, PageLevelReached},                   // 49
    {"Check Required", PageCheckRequired},          // 50
    {"Check Status", PageCheckStatus},            // 51
    {"Instructions", PageInstructions},            // 52
    {"Revise Flight", PageReviseFlight},  // 53
    {"Set Destination", PageIcaoEntry},   // 54 (titled by its entry mode)
    {"Announcements", PageAnnouncements},           // 55
    {"Pushback", PagePushback},           // 56
    {"Specify PAX", PageSpecifyPax},      // 57
    {"Offline Mode", PageOffline},        // 58
    {"Information", PageInformation},             // 59
    {"Interface Data", PageInterfaceData},          // 60
    {"Parking", PageParking},             // 61
};

// Page -3 gives index 0 and page 61 gives index 64. The message screens 62 and 99 fall outside and
// give null, which callers have to check.
const PageEntry* Entry(int page) {
    if (page < FirstPage || page > LastPage) return nullptr;
    return &Directory[page - FirstPage];
}

} // namespace

const char* PageTitle(int page) {
    const PageEntry* e = Entry(page);
    return e ? e->title : nullptr;
}

// Goes by the number the last ClearScreen left, not by CurrentPage, so a message screen (62 or 99)
// shows no number in the corner.
int PageNumberShown() { return Pages.DeviceOn && Screen.PageNumber >= 0 && Screen.PageNumber <= LastPage; }

void RenderPage() {
    if (!Pages.DeviceOn) {
        // With the device off the list is emptied, and -1 keeps PageNumberShown at 0.
        ClearScreen(-1);
    } else {
        // The dispatch message owns the screen until it is taken down.
        if (Message.Shown) return;
        // A page with no entry or no routine, such as page 1, leaves the previous items on the
        // list; they are simply painted again.
        if (const PageEntry* e = Entry(Pages.CurrentPage); e && e->draw) e->draw();
    }
    Screen.Dirty = 1;
}

} // namespace legacy
