// The older gauge's flight generation: the schedule window and days, the
// charters, the alternates, the payload plan and its draws, the numbering
// and the next leg of a multi-stop flight.
#include <cstring>
#include <string>
#include <vector>

#include "legacy/common/aircraft.h"
#include "legacy/common/airline.h"
#include "legacy/common/flightgen.h"
#include "legacy/common/logbook.h"
#include "world_env.h"

namespace {

using namespace legacy;

// Fixture that puts the generator's global state back to a known start before each test, since the
// airline, aircraft, schedule, logbook, offers and flight table are globals that would carry over.
// The helpers build airports and schedule entries, script the random draws and count the rows of
// the flight table by kind. Tests then change single fields before calling the generator.
class FlightGen : public WorldEnv {
protected:
    void SetUp() override {
        WorldEnv::SetUp();
        Airline = LegacyAirline{};
        Aircraft = LegacyAircraftConfig{};
        Schedule.Count = 0;
        Schedule.HighestFlight = 0;
        ResetLogbook();
        FlightTable = LegacyFlightTable{};
        Generated = FlightGenState{};
        Offers = OfferState{};
        GenLinks = FlightGenLinks{};
        Items.Count = 1;
        Items.Items[0] = CatalogueItem{};
        Items.Items[0].WeightLow = Items.Items[0].WeightHigh = 190;

        // A 50 seat passenger aircraft. Its range of 1000 nm is wider than the 600 nm the time
        // limit gives, so the time limit is the tighter bound unless a test changes one of them.
        // Gross weight less empty weight leaves 40000 lb, landing weight less empty weight 30000
        // lb, and the payload limit of 10000 lb lies below both.
        Performance.ServiceKind = 2;
        Performance.SizeClass = 2;
        Performance.Range = 1000;
        Performance.MinRunway = 5000;
        Performance.CruiseSpeed = 300;
        Performance.ClimbSpeed = 200;
        Performance.DescentSpeed = 250;
        Performance.ClimbFpm = 2000;
        Performance.CruiseAlt = 20000;
        Performance.FuelCapacity = 50000;
        Performance.CruiseBurn = 50;
        Performance.ClimbBurn = 60;
        Performance.DescentBurn = 30;
        Performance.EmptyWeight = 30000;
        Performance.MaxLandingWeight = 60000;
        Aircraft.MaxGrossWeight = 70000;
        Aircraft.MaxPayload = 10000;
        Aircraft.PaxSeats = 50;
        Aircraft.Jumpseats = 2;
        Airline.DefTimeLimit = 120;   // 600 nm at 300 kt
        Airline.ArrivalMin = 0;
        Airline.ArrivalMax = 0;
        Airline.CharterPct = 0;
        Airline.MaxFlights = 32;
        Airline.HomeBias = 0;

        // A line of airports north of the equator: 1 degree is 60 nm.
        Add("KSEA", 0.0);
        // KSEA takes index 0 and KPDX index 1. Tests write Airports.Lat[1] directly to move KPDX
        // and compare returned indexes with 1, so this order must stay.
        Add("KPDX", 2.0);   // 120 nm
        std::snprintf(Airports.Current, sizeof Airports.Current, "KSEA");
    }
    // Appends an airport and returns its index, which tests use as the expected result. The
    // defaults, a long runway with a tower and an ILS, pass the airport filters, so a test clears
    // just the field it is about.
    static int Add(const char* icao, double lat, int runway = 9000, double lon = 0.0) {
        const int i = Airports.Count++;
        std::snprintf(Airports.Icao[i], IcaoSize, "%s", icao);
        Airports.Lat[i] = lat;
        Airports.Lon[i] = lon;
        Airports.Runway[i] = static_cast<uint16_t>(runway);
        Airports.Tower[i] = 1;
        Airports.Ils[i] = 1;
        return i;
    }
    // Appends a schedule entry and returns it by reference so that a test can add stops and times.
    // Times are written as hhmm, so 1000 is 10:00. HighestFlight is kept up here because
    // NewFlightNumber numbers above the schedule.
    static ScheduledFlight& Entry(int number, const char* from, const char* to, int time, const char* days = "") {
        ScheduledFlight& f = Schedule.Flights[Schedule.Count++];
        f = ScheduledFlight{};
        f.Number = number;
        std::snprintf(f.Departure, sizeof f.Departure, "%s", from);
        std::snprintf(f.Destination, sizeof f.Destination, "%s", to);
        f.DepartureTime = time;
        f.Value = 1;
        std::snprintf(f.Code, sizeof f.Code, "%s", days);
        if (number > Schedule.HighestFlight) Schedule.HighestFlight = number;
        return f;
    }
    // Replaces the list of random draws and rewinds it. Afterwards nextRandom tells how many draws
    // the code took, so tests can check the number of draws as well as their effect.
    static void Script(std::vector<int> draws) {
        worldfake::State().randoms = std::move(draws);
        worldfake::State().nextRandom = 0;
    }
    // A charter row has departure time 0, and that is the mark used to tell the two kinds apart.
    // Entries made for these tests therefore need a departure time other than 0, or they would
    // count as charters.
    static int ScheduledRows() {
        int n = 0;
        for (int r = 0; r < FlightTable.Count; ++r) n += FlightTable.Rows[r].Departure != 0;
        return n;
    }
    static int CharterRows() { return FlightTable.Count - ScheduledRows(); }
};

// The entry leaves at 10:00, minute 600. With limits of 30 and 60 the cases expect it from 8:30 to
// 9:30, that is 90 down to 30 minutes ahead of departure: the second limit counts on top of the
// first. Both ends are included, and one minute outside either end drops the entry.
TEST_F(FlightGen, ScheduleWindowOfferedFromArrivalMinToArrivalMax) {
    Entry(100, "KSEA", "KPDX", 1000);
    Airline.ArrivalMin = 30;
    Airline.ArrivalMax = 60;
    struct Case {
        int window;   // local minutes
        int offered;
    };
    const Case cases[] = {{8 * 60 + 29, 0}, {8 * 60 + 30, 1}, {9 * 60, 1}, {9 * 60 + 30, 1}, {9 * 60 + 31, 0}};
    for (const Case& c : cases) {
        Offers.WindowTime = c.window;
        MakeFlightTable(1, -1);
        EXPECT_EQ(ScheduledRows(), c.offered) << c.window;
        EXPECT_EQ(CharterRows(), 0) << c.window;
    }
    // With both limits 0 every entry passes the time test.
    Airline.ArrivalMin = Airline.ArrivalMax = 0;
    // 23:00 is long past the 10:00 departure, so the entry can only appear because the time test
    // is off.
    Offers.WindowTime = 23 * 60;
    MakeFlightTable(1, -1);
    ASSERT_EQ(ScheduledRows(), 1);
    const FlightRow& r = FlightTable.Rows[0];
    EXPECT_EQ(r.Flight, 100);
    EXPECT_STREQ(r.SRC, "KSEA");
    EXPECT_STREQ(r.DST, "KPDX");
    EXPECT_EQ(r.Departure, 1000);
    // The entry carries no arrival time, and the row shows that as -1.
    EXPECT_EQ(r.Arrival, -1);
    EXPECT_EQ(r.Distance, 120);
    EXPECT_GT(r.Ete, 0);
    EXPECT_STREQ(FlightTable.Airport, "KSEA");
}

// Each digit is a weekday from 1 to 7. An empty text means all days, and so does one that starts
// with 0: "01" is offered on seven days, not on day 1 alone. The inner loop builds the string of
// days on which the row appeared and compares it whole.
TEST_F(FlightGen, DaysTextKeepsEntriesToItsWeekdays) {
    struct Case {
        const char* days;
        const char* weekdays;   // offered on
    };
    const Case cases[] = {{"135", "135"}, {"", "1234567"}, {"0", "1234567"}, {"01", "1234567"}, {"7", "7"}};
    for (const Case& c : cases) {
        // Only the count is reset, so that the next entry overwrites the last and the table can
        // hold one scheduled row at most.
        Schedule.Count = 0;
        Entry(200, "KSEA", "KPDX", 1200, c.days);
        std::string offered;
        for (int day = 1; day <= 7; ++day) {
            MakeFlightTable(day, -1);
            if (ScheduledRows() == 1) offered += static_cast<char>('0' + day);
        }
        EXPECT_EQ(offered, c.weekdays) << c.days;
    }
}

TEST_F(FlightGen, AlternatesLieFrom40To200Miles) {
    // Names such as OK45 and K199 contain digits, which the airline filter refuses unless Numeric
    // is set.
    Airline.Numeric = 1;
    const int dest = Add("DEST", 10.0);
    Generated = FlightGenState{};
    std::snprintf(Generated.DST, sizeof Generated.DST, "DEST");
    const int near = Add("NEAR", 10.0 + 39.9 / 60);
    const int ok45 = Add("OK45", 10.0 - 45.2 / 60);
    const int short45 = Add("SH45", 10.0 + 41.0 / 60, 4000);   // too short for the aircraft
    const int half = Add("HALF", 10.0 + 42.0 / 60, 4501);      // not above half of 9000 + 1
    const int ok199 = Add("K199", 10.0 + 199.5 / 60);
    const int at200 = Add("K200", 10.0 - 200.2 / 60);
    Add("K250", 10.0 + 250.0 / 60);
    (void)near;
    (void)short45;
    (void)half;
    // OK45 at 45.2 nm is the first usable one: NEAR is 0.1 nm too close, and the runways of SH45
    // and HALF are too short. Cutting the runway of each pick then takes it out of the running, so
    // the next call shows what is left: K199 at 199.5 nm, and after it nothing, as K200 lies 0.2
    // nm too far.
    EXPECT_EQ(FindAlternates(dest, 5000), ok45);
    Airports.Runway[ok45] = 1000;
    EXPECT_EQ(FindAlternates(dest, 5000), ok199);
    Airports.Runway[ok199] = 1000;
    EXPECT_EQ(FindAlternates(dest, 5000), -1);
    (void)at200;
    // The destination itself and the current airport are never their own
    // alternate.
    Airports.Runway[ok45] = 9000;
    // OK45 has its long runway back and would be chosen again, while K199 is still cut to 1000 ft.
    // The -1 therefore comes from OK45 being the current airport.
    std::snprintf(Airports.Current, sizeof Airports.Current, "OK45");
    EXPECT_EQ(FindAlternates(dest, 5000), -1);
}

TEST_F(FlightGen, AirlineFiltersOfAnAirport) {
    const int mil = Add("KMIL", 1.0);
    Airports.Military[mil] = 1;
    const int num = Add("K2S0", 1.0);
    const int bare = Add("KBAR", 1.0);
    Airports.Tower[bare] = 0;
    Airports.Ils[bare] = 0;
    struct Case {
        int military, numeric, needCt, needIls, engine;
        int mil, num, bare;
    };
    // Military 0 refuses military fields, 1 takes nothing else, 2 takes both and 3 refuses all
    // three airports. NeedCt 1 refuses the field without a tower for engine type 1 but not for 5;
    // NeedCt 2 refuses it for type 5 too, and 3 refuses all three. NeedIls 1 refuses the field
    // without an ILS.
    const Case cases[] = {
        {0, 0, 0, 0, 1, -1, -1, 1}, {1, 0, 0, 0, 1, 1, -1, -1}, {2, 1, 0, 0, 1, 1, 1, 1},
        {3, 1, 0, 0, 1, -1, -1, -1}, {2, 1, 1, 0, 1, 1, 1, -1}, {2, 1, 1, 0, 5, 1, 1, 1},
        {2, 1, 2, 0, 5, 1, 1, -1},  {2, 1, 3, 0, 5, -1, -1, -1}, {2, 1, 0, 1, 5, 1, 1, -1},
    };
    for (const Case& c : cases) {
        Airline.Military = c.military;
        Airline.Numeric = c.numeric;
        Airline.NeedCt = c.needCt;
        Airline.NeedIls = c.needIls;
        Aircraft.EngineType = c.engine;
        // The position in the table, worked out from the address, names the failing case in the
        // messages.
        const int row = static_cast<int>(&c - cases);
        EXPECT_EQ(AirportAllowed(mil), c.mil) << row;
        EXPECT_EQ(AirportAllowed(num), c.num) << row;
        EXPECT_EQ(AirportAllowed(bare), c.bare) << row;
    }
    // Indexes just outside the table are refused instead of being read, so callers may pass a
    // failed lookup's -1.
    EXPECT_EQ(AirportAllowed(-1), -1);
    EXPECT_EQ(AirportAllowed(Airports.Count), -1);
}

// CharterPct decides by a draw whether there are charters at all, and CharterMax bounds a second
// draw for how many. At 100 percent the switch cannot miss, and a maximum of 1 leaves one charter
// whatever is drawn.
TEST_F(FlightGen, ChartersFollowTheSwitchAndTheQuota) {
    for (int k = 0; k < 6; ++k) Add(("C00" + std::to_string(k)).c_str(), 1.0 + k, 9000, 0.5);
    Airline.Numeric = 1;
    Airline.CharterPct = 100;
    Airline.CharterMax = 1;
    MakeFlightTable(1, -1);
    EXPECT_EQ(CharterRows(), 1);

    Airline.CharterMax = 3;
    Script({0, 2});   // switch draw, quota draw (2 + 1 = 3)
    MakeFlightTable(1, -1);
    EXPECT_EQ(CharterRows(), 3);
    // Compares each pair of rows once: no two charters may share a destination.
    for (int r = 0; r < FlightTable.Count; ++r)
        for (int s = r + 1; s < FlightTable.Count; ++s) EXPECT_STRNE(FlightTable.Rows[r].DST, FlightTable.Rows[s].DST);

    Airline.CharterPct = 0;
    MakeFlightTable(1, -1);
    EXPECT_EQ(CharterRows(), 0);
}

// The limit is 600 nm, so the far half starts at 300: KPDX at 120 is near, KFAR at 330 is far and
// KOUT at 660 is out of reach. A random pick must be in the far half and not yet offered. With
// four airports there are five tries, after which a scan of the table decides.
TEST_F(FlightGen, RandomDestinationsPreferTheFarHalfOfTheRange) {
    const int far = Add("KFAR", 5.5);    // 330 nm
    const int out = Add("KOUT", 11.0);   // 660 nm
    Airline.Numeric = 1;
    Offers.RangeLimit = 600;
    struct Case {
        int timeLimit;
        std::vector<int> draws;
        bool farOffered;
        int pick;
        size_t tries;   // one draw a try, the airport count + 1 at most
    };
    // In the first case KPDX is too near and KOUT too far, so the third draw wins. In the last one
    // KFAR is already offered, index 0 is the current airport and the scan refuses KPDX as too
    // near, which leaves -1.
    const Case cases[] = {
        {120, {1, out, far}, false, far, 3},
        {120, {1, 1, 1, 1, 1}, false, 1, 5},   // the scan takes any airport in range
        {59, {1, 1, 1, 1, 1}, false, far, 5},  // ... but the far half at 59 minutes or less
        {59, {far, 0, 0, 0, 0}, true, -1, 5},
    };
    for (const Case& c : cases) {
        Airline.DefTimeLimit = c.timeLimit;
        Offers.Offered[far] = c.farOffered ? 1 : 0;
        Script(c.draws);
        EXPECT_EQ(PickRandomDestination(), c.pick) << c.timeLimit << " " << c.draws.size();
        EXPECT_EQ(worldfake::State().nextRandom, c.tries) << c.timeLimit << " " << c.draws.size();
    }
}

// With no schedule entries GenerateFlight goes on to a charter and returns the destination's
// index. A bias of 50 is hit by a draw of 49 and missed by 50. On a hit the home base is taken
// without a pick; on a miss one more draw chooses the airport.
TEST_F(FlightGen, CharterToTheHomeBaseOnTheBiasDraw) {
    const int far = Add("KFAR", 5.5);
    Airline.Numeric = 1;
    std::snprintf(Airline.HomeBase, sizeof Airline.HomeBase, "KPDX");
    Airline.HomeBias = 50;
    // Flight number draws (99 + 0, then + 1 + 0), the bias draw, a pick.
    Script({0, 0, 49});
    ASSERT_EQ(GenerateFlight("", 0, 1), 1);
    EXPECT_EQ(Generated.Flight, 100);
    EXPECT_EQ(Generated.Departure, 0);
    Script({0, 0, 50, far});
    ASSERT_EQ(GenerateFlight("", 0, 1), far);
    // A home base out of range is not drawn for.
    Airports.Lat[1] = 20.0;
    Script({0, 0, far});
    ASSERT_EQ(GenerateFlight("", 0, 1), far);
}

TEST_F(FlightGen, NoAirportInRangeKeepsTheScheduledRows) {
    Airports.Lat[1] = 20.0;   // KPDX 1200 nm away: out of range
    Add("KBOI", 3.0);
    Entry(300, "KSEA", "KBOI", 900);
    Entry(301, "KSEA", "KPDX", 930);   // too far for the aircraft: scheduled rows are kept anyway
    Airline.CharterPct = 100;
    Airline.CharterMax = 5;
    Performance.Range = 200;
    Airline.DefTimeLimit = 0;
    Performance.FuelCapacity = 1000000;
    // KBOI is the only airport in range: one charter offer is possible but
    // its destination is already a scheduled row's.
    MakeFlightTable(1, -1);
    EXPECT_EQ(ScheduledRows(), 2);
    EXPECT_EQ(CharterRows(), 0);
    Airports.Lat[2] = 30.0;
    // With the cursor behind the last entry no scheduled flight is considered, and KBOI has just
    // been moved 1800 nm away. With no charter destination in range either, the result is -2.
    Offers.ScheduleCursor = Schedule.Count;
    EXPECT_EQ(GenerateFlight("", 0, 1), -2);
}

TEST_F(FlightGen, EteLimitRejectsChartersOnly) {
    // 540 nm at 300 kt is 108 minutes, so the distance alone passes the limit of 120. The full
    // estimate comes out above it, which refuses the charter but leaves the scheduled row to the
    // same airport in place.
    Airports.Lat[1] = 9.0;   // 540 nm: within range, over two hours
    Entry(400, "KSEA", "KPDX", 800);
    Airline.DefTimeLimit = 120;
    Airline.CharterPct = 100;
    Airline.CharterMax = 5;
    MakeFlightTable(1, -1);
    ASSERT_EQ(ScheduledRows(), 1);
    EXPECT_GT(FlightTable.Rows[0].Ete, 120);
    EXPECT_EQ(CharterRows(), 0);
}

// A payload limit of 499 lb empties the table, even of a scheduled flight that would otherwise be
// offered, and makes MakePayload fail with -1.
TEST_F(FlightGen, SmallAircraftGetNoOffers) {
    Entry(500, "KSEA", "KPDX", 800);
    Aircraft.MaxPayload = 499;
    Airline.CharterPct = 100;
    MakeFlightTable(1, -1);
    EXPECT_EQ(FlightTable.Count, 0);
    EXPECT_EQ(MakePayload(0), -1);
}

TEST_F(FlightGen, PassengerPayloadDrawsInOrder) {
    Plan.Distance = 120;
    // PAXPCT draw, seats 10, below half so a second 20, thirty bags of 10,
    // the payload 5 over the passengers, the special draw.
    std::vector<int> draws = {0, 10, 20};
    // One draw for each of the 30 passengers' bags. A draw of 0 gives a 10 lb bag, hence 300 lb of
    // baggage.
    draws.insert(draws.end(), 30, 0);
    draws.push_back(5);
    draws.push_back(0);
    Script(draws);
    ASSERT_EQ(MakePayload(0), 1);
    EXPECT_EQ(Generated.Pax, 30);
    EXPECT_EQ(Generated.Baggage, 300);
    // 30 x 190 = 57 hundreds, bags 3, 20 lb each 6: 66 + 5.
    EXPECT_EQ(Generated.Payload, 7100);
    EXPECT_EQ(Generated.MaxPayload, 10000);
    EXPECT_EQ(Generated.Special, 0);
    // All 35 scripted draws must be used, no more and no fewer. The order is part of what is
    // tested: an extra draw would shift the meaning of the ones after it.
    EXPECT_EQ(worldfake::State().nextRandom, draws.size());

    // Cargo: PAXPCT missed, the second cargo rule (half the hundreds and 3),
    // the special draw hit and its bits.
    Performance.ServiceKind = 1;
    Airline.PaxPct = 0;
    Airline.SpecialPct = 10;
    // 99 misses the passenger draw, 1 selects the rule, 3 is its amount, 5 is under the 10 percent
    // for a special load and 4 gives its bits. The limit is 100 hundreds, so the payload is 50 + 3
    // = 53 hundreds.
    Script({99, 1, 3, 5, 4});
    ASSERT_EQ(MakePayload(0), 1);
    EXPECT_EQ(Generated.Pax, 0);
    EXPECT_EQ(Generated.Payload, 5300);
    EXPECT_EQ(Generated.Special, 4);
    EXPECT_EQ(worldfake::State().nextRandom, 5u);

    // A small draw is lifted by a quarter of the hundreds.
    Script({99, 0, 0, 99});
    ASSERT_EQ(MakePayload(0), 1);
    EXPECT_EQ(Generated.Payload, (0 + 0 + 1 + 25) * 100);
}

// The weight range matters here: counting the mean of 180 lb would give 54 hundreds and a payload
// of 6800, and the low weight 6500, so 7100 holds only with the high one.
TEST_F(FlightGen, APassengerWeighsTheFirstItemsHighWeight) {
    // A passenger item of 170 to 190 lb: each passenger counts 190.
    Items.Items[0].WeightLow = 170;
    Items.Items[0].WeightHigh = 190;
    Plan.Distance = 120;
    std::vector<int> draws = {0, 10, 20};
    draws.insert(draws.end(), 30, 0);
    draws.push_back(5);
    draws.push_back(0);
    Script(draws);
    ASSERT_EQ(MakePayload(0), 1);
    ASSERT_EQ(Generated.Pax, 30);
    // 30 x 190 = 57 hundreds, bags 3, 20 lb each 6: 66 + 5.
    EXPECT_EQ(Generated.Payload, 7100);

    // On board 5600 lb: 30 through passengers of 190 (5700) do not fit, so
    // the draw starts afresh: none drawn twice, then the one passenger.
    Performance.NoLoad = 1;
    // The link supplies the weight on board, set just 100 lb under what the 30 through passengers
    // weigh.
    GenLinks.SimPayload = [] { return 5600; };
    Script(std::vector<int>(64, 0));
    ASSERT_EQ(MakePayload(30), 1);
    EXPECT_EQ(Generated.Pax, 1);
}

// When the seat draw comes to none, one passenger is still put aboard, provided the aircraft has a
// seat. With no jump seats the count stays 0, so the minimum must not override the seat limit.
TEST_F(FlightGen, AtLeastOnePassengerWhereThereIsASeat) {
    Plan.Distance = 120;
    Performance.ServiceKind = 1;   // cargo: the jump seats
    Airline.PaxPct = 100;
    struct Case {
        int seats, pax;
    };
    const Case cases[] = {{0, 0}, {1, 1}, {2, 1}};
    for (const Case& c : cases) {
        Aircraft.Jumpseats = c.seats;
        Script({});
        ASSERT_EQ(MakePayload(0), 1) << c.seats;
        EXPECT_EQ(Generated.Pax, c.pax) << c.seats;
    }
}

// With nothing to number above, two draws are added to 99: 99 + 7 + 1 + 3 = 110. Flight 1000 in
// the schedule moves the base to 1500. Then the logbook's 2000 and the table's 2500 each exceed
// what came before, so each check shows that its own source was looked at.
TEST_F(FlightGen, FlightNumbersAboveScheduleLogbookAndTable) {
    Script({7, 3});
    EXPECT_EQ(NewFlightNumber(), 99 + 7 + 1 + 3);
    Entry(1000, "KSEA", "KPDX", 800);
    Script({4});
    EXPECT_EQ(NewFlightNumber(), 1500 + 1 + 4);
    Logbook.Count = 1;
    Logbook.Records[0].Logno = 2000;
    Script({0});
    EXPECT_EQ(NewFlightNumber(), 2001);
    FlightTable.Count = 1;
    FlightTable.Rows[0].Flight = 2500;
    EXPECT_EQ(NewFlightNumber(), 2501);
}

TEST_F(FlightGen, MultiStopLegsAndTheirTimes) {
    Add("KEUG", 4.0);
    Add("KSFO", 6.0);
    // The entry's own destination is the first stop and its texts are the later ones. Detail1 is
    // the arrival of the first leg. TextValue1, 2 and 3 at index k are the departure, arrival and
    // service of the leg that ends at stop text k.
    ScheduledFlight& f = Entry(600, "KSEA", "KPDX", 700);
    f.TextCount = 2;
    std::snprintf(f.Texts[0], sizeof f.Texts[0], "KEUG");
    std::snprintf(f.Texts[1], sizeof f.Texts[1], "KSFO");
    f.Expanded = 1;
    f.Detail1 = 820;
    f.Detail2 = 1;
    f.TextValue1[0] = 900;
    f.TextValue2[0] = 945;
    f.TextValue3[0] = 2;
    f.TextValue1[1] = 1030;
    f.TextValue2[1] = 1130;
    f.TextValue3[1] = 3;

    ASSERT_GE(GenerateFlight("", 0, 1), 0);
    EXPECT_STREQ(Generated.DST, "KPDX");
    EXPECT_STREQ(Generated.Legs[0], "KEUG");
    EXPECT_STREQ(Generated.Legs[1], "KSFO");
    EXPECT_EQ(Generated.Departure, 700);
    EXPECT_EQ(Generated.Arrival, 820);

    // At the first stop's airport the leg runs to the next stop.
    std::snprintf(Airports.Current, sizeof Airports.Current, "KPDX");
    // Sets the schedule search back to the first entry, so that flight 600 can be found again from
    // the new airport.
    Offers.ScheduleCursor = 0;
    ASSERT_GE(GenerateFlight("", 0, 1), 0);
    EXPECT_STREQ(Generated.SRC, "KPDX");
    EXPECT_STREQ(Generated.DST, "KEUG");
    EXPECT_STREQ(Generated.Legs[0], "KSFO");
    EXPECT_EQ(Generated.Departure, 900);

    std::snprintf(Airports.Current, sizeof Airports.Current, "KEUG");
    Offers.ScheduleCursor = 0;
    ASSERT_GE(GenerateFlight("", 0, 1), 0);
    EXPECT_STREQ(Generated.DST, "KSFO");
    EXPECT_EQ(Generated.Departure, 1030);
    EXPECT_EQ(Generated.Arrival, 1130);
    EXPECT_EQ(Generated.Service, 3);
    EXPECT_STREQ(Generated.Legs[0], "");

    // The next leg of the flight in hand: its stops shift along.
    Generated.Flight = 600;
    std::snprintf(Generated.Legs[0], sizeof Generated.Legs[0], "KSFO");
    std::snprintf(Generated.Legs[1], sizeof Generated.Legs[1], "KLAX");
    ASSERT_GE(GenerateFlight("KSFO", 5, 1), 0);
    EXPECT_STREQ(Generated.SRC, "KEUG");
    EXPECT_STREQ(Generated.Legs[0], "KLAX");
    EXPECT_EQ(Generated.Departure, 1030);
    EXPECT_GE(Generated.Pax, 5);

    // Row round trip and the leg slot.
    StoreFlightRow(0);
    FlightTable.Count = 1;
    const FlightGenState kept = Generated;
    Generated = FlightGenState{};
    SelectFlightRow(0);
    EXPECT_EQ(Generated.Flight, kept.Flight);
    EXPECT_STREQ(Generated.DST, kept.DST);
    EXPECT_EQ(Generated.Payload, kept.Payload);
    EXPECT_EQ(CurrentFlight.Logno, 600);
    CopyStateToLeg(0);
    Generated = FlightGenState{};
    CopyLegToState(0);
    EXPECT_EQ(Generated.Flight, 600);
    EXPECT_STREQ(Generated.Legs[0], "KLAX");
}

TEST_F(FlightGen, FlightsToAChosenAirport) {
    Add("KEUG", 4.0);
    ASSERT_EQ(NewFlightToAirport("KPDX"), 1);
    EXPECT_STREQ(Generated.SRC, "KSEA");
    EXPECT_STREQ(Generated.DST, "KPDX");
    // KEUG is 120 nm from KPDX, inside the 40 to 200 nm for alternates. KSEA is equally far but is
    // the current airport.
    EXPECT_STREQ(Generated.ALT, "KEUG");
    EXPECT_GT(Generated.Payload, 0);
    EXPECT_EQ(NewFlightToAirport("ZZZZ"), -1);

    // The load is what the simulator reports, taken over unchanged as a ferry flight: no
    // passengers and no loading time. The landing limit bounds the payload at 60000 - 30000 =
    // 30000 lb.
    GenLinks.SimPayload = [] { return 4200; };
    ASSERT_EQ(NewFlightWithLoad("KPDX", "KEUG"), 1);
    EXPECT_EQ(Generated.Payload, 4200);
    EXPECT_EQ(Generated.Special, SpecialFerry);
    EXPECT_EQ(Generated.Pax, 0);
    EXPECT_EQ(Generated.LoadMinutes, 0);
    EXPECT_LE(Generated.MaxPayload, 30000);
    // Without a landing limit the gross weight alone bounds it.
    Performance.MaxLandingWeight = 0;
    ASSERT_EQ(NewFlightWithLoad("KPDX", "KEUG"), 1);
    EXPECT_EQ(Generated.MaxPayload, Aircraft.MaxGrossWeight - Performance.EmptyWeight - Plan.PlannedFuel);
}

} // namespace
