// The key handler: tables of (page, key, state) to the next page and the
// effects of the key.
#include <cstring>
#include <functional>
#include <string>

#include "legacy/common/airline.h"
#include "legacy/common/airports.h"
#include "legacy/common/aircraft.h"
#include "legacy/common/flightgen.h"
#include "legacy/common/loading.h"
#include "legacy/common/logbook.h"
#include "legacy/common/planning.h"
#include "legacy/common/times.h"
#include "legacy/common/weather.h"
#include "legacy/gauge/boarding.h"
#include "legacy/gauge/cabinstate.h"
#include "legacy/gauge/callouts.h"
#include "legacy/gauge/checkride.h"
#include "legacy/gauge/datalinks.h"
#include "legacy/gauge/ete.h"
#include "legacy/gauge/failures.h"
#include "legacy/gauge/keys.h"
#include "legacy/gauge/messages.h"
#include "legacy/gauge/pushback.h"
#include "legacy/gauge/stages.h"
#include "legacy_env.h"

namespace {

using namespace legacy;

// Answers zero for each draw, so code that picks at random gives the same result in every run.
// Fresh installs it and TearDown takes it out again.
int FixedRandom() { return 0; }

// Fixture for driving the key handler D without a simulator window. State is written straight into
// the global records and the simulated variables, a key is sent through Press or D, and the same
// globals are then compared. Because the records are global, a test that needs a clean start in
// the middle calls Fresh again.
class LegacyKeysTest : public LegacyEnv {
protected:
    void SetUp() override {
        LegacyEnv::SetUp();
        // Comes after the base set-up, so the values the key tests need are the last ones written.
        Fresh();
    }
    // Every record the keys touch back to its load state; the table tests
    // start each row from here.
    static void Fresh() {
        // Set again with each Fresh, so every table row starts with the fixed source in place
        // before the resets below run.
        SetRandomSource(FixedRandom);
        ResetMonitor();
        ResetScreen();
        // Assigning a newly made value puts back each member's default, including members that no
        // test here names. EnRoute, Generated, Plan and Airline are reset the same way.
        Pages = PageState{};
        EnRoute = LegacyEnRoute{};
        ResetLegacyConfig();
        ResetLink();
        ResetKeys();
        ResetAirports();
        ResetLogbook();
        ResetMessages();
        ResetCallouts();
        ResetPushback();
        ResetCabinState();
        ResetBoardingRun();
        ResetWeather();
        ResetFailures();
        ResetCheckride();
        // Just the count and the index go back to zero. FlightTable.Airport keeps its text here,
        // so the tests that depend on it write it first.
        FlightTable.Count = 0;
        FlightTable.Current = 0;
        Generated = FlightGenState{};
        Plan = LegacyPlannedFlight{};
        Manifest.Count = 0;
        Airline = LegacyAirline{};
        // Has to follow the PageState reset above, which would overwrite it. With the device off,
        // D answers the power key, 11, and leaves the page keys alone.
        Pages.DeviceOn = 1;
        for (int i = 0; i < KeyCount; ++i) Screen.KeyEnable[i] = 1;
        // Standing on the ground is the common start. Tests of airborne behaviour call Ground(0)
        // after Fresh, since a call made before it would be undone here.
        Ground(1);
    }
    void TearDown() override {
        // Takes the fixed source out before the base class tears down, so tests of other fixtures
        // do not go on drawing zeros.
        SetRandomSource(nullptr);
        ResetCheckride();   // the check-ride results go into every later record
        LegacyEnv::TearDown();
    }
    // Writes the two simulated variables that tell ground from air and standing from rolling. The
    // speed defaults to 0, so Ground(0) is airborne with no ground speed, and Ground(1, 3.0) is an
    // aircraft still rolling at 3 knots.
    static void Ground(int onGround, double knots = 0) {
        sim::SetVar('A', "SIM ON GROUND", 0, onGround, "bool");
        sim::SetVar('A', "GROUND VELOCITY", 0, knots, "knots");
    }
    // Puts the aircraft at a position in degrees. The revision tests use it to set the distance
    // left to the destination airport.
    static void Place(double lat, double lon) {
        sim::SetVar('A', "PLANE LATITUDE", 0, lat, "degrees");
        sim::SetVar('A', "PLANE LONGITUDE", 0, lon, "degrees");
    }
    // Writes the code into the first free row and then raises the count, so three calls fill rows
    // 0, 1 and 2. The coordinates are not touched; tests that measure distances fill Airports.Lat
    // and Airports.Lon themselves.
    static void AddAirport(const char* icao) {
        std::snprintf(Airports.Icao[Airports.Count], IcaoSize, "%s", icao);
        ++Airports.Count;
    }
    // Presses the key on the page and answers the page shown after it.
    // The page's own keys are lit as its render leaves them; the presses
    // here come as if the key were lit.
    static int Press(int page, int key) {
        for (int i = 0; i < KeyCount; ++i) Screen.KeyEnable[i] = 1;
        Pages.CurrentPage = page;
        D(key);
        // Read after D has returned, so the answer is the new page when the key led somewhere and
        // the given page when it did not.
        return Pages.CurrentPage;
    }
    // Joins the texts of the items on one row in the order they were drawn, because a line may be
    // made of several items. The result is empty when nothing was drawn on that row.
    static std::string Row(int row) {
        std::string text;
        for (int i = 0; i < Screen.ItemCount; ++i)
            if (Screen.Items[i].Row == row) text += Screen.Items[i].Text;
        return text;
    }
};

// ---------------------------------------------------------------- pages and keys

TEST_F(LegacyKeysTest, KeysLeadToTheirPages) {
    struct Case {
        const char* name;
        int page, key;
        // Runs after Fresh, just before the press. It is a function and not a set of values
        // because anything written earlier would be wiped by the reset.
        std::function<void()> state;
        int want;
    };
    // Rows that share a page and key differ in the state alone. Key 9 on page 13, for example,
    // goes to 10 for a route flight, to 32 for a resumed one and to 11 when neither is set.
    const Case cases[] = {
        {"old logbook reset", -3, 10, [] {}, -1},
        {"pilot choice back", -2, 9, [] {}, -1},
        {"failure tests", -1, 7, [] {}, 47},
        {"config error reset", 0, 10, [] {}, -1},
        {"airport removed", 17, 1, [] {}, 10},
        {"notice to dispatch", 4, 1, [] { Keys.AircraftNotConfigured = 1; }, 10},
        {"notice reset", 9, 10, [] {}, -1},
        {"statistics return", 5, 9, [] { Keys.ReturnPage = 30; }, 30},
        {"commitments return", 6, 9, [] {}, 10},
        {"no flight reset", 12, 10, [] {}, -1},
        {"wrong aircraft", 7, 9, [] {}, -1},
        {"wrong airport", 8, 1, [] {}, -1},
        {"link failure", 33, 10, [] { Keys.LinkFailed = 1; }, -1},
        {"characteristics", 10, 5, [] {}, 39},
        {"commitments", 10, 7, [] {}, 6},
        {"characteristics back", 39, 9, [] {}, 10},
        {"characteristics offline", 39, 9, [] { Mon.Offline = 1; }, 58},
        {"offers back", 11, 9, [] {}, 10},
        {"manifest", 13, 4, [] { Keys.ManifestScroll = 5; }, 41},
        {"review back, route", 13, 9, [] { Keys.RouteFlight = 1; }, 10},
        {"review back, resumed", 13, 9, [] { Keys.Resumed = 1; }, 32},
        {"review back, offers", 13, 9, [] {}, 11},
        {"history", 18, 1, [] { Keys.RecordIndex = 3; }, 19},
        {"audit", 19, 5, [] {}, 40},
        {"audit back", 40, 9, [] {}, 19},
        {"check waived", 50, 2, [] {}, 10},
        {"ready to load back", 20, 9, [] { Keys.ReturnPage = 13; }, 13},
        {"load complete back", 22, 9, [] {}, 21},
        {"load complete back, update sent", 22, 9, [] { Keys.FlightUpdateSent = 1; }, 28},
        {"status progress", 23, 3, [] {}, 26},
        {"status communications", 23, 4, [] {}, 35},
        {"status emergency", 23, 5, [] {}, 36},
        {"status gate", 23, 2, [] { Mon.ActualStage = 5; Profile.RequireGate = 1; }, 61},
        {"status alternate entry", 23, 2, [] {}, 54},
        {"progress information", 26, 2, [] {}, 59},
        {"information back", 59, 9, [] { Keys.EntryNextPage = 26; }, 26},
        {"information without manifest", 59, 1, [] {}, 59},
        {"wx request back", 37, 9, [] {}, 26},
        {"clouds", 38, 1, [] {}, 43},
        {"clouds back", 43, 9, [] {}, 38},
        {"revise flight, resume", 53, 1, [] { Keys.ReturnPage = 32; }, 32},
        {"revise flight back, resumed", 53, 9, [] { Keys.ReturnPage = 11; Keys.Resumed = 1; }, 32},
        {"revise flight back, no return", 53, 9, [] { Keys.ReturnPage = 0; }, 13},
        {"aborted", 45, 1, [] {}, 10},
        {"congratulations", 49, 1, [] {}, 10},
        {"suspended to ready", 34, 1, [] {}, 20},
        {"refuel back", 31, 9, [] {}, 28},
        {"check status back", 51, 9, [] {}, 10},
        {"passengers back", 57, 9, [] {}, 10},
        {"interface back", 60, 9, [] {}, 59},
    };
    for (const Case& c : cases) {
        // The order matters: reset, then the row's state, then the press. Without the reset, a
        // flag such as Keys.Resumed from one row would change where a later row leads.
        Fresh();
        c.state();
        EXPECT_EQ(Press(c.page, c.key), c.want) << c.name;
    }
    // What the rows set on the way.
    Fresh();
    // The table above sends key 1 of page 4 to dispatch with this flag set; key 10 is checked here
    // for clearing it.
    Keys.AircraftNotConfigured = 1;
    Press(4, 10);
    EXPECT_EQ(Keys.AircraftNotConfigured, 0);
    // Opening the manifest from page 13 starts it at the top, so the 5 becomes 0, and stores 13 as
    // the page to return to.
    Keys.ManifestScroll = 5;
    Press(13, 4);
    EXPECT_EQ(Keys.ReturnPage, 13);
    EXPECT_EQ(Keys.ManifestScroll, 0);
    Press(50, 2);
    EXPECT_EQ(LogRules.CheckWaived, 1);
}

TEST_F(LegacyKeysTest, KeysAPageDoesNotListDoNothing) {
    const struct {
        int page, key;
    } cases[] = {{10, 8}, {10, 9}, {23, 10}, {46, 1}, {48, 9}, {49, 2}, {62, 1}, {70, 1}, {13, 6}, {30, 9}};
    for (const auto& c : cases) {
        // Press does not clear this flag, so it is zeroed for each row. If it is still 0
        // afterwards, the key did not even ask for a redraw, which the unchanged page alone would
        // not show.
        Screen.Dirty = 0;
        EXPECT_EQ(Press(c.page, c.key), c.page) << c.page << "/" << c.key;
        EXPECT_EQ(Screen.Dirty, 0) << c.page << "/" << c.key;
    }
}

// ---------------------------------------------------------------- the prologue

TEST_F(LegacyKeysTest, PowerKeySwitchesTheDeviceAndOffKeysAreIgnored) {
    Pages.DeviceOn = 0;
    // Key 1 on page 17 leads to page 10 when the device is on, so staying on 17 shows that the key
    // was dropped. D is called directly in this test because Press would light the lamps again.
    Pages.CurrentPage = 17;
    D(1);
    EXPECT_EQ(Pages.CurrentPage, 17);   // off: only the power key acts
    D(11);
    EXPECT_EQ(Pages.DeviceOn, 1);
    // Keys count from 1 and their lamps from 0, so the power key, 11, has its lamp at index 10.
    // The loop below shows that switching off darkens this lamp too.
    EXPECT_EQ(Screen.KeyEnable[10], 1);
    D(11);
    EXPECT_EQ(Pages.DeviceOn, 0);
    for (int i = 0; i < KeyCount; ++i) EXPECT_EQ(Screen.KeyEnable[i], 0) << i;
    EXPECT_EQ(Screen.PageNumber, -1);   // rendered empty

    // A key whose lamp is off is ignored.
    Pages.DeviceOn = 1;
    // Index 0 is the lamp of key 1. The device is on here, so the dark lamp is the one thing that
    // can stop the key.
    Screen.KeyEnable[0] = 0;
    Pages.CurrentPage = 17;
    D(1);
    EXPECT_EQ(Pages.CurrentPage, 17);
}

// While a message is shown, three things must agree before it goes away: the hold code is
// HoldUntilAcknowledged, the page is 99 and the key is 1. The handler then returns to SavedPage,
// 23 here, and clears the shown flag, the pending flag and the counter.
TEST_F(LegacyKeysTest, ShownMessageTakesOnlyAnAcknowledgement) {
    Message.Shown = 1;
    Message.Pending = 1;
    Message.Counter = 40;
    Message.SavedPage = 23;
    Message.HoldCode = 5;
    EXPECT_EQ(Press(62, 1), 62);   // a timed message is not acknowledged
    EXPECT_EQ(Message.Shown, 1);
    Message.HoldCode = HoldUntilAcknowledged;
    EXPECT_EQ(Press(99, 2), 99);
    EXPECT_EQ(Message.Shown, 1);
    EXPECT_EQ(Press(99, 1), 23);
    EXPECT_EQ(Message.Shown, 0);
    EXPECT_EQ(Message.Pending, 0);
    EXPECT_EQ(Message.Counter, 0);
}

TEST_F(LegacyKeysTest, AcknowledgementScreenWithoutItsMessageShowsTheSlot) {
    // Pending without Shown is the odd state this test is about. The key leaves the page as it is
    // and writes the slot's values on row 8: Pending 1, Counter 7 and SavedPage 21.
    Message.Shown = 0;
    Message.Pending = 1;
    Message.Counter = 7;
    Message.SavedPage = 21;
    // Row joins everything drawn on a row, so the screen is cleared first to leave nothing but the
    // text that the press writes.
    ClearScreen(99);
    EXPECT_EQ(Press(99, 3), 99);
    EXPECT_EQ(Row(8), "Flag=1 timer=7 caller=21");
}

// ---------------------------------------------------------------- start pages

TEST_F(LegacyKeysTest, PilotKeysPickOnlyPilotsTheTableHolds) {
    Pilots.Count = 2;
    Pilots.Pilots[0].Number = 11;
    std::snprintf(Pilots.Pilots[0].Name, PilotNameSize, "Ann");
    Pilots.Pilots[1].Number = 12;
    std::snprintf(Pilots.Pilots[1].Name, PilotNameSize, "Bob");
    // The table holds two pilots, so key 3 points past its end and the current number stays at -1,
    // which stands for no pilot chosen. Key 2 then takes the entry at index 1, number and name
    // together.
    Press(-2, 3);
    EXPECT_EQ(Pilots.CurrentNumber, -1);
    Press(-2, 2);
    EXPECT_EQ(Pilots.CurrentNumber, 12);
    EXPECT_STREQ(Pilots.CurrentName, "Bob");
}

TEST_F(LegacyKeysTest, LoginNeedsTheGroundAndMakesAPilotWhenThereIsNone) {
    // In the air the login key does nothing, not even create a pilot, so the count stays 0. The
    // same key on the ground makes pilot number 1.
    Ground(0);
    Press(-1, 1);
    EXPECT_EQ(Pilots.Count, 0);
    Ground(1);
    Press(-1, 1);
    EXPECT_EQ(Pilots.Count, 1);
    EXPECT_EQ(Pilots.CurrentNumber, 1);
    EXPECT_STREQ(Pilots.CurrentName, "New Pilot");
    // Several pilots and none chosen: the choice page.
    Pilots.Count = 2;
    Pilots.CurrentNumber = -1;
    EXPECT_EQ(Press(-1, 1), -2);
    Press(-1, 2);
    EXPECT_EQ(Mon.Offline, 1);
    Press(-1, 6);
    EXPECT_EQ(Profile.DebugMode, 1);
}

// ---------------------------------------------------------------- the entry page

TEST_F(LegacyKeysTest, EntryKeysShareOneCyclePosition) {
    Keys.EntryCursor = 0;
    Pages.CurrentPage = 54;
    D(1);
    EXPECT_EQ(Keys.Entry[0], 'A');
    D(1);
    EXPECT_EQ(Keys.Entry[0], 'B');
    D(2);
    EXPECT_EQ(Keys.Entry[0], 'I');
    // Moving the cursor starts the next group from its first character.
    D(9);
    D(7);
    EXPECT_STREQ(Keys.Entry, "I6__");
    // Another key goes on from the shared position, and wraps after the
    // sixth character.
    D(5);
    EXPECT_EQ(Keys.Entry[1], 'Z');
    // Z was the second character of key 5's group, so four more presses reach the sixth, the star.
    // The press after that wraps to the first, Y.
    for (int i = 0; i < 4; ++i) D(5);
    EXPECT_EQ(Keys.Entry[1], '*');
    D(5);
    EXPECT_EQ(Keys.Entry[1], 'Y');
}

// Pressing 9 at the last place finishes the entry. The outcome depends on the mode: an alternate
// must be on the airport list, while a weather station is taken as typed. An entry of blanks and
// underscores counts as empty in both modes and goes straight to the next page.
TEST_F(LegacyKeysTest, EntryFinishesByMode) {
    // The three-letter EDD matches the typed EDD_ only once the trailing underscore has been cut.
    // EDDK is there to check a code that fills all four places.
    AddAirport("EDD");
    AddAirport("EDDK");
    struct Case {
        const char* name;
        int mode;
        const char* text;
        int wantPage;
        const char* wantMessage;
    };
    const Case cases[] = {
        {"alternate, trailing underscore cut", EntryAlternate, "EDD_", 25, ""},
        {"alternate, four letters", EntryAlternate, "EDDK", 25, ""},
        {"not on the list", EntryAlternate, "ZZZZ", 54, "ERROR: Not on the Airport List"},
        {"weather station, not looked up", EntryWeather, "ZZZZ", 38, ""},
        {"four blanks", EntryAlternate, "    ", 25, ""},
        {"nothing typed", EntryAlternate, "____", 25, ""},
        {"nothing typed, weather", EntryWeather, "__ _", 25, ""},
    };
    for (const Case& c : cases) {
        // Resets the key state alone, since Fresh would also empty the airport list that these
        // rows look up.
        ResetKeys();
        Plan.Alternate[0] = '\0';
        Keys.EntryMode = c.mode;
        Keys.EntryNextPage = 25;
        Keys.EntryBackPage = 23;
        std::snprintf(Keys.Entry, EntrySize, "%s", c.text);
        // Key 9 moves right from an earlier place, so the cursor must stand on the last one, index
        // 3, for the press to finish the entry.
        Keys.EntryCursor = 3;
        EXPECT_EQ(Press(54, 9), c.wantPage) << c.name;
        EXPECT_STREQ(Keys.EntryMessage, c.wantMessage) << c.name;
    }
    // The rows above compare the page and the message. This repeats one of them to check what is
    // stored: the alternate becomes EDD, without the underscore.
    ResetKeys();
    Keys.EntryMode = EntryAlternate;
    Keys.EntryNextPage = 25;
    std::snprintf(Keys.Entry, EntrySize, "EDD_");
    Keys.EntryCursor = 3;
    Press(54, 9);
    EXPECT_STREQ(Plan.Alternate, "EDD");

    // The weather station goes to the weather request.
    ResetKeys();
    Keys.EntryMode = EntryWeather;
    std::snprintf(Keys.Entry, EntrySize, "KSEA");
    Keys.EntryCursor = 3;
    Press(54, 9);
    EXPECT_STREQ(WeatherRequest.Requested, "KSEA");

    // An entry key clears the error line.
    std::snprintf(Keys.EntryMessage, EntryMessageSize, "ERROR: Not on the Airport List");
    Keys.EntryCursor = 0;
    Press(54, 1);
    EXPECT_STREQ(Keys.EntryMessage, "");
}

// Key 8 has two meanings. From cursor 2 it moves to 1 and then to 0, setting the character cycle
// back; at 0 there is nothing further left, so the third press leaves for EntryBackPage and drops
// the route flight flag.
TEST_F(LegacyKeysTest, EntryBackKeyMovesLeftThenAbandons) {
    Keys.EntryBackPage = 10;
    Keys.RouteFlight = 1;
    Keys.EntryCursor = 2;
    Keys.EntryCycle = 4;
    EXPECT_EQ(Press(54, 8), 54);
    EXPECT_EQ(Keys.EntryCursor, 1);
    EXPECT_EQ(Keys.EntryCycle, 0);
    Press(54, 8);
    EXPECT_EQ(Press(54, 8), 10);
    EXPECT_EQ(Keys.RouteFlight, 0);
}

// ---------------------------------------------------------------- bounded values

TEST_F(LegacyKeysTest, StepKeysKeepTheirBounds) {
    struct Case {
        const char* name;
        int page, key;
        std::function<void()> state;
        // Reads the value after the press. It is a function because the rows watch different
        // records.
        std::function<int()> value;
        int want;
    };
    // The rows sit on or next to a bound. The manifest rows show its last scroll position as the
    // count less 6, so 20 entries end at 14, 7 end at 1, and 5 stay at 0 instead of going
    // negative. The audit rows stop at the line count less 7, so 20 lines end at 13. The failure
    // row wraps between 0 and 35, while the offers and wind layers stop at their ends.
    const Case cases[] = {
        {"limit 30 stays", 15, 1, [] { Keys.TimeLimit = 30; }, [] { return Keys.TimeLimit; }, 30},
        {"limit 31 to 1", 15, 1, [] { Keys.TimeLimit = 31; }, [] { return Keys.TimeLimit; }, 1},
        {"limit up", 15, 2, [] { Keys.TimeLimit = 60; }, [] { return Keys.TimeLimit; }, 90},
        {"ete down to the minimum", 14, 1, [] { Plan.Ete = 183; Plan.MinEte = 180; }, [] { return Plan.Ete; }, 180},
        {"ete up to the maximum", 14, 2, [] { Plan.Ete = 238; Plan.MaxEte = 240; }, [] { return Plan.Ete; }, 240},
        {"ete at the minimum", 14, 1, [] { Plan.Ete = 180; Plan.MinEte = 180; }, [] { return Plan.Ete; }, 180},
        {"failure row wraps down", 47, 1, [] { Pages.FailureRow = 0; }, [] { return Pages.FailureRow; }, 35},
        {"failure row wraps up", 47, 2, [] { Pages.FailureRow = 35; }, [] { return Pages.FailureRow; }, 0},
        {"audit page down", 40, 1, [] { Keys.AuditLines = 20; Keys.AuditScroll = 10; }, [] { return Keys.AuditScroll; }, 13},
        {"audit page up", 40, 2, [] { Keys.AuditScroll = 3; }, [] { return Keys.AuditScroll; }, 0},
        {"audit end, short", 40, 4, [] { Keys.AuditLines = 5; }, [] { return Keys.AuditScroll; }, 0},
        {"manifest page down", 41, 1, [] { Manifest.Count = 20; Keys.ManifestScroll = 8; }, [] { return Keys.ManifestScroll; }, 14},
        {"manifest of seven, next", 41, 1, [] { Manifest.Count = 7; }, [] { return Keys.ManifestScroll; }, 1},
        {"manifest end", 41, 4, [] { Manifest.Count = 20; }, [] { return Keys.ManifestScroll; }, 14},
        {"manifest end, short", 41, 4, [] { Manifest.Count = 5; }, [] { return Keys.ManifestScroll; }, 0},
        {"manifest back", 41, 2, [] { Manifest.Count = 20; Keys.ManifestScroll = 4; }, [] { return Keys.ManifestScroll; }, 0},
        {"pax up to the maximum", 57, 5, [] { Keys.PassengerEntry = 50; Load.PassengerLimit = 120; }, [] { return Keys.PassengerEntry; }, 120},
        {"pax down to 0", 57, 6, [] { Keys.PassengerEntry = 50; }, [] { return Keys.PassengerEntry; }, 0},
        {"push distance down to 0", 56, 3, [] { Push.DistanceMetres = 5; }, [] { return Push.DistanceMetres; }, 0},
        {"push distance up", 56, 1, [] { Push.DistanceMetres = 30; }, [] { return Push.DistanceMetres; }, 40},
        {"turn 90 to 45", 56, 5, [] { Push.TurnAngle = 90; }, [] { return Push.TurnAngle; }, 45},
        {"turn 45 to 0", 56, 5, [] { Push.TurnAngle = 45; }, [] { return Push.TurnAngle; }, 0},
        {"turn 0 to 90", 56, 5, [] { Push.TurnAngle = 0; }, [] { return Push.TurnAngle; }, 90},
        {"last offer", 11, 1, [] { FlightTable.Count = 3; FlightTable.Current = 2; }, [] { return FlightTable.Current; }, 2},
        {"first offer", 11, 2, [] { FlightTable.Current = 0; }, [] { return FlightTable.Current; }, 0},
        {"last record", 19, 4, [] { Logbook.Count = 5; }, [] { return Keys.RecordIndex; }, 4},
        {"last wind layer", 44, 1, [] { Metar.WindsCount = 3; Keys.WindsScroll = 2; }, [] { return Keys.WindsScroll; }, 2},
        {"en-route ete not below 0", 24, 1, [] { Keys.RequestedEte = 0; }, [] { return Keys.RequestedEte; }, 0},
    };
    for (const Case& c : cases) {
        Fresh();
        c.state();
        Press(c.page, c.key);
        EXPECT_EQ(c.value(), c.want) << c.name;
    }
}

TEST_F(LegacyKeysTest, TimeLimitStartsAsTheAirlines) {
    // An airline limit of 240 is taken over as it is; 0 means the airline sets none and 120 is
    // used.
    const struct {
        int airline, want;
    } cases[] = {{240, 240}, {0, 120}};
    for (const auto& c : cases) {
        Fresh();
        Airline.DefTimeLimit = c.airline;
        EXPECT_EQ(Press(10, 3), 15);
        EXPECT_EQ(Keys.TimeLimit, c.want) << c.airline;
        // Key 2 adds 30 and key 9 cancels, so the limit is back at 240 or 120. The next round
        // confirms with key 3 instead, and reopening the page then shows 270 or 150 and does not
        // start again from the airline's value.
        Press(15, 2);
        Press(15, 9);
        EXPECT_EQ(Keys.TimeLimit, c.want) << c.airline;
        // Once taken, the pilot's choice stays.
        Press(15, 2);
        Press(15, 3);
        Press(10, 3);
        EXPECT_EQ(Keys.TimeLimit, c.want + 30) << c.airline;
    }
}

TEST_F(LegacyKeysTest, TimeLimitCancelRestoresAndConfirmForcesNewOffers) {
    // Marked as already chosen but holding 0, so opening the page has to supply 120 by itself.
    // Cancelling gives back the 0 from before the page was opened, not the 120 shown on it.
    Keys.TimeLimitSet = 1;
    Keys.TimeLimit = 0;
    EXPECT_EQ(Press(10, 3), 15);
    EXPECT_EQ(Keys.TimeLimit, 120);
    Press(15, 2);
    Press(15, 9);
    EXPECT_EQ(Keys.TimeLimit, 0);
    std::snprintf(FlightTable.Airport, FlightIcaoSize, "KSEA");
    EXPECT_EQ(Press(15, 3), 10);
    // NONE matches no dispatch airport, so the next request for offers finds a table for another
    // airport and builds it again under the new limit.
    EXPECT_STREQ(FlightTable.Airport, "NONE");
}

// ---------------------------------------------------------------- requests

TEST_F(LegacyKeysTest, EteRevisionAnswersByTheFlightsState) {
    struct Case {
        const char* name;
        std::function<void()> state;
        int wantPage, wantType;
        const char* line1;
        const char* line2;
    };
    // A request above the limit opens page 27 and sends nothing, which the type 0 stands for. The
    // others return to page 23 with an uplink, type 1 for accepted and type 2 for denied. A delay
    // not of the pilot's making, from taxiing or holding, is accepted with its own second line.
    const Case cases[] = {
        {"above the maximum", [] { Keys.RequestedEte = 200; }, 27, 0, "", ""},
        {"taxi delay", [] { Msg.TaxiDelay = 1; }, 23, 1, "ETE REVISION ACCEPTED", "DUE TO ATC DELAY"},
        {"holding", [] { Cabin.HoldingCircuits = 2; }, 23, 1, "ETE REVISION ACCEPTED", "DUE TO ATC DELAY"},
        {"too close", [] { Place(47.44, -122.30); Keys.RequestedEte = 1; }, 23, 2, "ETE REVISION DENIED",
         "TOO CLOSE TO DESTINATION"},
        {"cleared for the approach", [] { Msg.ApproachCleared = 1; }, 23, 2, "ETE REVISION DENIED",
         "TOO CLOSE TO DESTINATION"},
        {"accepted", [] {}, 23, 1, "ETE REVISION ACCEPTED", ""},
    };
    // Performance is not among the records Fresh resets, so the test keeps a copy and puts it back
    // at the end.
    const LegacyAircraftPlanning saved = Performance;
    for (const Case& c : cases) {
        Fresh();
        // The limit is the one the revision page shows, worked out from
        // the distance left (121 minutes here), not the planned maximum.
        Plan.MaxEte = 300;
        // One speed for all phases and no cruise altitude or headwind make the time follow the
        // distance: at 60 knots, 120 nm take about two hours.
        Performance.ClimbSpeed = Performance.DescentSpeed = Performance.CruiseSpeed = 60;
        Performance.ClimbFpm = 1000;
        Performance.CruiseAlt = 0;
        Performance.MaxHeadwind = 0;
        Keys.RequestedEte = 120;
        // Some 120 nm out of the destination.
        AddAirport("KSEA");
        // The longitude is the same as the aircraft's below, so the distance is the two degrees of
        // latitude between 45.45 and 47.45, at 60 nm each.
        Airports.Lat[0] = 47.45;
        Airports.Lon[0] = -122.31;
        std::snprintf(Mon.Flight.Destination, sizeof Mon.Flight.Destination, "KSEA");
        Place(45.45, -122.31);
        // Runs after the common values so that a row can replace them. The too-close row moves the
        // aircraft to within 0.01 degrees of latitude of the airport and asks for one minute.
        c.state();
        EXPECT_EQ(Press(24, 3), c.wantPage) << c.name;
        EXPECT_EQ(Uplink.Pending, c.wantType ? 1 : 0) << c.name;
        if (!c.wantType) continue;
        EXPECT_EQ(Uplink.Type, c.wantType) << c.name;
        EXPECT_STREQ(Uplink.Line1, c.line1) << c.name;
        EXPECT_STREQ(Uplink.Line2, c.line2) << c.name;
        EXPECT_STREQ(Message.Line1, "Request Transmitted") << c.name;
    }
    // The holding circuits are used up by the answer.
    EXPECT_EQ(Cabin.HoldingCircuits, 0);

    // The page shows the limit its accept key holds to.
    Keys.RequestedEte = 121;
    Pages.CurrentPage = 24;
    RenderPage();
    // Searches the drawn items for the whole text and not a given row, so the check holds wherever
    // the page puts the line.
    bool shown = false;
    for (int i = 0; i < Screen.ItemCount; ++i)
        shown = shown || std::strcmp(Screen.Items[i].Text, "Maximum Revised ETE is 2:01") == 0;
    EXPECT_TRUE(shown);
    // The limit itself is still accepted: 121 minutes, shown as 2:01, goes through to page 23,
    // while 122 is turned away to page 27.
    EXPECT_EQ(Press(24, 3), 23);
    Keys.RequestedEte = 122;
    EXPECT_EQ(Press(24, 3), 27);
    Performance = saved;
}

TEST_F(LegacyKeysTest, RequestsSendTheirUplinks) {
    struct Case {
        const char* name;
        int page, key;
        std::function<void()> state;
        int wantPage, type;
        const char* line1;
        const char* line2;
    };
    const Case cases[] = {
        {"weather release", 22, 3, [] {}, 22, 6, "WEATHER RELEASE APPROVED", "AT PILOT REQUEST"},
        {"cancellation", 28, 4, [] { Mon.Flight.Number = 417; }, 23, 4, "FLT CANCELLATION REVD", "FLIGHT 417 CLOSED"},
        {"delay", 27, 4, [] {}, 23, 1, "DELAY NOTIFICATION RECVD", "FLT RECORD UPDATED"},
        {"divert", 25, 4, [] { std::snprintf(Plan.Alternate, 8, "EDDK"); }, 23, 3, "DIVERT TO EDDK ACCEPTED", ""},
        {"emergency in the air", 36, 1, [] { Ground(0); Mon.Flight.Number = 9; }, 48, 5, "EMERGENCY RQST RCVD",
         "FLT 9 CLOSED. GOOD LUCK."},
    };
    for (const Case& c : cases) {
        Fresh();
        c.state();
        EXPECT_EQ(Press(c.page, c.key), c.wantPage) << c.name;
        EXPECT_EQ(Uplink.Pending, 1) << c.name;
        EXPECT_EQ(Uplink.Type, c.type) << c.name;
        EXPECT_STREQ(Uplink.Line1, c.line1) << c.name;
        EXPECT_STREQ(Uplink.Line2, c.line2) << c.name;
    }
    // The loop resets before a row and not after it, so these two lines see what the last row, the
    // emergency in the air, left behind.
    EXPECT_STREQ(Keys.RequestReason, "CM");
    EXPECT_TRUE(Cabin.Comments & CommentEmergencyReturn);
}

TEST_F(LegacyKeysTest, ChosenReasonIsTheStatusTheAnswerBrings) {
    const struct {
        const char* name;
        // A reasonKey of 0 means that no reason is picked first, as for the emergency, whose code
        // CM is set by the send key itself.
        int page, reasonKey, sendKey, uplink;
        const char* want;
    } cases[] = {
        {"delay, weather", 27, 2, 4, UplinkDelay, "DW"},
        {"cancellation, mechanical", 28, 1, 4, UplinkCancellation, "CP"},
        {"emergency return", 36, 0, 1, UplinkEmergencyReturn, "CM"},
    };
    for (const auto& c : cases) {
        Fresh();
        // The emergency key sends its uplink in the air; on the ground it orders the evacuation
        // and no uplink is pending.
        Ground(0);
        if (c.reasonKey) Press(c.page, c.reasonKey);
        Press(c.page, c.sendKey);
        ASSERT_EQ(Uplink.Type, c.uplink) << c.name;
        // Sending the request does not complete the change, so the test hands the waiting uplink's
        // type and value on by hand. The reason picked earlier must then arrive as the flight's
        // status.
        UplinkAction(Uplink.Type, Uplink.Value);
        EXPECT_STREQ(Mon.Flight.Status, c.want) << c.name;
    }
}

// Picking a reason stores its code and stays on the page, so the pilot can change it before
// sending. Key 3 of page 25 stores AC and also opens the entry page, with 25 as the page to come
// back to.
TEST_F(LegacyKeysTest, ReasonKeysPickTheirCodes) {
    const struct {
        int page, key;
        const char* code;
    } cases[] = {{25, 1, "AW"}, {25, 2, "AM"}, {27, 1, "DP"}, {27, 2, "DW"}, {27, 3, "DM"},
                 {28, 1, "CP"}, {28, 2, "CW"}, {28, 3, "CM"}};
    for (const auto& c : cases) {
        EXPECT_EQ(Press(c.page, c.key), c.page);
        EXPECT_STREQ(Keys.RequestReason, c.code);
    }
    // Key 3 of page 25 asks for the diversion airport.
    EXPECT_EQ(Press(25, 3), 54);
    EXPECT_STREQ(Keys.RequestReason, "AC");
    EXPECT_EQ(Keys.EntryMode, EntryAlternate);
    EXPECT_EQ(Keys.EntryNextPage, 25);
}

TEST_F(LegacyKeysTest, DiversionIsWeatherJustifiedOnlyAtTheLimits) {
    // The first row is good weather and justifies nothing. The later rows each spoil one thing:
    // visibility down to 800 metres, wind up to 35, or a cloud layer at 300. The last two share
    // that base and differ in coverage, 8 against 3.
    const struct {
        int visibility, wind;
        int coverage, base;
        int want;
    } cases[] = {{9999, 5, 0, 0, 0}, {800, 5, 0, 0, 1}, {9999, 35, 0, 0, 1},
                 {9999, 5, 8, 300, 1},    // overcast below the ceiling limit
                 {9999, 5, 3, 300, 0}};   // scattered is no ceiling
    for (const auto& c : cases) {
        Metar.VisibilityMetres = c.visibility;
        Metar.WindSpeed = c.wind;
        // The layer counts as present only when a row gives it coverage; otherwise a base of 0
        // could be taken for cloud at ground level.
        Metar.LayerCount = c.coverage ? 1 : 0;
        Metar.Layers[0].Coverage = c.coverage;
        Metar.Layers[0].Base = c.base;
        Press(25, 4);
        EXPECT_EQ(CurrentFlight.WeatherDivert, c.want) << c.visibility << "/" << c.wind << "/" << c.coverage;
    }
}

TEST_F(LegacyKeysTest, HistoryMessageIsPostedOnce) {
    EXPECT_EQ(Press(10, 2), 18);
    EXPECT_STREQ(Message.Line1, "Downloading History");
    EXPECT_STREQ(Message.Line2, "Please Wait");
    // The first message is wiped by hand, flag and text, so a second posting would raise the flag
    // again and be seen.
    Message.Pending = 0;
    Message.Line1[0] = '\0';
    Press(10, 2);
    EXPECT_EQ(Message.Pending, 0);
}

// ---------------------------------------------------------------- in flight

TEST_F(LegacyKeysTest, ReportsRecordTheFlightPhase) {
    // Starts at 2 and not 0, so the 3 below shows that a report adds to the count and does not set
    // it.
    Msg.ReportCount = 2;
    Msg.TaxiDelay = 1;
    EXPECT_EQ(Press(35, 3), 35);
    EXPECT_STREQ(Message.Line1, "TOD Report Transmitted");
    EXPECT_EQ(Msg.ReportCount, 3);
    EXPECT_EQ(Mon.FlightPhase, 3);
    EXPECT_EQ(Msg.TaxiDelay, 0);
    EXPECT_EQ(Cabin.DescentMarked, 1);
    EXPECT_EQ(Mon.AvgVerticalSpeed, -220);
    EXPECT_EQ(Cabin.VsSum, 1);
    EXPECT_EQ(Cabin.VsSamples, -201);
    // The TOC report after the TOD one puts the phase back from 3 to 2 and clears the VsSamples
    // value that the descent had set, so a report made out of turn can be corrected.
    Press(35, 1);
    EXPECT_STREQ(Message.Line1, "TOC Report Transmitted");
    EXPECT_EQ(Mon.FlightPhase, 2);
    EXPECT_EQ(Cabin.VsSamples, 0);
    // Without passengers key 4 asks for the approach at once.
    Aircraft.ServiceKind = 1;
    EXPECT_EQ(Press(35, 4), 35);
    EXPECT_EQ(Msg.ApproachRequest, 1);
    Aircraft.ServiceKind = 2;
    EXPECT_EQ(Press(35, 4), 55);
}

TEST_F(LegacyKeysTest, CabinServiceKeyFollowsTheServiceState) {
    Aircraft.Copilot = 1;
    // The key starts an idle service, interrupts a serving one and restarts a suspended one. The
    // two orders differ in the last case: the page order is 3, while the service itself gets 1,
    // the same order as a first start.
    const struct {
        int run, wantOrder, wantService;
    } cases[] = {{ServiceIdle, 1, 1}, {ServiceServing, 2, 2}, {ServiceSuspended, 3, 1}};
    for (const auto& c : cases) {
        // Both orders are cleared for each row, so a value left by the row before cannot pass for
        // this one's.
        Callouts.PageOrder = 0;
        Callouts.Service.Order = 0;
        Callouts.Service.Run = c.run;
        Press(35, 5);
        EXPECT_EQ(Callouts.PageOrder, c.wantOrder) << c.run;
        EXPECT_EQ(Callouts.Service.Order, c.wantService) << c.run;
    }
    // Without a service the crew toggle flips between 4 and 5.
    Callouts.Service.Run = ServiceIdle;
    Press(35, 6);
    EXPECT_EQ(Callouts.PageOrder, 4);
    Press(35, 6);
    EXPECT_EQ(Callouts.PageOrder, 5);
}

TEST_F(LegacyKeysTest, AnnouncementsCountByWhoHearsThem) {
    // After an announcement the handler goes to page 35, so the second press names page 55 again.
    // Both counters stand at 1 after the two announcements, where one common sum would stand at 2.
    Press(55, 3);
    EXPECT_EQ(Callouts.Announcement, 3);
    Press(55, 6);
    EXPECT_EQ(Callouts.Announcement, 6);
    EXPECT_EQ(Cabin.RegularAnnouncements, 1);
    EXPECT_EQ(Cabin.DelayAnnouncements, 1);
    EXPECT_EQ(Pages.CurrentPage, 35);
}

// The key that sends a request in the air acts at once on the ground: it orders the evacuation,
// arms the unloading and leaves no uplink pending.
TEST_F(LegacyKeysTest, EmergencyOnTheGroundOrdersTheEvacuation) {
    EXPECT_EQ(Press(36, 1), 48);
    EXPECT_EQ(Callouts.Emergency, EmergencyEvacuate);
    EXPECT_EQ(BoardingRun.UnloadArmed, 1);
    EXPECT_EQ(Uplink.Pending, 0);
    // The ground emergency's keys wait until the aircraft has stopped.
    Ground(1, 3.0);
    // Cleared first, so the check after the press at 3 knots shows that the rolling aircraft
    // blocked the key. The same press at 0 knots sets it.
    Keys.EvacuationStarted = 0;
    EXPECT_EQ(Press(48, 5), 48);
    EXPECT_EQ(Keys.EvacuationStarted, 0);
    Ground(1, 0.0);
    Press(48, 5);
    EXPECT_EQ(Keys.EvacuationStarted, 1);
}

TEST_F(LegacyKeysTest, CabinSecureAfterAFlightEndsInTheApplauseUnlessEvacuated) {
    // The greatest height reached decides what key 1 of page 48 does. At 3000 the aircraft counts
    // as having flown and the applause follows; the test with a height of 40 closes the flight as
    // one that never left.
    Mon.Flight.MaxHeight = 3000;
    EXPECT_EQ(Press(48, 1), 10);
    EXPECT_EQ(Keys.ReturnedForCabin, 1);
    EXPECT_EQ(Cabin.ReturnedForCabinEmergency, 1);
    EXPECT_EQ(Cabin.CabinEmergencyHandled, 1);
    EXPECT_EQ(Callouts.Applause, 1);
    // Cleared by hand because the flag stays set after the first press. It must still be 0 after
    // the second, which comes with the evacuation started.
    Callouts.Applause = 0;
    Keys.EvacuationStarted = 1;
    Press(48, 1);
    EXPECT_EQ(Callouts.Applause, 0);
}

// ---------------------------------------------------------------- ground and loading

TEST_F(LegacyKeysTest, PushbackKeys) {
    Mon.PushbackState = PushIdle;
    Push.StopTurn = 1;
    EXPECT_EQ(Press(22, 4), 56);
    EXPECT_EQ(Push.DistanceMetres, 10);
    EXPECT_EQ(Push.StopTurn, 0);
    Press(56, 8);
    EXPECT_EQ(Mon.PushbackState, PushRequested);
    // A running pushback is stopped, not started again.
    Mon.PushbackState = PushStraight;
    Press(56, 8);
    EXPECT_EQ(Push.StopTurn, 1);
    EXPECT_EQ(Mon.PushbackState, PushStraight);
    Push.TurnDirection = 1;
    Press(56, 6);
    EXPECT_EQ(Push.TurnDirection, 0);
    EXPECT_EQ(Press(56, 9), 22);
    EXPECT_EQ(Mon.PushbackState, PushIdle);
}

TEST_F(LegacyKeysTest, LoadCompleteOverrideSkipsTheStarredItems) {
    Load.OverrideStarred = 0;
    Aircraft.FuelType = 67;
    Plan.PlannedFuel = 1000;
    sim::SetVar('A', "FUEL TOTAL QUANTITY", 0, 1000, "gallons");   // 6700 lb: far over
    // The bit must be set before the override is tried, or its absence afterwards would prove
    // nothing.
    ASSERT_NE(ReadyToFly() & 0x80, 0);
    Press(22, 2);
    EXPECT_EQ(ReadyToFly() & 0x80, 0);
    // Going back through the loading page takes the override back.
    Press(21, 1);
    EXPECT_NE(ReadyToFly() & 0x80, 0);
    // Load is shared, so the override is put back by hand to keep it from reaching later tests.
    Load.OverrideStarred = 0;
}

TEST_F(LegacyKeysTest, AnAutomaticLoadArmsTheGateRunAndASuspendedOneStopsIt) {
    // At the gate, ready to load: door open, brake set.
    sim::SetVar('A', "EXIT OPEN", 0, 100, "percent");
    sim::SetVar('A', "BRAKE PARKING POSITION", 0, 1, "bool");
    Link.LinkUp = 1;
    struct Case {
        const char* name;
        int page, key, autoload;
        int wantPage, wantArmed;
    } const cases[] = {
        {"start load, automatic", 20, 1, 1, 21, 1},
        {"start load, manual", 20, 1, 0, 21, 0},
        {"autoload key", 21, 2, 0, 21, 1},
    };
    for (const Case& c : cases) {
        // Resets the run and sets the stage by hand. A full Fresh would also reset the link that
        // was marked as up above.
        ResetBoardingRun();
        Mon.Stage = Mon.ActualStage = StagePreLoad;
        Loading.Autoload = c.autoload;
        Pages.CurrentPage = c.page;
        EXPECT_EQ(Press(c.page, c.key), c.wantPage) << c.name;
        EXPECT_EQ(BoardingRun.Armed, c.wantArmed) << c.name;
    }
    // The load start puts the flight into its loading stage, where the
    // armed run boards.
    ResetBoardingRun();
    Loading.Autoload = 1;
    Press(20, 1);
    EXPECT_EQ(Mon.ActualStage, StageLoading);
    // Suspending the load disarms the run.
    Load.Loading = 1;
    EXPECT_EQ(Press(21, 9), 13);
    EXPECT_EQ(BoardingRun.Armed, 0);
    // A run that gave up tries again when the pilot asks for the autoload.
    BoardingRun.Stopped = BoardingGaveUp;
    FlightPages.AutoloadFailed = 1;
    Press(21, 2);
    EXPECT_EQ(BoardingRun.Armed, 1);
    EXPECT_EQ(BoardingRun.Stopped, 0);
    EXPECT_EQ(FlightPages.AutoloadFailed, 0);
}

TEST_F(LegacyKeysTest, EachFlightConfirmsItsOwnLoad) {
    // The pilot overrides the starred items of one flight on Load Complete...
    Aircraft.FuelType = 67;
    Plan.PlannedFuel = 1000;
    sim::SetVar('A', "FUEL TOTAL QUANTITY", 0, 1000, "gallons");   // 6700 lb: far over
    sim::SetVar('A', "MAX GROSS WEIGHT", 0, 200000, "pounds");
    Press(22, 2);
    ASSERT_EQ(Keys.LoadConfirmed, 1);
    ASSERT_EQ(Row(11).find("F2=Override *"), std::string::npos);
    // Set here so that the zero after ClearFlight shows a real reset and not a flag that was never
    // raised.
    FlightPages.AutoloadFailed = 1;
    // ...the next flight has to confirm its own.
    ClearFlight();
    EXPECT_EQ(Keys.LoadConfirmed, 0);
    EXPECT_EQ(Keys.FuelConfirmed, 0);
    EXPECT_EQ(FlightPages.AutoloadFailed, 0);
    // Drawing page 22 again checks what the pilot sees: the override prompt that went away after
    // the first flight's confirmation must be back on row 11.
    Pages.CurrentPage = 22;
    RenderPage();
    EXPECT_NE(Row(11).find("F2=Override *"), std::string::npos) << Row(11);
    Load.OverrideStarred = 0;
}

TEST_F(LegacyKeysTest, RouteFlightIsAcceptedWithoutLoading) {
    Keys.RouteFlight = 1;
    // Left over as if a load were running, to show that accepting a route flight ends it and goes
    // straight to page 22 without passing through the loading page.
    Load.Loading = 1;
    CurrentFlight.Logno = 318;
    std::snprintf(Plan.Departure, 8, "KSEA");
    std::snprintf(Plan.Destination, 8, "KPDX");
    Plan.Ete = 55;
    EXPECT_EQ(Press(13, 1), 22);
    EXPECT_EQ(Load.Loading, 0);
    // The monitor follows the accepted flight.
    EXPECT_EQ(Mon.Flight.Number, 318);
    EXPECT_STREQ(Mon.Flight.Departure, "KSEA");
    EXPECT_STREQ(Mon.Flight.Destination, "KPDX");
    EXPECT_EQ(Mon.Flight.PlannedEte, 55);
    EXPECT_EQ(Link.LastActionCode, 10);   // the ATC flight number
    EXPECT_EQ(Link.LastActionValue, 318);
}

TEST_F(LegacyKeysTest, ArrivalLogsTheFlightAndStartsTheDeboarding) {
    // Stage and ActualStage are separate fields, so both are put at the ramp here and both are
    // checked after the arrival is accepted.
    Mon.Stage = Mon.ActualStage = StageAtRamp;
    Keys.FlightUpdateSent = 1;
    // A count left from the flight must go back to 0, so the next flight's reports start afresh.
    Msg.ReportCount = 4;
    EXPECT_EQ(Press(29, 1), 30);
    EXPECT_EQ(Mon.Stage, StageUnloading);
    EXPECT_EQ(Mon.ActualStage, StageUnloading);
    EXPECT_EQ(BoardingRun.UnloadArmed, 1);
    EXPECT_EQ(Keys.ArrivalAccepted, 1);
    EXPECT_EQ(Keys.FlightUpdateSent, 0);
    EXPECT_EQ(Msg.ReportCount, 0);
    EXPECT_STREQ(Message.Line1, "Flight Update Transmitted");
    EXPECT_EQ(Keys.AssignedSpot, -1);
    // Key 9 goes back to taxiing in.
    EXPECT_EQ(Press(29, 9), 23);
    EXPECT_EQ(Mon.ActualStage, StageTaxiIn);
}

TEST_F(LegacyKeysTest, FlightCompleteGoesOnByLegAndLevel) {
    // Airborne: back to the start page.
    Ground(0);
    EXPECT_EQ(Press(30, 1), -1);
    Ground(1);
    // A next leg: the flight goes on from the destination.
    Keys.ArrivalAccepted = 1;
    // The leg just flown ends at KPDX and KBOI is waiting as the next. Going on makes the old
    // destination the new start: KPDX becomes the dispatch airport, index 4 moves from destination
    // to departure, and the destination index becomes -1 until one is picked.
    std::snprintf(Plan.Destination, 8, "KPDX");
    std::snprintf(Generated.Legs[0], FlightIcaoSize, "KBOI");
    Generated.DestinationIndex = 4;
    EXPECT_EQ(Press(30, 1), 32);
    EXPECT_STREQ(Keys.DispatchAirport, "KPDX");
    EXPECT_EQ(Generated.DepartureIndex, 4);
    EXPECT_EQ(Generated.DestinationIndex, -1);
    EXPECT_EQ(Keys.Resumed, 1);
    // No next leg and no level stored at the departure: dispatch.
    Generated.Legs[0][0] = '\0';
    Mon.Flight.CareerLevel = -1;
    EXPECT_EQ(Press(30, 1), 10);
}

TEST_F(LegacyKeysTest, FlightRecordKeyFindsTheFlightsRow) {
    Logbook.Count = 3;
    Logbook.Records[0].Logno = 5;
    Logbook.Records[1].Logno = 7;
    Logbook.Records[2].Logno = 9;
    Mon.Flight.Number = 7;
    EXPECT_EQ(Press(30, 2), 19);
    EXPECT_EQ(Keys.RecordIndex, 1);
    EXPECT_EQ(Keys.ReturnPage, 30);
    // No record has the number 8, so the key falls back to the last row, index 2 of three.
    Mon.Flight.Number = 8;
    Press(30, 2);
    EXPECT_EQ(Keys.RecordIndex, 2);
}

// Removing the middle entry moves the later ones up, so the list keeps its order and has no gap.
TEST_F(LegacyKeysTest, DeregisterRemovesTheDispatchAirport) {
    AddAirport("AAAA");
    AddAirport("BBBB");
    AddAirport("CCCC");
    std::snprintf(Keys.DispatchAirport, EntrySize, "BBBB");
    EXPECT_EQ(Press(16, 5), 17);
    ASSERT_EQ(Airports.Count, 2);
    EXPECT_STREQ(Airports.Icao[0], "AAAA");
    EXPECT_STREQ(Airports.Icao[1], "CCCC");
}

TEST_F(LegacyKeysTest, FailureTestKeysApplyOrArmTheRow) {
    // Key 3 sends the failure at once, so its code is the last link action. Key 4 holds it in
    // FaultLine.ActiveCode for later and sends nothing, which is why the last action is cleared in
    // between. For row 30, key 3 arms the strike in Faults and sends nothing.
    Pages.FailureRow = 0;   // code 100
    Press(47, 3);
    EXPECT_EQ(Link.LastActionCode, 100);
    EXPECT_EQ(Pages.FailureSent, 1);
    Link.LastActionCode = 0;
    Press(47, 4);
    EXPECT_EQ(FaultLine.ActiveCode, 100);
    EXPECT_EQ(Link.LastActionCode, 0);
    Pages.FailureRow = 30;   // code 400: the bird strike
    Press(47, 3);
    EXPECT_EQ(Faults.BirdArmed, 1);
    EXPECT_EQ(Link.LastActionCode, 0);
}

TEST_F(LegacyKeysTest, CheckRideTestsAreSelectedThenArmed) {
    // All three tests start armed. Choosing the second with key 2 disarms the other two, so no
    // test picked earlier can still start, and marks index 1, one less than the key.
    CheckrideRun.StallArmed = 1;
    CheckrideRun.EngineArmed = 1;
    CheckrideRun.SteepArmed = 1;
    EXPECT_EQ(Press(51, 2), 52);
    EXPECT_EQ(Keys.TestSelected[1], 1);
    EXPECT_EQ(CheckrideRun.StallArmed, 0);
    EXPECT_EQ(CheckrideRun.EngineArmed, 0);
    EXPECT_EQ(CheckrideRun.SteepArmed, 1);   // the chosen test keeps its arming
    // Disarmed by hand so that key 1 of page 52 has to arm it. The engine test staying at 0 shows
    // that just the selected test is armed.
    CheckrideRun.SteepArmed = 0;
    Press(52, 1);
    EXPECT_EQ(CheckrideRun.SteepArmed, 1);
    EXPECT_EQ(CheckrideRun.EngineArmed, 0);
    EXPECT_EQ(Press(52, 9), 51);
    EXPECT_EQ(CheckrideRun.SteepArmed, 0);
    EXPECT_EQ(Keys.TestSelected[1], 0);
}

TEST_F(LegacyKeysTest, CabinSecureBeforeTakeoffClosesTheFlight) {
    // A greatest height of 40 counts as not having left the ground, so the flight is closed with
    // status CM and one logbook record, and no applause is ordered.
    Mon.Flight.MaxHeight = 40;
    Mon.Flight.Number = 5;
    EXPECT_EQ(Press(48, 1), 10);
    EXPECT_STREQ(Mon.Flight.Status, "CM");
    EXPECT_EQ(Mon.EmergencyReturn, 1);
    EXPECT_TRUE(Cabin.Comments & CommentEmergencyReturn);
    EXPECT_STREQ(Message.Line1, "Flight Update Transmitted");
    ASSERT_EQ(Logbook.Count, 1);
    EXPECT_EQ(Logbook.Records[0].Status, 1);
    EXPECT_TRUE(Logbook.Records[0].Comment & CommentEmergencyReturn);
    EXPECT_EQ(Callouts.Applause, 0);
}

TEST_F(LegacyKeysTest, OffersAreBuiltOncePerDispatchAirport) {
    std::snprintf(Keys.DispatchAirport, EntrySize, "KSEA");
    // The table already belongs to the dispatch airport, so it is not built again: its two offers
    // stay and the view goes back to the first.
    std::snprintf(FlightTable.Airport, FlightIcaoSize, "KSEA");
    FlightTable.Count = 2;
    FlightTable.Current = 1;
    EXPECT_EQ(Press(10, 1), 11);
    EXPECT_EQ(FlightTable.Count, 2);
    EXPECT_EQ(FlightTable.Current, 0);
    // After a new time limit the table is built again (here: nothing to offer).
    std::snprintf(FlightTable.Airport, FlightIcaoSize, "NONE");
    EXPECT_EQ(Press(10, 1), 12);
    EXPECT_STREQ(FlightTable.Airport, "KSEA");
    // Compared with a newly made record, to show that building the table leaves the airline's
    // default limit alone.
    EXPECT_EQ(Airline.DefTimeLimit, LegacyAirline{}.DefTimeLimit);
}

// Key 7 on page 57 goes by where the page was opened from. Coming from dispatch, page 10, it goes
// on to the destination entry; with a return page of 32 the destination is known, so the count of
// 42 is stored and page 13 follows.
TEST_F(LegacyKeysTest, DestinationKeyAsksForPassengersFirstWhenThePilotChoosesThem) {
    Aircraft.ServiceKind = 2;
    CurrentFlight.Type = 2;
    Profile.PaxPrompt = 1;
    EXPECT_EQ(Press(10, 4), 57);
    EXPECT_EQ(Keys.ReturnPage, 10);
    // Key 7 then opens the destination entry.
    EXPECT_EQ(Press(57, 7), 54);
    EXPECT_EQ(Keys.EntryMode, EntryDestination);
    EXPECT_EQ(Keys.EntryBackPage, 10);
    EXPECT_EQ(Keys.EntryNextPage, 13);
    EXPECT_EQ(Keys.TypedDestination, 1);
    // Without the prompt the entry opens at once.
    Profile.PaxPrompt = 0;
    Keys.TypedDestination = 0;
    EXPECT_EQ(Press(10, 4), 54);
    EXPECT_EQ(Keys.TypedDestination, 1);
    // From a resumed flight key 7 takes the count into the payload.
    Keys.ReturnPage = 32;
    Keys.PassengerEntry = 42;
    EXPECT_EQ(Press(57, 7), 13);
    EXPECT_EQ(Generated.PilotPax, 42);
    EXPECT_EQ(Keys.ReturnPage, 32);
}

TEST_F(LegacyKeysTest, ReviseFlightKeys) {
    std::snprintf(Plan.Alternate, 8, "KBFI");
    // Set away from the start, so the zero checked further down shows that opening the entry page
    // moves the cursor back.
    Keys.EntryCursor = 2;
    EXPECT_EQ(Press(53, 2), 54);
    EXPECT_STREQ(Keys.Entry, "KBFI");
    // A shorter code leaves nothing of the last entry behind.
    std::snprintf(Plan.Alternate, 8, "S43");
    Press(53, 2);
    EXPECT_STREQ(Keys.Entry, "S43_");
    Plan.Alternate[0] = '\0';
    Press(53, 2);
    EXPECT_STREQ(Keys.Entry, "____");
    std::snprintf(Plan.Alternate, 8, "KBFI");
    Press(53, 2);
    EXPECT_EQ(Keys.EntryCursor, 0);
    EXPECT_EQ(Keys.EntryMode, EntryAlternate);
    EXPECT_EQ(Keys.EntryNextPage, 53);
    Plan.Ete = 95;
    EXPECT_EQ(Press(53, 3), 14);
    EXPECT_EQ(Keys.SavedEte, 95);
    // Cancelling the revision restores the ETE.
    Plan.Ete = 120;
    EXPECT_EQ(Press(14, 9), 53);
    EXPECT_EQ(Plan.Ete, 95);
    CurrentFlight.Type = 2;
    Press(53, 4);
    EXPECT_EQ(CurrentFlight.Type, 1);
    Press(53, 4);
    EXPECT_EQ(CurrentFlight.Type, 2);
}

// A level is compared only when a departure has stored one. Without it, at the start or after
// ClearFlight, the same 700 minutes lead to dispatch. With level 0 stored they lead to page 49,
// unless the last record carries a cancellation code.
TEST_F(LegacyKeysTest, NewCareerLevelCongratulatesUnlessTheLastFlightWasCancelled) {
    Pilots.CurrentNumber = 1;
    Logbook.Count = 1;
    FlightRecord& r = Logbook.Records[0];
    r.Logno = 3;
    r.Status = 1;
    r.PilotNo = 1;
    std::snprintf(r.SRC, RecordAirportSize, "KSEA");
    std::snprintf(r.DST, RecordAirportSize, "KSEA");
    // 700 minutes are 11 hours 40.
    r.Minutes = 700;   // over the first level's ten hours
    // No departure has stored a level yet: at start and for a new flight.
    EXPECT_EQ(Press(30, 1), 10);
    // Stored and then wiped by ClearFlight in the next line, so the press sees a new flight that
    // has no level of its own yet.
    Mon.Flight.CareerLevel = 0;
    ClearFlight();
    EXPECT_EQ(Press(30, 1), 10);
    Mon.Flight.CareerLevel = 0;
    EXPECT_EQ(Press(30, 1), 49);
    std::snprintf(r.Code, sizeof r.Code, "CM");
    EXPECT_EQ(Press(30, 1), 10);
    // The record past the last one is not looked at.
    r.Code[0] = '\0';
    // The count is 1, so index 1 lies past the last record. A code there must not be taken for the
    // last flight's, and the congratulation still comes.
    std::snprintf(Logbook.Records[1].Code, sizeof r.Code, "CP");
    EXPECT_EQ(Press(30, 1), 49);
}

TEST_F(LegacyKeysTest, WeatherPageKeysRequestTheirStations) {
    // Key 6 asks for the station nearest to the current airport, the one
    // the page offers after a failed request.
    {
        // The inner block closes the stream at its end, so both stations are written to disk
        // before a key press looks them up.
        std::ofstream out(c / "SIM/Skyhollow/Config/stations.cfg");
        out << "KPDX,45.59,-122.60\nKBFI,47.53,-122.30\n";
    }
    AddAirport("KSEA");
    Airports.Lat[0] = 47.45;
    Airports.Lon[0] = -122.31;
    std::snprintf(Airports.Current, IcaoSize, "KSEA");
    std::snprintf(Plan.Departure, sizeof Plan.Departure, "KSEA");
    std::snprintf(Plan.Destination, sizeof Plan.Destination, "KPDX");
    // Asks for KPDX first, so the change to KBFI can come from key 6 alone. KBFI lies 0.08 degrees
    // of latitude from the airport, KPDX almost two.
    RequestStationWeather("KPDX");
    EXPECT_EQ(Press(38, 6), 38);
    EXPECT_STREQ(WeatherRequest.Requested, "KBFI");
    // Without a current airport nothing is asked.
    Airports.Current[0] = '\0';
    // With no current airport there is nothing to measure from, so the earlier request stays as it
    // was.
    Press(38, 6);
    EXPECT_STREQ(WeatherRequest.Requested, "KBFI");

    // The source key asks the last station again from the other source.
    Keys.ForecastShown = 1;
    Press(38, 4);
    EXPECT_EQ(Profile.MetarSource, 1);
    EXPECT_EQ(Keys.ForecastShown, 0);
    EXPECT_STREQ(WeatherRequest.Requested, "KBFI");
    Keys.ReturnPage = 37;
    EXPECT_EQ(Press(38, 9), 37);
}


// Leaving the ride writes a record only if this ride had landings and the aircraft is on the
// ground. Progress kept from an earlier ride is not enough, and landings made this time are not
// recorded while still airborne.
TEST_F(LegacyKeysTest, EndingACheckRideRecordsItOnlyWhenSomethingWasFlown) {
    struct Case {
        const char* name;
        int landings, earlierProgress, onGround;
        int wantRecords;
    };
    const Case cases[] = {
        {"two landings this ride", 2, 0, 1, 1},
        {"nothing flown, an earlier ride had landings", 0, 3, 1, 0},
        {"flown but airborne", 2, 0, 0, 0},
    };
    for (const Case& c : cases) {
        Fresh();
        // The kept results and the current run are two records, CheckRide and CheckrideRun. This
        // one is replaced by hand so that progress from the row before does not carry over.
        CheckRide = CheckRideState{};
        Ground(c.onGround);
        Mon.Stage = Mon.ActualStage = StageCheckride;
        CheckrideRun.GoodLandings = c.landings;
        CheckRide.Progress = c.earlierProgress;
        // Counts the log lines that mark a written record. A comparison adds 1 when it holds and 0
        // when it does not.
        const auto written = [this] {
            int n = 0;
            for (const std::string& l : LogLines()) n += l == "Writelog(0) Location 10";
            return n;
        };
        // The log goes on growing from row to row, so the count is taken before the press and the
        // difference belongs to this row.
        const int before = written();
        EXPECT_EQ(Press(51, 9), 10) << c.name;
        EXPECT_EQ(Logbook.Count, c.wantRecords) << c.name;
        EXPECT_EQ(written() - before, c.wantRecords) << c.name;
    }
}

TEST_F(LegacyKeysTest, RevisingTheEteKeepsThePriorityLimitsAroundTheEteItStartedFrom) {
    const LegacyAircraftPlanning saved = Performance;
    Performance.CruiseSpeed = 300;
    Performance.ClimbSpeed = 180;
    Performance.DescentSpeed = 240;
    Performance.ClimbFpm = 1000;
    Performance.CruiseAlt = 10000;   // 30 nm of climb, 40 of descent
    Performance.MaxHeadwind = 50;
    LinkData();
    // The limits of a special flight go half of the way from the starting ETE to the fastest and
    // slowest possible times.
    Plan.Special = 1;
    Plan.CruiseAlt = 10000;
    // 370 nm with 10 taxi minutes: 108 minutes into the headwind, 76 with
    // it behind.
    Keys.SavedEte = 100;
    Pages.CurrentPage = 14;
    // The ETE passed in is 89, but on page 14 the saved 100 is the start: 100 plus half of 8 is
    // 104, and 100 less half of 24 is 88. Starting from the changing value would let the limits
    // creep along with each key press.
    EXPECT_EQ(GetMaxEte(89, 370, 10), 100 + (108 - 100) / 2);
    EXPECT_EQ(GetMinEte(89, 370, 10), 100 - (100 - 76) / 2);
    // On any other page the ETE given is the start.
    Pages.CurrentPage = 13;
    // From 89 the halves are cut to whole minutes: 19 / 2 gives 9, so the maximum is 98, and 13 /
    // 2 gives 6, so the minimum is 83.
    EXPECT_EQ(GetMaxEte(89, 370, 10), 89 + (108 - 89) / 2);
    EXPECT_EQ(GetMinEte(89, 370, 10), 89 - (89 - 76) / 2);
    // The hook is global, so it is taken out here to keep it from acting in later tests.
    RevisionEteHook = nullptr;
    Performance = saved;
}

} // namespace
