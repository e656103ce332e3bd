// Bird strikes, engine intake ice with the flameouts it and a missing
// ignition cause, the engine restart after a flameout, and the per-cycle
// ageing of the airframe ice and the collision mark the header shows.
#include <cstring>

#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/groundops/deice.h"
#include "engine/groundops/sounds.h"
#include "engine/groundops/voices.h"
#include "engine/monitor/monitor.h"
#include "engine/monitor/names.h"
#include "engine/monitor/steps.h"
#include "engine/simlink/aircraft.h"
#include "engine/simlink/getters.h"
#include "engine/simlink/modulelink.h"
#include "engine/simlink/simaction.h"
#include "engine/simlink/vars.h"
#include "engine/state/aircraft.h"
#include "engine/state/device.h"
#include "engine/state/dumpstate.h"
#include "engine/state/emergency.h"
#include "engine/state/failures.h"
#include "engine/state/flightrecord.h"
#include "engine/state/interface.h"
#include "engine/state/options.h"
#include "engine/state/profile.h"
#include "engine/state/ramp.h"
#include "engine/state/weather.h"
#include "engine/state/worldinputs.h"
#include "engine/weather/icing.h"
#include "engine/weather/weather.h"
#include "platform/win/saturate.h"

using namespace mon;

namespace {

// The same event fails a running engine and revives a failed one, which is why EngineIntakeIce and
// EngineRestartRule read the engine's state before sending it. Engine 2 is 66314.
constexpr int EngineFailToggle = 66312;   // + engine number

int ReadEngineFailed(int n) {
    static const char* const vars[5] = {"", "(A:GENERAL ENG FAILED:1,bool)", "(A:GENERAL ENG FAILED:2,bool)",
                                        "(A:GENERAL ENG FAILED:3,bool)", "(A:GENERAL ENG FAILED:4,bool)"};
    // vars[0] is a filler so that engine numbers index the table directly; numbers outside 1 to 4
    // read as not failed.
    if (n < 1 || n > 4) return 0;
    double v = 0;
    GetAVar(vars[n], &v, nullptr, nullptr);
    return v >= 0.5 ? 1 : 0;
}

// Holds a single pending restart: a later call replaces both the engine and its delay.
// EngineRestartRule counts the delay down.
void AllowRestart(int engine) {
    SimWrites.RestartEngine = engine;
    SimWrites.RestartDelay = Random(5) + 10;
}

// Clamped to 1..4 (0 gives 1, 6 gives 4), so that loops stay within the four engine variables and
// a draw over the engines has a range of at least 1. The single-engine grace tests GetEngineCount
// itself instead.
int EngineCount() {
    const int n = GetEngineCount();
    return n < 1 ? 1 : (n > 4 ? 4 : n);
}

int IntakeTemperature() {
    return Options.UseTatForHazardsAloft ? Monitor.Oat : Monitor.Tat;
}

int IntakePrecip() {
    double p = 0;
    GetAVar("(A:AMBIENT PRECIP STATE,enum)", &p, nullptr, nullptr);
    return CloudPrecip(static_cast<int>(p));
}

void BirdEngineFailure(int engine) {
    MonitorState& m = Monitor;
    Pages.FlightFailure = 700 + engine;
    m.FailureMinute = m.FlightMinutes;
    Pages.FailureTripped = 2;
    AddFaultCode(2700 + engine);
    LogF("Bird ingestion: engine %d failed", engine);
    SimAction(SA_ENGINE_FAILURE, engine, 0);
}

// The engines may swallow the birds: one roll once the strike is more than
// its moment old. The crew call does not wait for it, so the rule keeps its
// own age and severity.
void BirdIngestion() {
    EmergencyEventState& b = Emergencies;
    if (b.BirdIngestionSeverity <= 0 || b.BirdIngestionDone) return;
    if (++b.BirdIngestionAge <= b.BirdStrikeMoment) return;
    int severity = b.BirdIngestionSeverity;
    // Spent before the roll, so a draw that spares the engines ends the matter as well.
    b.BirdIngestionSeverity = 0;
    b.BirdIngestionDone = 1;
    if (Random(15) >= severity) return;
    const int engines = EngineCount();
    if (!Options.MultiEngineBirdFailure) {
        if (GetEngineCount() <= 1) {
            LogMessage("Single engine aircraft grace applied - no engine failure!");
            return;
        }
        BirdEngineFailure(Random(engines) + 1);
        return;
    }
    bool failed = false;
    for (int engine = 1; engine <= engines; ++engine) {
        if (Random(15) >= severity) continue;
        BirdEngineFailure(engine);
        failed = true;
        // Each engine lost lowers the limit for the following draws, from 5 to 4 to 3, so losing
        // several gets less likely.
        --severity;
    }
    // The first roll already decided that there is damage, so a loop that spared all engines still
    // costs one.
    if (!failed) BirdEngineFailure(Random(engines) + 1);
}

}  // namespace

