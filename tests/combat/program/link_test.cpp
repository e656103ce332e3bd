/*
 * Drives the client side of the combat link against a simulated SimConnect, with a module that
 * answers, a spy that records commands, or both. The usual order is to open SimConnect, then the
 * link, and then Pump so that queued messages are delivered; before Pump no reply has arrived. The
 * cases cover the opening exchange, the limits of the variable table, which replies count as
 * polled, and the wait for a mission that starts only once a poll has been answered.
 */
#include "program_env.h"

namespace {

using namespace kvx;

class CombatLinkTest : public ProgramEnv {};

TEST_F(CombatLinkTest, HelloExchangeAndTheOnePoll) {
    // Set before the link opens, so that the single poll already brings back 101 for the GetLVar
    // check below.
    sim::SetLVar("SKYHOLLOW_MISSION", 101);
    StartModule();
    StartSpy();
    OpenSimConnect();
    ASSERT_EQ(SimClient.open, 1);
    OpenCombatLink();
    Pump();

    // hello, three registrations, one poll
    ASSERT_EQ(commands.size(), 5u);
    for (size_t n : commandSizes) EXPECT_EQ(n, 104u);
    const CombatCommand& hello = commands[0];
    EXPECT_EQ(hello.Header[0], 0);
    EXPECT_EQ(hello.Header[1], 8);
    EXPECT_EQ(hello.Header[2], 44);
    EXPECT_EQ(hello.Header[3], 0);
    EXPECT_EQ(hello.Sequence, 1);
    EXPECT_EQ(hello.Command, 1);
    EXPECT_STREQ(hello.Name, "Hello");
    EXPECT_EQ(commands[1].Command, CC_REGISTER);
    EXPECT_STREQ(commands[1].Name, "FSDT_GSX_DEPARTURE_STATE,enum");
    // Param is the zero-based table slot: the three opening registrations take 0 to 2, so the next
    // new name gets 3.
    EXPECT_EQ(commands[3].Param, 2);
    EXPECT_STREQ(commands[3].Name, "SKYHOLLOW_MISSION,number");
    EXPECT_EQ(commands[4].Command, CC_POLL);

    // The module answered hello with 32 zero values, then the poll.
    EXPECT_EQ(Count(ModuleLog(), "KVIX: Hello"), 1);
    // received stays 1 although both hello and the poll were answered: it is a flag, while
    // pollReplies is a count.
    ASSERT_EQ(Reply.received, 1);
    EXPECT_EQ(Reply.pollReplies, 1);
    EXPECT_EQ(Reply.last.LastCommand, 9);
    EXPECT_EQ(Reply.last.LinkNumber, 8);
    double v = -1;
    int32_t i = -1;
    char t[16] = "x";
    EXPECT_EQ(GetLVar("(L:SKYHOLLOW_MISSION,number)", &v, &i, t, sizeof t), 1);
    EXPECT_EQ(v, 101.0);
    EXPECT_EQ(i, 101);

    const std::vector<std::string> log = ProgramLog();
    for (const char* line : {"SimConnect Initialized Successfully", "Client Request Link Established",
                             "Client Reply Link Initialized", "RegisterLvars() has been executed"})
        EXPECT_EQ(Count(log, line), 1) << line;

    // SetLvarInt of a new name registers and sets it in one command; of a
    // known one, sets it.
    SetLvarInt(1, "(L:KORIV_UP, bool)");
    // Both calls come before Pump, so the two commands must arrive in the order they were sent for
    // KORIV_UP to end at 0.
    SetLvarInt(0, "(L:KORIV_UP, bool)");
    Pump();
    ASSERT_EQ(commands.size(), 7u);
    EXPECT_EQ(commands[5].Command, CC_REGISTER_SET);
    EXPECT_EQ(commands[5].Param, 3);
    EXPECT_STREQ(commands[5].Name, "KORIV_UP, bool");
    EXPECT_EQ(commands[6].Command, CC_SET);
    EXPECT_EQ(sim::GetLVar("KORIV_UP"), 0.0);
}

// Only the spy runs here, so no poll is ever answered and values stay 0. GetLVar's result tells
// the cases apart: 1 for a known name, 0 for one just registered, -1 for one refused.
TEST_F(CombatLinkTest, RegistrationTableLimits) {
    StartSpy();
    OpenSimConnect();
    OpenCombatLink();
    Pump();
    const size_t before = commands.size();
    double v = -1;
    int32_t i = -1;
    char t[16] = "x";

    // A new name reads 0 and sends one register command.
    EXPECT_EQ(GetLVar("(L:NEW_ONE,number)", &v, &i, t, sizeof t), 0);
    EXPECT_EQ(v, 0.0);
    EXPECT_EQ(i, 0);
    EXPECT_STREQ(t, "");
    Pump();
    ASSERT_EQ(commands.size(), before + 1);
    EXPECT_EQ(commands.back().Command, CC_REGISTER);
    EXPECT_EQ(commands.back().Param, 3);
    // Without a reply to a poll a known name reads 0.
    EXPECT_EQ(GetLVar("(L:NEW_ONE,number)", &v, &i, t, sizeof t), 1);
    EXPECT_EQ(v, 0.0);

    // 63 characters pass, 64 do not.
    const std::string n63 = std::string(56, 'A') + ",number";
    const std::string n64 = std::string(57, 'B') + ",number";
    ASSERT_EQ(n63.size(), 63u);
    EXPECT_EQ(GetLVar(("(L:" + n63 + ")").c_str(), &v, &i, t, sizeof t), 0);
    EXPECT_EQ(GetLVar(("(L:" + n64 + ")").c_str(), &v, &i, t, sizeof t), -1);
    EXPECT_EQ(Count(ProgramLog(), "ERROR: Max Lvar Name Length Exceeded - " + n64), 1);
    EXPECT_EQ(SetLvarInt(1, ("(L:" + n64 + ")").c_str()), -1);
    EXPECT_EQ(Count(ProgramLog(), "ERROR: Max Lvar Name Length Exceeded"), 1);

    // Fill the table: the 33rd name reports it once, with every name.
    while (Lvars.count < LvarTableLimit)
        GetLVar(("(L:FILL_" + std::to_string(Lvars.count) + ",number)").c_str(), &v, &i, t, sizeof t);
    Pump();
    const size_t full = commands.size();
    EXPECT_EQ(GetLVar("(L:ONE_TOO_MANY,number)", &v, &i, t, sizeof t), -1);
    EXPECT_EQ(SetLvarInt(3, "(L:TWO_TOO_MANY,number)"), -1);
    GetLVar("(L:THREE_TOO_MANY,number)", &v, &i, t, sizeof t);
    Pump();
    // Refused names send no command, so the module never hears of a slot the table doesn't have.
    EXPECT_EQ(commands.size(), full);
    const std::vector<std::string> log = ProgramLog();
    EXPECT_EQ(Count(log, "ERROR: Max Lvar Registration Table Size Exceeded"), 1);
    EXPECT_EQ(Count(log, "LVAR: SKYHOLLOW_MISSION,number"), 1);
    EXPECT_EQ(Count(log, "LVAR: FILL_31,number"), 1);

    // Misformed texts.
    EXPECT_EQ(GetLVar("(A:PLANE LATITUDE,degrees)", &v, &i, t, sizeof t), -1);
    EXPECT_EQ(SetLvarInt(1, "KORIV_UP"), -1);
    EXPECT_EQ(Count(ProgramLog(), "ERROR: Misformatted Lvar: (A:PLANE LATITUDE,degrees)"), 1);
    EXPECT_EQ(Count(ProgramLog(), "ERROR: Misformatted SetLvarInt: KORIV_UP"), 1);
}

TEST_F(CombatLinkTest, OnlyRepliesToAPollCountAsPolled) {
    CombatReply r = MakeCombatReply(CC_HELLO);
    // A hello reply still replaces the stored values, as the check for 7 shows; it just isn't
    // counted as a poll reply.
    r.Values[0] = 7;
    uint8_t bytes[CombatReplySize];
    EncodeCombatReply(r, bytes);
    ASSERT_EQ(ReceiveCombatReply(bytes, sizeof bytes), 1);
    EXPECT_EQ(Reply.received, 1);
    EXPECT_EQ(Reply.pollReplies, 0);
    EXPECT_EQ(Reply.last.Values[0], 7.0);
    r.LastCommand = CC_POLL;
    EncodeCombatReply(r, bytes);
    ReceiveCombatReply(bytes, sizeof bytes);
    EXPECT_EQ(Reply.pollReplies, 1);
    // A short record is not taken; the header words are not checked.
    EXPECT_EQ(ReceiveCombatReply(bytes, sizeof bytes - 1), 0);
    EXPECT_EQ(Reply.pollReplies, 1);
    // Byte 8 is the low byte of Header[2], the third 4-byte word, so the record now carries 21
    // there and is still taken.
    bytes[8] = 21;
    EXPECT_EQ(ReceiveCombatReply(bytes, sizeof bytes), 1);
    EXPECT_EQ(Reply.pollReplies, 2);
    EXPECT_EQ(Reply.last.Header[2], 21);
}

} // namespace

