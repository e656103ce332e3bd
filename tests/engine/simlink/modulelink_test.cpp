// The command link as the module sees it: the bytes of each command, the
// shared registration table, the fixed registrations and the senders.
#include "link_env.h"

#include "engine/simlink/modulelink.h"
#include "engine/simlink/vars.h"
#include "engine/state/interface.h"
#include "engine/state/options.h"

namespace {

using namespace linktest;

// Adds a full connection to LinkEnv, so that a test can judge the module's recorded commands from
// an empty list.
class ModuleLinkTest : public LinkEnv {
protected:
    // Connected with the module listening; its start-up commands handled.
    void Connect() {
        // A failed ASSERT in a helper leaves only the helper, so the calling test would still run
        // on after Connect.
        ASSERT_TRUE(StartHost());
        PlaceUser();
        ASSERT_TRUE(module.Open());
        // The module has to be listening before the link is checked. Its Pump then handles the
        // start-up commands and PumpSimConnect takes in what came back. The lists are cleared
        // last, so raw[0] is the first command the test itself sends.
        CheckSimInterface(1);
        module.Pump();
        PumpSimConnect();
        module.commands.clear();
        module.raw.clear();
    }
    // Shifts put the lowest byte first whatever the host's byte order; b must already reach at + 4
    // bytes.
    static void Put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
    }
};

TEST_F(ModuleLinkTest, SetLvarIntRegistersThenSetsBySlot) {
    Connect();
    // The fixed registrations fill rows 0 to 40, so the next new name gets row 41, and that row
    // number is what travels in the index field.
    const int slot = LvarTable.Count;   // after the fixed registrations
    ASSERT_EQ(slot, 41);
    // Two equal calls take different paths: the first finds no row and goes out as
    // register-and-set, the second finds the row and goes out as a plain set.
    SetLvarInt(1, "(L:ORVOBELTS,enum)");
    SetLvarInt(1, "(L:ORVOBELTS,enum)");
    module.Pump();
    ASSERT_EQ(module.raw.size(), 2u);

    // The record byte for byte: versions 1, 8, 3, 0, sequence 1, command 3,
    // the key, the slot, 1.0.
    std::vector<uint8_t> golden(ModuleCommandSize, 0);
    Put32(golden, 0, 1);
    Put32(golden, 4, 8);
    Put32(golden, 8, 3);
    Put32(golden, 16, 1);
    Put32(golden, 20, 3);
    std::memcpy(golden.data() + 24, "ORVOBELTS,enum", 14);
    Put32(golden, 284, static_cast<uint32_t>(slot));
    const uint8_t one[8] = {0, 0, 0, 0, 0, 0, 0xF0, 0x3F};
    std::memcpy(golden.data() + 288, one, 8);
    EXPECT_EQ(module.raw[0], golden);
    // Byte 20 is the low byte of the command word. Everything else, the sequence number included,
    // must be the same in the second record.
    golden[20] = 4;   // registered now: a plain set of the same slot
    EXPECT_EQ(module.raw[1], golden);

    // The simulator knows the variable by its bare name, while the module's name list keeps the
    // unit as part of the key.
    EXPECT_EQ(sim::GetLVar("ORVOBELTS"), 1.0);
    EXPECT_STREQ(module.names[slot].c_str(), "ORVOBELTS,enum");
    // The slot is shared with the reader.
    SetLvarInt(3, "(L:ORVOBELTS,enum)");
    module.Pump();
    PumpSimConnect();
    // GetLVar answers from the values of the module's last reply, so a poll has to go out and its
    // reply has to be pumped in before the 3 can be read.
    SendModuleCommand(MC_POLL, 0, 0, "");
    module.Pump();
    PumpSimConnect();
    int value = -1;
    GetLVar("(L:ORVOBELTS,enum)", nullptr, &value, nullptr);
    EXPECT_EQ(value, 3);
    // One row more than before: the reader found the setter's row instead of adding its own.
    EXPECT_EQ(LvarTable.Count, slot + 1);
}