// Once a cycle, however often the pages are drawn: in the air the airframe
// sheds 10 ppm of ice every 18 cycles, and the collision mark counts down
// to 1 (the header shows it while above 1).
void AirframeIceStep() {
    MonitorState& m = Monitor;
    if (m.CollisionMark > 1) --m.CollisionMark;
    EnvironmentInputs& e = Environment;
    if (m.OnGround || e.DeIceState >= 7) return;
    if (!IsIcingWeather() && e.AirframeIce == 0) return;
    if (DumpIn.ExtraWeight + e.AirframeIce <= 0) return;
    if (++Pages.DeIceCountdown >= 18) {
        Pages.DeIceCountdown = 0;
        // Stops at 0 instead of going negative: 25 becomes 15, then 5, then 0.
        e.AirframeIce = e.AirframeIce > 10 ? e.AirframeIce - 10 : 0;
    }
}

// Works out the chance on each call that passes the first test, but rolls only on the 91st since
// the last roll. A hit leaves its severity in BirdStrikeHappened for the aftermath step and in
// BirdIngestionSeverity for the engine roll, which keeps its own count.
void BirdStrikeTriggerStep() {
    EmergencyEventState& b = Emergencies;
    MonitorState& m = Monitor;
    if (!Failures.BirdStrikeDue || b.BirdStrikeAge < 0 || OfflineMode) return;
    int chance = 6;
    if (m.TimeOfDay == 3) chance -= 2;
    else if (m.TimeOfDay == 2) chance += 2;
    // The altitude cuts add up: above 24000 the base of 6 falls to 6 - 2 - 3 - 100 = -99 before
    // the time of day, which rules out a normal strike.
    if (m.Altitude > 10000) chance -= 2;
    if (m.Altitude > 20000) chance -= 3;
    if (m.Altitude > 24000) chance -= 100;
    if (m.AGL < 1000) {
        chance += 10;
        // Doubles what has been summed so far: (6 + 10) * 2 = 32 with no other adjustment.
        if (std::strstr(Weather.CurrentMetar, " RAE")) chance *= 2;
    }
    b.BirdStrikeChance = chance;
    if (m.BirdStrikeHappened != 0 || ActualStage > 5) return;
    if (++b.BirdCheckRuns <= 90) return;
    const int pct = Profile.BirdStrikePct;
    if (pct >= 1000) b.BirdStrikeChance = 101;
    if (Random(101) < b.BirdStrikeChance || Profile.DebugMode >= 1) {
        int severity = Random(8) + 1;
        // This second draw turns many strikes into the lightest kind, whatever the first one gave.
        if (Random(11) < 7) severity = 1;
        // A setting of 1000 or more chooses the severity itself: 1000 gives 1, 1045 gives 5 and
        // 1080 gives 9.
        if (pct > 999) severity = (pct - 990) / 10;
        if (severity < 1) severity = 1;
        b.BirdStrikeSeverity = severity;
        m.BirdStrikeHappened = severity;
        // For the rest of the flight no failed engine is let back to life.
        LinkInputs.BirdStrikeActive = 1;
        if (severity <= 4) {
            InspectLevel(2, 0);
            PAS("birdstrike1.wav", "", 0);
        } else if (severity <= 6) {
            InspectLevel(2, 0);
            PAS("birdstrike2.wav", "", 0);
        } else {
            InspectLevel(3, 0);
            PAS("birdstrike3.wav", "", 0);
        }
        b.BirdStrikeMoment = Random(5) + 1;
        LogF("Bird Strike Trigger: (code: %d moment: %d)", severity, b.BirdStrikeMoment);
        b.BirdIngestionSeverity = severity;
        b.BirdIngestionAge = 0;
        // The halving is an integer division: severity 1 gives a limit of 0, so it cannot cause
        // this failure, while severity 8 gives 4. A failure already active is not replaced.
        if (Random(32) < severity / 2 && Pages.FlightFailure == 0 &&
            !(SimAircraft.SimEngineType == 1 && Plane.PlaneVolumeClass > 2)) {
            Pages.FlightFailure = 304;
            m.FailureMinute = m.FlightMinutes;
            Pages.FailureTripped = 2;
            AddFaultCode(2304);
        }
        const int heat = GetWindowHeat();
        if (std::strcmp(DataSourceLabel, "A/C") == 0 && heat == 0 && Aircraft.Pressurised &&
            LinkInputs.Inop.PRESSURIZED_INOP == 1 && Random(32) < severity / 2) {
            Pages.FlightFailure = 308;
            m.FailureMinute = m.FlightMinutes;
            Pages.FailureTripped = 2;
            AddFaultCode(2308);
        }
    }
    b.BirdCheckRuns = 0;
    b.BirdStrikeAge = 0;
}

