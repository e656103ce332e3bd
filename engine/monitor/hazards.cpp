// Weather felt in flight: iced and jammed controls, the turbulence level
// measured from the G-force in 36-cycle windows, passenger reactions, the
// flameout of an engine flown through turbulence without ignition, and the
// thunderstorm's control jams and failures.
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/groundops/loading.h"
#include "engine/groundops/sounds.h"
#include "engine/groundops/voices.h"
#include "engine/monitor/crew.h"
#include "engine/state/ramp.h"
#include "engine/monitor/monitor.h"
#include "engine/monitor/names.h"
#include "engine/monitor/steps.h"
#include "engine/simlink/aircraft.h"
#include "engine/simlink/getters.h"
#include "engine/simlink/modulelink.h"
#include "engine/simlink/vars.h"
#include "engine/state/interface.h"
#include "engine/state/aircraft.h"
#include "engine/state/dispatch.h"
#include "engine/state/dumpstate.h"
#include "engine/state/profile.h"
#include "engine/state/simkind.h"
#include "engine/state/weather.h"
#include "engine/weather/icing.h"

using namespace mon;

namespace {

// Turns measured weather into trouble with the controls, cabin and engines, with nearly all of its
// state kept in Crew. TurbulenceStep boils G samples down to a turbulence level, which
// FlameoutHazard then weighs against the ignition setting. Thunderstorm starts jams and failures,
// and JamTimerStep holds a jam and later undoes both. ControlFailureStep works from the ice levels
// and the jam marks, while PaxReactionStep plays reactions that were flagged beforehand.
constexpr int ElevatorSet = 65694;
constexpr int AileronSet = 65695;
constexpr int AileronCentre = 65686;
constexpr int Engine1Fail = 66313;
constexpr int ElectricsFail = 66306;
constexpr int StormExtraEvent = 65791;

int Passengers() { return Plan.PaxCount; }
bool Jet() { return SimAircraft.SimEngineType == 1; }
bool JetOrTurboprop() { return SimAircraft.SimEngineType == 1 || SimAircraft.SimEngineType == 5; }

// Pushes a control back once it is deflected beyond a free band, which narrows with the ice level
// along with the value sent. At level 3 a position of 20 percent exceeds 12, so -2048 is sent; at
// 12 or less nothing is. Level 1 uses the starting values of 50 and 8192.
void IcedControl(int level, const char* var, int event) {
    if (level == 0) return;
    int free = 50, force = 8192;
    switch (level) {
    case 2: free = 25; force = 4096; break;
    case 3: free = 12; force = 2048; break;
    case 4: free = 2; force = 512; break;
    default: break;
    }
    const double pos = ReadA(var);
    if (std::fabs(pos) > free) SendKeyEvent(event, pos > 0 ? -force : force);
}

// The G sample: 1.0 when G is not to be used, else the interface's or the
// simulator's, damped when the weather's turbulence is modelled.
int GSample() {
    if (Options.DisableGforce) return 10000;
    // The interface value is returned unscaled, so it must already be in ten-thousandths of a G.
    // Zero counts as no value and falls through to the simulator.
    if (Adapters.WatchOrvoGForce && InterfaceState.GFORCE != 0) return InterfaceState.GFORCE;
    double g = ReadFixedA(FixedA<"(A:G FORCE,Gforce)">);
    if (Options.Turbulence) g = DampTurbulence(g);
    return static_cast<int>(std::lround(g * 10000));
}

// Starting both extremes at 10000, which is 1.0 G, means an undisturbed window passes no
// threshold. TurbulenceLevel and its two timers are left alone, so the last level measured in the
// air survives a landing.
void ResetTurbulenceSampling() {
    CrewFlightState& c = Crew;
    c.RawLevel = 0;
    c.SampleCounter = c.WindowCounter = c.LevelCounter = c.Bumps = 0;
    c.WindowMinG = c.WindowMaxG = 10000;
}

// The one restart rule: the simulator link lets the engine restart after
// the delay.
void EngineRestartLine(int engine) {
    SimWrites.RestartEngine = engine;
    SimWrites.RestartDelay = Random(5) + 10;
    LogF("Engine %d will be allowed to restart in %d seconds.", engine, SimWrites.RestartDelay);
}

// Keeps a running score of turbulence flown without ignition and compares it with thresholds
// scaled by the option. With factor 1 and a steady level 3, the score grows by 25 a run: the first
// warning comes on run 173, the second on run 303, and the engine is at risk from run 433.
void FlameoutHazard() {
    CrewFlightState& c = Crew;
    const int factor = Options.EnableEngineFailureInCat;
    if (factor == 0) return;
    const bool usable = (JetOrTurboprop() && Sim.SimVersion == 10) || InterfaceState.IGNITION != 0;
    if (!usable) return;
    const int level = c.TurbulenceLevel;
    if (GetIgnition()) {
        c.IgnitionScore -= 10;
    } else {
        // The steps add up: level 3 scores 10 + 15 = 25. Level 1 adds nothing, so the score then
        // stands still.
        if (level >= 2) c.IgnitionScore += 10;
        if (level >= 3) c.IgnitionScore += 15;
        if (level >= 4) c.IgnitionScore += 40;
    }
    if (level == 0) c.IgnitionScore -= 10;
    // The warning's flag is the first officer group's and holds the stage:
    // 0 none said, 1 the first warning, 2 both.
    int32_t& stage = Callouts.Fo[FO_TRBIGN];
    // Falling below zero re-arms both warnings. A score of exactly 0 does not, so the stage is
    // cleared one deduction later.
    if (c.IgnitionScore < 0) {
        c.IgnitionScore = 0;
        stage = 0;
    }
    if (stage == 0 && c.IgnitionScore > factor * 4320) {
        stage = 1;
        PlayFO("TRBIGN", "", 0, 7);
        LogF("TIC1 METAR: %s", Weather.CurrentMetar);
    } else if (stage == 1 && c.IgnitionScore > factor * 7560) {
        stage = 2;
        PlayFO("TRBIGN", "", 0, 7);
        LogF("TIC2 METAR: %s", Weather.CurrentMetar);
    }
    // StormFailureCount is shared with the storm's electrical failure, so a flameout is held back
    // while that one is counted. It is set before the engine count is looked at, which also keeps
    // the single-engine message below from being logged run after run.
    if (c.IgnitionScore > factor * 10800 && Random(100) < 2 && c.StormFailureCount == 0) {
        c.StormFailureCount = 1;
        const int engines = GetEngineCount();
        if (engines > 1 || Options.SingleEnginePrecipFail) {
            LogMessage("Engine failure due to no ignition in excessive turbulence.");
            PlayFO(Jet() ? "ENGTRB" : "ENGPRP", "", 0, 7);
            // An engine count of 0 is treated as 1, so n is at least a valid first engine. For
            // engine 2 the failure is 702, the fault code 5702 and the event 66314.
            const int n = Random(engines > 0 ? engines : 1) + 1;
            // The flight's failure now, tripped by the flameout (origin 5).
            Pages.FlightFailure = 700 + n;
            Pages.FailureTripped = 5;
            // InspectionReasons counts this failure only when FlightMinutes has moved past the
            // minute stored here.
            Monitor.FailureMinute = Monitor.FlightMinutes;
            Monitor.CaptainDamage = 1;
            AddFaultCode(5000 + 700 + n);
            EngineRestartLine(n);
            SendKeyEvent(Engine1Fail + n - 1, 0);
        } else {
            LogMessage("Engine failure of this single-engine aircraft should have occurred due to no ignition in "
                       "excessive turbulence.");
        }
    }
}

// Index 0 and bit 1 stand for the ailerons, index 1 and bit 2 for the elevator; JamTimerStep
// relies on the same pairing. The position must be read before the force is sent, because it is
// what the control gets back at the end.
void StartJam(int which) {
    CrewFlightState& c = Crew;
    const bool elevator = which == 1;
    const char* var = elevator ? "(A:ELEVATOR POSITION,position)" : "(A:AILERON POSITION,position)";
    c.JamNoted[which] = ReadFixedA(var);
    // Both controls share this one timer. Thunderstorm calls here only while it is 0, so a jam in
    // progress is not cut short or extended.
    c.JamTimer = Random(36) + 15;
    int force = Random(8192) + 4096;
    if (Random(100) < 50) force = -force;
    c.JamForce[which] = force;
    SendKeyEvent(elevator ? ElevatorSet : AileronSet, force);
    c.JamBits |= elevator ? 2 : 1;
    if (elevator) c.ElevatorJam = 1;
    else c.AileronJam = 1;
}

void Thunderstorm() {
    CrewFlightState& c = Crew;
    if (!Profile.HazardCB) return;
    const int precip = static_cast<int>(ReadFixedA(FixedA<"(A:AMBIENT PRECIP STATE,enum)">));
    const int cloud = static_cast<int>(ReadFixedA(FixedA<"(A:AMBIENT IN CLOUD,bool)">));
    const double pressure = ReadFixedA(FixedA<"(A:SEA LEVEL PRESSURE,millibars)">);
    const double windY = ReadFixedA(FixedA<"(A:AIRCRAFT WIND Y,knots)">);
    const int bank = std::abs(Monitor.Bank);
    // Integer division raises the wind needed by one knot for each full 10 degrees of bank: 25
    // degrees gives 2 + 11 = 13, while below 10 degrees the limit is 9.
    const double limit = bank < 10 ? 9 : bank / 10 + 11;
    // A single condition failing sets StormCycles back to 0, so the count measures unbroken time
    // in the storm. A jam already running is not ended here; JamTimerStep goes on counting it
    // down.
    if (!(precip == 4 && cloud == 1 && pressure < 993 && std::fabs(windY) > limit)) {
        c.InStorm = 0;
        c.StormCycles = 0;
        return;
    }
    c.InStorm = 1;
    ++c.StormCycles;
    if (Random(100) < 9 && c.JamTimer == 0) {
        const bool elevator = Random(100) >= 50;
        // A control already held by a jam starts nothing new, so nothing is told.
        if (!(elevator ? c.ElevatorJam : c.AileronJam)) {
            char line[160];
            // Must come before the text is built, since it sets the JamTimer that the line
            // reports.
            StartJam(elevator ? 1 : 0);
            std::snprintf(line, sizeof line, "%s jam for %d ticks due to thunderstorm turbulence",
                          elevator ? "Elevators" : "Ailerons", c.JamTimer);
            if (Random(100) < 10) {
                SendKeyEvent(StormExtraEvent, 0);
                BoundedCat(line, sizeof line, "!");
            }
            LogF("%s p=%d, v=%3.1f.", line, static_cast<int>(pressure), windY);
        }
    }
    if (c.StormCycles > 100) {
        // The failed state is read first because the event toggles: sent to a dead engine, it
        // would bring it back.
        if (Random(100) < 5 && !(c.StormFailures & 1) &&
            ReadFixedAInt(FixedA<"(A:GENERAL ENG FAILED:1,bool)">) == 0) {
            c.StormFailures |= 1;
            SendKeyEvent(Engine1Fail, 0);
            PlayFO(Jet() ? "ENGTRB" : "ENGPRP", "", 0, 7);
            LogMessage("Engine failure due to thunderstorm turbulence");
            EngineRestartLine(1);
        }
        if (Random(100) < 5 && !(c.StormFailures & 2)) {
            c.StormFailures |= 2;
            ++c.StormFailureCount;
            SendKeyEvent(ElectricsFail, 0);
            // JamTimerStep does not clear this mark, so a later electrical failure is logged but
            // not announced again.
            if (!c.StormElectricsCalled) {
                c.StormElectricsCalled = 1;
                PlayFO("SYSELE", "", 0, 7);
            }
            LogMessage("Electrical failure due to thunderstorm activity");
        }
    }
}

// Repeats the jam force until the timer runs out, then returns the noted positions and undoes the
// storm failures. A timer of 2 sends the force once more; a timer of 1 releases. With no jam
// running it returns at once, so storm failures last until a jam ends.
void JamTimerStep() {
    CrewFlightState& c = Crew;
    if (c.JamTimer <= 0) return;
    if (--c.JamTimer > 0) {
        if (c.JamBits & 1) SendKeyEvent(AileronSet, c.JamForce[0]);
        if (c.JamBits & 2) SendKeyEvent(ElevatorSet, c.JamForce[1]);
        return;
    }
    if (c.JamBits & 1) SendKeyEvent(AileronSet, static_cast<int>(c.JamNoted[0]));
    if (c.JamBits & 2) SendKeyEvent(ElevatorSet, static_cast<int>(c.JamNoted[1]));
    c.JamBits = 0;
    // The failure event toggles: an engine already running again would fail.
    if ((c.StormFailures & 1) && ReadFixedAInt(FixedA<"(A:GENERAL ENG FAILED:1,bool)">) == 1) {
        SendKeyEvent(Engine1Fail, 0);
        c.StormFailures &= ~1;
    }
    if (c.StormFailures & 2) {
        SendKeyEvent(ElectricsFail, 0);
        // Back at 0, the count lets FlameoutHazard fail an engine again.
        c.StormFailureCount = 0;
        c.StormFailures &= ~2;
    }
}

}  // namespace

