// The dispatch pages rendered from fixture states.
#include <cstdio>
#include <cstring>

#include "legacy/common/flightgen.h"
#include "legacy/common/logbook.h"
#include "legacy/common/paperwork.h"
#include "legacy/common/planning.h"
#include "legacy/common/times.h"
#include "legacy/gauge/failures.h"
#include "legacy/gauge/keys.h"
#include "screen_env.h"

namespace {

using namespace legacy;
using Lines = std::vector<std::string>;

// Fills the global flight, schedule, logbook and aircraft state by hand, renders a page with Show,
// and then reads back the items and key mask that the page left in Screen. Each Show replaces what
// the checks read, so checks belong to the latest call. The mask has ten digits, the first nine
// standing for F1 to F9, with 1 where the page accepts the key.
class DispatchPages : public ScreenEnv {
protected:
    void SetUp() override {
        ScreenEnv::SetUp();
        ResetFlightPages();
        ResetKeys();
        ResetLogbook();
        Schedule.Count = 0;
        // Whole structures are assigned so that no field set by an earlier test survives. The
        // tests then set only the fields their page needs and count on zero in the rest.
        FlightTable = LegacyFlightTable{};
        Generated = FlightGenState{};
        Plan = LegacyPlannedFlight{};
        Performance = LegacyAircraftPlanning{};
        Preflight = PreflightState{};
        Faults = FailureState{};
        std::snprintf(Airline.Code, sizeof Airline.Code, "SKH");
        std::snprintf(Aircraft.Model, sizeof Aircraft.Model, "B738");
        std::snprintf(Aircraft.AtcId, sizeof Aircraft.AtcId, "N123SK");
        AtAirport("KSEA");
    }

    // An open (status 0) or closed logbook record.
    static FlightRecord& Record(int flight, int status) {
        // Appends to the logbook and returns the record in place, so a test can adjust it
        // afterwards. Fields not written here keep what the slot held.
        FlightRecord& r = Logbook.Records[Logbook.Count++];
        r.Logno = flight;
        r.Status = static_cast<int8_t>(status);
        std::snprintf(r.ACType, sizeof r.ACType, "B738");
        std::snprintf(r.ACID, sizeof r.ACID, "N123SK");
        std::snprintf(r.SRC, sizeof r.SRC, "KSEA");
        std::snprintf(r.DST, sizeof r.DST, "KPDX");
        r.OutYear = 2024;
        r.OutDay = 60;
        r.OutHour = 14;
        r.LogOutMin = 0;
        return r;
    }

    // The text of the last visible item on a row; "" when none.
    static std::string OnRow(int row) {
        std::string text;
        // Items with a negative class are skipped as not visible. Later items overwrite earlier
        // ones, so the last one drawn on the row wins.
        for (int i = 0; i < Screen.ItemCount; ++i)
            if (Screen.Items[i].Class >= 0 && Screen.Items[i].Row == row) text = Screen.Items[i].Text;
        return text;
    }
    static int ClassAt(int row, int column) {
        // Visible classes start at 0, so -2 can only mean that nothing visible starts at this
        // place.
        int found = -2;
        for (int i = 0; i < Screen.ItemCount; ++i)
            if (Screen.Items[i].Class >= 0 && Screen.Items[i].Row == row && Screen.Items[i].Column == column)
                found = Screen.Items[i].Class;
        return found;
    }

