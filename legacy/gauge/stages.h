#pragma once
// Flight stages of the older gauge: the sensed transitions of the monitor,
// the confirmed stage of the screen's draw, and the handlers that run at
// the stage changes.

namespace legacy {

// Stage values (`Stage` confirmed, `ActualStage` sensed).
constexpr int StageCheckride = -2;
constexpr int StageParked = -1;
constexpr int StageLogin = 0;
constexpr int StagePreLoad = 1;
constexpr int StageLoading = 2;
constexpr int StageTaxiOut = 3;
constexpr int StageAirborne = 4;
constexpr int StageTaxiIn = 5;
constexpr int StageAtRamp = 6;
constexpr int StageUnloading = 7;

// Frames of debounce: airborne frames for the takeoff, and airborne frames
// after a touchdown that make it a touch and go.
constexpr int TakeoffFrames = 100;
constexpr int BounceFrames = 110;

// Monitor steps 27 (1 -> 0, 2 -> 3) and 31 (airborne, landing, parking).
void EarlyStageAdvances();
void StageAdvances();

// The pages the stage changes ask for.
constexpr int PageStartUp = -1;
constexpr int PageFlightStatus = 23;
constexpr int PageArrival = 29;
constexpr int PageRefuel = 31;
// Asks the screen for a page and has it drawn.
void RequestPage(int page);

void SOT();
void Transit();
void SIT(int flight, int unused);
void L();
void PaxRevoltAbort();
void StartCheckride();
void ClearFlight();
void ResetMonitorFlags();
int SetAtcFlight(int flight);
void StartLoadingLeg();

// The monitor's flight into the current-flight record (the fields the
// record keeps), then CopyToRecord with this status.
void FlightToRecord();
int StoreFlight(int status);
// The logbook's links to the gauge: the zulu clock, the dispatch messages
// and the rating test.
void LinkLogbook();

} // namespace legacy