void BirdStrikeAftermathStep() {
    EmergencyEventState& b = Emergencies;
    MonitorState& m = Monitor;
    // Comes before the return because the engine roll may fall due after BirdStrikeHappened has
    // been consumed below.
    BirdIngestion();
    if (m.BirdStrikeHappened <= 0) return;
    // Stops the trigger step, while zeroing BirdStrikeHappened below makes the callout play once
    // per strike.
    Failures.BirdStrikeDue = 0;
    ++b.BirdStrikeAge;
    const int severity = m.BirdStrikeHappened;
    m.BirdStrikeHappened = 0;
    b.BirdStrikeAge = BirdStrikeReported;
    PlayFO(severity > 4 ? "BIRDS2" : "BIRDS1", "", 0, 18);
}

// Takes ppm of the empty weight: 100000 at 500 ppm gives 50. The product is formed in double
// because 100000 * 30000 would overflow a 32-bit int.
int AccretionPounds(int ppm) {
    return SaturateInt(static_cast<double>(Aircraft.EmptyWeight) * ppm / 1000000.0);
}

// Each call adds or sheds ice per engine. Once 1080 engine steps have gathered, about 540 calls
// with two engines, the ice is turned into a level and drawn against the odds for that level.
// Returns the mean odds of such a check and 0 on the other paths.
int EngineIntakeIce() {
    EmergencyEventState& s = Emergencies;
    EnvironmentInputs& e = Environment;
    if (InterfaceState.ENGINES > 0) return 0;
    const int engines = EngineCount();
    if (GetEngineCount() <= 1 && !Options.SingleEnginePrecipFail) return 0;
    const int t = IntakeTemperature();
    const int p = IntakePrecip();
    GetAntiIce();
    const int32_t* ai = Icing.EngineAntiIce;
    for (int i = 0; i < engines; ++i) {
        int& ice = e.IntakeIce[i];
        if (ai[i + 1]) {
            ice -= 8;
        } else if (t >= -30 && t <= 5) {
            if (p == 3) ice += t <= -5 ? 11 : 12;
            else if (p == 4) ice += 10;
            else if (p == 8) ice += 4;
            // In the icing band precipitation outweighs this loss: kind 3 at -10 degrees nets 10 a
            // call, kind 4 nets 9, kind 8 nets 3, and without them 1 is lost. Below -30 with
            // anti-ice off the ice stays as it is.
            ice -= 1;
        } else if (t > 5) {
            ice -= 2;
        }
        if (ice < 0) {
            ice = 0;
            s.IntakeLastDraw[i] = 999;
        }
        ++s.IntakeEngineSteps;
    }
    if (s.IntakeEngineSteps < 1080) return 0;
    int oddsSum = 0;
    for (int i = 0; i < engines; ++i) {
        const int level = e.IntakeIce[i] / 2160;
        // Restarts from a drawn offset, so that the checks do not fall at a fixed interval.
        s.IntakeEngineSteps = Random(8) - 4;
        --s.IntakeLastDraw[i];
        // Looks for the highest threshold reached, starting from the top, which relies on
        // CpiMinutes rising with its index. An index of -1 means that none was reached.
        int j = 5;
        while (j >= 0 && level < Options.CpiMinutes[j]) --j;
        if (j < 0) continue;
        // The first level over a threshold only warns and returns before any draw, so the crew
        // hears of the ice at least one check before a flameout.
        if (!s.IntakeWarned) {
            s.IntakeWarned = 1;
            LogF("IM: %d T: %d P: %d - 1:%d 2:%d 3:%d 4:%d S:%d C:%d.%d", level, t, p, ai[1], ai[2], ai[3], ai[4],
                 ai[0], level + t, t + p);
            PlayFO("HAZICE", "", 0, 7);
            s.IntakeOdds = 0;
            return 0;
        }
        int range = 200;
        if (i == 1) {
            if (e.AirframeIce > 30000) range = 50;
            else if (e.AirframeIce > 20000) range = 100;
            else if (e.AirframeIce > 10000) range = 150;
        }
        s.IntakeLastDraw[i] = Random(range);
        const int odds = Options.CpiOdds[j];
        oddsSum += odds;
        if (s.IntakeLastDraw[i] > odds) continue;
        const int n = i + 1;
        // Read before the event is sent: toggling an engine that has already failed would bring it
        // back.
        const int failed = ReadEngineFailed(n);
        PlayFO(SimAircraft.SimEngineType == 1 ? "ENGTRB" : "ENGPRP", "", 0, 7);
        // Keeps EngineIceStep from calling this method again, while the loop still draws for the
        // remaining engines.
        s.EngineIceEpisode = 1;
        if (failed) continue;
        LogF("FLAMEOUT engine %d due to precipitation intake.", n);
        AllowRestart(n);
        LogF("IM: %d T: %d P: %d F: %d O: %d GI: %d EU: %d - 1:%d 2:%d 3:%d 4:%d S:%d", level, t, p, range, odds,
             e.AirframeIce, n, ai[1], ai[2], ai[3], ai[4], ai[0]);
        LogF("Engine %d will be allowed to restart in %d seconds.", n, SimWrites.RestartDelay);
        Monitor.CaptainDamage = 1;
        Pages.FailureTripped = 5;
        AddFaultCode(5000 + 700 + n);
        if (OpenFlight.FaultAlt == 0) OpenFlight.FaultAlt = Monitor.Altitude;
        SendKeyEvent(EngineFailToggle + n, 0);
    }
    s.IntakeOdds = oddsSum / engines;
    return s.IntakeOdds;
}

