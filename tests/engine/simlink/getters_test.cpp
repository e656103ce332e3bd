// Aircraft state getters: INOP, then the interface's published value, then
// the simulator; the derived engine and exit facts.
#include <functional>

#include "engine/simlink/aircraft_env.h"
#include "engine/simlink/getters.h"
#include "engine/state/device.h"
#include "engine/state/worldinputs.h"

namespace {
// Tests set this to choose what GetIcingCondition returns. That function sits outside the
// namespaces so that it has the global name the getters link against.
int IcingCondition = 0;
}
// The weather's ground icing condition, scripted.
int GetIcingCondition() { return IcingCondition; }

namespace linktest {
namespace {

class GettersTest : public LinkEnv {
protected:
    // The base class resets the link first, then the published values and simulator variables are
    // emptied, so a getter starts with no source set. SimVersion 10 is the default here; the cabin
    // altitude test lowers it to 9.
    void SetUp() override {
        LinkEnv::SetUp();
        ResetInterfaceState();
        ClearStandInVars();
        Sim.SimVersion = 10;
        IcingCondition = 0;
    }
    void TearDown() override {
        ResetInterfaceState();
        LinkEnv::TearDown();
    }
};

// The member pointers let one loop set the INOP flag and the published field of any switch in the
// global records.
struct SwitchCase {
    const char* name;
    std::function<int()> get;
    int InopFlags::*inop;
    int InterfaceValues::*field;
    const char* simVar;
};

// Each switch: INOP wins whatever is published, a published 1 is off, and
// 0 falls through to the simulator.
TEST_F(GettersTest, SwitchGettersFollowThePriorityRule) {
    const SwitchCase cases[] = {
        {"beacon", GetBeacon, &InopFlags::BEACONLIGHT_INOP, &InterfaceValues::LGTBEAC, "(A:LIGHT BEACON,bool)"},
        {"nav", GetNavLights, &InopFlags::NAVLIGHT_INOP, &InterfaceValues::LGTNAV, "(A:LIGHT NAV,bool)"},
        {"landing", GetLandingLights, &InopFlags::LANDINGLIGHT_INOP, &InterfaceValues::LGTLL,
         "(A:LIGHT LANDING,bool)"},
    };
    for (const SwitchCase& c : cases) {
        SCOPED_TRACE(c.name);
        ResetInterfaceState();
        ClearStandInVars();
        LinkInputs.Inop.*c.inop = 1;
        // The published 1 means off, yet the getter must return 1, so this also shows that an INOP
        // switch reads as on.
        InterfaceState.*c.field = 1;
        EXPECT_EQ(c.get(), 1);
        EXPECT_STREQ(DataSourceLabel, "INOP");

        LinkInputs.Inop.*c.inop = 0;
        // The published 1 is still in place from above; with the flag cleared it now decides, and
        // the switch reads off.
        EXPECT_EQ(c.get(), 0);
        EXPECT_STREQ(DataSourceLabel, "A/C");
        InterfaceState.*c.field = 2;
        EXPECT_EQ(c.get(), 1);

        // Zero means that nothing is published, which is why off needs a value of its own. The
        // answer then follows the simulator variable both ways.
        InterfaceState.*c.field = 0;
        SetStandInVar(c.simVar, 1);
        EXPECT_EQ(c.get(), 1);
        EXPECT_STREQ(DataSourceLabel, "FSX");
        SetStandInVar(c.simVar, 0);
        EXPECT_EQ(c.get(), 0);
    }
}

TEST_F(GettersTest, DecodingsOfPublishedValues) {
    struct Case {
        const char* name;
        int InterfaceValues::*field;
        int published;
        std::function<int()> get;
        int expected;
    };
    // Numeric values are published with an offset, so that a true zero differs from the 0 of an
    // unpublished field. Cabin altitude 9000 reads 8000 and bank 970 reads -30, both 1000 lower,
    // while cabin rate 9500 reads -500, 10000 lower. Autopilot is on at 32769 and off at 32768, so
    // being nonzero is not enough.
    const Case cases[] = {
        {"battery off", &InterfaceValues::BATTERY, 1, GetBattery, 0},
        {"battery on", &InterfaceValues::BATTERY, 2, GetBattery, 1},
        {"brake released", &InterfaceValues::PBRAKE, 1, GetParkingBrake, 0},
        {"brake set", &InterfaceValues::PBRAKE, 2, GetParkingBrake, 1},
        {"autopilot engaged", &InterfaceValues::AUTOPILOT, 32769, GetAutopilot, 1},
        {"autopilot off", &InterfaceValues::AUTOPILOT, 32768, GetAutopilot, 0},
        {"belts on", &InterfaceValues::BELTS, 2, GetBelts, 1},
        {"belts off", &InterfaceValues::BELTS, 1, GetBelts, 0},
        {"cabin altitude", &InterfaceValues::CABINALT, 9000, GetCabinAlt, 8000},
        {"cabin rate", &InterfaceValues::CABINROC, 9500, GetCabinRate, -500},
        {"brake temperature", &InterfaceValues::BRAKETEMP, 1250, GetBrakeTemp, 250},
        {"bank", &InterfaceValues::BANK, 970, GetBank, -30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetInterfaceState();
        InterfaceState.*c.field = c.published;
        EXPECT_EQ(c.get(), c.expected);
    }
}

TEST_F(GettersTest, BaroBankAndPitchConversions) {
    // The unit is told from the size of the value: 29.92 is taken as inches of mercury and
    // converted (29.92 x 33.86 = 1013), while 1013.0 is already in hectopascals.
    InterfaceState.ALTIMETER = 29.92;
    EXPECT_EQ(GetBaro(), 1013);
    InterfaceState.ALTIMETER = 1013.0;
    EXPECT_EQ(GetBaro(), 1013);
    LinkInputs.Inop.BAROMETER_INOP = 1;
    // 28.0 inches would convert to about 948, so a result of 1013 shows that the INOP flag gives
    // standard pressure.
    InterfaceState.ALTIMETER = 28.0;
    EXPECT_EQ(GetBaro(), 1013);

    // No bank is published, so the simulator's angle is used. Angles near a full turn are folded
    // to a small bank, 360 - 350 = 10, and -30 passes unchanged.
    SetStandInVar("(A:PLANE BANK DEGREES,degrees)", 350);
    EXPECT_EQ(GetBank(), 10);
    SetStandInVar("(A:PLANE BANK DEGREES,degrees)", -30);
    EXPECT_EQ(GetBank(), -30);
}

TEST_F(GettersTest, CabinTemperatureReadsComfortableUntilWarmedOnce) {
    // 110 stands for 10 degrees, but 21 is returned until the cabin has once been warm. 118 reads
    // 18 and sets CabinTempReached, after which the same 110 reads as 10.
    InterfaceState.CABINTEMP = 110;
    EXPECT_EQ(GetCabinTemp(), 21);
    EXPECT_STREQ(DataSourceLabel, "SKH");
    InterfaceState.CABINTEMP = 118;
    EXPECT_EQ(GetCabinTemp(), 18);
    InterfaceState.CABINTEMP = 110;
    EXPECT_EQ(GetCabinTemp(), 10);
    EXPECT_EQ(Getters.CabinTempReached, 1);

    // An unpublished temperature gives a fixed 20, even after the cabin has been warm.
    InterfaceState.CABINTEMP = 0;
    EXPECT_EQ(GetCabinTemp(), 20);
    EXPECT_STREQ(DataSourceLabel, "INOP");
}

TEST_F(GettersTest, CabinAltitudeIgnoresTheInterfaceDuringAPressurisationFailure) {
    // Without the failure this would read 8000, as in the decoding table.
    InterfaceState.CABINALT = 9000;
    SimWrites.PressurisationFailed = 1;
    LinkInputs.AircraftAltitude = 31000;
    EXPECT_EQ(GetCabinAlt(), 31000);   // the simulator reads 0: the aircraft's altitude
    // At SimVersion 9 the altitude comes from the program's own CabinAltModel, not from the
    // aircraft's 31000.
    Sim.SimVersion = 9;
    LinkInputs.CabinAltModel = 12000;
    EXPECT_EQ(GetCabinAlt(), 12000);
    EXPECT_STREQ(DataSourceLabel, "SKH");
}

TEST_F(GettersTest, VerticalSpeedFromTheInterfaceAndItsLimits) {
    Adapters.WatchOrvoVSpeed = 1;
    LinkInputs.LastGoodVS = -700;
    LinkInputs.PreviousVS = 400;
    // The offset is 10000, so 12000 reads 2000. 25000 would be 15000 feet per minute, which is
    // refused in favour of LastGoodVS; 999999 gives PreviousVS instead. The two fallbacks differ
    // so that the test can tell them apart.
    InterfaceState.VSPEED = 12000;
    EXPECT_EQ(GetVS(), 2000);
    InterfaceState.VSPEED = 25000;
    EXPECT_EQ(GetVS(), -700);
    InterfaceState.VSPEED = 999999;
    EXPECT_EQ(GetVS(), 400);

    // VSPEED still holds 999999, so a reading of -1500 shows that the published value is not
    // consulted once the watch is off.
    Adapters.WatchOrvoVSpeed = 0;
    SetStandInVar("(A:VERTICAL SPEED,feet per minute)", -1500);
    EXPECT_EQ(GetVS(), -1500);
}

TEST_F(GettersTest, GearWithoutRetractableGearIsAlwaysDown) {
    LinkInputs.RetractableGear = 0;
    EXPECT_EQ(GetGear(), 1);
    EXPECT_STREQ(DataSourceLabel, "INOP");

    LinkInputs.RetractableGear = 1;
    Adapters.WatchOrvoGears = 1;
    // Published gear 1 is up and 3 is down, unlike the switches, where 2 is on.
    InterfaceState.GEAR = 1;
    EXPECT_EQ(GetGear(), 0);
    InterfaceState.GEAR = 3;
    EXPECT_EQ(GetGear(), 1);
}

TEST_F(GettersTest, JetRunsOnRpmWithoutCombustionButNotOnLowFuelFlow) {
    Aircraft.EngineType = 1;
    Getters.EngineCountCache = 2;
    // Combustion and 5000 rpm are not enough while both fuel flow variables read 50. Once
    // combustion is cleared, 1100 rpm makes the engine count as running at that same flow, so low
    // flow alone does not rule an engine out.
    SetStandInVar("(A:GENERAL ENG COMBUSTION:1,bool)", 1);
    SetStandInVar("(A:ENG FUEL FLOW PPH:1,pounds per hour)", 50);
    SetStandInVar("(A:TURB ENG1 FUEL FLOW PPH,pounds per hour)", 50);
    SetStandInVar("(A:GENERAL ENG RPM:1,Rpm)", 5000);
    EXPECT_EQ(ReadEngines(), 0);
    EXPECT_EQ(Getters.EngineRunning[1], 0);

    SetStandInVar("(A:GENERAL ENG COMBUSTION:1,bool)", 0);
    SetStandInVar("(A:GENERAL ENG RPM:1,Rpm)", 1100);
    ReadEngines();
    EXPECT_EQ(Getters.EngineRunning[1], 1);
    EXPECT_EQ(AnyEngineRunning(), 1);
    // Engine 2 has no variables set and counts as stopped, so any and all give different answers.
    EXPECT_EQ(AllEnginesRunning(), 0);

    // A published engine state wins.
    Adapters.OrvoEngineCount = 2;
    // The variables still show only engine 1 turning, so a count of two can only come from the
    // published state.
    InterfaceState.ENGINES = 48 + 3;
    EXPECT_EQ(ReadEngines(), 1);
    EXPECT_EQ(AllEnginesRunning(), 1);
    EXPECT_EQ(EnginesRunning(), 2);
}

TEST_F(GettersTest, ExitCommandQueuesAtMostSixFromTheFirstThreeMapEntries) {
    ExitControlState& x = Exits;
    for (int i = 0; i < 4; ++i) {
        x.pax_exitmap[i] = x.cargo_exitmap[i] = x.other_exitmap[i] = i;
        x.ChartExitmapPAX[i] = i;
        x.ChartExitmapCargo[i] = 3 + i < 7 ? 3 + i : 6;
        x.ChartExitmapOther[i] = 6;
    }
    x.ChartExitmapPAX[3] = 6;
    // The value 3 allows opening as well as closing.
    x.ORVO_PaxExitControllable = x.ORVO_CargoExitControllable = x.ORVO_OtherExitControllable = 3;
    SimLink.VoiceTextRemaining = 0;

    EXPECT_EQ(CAE(1, 1, 1, 1, 7), 1);
    int queued = 0;
    for (int t : x.ExitTargets)
        if (t != ExitNone) ++queued;
    // Three groups with three usable entries each would make nine targets; the queue must stop at
    // six.
    EXPECT_LE(queued, 6);
    EXPECT_EQ(CountLogged("CAE() - "), 1);
    EXPECT_TRUE(Logged("Opening Passenger Cargo Other exits."));

    // Controllable for closing only: opening is refused with its line.
    x.ORVO_PaxExitControllable = 1;
    CAE(1, 0, 0, 1, 8);
    EXPECT_TRUE(Logged("Passenger exits are defined as non-controllable in this manner for this aircraft."));
    // Nothing of the earlier, longer queue is left behind.
    for (int t : x.ExitTargets) EXPECT_EQ(t, ExitNone);
}

TEST_F(GettersTest, IcingClassByTemperatureAndCondition) {
    struct Case {
        int temperature, condition, holdover, expected;
    };
    // With condition 0 the class is negative and follows temperature: 7 gives -1, 12 gives -2, 16
    // gives -3 and 25 gives -4. Otherwise the condition picks it, and not in rising order: 5 gives
    // 2 but 4 gives 3. A running holdover turns the 4 of condition 9 into 0.
    const Case cases[] = {{12, 0, 0, -2}, {7, 0, 0, -1}, {16, 0, 0, -3}, {25, 0, 0, -4},
                          {6, 9, 0, 4},   {6, 5, 0, 2},  {6, 4, 0, 3},   {6, 9, 1, 0}};
    for (const Case& c : cases) {
        // The trace packs both inputs into one number, so 609 is 6 degrees with condition 9. The
        // two rows with that number differ only in holdover.
        SCOPED_TRACE(c.temperature * 100 + c.condition);
        SetStandInVar("(A:AMBIENT TEMPERATURE,celsius)", c.temperature);
        IcingCondition = c.condition;
        LinkInputs.HoldoverRunning = c.holdover;
        EXPECT_EQ(GetIcingClass(), c.expected);
    }
}

} // namespace
} // namespace linktest
