// Opening the link against the stand-in simulator: the SimConnect open,
// the command link's start-up sequence, the FSUIPC fallback, screen texts.
#include "link_env.h"

#include "engine/simlink/vars.h"
#include "engine/state/options.h"

namespace {

using linktest::LinkEnv;

class ConnectTest : public LinkEnv {};

TEST_F(ConnectTest, OpenRegistersSaysHelloRegistersLvarsAndPolls) {
    ASSERT_TRUE(StartHost());
    PlaceUser();
    // Set before the module opens, so that the first poll reply already carries 5 for index 0.
    sim::SetLVar("Cabin_Init", 5);
    ASSERT_TRUE(module.Open());

    CheckSimInterface(0);
    for (const char* line : {"Checking Interface to simulator", "Checking for SimConnect",
                             "SimConnect_Open() was successful", "Client Request Link Established",
                             "Client Reply Link Initialized", "RegisterLvars() has been executed"})
        EXPECT_TRUE(Logged(line)) << line;
    EXPECT_EQ(SimLink.SimConnectOpen, 1);
    EXPECT_EQ(SimLink.Connected, 1);
    EXPECT_EQ(SimLink.SimRunning, 1);
    EXPECT_EQ(Sim.InterfaceKind, 10);
    // A SimConnect simulator also gets the FSUIPC link when asked with 0.
    EXPECT_TRUE(Logged("FSUIPC for FSX Initialized Successfully"));
    EXPECT_EQ(SimLink.FsuipcOpen, 1);

    // Takes in what CheckSimInterface has sent. The module's answers stay queued until
    // PumpSimConnect, which is why the L: variable still reads 0 in between.
    module.Pump();
    // Hello, the 6 + 2 + 33 registrations in table order, then the first poll.
    ASSERT_EQ(module.commands.size(), 43u);
    EXPECT_EQ(module.commands.front().Command, MC_HELLO);
    EXPECT_STREQ(module.commands.front().Text, "Hello");
    // Registration indices count from 0 while commands[0] is the Hello. So commands[7] carries
    // index 6, the first entry after the group of 6, and commands[9] carries index 8, the first of
    // the 33.
    for (int i = 1; i <= 41; ++i) {
        EXPECT_EQ(module.commands[i].Command, MC_REGISTER_LVAR);
        EXPECT_EQ(module.commands[i].Index, i - 1);
    }
    EXPECT_STREQ(module.commands[1].Text, "Cabin_Init,number");
    EXPECT_STREQ(module.commands[7].Text, "FSDT_GSX_DEPARTURE_STATE,enum");
    EXPECT_STREQ(module.commands[9].Text, "NGX_Switch_181_a,enum");
    // The space before the comma belongs to the registered text and must not be trimmed.
    EXPECT_STREQ(module.commands[35].Text, "Twot_ADI_Bank ,number");
    EXPECT_EQ(module.commands.back().Command, MC_POLL);
    EXPECT_STREQ(module.commands.back().Text, "");

    // Registered but no reply yet: L: values read 0.
    EXPECT_EQ(ModuleLink.Arrived, 0);
    // Starting at -1 shows that GetLVar really wrote the 0.
    double v = -1;
    GetLVar("(L:Cabin_Init,number)", &v, nullptr, nullptr);
    EXPECT_EQ(v, 0.0);

    PumpSimConnect();   // the Hello and poll replies
    EXPECT_EQ(ModuleLink.Arrived, 1);
    EXPECT_EQ(ModuleLink.PollReplies, 1);
    GetLVar("(L:Cabin_Init,number)", &v, nullptr, nullptr);
    EXPECT_EQ(v, 5.0);

    // Definition 0 is registered: the first block arrives at the next frame.
    EXPECT_EQ(SimLink.StateBlockArrived, 0);
    Frame();
    EXPECT_EQ(SimLink.StateBlockArrived, 1);
    GetAVar("(A:PLANE LATITUDE,degrees)", &v, nullptr, nullptr);
    EXPECT_DOUBLE_EQ(v, 47.25);
    // The stand-in accepted every definition, event and client-data call.
    EXPECT_EQ(CountLogged("==> ["), 0);
}

// No host is started, so the open fails with E_FAIL (0x80004005, printed as a signed number). The
// three simulator marks are set beforehand to show that the fallback clears them.
TEST_F(ConnectTest, RefusedOpenSwitchesToFsuipcForFs2004) {
    Sim.P3dVersion = 3;
    Sim.Steam = 1;
    Sim.Msfs = 1;
    CheckSimInterface(0);
    EXPECT_TRUE(Logged("SimConnect_Open() failed, returning -2147467259"));
    EXPECT_TRUE(Logged("Checking for FSUIPC"));
    EXPECT_TRUE(Logged("FSUIPC for FS9 not initialized - 2"));
    EXPECT_EQ(Sim.InterfaceKind, 9);
    EXPECT_EQ(Sim.SimVersion, 10);
    EXPECT_EQ(Sim.P3dVersion, 0);
    EXPECT_EQ(Sim.Steam, 0);
    EXPECT_EQ(Sim.Msfs, 0);
    EXPECT_EQ(SimLink.SimConnectOpen, 0);
    EXPECT_EQ(SimLink.Connected, 0);
    EXPECT_EQ(SimLink.FsuipcOpen, 0);
}

TEST_F(ConnectTest, RetryWithOneIsSilentAndNeverTriesFsuipc) {
    Sim.P3dVersion = 3;
    CheckSimInterface(1);
    EXPECT_EQ(CountLogged("SimConnect_Open() failed"), 0);
    EXPECT_EQ(CountLogged("Checking for FSUIPC"), 0);
    // The version survives because the fallback that would clear it is not entered, which leaves a
    // later retry with the same settings.
    EXPECT_EQ(Sim.P3dVersion, 3);
    EXPECT_EQ(SimLink.Connected, 0);

    // Once a simulator runs the same retry connects.
    ASSERT_TRUE(StartHost());
    CheckSimInterface(1);
    EXPECT_EQ(SimLink.SimConnectOpen, 1);
    EXPECT_EQ(CountLogged("Checking for FSUIPC"), 0);
}

TEST_F(ConnectTest, FsuipcKindFollowsTheSimulator) {
    struct Case {
        int p3d;
        uint32_t served;
        const char* expected;
        int opens;
    };
    // P3dVersion chooses what is asked of FSUIPC: 0 asks for FSX and is refused with 3 when FS2004
    // is served, while 3 asks for any simulator and accepts the same FS2004. In all three rows
    // SimConnect itself stays connected.
    const Case cases[] = {
        {0, fsuipc::SIM_FSX, "FSUIPC for FSX Initialized Successfully", 1},
        {3, fsuipc::SIM_FS2004, "FSUIPC for 'Any' Initialized Successfully", 1},
        {0, fsuipc::SIM_FS2004, "FSUIPC for FSX not initialized - 3", 0},
    };
    ASSERT_TRUE(StartHost());
    for (const Case& c : cases) {
        fsuipc::ResetFsuipc();
        fsuipc::SetServedSimulator(c.served);
        // Closed while the handle is still known, since the next line resets the state that holds
        // it and each case needs its own connection.
        if (SimLink.Handle) sim::Close(SimLink.Handle);
        ResetSimLinkState();
        Sim.P3dVersion = c.p3d;
        CheckSimInterface(0);
        // The three expected texts differ, so a line left in the log by an earlier case can't
        // satisfy a later one.
        EXPECT_TRUE(Logged(c.expected)) << c.expected;
        EXPECT_EQ(SimLink.FsuipcOpen, c.opens) << c.expected;
        EXPECT_EQ(SimLink.Connected, 1);
    }
}

TEST_F(ConnectTest, ScreenTextsCarryThePrefixAndScaleWithLength) {
    ASSERT_TRUE(StartHost());
    OpenBare();
    Options.VoicetextSeconds = 5;

    EXPECT_EQ(ShowSimText("Welcome aboard"), 1);
    ASSERT_EQ(sim::ScreenTexts().size(), 1u);
    EXPECT_EQ(sim::ScreenTexts()[0].text, "[Skyhollow] Welcome aboard");
    EXPECT_EQ(sim::ScreenTexts()[0].type, static_cast<int>(sim::kTextPrintYellow));
    // A short text stays up for the option's 5 seconds; the length formula only shows in the long
    // text below.
    EXPECT_DOUBLE_EQ(sim::ScreenTexts()[0].seconds, 5.0);
    EXPECT_EQ(SimLink.VoiceTextLength, 5);

    // 300 characters and the prefix: 312 / 180 x 20 seconds, scrolled.
    const std::string longText(300, 'x');
    EXPECT_EQ(ShowSimText(longText.c_str()), 1);
    ASSERT_EQ(sim::ScreenTexts().size(), 2u);
    EXPECT_EQ(sim::ScreenTexts()[1].type, static_cast<int>(sim::kTextScrollYellow));
    EXPECT_NEAR(sim::ScreenTexts()[1].seconds, 312.0 / 180.0 * 20.0, 1e-4);
    // 312 / 180 x 20 is 34.67 seconds. The screen gets the fraction, the two counters keep the
    // whole part, 34.
    EXPECT_EQ(SimLink.VoiceTextLength, 34);
    EXPECT_EQ(SimLink.VoiceTextRemaining, 34);

    // A text longer than the buffer is cut, never overrun.
    const std::string huge(6000, 'y');
    EXPECT_EQ(ShowSimText(huge.c_str()), 1);
    // The limit covers prefix and text together: 4799 characters and a terminator make 4800.
    EXPECT_EQ(sim::ScreenTexts().back().text.size(), 4799u);

    EXPECT_EQ(ShowSimText(""), 0);
    Options.VoicetextSeconds = 0;
    EXPECT_EQ(ShowSimText("Welcome aboard"), 0);
    // Still three: neither the empty text nor the one sent with the option at 0 reached the
    // screen.
    EXPECT_EQ(sim::ScreenTexts().size(), 3u);
}

} // namespace
