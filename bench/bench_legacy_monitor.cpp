// One frame of the older gauge's flight monitor (the "FDR" gauge's pre-draw
// over its whole step table) at the gate with every behaviour busy: crew
// requests queued, the flight's failure drawn and armed, boarding running.
// Prints the median and the 99th percentile of the frame times (a plain
// program; argument: the number of frames, default 20000).
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <vector>

#include "legacy/common/aircraft.h"
#include "legacy/common/config.h"
#include "legacy/common/loading.h"
#include "legacy/common/planning.h"
#include "legacy/gauge/boarding.h"
#include "legacy/gauge/callouts.h"
#include "legacy/gauge/failures.h"
#include "legacy/gauge/monitor.h"
#include "legacy/gauge/screen/renderer.h"
#include "legacy/gauge/screen/screen.h"
#include "legacy/gauge/shell.h"
#include "tests/silentwav.h"
#include "legacy/gauge/simlink.h"
#include "legacy/gauge/sounds.h"
#include "legacy/gauge/stages.h"
#include "legacy/gauge/tables.h"
#include "platform/fsuipc/fsuipc.h"
#include "platform/panel/services.h"
#include "platform/sim/host.h"
#include "platform/sim/world.h"
#include "platform/sound/sound.h"
#include "platform/win/clock.h"
#include "platform/win/paths.h"

namespace fs = std::filesystem;
using namespace legacy;

namespace {

constexpr uint32_t FrameMs = 55;   // about 18 frames a second
constexpr int Passengers = 150;

// Picks the clip by the parity of the count: an empty queue gets GPUSHC first, then GPUSHB, and so
// on. The loop ends only because PlayGC adds to the queue, so a request that was refused would
// keep it running.
void QueueCrew() {
    // A full queue of the ground crew's requests, each a clip that plays.
    while (VoiceQueue.Count < VoiceQueueMax) PlayGC(VoiceQueue.Count % 2 ? "GPUSHB" : "GPUSHC", "", 0, 0);
}

// A WAV file that plays for the given time (8 kHz, 8-bit mono).
void WriteWav(const fs::path& path, int ms) {
    std::ofstream o(path, std::ios::binary);
    o << testwav::Silence(ms);
    // Closed before the times are set, since a later flush would date the file to now again.
    o.close();
    // Dated an hour back, as clips installed long before the flight are.
    struct timespec t[2];
    clock_gettime(CLOCK_REALTIME, &t[0]);
    t[0].tv_sec -= 3600;
    // utimensat takes the access time first and the modification time second; both get the same
    // hour-old value.
    t[1] = t[0];
    utimensat(AT_FDCWD, path.c_str(), t, 0);
}

// Called for the first boarding and again whenever main finds one over, so it resets the old run
// before filling in the new one. The manifest's weight is the sum of its lines, 150 * 190 + 2400 =
// 30900, and the plan's payload takes that same figure. Armed is set last, when the manifest and
// the plan are complete.
void StartBoarding() {
    ResetBoardingRun();
    ResetLoading();
    ManifestLine& pax = Manifest.Lines[0];
    std::snprintf(pax.Description, sizeof pax.Description, "Passengers");
    pax.Units = Passengers;
    pax.Weight = Passengers * 190;
    pax.Passenger = 1;
    ManifestLine& bags = Manifest.Lines[1];
    std::snprintf(bags.Description, sizeof bags.Description, "Baggage");
    bags.Units = 60;
    bags.Weight = 2400;
    Manifest.Count = 2;
    Manifest.Weight = pax.Weight + bags.Weight;
    Profile.PreloadPct[0] = 0;
    Plan.Passengers = Passengers;
    Plan.Payload = Manifest.Weight;
    Plan.PlannedFuel = 9000;
    BoardingRun.Armed = 1;
}

// Writes the gate situation straight into the world. The frame loop does not set these again, so
// this one call has to come after ResetWorld.
void AtTheGate() {
    sim::SetVar('A', "PLANE LATITUDE", 0, 47.4436, "degrees");
    sim::SetVar('A', "PLANE LONGITUDE", 0, -122.3016, "degrees");
    sim::SetVar('A', "BRAKE PARKING POSITION", 0, 1, "bool");
    sim::SetVar('A', "EXIT OPEN", 0, 100, "percent");
    sim::SetVar('A', "ELECTRICAL MASTER BATTERY", 0, 1, "bool");
    sim::SetVar('A', "SIM ON GROUND", 0, 1, "bool");
    sim::SetVar('A', "GROUND VELOCITY", 0, 0, "knots");
    sim::SetVar('A', "AIRSPEED INDICATED", 0, 0, "knots");
    sim::SetVar('A', "NUMBER OF ENGINES", 0, 2, "number");
}

// Takes its own copy because nth_element reorders the values and the caller uses the list again.
// The index is rounded down: 20000 frames at 0.99 give 0.99 * 19999 = 19799. An empty list gives
// 0, which matters when no frame started a clip.
double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    const size_t k = static_cast<size_t>(p * static_cast<double>(v.size() - 1));
    std::nth_element(v.begin(), v.begin() + static_cast<long>(k), v.end());
    return v[k];
}

} // namespace

