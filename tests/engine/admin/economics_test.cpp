// The flight economics of logbook flights and the profit file: fares and
// cargo rates, crashes, what the extended log keeps, the export's refusals
// and the Administrator closing, never its host.
#include <string>
#include <vector>

#include "aircraft_env.h"

#include "engine/admin/economics.h"
#include "engine/admin/mainwindow.h"
#include "engine/monitor/career.h"
#include "engine/persistence/extendedlog.h"
#include "engine/state/airports.h"
#include "engine/state/career.h"
#include "engine/state/persistence.h"
#include "engine/state/references.h"
#include "platform/win/dialogs.h"
#include "platform/win/propsheet.h"
#include "platform/win/window.h"
#include "tests/engine/admin/career_logbook.h"

namespace {

// The export builds these names from the airline and, for the extended log, the pilot's id. They
// match the Demo and 7 that SetUp stores, so both places must change together.
constexpr const char* ProfitFile = "C:\\FSX\\Skyhollow\\Data\\Demo_Flights.csv";
constexpr const char* XlogFile = "C:\\FSX\\Skyhollow\\Data\\Demo_7.xlog";
const std::string Header =
    "Flight,Seq,Out Date,Out TimeZ,TZ,Pilot #,ACType,ACID,Type,FROM,TO,Cargo,PAX,PAX_F_J_W_Y,Special,Distance,"
    "Minutes,Code,Damage,Fuel Burn,Rep,Pay,Total Pay,Hours Flown,Flight Score,Average Score,Revenue,Crew Cost,"
    "Operating Cost,Flight Profit,Airline Bottom Line\r\n";

// Collects the values FlightEconomics returns through pointers. `reputation` goes both ways: it
// holds the standing before the flight on the way in and the standing after it on the way out.
struct Figures {
    int type = 0;
    double payRate = 0, revenue = 0, profit = 0, operatingCost = 0, crewPay = 0, fuelBurn = 0;
    int cargo = 0, distance = 0, reputation = ReputationRunStart, change = 0;
};

class EconomicsTest : public AdminAircraftEnv {
protected:
    // The logbook, fare table, extended log and airports are globals that outlive a test, so they
    // are cleared here before the common values are set.
    void SetUp() override {
        AdminAircraftEnv::SetUp();
        MakeDir("C:\\FSX\\Skyhollow\\Data");
        ResetPersistenceState();
        ResetAirlineState();
        ResetCareerState();
        ResetReferenceLists();
        ResetAirportState();
        win::ResetWindows();
        scpy(Profile.CurrentAirline, sizeof Profile.CurrentAirline, "Demo");
        Pilots.CurrentId = 7;
        // Without routes the export returns 0 and writes nothing, so most tests here depend on
        // this flag.
        AirlineHasRoutes = 1;
        // The two fuel prices differ so that a cost shows which one was used: 300 burnt is 150 at
        // the jet price and 240 at the other.
        Economics.JetFuelPerPound = 0.5;
        Economics.AvgasPerPound = 0.8;
        AddAirport("KPDX", 45.59, -122.60);
        AddAirport("KSEA", 47.45, -122.31);
        Logbook.Count = 0;
    }
    void TearDown() override {
        win::ResetWindows();
        AdminAircraftEnv::TearDown();
    }

    static void AddAirport(const char* icao, double lat, double lon) {
        AirportColumns& t = AirportTable;
        const int i = t.Count++;
        std::strcpy(t.Icao[i], icao);
        std::strcpy(t.ListedIcao[i], icao);
        t.Lat[i] = lat;
        t.Lon[i] = lon;
    }

    // Prices: economy, business, first, cargo, priority, fragile, live, premium.
    static void Fare(const char* from, const char* to, int low, int high, std::vector<double> prices) {
        // Rows are appended, and their order matters: of several rows that match a flight, the
        // last one sets the price.
        TicketRow& row = RouteTickets.Rows[RouteTickets.Count++];
        std::strcpy(row.From, from);
        std::strcpy(row.To, to);
        row.LowDistance = low;
        row.HighDistance = high;
        // Prices left out become 0, so a list of four sets the rates up to plain cargo and leaves
        // priority, fragile, live and premium unpaid.
        for (size_t k = 0; k < 8; ++k) row.Price[k] = k < prices.size() ? prices[k] : 0;
    }

