// The combat demo: korivx starts beside the flight, recognises the two
// vehicles, fires at the aircraft, shows "Firing" in its status list and
// writes its pilot log row at the crash.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TEST(CombatDemo, AVehicleFiresAtTheAircraftAndTheListShowsIt) {
    const fs::path work = fs::temp_directory_path() / ("combat_demo_" + std::to_string(::getpid()));
    const fs::path run = work / "run", frames = work / "frames";
    fs::remove_all(work);
    fs::create_directories(work);
    const fs::path source = fs::path(SKH_SOURCE_DIR) / "demo";
    fs::copy(source, run, fs::copy_options::recursive);
    fs::copy(source / "combat" / "Skyhollow", run / "Skyhollow",
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    fs::copy(source / "combat" / "root", run, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    fs::copy_file(SKH_KORIVX, run / "Skyhollow" / "bin" / "KORIVX.exe");
    const std::string command = "cd '" + run.string() + "' && SKH_SIM_LOCKSTEP=1 SKH_SIM_SOCKET='" +
                                (work / "sim.sock").string() + "' timeout 80 '" + SKH_SIMHOST + "' --root '" +
                                run.string() + "' --scenario combat/combat.scn --modules combat/combat.dll.xml " +
                                "--launch '" + (run / "Skyhollow" / "bin" / "KORIVX.exe").string() + "' --frames '" +
                                frames.string() + "' > '" + (work / "out.txt").string() + "' 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << ReadAll(work / "out.txt");
    const std::string out = ReadAll(work / "out.txt");
    EXPECT_NE(out.find("KORIVX.exe' exited with 0"), std::string::npos) << out;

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

    const std::string pilot = ReadAll(run / "Skyhollow" / "KORIV" / "Pilot_Log.csv");
    EXPECT_EQ(pilot.rfind("Scenario,Type,Model,ID,", 0), 0u) << pilot;
    EXPECT_NE(pilot.find(",1,0,0,0,0\n"), std::string::npos) << "the crash, after the hits: " << pilot;
    fs::remove_all(work);
}

}  // namespace
