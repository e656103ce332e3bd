// The Administrator's gate pre-assignment over a small parking table.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/core_env.h"
#include "engine/state/airline.h"
#include "engine/state/parking.h"
#include "engine/state/worldinputs.h"
#include "engine/world/parking.h"

namespace {

// PAG takes no arguments: its inputs are the globals set here, and its result is the returned spot
// index plus the trail of log lines. Tests change one or two globals, call PAG and compare both.
class GatePreassignTest : public CoreEnv {
protected:
    void SetUp() override {
        CoreEnv::SetUp();
        LogReady();
        ResetParkingState();
        ResetAirlineState();
        ResetWorldInputs();
        // A fixed seed makes the draws repeat from run to run. A test that must hold for other
        // draws sets its own seeds.
        win::Srand(3);
        Airline.AssignGates = 1;
        Profile.RequireGate = 1;
        std::strcpy(Airline.Code, "CAS");
        Aircraft.SizeClass = 2;   // a typical span of 14 m
        Aircraft.EngineType = 1;
        ParkingIn.AircraftWeight = 140000;
        ParkingIn.FlightType = SPOT_CLASS_GATE;
        // -1 means an empty table. Spot increments before it stores, so the first spot gets index
        // 0.
        ParkingTable.HighestIndex = -1;
    }
    void TearDown() override {
        win::ClearRandScript();
        CoreEnv::TearDown();
    }
    // Returns the table index, which is what PAG returns for the same spot. The spot's Number is
    // one higher.
    static int Spot(int radius, std::vector<const char*> codes = {}, int type = 9) {
        const int i = ++ParkingTable.HighestIndex;
        ParkingSpot& s = ParkingTable.Spots[i];
        s = ParkingSpot{};
        s.Number = static_cast<uint16_t>(i + 1);
        s.Type = static_cast<uint16_t>(type);
        s.Radius = static_cast<uint16_t>(radius);
        for (size_t k = 0; k < codes.size(); ++k) scpy(s.Codes[k], ParkingCodeSize, codes[k]);
        return i;
    }
    // The lines of the next pass only.
    void FreshLog() {
        // LogPath is a simulated Windows path, so it is turned into the host path first. With the
        // error code, a log that does not exist yet is no failure.
        std::error_code ec;
        if (Log.LogPath[0]) std::filesystem::remove(win::HostPath(Log.LogPath), ec);
    }
    int Count(const std::string& line) const {
        const std::vector<std::string> l = LogTexts();
        return static_cast<int>(std::count(l.begin(), l.end(), line));
    }
};

} // namespace

TEST_F(GatePreassignTest, FourReservedSpotsGiveTheChanceTwentyInTheFirstPasses) {
    std::vector<int> reserved;
    // The airline's code stands second, after JETWAY, so a search that looked only at the first
    // code would find no reserved spot.
    for (int i = 0; i < 4; ++i) reserved.push_back(Spot(20, {"JETWAY", "CAS"}));
    for (int i = 0; i < 4; ++i) Spot(20, {"ZZZ"});
    const int spot = PAG();
    // Which of the four is given depends on the draw, so only membership is checked.
    EXPECT_NE(std::find(reserved.begin(), reserved.end(), spot), reserved.end()) << spot;
    EXPECT_TRUE(Logged("AC:CAS, ACS:."));
    // After the pass number come the spot class 2, the chance and the 14 m span. The chance is 100
    // / (4 + 1) = 20 for four reserved spots.
    EXPECT_TRUE(Logged("PAG(2 2 20 14 4)"));
    EXPECT_TRUE(Logged("PAG(3.1)"));
    EXPECT_EQ(Count("PAG(3)"), 0);   // no code-share partner
    EXPECT_TRUE(Logged("PAG(7 2 20 14 4)"));
    EXPECT_TRUE(Logged("PAG(10) (" + std::to_string(spot) + ")"));
}

TEST_F(GatePreassignTest, NoSpotIsGivenWhenASettingIsOffOrToAHelicopter) {
    Spot(40, {"CAS"});
    // The table holds a large spot with the airline's code, so each -1 comes from the one value
    // that differs from 1, 1, 1, 0.
    struct Case {
        int assign, require, engine, rotor;
    } cases[] = {{0, 1, 1, 0}, {1, 0, 1, 0}, {1, 1, 3, 0}, {1, 1, 1, 1}};
    for (const Case& c : cases) {
        Airline.AssignGates = c.assign;
        Profile.RequireGate = c.require;
        Aircraft.EngineType = c.engine;
        Aircraft.Rotorcraft = c.rotor;
        EXPECT_EQ(PAG(), -1);
    }
    // The refusal comes before the first "AC:" line, so a refused call leaves no trail.
    EXPECT_TRUE(LogTexts().empty());
}