    // A closed one-hour flight of pilot 7 from KSEA to KPDX, with one engine and a burn of 300. In
    // the profit file type 1 is Cargo and type 3 is Ferry; the tests use type 2 for flights with
    // passengers.
    static FlightRecord Flight(int logno, int type, int payload, int pax, int special = 0, const char* code = "--") {
        FlightRecord r;
        std::memset(&r, 0, sizeof r);
        r.Logno = logno;
        r.Status = 1;
        r.PilotNo = 7;
        r.Type = static_cast<uint16_t>(type);
        std::strcpy(r.ACType, "C208");
        std::strcpy(r.ACID, "N208SK");
        std::strcpy(r.SRC, "KSEA");
        std::strcpy(r.DST, "KPDX");
        std::strcpy(r.Code, code);
        r.Payload = payload;
        r.PAX = static_cast<uint16_t>(pax);
        r.Special = static_cast<int8_t>(special);
        r.Engines = 1;
        r.Minutes = 60;
        r.AvgGS = 150;
        r.FuelBurn = 300;
        // The sign picks the clock the profit file shows. A negative year gives the Z time 09:05
        // from the fields below, a positive one the local time 01:05. Day 62 of 2022 is 3 March
        // (31 + 28 + 3).
        r.OutYear = -2022;
        r.OutDay = 62;
        r.OutHour = 9;
        r.LogOutMin = 5;
        r.OutYearLocal = 2022;
        r.OutDayLocal = 62;
        r.OutHourLocal = 1;
        r.OutMinLocal = 5;
        r.MaxG = 12000;
        r.MinG = 8000;
        return r;
    }

    // Replaces the logbook from index 0, so a record's place in the list is the index to give
    // Compute. The extended log is not cleared; a test that needs fresh figures calls
    // ResetPersistenceState itself.
    static void Keep(const std::vector<FlightRecord>& records) {
        Logbook.Count = static_cast<int>(records.size());
        for (size_t i = 0; i < records.size(); ++i) Logbook.Records[i] = records[i];
    }

    static Figures Compute(int index, int reputation = ReputationRunStart) {
        Figures f;
        f.reputation = reputation;
        f.type = FlightEconomics(index, &f.payRate, &f.revenue, &f.cargo, &f.distance, &f.profit, &f.operatingCost,
                                 &f.crewPay, &f.fuelBurn, &f.reputation, &f.change);
        return f;
    }

    static std::vector<std::string> Lines(const std::string& text) {
        std::vector<std::string> out;
        size_t at = 0;
        while (at < text.size()) {
            const size_t end = text.find("\r\n", at);
            if (end == std::string::npos) {
                // A last line without its line end is marked, so a comparison with the expected
                // lines fails instead of hiding the missing CRLF.
                out.push_back(text.substr(at) + "<no CRLF>");
                break;
            }
            out.push_back(text.substr(at, end - at));
            at = end + 2;
        }
        return out;
    }

