// The whole demo flight in one process, Seattle to Portland gate to gate:
// the stand-in simulator flies the demo scenario and the engine runs one
// cycle (FDR, then SC) per 40 ms frame. Prints the cost of a cycle by flight
// stage (median, p99, the largest and where it was) and the engine's time
// for the whole flight; fails unless the stages ran 0 2 3 4 5 6 and the
// closed flight's record was written.
//   bench_flight [<scenario>]   (default: the demo's KSEA_KPDX.scn)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/device/display.h"
#include "engine/monitor/monitor.h"
#include "engine/simlink/vars.h"
#include "engine/state/airline.h"
#include "engine/state/airports.h"
#include "engine/state/device.h"
#include "engine/state/flightrecord.h"
#include "engine/state/folders.h"
#include "engine/state/interface.h"
#include "engine/state/monitor.h"
#include "engine/state/options.h"
#include "engine/state/profile.h"
#include "engine/state/simkind.h"
#include "engine/state/simlink.h"
#include "engine/state/timeinfo.h"
#include "engine/state/worldinputs.h"
#include "platform/panel/loader.h"
#include "platform/sim/host.h"
#include "platform/sim/world.h"
#include "platform/win/clock.h"
#include "platform/win/files.h"
#include "platform/win/paths.h"
#include "platform/win/settings.h"
#include "simhost/runner.h"
#include "simhost/scenario.h"

