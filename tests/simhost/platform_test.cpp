// The platform as modules inside simhost see it: programs started, ended
// with a code and gone from the snapshot; the object-removal module and its
// option; the keyboard fed by a scenario's keyboard steps to foreground and
// background devices.
#include <gtest/gtest.h>

#include <sstream>

#include "platform/input/keyboard.h"
#include "platform/panel/loader.h"
#include "platform/sim/world.h"
#include "platform/sim/host.h"
#include "platform/win/window.h"
#include "simhost/runner.h"
#include "simhost/scenario.h"
#include "simhost_util.h"

namespace {

using namespace simhosttest;

const char* const kKeyboardFlight =
    "place KSEA 47.4436N 122.3016W 270 elev 433\n"
    "object \"Tank\" 47.4440N 122.3010W 90\n"
    "wait 1\n"
    "keyboard down A\n"
    "wait 1\n"
    "keyboard up A\n"
    "wait 1\n"
    "keyboard down a\n"
    "wait 1\n"
    "keyboard background\n"
    "wait 1\n"
    "keyboard foreground\n"
    "wait 1\n"
    "keyboard up A\n"
    "wait 1\n"
    "keyboard type AA\n"
    "wait 1\n"
    "end\n";

std::string ProbeList() {
    return "<SimBase.Document Type=\"Launch\" version=\"1,0\">\n"
           "  <Launch.Addon><Name>Probe</Name><Disabled>False</Disabled>"
           "<Path>Probe\\Probe.dll</Path></Launch.Addon>\n"
           "</SimBase.Document>\n";
}

// The probe's lines of one kind ("fg read"), in order, without the kind.
std::vector<std::string> Probe(const std::string& out, const std::string& kind) {
    std::vector<std::string> v;
    std::istringstream in(out);
    std::string line;
    const std::string head = "PROBE " + kind + " ";
    while (std::getline(in, line))
        if (line.rfind(head, 0) == 0) v.push_back(line.substr(head.size()));
    return v;
}

RunResult FlyWithProbe(const fs::path& dir, bool objectRemoval) {
    const fs::path root = dir / "root";
    WriteFile(root / "flight.scn", kKeyboardFlight);
    WriteFile(root / "dll.xml", ProbeList());
    fs::create_directories(root / "Probe");
    fs::copy_file(PROBE_MODULE_FILE, root / "Probe" / "Probe.so");
    fs::create_directories(root / "Skyhollow" / "bin");
    fs::copy_file(SKH_ENDLESS, root / "Skyhollow" / "bin" / "KORIVX.exe");
    fs::copy_file(SKH_RECORDER, root / "Skyhollow" / "bin" / "RECORD.exe");
    std::vector<std::string> argv = {SIMHOST_EXE, "--root", root.string(), "--scenario", (root / "flight.scn").string()};
    if (!objectRemoval) argv.push_back("--no-object-removal");
    return RunProgram(argv,
                      {{"SKH_SIM_SOCKET", (dir / "sim.sock").string()},
                       {"SKH_PROCESS_ROOT", root.string()},
                       {"SKH_RECORD_FILE", (dir / "record.txt").string()},
                       {"SKH_RECORD_EXIT", "3"}},
                      dir);
}

TEST(PlatformInHost, ModuleStartsEndsAndRemovesAndItsKeyboardFollowsTheScenario) {
    const fs::path dir = ScratchDir("");
    const RunResult r = FlyWithProbe(dir, true);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.err.find("loaded ACONTAIN from"), std::string::npos) << r.err;

    EXPECT_EQ(Probe(r.out, "korivx"), std::vector<std::string>{"start 42 listed 1 code 9 listed 0"}) << r.out;
    EXPECT_EQ(Probe(r.out, "record"), std::vector<std::string>{"0 3"}) << r.out;
    const std::string record = ReadFile(dir / "record.txt");
    EXPECT_NE(record.find("arg 0 RECORD.exe\narg 1 one\n"), std::string::npos) << record;
    EXPECT_NE(record.find("env SKH_SIM_SOCKET " + (dir / "sim.sock").string() + "\n"), std::string::npos) << record;
    EXPECT_NE(record.find("env SKH_DRIVES C=" + fs::canonical(dir / "root").string() + "\n"), std::string::npos)
        << record;
    const std::vector<std::string> zap = Probe(r.out, "zap");
    ASSERT_EQ(zap.size(), 1u) << r.out;
    EXPECT_NE(zap[0].find(" gone"), std::string::npos) << zap[0];
    EXPECT_NE(zap[0], "0 gone");