    static std::vector<std::string> Boxes() {
        std::vector<std::string> out;
        for (const win::DialogRecord& r : win::DialogLog())
            if (r.kind == "messagebox") out.push_back(r.caption);
        return out;
    }
};

TEST_F(EconomicsTest, CargoIsPaidTheRateOfItsStrongestFlag) {
    // Plain cargo pays 1, priority 3, fragile 2 and live 4. Bits 1, 2 and 4 of `special` stand for
    // priority, fragile and live: 1 | 2 pays 2000 x 3 = 6000, and with the live bit set it is
    // 8000.
    Fare("*", "*", 0, 5000, {0, 0, 0, 1.0, 3.0, 2.0, 4.0, 0});
    struct Case {
        int special;
        double rate;
    } cases[] = {{0, 1.0}, {2, 2.0}, {1 | 2, 3.0}, {2 | 4, 4.0}, {1 | 4, 4.0}, {1 | 2 | 4, 4.0}};
    for (const Case& c : cases) {
        Keep({Flight(101, 1, 2000, 0, c.special)});
        const Figures f = Compute(0);
        EXPECT_EQ(f.type, 1);
        EXPECT_EQ(f.cargo, 2000) << c.special;
        EXPECT_GT(f.distance, 100) << "KSEA to KPDX";
        EXPECT_LT(f.distance, 130);
        EXPECT_DOUBLE_EQ(f.revenue, 2000 * c.rate) << "special " << c.special;
    }
}

TEST_F(EconomicsTest, TheLastMatchingFareEntrySetsThePrice) {
    Fare("*", "*", 0, 5000, {100, 0, 0, 1.0});
    // Beats the wildcard row above because it comes later. The two rows after it come later still
    // but do not match: the distance is below 500, and the origin is another one.
    Fare("KSEA", "KPDX", 0, 5000, {150, 0, 0, 2.0});
    Fare("KSEA", "*", 500, 5000, {999, 0, 0, 9.0});   // out of its distance range
    Fare("KBOI", "KPDX", 0, 5000, {999, 0, 0, 9.0});  // another origin
    // No aircraft definition to split by: every passenger is economy.
    Keep({Flight(101, 2, 4000, 10)});
    const Figures f = Compute(0);
    EXPECT_EQ(f.type, 2);
    EXPECT_EQ(f.cargo, 4000 - 10 * 170);
    // Each passenger takes 170 off the payload, which leaves 4000 - 1700 = 2300 of cargo. At 2.0
    // that is 4600, and ten fares of 150 bring it to 6100.
    EXPECT_DOUBLE_EQ(f.revenue, (4000 - 10 * 170) * 2.0 + 10 * 150.0);
    EXPECT_EQ(ExtendedLog.Records[0].Economy, 10);

    // A distance on a range limit still matches.
    RouteTickets.Rows[1].HighDistance = f.distance;
    RouteTickets.Rows[2].LowDistance = f.distance + 1;
    ResetPersistenceState();
    EXPECT_DOUBLE_EQ(Compute(0).revenue, f.revenue);
}

TEST_F(EconomicsTest, PassengersSplitByTheClassSeatsOfTheFleetsLoadMap) {
    WriteAc("C208.cfg", "Type=C208\nPAXSeats=150\n");
    // The map has 10 first, 20 business and 120 economy seats, 150 in all. The flight's 75
    // passengers fill half of them, which gives 5, 10 and 60.
    WriteMap("PAX\\C208FLEET.cfg",
             "Type=C208\nConfig=Passenger\nPAXSeats=150\n"
             "Station=1,0,1700,First\nLoad=1,F,10,170,PAX,0\n"
             "Station=2,1,3400,Business\nLoad=2,J,20,170,PAX,1\n"
             "Station=3,2,20400,Economy\nLoad=3,Y,120,170,PAX,2\n"
             "Station=4,3,2000,Hold\nLoad=4,G,1,2000,BAG,3\n");
    FleetEntry* e = ClearedFleetSlot(0);
    ASSERT_NE(e, nullptr);
    std::strcpy(e->type, "C208");
    std::strcpy(e->folderName, "C208FLEET");
    // Each registration in the list ends with a \x01 byte, and N208SK is the one the flight
    // carries. A hex escape takes in any hex digits that follow it, so a registration starting
    // with a digit or with A to F could not be written straight after one like this.
    std::strcpy(e->registrationList, "N1\x01N208SK\x01");
    SetFleetCount(1);
    Fare("*", "*", 0, 5000, {100, 200, 300, 0, 0, 0, 0, 150});
    // The payload is exactly the weight of the passengers at 170 each, so no cargo is left to add
    // to the fares.
    Keep({Flight(101, 2, 75 * 170, 75)});
    const Figures f = Compute(0);
    const ExtendedLogRecord& x = ExtendedLog.Records[0];
    EXPECT_EQ(x.First, 5);
    EXPECT_EQ(x.Business, 10);
    EXPECT_EQ(x.Premium, 0);
    EXPECT_EQ(x.Economy, 60);
    const double fares = 5 * 300 + 10 * 200 + 60 * 100;
    EXPECT_EQ(f.cargo, 0);
    EXPECT_DOUBLE_EQ(f.revenue, fares);

    // The stored split is used again, whatever the fleet says now.
    SetFleetCount(0);
    // The fares still come to 1500 + 2000 + 6000 = 9500, because the split is taken from the
    // extended log record that the first Compute filled.
    EXPECT_DOUBLE_EQ(Compute(0).revenue, fares);
}

TEST_F(EconomicsTest, ACrashEarnsNothingCostsMoreAndLowersTheReputation) {
    WriteAc("C208.cfg", "Type=C208\nVolumeClass=Large\nCopilot=1\nAttendants=1\nFuelType=Jet\nPAXSeats=9\n");
    Fare("*", "*", 0, 5000, {0, 0, 0, 1.0});
    Keep({Flight(101, 1, 3000, 0), Flight(102, 1, 3000, 0, 0, "XX")});
    const Figures good = Compute(0);
    // Read right after the computation, which leaves the flight's definition loaded in AcConfig.
    const int sizeClass = AcConfig.VolumeClass;
    ASSERT_GT(sizeClass, 0) << "the definition gives the size class";
    ASSERT_LE(sizeClass, 4);
    EXPECT_EQ(good.change, good.reputation) << "the first flight of a run: the change is the reputation";
    // Revenue less profit is everything the flight cost, crew and fuel included. The crash below
    // is measured against this sum.
    const double goodCost = good.revenue - good.profit;
    ASSERT_GT(goodCost, 0);
    EXPECT_DOUBLE_EQ(good.operatingCost, 300 * 0.5) << "jet fuel at the jet price";

    // The reputation is handed on by the caller, so the crash starts from the standing the good
    // flight left.
    const Figures crash = Compute(1, good.reputation);
    EXPECT_DOUBLE_EQ(crash.revenue, 0);
    // A crash has no revenue, so its profit is the cost with a minus sign. The cost is multiplied
    // by the size class plus 3, which is 4 to 7 times for classes 1 to 4.
    EXPECT_NEAR(-crash.profit, goodCost * (sizeClass + 3), 1e-6);
    EXPECT_EQ(crash.reputation, good.reputation - 10);
    EXPECT_EQ(crash.change, -10);
    EXPECT_EQ(ExtendedLog.Records[1].Reputation, good.reputation - 10);
    EXPECT_EQ(ExtendedLog.Records[1].Revenue, 0);

    // A crash that opens a run starts from the current reputation.
    ResetPersistenceState();
    // Compute is called below with its default, the start-of-run value, so the expected standing
    // has to come from the pilot's totals up to this flight.
    GetPilotTotals(1);
    const int current = PilotTotals.ReputationTally;
    const Figures first = Compute(1);
    EXPECT_EQ(first.reputation, current - 10);
}

TEST_F(EconomicsTest, CrewPayFollowsTheDefinitionsCrew) {
    WriteAc("C208.cfg", "Type=C208\nCopilot=1\nExtra_Cockpit_Crew=2\nAttendants=3\nFuelType=Jet\n");
    Fare("*", "*", 0, 5000, {10, 0, 0, 1.0});
    Keep({Flight(101, 2, 3000, 5), Flight(102, 1, 3000, 0)});
    const Figures pax = Compute(0);
    const int level = std::min(PilotTotals.Level, 9);
    const double captain = PayLevelTable[level].Pay;
    // The captain earns the rate of the pilot's level, and the copilot and the extra crew earn the
    // rate one level lower. The lowest level has no row below it and uses its own.
    const double below = PayLevelTable[std::max(level - 1, 0)].Pay;
    // 60 minutes: each rate once; attendants at half the last rate.
    EXPECT_DOUBLE_EQ(pax.crewPay, captain + below + 2 * below + 3 * (below / 2));
    // The rate handed back is the last one worked out, the attendants' half rate, not the
    // captain's.
    EXPECT_DOUBLE_EQ(pax.payRate, below / 2);
    // The crew is packed into one number, with attendants in the hundreds and copilot plus extra
    // cockpit crew below them: 3 attendants and 1 + 2 others give 303.
    EXPECT_EQ(ExtendedLog.Records[0].Crew, 3 * 100 + 1 + 2);
    const Figures cargo = Compute(1);
    EXPECT_DOUBLE_EQ(cargo.crewPay, captain + below + 2 * below) << "no attendants without passengers";
}

TEST_F(EconomicsTest, AirlineAircraftRatesReplaceTheFuelEstimate) {
    // This program's airline aircraft lookup stands in and leaves the values
    // as they are: the type's four values as the file gives them.
    ReferenceListState& v = References;
    v.AircraftRate1 = 6000;
    v.AircraftRate2 = 9000;
    // Choice 0 makes the first rate the whole operating cost: 6000 an hour is 100 a minute, or
    // 6000 for this hour. Choice 1 keeps the fuel as operating cost and adds the second rate on
    // top.
    v.AircraftRateChoice = 0;
    v.AircraftWeightOff = 500;
    Fare("*", "*", 0, 5000, {0, 0, 0, 1.0});
    Keep({Flight(101, 1, 3000, 0)});
    Figures f = Compute(0);
    EXPECT_EQ(f.cargo, 2500) << "the weight value comes off the cargo";
    EXPECT_DOUBLE_EQ(f.operatingCost, 100 * 60) << "the first rate per minute, whole";

    v.AircraftRateChoice = 1;
    v.AircraftWeightOff = 0;
    ResetPersistenceState();
    f = Compute(0);
    const double fuel = 300 * Economics.AvgasPerPound;  // no definition: not jet
    EXPECT_DOUBLE_EQ(f.operatingCost, fuel);
    // Taking the profit and the crew pay off the revenue leaves the fuel and the aircraft's own
    // cost: 240 + 150 x 60 = 9240.
    EXPECT_DOUBLE_EQ(f.revenue - f.profit - f.crewPay, fuel + 150 * 60) << "fuel and the second rate";

    // Both hourly rates become whole units per minute: the remainder of
    // the division by 60 is dropped.
    v.AircraftRate2 = 9059;
    // 9059 / 60 is 150.98 and counts as 150, so the cost equals that of 9000. The 6059 below
    // likewise counts as 100.
    ResetPersistenceState();
    f = Compute(0);
    EXPECT_DOUBLE_EQ(f.revenue - f.profit - f.crewPay, fuel + 150 * 60);
    v.AircraftRate1 = 6059;
    v.AircraftRateChoice = 0;
    ResetPersistenceState();
    EXPECT_DOUBLE_EQ(Compute(0).operatingCost, 100 * 60);
}

TEST_F(EconomicsTest, WithoutAirlineRatesTheAircraftCostsByPayloadEnginesAndSpeed) {
    // (max(0, payload - 5000) / 100 + engines x 75 x k) / 60 x minutes, on
    // top of the fuel (none burnt here).
    Fare("*", "*", 0, 5000, {0, 0, 0, 1.0});
    // The cases separate the parts of the formula. Without engines, 50 over the 5000 limit costs
    // 0.5 for an hour, and a payload of 4000 adds nothing instead of lowering the cost. The speed
    // factor k is 1 at 150, 2 at 250 and 3 at 320.
    struct Case {
        int payload, engines, groundSpeed, minutes;
        double cost;
    } cases[] = {
        {5050, 0, 150, 60, 0.5},
        {5075, 2, 250, 90, (0.75 + 2 * 75 * 2) / 60.0 * 90},
        {4000, 1, 320, 30, (0 + 1 * 75 * 3) / 60.0 * 30},
        {7000, 1, 150, 60, 20 + 75},
    };
    for (const Case& c : cases) {
        FlightRecord r = Flight(101, 1, c.payload, 0);
        r.Engines = static_cast<int16_t>(c.engines);
        r.AvgGS = c.groundSpeed;
        r.Minutes = c.minutes;
        // With no fuel burnt the operating cost is 0, so what remains after crew pay is the
        // aircraft's cost alone.
        r.FuelBurn = 0;
        Keep({r});
        ResetPersistenceState();
        const Figures f = Compute(0);
        EXPECT_DOUBLE_EQ(f.operatingCost, 0) << c.payload;
        EXPECT_NEAR(f.revenue - f.profit - f.crewPay, c.cost, 1e-9) << c.payload;
    }
}

TEST_F(EconomicsTest, AnUnmeasuredBurnWithoutADefinitionCostsNoFuel) {
    Fare("*", "*", 0, 5000, {0, 0, 0, 1.0});
    FlightRecord r = Flight(101, 1, 2000, 0);
    // A negative burn means it was not measured. With no definition there is nothing to estimate
    // it from, so it stays in the figures but is charged as 0.
    r.FuelBurn = -40;
    Keep({r});
    const Figures f = Compute(0);
    EXPECT_DOUBLE_EQ(f.fuelBurn, -40) << "left as recorded";
    EXPECT_DOUBLE_EQ(f.operatingCost, 0) << "never a negative cost";
    EXPECT_EQ(ExtendedLog.Records[0].FuelCost, 0);
}

TEST_F(EconomicsTest, AnUnmeasuredBurnIsEstimatedWithTheFlightsOwnDefinition) {
    // 600 lb an hour in every phase, well under the planned 90 minutes: the
    // plan stretches the cruise to the whole ETE, 90 minutes at 10 lb each.
    WriteAc("C208.cfg",
            "Type=C208\nFuelType=Jet\nCruiseAlt=8000\nCruiseSpeed=160\nClimbSpeed=110\nDescentSpeed=150\n"
            "ClimbFPM=800\nClimbPPH=600\nCruisePPH=600\nDescentPPH=600\n");
    Fare("*", "*", 0, 5000, {0, 0, 0, 1.0});
    FlightRecord r = Flight(101, 1, 2000, 0);
    r.FuelBurn = -1;
    // The estimate follows the planned time and not the 60 minutes flown, which would give 600
    // instead of 900.
    r.ETE = 90;
    r.MaxAlt = 8000;
    Keep({r});
    const Figures f = Compute(0);
    EXPECT_DOUBLE_EQ(f.fuelBurn, 900);
    EXPECT_DOUBLE_EQ(f.operatingCost, 900 * Economics.JetFuelPerPound);
    // The record keeps money in hundredths: 900 at 0.5 is 450.00, stored as 45000.
    EXPECT_EQ(ExtendedLog.Records[0].FuelCost, 900 * 50);
}

TEST_F(EconomicsTest, TheExtendedRecordKeepsSixteenBitsOfTheFlight) {
    Fare("*", "*", 0, 5000, {0, 0, 0, 1.0});
    Keep({Flight(70000, 1, 70000, 0), Flight(101, 1, 1000, 0)});
    // Computing index 1 first makes the log two records long and leaves record 0 empty until its
    // own flight is computed.
    Compute(1);
    EXPECT_EQ(ExtendedLog.Count, 2);
    EXPECT_EQ(ExtendedLog.Records[0].FlightNo, 0) << "a record below the one computed holds nothing";
    const Figures f = Compute(0);
    EXPECT_EQ(f.cargo, 70000) << "the figure itself is whole";
    const ExtendedLogRecord& x = ExtendedLog.Records[0];
    // The two 16-bit fields overflow differently. The flight number wraps, 70000 - 65536 = 4464,
    // while the cargo stops at the largest value, 65535, and the cut is logged.
    EXPECT_EQ(x.FlightNo, 4464);
    EXPECT_EQ(x.Cargo, 65535);
    EXPECT_TRUE(Logged("Extended Log flight 70000: cargo 70000 kept at 65535"));
    EXPECT_EQ(x.Marker, ExtendedLogMarker);
    EXPECT_EQ(x.Revenue, 7000000);
    // The profit is cut to whole hundredths, not rounded, so the cast has to be the same here.
    EXPECT_EQ(x.Profit, static_cast<int32_t>(f.profit * 100));
}

TEST_F(EconomicsTest, AnEmptyLogbookWritesTheHeaderOnly) {
    EXPECT_EQ(ExportProfit(ExtendedLogMax), 1);
    EXPECT_EQ(ReadText(ProfitFile), Header);
    EXPECT_TRUE(Logged("EP() starts"));
    EXPECT_TRUE(Logged("EP() ends"));
    EXPECT_EQ(ExportInProgress, 0);

    AirlineHasRoutes = 0;
    // A marker text shows that the refused export leaves an existing profit file alone.
    WriteText(ProfitFile, "kept");
    EXPECT_EQ(ExportProfit(0), 0);
    EXPECT_TRUE(Logged("EP() not needed."));
    EXPECT_EQ(ReadText(ProfitFile), "kept");
}

TEST_F(EconomicsTest, TheProfitFileHasALinePerClosedFlightAndARunningBottomLine) {
    Fare("*", "*", 0, 5000, {0, 0, 0, 1.0});
    FlightRecord open = Flight(103, 1, 2000, 0);
    open.Status = 0;
    FlightRecord local = Flight(102, 3, 0, 0);
    local.OutYear = 2022;
    // A quote inside a quoted CSV field has to be doubled, so this type is expected as "A""B" in
    // the file.
    std::strcpy(local.ACType, "A\"B");
    // Index 1 is open and index 3 has flight number 0, so neither gets a line. The second data
    // line therefore belongs to record 2, not record 1.
    Keep({Flight(101, 1, 2000, 0, 4), open, local, Flight(0, 1, 2000, 0)});
    ASSERT_EQ(ExportProfit(0), 1);
    const std::vector<std::string> lines = Lines(ReadText(ProfitFile));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0] + "\r\n", Header);
    const ExtendedLogRecord& x = ExtendedLog.Records[0];
    char expected[512];
    // The expected line is built from the stored record. Most money fields are hundredths and are
    // divided by 100, but TotalPay is already in whole units. Profit appears twice because after
    // one flight the bottom line is that flight's own profit.
    std::snprintf(expected, sizeof expected,
                  "101,0,2022-3-3,09:05,Z,7,\"C208\",\"N208SK\",Cargo,KSEA,KPDX,2000,0,0 0 0 0,4,%d,60,--,0,300,%d,"
                  "%.2f,%.2f,%d,%d,%d,%.2f,%.2f,%.2f,%.2f,%.2f",
                  x.Distance, x.Reputation, x.Pay / 100.0, static_cast<double>(x.TotalPay), x.Hours,
                  static_cast<int16_t>(x.Score), static_cast<int16_t>(x.AverageScore), x.Revenue / 100.0,
                  x.CrewPay / 100.0, x.OperatingCost / 100.0, x.Profit / 100.0, x.Profit / 100.0);
    EXPECT_EQ(lines[1], expected);
    EXPECT_EQ(x.Revenue, 0) << "live cargo is paid this table's live rate, 0";
    EXPECT_EQ(lines[2].rfind("102,0,2022-3-3,01:05,L,7,\"A\"\"B\",\"N208SK\",Ferry,", 0), 0u) << lines[2];
    const double bottom = (x.Profit + ExtendedLog.Records[2].Profit) / 100.0;
    char tail[32];
    std::snprintf(tail, sizeof tail, ",%.2f", bottom);
    EXPECT_EQ(lines[2].substr(lines[2].size() - std::strlen(tail)), tail);
    // Each stored profit lost less than 0.01 when it was cut to hundredths, so two flights can
    // differ from the running total by less than 0.02.
    EXPECT_NEAR(AirlineBottomLine, bottom, 0.02);
    // The extended log went to its file, without the open flight's empty record.
    EXPECT_EQ(ReadText(XlogFile).size(), 2u * ExtendedLogRecordSize);
}

