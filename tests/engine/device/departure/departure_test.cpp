// The pages from the gate to the departure: the Preflight Menu's
// commitment note, the offers, the commit on Load Confirm, the fuel
// tolerance of Load Progress and the holds and out speed of Load Complete.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <cstring>
#include <string>

#include "departure_stand_ins.h"
#include "engine/device/device_env.h"
#include "engine/device/actions.h"
#include "engine/device/departure.h"
#include "engine/device/pages.h"
#include "engine/groundops/loadmap.h"
#include "engine/simlink/vars.h"
#include "engine/state/emergency.h"
#include "engine/simlink/module_lvar.h"
#include "engine/groundops/loading.h"
#include "engine/monitor/crew.h"
#include "engine/monitor/monitor.h"
#include "engine/monitor/steps.h"
#include "engine/state/departure.h"
#include "engine/state/dispatch.h"
#include "engine/state/loadmap.h"
#include "engine/state/flightrecord.h"
#include "engine/state/monitor.h"
#include "engine/state/planning.h"
#include "engine/state/ramp.h"
#include "engine/state/stagedload.h"
#include "engine/state/aircraft.h"
#include "engine/state/airline.h"
#include "engine/state/airports.h"
#include "engine/state/interface.h"
#include "engine/state/timeinfo.h"
#include "engine/state/persistence.h"
#include "engine/state/reports.h"
#include "engine/device/fkeys.h"
#include "engine/state/device.h"
#include "engine/state/planning.h"
#include "engine/state/weather.h"
#include "engine/core/timeutil.h"
#include "engine/state/notices.h"
#include "engine/state/profile.h"
#include "engine/core/units.h"
#include "engine/state/options.h"
#include "engine/state/weatherpages.h"
#include "engine/state/airportselect.h"

namespace {

// Puts the engine's global state into a known situation at the gate before a test, which then
// changes the globals it cares about. Those globals outlive the test object, so a value that no
// SetUp resets would carry over into the next test; that is why several tests put options, tables
// and aircraft data back at their end.
class DepartureTest : public DeviceEnv {
protected:
    // The base set-up runs first so that the values below win over whatever it leaves.
    // EveryReaderOfTheServicesCountsSeesThem also calls this by hand for each of its runs, so it
    // has to stay repeatable within one test.
    void SetUp() override {
        DeviceEnv::SetUp();
        ResetDeparturePages();
        ResetBoarding();
        // An empty call record, with BuildManifest answering 0 until a test sets another result.
        Answers = DepartureAnswers{};
        // Four records are enough for the tests here, which raise Count to 3 at most and set just
        // the Status of the records they use.
        std::memset(&Logbook.Records[0], 0, sizeof Logbook.Records[0] * 4);
        Logbook.Count = 0;
        std::memset(&Plan, 0, sizeof Plan);
        std::memset(&Manifest.LineCount, 0, sizeof Manifest.LineCount);
        std::memset(&ReadyChecks, 0, sizeof ReadyChecks);
        std::memset(&InterfaceState.Ground, 0, sizeof InterfaceState.Ground);
        Monitor.GroundServicePresent = 0;
        Monitor.GroundServiceName[0] = '\0';
        Monitor.FlightCommitted = 0;
        Monitor.LoaderActive = 0;
        Monitor.FerryFlight = 0;
        // At this density FuelGallons can be read as pounds, which lets the fuel tests write
        // weights straight into it.
        Monitor.FuelWeight10 = 10;   // one pound a gallon
        Monitor.FuelGallons = 0;
        StagedLoad.PaxBoarded = 0;
        LinkInputs.Stage = LinkInputs.ActualStage = 0;
        LinkInputs.GroundSpeed = 0;
        Pages.DeviceOn = 1;
        // The readiness checks count as bypassed: loading here, departure on page 22.
        ReadyChecks.ReadyCheckBypass = 1;
        std::strcpy(CurrentAirport.Icao, "KSEA");
        std::strcpy(CurrentFlight.Departure, "KSEA");
        std::strcpy(CurrentFlight.Destination, "KPDX");
        OpenFlight.Logno = 42;
        // Stays at -1 except in CommitWritesAGroupManifestBuiltAtAccept, which sets 2 to have a
        // group manifest waiting.
        Monitor.ManifestGroup = -1;
    }

    // Selects the page and renders it once. What a page does while rendering, such as setting
    // LoadReady, committing by itself or moving on to another page, has therefore already happened
    // when Show returns.
    void Show(int page) {
        SetPage(page);
        RenderPage();
    }

    // Reads the action code bound at offset 5 + n of the key map, so R(6) is lsk[11]. The tests
    // expect 0 there when the page offers nothing on that key.
    static int R(int n) { return Pages.LskActionMap.lsk[5 + n]; }

