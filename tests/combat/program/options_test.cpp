#include "program_env.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/win/files.h"

namespace {

using namespace kvx;

class CombatFilesTest : public ProgramEnv {};

TEST_F(CombatFilesTest, OptionsKeysAreUpperCasedAndBlanksSkipped) {
    EXPECT_EQ(ReadOptions(), -1);   // missing: the defaults stay
    EXPECT_EQ(KorivOptions.friendlyIp, 5);
    EXPECT_EQ(KorivOptions.resupply, 20);
    EXPECT_EQ(KorivOptions.killBubble, 15);
    EXPECT_EQ(KorivOptions.difficulty, 2);

    WriteFile("FSX\\Skyhollow\\KORIV\\Config\\Options.cfg",
              "; settings\r\n"
              "difficulty = 3\r\n"
              "  LogSimConnect=2 extra\n"
              "FSX@WAR=1\n"
              "UNKNOWN=9\n"
              "RESUPPLY\n"
              "FRIENDLYIP=99999999999\n"
              "x\n"
              ";INVULNERABLE=1\n");
    EXPECT_EQ(ReadOptions(), 1);
    EXPECT_EQ(KorivOptions.difficulty, 3);
    EXPECT_EQ(KorivOptions.logSimConnect, 2);
    EXPECT_EQ(KorivOptions.fsxAtWar, 1);
    EXPECT_EQ(KorivOptions.resupply, 20);
    EXPECT_EQ(KorivOptions.friendlyIp, INT32_MAX);
    EXPECT_EQ(KorivOptions.invulnerable, 0);
    const std::vector<std::string> log = ProgramLog();
    EXPECT_EQ(Count(log, "Reading Options.cfg"), 1);
    EXPECT_EQ(Count(log, "DIFFICULTY=3"), 1);
    EXPECT_EQ(Count(log, "FSX@WAR=1"), 1);
    EXPECT_EQ(Count(log, "Options loaded"), 1);
}

TEST_F(CombatFilesTest, PreferencesRoundTripAndAreFoundFromTheBinFolder) {
    Preferences.screenX = 120;
    Preferences.screenY = -4;
    ASSERT_EQ(WritePreferences(), 1);
    EXPECT_EQ(ReadFile("FSX/Skyhollow/KORIV/Config/Preferences.cfg"), "SCREENX=120\nSCREENY=-4\n");
    Preferences = {};
    // Before a simulator is chosen the program, started in Skyhollow\bin,
    // finds the file beside it.
    Chooser.simFolder[0] = '\0';
    ASSERT_EQ(ReadPreferences(), 1);
    EXPECT_EQ(Preferences.screenX, 120);
    EXPECT_EQ(Preferences.screenY, -4);
    win::SetCurrentDirectory("C:\\");
    EXPECT_EQ(ReadPreferences(), -1);
}

TEST_F(CombatFilesTest, ProgramLogDropsRepeatsButKeepsLongTexts) {
    const size_t before = ProgramLog().size();   // "Running from"
    for (const char* t : {"A", "A", "B", "A", "C", "A"}) kvx::LogMessage(t);
    EXPECT_EQ(ProgramLog().size() - before, 4u);   // A, B, C, A
    const std::string longText(300, 'x');
    EXPECT_EQ(kvx::LogMessage(longText.c_str()), 0);
    EXPECT_EQ(ProgramLog().back(), longText);
}

TEST_F(CombatFilesTest, ProgramLogKeepsItsBytesSurvivesAKillAndARemoval) {
    const std::string host = win::HostPath(kvx::ProgramLog.path);
    const auto bytes = [&] {
        std::ifstream in(host, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    };
    // The virtual clock stands at 06:13:20 UTC.
    kvx::LogMessage("first");
    kvx::LogF("shot %d", 2);
    EXPECT_EQ(bytes(), "06:13:20 Running from: C:\\FSX\\Skyhollow\\bin\n06:13:20 first\n06:13:20 shot 2\n");

    // A line logged right before the program is killed is in the file.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        kvx::LogMessage("last words");
        ::kill(::getpid(), SIGKILL);
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(ProgramLog().back(), "last words");

    // Removed under the program: the next line starts the file afresh.
    std::filesystem::remove(host);
    EXPECT_EQ(kvx::LogMessage("after removal"), 0);
    EXPECT_EQ(bytes(), "06:13:20 after removal\n");
}

TEST_F(CombatFilesTest, PilotLogMinutes) {
    struct Case {
        int yo, dayo, ho, mo, yi, dayi, hi, mi, minutes;
    };
    const Case cases[] = {
        {2024, 59, 23, 30, 2024, 60, 0, 15, 45},     // across the leap day: no day added on top
        {2023, 59, 23, 30, 2023, 60, 0, 15, 45},
        {2024, 100, 10, 0, 2024, 100, 12, 30, 150},
        {2024, 100, 12, 0, 2024, 100, 11, 0, 1380},  // negative within: a day added
        {2023, 365, 23, 0, 2024, 1, 1, 0, 120},
        {2024, 366, 23, 0, 2025, 1, 1, 0, 120},     // the leap year's last day
        {2024, 10, 0, 0, 2023, 10, 0, 0, -1},       // back a year
        {0, 0, 0, 0, 0, 0, 0, 0, 0},                // the times the program leaves unset
    };
    for (const Case& k : cases)
        EXPECT_EQ(PilotLogMinutes(k.yo, k.dayo, k.ho, k.mo, k.yi, k.dayi, k.hi, k.mi), k.minutes)
            << k.yo << " " << k.dayo << " -> " << k.yi << " " << k.dayi;
    // Far-apart years stay defined.
    EXPECT_EQ(PilotLogMinutes(INT32_MIN, 1, 0, 0, INT32_MAX, 1, 0, 0), INT32_MAX);
}

TEST_F(CombatFilesTest, FirstCrashCreatesThePilotLogWithItsHeader) {
    // As at the program's start: nothing has named the scenario yet.
    std::memset(&PilotRow, 0, sizeof PilotRow);
    EXPECT_EQ(ReadPilotLog(), -1);
    EXPECT_STREQ(PilotRow.scenario, "Default");
    PilotRow.damageMinor = 2;
    // A crash event as the simulator sends it.
    sim::RecvEvent e{};
    e.size = sizeof e;
    e.version = 1;
    e.kind = sim::RecvKind::Event;
    e.groupId = sim::kUnused;
    e.eventId = EvCrashed;
    CombatDispatch(&e, sizeof e, nullptr);
    EXPECT_EQ(SimClient.crashCount, 1);
    EXPECT_EQ(SimClient.crashed, 1);
    const std::string first = ReadFile("FSX/Skyhollow/KORIV/Pilot_Log.csv");
    EXPECT_EQ(first, std::string(PilotLogHeader) + "\nDefault,,,,0,0,0,0,0,0,0,0,0,2,0,1,1,0,0,0,0\n");
    EXPECT_EQ(PilotRow.damageMinor, 0);   // counters start again
    EXPECT_EQ(PilotRow.crashed, 0);

    CombatDispatch(&e, sizeof e, nullptr);
    const std::string second = ReadFile("FSX/Skyhollow/KORIV/Pilot_Log.csv");
    EXPECT_EQ(second, first + "Default,,,,0,0,0,0,0,0,0,0,0,0,0,1,1,0,0,0,0\n");

    // The last line's first field names the scenario.
    WriteFile("FSX\\Skyhollow\\KORIV\\Pilot_Log.csv", first + "Convoy Strike,a,b\n;Note,1\n\n");
    EXPECT_EQ(ReadPilotLog(), 1);
    EXPECT_STREQ(PilotRow.scenario, "Convoy Strike");
    EXPECT_EQ(Count(ProgramLog(), "Last Completed: Convoy Strike"), 1);
}

} // namespace