// Jams are handled after ice, so for a control with both, the jam's event is the last one sent in
// the run. The marks tested here are separate from JamBits and are not cleared when the jam timer
// expires.
void ControlFailureStep() {
    CrewFlightState& c = Crew;
    ControlCheckRelease();
    IcedControl(c.ElevatorIce, "(A:ELEVATOR POSITION,Percent)", ElevatorSet);
    IcedControl(c.AileronIce, "(A:AILERON POSITION,Percent)", AileronSet);
    if (c.AileronJam) {
        ReadFixedA(FixedA<"(A:AILERON POSITION,Percent)">);
        SendKeyEvent(AileronCentre, 0);
        c.ControlsDamaged = 1;
    }
    if (c.ElevatorJam) {
        ReadFixedA(FixedA<"(A:ELEVATOR POSITION,Percent)">);
        SendKeyEvent(ElevatorSet, 0);
        c.ControlsDamaged = 1;
    }
}

void PaxReactionStep() {
    CrewFlightState& c = Crew;
    if (AirlineMode != 1) return;
    const int pax = Passengers();
    if (pax <= 0) return;
    // The delays do not advance during the quiet period, but flags and delays already pending are
    // kept and resume afterwards.
    if (c.QuietPeriod > 0) {
        --c.QuietPeriod;
        return;
    }
    // A delay still short of its limit falls through to the next branch, so the three delays
    // advance in the same run. With all flags set together the scream plays first, on run 3; after
    // its quiet period the yelp, already at 3, follows on the next run.
    if (c.Gasp && ++c.GaspDelay >= 5) {
        PAS(pax >= 25 ? "gasps.wav" : "gasp.wav", "", 0);
        c.Discomfort += 1;
        c.QuietPeriod = 810;
        c.Gasp = c.GaspDelay = 0;
    } else if (c.Yelp && ++c.YelpDelay >= 4) {
        PAS(pax >= 25 ? "yelps.wav" : "yelp.wav", "", 0);
        c.Discomfort += 2;
        c.QuietPeriod = 1620;
        c.Yelp = c.YelpDelay = 0;
    } else if (c.Scream && ++c.ScreamDelay >= 3) {
        const char* f = pax < 10 ? (Random(10) < 8 ? "screamf.wav" : "screamm.wav")
                        : pax >= 30 ? "screamh.wav" : "screaml.wav";
        PAS(f, "", 0);
        c.Discomfort += 4;
        c.QuietPeriod = 3240;
        c.Scream = c.ScreamDelay = 0;
    }
}