    const std::vector<std::string> fg = {"ok up",   "ok down", "ok up",   "ok down", "lost",    "notacquired",
                                         "ok down", "ok up",   "ok down", "ok up",   "ok down", "ok up"};
    EXPECT_EQ(Probe(r.out, "fg read"), fg) << r.out;
    EXPECT_EQ(Probe(r.out, "fg acquire"), (std::vector<std::string>{"ok", "refused", "ok"})) << r.out;
    const std::vector<std::string> bg = {"ok up", "ok down", "ok up", "ok down", "ok up",
                                         "ok down", "ok up", "ok down", "ok up"};
    EXPECT_EQ(Probe(r.out, "bg read"), bg) << r.out;
    EXPECT_EQ(Probe(r.out, "bg acquire"), std::vector<std::string>{"ok"}) << r.out;
    fs::remove_all(dir);
}

TEST(PlatformInHost, WithoutTheObjectRemovalModuleTheLookupFindsNothing) {
    const fs::path dir = ScratchDir("");
    const RunResult r = FlyWithProbe(dir, false);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err.find("ACONTAIN"), std::string::npos) << r.err;
    EXPECT_EQ(Probe(r.out, "zap"), std::vector<std::string>{"no-module"}) << r.out;
    fs::remove_all(dir);
}

TEST(ObjectRemovalModule, ExportSevenRemovesTheAiObjectAndRecordsEveryCall) {
    sim::ResetWorld();
    sim::ClearRecords();
    EXPECT_EQ(panel::FindLoadedModule("ACONTAIN.DLL"), nullptr);
    ASSERT_EQ(panel::LoadModule(ACONTAIN_MODULE_FILE, "ACONTAIN"), 1);
    void* module = panel::FindLoadedModule("ACONTAIN.DLL");
    ASSERT_NE(module, nullptr);
    auto zap = reinterpret_cast<void (*)(uint32_t, uint32_t)>(panel::FindModuleExportByOrdinal(module, 7));
    ASSERT_NE(zap, nullptr);
    EXPECT_EQ(panel::FindModuleExportByOrdinal(module, 1), nullptr);

    sim::ObjectInfo info;
    info.kind = sim::ObjectKind::Ground;
    info.title = "Tank";
    const uint32_t id = sim::AddObject(info, 47.44, -122.30, 0, 0, 0, 90, true, 0);
    zap(id, 0);                        // another mode leaves it
    EXPECT_TRUE(sim::ObjectExists(id));
    zap(sim::kUserObjectId, 1);        // never the user aircraft
    EXPECT_TRUE(sim::ObjectExists(sim::kUserObjectId));
    zap(id, 1);
    EXPECT_FALSE(sim::ObjectExists(id));
    zap(id, 1);                        // gone already: recorded, nothing else

    std::vector<std::string> seen;
    for (const sim::Record& rec : sim::Records())
        if (rec.client == "ACONTAIN") seen.push_back(rec.kind + " " + rec.name + " " + rec.value);
    const std::string n = std::to_string(id);
    EXPECT_EQ(seen, (std::vector<std::string>{"acontain " + n + " 0", "acontain 1 1", "acontain " + n + " 1",
                                              "airemove " + n + " ", "acontain " + n + " 1"}));
    panel::UnloadAddons();
    EXPECT_EQ(panel::FindLoadedModule("ACONTAIN.DLL"), nullptr);
    sim::ResetWorld();
}

TEST(KeyboardSteps, ParseIntoTheirActionsAndRefuseWhatNoKeyDoes) {
    struct {
        const char* line;
        const char* action;
        const char* keys;
    } good[] = {{"keyboard down A", "down", "A"},
                {"keyboard up a f1 Esc 0x1e", "up", "A F1 ESC A"},
                {"keyboard down 0xF0", "down", "0xf0"},
                {"+2s keyboard type EDDF", "type", "EDDF"},
                {"keyboard TYPE kpdx 1.5/", "type", "kpdx 1.5/"},
                {"keyboard background", "background", ""},
                {"keyboard Foreground", "foreground", ""}};
    for (const auto& g : good) {
        SCOPED_TRACE(g.line);
        simhost::Scenario sc;
        simhost::ScenarioError err;
        ASSERT_TRUE(simhost::ParseScenario(g.line, "t.scn", &sc, &err)) << err.Text();
        ASSERT_FALSE(sc.steps.empty());
        const simhost::Step& s = sc.steps.back();
        EXPECT_EQ(s.kind, simhost::StepKind::Keyboard);
        EXPECT_EQ(s.text, g.action);
        EXPECT_EQ(s.text2, g.keys);
    }
    const char* bad[] = {"keyboard", "keyboard down", "keyboard down NOKEY", "keyboard type",
                         "keyboard type a!b", "keyboard press A", "keyboard background now", "keyboard up 0x100"};
    for (const char* line : bad) {
        simhost::Scenario sc;
        simhost::ScenarioError err;
        EXPECT_FALSE(simhost::ParseScenario(line, "t.scn", &sc, &err)) << line;
        EXPECT_EQ(err.line, 1) << line;
    }
    simhost::Scenario sc;
    simhost::ScenarioError err;
    EXPECT_FALSE(simhost::ParseScenario("keyboard type " + std::string(120, 'A'), "t.scn", &sc, &err));
}