int main(int argc, char** argv) {
    // Text that is not a number reads as 0 and is raised to the minimum of 100 frames.
    const int frames = argc > 1 ? std::max(100, std::atoi(argv[1])) : 20000;
    char tmpl[] = "/tmp/skh_bench_legacy_XXXXXX";
    const char* dir = mkdtemp(tmpl);
    if (!dir) {
        std::fprintf(stderr, "bench_legacy_monitor: no scratch folder\n");
        return 1;
    }
    const fs::path root = dir;
    fs::create_directories(root / "SIM/Skyhollow/Config");
    fs::create_directories(root / "SIM/Skyhollow/Sound");
    fs::create_directories(root / "SIM/Skyhollow/Sound/Ground");
    WriteWav(root / "SIM/Skyhollow/Sound/gate1.wav", 20000);
    // At 55 ms a frame, a clip of 1500 ms lasts about 28 frames, so the queue drains slowly enough
    // to span many frames.
    WriteWav(root / "SIM/Skyhollow/Sound/Ground/GPUSHB1.wav", 1500);
    WriteWav(root / "SIM/Skyhollow/Sound/Ground/GPUSHC1.wav", 1500);
    win::SetDriveMap('C', root.string());
    win::SetTimeZoneMinutes(0);
    win::UseVirtualClock(1718000000000);
    win::SetCurrentDirectory("C:\\SIM\\");
    sim::ResetWorld();
    fsuipc::ResetFsuipc();
    panel::ResetPanelServices();
    sim::HostOptions o;
    o.listen = false;
    if (!sim::StartHost(o)) {
        std::fprintf(stderr, "bench_legacy_monitor: the simulator host did not start\n");
        return 1;
    }
    // Static, because the import table keeps its address and the gauge is called through it until
    // the pointer is cleared at the end.
    static panel::PanelServices services = *panel::Services();
    ImportTable[0].pointer = &services;
    ResetLink();
    ResetMonitor();
    ResetShell();
    ResetLegacyConfig();
    ResetScreen();
    Pages = PageState{};
    GaugeModuleInit();
    CheckSimInterface();
    ResetSounds();
    sound::ResetSound();
    // The gauge gets its pre-initialize call once, before the first pre-draw. The sound hooks are
    // set after it, so they replace whatever it leaves there.
    FDR_g_c(&FdrHeader, panel::PANEL_SERVICE_PRE_INITIALIZE, 0);
    Mon.SoundLibrary = 1;
    Mon.PlaySound = sound::GaugePlaySound;
    Mon.StopSound = sound::GaugeStopSound;

    AtTheGate();
    Pages.DeviceOn = 1;
    Mon.ActualStage = Mon.Stage = StageLoading;
    std::snprintf(Mon.Flight.Departure, sizeof Mon.Flight.Departure, "KSEA");
    std::snprintf(Mon.Flight.Destination, sizeof Mon.Flight.Destination, "KPDX");
    Mon.Flight.Passengers = Passengers;
    // The flight's failure: a certain draw, an engine failure preset.
    Aircraft.EngineCount = 2;
    Profile.FailurePct = 1000;
    Faults.Preset = 700;
    MakeFailure();
    // Without an armed failure the frames would do less work and the figures would not be
    // comparable, so the run stops here.
    if (!FaultLine.ActiveCode) {
        std::fprintf(stderr, "bench_legacy_monitor: no failure was armed\n");
        return 1;
    }
    StartBoarding();
    QueueCrew();

    // Every frame goes into us and also into exactly one of the other two lists.
    std::vector<double> us, quiet, starts;
    us.reserve(static_cast<size_t>(frames));
    int boardings = 1, spoken = 0, speaking = 0;
    for (int i = 0; i < frames; ++i) {
        // The simulator's step and the refills below stay outside the timed span, which covers the
        // pre-draw alone.
        sim::HostFrame(FrameMs);
        // Keep every behaviour busy: the queue refilled, boarding restarted.
        if (Callouts.Current && Callouts.Current != speaking) ++spoken;
        // Remembers the clip from before the pre-draw. The line that files the frame time compares
        // against it, and so does the count of spoken requests at the top of the next frame.
        speaking = Callouts.Current;
        // Refilled only once it is empty, so the queue is seen at every length from full down to
        // its last request.
        if (VoiceQueue.Count == 0) QueueCrew();
        // A stopped boarding is restarted just like a finished one; otherwise the remaining frames
        // would be timed with nobody boarding.
        if (BoardingRun.State == BoardingFinished || BoardingRun.Stopped) {
            StartBoarding();
            ++boardings;
        }
        const auto t0 = std::chrono::steady_clock::now();
        FDR_g_c(&FdrHeader, panel::PANEL_SERVICE_PRE_DRAW, 0);
        const auto t1 = std::chrono::steady_clock::now();
        const double t = std::chrono::duration<double, std::micro>(t1 - t0).count();
        us.push_back(t);
        // Frames that started a crew clip, apart from the rest.
        (Callouts.Current && Callouts.Current != speaking ? starts : quiet).push_back(t);
    }
    const double median = Percentile(us, 0.5), p99 = Percentile(us, 0.99);
    const double worst = *std::max_element(us.begin(), us.end());
    std::printf("legacy monitor frame: %d frames, median %.2f us, p99 %.2f us, worst %.1f us "
                "(failure %d armed, %d boarding runs, %d passengers boarded in the last, %d crew requests "
                "spoken)\n",
                frames, median, p99, worst, FaultLine.ActiveCode, boardings, BoardingRun.Boarded, spoken);

    std::printf("  frames starting a crew clip: %zu, median %.2f us; the other frames: p99 %.2f us\n", starts.size(),
                Percentile(starts, 0.5), Percentile(quiet, 0.99));

    // The link is closed while the host is still running, and only if it was opened.
    if (Link.Handle) sim::Close(Link.Handle);
    ResetLink();
    // Cleared so that the table does not keep pointing at this program's copy of the services.
    ImportTable[0].pointer = nullptr;
    sim::StopHost();
    win::ClearDriveMaps();
    win::UseRealClock();
    std::error_code ec;
    fs::remove_all(root, ec);
    return 0;
}
