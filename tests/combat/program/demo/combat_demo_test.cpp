// The combat demo: the device accepts a mission that needs combat, the
// engine starts korivx from the product's bin folder, the vehicles fire at
// the aircraft and the status list shows "Firing"; the aborted mission ends
// the program and KORIV_UP goes back to 0 (the scenario waits for it).
// The second run: the program beside the simulator alone, the flight
// ending in a crash, which it writes to its pilot log.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// A copy of the demo with the combat files over it and the program installed.
void CopyCombatDemo(const fs::path& work, const fs::path& run) {
    fs::remove_all(work);
    fs::create_directories(work);
    const fs::path source = fs::path(SKH_SOURCE_DIR) / "demo";
    fs::copy(source, run, fs::copy_options::recursive);
    fs::copy(source / "combat" / "Skyhollow", run / "Skyhollow",
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    fs::copy(source / "combat" / "root", run, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    fs::copy_file(SKH_KORIVX, run / "Skyhollow" / "bin" / "KORIVX.exe");
}

TEST(CombatDemo, AVehicleFiresAtTheAircraftAndTheListShowsIt) {
    const fs::path work = fs::temp_directory_path() / ("combat_demo_" + std::to_string(::getpid()));
    const fs::path run = work / "run", frames = work / "frames";
    CopyCombatDemo(work, run);
    const std::string command =
        "cd '" + run.string() + "' && SKH_SIM_LOCKSTEP=1 SKH_SIM_SOCKET='" + (work / "sim.sock").string() +
        "' SKH_PROCESS_ROOT='" + run.string() + "' SKH_KORIVX_FRAMES='" + frames.string() + "' timeout 80 '" +
        SKH_SIMHOST + "' --root '" + run.string() + "' --scenario combat/combat.scn --modules combat/combat.dll.xml " +
        "--launch '" + SKH_VEXU + "' --root '" + run.string() + "' --answers yes > '" + (work / "out.txt").string() +
        "' 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << ReadAll(work / "out.txt");

    std::string device;
    for (const auto& e : fs::directory_iterator(run / "Skyhollow" / "Data" / "Logs"))
        if (e.path().filename().string().rfind("VEXU_", 0) == 0) device += ReadAll(e.path());
    EXPECT_NE(device.find("KORIVX.exe Process 'C:\\Skyhollow/bin/KORIVX.exe' Started"), std::string::npos) << device;
    EXPECT_NE(device.find("MISSION: KORIVX Process Terminated"), std::string::npos) << device;
    EXPECT_NE(ReadAll(run / "Skyhollow" / "Contracts" / "Messages.txt").find("MISSION: Number 101 Type U FLT"),
              std::string::npos);

    std::string log;
    for (const auto& e : fs::directory_iterator(run / "Skyhollow" / "KORIV" / "Logs")) log += ReadAll(e.path());
    EXPECT_NE(log.find("targetting the user aircraft with ZSU-23"), std::string::npos) << log;
    EXPECT_NE(log.find("ZSU23 (object "), std::string::npos);
    EXPECT_NE(log.find("shooting ZSU-23 at user (chance of hit="), std::string::npos);
    EXPECT_NE(log.find("skipped because of Skyhollow Mission 101"), std::string::npos)
        << "damage goes to the engine during a mission";

    std::string firing;
    for (const auto& e : fs::directory_iterator(frames))
        if (e.path().extension() == ".txt" && e.path().filename().string().find("status-firing") != std::string::npos)
            firing = ReadAll(e.path());
    EXPECT_NE(firing.find("\"Firing ZSU-23\""), std::string::npos) << firing;
    EXPECT_NE(firing.find("\"ZSU23\""), std::string::npos);
    EXPECT_NE(firing.find("\"SA13\""), std::string::npos);

    // Ended by the engine, not by itself: no goodbye in its log, no last
    // frame saved as its window closes, and no such program left.
    EXPECT_EQ(log.find("KORIVX is terminating"), std::string::npos) << log;
    bool last = false;
    for (const auto& e : fs::directory_iterator(frames))
        last = last || e.path().filename().string().find("status-last") != std::string::npos;
    EXPECT_FALSE(last);
    const fs::path exe = fs::canonical(run / "Skyhollow" / "bin" / "KORIVX.exe");
    for (const auto& p : fs::directory_iterator("/proc")) {
        std::error_code ec;
        const fs::path target = fs::read_symlink(p.path() / "exe", ec);
        EXPECT_TRUE(ec || target != exe) << "still running: " << p.path();
    }
    fs::remove_all(work);
}

TEST(CombatDemo, TheCrashRunWritesOnePilotLogRowAndTheProgramEndsCleanly) {
    const fs::path work = fs::temp_directory_path() / ("combat_crash_" + std::to_string(::getpid()));
    const fs::path run = work / "run", frames = work / "frames";
    CopyCombatDemo(work, run);
    const fs::path exe = run / "Skyhollow" / "bin" / "KORIVX.exe";
    const std::string command =
        "cd '" + run.string() + "' && SKH_SIM_LOCKSTEP=1 SKH_SIM_SOCKET='" + (work / "sim.sock").string() +
        "' SKH_PROCESS_ROOT='" + run.string() + "' SKH_KORIVX_FRAMES='" + frames.string() + "' timeout 80 '" +
        SKH_SIMHOST + "' --root '" + run.string() + "' --scenario combat/crash.scn --modules combat/crash.dll.xml " +
        "--launch '" + exe.string() + "' > '" + (work / "out.txt").string() + "' 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << ReadAll(work / "out.txt");

    const std::string pilot = ReadAll(run / "Skyhollow" / "KORIV" / "Pilot_Log.csv");
    std::istringstream lines(pilot);
    std::string header, row, extra;
    std::getline(lines, header);
    std::getline(lines, row);
    EXPECT_EQ(header.rfind("Scenario,Type,Model,ID,Year Out,", 0), 0u) << pilot;
    EXPECT_FALSE(std::getline(lines, extra)) << "one crash, one row: " << pilot;
    // Default scenario, empty texts, zero times, then the counters: a crash
    // counts as a major hit and marks the row crashed.
    std::vector<std::string> f;
    std::istringstream cells(row);
    for (std::string c; std::getline(cells, c, ',');) f.push_back(c);
    ASSERT_EQ(f.size(), 21u) << row;
    EXPECT_EQ(f[0], "Default");
    EXPECT_GE(std::stoi(f[15]), 1) << row;
    EXPECT_EQ(f[16], "1") << row;

    std::string log;
    for (const auto& e : fs::directory_iterator(run / "Skyhollow" / "KORIV" / "Logs")) log += ReadAll(e.path());
    EXPECT_NE(log.find("shooting ZSU-23 at user (chance of hit="), std::string::npos) << log;
    EXPECT_NE(log.find("Shutdown Complete"), std::string::npos) << "ended by simhost's SIGTERM, not killed";
    EXPECT_NE(ReadAll(work / "out.txt").find("exited with 0"), std::string::npos);
    fs::remove_all(work);
}

}  // namespace
