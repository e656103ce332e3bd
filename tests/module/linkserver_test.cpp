// The module's end of the command link, driven through the simulator's
// client data areas exactly as the device program drives it.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "module/exports.h"
#include "module_env.h"

// Sends commands into the client data area the module listens on and checks its replies, its log,
// the calculator texts and key events it issues, and its Module state. Link opens the connection,
// Send writes one command and lets the module act on it, and what the module answers gathers in
// replies. The usual order is a Hello, which empties the variable table, then registrations, then
// polls that read the variables. One test leaves out Link to see a reply fail. The last tests
// change the panel's table of functions or an entry's handle to compare the ways of reading.
class LinkServerTest : public ModuleEnv {};

TEST_F(LinkServerTest, OpenSetsUpBothAreasAndHelloIsAnswered) {
    Link();
    EXPECT_TRUE(Logged("Client Data Receiver is Initialized"));
    EXPECT_TRUE(Logged("Client Data Transmitter Established"));

    Send(MC_HELLO, 0, 0, "Hello");
    ASSERT_EQ(replies.size(), 1u);
    const ModuleReply& r = replies[0];
    EXPECT_EQ(r.Version[0], 1);
    EXPECT_EQ(r.Version[1], 8);
    EXPECT_EQ(r.Version[2], 3);
    EXPECT_EQ(r.Version[3], 0);
    // The Hello starts the numbering: its reply carries 1.
    EXPECT_EQ(r.Sequence, 1);
    EXPECT_EQ(r.Command, MC_HELLO);
    EXPECT_EQ(r.LinkNumber, 8);
    EXPECT_TRUE(Logged("Vexu Client: Hello"));

    // Only Hello and poll are answered.
    Send(MC_LOCK);
    Send(MC_SET_LVAR, 0, 1, "X,number");
    Send(MC_POLL);
    // Two replies after four commands, the Hello's and the poll's, so the lock and the set went
    // unanswered.
    ASSERT_EQ(replies.size(), 2u);
    EXPECT_EQ(replies[1].Command, MC_POLL);
}

TEST_F(LinkServerTest, RegisteredVariablesArriveAtTheirSlots) {
    Link();
    sim::SetLVar("ORVOBELTS", 2);
    sim::SetLVar("ZODADURAZ", 4);
    Send(MC_HELLO, 0, 0, "Hello");
    Send(MC_REGISTER_LVAR, 5, 0, "ORVOBELTS,enum");
    EXPECT_TRUE(Logged("Vexu Client:register Lvar: (ORVOBELTS,enum)"));
    Send(MC_POLL);
    ASSERT_EQ(replies.size(), 2u);
    // Goes over all the slots: those without an entry must be 0, not only the registered one
    // right.
    for (int i = 0; i < ModuleReplyValues; ++i) EXPECT_EQ(replies[1].Values[i], i == 5 ? 2.0 : 0.0) << i;

    // Registering the name again moves it; it stays one entry.
    Send(MC_REGISTER_LVAR, 7, 0, "ORVOBELTS,enum");
    // The search is by name: ORVOBELTS is found and its slot changed from 5 to 7, which is why
    // slot 5 is 0 in the next reply.
    EXPECT_EQ(Module.lvarCount, 1);
    // A later entry of the same slot wins.
    Send(MC_REGISTER_LVAR, 7, 0, "ZODADURAZ,enum");
    Send(MC_POLL);
    EXPECT_EQ(replies.back().Values[5], 0.0);
    // Both entries now point at slot 7. They are written in table order, so the value 4 of the
    // later one replaces the 2.
    EXPECT_EQ(replies.back().Values[7], 4.0);

    // A Hello in the middle of an exchange forgets every registration.
    Send(MC_HELLO, 0, 0, "Hello");
    Send(MC_POLL);
    // The variables still hold their values; the zeros show that the table was emptied.
    for (double v : replies.back().Values) EXPECT_EQ(v, 0.0);
}

