// The flight monitor cycle: the prologue that always runs, the pause watch,
// the sampling, and the step table walked in order with each step's rate
// and gates.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/core/timeutil.h"
#include "engine/device/actions.h"
#include "engine/device/messages.h"
#include "engine/device/pages.h"
#include "engine/groundops/arrival.h"
#include "engine/groundops/deice.h"
#include "engine/groundops/loading.h"
#include "engine/groundops/sounds.h"
#include "engine/missions/monitoring.h"
#include "engine/missions/objects.h"
#include "engine/persistence/autosave.h"
#include "engine/persistence/tracklog.h"
#include "engine/monitor/crew.h"
#include "engine/monitor/monitor.h"
#include "engine/monitor/names.h"
#include "engine/monitor/runwayskid.h"
#include "engine/monitor/steps.h"
#include "engine/simlink/adapters.h"
#include "engine/simlink/connect.h"
#include "engine/simlink/getters.h"
#include "engine/simlink/vars.h"
#include "engine/world/airports.h"
#include "engine/weather/icing.h"
#include "engine/weather/weather.h"
#include "engine/world/geodesy.h"
#include "platform/fsuipc/fsuipc.h"
#include "engine/state/aircraft.h"
#include "engine/state/airports.h"
#include "engine/state/dumpstate.h"
#include "engine/state/simlink.h"
#include "engine/state/simkind.h"
#include "engine/state/worldinputs.h"
#include "platform/win/saturate.h"

using namespace mon;

