// The ground phases' sound and door steps at the end of the slow block: the
// music channel started and stopped on request, the cockpit door heard
// closing before departure, the exits opened for unloading and the
// passengers' gate sound at the gate.
#include "engine/groundops/soundout.h"
#include "engine/groundops/sounds.h"
#include "engine/monitor/monitor.h"
#include "engine/monitor/names.h"
#include "engine/monitor/steps.h"
#include "engine/simlink/getters.h"
#include "engine/simlink/modulelink.h"
#include "engine/state/aircraft.h"
#include "engine/state/airline.h"
#include "engine/state/departure.h"
#include "engine/state/flightrecord.h"
#include "engine/state/rules.h"
#include "engine/state/sounds.h"

using namespace mon;

namespace {

constexpr int DoorRuns = 4;
constexpr int ExitRuns = 2;
constexpr int GateSoundPassengers = 39;     // more than this hear the gate

// The start and the stop count on one run count (StartCount): a start
// pending while a stop counts down goes once the shared count passes its
// own delay.
void Music() {
    SoundRunState& s = SoundRun;
    MonitorState& m = Monitor;
    if (AirlineMode == 1 && s.StartRequested && !OfflineMode) {
        if (++s.StartCount > s.StartDelay) {
            s.StartRequested = 0;
            s.StartCount = 0;
            StartMusicTrack(s.TrackPath, s.TrackVolume);
            m.MusicPlaying = 1;
            m.MusicStopped = 0;
        }
    }
    if (s.StopRequested) {
        if (++s.StartCount > s.StopDelay) {
            s.StopRequested = 0;
            s.StartCount = 0;
            StopMusicTrack();
            m.MusicPlaying = 0;
        }
    }
}

void CockpitDoor() {
    DeparturePagesState& d = DeparturePages;
    if (!d.SecureCallArmed || d.SecureCallDone || OfflineMode) return;
    if (++FlightRules.SecureCallRuns < DoorRuns) return;
    d.SecureCallArmed = 0;
    FlightRules.SecureCallRuns = 0;
    d.SecureCallDone = 1;
    if (AirlineMode == 1 && DeviceShell.SoundOk != 99) PAS("dooropen.wav", "", 0);
}

void ExitsAtUnloading() {
    BoardingState& b = Boarding;
    const bool crew = Plane.PlaneAttendants > 0 || Plane.PlaneCopilot > 0;
    const bool openable = Exits.pax_exitmap[0] > 1 || Exits.cargo_exitmap[0] > 1;
    if (AirlineMode != 1 || !Options.CrewOperatesDoors || !Airline.CrewDoExits || Plane.PlaneExitsInop || !crew ||
        !b.ExitOpenRequest || EmergencyDeclared || OfflineMode || !openable)
        return;
    if (++FlightRules.ExitOpenRuns < ExitRuns) return;
    b.ExitOpenRequest = 0;
    FlightRules.ExitOpenRuns = 0;
    if (OpenFlight.PAX > 0) CAE(1, 1, 0, Exits.ExitOpenValue, 16);
    else CAE(0, 1, 0, Exits.ExitOpenValue, 17);
}

void GateSound() {
    BoardingState& b = Boarding;
    if (AirlineMode != 1 || ActualStage < 5 || b.GateSoundPlaying || b.UnloadingFinished || OfflineMode ||
        GroundSpeed >= 1 || !GetParkingBrake() || OpenFlight.PAX <= GateSoundPassengers)
        return;
    if (IsBackgroundSoundOn()) {
        PAS("gate1.wav", "ss_pax", 1);
        b.GateSoundPlaying = 1;
    } else {
        b.GateSoundPlaying = 0;
    }
}

}  // namespace

void GroundSoundsStep() {
    Music();
    CockpitDoor();
    ExitsAtUnloading();
    GateSound();
}
