// The mission log and the statement detail lines.
#include "mission_env.h"

#include "engine/missions/objects.h"
#include "engine/missions/statements.h"
#include "engine/state/options.h"

using missiontest::MissionEnv;

// Checks the text that statements and messages leave in the mission log, down to stamps and line
// ends. The first write replaces an old file with a header stamped 00:00:00; later lines carry the
// clock fields. A line is dropped just when it equals the one directly before it, so "first"
// returns after "second".
TEST_F(MissionEnv, MissionLogStartsFreshAndWritesARepeatOnce) {
    WriteText("C:\\FSX\\Skyhollow\\Contracts\\Messages.txt", "old mission\n");
    MissionLogInfo.ClockHours = 1;
    MissionLogInfo.ClockMinutes = 2;
    MissionLogInfo.ClockSeconds = 3;
    MissionLog("MISSION: first");
    MissionLog("MISSION: first");
    MissionLog("MISSION: second\n");
    MissionLog("MISSION: first");
    EXPECT_EQ(ReadText("C:\\FSX\\Skyhollow\\Contracts\\Messages.txt"),
              "00:00:00 ------------------------- SELECTION  ---------------------------\n"
              "01:02:03 MISSION: first\n"
              "01:02:03 MISSION: second\n"
              "01:02:03 MISSION: first\n");
}

// The arguments 4 and 2 come back as the [4-2] prefix, and a line end on the statement is cut off.
// The point statement reaches the program log but not the mission log.
TEST_F(MissionEnv, MissionDetailsEchoEachStatement) {
    Options.EnableMissionDetails = 1;
    Statement("POINT=P1,LAT=1,LONG=2");
    ASSERT_EQ(ProcessPointStmt(4, 2), 1);
    Statement("ROUTE=R1,POINTS=P1\r\n");
    ASSERT_EQ(ProcessRouteStmt(4, 2), 1);
    Statement("TIMED=MINMINUTES,5");
    ASSERT_EQ(ProcessTimedStmt(4, 2), 1);
    EXPECT_TRUE(Logged("MISSION: [4-2] ProcessPointStmt 'POINT=P1,LAT=1,LONG=2'"));
    EXPECT_TRUE(Logged("MISSION: [4-2] ProcessRouteStmt 'ROUTE=R1,POINTS=P1'"));
    EXPECT_EQ(MissionLines(), (std::vector<std::string>{"MISSION: [4-2] ProcessRouteStmt 'ROUTE=R1,POINTS=P1'",
                                                        "MISSION: [4-2] ProcessTimedStmt 'TIMED=MINMINUTES,5'"}));
    // Options is global, so the switch is put back for the tests that follow.
    Options.EnableMissionDetails = 0;
}