// The fixed-text setter sends the plain setter's bytes: registration, then
// sets by the kept row, a bad text refused, and a row that moved when the
// table was rebuilt.
TEST_F(ModuleLinkTest, FixedSetLvarIntSendsThePlainBytes) {
    Connect();
    // The third text lacks its parentheses, so both setters must refuse it and send nothing.
    static const char* const texts[] = {"(L:ZODADURAZ,enum)", "(L:ZODADURAZ,enum)", "L:ZODADURAZ,enum",
                                        "(L:ORVOBELTS,enum)"};
    // Runs one setter and returns the records it caused, emptying the module's lists so that the
    // next run is not mixed with this one.
    auto sent = [&](void (*setter)(int, const char*), int value, const char* text) {
        setter(value, text);
        module.Pump();
        std::vector<std::vector<uint8_t>> raw = module.raw;
        module.raw.clear();
        module.commands.clear();
        return raw;
    };
    for (int round = 0; round < 3; ++round) {
        if (round == 2) {
            // A rebuilt table: the rows the fixed setter kept now hold other names.
            std::memset(&LvarTable, 0, sizeof LvarTable);
            // ORVOBELTS,enum is now row 0 and ZODADURAZ,enum row 1. A setter that used its kept
            // row without comparing the name there would send the wrong index.
            AddLvar("ORVOBELTS,enum");
            AddLvar("ZODADURAZ,enum");
        }
        for (const char* text : texts) {
            const LvarTableState before = LvarTable;
            const auto plain = sent(SetLvarInt, round + 2, text);
            const LvarTableState afterPlain = LvarTable;
            // The plain setter may have registered the name, so the table is put back first;
            // otherwise the fixed setter would find a row and send a plain set where the other
            // sent a registration.
            LvarTable = before;
            const auto fixed = sent(SetFixedLvarInt, round + 2, text);
            EXPECT_EQ(fixed, plain) << text << " round " << round;
            EXPECT_EQ(std::memcmp(&LvarTable, &afterPlain, sizeof LvarTable), 0) << text;
        }
    }
    EXPECT_TRUE(Logged("ERROR: Misformatted SetLvarInt: L:ZODADURAZ,enum"));
}

TEST_F(ModuleLinkTest, SetLvarIntRefusesBadTexts) {
    Connect();
    // 58 letters and the five of ",enum" make a key of 63 characters, the longest accepted here;
    // one letter more is refused.
    const std::string name63(63 - 5, 'q'), name64(64 - 5, 'q');   // ",enum" makes up the rest
    SetLvarInt(1, "L:ORVOBELTS,enum");
    SetLvarInt(1, ("(L:" + name64 + ",enum)").c_str());
    module.Pump();
    EXPECT_TRUE(module.commands.empty());
    EXPECT_TRUE(Logged("ERROR: Misformatted SetLvarInt: L:ORVOBELTS,enum"));
    EXPECT_TRUE(Logged("ERROR: Max Lvar Name Length Exceeded"));
    SetLvarInt(1, ("(L:" + name63 + ",enum)").c_str());
    module.Pump();
    ASSERT_EQ(module.commands.size(), 1u);
    EXPECT_EQ(module.commands[0].Command, MC_REGISTER_SET_LVAR);
}

TEST_F(ModuleLinkTest, FullTableIsReportedOnce) {
    char text[64];
    // GetLVar registers a name it has not met, so LvarMax different names fill the table exactly.
    for (int i = 0; i < LvarMax; ++i) {
        std::snprintf(text, sizeof text, "(L:VAR_%03d,number)", i);
        GetLVar(text, nullptr, nullptr, nullptr);
    }
    ASSERT_EQ(LvarTable.Count, LvarMax);
    SetLvarInt(1, "(L:ORVOBELTS,enum)");
    EXPECT_TRUE(Logged("ERROR: Max Lvar Registration Table Size Exceeded"));
    EXPECT_EQ(CountLogged("LVAR: "), LvarMax);
    EXPECT_TRUE(Logged("LVAR: VAR_000,number"));
    EXPECT_TRUE(Logged("LVAR: VAR_255,number"));
    // One more miss by the setter and one by the reader: both share the report already made, and
    // neither adds an "LVAR: " line.
    SetLvarInt(1, "(L:ORVONOSMOKE,enum)");
    GetLVar("(L:ORVOGALLEY,enum)", nullptr, nullptr, nullptr);
    EXPECT_EQ(CountLogged("ERROR: Max Lvar Registration Table Size Exceeded"), 1);
    EXPECT_EQ(CountLogged("LVAR: "), LvarMax);
    EXPECT_EQ(LvarTable.Count, LvarMax);
    // Registered names still work.
    SetLvarInt(1, "(L:VAR_007,number)");
    EXPECT_EQ(LvarTable.Count, LvarMax);
}