TEST_F(LinkServerTest, SettingVariablesRunsTheirCalculatorCode) {
    Link();
    Send(MC_REGISTER_SET_LVAR, 3, 5, "ORVOSMOKE,enum");
    Send(MC_REGISTER_SET_LVAR, 3, 6, "ORVOSMOKE,enum");
    EXPECT_EQ(Module.lvarCount, 2);   // command 3 never searches
    Send(MC_SET_LVAR, 9, 1.5, "Cabin_Init,number");
    Send(MC_CALC_CODE, 1, 0, "1 (>K:ANTI_ICE_SET_ENG1)");
    // The value is written with six decimals, then the name with its unit as sent. MC_CALC_CODE
    // passes its text on unchanged, and the order is that of the commands.
    const std::vector<std::string> expected = {"5.000000 (>L:ORVOSMOKE,enum)", "6.000000 (>L:ORVOSMOKE,enum)",
                                               "1.500000 (>L:Cabin_Init,number)", "1 (>K:ANTI_ICE_SET_ENG1)"};
    EXPECT_EQ(Recorded().code, expected);
    EXPECT_TRUE(Logged("Vexu Client:Lvar (ORVOSMOKE,enum) add as 6.000000"));
    EXPECT_EQ(sim::GetLVar("ORVOSMOKE"), 6.0);
    EXPECT_EQ(sim::GetLVar("Cabin_Init"), 1.5);

    Send(MC_KEY_EVENT, 66719, 3.9);
    ASSERT_EQ(Recorded().keys.size(), 1u);
    // The index is the event and the value its data, cut from 3.9 to 3.
    EXPECT_EQ(Recorded().keys[0], std::make_pair(66719u, 3u));
    EXPECT_TRUE(Logged("Vexu Client:Trigger Sim Event: 66719 Data=3"));
}

TEST_F(LinkServerTest, TableHoldsAtMost256Entries) {
    Link();
    for (int i = 0; i < LvarTableSize; ++i) {
        char name[32];
        // Each name has to differ, since a name already in the table would be moved and add no
        // entry.
        std::snprintf(name, sizeof name, "V%d,number", i);
        Send(MC_REGISTER_LVAR, i, 0, name);
    }
    // The table is full, so this entry is left out and the count stays at LvarTableSize.
    Send(MC_REGISTER_LVAR, 1, 0, "ONE_TOO_MANY,number");
    Send(MC_REGISTER_SET_LVAR, 1, 2, "ANOTHER,number");
    EXPECT_EQ(Module.lvarCount, LvarTableSize);
    // Register-and-set still sets.
    EXPECT_EQ(sim::GetLVar("ANOTHER"), 2.0);
}

TEST_F(LinkServerTest, SwitchesGoOutOnceAndTheReleaseApprovalStays) {
    Link();
    Module.switches = {1, 1, 1, 1, 1, 1};
    Send(MC_POLL);
    Send(MC_POLL);
    ASSERT_EQ(replies.size(), 2u);
    const ModuleReply& a = replies[0];
    // All five one-time switches go out with the first poll and are cleared by it, as the second
    // reply's sum of 0 shows.
    EXPECT_EQ(a.Belts + a.Smoking + a.AlertAttendant + a.DeviceToggle + a.SayAgain, 5);
    EXPECT_EQ(a.ReleaseApproved, 1);
    const ModuleReply& b = replies[1];
    EXPECT_EQ(b.Belts + b.Smoking + b.AlertAttendant + b.DeviceToggle + b.SayAgain, 0);
    // The approval is a state and not a press, so it is repeated in each reply.
    EXPECT_EQ(b.ReleaseApproved, 1);
}

TEST_F(LinkServerTest, ChannelLockBetweenProgramAndGauge) {
    Link();
    Send(MC_LOCK);
    EXPECT_TRUE(Logged("Vexu Client: Lock Vexu Channel"));
    int32_t lock = -1;
    EXPECT_EQ(CheckLock(&lock), 1);

    // While the program holds the lock the gauges get nothing.
    Module.switches.belts = 1;
    // The sevens are values the function would not set here, so finding them again shows that the
    // outputs were not touched.
    int32_t out[6] = {7, 7, 7, 7, 7, 7};
    GetSwitches(&out[0], &out[1], &out[2], &out[3], &out[4], &out[5]);
    for (int v : out) EXPECT_EQ(v, 7);
    ClearLock();
    // The gauge's ClearLock does not release a lock the program owns.
    EXPECT_EQ(Module.lock.owner, LockOwnerProgram);
    Send(MC_POLL);
    // The press kept from the gauge was not lost: it is still there for the program's poll.
    EXPECT_EQ(replies.back().Belts, 1);
    // The flag tells the program about a gauge's lock; its own lock does not set it.
    EXPECT_EQ(replies.back().Flags & MR_GAUGE_LOCK, 0);

    // The gauge takes it over; the program's unlock leaves it there.
    LockLock();
    // The program's unlock works just on its own lock, so here it changes nothing and logs
    // nothing.
    Send(MC_UNLOCK);
    EXPECT_EQ(Module.lock.flag, 1);
    EXPECT_EQ(Module.lock.owner, LockOwnerGauge);
    // Has to stand before the last unlock below, which does write this line to the same log.
    EXPECT_FALSE(Logged("Vexu Client: Unlock Vexu Channel"));
    Send(MC_POLL);
    EXPECT_EQ(replies.back().Flags & MR_GAUGE_LOCK, MR_GAUGE_LOCK);
    EXPECT_EQ(replies.back().GaugeLock, 1);
    ClearLock();
    Send(MC_LOCK);
    Send(MC_UNLOCK);
    EXPECT_EQ(Module.lock.flag, 0);
    EXPECT_TRUE(Logged("Vexu Client: Unlock Vexu Channel"));
}

