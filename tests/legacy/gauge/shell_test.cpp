// The module's tables, its log, GetData, Random and the ACARS draw's
// published stage.
#include "legacy/common/config.h"
#include "legacy_env.h"
#include "legacy/common/aircraft.h"
#include "legacy/common/airline.h"
#include "legacy/common/logbook.h"
#include "legacy/gauge/startup.h"

namespace {

// Adds a fresh StartupRun to the common environment, since that state is global and would carry
// over from the test before.
class ShellTest : public LegacyEnv {
protected:
    void SetUp() override {
        LegacyEnv::SetUp();
        legacy::StartupRun = legacy::StartupState{};
    }
    // Compares the whole text and ignores the item's class, so a hidden item counts as shown too.
    bool Shows(const char* text) const {
        for (int i = 0; i < legacy::Screen.ItemCount; ++i)
            if (std::strcmp(legacy::Screen.Items[i].Text, text) == 0) return true;
        return false;
    }
};

// The gauge list ends with a null pointer, hence the check of the third entry.
TEST_F(ShellTest, LinkageCarriesTheTwoGaugesAndTheModuleIdentity) {
    EXPECT_EQ(Linkage.moduleId, 0x13u);
    EXPECT_EQ(Linkage.version, 0x0900u);
    ASSERT_NE(Linkage.gauges, nullptr);
    ASSERT_NE(Linkage.gauges[0], nullptr);
    ASSERT_NE(Linkage.gauges[1], nullptr);
    EXPECT_EQ(Linkage.gauges[2], nullptr);
    EXPECT_STREQ(Linkage.gauges[0]->name, "ACARS");
    EXPECT_STREQ(Linkage.gauges[1]->name, "FDR");
    EXPECT_EQ(Linkage.gauges[0]->version, 0x320);
    EXPECT_EQ(Linkage.gauges[0]->defaultWidthMm, 318);
    EXPECT_EQ(Linkage.gauges[1]->defaultWidthMm, 100);
    EXPECT_EQ(Linkage.gauges[1]->elements->resourceId, 2613);
    EXPECT_EQ(ImportTable[0].id, 0x0Fu);

    // Elements 2600.. at their places, the screen a drawing surface.
    const panel::ElementHeader* e = Linkage.gauges[0]->elements;
    // The numbers skip 2613 because that resource belongs to the FDR gauge, as checked above.
    const int resources[] = {2600, 2601, 2602, 2603, 2604, 2605, 2606, 2607, 2608, 2609, 2610, 2611, 2612, 2614};
    // Follows the first link of each element. After the last one e becomes null, so the check
    // behind the loop fails if the chain is longer than AcarsElementCount, and the assertion
    // inside fails if it is shorter.
    for (int i = 0; i < legacy::AcarsElementCount; ++i, e = e->next ? e->next[0] : nullptr) {
        ASSERT_NE(e, nullptr) << i;
        EXPECT_EQ(e->resourceId, resources[i]);
    }
    EXPECT_EQ(e, nullptr);
    EXPECT_EQ(legacy::AcarsElement(1)->x, 38);
    EXPECT_EQ(legacy::AcarsElement(1)->imageFlags, 0x26u);
    EXPECT_EQ(legacy::AcarsElement(13)->y, 246);
}

// The gauges are installed and killed one at a time, so a routine that walked the other gauge's
// elements would show up as a surface that appears or disappears too early. Element 13 is the last
// of the ACARS chain, which proves that install reaches the end and not just the first element.
TEST_F(ShellTest, EachGaugesRoutinesWalkItsOwnElements) {
    panel::GaugeHeader* acars = Linkage.gauges[0];
    panel::GaugeHeader* fdr = Linkage.gauges[1];
    fdr->install(nullptr);
    EXPECT_NE(fdr->elements->surface, nullptr);
    EXPECT_EQ(acars->elements->surface, nullptr);
    acars->install(nullptr);
    ASSERT_NE(acars->elements->surface, nullptr);
    EXPECT_NE(legacy::AcarsElement(13)->surface, nullptr);
    fdr->kill();
    EXPECT_EQ(fdr->elements->surface, nullptr);
    EXPECT_NE(acars->elements->surface, nullptr);
    acars->kill();
    EXPECT_EQ(acars->elements->surface, nullptr);
}

// The table is one parent at 0, its children at 1 to 13, then the two end marks at 14 and 15. The
// loop has no bound of its own: it stops at the first entry that is not a child.
TEST_F(ShellTest, ThirteenClickRectanglesAndThePanelToggle) {
    const panel::ClickZone* z = legacy::AcarsZones();
    EXPECT_EQ(z[0].kind, panel::CLICK_PARENT);
    int children = 0;
    for (int i = 1; z[i].kind == panel::CLICK_CHILD; ++i) {
        ++children;
        EXPECT_EQ(z[i].cursor, panel::CURSOR_HAND);
        EXPECT_EQ(z[i].mouseFlags, 0x20000000u);
        EXPECT_NE(z[i].routine, nullptr);
    }
    EXPECT_EQ(children, 13);
    EXPECT_EQ(z[14].kind, panel::CLICK_END_PARENT);
    EXPECT_EQ(z[15].kind, panel::CLICK_END);
    EXPECT_EQ(z[13].x, 302);
    // The last rectangle's routine works without a mouse point and sends exactly one key event
    // with its value.
    EXPECT_EQ(z[13].routine(nullptr, panel::MOUSE_LEFTSINGLE), 0);
    ASSERT_EQ(RecordedKeys().size(), 1u);
    EXPECT_EQ(RecordedKeys()[0], std::make_pair(66506u, 24477u));
}

TEST_F(ShellTest, ModuleInitEmptiesTheLogAndUnloadEndsIt) {
    // Text from an earlier run, which init must remove. The comparisons below take in the complete
    // log, so any additional line would fail them as well.
    std::ofstream(c / "SIM/Skyhollow/Config/Qorm.log") << "an older run\n";
    Linkage.init();
    EXPECT_EQ(LogLines(), std::vector<std::string>{"Qorm Initialization Log: 1.2.0"});
    EXPECT_EQ(legacy::LogMessage("one line"), 0);
    Linkage.deinit();
    EXPECT_EQ(LogLines(), (std::vector<std::string>{"Qorm Initialization Log: 1.2.0", "one line",
                                                   "Qorm Shutdown Complete"}));
}

// The folder is not created on demand: without it the log stays absent and LogMessage returns -1
// instead of 0.
TEST_F(ShellTest, LogWithoutItsFolderReportsTheLoss) {
    std::filesystem::remove_all(c / "SIM/Skyhollow/Config");
    legacy::GaugeModuleInit();
    EXPECT_EQ(legacy::LogMessage("lost"), -1);
    EXPECT_FALSE(std::filesystem::exists(c / "SIM/Skyhollow/Config/Qorm.log"));
}

TEST_F(ShellTest, LongLogTextIsCutToTheLineBuffer) {
    legacy::GaugeModuleInit();
    const std::string text(900, 'x');
    EXPECT_EQ(legacy::LogMessage(text.c_str()), 0);
    const std::vector<std::string> lines = LogLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1].size(), 510u);
}

