// Staged boarding and unloading: one unit of the leg's manifest at a time,
// cargo and fixed items first, then the passengers; at the destination the
// passengers leave one by one. Both run every monitor cycle.
#include <cstring>

#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/groundops/arrival.h"
#include "engine/groundops/dispatch.h"
#include "engine/groundops/loading.h"
#include "engine/groundops/loadmap.h"
#include "engine/groundops/ramp.h"
#include "engine/groundops/releaseparts.h"
#include "engine/groundops/sounds.h"
#include "engine/groundops/voices.h"
#include "engine/monitor/monitor.h"
#include "engine/monitor/names.h"
#include "engine/monitor/steps.h"
#include "engine/state/aircraft.h"
#include "engine/state/airline.h"
#include "engine/state/departure.h"
#include "engine/state/device.h"
#include "engine/state/dispatch.h"
#include "engine/state/flightrecord.h"
#include "engine/state/interface.h"
#include "engine/state/loadmap.h"
#include "engine/state/monitor.h"
#include "engine/state/options.h"
#include "engine/state/profile.h"
#include "engine/state/ramp.h"
#include "engine/state/sounds.h"
#include "engine/state/stagedload.h"
#include "engine/state/worldinputs.h"

using namespace mon;

namespace {

// Works as a state machine spread over many calls. Prepare copies the manifest into per-line
// counters; after that TakeStep picks a unit and sets a wait, and CountDown runs the wait down and
// hands the unit's weight to Loader. EndRun closes the run with LoadSequence 4, either complete or
// given up. Progress lives in the shared Boarding and StagedLoad state, so a run can pause between
// calls. UnloadingStep keeps its own counters but shares the alternating delay and the gate sound
// flag with boarding, so both starts clear AlternateFlag.
int Leg() { return 0; }

// Clamped to both array limits and to zero, because the result bounds the indexing of
// Manifest.Lines and LineRemaining.
int LineCount() {
    int n = Manifest.LineCount[Leg()];
    if (n > BoardingLineMax) n = BoardingLineMax;
    if (n > ManifestLineMax) n = ManifestLineMax;
    return n < 0 ? 0 : n;
}

const ManifestLine& Line(int i) { return Manifest.Lines[Leg()][i]; }
bool PaxLine(int i) { return ManifestLineKind(Line(i)) == LINE_PEOPLE; }

// 0 off, 1 its loading mode, 2 and above its other mode.
int SimLoadMode() { return Plane.PlaneSimLoad; }

// Closes the channel only if the boarding run itself opened it, which LoadGateSound records.
// GateSoundPlaying is cleared with it so that UnloadingStep does not close the channel a second
// time.
void StopGateSound() {
    BoardingState& b = Boarding;
    if (b.LoadGateSound && DeviceShell.SoundOk != 99) SoundClose("ss_pax");
    if (b.LoadGateSound) b.GateSoundPlaying = 0;
    b.LoadGateSound = 0;
}

bool ServiceBoarding() { return InterfaceState.Ground.BOARDING == 5; }
// While the ground service boards, its passenger count sets the pace: TakeStep and CountDown both
// stand still until ServicePaxCount moves ahead of PaxBoarded.
bool ServiceCountReached() {
    return ServiceBoarding() && StagedLoad.PaxBoarded >= DeparturePages.ServicePaxCount;
}

// Sets up one run and must finish before TakeStep or CountDown work, since they rely on its
// counters. It can also end the run at once, so BoardingStep checks LoaderActive again afterwards.
void Prepare() {
    BoardingState& b = Boarding;
    const int lines = LineCount();
    b.LoaderInitialised = 1;
    b.LoadSequence = 3;
    ReadSimStations();
    GetFuelTanks(0);
    ReadStationMarkers();
    // What the staged loading is to reach: the plan's fuel and payload.
    StagedLoad.FuelTarget = Plan.PlannedFuel;
    StagedLoad.CargoTarget = Plan.PlannedPayload;
    StagedLoad.FuelLoaded = StagedLoad.CargoLoaded = 0;
    if (Options.DisableLogLoading < 3)
        LogF("Load prepare.  TotalFuel=%d, TotalCargo=%d, ManItems=%d.", Plan.PlannedFuel, Plan.PlannedPayload, lines);
    b.LoadItemsTotal = b.LoadPaxItems = b.LoadCargoPounds = 0;
    for (int i = 0; i < lines; ++i) {
        const ManifestLine& l = Line(i);
        // A negative quantity counts as an empty line, so LineRemaining never starts below zero
        // and the totals are not reduced.
        const int units = l.Units > 0 ? l.Units : 0;
        b.LineRemaining[i] = units;
        b.LoadItemsTotal += units;
        if (PaxLine(i)) b.LoadPaxItems += units;
        else b.LoadCargoPounds += l.Weight > 0 ? l.Weight : 0;
        if (Options.DisableLogLoading < 3)
            LogF("Manifest line=%d Sequence=%d, Qty=%d Pounds=%d Item=%s.", i, b.LoadSequence, l.Units, l.Weight,
                 l.Description);
    }
    LogF("Manifest items total=%d PAX=%d Cargo/Fixed=%d.", b.LoadItemsTotal, b.LoadPaxItems, b.LoadCargoPounds);
    // A Preload that is already nonzero is kept. Otherwise it is a percentage of the cargo weight
    // by volume class, in whole pounds: 8000 pounds at 25 percent give 2000. A nonzero
    // PresetPreload replaces either value below.
    if (b.Preload == 0 && SimLoadMode() == 0) {
        int cls = Plane.PlaneVolumeClass;
        if (cls < 0) cls = 0;
        if (cls > 4) cls = 4;
        b.Preload = b.LoadCargoPounds * Profile.PreloadPct[cls] / 100;
    }
    if (SimLoadMode() == 1) b.LoadPaxItems = Plan.PlannedPayload;
    if (b.PresetPreload != 0 && SimLoadMode() == 0) b.Preload = b.PresetPreload;
    b.LoadedItems = 0;
    b.LoadedWeight = b.Preload;
    // The run opens with 128 cycles of waiting before any unit is taken. FirstStepPending marks
    // this wait, so its end sends no weight to Loader.
    b.LoadStepCountdown = 128;
    b.BoardingDelayBase = PaxTimingDelay(Plan.PaxCount);
    b.LoadLineIndex = 0;
    StagedLoad.PaxBoarded = 0;
    b.PaxPhase = 0;
    b.AlternateFlag = 0;
    b.AlternateDelay = 0;
    b.LoadGateSound = 0;
    b.IdleLoadSteps = 0;
    b.FirstStepPending = 1;
    BLS(Leg());
    // When the preload already covers the payload there is nothing to stage: fuel and payload go
    // over in one call and the run closes. A planned payload of 0 with no preload also ends here.
    if (b.Preload >= Plan.PlannedPayload) {
        Loader(2, Plan.PlannedFuel, Plan.PlannedPayload, 3);
        Monitor.LoaderActive = 0;
        b.LoadSequence = 4;
        b.LoaderInitialised = 0;
        ReadSimStations();
    }
    LogF("Loader Init Complete. Seq=%d Pre=%d Pay=%d.", b.LoadSequence, b.Preload, Plan.PlannedPayload);
}

// Clearing LoaderInitialised makes the next activation prepare from the start again. A complete
// run sets PaxBoarded to the planned count, which matters when the mode shortcut in BoardingStep
// ended it before any passenger was counted.
void EndRun(bool complete) {
    BoardingState& b = Boarding;
    Monitor.LoaderActive = 0;
    b.LoadSequence = 4;
    StopGateSound();
    b.LoaderInitialised = 0;
    if (complete) {
        StagedLoad.PaxBoarded = Plan.PaxCount;
        ReadyChecks.LoadCompleteMarked = 1;
        ReadSimStations();
    } else {
        b.AutoLoadIncomplete = 1;
    }
}

} // namespace