std::vector<std::string> g_keyMessages;

win::LRESULT RecordKeys(win::HWND w, win::UINT m, win::WPARAM wp, win::LPARAM lp) {
    if (m == win::WM_KEYDOWN || m == win::WM_KEYUP) {
        char line[64];
        std::snprintf(line, sizeof line, "%s %02lX scan %02lX%s%s", m == win::WM_KEYDOWN ? "down" : "up", wp,
                      (static_cast<unsigned long>(lp) >> 16) & 0xFF, (lp & (1L << 24)) ? " extended" : "",
                      (lp & 0x80000000L) ? " released" : "");
        g_keyMessages.push_back(line);
    }
    if (m == win::WM_CHAR) g_keyMessages.push_back("char " + std::string(1, char(wp)));
    if (m == win::WM_ACTIVATE) g_keyMessages.push_back(wp ? "activate" : "deactivate");
    return win::DefWindowProc(w, m, wp, lp);
}

// The simulator window gets a key message for each key a step moves, a
// typed text key by key over the frames, and the front going and coming.
TEST(KeyboardSteps, ReachTheSimulatorWindowAndTheKeyboard) {
    win::ResetWindows();
    g_keyMessages.clear();
    win::WNDCLASS wc{};
    wc.lpfnWndProc = RecordKeys;
    wc.lpszClassName = "FS98MAIN";
    win::RegisterClass(&wc);
    win::HWND w = win::CreateWindow("FS98MAIN", "Simulator", win::WS_OVERLAPPEDWINDOW, 0, 0, 800, 600, nullptr,
                                    nullptr, nullptr, nullptr);
    ASSERT_NE(w, nullptr);
    win::SetForegroundWindow(w);
    g_keyMessages.clear();

    simhost::Scenario sc;
    simhost::ScenarioError err;
    ASSERT_TRUE(simhost::ParseScenario("keyboard down A F1 LEFT\nkeyboard background\nkeyboard foreground\n"
                                       "keyboard up A F1 LEFT\nkeyboard type AB\n"
                                       "keyboard down SHIFT B\nkeyboard up B SHIFT\nkeyboard down ESC\nkeyboard up ESC\nend\n",
                                       "t.scn", &sc, &err))
        << err.Text();
    sim::ResetWorld();
    sim::HostOptions ho;
    ho.listen = false;
    ASSERT_TRUE(sim::StartHost(ho));
    simhost::Runner run;
    run.out = nullptr;
    simhost::BeginRun(&run, sc, simhost::ModelParams{});
    std::vector<int> aDown;   // frames with A down on the keyboard
    int frames = 0;
    for (int result = 1; result == 1 && frames < 100; ++frames) {
        result = simhost::RunFrame(&run, 0.055);
        if (input::KeyDown(0x1E)) aDown.push_back(frames);
    }
    simhost::EndRun(&run);
    sim::StopHost();
    // The arrow is an extended key: its make code 0x4B with the flag. A key
    // that types is followed by its character, upper case with SHIFT down.
    EXPECT_EQ(g_keyMessages, (std::vector<std::string>{"down 41 scan 1E", "char a", "down 70 scan 3B",
                                                       "down 25 scan 4B extended", "deactivate",
                                                       "activate", "up 41 scan 1E released",
                                                       "up 70 scan 3B released", "up 25 scan 4B extended released",
                                                       "down 41 scan 1E", "char a",
                                                       "up 41 scan 1E released", "down 42 scan 30", "char b",
                                                       "up 42 scan 30 released", "down 10 scan 2A",
                                                       "down 42 scan 30", "char B", "up 42 scan 30 released",
                                                       "up 10 scan 2A released", "down 1B scan 01", "char \x1b",
                                                       "up 1B scan 01 released"}));
    EXPECT_FALSE(input::KeyDown(0x3B));
    EXPECT_EQ(aDown, std::vector<int>{0});   // the typed A, in the frame its step began
    EXPECT_EQ(frames, 9);                    // two keys of four frames each, then the end
    win::ResetWindows();
}

} // namespace