// The flameout of a turbine flown low without ignition, once a flight.
void NoIgnitionFlameout() {
    EmergencyEventState& s = Emergencies;
    MonitorState& m = Monitor;
    if (Random(1000) >= 5) return;
    // The draw above only spreads the moment over many calls. Passing it spends the one chance,
    // even when the ignition turns out to be on.
    s.NoIgnitionRollMade = 1;
    const int ignition = GetIgnition();
    if (ignition != 0) return;
    const int p = IntakePrecip();
    if (Random(1000) >= 4 * Profile.FailurePct) return;
    const int32_t* ai = Icing.EngineAntiIce;
    const int weight = DumpIn.ExtraWeight;
    int engine = 0;
    if (GetEngineCount() > 1) engine = Random(EngineCount()) + 1;
    else if (Options.SingleEnginePrecipFail) engine = 1;
    if (engine == 0) {
        LogF("Flameout should have occurred, but didn't due to 'single-engine grace': %d Precip: %d - 1:%d 2:%d 3:%d "
             "4:%d S:%d I:%d",
             weight, p, ai[1], ai[2], ai[3], ai[4], ai[0], ignition);
        return;
    }
    Pages.FlightFailure = 700 + engine;
    m.FailureMinute = m.FlightMinutes;
    Pages.FailureTripped = 3;
    m.CaptainDamage = 1;
    AddFaultCode(3000 + Pages.FlightFailure);
    SendKeyEvent(EngineFailToggle + engine, 0);
    LogF("FLAMEOUT fault %d trigger due to no ignition active.", Pages.FlightFailure);
    LogF("Ice Weight: %d Precip: %d - 1:%d 2:%d 3:%d 4:%d S:%d I:%d", weight, p, ai[1], ai[2], ai[3], ai[4], ai[0],
         ignition);
    AllowRestart(engine);
    LogF("Engine %d will be allowed to restart in %d seconds.", engine, SimWrites.RestartDelay);
}

void EngineRestartRule() {
    SimWriteState& w = SimWrites;
    if (w.RestartEngine <= 0) return;
    // A delay of 12 returns eleven times and acts on the twelfth call.
    if (--w.RestartDelay >= 1) return;
    const int n = w.RestartEngine;
    // The engine may have been revived by hand meanwhile, and toggling it then would fail it
    // again.
    if (ReadEngineFailed(n) == 1) {
        LogF("Unfailing Engine %d following in-flight failure", n);
        if (n >= 1 && n <= 4) SendKeyEvent(EngineFailToggle + n, 0);
    } else {
        LogF("Engine %d was previously unfailed manually", n);
    }
    w.RestartEngine = 0;
}

// The slow block's engine hazards: they run only while the aircraft moves.
void EngineIceStep() {
    if (GroundSpeed == 0) return;
    const bool iceModelled = Profile.HazardIce && !LinkInputs.Inop.ENGINEICE_INOP;
    if (!Options.Nohazards) {
        if (!Emergencies.EngineIceEpisode && iceModelled) EngineIntakeIce();
        const int type = SimAircraft.SimEngineType;
        if (!Emergencies.NoIgnitionRollMade && iceModelled && Monitor.AGL > 500 && Monitor.AGL < 5000 &&
            !Monitor.OnGround && (type == 1 || type == 5))
            NoIgnitionFlameout();
    }
    // Stands outside the Nohazards test, so a restart already promised is still carried out.
    // Standing still pauses its delay, because the step returns at the top.
    EngineRestartRule();
}