// The export walks the career once for all its flights: each flight's
// totals, pay, score and standing must be those of the flight computed on
// its own, crashes (which move the reputation) and other pilots' flights
// among them.
TEST_F(EconomicsTest, TheExportGivesEachFlightTheFiguresItHasComputedAlone) {
    Fare("*", "*", 0, 5000, {0.5, 0.7, 0.9, 1.0, 1.1, 1.2, 1.3, 0.8});
    FillCareerLogbook(11, 600);
    for (int i = 0; i < Logbook.Count; ++i) {
        FlightRecord& r = Logbook.Records[i];
        std::strcpy(r.ACType, "C208");
        // The cargo stays above zero for each flight: the lowest payload is 1500, and at most 6
        // passengers take 1020 off it.
        r.Payload = 1500 + 10 * (i % 50);
        r.PAX = static_cast<uint16_t>(i % 7);
    }
    ASSERT_EQ(ExportProfit(0), 1);
    // A copy is needed because the Compute calls below write into the same extended log records.
    const std::vector<ExtendedLogRecord> exported(ExtendedLog.Records, ExtendedLog.Records + Logbook.Count);
    const double bottom = AirlineBottomLine;

    int reputation = ReputationRunStart, flights = 0, crashes = 0;
    double sum = 0;
    for (int i = 0; i < Logbook.Count; ++i) {
        const FlightRecord& r = Logbook.Records[i];
        // Flights without a number and open ones are skipped, as the export does. Computing them
        // here would upset the reputation passed from flight to flight.
        if (r.Logno < 1 || r.Status != 1) continue;
        const Figures f = Compute(i, reputation);
        // The standing after one flight is the input of the next, as in the export's single pass.
        // A wrong value would carry on into the flights that follow.
        reputation = f.reputation;
        const ExtendedLogRecord& x = ExtendedLog.Records[i];
        const ExtendedLogRecord& e = exported[static_cast<size_t>(i)];
        SCOPED_TRACE(i);
        EXPECT_EQ(e.Hours, x.Hours);
        EXPECT_EQ(e.TotalPay, x.TotalPay);
        EXPECT_EQ(e.Pay, x.Pay);
        EXPECT_EQ(e.PayLevel, x.PayLevel);
        EXPECT_EQ(e.Score, x.Score);
        EXPECT_EQ(e.LevelScore, x.LevelScore);
        EXPECT_EQ(e.AverageScore, x.AverageScore);
        EXPECT_EQ(e.DispatchFigure, x.DispatchFigure);
        EXPECT_EQ(e.Reputation, x.Reputation);
        EXPECT_EQ(e.CrewPay, x.CrewPay);
        EXPECT_EQ(e.Profit, x.Profit);
        if (f.type != 0) sum += f.profit;
        ++flights;
        if (std::strncmp(r.Code, "XX", 2) == 0) ++crashes;
    }
    // These two checks make sure the generated logbook really held many closed flights and some
    // crashes, so the comparison above was not passed on an almost empty run.
    EXPECT_GT(flights, 400);
    EXPECT_GT(crashes, 20);
    EXPECT_NEAR(bottom, sum, 0.01);
}

