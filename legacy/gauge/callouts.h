#pragma once
// The crew's voice channel run one request at a time from the voice queue
// (sounds.h), and the crew's callouts of the monitor frame.
#include <cstdint>

namespace legacy {

constexpr int AltitudeCalloutCount = 12;

// One callout of the callout period: said once per flight, after its
// condition has held for its debounce.
struct CalloutItem {
    int Said;
    int Held;   // consecutive evaluations the condition held
};

enum FoCallout : int {
    FoGearUp, FoGearCheck, FoFlapsUp, FoPaxBank, FoTempHot, FoTempCold, FoCabinAlt, FoCabinRate,
    FoAutopilotGround, FoNavLight, FoTransitionUp, FoTransitionDown, FoSpeedWarning, FoCalloutCount
};

// The cabin service of the flight attendants.
enum ServiceRun : int { ServiceIdle = 0, ServiceServing = 1, ServiceSuspended = 2, ServiceStopped = 3 };
struct CabinServiceState {
    int Order;          // from the cabin page: 1 start, 2 suspend, 3 or 4 stop; 0 none
    int Run;            // ServiceRun
    int Served;
    int Interval;       // minutes to the next passenger served
    int Timer;          // minutes since the last one
    int IdleMinutes;    // simulator minutes not serving in cruise
    int NextWant;       // idle minutes before some want service again
    int Threshold;      // idle minutes before the service starts by itself; 0 the airline's
    int Passes;         // complete service passes
    int MinuteFrames;   // simulator frames towards the next minute
    int HeldByWeather;  // suspended for turbulence, resumed when it calms
    const char* Note;   // delayed FA note; null none
    int NoteWait;       // periods until it is said
};

enum FaCallout : int { FaSafety, FaTakeoff, FaClimb, FaDescentCheck, FaLanding, FaUnload, FaCalloutCount };

struct CalloutState {
    int Current;          // index + 1 of the request playing; 0 none
    int MusicPausedFor;   // the music was paused for the current voice
    int MusicStopPending;

    int Emergency;        // the emergency sequence's state; 0 none
    int AltitudeSaid[AltitudeCalloutCount];
    CalloutItem Fo[FoCalloutCount];
    CalloutItem Fa[FaCalloutCount];
    int AboveTransition;   // has been 700 ft above the transition altitude

    // Cabin background: the looped sound on, 0 none.
    const char* BackgroundSound;
    // Passenger noises.
    int NoiseQuiet;    // frames since the last noise
    int NoiseDelay;    // frames until the pending scream; 0 none
    // No-smoking chime: frames since the sign went off; 0 not watching.
    int LastSmoking;
    int SmokingOffFrames;

    CabinServiceState Service;

    // The first officer's takeoff speed calls: the next one due (0 the
    // 80-knot call, 1 V1, 2 VR, 3 V2, 4 all done).
    int SpeedCall;
    // Periods since a runway excursion began; -1 the sequence has ended.
    int ExcursionPeriods;

    // Music: the track waiting for its start, and the category playing.
    int MusicStartIn;   // frames; 0 none
    int MusicTrack;     // index of the music list
    int MusicVolume;
    int MusicKind;
    int MusicEvery18;
};
extern CalloutState Callouts;

void ResetCallouts();
// Chooses a track of the category (or one without) and starts it after
// delaySeconds; the track's index, -1 when no music may start now.
int PickMusic(int category, int delaySeconds);

// An order of the cabin page (1 start, 2 suspend, 3 or 4 stop), carried
// out at the next callout period.
void CabinOrder(int order);
// One callout period of the cabin service.
void CabinService();
// The once-per-flight callouts and the cabin service (at block-out).
void ResetFlightCallouts();

} // namespace legacy