namespace {

// RunFrame takes seconds and HostFrame takes milliseconds, and both are given this one value, so
// scenario time and host time advance together: 40 ms is 0.04 s, or 25 cycles for each simulated
// second.
constexpr int FrameMs = 40;   // one engine cycle per frame, as the device runs it

// The aircraft at the gate is ready to unload once it stands still with the
// parking brake set and the engines off (the ground operations' answer).
int OpenUnloadItems = 1;

// What the monitor samples, copied from the world into the state block as
// the simulator link delivers it.
struct Copied {
    char kind;
    const char* name;
    int index;
    const char* unit;
    // The key for the state block slot. It has to spell the same variable and unit as the fields
    // before it, because the value is read by those fields and stored by this text.
    const char* text;
};
// Row i belongs to CopiedSlots[i]. Both loops and the slot array take their size from this table,
// so a new row needs no other change.
const Copied CopiedVars[] = {
    {'E', "LOCAL TIME", 0, "seconds", "(E:LOCAL TIME,seconds)"},
    {'E', "ZULU TIME", 0, "number", "(E:ZULU TIME,number)"},
    {'E', "ZULU YEAR", 0, "number", "(E:ZULU YEAR,number)"},
    {'E', "ZULU DAY OF YEAR", 0, "number", "(E:ZULU DAY OF YEAR,number)"},
    {'E', "ABSOLUTE TIME", 0, "seconds", "(E:ABSOLUTE TIME,seconds)"},
    {'E', "TIME OF DAY", 0, "enum", "(E:TIME OF DAY,enum)"},
    {'A', "PLANE LATITUDE", 0, "degrees", "(A:PLANE LATITUDE,degrees)"},
    {'A', "PLANE LONGITUDE", 0, "degrees", "(A:PLANE LONGITUDE,degrees)"},
    {'A', "PLANE ALT ABOVE GROUND", 0, "feet", "(A:PLANE ALT ABOVE GROUND,feet)"},
    {'A', "PLANE ALTITUDE", 0, "feet", "(A:PLANE ALTITUDE,feet)"},
    {'A', "INDICATED ALTITUDE", 0, "feet", "(A:INDICATED ALTITUDE,feet)"},
    {'A', "GROUND VELOCITY", 0, "knots", "(A:GROUND VELOCITY,knots)"},
    {'A', "AIRSPEED INDICATED", 0, "knots", "(A:AIRSPEED INDICATED,knots)"},
    {'A', "SIM ON GROUND", 0, "bool", "(A:SIM ON GROUND,bool)"},
    {'A', "VERTICAL SPEED", 0, "feet per minute", "(A:VERTICAL SPEED,feet per minute)"},
    {'A', "PLANE PITCH DEGREES", 0, "degrees", "(A:PLANE PITCH DEGREES,degrees)"},
    {'A', "PLANE BANK DEGREES", 0, "degrees", "(A:PLANE BANK DEGREES,degrees)"},
    {'A', "FUEL TOTAL QUANTITY", 0, "gallons", "(A:FUEL TOTAL QUANTITY,gallons)"},
    {'A', "G FORCE", 0, "gforce", "(A:G FORCE,gforce)"},
    {'A', "PLANE HEADING DEGREES TRUE", 0, "degrees", "(A:PLANE HEADING DEGREES TRUE,degrees)"},
};

// Where each copied value goes in the state block, found once.
int CopiedSlots[sizeof CopiedVars / sizeof CopiedVars[0]];

// Looks the names up once so that the frames can write by slot number. It has to run before the
// first CopyWorldIntoStateBlock: until then CopiedSlots is all zeros and each value would go to
// slot 0.
void ResolveCopiedVars() {
    for (size_t i = 0; i < sizeof CopiedVars / sizeof CopiedVars[0]; ++i) CopiedSlots[i] = StandInSlot(CopiedVars[i].text);
}

void CopyWorldIntoStateBlock() {
    for (size_t i = 0; i < sizeof CopiedVars / sizeof CopiedVars[0]; ++i) {
        const Copied& c = CopiedVars[i];
        bool found = false;
        const double v = sim::GetVar(c.kind, c.name, c.index, c.unit, &found);
        // A variable the world does not know leaves its slot as it was, rather than writing a zero
        // the monitor would take for a reading.
        if (found) SetStandInSlot(CopiedSlots[i], v);
    }
}

// Searches the runner's lines for one that starts with "phase ", then has an eight-character
// field, then the phase name. The name's leading space must therefore sit at 14 (6 + 8), and its
// trailing space keeps a longer name with the same beginning from matching. Each call scans from
// the first line, so main stops calling it once the answer is yes.
bool PhaseEnded(const simhost::Runner& r, const char* phase) {
    const std::string key = std::string(" ") + phase + " ";
    for (const std::string& l : r.lines)
        if (l.compare(0, 6, "phase ") == 0 && l.find(key, 6) == 14) return true;
    return false;
}

// A product tree in a scratch folder, the engine's records reset, the log on.
std::filesystem::path SetUpEngine() {
    // mkdtemp writes the folder's real name over the X's, so this has to be a writable array and
    // not a string literal.
    char tmpl[] = "/tmp/skh_bench_flight_XXXXXX";
    std::filesystem::path root = mkdtemp(tmpl);
    std::filesystem::create_directories(root / "Skyhollow" / "Data" / "Logs");
    std::filesystem::create_directories(root / "Skyhollow" / "Config");
    win::ClearDriveMaps();
    win::SetDriveMap('C', root.string());
    // Names a socket that does not exist in the fresh folder; the host is started with listen off,
    // and the world is reached inside this process.
    setenv("SKH_SIM_SOCKET", (root / "no-sim.sock").c_str(), 1);
    ResetDisplayFonts();
    ResetFolderState();
    ResetLogState();
    ResetOptions();
    ResetProfileState();
    ResetSimKind();
    ResetSimLinkState();
    ResetInterfaceState();
    ResetWorldInputs();
    ResetAirlineState();
    ResetAirportState();
    ResetTimeState();
    ResetDeviceState();
    ResetLogbookState();
    // The fields are filled in only after the whole run of resets, so no reset can wipe them.
    std::strcpy(Folders.RootFolder, "C:\\");
    Folders.ConfigLoaded = 1;
    CreateLog();
    Options.OptionKeyCount = 1;
    Airline.Loaded = 1;
    ClearStandInVars();
    Pages.DeviceOn = 1;
    Pages.PageId = 23;
    SimLink.StateBlockArrived = 1;
    Monitor.FCA = 1200;
    Monitor.GCA = 900;
    Monitor.PaxServiceAltitude = 5000;
    std::strcpy(CurrentFlight.Departure, "KSEA");
    std::strcpy(CurrentFlight.Destination, "KPDX");
    const struct {
        const char* icao;
        double lat, lon;
    } airports[] = {{"KSEA", 47.4436, -122.3016}, {"KPDX", 45.5905, -122.5930}};
    for (const auto& a : airports) {
        // The table keeps parallel arrays, so one row number, taken before Count goes up, serves
        // the code and both coordinates.
        const int i = AirportTable.Count++;
        std::strcpy(AirportTable.Icao[i], a.icao);
        AirportTable.Lat[i] = a.lat;
        AirportTable.Lon[i] = a.lon;
    }
    std::strcpy(Profile.CurrentAirline, "CASCADIA CONNECT");
    // The check at the end of main looks for this number in the newest logbook record; change both
    // together.
    OpenFlight.Logno = 101;
    OpenFlight.PAX = 0;
    OpenFlight.ETE = 60;
    // Both start at 0, which is also the first stage main expects to see.
    LinkInputs.Stage = LinkInputs.ActualStage = 0;
    return root;
}

// One timed engine cycle. The cycle number and simulator time travel with the cost, so the table
// can tell where the slowest one happened.
struct Sample {
    double us;
    int cycle;
    double simSec;
};

// Drops the fraction and formats hours, minutes and seconds: 3725.9 gives 3725, so 01:02:05. Hours
// are not wrapped at 24.
std::string Clock(double simSec) {
    const int s = static_cast<int>(simSec);
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", s / 3600, s / 60 % 60, s % 60);
    return text;
}

} // namespace

