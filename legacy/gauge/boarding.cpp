// Boarding and deboarding at the gate, paced one unit or one passenger at
// a time, with the cabin ambience and the passengers' sounds.
#include "legacy/gauge/boarding.h"

#include <cstdio>
#include <string_view>

#include "legacy/common/aircraft.h"
#include "legacy/common/airline.h"
#include "legacy/common/config.h"
#include "legacy/common/parking.h"
#include "legacy/common/planning.h"
#include "legacy/common/simreads.h"
#include "legacy/gauge/callouts.h"
#include "legacy/gauge/gatecheck.h"
#include "legacy/gauge/monitor.h"
#include "legacy/gauge/pending.h"
#include "legacy/gauge/screen/renderer.h"
#include "legacy/gauge/simlink.h"
#include "legacy/gauge/sounds.h"
#include "legacy/gauge/stages.h"

namespace legacy {

BoardingRunState BoardingRun;

namespace {

constexpr int IdleLimit = 200;
constexpr int ExitDelay = 200;

bool SimSideLoading() { return Aircraft.SimLoad > 0; }
// The profile's simulator-load option of 1 keeps the paced run.
bool SimSideUnlessOption() { return SimSideLoading() && Profile.SimLoad != 1; }
bool PassengerFlight() { return Performance.ServiceKind == 2; }
int Passengers() { return Plan.Passengers > 0 ? Plan.Passengers : 0; }
bool ExitOpen() { return TokenValue(MainExitToken) > 0; }

void StartGateSound() {
    if (!Mon.SoundLibrary || !Mon.PlaySound) return;
    Mon.PlaySound("Skyhollow\\Sound\\gate1.wav", "ss_pax", 1);
    BoardingRun.GateSound = 1;
}

void StopBoardingSound() {
    if (Mon.SoundLibrary && Mon.StopSound) Mon.StopSound("ss_pax");
    BoardingRun.GateSound = 0;
}

// The loading page and its completion check count the passengers the run
// has boarded (the automatic loading keeps that count itself).
void KeepBoarded(int boarded) {
    Loading.LoadedPassengers = boarded;
    Loading.LoadingCounters[0] = boarded;
    Loading.LoadingCounters[1] = BoardingRun.CargoLoaded;
}

// The run is over: the loading is no longer in progress.
void EndRun() {
    BoardingRunState& b = BoardingRun;
    b.State = BoardingFinished;
    b.BoardingDone = 1;
    Load.Loading = 0;
}

void StartBoarding() {
    BoardingRunState& b = BoardingRun;
    b.Started = 1;
    b.State = BoardingRunning;
    const char* dest = Mon.Flight.Destination;
    if (dest[0] && std::string_view(Parking.Icao) != dest) LoadParking(dest);
    ReadSimStations();
    GetFuelTanks();
    ReadStationMarkers();
    Load.FuelTarget = Plan.PlannedFuel;
    Load.PayloadTarget = Plan.Payload;
    Load.TargetsSet = 1;
    b.TotalUnits = b.CargoUnits = b.CargoWeight = 0;
    const int lines = Manifest.Count < 0 ? 0 : (Manifest.Count > ManifestMax ? ManifestMax : Manifest.Count);
    for (int i = 0; i < lines; ++i) {
        const ManifestLine& l = Manifest.Lines[i];
        const int units = l.Units > 0 ? l.Units : 0;
        b.Remaining[i] = units;
        b.TotalUnits += units;
        if (!l.Passenger) {
            b.CargoUnits += units;
            // Weight belongs to the whole line and not to one unit: 4 units of weight 800 add 800
            // here and give an Increment of 200 later.
            b.CargoWeight += l.Weight > 0 ? l.Weight : 0;
        }
    }
    for (int i = lines; i < ManifestMax; ++i) b.Remaining[i] = 0;
    if (!SimSideLoading()) {
        int cls = Performance.SizeClass;
        cls = cls < 0 ? 0 : (cls > 4 ? 4 : cls);
        // The share of the cargo that goes aboard without pauses: cargo of 10000 at 30 percent
        // gives 3000. The product is taken in 64 bits because a large weight times 100 could pass
        // the int range.
        b.PreloadTarget = static_cast<int>(static_cast<long long>(b.CargoWeight) * Profile.PreloadPct[cls] / 100);
    }
    b.Interval = BoardingInterval(Plan.Passengers);
    b.Item = b.Boarded = b.LoadedUnits = b.CargoLoaded = b.RunningLoad = 0;
    b.Wait = b.Half = b.HalfFrames = b.HalfPlayed = 0;
    b.Alternate = b.AlternateRest = b.IdleFrames = b.Ambience = 0;
    b.CargoDone = b.BoardingDone = 0;
    b.FirstStep = 1;
    if (b.PreloadTarget < Plan.Payload) {
        Loader(0, 0, 0);
        // Fuel is handed over whole at the start; in the paced run the later steps bring payload
        // only.
        Loader(2, Plan.PlannedFuel, 0);
    } else {
        // Everything is on board before the first passenger: loaded at once.
        Loader(2, Plan.PlannedFuel, Plan.Payload);
        EndRun();
        KeepBoarded(Passengers());
    }
}

// Counts one frame off the pause after a loaded unit and plays the cabin sounds meanwhile. The
// unit's weight goes to the Loader when the pause ends.
void WaitFrame() {
    BoardingRunState& b = BoardingRun;
    --b.Wait;
    // Values below zero are a rest: after the ambience plays, -100 puts the next draw 251 frames
    // away, while a lost draw comes round sooner.
    if (++b.Ambience > 150) {
        if (Random(10) > 4 || b.Ambience > 500) {
            PlayFA("AMBSRT", "", 0, -65);
            b.Ambience = -100;
        } else {
            b.Ambience = -Random(40);
        }
    }
    // HalfFrames moves only once the other conditions hold, so the sound comes on the fourth frame
    // of the second half, once per pause.
    if (b.Boarded > 0 && !b.HalfPlayed && b.Wait <= b.Half && ++b.HalfFrames > 3) {
        PlayPaxSound(0);
        b.HalfPlayed = 1;
    }
    if (b.Wait > 0) return;
    if (b.FirstStep) {
        b.FirstStep = 0;   // the first step loaded everything so far
    } else {
        Loader(2, 0, b.Increment);
    }
    if (!PassengerFlight() && Random(11) > 7) PlayRandomCargoSound();
}

// Passenger pauses come in pairs that share one random draw, so they look uneven but last Interval
// + 30 together: with Interval 60 and r 12 they are 72 and 18. Cargo pauses grow with the unit's
// weight: an Increment of 1200 adds 50 frames.
void NextWait(bool passenger) {
    BoardingRunState& b = BoardingRun;
    if (passenger) {
        if (b.Boarded >= Passengers()) {
            b.Wait = 0;
        } else if (b.Alternate) {
            b.Alternate = 0;
            b.Wait = b.AlternateRest;
        } else {
            const int r = Random(30);
            b.Wait = b.Interval + r;
            b.AlternateRest = 30 - r;
            b.Alternate = 1;
        }
    } else {
        b.Wait = 25 + Random(25);
        if (b.Increment > 500) b.Wait += 25;
        if (b.Increment > 1000) b.Wait += 25;
        if (b.Increment > 1500) b.Wait += 25;
    }
    b.Half = b.Wait / 2;
    b.HalfFrames = b.HalfPlayed = 0;
    // With no pause WaitFrame will not run to clear FirstStep, so it is cleared here; otherwise
    // PaceFrame would hand over the whole running load again.
    if (b.Wait <= 0 && b.FirstStep) b.FirstStep = 0;
}

// Nothing the run can still load for too long: the automatic loading gives
// up, and the loading page tells the pilot to load by hand. Unlike a stop
// for an open check item, this one is not retried by itself.
void GiveUp() {
    BoardingRun.Stopped = BoardingGaveUp;
    StopBoardingSound();
    FlightPages.AutoloadFailed = 1;
    Loading.Autoload = 0;
    Load.Loading = 0;
}

// Takes at most one unit per frame and moves to the next line each time, so the lines are loaded
// in turn and not one after another.
void PaceFrame() {
    BoardingRunState& b = BoardingRun;
    if (ReadyToLoad() != 0) {
        b.Stopped = 1;
        StopBoardingSound();
        return;
    }
    // A manifest without cargo passes this on the first frame, which is what lets its passengers
    // start. The gate sound needs 40 passengers or more.
    if (b.CargoLoaded >= b.CargoUnits && !b.CargoDone) {
        b.CargoDone = 1;
        if (Mon.SoundLibrary && Passengers() > 39 && Profile.Background) StartGateSound();
    }
    const int lines = Manifest.Count < 0 ? 0 : (Manifest.Count > ManifestMax ? ManifestMax : Manifest.Count);
    if (lines == 0) {
        if (++b.IdleFrames > IdleLimit) GiveUp();
        return;
    }
    if (b.Item < 0 || b.Item >= lines) b.Item = 0;
    const ManifestLine& l = Manifest.Lines[b.Item];
    const bool passenger = l.Passenger != 0;
    // Passenger lines are passed over until the last cargo unit is in. Such frames count as idle,
    // and one loaded unit clears the count.
    if (b.Remaining[b.Item] <= 0 || (passenger && !b.CargoDone)) {
        if (++b.IdleFrames > IdleLimit) GiveUp();
    } else {
        --b.Remaining[b.Item];
        ++b.LoadedUnits;
        if (!passenger) ++b.CargoLoaded;
        b.Increment = l.Units > 0 ? l.Weight / l.Units : 0;
        b.RunningLoad += b.Increment;
        if (passenger && b.Boarded < Passengers()) ++b.Boarded;
        KeepBoarded(b.Boarded);
        // Below the preload target units pass without a pause and only add up. With a target of
        // 3000 and units of 200, the fifteenth hands over 3000 in one step; from then on units go
        // one by one.
        if (b.RunningLoad >= b.PreloadTarget) {
            if (b.FirstStep) Loader(2, 0, b.RunningLoad);
            NextWait(passenger);
        }
        b.IdleFrames = 0;
    }
    b.Item = (b.Item + 1) % lines;
}

void BoardingFrame() {
    BoardingRunState& b = BoardingRun;
    if (!b.Armed || b.Stopped || b.BoardingDone || Mon.ActualStage != StageLoading) return;
    if (!b.Started) {
        StartBoarding();
        return;
    }
    // Comes before the pause check, so a pause still running is dropped once everything is
    // counted, and simulator-side loading ends without pacing.
    if ((b.LoadedUnits >= b.TotalUnits && b.Boarded >= Passengers()) || SimSideUnlessOption()) {
        Loader(3, 0, 0);
        StopBoardingSound();
        EndRun();
        KeepBoarded(SimSideUnlessOption() ? Passengers() : b.Boarded);
        return;
    }
    if (b.Wait > 0) {
        WaitFrame();
        return;
    }
    PaceFrame();
}

void DeboardingFrame() {
    BoardingRunState& b = BoardingRun;
    if (!b.UnloadArmed || b.UnloadDone) return;
    if (!b.UnloadStarted) {
        b.UnloadStarted = 1;
        b.Deboarded = b.UnloadWait = b.UnloadDone = 0;
        // Looked at on the first frame only. If the exit is closed and the timer is not armed,
        // deboarding waits below until the exit opens.
        if (!SimSideUnlessOption() && !ExitOpen() && !b.ExitChecked) {
            b.ExitChecked = 1;
            if (Performance.Attendants > 0 && Passengers() > 0 && PassengerFlight()) {
                b.ExitTimer = ExitDelay;
                if (Airline.MusicBoard && !Mon.MusicPlaying && !Mon.EmergencyReturn) StartMusic(MusicUnboard);
            }
        }
    }
    if (b.Deboarded >= Passengers() || SimSideUnlessOption()) {
        b.UnloadDone = 1;
        StopBoardingSound();
        return;
    }
    if (b.UnloadWait > 0) {
        --b.UnloadWait;
        return;
    }
    if (!ExitOpen()) return;
    // Pauses pair up to 70 frames: r 15 gives 45, then 25. The first passenger's 150 extra frames
    // are added before the emergency halving, so 195 becomes 97.
    if (b.UnloadAlternate) {
        b.UnloadAlternate = 0;
        b.UnloadWait = b.UnloadRest;
    } else {
        const int r = Random(40);
        b.UnloadWait = 60 - r;
        b.UnloadRest = 10 + r;
        b.UnloadAlternate = 1;
    }
    if (b.Deboarded == 0) b.UnloadWait += 150;
    // Quicker while an emergency runs, whether or not the flight returned.
    if (Callouts.Emergency > 0 || Mon.EmergencyReturn) b.UnloadWait /= 2;
    ++b.Deboarded;
    ++b.AmbienceEnd;
    if (b.Deboarded <= 3) return;
    if (Mon.EmergencyReturn) {
        PlayPaxSound(2);
    } else if (Random(10) > 6 || b.AmbienceEnd > 400) {
        PlayFA("AMBEND", "", 0, -35);
        b.AmbienceEnd = -2;
    } else if (Random(2) == 1) {
        PlayPaxSound(1);
    }
}

void CabinClosing() {
    BoardingRunState& b = BoardingRun;
    if (b.CabinClosed || !BoardingAnnounced()) return;
    // Counts only after the announcement: the cabin closes on the 128th such frame.
    if (++b.CloseFrames < 128) return;
    b.CabinClosed = 1;
    // The cabin sounds go by the player's flag: background off, voices quieter.
    VoicePlayer.CabinClosed = 1;
    PAS("dooropen.wav", 0, 0);
}

// The main exit opens by itself a set time after the deboarding began.
void ExitTimer() {
    BoardingRunState& b = BoardingRun;
    if (b.ExitTimer > 0 && --b.ExitTimer == 0 && !Mon.EmergencyReturn) KeyEvent(ExitToggleEvent, 0);
}

void ArrivalChime() {
    BoardingRunState& b = BoardingRun;
    // Asked again each frame until the brake is set, so a late parking brake still counts. The
    // comparison relies on stage values rising through the flight.
    if (b.ChimeDone || Mon.ActualStage <= StageAirborne || Mon.GroundSpeed >= 1.0 || b.UnloadDone || Mon.Offline)
        return;
    if (TokenValue(ParkingBrakeToken) <= 0) return;
    b.ChimeDone = 1;
    if (Passengers() > 39 && Profile.Background) StartGateSound();
}

} // namespace

// Example with rows {0,90}, {50,70}, {100,50} and the rest not reached: 80 passengers give 70,
// while exactly 50 keep 90, as the test is strict. The first row's threshold is not looked at.
int BoardingInterval(int passengers) {
    int interval = Profile.PaxTiming[0][1];
    for (int k = 1; k < 5; ++k)
        if (Profile.PaxTiming[k][0] < passengers) interval = Profile.PaxTiming[k][1];
    return interval;
}

// The voice player's flag lies outside the run's state, so it needs a reset of its own.
void ResetBoardingRun() {
    BoardingRun = BoardingRunState{};
    VoicePlayer.CabinClosed = 0;
}

void BoardingRuns() {
    // The gate timers run before the runs of the frame.
    CabinClosing();
    ExitTimer();
    ArrivalChime();
    BoardingFrame();
    DeboardingFrame();
}

} // namespace legacy
