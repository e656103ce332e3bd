// The gauge build's readers and writers over the panel's calculator code,
// and its connection to the simulator.
#include <string>

#include "engine/simlink/connect.h"
#include "engine/simlink/modulelink.h"
#include "engine/simlink/vars.h"
#include "gauge_env.h"
#include "gauges/frame/vars.h"

namespace {

using VarsTest = GaugeEnv;

TEST_F(VarsTest, ReadersTakeOnlyTheirKindAndLeaveOutputsAloneOtherwise) {
    OpenLog();
    // The simulator variable gets 7.0 while the outputs below start at -1, so a reader that wrote
    // nothing could not pass by accident.
    sim::SetLVar("ZODADURAZ", 7.0);
    double n = -1.0;
    int i = -1;
    char text[256] = "kept";
    GetLVar("(L:ZODADURAZ,enum)", &n, &i, text);
    EXPECT_EQ(n, 7.0);
    EXPECT_EQ(i, 7);
    EXPECT_EQ(GaugeRecorded().code.back(), "(L:ZODADURAZ,enum)");

    // Each row breaks one rule: the first two texts name another kind of variable than the
    // reader's, the last two have the right letter but no comma before a unit.
    const struct {
        void (*reader)(const char*, double*, int*, char*);
        const char* text;
        const char* error;
    } refused[] = {
        {GetAVar, "(L:ZODADURAZ,enum)", "ERROR: Misformatted Avar: (L:ZODADURAZ,enum)"},
        {GetEVar, "(A:PLANE LATITUDE,degrees)", "ERROR: Misformatted Evar: (A:PLANE LATITUDE,degrees)"},
        {GetPVar, "(P:SIMULATION RATE)", "ERROR: Misformatted Pvar: (P:SIMULATION RATE)"},
        {GetLVar, "(L:NO_COMMA)", "ERROR: Misformatted Lvar: (L:NO_COMMA)"},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.text);
        // The count is taken again for each row. An unchanged count shows that the text was
        // refused before any calculator code ran, not merely that its result was dropped.
        const size_t calls = GaugeRecorded().code.size();
        n = -5.0;
        i = -5;
        scpy(text, sizeof text, "kept");
        r.reader(r.text, &n, &i, text);
        EXPECT_EQ(n, -5.0);
        EXPECT_EQ(i, -5);
        EXPECT_STREQ(text, "kept");
        EXPECT_EQ(GaugeRecorded().code.size(), calls);
        EXPECT_TRUE(Logged(r.error));
    }
}

TEST_F(VarsTest, ReadersCopyTheServiceTextAndTakeIndexedNames) {
    sim::SetLVar("SKH_NUMBER", 2.75);
    char text[256] = "";
    double n = 0;
    // Each output is optional by itself: the int is null here while the number and the text are
    // still filled.
    GetLVar("(L:SKH_NUMBER,number)", &n, nullptr, text);
    EXPECT_EQ(n, 2.75);
    EXPECT_FALSE(std::string(text).empty());
    // Null outputs are skipped.
    GetLVar("(L:SKH_NUMBER,number)", nullptr, nullptr, nullptr);
    // The ":2" index is part of the name and must reach the panel unchanged. Only the code sent is
    // checked, not the text that comes back.
    GetAVar("(A:PAYLOAD STATION NAME:2,string)", nullptr, nullptr, text);
    EXPECT_EQ(GaugeRecorded().code.back(), "(A:PAYLOAD STATION NAME:2,string)");
}

TEST_F(VarsTest, WritesBuildTheCalculatorExpression) {
    OpenLog();
    // The writer puts the value first and a ">" after the opening parenthesis, so 5 and
    // "(L:SKH_TEST,enum)" become "5 (>L:SKH_TEST,enum)".
    SetLvarInt(5, "(L:SKH_TEST,enum)");
    EXPECT_EQ(GaugeRecorded().code.back(), "5 (>L:SKH_TEST,enum)");
    EXPECT_EQ(sim::GetLVar("SKH_TEST"), 5.0);
    // A double is printed with six decimals, so 2.5 goes out as 2.500000, while the integer
    // writers send plain digits.
    SetLvar(2.5, "(L:ORVOBELTS,enum)");
    EXPECT_EQ(GaugeRecorded().code.back(), "2.500000 (>L:ORVOBELTS,enum)");
    SetFixedLvarInt(-3, "(L:ZODADURAZ,enum)");
    EXPECT_EQ(GaugeRecorded().code.back(), "-3 (>L:ZODADURAZ,enum)");

    const size_t calls = GaugeRecorded().code.size();
    // One text has the wrong kind and the other no comma. Both refusals are logged under the name
    // SetLvarInt, although the second call is SetLvar.
    SetLvarInt(1, "(A:PLANE ALTITUDE,feet)");
    SetLvar(1.0, "(L:NO_COMMA)");
    EXPECT_EQ(GaugeRecorded().code.size(), calls);
    EXPECT_TRUE(Logged("ERROR: Misformatted SetLvarInt: (A:PLANE ALTITUDE,feet)"));
    EXPECT_TRUE(Logged("ERROR: Misformatted SetLvarInt: (L:NO_COMMA)"));
}

