// Scenario flights on the virtual clock: the demo flight from gate to gate
// with what the engine would read at each phase, the same lines from the
// program run after run, and the scenario's own events recorded in order.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <string>
#include <vector>

#include "platform/panel/loader.h"
#include "platform/sim/host.h"
#include "platform/sim/world.h"
#include "platform/win/clock.h"
#include "platform/win/dialog.h"
#include "platform/win/uiscript.h"
#include "simhost/deviceinput.h"
#include "simhost/runner.h"
#include "simhost/scenario.h"
#include "simhost_util.h"

namespace {

using namespace simhosttest;

constexpr int kFrameMs = 55;   // simhost's default frame

const std::string kDemoScenario = std::string(SKH_SOURCE_DIR) + "/demo/KSEA_KPDX.scn";

double A(const char* name, const char* unit) { return sim::GetVar('A', name, 0, unit); }

// What the engine samples every frame must tell one consistent story.
struct FrameChecks {
    int frames = 0;
    int faults = 0;
    std::string firstFault;
    double lastFuel = -1;
    bool wasOnGround = true;
    int touchdowns = 0;

    void Fault(const std::string& what, double simSec) {
        if (faults++ == 0) firstFault = what + " at " + simhost::ClockText(simSec);
    }
    void Check(double simSec) {
        ++frames;
        const double agl = A("PLANE ALT ABOVE GROUND", "feet");
        const bool onGround = A("SIM ON GROUND", "bool") != 0;
        const double vs = A("VERTICAL SPEED", "feet per minute");
        const double ias = A("AIRSPEED INDICATED", "knots");
        const double fuel = A("FUEL TOTAL QUANTITY", "gallons");
        if (agl < -0.5) Fault("below the ground", simSec);
        if (onGround && agl > 1) Fault("on the ground in the air", simSec);
        if (std::fabs(vs) > 3500) Fault("vertical speed " + std::to_string(vs), simSec);
        if (ias > 350) Fault("airspeed " + std::to_string(ias), simSec);
        if (onGround && ias > 180) Fault("ground speed for take-off exceeded", simSec);
        if (lastFuel > 0 && fuel > lastFuel + 1e-9) Fault("fuel rose", simSec);
        if (fuel > 0) lastFuel = fuel;
        if (onGround && !wasOnGround) {
            ++touchdowns;
            if (A("GEAR HANDLE POSITION", "bool") != 1) Fault("touched down gear up", simSec);
            if (A("FLAPS HANDLE INDEX", "number") < 1) Fault("touched down flaps up", simSec);
        }
        wasOnGround = onGround;
    }
};

// Flies a scenario the way simhost's main loop does, in this process.
struct InProcessRun {
    simhost::Runner run;
    FrameChecks checks;
    int result = 1;
    int64_t startUtcMs = 0;

