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
    FoAutopilotGround, FoNavLight, FoTransitionUp, FoTransitionDown, FoSpeedWarning,
    FoGreeting, FoTaxiBelts, FoLandingLightsOn, FoLandingLightsOff, FoTaxiSpeed, FoPaxClimb, FoPaxDescent,
    FoBeltsNeeded, FoGroundBelts, FoClearedDeparture, FoCabinSecure, FoFlapsGround, FoPaxLanding, FoPaxBad,
    FoCargoSafety, FoCalloutCount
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

enum FaCallout : int {
    FaSafety, FaTakeoff, FaClimb, FaDescentCheck, FaLanding, FaUnload,
    FaBoardingReady, FaAboard, FaWelcome, FaNight, FaBelts, FaDescent, FaArrival, FaDivert, FaAllOff, FaApology,
    FaCalloutCount
};

// The emergency sequence's states: 1 problem called, 2 preparing below the
// service height, 3 emergency descent, 4 stopped on the ground, 5 and up
// evacuation ordered.
enum EmergencyState : int { EmergencyNone = 0, EmergencyProblem = 1, EmergencyPrepare = 2, EmergencyDescent = 3,
                            EmergencyGround = 4, EmergencyEvacuate = 5 };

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

    // Requests of the pages for the crew, said after their debounce.
    int Announcement, AnnouncementHeld;   // the captain's announcement 1-8; 0 none
    int PageOrder, PageOrderHeld;         // the cabin page's order 1-8; 0 none
    const char* GreetClip;                // chosen when the crew boards
    int ClearedForDeparture;
    int Applause;                         // the pilot secured the cabin after an emergency
    int ApplauseDecided;
    int AboveLightLevel;                  // has been above 10500 ft
    int PaxBadRearm;                      // periods until PAXBAD may be said again; 0 armed
    int AboardExitClosed;                 // the main exit was closed for the boarded cabin
    int BoardingReadyWait;                // drawn periods for the ready call; 0 not drawn
    int BeltsOnNext;                      // the next belt call is BLTSON (1) or BLTOFF (0)
    int TakeoffAbortArmed;                // above the abort speed on this run
    int LeftGround;                       // has been above 100 ft this flight
    int GoAroundLow;                      // below 500 ft after the go-around watch was armed

    // The emergency sequence.
    int EmergencySeen;                    // the state the counters below belong to
    int EmergencyPeriods;
    int EmergencySaid;                    // the clip of the present state was said
    int EmergencyLanding;                 // EMERLD said
    int EmergencyStartMinute;
    int EvacuationDone;                   // EVACDN said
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

// The pages' requests: an announcement of the announcements page (1-8),
// an order of the cabin page (1-8: start, suspend, resume, none, allow,
// stop service, takeoff alert, landing alert), the departure clearance,
// and the cabin secured after an emergency (the passengers applaud).
void CaptainAnnouncement(int number);
void CabinPageOrder(int order);
void MarkClearedForDeparture();
void MarkApplause();

// The callout period's further crew callouts and announcements, and the
// emergency sequence (rows of the monitor's step table).
void CrewCallouts();
void EmergencySequence();
// 1 once the cabin is closed after boarding.
int CabinIsClosed();
// The speed-call row (weight, V1, VR, V2, VRef) for the flap angle and
// weight: the highest flap setting not above the angle, and in it the last
// row the weight reaches; null when none. The setting into *group.
const int32_t* SpeedRow(int flaps, int weight, int* group);

} // namespace legacy