namespace {

constexpr int PauseCyclesToPause = 54;      // 3 s of a clock that stands still
constexpr int PauseBeepCycles = 270;        // 15 s
// Turns seconds into calls of FDR. It also gives the step rates their length: a rate of 18 is
// about one second, 31 about 1.7 seconds and 3001 nearly three minutes.
constexpr int CyclesPerMonitorSecond = 18;

// ------------------------------------------------------------ prologue

void CheckAltitudeSanity() {
    MonitorState& m = Monitor;
    // GCA is held to 200..2000 at every stage, FCA from stage 4 on, so an FCA outside the range
    // does not count as an error before then.
    if ((ActualStage >= 4 && (m.FCA > 2000 || m.FCA < 200)) || m.GCA > 2000 || m.GCA < 200) {
        LogF("F/GCAGL invalid OvRn: %d / %d", m.FCA, m.GCA);
        SetCheckAltitudes();
    }
    if ((ActualStage >= 4 && m.PaxServiceAltitude < 1) || m.PaxServiceAltitude > 60000) {
        LogF("PSAGL invalid OvRn: %d", m.PaxServiceAltitude);
        // The fallback is a third of the cruise altitude: a cruise at 33000 gives 11000. A value
        // below 1 is tolerated until stage 4, one above 60000 is replaced at any stage.
        m.PaxServiceAltitude = m.CruiseAltitude / 3;
    }
}

void AutoStart() {
    MonitorState& m = Monitor;
    if (ActualStage != 0 || !SimLink.SimConnectOpen || !SimLink.StateBlockArrived || Options.AcarsAutoStart < 1)
        return;
    // Zero means the countdown has not begun. A delay of 10 seconds loads 180 cycles, and the
    // decrement below already takes the first of them in this same call.
    if (m.AutoStartCountdown == 0) {
        LogF("ACARS Auto-Start enabled, delayed for %d seconds", Options.AcarsAutoStartDelay);
        m.AutoStartCountdown = Options.AcarsAutoStartDelay * CyclesPerMonitorSecond;
    }
    --m.AutoStartCountdown;
    // Fires at 1, not 0, because 0 would be taken as a countdown not yet begun and load the delay
    // again.
    if (m.AutoStartCountdown != 1) return;
    LogMessage("ACARS Auto-Starting.");
    DeviceOn = 0;
    D(11);
    // Option 1 stops after the start itself; 2 and 3 go on to log in, 4 goes offline.
    if (Options.AcarsAutoStart == 2 || Options.AcarsAutoStart == 3) {
        LogMessage("ACARS Auto-Logging in to Dispatch.");
        SetPage(-1);
        D(1);
    } else if (Options.AcarsAutoStart == 4) {
        LogMessage("ACARS Auto going Offline.");
        SetPage(-1);
        D(2);
    }
    // A value below 1 fails the test at the top of this function, so the auto-start happens once.
    Options.AcarsAutoStart = -1;
}

void SlewWatch() {
    MonitorState& m = Monitor;
    if (Options.EnableSlewDetection != 1 || ActualStage >= 5 || PushbackState != 0) return;
    if (ReadFixedA(FixedA<"(A:IS SLEW ACTIVE,bool)">) != 1) {
        // Dropping the reference when slew ends makes the next slew measure from its own starting
        // point instead of the place where the last one began.
        m.SlewReferenceValid = 0;
        return;
    }
    const double lat = ReadFixedA(FixedA<"(A:PLANE LATITUDE,degrees)">);
    const double lon = ReadFixedA(FixedA<"(A:PLANE LONGITUDE,degrees)">);
    // The first cycle of a slew just notes the position; a reset needs a later cycle that finds
    // the aircraft elsewhere.
    if (!m.SlewReferenceValid) {
        m.SlewReferenceValid = 1;
        m.SlewLatitude = lat;
        m.SlewLongitude = lon;
        return;
    }
    // The positions are compared exactly, so the smallest movement counts. While page 72 or 73 is
    // shown or a mission runs, the reference is kept, and the movement is acted on once that no
    // longer holds.
    if ((lat != m.SlewLatitude || lon != m.SlewLongitude) && Pages.PageId != 72 && Pages.PageId != 73 &&
        !MissionRunning()) {
        SetPage(-1);
        RenderPage();
        // Moving the reference up to the present position means the page is reset again only after
        // further movement, not on every cycle of a slew that has stopped moving.
        m.SlewLatitude = lat;
        m.SlewLongitude = lon;
        LogMessage("ACARS reset - 5");
    }
}

void DestinationGuard() {
    MonitorState& m = Monitor;
    // The first destination of two or more characters is remembered, and later changes do not
    // replace it while it is set.
    if (m.RememberedDestination[0] == 0 && std::strlen(CurrentFlight.Destination) >= 2)
        scpy(m.RememberedDestination, sizeof m.RememberedDestination, CurrentFlight.Destination);
    // A destination equal to the departure is taken as overwritten and the remembered one is put
    // back. With nothing remembered it is left as it is.
    if (CurrentFlight.Destination[0] && std::strcmp(CurrentFlight.Destination, CurrentFlight.Departure) == 0 &&
        m.RememberedDestination[0])
        scpy(CurrentFlight.Destination, 6, m.RememberedDestination);
}

// Far from every airport of the loaded table (a flight moved to another
// region): load the table again around the aircraft.
void AirportTableWatch() {
    MonitorState& m = Monitor;
    if (ActualStage >= 4 || AirportTable.Count == 0 || AirportTable.LoadStatus != 1 || m.NearestCheckSuppressed)
        return;
    const int i = CurrentAirport.Index;
    // The index must fall within the table before it is used to read the coordinates; without a
    // current airport there is nothing to measure from.
    if (i < 0 || i >= AirportTable.Count) return;
    const int distance =
        GetDistance(m.AircraftLatitude, m.AircraftLongitude, AirportTable.Lat[i], AirportTable.Lon[i], 0.0);
    // The distance is a whole number, so 50 still passes and 51 is the first value that loads the
    // table again.
    if (distance < 51) return;
    LogMessage("No airport within 50 miles.  Loading airport DB.");
    const int loaded = LoadAirports();
    // The current airport is looked up again after the load, before its code is copied, because
    // the old index belonged to the table just replaced.
    GetCurrentAirport(0);
    scpy(m.CurrentAirportText, sizeof m.CurrentAirportText, CurrentAirport.Icao);
    LogF("Airports loaded: %d count: %d Distance: %d Nearest: %s", loaded, AirportTable.Count, distance,
         CurrentAirport.Icao);
}

void AircraftDetection() {
    MonitorState& m = Monitor;
    // DetectSimulation runs once, guarded by its flag, while SA(0) is repeated on each cycle on
    // page -1 until the aircraft is identified.
    if (Pages.PageId == -1) {
        if (!m.SimulationDetected) {
            m.SimulationDetected = 1;
            DetectSimulation();
        }
        if (Aircraft.Identified == 0) {
            LogMessage("SA() from FDR");
            SA(0);
        }
    }
    if (Adapters.InterfaceNumber > 0 || m.GroundServicePresent) {
        RunAircraftInterface();
        Exits.ExitLoggingArmed = 0;
    } else {
        ReadInterfaceLvars();
    }
}

// FS2004 keeps a two-byte value at 0x0840 that the flight save carries.
int ReadFs9Offset0840() {
    uint16_t value = 0;
    unsigned long result = 0;
    // Read just queues the request; Process carries out the transfer and fills the value. A
    // failure returns 0, which FDR takes as not read yet, so it tries again on the next cycle.
    if (!fsuipc::Read(0x0840, 2, &value, &result) || !fsuipc::Process(&result)) return 0;
    return value;
}

// Returns 1 while the simulator's clock stands still.
int PauseWatch() {
    MonitorState& m = Monitor;
    const int second = SaturateInt(ReadFixedE("(E:LOCAL TIME,seconds)"));
    // A changed clock second is the proof that the simulator runs. It lifts the pause at once,
    // while setting the pause takes 54 cycles on the same second, so a brief stutter is not
    // mistaken for one.
    if (second != m.LastLocalSecond) {
        m.SimPaused = 0;
        m.PauseCycles = 0;
        m.LastLocalSecond = second;
        m.CyclesPerSecond = m.CyclesThisSecond;
        m.CyclesThisSecond = 0;
    } else {
        ++m.PauseCycles;
        if (m.PauseCycles >= PauseCyclesToPause) m.SimPaused = 1;
        // Restarting the count repeats the beep every 270 cycles while a guard reason is pending.
        // The pause itself holds, since SimPaused is cleared by a new second and not by this
        // count.
        if (m.PauseCycles == PauseBeepCycles) {
            m.PauseCycles = 0;
            if (GuardReasonPending()) PAS("Beep4.wav", "", 0);
        }
        ++m.CyclesThisSecond;
    }
    // The clock counts seconds since midnight: 45296 gives minute 754 and second 56, which is
    // 12:34:56.
    m.LocalMinutes = second / 60;
    m.LocalSecondsOfMinute = second % 60;
    if (m.StateVersion == 0) m.StateVersion = 8;
    return m.SimPaused;
}

// ------------------------------------------------------------ sampling

void Sample() {
    MonitorState& m = Monitor;
    m.TimeOfDay = SaturateInt(ReadFixedE("(E:TIME OF DAY,enum)"));
    // A height outside 0..99999 is replaced by the radio height, and if that is out of range too,
    // the last good AGL stays. The altitudes and speeds below likewise keep their last value when
    // a reading is implausible.
    int agl = SaturateInt(ReadFixedA(FixedA<"(A:PLANE ALT ABOVE GROUND,feet)">));
    if (agl < 0 || agl > 99999) agl = SaturateInt(ReadFixedA(FixedA<"(A:RADIO HEIGHT,feet)">));
    if (agl >= 0 && agl <= 99999) m.AGL = agl;
    // The shared copy is taken from the filtered value, not from the raw reading, so its readers
    // see the same height as the monitor.
    LinkInputs.HeightAboveGround = m.AGL;
    const int alt = SaturateInt(ReadFixedA(FixedA<"(A:PLANE ALTITUDE,feet)">));
    if (alt >= -1299 && alt <= 99999) m.Altitude = alt;
    LinkInputs.AircraftAltitude = m.Altitude;
    const int ind = SaturateInt(ReadFixedA(FixedA<"(A:INDICATED ALTITUDE,feet)">));
    if (ind >= -1299 && ind <= 99999) m.IndicatedAltitude = ind;
    const double gs = ReadFixedA(FixedA<"(A:GROUND VELOCITY,knots)">);
    if (gs > -100 && gs < 2400) GroundSpeed = gs;
    const double ias = ReadFixedA(FixedA<"(A:AIRSPEED INDICATED,knots)">);
    if (ias > -100 && ias < 3000) m.IAS = ias;
    // This value is provisional: the last statement of Sample clears it when AGL is more than 20
    // above AAO. With AAO at 10, an AGL of 31 counts as airborne whatever the simulator reports.
    m.OnGround = SaturateInt(ReadFixedA(FixedA<"(A:SIM ON GROUND,bool)">));
    m.AircraftLatitude = ReadFixedA(FixedA<"(A:PLANE LATITUDE,degrees)">);
    m.AircraftLongitude = ReadFixedA(FixedA<"(A:PLANE LONGITUDE,degrees)">);
    m.VerticalSpeed = GetVS();
    m.Bank = GetBank();
    m.Pitch = SaturateInt(GetPitch());
    m.HeadingGyro = ReadFixedA(FixedA<"(A:PLANE HEADING DEGREES GYRO,degrees)">);
    m.HeadingMagnetic = ReadFixedA(FixedA<"(A:PLANE HEADING DEGREES MAGNETIC,degrees)">);
    m.AircraftHeadingTrue = ReadFixedA(FixedA<"(A:PLANE HEADING DEGREES TRUE,degrees)">);
    m.GForceSample = GetGForce();
    m.LandingLights = GetLandingLights();
    // The ATC ID is read again before stage 4 only, so the one in use then is kept for the rest of
    // the flight.
    if (ActualStage < 4 && m.AtcIdRefresh) {
        char text[256] = "";
        GetAVar("(A:ATC ID, string)", nullptr, nullptr, text);
        scpy(m.AtcId, sizeof m.AtcId, text);
    }
    m.Autopilot = GetAutopilot();
    // The weight nothing on the load sheet explains is taken for ice.
    DumpIn.ExtraWeight = IsIcingWeather() ? GetExtraWeight() : 0;
    ReadExits();
    m.FuelGallons = ReadFixedA(FixedA<"(A:FUEL TOTAL QUANTITY,gallons)">);
    m.WindSpeed = SaturateInt(ReadFixedA(FixedA<"(A:AMBIENT WIND VELOCITY,knots)">));
    m.Visibility = SaturateInt(ReadFixedA(FixedA<"(A:AMBIENT VISIBILITY,meters)">));
    m.Tat = SaturateInt(ReadFixedA(FixedA<"(A:TOTAL AIR TEMPERATURE,celsius)">));
    m.Oat = SaturateInt(ReadFixedA(FixedA<"(A:AMBIENT TEMPERATURE,celsius)">));
    m.BrakeRight = ReadFixedA(FixedA<"(A:BRAKE RIGHT POSITION,Position)">);
    // The aircraft set-up, the device and the aircraft interface all change
    // the attendants; the cabin's steps and the block-in read this flag.
    m.CabinCrewAboard = Plane.PlaneAttendants > 0 ? 1 : 0;
    m.BrakeLeft = ReadFixedA(FixedA<"(A:BRAKE LEFT POSITION,Position)">);
    GetAntiIce();
    if (GroundSpeed > m.MaxGroundSpeed) m.MaxGroundSpeed = GroundSpeed;
    // The simulator keeps reporting on-ground for a moment after lift-off
    // over uneven ground; a height well above the set-up height wins.
    if (m.OnGround == 1 && m.AGL > m.AAO + 20) m.OnGround = 0;
}

// ------------------------------------------------------------ steps of this cycle

// The dispatch, then the count of a simulator weather request still
// waiting for its answer.
void DispatchStep() {
    // The incoming messages are pumped first, so that an answer arriving in this cycle can be
    // taken in before the wait for it is counted.
    PumpSimConnect();
    WeatherRequestTimeout();
}

// The mission runs its own monitor while it is active; the simulator
// autosave is timed on every call (it saves when its countdown is done).
void MissionAndSaveStep() {
    if (MissionRun.MissionActive) MissionMonitor();
    CheckSaveTime();
}

void PopupStep() { PopupTimingStep(); }

void ReplyStep() {
    const int action = ReplyTimingStep();
    // A negative result means no reply is due in this cycle.
    if (action >= 0) CarryOutReply(action);
}

// Minute accounting: refresh FlightMinutes and count night and ground
// minutes once per new minute.
void MinuteStep() {
    MonitorState& m = Monitor;
    m.FlightMinutes = GetMinutes(4);
    // The step runs about every five seconds (91 cycles), so most runs find the same minute and
    // stop here. A jump of several minutes adds one to the counters below, not the number of
    // minutes skipped.
    if (m.FlightMinutes <= m.LastMinuteSeen) return;
    m.LastMinuteSeen = m.FlightMinutes;
    if (m.OnGround) ++m.GroundMinutes;
    if (m.TimeOfDay == 3) ++m.NightMinutes;
    TrackLogMinute();
    if (Options.EnableTimeLogging) {
        const int margin = GetBlockMargins(m.PlannedBlockMinutes, m.FlightMinutes, nullptr, nullptr);
        // The log shows the size of the margin without its sign: both -95 and 95 are written as
        // 1:35.
        const int a = margin < 0 ? -margin : margin;
        char scheduled[16];
        std::snprintf(scheduled, sizeof scheduled, "%04d", CurrentFlight.DepartureTime);
        LogF("ST: %s OBT: %d AMs: %d BT: %d:%02d", scheduled, m.PlannedBlockMinutes, m.FlightMinutes, a / 60,
             a % 60);
    }
}

// One pass comes every 31 cycles that reach its row, and the counters inside these steps that go
// by runs are in that unit. A changed rate would stretch or shorten their delays, those of the
// cabin emergency among them.
void SlowBlock() {
    SlowBlockBeforeSensing();
    FaultPublicationStep();
    CrewSlowSteps();
    FailureReactionStep();
    ApproachClearanceStep();
    ReportDeadlineStep();
    FailureTripSteps();
    BirdStrikeTriggerStep();
    BirdStrikeAftermathStep();
    EngineIceStep();
    RunwayHazardStep();
    CabinEmergencyStep();
    EmergencySequenceStep();
    SenseSlowStages();
    ComfortStep();
    GroundSoundsStep();
}

// The rows, in the order of the cycle. Rows 1 to 5 run whatever the device
// state; from row 6 on the device must be on.
const FdrStep Steps[] = {
    {1, "unattended-flight guard", 1, GateNone, IBB},
    {2, "air phase", 1, GateNone, AirPhaseStep},
    {3, "air-phase log, mission, autosave", 1, GateNone, MissionAndSaveStep},
    {4, "cabin background sound", 1, GateAirlineMode, CabinSoundStep},
    {5, "crew switches", 1, GateNone, CrewSwitchStep},
    {6, "SimConnect dispatch", 1, GateDeviceOn | GateSimConnect, DispatchStep},
    {7, "navigation tracking", 1, GateDeviceOn, NavigationStep},
    {8, "AI traffic watch", 1, GateDeviceOn, TrafficStep},
    {9, "collision consequence", 1, GateDeviceOn, CollisionStep},
    {10, "cabin pressure", 18, GateDeviceOn, CabinPressureStep},
    {11, "altitude callouts", 1, GateDeviceOn | GateAirborne, AltitudeCalloutStep},
    {12, "FSUIPC weather refresh", 3001, GateDeviceOn, FsuipcWeatherStep},
    {13, "pushback", 1, GateDeviceOn, PushbackStep},
    {14, "de-icing and ground-service triggers", 1, GateDeviceOn, DeIceStep},
    {15, "holding and taxi-hold", 1, GateDeviceOn, HoldingStep},
    {16, "crew voice queue", 1, GateDeviceOn, VoiceQueueStep},
    {17, "music restart", 18, GateDeviceOn, MusicRestartStep},
    {18, "message pop-up", 1, GateDeviceOn, PopupStep},
    {19, "delayed replies", 1, GateDeviceOn, ReplyStep},
    {20, "landing phase", 1, GateDeviceOn | GateAirlineMode, LandingPhaseStep},
    {21, "minute accounting", 91, GateDeviceOn, MinuteStep},
    {22, "fault detection", 1, GateDeviceOn, DetectFaultsStep},
    {23, "flight-control failures", 1, GateDeviceOn, ControlFailureStep},
    {24, "passenger reactions", 1, GateDeviceOn, PaxReactionStep},
    {25, "turbulence and exits", 1, GateDeviceOn, TurbulenceStep},
    {26, "departure without clearance", 1, GateDeviceOn | GateAirlineMode, ClearanceStep},
    {27, "no-smoking signal", 1, GateDeviceOn | GateAirlineMode, NoSmokingStep},
    {28, "in-flight weather hazards", 1, GateDeviceOn | GateAirborne, WeatherHazardStep},
    {29, "take-off speed callouts", 1, GateDeviceOn, TakeoffCalloutStep},
    {30, "slow block", 31, GateDeviceOn, SlowBlock},
    // Slow-block steps of their own: rate 31 and the slow block's gate keep
    // them on the slow block's cycles.
    {30, "weather holds, ground stops and runway condition", 31, GateDeviceOn, WeatherHoldStep},
    {30, "brake temperature model", 31, GateDeviceOn, BrakeModelStep},
    {30, "runway condition persistence", 1, GateDeviceOn, RunwayPersistenceStep},
    {31, "staged boarding", 1, GateDeviceOn, BoardingStep},
    {31, "unloading", 1, GateDeviceOn, UnloadingStep},
    {31, "loader and check rides", 1, GateDeviceOn, LoaderStep},
    {32, "OFF sensing", 1, GateDeviceOn | GateStageCutoff, SenseTakeoff},
    {32, "light, altimeter, gear, flap and speed penalties", 1, GateDeviceOn | GateAirlineMode, PenaltyStep},
    {32, "ON sensing and overweight landing", 1, GateDeviceOn, SenseTouchdown},
    {32, "en-route timekeeping and arrival overdue notice", 1, GateDeviceOn, EnRouteTimekeeping},
    {32, "bounce and post-bounce go-around", 1, GateDeviceOn, SenseBounce},
    {32, "unload notice", 1, GateDeviceOn, SenseUnloadNotice},
    {32, "parking reassignment", 1, GateDeviceOn, ParkingReassignStep},
    {32, "IN sensing", 1, GateDeviceOn, SenseBlockIn},
    {32, "ground and envelope checks", 1, GateDeviceOn, EnvelopeCheckStep},
    {33, "payload-station snapshot", 1, GateDeviceOn | GateOnGround, PayloadSnapshotStep},
};
constexpr int StepCount = static_cast<int>(sizeof Steps / sizeof Steps[0]);
// Each row keeps its counter in StepCounters by its position in the table, not by its printed
// number. Rows sharing number 30, 31 or 32 thus count separately, and a table longer than the
// array must not build.
static_assert(StepCount <= FdrStepMax, "the counters of the step table");

}  // namespace