// The expression buffer holds 256 characters: a longer text is refused
// and logged, never cut into another variable's name.
TEST_F(VarsTest, WriteOfATextTooLongForTheExpressionIsRefused) {
    OpenLog();
    // The sum is 3 characters for "(L:", 291 for the name and 6 for ",enum)", which makes 300.
    const std::string longText = "(L:" + std::string(291, 'X') + ",enum)";
    ASSERT_EQ(longText.size(), 300u);
    const size_t calls = GaugeRecorded().code.size();
    SetLvarInt(5, longText.c_str());
    SetLvar(5.0, longText.c_str());
    EXPECT_EQ(GaugeRecorded().code.size(), calls);
    EXPECT_TRUE(Logged("ERROR: Lvar text too long to write (300 characters)"));

    // The longest text that fits still goes through whole.
    const std::string fits = "(L:" + std::string(243, 'Y') + ",enum)";   // "1 (>" + 251 = 255
    // The opening parenthesis is counted within "1 (>", so 251 of the 252 characters follow it.
    // The 255 characters leave one place in the buffer for the terminating zero. The sum holds for
    // a one-digit value.
    ASSERT_EQ(fits.size(), 252u);
    SetLvarInt(1, fits.c_str());
    ASSERT_EQ(GaugeRecorded().code.size(), calls + 1);
    EXPECT_EQ(GaugeRecorded().code.back(), "1 (>" + fits.substr(1));
}

TEST_F(VarsTest, KeyEventsGoToThePanelTrigger) {
    SendKeyEvent(66506, 24477);
    // An assertion rather than an expectation, because the next line indexes the first element.
    ASSERT_EQ(GaugeRecorded().keys.size(), 1u);
    EXPECT_EQ(GaugeRecorded().keys[0], std::make_pair(66506u, 24477u));
}

// Calculator code the engine sends (the baro and anti-ice toggles, the
// kneeboard key) runs in the panel: a gauge has no command link.
TEST_F(VarsTest, CalculatorCodeRunsInThePanelWithItsParameterFirst) {
    // The parameter is written in front of the code even when it is 0, as the second call shows.
    ExecCalcCode("(>K:ANTI_ICE_SET_ENG1)", 1);
    ExecCalcCode("(>K:KNEEBOARD_VIEW)", 0);
    // The size is unsigned, so n - 2 would wrap round to a huge index if fewer than two codes were
    // recorded.
    ASSERT_GE(GaugeRecorded().code.size(), 2u);
    const size_t n = GaugeRecorded().code.size();
    EXPECT_EQ(GaugeRecorded().code[n - 2], "1 (>K:ANTI_ICE_SET_ENG1)");
    EXPECT_EQ(GaugeRecorded().code[n - 1], "0 (>K:KNEEBOARD_VIEW)");

    OpenLog();
    // The text has 4 + 290 + 1 = 295 characters. The count n from above still serves as the
    // baseline, since nothing has run in between.
    ExecCalcCode(("(>K:" + std::string(290, 'X') + ")").c_str(), 1);
    EXPECT_EQ(GaugeRecorded().code.size(), n);
    EXPECT_TRUE(Logged("ERROR: Calculator code too long to execute (295 characters)"));
}

TEST_F(VarsTest, ConnectionFindsPrepar3dInTheCurrentFolderAndAsksFsuipcForAnySimulator) {
    OpenLog();
    sim::HostOptions o;
    o.listen = false;
    ASSERT_TRUE(sim::StartHost(o));
    ResetSimKind();
    std::ofstream(c / "SIM/Prepar3D.exe") << "x";
    // The executable holds a single letter, so detection goes by the file's name in the folder and
    // not by its contents.
    CheckSimInterface(0);
    EXPECT_TRUE(Logged("Prepar3d Detected"));
    EXPECT_EQ(Sim.P3dVersion, 1);                 // no version file
    EXPECT_STREQ(Folders.RootFolder, "C:\\SIM\\");
    EXPECT_TRUE(Logged("SimConnect_Open() was successful"));
    EXPECT_TRUE(Logged("FSUIPC for 'Any'"));
}

TEST_F(VarsTest, ConnectionOpensSimConnectWithTheFlightFileEventsOnly) {
    OpenLog();
    sim::HostOptions o;
    o.listen = false;
    ASSERT_TRUE(sim::StartHost(o));
    SetSupports(11);
    ResetSimKind();
    std::ofstream(c / "SIM/FSXSECONFIG.EXE") << "x";
    CheckSimInterface(0);
    EXPECT_TRUE(Logged("Steam Edition Detected"));
    EXPECT_EQ(Sim.Steam, 1);
    EXPECT_TRUE(Logged("SimConnect_Open() was successful"));
    // The flags are read straight after the call: the connection is open and the first state block
    // is in before CheckSimInterface returns.
    EXPECT_EQ(SimLink.SimConnectOpen, 1);
    EXPECT_EQ(SimLink.SimRunning, 1);
    EXPECT_EQ(SimLink.StateBlockArrived, 1);
    EXPECT_FALSE(Logged("Client Request Link Established"));   // no command link in a gauge
}

TEST_F(VarsTest, FailedSimConnectOpenFallsBackToFsuipcForFs2004) {
    OpenLog();
    // No host was started in this test, so the open fails. The check does not stop there but goes
    // on to FSUIPC, with FS9 named instead of 'Any'.
    CheckSimInterface(0);   // no simulator running here
    EXPECT_TRUE(Logged("SimConnect_Open() failed, returning"));
    EXPECT_EQ(Sim.InterfaceKind, 9);
    EXPECT_EQ(SimLink.SimConnectOpen, 0);
    EXPECT_TRUE(Logged("FSUIPC for FS9"));
}

} // namespace