TEST_F(ModuleLinkTest, FixedRegistrationsBySimulator) {
    struct Case {
        const char* what;
        int msfs, simVersion, interfaceKind, dontRegister, count;
    };
    // Version 9 with interface kind 9 registers two names fewer, 39 instead of 41, but version 9
    // with kind 10 still gets all 41. DontRegisterLvars leaves 8, and MSFS registers none.
    const Case cases[] = {
        {"SimConnect simulator", 0, 10, 10, 0, 41},
        {"FS2004", 0, 9, 9, 0, 39},
        {"one copy still 10", 0, 9, 10, 0, 41},
        {"no probes", 0, 10, 10, 1, 8},
        {"MSFS", 1, 10, 10, 0, 0},
    };
    for (const Case& c : cases) {
        // Each case needs an emptied table, or the counts would add up: the MSFS case expects 0
        // right after one that left 8 rows.
        ResetSimLinkState();
        Sim.Msfs = c.msfs;
        Sim.SimVersion = c.simVersion;
        Sim.InterfaceKind = c.interfaceKind;
        Options.DontRegisterLvars = c.dontRegister;
        RegisterLvars();
        EXPECT_EQ(LvarTable.Count, c.count) << c.what;
    }
    Sim.Msfs = 0;
    Options.DontRegisterLvars = 0;
}

TEST_F(ModuleLinkTest, KeyEventsAndCalculatorCode) {
    Connect();
    SendKeyEvent(66305, 0);
    SendKeyEvent(65580, 7);
    // The number is sent twice, in the index field and as text before the code, so that the
    // calculator has 1 on its stack when the event takes its argument.
    ExecCalcCode("(>K:ANTI_ICE_SET_ENG1)", 1);
    EXPECT_EQ(SendModuleCommand(MC_LOCK, 0, 0, ""), 1);
    module.Pump();
    ASSERT_EQ(module.commands.size(), 4u);
    EXPECT_EQ(module.commands[0].Command, MC_KEY_EVENT);
    EXPECT_EQ(module.commands[0].Index, 66305);
    EXPECT_STREQ(module.commands[0].Text, "");
    EXPECT_EQ(module.commands[1].Index, 65580);
    EXPECT_EQ(module.commands[1].Value, 7.0);
    EXPECT_EQ(module.commands[2].Command, MC_CALC_CODE);
    EXPECT_STREQ(module.commands[2].Text, "1 (>K:ANTI_ICE_SET_ENG1)");
    EXPECT_EQ(module.commands[2].Index, 1);
    EXPECT_EQ(module.commands[3].Command, MC_LOCK);

    // An overlong text is cut inside the record.
    const std::string longPath(400, 'p');
    SendModuleCommand(MC_PLAY_SOUND, 2, 0, longPath.c_str());
    module.Pump();
    ASSERT_EQ(module.commands.size(), 5u);
    EXPECT_EQ(std::string(module.commands[4].Text), std::string(259, 'p'));
}

