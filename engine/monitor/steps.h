#pragma once
// Steps of the monitor cycle that the step table calls and that other
// parts of the monitor carry out (guard, phases, callouts, faults, hazards,
// cabin, penalties). Each runs once when the table reaches its row.

void IBB();
// The attendants' announcements before the take-off and after the landing:
// off when the options or the aircraft switch them off.
bool PreflightAnnouncements();
bool PostflightAnnouncements();
void AirPhaseStep();
void MissionAndSaveStep();
void CabinSoundStep();
void CrewSwitchStep();
void NavigationStep();
void TrafficStep();
void CollisionStep();
void CabinPressureStep();
void AltitudeCalloutStep();
void FsuipcWeatherStep();
void PushbackStep();
void DeIceStep();
void HoldingStep();
// The holding, taxi-stop and missed-waypoint state back to none for a
// departure (FDR_Init).
void ResetDelayDetection();
void VoiceQueueStep();
void MusicRestartStep();
void LandingPhaseStep();
// The air- and landing-phase values back to their start for a new departure.
void ResetPhaseSensing();
void DetectFaultsStep();
void ControlFailureStep();
// The release of a drawn flight-control failure by a control check on the
// ground (the first part of ControlFailureStep).
void ControlCheckRelease();
// The failure steps of the slow block: the publication of the active faults
// with the reactions' set-up, the first officer's reaction, and the trip,
// the oil and fuel leaks and the take-off failure, in that order.
void FaultPublicationStep();
void FailureReactionStep();
void FailureTripStep();
void OilLeakStep();
void FuelLeakStep();
void TakeoffFailureStep();
void FailureTripSteps();
void PaxReactionStep();
void TurbulenceStep();
void ClearanceStep();
void NoSmokingStep();
void WeatherHazardStep();
void TakeoffCalloutStep();
// The slow block's head: its run count, the time to destination, the
// screen texts' pacing and the refuelling wait.
void SlowBlockBeforeSensing();
// The slow block's approach clearance (after the crew's calls), and its
// music, door, exit and gate sounds (after the stage sensing and the
// passenger comfort).
void ApproachClearanceStep();
void GroundSoundsStep();
// Staged boarding of the leg's manifest and the unloading at the gate.
void BoardingStep();
void UnloadingStep();
// Practice circuits and the check-ride exercises while no flight is open.
void LoaderStep();
void PenaltyStep();
// The speed above which the 250-kt limit counts as broken: 260 kt, or the
// aircraft interface's own limit.
int SpeedLimitCheckSpeed();
void ParkingReassignStep();
void EnvelopeCheckStep();
void PayloadSnapshotStep();
// The "GFTs:" line of the G sample table.
void LogGFTs();
// The en-route timekeeping (countdowns, speed samples, the destination's
// weather and the overdue notice); its row follows the touchdown check.
void EnRouteTimekeeping();
// The slow block's watch of the top-of-climb and position report deadlines.
void ReportDeadlineStep();
// The report minutes, states and request marks back to 0 for a departure.
void ResetFlightReports();

// The weather holds, ground stops, destination advisories and applause of
// the slow block, with the runway checks they take in; the brake model; the
// per-cycle ageing of the runway condition.
void WeatherHoldStep();
void BrakeModelStep();
void RunwayPersistenceStep();
// Clears the per-flight applause, announcement, advisory and runway-notice
// state (FDR_Init, at block-out).
void ResetWeatherHoldFlags();
// The braking action of the runway in use (GADR) and the runway checks at
// both ends and the first officer's notices.
void GADR();
void DepartureRunwayCheck();
void ArrivalRunwayCheck();
void RunwayNoticeCalls();
// The brake model: one step, its heat and its cooling (mode 0..4).
void RunBrakeModel();
void HeatBrakes();
void CoolBrakes(int mode);

// Pieces the prologue and the handlers call.
void CabinServiceSanity();
int GuardReasonPending();
void CarryOutReply(int action);
// Clears the callout-done flags and the per-departure state of the other
// monitor steps (called by FDR_Init).
void ResetMonitorFlightFlags();
// The flight rules' penalty flags, counters and marks for a new departure.
void ResetFlightRuleFlags();
// The pilot's totals over the logbook up to that record; the pay total in
// dollars (the level is in PilotTotals).
int GetPilotTotals(int lastIndex);
int LastLogIndex();

// Bird strikes, engine intake ice with flameout and restart (slow block).
void BirdStrikeTriggerStep();
void BirdStrikeAftermathStep();
void EngineIceStep();
int EngineIntakeIce();
int AccretionPounds(int ppm);
// The cabin emergencies of the slow block, and the emergency sequence with
// the safety briefing and go-around announcements.
void CabinEmergencyStep();
void EmergencySequenceStep();
