// The crew's voice channel: one request of the voice queue at a time, in
// queue order, through the speaker's player.
#include "legacy/gauge/callouts.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "legacy/common/aircraft.h"
#include "legacy/common/airline.h"
#include "legacy/common/airports.h"
#include "legacy/common/parking.h"
#include "legacy/common/scoresheet.h"
#include "legacy/common/weather.h"
#include "legacy/gauge/boarding.h"
#include "legacy/gauge/failures.h"
#include "legacy/gauge/messages.h"
#include "legacy/gauge/pushback.h"
#include "legacy/common/config.h"
#include "legacy/common/loading.h"
#include "legacy/common/logbook.h"
#include "legacy/gauge/cabinstate.h"
#include "legacy/gauge/monitor.h"
#include "legacy/gauge/panelvars.h"
#include "legacy/gauge/pending.h"
#include "legacy/gauge/screen/screen.h"
#include "legacy/gauge/screen/sim.h"
#include "legacy/gauge/shell.h"
#include "legacy/gauge/simlink.h"
#include "legacy/gauge/sounds.h"
#include "legacy/gauge/stages.h"

namespace legacy {

// Turns the flight's state into queued crew clips, altitude calls, cabin background sound and
// passenger music, with progress kept in this one shared object. The period callouts test
// conditions through Due and hand clips to the PlayFO and PlayFA family, while VoiceQueueRunner
// sounds the queued requests one by one and pauses the music where needed. Cabin service, the
// speed calls and the emergency sequence are small state machines that advance one evaluation at a
// time. A running emergency silences most ordinary callouts. Durations are counted in evaluations,
// with 18 frames taken as a second and 60 frames as a period.
CalloutState Callouts;

// Clears the voice and music bookkeeping too, without closing a sound that is still open.
// ResetFlightCallouts is the narrower reset that leaves those fields alone.
void ResetCallouts() { Callouts = CalloutState{}; }

namespace {

// The result tells VoiceQueueRunner whether a clip is sounding: zero makes it go on to the next
// request in the same call.
int Speak(const VoiceEntry& e) {
    switch (e.Speaker) {
    case SpeakerFo: return FOR(e.Clip);
    case SpeakerFa: return FAR(e.Clip);
    default: return GCR(e.Clip);
    }
}

// Music paused for the voice is resumed here, unless FadeMusic asked for its end in the meantime.
// Then it is closed while still paused, so it isn't heard again for a moment before stopping.
void EndCurrentVoice() {
    SoundClose("voice");
    Callouts.Current = 0;
    if (!Callouts.MusicPausedFor) return;
    Callouts.MusicPausedFor = 0;
    if (Callouts.MusicStopPending) {
        SoundClose("music");
        Mon.MusicPlaying = 0;
        Callouts.MusicStopPending = 0;
    } else {
        SoundResume("music");
    }
}

} // namespace

// Works on the channel's state rather than waiting: while the "voice" sound runs, a call returns
// at once. The scan starts from the first entry each time, so requests appended during a clip are
// found once it ends.
void VoiceQueueRunner() {
    VoiceQueueTable& q = VoiceQueue;
    if (Callouts.Current) {
        if (!SoundStopped("voice")) return;
        EndCurrentVoice();
    }
    // Count is limited to the table size so that the scan can't read past Entries.
    const int n = q.Count < VoiceQueueMax ? q.Count : VoiceQueueMax;
    for (int i = 0; i < n; ++i) {
        VoiceEntry& e = q.Entries[i];
        if (e.Played) continue;
        VoicePlayer.CurrentOffset = e.Offset;
        // Marked before speaking, so a clip that can't be heard is passed over once and not tried
        // again on the next call.
        e.Played = 1;
        // Attendants' clips with offset 0 and the captain's announcements, whose clip names
        // FoCallouts builds as "ANNO" and a number, silence the music. Other clips are spoken over
        // it.
        const bool quietsMusic =
            (e.Speaker == SpeakerFa && e.Offset == 0) || (e.Speaker == SpeakerFo && std::strncmp(e.Clip, "ANNO", 4) == 0);
        if (!Speak(e)) continue;   // nothing to hear: the next request may speak now
        // Stored as index plus one, because 0 means that the channel is free.
        Callouts.Current = i + 1;
        // MusicPausedFor records that the pause was made here; EndCurrentVoice resumes or closes
        // the music only when it is set.
        if (quietsMusic && Mon.MusicPlaying && !Callouts.MusicPausedFor) {
            SoundPause("music");
            Callouts.MusicPausedFor = 1;
        }
        return;
    }
    // Every request has been played.
    q.Count = 0;
    VoicePlayer.CurrentOffset = 0;
}

// ---------------------------------------------------------------- callouts of the frame

namespace {

// The gap between below and rearm keeps a call from repeating when the height wavers around its
// threshold: the 500 call is due under 500 and can come again only after more than 550. A set
// fromRest raises both limits by Mon.RadioReference.
struct AltitudeCall {
    const char* sound;
    int below, rearm;
    int fromRest;   // heights over the height at rest
};
// The position of a row is also its index in Callouts.AltitudeSaid, so the two must keep the same
// length and order.
constexpr AltitudeCall AltitudeCalls[AltitudeCalloutCount] = {
    {"GPWS2500.wav", 2500, 3000, 0}, {"GPWS1000.wav", 1000, 1200, 0}, {"GPWS500.wav", 500, 550, 0},
    {"GPWS400.wav", 400, 450, 0},    {"GPWS300.wav", 300, 350, 0},    {"GPWS200.wav", 200, 250, 0},
    {"GPWS100.wav", 100, 150, 1},    {"GPWS50.wav", 50, 80, 1},       {"GPWS40.wav", 40, 60, 1},
    {"GPWS30.wav", 30, 50, 1},       {"GPWS20.wav", 20, 40, 1},       {"GPWS10.wav", 10, 20, 1},
};

// True once when cond has held for debounce evaluations (0: at once).
bool Due(CalloutItem& item, bool cond, int debounce) {
    if (!cond) {
        // Only the count restarts here. Said stays set, so an item speaks once until a reset
        // replaces it, even if its condition comes and goes.
        item.Held = 0;
        return false;
    }
    // With a debounce of 3 the first two evaluations return false and the third returns true.
    // Debounces of 0 and 1 both fire on the first one.
    ++item.Held;
    if (item.Said || item.Held < debounce) return false;
    item.Said = 1;
    return true;
}

void Fo(FoCallout which, bool cond, int debounce, const char* clip) {
    if (Due(Callouts.Fo[which], cond, debounce)) PlayFO(clip, "", 0, 7);
}

// Engine types 1 and 5 count as pressurised whatever the aircraft's own Pressurized value says;
// that value decides for the other types.
bool PressurisedAircraft() {
    return Aircraft.EngineType == 1 || Aircraft.EngineType == 5 || Aircraft.Pressurized > 0;
}

} // namespace

// Prepares a new flight. The voice, music and background fields are left as they are, so a clip or
// track still sounding can be closed by its usual owner.
void ResetFlightCallouts() {
    Callouts.ExcursionPeriods = 0;
    Callouts.SpeedCall = 0;
    Callouts.Service = CabinServiceState{};
    std::memset(Callouts.AltitudeSaid, 0, sizeof Callouts.AltitudeSaid);
    std::memset(Callouts.Fo, 0, sizeof Callouts.Fo);
    std::memset(Callouts.Fa, 0, sizeof Callouts.Fa);
    Callouts.AboveTransition = 0;
    CalloutState& c = Callouts;
    c.Announcement = c.AnnouncementHeld = c.PageOrder = c.PageOrderHeld = 0;
    c.GreetClip = nullptr;
    c.ClearedForDeparture = c.Applause = c.ApplauseDecided = 0;
    c.AboveLightLevel = c.PaxBadRearm = c.AboardExitClosed = c.BoardingReadyWait = 0;
    // BeltsOnNext at 0 makes the first belt announcement of the flight the one for the sign going
    // off.
    c.BeltsOnNext = c.TakeoffAbortArmed = c.LeftGround = c.GoAroundLow = 0;
    // A new flight starts without an emergency.
    c.Emergency = EmergencyNone;
    c.EmergencySeen = c.EmergencyPeriods = c.EmergencySaid = c.EmergencyLanding = 0;
    c.EmergencyStartMinute = c.EvacuationDone = 0;
}

// Re-arms a chosen set of items only. Those left out, such as the welcome and the safety
// announcement, keep their Said mark through the stop.
void ResetCalloutFlags() {
    // The stop at an intermediate airport: the arrival's callouts again.
    std::memset(Callouts.AltitudeSaid, 0, sizeof Callouts.AltitudeSaid);
    Callouts.Fo[FoGearCheck] = CalloutItem{};
    Callouts.Fo[FoGearUp] = CalloutItem{};
    Callouts.Fo[FoFlapsUp] = CalloutItem{};
    Callouts.Fo[FoTransitionUp] = Callouts.Fo[FoTransitionDown] = CalloutItem{};
    // Cleared together with the two transition items: the downward call then waits until the next
    // leg has climbed well above the transition altitude.
    Callouts.AboveTransition = 0;
    for (FoCallout f : {FoLandingLightsOn, FoLandingLightsOff, FoFlapsGround, FoPaxLanding, FoPaxDescent})
        Callouts.Fo[f] = CalloutItem{};
    for (FaCallout f : {FaDescent, FaArrival, FaDivert}) Callouts.Fa[f] = CalloutItem{};
    Callouts.AboveLightLevel = 0;
    Callouts.ApplauseDecided = 0;
    Callouts.GoAroundLow = 0;
    // The next leg's takeoff may be rejected again.
    Callouts.LeftGround = Callouts.TakeoffAbortArmed = 0;
}

// Silent up to flight phase 1, which covers the climb. Re-arming is checked before the call and
// doesn't depend on sinking, so a climb after a low pass makes the calls available again.
void AltitudeCallouts() {
    if (!Profile.EnableGpws || Aircraft.Gpws > 0 || Map.NoGpws == 1 || Mon.FlightPhase <= 1) return;
    const int height = CalcInt("(A:PLANE ALT ABOVE GROUND,feet)");
    const bool sinking = TokenValue(panel::TOKEN_VERTICAL_SPEED) < 0;
    const bool airborne = CalcInt("(A:SIM ON GROUND,bool)") == 0;
    for (int i = 0; i < AltitudeCalloutCount; ++i) {
        const AltitudeCall& a = AltitudeCalls[i];
        // With a RadioReference of 8, the 50 ft call is due below 58 ft and re-armed above 88 ft,
        // so it refers to the wheels' height rather than to the reading at rest.
        const int base = a.fromRest ? Mon.RadioReference : 0;
        if (height > base + a.rearm) Callouts.AltitudeSaid[i] = 0;
        if (!sinking || Callouts.AltitudeSaid[i] || height >= base + a.below) continue;
        // Marked even when the aircraft is on the ground, where the sound itself is withheld. The
        // call is then used up until the re-arm height is passed.
        Callouts.AltitudeSaid[i] = 1;
        if (airborne) PAS(a.sound, 0, 0);
    }
}

// Works out the wanted loop afresh and changes the sound only on a difference. Once CabinIsClosed
// reports 1, the wanted sound is none and a running loop is stopped.
void CabinBackground() {
    // An evacuation keeps its own background until the cabin is empty.
    if (!Profile.Background || Callouts.Emergency >= EmergencyEvacuate) return;
    const char* want = nullptr;
    if (!CabinIsClosed()) {
        if (TokenInt(panel::TOKEN_MAIN_EXIT) == 1) want = "bgair.wav";
        // From silence the closed cabin's hum starts only with power on.
        else if (Callouts.BackgroundSound || TokenInt(panel::TOKEN_POWER) == 1) want = "white.wav";
    }
    // This compares pointers, not text. A name held in another buffer would count as a change and
    // restart the loop.
    if (want == Callouts.BackgroundSound) return;
    if (Callouts.BackgroundSound) SS(Callouts.BackgroundSound);
    Callouts.BackgroundSound = want;
    if (want) PAS(want, 0, 1);
}

// Returns the row for a flap setting and weight, or null when no group or row applies. The row
// holds the lowest weight followed by the V1, VR and V2 that SpeedCalls reads. It points into
// Aircraft, so it mustn't be kept across a change of aircraft.
const int32_t* SpeedRow(int flaps, int weight, int* group) {
    const SpeedCallGroup* found = nullptr;
    const int groups = Aircraft.SpeedCallGroups < SpeedCallGroupMax ? Aircraft.SpeedCallGroups : SpeedCallGroupMax;
    for (int i = 0; i < groups; ++i) {
        const SpeedCallGroup& g = Aircraft.SpeedCalls[i];
        // The group with the highest Index not above the flap setting wins, in whatever order the
        // groups stand. With groups 5 and 15, flaps at 10 use group 5, and flaps at 3 find none.
        if (g.Index <= flaps && (!found || g.Index > found->Index)) found = &g;
    }
    if (!found) return nullptr;
    if (group) *group = found->Index;
    const int32_t* row = nullptr;
    const int rows = found->Rows < SpeedCallRowMax ? found->Rows : SpeedCallRowMax;
    // The last row whose weight is reached is kept, so rows must stand in ascending weight. A
    // weight below the first row gives null.
    for (int i = 0; i < rows; ++i)
        if (weight >= found->Row[i][0]) row = found->Row[i];
    return row;
}

namespace {

// SpeedCall is the next step: 0 waits for the reference speed, 1 for V1, 2 for VR, 3 for V2, and 4
// is finished. A rejected takeoff sets it back to 0 in FaCallouts.
void SpeedCalls() {
    CalloutState& c = Callouts;
    if (Aircraft.Copilot <= 0 || c.SpeedCall >= 4 || Mon.ActualStage <= StageLoading) return;
    // The half rounds the angle to the nearest whole degree before it is compared with the groups'
    // Index: 14.6 becomes 15, where plain truncation would select a lower group.
    const int flaps = static_cast<int>(CalcNumber("(A:TRAILING EDGE FLAPS LEFT ANGLE,degrees)") + 0.5);
    const int32_t* row = SpeedRow(flaps, GetTotalWeight(), nullptr);
    if (!row) return;
    const int v1 = row[1], vr = row[2], v2 = row[3];
    const double ias = CalcNumber("(A:AIRSPEED INDICATED,knots)");
    if (c.SpeedCall == 0) {
        // A row without V1 ends the sequence before any call, the reference speed included.
        if (v1 == 0) {
            c.SpeedCall = 4;
            return;
        }
        if (ias < Aircraft.CalloutReferenceSpeed) return;
        PlayFO("SPD80C", "", 0, 3);
        c.SpeedCall = 1;
    }
    if (c.SpeedCall == 1) {
        // V1 is called 5 knots early, so that the words are out when the speed is reached: a V1 of
        // 140 is called from 135.
        if (ias < v1 - 5) return;
        // One call for both when the aircraft rotates at V1.
        PlayFO(v1 == vr ? "SPDV1R" : "SPDV1C", "", 0, 3);
        // A zero speed ends the sequence at that point. With V1 and VR both 130 and V2 140, the
        // joint call comes at 125 and the next step is 3; with VR at 135, the next step is 2.
        c.SpeedCall = vr == 0 ? 4 : v1 == vr ? (v2 == 0 ? 4 : 3) : 2;
        // Only the wait for VR may go on in this same evaluation, which matters when VR lies close
        // to V1. V2 is left for the next one.
        if (c.SpeedCall != 2) return;
    }
    if (c.SpeedCall == 2) {
        if (ias < vr) return;
        PlayFO("SPDVRC", "", 0, 3);
        c.SpeedCall = v2 == 0 ? 4 : 3;
        return;
    }
    if (c.SpeedCall == 3 && ias >= v2) {
        PlayFO("SPDV2C", "", 0, 3);
        c.SpeedCall = 4;
    }
}

} // namespace

void ChimeAndSpeedCalls() {
    SpeedCalls();
    CalloutState& c = Callouts;
    const int passengers = Mon.Flight.Passengers;
    // The no-smoking sign off and on again within 100 frames calls the crew.
    if (Aircraft.Attendants > 0 && passengers > 0 && Aircraft.ServiceKind == 2) {
        const int smoking = GetSmoking();
        // The count starts at 1 when the sign goes off and is dropped on passing 100. It advances
        // before the edges are tested, so a sign that comes on too late finds 0 and is ignored.
        if (c.SmokingOffFrames > 0 && ++c.SmokingOffFrames > 100) c.SmokingOffFrames = 0;
        if (c.LastSmoking && !smoking) c.SmokingOffFrames = 1;
        if (!c.LastSmoking && smoking && c.SmokingOffFrames > 0) {
            c.SmokingOffFrames = 0;
            // The same signal means the takeoff alert while taxiing out and the landing alert
            // below the service height. At other times it is used up without effect.
            if (Mon.ActualStage == StageTaxiOut) Mon.TakeoffAlert = 1;
            else if (Mon.ActualStage == StageAirborne && Mon.AboveGround < ServiceAgl()) Mon.LandingAlert = 1;
        }
        c.LastSmoking = smoking;
    }
    // Passenger noises.
    if (passengers <= 0) return;
    // The cap stops the counter from overflowing in a long quiet flight; only the comparison with
    // 127 needs it.
    if (c.NoiseQuiet < 1000000) ++c.NoiseQuiet;
    // A noise already on its way is finished first. The size of the load picks the sound: 30 or
    // more passengers, 10 or more, or a single voice drawn at random.
    if (c.NoiseDelay > 0) {
        if (--c.NoiseDelay > 0) return;
        const char* noise = passengers >= 30 ? "screamh.wav"
                            : passengers >= 10 ? "screaml.wav"
                            : Random(10) < 8   ? "screamf.wav"
                                               : "screamm.wav";
        PAS(noise, 0, 0);
        Cabin.Scream = 0;
        c.NoiseQuiet = 0;
        return;
    }
    // At least 127 frames, about seven seconds, must lie between the last noise and the start of
    // the next. Cabin.Scream stays set meanwhile, so a request made too early is delayed rather
    // than lost.
    if (Cabin.Scream && c.NoiseQuiet >= 127) c.NoiseDelay = 9;
}

// There is one slot: a second order before the next CabinService replaces the first. 1 starts or
// resumes the service, 2 suspends it, 3 stops it, and 4 stops it without a refusal when there is
// none.
void CabinOrder(int order) { Callouts.Service.Order = order; }

namespace {

// Holds a service message back for a few periods. The count already drops in the period that sets
// it, so 4 means spoken three periods later. A newer note replaces a waiting one and restarts the
// wait. Only the pointer is kept, so the name must outlive the wait.
void Note(const char* clip) {
    Callouts.Service.Note = clip;
    Callouts.Service.NoteWait = 4;
}

// At least 1, because the results of the service calculations are divided by it.
int Attendants() { return Aircraft.Attendants > 0 ? Aircraft.Attendants : 1; }

// Simulator minutes before the first passenger is served. A draw of 40 gives 40, or 2 * 40 + 30 =
// 110 when the flight's Service is 2.
int FirstInterval() {
    const int minutes = 30 + Random(30);
    return CurrentFlight.Service == 2 ? 2 * minutes + 30 : minutes;
}

// The whole load is put down as wanting service. Passes isn't touched, since the wait after a pass
// depends on how many there have been.
void StartService() {
    CabinServiceState& s = Callouts.Service;
    s.Run = ServiceServing;
    s.HeldByWeather = 0;
    s.IdleMinutes = 0;
    s.Timer = 0;
    Mon.ServicePassengers = Mon.Flight.Passengers;
    s.Interval = FirstInterval();
}

} // namespace

// Handles a pending order, adds up the simulator minutes, and then starts, holds or advances the
// service. When the opening test returns, everything stays frozen, including an order or note that
// is still waiting.
void CabinService() {
    CabinServiceState& s = Callouts.Service;
    const int passengers = Mon.Flight.Passengers;
    if (Aircraft.Attendants <= 0 || passengers <= 0 || Aircraft.ServiceKind != 2 || Callouts.Emergency || Mon.Offline)
        return;
    const int turbulence = Cabin.TurbSmoothed;
    // Taken before the order is handled, so the order is judged by the state in which it was
    // given.
    const bool inService = s.Run == ServiceServing || s.Run == ServiceSuspended;

    const int order = s.Order;
    s.Order = 0;
    if (order == 1) {
        if (inService) {
            if (turbulence > 2) Note("TURBUL");
            else s.Run = ServiceServing;
        } else if (Mon.AboveGround < ServiceAgl()) {
            Note("NOSERV");
        } else {
            StartService();
            Note("SERVST");
        }
    } else if (order == 2) {
        if (s.Run == ServiceServing) s.Run = ServiceSuspended;
        else PlayFA("CANTDO", "", 0, 0);
    } else if (order == 3 || order == 4) {
        if (inService) {
            s.Run = ServiceStopped;
            s.Served = 0;
        } else if (order == 3) {
            PlayFA("CANTDO", "", 0, 0);
        }
    }

    // Simulator minutes of this period (60 frames at the simulation rate).
    double rate = CalcNumber("(P:SIMULATION RATE,number)");
    // A simulation rate below 1 counts as 1, so slow motion doesn't slow the service clock.
    if (rate < 1) rate = 1;
    // A minute is 18 * 60 = 1080 frames, which takes 18 periods at rate 1. At rate 32 a single
    // period adds 1920 frames: one minute passes and 840 frames are carried over.
    s.MinuteFrames += static_cast<int>(60 * rate);
    int minutes = 0;
    while (s.MinuteFrames >= 18 * 60) {
        s.MinuteFrames -= 18 * 60;
        ++minutes;
    }
    const bool night = CalcInt("(E:TIME OF DAY,enum)") == 3;

    // Idle time counts only in flight phase 2, so the service doesn't start by itself during climb
    // or descent.
    if (s.Run != ServiceServing && s.Run != ServiceSuspended && Mon.FlightPhase == 2 && minutes > 0) {
        s.IdleMinutes += minutes;
        if (!night && s.NextWant > 0 && s.IdleMinutes > s.NextWant) {
            // The draw is cut to the passengers not yet waiting, and a negative result adds
            // nobody, so this can't push the number above those aboard.
            int want = Random(4);
            if (want > passengers - Mon.ServicePassengers) want = passengers - Mon.ServicePassengers;
            Mon.ServicePassengers += want > 0 ? want : 0;
            s.NextWant = 0;
        }
        // The airline's AutoService sets the wait until a completed pass has stored a positive
        // threshold of its own.
        const int threshold = s.Threshold > 0 ? s.Threshold : Airline.AutoService;
        if (s.IdleMinutes > threshold && turbulence < 3 && CurrentFlight.Service <= 8) {
            const int left = Mon.Flight.ArrivalDue - Mon.ElapsedMinutes - 15;
            // Estimates the pass at 20 seconds a passenger, shared among the attendants, plus 20
            // minutes. For 150 passengers and 4 attendants that is 3000 / 4 / 60 = 12, so 32
            // minutes. With the 15 held back in left, the arrival must be at least 47 minutes
            // away.
            const int needed = passengers * 20 / Attendants() / 60 + 20;
            if (left >= needed) {
                StartService();
                Note("SERVST");
            }
        }
    }

    // A service held for turbulence resumes by itself. Timer was left standing past the interval,
    // so the passenger who was due is served in this same period.
    if (s.Run == ServiceSuspended && s.HeldByWeather && turbulence <= 2) {
        s.Run = ServiceServing;
        s.HeldByWeather = 0;
    }
    if (s.Run == ServiceServing) {
        s.Timer += minutes;
        if (s.Timer > s.Interval) {
            // Turbulence is looked at only when a serving falls due, so a rough spell that ends
            // between two servings doesn't interrupt anything.
            if (turbulence > 2) {
                s.Run = ServiceSuspended;
                s.HeldByWeather = 1;
                Note("SERVSU");
            } else {
                ++s.Served;
                if (Mon.ServicePassengers > 0) --Mon.ServicePassengers;
                // Whole minutes until the next passenger: a draw of 5 with 4 attendants gives 8 /
                // 4 = 2. Because Timer must exceed it, the serving comes in the third minute, and
                // an interval of 0 still takes one.
                s.Interval = (Random(10) + 3) / Attendants();
                if (CurrentFlight.Service == 2) s.Interval *= 2;
                s.Timer = 0;
            }
        }
        if (Mon.ServicePassengers <= 0) {
            // A pass is complete: some will want service again later.
            ++s.Passes;
            Cabin.ServicePassComplete = 1;
            s.Run = ServiceIdle;
            s.IdleMinutes = 0;
            const int base = Mon.ServiceInterval > 0 ? Mon.ServiceInterval : 30;
            // With the default base of 30, the first pass is followed by a wait of 60 and later
            // ones by 30. The automatic start comes 10 minutes sooner, after 50 or 20, if
            // turbulence and remaining time allow.
            s.NextWant = s.Passes == 1 ? 2 * base : base;
            if (night) {
                // At night the next service is put off for hours, so on shorter flights the
                // passengers are left to sleep.
                s.Threshold = 480;
                s.NextWant = 500;
            } else {
                s.Threshold = s.NextWant - 10;
            }
        }
    }

    if (s.Note && --s.NoteWait <= 0) {
        PlayFA(s.Note, "", 0, 0);
        s.Note = nullptr;
    }
}

namespace {

// After a runway excursion at speed: two bangs while the aircraft keeps
// going, then the emergency on the ground.
void ExcursionNoises() {
    CalloutState& c = Callouts;
    // A count of -1 means that this excursion has been dealt with. It stays so until
    // ResetFlightCallouts, although Cabin.Excursion may still be set.
    if (!Cabin.Excursion || c.ExcursionPeriods < 0) return;
    ++c.ExcursionPeriods;
    // The aircraft must be faster than 30 knots in the first two periods and faster than 50 after
    // that. At a steady 60 the bangs come in periods 2 and 4 and the emergency in period 6; at 45
    // it ends in period 3.
    const int limit = c.ExcursionPeriods <= 2 ? 30 : 50;
    if (Mon.GroundSpeed <= limit) {
        c.ExcursionPeriods = -1;
        return;
    }
    if (c.ExcursionPeriods == 2) PAS("bang_soft.wav", 0, 0);
    else if (c.ExcursionPeriods == 4) PAS("bang_loud.wav", 0, 0);
    else if (c.ExcursionPeriods == 6) {
        // Only the state is set. EmergencySequence notices that it differs from EmergencySeen and
        // starts its own counts afresh.
        c.Emergency = 4;
        c.ExcursionPeriods = -1;
    }
}

} // namespace

namespace {

void Fa(FaCallout which, bool cond, int debounce, const char* clip) {
    if (Due(Callouts.Fa[which], cond, debounce)) PlayFAI(clip, "", 0, 0);
}

// The attendants' announcements of the flight's course.
void CabinAnnouncements() {
    // Nothing is counted while this returns, so an item's debounce goes on from its old value
    // afterwards.
    if (Aircraft.Attendants <= 0 || Aircraft.ServiceKind != 2 || Mon.Flight.Passengers <= 0 || Callouts.Emergency ||
        Mon.Offline)
        return;
    const int stage = Mon.ActualStage;
    const bool jet = (Aircraft.EngineType == 1 || Aircraft.EngineType == 5) && PressurisedAircraft();
    Fa(FaSafety, stage == StageTaxiOut && Mon.PushbackState == 0, 20, jet ? "SAFJET" : "SAFPRP");
    if (Due(Callouts.Fa[FaTakeoff], stage == StageTaxiOut && Mon.TakeoffAlert, 3)) {
        PlayFAI("TAKEOF", "", 0, 0);
        // This mark also silences the first officer's taxi speed warning, which would otherwise
        // speak up as the takeoff run begins.
        Mon.TakeoffAnnounced = 1;
        if (Mon.MusicPlaying) FadeMusic();
    }
    Fa(FaClimb, stage == StageAirborne && Mon.FlightPhase == 1 && Mon.AboveGround > ServiceAgl(), 0, "TCLIMB");
    Fa(FaDescentCheck,
       stage == StageAirborne && (Aircraft.EngineType == 1 || Aircraft.EngineType == 5) &&
           CalcInt("(A:INDICATED ALTITUDE,feet)") > 10300,
       0, "DEVCON");
    Fa(FaLanding, stage == StageAirborne && Mon.LandingAlert, 0,
       CalcInt("(E:TIME OF DAY,enum)") == 3 ? "NIGLND" : "DAYLND");
    Fa(FaUnload, stage == StageUnloading, 3, "UNLOAD");
}

} // namespace

namespace {

// Once airborne the ground's announcements are over, said or not.
void GroundAnnouncementsOver() {
    if (!Mon.AnnouncementsDone) return;
    // Setting Said makes Due refuse these items without speaking. FaNight has to be among them,
    // because its condition is the very mark that is set here on FaTakeoff.
    for (FaCallout f : {FaWelcome, FaNight, FaSafety, FaTakeoff}) Callouts.Fa[f].Said = 1;
    Callouts.Fo[FoCargoSafety].Said = 1;
}

} // namespace

// The excursion is checked before service and announcements, so an emergency raised there silences
// them in the same period. The cabin's part runs even without a first officer; the calls after the
// Copilot test are his.
void CalloutPeriod() {
    GroundAnnouncementsOver();
    ExcursionNoises();
    CabinService();
    CabinAnnouncements();
    if (Aircraft.Copilot <= 0 || Callouts.Emergency || Mon.Offline) return;
    const int stage = Mon.ActualStage;
    const bool airborne = !Mon.OnGround;
    const int altitude = CalcInt("(A:INDICATED ALTITUDE,feet)");
    const int height = Mon.AboveGround;
    const int passengers = Mon.Flight.Passengers;
    const double ias = CalcNumber("(A:AIRSPEED INDICATED,knots)");

    Fo(FoGearUp, stage == StageAirborne && Aircraft.RetractGear > 0, 0, "GEARUP");
    // Both main gear legs must be short of 92 percent for the warning, so one leg down is enough
    // to keep it quiet.
    Fo(FoGearCheck,
       Mon.FlightPhase == 3 && height < 500 && Aircraft.RetractGear > 0 &&
           CalcNumber("(A:GEAR LEFT POSITION,percent over 100)") < 0.92 &&
           CalcNumber("(A:GEAR RIGHT POSITION,percent over 100)") < 0.92,
       0, "GEARCK");
    Fo(FoFlapsUp,
       stage == StageAirborne && height > 1000 && Mon.FlightPhase == 1 &&
           CalcNumber("(A:TRAILING EDGE FLAPS LEFT ANGLE,degrees)") != 0,
       0, "FLAPUP");
    Fo(FoPaxBank, passengers > 0 && std::abs(GetBank()) > 35, 0, "PAXBNK");
    const int temp = GetCabinTemp();
    Fo(FoTempHot, temp > 26, 0, "SYSTMH");
    Fo(FoTempCold, temp < 18, 0, "SYSTMC");
    // Cabin altitude and rate are judged only in the air and only where the cabin holds pressure.
    if (PressurisedAircraft() && airborne) {
        Fo(FoCabinAlt, GetCabinAlt() > 9999, 0, "SYSCBA");
        const int rate = GetCabinRate();
        Fo(FoCabinRate, rate > 999 || rate < -999, 0, "SYSCBR");
    }
    Fo(FoAutopilotGround, !airborne && CalcInt("(A:AUTOPILOT MASTER,bool)") == 1, 4, "APWARN");
    Fo(FoNavLight, stage == StageTaxiOut && CalcInt("(A:LIGHT NAV,bool)") == 0, 7, "LGTNAV");
    const int transition = Airline.Transition;
    // Latched well above the transition altitude, so that levelling off near it in the climb
    // doesn't bring the downward call. With a transition of 6000, the upward call is due above
    // 5900, the latch sets above 6700 and the downward call is due below 6100.
    if (Mon.Altitude > transition + 700) Callouts.AboveTransition = 1;
    Fo(FoTransitionUp, Mon.Altitude > transition - 100, 3, "TRANSU");
    Fo(FoTransitionDown, Callouts.AboveTransition && Mon.Altitude < transition + 100, 3, "TRANSD");
    Fo(FoSpeedWarning,
       airborne && ((ias > 245 && altitude < 10000) ||
                    ias > CalcNumber("(A:AIRSPEED BARBER POLE,knots)") - 10),
       0, "SPDWRN");
}

// ---------------------------------------------------------------- music

namespace {

bool Fits(const MusicEntry& e, int category) { return e.Kind == category || e.Kind == MusicAny; }

int ChooseTrack(int category) {
    const int n = Music.Count < MusicMax ? Music.Count : MusicMax;
    if (n <= 0) return -1;
    for (int count = 0; count <= 9; ++count) {
        // In sequence mode the list is searched for unplayed tracks first, then for those played
        // once, and so on, which gives list order with even use.
        if (SoundCfg.Sequence == 1) {
            for (int i = 0; i < n; ++i)
                if (Fits(Music.Entries[i], category) && Music.Entries[i].Played == count) return i;
            continue;
        }
        int pick = 0;
        for (int tries = 0; tries < 255; ++tries) {
            pick = Random(n);
            if (Fits(Music.Entries[pick], category) && Music.Entries[pick].Played == count) return pick;
        }
        return pick;   // every pick missed: the last one plays anyway
    }
    // Every fitting track has played ten times or more: count again.
    for (int i = 0; i < n; ++i) {
        const bool first = Fits(Music.Entries[i], category);
        Music.Entries[i].Played = 0;
        if (first) return i;
    }
    return -1;
}

// Plays the track and volume that PickMusic stored, perhaps many frames earlier. On failure
// MusicPlaying stays 0, so a later request can still start music.
void StartTrack() {
    const MusicEntry& e = Music.Entries[Callouts.MusicTrack];
    char path[FolderSize + MusicFileSize + 16];
    std::snprintf(path, sizeof path, "%sSound\\Music\\%s", Folders.Product, e.File);
    if (!SoundOpen(path, "music") || !SoundPlay("music")) {
        SoundClose("music");
        LogF("Music %s could not be played", e.File);
        return;
    }
    SoundVolume("music", Callouts.MusicVolume);
    Mon.MusicPlaying = 1;
}

} // namespace

// Returns the chosen track's index, or -1 when music isn't possible now. The index doesn't prove
// that the track sounds: it may still be waiting for its delay or have failed to open.
int PickMusic(int category, int delaySeconds) {
    if (!Mon.SoundLibrary || Mon.MusicPlaying || !Mon.OnGround || Aircraft.Ife <= 0 || Mon.Flight.Passengers <= 0)
        return -1;
    const int track = ChooseTrack(category);
    if (track < 0) return -1;
    MusicEntry& e = Music.Entries[track];
    // Counted at the choice, not when the track starts, so a delayed or unplayable track counts as
    // used.
    ++e.Played;
    // A track's own positive volume replaces the general setting. The adjustments for engine type,
    // running engines and a closed cabin are then added to or taken from either one.
    int volume = e.Number > 0 ? e.Number : SoundCfg.Volume;
    if (Aircraft.EngineType != 1) volume += SoundCfg.VolAdjProp;
    if (EnginesRunning() > 0) volume += SoundCfg.VolAdjEngine;
    if (CabinIsClosed()) volume -= SoundCfg.VolAdjClosed;
    Callouts.MusicTrack = track;
    Callouts.MusicVolume = volume;
    Callouts.MusicKind = category;
    // Seconds become frames at 18 a second, so 10 seconds is 180. MusicAndCabinTimers counts them
    // down.
    Callouts.MusicStartIn = delaySeconds > 0 ? delaySeconds * 18 : 0;
    if (Callouts.MusicStartIn == 0) StartTrack();
    return track;
}

// Leaves two ways for the music to end: the countdown in MusicAndCabinTimers, or EndCurrentVoice
// if a voice has paused the music and finishes first.
void FadeMusic() {
    Callouts.MusicStopPending = 1;
    StopMusicAfter(8);
}

void MusicAndCabinTimers() {
    CalloutState& c = Callouts;
    // Other music may have started during the delay, and then the waiting track is dropped.
    if (c.MusicStartIn > 0 && --c.MusicStartIn == 0 && !Mon.MusicPlaying) StartTrack();
    if (MusicStop.Request) {
        // The delay counted down: closed on the frame the count exceeds it.
        if (--MusicStop.DelayFrames < 0) {
            MusicStop = MusicStopSlot{};
            SoundClose("music");
            Mon.MusicPlaying = 0;
            c.MusicStopPending = 0;
        }
    }
    // The end of a track is looked for only every 18th frame, so up to about a second of silence
    // can precede the next one.
    if (!Mon.MusicPlaying || ++c.MusicEvery18 < 18) return;
    c.MusicEvery18 = 0;
    if (!SoundStopped("music")) return;
    // The track ended: the next of its kind at once.
    SoundClose("music");
    // Cleared before the next choice, because PickMusic refuses while music is marked as playing.
    // It also refuses in the air, so after takeoff the music ends with the current track.
    Mon.MusicPlaying = 0;
    PickMusic(c.MusicKind, 0);
}

// ---------------------------------------------------------------- the pages' requests

void CaptainAnnouncement(int number) {
    // The number becomes part of the clip name in FoCallouts. A new request replaces one that
    // hasn't been spoken yet and restarts its wait.
    if (number < 1 || number > 8) return;
    Callouts.Announcement = number;
    Callouts.AnnouncementHeld = 0;
}

void CabinPageOrder(int order) {
    // The range protects PageOrderClips, which FoCallouts indexes with the order minus one.
    if (order < 1 || order > 8) return;
    // Without a first officer to pass it on, the cabin hears the alert
    // from the captain at once.
    if (Aircraft.Copilot <= 0) {
        if (order == 7) Mon.TakeoffAlert = 1;
        if (order == 8) Mon.LandingAlert = 1;
        return;
    }
    Callouts.PageOrder = order;
    Callouts.PageOrderHeld = 0;
}

void MarkClearedForDeparture() { Callouts.ClearedForDeparture = 1; }
// Asks for applause whatever the weather; without it Applause goes by the landing minima. The
// cabin still decides only once it has slowed down on taxi-in.
void MarkApplause() { Callouts.Applause = 1; }

// Closed as soon as either the boarding run or the voice player says so.
int CabinIsClosed() { return BoardingRun.CabinClosed || VoicePlayer.CabinClosed ? 1 : 0; }

int BoardingAnnounced() { return Callouts.Fa[FaAboard].Said; }

void StartMusic(int kind) { PickMusic(kind, 0); }

void StopAllSounds() {
    if (Mon.MusicPlaying) {
        SoundClose("music");
        Mon.MusicPlaying = 0;
    }
    // Cancels a delayed start as well; otherwise MusicAndCabinTimers would begin the track after
    // everything had been silenced.
    Callouts.MusicStartIn = 0;
    if (Push.TugSound) {
        SoundClose("pushback");
        Push.TugSound = 0;
    }
    if (!Mon.SoundLibrary || !Mon.StopSound) return;
    Mon.StopSound("ss_pax");
    if (Callouts.BackgroundSound) {
        SS(Callouts.BackgroundSound);
        // Forgetting the name lets CabinBackground see a difference and start its loop again when
        // it is next wanted.
        Callouts.BackgroundSound = nullptr;
    }
}

// ---------------------------------------------------------------- further crew callouts

namespace {

// The same event is sent to open and to close the exit, so each sender tests ExitOpen first;
// sending it unconditionally could do the opposite.
constexpr uint32_t MainExitEvent = 66389;
// In the order of the page's orders 1 to 8. The last two are the takeoff and landing alerts.
constexpr const char* PageOrderClips[8] = {"FASTRT", "FASUSP", "FARESU", "FANONE",
                                           "FAALOW", "FASTOP", "SRVTKO", "SRVLND"};

bool JetOrTurboprop() { return Aircraft.EngineType == 1 || Aircraft.EngineType == 5; }
bool ExitOpen() { return TokenInt(panel::TOKEN_MAIN_EXIT) == 1; }
bool Night() { return CalcInt("(E:TIME OF DAY,enum)") == 3; }
bool Diverting() { return Mon.Flight.Status[0] == 'A'; }

// An unknown position, null or empty, counts as not at the destination.
bool AtDestination() {
    const char* here = CurrentAirport();
    return here && here[0] && std::strcmp(here, Mon.Flight.Destination) == 0;
}

// From 11 to 18 the simulator's own darkness decides, so 17 h gives the night greeting once it is
// dark. Hours 22, 23, 0 and 1 fall through to the last one.
const char* GreetingFor(int hour, bool night) {
    if (hour >= 6 && hour <= 10) return "GRTMRN";
    if (hour >= 2 && hour <= 5) return "GRTELY";
    if (hour >= 11 && hour <= 18) return night ? "GRTNIG" : "GRTAFT";
    if (hour >= 19 && hour <= 21) return "GRTNIG";
    return "GRTLAT";
}

bool Has(const ClipCatalogue& cat, const char* clip) {
    const int n = cat.Count < ClipMax ? cat.Count : ClipMax;
    for (int i = 0; i < n; ++i)
        if (std::strncmp(cat.Clips[i].Name, clip, ClipNameSize) == 0) return true;
    return false;
}

// The landing took place below the airline's minima (the destination's
// snapshot, taken within 5 nm).
bool BelowLandingMinima() {
    // Without a snapshot and with no positive Flag there is no weather to judge, so the landing
    // doesn't count as below minima.
    if (!Msg.SnapshotTaken && Snapshot.Flag <= 0) return false;
    return Snapshot.Vis < Airline.LandVisibility || Snapshot.Ceil < Airline.LandCeiling ||
           Snapshot.Wind > Airline.LandMaxWind || Snapshot.Flag >= 3;
}

// The first officer's callouts of the period beyond the basic set.
void FoCallouts() {
    CalloutState& c = Callouts;
    if (Aircraft.Copilot <= 0 || c.Emergency || Mon.Offline) return;
    const int stage = Mon.ActualStage;
    const int passengers = Mon.Flight.Passengers;
    const int altitude = CalcInt("(A:INDICATED ALTITUDE,feet)");
    const int height = Mon.AboveGround;
    const int vs = CalcInt("(A:VERTICAL SPEED,feet per minute)");

    // Chosen once and kept, so the greeting can't change if the hour turns while the item is still
    // being held. A local time of 30600 seconds is hour 8 and gives the morning clip.
    if (VoicePlayer.GreetPeriod != 0 && !c.GreetClip) {
        const int hour = (CalcInt("(E:LOCAL TIME,seconds)") / 3600) % 24;
        c.GreetClip = GreetingFor(hour, Night());
    }
    if (Due(c.Fo[FoGreeting], c.GreetClip != nullptr, 2)) PlayFO(c.GreetClip, "", 0, 10);

    // Spoken in the second period after the request, which leaves time for another choice on the
    // page to replace it.
    if (c.Announcement && ++c.AnnouncementHeld >= 2) {
        char clip[ClipNameSize];
        std::snprintf(clip, sizeof clip, "ANNO%dA", c.Announcement);
        PlayFO(clip, "", 0, 30);
        c.Announcement = 0;
    }
    if (c.PageOrder && ++c.PageOrderHeld >= 2) {
        PlayFO(PageOrderClips[c.PageOrder - 1], "", 0, 8);
        PlayFA("YESYES", "", 0, 0);
        // The alert is raised only after the order has been voiced, so the attendants' own
        // announcement follows the first officer's words and the reply.
        if (c.PageOrder == 7) Mon.TakeoffAlert = 1;
        if (c.PageOrder == 8) Mon.LandingAlert = 1;
        c.PageOrder = 0;
    }

    Fo(FoTaxiBelts, stage == StageTaxiOut && passengers > 0 && GetBelts() == 0, 0, "PAXBLT");

    // Latched above 10500 so that the call for lights below 10100 comes only on the way down, not
    // in the climb through the same altitudes.
    if (altitude > 10500) c.AboveLightLevel = 1;
    const bool lightsPolicy = Airline.PolicyLights && Aircraft.LlInop != 1;
    const bool light = lightsPolicy && (CalcInt("(A:LIGHT LANDING,bool)") == 1 || CalcInt("(A:LIGHT TAXI,bool)") == 1);
    Fo(FoLandingLightsOn, lightsPolicy && altitude > 9900 && light, 3, "LGTLNU");
    Fo(FoLandingLightsOff,
       lightsPolicy && !light &&
           ((c.AboveLightLevel && altitude < 10100) || (stage == StageTaxiOut && Mon.TakeoffAlert)),
       3, "LGTLND");

    // The throttle limit and the runway test keep a takeoff run from being reported as fast
    // taxiing, and LandingRoll does the same for the rollout.
    const bool taxiFast = Mon.OnGround && Mon.GroundSpeed > 29 && !Cabin.LandingRoll && !Mon.TakeoffAnnounced &&
                          CalcNumber("(A:GENERAL ENG THROTTLE LEVER POSITION:1,percent)") < 40 &&
                          OnRunway(CalcNumber("(A:PLANE LATITUDE,degrees)"), CalcNumber("(A:PLANE LONGITUDE,degrees)")) < 0;
    Fo(FoTaxiSpeed, taxiFast, 0, "TAXISP");

    const bool unpressurisedPax = !PressurisedAircraft() && passengers > 0 && !Mon.EmergencyReturn;
    Fo(FoPaxClimb, unpressurisedPax && vs >= 1000, 4, "PAXCLB");
    Fo(FoPaxDescent, unpressurisedPax && vs < -999, 4, "PAXDES");

    // The belts wanted on: the first officer switches them when the airline
    // leaves the sign to him, unless the cabin has an emergency.
    const bool cabinEmergency = Faults.CabinActive != 0;
    if (BeltSignPresent() && passengers > 0 && GetBelts() == 0 &&
        (Cabin.TurbSmoothed > 1 || cabinEmergency ||
         (stage > StagePreLoad && Mon.FlightPhase == 3 && height < ServiceAgl() + 2000))) {
        // TB toggles the sign, which is right here because the belts were just found off. Where
        // the first officer may not switch them he asks for them, once until the next flight
        // reset.
        if (Airline.FoDoesBelt && !cabinEmergency) TB();
        else Fo(FoBeltsNeeded, true, 0, "PAXBLT");
    }
    if (Due(c.Fo[FoGroundBelts], BeltSignPresent() && passengers > 0 && Airline.FoDoesBelt && stage > StagePreLoad, 3)) {
        PlayFO("GRDBLT", "", 0, 7);
        if (GetBelts() == 0) TB();
        if (GetSmoking() == 0) TS();
    }

    Fo(FoClearedDeparture, c.ClearedForDeparture != 0, 3, "CLRDEP");
    if (Due(c.Fo[FoCabinSecure], CabinIsClosed() && !Mon.FuelStop, 2))
        PlayFO(JetOrTurboprop() && PressurisedAircraft() ? "SECJET" : "SECPRP", "", 0, 10);

    // 91 periods of 60 frames are about five minutes, so flaps left out for a while after landing
    // aren't mentioned.
    Fo(FoFlapsGround,
       stage == StageTaxiIn && Mon.OnGround && CalcNumber("(A:TRAILING EDGE FLAPS LEFT ANGLE,degrees)") != 0, 91,
       "FLAPUP");

    const int touchdown = std::abs(Mon.Flight.TouchdownRate);
    // A touchdown rate of 700 or more is remarked on at once, and one of 240 or less after five
    // periods. Rates between the two pass without a word.
    const bool hard = touchdown >= 700;
    if (Due(c.Fo[FoPaxLanding], stage == StageTaxiIn && (hard || touchdown <= 240), hard ? 0 : 5))
        PlayFO(hard ? "PAXHRD" : "PAXLND", "", 0, 7);

    // The passengers' alarm at a rough ride or an open exit, again after 21
    // periods. The G mean is the last one the samples completed.
    if (c.PaxBadRearm > 0 && --c.PaxBadRearm == 0) c.Fo[FoPaxBad] = CalloutItem{};
    // A mean of 0 stands for no completed sample. It is replaced by a value inside the accepted
    // range of 400 to 20000, so missing data raises no alarm.
    const int g = Link.GAverage != 0 ? Link.GAverage : 10000;
    const bool rough = height > 30 && (g < 400 || g > 20000 || std::abs(GetBank()) > 55 ||
                                       std::abs(vs) > (JetOrTurboprop() ? 5000 : 3000));
    const bool exitOpen = stage >= StageTaxiOut && stage <= StageAtRamp && ExitOpen() && !Mon.EmergencyReturn;
    if (Due(c.Fo[FoPaxBad], rough || exitOpen, 0)) {
        PlayFO("PAXBAD", "", 0, 5);
        c.PaxBadRearm = 21;
    }

    // Covers aircraft whose ServiceKind rules out the attendants' own safety announcement, so the
    // two briefings don't both play.
    if (Due(c.Fo[FoCargoSafety],
            Aircraft.ServiceKind != 2 && passengers > 0 && Mon.PushbackState == 0 && stage == StageTaxiOut, 25))
        PlayFO(JetOrTurboprop() && PressurisedAircraft() ? "SAFJET" : "SAFPRP", "", 0, 0);
}

void Applause() {
    CalloutState& c = Callouts;
    if (c.ApplauseDecided || Mon.Flight.Passengers <= 0 || Mon.Offline) return;
    if (Mon.ActualStage != StageTaxiIn || Mon.GroundSpeed >= 10 || !(Link.SimConnectOpen || Link.FsuipcOpen)) return;
    // Decided before the evacuation test, so an emergency uses up the flight's chance and no
    // applause follows later.
    c.ApplauseDecided = 1;
    if (c.Emergency >= EmergencyEvacuate) return;
    if (c.Applause || BelowLandingMinima()) PAS(Aircraft.SizeClass > 2 ? "applausel.wav" : "applausem.wav", 0, 0);
}

// The attendants' announcements of the period beyond the basic set.
void FaCallouts() {
    CalloutState& c = Callouts;
    const int stage = Mon.ActualStage;
    const int height = Mon.AboveGround;

    // The rejected takeoff and the go-around are watched whoever speaks.
    bool aborted = false, goAround = false;
    if (!Mon.OnGround && height > 100) c.LeftGround = 1;
    if (Mon.OnGround && !c.LeftGround) {
        // Armed above the abort speed and reported only 30 knots below it. With 80, the run must
        // pass 80 and fall under 50, so a brief loss of speed isn't taken for a rejection.
        if (Mon.GroundSpeed > Mon.TakeoffAbortSpeed) {
            c.TakeoffAbortArmed = 1;
        } else if (c.TakeoffAbortArmed && Mon.GroundSpeed < Mon.TakeoffAbortSpeed - 30) {
            c.TakeoffAbortArmed = 0;
            // Takeoff announcement, taxi warning and speed calls are all made ready for a second
            // attempt.
            c.Fa[FaTakeoff] = CalloutItem{};
            Mon.TakeoffAnnounced = 0;
            c.SpeedCall = 0;
            aborted = true;
        }
    }
    if (Mon.OnGround) {
        c.GoAroundLow = 0;
        Cabin.GoAroundArmed = 0;
    } else {
        if (height > 1500) Cabin.GoAroundArmed = 1;
        if (Cabin.GoAroundArmed && height < 500) c.GoAroundLow = 1;
        // A go-around needs three heights in turn: above 1500, below 500, then a period that finds
        // the aircraft between 900 and 1000 outside phase 1. Arming is cleared, so another one
        // needs a new climb above 1500.
        if (c.GoAroundLow && height > 900 && height < 1000 && Mon.FlightPhase != 1) {
            c.GoAroundLow = 0;
            Cabin.GoAroundArmed = 0;
            Cabin.GoAround = 1;
            goAround = true;
        } else if (height >= 1000) {
            // Straight through 1000 ft within a period: not a go-around call.
            c.GoAroundLow = 0;
        }
    }

    if (Aircraft.Attendants <= 0 || Aircraft.ServiceKind != 2 || Mon.Flight.Passengers <= 0 || c.Emergency ||
        Mon.Offline)
        return;
    if (aborted) PlayFAI("TOABRT", "", 0, 0);
    if (goAround) PlayFAI("GOARND", "", 0, 0);

    const bool ready = stage == StageLoading && (LoadingReportedReady() || BoardingRun.State == BoardingRunning);
    // Drawn once and kept. A new draw each period would move the debounce while Due is counting
    // towards it.
    if (ready && c.BoardingReadyWait == 0) c.BoardingReadyWait = 2 + Random(3);
    if (Due(c.Fa[FaBoardingReady], ready, c.BoardingReadyWait)) {
        // The greeting is logged when played and held back while its last entry is 0 or 1 days
        // old, so a second flight on the same day gets the ordinary clip. A negative count doesn't
        // hold it back.
        const int days = DaysSinceComment(1, "BIRTHD");
        if (Has(FaClips, "BIRTHD") && IsPilotBirthday() && (days < 0 || days > 1)) {
            PlayFAI("BIRTHD", "", 0, 0);
            LogComment(1, "BIRTHD");
        } else {
            PlayFA("AREADY", "", 0, 0);
        }
        if (Airline.MusicBoard) PickMusic(MusicBoard, 1 + Random(3));
    }

    const bool boarded = BoardingRun.BoardingDone != 0 && stage <= StageTaxiOut;
    // The exit is closed once only, so one opened again afterwards isn't shut against the pilot's
    // wish.
    if (boarded && !c.AboardExitClosed && !c.Fa[FaAboard].Said) {
        c.AboardExitClosed = 1;
        if (ExitOpen()) KeyEvent(MainExitEvent, 0);
    }
    if (Due(c.Fa[FaAboard], boarded, 4)) {
        PlayFA("ABOARD", "", 0, 0);
        if (Mon.MusicPlaying) FadeMusic();
    }

    if (Due(c.Fa[FaWelcome], c.ClearedForDeparture && Mon.PushbackState == 0, 10)) {
        PlayFAI("WELCOM", "", 0, 0);
        if (AirlineMusicTaxi()) PickMusic(MusicTaxi, 10);
    }
    if (Due(c.Fa[FaNight], Mon.OnGround && c.Fa[FaTakeoff].Said && Night(), 11)) PlayFA("TNIGHT", "", 0, 0);

    // Above the service height the belt sign's changes, off first.
    if (stage == StageAirborne && height > ServiceAgl() && BeltSignPresent()) {
        const int belts = GetBelts();
        // BeltsOnNext is the sign state being waited for. Once announced, it flips and the item is
        // cleared, so the two clips alternate and a state that lasts is announced once.
        if (Due(c.Fa[FaBelts], belts == c.BeltsOnNext, 3)) {
            PlayFAI(c.BeltsOnNext ? "BLTSON" : "BLTOFF", "", 0, 0);
            c.BeltsOnNext = !c.BeltsOnNext;
            c.Fa[FaBelts] = CalloutItem{};
        }
    } else {
        c.Fa[FaBelts].Held = 0;
    }

    if (Due(c.Fa[FaDescent], stage == StageAirborne && Mon.FlightPhase == 3 && height < ServiceAgl() + 1000, 6)) {
        PlayFAI(!BeltSignPresent() || GetBelts() ? "DESNOB" : "DESBLT", "", 0, 0);
        // Order 4 ends a running service and stays silent if there is none, where order 3 would
        // have the attendants refuse.
        CabinOrder(4);
    }
    if (Due(c.Fa[FaArrival], stage == StageTaxiIn && Mon.GroundSpeed < 25 && !Diverting() && !Mon.EmergencyReturn, 7)) {
        PlayFAI(AtDestination() ? "ARRIVL" : "REFUEL", "", 0, 0);
        if (AirlineMusicTaxi()) PickMusic(MusicTaxi, 10);
    }
    if (Due(c.Fa[FaDivert], stage == StageAirborne && Diverting(), 11)) PlayFAI("DIVERT", "", 0, 0);
    if (Due(c.Fa[FaAllOff], stage == StageUnloading && BoardingRun.UnloadDone, 3)) {
        PlayFA("ALLOFF", "", 0, 0);
        if (Mon.MusicPlaying) FadeMusic();
    }
    const FlightRecord& r = CurrentFlight;
    if (Due(c.Fa[FaApology],
            stage == StageUnloading &&
                ConditionGrade(r.Special, r.PAX, r.MinG, r.MaxG, r.LandSpeed, r.AltMins, r.Code) < 10,
            16))
        PlayFAI("APOLGY", "", 0, 0);
}

} // namespace

void CrewCallouts() {
    GroundAnnouncementsOver();
    FoCallouts();
    Applause();
    FaCallouts();
}

// ---------------------------------------------------------------- the emergency sequence

void StartEmergencySequence() { Callouts.Emergency = EmergencyProblem; }

// The normal path is problem, preparation, descent and ground; the evacuation is entered only from
// outside. Each state works on next, and the change is made at the end, so a landing can override
// the step chosen in the same period.
void EmergencySequence() {
    CalloutState& c = Callouts;
    if (c.Emergency <= EmergencyNone) return;
    if (c.Emergency != c.EmergencySeen) {
        // Set from outside (an uplink, the excursion, the emergency page):
        // the state's counts start afresh.
        c.EmergencySeen = c.Emergency;
        c.EmergencyPeriods = c.EmergencySaid = 0;
    }
    const int height = Mon.AboveGround;
    int next = c.Emergency;
    switch (c.Emergency) {
    case EmergencyProblem:
        if (!c.EmergencySaid) PlayFO("PRBLEM", "", 0, 7);
        c.EmergencySaid = 1;
        if (Mon.ActualStage == StageAirborne && height < ServiceAgl() + 1000) next = EmergencyPrepare;
        break;
    case EmergencyPrepare:
        // The descent begins in the ninth period, about 30 seconds after the preparation.
        if (++c.EmergencyPeriods < 9) break;
        next = EmergencyDescent;
        PlayFO("EMERDS", "", 0, 7);
        Cabin.EmergencyDescent = 1;
        Cabin.DescentMarked = 1;
        Msg.EmergencyDescent = 1;
        // Forcing the descent phase lets code that goes by phase follow, such as the altitude
        // calls, which stay silent up to phase 1.
        Mon.FlightPhase = 3;
        Mon.AvgVerticalSpeed = -220;
        c.EmergencyStartMinute = Mon.ElapsedMinutes;
        break;
    case EmergencyDescent:
        if (!c.EmergencyLanding && !Mon.OnGround && height < 600) {
            c.EmergencyLanding = 1;
            PlayFO("EMERLD", "", 0, 7);
        }
        break;
    case EmergencyGround: break;
    default:   // the evacuation
        // The count is used twice: three periods before the evacuation is called, then three with
        // the cabin empty before it is reported complete.
        ++c.EmergencyPeriods;
        if (!c.EmergencySaid) {
            if (c.EmergencyPeriods < 3) break;
            c.EmergencySaid = 1;
            c.EmergencyPeriods = 0;
            PlayFO("EVACAT", "", 0, 7);
            if (!ExitOpen()) KeyEvent(MainExitEvent, 0);
            if (Callouts.BackgroundSound) SS(Callouts.BackgroundSound);
            Callouts.BackgroundSound = "bgair.wav";
            PAS("bgair.wav", 0, 1);
        } else if (!c.EvacuationDone && BoardingRun.UnloadDone && c.EmergencyPeriods >= 3) {
            c.EvacuationDone = 1;
            PlayFA("EVACDN", "", 0, 0);
            if (Callouts.BackgroundSound) SS(Callouts.BackgroundSound);
            Callouts.BackgroundSound = nullptr;
        } else if (!BoardingRun.UnloadDone) {
            // While passengers are still leaving, the count is held at 0, so the final wait starts
            // only when unloading is done.
            c.EmergencyPeriods = 0;
        }
        break;
    }
    // Coming almost to a stop ends whichever airborne state is active, even when the preparation
    // or the descent was never finished.
    if (next >= EmergencyProblem && next <= EmergencyDescent && Mon.OnGround && Mon.GroundSpeed < 15 &&
        (next != EmergencyProblem || c.EmergencySaid)) {
        next = EmergencyGround;
        PlayFO("EMERGR", "", 0, 7);
    }
    if (next != c.Emergency) {
        c.Emergency = next;
        // Kept in step with the state, so that the next call doesn't mistake this change for one
        // made from outside.
        c.EmergencySeen = next;
        c.EmergencyPeriods = c.EmergencySaid = 0;
    }
}

} // namespace legacy