    explicit InProcessRun(const std::string& file) {
        simhost::Scenario sc;
        simhost::ScenarioError err;
        EXPECT_TRUE(simhost::LoadScenario(file, &sc, &err) && simhost::ValidateScenario(sc, &err)) << err.Text();
        if (sc.hasZone) win::SetTimeZoneMinutes(sc.zoneMinutes);
        sim::ResetWorld();
        sim::HostOptions ho;
        ho.listen = false;
        ho.startUtcMs = sc.hasStart ? sc.startUtcMs : 1717426800000LL;
        startUtcMs = ho.startUtcMs;
        EXPECT_TRUE(sim::StartHost(ho));
        run.out = nullptr;
        simhost::BeginRun(&run, sc, simhost::ModelParams{});
        while (result == 1) {
            result = simhost::RunFrame(&run, kFrameMs / 1000.0);
            sim::HostFrame(kFrameMs);
            panel::PanelFrame();
            checks.Check(run.simSec);
        }
    }
    ~InProcessRun() {
        simhost::EndRun(&run);
        sim::StopHost();
    }
};

double DistanceM(const PhaseLine& p, double lat, double lon) { return sim::DistanceM(p.lat, p.lon, lat, lon); }

double ExtraNumber(const PhaseLine& p, const std::string& key) {
    size_t at = p.extra.find(key + " ");
    return at == std::string::npos ? NAN : std::atof(p.extra.c_str() + at + key.size() + 1);
}

TEST(DemoFlight, FliesGateToGateWithPlausibleVariables) {
    InProcessRun f(kDemoScenario);
    ASSERT_EQ(f.result, 0) << f.run.error.Text();
    EXPECT_EQ(f.checks.faults, 0) << f.checks.firstFault;
    EXPECT_EQ(f.checks.touchdowns, 1);

    std::string all;
    for (const std::string& l : f.run.lines) all += l + "\n";
    std::vector<PhaseLine> p = PhaseLines(all);
    const std::vector<std::string> order = {"place", "pushback", "engines-on", "taxi", "takeoff", "climb",
                                            "cruise", "descend", "touchdown", "land", "taxi", "park",
                                            "engines-off", "end"};
    ASSERT_EQ(p.size(), order.size()) << all;
    for (size_t i = 0; i < p.size(); ++i) {
        EXPECT_EQ(p[i].phase, order[i]) << p[i].text;
        if (i > 0) {
            EXPECT_GE(p[i].sec, p[i - 1].sec) << p[i].text;
        }
    }
    auto on = [](const PhaseLine& l) { return l.agl == 0; };

    // KSEA GATE A 10, then off-block after the half hour of boarding.
    EXPECT_LT(DistanceM(p[0], 47.4436, -122.3016), 5) << p[0].text;
    EXPECT_EQ(p[0].extra, "KSEA GATE A 10");
    EXPECT_GE(p[1].sec, 30 * 60);
    EXPECT_TRUE(on(p[1]) && p[1].gs == 0 && p[1].extra == "brake set") << p[1].text;
    EXPECT_GT(ExtraNumber(p[2], "n1"), 15) << p[2].text;
    // Hold short of 16L, stopped.
    EXPECT_LT(DistanceM(p[3], 47.4645, -122.3070), 30) << p[3].text;
    EXPECT_EQ(p[3].gs, 0);
    // Take-off off 16L: done 1000 ft above the ground, climbing south.
    EXPECT_NEAR(p[4].agl, 1000, 100) << p[4].text;
    EXPECT_GT(p[4].ias, 145);
    EXPECT_GT(p[4].vs, 500);
    EXPECT_NEAR(p[4].hdg, 180, 10);
    EXPECT_EQ(p[4].extra, "runway 16L");
    // FL170, level, then down to 3000 ft at the end of the route.
    EXPECT_NEAR(p[5].alt, 17000, 150) << p[5].text;
    EXPECT_NEAR(p[6].alt, 17000, 50) << p[6].text;
    EXPECT_LT(std::fabs(p[6].vs), 100);
    EXPECT_NEAR(p[7].alt, 3000, 500) << p[7].text;
    EXPECT_LE(p[7].vs, 0);
    // A firm but normal touchdown in the first part of 28L, on its heading.
    EXPECT_TRUE(on(p[8])) << p[8].text;
    EXPECT_LT(p[8].vs, -50);
    EXPECT_GT(p[8].vs, -400);
    EXPECT_NEAR(p[8].hdg, 295, 3);
    EXPECT_LT(DistanceM(p[8], 45.5860, -122.5650), 1852) << p[8].text;
    EXPECT_NEAR(p[8].ias, 140, 15);
    EXPECT_LE(p[9].ias, 20) << p[9].text;
    EXPECT_EQ(p[9].extra, "runway 28L");
    // KPDX GATE C 5: parked on its heading, brake set, engines spun down.
    EXPECT_LT(DistanceM(p[11], 45.5905, -122.5930), 10) << p[11].text;
    EXPECT_NEAR(p[11].hdg, 180, 1);
    EXPECT_EQ(p[11].extra, "brake set");
    EXPECT_EQ(ExtraNumber(p[12], "n1"), 0) << p[12].text;
    // Fuel only goes down, by a short hop's worth.
    EXPECT_EQ(p[1].fuel, 2400);
    for (size_t i = 2; i < p.size(); ++i) EXPECT_LE(p[i].fuel, p[i - 1].fuel) << p[i].text;
    EXPECT_GT(p.back().fuel, 1800);
    EXPECT_LT(p.back().fuel, 2350);

    // The world the engine reads at the end, on the clock the scenario ran.
    EXPECT_EQ(A("SIM ON GROUND", "bool"), 1);
    EXPECT_EQ(A("BRAKE PARKING POSITION", "bool"), 1);
    EXPECT_EQ(sim::GetVar('A', "GENERAL ENG COMBUSTION", 1, "bool"), 0);
    EXPECT_LT(sim::DistanceM(A("PLANE LATITUDE", "degrees"), A("PLANE LONGITUDE", "degrees"), 45.5905, -122.5930),
              10);
    EXPECT_NEAR(static_cast<double>(win::NowUtcMs() - f.startUtcMs) / 1000.0, p.back().sec, 1.0);
    // 08:51 local at the gate after the deplaning wait (PDT).
    EXPECT_NEAR(sim::GetVar('E', "LOCAL TIME", 0, "hours"), 8.85, 0.02);
}

// The program prints the very lines an in-process run gives: the flight
// does not depend on the machine's speed or on the run. The demo flight
// with its stays at the gates cut short serves.
TEST(DemoFlight, ProgramPrintsTheSameLinesAsAnInProcessRun) {
    fs::path dir = ScratchDir("");
    std::string shortFlight = ReadFile(kDemoScenario);
    for (const auto& [from, to] : {std::pair<std::string, std::string>{"\nwait 30m\n", "\nwait 3m\n"},
                                   std::pair<std::string, std::string>{"\nwait 18m\n", "\nwait 1m\n"}}) {
        const size_t at = shortFlight.find(from);
        ASSERT_NE(at, std::string::npos) << "the demo scenario has no '" << from.substr(1, from.size() - 2)
                                         << "': mend the test's cut";
        shortFlight.replace(at, from.size(), to);
    }
    const fs::path scenario = dir / "short.scn";
    WriteFile(scenario, shortFlight);
    // A root with an empty module list: the flight alone, and nothing
    // written into the source tree.
    WriteEmptyModuleList(dir);
    RunResult r = RunProgram({SIMHOST_EXE, "--root", dir.string(), "--scenario", scenario.string()},
                             {{"SKH_SIM_SOCKET", (dir / "sim.sock").string()}, {"SKH_MODULE_PATH", ""}}, dir);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    InProcessRun f(scenario.string());
    std::string expected;
    for (const std::string& l : f.run.lines) expected += l + "\n";
    EXPECT_EQ(r.out, expected);
    fs::remove_all(dir);
}

TEST(ScenarioRun, EventsAndInputsAreRecordedInOrderAtTheirTimes) {
    fs::path dir = ScratchDir("");
    WriteFile(dir / "events.scn",
              "start 2024-06-03 14:20:00\n"
              "place KSEA 47.4436N 122.3016W 270 elev 433\n"
              "event PARKING_BRAKES\n"
              "+10s key EXEC\n"
              "+5s type KSEA\n"
              "answer yes\n"
              "00:00:30 event FlightLoaded\n"
              "pause\n"
              "+2s unpause\n"
              "end\n");
    InProcessRun f((dir / "events.scn").string());
    ASSERT_EQ(f.result, 0) << f.run.error.Text();
    struct Want {
        const char* kind;
        const char* name;
        double atSec;
    } want[] = {{"key", "PARKING_BRAKES", 0}, {"devicekey", "EXEC", 10}, {"typetext", "KSEA", 15},
                {"answer", "yes", 15},         {"event", "FlightLoaded", 30}, {"event", "Paused", 30},
                {"event", "Unpaused", 32}};
    std::vector<const sim::Record*> got;
    for (const sim::Record& r : sim::Records())
        for (const Want& w : want)
            if (r.kind == w.kind && r.name == w.name) got.push_back(&r);
    ASSERT_EQ(got.size(), std::size(want));
    for (size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(want[i].name);
        EXPECT_EQ(got[i]->kind, want[i].kind);
        EXPECT_EQ(got[i]->name, want[i].name);
        // Each takes effect in the frame its time comes.
        double at = static_cast<double>(got[i]->simTimeMs - f.startUtcMs) / 1000.0;
        EXPECT_GE(at, want[i].atSec - 1e-6);
        EXPECT_LE(at, want[i].atSec + 2.0 * kFrameMs / 1000.0);
    }
    // The key event took effect: the brake set at the spot was released.
    EXPECT_EQ(A("BRAKE PARKING POSITION", "bool"), 0);
    // The device steps are in the device program's area, in order.
    const sim::ClientDataArea* area = sim::FindClientDataArea(devinput::kAreaName);
    ASSERT_NE(area, nullptr);
    uint32_t seen = 0, lost = 0;
    const auto steps = devinput::Take(area->bytes.data(), static_cast<uint32_t>(area->bytes.size()), &seen, &lost);
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[0].kind, devinput::kKey);
    EXPECT_EQ(steps[0].text, "EXEC");
    EXPECT_EQ(steps[1].kind, devinput::kType);
    EXPECT_EQ(steps[1].text, "KSEA");
    fs::remove_all(dir);
}