TEST_F(GatePreassignTest, CodesMatchInTheirOtherFormAndTooSmallSpotsAreMissed) {
    const int x = Spot(20, {"CASX"});
    Spot(10, {"CAS"});   // below the span, never given even without AI traffic data
    // The chance is only 50 here, yet x must come back for each seed: a failed draw in an early
    // pass may not lead to the small spot or to none.
    for (unsigned seed = 1; seed <= 10; ++seed) {
        win::Srand(seed);
        EXPECT_EQ(PAG(), x) << seed;
    }
    EXPECT_TRUE(Logged("Missed a Code spot because of Wingspan."));
    // One reserved spot: the chance is 100 / 2; the small spot fits nothing.
    EXPECT_TRUE(Logged("PAG(2 2 50 14 1)"));

    // A four-letter airline code ending in X finds the plain code.
    std::strcpy(Airline.Code, "ABCX");
    // Setting the index back to -1 empties the table; Spot then overwrites slot 0.
    ParkingTable.HighestIndex = -1;
    const int plain = Spot(20, {"ABC"});
    EXPECT_EQ(PAG(), plain);
    EXPECT_TRUE(Logged("PAG(2 2 50 14 1)"));
}

TEST_F(GatePreassignTest, APartnerCodeGoesFirstUnlessItIsTheAirlinesOwn) {
    const int partner = Spot(20, {"PTR"});
    Spot(20, {"CAS"});
    std::strcpy(ParkingIn.Codeshare, "PTR");
    EXPECT_EQ(PAG(), partner);
    EXPECT_TRUE(Logged("AC:CAS, ACS:PTR."));
    EXPECT_TRUE(Logged("PAG(3)"));
    EXPECT_EQ(Count("PAG(3.1)"), 0);

    // The first call logged PAG(3), so without a new log the count of 0 below would fail.
    FreshLog();
    // A partner equal to the airline's own code counts as no partner: the partner pass is left out
    // and the own-code pass runs.
    std::strcpy(ParkingIn.Codeshare, "CAS");
    PAG();
    EXPECT_EQ(Count("PAG(3)"), 0);
    EXPECT_TRUE(Logged("PAG(3.1)"));
}

TEST_F(GatePreassignTest, SmallOrLightAircraftUseTheGeneralAviationRamp) {
    struct Case {
        int engine, sizeClass, weight, type;
    } cases[] = {
        {5, 2, 9000, SPOT_CLASS_GA},     // a light turboprop
        {1, 2, 40000, SPOT_CLASS_GATE},  // a jet of size class 2 keeps the flight's type
        {0, 1, 20000, SPOT_CLASS_GA},    // a small piston
        {5, 1, 20000, SPOT_CLASS_GATE},  // a small turboprop heavy enough
    };
    for (const Case& c : cases) {
        FreshLog();
        ParkingTable.HighestIndex = -1;
        Aircraft.EngineType = c.engine;
        Aircraft.SizeClass = c.sizeClass;
        ParkingIn.AircraftWeight = c.weight;
        PAG();
        // The empty table gives a chance of 100 / (0 + 1) = 100. The span that follows depends on
        // the size class, so only the start of the line is compared.
        const std::string head = "PAG(2 " + std::to_string(c.type) + " 100 ";
        const std::vector<std::string> l = LogTexts();
        EXPECT_TRUE(std::any_of(l.begin(), l.end(), [&](const std::string& s) { return s.rfind(head, 0) == 0; }))
            << c.engine << " " << c.weight;
    }
}

TEST_F(GatePreassignTest, AnAirportWithoutSpotsEndsTheTrailAtTheLastOpenPass) {
    EXPECT_EQ(PAG(), -1);
    // The whole list is compared, which fixes the order of the passes too. The class stays 2 up to
    // pass 9.2, then widens to 3 in 9.3 and to -1 in 9.4.
    const std::vector<std::string> want = {"AC:CAS, ACS:.",           "PAG(2 2 100 14 0)",    "PAG(7 2 100 14 0)",
                                           "PAG(8.2)",                "PAG(9.1 2 100 14 0)",  "PAG(9.2 2 100 14 0)",
                                           "PAG(9.3 3 100 14 0)",     "PAG(9.4 -1 100 14 0)"};
    EXPECT_EQ(LogTexts(), want);

    // Spots without the airline's code: straight to the open passes.
    FreshLog();
    const int open = Spot(30, {"ZZZ"});
    EXPECT_EQ(PAG(), open);
    EXPECT_EQ(Count("PAG(3.1)"), 0);
    EXPECT_TRUE(Logged("PAG(8.1)"));
    EXPECT_TRUE(Logged("PAG(9.1 2 100 14 1)"));
}