TEST_F(EconomicsTest, StoredFiguresAreUsedBelowTheStartIndexWhileTheyBelongToTheFlight) {
    Fare("*", "*", 0, 5000, {0, 0, 0, 1.0});
    Keep({Flight(101, 1, 2000, 0), Flight(70000, 1, 2000, 0)});
    ASSERT_EQ(ExportProfit(0), 1);
    const std::string first = ReadText(ProfitFile);

    // With a new cargo price, stored and fresh figures differ: 2000 of cargo earned 2000 before
    // and earns 10000 now.
    RouteTickets.Rows[0].Price[3] = 5.0;
    // The start index lies beyond both flights, so stored figures may be used for both. Flight 101
    // matches its record, but 70000 was stored as 4464 and is computed again.
    ASSERT_EQ(ExportProfit(ExtendedLogMax), 1);
    const std::vector<std::string> lines = Lines(ReadText(ProfitFile));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1], Lines(first)[1]) << "flight 101 keeps its stored figures";
    EXPECT_NE(lines[2], Lines(first)[2]) << "flight 70000 never matches its 16-bit number";
    EXPECT_EQ(ExtendedLog.Records[1].Revenue, 2000 * 500);

    ASSERT_EQ(ExportProfit(0), 1);
    EXPECT_EQ(ExtendedLog.Records[0].Revenue, 2000 * 500) << "from index 0 everything is computed again";
}