// A module's modeless dialog, as the module would open it over the
// simulator's window.
std::string g_uiTyped;
win::INT_PTR UiStepProc(win::HWND d, win::UINT m, win::WPARAM wp, win::LPARAM) {
    if (m == win::WM_INITDIALOG) {
        for (const char* b : {"KSEA", "KPDX"})
            win::SendDlgItemMessage(d, 1020, win::CB_ADDSTRING, 0, win::LPARAM(reinterpret_cast<intptr_t>(b)));
        return 1;
    }
    if (m == win::WM_COMMAND && win::LOWORD(unsigned(wp)) == win::IDOK) {
        char buf[64];
        win::GetDlgItemText(d, 1001, buf, sizeof buf);
        g_uiTyped = buf + std::string(" ") +
                    std::to_string(win::SendDlgItemMessage(d, 1020, win::CB_GETCURSEL, 0, 0));
        win::DestroyWindow(d);
        return 1;
    }
    return 0;
}

TEST(ScenarioRun, UiStepsDriveTheModulesDialogs) {
    fs::path dir = ScratchDir("");
    win::SetResourceRoot(std::string(SKH_SOURCE_DIR) + "/tests/platform/win/resources");
    g_uiTyped.clear();
    win::HWND d = win::CreateDialogParam(win::ResourceModule("uitest"), win::MAKEINTRESOURCE(100), nullptr,
                                         UiStepProc, 0);
    ASSERT_NE(d, nullptr);
    WriteFile(dir / "ui.scn",
              "place KSEA 47.4436N 122.3016W 270 elev 433\n"
              "+2s ui dialog \"Pilot Form\"; type 1001 \"N801CC\"; select 1020 #1 # a comment\n"
              "+1s ui ok\n"
              "+1s end\n");
    win::ResetUiScript();
    {
        InProcessRun f((dir / "ui.scn").string());
        EXPECT_EQ(f.result, 0) << f.run.error.Text();
    }
    EXPECT_EQ(g_uiTyped, "N801CC 1");
    EXPECT_FALSE(win::IsWindow(d));

    win::ResetUiScript();
    win::HWND again = win::CreateDialogParam(win::ResourceModule("uitest"), win::MAKEINTRESOURCE(100), nullptr,
                                             UiStepProc, 0);
    ASSERT_NE(again, nullptr);
    WriteFile(dir / "bad.scn",
              "place KSEA 47.4436N 122.3016W 270 elev 433\n"
              "ui click 4242\n"
              "+1s end\n");
    {
        InProcessRun f((dir / "bad.scn").string());
        EXPECT_EQ(f.result, -1);
        EXPECT_EQ(f.run.error.Text(), (dir / "bad.scn").string() +
                                          ":2: ui: no control 4242 in dialog 'Pilot Form' (100)");
    }
    win::ResetUiScript();
    win::ResetWindows();
    win::SetResourceRoot("");
    fs::remove_all(dir);
}