// Stands in for the generator with a constant, which makes each remainder below predictable.
int Fixed() { return 32767; }

TEST_F(ShellTest, RandomIsTheGeneratorModuloN) {
    legacy::SetRandomSource(Fixed);
    const struct {
        // In C++ a remainder takes the sign of the dividend, so 10 and -10 both give 32767 % 10 =
        // 7. A divisor larger than the drawn number returns it whole, and 0 must be caught before
        // dividing. The smallest int is written as a difference because 2147483648 does not fit an
        // int.
        int n, want;
    } cases[] = {{0, 0}, {10, 7}, {-10, 7}, {1, 0}, {32768, 32767}, {-2147483647 - 1, 32767}};
    for (const auto& k : cases) EXPECT_EQ(legacy::Random(k.n), k.want) << k.n;
    // The constant source has to go before the range check; with it, all hundred draws would be
    // 32767 % 6 = 1.
    legacy::SetRandomSource(nullptr);
    legacy::SeedRandom(1);
    for (int i = 0; i < 100; ++i) {
        const int r = legacy::Random(6);
        EXPECT_GE(r, 0);
        EXPECT_LT(r, 6);
    }
}

// The stage leaves the module in two ways, through the named variable and through GetData's first
// output, and both must follow ActualStage after each draw.
TEST_F(ShellTest, EveryDrawPublishesTheSensedStage) {
    legacy::GaugeModuleInit();
    const int id = panel::RegisterNamedVariable("ZODADURAZ");
    for (int stage : {-1, 3, 5}) {
        legacy::Mon.ActualStage = stage;
        legacy::ACARS_g_c(&legacy::AcarsHeader, panel::PANEL_SERVICE_PRE_DRAW, 0);
        EXPECT_EQ(panel::GetNamedVariableValue(id), stage);
        // 99 is none of the stages tried, so a call that wrote nothing would be noticed. The null
        // pointers show that a caller may leave out outputs it does not want.
        int32_t shown = 99;
        GetData(nullptr, &shown, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
        EXPECT_EQ(shown, stage);
    }
    // The first draw asked the simulator for the aircraft's file once, and
    // loaded the configuration with its log lines.
    EXPECT_EQ(legacy::Link.LastActionCode, 32);
    EXPECT_TRUE(Logged("InitFlag = 0"));
    EXPECT_TRUE(Logged("ORVOFLAG = 0"));
}

// No draw comes first, so GetData reports the state as it stands: v[2] is DeviceOn, v[3] the
// flight number and v[4] the leg. With no aircraft configured, the name comes from the simulator's
// ATC MODEL.
TEST_F(ShellTest, GetDataWritesEightValuesAndFallsBackToTheModel) {
    sim::SetVarString('A', "ATC MODEL", 0, "B738");
    legacy::Pages.DeviceOn = 1;
    legacy::Mon.Flight.Number = 101;
    legacy::Mon.Flight.Leg = 2;
    int32_t v[5] = {-1, -1, -1, -1, -1};
    // Filled with "x" so that the empty texts expected below must have been written by the call.
    char airline[64] = "x", aircraft[80] = "x", airport[8] = "x";
    GetData(&v[0], &v[1], &v[2], &v[3], &v[4], airline, aircraft, airport);
    EXPECT_EQ(v[0], 0);
    EXPECT_EQ(v[2], 1);
    EXPECT_EQ(v[3], 101);
    EXPECT_EQ(v[4], 2);
    EXPECT_STREQ(airline, "");
    EXPECT_STREQ(aircraft, "B738");
    EXPECT_STREQ(airport, "");
}

TEST_F(ShellTest, TheFirstDrawsLoadIsWhatTheStartPageReports) {
    // No configuration at all: the self-test fails.
    legacy::GaugeModuleInit();
    legacy::Pages.DeviceOn = 1;
    legacy::ACARS_g_c(&legacy::AcarsHeader, panel::PANEL_SERVICE_PRE_DRAW, 0);
    EXPECT_TRUE(Logged("LoadCfg() = -1"));
    EXPECT_EQ(legacy::Startup.ConfigRead, 0);
    EXPECT_TRUE(Shows("SELF-TEST FAIL"));

    // The shipped profile names an airline whose file reads.
    std::filesystem::remove(c / "SIM/Skyhollow/Config/profile.cfg");
    // The airline code is in lower case here, but the log and the file name below use SKH: the
    // code is raised before the file is looked up.
    std::ofstream(c / "SIM/Skyhollow/Config/base.cfg") << "PILOT=7,Jo,1\nAIRLINE=skh,1\n";
    std::filesystem::create_directories(c / "SIM/Skyhollow/Airlines");
    std::ofstream(c / "SIM/Skyhollow/Airlines/SKH.cfg") << "NAME=Skyhollow Air\n";
    // Clearing the flag makes the next draw load again, so the new files have to be in place
    // before that draw.
    legacy::Shell.InitFlag = 0;   // the key handler's reload
    legacy::ACARS_g_c(&legacy::AcarsHeader, panel::PANEL_SERVICE_PRE_DRAW, 0);
    EXPECT_TRUE(Logged("LoadCfg() = 1"));
    EXPECT_TRUE(Logged("LoadAirline(SKH) = 1"));
    EXPECT_TRUE(Logged("- Opened: ./Skyhollow/Airlines/SKH.cfg"));
    EXPECT_EQ(legacy::Startup.ConfigRead, 1);
    EXPECT_EQ(legacy::Startup.AirlineRead, 1);
    EXPECT_EQ(legacy::Pages.CurrentPage, -1);
    EXPECT_TRUE(Shows("SELF-TEST OK"));
}

// The file asks for 50 percent, so a result of 0 can only come from the flag overriding what was
// loaded.
TEST_F(ShellTest, OrvoflagAtTheFirstDrawTurnsRandomFailuresOff) {
    legacy::GaugeModuleInit();
    std::ofstream(c / "SIM/Skyhollow/Config/base.cfg") << "FAILUREPCT=50\n";
    // Set before the draw, because the first draw is what reads the variable.
    panel::SetNamedVariableValue(panel::RegisterNamedVariable("ORVOFLAG"), 1.0);
    legacy::ACARS_g_c(&legacy::AcarsHeader, panel::PANEL_SERVICE_PRE_DRAW, 0);
    EXPECT_TRUE(Logged("LoadCfg() = 1"));
    EXPECT_TRUE(Logged("ORVOFLAG = 1"));
    EXPECT_EQ(legacy::Profile.FailurePct, 0);
}

// A gear-up stop needs a loaded logbook and no active fault, since a gear failure explains the
// position. A crash also needs strict mode and a flight not yet closed. With simulator kind 10 the
// crash is read from CRASH SEQUENCE, with kind 9 from Mon.CrashFlag; the last case sets only the
// former under kind 9 and records nothing.
TEST_F(ShellTest, PanelCloseRecordsAGearUpStopOrACrash) {
    legacy::GaugeModuleInit();
    legacy::CheckSimInterface();
    const struct {
        const char* name;
        int logbook, gearUp, fault, strict, crashSequence, fsuipcCrash, kind;
        const char* status;
        const char* wantStatus;
        int wantDamage;
        // Null means that nothing may be recorded: the logbook entry stays open and no file is
        // written.
        const char* wantLine;
    } cases[] = {
        {"gear up", 1, 1, 0, 0, 0, 0, 10, "--", "XX", 999, "Writelog(0) Location 01"},
        {"gear failure", 1, 1, 312, 0, 0, 0, 10, "--", "--", 0, nullptr},
        {"no logbook", 0, 1, 0, 1, 1, 0, 10, "--", "--", 0, nullptr},
        {"crash", 1, 0, 0, 1, 1, 0, 10, "--", "XX", 4, "Writelog(0) Location 02"},
        {"crash, not strict", 1, 0, 0, 0, 1, 0, 10, "--", "--", 0, nullptr},
        {"crash, closed", 1, 0, 0, 1, 1, 0, 10, "CL", "CL", 0, nullptr},
        {"fsuipc crash", 1, 0, 0, 1, 0, 1, 9, "--", "XX", 4, "Writelog(0) Location 03"},
        {"no fsuipc crash", 1, 0, 0, 1, 1, 0, 9, "--", "--", 0, nullptr},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        legacy::GaugeModuleInit();
        legacy::StartupRun = legacy::StartupState{};
        // The loaded logbook holds the open flight's record, leg 0.
        legacy::ResetLogbook();
        // Empties the folder so that a SKY.log written by an earlier case cannot satisfy or spoil
        // the file checks. The file takes its name from the airline code set next.
        std::filesystem::remove_all(c / "SIM/Skyhollow/Data");
        std::filesystem::create_directories(c / "SIM/Skyhollow/Data");
        std::snprintf(legacy::Airline.Code, sizeof legacy::Airline.Code, "SKY");
        std::snprintf(legacy::Aircraft.Model, sizeof legacy::Aircraft.Model, "B738");
        legacy::Logbook.Loaded = k.logbook;
        legacy::Logbook.Count = 1;
        // Number and aircraft type agree with the open flight set up below, 101 on a B738.
        legacy::Logbook.Records[0].Logno = 101;
        std::snprintf(legacy::Logbook.Records[0].ACType, sizeof legacy::Logbook.Records[0].ACType, "B738");
        // Gear up on the ground: a retractable gear not locked down.
        sim::SetVar('A', "IS GEAR RETRACTABLE", 0, 1, "bool");
        sim::SetVar('A', "SIM ON GROUND", 0, 1, "bool");
        // Only the left gear varies and the right one is always down, so a single leg that is not
        // down is enough for a gear-up stop.
        sim::SetVar('A', "GEAR LEFT POSITION", 0, k.gearUp ? 0.0 : 1.0, "percent over 100");
        sim::SetVar('A', "GEAR RIGHT POSITION", 0, 1.0, "percent over 100");
        legacy::StartupRun.Completed = 1;
        legacy::Airline.StrictMode = k.strict;
        sim::SetVar('A', "CRASH SEQUENCE", 0, k.crashSequence, "enum");
        // Set to 4 in every case, also in those that expect no crash, so this value alone does not
        // count as one.
        sim::SetVar('A', "CRASH FLAG", 0, 4, "enum");
        legacy::Link.SimKind = k.kind;
        legacy::Mon.CrashFlag = k.fsuipcCrash;
        legacy::Mon.Flight = legacy::FlightNow{};
        legacy::Mon.Flight.Number = 101;
        legacy::Mon.Flight.FaultCode = k.fault;
        // Not zero, so that the check at the end can tell that a crash clears the block time.
        legacy::Mon.Flight.BlockMinutes = 55;
        std::snprintf(legacy::Mon.Flight.Status, sizeof legacy::Mon.Flight.Status, "%s", k.status);
        // The panel's closing is the only service call in this test; no draw runs first, so the
        // state set by hand above is what the routine sees.
        legacy::ACARS_g_c(&legacy::AcarsHeader, panel::PANEL_SERVICE_DISCONNECT, 0);
        EXPECT_STREQ(legacy::Mon.Flight.Status, k.wantStatus);
        EXPECT_EQ(legacy::Mon.Flight.DamageCode, k.wantDamage);
        if (k.wantLine) {
            // Closed in the logbook, which is written.
            EXPECT_TRUE(Logged(k.wantLine));
            // Still one record: the open entry is closed in place, not followed by a second one,
            // and takes over the flight's status as its code.
            EXPECT_EQ(legacy::Logbook.Count, 1);
            EXPECT_EQ(legacy::Logbook.Records[0].Status, 1);
            EXPECT_STREQ(legacy::Logbook.Records[0].Code, k.wantStatus);
            EXPECT_TRUE(std::filesystem::exists(c / "SIM/Skyhollow/Data/SKY.log"));
        } else {
            EXPECT_EQ(legacy::Logbook.Records[0].Status, 0);
            EXPECT_FALSE(std::filesystem::exists(c / "SIM/Skyhollow/Data/SKY.log"));
        }
        // Damage 4 marks the crash cases. The gear-up stop has 999 and its block time is not
        // checked here.
        if (k.wantDamage == 4) {
            EXPECT_EQ(legacy::Mon.Flight.BlockMinutes, 0);
        }
    }
}

} // namespace