TEST_F(ModuleLinkTest, FailureKeyEventsTheAircraftModelsItselfAreDropped) {
    struct Case {
        const char* what;
        int eventId;
        int engines;          // NUMBER OF ENGINES
        int published;        // the adapter's engines value
        int disableSystems;   // DISABLE_TOTAL_SYSTEM_FAILURES
        bool sent;
    };
    // Two rules are told apart. An engine event is held back when the adapter publishes its
    // engines, 51 here against 0 for none. A system event is held back when the option is set and
    // the aircraft has two engines, so the single still gets it, and the brake event passes even
    // with the option on.
    const Case cases[] = {
        {"engine 2 fails, adapter publishes engines", 66314, 2, 48 + 3, 0, false},
        {"engine 2 fails, simulator engines", 66314, 2, 0, 0, true},
        {"vacuum on a twin, systems protected", 66305, 2, 0, 1, false},
        {"hydraulics on a twin, systems protected", 66309, 2, 0, 1, false},
        {"vacuum on a single", 66305, 1, 0, 1, true},
        {"vacuum on a twin, unprotected", 66305, 2, 0, 0, true},
        {"brakes are no system failure", 66308, 2, 0, 1, true},
    };
    Connect();
    for (const Case& c : cases) {
        ResetInterfaceState();
        SetStandInVar("(A:NUMBER OF ENGINES,number)", c.engines);
        InterfaceState.ENGINES = c.published;
        Options.DisableTotalSystemFailures = c.disableSystems;
        module.commands.clear();
        SendKeyEvent(c.eventId, 0);
        module.Pump();
        // This has to be an ASSERT, since commands[0] is read below and must exist when the event
        // was sent.
        ASSERT_EQ(module.commands.size(), c.sent ? 1u : 0u) << c.what;
        if (c.sent) {
            EXPECT_EQ(module.commands[0].Index, c.eventId) << c.what;
        }
    }
    ResetInterfaceState();
    Options.DisableTotalSystemFailures = 0;
}

TEST_F(ModuleLinkTest, SendFailsWithoutTheCommandArea) {
    // Without a connection the failure is immediate and shows in the return value.
    EXPECT_EQ(SendModuleCommand(MC_POLL, 0, 0, ""), -1);
    ASSERT_TRUE(StartHost());
    OpenBare();
    // No area created yet: the stand-in refuses the write with an exception.
    SendModuleCommand(MC_POLL, 0, 0, "");
    // Once connected, the refusal shows only when the exception is pumped in, so the log is
    // counted after this call.
    PumpSimConnect();
    EXPECT_EQ(CountLogged("==> ["), 1);
}

TEST_F(ModuleLinkTest, SimRateStepKeepsPaceWithTimeAcceleration) {
    struct Case {
        double rate;
        int expected;
    };
    // The step grows by the rate cut to a whole number, and by at least 1: 10 + 4 is 14, 16.9
    // gives 10 + 16 = 26, and both 0.25 and 0 give 11.
    for (const Case& c : {Case{0.25, 11}, Case{1, 11}, Case{4, 14}, Case{16.9, 26}, Case{0, 11}}) {
        SetStandInVar("(P:SIMULATION RATE,number)", c.rate);
        EXPECT_EQ(SimRateStep(10), c.expected) << c.rate;
    }
}

} // namespace

// The table is the truth for every lookup: a name found before is found
// where the table now has it, and not at all once the table drops it.
TEST_F(ModuleLinkTest, NamesAreFoundWhereTheTableHasThem) {
    LvarTable.Count = 0;
    const int a = AddLvar("ALPHA,bool");
    const int b = AddLvar("BETA,number");
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(FindLvar("ALPHA,bool"), a);
        EXPECT_EQ(FindLvar("BETA,number"), b);
    }
    // The table rewritten in another order.
    LvarTable.Count = 0;
    // Only Count was reset and the old names were not wiped, so a lookup that trusted a remembered
    // row without regard to Count would still find ALPHA here.
    EXPECT_EQ(FindLvar("ALPHA,bool"), -1);
    EXPECT_EQ(AddLvar("BETA,number"), 0);
    EXPECT_EQ(AddLvar("ALPHA,bool"), 1);
    EXPECT_EQ(FindLvar("ALPHA,bool"), 1);
    EXPECT_EQ(FindLvar("BETA,number"), 0);
    EXPECT_EQ(FindLvar("GAMMA,bool"), -1);
    LvarTable.Count = 0;
}