TEST(DeviceInput, TheRingHandsOnEveryStepOnceAndCountsTheLost) {
    std::vector<uint8_t> area(devinput::kAreaSize, 0);
    devinput::Put(area.data(), devinput::kKey, "ON");
    devinput::Put(area.data(), devinput::kType, std::string(200, 'x'));  // cut to the slot
    // The layout: the count, then slot 1 at byte 132.
    EXPECT_EQ(area[0], 2);
    EXPECT_EQ(area[4], 1);
    EXPECT_EQ(area[8], devinput::kKey);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&area[12])), "ON");
    EXPECT_EQ(area[132], 2);
    EXPECT_EQ(area[136], devinput::kType);
    uint32_t seen = 0, lost = 0;
    auto got = devinput::Take(area.data(), devinput::kAreaSize, &seen, &lost);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[1].text, std::string(devinput::kTextMax, 'x'));
    EXPECT_EQ(seen, 2u);
    EXPECT_TRUE(devinput::Take(area.data(), devinput::kAreaSize, &seen, &lost).empty());

    // A reader 20 steps behind gets the last 16 and hears of the other 4.
    for (int i = 0; i < 20; ++i) devinput::Put(area.data(), devinput::kKey, "K" + std::to_string(i));
    got = devinput::Take(area.data(), devinput::kAreaSize, &seen, &lost);
    ASSERT_EQ(got.size(), 16u);
    EXPECT_EQ(lost, 4u);
    EXPECT_EQ(got.front().text, "K4");
    EXPECT_EQ(got.back().seq, 22u);
    // The last possible step ends the reading (the count must not wrap).
    std::vector<uint8_t> full(devinput::kAreaSize, 0);
    win::PutU32(full.data(), 0xFFFFFFFFu);
    seen = 0xFFFFFFF0u;
    EXPECT_TRUE(devinput::Take(full.data(), devinput::kAreaSize, &seen, &lost).empty());  // slots hold other steps
    EXPECT_EQ(seen, 0xFFFFFFFFu);
    // A short record is read as nothing.
    seen = 0;
    EXPECT_TRUE(devinput::Take(area.data(), devinput::kAreaSize - 1, &seen, &lost).empty());

    for (const char* label : {"ON", "exec", "L1", "R6", "a", "Z", "0", ".", "/", "SP", "+/-", "CLR"})
        EXPECT_TRUE(devinput::IsKeyLabel(label)) << label;
    for (const char* label : {"", "L7", "ENTER", " ", "-", "AB"}) EXPECT_FALSE(devinput::IsKeyLabel(label)) << label;
}

} // namespace