    // Compares the whole recorded string, arguments included: "WriteManifest KPDX 0" does not
    // match a call for another destination or leg.
    bool Called(const std::string& call) const {
        return std::find(Answers.calls.begin(), Answers.calls.end(), call) != Answers.calls.end();
    }
};

// A commitment counts as open when its Status is 0 and it lies within Count. Records with status
// 0, 1, 0 therefore give a note of 2, and the wording changes from singular to plural with the
// number.
TEST_F(DepartureTest, PreflightMenuNotesOpenCommitments) {
    Show(10);
    EXPECT_EQ(Row(11), "");
    EXPECT_FALSE(Shows("REVIEW OTHER>"));
    EXPECT_EQ(R(6), 0);

    Logbook.Count = 1;
    Logbook.Records[0].Status = 0;
    Show(10);
    EXPECT_EQ(Row(11), "(Note: 1 other commitment)");
    EXPECT_TRUE(Shows("REVIEW OTHER>"));
    EXPECT_EQ(R(6), 7);
    D(7);
    EXPECT_EQ(Pages.PageId, 6);

    Logbook.Count = 3;
    Logbook.Records[1].Status = 1;
    Logbook.Records[2].Status = 0;
    Show(10);
    EXPECT_EQ(Row(11), "(Note: 2 other commitments)");
}

// The same codes that lead to pages 15 and 6 in airline mode must not do so here. An open
// commitment is present for the second half, so a missing record cannot be the reason that page 6
// stays away.
TEST_F(DepartureTest, PreflightMenuKeysGoToTheMissionListOutsideAirlineMode) {
    Pages.AirlineMode = 0;
    DeparturePages.FlightTimeLimit = 0;
    Show(10);
    D(3);
    EXPECT_NE(Pages.PageId, 15);
    EXPECT_EQ(DeparturePages.FlightTimeLimit, 0) << "<LIMIT does nothing of its own";
    Logbook.Count = 1;
    Logbook.Records[0].Status = 0;
    Show(10);
    D(7);
    EXPECT_NE(Pages.PageId, 6);
    // SetUp above does not set AirlineMode, so it is put back by hand.
    Pages.AirlineMode = 1;
}

// The popup code may be 2 or 3, hence a range instead of one expected value; the delay of 0 is
// what makes the notice appear at once.
TEST_F(DepartureTest, HistoryNoticePopsUpAtOnceForTwoOrThreeSeconds) {
    Pages.AirlineMode = 1;
    DeparturePages.HistoryNoticeShown = 0;
    Show(10);
    D(2);
    EXPECT_EQ(PopupMessage.delay, 0);
    EXPECT_GE(PopupMessage.popupCode, 2);
    EXPECT_LE(PopupMessage.popupCode, 3);
    EXPECT_STREQ(PopupMessage.line2, "Downloading History");
}

// The offers may be kept when the last search was made at this airport and enough airports are
// loaded. SearchClock carries the marker 777: a new search would set it afresh, so finding it
// unchanged, with both legs still in the table, shows that the old offers were used.
TEST_F(DepartureTest, FlightAtTheLastSearchAirportWithFiveAirportsLoadedKeepsTheOffers) {
    Pages.AirlineMode = 1;
    std::strcpy(DeparturePages.LastSearchIcao, CurrentAirport.Icao);
    AirportTable.Count = 5;
    // The departure under the aircraft, four more loaded but well away from it.
    for (int i = 0; i < 5; ++i) {
        std::strcpy(AirportTable.Icao[i], i == 0 ? "KSEA" : "KBFI");
        // Each entry lies one degree of latitude, about 60 nautical miles, beyond the one before.
        // Only entry 0 is at the aircraft's own position.
        AirportTable.Lat[i] = Monitor.AircraftLatitude + i;
        AirportTable.Lon[i] = Monitor.AircraftLongitude;
    }
    CurrentAirport.NearbyCount = 0;
    LegTable.Count = 2;
    DeparturePages.SearchClock = 777;
    Show(10);
    D(1);
    EXPECT_EQ(DeparturePages.SearchClock, 777) << "no new search";
    EXPECT_EQ(LegTable.Count, 2);
    EXPECT_EQ(Pages.PageId, 11);
}

TEST_F(DepartureTest, OfflineMenuSpecialRequestReturnsToIt) {
    // Begins with a different return page, so the 58 checked below can only have been stored by
    // the request made from this menu.
    Reports.RequestReturnPage = 35;
    Show(58);
    D(6);
    EXPECT_EQ(Pages.PageId, 63);
    EXPECT_EQ(Reports.RequestReturnPage, 58);
}

TEST_F(DepartureTest, DispOnTheOfflineMenuShowsTheTouchdownZoneReadout) {
    Monitor.OnGround = 1;
    // With no runway in the table there is no touchdown zone to find, which gives the readout a
    // fixed text to compare.
    RunwayTable.Highest = -1;
    Show(58);
    // Searching backwards from position 0 can only match at the start of the row, so this is a
    // prefix check that leaves the speed itself open.
    EXPECT_EQ(Row(12).rfind("Ground speed: ", 0), 0u) << Row(12);
    SKD();
    RenderPage();
    EXPECT_EQ(Row(12), "No TDZ Detected.");
}

// With an unpressurised aircraft, passengers aboard and the option on, distance decides: 150
// brings the note and 100 does not. The distance is changed in LegTable and CurrentFlight together
// so that the offers and the flight page describe the same flight.
TEST_F(DepartureTest, OffersAndTheFlightPageNotePersonalOxygenOnLongUnpressurisedFlights) {
    LegTable.Count = 1;
    DeparturePages.LegIndex = 0;
    std::strcpy(LegTable.Alternate[0], "KBFI");
    LegTable.Distance[0] = 150;
    CurrentFlight.Passengers = 4;
    CurrentFlight.Distance = 150;
    OpenFlight.PAX = 4;
    Plane.PlanePressurized = 0;
    AirlineHasRoutes = 1;
    Options.EnablePersonalOxygen = 1;
    for (int page : {11, 13}) {
        Pages.SubPageIndex = 0;
        Show(page);
        EXPECT_EQ(Row(11).find("Personal Oxygen Available") != std::string::npos, true) << page << " " << Row(11);
    }
    LegTable.Distance[0] = CurrentFlight.Distance = 100;
    for (int page : {11, 13}) {
        Pages.SubPageIndex = 0;
        Show(page);
        EXPECT_EQ(Row(11).find("Personal Oxygen Available"), std::string::npos) << page;
    }
    AirlineHasRoutes = 0;
    Options.EnablePersonalOxygen = 0;
}

// Both renders use the same offer and the same ground service state. ModelIsToken is the one value
// that changes between them, so the note can only disappear because of it.
TEST_F(DepartureTest, AStandInModelGetsNoDeboardingNote) {
    LegTable.Count = 1;
    DeparturePages.LegIndex = 0;
    std::strcpy(LegTable.Alternate[0], "KBFI");
    CurrentFlight.Passengers = 4;
    Monitor.GroundServicePresent = 1;
    std::strcpy(Monitor.GroundServiceName, "GSX");
    InterfaceState.Ground.DEBOARDING = 0;
    Show(11);
    EXPECT_NE(Row(11).find("Deboarding Unavailable"), std::string::npos) << Row(11);
    AirportSelect.ModelIsToken = 1;
    Show(11);
    EXPECT_EQ(Row(11).find("Deboarding"), std::string::npos) << Row(11);
    AirportSelect.ModelIsToken = 0;
}

// With no cruise speed in the plan, the page takes the aircraft's own and adds the adjustment: 400
// + 30 = 430. The expected text comes from DisplaySpeed with the profile's setting, so the test
// does not depend on the unit the profile selects.
TEST_F(DepartureTest, FlightPageSpeedWithoutAPlanAddsTheWindsAloftAdjustment) {
    FlightPlan.CruiseSpeed = 0;
    Aircraft.CruiseSpeed = 400;
    WeatherPages.WindAdjust = 30;
    char expected[32];
    DisplaySpeed(430, Profile.Speed, 0, expected, 7);
    // Show is not used because the sub page is chosen between selecting the page and rendering it.
    SetPage(13);
    Pages.SubPageIndex = 1;
    RenderPage();
    EXPECT_NE(Row(4).find(expected), std::string::npos) << Row(4);
    WeatherPages.WindAdjust = 0;
}

// The release type follows BookedValues.Stored. With 1 stored, the record must hold "WriteRelease
// 1 20" or "WriteRelease 1 21"; either caller is accepted because only the type matters here.
TEST_F(DepartureTest, ABookedPlanMakesTheLoadingReleasePreliminary) {
    for (int stored : {0, 1}) {
        Answers = DepartureAnswers{};
        BookedValues.Stored = stored;
        ReadyChecks.ReadyCheckBypass = 0;
        Show(13);
        D(2);
        const std::string want = "WriteRelease " + std::to_string(stored) + " ";
        const bool found = Called(want + "20") || Called(want + "21");
        EXPECT_TRUE(found) << stored << " page " << Pages.PageId;
    }
    BookedValues.Stored = 0;
}

// The colour of the first visible item on a row holding the text.
int ColourOf(int row, const char* text) {
    for (int i = 0; i < DisplayList.count; ++i) {
        const DisplayItem& it = DisplayList.items[i];
        if (it.row == row && it.colour != ColourHidden && std::strstr(it.text, text)) return it.colour;
    }
    // Nothing visible matched. A failing comparison then prints -99, which tells a missing text
    // from a wrong colour.
    return -99;
}

// The text shows in all three cases and only its colour differs. Refueling holds the commit when
// other ground services are honoured and boarding during refueling is not allowed, which is the
// last case alone.
TEST_F(DepartureTest, RefuelingEnrouteTurnsYellowOnlyWhenItHoldsTheCommit) {
    Monitor.GroundServicePresent = 1;
    std::strcpy(Monitor.GroundServiceName, "GSX");
    InterfaceState.Ground.REFUELING = 4;
    struct Case {
        int honour, allow, colour;
    } cases[] = {{0, 0, ColourWhite}, {1, 1, ColourWhite}, {1, 0, ColourYellow}};
    for (const Case& c : cases) {
        Options.HonorOtherGroundServices = c.honour;
        Options.AllowBoardingWhileRefueling = c.allow;
        Show(42);
        EXPECT_EQ(ColourOf(7, "Refueling Enroute"), c.colour) << c.honour << c.allow;
    }
    Options.HonorOtherGroundServices = Options.AllowBoardingWhileRefueling = 0;
}

// The option is off throughout, so the aircraft's own switch decides: 1 suppresses the call and 0
// lets it through.
TEST_F(DepartureTest, LoadCompleteAboardCallFollowsTheAircraftsPreflightSwitchToo) {
    Plane.PlaneAttendants = 2;
    Plan.PaxCount = 10;
    Options.DisableFaPreflight = 0;
    struct Case {
        int aircraft;
        bool call;
    } cases[] = {{1, false}, {0, true}};
    for (const Case& c : cases) {
        // The done flag and the queue are cleared on each pass, so neither case can be decided by
        // what the previous one left behind.
        DeparturePages.AboardCallDone = 0;
        VoiceQueue.Count = 0;
        AcConfig.Disable_FA_Preflight = c.aircraft;
        Show(22);
        bool queued = false;
        for (int i = 0; i < VoiceQueue.Count; ++i)
            if (std::strcmp(VoiceQueue.Entries[i].Clip, "ABOARD") == 0) queued = true;
        EXPECT_EQ(queued, c.call) << c.aircraft;
    }
    AcConfig.Disable_FA_Preflight = 0;
}

// At 23:50 no departure is left for the day, so the page has to go round to the schedule's first
// flight. Mind the two time formats: SearchClock counts minutes, 23 * 60 + 50 = 1430 shown as
// 2350L, while a DepartureTime of 600 shows as 6:00L and not as 10:00.
TEST_F(DepartureTest, FlightUnavailableNamesTheFirstFlightOfTheNextDay) {
    Schedule.Count = 1;
    ScheduleEntry& e = Schedule.Entries[0];
    std::memset(&e, 0, sizeof e);
    e.FlightNumber = 101;
    std::strcpy(e.From, "KSEA");
    std::strcpy(e.To, "KPDX");
    e.DepartureTime = 600;
    DeparturePages.SearchClock = 23 * 60 + 50;
    Show(12);
    EXPECT_EQ(Row(3), "at current time 2350L");
    EXPECT_EQ(Row(5), "Next flt: 101->KPDX @ 6:00L");
    Schedule.Count = 0;
}

// Accepting leads to page 13 whether or not the manifest could be built. With a result of 0 the
// manifest and the release are both written; with -1 neither is, and the log carries the failure.
TEST_F(DepartureTest, AcceptWritesTheManifestAndReleaseOrLogsTheFailedBuild) {
    LegTable.Count = 1;
    LegTable.FlightNumber[0] = 101;
    std::strcpy(LegTable.Departure[0], "KSEA");
    std::strcpy(LegTable.Destination[0], "KPDX");
    std::strcpy(LegTable.Alternate[0], "KSEA");
    DeparturePages.LegIndex = 0;
    Show(11);
    ASSERT_EQ(R(6), 3);
    D(3);
    EXPECT_EQ(Pages.PageId, 13);
    EXPECT_TRUE(Called("WriteManifest KPDX 0"));
    EXPECT_TRUE(Called("WriteRelease 0 11"));
    EXPECT_EQ(DeparturePages.ManifestUpdated, 1);

    // The earlier calls must go, or the two EXPECT_FALSE checks would find them. This has to come
    // before the -1, since replacing the whole struct also resets buildManifest.
    Answers = DepartureAnswers{};
    Answers.buildManifest = -1;
    DeparturePages.ManifestUpdated = 0;
    Show(11);
    D(3);
    EXPECT_EQ(Pages.PageId, 13);
    EXPECT_FALSE(Called("WriteManifest KPDX 0"));
    EXPECT_FALSE(Called("WriteRelease 0 11"));
    EXPECT_NE(LogText().find("Manifest not created nor written - 1"), std::string::npos);
}

// One action has to carry the whole commit: the log entries, the release, the popup, the committed
// flag, both stage values and the move to page 20. The two manifest lines set first make the
// commit find a manifest already in place.
TEST_F(DepartureTest, CommitStartsTheFlightAndOpensReadyToLoad) {
    Manifest.LineCount[0] = 2;
    DeviceShell.PreviousPage = 13;
    Show(42);
    ASSERT_EQ(R(6), 1);
    // The number in this text is the Logno given in SetUp; that it equals the page number is a
    // coincidence.
    EXPECT_TRUE(Shows("COMMIT Flight 42 to KPDX"));
    D(1);
    const std::string log = LogText();
    EXPECT_NE(log.find("AC42"), std::string::npos);
    EXPECT_NE(log.find("Manifest appears to be in place with 2 items."), std::string::npos);
    EXPECT_TRUE(Called("WriteRelease 0 Starting from VEXU"));
    EXPECT_STREQ(PopupMessage.line1, "Flight Update Transmitted");
    EXPECT_EQ(Monitor.FlightCommitted, 1);
    EXPECT_EQ(LinkInputs.Stage, 1);
    EXPECT_EQ(LinkInputs.ActualStage, 1);
    EXPECT_EQ(Pages.PageId, 20);
}

// Loading started with no flight type chosen: the map choice sets the type
// and its result is kept apart from it.
TEST_F(DepartureTest, LoadingStartKeepsTheFlightTypeTheMapChoiceSets) {
    FlightType = 0;
    // Kept so that the aircraft's own configuration can be put back at the end.
    const int config = AcConfig.Config;
    AcConfig.Config = 2;   // a passenger aircraft
    MapLookup.LoadPlanLocked = 0;
    // Begins at 0, so the -1 expected below must come from the lookup made when the loading
    // starts.
    SimAircraft.LoadMapResult = 0;
    Show(20);
    D(1);
    // The type must survive the failed lookup. If the two shared one variable, the -1 would
    // replace the passenger type just chosen.
    EXPECT_EQ(FlightType, FLIGHT_TYPE_PAX);
    EXPECT_EQ(SimAircraft.LoadMapResult, -1);   // no map file here
    AcConfig.Config = config;
    FlightType = 0;
}

// A single Show runs through two pages: Load Confirm commits while rendering, Ready to Load then
// goes on by itself, and the device ends on page 21. The state used is 4, requested; the tests
// with passengers already counted use 5.
TEST_F(DepartureTest, RequestedGroundServiceBoardingCommitsWithoutAKey) {
    Options.HonorOtherGroundServices = 1;
    Monitor.GroundServicePresent = 1;
    std::strcpy(Monitor.GroundServiceName, "GSX");
    InterfaceState.Ground.BOARDING = 4;
    Plan.PaxCount = 100;
    Manifest.LineCount[0] = 1;
    Show(42);
    EXPECT_NE(LogText().find("Auto-committing F42-P1"), std::string::npos);
    EXPECT_EQ(DeparturePages.GroundServiceAutoCommit, 1);
    EXPECT_EQ(Monitor.FlightCommitted, 1);
    // Ready to Load then proceeds by itself to Load Progress.
    EXPECT_NE(LogText().find("Auto-committing F20"), std::string::npos);
    EXPECT_EQ(Pages.PageId, 21);
}

TEST_F(DepartureTest, FuelWithinTwoPercentAndOnePoundReadsReady) {
    Plan.PlannedFuel = 10000;   // under-fill tolerance 10000 / 100 * 2 + 1 = 201
    DeparturePages.AutoLoad = 1;
    // Leaves exactly 201 pounds to load. The shortfall has to be smaller than the tolerance, so
    // 201 is still not ready while the 200 tried next is.
    Monitor.FuelGallons = 10000 - 201;
    Show(21);
    EXPECT_EQ(LoadState.FuelToLoad, 201);
    EXPECT_EQ(Row(7).find("Fuel Loaded"), std::string::npos) << Row(7);
    EXPECT_EQ(DeparturePages.LoadReady, 0);

    Monitor.FuelGallons = 10000 - 200;
    Show(21);
    EXPECT_NE(Row(7).find("Fuel Loaded"), std::string::npos) << Row(7);
    EXPECT_EQ(DeparturePages.LoadReady, 1);
}

// Only Load Progress waits for the ground service's cargo; Reconciliation
// compares the manifest with the aircraft as it stands.
TEST_F(DepartureTest, ReconciliationDoesNotWaitForTheGroundServicesCargo) {
    Options.HonorOtherGroundServices = 1;
    InterfaceState.Ground.BOARDING = 5;
    // Half the cargo is in, which holds Load Progress as long as the service is honoured and its
    // boarding is in state 5.
    DeparturePages.CargoBoardedPercent = 50;
    Show(21);
    EXPECT_EQ(DeparturePages.LoadReady, 0);
    // Rendered on unchanged state, so LoadReady can only go from 0 to 1 because this page judges
    // it differently.
    Show(64);
    EXPECT_EQ(DeparturePages.LoadReady, 1);
    EXPECT_NE(Row(9).find("Aircraft and Manifest Agree"), std::string::npos) << Row(9);
    Options.HonorOtherGroundServices = 0;
}

// The hold check can set the same code again while the weather stays bad. The approval therefore
// has to be remembered apart from HoldCode, or the next render would bring the hold back.
TEST_F(DepartureTest, AnApprovedReleaseOutlastsTheNextHoldCheck) {
    ReadyChecks.ReadyCheckBypass = 2;
    DeparturePages.HoldCode = 4;
    Show(22);
    D(3);
    // Carries out the reply's action directly instead of letting the delay run.
    CarryOutReply(DelayedReply.action);   // "WEATHER RELEASE APPROVED"
    DeparturePages.HoldCode = 4;          // the weather is still below minimums
    Show(22);
    EXPECT_FALSE(Shows("WEATHER HOLD"));
    EXPECT_TRUE(Shows("CLEARED FOR DEPARTURE"));
}

// Code 15 still shows the RELEASE> text, but grey and without action 3 on its key. Code 2 serves
// as the contrast: it binds the action, which is withdrawn again once the request has been sent so
// that it is not offered twice.
TEST_F(DepartureTest, VolcanicAshHoldOffersNoRelease) {
    ReadyChecks.ReadyCheckBypass = 2;
    DeparturePages.HoldCode = 15;
    Show(22);
    EXPECT_TRUE(Shows("WEATHER HOLD"));
    EXPECT_TRUE(Shows("Volcanic Ash Reported"));
    EXPECT_TRUE(Shows("Per company policy, no release can"));
    // Each item with exactly this text sets the flag anew, so the last one in the list decides.
    bool grey = false;
    for (int i = 0; i < DisplayList.count; ++i)
        if (std::string(DisplayList.items[i].text) == "RELEASE>") grey = DisplayList.items[i].colour == ColourGrey;
    EXPECT_TRUE(grey);
    EXPECT_NE(R(6), 3);

    DeparturePages.HoldCode = 2;
    Show(22);
    EXPECT_TRUE(Shows("Turbulence Reported"));
    EXPECT_EQ(R(6), 3);
    D(3);
    EXPECT_EQ(DeparturePages.ReleaseRequestSent, 1);
    EXPECT_TRUE(Shows("Release Request sent"));
    EXPECT_NE(R(6), 3);
}

// The wind of a hold is the larger of the snapshot and the hold airport's
// latest report: the departure's for a ground hold, the destination's for a
// ground stop.
TEST_F(DepartureTest, WindHoldShowsTheLargerOfSnapshotAndReport) {
    ReadyChecks.ReadyCheckBypass = 2;
    OpenFlight.SnapWind = 0;
    AirportWeather.Valid = 1;
    AirportWeather.WindSpeed = 52;
    DestinationWeather.WindSpeed = 61;
    // A positive code is a ground hold and uses the departure's report: the larger of 0 and 52 is
    // 52.
    DeparturePages.HoldCode = 12;
    Show(22);
    EXPECT_TRUE(Shows("Storm force winds (52 KTs) reported"));
    // The same code made negative is a ground stop and uses the destination's report, so 61 is
    // shown, until the snapshot of 70 set below exceeds it.
    DeparturePages.HoldCode = -12;
    Show(22);
    EXPECT_TRUE(Shows("Storm force winds (61 KTs) reported"));
    OpenFlight.SnapWind = 70;
    Show(22);
    EXPECT_TRUE(Shows("Storm force winds (70 KTs) reported"));
    ResetWeatherState();
}

// The ground speed has to be above VelocityToGoOut, not merely equal to it: with a limit of 1, a
// speed of 1 stays on page 22 and 2 starts the flight.
TEST_F(DepartureTest, RollingWhileClearedStartsTheFlight) {
    ReadyChecks.ReadyCheckBypass = 2;
    Options.VelocityToGoOut = 1;
    LinkInputs.GroundSpeed = 1;
    Show(22);
    EXPECT_TRUE(Shows("CLEARED FOR DEPARTURE"));
    EXPECT_EQ(Pages.PageId, 22);
    EXPECT_EQ(LogText().find("Transit(5)"), std::string::npos);

    LinkInputs.GroundSpeed = 2;
    Show(22);
    EXPECT_NE(LogText().find("Transit(5)"), std::string::npos);
    EXPECT_EQ(Pages.PageId, 23);
}

// The clearance the page shows is the one the crew hears: three slow-block
// runs later the first officer calls it.
TEST_F(DepartureTest, TheClearanceShownOnLoadCompleteReachesTheFirstOfficer) {
    ReadyChecks.ReadyCheckBypass = 2;
    Icing.DepartureCleared = 0;
    Show(22);
    ASSERT_TRUE(Shows("CLEARED FOR DEPARTURE"));
    Pages.AirlineMode = 1;
    Plane.PlaneCopilot = 1;
    // The run counter and the callout's own flag both start from zero. Otherwise runs made by an
    // earlier test could bring the call forward, or a call already marked as made could suppress
    // it.
    Crew.ClrDepRuns = 0;
    Callouts.Fo[FO_CLRDEP] = 0;
    VoiceQueue = VoiceQueueState{};
    VoiceQueue.Qmax = VoiceQueueAdmit;
    VoiceQueue.NowPlaying = -1;
    auto queued = [] {
        for (int i = 0; i < VoiceQueue.Count; ++i)
            if (std::strcmp(VoiceQueue.Entries[i].Clip, "CLRDEP") == 0) return true;
        return false;
    };
    FirstOfficerSlowSteps();
    FirstOfficerSlowSteps();
    EXPECT_FALSE(queued());
    FirstOfficerSlowSteps();
    EXPECT_TRUE(queued());
    // Once a flight: not again after the block-out's reset, and the
    // clearance goes with the flight's callout flags.
    VoiceQueue.Count = 0;
    // The reset must leave both the clearance and the callout's flag alone. Four runs are one more
    // than the call needed the first time, enough to show a repeat if the flag had been lost.
    FDR_Init();
    for (int i = 0; i < 4; ++i) FirstOfficerSlowSteps();
    EXPECT_FALSE(queued());
    EXPECT_EQ(Icing.DepartureCleared, 1);
    ResetCalloutFlags();
    EXPECT_EQ(Icing.DepartureCleared, 0);
    Icing.DepartureCleared = 0;
    Plane.PlaneCopilot = 0;
    VoiceQueue = VoiceQueueState{};
}

// The wind speed is worked into the text for code 7. The same buffer is used again for code 16,
// which has no text, so the empty result shows that the old sentence was overwritten and not left
// standing.
TEST_F(DepartureTest, HoldReasonTexts) {
    char text[64];
    HoldReasonText(7, 35, text, sizeof text);
    EXPECT_STREQ(text, "Winds (35 KTs) too strong");
    HoldReasonText(16, 0, text, sizeof text);
    EXPECT_STREQ(text, "");
    EXPECT_FALSE(HoldReleasePossible(15));
    EXPECT_TRUE(HoldReleasePossible(14));
}

// Whether a fetch took place is read from CurrentMetar: a fresh report must come through
// unchanged, while a stale one must be replaced by something else, whatever that is.
TEST_F(DepartureTest, WeatherAheadFetchesOnlyAStaleReport) {
    Monitor.AircraftLatitude = 47.0;
    Monitor.AircraftLongitude = -122.0;
    AirportTable.Count = 1;
    std::strcpy(AirportTable.Icao[0], "KPDX");
    AirportTable.Lat[0] = 47.5;   // 30 nm ahead
    AirportTable.Lon[0] = -122.0;
    const char* report = "KPDX 031400Z 00000KT 10SM CLR 20/10 A3000";
    int year = 0, day = 0, hour = 0, minute = 0;
    GetZuluTime(&year, &day, &hour, &minute);
    Times.WeatherFetchSource = -1;
    // Stamped with the present Zulu time, which makes the report's age practically nothing for the
    // first half.
    Times.WeatherFetch = ZuluStamp{};
    Times.WeatherFetch.Year = year;
    Times.WeatherFetch.Day = day;
    Times.WeatherFetch.Hour = hour;
    Times.WeatherFetch.Minute = minute;
    std::strcpy(Weather.CurrentMetar, report);
    Show(58);
    D(3);
    EXPECT_EQ(Pages.PageId, 38);
    EXPECT_STREQ(Weather.CurrentMetar, report);   // fresh: shown as it is

    // An hour old: fetched again.
    Times.WeatherFetch.Hour = hour > 0 ? hour - 1 : 23;
    // In the first hour of the Zulu day, the hour before belongs to the previous day: 00:20 on day
    // 12 becomes 23:20 on day 11. Without this step the stamp would lie almost a day ahead.
    if (hour == 0) Times.WeatherFetch.Day = day - 1;
    Show(58);
    D(3);
    EXPECT_EQ(Pages.PageId, 38);
    EXPECT_STRNE(Weather.CurrentMetar, report);
    AirportTable.Count = 0;
}

// A manifest from the accept step is still waiting as group 2, although LineCount is 0. The commit
// has to write that one and must not call BuildManifest again.
TEST_F(DepartureTest, CommitWritesAGroupManifestBuiltAtAccept) {
    Monitor.ManifestGroup = 2;
    Manifest.LineCount[0] = 0;
    Show(42);
    ASSERT_EQ(R(6), 1);
    D(1);
    EXPECT_NE(LogText().find("Manifest written - 2.5"), std::string::npos);
    EXPECT_TRUE(Called("WriteManifest KPDX 0"));
    EXPECT_FALSE(Called("BuildManifest"));
    EXPECT_EQ(Pages.PageId, 20);
}

// The crew acts on the exits when the option, the airline's setting and a copilot all allow it.
// The second half turns off just the airline's setting, which changes the row into a request to
// the captain.
TEST_F(DepartureTest, CrewClosesTheExitsOnceLoaded) {
    Options.CrewOperatesDoors = 1;
    Airline.CrewDoExits = 1;
    Plane.PlaneCopilot = 1;
    Exits.ORVO_PaxExitControllable = 1;
    Exits.ORVO_CargoExitControllable = 1;
    Exits.TheCommandForExits = -1;
    Getters.ORVO_PaxExitOpen = 1;   // an exit still open: no plain PROCEED
    // All planned fuel is aboard, so the open exit is what is left to deal with.
    Plan.PlannedFuel = 100;
    Monitor.FuelGallons = 100;
    Show(21);
    EXPECT_EQ(Row(9), "Exit(s) Closing");
    EXPECT_NE(LogText().find("Closing Passenger Cargo Other exits."), std::string::npos);
    EXPECT_EQ(DeparturePages.CrewClosedExits, 1);

    // Without the crew on the doors the captain is asked to close them.
    DeparturePages.CrewClosedExits = 0;
    // Back to no command, like the cleared flag above, so the second render starts from the same
    // point as the first.
    Exits.TheCommandForExits = -1;
    Airline.CrewDoExits = 0;
    Getters.ORVO_PaxExitOpen = 1;
    Show(21);
    EXPECT_EQ(Row(9), "Close Exit(s) to Proceed");
    EXPECT_EQ(DeparturePages.CrewClosedExits, 0);
}

// LastRowMinute goes from -1 to 0 and not to the 5 in DeadReckoningMinutes, so the track begins at
// its start. The countdown is armed only when none is running and the call has not been made: a 3
// must not jump back to 5, and a finished 0 must stay 0.
TEST_F(DepartureTest, LoadCompleteStartsTheTrackAndArmsTheExitsInopCall) {
    ReadyChecks.ReadyCheckBypass = 2;
    Monitor.DeadReckoningMinutes = 5;
    TrackLog.LastRowMinute = -1;
    LinkInputs.Inop.EXITS_INOP = 1;
    Plane.PlaneCopilot = 1;
    Show(22);
    EXPECT_EQ(TrackLog.LastRowMinute, 0);
    EXPECT_EQ(DeparturePages.ExitsInopCountdown, 5);

    // Counting down, or already said: not armed again.
    DeparturePages.ExitsInopCountdown = 3;
    Show(22);
    EXPECT_EQ(DeparturePages.ExitsInopCountdown, 3);
    DeparturePages.ExitsInopCountdown = 0;
    DeparturePages.ExitsInopCallDone = 1;
    Show(22);
    EXPECT_EQ(DeparturePages.ExitsInopCountdown, 0);
    LinkInputs.Inop.EXITS_INOP = 0;
}

// The ground service's boarding as its variables report it, followed by
// the slow block at the gate (boarding) or at unloading (deboarding).
void ServiceReports(bool deboarding, int passengers, int cargoPercent) {
    // The honour option and the service's presence stay set after this function returns; only
    // Stage is put back.
    Options.HonorOtherGroundServices = 1;
    Monitor.GroundServicePresent = 1;
    std::strcpy(Monitor.GroundServiceName, "GSX");
    Monitor.OnGround = 1;
    InterfaceState.Ground.BOARDING = deboarding ? 0 : 5;
    InterfaceState.Ground.DEBOARDING = deboarding ? 5 : 0;
    SetModuleLvar(deboarding ? "(L:FSDT_GSX_NUMPASSENGERS_DEBOARDING,enum)" : "(L:FSDT_GSX_NUMPASSENGERS_BOARDING,enum)",
                  passengers);
    SetModuleLvar(deboarding ? "(L:FSDT_GSX_DEBOARDING_CARGO_PERCENT,enum)" : "(L:FSDT_GSX_BOARDING_CARGO_PERCENT,enum)",
                  cargoPercent);
    const int stage = LinkInputs.Stage;
    // The slow block takes the boarding counts in with stage 2 and the deboarding counts with
    // stage 7. The variables must be set before it runs, and the caller's own stage returns
    // afterwards so that pages rendered next are not affected.
    LinkInputs.Stage = deboarding ? 7 : 2;
    SlowBlockBeforeSensing();
    LinkInputs.Stage = stage;
}

TEST_F(DepartureTest, TheServicesBoardedCountSumsItsRestartsAndStartsAfreshWithTheLoading) {
    // The counting depends on the previous reading, so a reading left by another test would
    // distort the first sum.
    ClearGsxPassengerCounters();
    // 40 to 55 is one run still rising, and the drop to 12 means that the service began counting
    // again. The total is the last value of each run, 55 + 12 = 67. The cargo percentage is not
    // summed and simply stays at 60.
    for (int v : {40, 55, 12}) ServiceReports(false, v, 60);
    EXPECT_EQ(DeparturePages.ServicePaxCount, 55 + 12);
    EXPECT_EQ(DeparturePages.CargoBoardedPercent, 60);

    // The loading starts the service's counters again: a later reading of 5
    // is 5 boarded, not 5 more on top of the last boarding.
    Plan.PaxCount = 100;
    InterfaceState.Ground.BOARDING = 1;
    Show(20);
    D(1);
    ASSERT_EQ(Pages.PageId, 21);
    EXPECT_EQ(DeparturePages.ServicePaxCount, 0);
    EXPECT_EQ(DeparturePages.CargoBoardedPercent, 0);
    ServiceReports(false, 5, 10);
    EXPECT_EQ(DeparturePages.ServicePaxCount, 5);
    EXPECT_EQ(DeparturePages.CargoBoardedPercent, 10);
}

// Every reader of the service's boarded counts, fed from its variables: with
// nobody (and no cargo) reported it still waits, with the count reported it
// goes on.
TEST_F(DepartureTest, EveryReaderOfTheServicesCountsSeesThem) {
    // Some cases change the aircraft record and the airline mode, which SetUp above does not
    // restore, so both are saved for the end.
    const PlaneRecord plane = Plane;
    const int airlineMode = Pages.AirlineMode;
    // One row for each place that reads the counts. setUp prepares what that reader needs besides
    // the counts, and goesOn runs it and tells whether it got past its waiting point.
    struct Reader {
        const char* what;
        bool deboarding;
        int passengers, cargo;
        std::function<void()> setUp;
        std::function<bool()> goesOn;
    };
    // Maps passenger door 0 to exit 0, the exit whose EXIT OPEN variable the first officer's case
    // sets. The cargo door is mapped to ExitNone and so stays out of the test.
    auto doorsMapped = [] {
        ResetExitMapping();
        Exits.ChartExitmapPAX[0] = 1;
        Exits.pax_exitmap[0] = 0;
        Exits.ChartExitmapCargo[0] = 7;
        Exits.cargo_exitmap[0] = ExitNone;
        Exits.ExitCloseValue = 0;
        Exits.TheCommandForExits = -1;
    };
    const Reader readers[] = {
        {"Load Confirm commits on the first passengers", false, 1, 0,
         [] {
             Plan.PaxCount = 100;
             Manifest.LineCount[0] = 1;
         },
         [this] {
             Show(42);
             // The newline in the search matters: it tells F42-P, the commit on passengers already
             // counted, from F42-P1, the commit on a boarding merely requested.
             return LogText().find("Auto-committing F42-P\n") != std::string::npos;
         }},
        {"Load Confirm commits on the first cargo", false, 0, 30, [] { Manifest.LineCount[0] = 1; },
         [this] {
             Show(42);
             return LogText().find("Auto-committing F42-C") != std::string::npos;
         }},
        {"Ready to Load offers PROCEED once someone boarded", false, 1, 0, [] { Plan.PaxCount = 100; },
         [this] {
             Show(20);
             return R(6) == 1;
         }},
        {"Load Progress holds the payload until the cargo is in", false, 0, 98, [] {},
         [this] {
             // 98 percent is accepted as the cargo being in, whereas 50 still holds the page in
             // the Reconciliation test.
             Show(21);
             return DeparturePages.LoadReady == 1;
         }},
        {"Load Progress counts the service's passengers in a manual load", false, 50, 0,
         [] {
             Plan.PaxCount = 50;
             DeparturePages.ManualLoad = 1;
         },
         [this] {
             Show(21);
             return StagedLoad.PaxBoarded == 50;
         }},
        {"Load Progress closes the exits once everyone boarded", false, 50, 100,
         [] {
             Plan.PaxCount = 50;
             Exits.ORVO_PaxExitControllable = Exits.ORVO_CargoExitControllable = 1;
             Exits.TheCommandForExits = -1;
             Getters.ORVO_PaxExitOpen = 1;
         },
         [this] {
             Show(21);
             return Row(9) == "Exit(s) Closing";
         }},
        {"the staged boarding boards as many as the service did", false, 12, 0,
         [] {
             // The manifest and the plan agree on 30 passengers at 170 pounds, 5100 in all, while
             // the service reports 12. The loader has to stop at the reported 12 and not fill up
             // to the plan.
             ManifestLine& l = Manifest.Lines[0][0];
             std::memset(&l, 0, sizeof l);
             std::strcpy(l.Code, "PAX");
             l.Units = 30;
             l.Weight = 30 * 170;
             Manifest.LineCount[0] = 1;
             Plan.PaxCount = 30;
             Plan.PlannedPayload = 30 * 170;
             LinkInputs.ActualStage = 2;
             Monitor.LoaderActive = 1;
         },
         [] {
             // The limit of 3000 steps ends the run even if the loader goes on waiting, as it may
             // when nobody is reported.
             for (int i = 0; i < 3000 && Monitor.LoaderActive; ++i) BoardingStep();
             return StagedLoad.PaxBoarded == 12;
         }},
        {"the unloading keeps pace with the service's deboarding", true, 3, 0,
         [] {
             OpenFlight.PAX = 5;
             Boarding.UnloadRequested = 1;
             LinkInputs.Inop.EXITS_INOP = 1;
         },
         [] {
             // Five are aboard and three are reported off. After far more steps than five
             // passengers need, the count must still stand at 3.
             for (int i = 0; i < 5000; ++i) UnloadingStep();
             LinkInputs.Inop.EXITS_INOP = 0;
             return Boarding.Unloaded == 3;
         }},
        {"the first officer closes the doors once everyone boarded", false, 50, 0,
         [doorsMapped] {
             doorsMapped();
             Pages.AirlineMode = 1;
             // No attendants and one copilot leave the door work to the first officer.
             Plane.PlaneAttendants = 0;
             Plane.PlaneCopilot = 1;
             Options.CrewOperatesDoors = 1;
             Airline.CrewDoExits = 1;
             Plane.PlaneExitsInop = 0;
             SetStandInVar("(A:EXIT OPEN:0,bool)", 1);
             Plan.PaxCount = 50;
             LinkInputs.ActualStage = 2;
             LinkInputs.PushbackRunning = 0;
             Boarding.LoadSequence = 4;
         },
         [] {
             // One step has to be enough. The exit variable is closed again before returning, or
             // later tests would find the door open.
             EmergencySequenceStep();
             SetStandInVar("(A:EXIT OPEN:0,bool)", 0);
             return EmergencySequence.DoorActionDone == 1;
         }},
    };
    // Every reader runs twice, first with zero counts and then with its own. The first run shows
    // that it waits and the second that the counts release it, so a reader that ignores them fails
    // one of the two.
    for (const Reader& r : readers) {
        for (const bool reported : {false, true}) {
            SetUp();
            // The service's counters, the emergency sequence and the exit flags are cleared here
            // as well, since SetUp above does not name them.
            ClearGsxPassengerCounters();
            std::memset(&EmergencySequence, 0, sizeof EmergencySequence);
            Exits.ORVO_PaxExitControllable = Exits.ORVO_CargoExitControllable = 0;
            Getters.ORVO_PaxExitOpen = 0;
            // The case's own state comes first, then the service's counts through the slow block,
            // and only then the reader. The slow block thus works on the prepared situation.
            r.setUp();
            ServiceReports(r.deboarding, reported ? r.passengers : 0, reported ? r.cargo : 0);
            EXPECT_EQ(r.goesOn(), reported) << r.what << (reported ? " (reported)" : " (nothing reported)");
        }
    }
    Options.HonorOtherGroundServices = 0;
    Options.CrewOperatesDoors = 0;
    Airline.CrewDoExits = 0;
    Plane = plane;
    Pages.AirlineMode = airlineMode;
}

}  // namespace