TEST_F(LinkServerTest, RefusedReplyIsLoggedAndReported) {
    // Without a connection the send must fail. The 9 in the log line comes from lastCommand, set
    // on the next line.
    Module.simConnect = nullptr;
    Module.lastCommand = 9;
    Module.switches.belts = 1;
    EXPECT_EQ(SendClientStatus(), -1);
    EXPECT_TRUE(Logged("ERROR: Client Data Packet Send Failed, Request=9 Sequence=0"));
    // The switches are taken out when the reply is made up, so they are cleared even though it did
    // not go out.
    EXPECT_EQ(Module.switches.belts, 0);
}

// Commands another client could write: each is logged and changes nothing.
TEST_F(LinkServerTest, MalformedCommandsAreLoggedAndHaveNoEffect) {
    Link();
    // One good registration and a poll give the state that must still be there after all the bad
    // commands.
    Send(MC_REGISTER_LVAR, 4, 0, "KEEP,number");
    Send(MC_POLL);
    const int lastCommand = Module.lastCommand;
    const size_t replyCount = replies.size();
    // Forgets the calls made so far, so the empty lists checked at the end speak for the bad
    // commands alone.
    Recorded() = PanelCalls{};
    sound::ClearSoundEvents();

    struct Case {
        int command, index;
        double value;
        const char* text;
        const char* log;
    };
    // One row for each kind of refusal, with the line the module must log. The code in the line is
    // the one sent, because these records pass the header check.
    const Case cases[] = {
        {MC_REGISTER_LVAR, 256, 0, "X,number", "ERROR: Vexu Client: command 2 dropped - slot out of range"},
        {MC_REGISTER_LVAR, -1, 0, "X,number", "ERROR: Vexu Client: command 2 dropped - slot out of range"},
        {MC_REGISTER_SET_LVAR, 1, 1, "X) 1 (>K:PARKING_BRAKES", "ERROR: Vexu Client: command 3 dropped - bad L: variable name"},
        {MC_SET_LVAR, 1, NAN, "X,number", "ERROR: Vexu Client: command 4 dropped - bad value"},
        {MC_SET_LVAR, 1, 1, "A_NAME_OF_SIXTY_FOUR_CHARACTERS_IS_ONE_MORE_THAN_AN_ENTRY_HOLDS_,x",
         "ERROR: Vexu Client: command 4 dropped - bad L: variable name"},
        {MC_KEY_EVENT, 12, 0, "", "ERROR: Vexu Client: command 7 dropped - key event out of range"},
        {MC_KEY_EVENT, 66719, 1e12, "", "ERROR: Vexu Client: command 7 dropped - bad value"},
        {MC_CALC_CODE, 0, 0, "(A:PLANE LATITUDE,degrees) (>L:SPY,number)",
         "ERROR: Vexu Client: command 8 dropped - calculator code not accepted"},
        {MC_PLAY_SOUND, 1, 0, "x.wav\" alias voice2 type waveaudio",
         "ERROR: Vexu Client: command 10 dropped - sound file not accepted"},
        {MC_PLAY_NAMED, 1, 0, "Skyhollow\\Sound\\..\\..\\..\\secret.wav",
         "ERROR: Vexu Client: command 13 dropped - sound file not accepted"},
        {17, 0, 0, "", "ERROR: Vexu Client: command 17 dropped - unknown command"},
    };
    for (const Case& k : cases) {
        Send(k.command, k.index, k.value, k.text);
        EXPECT_TRUE(Logged(k.log)) << k.log;
    }

    // A wrong header word or a short record.
    uint8_t bytes[ModuleCommandSize];
    EncodeModuleCommand(MakeModuleCommand(MC_HELLO, 0, 0, "Hello"), bytes);
    bytes[4] = 9;
    SendRaw(bytes);
    EXPECT_TRUE(Logged("ERROR: Vexu Client: command 0 dropped - bad header"));
    // Handed over directly, since the data area delivers records of its full size. 100 bytes end
    // within the text.
    EXPECT_EQ(ReceiveModuleCommand(bytes, 100), LINK_SHORT);

    EXPECT_EQ(Module.lastCommand, lastCommand);
    EXPECT_EQ(replies.size(), replyCount);
    EXPECT_TRUE(Recorded().code.empty());
    EXPECT_TRUE(Recorded().keys.empty());
    EXPECT_TRUE(sound::SoundEvents().empty());
    // Stops the test if the entry is gone, as the next line reads it.
    ASSERT_EQ(Module.lvarCount, 1);
    EXPECT_STREQ(Module.lvars[0].name, "KEEP,number");
}

