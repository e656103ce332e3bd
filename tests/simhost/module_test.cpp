// Modules in the host: the echo module loaded from a module list shares the
// host's world with a client program over the socket, and its panel writes
// are recorded under its name. The host outlives clients that misbehave.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/panel/loader.h"
#include "platform/sim/host.h"
#include "platform/sim/simconnect.h"
#include "platform/sim/world.h"
#include "platform/win/clock.h"
#include "simhost_util.h"

namespace {

using namespace simhosttest;

const char* const kShortFlight =
    "place KSEA 47.4436N 122.3016W 270 elev 433 parking GATE A 10\n"
    "wait 60\n"
    "end\n";

std::string ModuleList(const std::string& path) {
    return "<?xml version=\"1.0\" encoding=\"Windows-1252\"?>\n"
           "<SimBase.Document Type=\"Launch\" version=\"1,0\">\n"
           "  <Launch.Addon>\n"
           "    <Name>Echo</Name>\n"
           "    <Disabled>False</Disabled>\n"
           "    <Path>" + path + "</Path>\n"
           "  </Launch.Addon>\n"
           "</SimBase.Document>\n";
}

// simhost loads the module from the list, starts the client program, and
// the two exchange client data both ways; the client then reads the
// module's calculator-code writes through its data definition and leaves
// without closing, and the flight still runs to its end.
TEST(ModuleInHost, ClientProgramAndLoadedModuleTalkThroughTheHost) {
    const fs::path moduleFile = ECHO_MODULE_FILE;
    struct {
        const char* how;
        bool rootList;            // the root's dll.xml, else --modules
        bool besideList;          // the .so beside the listed path, else SKH_MODULE_PATH
    } cases[] = {{"root dll.xml, module beside its path", true, true},
                 {"--modules list, module on SKH_MODULE_PATH", false, false}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.how);
        fs::path dir = ScratchDir(c.rootList ? "-a" : "-b");
        fs::path root = dir / "root";
        WriteFile(root / "flight.scn", kShortFlight);
        std::vector<std::string> argv = {SIMHOST_EXE, "--root", root.string(), "--scenario",
                                         (root / "flight.scn").string()};
        std::vector<std::pair<std::string, std::string>> env = {{"SKH_SIM_SOCKET", (dir / "sim.sock").string()}};
        if (c.besideList) {
            fs::create_directories(root / "Echo");
            fs::copy_file(moduleFile, root / "Echo" / "Echo.so");
        } else {
            env.push_back({"SKH_MODULE_PATH", "/nonexistent:" + moduleFile.parent_path().string()});
        }
        const std::string listed = c.besideList ? "Echo\\Echo.dll" : "Modules\\EchoModule.dll";
        if (c.rootList) {
            WriteFile(root / "dll.xml", ModuleList(listed));
        } else {
            WriteFile(dir / "appdata" / "dll.xml", ModuleList(listed));
            argv.insert(argv.end(), {"--modules", (dir / "appdata" / "dll.xml").string()});
        }
        argv.insert(argv.end(), {"--launch", ECHO_CLIENT_EXE, "echo"});

        RunResult r = RunProgram(argv, env, dir);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_NE(r.err.find("simhost: 1 module(s) loaded"), std::string::npos) << r.err;
        EXPECT_NE(r.out.find("ECHOCLIENT OK"), std::string::npos) << r.out;
        std::vector<PhaseLine> lines = PhaseLines(r.out);
        ASSERT_FALSE(lines.empty()) << r.out;
        EXPECT_EQ(lines.back().phase, "end");
        EXPECT_EQ(lines.back().sec, 60);
        fs::remove_all(dir);
    }
}

// At the end the host sends the program SIGTERM and keeps reading it: a
// program with more to send than a socket holds still gets to its end.
TEST(ModuleInHost, TheHostReadsAStoppingProgramToItsEnd) {
    fs::path dir = ScratchDir("-lastwords");
    fs::path root = dir / "root";
    WriteFile(root / "a.scn", "wait 2s\n");
    WriteEmptyModuleList(root);
    RunResult r = RunProgram({SIMHOST_EXE, "--root", root.string(), "--scenario", (root / "a.scn").string(),
                              "--launch", ECHO_CLIENT_EXE, "lastwords"},
                             {{"SKH_SIM_SOCKET", (dir / "sim.sock").string()}, {"SKH_SIM_LOCKSTEP", ""}}, dir);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.err.find("exited with 0"), std::string::npos) << r.err;
    EXPECT_NE(r.out.find("ECHOCLIENT OK"), std::string::npos) << r.out;
    fs::remove_all(dir);
}

TEST(ModuleInHost, ClientWithoutAHostFailsToOpenCleanly) {
    fs::path dir = ScratchDir("");
    RunResult r = RunProgram({ECHO_CLIENT_EXE, "nohost"}, {{"SKH_SIM_SOCKET", (dir / "none.sock").string()}}, dir);
    EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
    fs::remove_all(dir);
}

