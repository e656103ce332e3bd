// The de-icing tables, the holdover times, the holdover line and the
// airport assessment.
#include <gtest/gtest.h>

#include "engine/groundops/deice.h"
#include "engine/state/parking.h"
#include "engine/state/weather.h"
#include "ramp_env.h"

namespace {

class IcingTest : public RampEnv {
protected:
    // A test that does not call this for a table runs without that file, which is how the
    // missing-table answers are reached.
    void Table(const char* name, const std::string& text) const { WriteText(Cfg + name, text); }
};

TEST_F(IcingTest, AirportLineSetsFluidsAndRestriction) {
    // The lines before the first airport are passed over. The second KSEA line replaces the first
    // as a whole: 2 and 4 set their fluids, fluid 1 from the earlier line goes back to 0, and the
    // letters leave the restriction at 1.
    Table("DeIce.cfg", "; fluids by airport\nX\nKSEA,1,A,C\nKPDX,1\nKSEA,2,4,B,M,z\n");
    for (int& a : Icing.FluidAvailable) a = 1;
    EXPECT_EQ(LoadDeIce("KSEA"), 1);
    EXPECT_EQ(Icing.FluidAvailable[1], 0);
    EXPECT_EQ(Icing.FluidAvailable[2], 1);
    EXPECT_EQ(Icing.FluidAvailable[3], 0);
    EXPECT_EQ(Icing.FluidAvailable[4], 1);
    EXPECT_EQ(Icing.FluidAvailable[5], 0) << "the last matching line wins";
    EXPECT_EQ(Icing.StandDeIceRestriction, 1);
    // An airport without a line keeps what it had.
    Icing.StandDeIceRestriction = 3;
    EXPECT_EQ(LoadDeIce("EGLL"), 1);
    EXPECT_EQ(Icing.StandDeIceRestriction, 3);
    EXPECT_EQ(Icing.FluidAvailable[2], 1);
}

TEST_F(IcingTest, ReleaseSeesTheRestrictionAndThePadsForTheSpan) {
    Table("DeIce.cfg", "KSEA,1,D\n");
    LoadDeIce("KSEA");
    EXPECT_EQ(StandDeIceRestriction(), 5);
    DdfTable.Count = 3;
    DdfTable.Facilities[0].Size = 20;
    DdfTable.Facilities[1].Size = 40;
    DdfTable.Facilities[2].Size = 60;
    int total = 0;
    // A span of 35 fits the pads of 40 and 60, so the answer is 2 while total holds all 3.
    EXPECT_EQ(CountDeIceSpots(35, &total), 2);
    EXPECT_EQ(total, 3);
    EXPECT_EQ(CountDeIceSpots(80, &total), 3) << "none large enough: all of them";
}

TEST_F(IcingTest, MissingTablesAreLoggedAndAnswerTheirFailure) {
    EXPECT_EQ(LoadDeIce("KSEA"), -1);
    EXPECT_TRUE(Logged("DeIce.cfg not found (C:\\FSX\\Skyhollow\\Config\\DeIce.cfg)"));
    EXPECT_EQ(FindHoldover("Freezing Fog", 0, 2, 50, -5, 'L'), -1);
    EXPECT_TRUE(Logged("HOT.cfg not found (C:\\FSX\\Skyhollow\\Config\\HOT.cfg)"));
    Icing.IcePossible = 1;
    // Unlike the other two readers, this one answers 0 for a missing table, the same value as no
    // ice, so only the log tells the cases apart.
    EXPECT_EQ(GII("Freezing Fog", 'L', 800, -5, 3, 90), 0);
    EXPECT_TRUE(Logged("Ice.cfg not found (C:\\FSX\\Skyhollow\\Config\\Ice.cfg)"));
}

TEST_F(IcingTest, HoldoverRowPicksByIntensity) {
    // After the temperature range and the mix come four pairs, the shortest and longest time for
    // fluids 1 to 4. Fluid 2 has 20 to 40: H and S take 20, L and V take 40, and M takes the
    // middle, 30. With fluids 1 and 4 at L the picks are 12 and 80, so 80 wins. The second row
    // does not cover -5, and its ones would show up a wrong match.
    Table("HOT.cfg", "Freezing Fog,-10,0,50,10,12,20,40,30,60,40,80\nFreezing Fog,-20,-11,50,1,1,1,1,1,1,1,1\n");
    const struct {
        char intensity;
        int minutes;
    } cases[] = {{'H', 20}, {'S', 20}, {'M', 30}, {'L', 40}, {'V', 40}};
    for (const auto& c : cases) EXPECT_EQ(FindHoldover("Freezing Fog", 0, 2, 50, -5, c.intensity), c.minutes) << c.intensity;
    // Both fluids: the larger pick.
    EXPECT_EQ(FindHoldover("Freezing Fog", 1, 4, 50, -5, 'L'), 80);
    EXPECT_TRUE(Logged("HOT(Match):80, C:Freezing Fog, D:1, A:4, M:50, T:-5, I:L"));
    EXPECT_EQ(FindHoldover("Freezing Fog", 0, 2, 75, -5, 'L'), 20) << "no row for the mix";
    EXPECT_TRUE(Logged("HOT(NoMatch):20, C:Freezing Fog, D:0, A:2, M:75, T:-5, I:L"));
}

TEST_F(IcingTest, BuiltInTableForBasicAntiIcing) {
    // Fluid 5 needs no HOT.cfg. A mix of 50 halves the time and rounds up: 15 becomes 7.5 and then
    // 8.
    EXPECT_EQ(FindHoldover("Freezing Drizzle", 0, 5, 100, -5, 'L'), 15);
    EXPECT_EQ(FindHoldover("Freezing Drizzle", 0, 5, 50, -5, 'L'), 8);
    EXPECT_EQ(FindHoldover("Rain on CSW", 0, 5, 100, -5, 'L'), 20);
    EXPECT_EQ(FindHoldover("Other", 5, 0, 100, -5, 'L'), 5) << "the de-icing fluid when no anti-icing fluid";
}

TEST_F(IcingTest, HoldoverLineReadsHoursAndMinutesNeverNegative) {
    char t[40];
    Icing.HoldoverMinutes = 70;
    Icing.HoldoverElapsed = 5;
    HOTRemainingText(t, sizeof t);
    EXPECT_STREQ(t, "HOT Remaining: 01:05");
    Icing.HoldoverElapsed = 90;
    HOTRemainingText(t, sizeof t);
    EXPECT_STREQ(t, "HOT Remaining: 00:00");
}

TEST_F(IcingTest, GroundIceFromTheFirstMatchingRule) {
    // Rules are tried from the top. At 800 the first is passed over because it wants intensity H,
    // and the second wins although the third fits too. At 1300 the second's hours are over and the
    // third applies.
    Table("Ice.cfg", "Freezing Fog,H,0000-2359,-20,0,0-20,80-100,1\n"
                     "Freezing Fog,?,0600-1200,-20,0,0-20,80-100,3000-5000\n"
                     "Freezing Fog,?,0000-2359,-20,0,0-20,0-100,4000\n");
    Icing.IcePossible = 0;
    for (int i = 0; i < 20; ++i) {
        const int ice = GII("Freezing Fog", 'L', 800, -5, 3, 90);
        EXPECT_GE(ice, 3000);
        // The amount varies from call to call, hence the loop and the bounds. The range 3000-5000
        // may come out up to 5 percent higher, below 5250; the single 4000 counts as 4000 to 8000,
        // so its limit is 8400.
        EXPECT_LT(ice, 5000 + 5000 * 5 / 100);
        const int single = GII("Freezing Fog", 'L', 1300, -5, 3, 90);
        EXPECT_GE(single, 4000);
        EXPECT_LT(single, 8000 + 8000 * 5 / 100);
    }
    EXPECT_EQ(GII("Freezing Fog", 'L', 800, 5, 3, 90), 0);
    EXPECT_TRUE(Logged("Too warm for ground ice now."));
    EXPECT_EQ(GII("Active Frost", 'L', 800, -5, 3, 90), 0) << "no rule";
}

TEST_F(IcingTest, HugeTableNumbersStayInsideInt) {
    // A single number is treated as a range up to its double, which would not fit in an int here,
    // so the result stops at 2147483647.
    Table("Ice.cfg", "Freezing Fog,?,0000-2359,-20,0,0-20,0-100,2147483647\n");
    // The two ends are 4294967294 apart, more than an int holds, yet the middle taken for M must
    // come out as 0.
    Table("HOT.cfg", "Freezing Fog,-10,0,50,-2147483647,2147483647,1,1,1,1,1,1\n");
    Icing.IcePossible = 1;
    EXPECT_EQ(GII("Freezing Fog", 'L', 800, -5, 3, 90), 2147483647);
    EXPECT_EQ(FindHoldover("Freezing Fog", 1, 0, 50, -5, 'M'), 0);
}

TEST_F(IcingTest, PropellerDeIceMeansEveryEngine) {
    Getters.EngineCountCache = 2;
    SimAircraft.SimEngineType = 0;
    SetSim("(A:PROP DEICE SWITCH,bool)", 1);
    SetSim("(A:STRUCTURAL DEICE SWITCH,bool)", 1);
    EXPECT_EQ(GetAntiIce(), 0);
    // 1 and 2 are the two engines, 3 stays 0 because the engine count is 2, and index 0 is set
    // along with the engines.
    EXPECT_EQ(Icing.EngineAntiIce[1], 1);
    EXPECT_EQ(Icing.EngineAntiIce[2], 1);
    EXPECT_EQ(Icing.EngineAntiIce[3], 0);
    EXPECT_EQ(Icing.EngineAntiIce[0], 1);
    EXPECT_EQ(LinkInputs.AntiIceStructural, 1);
    // Published by the aircraft interface: its bits.
    InterfaceState.ENGICE = 16 + 4;
    EXPECT_EQ(GetAntiIce(), 1);
    EXPECT_EQ(Icing.EngineAntiIce[1], 0);
    EXPECT_EQ(Icing.EngineAntiIce[3], 1);
}

TEST_F(IcingTest, AssessmentTakesTheAirportTableAndTheDeIceLine) {
    Table("DeIce.cfg", "KSEA,1,4\n");
    AirportTable.Count = 1;
    std::strcpy(AirportTable.Icao[0], "KSEA");
    AirportTable.Lat[0] = 47.45;
    AirportTable.Lon[0] = -122.3;
    AirportTable.Tower[0] = 1;
    AirportTable.Ils[0] = 2;
    std::strcpy(CurrentFlight.Departure, "KSEA");
    SimAircraft.SimEngineType = 1;
    Monitor.OnGround = 0;
    SetSim("(A:AMBIENT TEMPERATURE,celsius)", 16);
    Icing.DeIcedMark = 1;  // a de-icing of the last flight
    InitialIcing();
    EXPECT_EQ(Icing.IcingAssessed, 1);
    EXPECT_EQ(Icing.DeIcedMark, 0);
    EXPECT_STREQ(Icing.AssessedAirport, "KSEA");
    EXPECT_EQ(Icing.DeIceFacilityClass, 2);
    EXPECT_EQ(Icing.JetFluidChoice, 1);
    EXPECT_EQ(Icing.DeIceFluid, 1);
    EXPECT_EQ(Icing.AntiIceFluid, 4);
    EXPECT_EQ(Icing.AirportTower, 1);
    EXPECT_EQ(Icing.AirportIls, 1);
    EXPECT_EQ(Icing.IcePossible, 0) << "16 degrees: whatever the draw";
    SetSim("(A:AMBIENT TEMPERATURE,celsius)", 0);
    Icing.IcingAssessed = 0;
    InitialIcing();
    EXPECT_EQ(Icing.IcePossible, 1) << "0 degrees: always possible";
}

// At the arrival gate the extra weight the aircraft carries is cold-soaked
// wing ice: rain over it is its own condition, any other weather is not.
TEST_F(IcingTest, ArrivalAssessmentNamesColdSoakedWings) {
    struct Case {
        int precip;  // 4 rain, 8 snow
        int code;
        const char* text;
        char kind;
    } cases[] = {{4, 4, "Rain on CSW", 'R'}, {8, 3, "Cold Soaked Wings", 'S'}};
    for (const Case& c : cases) {
        ResetRampState();
        Icing.ArrivalIcing = 1;
        SimAircraft.SimEmptyWeight = 90000;
        SetSim("(A:TOTAL WEIGHT,pounds)", 90400);
        SetSim("(A:AMBIENT TEMPERATURE,celsius)", 2);
        SetSim("(A:AMBIENT PRECIP STATE,enum)", c.precip);
        InitialIcing();
        // 90400 - 90000 leaves 400 pounds of extra weight, and each pound counts as 6 units of
        // ground ice, 2400 in all.
        EXPECT_EQ(Icing.GroundIce, 400 * 6) << c.text;
        EXPECT_EQ(Weather.IcingConditionCode, c.code) << c.text;
        EXPECT_STREQ(Weather.IcingConditionText, c.text);
        EXPECT_EQ(Weather.IcingIntensity, 'V') << c.text;
        EXPECT_TRUE(Logged(std::string("Initial Icing: Ground: 2400/400 HOT: 0 OAT: 2 Precip: ") + c.kind +
                           " Ambient Condition: " + c.text));
    }
}

TEST_F(IcingTest, AnAirportOutsideTheTableKeepsNoFluidsOfTheLastOne) {
    Table("DeIce.cfg", "KSEA,1,4\n");
    // The file has a line for KSEA only, so no line clears these flags for ZZZZ; the assessment
    // has to do it, or the last airport's fluids would remain on offer.
    for (int& a : Icing.FluidAvailable) a = 1;  // the last airport had every fluid
    AirportTable.Count = 0;
    std::strcpy(CurrentFlight.Departure, "ZZZZ");
    SetSim("(A:AMBIENT TEMPERATURE,celsius)", 0);
    InitialIcing();
    for (int t = 0; t < 6; ++t) EXPECT_EQ(Icing.FluidAvailable[t], 0) << "fluid " << t;
    EXPECT_EQ(Icing.DeIceFacilityClass, 1);
    EXPECT_EQ(Icing.DeIceFluid, 0);
    EXPECT_EQ(Icing.AntiIceFluid, 0);
}

}  // namespace