// In the air, every third run takes a sample, 36 runs close a window and 180 runs give a new raw
// level. On the ground it clears the sampling and looks after exits still in motion instead.
void TurbulenceStep() {
    CrewFlightState& c = Crew;
    if (Monitor.OnGround) {
        ResetTurbulenceSampling();
        int pending = 0;
        for (int t : Exits.ExitTargets) pending += t != ExitNone;
        // The limit is in seconds and the counter in ticks, at 18 to the second.
        const bool late = Exits.ExitProcessingTicks > Exits.MaxSecondsForExitProcessing * 18;
        if (pending > 0 && (late || pending * 2 < ExitSlots - 1)) EC();
        return;
    }
    if (++c.SampleCounter >= 3) {
        c.SampleCounter = 0;
        const int g = GSample();
        if (g < 10000 && g < c.WindowMinG) c.WindowMinG = g;
        if (g >= 10000 && g > c.WindowMaxG) c.WindowMaxG = g;
    }
    if (++c.WindowCounter >= 36) {
        c.WindowCounter = 0;
        static const int Coarse[4][2] = {{11000, 9000}, {12000, 8000}, {13000, 7000}, {14000, 6000}};
        static const int Fine[4][2] = {{10300, 9700}, {10900, 9100}, {11400, 8600}, {12000, 8100}};
        const int (*t)[2] = Options.Turbulence ? Coarse : Fine;
        // A window scores a pair only if G went both above and below it, so a steady pull in a
        // turn counts for nothing. With the coarse table, extremes of 13500 and 6500 pass three
        // pairs and add 3 bumps; two such windows make 6, which is raw level 2.
        for (int i = 0; i < 4; ++i)
            if (c.WindowMaxG > t[i][0] && c.WindowMinG < t[i][1]) ++c.Bumps;
        c.WindowMinG = c.WindowMaxG = 10000;
    }
    // Runs after the window is closed, so the fifth window's bumps still count in this period.
    if (++c.LevelCounter >= 180) {
        c.LevelCounter = 0;
        const int b = c.Bumps;
        c.RawLevel = b >= 21 ? 4 : b >= 10 ? 3 : b >= 6 ? 2 : b >= 1 ? 1 : 0;
        c.Bumps = 0;
        // A rise takes effect at once, a fall slowly: 5 is added per lower period and the level
        // drops when the sum passes 60, on the 13th in a row. A period equal to the level starts
        // that count again.
        if (c.RawLevel > c.TurbulenceLevel) {
            c.TurbulenceLevel = c.RawLevel;
            c.DownStepTimer = c.SteadyDuration = 0;
        } else if (c.RawLevel < c.TurbulenceLevel) {
            c.DownStepTimer += 5;
            if (c.DownStepTimer > 60) {
                // Level 2 goes straight to 0 when the air is calm; other falls are one level at a
                // time.
                const int steps = (c.TurbulenceLevel == 2 && c.RawLevel == 0) ? 2 : 1;
                c.TurbulenceLevel -= steps;
                if (c.TurbulenceLevel < 0) c.TurbulenceLevel = 0;
                c.DownStepTimer = c.SteadyDuration = 0;
            }
        } else {
            c.SteadyDuration += 5;
            c.DownStepTimer = 0;
        }
        if (c.TurbulenceLevel > Monitor.MaxTurb) Monitor.MaxTurb = c.TurbulenceLevel;
    }
    DumpIn.TurbulenceLevel = c.TurbulenceLevel;
    DumpIn.TurbulenceDuration = c.SteadyDuration;
}

// Thunderstorm runs before JamTimerStep, so a new jam is counted down once in the run that starts
// it. Nohazards stops the countdown too, leaving a running jam's timer and bits as they are.
void WeatherHazardStep() {
    if (Options.Nohazards) return;
    FlameoutHazard();
    Thunderstorm();
    JamTimerStep();
}
