#pragma once
// The device's road from the gate to the departure: the preflight and
// offline menus, the flight offers and the flight page, the loading pages
// and Load Complete; and the monitor's staged boarding and unloading run.
#include <cstdint>

constexpr int ReadoutTextSize = 40;

struct DeparturePagesState {
    // Preflight and offline menus, offers.
    int32_t FlightTimeLimit;            // minutes, 120 at start
    int32_t SavedFlightTimeLimit;
    int32_t SearchClock;                // minutes since midnight of the last search
    char LastSearchIcao[8];
    int32_t LegIndex;                   // the offered row shown
    int32_t HistoryNoticeShown;
    int32_t PilotChoseDestination;
    int32_t SelectAirportMode;
    int32_t SelectAirportCancelPage;
    char SelectedAirportText[8];
    int32_t CheckRequired;              // a check ride is owed
    int32_t CheckMission;
    int32_t MissionSelectActive;
    int32_t OfferedMissionCount;
    int32_t TouchdownReadout;           // 4 after DISP on the Offline Menu, counted down per drawing
    char ReadoutText[ReadoutTextSize];
    int32_t ReadoutColour;
    int32_t RunwayIndex;
    int32_t TaxiSpeedLimit;             // knots, 37 at start
    int32_t NoWeatherAhead;
    int32_t WeatherAheadWindow[3];      // 25, 20, 50 at start
    // The flight page and the loading pages.
    int32_t AutoLoad;
    int32_t ManualLoad;
    int32_t LoadReady;
    int32_t ManifestUpdated;
    int32_t GroundServiceAutoCommit;
    int32_t LoadStartFuel;              // pounds aboard when the load was chosen
    int32_t LoaderRestart;
    int32_t LoadProblemShown;
    int32_t ResumedFlight;
    int32_t ResumeLoaded;
    int32_t LoaderResume;               // Suspend Load kept the loader's progress
    int32_t LoaderRefuelComplete;
    int32_t LoadSuspendedShown;         // page 34 was drawn (kept with the flight)
    int32_t ServicePaxCount;            // the ground service's boarded passengers
    int32_t CargoBoardedPercent;
    int32_t FuelViaService;
    // Load Complete.
    int32_t HoldCode;                   // >0 ground hold at SRC, <0 ground stop at DST; |1..15| the reason
    int32_t WeatherHoldApproved;
    int32_t IcingHold;
    int32_t ReleaseRequestSent;
    int32_t HoldoverSeconds;
    int32_t SecureCallArmed;
    int32_t SecureCallDone;
    int32_t PushDistanceFeet;
    int32_t PushUnitsMeters;
    int32_t PushStopRequested;
    double LoadCompleteTime;            // (E:ABSOLUTE TIME,seconds) when first cleared, 0 not yet
    int32_t MinutesSinceLoadComplete;
    int32_t LoadCompleteFuel;           // pounds
    int32_t AboardCallDone;
    int32_t LoadCompleteShown;
    int32_t ExitsInopCountdown;         // steps until the first officer reports the exits INOP, 0 idle
    int32_t ExitsInopCallDone;
    int32_t CrewClosedExits;            // the crew's closing of the exits was started this flight
};
extern DeparturePagesState DeparturePages;

constexpr int BoardingLineMax = 64;

struct BoardingState {
    int32_t LoadSuspendRequested;
    int32_t AutoLoadIncomplete;         // "ALF"
    int32_t LoaderInitialised;
    int32_t LoadSequence;               // 1 chosen, 3 running, 4 finished ("Seq")
    int32_t LoadItemsTotal;
    int32_t LoadPaxItems;
    int32_t LoadCargoPounds;
    int32_t LineRemaining[BoardingLineMax];
    int32_t LoadedItems;                // "LC"
    int32_t LoadedWeight;
    int32_t Preload;
    int32_t PresetPreload;              // set by the device, 0 none
    int32_t LoadLineIndex;              // "LI"
    int32_t UnitWeight;
    int32_t LoadStepCountdown;
    int32_t LoadStepHalf;
    int32_t FirstStepPending;
    int32_t PaxPhase;
    int32_t IdleLoadSteps;              // "ALS"
    int32_t BoardingDelayBase;
    int32_t AlternateDelay;
    int32_t AlternateFlag;
    int32_t LoadGateSound;
    int32_t GateSoundPlaying;
    int32_t AmbientStartCount;
    int32_t HalfStepCount;
    // Unloading.
    int32_t UnloadRequested;
    int32_t UnloadStarted;
    int32_t Unloaded;
    int32_t UnloadWait;
    int32_t AmbientEndCount;
    int32_t UnloadingFinished;
    int32_t ThroughPassengers;
    int32_t DeboardingMarked;           // once per flight
    int32_t ExitOpenRequest;
    int32_t Evacuation;
    // The cabin timing: whole minutes the flight's passengers take to board.
    int32_t BoardingMinutes;
};
extern BoardingState Boarding;

void ResetDeparturePages();
void ResetBoarding();