TEST_F(EconomicsTest, ARecordShiftedOntoAnotherFlightIsComputedAfresh) {
    // The open flight's empty record is not written, so on the next load
    // flight 103's record sits at flight 102's index.
    Fare("*", "*", 0, 5000, {0, 0, 0, 1.0});
    FlightRecord open = Flight(101, 1, 2000, 0);
    open.Status = 0;
    Keep({open, Flight(102, 1, 2000, 0), Flight(103, 1, 3000, 0)});
    ASSERT_EQ(ExportProfit(0), 1);
    const std::vector<std::string> first = Lines(ReadText(ProfitFile));
    ASSERT_EQ(first.size(), 3u);

    // The file now holds 102 and 103 at indexes 0 and 1, while the logbook has them at 1 and 2.
    // The flight number in the record shows the mismatch, so the figures are computed again
    // instead of taken over.
    ASSERT_EQ(ExportProfit(ExtendedLogMax), 1);
    const std::vector<std::string> again = Lines(ReadText(ProfitFile));
    EXPECT_EQ(again, first) << "flight 102 keeps its own cargo, not flight 103's";
    EXPECT_EQ(ExtendedLog.Records[1].FlightNo, 102);
    EXPECT_EQ(ExtendedLog.Records[1].Cargo, 2000);
}