// The first row applies without a test, and each later row takes over once the passenger count
// exceeds its bound. With bounds 50 and 100, 80 passengers get the delay of row 50, while exactly
// 50 stay in the row before it. The bounds must ascend for the highest one passed to win.
int PaxTimingDelay(int passengers) {
    int delay = Profile.PaxTiming[0][1];
    for (int k = 1; k < 5; ++k)
        if (Profile.PaxTiming[k][0] < passengers) delay = Profile.PaxTiming[k][1];
    return delay;
}

namespace {

// Gives the cycles until the next unit. It reads UnitWeight, so the caller must set that for the
// chosen line first.
int NextCountdown(int line) {
    BoardingState& b = Boarding;
    if (!PaxLine(line)) {
        // Heavier pieces take longer, 25 cycles more for each bound passed: a 1200 pound unit
        // waits Random(25) + 25 + 50.
        int c = Random(25) + 25;
        if (b.UnitWeight > 500) c += 25;
        if (b.UnitWeight > 1000) c += 25;
        if (b.UnitWeight > 1500) c += 25;
        return c;
    }
    // No wait of its own here: the next cycle can take another passenger, held back only by
    // ServiceCountReached.
    if (ServiceBoarding()) return 0;
    // Pairs of passenger steps: base + r, then 30 - r.
    if (b.AlternateFlag) {
        b.AlternateFlag = 0;
        return b.AlternateDelay;
    }
    const int r = Random(30);
    // The second wait of a pair evens out the first. With base 10 and r 12 the waits are 22 and
    // 18, so a pair comes to base + 30 whatever r was.
    b.AlternateDelay = 30 - r;
    b.AlternateFlag = 1;
    return b.BoardingDelayBase + r;
}

// Takes at most one unit from the current line and then moves to the next, so the lines are loaded
// in rotation rather than one after another.
void TakeStep() {
    BoardingState& b = Boarding;
    // Suspending leaves the counters and LoaderInitialised alone, so once the request is cleared
    // the run goes on with the same remaining units instead of preparing again.
    if (ReadyToLoad() != 0) {
        b.LoadSuspendRequested = 1;
        StopGateSound();
        return;
    }
    // Passenger lines stay closed until as many items are loaded as there are cargo and fixed
    // units. With 150 items of which 120 are passengers, they open at 30. The gate sound is tied
    // to this change of phase, so it starts at most once per run.
    if (b.LoadedItems >= b.LoadItemsTotal - b.LoadPaxItems) {
        if (!b.PaxPhase && Plan.PaxCount > 39 && DeviceShell.SoundOk != 99 && IsBackgroundSoundOn()) {
            PAS("gate1.wav", "ss_pax", 1);
            b.GateSoundPlaying = 1;
            b.LoadGateSound = 1;
        }
        b.PaxPhase = 1;
    }
    if (ServiceCountReached()) return;
    const int lines = LineCount();
    const int i = b.LoadLineIndex;
    if (lines == 0 || i >= lines || b.LineRemaining[i] <= 0 || (PaxLine(i) && !b.PaxPhase)) {
        // A line that is empty or not yet open costs one cycle and leaves the countdown at zero,
        // so the next line is tried at once. The 201st such step in a row gives the run up. That
        // ends a run whose people lines hold 100 units for 120 planned passengers, which could
        // never meet the completion test.
        if (++b.IdleLoadSteps >= 201) {
            EndRun(false);
            return;
        }
    } else {
        const ManifestLine& l = Line(i);
        --b.LineRemaining[i];
        // Weight is that of the whole line, so the unit gets its share, rounded down; the test
        // avoids a division by zero.
        b.UnitWeight = l.Units > 0 ? l.Weight / l.Units : 0;
        b.LoadedWeight += b.UnitWeight;
        ++b.LoadedItems;
        if (PaxLine(i) && StagedLoad.PaxBoarded < Plan.PaxCount) ++StagedLoad.PaxBoarded;
        if (b.LoadedWeight >= b.Preload) {
            if (b.FirstStepPending && b.UnitWeight != 0) Loader(2, 0, b.UnitWeight, 8);
            b.LoadStepCountdown = NextCountdown(i);
            b.LoadStepHalf = b.LoadStepCountdown / 2;
            b.IdleLoadSteps = 0;
        }
    }
    // The next line; the index equal to the count is already past the last.
    if (++b.LoadLineIndex >= lines) b.LoadLineIndex = 0;
}

void CountDown() {
    BoardingState& b = Boarding;
    if (ServiceCountReached()) return;
    --b.LoadStepCountdown;
    bool sounded = false;
    if (b.LoadStepCountdown < 1) {
        if (b.FirstStepPending) {
            b.FirstStepPending = 0;
        } else if (b.UnitWeight != 0) {
            // The weight reaches the simulator when the wait ends, not when TakeStep picks the
            // unit, so LoadedItems and PaxBoarded run one wait ahead of it. Units without weight
            // are skipped.
            Loader(2, 0, b.UnitWeight, 8);
            ReadSimStations();
            if (OpenFlight.Type == 1 && Random(11) >= 6) {
                PlayCargoSound(b.UnitWeight);
                sounded = true;
            }
        }
        return;
    }
    if (StagedLoad.PaxBoarded > 0 && Plane.PlaneAttendants > 0) {
        // After a hit the count restarts at -100, so the next try is 251 cycles away; after a miss
        // it restarts at -Random(40) and comes sooner.
        if (++b.AmbientStartCount >= 151) {
            if (Random(10) >= 5 || b.AmbientStartCount >= 501) {
                if (PreflightAnnouncements()) {
                    PlayFA("AMBSRT", "", 0, 1);
                    sounded = true;
                }
                b.AmbientStartCount = -100;
            } else {
                b.AmbientStartCount = -Random(40);
            }
        }
    }
    // Every third pass through the middle of a wait plays a passenger sound, unless an
    // announcement has just started in this cycle.
    if (b.LoadStepCountdown == b.LoadStepHalf && StagedLoad.PaxBoarded >= 1 && !sounded) {
        if (++b.HalfStepCount >= 3) {
            b.HalfStepCount = 0;
            PlayPaxSound(0);
        }
    }
}

}  // namespace