// The reply reads its variables through the panel's handles; the bytes are
// those of the calculator read of each "(L:name)", for names that exist,
// appear later, are spelt in another case, carry a unit, or that the
// calculator reads otherwise (those keep the calculator read).
TEST_F(LinkServerTest, ReplyBytesAreThoseOfTheCalculatorRead) {
    Link();
    sim::SetLVar("ORVOBELTS", 2);
    sim::SetLVar("ORVOSMOKE", -1.25);
    Send(MC_HELLO, 0, 0, "Hello");
    // In turn: an existing variable with a unit, one in another case, one that appears in the
    // second round, one that is not set here, and one with a space before the comma.
    const char* names[] = {"ORVOBELTS,enum", "orvosmoke", "LATER,number", "NEVER", "SPACED ,bool"};
    for (int i = 0; i < static_cast<int>(std::size(names)); ++i) Send(MC_REGISTER_LVAR, 10 + i, 0, names[i]);
    ASSERT_EQ(Module.lvarCount, static_cast<int>(std::size(names)));
    // Names without a variable get a handle too, so LATER needs no new registration once it
    // exists.
    for (int i = 0; i < Module.lvarCount; ++i) EXPECT_GE(Module.lvars[i].handle, 0) << names[i];
    // Text the calculator reads as more than one variable keeps the calculator.
    ASSERT_NE(Module.panels->resolve_lvar_read, nullptr);
    // The answer -1 means no handle. It is given for a name holding a bracket, for a write and for
    // an A: variable.
    EXPECT_EQ(Module.panels->resolve_lvar_read("(L:ODD)NAME)"), -1);
    EXPECT_EQ(Module.panels->resolve_lvar_read("(>L:X)"), -1);
    EXPECT_EQ(Module.panels->resolve_lvar_read("(A:PLANE ALTITUDE,feet)"), -1);
    // An entry left on the calculator answers as before.
    Module.lvars[4].handle = -1;

    const sim::ClientDataArea* area = sim::FindClientDataArea(ModuleInputArea);
    ASSERT_NE(area, nullptr);
    // Polls once and returns a copy of the reply's bytes. For the calculator way each handle is
    // set to -1 for that poll and put back afterwards, so the next call starts from the same
    // table.
    auto replyBytes = [&](bool calculator) {
        int32_t handles[LvarTableSize];
        for (int i = 0; i < Module.lvarCount; ++i) {
            handles[i] = Module.lvars[i].handle;
            if (calculator) Module.lvars[i].handle = -1;
        }
        Send(MC_POLL);
        for (int i = 0; i < Module.lvarCount; ++i) Module.lvars[i].handle = handles[i];
        return area->bytes;
    };
    // The rounds go from the starting values, over a variable that appears, to values that change,
    // with the same handles throughout.
    for (int round = 0; round < 3; ++round) {
        if (round == 1) sim::SetLVar("later", 7.5);
        if (round == 2) {
            sim::SetLVar("ORVOBELTS", 0.1);
            sim::SetLVar("SPACED", 1);
        }
        const std::vector<uint8_t> viaHandles = replyBytes(false);
        const std::vector<uint8_t> viaCalculator = replyBytes(true);
        // The whole record is compared, Sequence included, so two polls with nothing changed
        // between them must give equal bytes.
        EXPECT_EQ(viaHandles, viaCalculator) << "round " << round;
    }
    // Slots start at 10, so LATER, the third name, is at 12. It was set as "later": case does not
    // matter.
    EXPECT_EQ(replies.back().Values[12], 7.5);
    EXPECT_EQ(replies.back().Values[10], 0.1);
}