TEST_F(EconomicsTest, ALogbookShorterThanTheExtendedLogAsksBeforeRebuilding) {
    Fare("*", "*", 0, 5000, {0, 0, 0, 1.0});
    Keep({Flight(101, 1, 2000, 0)});
    std::string three;
    // Writes an extended log of three records for flights 900 to 902, which the one-flight logbook
    // does not have, to set off the question about the mismatch.
    for (int i = 0; i < 3; ++i) {
        ExtendedLogRecord r{};
        r.FlightNo = static_cast<uint16_t>(900 + i);
        r.Distance = 50;
        r.Marker = ExtendedLogMarker;
        uint8_t b[ExtendedLogRecordSize];
        EncodeExtendedRecord(r, b);
        three.append(reinterpret_cast<const char*>(b), sizeof b);
    }
    WriteText(XlogFile, three);
    WriteText(ProfitFile, "old");

    // The answer is queued before the call, because the message box opens inside ExportProfit.
    // After a no, both files must be as they were.
    win::PushAnswer("no");
    EXPECT_EQ(ExportProfit(0), -2);
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Log Mismatch"});
    EXPECT_TRUE(Logged("Extended Log has 3 records, Airline Log has 1 records. Exiting Administrator."));
    EXPECT_EQ(ReadText(ProfitFile), "old");
    EXPECT_EQ(ReadText(XlogFile), three);
    EXPECT_EQ(ExportInProgress, 0);

    win::PushAnswer("yes");
    // The start index alone would allow stored figures to be used, but agreeing to rebuild drops
    // the old records and computes from the first flight on.
    EXPECT_EQ(ExportProfit(ExtendedLogMax), 1);
    EXPECT_TRUE(Logged("Extended Log has 3 records, Airline Log has 1 records. Rebuilding Extended Log."));
    EXPECT_EQ(ExtendedLog.Count, 1);
    EXPECT_EQ(ExtendedLog.Records[0].FlightNo, 101) << "every record is computed again";
    EXPECT_EQ(ReadText(XlogFile).size(), static_cast<size_t>(ExtendedLogRecordSize));
    EXPECT_EQ(Lines(ReadText(ProfitFile)).size(), 2u);
}