const FdrStep* FdrSteps(int* count) {
    // The count is optional and may be null. The table has static storage, so the pointer stays
    // valid for the whole run.
    if (count) *count = StepCount;
    return Steps;
}

// One monitor cycle: the prologue keeps the set-up consistent, PauseWatch decides whether time
// moves, Sample refreshes the shared readings, and the table's steps then work on those readings
// in order.
void FDR() {
    MonitorState& m = Monitor;
    // Prologue: every call, before the pause test.
    ++m.MonitorCycle;
    CheckAltitudeSanity();
    // The count wraps every 18 calls, paused or not, so MonitorSeconds goes on while the
    // simulator's clock stands still.
    if (m.MonitorCycle >= CyclesPerMonitorSecond) {
        m.MonitorCycle = 0;
        ++m.MonitorSeconds;
        CabinServiceSanity();
    }
    AutoStart();
    SlewWatch();
    if ((Sim.SimVersion == 9 || Sim.InterfaceKind == 9) && SimLink.FsuipcOpen && m.Fs9Offset0840 == 0)
        m.Fs9Offset0840 = ReadFs9Offset0840();
    // Worked out anew on each cycle and before the table is walked, because the airline gate and
    // steps such as the cabin emergency read it. A running mission overrides the option.
    AirlineMode = Options.DisableZirFeatures ? 0 : 1;
    if (MissionRunning()) AirlineMode = 0;
    DestinationGuard();
    AirportTableWatch();
    AircraftDetection();
    // Leaving before Sample keeps the readings of the last running cycle, and the step counters
    // stand still as well, so no step's interval runs on during a pause.
    if (PauseWatch()) return;

    Sample();

    for (int i = 0; i < StepCount; ++i) {
        const FdrStep& s = Steps[i];
        const unsigned gates = s.gates;
        if (gates & GateDeviceOn) {
            // This returns instead of skipping because each row from 6 on has the device gate. It
            // is tested anew for each row, so a step that switches the device off ends the cycle
            // there.
            if (m.SimPaused || DeviceOn != 1) return;
        }
        // Most rows have the device gate alone.
        if (gates & ~unsigned(GateDeviceOn)) {
            // Also a return: before stage 3, unless offline, the walk ends at the OFF sensing row,
            // and the touchdown, block-in and payload rows after it do not run.
            if ((gates & GateStageCutoff) && ActualStage <= 2 && !OfflineMode) return;
            if ((gates & GateAirlineMode) && AirlineMode != 1) continue;
            if ((gates & GateAirborne) && m.OnGround) continue;
            if ((gates & GateOnGround) && !m.OnGround) continue;
            if ((gates & GateSimConnect) && !SimLink.SimConnectOpen) continue;
        }
        if (s.rate > 1) {
            // The gates are tested before the count, so a row counts just the cycles in which its
            // gates are open. A closed gate holds the counter where it is instead of clearing it.
            if (++m.StepCounters[i] < s.rate) continue;
            m.StepCounters[i] = 0;
        }
        s.run();
    }
}