// A set runs the calculator text "%f (>L:name)" would give, whatever the
// value, and the variable takes that text's number.
TEST_F(LinkServerTest, SetTextsAreThoseOfTheFormat) {
    Link();
    // Covers both zeros, whole numbers up to fifteen digits, fractions that end within six
    // decimals, and tiny ones that the sixth decimal rounds.
    const double values[] = {0,   -0.0,  7,    -7,   999999999999999, -999999999999999, 1.5,
                             -2.25, 4e-7, 5e-7, 0.1, 123456.7,       1e14 + 0.5};
    // The last name has 63 characters, the longest the link accepts.
    const char* names[] = {"SKHSET,number", "Spaced name ,bool",
                           "N23456789012345678901234567890123456789012345678901234567890123"};
    for (const char* name : names) {
        for (double v : values) {
            Send(MC_SET_LVAR, 0, v, name);
            char expected[512];
            std::snprintf(expected, sizeof expected, "%f (>L:%s)", v, name);
            ASSERT_FALSE(Recorded().code.empty());
            EXPECT_EQ(Recorded().code.back(), expected);
            std::string variable(name);
            // The variable is called what stands before the comma, without trailing spaces:
            // "Spaced name ,bool" sets "Spaced name".
            variable = variable.substr(0, variable.find(','));
            while (variable.back() == ' ') variable.pop_back();
            const double read = sim::GetLVar(variable.c_str());
            // strtod stops at the space after the number, so this is the value as rounded by the
            // text: 4e-7 is written 0.000000 and reads as 0.
            const double written = std::strtod(expected, nullptr);
            // Compares bytes because 0.0 == -0.0 is true, and the sign of a negative zero has to
            // survive.
            EXPECT_EQ(std::memcmp(&read, &written, sizeof read), 0) << expected;
        }
    }
    // One text for each set, 3 names times 13 values, with none left out or sent twice.
    EXPECT_EQ(Recorded().code.size(), std::size(names) * std::size(values));
}

// Each reply holds exactly the slots of the current entries, however the
// table changed since the last one; the handles read together give the
// bytes each read alone gives.
TEST_F(LinkServerTest, EachReplyHoldsOnlyTheCurrentSlots) {
    Link();
    for (auto [name, value] : {std::pair{"SKHA", 1.0}, {"SKHB", 2.0}, {"SKHC", 3.0}, {"SKHD", 4.0}})
        sim::SetLVar(name, value);
    // The steps build on each other, so their order matters: each starts from the table the one
    // before left, and slots lists all that must not be 0 afterwards.
    const struct {
        const char* what;
        std::function<void()> change;
        std::vector<std::pair<int, double>> slots;
    } steps[] = {
        {"two entries",
         [this] {
             Send(MC_HELLO, 0, 0, "Hello");
             Send(MC_REGISTER_LVAR, 5, 0, "SKHA,number");
             Send(MC_REGISTER_LVAR, 6, 0, "SKHB,number");
         },
         {{5, 1}, {6, 2}}},
        {"a later entry of a slot", [this] { Send(MC_REGISTER_LVAR, 5, 0, "SKHC,number"); },
         {{5, 3}, {6, 2}}},
        {"an entry moved off a shared slot",
         [this] { Send(MC_REGISTER_LVAR, 9, 0, "SKHA,number"); }, {{5, 3}, {6, 2}, {9, 1}}},
        {"the slot's last entry moved", [this] { Send(MC_REGISTER_LVAR, 200, 0, "SKHC,number"); },
         {{6, 2}, {9, 1}, {200, 3}}},
        {"an entry without a slot", [] { Module.lvars[1].slot = -1; }, {{9, 1}, {200, 3}}},
        {"a new exchange",
         [this] {
             // The Hello drops all earlier entries, so slots 9 and 200 must fall back to 0
             // although nothing overwrites them.
             Send(MC_HELLO, 0, 0, "Hello");
             Send(MC_REGISTER_LVAR, 5, 0, "SKHD,number");
         },
         {{5, 4}}},
    };
    const sim::ClientDataArea* area = sim::FindClientDataArea(ModuleInputArea);
    ASSERT_NE(area, nullptr);
    for (const auto& step : steps) {
        step.change();
        Send(MC_POLL);
        // Starts at zero, so a value left over from an earlier reply fails at its slot.
        double expected[ModuleReplyValues] = {};
        for (auto [slot, value] : step.slots) expected[slot] = value;
        for (int i = 0; i < ModuleReplyValues; ++i)
            EXPECT_EQ(replies.back().Values[i], expected[i]) << step.what << ", slot " << i;
        // A copy, because the next poll overwrites the area.
        const std::vector<uint8_t> together = area->bytes;
        // Without this function the module reads its handles one at a time. It is put back after
        // the poll, so the next step starts with the joint read again.
        table.read_lvar_handles = nullptr;
        Send(MC_POLL);
        table.read_lvar_handles = panel::Services()->read_lvar_handles;
        EXPECT_EQ(area->bytes, together) << step.what;
    }
}