TEST_F(EconomicsTest, AProfitFileThatCannotBeWrittenIsRetriedOrGivenUp) {
    Keep({Flight(101, 1, 2000, 0)});
    // A file cannot be opened for writing where a folder has its name, so each attempt fails and
    // the question comes up again.
    MakeDir(ProfitFile);  // a folder where the file should be
    WriteText(XlogFile, "");
    // The first answer leads to a second failed attempt and a second box. The second answer gives
    // up, and the export returns -1.
    win::PushAnswers("tryagain,continue");
    EXPECT_EQ(ExportProfit(0), -1);
    EXPECT_EQ(Boxes(), (std::vector<std::string>{"Economic File Write Fail", "Economic File Write Fail"}));
    EXPECT_TRUE(Logged("ERROR: Profit file write fail (C:\\FSX\\Skyhollow\\Data\\Demo_Flights.csv)"));
    EXPECT_EQ(ExtendedLog.Count, -1) << "the extended log is not touched";
    EXPECT_EQ(ExportInProgress, 0);
}

// A page of a running sheet that exports when the sheet is up, as the
// Achievements page does; it notes the sheet's Cancel.
int exportResult = 0;
// The sheet calls the page procedure itself, so results reach the test through these globals,
// which the test sets to 0 before it opens the sheet.
int pageReset = 0;

win::INT_PTR ExportingPage(win::HWND page, win::UINT message, win::WPARAM, win::LPARAM lParam) {
    constexpr win::UINT Export = win::WM_APP + 1;
    if (message == win::WM_INITDIALOG) {
        // The message is posted, not sent, because WM_INITDIALOG arrives while the page is still
        // being created. The export then runs from the sheet's message loop, when there is a sheet
        // to close.
        win::PostMessage(page, Export, 0, 0);
        return 1;
    }
    if (message == Export) {
        exportResult = ExportProfit(ExtendedLogMax);
        return 1;
    }
    // A property sheet sends PSN_RESET to its pages when it is cancelled, so the count tells a
    // cancelled sheet from one that simply vanished.
    if (message == win::WM_NOTIFY && reinterpret_cast<win::NMHDR*>(lParam)->code == win::PSN_RESET) ++pageReset;
    return 0;
}

TEST_F(EconomicsTest, CancelInTheWriteQuestionClosesTheAdministratorOnly) {
    MakeDir(ProfitFile);
    win::PushAnswer("cancel");
    exportResult = 0;
    pageReset = 0;
    win::PROPSHEETPAGE page{};
    page.dwSize = sizeof page;
    page.hInstance = win::ResourceModule("admin");
    page.pszTemplate = win::MAKEINTRESOURCE(107);
    page.pfnDlgProc = ExportingPage;
    win::PROPSHEETHEADER header{};
    header.dwSize = sizeof header;
    // The first flag makes the sheet read its page from ppsp. Without the second, pfnCallback
    // would be ignored and SheetCallback would not be called.
    header.dwFlags = win::PSH_PROPSHEETPAGE | win::PSH_USECALLBACK;
    header.pszCaption = "Skyhollow Administrator";
    header.nPages = 1;
    header.ppsp = &page;
    header.pfnCallback = SheetCallback;
    testing::internal::CaptureStderr();
    // The call returns once the sheet has closed, so export, question and cancel are over before
    // the checks below. The captured error output shows whether the sheet got stuck waiting for
    // input.
    win::PropertySheet(&header);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(exportResult, -2);
    EXPECT_EQ(pageReset, 1) << "the sheet was cancelled, as its Cancel button does";
    EXPECT_EQ(said.find("nothing more can happen"), std::string::npos) << "the sheet did not close by itself\n" << said;
    EXPECT_EQ(ExportInProgress, 0);
    // Once the sheet is gone there is nothing to close.
    CloseAdministrator();
}

} // namespace
