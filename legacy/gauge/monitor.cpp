// The "FDR" gauge: the older gauge's whole flight monitor, one frame a
// pre-draw, as one table of steps in their fixed order.
#include "legacy/gauge/monitor.h"

#include <cmath>
#include <cstring>

#include "legacy/common/config.h"
#include "legacy/gauge/cabinstate.h"
#include "legacy/gauge/callouts.h"
#include "legacy/gauge/failures.h"
#include "legacy/gauge/messages.h"
#include "legacy/gauge/panelvars.h"
#include "legacy/gauge/pushback.h"
#include "legacy/gauge/screen/renderer.h"
#include "legacy/gauge/screen/screen.h"
#include "legacy/gauge/pending.h"
#include "legacy/gauge/shell.h"
#include "legacy/gauge/simlink.h"
#include "legacy/gauge/stages.h"
#include "platform/fsuipc/fsuipc.h"
#include "platform/panel/loader.h"
#include "platform/sound/sound.h"

namespace legacy {

// Steps take no arguments, so they pass values to one another through this object. The samples
// step refreshes speed, ground state and heights partway down the frame; steps listed ahead of it
// still see the previous frame's values.
MonitorState Mon;
// 1 when the in-simulator module answered the link check with 2.
int32_t ModuleLinked = 0;

namespace {

constexpr int TrafficBlockSize = 4096;
constexpr int TrafficHeaderSize = 8;
constexpr int TrafficEntrySize = 40;

// ---------------------------------------------------------------- service 4

void BindSoundLibrary() {
    // A library already held is kept, so a repeated pre-initialize does not load it twice.
    if (Mon.SoundLib) {
        Mon.SoundLibrary = 1;
        return;
    }
    Mon.SoundLib = sound::LoadSoundLibrary("Skyhollow\\bin\\GaugeSound");
    if (Mon.SoundLib) {
        Mon.PlaySound = reinterpret_cast<decltype(Mon.PlaySound)>(sound::GetSoundProc(Mon.SoundLib, "GaugePlaySound"));
        Mon.StopSound = reinterpret_cast<decltype(Mon.StopSound)>(sound::GetSoundProc(Mon.SoundLib, "GaugeStopSound"));
        Mon.Terminate = reinterpret_cast<decltype(Mon.Terminate)>(sound::GetSoundProc(Mon.SoundLib, "TerminateSounds"));
        LogMessage("GaugeSound.dll initialized");
        Mon.SoundLibrary = 1;
    } else {
        LogMessage("GaugeSound.dll not loaded");
        Mon.SoundLibrary = 0;
    }
}

void BindModule() {
    if (Mon.LinkBound) return;
    // Marked before the lookup, so a failed attempt counts too: the module is not looked for again
    // until the mark is cleared, as ResetMonitor does.
    Mon.LinkBound = 1;
    ModuleLinked = 0;
    Mon.Module = panel::FindLoadedModule("Skyhollow.dll");
    if (!Mon.Module) Mon.Module = panel::FindLoadedModule("Admin.dll");
    if (!Mon.Module) {
        LogMessage("Skyhollow.dll was not found");
        return;
    }
    Mon.CheckLink = reinterpret_cast<void (*)(int32_t*)>(panel::FindModuleExport(Mon.Module, "CheckLink"));
    Mon.GetSwitches = reinterpret_cast<decltype(Mon.GetSwitches)>(panel::FindModuleExport(Mon.Module, "GetSwitches"));
    if (!Mon.CheckLink) {
        LogMessage("CheckLink() in Skyhollow.dll was not found");
        return;
    }
    // Starts at 0, so an export that writes nothing leaves the link down, as does an answer other
    // than 2.
    int32_t link = 0;
    Mon.CheckLink(&link);
    if (link == 2) {
        ModuleLinked = 1;
        LogMessage("Qorm Link to Skyhollow.dll established");
    }
}

void PreInitialize() {
    BindSoundLibrary();
    BindModule();
    std::memset(Mon.Held, 0, sizeof Mon.Held);
}

// ---------------------------------------------------------------- the steps

bool SlewWatch() {
    // Leaving slew forgets the position. The first slewing frame only records where the aircraft
    // is; a later one asks for the start-up page if latitude or longitude has changed since the
    // frame before. Slew mode without movement asks for nothing.
    if (CalcInt("(A:IS SLEW ACTIVE,bool)") != 1) {
        Mon.SlewKnown = 0;
        return true;
    }
    const double lat = CalcNumber("(A:PLANE LATITUDE,degrees)");
    const double lon = CalcNumber("(A:PLANE LONGITUDE,degrees)");
    if (!Mon.SlewKnown) {
        Mon.SlewKnown = 1;
    } else if (lat != Mon.SlewLat || lon != Mon.SlewLon) {
        RequestPage(PageStartUp);
    }
    Mon.SlewLat = lat;
    Mon.SlewLon = lon;
    return true;
}

bool CrashFlagRead() {
    // The flag latches: once nonzero it is not read again, while a zero or failed read is tried
    // again next frame. Read only queues the request and Process carries it out, so both must
    // succeed before flag means anything.
    if (!Link.FsuipcOpen || Mon.CrashFlag) return true;
    uint16_t flag = 0;
    if (fsuipc::Read(0x0840, 2, &flag, &Link.FsuipcResult) && fsuipc::Process(&Link.FsuipcResult) && flag)
        Mon.CrashFlag = flag;
    return true;
}

bool AirportWindow() {
    if (Mon.ActualStage < StageAirborne) AirportWindowWatch();
    return true;
}

bool PauseWatch() {
    // The local clock stands still in a pause. At 18 frames a second an ordinary second already
    // repeats its value about 17 times, so the limit must stay well above that; here the 51st
    // repeat in a row sets Paused. The first changed value clears it.
    const int now = CalcInt("(P:LOCAL TIME,seconds)");
    if (now == Mon.LastLocalSeconds) {
        if (++Mon.SameClockFrames > 50) Mon.Paused = 1;
    } else {
        Mon.SameClockFrames = 0;
        Mon.Paused = 0;
    }
    Mon.LastLocalSeconds = now;
    return true;
}

bool LinkValue() {
    if (Mon.SwitchBlock[1] == 0) Mon.SwitchBlock[1] = 2;
    return true;
}

bool Background() {
    CabinBackground();
    return true;
}

bool ModuleSwitches() {
    if (!ModuleLinked || !Mon.GetSwitches) return true;
    int32_t belts = 0, smoking = 0, alert = 0, window = 0;
    // The module's export takes six pointers; the sixth word is not used.
    Mon.GetSwitches(&belts, &smoking, &alert, &window, Mon.SwitchBlock, &Mon.SwitchSpare);
    if (belts) ToggleBelts();
    if (smoking) ToggleSmoking();
    if (alert) {
        // The stage decides what the alert switch means: the takeoff alert while taxiing out, the
        // landing alert when airborne below the service height, otherwise nothing. AboveGround is
        // still the previous frame's sample here.
        if (Mon.ActualStage == StageTaxiOut) Mon.TakeoffAlert = 1;
        else if (Mon.ActualStage == StageAirborne && Mon.AboveGround < ServiceAgl()) Mon.LandingAlert = 1;
    }
    if (window) KeyEvent(66506, 24477);
    return true;
}

// The one step that can return false. While paused or with the device off the frame ends here, and
// the steps below stand still, their frame counters included. This is what enforces the
// DeviceRunning gate, which GateOpen itself lets through.
bool EarlyExit() { return !Mon.Paused && Pages.DeviceOn; }

// Waiting SimConnect messages reach SimConnectReceive from inside this call. With LEGACY_QORM9
// defined the call is compiled out and the step does nothing.
bool SimConnectPump() {
#ifndef LEGACY_QORM9
    if (Link.SimConnectOpen && Link.Handle) sim::CallDispatch(Link.Handle, SimConnectReceive, nullptr);
#endif
    return true;
}

bool FsuipcReads() {
    if (!Link.FsuipcOpen) return true;
    WeatherRead();
    ProximityHold();
    return true;
}

// Turns a void function into a step that lets the frame go on. As a template argument it yields a
// plain function pointer, which is what MonitorStep::run holds.
template <void (*Work)()>
bool Do() {
    Work();
    return true;
}

bool DispatchSlots() {
    DispatchMessageStep();
    DispatchUplinkStep();
    return true;
}

bool Samples() {
    // Must precede the new OnGround reading: the two then differ on the frame of a liftoff or
    // touchdown. Taken afterwards they would be equal and the change lost.
    Mon.WasOnGround = Mon.OnGround;
    Mon.GroundSpeed = CalcNumber("(A:GROUND VELOCITY,knots)");
    Mon.OnGround = CalcInt("(A:SIM ON GROUND,bool)");
    Mon.Altitude = CalcInt("(A:PLANE ALTITUDE,feet)");
    Mon.AboveGround = CalcInt("(A:PLANE ALT ABOVE GROUND,feet)");
    TaxiSpeedTracker();
    return true;
}

bool TaxiClearance() {
    if (Mon.RequestedPage == 21) TaxiClearanceWatch();
    return true;
}

bool Pushback() {
    if (Mon.PushbackState > 0) RunPushback();
    return true;
}

bool Checkride() {
    if (Mon.ActualStage == StageCheckride) CheckrideExercises();
    return true;
}

bool Turbulence() {
    TurbulenceSampling();   // samples in the air, clears on the ground
    return true;
}

// Step 18 also runs the in-flight fault detection on its 91st frame.
bool MinutesAndDetection() {
    SimTimeAndMinutes();
    InFlightDetection();
    return true;
}

// The failure-response watch counts callout periods after the callouts.
bool CalloutsAndResponses() {
    CalloutPeriod();
    FaultResponseWatch();
    return true;
}

bool ApproachAndReports() {
    ApproachClearance();
    PositionReports();
    return true;
}

bool LateAdvances() {
    StageAdvances();
    OverdueWatch();
    ArrivalWatch();
    FlightStatistics();
    return true;
}

// Position matters: rows above the early exit run even when paused or with the device off. Periods
// are frames, so at 18 a second 60 is a little over three seconds and 91 about five.
const MonitorStep Steps[] = {
    {"slew watch", 0, StepGate::None, SlewWatch},
    {"crash flag", 0, StepGate::None, CrashFlagRead},
    {"airport window", 0, StepGate::None, AirportWindow},
    {"pause watch", 0, StepGate::None, PauseWatch},
    {"module link value", 0, StepGate::None, LinkValue},
    {"cabin background", 0, StepGate::None, Background},
    {"module switches", 0, StepGate::None, ModuleSwitches},
    {"early exit", 0, StepGate::None, EarlyExit},
    {"simconnect dispatch", 0, StepGate::SimConnect, SimConnectPump},
    {"fsuipc weather and traffic", 0, StepGate::Fsuipc, FsuipcReads},
    {"cabin model", 19, StepGate::DeviceRunning, Do<CabinModel>},
    {"altitude callouts", 0, StepGate::DeviceRunning, Do<AltitudeCallouts>},
    {"pushback", 0, StepGate::DeviceRunning, Pushback},
    {"taxi delay and holding", 0, StepGate::DeviceRunning, Do<TaxiDelayWatch>},
    {"voice queue", 0, StepGate::DeviceRunning, Do<VoiceQueueRunner>},
    {"dispatch message and uplink", 0, StepGate::DeviceRunning, DispatchSlots},
    {"samples", 0, StepGate::DeviceRunning, Samples},
    {"sim time and minutes", 91, StepGate::DeviceRunning, MinutesAndDetection},
    {"held failures", 0, StepGate::DeviceRunning, Do<HeldFailures>},
    {"turbulence", 0, StepGate::DeviceRunning, Turbulence},
    {"taxi without clearance", 0, StepGate::DeviceRunning, TaxiClearance},
    {"chime and speed calls", 0, StepGate::DeviceRunning, Do<ChimeAndSpeedCalls>},
    {"dispatch and weather period", 60, StepGate::DeviceRunning, Do<DispatchPeriod>},
    {"callout period", 60, StepGate::DeviceRunning, CalloutsAndResponses},
    {"approach clearance", 0, StepGate::DeviceRunning, ApproachAndReports},
    {"failure firing", 0, StepGate::DeviceRunning, Do<FailureFiring>},
    {"phase and comfort", 90, StepGate::DeviceRunning, Do<PhaseAndComfort>},
    {"early stage advances", 0, StepGate::DeviceRunning, Do<EarlyStageAdvances>},
    {"music and cabin timers", 0, StepGate::DeviceRunning, Do<MusicAndCabinTimers>},
    {"boarding runs", 0, StepGate::DeviceRunning, Do<BoardingRuns>},
    {"checkride", 0, StepGate::DeviceRunning, Checkride},
    {"stage advances and statistics", 0, StepGate::DeviceRunning, LateAdvances},
    {"crew callouts and announcements", 60, StepGate::DeviceRunning, Do<CrewCallouts>},
    {"emergency sequence", 60, StepGate::DeviceRunning, Do<EmergencySequence>},
};
constexpr int StepCount = sizeof Steps / sizeof Steps[0];
static_assert(StepCount == 34, "the frame has 34 steps");
// Indexed by a step's place in the table, not by its name; every-frame steps leave theirs at 0.
int StepCounters[StepCount];

bool GateOpen(StepGate gate) {
    switch (gate) {
    case StepGate::SimConnect: return HasSimConnect && Link.SimConnectOpen;
    case StepGate::Fsuipc: return Link.FsuipcOpen != 0;
    default: return true;
    }
}

// Great-circle distance in nautical miles and the initial course, degrees.
double DistanceNm(double lat1, double lon1, double lat2, double lon2) {
    constexpr double r = M_PI / 180.0;
    const double a = std::sin((lat2 - lat1) * r / 2), b = std::sin((lon2 - lon1) * r / 2);
    const double h = a * a + std::cos(lat1 * r) * std::cos(lat2 * r) * b * b;
    // Rounding can lift h just above 1 for points on opposite sides of the globe, and asin would
    // then give NaN. The factor is nautical miles per radian, so one degree of latitude comes out
    // at about 60.
    return 2.0 * std::asin(std::sqrt(h < 1.0 ? h : 1.0)) * 3437.7467707849;
}

double CourseDeg(double lat1, double lon1, double lat2, double lon2) {
    constexpr double r = M_PI / 180.0;
    const double y = std::sin((lon2 - lon1) * r) * std::cos(lat2 * r);
    const double x = std::cos(lat1 * r) * std::sin(lat2 * r) - std::sin(lat1 * r) * std::cos(lat2 * r) * std::cos((lon2 - lon1) * r);
    double c = std::atan2(y, x) / r;
    // atan2 answers between -180 and 180. On the equator, a point one degree to the west gives
    // -90, returned as 270.
    return c < 0 ? c + 360.0 : c;
}

int HeadingDiff(double a, double b) {
    // Drops the fraction and takes the shorter way round, so the result is 0 to 180: 350 against
    // 10 gives 340, which becomes 20.
    int d = static_cast<int>(std::fabs(a - b)) % 360;
    return d > 180 ? 360 - d : d;
}

void HoldCommand(int32_t id, int32_t flag) {
    const int32_t command[3] = {id, 66048, flag};
    fsuipc::Write(0x2900, sizeof command, command, &Link.FsuipcResult);
    fsuipc::Process(&Link.FsuipcResult);
}

} // namespace

void ResetMonitor() {
    // This also clears the library and module marks, so the next pre-initialize binds both again.
    // ModuleLinked and the step counters live outside Mon and need their own clearing.
    std::memset(&Mon, 0, sizeof Mon);
    Mon.Flight.CareerLevel = -1;   // no departure has stored a level yet
    ModuleLinked = 0;
    std::memset(StepCounters, 0, sizeof StepCounters);
    ResetCabinState();
    ResetCallouts();
    ResetFailures();
    ResetMessages();
    ResetPushback();
}

const MonitorStep* MonitorSteps(int* count) {
    if (count) *count = StepCount;
    return Steps;
}

void MonitorFrame() {
    for (int i = 0; i < StepCount; ++i) {
        const MonitorStep& s = Steps[i];
        // A closed gate skips the step before it is counted, so its period does not advance
        // meanwhile.
        if (!GateOpen(s.gate)) continue;
        if (s.period > 0) {
            // A period of 60 passes over 59 frames and runs on the 60th.
            if (++StepCounters[i] <= s.period - 1) continue;
            StepCounters[i] = 0;
        }
        if (!s.run()) return;
    }
}

int ParseTrafficTable(const uint8_t* block, int size, TrafficEntry* out, int capacity) {
    if (!block || size < TrafficHeaderSize || !out || capacity <= 0) return 0;
    int n = block[4] | block[5] << 8;
    // In a 4096-byte block (4096 - 8) / 40 gives 102 whole entries, so a stated count of 200 drops
    // to 102 and then to the 96 marks.
    const int fits = (size - TrafficHeaderSize) / TrafficEntrySize;
    if (n > fits) n = fits;
    if (n > TrafficHoldMarks) n = TrafficHoldMarks;
    if (n > capacity) n = capacity;
    for (int i = 0; i < n; ++i) {
        const uint8_t* e = block + TrafficHeaderSize + i * TrafficEntrySize;
        TrafficEntry& t = out[i];
        // Copying by offset avoids alignment trouble. Bytes 20 to 39 of an entry are not read, yet
        // the stride must stay 40.
        std::memcpy(&t.id, e, 4);
        std::memcpy(&t.lat, e + 4, 4);
        std::memcpy(&t.lon, e + 8, 4);
        std::memcpy(&t.extra, e + 12, 4);
        std::memcpy(&t.heading, e + 16, 2);
        std::memcpy(&t.speed, e + 18, 2);
    }
    return n;
}

void ProximityHold() {
    // Counted before the other tests, so the work falls on every 18th call, about once a second,
    // and counting goes on in the air.
    if (++Mon.Every18 <= 17) return;
    Mon.Every18 = 0;
    if (!Link.FsuipcOpen || !Mon.OnGround) return;
    static uint8_t block[TrafficBlockSize];
    // Cleared so that nothing from an earlier read can be parsed as a current entry.
    std::memset(block, 0, sizeof block);
    if (!fsuipc::Read(0xE000, sizeof block, block, &Link.FsuipcResult) || !fsuipc::Process(&Link.FsuipcResult))
        return;
    TrafficEntry entries[TrafficHoldMarks];
    const int n = ParseTrafficTable(block, sizeof block, entries, TrafficHoldMarks);
    Mon.TrafficCount = n;
    const double lat = CalcNumber("(A:PLANE LATITUDE,degrees)");
    const double lon = CalcNumber("(A:PLANE LONGITUDE,degrees)");
    for (int i = 0; i < n; ++i) {
        const TrafficEntry& t = entries[i];
        // The floats are raw bytes from the table; a NaN or infinity would spoil the distance and
        // course below.
        if (t.id == 0 || !std::isfinite(t.lat) || !std::isfinite(t.lon)) continue;
        const double metres = DistanceNm(lat, lon, t.lat, t.lon) / 0.0005399568034557236;
        if (t.speed != 0) {
            const double course = CourseDeg(lat, lon, t.lat, t.lon);
            // The Held mark keeps the command from being repeated on each pass. Heading units are
            // 360/65536 of a degree, so 16384 is 90 degrees.
            if (metres < Options.ProtectionZone && !Mon.Held[i] &&
                HeadingDiff(t.heading * 0.0054931640625, course) < Options.ProtectionAngle) {
                HoldCommand(t.id, 1);
                Mon.Held[i] = 1;
            }
        } else if (metres > 100.0 && Mon.Held[i]) {
            // Release needs both a speed of 0 and more than 100 metres; a stopped entry closer
            // than that keeps its mark for the next pass.
            HoldCommand(t.id, 0);
            Mon.Held[i] = 0;
        }
    }
}

void FDR_g_c(panel::GaugeHeader*, int serviceId, uintptr_t) {
    switch (serviceId) {
    case panel::PANEL_SERVICE_PRE_INITIALIZE: PreInitialize(); break;
    case panel::PANEL_SERVICE_PRE_DRAW: MonitorFrame(); break;
    case panel::PANEL_SERVICE_DISCONNECT:
        // Clearing the flag makes a second disconnect harmless to the music device.
        if (Mon.MusicPlaying) {
            sound::MciSendString("close music", nullptr, 0);
            Mon.MusicPlaying = 0;
        }
        break;
    default: break;
    }
}

} // namespace legacy