// FS2004 has no SimConnect: a program beside an FS2004 flight cannot open
// it either (the same program opens it beside an FSX flight).
TEST(ModuleInHost, AClientBesideAnFs2004FlightFindsNoSimConnect) {
    for (const auto& [head, refused] : {std::pair{"simulator fs2004\n", true}, std::pair{"", false}}) {
        SCOPED_TRACE(refused ? "fs2004" : "fsx");
        fs::path dir = ScratchDir(refused ? "-fs9" : "-fsx");
        fs::path root = dir / "root";
        WriteFile(root / "a.scn", std::string(head) + "wait 2s\n");
        WriteEmptyModuleList(root);
        RunResult r = RunProgram({SIMHOST_EXE, "--root", root.string(), "--scenario", (root / "a.scn").string(),
                                  "--launch", ECHO_CLIENT_EXE, "nohost"},
                                 {{"SKH_SIM_SOCKET", (dir / "sim.sock").string()}, {"SKH_SIM_LOCKSTEP", ""}}, dir);
        EXPECT_EQ(r.out.find("ECHOCLIENT OK") != std::string::npos, refused) << r.out << r.err;
        fs::remove_all(dir);
    }
}

// The module loaded into this process: its writes come from the panel
// services under its name, in the order they were asked for, and a client
// that goes away leaves the module working.
class EchoInProcess : public ::testing::Test {
protected:
    void SetUp() override {
        win::UseVirtualClock(1717426800000LL);
        sim::ResetWorld();
        sim::HostOptions o;
        o.listen = false;
        ASSERT_TRUE(sim::StartHost(o));
        ASSERT_EQ(panel::LoadModule(ECHO_MODULE_FILE, "Echo"), 1);
        ASSERT_EQ(sim::Open(&h_, "TESTER"), sim::kOk);
        sim::MapClientDataNameToID(h_, "SKH.ECHO.IN", 1);
        sim::MapClientDataNameToID(h_, "SKH.ECHO.OUT", 2);
        sim::AddToClientDataDefinition(h_, 3, 0, 64);
        sim::RequestClientData(h_, 2, 4, 3, sim::ClientDataPeriod::OnSet);
    }
    void TearDown() override {
        sim::Close(h_);
        panel::UnloadAddons();
        sim::StopHost();
        sim::ResetWorld();
    }
    // Sends a text to the module and returns its answer after one frame.
    std::string Ask(const char* text) {
        char buf[64] = {};
        std::snprintf(buf, sizeof buf, "%s", text);
        sim::SetClientData(h_, 1, 3, 0, 0, sizeof buf, buf);
        sim::HostFrame(55);
        panel::PanelFrame();
        std::string answer;
        sim::CallDispatch(
            h_,
            [](const sim::Recv* m, uint32_t, void* ctx) {
                if (m->kind != sim::RecvKind::ClientData) return;
                auto* d = reinterpret_cast<const sim::RecvClientData*>(m);
                char t[65] = {};
                std::memcpy(t, d->data, 64);
                *static_cast<std::string*>(ctx) = t;
            },
            &answer);
        return answer;
    }
    sim::Handle h_ = nullptr;
};

TEST_F(EchoInProcess, PanelWritesAreRecordedUnderTheModuleInOrder) {
    EXPECT_EQ(Ask("ping"), "echo:ping");
    const double brake = sim::GetVar('A', "BRAKE PARKING POSITION", 0, "bool");
    sim::ClearRecords();
    EXPECT_EQ(Ask("calc 5 (>L:ORVOBELTS,enum)"), "ok 0");
    EXPECT_EQ(Ask("calc (>K:PARKING_BRAKES)"), "ok 0");
    EXPECT_EQ(Ask("calc (L:ORVOBELTS,enum) 2 *"), "ok 10");

    std::vector<std::string> seen;
    for (const sim::Record& r : sim::Records())
        if (r.kind == "clientdata" || r.kind == "lvar" || r.kind == "key") seen.push_back(r.client + " " + r.kind + " " + r.name);
    const std::vector<std::string> want = {
        "TESTER clientdata SKH.ECHO.IN", "Echo lvar ORVOBELTS",    "ECHOMODULE clientdata SKH.ECHO.OUT",
        "TESTER clientdata SKH.ECHO.IN", "Echo key PARKING_BRAKES", "ECHOMODULE clientdata SKH.ECHO.OUT",
        "TESTER clientdata SKH.ECHO.IN", "ECHOMODULE clientdata SKH.ECHO.OUT"};
    EXPECT_EQ(seen, want);
    EXPECT_EQ(sim::GetLVar("ORVOBELTS"), 5);
    EXPECT_EQ(sim::GetVar('A', "BRAKE PARKING POSITION", 0, "bool"), 1 - brake);
}

TEST_F(EchoInProcess, ModuleCarriesOnWhenAClientGoes) {
    sim::Close(h_);
    h_ = nullptr;
    sim::HostFrame(55);
    panel::PanelFrame();
    ASSERT_EQ(sim::Open(&h_, "TESTER2"), sim::kOk);
    sim::MapClientDataNameToID(h_, "SKH.ECHO.IN", 1);
    sim::MapClientDataNameToID(h_, "SKH.ECHO.OUT", 2);
    sim::AddToClientDataDefinition(h_, 3, 0, 64);
    sim::RequestClientData(h_, 2, 4, 3, sim::ClientDataPeriod::OnSet);
    EXPECT_EQ(Ask("again"), "echo:again");
}

} // namespace
