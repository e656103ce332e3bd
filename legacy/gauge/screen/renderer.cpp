// The page renderer: the frame every page shares and the page directory.
#include "legacy/gauge/screen/renderer.h"

#include "legacy/gauge/screen/screen.h"

namespace legacy {

PageState Pages;
StartupResults Startup;

namespace {

using PageRoutine = void (*)();

struct PageEntry {
    const char* title;     // header title; null for pages without a header
    PageRoutine draw;      // null until the page's group is built
};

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
    {"Statistics", nullptr},              // 5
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
    {"History Summary", nullptr},         // 18
    {"Flight Record", nullptr},           // 19
    {"Ready to Load", PageReadyToLoad},   // 20
    {"Load in Progress", PageLoading},    // 21
    {"Load Complete", PageLoadComplete},  // 22
    {"Flight Status", nullptr},           // 23
    {"Revise ETE", nullptr},              // 24
    {"Divert to Alternate", nullptr},     // 25
    {"Enroute Progress", nullptr},        // 26
    {"Request Delay", nullptr},           // 27
    {"Dispatch Request", nullptr},        // 28
    {"Arrival", nullptr},                 // 29
    {"Flight Complete", nullptr},         // 30
    {"Refueling", PageRefueling},         // 31
    {"Resume Flight", PageResume},        // 32
    {nullptr, PageFdrLost},               // 33
    {"Load Suspended", PageLoadSuspended},  // 34
    {"Communications", nullptr},          // 35
    {"EMERGENCY", nullptr},               // 36
    {"Wx Request", nullptr},              // 37
    {"Weather", nullptr},                 // 38
    {nullptr, PageCharacteristics},       // 39
    {"Score Audit", nullptr},             // 40
    {"Review Manifest", PageManifest},    // 41
    {"Load Confirm", PageLoadConfirm},    // 42
    {"Cloud Layers", nullptr},            // 43
    {"Winds Aloft", nullptr},             // 44
    {nullptr, PageLoadAborted},           // 45
    {nullptr, PageNoFdr},                 // 46
    {nullptr, PageFailureTests},          // 47
    {"Emergency", nullptr},               // 48
    {nullptr, nullptr},                   // 49
    {"Check Required", nullptr},          // 50
    {"Check Status", nullptr},            // 51
    {"Instructions", nullptr},            // 52
    {"Revise Flight", PageReviseFlight},  // 53
    {"Set Destination", PageIcaoEntry},   // 54 (titled by its entry mode)
    {"Announcements", nullptr},           // 55
    {"Pushback", PagePushback},           // 56
    {"Specify PAX", PageSpecifyPax},      // 57
    {"Offline Mode", PageOffline},        // 58
    {"Information", nullptr},             // 59
    {"Interface Data", nullptr},          // 60
    {"Parking", PageParking},             // 61
};

const PageEntry* Entry(int page) {
    if (page < FirstPage || page > LastPage) return nullptr;
    return &Directory[page - FirstPage];
}

} // namespace

const char* PageTitle(int page) {
    const PageEntry* e = Entry(page);
    return e ? e->title : nullptr;
}

int PageNumberShown() { return Pages.DeviceOn && Screen.PageNumber >= 0 && Screen.PageNumber <= LastPage; }

void RenderPage() {
    if (!Pages.DeviceOn) {
        ClearScreen(-1);
    } else {
        // The dispatch message owns the screen until it is taken down.
        if (Message.Shown) return;
        if (const PageEntry* e = Entry(Pages.CurrentPage); e && e->draw) e->draw();
    }
    Screen.Dirty = 1;
}

} // namespace legacy