    static void Scheduled(int number, const char* from, const char* to, int hhmm, const char* type = "") {
        // Unlike Record, this clears the slot first, so entries can be rebuilt after a test sets
        // Count back to 0.
        ScheduledFlight& e = Schedule.Flights[Schedule.Count++];
        e = ScheduledFlight{};
        e.Number = number;
        std::snprintf(e.Departure, sizeof e.Departure, "%s", from);
        std::snprintf(e.Destination, sizeof e.Destination, "%s", to);
        // The time is hours and minutes run together, so 830 is 8:30, whereas Offers.WindowTime
        // counts minutes.
        e.DepartureTime = hhmm;
        // An entry with no type stays unexpanded, and the page then offers it to whatever aircraft
        // is current.
        if (type[0]) {
            e.Expanded = 1;
            std::snprintf(e.Description, sizeof e.Description, "%s", type);
        }
    }
};

TEST_F(DispatchPages, DispatchOnlineWithOneCommitmentMovesTheReminderUp) {
    Aircraft.CruiseSpeed = 450;
    // The flow is per minute and the page shows it per hour: 90 * 60 = 5400.
    Aircraft.CruiseFlow = 90;
    Aircraft.MinRunway = 6000;
    Aircraft.Range = 2500;
    Aircraft.EmptyWeight = 91300;
    Aircraft.FuelCapacity = 46000;
    Aircraft.MaxLandingWeight = 146300;
    Aircraft.MaxGrossWeight = 174200;
    Aircraft.NoLoad = 1;
    Aircraft.NoLoadFuel = 1;
    // Flight 11 is closed and does not count; only the open flight 12 is a commitment.
    Record(11, 1);
    Record(12, 0);
    Show(10);
    // Each string is row, column, class and text, in the order drawn. The commitment line takes
    // row 7, so the payload reminder, drawn after it, goes to row 1.
    EXPECT_EQ(Items(), (Lines{"2 6 0 B738 N123SK Aircraft @ KSEA",
                              "3 0 0 Cruise Spd 450KT",
                              "4 0 0 Fuel Burn  5400LBH",
                              "5 0 0 Min Runway 6000FT",
                              "6 0 0 Max Range  2500NM",
                              "3 19 0 A/C Empty wt 91300LB",
                              "4 19 0 Max Fuel wt  46000LB",
                              "5 19 0 Landing wt   146300LB",
                              "6 19 0 Max Gross wt 174200LB",
                              "7 5 1 (You have 1 flight commitment)",
                              "8 9 2 F7=Review Commitments",
                              "1 5 1 Insure Payload / Fuel Correct",
                              "9 1 2 F1=Select Mission   F4=Destination",
                              "10 1 2 F2=Review History   F5=Characteristics",
                              "11 1 2 F3=Time Constraint  F6=Ferry Mode"}));
    // The seventh digit is F7, which is on only while there are commitments to review.
    EXPECT_EQ(Keys(), "1111111001");
    EXPECT_EQ(Screen.Live, 1);

    // Two: the plural line.
    Record(13, 0);
    Show(10);
    EXPECT_NE(Find("(You have 2 flight commitments)"), nullptr);

    // None: no review key, the reminder back on row 7.
    ResetLogbook();
    Show(10);
    EXPECT_EQ(Find("F7=Review Commitments"), nullptr);
    EXPECT_EQ(Find("Insure Payload / Fuel Correct")->Row, 7);
    EXPECT_EQ(Keys(), "1111110001");
}

TEST_F(DispatchPages, PayloadReminderNamesWhatThePilotLoads) {
    const struct {
        int noLoad, noLoadFuel;
        const char* text;
    } cases[] = {{1, 1, "Insure Payload / Fuel Correct"},
                 {1, -1, "Insure Payload Correct"},
                 {0, 1, "Insure Fuel Correct"},
                 {-1, 0, nullptr}};
    // Only a positive value asks for a reminder: -1 and 0 both count as off, so the last row
    // leaves row 7 empty.
    for (const auto& c : cases) {
        Aircraft.NoLoad = c.noLoad;
        Aircraft.NoLoadFuel = c.noLoadFuel;
        Show(10);
        EXPECT_EQ(OnRow(7), c.text ? c.text : "") << c.noLoad << "," << c.noLoadFuel;
    }
    // The debug line with the tyre failure state.
    Profile.DebugMode = 1;
    Faults.Tire = 2;
    Show(10);
    EXPECT_EQ(Find("Mode = 2")->Row, 1);
}

TEST_F(DispatchPages, FlightAvailableShowsTheOfferAtTheCursor) {
    // KSEA is listed, KPDX is not.
    std::snprintf(Airports.Name[0], sizeof Airports.Name[0], "Seattle-Tacoma International Airport");
    FlightTable.Count = 2;
    // The cursor counts from 0, so 1 is shown as the second offer of two.
    FlightTable.Current = 1;
    // The reference points into the table, so the later changes edit the offer already on display
    // and the next Show picks them up.
    FlightRow& r = FlightTable.Rows[1];
    r.Flight = 2041;
    std::snprintf(r.SRC, sizeof r.SRC, "KSEA");
    std::snprintf(r.DST, sizeof r.DST, "KPDX");
    r.Distance = 129;
    r.Ete = 65;
    r.Payload = 12000;
    r.PlannedFuel = 9000;
    r.Special = SpecialPriority;
    r.Pax = 12;
    Show(11);
    // The airport name is cut to 24 characters, and the unlisted KPDX leaves only a space after
    // its code. An ETE of 65 minutes reads 1:05, and a departure time of 0 is shown as a charter.
    EXPECT_EQ(Items(), (Lines{"2 1 0 Flight: 2041 (2 of 2) Charter",
                              "3 1 0 From  : KSEA Seattle-Tacoma Internati",
                              "4 1 0 To    : KPDX ",
                              "5 1 0 Alt   : (none)",
                              "6 1 0 Dist  : 129NM",
                              "7 1 0 ETE   :  1:05",
                              "8 1 0 Payld : 12000LB (Fuel 9000LB)",
                              "9 1 0 Flags : Priority, 12 PAX",
                              "10 30 2 F4=KPDX Wx",
                              "11 1 2 F1=Next  F2=Prev  F3=Accept  F9=Exit"}));
    EXPECT_EQ(Keys(), "1111000011");

    // A scheduled offer with an alternate and fuel stops.
    r.Departure = 905;
    std::snprintf(r.ALT, sizeof r.ALT, "KOLM");
    // 50000 is more than one filling of 46000 but less than two, hence the X2 after the fuel.
    r.Shortfall = 50000;
    Aircraft.FuelCapacity = 46000;
    r.Special = 0;
    r.Pax = 0;
    Show(11);
    EXPECT_EQ(At(2, 1), "Flight: 2041 (2 of 2) Departs 9:05");
    EXPECT_EQ(At(5, 1), "Alt   : KOLM ");
    EXPECT_EQ(At(8, 1), "Payld : 12000LB (Fuel 9000LB X2)");
    EXPECT_EQ(At(9, 1), "Flags : ");
}

TEST_F(DispatchPages, FlightUnavailableFindsTheNextScheduledFlight) {
    // 23:30: nothing later today, so tomorrow's first.
    Offers.WindowTime = 23 * 60 + 30;
    Scheduled(101, "KSEA", "KPDX", 1200);
    Scheduled(102, "KSEA", "KGEG", 600);
    // This is the earliest entry of all, but it leaves from KPDX, so it must not be picked for
    // KSEA.
    Scheduled(103, "KPDX", "KSEA", 500);
    Show(12);
    EXPECT_NE(Find("No flights available from KSEA"), nullptr);
    EXPECT_NE(Find("at current local time of 23:30"), nullptr);
    ASSERT_NE(Find("Next flight: 102 to KGEG at 6:00"), nullptr);
    EXPECT_EQ(Find("Next flight: 102 to KGEG at 6:00")->Row, 5);
    EXPECT_NE(Find("see if any charter flights appear."), nullptr);
    EXPECT_EQ(Find("F9=Return")->Class, ClassBlue);
    EXPECT_EQ(Keys(), "0000000011");

    const struct {
        int now;
        const char* row5;
        const char* row6;
    } cases[] = {
        {10 * 60, "Next flight: 104 to KBFI at 11:00", nullptr},   // the earliest after now
        {11 * 60, "Next flight: 101 to KPDX at 12:00", nullptr},   // 11:00 itself is taken by neither
        {12 * 60, "Next flight: 102 to KGEG at 6:00", nullptr},
    };
    Scheduled(104, "KSEA", "KBFI", 1100);
    Scheduled(105, "KSEA", "KLAX", 1100);   // same time: the first entry wins
    // The search wants a departure strictly after now and otherwise takes the earliest of the next
    // day. At 11:00 both 11:00 flights are passed over for the one at 12:00, and at 12:00 only
    // tomorrow's 6:00 is left.
    for (const auto& c : cases) {
        Offers.WindowTime = c.now;
        Show(12);
        EXPECT_NE(Find(c.row5), nullptr) << c.now;
    }

    // Why there is none.
    const struct {
        const char* setup;
        const char* row5;
        const char* row6;
    } why[] = {{"empty", "No Scheduled flights available.", nullptr},
               {"elsewhere", "No scheduled flights from KSEA.", nullptr},
               {"type", "No scheduled flights are available", "for a B738 type aircraft"},
               {"this minute", "No next flight found.", nullptr}};
    for (const auto& w : why) {
        // Dropping Count to 0 empties the schedule, so each reason is tested with one entry at
        // most.
        Schedule.Count = 0;
        Offers.WindowTime = 6 * 60;
        if (!std::strcmp(w.setup, "elsewhere")) Scheduled(1, "KPDX", "KSEA", 700);
        if (!std::strcmp(w.setup, "type")) Scheduled(2, "KSEA", "KPDX", 700, "A320");
        // 600 is 6:00, the same minute as the window's 6 * 60. The flight is neither later today
        // nor earlier in the day, so neither search takes it.
        if (!std::strcmp(w.setup, "this minute")) Scheduled(3, "KSEA", "KPDX", 600, "B738");
        Show(12);
        EXPECT_NE(Find(w.row5), nullptr) << w.setup;
        EXPECT_EQ(Find(w.row5)->Row, 5);
        if (w.row6) {
            EXPECT_NE(Find(w.row6), nullptr) << w.setup;
        }
    }
    // Without charters the advice is to try another time or type.
    Airline.CharterMax = 0;
    Show(12);
    EXPECT_NE(Find("or try with another aircraft type."), nullptr);
}

TEST_F(DispatchPages, ReviseEteOffersOnlyTheStepsWithinTheLimits) {
    ResetAirports();
    // The last number is the runway length that the ground time is worked out from.
    AddListed("KSEA", 47.449, -122.309, "", 11900);
    AddListed("KPDX", 45.589, -122.597, "", 11000);
    Performance.CruiseSpeed = Aircraft.CruiseSpeed = 450;
    Performance.ClimbSpeed = 280;
    Performance.DescentSpeed = 300;
    Performance.ClimbFpm = 2500;
    Performance.CruiseAlt = 30000;
    Performance.MaxHeadwind = 50;
    Generated.Flight = 101;
    std::snprintf(Generated.SRC, sizeof Generated.SRC, "KSEA");
    std::snprintf(Generated.DST, sizeof Generated.DST, "KPDX");
    Plan.Ete = 60;
    // This first Show has to come before the limits are computed, because it fills in the distance
    // and taxi time they are given.
    Show(14);
    // The page measures the leg and its ground time from the two airports.
    EXPECT_GT(Plan.Distance, 100);
    EXPECT_LT(Plan.Distance, 125);
    // The division drops the fraction: 22900 / 1000 gives 22, and 3 more make 25 minutes.
    EXPECT_EQ(Plan.TotalTaxi, (11900 + 11000) / 1000 + 3);
    // The limits as the block time leaves them for the key handler.
    Plan.MinEte = GetMinEte(Plan.Ete, Plan.Distance, Plan.TotalTaxi);
    Plan.MaxEte = GetMaxEte(Plan.Ete, Plan.Distance, Plan.TotalTaxi);
    // The computed minimum can be negative, but the page does not go below 0, so the expected text
    // is built from the clamped value.
    const int least = std::max(0, Plan.MinEte);
    const int most = Plan.MaxEte;
    // With equal limits both F1 and F2 would be missing and the two cases below could not be told
    // apart.
    ASSERT_LT(least, most);

    // At the lower limit F1 loses both its legend and its key; at the upper limit the same happens
    // to F2.
    Plan.Ete = least;
    Show(14);
    EXPECT_EQ(Find("F1=Decrease"), nullptr);
    for (const char* legend : {"F2=Increase", "F3=Reset", "F4=Accept", "F9=Cancel"})
        EXPECT_NE(Find(legend), nullptr) << legend;
    EXPECT_EQ(Keys(), "0111000011");
    char limits[64];
    std::snprintf(limits, sizeof limits, "Minimum ETE: %d:%02d, Maximum: %d:%02d.", least / 60, least % 60, most / 60,
                  most % 60);
    EXPECT_EQ(Find(limits)->Row, 8);

    Plan.Ete = most;
    Show(14);
    EXPECT_EQ(Find("F2=Increase"), nullptr);
    EXPECT_EQ(Find("F1=Decrease")->Row, 10);
    EXPECT_EQ(Keys(), "1011000011");

    // A priority flight's limits lie halfway from its ETE; once the ETE has
    // been stepped down to them they stay where the keys stop.
    Plan.Special = 1;
    Plan.Ete = 60;
    // The limits are taken while the ETE is still 60. Working them out again after it has been
    // stepped down would move them along with it.
    Plan.MinEte = GetMinEte(Plan.Ete, Plan.Distance, Plan.TotalTaxi);
    Plan.MaxEte = GetMaxEte(Plan.Ete, Plan.Distance, Plan.TotalTaxi);
    // Makes sure that setting the ETE to its minimum below is a real step down from 60.
    ASSERT_LT(Plan.MinEte, 60);
    Plan.Ete = Plan.MinEte;
    Show(14);
    EXPECT_EQ(Find("F1=Decrease"), nullptr);
    EXPECT_EQ(Keys(), "0111000011");
    std::snprintf(limits, sizeof limits, "Minimum ETE: %d:%02d, Maximum: %d:%02d.", Plan.MinEte / 60, Plan.MinEte % 60,
                  Plan.MaxEte / 60, Plan.MaxEte % 60);
    EXPECT_NE(Find(limits), nullptr);
}

TEST_F(DispatchPages, IcaoEntryShowsThePlaceBeingEdited) {
    std::snprintf(legacy::Keys.Entry, sizeof legacy::Keys.Entry, "ED");
    const struct {
        int cursor;
        const char* caret;
        const char* backspace;
        const char* next;
    } cases[] = {{2, "   ^ ", "F8=Backspace", "F9=Next"},
                 {3, "    ^", "F8=Backspace", "F9=Done!"},
                 {0, " ^   ", "F8=Cancel", "F9=Next"}};
    // The caret text starts one column left of the entry, so cursor 2 puts the caret at index 3,
    // column 17 + 3 = 20, under the third letter. On the last place F9 finishes the entry, and on
    // the first F8 cancels it because nothing is left to erase.
    for (const auto& c : cases) {
        legacy::Keys.EntryCursor = c.cursor;
        Show(54);
        // The two letters typed are padded with underscores to the four an airport code needs.
        EXPECT_EQ(At(2, 18), "ED__");
        EXPECT_EQ(At(3, 17), c.caret) << c.cursor;
        EXPECT_EQ(At(10, 26), c.backspace) << c.cursor;
        EXPECT_EQ(At(11, 26), c.next) << c.cursor;
        EXPECT_EQ(Keys(), "1111111110");
    }
    const struct {
        int mode, onBoard;
        const char* title;
    } titles[] = {{1, 0, "New Destination"}, {1, 1, "Set Destination"}, {2, 0, "New Alternate"}, {3, 0, "Select Airport"}};
    // Mode 1 has two titles, chosen by whether a flight is already on board. Each row also shows
    // the error text, which must be red under every title.
    for (const auto& t : titles) {
        legacy::Keys.EntryMode = t.mode;
        legacy::Keys.RouteFlight = t.onBoard;
        std::snprintf(legacy::Keys.EntryMessage, sizeof legacy::Keys.EntryMessage, "ERROR: Not on the Airport List");
        Show(54);
        EXPECT_NE(Find(t.title), nullptr) << t.mode;
        EXPECT_EQ(Find("ERROR: Not on the Airport List")->Class, ClassRed);
    }
}

TEST_F(DispatchPages, CommitmentsListFourWithTheirHoursToExpiry) {
    // Now is 14:07 on day 60; the first began at 08:00, six hours ago.
    Record(11, 0).OutHour = 8;
    FlightRecord& longName = Record(12, 0);
    std::snprintf(longName.ACType, sizeof longName.ACType, "B738-800WL");
    std::snprintf(longName.ACID, sizeof longName.ACID, "N12345SKYHOLL");
    Record(13, 1);
    Record(14, 0);
    Record(15, 0);
    Record(16, 0);
    Show(6);
    EXPECT_EQ(At(2, 1), "Flt  From  To  Expr Aircraft");
    // A commitment runs for 12 hours, less the whole hours gone: from 08:00 to 14:07 that is 12 -
    // 6 = 6, while the 14:00 flights still show 12.
    EXPECT_EQ(At(3, 1), "  11 KSEA KPDX    6 B738-N123SK");
    // The hours field of the row starts at column 16, so this white item lies exactly over the 6
    // already drawn there. Flight 12, with 12 hours left, gets no such item.
    EXPECT_EQ(At(3, 16), "   6");
    EXPECT_EQ(ClassAt(3, 16), ClassWhite);
    // The long aircraft id is cut to N12345SK so that the row still fits.
    EXPECT_EQ(At(4, 1), "  12 KSEA KPDX   12 B738-800WL-N12345SK");
    EXPECT_EQ(At(4, 16), "");
    // Flight 13 is closed and leaves no gap, so 14 moves up to row 5.
    EXPECT_EQ(At(5, 1).substr(0, 4), "  14");
    EXPECT_EQ(At(6, 1).substr(0, 4), "  15");
    EXPECT_EQ(At(7, 1), "");   // the fifth open one is not shown
    EXPECT_EQ(Keys(), "0000000011");
}

TEST_F(DispatchPages, ReviseFlightOffersTheKindSwitchForATypedDestination) {
    Generated.Flight = 7001;
    std::snprintf(Generated.SRC, sizeof Generated.SRC, "KSEA");
    std::snprintf(Generated.DST, sizeof Generated.DST, "KBFI");
    Aircraft.Range = 100;
    Aircraft.FuelCapacity = 5000;
    Aircraft.MaxGrossWeight = 20000;
    Aircraft.EmptyWeight = 12000;
    Plan.Distance = 150;
    Plan.Payload = 3000;
    Plan.PlannedFuel = 4000;
    Show(53);
    EXPECT_EQ(At(4, 1), "To    : KBFI");
    EXPECT_EQ(Find("Dist  : 150NM")->Class, ClassWhite);   // beyond the range
    // Green, since 3000 + 4000 = 7000 is within the 20000 - 12000 = 8000 between empty and gross
    // weight, and the fuel is within the 5000 capacity.
    EXPECT_EQ(Find("Payld : 3000LB (Fuel 4000LB)")->Class, ClassGreen);
    // The destination was not typed in, so F4 has neither a legend nor a key.
    EXPECT_EQ(At(9, 21), "");
    EXPECT_EQ(Keys(), "1110000011");

    Plan.PlannedFuel = 5500;   // more than the tanks hold
    legacy::Keys.TypedDestination = 1;
    const struct {
        int kind;
        const char* legend;
    } kinds[] = {{1, "F4=Passenger Flt"}, {2, "F4=Cargo Flight"}};
    for (const auto& k : kinds) {
        // The flight's type decides which kind F4 offers; its legend and the fourth digit of the
        // mask appear together.
        CurrentFlight.Type = static_cast<int16_t>(k.kind);
        Show(53);
        EXPECT_EQ(At(9, 21), k.legend);
        EXPECT_EQ(Keys(), "1111000011");
    }
    EXPECT_EQ(Find("Payld : 3000LB (Fuel 5500LB)")->Class, ClassRed);
    // An airline that specialises keeps the kind.
    Airline.Specialization = 1;
    Show(53);
    EXPECT_EQ(At(9, 21), "");
    EXPECT_EQ(Keys(), "1110000011");
}

TEST_F(DispatchPages, FlightReviewLegendsFollowTheLoadingMode) {
    Generated.Flight = 101;
    std::snprintf(Generated.SRC, sizeof Generated.SRC, "KSEA");
    std::snprintf(Generated.DST, sizeof Generated.DST, "KPDX");
    Plan.Ete = 65;
    const struct {
        int onBoard, writable, loadWhat;
        const char* f1;   // at row 10, column 1
        bool manual;
    } cases[] = {{0, 1, 3, "F1=Normal Load", true}, {0, 0, 3, "", true}, {0, 1, 0, "", true}, {1, 1, 3, "F1=Proceed", false}};
    // F1=Normal Load needs both a simulator that accepts payload and an airline with something to
    // load; missing either one leaves only the manual load. With the flight on board, F1 proceeds
    // and the manual legend goes. The key mask is the same in all four rows.
    for (const auto& c : cases) {
        legacy::Keys.RouteFlight = c.onBoard;
        fakesim::Sim().payloadWritable = c.writable;
        Airline.LoadWhat = c.loadWhat;
        Show(13);
        EXPECT_EQ(At(10, 1), c.f1) << c.onBoard << c.writable << c.loadWhat;
        EXPECT_EQ(At(11, 1), c.manual ? "F2=Manual Load" : "");
        EXPECT_EQ(Keys(), "1111100011");
    }
    EXPECT_EQ(At(5, 10), "(none)");
    EXPECT_EQ(At(10, 29), "F5=KPDX Wx");
    // The toggle swaps which end of the route the weather key names: the destination at 0, the
    // departure at 1.
    legacy::Keys.WeatherToggle = 1;
    Show(13);
    EXPECT_EQ(At(10, 29), "F5=KSEA Wx");
    // A preflight plan's own ETE is taken as it is.
    Preflight.Read = 1;
    Preflight.Ete = 80;
    Show(13);
    EXPECT_EQ(At(7, 20), "Adjstd :  1:05");
}

TEST_F(DispatchPages, ResumeFlightShowsTheScheduledTimesAndService) {
    Generated.Flight = 101;
    Generated.Arrival = -1;
    std::snprintf(Generated.SRC, sizeof Generated.SRC, "KSEA");
    std::snprintf(Generated.DST, sizeof Generated.DST, "KPDX");
    Scheduled(101, "KSEA", "KPDX", 830, "B738");
    // Detail1 gives the arrival time shown beside the 830 departure, and Detail2 the code of the
    // cabin service line.
    Schedule.Flights[0].Detail1 = 1015;
    Schedule.Flights[0].Detail2 = 2;
    legacy::Keys.Resumed = 1;
    Preflight.Read = 1;
    Preflight.Fuel = 8000;
    Preflight.Ete = 75;
    Show(32);
    EXPECT_EQ(Find("Resuming Flight 101 to KPDX")->Row, 5);
    EXPECT_EQ(Find("SCHED DEPT 08:30 ARRV 10:15")->Row, 7);
    EXPECT_EQ(Find("MEAL SERVICE REQD")->Row, 8);
    EXPECT_STREQ(FlightPages.LastShownAirport, "KSEA");
    // SetUp cleared the plan, so this fuel and the ETE can only have come from the preflight.
    EXPECT_EQ(Plan.PlannedFuel, 8000);
    EXPECT_EQ(Plan.Ete, 75);
    EXPECT_EQ(At(11, 1), "F1=Review    F2=Manifest    F9=Cancel");
    EXPECT_EQ(Keys(), "1100000011");

    const struct {
        int code;
        const char* line;
    } services[] = {{0, "CABIN SERVICE OPTIONAL"}, {1, "SNACK SERVICE REQ"}, {3, "NO CABIN SERVICE"}};
    for (const auto& c : services) {
        Schedule.Flights[0].Detail2 = static_cast<uint8_t>(c.code);
        // The page stored an airport when it was first shown. Clearing that and putting the
        // arrival back to -1 makes it read the schedule entry again, so that the new service code
        // shows.
        Generated.Arrival = -1;
        FlightPages.LastShownAirport[0] = '\0';
        Show(32);
        EXPECT_NE(Find(c.line), nullptr) << c.code;
    }
    // A new flight without schedule times shows none.
    legacy::Keys.Resumed = 0;
    Schedule.Count = 0;
    Generated.Departure = 0;
    Generated.Arrival = -1;
    FlightPages.LastShownAirport[0] = '\0';
    Show(32);
    EXPECT_NE(Find("Starting Flight 101 to KPDX"), nullptr);
    // Looks at the hidden items too, so nothing at all may be placed on the row for the times.
    for (int i = 0; i < Screen.ItemCount; ++i) EXPECT_NE(Screen.Items[i].Row, 7);
}

TEST_F(DispatchPages, StaticPagesCarryTheirTitlesAndKeys) {
    std::snprintf(Aircraft.Model, sizeof Aircraft.Model, "DHC6");
    Aircraft.SizeClass = 1;
    Aircraft.PaxSeats = 19;
    // Held in tenths, so 995 is shown as 99.5.
    Aircraft.FailureThreshold = 995;
    Aircraft.FuelType = 60;
    Aircraft.CruiseFlow = 5;
    legacy::Keys.TimeLimit = 150;
    const struct {
        int page;
        const char* title;     // on row 0
        const char* line;      // a line of its own
        int row, column;
        const char* keys;
        int live;
    } pages[] = {
        {15, "Time Constraint", "2H 30M", 8, 17, "1110000011", 0},
        {16, "Deregister Airport", "Confirm that KSEA is to be", 4, 6, "0000100011", 0},
        {17, "Airport Removed", "Airport KSEA has been successfully", 4, 3, "1000000001", 0},
        {39, "DHC6 Aircraft Characteristics", "99.5", 9, 16, "0000000010", 7},
        {57, "Specify PAX", "PAX for this flight: 0", 6, 9, "1111111010", 0},
        {58, "Offline Mode", "No Gate Assignment", 8, 11, "1111100001", 0},
    };
    for (const auto& p : pages) {
        // Live starts at 7, a value these pages do not set, to tell a page that writes 0 from page
        // 39, which leaves it alone and so still shows 7.
        Screen.Live = 7;
        Show(p.page);
        EXPECT_EQ(Screen.PageNumber, p.page);
        ASSERT_NE(Find(p.title), nullptr) << p.page;
        EXPECT_EQ(Find(p.title)->Row, 0) << p.page;
        EXPECT_EQ(At(p.row, p.column), p.line) << p.page;
        EXPECT_EQ(Keys(), p.keys) << p.page;
        EXPECT_EQ(Screen.Live, p.live) << p.page;
    }
    // The loop ended on page 58, so the characteristics are drawn again before their other lines
    // are read.
    Show(39);
    EXPECT_EQ(At(2, 16), "Small");
    EXPECT_EQ(At(5, 33), "Avgas");
    // Per hour again, from a flow per minute: 5 * 60 = 300.
    EXPECT_EQ(At(8, 33), "300PPH");
}

} // namespace