namespace {

// Traffic placed by the scenario is there for the clients' scans and goes
// when the scenario removes it; objects given waypoints move along them.
TEST(ScenarioRun, EnginesThatRunOutOfFuelEndTheRunSayingSo) {
    fs::path dir = ScratchDir("");
    WriteFile(dir / "dry.scn",
              "place KSEA 47.4436N 122.3016W 270 elev 433\n"
              "set (A:FUEL TOTAL QUANTITY,gallons) 1\n"
              "engines on\n"
              "wait 2h\n"
              "end\n");
    InProcessRun f((dir / "dry.scn").string());
    EXPECT_EQ(f.result, -1);
    EXPECT_NE(f.run.error.Text().find("the engines stopped: the tanks are empty"), std::string::npos)
        << f.run.error.Text();
    EXPECT_LT(f.run.simSec, 3600.0) << "said when it happened, not at the end of the wait";
    fs::remove_all(dir);
}

TEST(ScenarioRun, TrafficStepsAddAndRemoveAIObjects) {
    fs::path dir = ScratchDir("");
    WriteFile(dir / "traffic.scn",
              "place KSEA 47.4436N 122.3016W 270 elev 433\n"
              "traffic \"Airliner Blue\" 47.4440N 122.3020W 90\n"
              "traffic \"Airliner Blue\" 47.4450N 122.3020W 90\n"
              "object \"Fuel Truck\" 47.4438N 122.3018W 180\n"
              "traffic \"Overflight\" 47.5N 122.3W 0 alt FL100\n"
              "+10s remove \"Airliner Blue\"\n"
              "end\n");
    InProcessRun f((dir / "traffic.scn").string());
    ASSERT_EQ(f.result, 0) << f.run.error.Text();
    int created = 0, removed = 0;
    for (const sim::Record& r : sim::Records()) {
        if (r.kind == "aicreate") ++created;
        if (r.kind == "airemove") ++removed;
    }
    EXPECT_EQ(created, 4);
    EXPECT_EQ(removed, 2);
    std::vector<std::string> left;
    for (uint32_t id : sim::AllObjects()) {
        const sim::ObjectInfo* o = sim::FindObject(id);
        if (id == sim::kUserObjectId || !o) continue;
        left.push_back(o->title);
        if (o->title == "Overflight") {
            EXPECT_EQ(sim::GetObjectVar(id, "PLANE ALTITUDE", 0, "feet"), 10000);
            EXPECT_EQ(sim::GetObjectVar(id, "SIM ON GROUND", 0, "bool"), 0);
        }
        if (o->title == "Fuel Truck") {
            EXPECT_EQ(o->kind, sim::ObjectKind::Ground);
        }
    }
    EXPECT_EQ(left, (std::vector<std::string>{"Fuel Truck", "Overflight"}));
    fs::remove_all(dir);
}

// An armed vehicle or aircraft has its engine burning and its battery on;
// an unarmed one neither.
TEST(ScenarioRun, ArmedObjectsStandReadyToFire) {
    fs::path dir = ScratchDir("");
    WriteFile(dir / "armed.scn",
              "place KSEA 47.4436N 122.3016W 270 elev 433\n"
              "object \"ZSU-23-4 Shilka\" 47.4438N 122.3018W 180 armed\n"
              "object \"Fuel Truck\" 47.4439N 122.3018W 180\n"
              "traffic \"Fighter\" 47.5N 122.3W 0 alt 3000 armed\n"
              "+1s end\n");
    InProcessRun f((dir / "armed.scn").string());
    ASSERT_EQ(f.result, 0) << f.run.error.Text();
    int checked = 0;
    for (uint32_t id : sim::AllObjects()) {
        const sim::ObjectInfo* o = sim::FindObject(id);
        if (id == sim::kUserObjectId || !o) continue;
        const double want = o->title == "Fuel Truck" ? 0 : 1;
        EXPECT_EQ(sim::GetObjectVar(id, "GENERAL ENG COMBUSTION", 1, "bool"), want) << o->title;
        EXPECT_EQ(sim::GetObjectVar(id, "ELECTRICAL MASTER BATTERY", 0, "bool"), want) << o->title;
        ++checked;
    }
    EXPECT_EQ(checked, 3);
    fs::remove_all(dir);
}

} // namespace