// The reply reads its table through the panel's list where the host has
// one, else through its handles, else one by one: each way gives the same
// bytes, whichever way the reply before took, as variables appear, move
// and change.
TEST_F(LinkServerTest, EveryWayOfReadingGivesTheSameReply) {
    Link();
    sim::SetLVar("SKHA", 1);
    sim::SetLVar("SKHB", 2);
    Send(MC_HELLO, 0, 0, "Hello");
    Send(MC_REGISTER_LVAR, 5, 0, "SKHA,number");
    Send(MC_REGISTER_LVAR, 6, 0, "SKHB,number");
    // SKHN has no value yet, so the first step expects 0 at slot 7; the second step sets it
    // without registering again.
    Send(MC_REGISTER_LVAR, 7, 0, "SKHN,number");
    const panel::PanelServices* host = panel::Services();
    // A null pointer tells the module that the host lacks that way, and it falls back to the next:
    // list, then handles, then single reads.
    const struct {
        const char* way;
        decltype(table.read_lvar_list) list;
        decltype(table.read_lvar_handles) handles;
    } ways[] = {{"a list", host->read_lvar_list, host->read_lvar_handles},
                {"handles", nullptr, host->read_lvar_handles},
                {"one by one", nullptr, nullptr}};
    // Like the ways, these are run in order and add up: SKHA stays at slot 9 once it has moved
    // there.
    const struct {
        const char* what;
        std::function<void()> change;
        std::vector<std::pair<int, double>> slots;
    } steps[] = {
        {"as registered", [] {}, {{5, 1}, {6, 2}}},
        {"a variable appears", [] { sim::SetLVar("SKHN", 3); }, {{5, 1}, {6, 2}, {7, 3}}},
        {"an entry moves", [this] { Send(MC_REGISTER_LVAR, 9, 0, "SKHA,number"); }, {{6, 2}, {7, 3}, {9, 1}}},
        {"a value changes", [] { sim::SetLVar("SKHB", -0.5); }, {{6, -0.5}, {7, 3}, {9, 1}}},
    };
    const sim::ClientDataArea* area = sim::FindClientDataArea(ModuleInputArea);
    ASSERT_NE(area, nullptr);
    for (size_t s = 0; s < std::size(steps); ++s) {
        steps[s].change();
        std::vector<uint8_t> first;
        for (size_t w = 0; w < std::size(ways); ++w) {
            // Each step starts on another way.
            const auto& way = ways[(s + w) % std::size(ways)];
            table.read_lvar_list = way.list;
            table.read_lvar_handles = way.handles;
            Send(MC_POLL);
            // The step's first way gives the bytes that the other two must repeat.
            if (w == 0) first = area->bytes;
            EXPECT_EQ(area->bytes, first) << steps[s].what << ", " << way.way;
        }
        double expected[ModuleReplyValues] = {};
        // The bytes agreeing is not enough, as all ways could be wrong alike; the last reply is
        // therefore also checked against the listed values.
        for (auto [slot, value] : steps[s].slots) expected[slot] = value;
        for (int i = 0; i < ModuleReplyValues; ++i)
            EXPECT_EQ(replies.back().Values[i], expected[i]) << steps[s].what << ", slot " << i;
    }
}
