// Aircraft detection, the adapter frame, the engine's own interface
// variables, the sign synchronisers and the mapping forms adapters use.
#include "engine/simlink/adapters.h"
#include "engine/simlink/aircraft_env.h"
#include "engine/simlink/getters.h"

namespace linktest {
namespace {

// Adds the two steps the detection tests share. Tests that need variables answered publish them,
// let the code read them once so that they are registered, and then call Poll before reading
// again.
class AdaptersTest : public AircraftEnv {
protected:
    // Sets the path and detects in one step. An empty path leaves the decision to the probe
    // variables.
    void Detect(const char* airPath) {
        scpy(SimLink.AirPath, sizeof SimLink.AirPath, airPath);
        DetectSimulation();
    }
    std::string LastLogLine() {
        const auto lines = LogTexts();
        // An empty log gives an empty string, so a comparison fails cleanly instead of reading
        // past the list.
        return lines.empty() ? "" : lines.back();
    }
};

TEST_F(AdaptersTest, AirPathSelectsTheInterfaceItsLimitsAndVariant) {
    // A number of 0 with an empty label means that no interface was found; the speed limit then
    // stays at 260.
    struct Case {
        const char* path;
        int simVersion;
        int number;
        const char* label;
        int speedLimit;
        int freighter;
    };
    // The near misses matter as much as the hits. The fourth path names a known aircraft but under
    // simulator version 9, the fifth is all lower case and still matches, and 111600.AIR fails
    // where 111500HK.AIR in the same folder succeeds. The F in the first and third paths sets the
    // freighter flag, which the second path leaves at 0.
    const Case cases[] = {
        {"C:\\FSX\\SimObjects\\Airplanes\\PMDG 777\\B777-200LRF.air", 10, 41, "PMDG/777", 265, 1},
        {"C:\\FSX\\SimObjects\\Airplanes\\PMDG 777\\B777-300ER.air", 10, 41, "PMDG/777", 265, 0},
        {"C:\\P3D\\SimObjects\\Airplanes\\PMDG 747-400F\\B744.air", 10, 40, "PMDG/747 V2", 265, 1},
        {"C:\\FS9\\Aircraft\\PMDG 747-400\\B744.air", 9, 0, "", 260, 0},
        {"c:\\fsx\\simobjects\\airplanes\\vcol_atr725\\vcat72_tbp.air", 10, 51, "VCOL/ATR Series", 260, 0},
        {"C:\\FSX\\SimObjects\\Airplanes\\BAC 1-11 500\\111500HK.AIR", 10, 23, "DM/BAC 1-11", 260, 0},
        {"C:\\FSX\\SimObjects\\Airplanes\\BAC 1-11 500\\111600.AIR", 10, 0, "", 260, 0},
        {"C:\\FSX\\SimObjects\\Airplanes\\Cessna172\\c172.air", 10, 0, "", 260, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Without the reset, the label, limit and freighter flag of one case could pass for the
        // result of the next.
        ResetInterfaceState();
        Sim.SimVersion = c.simVersion;
        Detect(c.path);
        EXPECT_EQ(Adapters.InterfaceNumber, c.number);
        EXPECT_STREQ(Adapters.InterfaceLabel, c.label);
        EXPECT_EQ(Adapters.LowLevelSpeedLimit, c.speedLimit);
        EXPECT_EQ(Adapters.FreighterVariant, c.freighter);
        EXPECT_EQ(LastLogLine(), "DetectSimulation() Exited");
    }
    // The log runs on through the loop, so these lines may come from any of its cases.
    EXPECT_TRUE(Logged("Aircraft interface in use: PMDG/777"));
    EXPECT_TRUE(Logged("No aircraft interface detected."));
    EXPECT_TRUE(Logged("No ground service interface detected."));
}

// A variable reads 0 until it has been registered and a poll has answered it. Detection by probe
// therefore takes two runs with a poll between them.
TEST_F(AdaptersTest, ProbesSucceedOnTheRunAfterThePollReply) {
    Publish("KA350i_AbsoluteTimeSecs", 1234);
    Detect("");
    EXPECT_EQ(Adapters.InterfaceNumber, 0);   // registered, not yet answered
    Poll();
    Detect("");
    EXPECT_EQ(Adapters.InterfaceNumber, 70);
    EXPECT_STREQ(Adapters.InterfaceLabel, "MILVIZ/B350");

    // In the same group the Aerosoft probes come later and win.
    Publish("Cab_climrate", 5);
    Poll();
    // The reset clears the result but not the simulator's variables, so both probes are non-zero
    // here and the order of the probes decides.
    ResetInterfaceState();
    Detect("");
    EXPECT_EQ(Adapters.InterfaceNumber, 2);
    EXPECT_STREQ(Adapters.InterfaceLabel, "AEROS/Airbus");
}

// The value of Cabin_Init acts as a version. At 200 the internal number goes back to 0 and the XML
// flag is set; at 150 the adapter found by path stays in charge.
TEST_F(AdaptersTest, XmlInterfaceOverridesFrom183On) {
    Publish("Cabin_Init", 200);
    Poll();
    Detect("C:\\X\\PMDG 777\\B777F.AIR");
    EXPECT_EQ(Adapters.InterfaceNumber, 0);
    EXPECT_EQ(Adapters.XmlInterface, 1);
    EXPECT_STREQ(Adapters.InterfaceLabel, "XML");
    EXPECT_TRUE(Logged("The 200 XML Interface overrides the Internal Aircraft Interface"));

    ResetInterfaceState();
    Publish("Cabin_Init", 150);
    Poll();
    Detect("C:\\X\\PMDG 777\\B777F.AIR");
    EXPECT_EQ(Adapters.InterfaceNumber, 41);
    EXPECT_EQ(Adapters.XmlInterface, 0);
    // The refusal has to be logged once for this detection, not merely at some point.
    EXPECT_EQ(CountLogged("The 150 XML Interface does not override the Internal Aircraft Interface"), 1);
}

TEST_F(AdaptersTest, MsfsDetectsNothingAndRegistersNoProbe) {
    Sim.Msfs = 1;
    // Probing registers variables, so an unchanged count proves that detection stopped before its
    // probes.
    const int registered = LvarTable.Count;
    Detect("C:\\X\\PMDG 777\\B777F.AIR");
    EXPECT_EQ(Adapters.InterfaceNumber, 0);
    EXPECT_EQ(LvarTable.Count, registered);
    // The entry line is the last one logged, without the closing line that a full detection
    // writes.
    EXPECT_EQ(LastLogLine(), "DetectSimulation()");
    // Running an adapter or reading the engine's own variables would overwrite this 2, so its
    // survival shows that both calls do nothing here.
    InterfaceState.BELTS = 2;
    RunAircraftInterface();
    ReadInterfaceLvars();
    EXPECT_EQ(InterfaceState.BELTS, 2);
}

TEST_F(AdaptersTest, ForcedInterfaceReplacesTheDetectedOne) {
    Detect("C:\\X\\PMDG 777\\B777F.AIR");
    ASSERT_EQ(Adapters.InterfaceNumber, 41);
    // These fields are set to values a cleared record would not have. The change of interface
    // clears CABINALT but must keep the signs, the gear and the ground stage.
    InterfaceState.SMOKE = 2;
    InterfaceState.GEAR = 3;
    InterfaceState.CABINALT = 9000;
    InterfaceState.Ground.DEPARTURE = 5;
    // Zero is a real choice here and forces no interface; it does not mean that the override is
    // off.
    SetUseThisInterface(0);
    DetectSimulation();
    EXPECT_EQ(Adapters.InterfaceNumber, 0);
    EXPECT_EQ(InterfaceState.CABINALT, 0);
    EXPECT_EQ(InterfaceState.SMOKE, 2);
    EXPECT_EQ(InterfaceState.GEAR, 3);
    EXPECT_EQ(InterfaceState.Ground.DEPARTURE, 5);
    EXPECT_TRUE(Logged("Override Interface 0 in use, replacing 41."));

    ResetInterfaceState();
    SetUseThisInterface(41);
    // The path matches no adapter, so number and label can come from the override alone.
    Detect("C:\\X\\Cessna172\\c172.air");
    EXPECT_EQ(Adapters.InterfaceNumber, 41);
    EXPECT_STREQ(Adapters.InterfaceLabel, "PMDG/777");
}

TEST_F(AdaptersTest, OwnInterfaceVariablesFillTheRecord) {
    Publish("ORVOBELTS", 2);
    Publish("ORVOCABINALT", 9000);
    Publish("ORVO_ALTIMETER", 29.92);
    // The first read just registers the names. The values arrive with the poll and reach the
    // record on the second read.
    ReadInterfaceLvars();
    Poll();
    ReadInterfaceLvars();
    EXPECT_EQ(InterfaceState.BELTS, 2);
    EXPECT_EQ(InterfaceState.CABINALT, 9000);
    EXPECT_DOUBLE_EQ(InterfaceState.ALTIMETER, 29.92);
    // 29.92 inches of mercury are 1013.2 hPa, returned as a whole number.
    EXPECT_EQ(GetBaro(), 1013);
}

// In the record 1 means off and 2 means on, while the first two arguments give the aircraft's own
// off and on values, here 0 and 1. Whichever side changed last wins: a changed variable updates
// the record, and a changed record is written to the variable.
TEST_F(AdaptersTest, CabinSignsFollowThePilotAndWriteTheEngineChangeOnce) {
    const char* smoking = "(L:Test_NoSmoking,number)";
    const char* belts = "(L:Test_Belts,number)";
    SyncCabinSigns(0, 1, smoking, belts);   // first synchronisation, nothing written
    EXPECT_EQ(Adapters.SignSyncDone, 1);
    EXPECT_EQ(InterfaceState.BELTS, 1);
    Poll();

    Publish("Test_Belts", 1);   // the pilot switches the belts on
    Poll();
    SyncCabinSigns(0, 1, smoking, belts);
    EXPECT_EQ(InterfaceState.BELTS, 2);
    EXPECT_TRUE(LvarWrites().empty());

    // No poll follows, so the variable still reads 1 on the second call. The synchroniser must
    // remember what it wrote, or it would send the same change again on every run.
    InterfaceState.BELTS = 1;   // the engine switches them off
    SyncCabinSigns(0, 1, smoking, belts);
    SyncCabinSigns(0, 1, smoking, belts);
    const auto writes = LvarWrites();
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(writes[0], std::make_pair(0, std::string("Test_Belts,number")));
}

TEST_F(AdaptersTest, SingleSignTakesOverUntilSyncedAndWritesTheOffValue) {
    const char* belts = "(L:Test_Belts,number)";
    // The arguments are the off value 1, the on value 2, the variable, and a second value that
    // also counts as off. A reading of 0 therefore gives a sign that is off.
    SyncBeltsSign(1, 2, belts, 0);   // reads 0, the other off value
    EXPECT_EQ(InterfaceState.BELTS, 1);
    Publish("Test_Belts", 2);
    Poll();
    InterfaceState.BELTS = 1;   // not yet synchronised: the aircraft's switch wins
    SyncBeltsSign(1, 2, belts, 0);
    EXPECT_EQ(InterfaceState.BELTS, 2);
    // The single-sign form does not mark the first synchronisation as done; the two-sign form does
    // that.
    EXPECT_EQ(Adapters.SignSyncDone, 0);
    EXPECT_TRUE(LvarWrites().empty());

    // From here on a change in the record may be written back. It goes out as the main off value
    // 1, not as the alternative 0.
    Adapters.SignSyncDone = 1;
    InterfaceState.BELTS = 1;
    SyncBeltsSign(1, 2, belts, 0);
    const auto writes = LvarWrites();
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(writes[0], std::make_pair(1, std::string("Test_Belts,number")));
}

TEST_F(AdaptersTest, GroundEquipmentIsRaisedOnMovementOrTaxiStages) {
    // The last member is the value expected to be written: 1 places the equipment, 0 takes it
    // away, and -1 means that nothing may be sent.
    struct Case {
        double groundSpeed;
        int stage;
        int emergency;
        int placed;
        int write;   // -1: none
    };
    // Placing and removing use different speeds. Placed equipment goes at 2.0 but stays at 0.8,
    // while new equipment is already refused at 0.7, so a speed near the limit does not make it
    // flicker. Stage 3 removes it even at a standstill, and stage 2 or an emergency prevents
    // placing.
    const Case cases[] = {
        {2.0, 0, 0, 1, 0}, {0.0, 3, 0, 1, 0}, {0.8, 1, 0, 1, -1},
        {0.0, 1, 0, 0, 1}, {0.0, 2, 0, 0, -1}, {0.0, 1, 1, 0, -1}, {0.7, 1, 0, 0, -1},
    };
    // In the air the call registers the variable, so the poll inside the loop can answer it from
    // the first case on.
    Monitor.OnGround = 0;
    CosasControl();   // registers the variable
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.groundSpeed << " " << c.stage << " " << c.placed);
        Publish("COSASBOOL", c.placed);
        Poll();
        // Cleared after the poll, so the list holds just what this case's call sends.
        module.commands.clear();
        Monitor.OnGround = 1;
        LinkInputs.GroundSpeed = c.groundSpeed;
        LinkInputs.ActualStage = c.stage;
        LinkInputs.EmergencyFlags[1] = c.emergency;
        CosasControl();
        const auto writes = LvarWrites();
        if (c.write < 0) {
            EXPECT_TRUE(writes.empty());
        } else {
            ASSERT_EQ(writes.size(), 1u);
            EXPECT_EQ(writes[0], std::make_pair(c.write, std::string("COSASBOOL,number")));
        }
    }
}

TEST_F(AdaptersTest, GroundEquipmentStaysDownDuringPushback) {
    Monitor.OnGround = 1;
    LinkInputs.GroundSpeed = 0;
    // Pushback and the departure stage are tried one after the other, which shows that either is
    // enough to hold the equipment back.
    LinkInputs.PushbackRunning = 1;
    CosasControl();
    LinkInputs.PushbackRunning = 0;
    InterfaceState.Ground.DEPARTURE = 5;
    CosasControl();
    EXPECT_TRUE(LvarWrites().empty());

    // With both conditions gone, the same standstill places the equipment. The earlier silence was
    // thus due to them and not to some other missing input.
    InterfaceState.Ground.DEPARTURE = 0;
    CosasControl();
    const auto writes = LvarWrites();
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(writes[0].first, 1);
}

TEST_F(AdaptersTest, MappingFormsGiveTheirZeroValues) {
    // One step for each form, fed by just two variables. Many fields carry an offset so that a
    // real zero differs from a field never published: 16 for engine ice, 48 for engines, 4096 for
    // exits, 32768 for the autopilot, 100 for temperature and 10000 for the cabin rate.
    const AdapterStep steps[] = {
        {.Form = StepForm::Switch, .Field = IfField::LGTBEAC, .Checks = {{.Var = "(L:T_A,number)"}}},
        {.Form = StepForm::Switch,
         .Field = IfField::LGTNAV,
         .Checks = {{.Var = "(L:T_A,number)", .Test = VarTest::Zero}}},
        {.Form = StepForm::AllOf,
         .Field = IfField::HEAT,
         .Checks = {{.Var = "(L:T_A,number)"}, {.Var = "(L:T_B,number)"}}},
        {.Form = StepForm::EngIce, .Field = IfField::ENGICE, .Checks = {{.Var = "(L:T_A,number)", .Bit = 0}}},
        {.Form = StepForm::Engines, .Field = IfField::ENGINES, .Checks = {{.Var = "(L:T_B,number)", .Bit = 1}}},
        {.Form = StepForm::Exits, .Field = IfField::EXITS, .Checks = {{.Var = "(L:T_A,number)", .Bit = 2}}},
        {.Form = StepForm::Autopilot, .Field = IfField::AUTOPILOT, .Checks = {{.Var = "(L:T_A,number)"}}},
        {.Form = StepForm::Value,
         .Field = IfField::CABINTEMP,
         .Checks = {{.Var = "(L:T_A,number)"}},
         .Scale = 1,
         .Add = -150,
         .ClampAtZero = true},
        {.Form = StepForm::Value, .Field = IfField::CABINROC, .Checks = {{.Var = "(L:T_B,number)"}}, .Scale = 60},
    };
    // This run registers T_A and T_B and works on zeros. The step that tests for zero already
    // gives 2, the reverse of the plain switch.
    RunAdapterSteps(steps);
    EXPECT_EQ(InterfaceState.LGTBEAC, 1);
    EXPECT_EQ(InterfaceState.LGTNAV, 2);
    EXPECT_EQ(InterfaceState.HEAT, 1);
    EXPECT_EQ(InterfaceState.ENGICE, 16);
    EXPECT_EQ(InterfaceState.ENGINES, 48);
    EXPECT_EQ(InterfaceState.EXITS, 4096);
    EXPECT_EQ(InterfaceState.AUTOPILOT, 32768);
    EXPECT_EQ(InterfaceState.CABINTEMP, 0);   // -150 °C is not published

    Publish("T_A", 1);
    // A negative fraction counts as on, since the switch test asks for non-zero. In the rate step
    // it is scaled by 60, so -12.5 gives -750 and a published 9250.
    Publish("T_B", -12.5);
    Poll();
    RunAdapterSteps(steps);
    EXPECT_EQ(InterfaceState.LGTBEAC, 2);
    EXPECT_EQ(InterfaceState.LGTNAV, 1);
    EXPECT_EQ(InterfaceState.HEAT, 2);
    EXPECT_EQ(InterfaceState.ENGICE, 17);
    // Bit 1 adds 2 to the base of 48; the exit step below uses bit 2 and adds 4 to 4096.
    EXPECT_EQ(InterfaceState.ENGINES, 50);
    EXPECT_EQ(InterfaceState.EXITS, 4096 + 4);
    EXPECT_EQ(InterfaceState.AUTOPILOT, 32769);
    EXPECT_EQ(InterfaceState.CABINROC, 10000 - 750);
}

class Pmdg737Test : public AdaptersTest {
protected:
    void SetUp() override {
        AdaptersTest::SetUp();
        // Set after the base SetUp, whose reset of the interface state would otherwise take the
        // number away. The tests can then run the adapter without a path or a probe.
        Adapters.InterfaceNumber = 38;
    }
};

TEST_F(Pmdg737Test, PublishesFromItsSwitchesAndSetsItsExitMapsOnce) {
    // Run once on nothing so that the adapter registers its variables; without this the poll would
    // have no names to answer.
    RunAircraftInterface();
    Poll();
    Publish("NGX_Switch_184_a", 400);   // (400 - 500) x 5 = -500 fpm
    Publish("NGX_Switch_181_a", 16);    // 800 ft
    Publish("Ngx_Switch_104_a", 100);
    Publish("NGX_Switch_974_a", 100);
    Publish("NGX_Switch_119_a", 10);
    Publish("NGX_MCP_CMDB", 1);
    Publish("NGXAftCargoDoor", 1);
    Poll();
    RunAircraftInterface();
    // The second run is there for the last check: the exit maps belong to a one-time set-up and
    // must be logged once.
    RunAircraftInterface();
    const InterfaceValues& s = InterfaceState;
    EXPECT_EQ(s.CABINTEMP, 121);
    EXPECT_EQ(s.CABINROC, 9500);
    // Needle position 16 at 50 ft a step is 800 ft, plus the offset of 1000.
    EXPECT_EQ(s.CABINALT, 1800);
    EXPECT_EQ(s.BELTS, 2);
    EXPECT_EQ(s.SMOKE, 1);
    EXPECT_EQ(s.GALLEY, 2);
    EXPECT_EQ(s.HEAT, 1);
    EXPECT_EQ(s.IGNITION, 1);
    EXPECT_EQ(s.AUTOPILOT, 32769);
    // The aft cargo door adds bit 1, in line with the 1 in the first cargo slot of the exit map.
    EXPECT_EQ(s.EXITS, 4096 + 2);
    EXPECT_EQ(Exits.cargo_exitmap[0], 1);
    EXPECT_EQ(Exits.ExitOpenValue, 100);
    EXPECT_EQ(Exits.UseInterfaceForExitCommands, -1);
    EXPECT_EQ(CountLogged("PMDG 737 exit maps set for processing."), 1);
}

TEST_F(Pmdg737Test, RateGaugeAtItsStopGivesLevelCabinAndFailureDrivesTheGauges) {
    // Taken literally this needle would mean (-2500 - 500) x 5 = -15000 fpm. The adapter treats it
    // as a gauge at its stop, publishes a rate of zero, and uses the indicated altitude of 5000
    // plus 1000 for the cabin.
    Publish("NGX_Switch_184_a", -2500);
    RunAircraftInterface();
    Poll();
    SetStandInVar("(A:INDICATED ALTITUDE,feet)", 5000);
    RunAircraftInterface();
    EXPECT_EQ(InterfaceState.CABINROC, 10000);
    EXPECT_EQ(InterfaceState.CABINALT, 6000);

    // In a failure the flow turns round and the model drives the needles by the inverse of the
    // reading formulas: 2000 / 5 + 500 = 900 for the rate, and 14000 / 50 = 280 for the altitude.
    SimWrites.PressurisationFailed = 1;
    LinkInputs.CabinRateModel = 2000;
    LinkInputs.CabinAltModel = 14000;
    module.commands.clear();
    RunAircraftInterface();
    // The run may send other writes as well, so the loop looks for the two expected pairs and
    // ignores the rest.
    bool rate = false, alt = false;
    for (const auto& w : LvarWrites()) {
        rate = rate || (w.second == "NGX_Switch_184_a,enum" && w.first == 900);
        alt = alt || (w.second == "NGX_Switch_181_a,enum" && w.first == 280);
    }
    EXPECT_TRUE(rate);
    EXPECT_TRUE(alt);
}

} // namespace
} // namespace linktest