namespace {

using namespace kvx;

class MissionWatchTest : public ProgramEnv {};

TEST_F(MissionWatchTest, CountsOnlyFromTheFirstReplyOn) {
    StartModule();
    OpenSimConnect();
    OpenCombatLink();
    // No reply yet: far more than 200 ticks do not count.
    for (int i = 0; i < 1000; ++i) EXPECT_FALSE(MissionWaitExpired());
    EXPECT_EQ(MissionWatch.waitTicks, 0);

    // The module answers; the mission variable is 0.
    Pump();
    ASSERT_EQ(Reply.pollReplies, 1);
    // The wait must expire on the 200th call exactly. Going on to 400 shows that it reports once
    // and does not fire again after another 200 ticks.
    int expired = 0;
    for (int i = 1; i <= 400; ++i) {
        if (MissionWaitExpired()) {
            ++expired;
            EXPECT_EQ(i, 200);
        }
    }
    EXPECT_EQ(expired, 1);
}

// 99 is the lowest value that counts as a running mission, so this tests the boundary itself; the
// counter must stay at 0, not merely below the limit.
TEST_F(MissionWatchTest, AMissionOf99OrMoreNeverEndsTheProgram) {
    sim::SetLVar("SKYHOLLOW_MISSION", 99);
    StartModule();
    OpenSimConnect();
    OpenCombatLink();
    Pump();
    for (int i = 0; i < 1000; ++i) EXPECT_FALSE(MissionWaitExpired());
    EXPECT_EQ(MissionWatch.waitTicks, 0);
}

} // namespace
