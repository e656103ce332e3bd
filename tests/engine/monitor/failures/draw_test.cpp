// The draw of the flight's failure: the per-mille factor, the maintenance
// grade, the aircraft's systems, the channel digits and the numbered codes.
#include <set>

#include "engine/state/airline.h"
#include "engine/state/flightrecord.h"
#include "engine/state/profile.h"
#include "failure_env.h"

namespace {

class DrawTest : public FailureEnv {
protected:
    // With PlaneReliability at 0 the FailurePct setting is itself the factor, so 1000 per mille
    // makes a failure certain. The aircraft has hydraulics, retractable gear and pressurization,
    // so the tests that need a failure ruled out take these away themselves.
    void SetUp() override {
        FailureEnv::SetUp();
        OpenFlight.ETE = 90;
        Airline.DefTimeLimit = 60;
        Airline.Maintenance = 0;
        Plane.PlaneReliability = 0;
        Plane.PlaneHydraulic = 1;
        Plane.PlaneRetractGear = 1;
        Plane.PlanePressurized = 1;
        Profile.FailurePct = 1000;  // every flight draws
    }
    // Collects the distinct codes of n independent draws. How often a code came up is lost, and a
    // draw without a failure would show as code 0 in the set.
    std::set<int> Draws(int n) {
        std::set<int> codes;
        for (int i = 0; i < n; ++i) {
            MakeFailure();
            codes.insert(Pages.FlightFailure);
        }
        return codes;
    }
};

TEST_F(DrawTest, NoPercentageOrFullReliabilityGivesNoFailure) {
    struct Case {
        int pct, reliability;
    } cases[] = {{0, 1}, {0, 500}, {50, 1000}, {1000, 1000}};
    for (const Case& c : cases) {
        Profile.FailurePct = c.pct;
        Plane.PlaneReliability = c.reliability;
        for (int i = 0; i < 50; ++i) {
            // The impossible code 999 proves that MakeFailure itself writes the 0. The two ways to
            // no failure are a setting of 0, whatever the reliability, and a reliability of 1000,
            // which leaves 1000 - 1000 = 0 as the factor. The draw is random, hence the fifty
            // repeats.
            Pages.FlightFailure = 999;
            MakeFailure();
            ASSERT_EQ(Pages.FlightFailure, 0) << c.pct << " " << c.reliability;
        }
        EXPECT_NE(LastLine("MakeFailure:").find("Factor: 0 "), std::string::npos) << LastLine("MakeFailure:");
    }
}

TEST_F(DrawTest, MaintenanceScalesThisFlightsPercentageAndNeverTheSetting) {
    Profile.FailurePct = 10;
    Plane.PlaneReliability = 990;
    Airline.Maintenance = 3;  // D
    // Two flights in a row show that the scaled percentage isn't stored back: grade 3 turns 10
    // into 30, and a second flight starting from 30 would log 90.
    for (int flight = 0; flight < 2; ++flight) {
        MakeFailure();
        const std::string line = LastLine("MakeFailure:");
        // The chance of a failure is the aircraft's (1000 - 990); only the
        // logged percentage shows the grade.
        EXPECT_NE(line.find("Factor: 10 Pct: 30 "), std::string::npos) << line;
        EXPECT_EQ(Profile.FailurePct, 10);
    }
    // Without a reliability the setting itself, before the grade, is the factor.
    Plane.PlaneReliability = 0;
    MakeFailure();
    EXPECT_NE(LastLine("MakeFailure:").find("Factor: 10 Pct: 30 "), std::string::npos) << LastLine("MakeFailure:");
    struct Case {
        int grade, pct;
    } cases[] = {{0, 10}, {1, 15}, {2, 20}};
    // The grades 0 to 3 scale the 10 by 1, 1.5, 2 and 3. The space after the number in the
    // searched text keeps "Pct: 10" from matching a longer number such as 100.
    for (const Case& c : cases) {
        Airline.Maintenance = c.grade;
        MakeFailure();
        EXPECT_NE(LastLine("MakeFailure:").find("Pct: " + std::to_string(c.pct) + " "), std::string::npos);
    }
}

TEST_F(DrawTest, HelicoptersAndPlainAircraftNeverDrawWhatTheyCannotHave) {
    SimAircraft.SimEngineType = 3;
    Plane.PlaneHydraulic = 0;
    Plane.PlaneRetractGear = 0;
    Plane.PlanePressurized = 0;
    const std::set<int> codes = Draws(3000);
    for (int code : codes) {
        // From 400 up the last two digits name the engine or tank, so 702 is reduced to its base
        // 700. Codes below 400 are compared as they are.
        const int base = code >= 400 ? code - code % 100 : code;
        EXPECT_FALSE((base >= 305 && base <= 307) || base == 310 || base == 311 || code > 899) << code;
        EXPECT_FALSE(base == 301 || base == 600 || base == 312 || base == 308) << code;
    }
    // Guards the loop above against passing on an almost empty set: the refusals must still leave
    // more than ten different codes.
    EXPECT_GT(codes.size(), 10u);
}

TEST_F(DrawTest, ACabinAltitudeOfTheInterfaceLeavesOnlyRowsWithoutAChannel) {
    // Once 308 comes up for an aircraft that publishes its cabin altitude,
    // rows that need a channel are refused for the rest of that draw.
    Plane.PlanePressurized = 0;
    // Counts, over 2000 draws, the failures whose table row has a channel, which is the last digit
    // of CodeAndChannels. A code without a row is not counted. The draws are random, so the two
    // counts are compared with a margin: from 1000 the second must fall below 850.
    auto withChannel = [] {
        int n = 0;
        for (int i = 0; i < 2000; ++i) {
            MakeFailure();
            const int code = Pages.FlightFailure;
            const int row = FindFailureRow(code >= 400 ? code - code % 100 : code);
            if (row >= 0 && FailureTable[row].CodeAndChannels % 10 != 0) ++n;
        }
        return n;
    };
    const int plain = withChannel();
    InterfaceState.CABINALT = 1000 + 8000;
    const int published = withChannel();
    EXPECT_LT(published, plain * 85 / 100) << plain << " " << published;
    Sim.SimVersion = 0;  // no channel at all: only rows without a digit
    EXPECT_EQ(withChannel(), 0);
}

TEST_F(DrawTest, ForcedFailuresGetTheirEngineOrTank) {
    Failures.ForcedFailure = 700;
    Engines(1);
    MakeFailure();
    EXPECT_EQ(Pages.FlightFailure, 701);
    Engines(4);
    // The forced code stays in force over repeated draws, and only the engine number is drawn.
    // Comparing the whole set proves both that the four engines come up and that no other number
    // does.
    std::set<int> codes = Draws(200);
    EXPECT_EQ(codes, (std::set<int>{701, 702, 703, 704}));

    // Only the last tank (external 2) has a capacity: the leak is in tank 11.
    Set("(A:FUEL TANK EXTERNAL2 CAPACITY,gallons)", 200);
    Failures.ForcedFailure = 400;
    MakeFailure();
    EXPECT_EQ(Pages.FlightFailure, 411);
    Set("(A:FUEL TANK CENTER CAPACITY,gallons)", 900);
    codes = Draws(200);
    EXPECT_EQ(codes, (std::set<int>{401, 411}));
}

TEST_F(DrawTest, TheMinuteAndTheTaxiOutSetting) {
    OpenFlight.ETE = 15;  // below 20: the airline's limit, 60
    for (int i = 0; i < 300; ++i) {
        // Set again for each draw, because a draw with a code of 200 or more, other than 313 to
        // 315, turns the option off, and the next draw would start without it.
        Options.FailuresAllowedTaxiout = 1;
        MakeFailure();
        const int m = Monitor.FailureMinute;
        const int code = Pages.FlightFailure;
        // These three codes belong to minute 0 and leave the taxi-out option on. The others fall
        // at minute 20 to 59, below the limit of 60 that replaces the short ETE, or at minute 5 to
        // 15.
        if (code >= 313 && code <= 315) {
            EXPECT_EQ(m, 0);
            EXPECT_EQ(Options.FailuresAllowedTaxiout, 1);
            continue;
        }
        EXPECT_TRUE((m >= 20 && m <= 59) || (m >= 5 && m <= 15)) << m;
        EXPECT_EQ(Options.FailuresAllowedTaxiout, code >= 200 ? 0 : 1) << code;
    }
    EXPECT_EQ(Pages.FailureTripped, 0);
}

TEST_F(DrawTest, TheFlightsEventsAreDecidedPerMille) {
    Profile.BirdStrikePct = 1000;
    Profile.BlownTirePct = 0;
    Profile.CabinPct = 1000;
    Monitor.BirdStrikeHappened = 1;
    BirdStrike();
    TireBlow();
    EXPECT_EQ(Failures.BirdStrikeDue, 1);
    EXPECT_EQ(Monitor.BirdStrikeHappened, 0);
    EXPECT_EQ(Failures.TyreBlowDue, 0);
    EXPECT_TRUE(Logged("BirdStrike: 1 (pct 1000)"));
    EXPECT_TRUE(Logged("TireBlow: 0 (pct 0)"));
    int medical = 0, smoke = 0;
    for (int i = 0; i < 200; ++i) {
        CabinEmer();
        // With the percentage at 1000 an event is certain, but it is either medical or smoke, so
        // the two flags add up to 1. Over 200 draws both kinds must appear.
        ASSERT_EQ(Failures.MedicalEmergencyDue + Failures.CabinSmokeDue, 1);
        medical += Failures.MedicalEmergencyDue;
        smoke += Failures.CabinSmokeDue;
    }
    EXPECT_GT(medical, 0);
    EXPECT_GT(smoke, 0);
    Profile.CabinPct = 0;
    CabinEmer();
    EXPECT_TRUE(Logged("CabinEmer: Med 0 Smoke 0 (pct 0)"));
}

}  // namespace