// The ground operations' answer for the arrival (see OpenUnloadItems).
int ReadyToUnload() { return OpenUnloadItems; }

// Returns 0 when the flight passes, 1 when the scenario, the stage order or the logbook record
// fails, and 2 when the scenario cannot be used or the host does not start.
int main(int argc, char** argv) {
    const std::string scenario = argc > 1 ? argv[1] : std::string(SKH_SOURCE_DIR) + "/demo/KSEA_KPDX.scn";
    simhost::Scenario sc;
    simhost::ScenarioError err;
    // Validation runs only on a scenario that loaded; whichever step fails leaves its reason in
    // err.
    if (!simhost::LoadScenario(scenario, &sc, &err) || !simhost::ValidateScenario(sc, &err)) {
        std::fprintf(stderr, "bench_flight: %s\n", err.Text().c_str());
        return 2;
    }
    int64_t startMs = 0;
    win::ParseUtcIso("2024-06-03T14:20:00Z", &startMs);
    // The virtual clock and the zone are set before SetUpEngine, so its resets and the new log
    // start from a fixed time and not from the computer's.
    win::UseVirtualClock(startMs);
    win::SetTimeZoneMinutes(0);
    const std::filesystem::path root = SetUpEngine();
    win::UseCommitWriter(true);   // as the device program writes its files
    // The scenario's own zone replaces the zero offset set above; without one the run stays on
    // UTC.
    if (sc.hasZone) win::SetTimeZoneMinutes(sc.zoneMinutes);
    sim::ResetWorld();
    sim::HostOptions ho;
    ho.listen = false;
    ho.startUtcMs = sc.startUtcMs;
    if (!sim::StartHost(ho)) {
        std::fprintf(stderr, "bench_flight: cannot start the simulator host\n");
        return 2;
    }
    simhost::Runner run;
    run.out = nullptr;
    simhost::BeginRun(&run, sc, simhost::ModelParams{});

    ResolveCopiedVars();
    // Holds the starting stage and then one entry per change, so thousands of cycles in the same
    // stage leave a single number.
    std::vector<int> sensed{LinkInputs.ActualStage};
    std::vector<Sample> byStage[8];
    bool loading = false, pushbackDone = false;
    // RunFrame's result drives the loop: 1 means go on, 0 that the scenario finished, and anything
    // else that it failed.
    int result = 1, cycle = 0;
    double engineSec = 0;
    const auto wallStart = std::chrono::steady_clock::now();
    while (result == 1) {
        // The order matters: scenario, host and panel move first and the world is copied last, so
        // the engine cycle below works on this frame's values. Dividing by 1000.0 keeps the
        // fraction; 40 / 1000 in integers would be 0.
        result = simhost::RunFrame(&run, FrameMs / 1000.0);
        sim::HostFrame(FrameMs);
        panel::PanelFrame();
        CopyWorldIntoStateBlock();
        // The flag makes this happen once, on the first frame past 600 simulated seconds.
        if (!loading && run.simSec > 10 * 60) {
            // The captain starts loading; the pushback machine pushes when the tug moves.
            loading = true;
            SL();
            LinkInputs.PushbackRunning = 1;
        }
        // Waits for the scenario's own pushback phase to be reported; the second flag also ends
        // the scan of the runner's lines.
        if (loading && !pushbackDone && PhaseEnded(run, "pushback")) {
            pushbackDone = true;
            LinkInputs.PushbackRunning = 0;
            Transit(6);
        }
        const double gs = sim::GetVar('A', "GROUND VELOCITY", 0, "knots");
        const bool brake = sim::GetVar('A', "BRAKE PARKING POSITION", 0, "bool") == 1;
        const bool engine = sim::GetVar('A', "GENERAL ENG COMBUSTION", 1, "bool") == 1;
        // Counts the conditions still open, 0 to 3: rolling at 12 knots with the brake off and
        // engine 1 running gives 1 + 1 + 1 = 3, and standing with the brake set but the engine
        // running gives 1. It is set before the engine cycle, which can then get this frame's
        // answer through ReadyToUnload.
        OpenUnloadItems = (gs >= 0.5) + !brake + engine;

        // Read before the cycle, so a cycle that changes the stage is charged to the stage it
        // began in.
        const int stage = LinkInputs.ActualStage;
        const auto t0 = std::chrono::steady_clock::now();
        FDR();
        SC();
        const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - t0;
        engineSec += spent.count();
        // A stage outside 0 to 7 has no row in the table, but its time is already in engineSec.
        if (stage >= 0 && stage < 8) byStage[stage].push_back({spent.count() * 1e6, cycle, run.simSec});
        ++cycle;
        if (LinkInputs.ActualStage != sensed.back()) sensed.push_back(LinkInputs.ActualStage);
    }
    // Taken before the run and the host are closed, so shutting down does not count.
    const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - wallStart;
    simhost::EndRun(&run);
    sim::StopHost();

    std::printf("whole flight: %d cycles of %d ms, %.0f s of simulator time\n", cycle, FrameMs, run.simSec);
    std::printf("%-6s %8s %10s %10s %10s  %s\n", "stage", "cycles", "median_us", "p99_us", "max_us", "max at");
    for (int s = 0; s < 8; ++s) {
        std::vector<Sample>& v = byStage[s];
        // Stages that never ran get no row; the median index below also needs at least one sample.
        if (v.empty()) continue;
        // Found on the full samples, because the sorted list below keeps only the times.
        const Sample worst = *std::max_element(v.begin(), v.end(),
                                               [](const Sample& a, const Sample& b) { return a.us < b.us; });
        std::vector<double> us;
        us.reserve(v.size());
        for (const Sample& x : v) us.push_back(x.us);
        std::sort(us.begin(), us.end());
        const double median = us[us.size() / 2];
        // With 250 samples the index is 250 * 99 / 100 = 247; with a single sample it is 0.
        const double p99 = us[std::min(us.size() - 1, us.size() * 99 / 100)];
        std::printf("%-6d %8zu %10.2f %10.2f %10.2f  cycle %d, %s\n", s, v.size(), median, p99, worst.us, worst.cycle,
                    Clock(worst.simSec).c_str());
    }
    std::printf("engine cycles: %.3f s; whole run in process: %.3f s (%.0fx real time)\n", engineSec, wall.count(),
                wall.count() > 0 ? run.simSec / wall.count() : 0.0);
    // The rest is this program's stand-in for the simulator and the device:
    // flying the scenario, serving the host, copying the world in.
    std::printf("harness: %.3f s (%.1f us a cycle); engine %.2f us a cycle\n", wall.count() - engineSec,
                cycle ? (wall.count() - engineSec) * 1e6 / cycle : 0.0, cycle ? engineSec * 1e6 / cycle : 0.0);

    std::string order;
    for (int s : sensed) {
        if (!order.empty()) order += ' ';
        order += std::to_string(s);
    }
    bool ok = result == 0;
    if (!ok) std::fprintf(stderr, "bench_flight: the scenario failed: %s\n", run.error.Text().c_str());
    // Compares length and order as well as values, so a skipped, repeated or extra stage fails the
    // run.
    if (sensed != std::vector<int>{0, 2, 3, 4, 5, 6}) {
        std::fprintf(stderr, "bench_flight: the stages ran %s, not 0 2 3 4 5 6\n", order.c_str());
        ok = false;
    }
    // Count is tested first so that the index cannot become -1. Only the newest record is looked
    // at.
    const bool closed = Logbook.Count >= 1 && Logbook.Records[Logbook.Count - 1].Status == 1 &&
                        Logbook.Records[Logbook.Count - 1].Logno == 101;
    if (!closed) {
        std::fprintf(stderr, "bench_flight: no closed record of the flight in the logbook\n");
        ok = false;
    }
    std::printf("stages: %s; closed record: %s\n", order.c_str(), closed ? "written" : "missing");
    win::UseCommitWriter(false);
    win::ClearDriveMaps();
    std::error_code ec;
    // With an error code this does not throw, so a failed cleanup leaves the result of the run
    // unchanged.
    std::filesystem::remove_all(root, ec);
    return ok ? 0 : 1;
}