void BoardingStep() {
    BoardingState& b = Boarding;
    if (!Monitor.LoaderActive || b.LoadSuspendRequested || ActualStage != 2) return;
    if (!b.LoaderInitialised) {
        Prepare();
        if (!Monitor.LoaderActive) return;
    }
    // Both counts must be reached, items and passengers. A mode of 2 or above skips the staging
    // and completes on the first cycle.
    if ((b.LoadedItems >= b.LoadItemsTotal && StagedLoad.PaxBoarded >= Plan.PaxCount) || SimLoadMode() >= 2) {
        Loader(3, 0, 1, 5);
        EndRun(true);
    } else if (b.LoadStepCountdown < 1) {
        TakeStep();
    } else {
        CountDown();
    }
    const bool finished = b.LoadSequence == 4;
    if (Options.DisableLogLoading == 0 || finished)
        LogF("Loading Progress, Sequence=%d LI=%d LC=%d ALF=%d ALS=%d", b.LoadSequence, b.LoadLineIndex, b.LoadedItems,
             b.AutoLoadIncomplete, b.IdleLoadSteps);
    ReadSimStations();
}

void UnloadingStep() {
    BoardingState& b = Boarding;
    if (!b.UnloadRequested) return;
    const int pax = OpenFlight.PAX;
    if (!b.UnloadStarted) {
        b.UnloadStarted = 1;
        b.Unloaded = 0;
        b.UnloadWait = 0;
        b.UnloadingFinished = 0;
        // Boarding may have stopped halfway through a pair of delays; without this the first wait
        // here would be worked out from its leftover AlternateDelay.
        b.AlternateFlag = 0;
        const bool exitOpen = Getters.ORVO_AnyExitOpen != 0;
        if (!b.DeboardingMarked && SimLoadMode() <= 1 && !exitOpen) {
            b.DeboardingMarked = 1;
            const bool paxFlight = OpenFlight.Type == 2 || Options.EnableCombi;
            if (Plane.PlaneAttendants > 0 && pax > 0 && paxFlight) {
                b.ExitOpenRequest = 1;
                if (AirlineMode && Airline.MusicBoard && SoundCfg.TrackCount > 0 && !Monitor.MusicPlaying &&
                    !EmergencyDeclared) {
                    LogMessage("StartMusic(3, #1)");
                    PickMusicTrack(3, 0);
                }
                // Starting at 500 puts the count past 401 with the first passenger, so the first
                // announcement does not depend on the random draw.
                b.AmbientEndCount = 500;
            }
        }
    }
    // Through passengers stay aboard: with 120 on the flight and 20 going through, the run ends
    // after 100 have left.
    if (b.Unloaded >= pax - b.ThroughPassengers || SimLoadMode() >= 2) {
        b.UnloadRequested = 0;
        b.UnloadStarted = 0;
        b.UnloadingFinished = 1;
        if (b.GateSoundPlaying && DeviceShell.SoundOk != 99) SoundClose("ss_pax");
        b.GateSoundPlaying = 0;
        return;
    }
    const int deboard = InterfaceState.Ground.DEBOARDING;
    const bool serviceDeboards = deboard == 4 || deboard == 5;
    if (serviceDeboards && b.Unloaded >= DeparturePages.ServicePaxCount) return;
    if (b.UnloadWait >= 1) {
        --b.UnloadWait;
        return;
    }
    // Tested only after the wait has run out, so the next passenger leaves in the first cycle with
    // an exit open. Where the exits are marked inoperative the test is skipped, as it might
    // otherwise hold the cabin forever.
    if (!LinkInputs.Inop.EXITS_INOP && Getters.ORVO_AnyExitOpen == 0) return;
    int wait = 0;
    if (!serviceDeboards) {
        if (b.AlternateFlag) {
            // The two waits of a pair add up to 70 cycles, for example 25 and then 45. The first
            // passenger takes 150 more, and an evacuation halves the result.
            wait = 70 - b.AlternateDelay;
            b.AlternateFlag = 0;
        } else {
            b.AlternateDelay = Random(40) + 10;
            wait = b.AlternateDelay;
            b.AlternateFlag = 1;
        }
        if (b.Unloaded == 0) wait += 150;
    }
    if (b.Evacuation) wait /= 2;
    b.UnloadWait = wait;
    b.LoadStepHalf = wait / 2;
    ++b.Unloaded;
    ++b.AmbientEndCount;
    if (AirlineMode && b.AmbientEndCount >= 3) {
        if (b.Evacuation || OpenFlight.EmergencyState >= 1) {
            PlayPaxSound(2);
        } else if (Random(10) >= 7 || b.AmbientEndCount >= 401) {
            if (PostflightAnnouncements()) PlayFA("AMBEND", "", 0, 1);
            // From -2 the count needs five more passengers to reach 3, which keeps announcements
            // apart.
            b.AmbientEndCount = -2;
        } else if (Random(10) >= 5) {
            PlayPaxSound(1);
        }
    }
}
